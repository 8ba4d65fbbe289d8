/*
 * Runs three reels onto chosen strip offsets while a second routine blinks the lights, and draws
 * the random positions a line can stop on. Attach comes before Spin, which builds its reels from
 * the attached images and steps them against one shared timer until all of them stand. Spin stops
 * its own sound but leaves the lights blinking, so the holder ends them with StopLights.
 */
#include "Tandory/UI/GamePanels/TD_ReelMachine.h"

#include "Tandory/TD_FailMacros.h"
#include "Tandory/TD_Manager.h"
#include "engine/assets/Bindings.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/platform/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"

namespace Tandory::UI {

void TD_ReelMachine::BindWidgets(engine::Bindings& b, engine::Image*& left, engine::Image*& middle,
                                 engine::Image*& right, engine::Image*& light) {
  b.Bind("img_L", left);
  b.Bind("img_M", middle);
  b.Bind("img_R", right);
  b.Bind("img_Light", light);
}

void TD_ReelMachine::Attach(std::array<engine::Image*, 3> reels, engine::Image* light, const engine::Sprite* lightA,
                            const engine::Sprite* lightB) {
  images_ = reels;
  light_ = light;
  lightA_ = lightA;
  lightB_ = lightB;
}

void TD_ReelMachine::ShowAll(float offsetY, float finalOffsetX) {
  for (engine::Image* reel : images_)
    if (reel) TD_SlotsReel::SetOffset(*reel, {finalOffsetX, offsetY});
}

engine::Routine TD_ReelMachine::Spin(engine::Behaviour& holder, std::array<float, 3> stops, float finalOffsetX) {
  // Fresh reels drop the settle state of the previous spin, such as the drift speed and the stop
  // flag.
  for (size_t i = 0; i < reels_.size(); ++i) reels_[i] = TD_SlotsReel(images_[i], StopTimes[i], stops[i]);
  // Stopping by name first keeps a blink loop left from an earlier spin from running beside the
  // new one.
  holder.StopCoroutine(LightRoutineName);
  holder.StartCoroutine(LightRoutineName, AutoShiningLight());
  sound_ = TD_Manager::Play_SpinSlots();
  co_await engine::NextFrame{};

  float timer = 0.0f;
  for (;;) {
    const float dt = engine::Time::unscaledDeltaTime();
    // The timer gains 2 per second, so the stop times 2, 3 and 4 come up after about 1, 1.5 and 2
    // real seconds.
    timer += TD_SlotsReel::TimerRate * dt;
    bool standing = true;
    // Step stands left of the && so that it runs for every reel; the other way round, one moving
    // reel would freeze those after it.
    for (TD_SlotsReel& reel : reels_)
      standing = reel.Step(timer, TD_SlotsReel::RunSpeed * dt, finalOffsetX) && standing;
    if (standing) break;
    co_await engine::NextFrame{};
  }
  if (engine::AudioSource* source = sound_.get()) source->Stop();
  sound_ = {};
}

void TD_ReelMachine::StopLights(engine::Behaviour& holder) { holder.StopCoroutine(LightRoutineName); }

engine::Routine TD_ReelMachine::AutoShiningLight() {
  bool lightA = true;
  for (;;) {
    co_await TD_Manager::WaitForSeconds(LightSeconds);
    const engine::Sprite* frame = lightA ? lightA_ : lightB_;
    if (light_ && frame) light_->sprite = frame;
    lightA = !lightA;
  }
}

std::array<int32_t, 3> TD_ReelMachine::LosingPositions(int32_t positions) {
  TD_ASSERT(positions >= 2, "a losing line needs a strip of two symbols or more");
  // The draws keep their order (left, middle, right), so a seeded run shows the same lines.
  const int32_t l = engine::Random::Range(0, positions);
  const int32_t m = engine::Random::Range(0, positions);
  int32_t r = engine::Random::Range(0, positions);
  // Only an equal first pair can complete a line: 1, 1, 1 redraws the right reel, while 1, 2, 1
  // stands.
  if (l == m)
    while (r == l) r = engine::Random::Range(0, positions);
  return {l, m, r};
}

int32_t TD_ReelMachine::PositionOtherThan(int32_t positions, int32_t excluded) {
  TD_ASSERT(positions >= 2, "another position needs a strip of two symbols or more");
  // An excluded value outside the strip, such as -1, lets the first draw stand.
  int32_t at = engine::Random::Range(0, positions);
  while (at == excluded) at = engine::Random::Range(0, positions);
  return at;
}

}  // namespace Tandory::UI
