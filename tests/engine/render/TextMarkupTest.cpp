/*
 * Checks the way from a label's marked-up text to placed pieces of text, without a renderer or a
 * font. Parsing turns the markup into styled spans, and layout breaks these into lines and places
 * them as runs in a box. Both results are flattened into strings, so a table row can hold the
 * whole expected outcome. Layout is given a measuring function with fixed character widths, so its
 * coordinates can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/RichText.h"
#include "engine/backend/TextLayout.h"

namespace {

using engine::Color;
using engine::RichSpan;
using engine::RichText;
using engine::TextLayout;

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kRed{1, 0, 0, 1};

// Writes a span as [text|size|r,g,b,a], with |b added when it is bold; no spans give an empty
// string. Two decimals hide rounding: an alpha of hex 80 is 128/255 = 0.50196 and prints as 0.50.
std::string Describe(const std::vector<RichSpan>& spans) {
  std::string out;
  for (const RichSpan& s : spans) {
    // Four values such as 1.00 with three commas take 19 characters, so 32 is enough for channels
    // from 0 to 1.
    char colour[32];
    std::snprintf(colour, sizeof colour, "%.2f,%.2f,%.2f,%.2f", s.color.r, s.color.g, s.color.b, s.color.a);
    out += "[" + s.text + "|" + std::to_string(s.size) + "|" + colour + (s.bold ? "|b" : "") + "]";
  }
  return out;
}

TEST(RichTextTest, TagsStyleTheirTextAndUnknownMarkupStaysText) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"plain", "[plain|40|1.00,1.00,1.00,1.00]"},
      {"<size=60>big</size> small", "[big|60|1.00,1.00,1.00,1.00][ small|40|1.00,1.00,1.00,1.00]"},
      {"<color=#FF0000>red</color>", "[red|40|1.00,0.00,0.00,1.00]"},
      {"<color=#00ff0080>half</color>", "[half|40|0.00,1.00,0.00,0.50]"},
      {"<color=red>named</color>", "[named|40|1.00,0.00,0.00,1.00]"},
      {"<b>bold</b>", "[bold|40|1.00,1.00,1.00,1.00|b]"},
      {"<size=50><color=#0000FF>both</color> size</size>",
       "[both|50|0.00,0.00,1.00,1.00][ size|50|1.00,1.00,1.00,1.00]"},
      // Ends the innermost size even when a colour opened after it is still open.
      {"<size=50>a<color=#0000FF>b</size>c</color>",
       "[a|50|1.00,1.00,1.00,1.00][b|50|0.00,0.00,1.00,1.00][c|40|0.00,0.00,1.00,1.00]"},
      {"unclosed <size=60>stays big", "[unclosed |40|1.00,1.00,1.00,1.00][stays big|60|1.00,1.00,1.00,1.00]"},
      {"a < b > c", "[a < b > c|40|1.00,1.00,1.00,1.00]"},
      {"<i>kept</i>", "[<i>kept</i>|40|1.00,1.00,1.00,1.00]"},
      {"<color=#12345>bad</color>", "[<color=#12345>bad</color>|40|1.00,1.00,1.00,1.00]"},
      {"<size=abc>x", "[<size=abc>x|40|1.00,1.00,1.00,1.00]"},
      {"stray </size> close", "[stray </size> close|40|1.00,1.00,1.00,1.00]"},
      {"x<", "[x<|40|1.00,1.00,1.00,1.00]"},
      {"<size=60></size>", ""},
  };
  // Size 40 and white stand for the label's own style, which applies outside tags and returns when
  // a tag closes.
  for (const Case& c : cases) EXPECT_EQ(Describe(RichText::Parse(c.text, 40, kWhite)), c.expected) << c.text;
}

// A six-digit tag colour names no alpha, so the span keeps the label's 0.5 instead of becoming
// opaque.
TEST(RichTextTest, ATagColourKeepsTheLabelsAlpha) {
  auto spans = RichText::Parse("<color=#FF0000>x</color>", 40, {1, 1, 1, 0.5f});
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_FLOAT_EQ(spans[0].color.a, 0.5f);
}

// Every character 10 wide, lines 20 high at size 20 (height follows the size).
engine::Vector2 FixedMeasure(std::string_view text, int32_t size, bool) {
  // "abc" at size 20 is 3 * 10 * 20 / 20 = 30 wide and 20 high; at size 40 both double.
  return {static_cast<float>(text.size()) * 10.0f * size / 20.0f, static_cast<float>(size)};
}

// Writes a run as (x,y)text; with the coordinates cut to whole numbers, which loses nothing for
// the whole-number positions in the table.
std::string Lines(const std::vector<TextLayout::Run>& runs) {
  std::string out;
  for (const TextLayout::Run& r : runs)
    out += "(" + std::to_string(static_cast<int>(r.topLeft.x)) + "," + std::to_string(static_cast<int>(r.topLeft.y)) +
           ")" + r.text + ";";
  return out;
}

// The block of lines is centred vertically and y runs up. One line of 20 in a box of 100 has its
// top at 60; two lines take 40 and have tops at 70 and 50. An empty line yields no run but keeps
// its height, so "a" and "b" around one sit at 80 and 40. Centred, "abc" starts at (100 - 30) / 2
// = 35.
TEST(TextLayoutTest, LinesBreakAtNewlinesAndBeforeTheWordThatDoesNotFit) {
  // A box 100 wide and 100 high, its bottom left at (0, 0).
  const engine::Rect box{0, 0, 100, 100};
  using A = engine::Text::Alignment;
  struct Case {
    const char* text;
    A alignment;
    const char* expected;
  } cases[] = {
      {"abc", A::Left, "(0,60)abc;"},
      {"abc", A::Center, "(35,60)abc;"},
      {"abc", A::Right, "(70,60)abc;"},
      {"one\ntwo", A::Left, "(0,70)one;(0,50)two;"},
      {"aaaa bbbb cc", A::Left, "(0,70)aaaa bbbb;(0,50)cc;"},  // 90 fits, 120 does not
      {"aaaa bbbbb", A::Left, "(0,60)aaaa bbbbb;"},            // exactly the width still fits
      {"aaaa bbbbbb", A::Left, "(0,70)aaaa;(0,50)bbbbbb;"},
      {"waytoolongforthebox", A::Left, "(0,60)waytoolongforthebox;"},  // one word stays whole
      {"a\n\nb", A::Left, "(0,80)a;(0,40)b;"},
      {"  x", A::Left, "(0,60)  x;"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Lines(TextLayout::Lay(RichText::Parse(c.text, 20, kWhite), box, c.alignment, FixedMeasure)), c.expected)
        << c.text;
}

TEST(TextLayoutTest, RunsOfOneLineShareItsBottom) {
  const engine::Rect box{0, 0, 200, 100};
  auto runs = TextLayout::Lay(RichText::Parse("a<size=40>B</size><color=#ff0000>c</color>", 20, kWhite), box,
                              engine::Text::Alignment::Left, FixedMeasure);
  ASSERT_EQ(runs.size(), 3u);
  // Top minus height is the bottom, as y runs up. The big run is 40 high with its top at 70, the
  // small one 20 high with its top at 50, so both end at 30.
  EXPECT_EQ(runs[0].topLeft.y - runs[0].height, runs[1].topLeft.y - runs[1].height);
  EXPECT_EQ(runs[1].topLeft.x, 10);
  // The "a" takes 10 and the double-sized "B" takes 20, so the third run starts at 30.
  EXPECT_EQ(runs[2].topLeft.x, 30);
  EXPECT_EQ(runs[2].color, kRed);
  EXPECT_FLOAT_EQ(runs[1].topLeft.y, 70) << "the line is as high as its tallest run, centred in the box";
}

}  // namespace
