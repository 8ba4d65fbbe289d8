#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/time/DateTime.h"
#include "host/GameWorldOptions.h"
#include "sim/InvariantWatch.h"
#include "sim/Policy.h"
#include "sim/ShowingsSeen.h"
#include "sim/Tally.h"

namespace engine {
class World;
class ContextScope;
class MemorySettingsStore;
}  // namespace engine
namespace sdk {
class SimulatedAdNetwork;
struct SimulatedAdSettings;
}  // namespace sdk

namespace sim {

class BotHand;
class PlayRecorder;
class PlayWatch;

// One simulated player: game worlds with their settings store in memory and a
// fake clock, played day by day through taps and ad moments as the policy
// says. A session ends paused, quit or killed; after a quit or a kill the next
// session is a new world on the kept store. Every rule of the economy is
// checked after every frame. Everything it does follows from the seed it is
// given.
class BotPlayer {
 public:
  // The frame time while a session runs: nothing in the layer needs finer steps.
  static constexpr float FrameSeconds = 1.0f / 30.0f;
  // How often the bot looks at the screen and acts.
  static constexpr double ThinkSeconds = 0.5;
  // A pop that stays on top this long without a way out is closed by the manager (and counted).
  static constexpr double StuckSeconds = 120.0;
  // A chosen button that takes no touch this long is given up for the pop's other one.
  static constexpr double GiveUpWaySeconds = 10.0;
  // The same press this many times in a row with nothing changing: the bot is stuck and moves on.
  static constexpr int32_t StuckRepeats = 20;
  // The inputs a break names.
  static constexpr size_t InputsKept = 10;

  BotPlayer(host::GameWorldOptions world, const Policy& policy, int32_t days, uint64_t seed);
  ~BotPlayer();
  BotPlayer(const BotPlayer&) = delete;
  BotPlayer& operator=(const BotPlayer&) = delete;

  // The player's index in its run, which its breaks name.
  void SetIndex(int64_t index) { index_ = index; }
  // Records every world of the play; with `stopAtBreak` the play ends at the first break.
  void SetRecorder(PlayRecorder* recorder, bool stopAtBreak);
  // Called with every world as it is made, before its launch (tests plant faults with it).
  void SetWorldHook(std::function<void(engine::World&)> hook) { worldHook_ = std::move(hook); }

  // Plays every day; nothing when the world cannot be made (`error` set) or
  // `stop` was raised before the last day ended.
  std::optional<Tally> Play(const std::atomic<bool>& stop, std::string& error);

  // The seed of player `index` of a run seeded with `seed`: no two players share a sequence.
  static uint64_t PlayerSeed(uint64_t seed, int64_t index);

 private:
  struct Visit {
    int32_t game = -1;
    int32_t playsLeft = 0;
    bool declined = false;  // the bot turned an offer down: the game is left
  };
  enum class SessionEnd { Pause, Quit, Kill };

  bool Launch(const engine::DateTime& at, std::string& error);
  void EndWorld(bool killed);
  bool StartSession(const engine::DateTime& planned, std::string& error);
  void Session(double seconds, DayTally& day);
  void EndOfDay(DayTally& day, const engine::DateTime& today);
  void Frame();
  void CheckFrame();
  void CountAds(DayTally& day);
  void Think();
  void ThinkOutside();
  bool ThinkInside();
  void HandlePop(const std::string& top);
  bool HandleChaosPop(const std::string& top);
  void PlayGame(int32_t game);
  void PickGame();
  void MeetLock(int32_t game);
  void LockOver(int32_t game);
  bool OfferVideo(const std::string& kind);
  void MoveOn();
  void LookForWayOut(const std::string& top);
  static sdk::SimulatedAdNetwork* Network();
  void ApplyAds(const sdk::SimulatedAdSettings& settings);
  void Wait(double seconds);
  SessionEnd PickSessionEnd();

  // Inputs: each is logged for the breaks and told to the recorder.
  bool Press(const std::string& name, const std::string& under, bool video);
  void Input(nlohmann::json command);
  void Host(const char* action, bool video);
  void CloseTopByManager();

  bool Chance(double p);
  int32_t Between(const Span& span);
  double Uniform(double low, double high);
  engine::DateTime Now() const;
  InvariantWatch::Where Where() const;
  uint64_t Signature() const;
  uint64_t Place() const;

  host::GameWorldOptions options_;
  Policy policy_;
  int32_t days_;
  std::mt19937_64 rng_;
  int64_t index_ = 0;
  PlayRecorder* recorder_ = nullptr;
  bool stopAtBreak_ = false;
  bool broke_ = false;
  std::function<void(engine::World&)> worldHook_;

  std::unique_ptr<engine::World> world_;
  std::unique_ptr<engine::ContextScope> scope_;
  engine::MemorySettingsStore* store_ = nullptr;  // the world's, while it lives
  std::unique_ptr<BotHand> hand_;
  Tally tally_;
  int32_t dayIndex_ = -1;  // the day being played, in tally_.days
  int32_t session_ = 0;
  int32_t worlds_ = 0;
  std::map<std::string, engine::SettingsStore::Value, std::less<>> kept_;   // between worlds
  std::map<std::string, engine::SettingsStore::Value, std::less<>> ended_;  // as the last world ended
  bool clockOff_ = false;                                                   // the last session ran on a clock set off

  std::unique_ptr<PlayWatch> watch_;  // from the first launch on
  uint64_t watchedWrites_ = 0;        // the store's writes when the watch last looked
  InvariantWatch invariants_{0};
  std::vector<Break> relaunchBreaks_;  // found as a world was made, told with its first frame
  std::deque<nlohmann::json> inputs_;  // the last InputsKept
  Visit visit_;
  std::array<std::optional<engine::DateTime>, GameCount> lockSince_;
  int64_t adEntriesSeen_ = 0;
  int64_t rewardEntriesSeen_ = 0;  // of the ad history, for the reward events
  int64_t rewardEvents_ = 0;
  std::string lastTop_;
  double topSeconds_ = 0.0;
  int32_t topChoice_ = -1;      // what the bot chose for the pop on top: 0 the main button, 1 the other
  double choiceSeconds_ = 0.0;  // how long the choice has been tried
  int32_t popSpins_ = 0;        // spins pressed on the bonus slots pop now in front
  ShowingsSeen prizeShowings_;  // of the reward and cash-reward pops
  // The last press, whether it asked for a video, and the reward events counted when it was made.
  std::string lastPress_;
  bool pressVideo_ = false;
  int64_t rewardsAtPress_ = 0;
  std::string videoKind_;  // the pop kind of the video taken by the last press
  // The same action with nothing changing: how often in a row.
  std::string repeatKey_;
  uint64_t repeatSignature_ = 0;
  int32_t repeats_ = 0;
  // The press found stuck, left alone while the bot stays at that place.
  std::string banned_;
  uint64_t bannedAt_ = 0;
};

}  // namespace sim
