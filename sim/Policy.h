#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json/JsonProblem.h"

namespace sim {

// The games a bot can open: the four of the strip and the out-wheel pop, each
// with the name the policy and the report use, in enumeration order.
#define SIM_GAME_VALUES(X) \
  X(Dice, "dice")          \
  X(Scratch, "scratch")    \
  X(Slots, "slots")        \
  X(Wheel, "wheel")        \
  X(OutWheel, "outWheel")
#define SIM_GAME_ENUMERATOR(value, name) value,
enum class Game : int32_t { SIM_GAME_VALUES(SIM_GAME_ENUMERATOR) };
#undef SIM_GAME_ENUMERATOR
#define SIM_GAME_ONE(value, name) +1
inline constexpr int32_t GameCount = 0 SIM_GAME_VALUES(SIM_GAME_ONE);
#undef SIM_GAME_ONE
const char* GameName(Game game);

// A whole-number range, both ends included.
struct Span {
  int32_t min = 0;
  int32_t max = 0;
};

// How the bots play and what the ad network serves them. Every field has a
// default, so a policy file names only what it changes.
struct Policy {
  Span sessionsPerDay{2, 4};
  Span sessionMinutes{4, 12};
  // Relative weights of the strip's games when a bot picks the next one.
  std::array<int32_t, 4> gameWeights{4, 3, 3, 2};
  Span playsPerVisit{3, 8};
  double watchVideo = 0.6;  // takes a video when one is offered
  double giveUp = 0.05;     // after each play: leaves the game before its plays are done
  double claim = 0.9;       // takes the plain prize when not watching; else gives it up
  double adFillRate = 0.9;  // a video or interstitial is ready when asked for
  double videoSeconds = 30.0;
  // How a video the bot takes ends (the rest is watched to the end): closed
  // early (a random moment, the video's length drawn up to videoSeconds), the
  // show failing, or the reward event coming after the close.
  double skipVideo = 0.0;
  double failVideo = 0.0;
  double rewardAfterClose = 0.0;

  // Chances, at each look while the bot is where the button is, to press it.
  struct Buttons {
    double freeWheel = 0.0;   // the menu's free-wheel entry (btn_WheelOut) when it shows
    double shop = 0.0;        // a counter or the fruit button that opens the redeem shop
    double trade = 0.0;       // in the shop: a row's get button that shows, rather than leaving
    double settings = 0.0;    // the settings gear, and a random button inside the settings pop
    double multiplier = 0.0;  // the slot machine's bet multiplier before a spin
    double noThanks = 0.0;    // the bonus slots' "no thanks" link rather than a video spin after a miss
    double host = 0.0;        // on the host's screen: one of its moments (buy gold, play on, level won)
    double leave = 0.0;       // inside the layer: back to the host's screen
  } buttons;

  // How a session ends, as weights: paused to the background (the next session
  // resumes the same world), quit (the store flushed, the world ended), or
  // killed (the world dropped without its exit; what was not flushed is lost).
  // After a quit or a kill the next session is a new world on the kept store.
  struct SessionEnd {
    int32_t pause = 1;
    int32_t quit = 0;
    int32_t kill = 0;
  } sessionEnd;

  // Before a session, with `chance`, the device clock is set back or forward
  // by up to that many hours, and put right again before the next one.
  struct ClockJump {
    double chance = 0.0;
    double backHours = 0.0;
    double forwardHours = 0.0;
  } clockJump;

  nlohmann::json ToJson() const;
  // The policy's digest: 16 hex digits over its canonical JSON.
  std::string Digest() const;

  // Reads a policy; on a problem, nothing and every problem at its field's path
  // from "policy" ("policy.ads.skip").
  static std::optional<Policy> FromJson(const nlohmann::json& json, engine::JsonProblems& problems);
  // The same with one line in `problems` for each problem.
  static std::optional<Policy> FromJson(const nlohmann::json& json, std::vector<std::string>& problems);
  // The same with the problems in `error`, one per line.
  static std::optional<Policy> FromJson(const nlohmann::json& json, std::string& error);
  // `error` has one line per problem, each starting "--policy FILE: ".
  static std::optional<Policy> Read(const std::filesystem::path& file, std::string& error);
  // The schema, for the help.
  static const char* SchemaText();
};

}  // namespace sim
