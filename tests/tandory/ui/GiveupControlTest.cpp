/*
 * Tests the delayed fade-in of a give-up control, which may be a canvas group, an image or a text.
 * The control is cleared to invisible, then a named coroutine on a host object waits a second and
 * raises it at a given rate until it is fully shown and takes input. A bare world is stepped frame
 * by frame, so waits are measured as frame counts.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Tandory/UI/TD_GiveupControl.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using Tandory::UI::TD_GiveupControl;

namespace {

// Has no behaviour of its own; it only gives the coroutines an object to run on and to be stopped
// by name.
class Host : public engine::Behaviour {};

class GiveupControlTest : public ::testing::Test {
 protected:
  GiveupControlTest() : scope_(world_.Enter()) {
    world_.log().SetEcho(false);
    engine::Scene& scene = world_.LoadSceneNow(0);
    control_ = &scene.CreateRoot("control");
    host_ = &control_->AddComponent<Host>();
  }
  // Runs frames of 1/60 s; the frame in which `shown` first held, or -1.
  int FramesUntil(const std::function<bool()>& shown, int limit) {
    for (int i = 1; i <= limit; ++i) {
      world_.RunFrame(1.0f / 60);
      if (shown()) return i;
    }
    return -1;
  }

  // Must stay declared before scope_, which is made from it: members are built in this order and
  // destroyed in reverse.
  engine::World world_;
  engine::ContextScope scope_;
  engine::GameObject* control_;
  Host* host_;
};

TEST_F(GiveupControlTest, EachKindWaitsASecondThenFadesInAtItsRate) {
  struct Case {
    const char* name;
    std::function<TD_GiveupControl(engine::GameObject&)> make;
    std::function<bool(engine::GameObject&)> shown;
    int fadeFrames;  // after the one-second delay
  };
  const engine::Color endThanks{0.9f, 0.2f, 0.1f, 1.0f};
  const Case cases[] = {
      {"canvas group, +2 per second",
       [](engine::GameObject& o) { return TD_GiveupControl::Group(o.AddComponent<engine::CanvasGroup>(), 2.0f); },
       [](engine::GameObject& o) {
         auto* g = o.GetComponent<engine::CanvasGroup>();
         return g->alpha == 1.0f && g->blocksRaycasts;
       },
       30},
      {"image, white x 1 per second",
       [](engine::GameObject& o) { return TD_GiveupControl::Tint(o.AddComponent<engine::Image>(), 1.0f); },
       [](engine::GameObject& o) {
         auto* i = o.GetComponent<engine::Image>();
         return i->color == engine::Color::white() && i->raycastTarget;
       },
       60},
      {"text, progress +2 per second towards its colour",
       [&](engine::GameObject& o) { return TD_GiveupControl::Fade(o.AddComponent<engine::Text>(), endThanks, 2.0f); },
       [&](engine::GameObject& o) {
         auto* t = o.GetComponent<engine::Text>();
         return t->color == endThanks && t->raycastTarget;
       },
       30},
  };
  for (const Case& c : cases) {
    engine::GameObject& o = control_->CreateChild(c.name);
    TD_GiveupControl control = c.make(o);
    // The fade starts only from an invisible control; one that is already visible ends the
    // coroutine at once.
    control.Clear();
    EXPECT_FLOAT_EQ(control.alpha(), 0.0f) << c.name;
    host_->StartCoroutine(TD_GiveupControl::RoutineName, TD_GiveupControl::WaitShowNothanks(control));
    engine::Time::SetTimeScale(0.0f);  // the host game's time stops; the fade does not
    int frame = FramesUntil([&] { return c.shown(o); }, 200);
    // At 2 per second the way from 0 to 1 takes 30 frames, so with the delay the control shows
    // near frame 90. A control that never shows gives -1 and fails here.
    EXPECT_NEAR(frame, 60 + c.fadeFrames, 2) << c.name;
  }
}

TEST_F(GiveupControlTest, AVisibleControlEndsAtOnceAndStoppingByNameFreezesIt) {
  auto& group = control_->AddComponent<engine::CanvasGroup>();
  TD_GiveupControl control = TD_GiveupControl::Group(group, 2.0f);
  group.alpha = 0.4f;
  engine::Coroutine h =
      host_->StartCoroutine(TD_GiveupControl::RoutineName, TD_GiveupControl::WaitShowNothanks(control));
  // With alpha at 0.4 there is nothing to wait for, so the coroutine finishes inside the call that
  // starts it.
  EXPECT_FALSE(h.running());
  control.Clear();
  host_->StartCoroutine(TD_GiveupControl::RoutineName, TD_GiveupControl::WaitShowNothanks(control));
  // The condition never holds, so all 70 frames run: 60 of delay and about 10 of fade, leaving
  // alpha near a third.
  FramesUntil([] { return false; }, 70);
  host_->StopCoroutine(TD_GiveupControl::RoutineName);
  float frozen = group.alpha;
  EXPECT_GT(frozen, 0.0f);
  // Thirty more frames would carry a running fade to 1, so an unchanged alpha shows that it was
  // stopped.
  FramesUntil([] { return false; }, 30);
  EXPECT_FLOAT_EQ(group.alpha, frozen);
}

}  // namespace
