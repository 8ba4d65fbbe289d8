#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace sim {

// A rule found broken: which, where in whose play, with the values that break
// it and the bot's last inputs before it. `frame` is the frame of the world
// it broke in, as `tandory replay` counts them.
struct Break {
  std::string rule;
  std::string explanation;
  int64_t player = 0;
  int32_t world = 1;  // the player's worlds, from 1: a quit or a kill starts the next
  int32_t day = 1;
  int32_t session = 1;  // of the day, from 1
  int64_t frame = 0;
  int64_t playerFrame = 0;  // frames of the player's whole play
  nlohmann::json values;
  nlohmann::json lastInputs = nlohmann::json::array();

  nlohmann::json ToJson() const;
  static std::optional<Break> FromJson(const nlohmann::json& json);
};

}  // namespace sim
