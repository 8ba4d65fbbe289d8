#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace sim {

// The games a bot can open: the four of the strip and the out-wheel pop.
enum class Game : int32_t { Dice, Scratch, Slots, Wheel, OutWheel };
inline constexpr int32_t GameCount = 5;
// The names the policy and the report use, in enumeration order.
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

  nlohmann::json ToJson() const;
  // The policy's digest: 16 hex digits over its canonical JSON.
  std::string Digest() const;

  // Reads a policy; on a problem, nothing and `error` set to one line.
  static std::optional<Policy> FromJson(const nlohmann::json& json, std::string& error);
  static std::optional<Policy> Read(const std::filesystem::path& file, std::string& error);
  // The schema, for the help.
  static const char* SchemaText();
};

}  // namespace sim
