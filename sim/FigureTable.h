#pragma once

#include <array>
#include <cstdint>

#include "Tandory/Save/TD_SaveManager.h"

namespace sim {

// The extra rewards of one day's quota.
inline constexpr int64_t DailyQuota = Tandory::Save::TD_SaveManager::DayMaxExtraRewardTimes;

// A report figure made of two sums over players: the numerator's count over the
// denominator's ("" counts each player once), times `scale`; a total is the
// numerator's sum alone. Both the players' moments and the standard errors are
// made from this one table, so a figure cannot lose its error.
struct RatioFigure {
  const char* name;
  const char* numerator;
  const char* denominator;
  double scale = 1.0;
  bool total = false;
};

// Per game, of GameTally's counts.
inline constexpr std::array<RatioFigure, 9> GameRatios{{
    {"plays", "plays", "", 1.0, true},
    {"playsPerPlayer", "plays", ""},
    {"goldPerPlay", "goldWon", "plays"},
    {"cashPerPlay", "cashWon", "plays", 0.01},
    {"goldSpentPerPlay", "goldSpent", "plays"},
    {"hitFrequency", "hits", "plays"},
    {"locksMet", "locksMet", "", 1.0, true},
    {"locksPerPlayer", "locksMet", ""},
    {"lockHoursHeld", "lockSeconds", "locksMet", 1.0 / 3600.0},
}};

// Per day, of DayTally's counts; a day's players are those who played it.
inline constexpr std::array<RatioFigure, 13> DayRatios{{
    {"sessionsPerPlayer", "sessions", "players"},
    {"goldSources", "goldSources", "players"},
    {"goldSinks", "goldSinks", "players"},
    {"cashSources", "cashSources", "players", 0.01},
    {"cashSinks", "cashSinks", "players", 0.01},
    {"cashEarned", "cashSources", "players", 0.01},
    {"quotaUsed", "quotaUsed", "players"},
    {"quotaUsedShare", "quotaUsed", "players", 1.0 / static_cast<double>(DailyQuota)},
    {"quotaFullShare", "quotaFull", "players"},
    {"rewardedWatched", "rewardedWatched", "players"},
    {"interstitialsShown", "interstitialsShown", "players"},
    {"videosPerCash", "rewardedWatched", "cashSources", 100.0},
    {"playMinutes", "playSeconds", "players", 1.0 / 60.0},
}};

// The spread of one play's prize (its standard deviation over the plays), of
// the prizes' histogram and sum and the plays.
struct SpreadFigure {
  const char* name;
  const char* squares;  // the player's sum of squared prizes, a count of its own in the moments
  const char* sum;
  double scale = 1.0;
};
inline constexpr std::array<SpreadFigure, 2> GameSpreads{{
    {"goldVolatility", "goldSquares", "goldWon"},
    {"cashVolatility", "cashSquares", "cashWon", 0.01},
}};

}  // namespace sim
