#include "Tandory/UI/GamePanels/TD_WheelSpin.h"

#include <cmath>

#include "Tandory/TD_Manager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/RectTransform.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"

namespace Tandory::UI {

namespace {
constexpr engine::Color kClear{0, 0, 0, 0};
}

float TD_WheelSpin::EndAngle(int32_t index) {
  // In integers first, so every sector's angle is exact.
  const int64_t raw = (-30 * int64_t{index} - 90) % 360;
  return static_cast<float>(raw < 0 ? raw + 360 : raw);
}

float TD_WheelSpin::Reduced(float degrees) {
  const float r = std::fmod(degrees, 360.0f);
  return r < 0.0f ? r + 360.0f : r;
}

engine::Routine TD_WheelSpin::Turn(engine::RectTransform& wheel, int32_t index) {
  const float end = EndAngle(index);
  float remaining = TurnSeconds;
  float back = BackSpeedStart;
  // The sound source belongs to the sound player's pool; it may be gone by the stop.
  engine::Weak<engine::AudioSource> sound(TD_Manager::Play_SpinSlots());
  co_await engine::NextFrame{};

  // The fast turn, in free angles.
  for (;;) {
    const float dt = engine::Time::unscaledDeltaTime();
    remaining -= dt;
    if (remaining <= 0.0f) break;
    wheel.SetLocalRotation(Reduced(wheel.localRotation() - TurnSpeed * dt));
    co_await engine::NextFrame{};
  }

  // From here on the wheel's place is kept as its offset from the end angle,
  // so a long frame that carries it far past the sector, or across the
  // window in one step, still brings it back onto the sector exactly.
  float offset = 0.0f;
  bool swinging = false;
  // The first step runs in the frame the fast turn ended, as the snap does.
  for (;;) {
    const float dt = engine::Time::unscaledDeltaTime();
    if (!swinging) {
      back -= OvershootStep;
      offset -= back * dt;
      if (back <= 0.0f) swinging = true;
    } else {
      back += SwingStep;
      offset += back * dt;
      // Within the window, or past the end angle in one step: it has arrived.
      if (offset > -StopWindow) break;
    }
    wheel.SetLocalRotation(Reduced(end + offset));
    co_await engine::NextFrame{};
  }
  wheel.SetLocalRotation(end);
  if (engine::AudioSource* source = sound.get()) source->Stop();
}

engine::Routine TD_WheelSpin::FlashHandle(engine::Image& handle) {
  co_await engine::NextFrame{};
  handle.color = engine::Color::white();
  co_await TD_Manager::WaitForSeconds(FlashSeconds);
  handle.color = kClear;
  co_await TD_Manager::WaitForSeconds(FlashSeconds);
  handle.color = engine::Color::white();
  co_await TD_Manager::WaitForSeconds(FlashSeconds);
}

}  // namespace Tandory::UI
