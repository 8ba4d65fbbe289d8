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
      // Every other printable ASCII character is escaped.
      {" !\"#$%&'()*+,/", "%20%21%22%23%24%25%26%27%28%29%2A%2B%2C%2F"},
      {":;<=>?@[\\]^`{|}", "%3A%3B%3C%3D%3E%3F%40%5B%5C%5D%5E%60%7B%7C%7D"},
      // Bytes next to the unreserved ranges.
      {"/09:@AZ[`az{", "%2F09%3A%40AZ%5B%60az%7B"},
      {"a\x80\xFEz", "a%80%FEz"},
      // A NUL inside the text is encoded and does not end it.
      {std::string("a\0b", 3), "a%00b"},
      {std::string("\0", 1), "%00"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(engine::Url::Encode(c.text), c.encoded) << "text: \"" << c.text << "\"";
  }
}

TEST(UrlEncode, EncodesOnlyTheBytesOfTheView) {
  const std::string whole = "a b&c";
  EXPECT_EQ(engine::Url::Encode(std::string_view(whole).substr(0, 3)), "a%20b");
  EXPECT_EQ(engine::Url::Encode(std::string_view(whole).substr(1, 0)), "");
}

}  // namespace
