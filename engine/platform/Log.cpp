/*
 * Stores numbered lines in ascending order and answers queries on them. Numbers go on rising when
 * old lines are dropped or cleared, so a reader can keep the last number it saw and ask for what
 * came after, and lookups can use binary search.
 */
#include "engine/platform/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {
// The buffer keeps the most recent lines only, so an endless run cannot grow it without bound.
constexpr size_t kMaxLines = 20000;
}  // namespace

void Log::Write(Level level, std::string_view text) {
  if (echo_ && !offStderr_.contains(text)) {
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level).data(), static_cast<int>(text.size()), text.data());
  }
  // Dropping half at once keeps the costly shift rare: with 20000 lines stored, the oldest 10000
  // go and the new line lands at index 10000.
  if (lines_.size() >= kMaxLines) lines_.erase(lines_.begin(), lines_.begin() + kMaxLines / 2);
  lines_.push_back(Line{next_++, level, std::string(text)});
}

void Log::WriteRefusal(Level level, std::string_view text) {
  Write(level, text);
  // Write has already advanced next_, so the refusal's own number is one less.
  lastRefusal_ = next_ - 1;
}

std::string Log::TextOf(int64_t n) const {
  auto line = std::lower_bound(lines_.begin(), lines_.end(), n, [](const Line& l, int64_t v) { return l.n < v; });
  return line != lines_.end() && line->n == n ? line->text : std::string();
}

std::vector<Log::Line> Log::LinesAfter(int64_t after) const {
  auto first =
      std::upper_bound(lines_.begin(), lines_.end(), after, [](int64_t n, const Line& line) { return n < line.n; });
  return {first, lines_.end()};
}

bool Log::Contains(Level level, std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const Line& line) { return line.level == level && line.text == text; });
}

void Log::Clear() { lines_.clear(); }

std::string_view Log::LevelName(Level level) {
  switch (level) {
    case Level::Error:
      return "error";
    case Level::Warning:
      return "warning";
    case Level::Info:
      return "info";
  }
  return "info";
}

}  // namespace engine
