#include "engine/net/Url.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct EncodeCase {
  std::string text;
  std::string encoded;
};

TEST(UrlEncode, KeepsTheUnreservedSetAndEscapesEveryOtherByte) {
  const EncodeCase cases[] = {
      {"", ""},
      {"AZaz09-._~", "AZaz09-._~"},
      {"38400000-8cf0-11bd-b23e-10b96e40000d", "38400000-8cf0-11bd-b23e-10b96e40000d"},
      {"a b", "a%20b"},
      {"a&b=c#d", "a%26b%3Dc%23d"},  // would end or add a query parameter
      {"100%", "100%25"},            // an existing escape is not trusted
      {"+/?:@", "%2B%2F%3F%3A%40"},
      {"\xC3\xA9", "%C3%A9"},  // UTF-8 bytes one by one, upper-case hex
      {std::string("\x00\x1F\x7F\xFF", 4), "%00%1F%7F%FF"},
      {"\r\n", "%0D%0A"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(engine::Url::Encode(c.text), c.encoded) << "text: \"" << c.text << "\"";
  }
}

}  // namespace
