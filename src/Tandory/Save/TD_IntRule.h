#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace Tandory::Save {

// What a write of an integer property keeps: the value as it is, clamped into a
// range, replaced by a substitute when out of range, or nothing at all. A rule may
// name the error line that a breaking value logs.
class TD_IntRule {
 public:
  static constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  static constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

  // Stored unchanged.
  static constexpr TD_IntRule Unchanged() { return {Kind::Clamp, kMin, kMax}; }
  // Moved to the nearest end of min..max.
  static constexpr TD_IntRule ClampTo(int32_t min, int32_t max) { return {Kind::Clamp, min, max}; }
  static constexpr TD_IntRule AtLeast(int32_t min) { return ClampTo(min, kMax); }
  // Outside min..max, `substitute` is stored instead (and `error` logged, when given).
  static constexpr TD_IntRule WithinOr(int32_t min, int32_t max, int32_t substitute, std::string_view error = {}) {
    return {Kind::Substitute, min, max, substitute, 1, error};
  }
  static constexpr TD_IntRule AtLeastOr(int32_t min, int32_t substitute) { return WithinOr(min, kMax, substitute); }
  // Below min nothing is stored.
  static constexpr TD_IntRule OnlyAtLeast(int32_t min) { return {Kind::Refuse, min, kMax}; }
  // Only multiples of `step` (negative ones and 0 included) are stored; others log `error`.
  static constexpr TD_IntRule OnlyMultiplesOf(int32_t step, std::string_view error) {
    return {Kind::Refuse, kMin, kMax, 0, step, error};
  }
  // A counter that never goes down from 0: stored only when above the stored
  // value, and a negative stored value (which no write keeps) reads as 0.
  static constexpr TD_IntRule OnlyRaises() { return {Kind::Raise, 0, kMax}; }

  // Whether Apply needs the value stored now.
  constexpr bool ComparesWithStored() const { return kind_ == Kind::Raise; }

  // What a write of `value` stores, or nullopt when it stores nothing; logs the
  // rule's error line when the value breaks the rule.
  std::optional<int32_t> Apply(int32_t value, int32_t stored) const;

  // What a read of `stored` gives under the same bounds as a write: clamped, or the
  // substitute, or `fallback` (what a key never written reads as) for a value no
  // write could have kept. The fallback itself always reads as it is. Logs nothing.
  int32_t Bounded(int32_t stored, int32_t fallback) const;

 private:
  enum class Kind { Clamp, Substitute, Refuse, Raise };

  constexpr TD_IntRule(Kind kind, int32_t min, int32_t max, int32_t substitute = 0, int32_t step = 1,
                       std::string_view error = {})
      : kind_(kind), min_(min), max_(max), substitute_(substitute), step_(step), error_(error) {}

  bool Allows(int32_t value) const { return value >= min_ && value <= max_ && value % step_ == 0; }

  Kind kind_;
  int32_t min_;
  int32_t max_;
  int32_t substitute_;
  int32_t step_;
  std::string_view error_;
};

}  // namespace Tandory::Save
