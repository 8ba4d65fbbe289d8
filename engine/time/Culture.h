#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/time/DateTime.h"

namespace engine {

// A culture's "general date and time" text: its short date followed by its long
// time, to the second. The built-in cultures live for the whole process and are
// shared by every world, so a world keeps a plain pointer to one.
//   invariant  MM/dd/yyyy HH:mm:ss      03/01/2026 22:05:09
//   en-US      M/d/yyyy h:mm:ss tt      3/1/2026 10:05:09 PM
//   de-DE      dd.MM.yyyy HH:mm:ss      01.03.2026 22:05:09
class Culture {
 public:
  // The culture of that name (compared without regard to case), or nullptr.
  static const Culture* Find(std::string_view name);
  static const Culture& Invariant();
  static std::vector<std::string_view> Names();

  std::string name() const { return name_; }
  std::string pattern() const { return pattern_; }

  // Milliseconds are not written.
  std::string FormatGeneral(const DateTime& value) const;
  // Accepts exactly the texts FormatGeneral writes: another culture's text, a
  // padded field where this culture writes none (or the reverse), an impossible
  // date, a field out of range, or anything before or after gives nullopt.
  std::optional<DateTime> ParseGeneral(std::string_view text) const;

  Culture(const Culture&) = delete;
  Culture& operator=(const Culture&) = delete;

 private:
  Culture(std::string name, std::string pattern);

  // One piece of a pattern: a field with its width, the AM/PM designator, or literal text.
  struct Token {
    enum class Kind { Year, Month, Day, Hour24, Hour12, Minute, Second, Designator, Literal };
    Kind kind;
    int width;            // 1 = no padding, 2 = two digits, 4 = the year's four digits
    std::string literal;  // Literal only
  };

  static std::vector<Token> Tokenize(std::string_view pattern);
  static const std::vector<const Culture*>& BuiltIns();

  std::string name_;
  std::string pattern_;
  std::vector<Token> tokens_;
};

}  // namespace engine
