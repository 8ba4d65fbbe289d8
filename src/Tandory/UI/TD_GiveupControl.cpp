/*
 * Fades a decline control in after a delay, with one set of methods that branch on the kind of
 * widget. A pop clears the control first, then starts the routine, which steps the opacity each
 * frame and finishes with Show.
 */
#include "Tandory/UI/TD_GiveupControl.h"

#include <cmath>

#include "Tandory/TD_Manager.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Tandory::UI {

TD_GiveupControl TD_GiveupControl::Group(engine::CanvasGroup& group, float rate) {
  TD_GiveupControl c(Kind::Group, rate);
  c.group_ = &group;
  return c;
}

TD_GiveupControl TD_GiveupControl::Tint(engine::Graphic& graphic, float rate) {
  TD_GiveupControl c(Kind::Tint, rate);
  c.graphic_ = &graphic;
  return c;
}

TD_GiveupControl TD_GiveupControl::Fade(engine::Graphic& graphic, engine::Color endColor, float rate) {
  TD_GiveupControl c(Kind::Fade, rate);
  c.graphic_ = &graphic;
  c.end_ = endColor;
  return c;
}

float TD_GiveupControl::alpha() const {
  if (!alive()) return 0.0f;
  return kind_ == Kind::Group ? group_->alpha : graphic_->color.a;
}

void TD_GiveupControl::Clear() const {
  if (!alive()) return;
  if (kind_ == Kind::Group) {
    group_->alpha = 0.0f;
    group_->blocksRaycasts = false;
    return;
  }
  // Tint starts from clear black because Step adds the same amount to all four channels.
  graphic_->color = kind_ == Kind::Tint ? engine::Color{0, 0, 0, 0} : engine::Color{end_.r, end_.g, end_.b, 0};
  graphic_->raycastTarget = false;
}

void TD_GiveupControl::Show() const {
  if (!alive()) return;
  if (kind_ == Kind::Group) {
    group_->alpha = 1.0f;
    group_->blocksRaycasts = true;
    return;
  }
  graphic_->color = kind_ == Kind::Tint ? engine::Color::white() : end_;
  graphic_->raycastTarget = true;
}

// Does not test alive() itself; the caller must do so in the same frame.
bool TD_GiveupControl::Step(float& progress, float dt) const {
  float step = rate_ * dt;
  switch (kind_) {
    case Kind::Group:
      group_->alpha += step;
      return group_->alpha >= 1.0f;
    case Kind::Tint: {
      engine::Color& c = graphic_->color;
      c = {c.r + step, c.g + step, c.b + step, c.a + step};
      return c.a >= 1.0f;
    }
    case Kind::Fade:
      progress += step;
      // Progress is kept apart from the colour because the alpha is cut down: 0.5 becomes 127/255,
      // about 0.498.
      graphic_->color = {end_.r, end_.g, end_.b, std::floor(progress * 255.0f) / 255.0f};
      return progress >= 1.0f;
  }
  return true;
}

engine::Routine TD_GiveupControl::WaitShowNothanks(TD_GiveupControl control) {
  // The alive test is needed as well, since alpha() also returns 0 for a gone widget.
  if (!control.alive() || control.alpha() > 0.0f) co_return;
  co_await TD_Manager::WaitForSeconds(DelaySeconds);
  float progress = 0.0f;
  for (;;) {
    co_await engine::NextFrame{};
    if (!control.alive()) co_return;
    if (control.Step(progress, engine::Time::unscaledDeltaTime())) break;
  }
  // The last step can overshoot 1, so Show sets the exact end values and turns clicks on.
  control.Show();
}

}  // namespace Tandory::UI
