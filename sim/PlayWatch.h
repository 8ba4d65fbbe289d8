#pragma once

#include <array>
#include <cstdint>
#include <set>

#include "sim/Tally.h"

namespace sim {

// Watches the settings store after every frame: a play count that went up
// opens a play of its game, and what the balances gain until the next play
// (the prize pops, their videos, the fly-in) is that play's prize; every gain
// and loss also counts as the day's source or sink. It reads the store as the
// layer wrote it, so it sees what the player's balances saw. The world's
// context must be current.
class PlayWatch {
 public:
  // The balances and counts now are the start; they go into the tally's start
  // balances. The play numbers the configuration forces an outcome for are read
  // from the world's manager.
  explicit PlayWatch(Tally& tally);

  void AfterFrame(DayTally* day);
  // The open play's prize goes into its game's counts.
  void ClosePlay();

  static int64_t Gold();
  static int64_t Cash();               // cents
  static int64_t Tokens(int32_t row);  // held now, of the redeem row's kind (cash in cents)

 private:
  struct OpenPlay {
    int32_t game = -1;
    int64_t gold = 0;
    int64_t cash = 0;
    bool scripted = false;  // its outcome was forced by its play number
  };

  Tally& tally_;  // the player's, which outlives the watch
  int64_t gold_ = 0, cash_ = 0;
  std::array<int32_t, GameCount> playCounts_{};
  // A trade in the redeem shop: red diamonds paid while a row's tokens went down.
  int64_t redDiamonds_ = 0;
  std::array<int64_t, RedeemRowCount> tokens_{};
  OpenPlay play_;
  std::array<std::set<int32_t>, GameCount> scriptedPlays_;  // per game, 1-based play numbers
};

}  // namespace sim
