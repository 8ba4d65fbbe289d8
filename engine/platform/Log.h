#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The engine log: error, warning and info lines, echoed to stderr and kept in a
// buffer that tests and the automation driver read. One per world.
class Log {
 public:
  enum class Level : int32_t { Error, Warning, Info };

  struct Line {
    int64_t n = 0;  // 1-based sequence number within this log
    Level level = Level::Info;
    std::string text;
  };

  explicit Log(bool echoToStderr = true) : echo_(echoToStderr) {}

  void Write(Level level, std::string_view text);
  void Error(std::string_view text) { Write(Level::Error, text); }
  void Warning(std::string_view text) { Write(Level::Warning, text); }
  void Info(std::string_view text) { Write(Level::Info, text); }
  // A line that refuses an argument of the call that wrote it (an index or a
  // count out of range): whoever made the call can answer it as refused.
  void WriteRefusal(Level level, std::string_view text);
  // The number of the last refusal line, 0 before the first.
  int64_t lastRefusal() const { return lastRefusal_; }
  // The text of the line with this number, empty once it has rolled out of the buffer.
  std::string TextOf(int64_t n) const;

  // Lines whose number is greater than `after`, oldest first.
  std::vector<Line> LinesAfter(int64_t after) const;
  const std::vector<Line>& lines() const { return lines_; }
  int64_t lastNumber() const { return next_ - 1; }
  // True when some line of the level has exactly this text.
  bool Contains(Level level, std::string_view text) const;
  void Clear();

  void SetEcho(bool on) { echo_ = on; }
  // A line of exactly this text is kept but not echoed: one that a normal run
  // writes by design and that tells the person at the terminal nothing.
  void KeepOffStderr(std::string text) { offStderr_.insert(std::move(text)); }

  static std::string_view LevelName(Level level);

 private:
  std::vector<Line> lines_;
  int64_t next_ = 1;
  int64_t lastRefusal_ = 0;
  bool echo_;
  std::set<std::string, std::less<>> offStderr_;
};

}  // namespace engine
