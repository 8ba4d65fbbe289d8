#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "Tandory/TD_Shop_ItemType.h"
#include "sim/Break.h"
#include "sim/PlayerMoments.h"
#include "sim/Policy.h"

namespace sim {

// The rows of the redeem shop, in its order.
inline constexpr int32_t RedeemRowCount = static_cast<int32_t>(TD_Shop_ItemType::TypeNum);

// What one game gave over many plays. Only whole numbers, so that tallies
// added in any order give the same sums, and a report merged from slices is
// the report of one run.
struct GameTally {
  int64_t plays = 0;
  int64_t hits = 0;                       // plays that paid gold or cash
  int64_t goldWon = 0;                    // gold paid after the plays
  int64_t cashWon = 0;                    // cash paid after the plays, cents
  int64_t goldSpent = 0;                  // gold the plays cost
  int64_t locksMet = 0;                   // visits that found the game locked (or the dice out of energy)
  int64_t lockSeconds = 0;                // from meeting a lock to finding the game open again
  std::map<int64_t, int64_t> goldPrizes;  // prize of one play -> plays
  std::map<int64_t, int64_t> cashPrizes;

  void Add(const GameTally& other);
  // The counts and prizes of these plays without those of `part`, some of them.
  GameTally Without(const GameTally& part) const;
  // A count by its name in report.json's tally; "" is 1 (the player), "goldSquares"
  // and "cashSquares" the sums of the squared prizes.
  int64_t Count(std::string_view name) const;
};

// What one simulated day moved, summed over the players that played it.
struct DayTally {
  int64_t players = 0;
  int64_t goldSources = 0;
  int64_t goldSinks = 0;
  int64_t cashSources = 0;  // cents
  int64_t cashSinks = 0;    // cents
  int64_t quotaUsed = 0;    // extra rewards of the daily quota used
  int64_t quotaFull = 0;    // players who used the whole quota
  int64_t rewardedWatched = 0;
  int64_t interstitialsShown = 0;
  int64_t sessions = 0;
  int64_t playSeconds = 0;
  std::array<int64_t, RedeemRowCount> redeemAffordable{};  // players holding enough for the row at the day's end
  std::array<int64_t, RedeemRowCount> redeemTrades{};      // trades of each row in the shop
  // Balances at the day's end (cash in cents) -> players.
  std::map<int64_t, int64_t> goldBalances;
  std::map<int64_t, int64_t> cashBalances;

  void Add(const DayTally& other);
  // A count by its name in report.json's tally, "redeemAffordable[i]" included; "" is 1.
  int64_t Count(std::string_view name) const;
};

// The videos one kind of pop offered: how often the bot took one, and how
// often the network then raised a reward for a video watched to its end.
struct VideoTally {
  int64_t offered = 0;
  int64_t taken = 0;
  int64_t watched = 0;

  void Add(const VideoTally& other);
};

// Everything the report is made from, for one player or many.
struct Tally {
  int64_t players = 0;
  std::array<GameTally, GameCount> games;
  // The plays of `games` whose outcome the configuration forces by their play
  // number (the scripted first spins), counted again on their own.
  std::array<GameTally, GameCount> scripted;
  std::vector<DayTally> days;
  int64_t goldStart = 0, goldEnd = 0;  // balances in the store, summed over the players
  int64_t cashStart = 0, cashEnd = 0;  // cents
  int64_t frames = 0;
  int64_t stuckSteps = 0;  // moments the bot was stuck (no way out, or a press that changed nothing) and moved on
  int64_t worlds = 0;      // game worlds made: one at the start and one after every quit or kill
  int64_t quits = 0, kills = 0, clockJumps = 0;
  std::map<std::string, VideoTally> videos;  // by pop kind (or game button)
  // Rules found broken: the first break of each rule of each player, in player order, and how often each broke.
  std::vector<Break> breaks;
  std::map<std::string, int64_t> breakCounts;
  // Per redeem row: the day (from 1) a player first held enough for it at a day's end -> players; 0 never.
  std::array<std::map<int64_t, int64_t>, RedeemRowCount> firstAffordableDay;
  // The same for the day of a player's first trade of the row.
  std::array<std::map<int64_t, int64_t>, RedeemRowCount> firstTradeDay;
  // The products of each player's counts the standard errors are made of.
  PlayerMoments moments;

  void Add(const Tally& other);
  // Adds the tally of one player's whole play, with what is known of a player
  // alone: its products, its balances at each day's end, its first day able to
  // afford each row.
  void AddPlayer(const Tally& player);
  nlohmann::json ToJson() const;
  static std::optional<Tally> FromJson(const nlohmann::json& json, std::string& error);
};

}  // namespace sim
