/*
 * Turns a label's marked-up string into a flat list of styled spans in one pass from left to
 * right. Parse offers each bracketed piece to ParseOpening and then ParseClosing, keeps the
 * accepted openings in a list, and replays that list over the base style whenever it emits text.
 * What both parsers refuse simply stays in the pending plain text, so bad markup shows up as
 * written instead of failing the call.
 */
#include "engine/backend/RichText.h"

#include <charconv>
#include <optional>

namespace engine {

namespace {

// Text in points is clamped to sizes a font can be opened at.
constexpr int32_t kMinSize = 1;
constexpr int32_t kMaxSize = 512;

// The whole value has to be a number of at least kMinSize: "12px", "0" and a number too big for
// int32_t give nothing, while 600 is lowered to 512.
std::optional<int32_t> ParseSize(std::string_view v) {
  int32_t n = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  if (ec != std::errc() || end != v.data() + v.size() || n < kMinSize) return std::nullopt;
  return n > kMaxSize ? kMaxSize : n;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<Color> ParseColor(std::string_view v, Color base) {
  struct Named {
    std::string_view name;
    Color color;
  };
  static constexpr Named kNames[] = {
      {"white", {1, 1, 1, 1}},      {"black", {0, 0, 0, 1}},         {"red", {1, 0, 0, 1}},
      {"green", {0, 0.5f, 0, 1}},   {"blue", {0, 0, 1, 1}},          {"yellow", {1, 0.92f, 0.016f, 1}},
      {"orange", {1, 0.65f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
  };
  Color c;
  if (!v.empty() && v[0] == '#') {
    v.remove_prefix(1);
    if (v.size() != 6 && v.size() != 8) return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < v.size(); i += 2) {
      int hi = HexDigit(v[i]), lo = HexDigit(v[i + 1]);
      if (hi < 0 || lo < 0) return std::nullopt;
      channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    c = {channels[0], channels[1], channels[2], channels[3]};
  } else {
    bool found = false;
    for (const Named& n : kNames)
      if (n.name == v) c = n.color, found = true;
    if (!found) return std::nullopt;
  }
  // Parse passes the label's own colour as the base, so nested colour tags do not compound their
  // alpha: hex 80 is 128/255, and on a label at 0.5 it gives about 0.25.
  c.a *= base.a;
  return c;
}

// One open tag and the value it sets.
struct OpenTag {
  enum class Kind { Size, Color, Bold } kind;
  int32_t size = 0;
  Color color;
};

std::optional<OpenTag> ParseOpening(std::string_view tag, Color base) {
  if (tag.rfind("size=", 0) == 0) {
    if (auto n = ParseSize(tag.substr(5))) return OpenTag{OpenTag::Kind::Size, *n, {}};
  } else if (tag.rfind("color=", 0) == 0) {
    std::string_view v = tag.substr(6);
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    if (auto c = ParseColor(v, base)) return OpenTag{OpenTag::Kind::Color, 0, *c};
  } else if (tag == "b") {
    return OpenTag{OpenTag::Kind::Bold, 0, {}};
  }
  return std::nullopt;
}

std::optional<OpenTag::Kind> ParseClosing(std::string_view tag) {
  if (tag == "/size") return OpenTag::Kind::Size;
  if (tag == "/color") return OpenTag::Kind::Color;
  if (tag == "/b") return OpenTag::Kind::Bold;
  return std::nullopt;
}

}  // namespace

std::vector<RichSpan> RichText::Parse(std::string_view text, int32_t size, Color color) {
  const RichSpan base{"", size < kMinSize ? kMinSize : (size > kMaxSize ? kMaxSize : size), color, false};
  std::vector<OpenTag> open;
  std::vector<RichSpan> spans;

  auto styleNow = [&] {
    RichSpan s = base;
    // Outermost tag first, so an inner size or colour overrides the one around it.
    for (const OpenTag& t : open) {
      if (t.kind == OpenTag::Kind::Size) s.size = t.size;
      if (t.kind == OpenTag::Kind::Color) s.color = t.color;
      if (t.kind == OpenTag::Kind::Bold) s.bold = true;
    }
    return s;
  };
  auto emit = [&](std::string_view piece) {
    if (piece.empty()) return;
    RichSpan s = styleNow();
    if (!spans.empty()) {
      RichSpan& last = spans.back();
      // Neighbours in the same style are joined, so a bold pair with nothing inside it does not
      // split the text around it.
      if (last.size == s.size && last.color == s.color && last.bold == s.bold) {
        last.text.append(piece);
        return;
      }
    }
    s.text = std::string(piece);
    spans.push_back(std::move(s));
  };

  size_t i = 0, plainFrom = 0;
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    size_t end = text.find('>', i + 1);
    // Without a later '>' no further tag can end either, so the rest goes out as plain text after
    // the loop.
    if (end == std::string_view::npos) break;
    std::string_view tag = text.substr(i + 1, end - i - 1);
    bool taken = false;
    if (auto opening = ParseOpening(tag, base.color)) {
      // The text before the tag must go out while the list still holds the old style.
      emit(text.substr(plainFrom, i - plainFrom));
      open.push_back(*opening);
      taken = true;
    } else if (auto kind = ParseClosing(tag)) {
      // The innermost open tag of that kind ends, even when others opened after it.
      for (size_t k = open.size(); k-- > 0;) {
        if (open[k].kind != *kind) continue;
        emit(text.substr(plainFrom, i - plainFrom));
        // Tags may close out of order: when bold opens, then size, then bold closes, the size
        // stays in force.
        open.erase(open.begin() + static_cast<std::ptrdiff_t>(k));
        taken = true;
        break;
      }
    }
    if (taken)
      plainFrom = i = end + 1;
    else
      ++i;
  }
  // Tags left open apply up to the end of the string.
  emit(text.substr(plainFrom));
  return spans;
}

}  // namespace engine
