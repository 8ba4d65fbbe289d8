#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/time/DateTime.h"
#include "sim/Break.h"
#include "sim/Invariants.h"
#include "sim/StoreSnapshot.h"

namespace engine {
class MemorySettingsStore;
}

namespace sim {

// Checks every rule after every frame of one player. It keeps the store as
// the previous frame left it, and skips a frame in which nothing a rule looks
// at changed (the rules only look at what changed, so they would find what
// they found before). A rule's first break is kept with its values; later
// ones are counted.
class InvariantWatch {
 public:
  // What the bot knows of the frame beyond the store.
  struct Moment {
    engine::DateTime now;
    const engine::Culture* culture = nullptr;
    bool afterVideoPress = false;
    bool rewardSincePress = false;
    const std::string* lastPress = nullptr;
    int32_t hostCoins = 0;
    int32_t hostContinues = 0;
    const std::string* top = nullptr;  // the front pop's root name; null: none
    bool prizePopOpened = false;       // a reward or cash-reward pop came to the front in this frame
    // What that pop hands, in the codes a scratch card stores its prize in (-1 gold as AdDouble,
    // -2 cash as AdClaim, -3 lucky sevens as AdRandom), with its amount; 0 for a prize no card hands.
    int32_t prizeAsCard = 0;
    int32_t prizeNum = 0;
    bool waitingOnAd = false;  // an ad fills the screen: no pop is stuck behind it
    double frameSeconds = 0.0;
  };
  struct Where {
    int32_t world = 1, day = 1, session = 1;
    int64_t frame = 0, playerFrame = 0;
  };

  explicit InvariantWatch(int64_t player) : player_(player) {}

  // A world starts: its store now is the one the next frame is compared with.
  void StartWorld(const engine::MemorySettingsStore& store, int32_t hostCoins, int32_t hostContinues);
  // A visible button that can leave the front pop was seen (the bot looks every half second).
  void WayOutSeen() { withoutWayOut_ = 0.0; }
  double secondsWithoutWayOut() const { return withoutWayOut_; }

  // The breaks first found in this frame.
  std::vector<Break> AfterFrame(const engine::MemorySettingsStore& store, const Moment& moment, const Where& where,
                                const std::deque<nlohmann::json>& lastInputs);
  // A relaunch: the store as the last session ended against the one the new world found.
  std::vector<Break> AfterRelaunch(const std::map<std::string, engine::SettingsStore::Value, std::less<>>& ended,
                                   const std::map<std::string, engine::SettingsStore::Value, std::less<>>& found,
                                   const Moment& moment, const Where& where,
                                   const std::deque<nlohmann::json>& lastInputs);

  // How often each rule was found broken (its first break included).
  const std::map<std::string, int64_t>& counts() const { return counts_; }

 private:
  std::vector<Break> Run(const FrameFacts& facts, const Where& where, const std::deque<nlohmann::json>& lastInputs);
  FrameFacts Facts(const Moment& moment) const;
  // Takes the locks of `s` as the ones followed, each that changed not yet over.
  void FollowLocks(const StoreSnapshot& s, const Moment& moment);

  int64_t player_;
  StoreSnapshot before_, after_;
  uint64_t writes_ = 0;
  int32_t hostCoins_ = 0, hostContinues_ = 0;
  std::string top_;
  double withoutWayOut_ = 0.0;
  bool scratchOpen_ = false;  // the last play was a scratch card
  int32_t scratchPrizePops_ = 0;
  int32_t cardPrize_ = 0, cardPrizeNum_ = 0;  // what the last finished card had to hand
  bool afterVideoPress_ = false;
  // Each stored lock, when its hour ends by the clock, and whether it has been over in this world.
  struct LockHold {
    StoreSnapshot::Lock lock;
    std::optional<engine::DateTime> endsAt;  // none: no readable date
    bool over = false;
  };
  std::array<LockHold, StoreSnapshot::LockCount> holds_;
  bool holdsRead_ = false;  // a new world's locks are read with its first frame's culture
  std::map<std::string, int64_t> counts_;
};

}  // namespace sim
