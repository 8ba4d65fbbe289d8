#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "engine/time/DateTime.h"
#include "host/GameWorldOptions.h"
#include "sim/Policy.h"
#include "sim/Tally.h"

namespace engine {
class World;
class ContextScope;
}  // namespace engine
namespace sdk {
class SimulatedAdNetwork;
}

namespace sim {

class BotHand;
class PlayWatch;

// One simulated player: its own game world with its settings store in memory
// and a fake clock, played day by day through taps and ad moments as the policy
// says. Everything it does follows from the seed it is given.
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

  BotPlayer(host::GameWorldOptions world, const Policy& policy, int32_t days, uint64_t seed);
  ~BotPlayer();
  BotPlayer(const BotPlayer&) = delete;
  BotPlayer& operator=(const BotPlayer&) = delete;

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

  bool Launch(std::string& error);
  void Session(double seconds, DayTally& day);
  void EndOfDay(DayTally& day);
  void Frame();
  void CountAds(DayTally& day);
  void Think();
  void HandlePop(const std::string& top);
  void PlayGame(int32_t game);
  void PickGame();
  void MeetLock(int32_t game);
  void LockOver(int32_t game);
  bool OfferVideo();
  static sdk::SimulatedAdNetwork* Network();
  void SetRewardedFill(bool ready);
  void Wait(double seconds);

  bool Chance(double p);
  int32_t Between(const Span& span);
  engine::DateTime Now() const;

  host::GameWorldOptions options_;
  Policy policy_;
  int32_t days_;
  std::mt19937_64 rng_;
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<engine::ContextScope> scope_;
  std::unique_ptr<BotHand> hand_;
  Tally tally_;
  int32_t dayIndex_ = -1;  // the day being played, in tally_.days

  std::unique_ptr<PlayWatch> watch_;  // from the launch on
  Visit visit_;
  std::array<std::optional<engine::DateTime>, GameCount> lockSince_;
  int64_t adEntriesSeen_ = 0;
  std::string lastTop_;
  double topSeconds_ = 0.0;
  int32_t topChoice_ = -1;      // what the bot chose for the pop on top: 0 the main button, 1 the other
  double choiceSeconds_ = 0.0;  // how long the choice has been tried
};

}  // namespace sim
