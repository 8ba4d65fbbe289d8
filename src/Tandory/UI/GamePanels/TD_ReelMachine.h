#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

#include "Tandory/UI/GamePanels/TD_SlotsReel.h"
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine {
class AudioSource;
class Behaviour;
class Bindings;
class Image;
struct Sprite;
}  // namespace engine

namespace Tandory::UI {

// The three reels and the frame lights of a slot machine, held by the slots
// panel and by the dice board's bonus slots. A strip is the table of symbols
// by position with the vertical "_MainTex" offset that shows each one; the
// panel picks the line its reels stop on (a win's symbol, or a losing line
// drawn here), the machine runs the reels onto it. The reels stop in turn,
// left first, each drifting past its symbol and swinging back onto it, while
// the lights blink and the reel sound loops. Every routine runs on the panel
// that holds the machine, so it ends with that panel.
class TD_ReelMachine {
 public:
  template <typename Key, size_t N>
  using Strip = std::array<std::pair<Key, float>, N>;

  // Binds the holder's fields for the reels and the light to the prefab's
  // "img_L", "img_M", "img_R" and "img_Light".
  static void BindWidgets(engine::Bindings& bindings, engine::Image*& left, engine::Image*& middle,
                          engine::Image*& right, engine::Image*& light);
  // The reels left to right, the light and its two frames: widgets and sprites
  // of the holder's own prefab and atlas, which live as long as the holder.
  void Attach(std::array<engine::Image*, 3> reels, engine::Image* light, const engine::Sprite* lightA,
              const engine::Sprite* lightB);

  // All three reels on one strip offset, at once.
  void ShowAll(float offsetY, float finalOffsetX);

  // Runs the reels from where they stand onto `stops`, left, middle, right,
  // with the lights blinking on `holder` and the reel sound; ends in the frame
  // the last reel rests, with the sound stopped and the lights still on.
  engine::Routine Spin(engine::Behaviour& holder, std::array<float, 3> stops, float finalOffsetX);
  // The lights keep the frame they show.
  void StopLights(engine::Behaviour& holder);
  // Frame A, then B, then A..., each 0.1 s after the last; runs until stopped.
  engine::Routine AutoShiningLight();

  // Three positions of a strip of `positions` symbols that never show three
  // equal symbols: left, middle, then the right one, drawn again while it
  // would complete a line of three.
  static std::array<int32_t, 3> LosingPositions(int32_t positions);
  // A position other than `excluded`, drawn until it differs.
  static int32_t PositionOtherThan(int32_t positions, int32_t excluded);

  template <typename Key, size_t N>
  static std::optional<int32_t> PositionOf(const Strip<Key, N>& strip, const Key& symbol) {
    for (size_t i = 0; i < N; ++i)
      if (strip[i].first == symbol) return static_cast<int32_t>(i);
    return std::nullopt;
  }
  template <typename Key, size_t N>
  static std::optional<float> OffsetOf(const Strip<Key, N>& strip, const Key& symbol) {
    const std::optional<int32_t> at = PositionOf(strip, symbol);
    return at ? std::optional<float>(strip[*at].second) : std::nullopt;
  }
  template <typename Key, size_t N>
  static std::array<float, 3> LosingLine(const Strip<Key, N>& strip) {
    static_assert(N >= 2, "a losing line needs a strip of two symbols or more");
    const std::array<int32_t, 3> at = LosingPositions(static_cast<int32_t>(N));
    return {strip[at[0]].second, strip[at[1]].second, strip[at[2]].second};
  }

  static constexpr const char* LightRoutineName = "AutoShiningLight";
  static constexpr float LightSeconds = 0.1f;
  static constexpr std::array<float, 3> StopTimes{2.0f, 3.0f, 4.0f};  // on the spin's timer, left to right

 private:
  std::array<engine::Image*, 3> images_{};
  engine::Image* light_ = nullptr;
  const engine::Sprite* lightA_ = nullptr;
  const engine::Sprite* lightB_ = nullptr;
  std::array<TD_SlotsReel, 3> reels_{};
  // A source of the sound player's pool; it may be gone by the stop.
  engine::Weak<engine::AudioSource> sound_;
};

}  // namespace Tandory::UI
