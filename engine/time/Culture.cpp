/*
 * Turns a DateTime into a culture's general date text and back, both driven by the same token
 * list. The constructor splits the pattern once into tokens; FormatGeneral appends one piece of
 * text per token, and ParseGeneral walks the same tokens with a cursor over the input. Sharing the
 * list keeps the two directions matched, so a new kind of token needs a case in both. Cultures
 * come from one table built on first use, which Find, Names and Invariant read.
 */
#include "engine/time/Culture.h"

#include <cstdio>

namespace engine {

namespace {
// Folds only A to Z, so the result does not depend on the process locale; "EN-us" matches "en-US".
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads a field of `width` digits at `at`: exactly that many for widths 2 and 4;
// for width 1, one or two digits without a leading zero (as written unpadded).
bool ReadField(std::string_view text, size_t& at, int width, int32_t& out) {
  size_t count = 0;
  if (width == 1) {
    while (count < 2 && at + count < text.size() && IsDigit(text[at + count])) ++count;
    // With width 1, "5" and "12" pass and "05" fails. Of "123" only "12" is taken, and the "3"
    // then fails against whatever the pattern expects next.
    if (count == 0 || (count == 2 && text[at] == '0')) return false;
  } else {
    count = static_cast<size_t>(width);
    // Must come before the digit loop, which indexes without a bounds check of its own.
    if (at + count > text.size()) return false;
    for (size_t i = 0; i < count; ++i)
      if (!IsDigit(text[at + i])) return false;
  }
  int32_t value = 0;
  for (size_t i = 0; i < count; ++i) value = value * 10 + (text[at + i] - '0');
  // The cursor and the output change only on success; at most four digits are read, so the value
  // cannot overflow.
  at += count;
  out = value;
  return true;
}

// The width is a minimum: 5 gives "5" at width 1 and "05" at width 2, while 12 gives "12" at both.
void AppendField(std::string& out, int32_t value, int width) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%0*d", width, value);
  out += digits;
}
}  // namespace

// Tokenizes the member pattern_, as the parameter has been moved from by then. This relies on
// pattern_ being declared before tokens_.
Culture::Culture(std::string name, std::string pattern)
    : name_(std::move(name)), pattern_(std::move(pattern)), tokens_(Tokenize(pattern_)) {}

// Each run of one repeated character is handled as a unit, its length becoming the field width:
// "MM/d" gives Month 2, Literal "/", Day 1. Year and designator widths are fixed whatever the run
// length.
std::vector<Culture::Token> Culture::Tokenize(std::string_view pattern) {
  using Kind = Token::Kind;
  std::vector<Token> tokens;
  size_t i = 0;
  while (i < pattern.size()) {
    const char c = pattern[i];
    size_t run = 1;
    while (i + run < pattern.size() && pattern[i + run] == c) ++run;
    const int width = static_cast<int>(run);
    switch (c) {
      case 'y':
        tokens.push_back({Kind::Year, 4, {}});
        break;
      case 'M':
        tokens.push_back({Kind::Month, width, {}});
        break;
      case 'd':
        tokens.push_back({Kind::Day, width, {}});
        break;
      case 'H':
        tokens.push_back({Kind::Hour24, width, {}});
        break;
      case 'h':
        tokens.push_back({Kind::Hour12, width, {}});
        break;
      case 'm':
        tokens.push_back({Kind::Minute, width, {}});
        break;
      case 's':
        tokens.push_back({Kind::Second, width, {}});
        break;
      case 't':
        tokens.push_back({Kind::Designator, 2, {}});
        break;
      default:
        // Neighbouring literal runs join into one token, so ", " is matched as a whole.
        if (!tokens.empty() && tokens.back().kind == Kind::Literal)
          tokens.back().literal.append(run, c);
        else
          tokens.push_back({Kind::Literal, 0, std::string(run, c)});
    }
    i += run;
  }
  return tokens;
}

const Culture* Culture::Find(std::string_view name) {
  for (const Culture* culture : BuiltIns())
    if (EqualsIgnoringCase(culture->name_, name)) return culture;
  return nullptr;
}

// Relies on the invariant culture staying first in BuiltIns().
const Culture& Culture::Invariant() { return *BuiltIns()[0]; }

// The views point into the cultures' own names, which stay valid because the built-ins are never
// destroyed.
std::vector<std::string_view> Culture::Names() {
  std::vector<std::string_view> names;
  for (const Culture* culture : BuiltIns()) names.push_back(culture->name_);
  return names;
}

std::string Culture::FormatGeneral(const DateTime& value) const {
  using Kind = Token::Kind;
  std::string out;
  for (const Token& token : tokens_) {
    switch (token.kind) {
      case Kind::Year:
        AppendField(out, value.year(), 4);
        break;
      case Kind::Month:
        AppendField(out, value.month(), token.width);
        break;
      case Kind::Day:
        AppendField(out, value.day(), token.width);
        break;
      case Kind::Hour24:
        AppendField(out, value.hour(), token.width);
        break;
      case Kind::Hour12: {
        // Hours 0 and 12 both give 0 here and are written as 12; 22 gives 10.
        const int32_t hour = value.hour() % 12;
        AppendField(out, hour == 0 ? 12 : hour, token.width);
        break;
      }
      case Kind::Minute:
        AppendField(out, value.minute(), token.width);
        break;
      case Kind::Second:
        AppendField(out, value.second(), token.width);
        break;
      case Kind::Designator:
        out += value.hour() < 12 ? "AM" : "PM";
        break;
      case Kind::Literal:
        out += token.literal;
        break;
    }
  }
  return out;
}

std::optional<DateTime> Culture::ParseGeneral(std::string_view text) const {
  using Kind = Token::Kind;
  int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  int32_t hour12 = 0;
  bool hasHour12 = false;
  std::optional<bool> pm;
  size_t at = 0;
  for (const Token& token : tokens_) {
    bool ok = true;
    switch (token.kind) {
      case Kind::Year:
        ok = ReadField(text, at, 4, year);
        break;
      case Kind::Month:
        ok = ReadField(text, at, token.width, month);
        break;
      case Kind::Day:
        ok = ReadField(text, at, token.width, day);
        break;
      case Kind::Hour24:
        ok = ReadField(text, at, token.width, hour);
        break;
      case Kind::Hour12:
        ok = ReadField(text, at, token.width, hour12);
        hasHour12 = true;
        break;
      case Kind::Minute:
        ok = ReadField(text, at, token.width, minute);
        break;
      case Kind::Second:
        ok = ReadField(text, at, token.width, second);
        break;
      case Kind::Designator: {
        // substr throws when the cursor is past the end, so a token may move it only over matched
        // text or return right after failing, as the check below the switch does.
        const std::string_view rest = text.substr(at);
        if (rest.starts_with("AM"))
          pm = false;
        else if (rest.starts_with("PM"))
          pm = true;
        else
          ok = false;
        at += 2;
        break;
      }
      case Kind::Literal:
        ok = text.substr(at).starts_with(token.literal);
        at += token.literal.size();
        break;
    }
    if (!ok) return std::nullopt;
  }
  // Text left over after the last token makes the whole input invalid.
  if (at != text.size()) return std::nullopt;
  if (hasHour12) {
    if (hour12 < 1 || hour12 > 12 || !pm) return std::nullopt;
    // 12 AM becomes 0, 12 PM becomes 12 and 10 PM becomes 22.
    hour = hour12 % 12 + (*pm ? 12 : 0);
  }
  // ReadField checks digits, not ranges, so a month of 13 gets this far and is left to Create.
  return DateTime::Create(year, month, day, hour, minute, second);
}

const std::vector<const Culture*>& Culture::BuiltIns() {
  // Never destroyed, so a world torn down late in the exit still has its culture.
  static const auto* cultures = new std::vector<const Culture*>{new Culture("invariant", "MM/dd/yyyy HH:mm:ss"),
                                                                new Culture("en-US", "M/d/yyyy h:mm:ss tt"),
                                                                new Culture("de-DE", "dd.MM.yyyy HH:mm:ss")};
  return *cultures;
}

}  // namespace engine
