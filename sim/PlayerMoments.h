#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace sim {

// Sums over players of products of two of one player's counts ("dice.goldWon*plays"),
// from which a figure's standard error over players follows: a player's plays
// hang together (one balance, one quota), so the players, not the plays, are the
// independent draws. Whole numbers of 128 bits, so sums of squares of large
// counts neither wrap nor round, and sums added in any order agree to the bit.
// A sum that is zero is not kept.
class PlayerMoments {
 public:
  using Wide = __int128;

  // "prefix.a*b", the two names in alphabetical order so that either order finds it;
  // an empty name is the player itself (one per player), written "player".
  static std::string Key(std::string_view prefix, std::string_view a, std::string_view b);

  // One player's product of `a` and `b` under `key`; a key given twice for one
  // player keeps its last product.
  void SetProduct(const std::string& key, int64_t a, int64_t b);
  void Add(const PlayerMoments& other);
  Wide Sum(std::string_view key) const;
  bool empty() const { return sums_.empty(); }

  // {"key": "decimal digits", ...}: JSON numbers stop at 64 bits.
  nlohmann::json ToJson() const;
  static std::optional<PlayerMoments> FromJson(const nlohmann::json& json, std::string& error);

 private:
  std::map<std::string, Wide, std::less<>> sums_;
};

}  // namespace sim
