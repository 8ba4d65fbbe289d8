/*
 * Draws a moving test picture from plain rectangles and two texts. Build creates the objects once
 * under the given parent and keeps pointers to those that change or are read back. Show then only
 * recolours the bars and moves the block, working both out from the seconds it is given, so equal
 * times give equal pictures and no clock is kept here. Build has to run first, because Show and
 * the two readers at the end dereference those pointers.
 */
#include "sdk/AdTestCard.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace sdk {

namespace {

// The colour bars of a broadcast test card, at three-quarter strength.
constexpr engine::Color kBars[AdTestCard::BarCount] = {
    {0.75f, 0.75f, 0.75f, 1}, {0.75f, 0.75f, 0.0f, 1}, {0.0f, 0.75f, 0.75f, 1}, {0.0f, 0.75f, 0.0f, 1},
    {0.75f, 0.0f, 0.75f, 1},  {0.75f, 0.0f, 0.0f, 1},  {0.0f, 0.0f, 0.75f, 1},
};
constexpr int kGreySteps = 6;
constexpr float kBarsShare = 0.72f;  // of the card's height; the grey scale takes the rest
constexpr float kBlockSize = 90.0f;
constexpr double kBarStepSeconds = 0.5;
constexpr engine::Vector2 kBlockSpeed{310.0f, 190.0f};  // pixels per second

engine::GameObject& Rect(engine::GameObject& parent, const std::string& name, engine::Vector2 at,
                         engine::Vector2 size) {
  engine::GameObject& o = parent.CreateChild(name);
  o.transform().SetSizeDelta(size);
  o.transform().SetAnchoredPosition(at);
  return o;
}

engine::Image& Fill(engine::GameObject& o, engine::Color color) {
  engine::Image& image = o.AddComponent<engine::Image>();
  image.color = color;
  image.raycastTarget = false;
  return image;
}

// Goes from 0 to `span` and back at `speed`, for ever.
float Bounce(double seconds, float speed, float span) {
  // Without this a zero span would be the divisor of fmod and give NaN as a position.
  if (span <= 0) return 0;
  // One cycle is there and back. With span 100 and speed 310, half a second travels 155, which is
  // past 100, so the result is 200 - 155 = 45 on the way back.
  const double travelled = std::fmod(seconds * speed, 2.0 * span);
  return static_cast<float>(travelled <= span ? travelled : 2.0 * span - travelled);
}

}  // namespace

void AdTestCard::Build(engine::GameObject& parent, engine::Vector2 size, float y) {
  size_ = size;
  engine::GameObject& card = Rect(parent, "AdTestCard", {0, y}, size);
  Fill(card, {0.06f, 0.06f, 0.08f, 1});

  const float barsHeight = size.y * kBarsShare;
  const float barWidth = size.x / BarCount;
  for (int i = 0; i < BarCount; ++i) {
    // Positions are centres measured from the card's centre. On a 700 by 100 card a bar is 100
    // wide and 72 high, so bar 0 sits at (-300, 14) and bar 3 at x 0.
    engine::GameObject& bar = Rect(
        card, "AdTestCard_Bar" + std::to_string(i),
        {-size.x / 2 + barWidth * (static_cast<float>(i) + 0.5f), size.y / 2 - barsHeight / 2}, {barWidth, barsHeight});
    bars_[i] = &Fill(bar, kBars[i]);
  }
  const float greyHeight = size.y - barsHeight;
  const float stepWidth = size.x / kGreySteps;
  for (int i = 0; i < kGreySteps; ++i) {
    // Dividing by one less than the number of steps makes the ends pure black and pure white: 0,
    // 0.2, 0.4, 0.6, 0.8, 1.
    const float level = static_cast<float>(i) / (kGreySteps - 1);
    engine::GameObject& step =
        Rect(card, "AdTestCard_Grey" + std::to_string(i),
             {-size.x / 2 + stepWidth * (static_cast<float>(i) + 0.5f), -size.y / 2 + greyHeight / 2},
             {stepWidth, greyHeight});
    Fill(step, {level, level, level, 1});
  }

  block_ = &Rect(card, "AdTestCard_Block", {0, 0}, {kBlockSize, kBlockSize});
  Fill(*block_, engine::Color::white());

  // The badge: a dark plate across the middle with the words on it.
  engine::GameObject& plate = Rect(card, "AdTestCard_BadgePlate", {0, size.y * 0.1f}, {560, 170});
  Fill(plate, {0.05f, 0.05f, 0.07f, 0.88f});
  engine::GameObject& badge = Rect(plate, "AdTestCard_Badge", {0, 18}, {540, 110});
  badge_ = &badge.AddComponent<engine::Text>();
  badge_->text = Badge;
  badge_->fontSize = 96;
  badge_->color = {1.0f, 0.85f, 0.25f, 1};
  engine::GameObject& note = Rect(plate, "AdTestCard_BadgeNote", {0, -52}, {540, 44});
  engine::Text& noteText = note.AddComponent<engine::Text>();
  noteText.text = "simulated ad network";
  noteText.fontSize = 30;
  noteText.color = {0.85f, 0.86f, 0.9f, 1};
  // Puts the block in its starting corner, so the card is complete before the first timed call.
  Show(0);
}

void AdTestCard::Show(double seconds) {
  // The bars step round by one every half second.
  const int shift = static_cast<int>(seconds / kBarStepSeconds) % BarCount;
  // At 1.2 seconds the shift is 2: bar 0 takes colour 2 and bar 6 takes colour (6 + 2) % 7 = 1.
  for (int i = 0; i < BarCount; ++i) bars_[i]->color = kBars[(i + shift) % BarCount];
  // The distance the block's centre can travel. Taking half of it off below turns 0..room into
  // -room/2..room/2, so the block's edges meet the frame without crossing it.
  const engine::Vector2 room{size_.x - kBlockSize, size_.y - kBlockSize};
  block_->transform().SetAnchoredPosition(
      {Bounce(seconds, kBlockSpeed.x, room.x) - room.x / 2, Bounce(seconds, kBlockSpeed.y, room.y) - room.y / 2});
}

const std::string& AdTestCard::badge() const { return badge_->text; }

engine::Vector2 AdTestCard::blockPosition() const { return block_->transform().anchoredPosition(); }

}  // namespace sdk
