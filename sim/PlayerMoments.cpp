/*
 * Keeps a map from key to 128-bit sum and carries it through JSON as decimal strings. SetProduct
 * writes one player's product, Add merges another set key by key, and Sum reads an absent key as
 * 0. SetProduct, Add and FromJson keep zeros out of the map, so sets with equal sums hold equal
 * maps.
 */
#include "sim/PlayerMoments.h"

#include <algorithm>

namespace sim {

namespace {

std::string Decimal(PlayerMoments::Wide v) {
  if (v == 0) return "0";
  const bool negative = v < 0;
  // Negated as unsigned, because the lowest 128-bit value has no positive counterpart in the
  // signed type.
  unsigned __int128 u = negative ? -static_cast<unsigned __int128>(v) : static_cast<unsigned __int128>(v);
  std::string digits;
  // Digits come out lowest first: -120 gathers "021-", which the reversal turns into "-120".
  for (; u > 0; u /= 10) digits.push_back(static_cast<char>('0' + static_cast<int>(u % 10)));
  if (negative) digits.push_back('-');
  std::reverse(digits.begin(), digits.end());
  return digits;
}

std::optional<PlayerMoments::Wide> FromDecimal(const std::string& text) {
  // 38 digits always fit in 127 bits.
  const bool negative = !text.empty() && text[0] == '-';
  const size_t from = negative ? 1 : 0;
  if (text.size() == from || text.size() - from > 38) return std::nullopt;
  PlayerMoments::Wide v = 0;
  for (size_t i = from; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    v = v * 10 + (text[i] - '0');
  }
  return negative ? -v : v;
}

}  // namespace

std::string PlayerMoments::Key(std::string_view prefix, std::string_view a, std::string_view b) {
  if (a.empty()) a = "player";
  if (b.empty()) b = "player";
  // Swapped after the empty names are filled in, so "player" is ordered like any other name:
  // "plays" and "" under "dice" give "dice.player*plays".
  if (b < a) std::swap(a, b);
  return std::string(prefix) + "." + std::string(a) + "*" + std::string(b);
}

void PlayerMoments::SetProduct(const std::string& key, int64_t a, int64_t b) {
  // Widened before multiplying, since the product of two 64-bit counts can overflow 64 bits.
  const Wide product = static_cast<Wide>(a) * b;
  if (product == 0)
    sums_.erase(key);
  else
    sums_[key] = product;
}

void PlayerMoments::Add(const PlayerMoments& other) {
  for (const auto& [key, sum] : other.sums_) {
    auto [it, inserted] = sums_.try_emplace(key, sum);
    if (inserted) continue;
    it->second += sum;
    // Sums of opposite sign can cancel, and a zero must not stay in the map.
    if (it->second == 0) sums_.erase(it);
  }
}

PlayerMoments::Wide PlayerMoments::Sum(std::string_view key) const {
  auto it = sums_.find(key);
  return it == sums_.end() ? 0 : it->second;
}

nlohmann::json PlayerMoments::ToJson() const {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [key, sum] : sums_) out[key] = Decimal(sum);
  return out;
}

std::optional<PlayerMoments> PlayerMoments::FromJson(const nlohmann::json& json, std::string& error) {
  if (!json.is_object()) {
    error = "the tally's moments are no object";
    return std::nullopt;
  }
  PlayerMoments m;
  for (const auto& [key, value] : json.items()) {
    std::optional<Wide> sum = value.is_string() ? FromDecimal(value.get<std::string>()) : std::nullopt;
    if (!sum) {
      error = "the tally's moment " + key + " is no whole number in decimal digits";
      return std::nullopt;
    }
    if (*sum != 0) m.sums_[key] = *sum;
  }
  return m;
}

}  // namespace sim
