#include "engine/platform/Markup.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Markup, EscapesTheFourSpecialCharactersAndNothingElse) {
  const struct {
    std::string text;
    std::string escaped;
  } cases[] = {
      {"", ""},
      {"plain text 123", "plain text 123"},
      {"a & b", "a &amp; b"},
      {"<script>", "&lt;script&gt;"},
      {"say \"hi\"", "say &quot;hi&quot;"},
      {"&amp;", "&amp;amp;"},  // an entity already there is text like any other
      {"it's", "it's"},        // attributes are written in double quotes, so the apostrophe stays
      {"\xC3\xA9\t\n", "\xC3\xA9\t\n"},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::Markup::Escape(c.text), c.escaped) << c.text;
}

TEST(Markup, AppendKeepsWhatIsAlreadyWritten) {
  std::string out = "<p title=\"";
  engine::Markup::AppendEscaped(out, "1 < 2");
  out += "\">";
  EXPECT_EQ(out, "<p title=\"1 &lt; 2\">");
}

}  // namespace
