/*
 * Turns a broken rule into JSON and back under the same key names both ways, so a field added on
 * one side is needed on the other too.
 */
#include "sim/Break.h"

namespace sim {

using nlohmann::json;

json Break::ToJson() const {
  return {{"rule", rule},     {"explanation", explanation}, {"player", player}, {"world", world},
          {"day", day},       {"session", session},         {"frame", frame},   {"playerFrame", playerFrame},
          {"values", values}, {"lastInputs", lastInputs}};
}

// A missing key or a value that does not convert makes nlohmann throw, which ends here as nullopt.
std::optional<Break> Break::FromJson(const json& j) {
  try {
    Break b;
    b.rule = j.at("rule").get<std::string>();
    b.explanation = j.at("explanation").get<std::string>();
    b.player = j.at("player").get<int64_t>();
    b.world = j.at("world").get<int32_t>();
    b.day = j.at("day").get<int32_t>();
    b.session = j.at("session").get<int32_t>();
    b.frame = j.at("frame").get<int64_t>();
    b.playerFrame = j.at("playerFrame").get<int64_t>();
    b.values = j.at("values");
    b.lastInputs = j.at("lastInputs");
    // at() takes any JSON kind, so the array is checked by hand.
    if (!b.lastInputs.is_array()) return std::nullopt;
    return b;
  } catch (const json::exception&) {
    return std::nullopt;
  }
}

}  // namespace sim
