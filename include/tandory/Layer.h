#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "tandory/AdMediation.h"
#include "tandory/Attribution.h"
#include "tandory/Clock.h"
#include "tandory/Geometry.h"
#include "tandory/HostSound.h"
#include "tandory/Renderer.h"
#include "tandory/SettingsStore.h"

/// @file
/// The reward mini-game layer as a host game embeds it.

namespace tandory {

/// The version of the layer this header belongs to, as "major.minor.patch".
const char* Version();

/// What a layer is made from. Only `assets` is needed; everything else has a
/// default that suits a desktop game.
struct LayerOptions {
  /// The installed assets folder (`share/tandory/assets` under the install
  /// prefix; `Tandory_ASSETS_DIR` after find_package).
  std::filesystem::path assets;
  /// The folder the layer keeps its progress in (a database file, the
  /// attribution log and a lock that keeps a second layer out); made when
  /// missing. Empty: the progress goes to `store`.
  std::filesystem::path dataFolder;
  /// The host's own store for the layer's progress, used when `dataFolder` is
  /// empty. Both empty: the progress lives in memory and ends with the layer.
  std::unique_ptr<SettingsStore> store;
  /// The local wall clock; null: the system's.
  std::unique_ptr<Clock> clock;
  /// Fixes every random draw of the layer, so a run can be repeated; none: a fresh seed.
  std::optional<uint64_t> seed;
  /// The screen the layer draws on, in pixels; the layer's panels scale to it.
  int32_t screenWidth = 1080;
  /// See screenWidth.
  int32_t screenHeight = 1920;
  /// The host's sound switches, flipped with the layer's own; not owned, and
  /// it must outlive the layer. Null: the host has none.
  HostSound* hostSound = nullptr;
  /// The host's ad-mediation SDK adapter. Null: a simulated network whose
  /// "videos" are drawn by the layer itself, full screen, with a close button.
  std::unique_ptr<AdMediation> ads;
  /// The host's attribution SDK adapter. Null: a local stand-in that appends
  /// the events to `attribution.jsonl` in the data folder.
  std::unique_ptr<Attribution> attribution;
  /// No HTTP request leaves the layer (its remote switch is then never asked).
  bool offline = false;
  /// The layer's log lines go to stderr as they are written; off: only LogText has them.
  bool logToStderr = true;
};

/// A pointer event, in screen pixels from the top left.
struct PointerEvent {
  /// What the pointer did.
  enum class Kind {
    Down,  ///< Pressed (mouse button, finger).
    Move,  ///< Moved while pressed.
    Up     ///< Released.
  };
  Kind kind = Kind::Down;  ///< What happened.
  Point position;          ///< Where, in screen pixels.
};

/// The reward mini-game layer (slot machine, scratch cards, dice board, prize
/// wheel, reward pops, redeem shop, settings, guides) over its own economy,
/// drawn over the host game's screen.
///
/// A host makes one with Create and then, every frame: passes the pointer
/// events on (Pointer), runs the layer's frame (Update), draws its own screen
/// and then the layer over it (Draw). Everything happens on the thread that
/// calls these. The layer keeps the player's progress itself (see
/// LayerOptions::dataFolder) and makes it durable at Flush and when destroyed.
///
/// The host's side: its sound switches (LayerOptions::hostSound), and its own
/// moments that go through the layer's ads and wheel (ShowRewardedVideo,
/// ShowInterstitial, ShowRewardWheel) and hide its menu (ShowMenu).
///
/// At most one layer runs on a thread at a time (a second Create on the same
/// thread is refused until the first layer is gone); layers on different
/// threads are independent.
///
/// Nothing a Layer does throws; a call that cannot do its work logs one line
/// and does nothing.
class Layer {
 public:
  /// Makes a layer and loads its scene; the menu shows from the first Draw.
  /// Null, with one line in `error`, when an option cannot be honoured (a
  /// missing assets folder, a data folder another layer holds, another layer
  /// on this thread).
  static std::unique_ptr<Layer> Create(LayerOptions options, std::string& error);
  /// Makes the progress durable and ends the layer.
  ~Layer();
  Layer(const Layer&) = delete;
  Layer& operator=(const Layer&) = delete;

  /// Queues a pointer event; the next Update delivers it to what lies under it.
  void Pointer(const PointerEvent& event);
  /// Whether something of the layer takes the pointer at this point now (a
  /// button, a panel, a pop): a press there is the layer's, not the host's.
  bool Covers(Point position);
  /// Runs one frame of `seconds` of time: input, the panels' updates and animations.
  void Update(float seconds);
  /// Draws the layer as the last Update left it, over what the host drew.
  /// Draw with the same renderer every time: another one makes the layer
  /// load its pictures again, from that renderer.
  void Draw(Renderer& renderer);

  /// The screen changed size (in pixels); the panels lay out again.
  void Resize(int32_t screenWidth, int32_t screenHeight);
  /// The host went to the background (true) or came back (false).
  void Pause(bool paused);
  /// Makes every change of progress durable now; false when that failed (it is tried again later).
  bool Flush();

  /// The host's coin shop or a moment of its own asks for a rewarded video:
  /// `onPaid` runs once the video has paid (never when it was closed early or
  /// failed). `placement` names the moment in the layer's ad log; `clickTime`
  /// counts the presses since the last paid video. False when no video could
  /// be shown now.
  bool ShowRewardedVideo(std::string_view placement, int32_t clickTime, std::function<void()> onPaid);
  /// A moment of the host's (a level won) shows an interstitial when one is
  /// due; `onDone` runs after it closed or, when none is shown, without one.
  void ShowInterstitial(std::string_view placement, std::function<void()> onDone);
  /// The host's reward moment: the layer's reward wheel opens.
  void ShowRewardWheel();
  /// Shows or hides the layer's menu (its buttons over the host's screen),
  /// for host screens where it would be in the way.
  void ShowMenu(bool shown);

  /// The layer's log lines so far, oldest first, one per line ("error: ...",
  /// "warning: ...", "info: ..."), for a host that shows or keeps them.
  std::string LogText() const;

 private:
  struct State;
  explicit Layer(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace tandory
