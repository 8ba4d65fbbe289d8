#pragma once

#include <cstdio>
#include <ctime>
#include <optional>
#include <string>

#include "tandory/Clock.h"

// A wall clock that starts at a given local time and moves on with the
// layer's frames, so that a counted run shows the same day and hour every
// time (the layer's daily gifts and hourly locks read the clock).
class StartClock final : public tandory::Clock {
 public:
  // "2026-03-01T10:00:00"; nothing when the text is not such a time.
  static std::optional<std::time_t> Parse(const std::string& text) {
    std::tm t{};
    char tail = 0;
    if (std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%d%c", &t.tm_year, &t.tm_mon, &t.tm_mday, &t.tm_hour, &t.tm_min,
                    &t.tm_sec, &tail) != 6)
      return std::nullopt;
    t.tm_year -= 1900;
    t.tm_mon -= 1;
    return timegm(&t);  // kept as if it were UTC: no daylight-saving jumps on the way
  }

  explicit StartClock(std::time_t start) : start_(start) {}

  tandory::LocalTime Now() override {
    const double whole = static_cast<double>(static_cast<long long>(elapsed_));
    const std::time_t now = start_ + static_cast<std::time_t>(whole);
    std::tm t{};
    gmtime_r(&now, &t);
    return {t.tm_year + 1900,
            t.tm_mon + 1,
            t.tm_mday,
            t.tm_hour,
            t.tm_min,
            t.tm_sec,
            static_cast<int32_t>((elapsed_ - whole) * 1000.0)};
  }
  void Advance(double seconds) override { elapsed_ += seconds; }

 private:
  std::time_t start_;
  double elapsed_ = 0.0;
};
