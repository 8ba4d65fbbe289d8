// The JSON reader's parser on hostile text: every case is one error of the
// right kind, at once, and never a crash, an exception or an exhausted stack.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/json/JsonParser.h"

namespace {

using engine::JsonLimits;
using engine::JsonParser;
using engine::JsonParseResult;
using Failure = JsonParseResult::Failure;

// Repeats `open`, then `inner` once, then `close` as often: Nested(2, "[", "7", "]") is "[[7]]".
// An empty `close` leaves the text unclosed. It loops rather than recurses, so building 70,000
// levels takes no stack, and the reserved size is exact.
std::string Nested(size_t depth, const std::string& open, const std::string& inner, const std::string& close) {
  std::string text;
  text.reserve(depth * (open.size() + close.size()) + inner.size());
  for (size_t i = 0; i < depth; ++i) text += open;
  text += inner;
  for (size_t i = 0; i < depth; ++i) text += close;
  return text;
}

// Gives the kind as a word, so that a failed check prints "TooDeep" rather than a raw value. The
// switch has no default, which lets a compiler warn when a new kind is not listed; a value outside
// the enum ends at "?".
const char* Name(Failure f) {
  switch (f) {
    case Failure::None:
      return "None";
    case Failure::Unreadable:
      return "Unreadable";
    case Failure::NotRegularFile:
      return "NotRegularFile";
    case Failure::TooLarge:
      return "TooLarge";
    case Failure::Malformed:
      return "Malformed";
    case Failure::TooDeep:
      return "TooDeep";
    case Failure::NumberOutOfRange:
      return "NumberOutOfRange";
    case Failure::DuplicateKey:
      return "DuplicateKey";
  }
  return "?";
}

// `errorHas` needs to be only a part of the message, so a case can fix the words that matter and
// leave the rest open.
struct HostileText {
  const char* label;
  std::string text;
  Failure failure;
  std::string errorHas;
};

TEST(JsonParser, RefusesHostileTextWithOneErrorOfItsKind) {
  // The expected messages spell the limit out as "128 levels", so they have to change together
  // with this constant.
  const size_t limit = JsonLimits::kDefaultMaxDepth;
  // Lines and columns count from 1 and point at the number's first character: in the first case 24
  // characters come before 1e400, hence column 25. A double ends near 1.8e308, so 1e309 is already
  // too large.
  const HostileText cases[] = {
      {"number over the double range", R"({"cmd":"wait","seconds":1e400})", Failure::NumberOutOfRange,
       "number 1e400 at line 1, column 25 is out of range"},
      {"a key twice", R"({"cmd":"frames","cmd":"quit"})", Failure::DuplicateKey,
       "the key \"cmd\" appears twice in one object"},
      {"a key twice deep inside", R"([{"a":{"b":1,"c":[{"d":1,"d":1}]}}])", Failure::DuplicateKey,
       "the key \"d\" appears twice"},
      {"id over the double range", R"({"cmd":"frames","id":1e309})", Failure::NumberOutOfRange, "1e309"},
      {"negative number over the range", "[0, -1e400]", Failure::NumberOutOfRange, "-1e400"},
      {"over the range on a later line", "{\n  \"weight\":\n  1e400\n}", Failure::NumberOutOfRange,
       "at line 3, column 3"},
      {"arrays 70,000 deep", Nested(70'000, "[", "", "]"), Failure::TooDeep, "128 levels"},
      {"objects 70,000 deep", Nested(70'000, "{\"a\":", "1", "}"), Failure::TooDeep, "128 levels"},
      {"unclosed 70,000 deep", Nested(70'000, "[", "", ""), Failure::TooDeep, "128 levels"},
      {"one level beyond the limit", Nested(limit + 1, "[", "", "]"), Failure::TooDeep, "128 levels"},
      {"cut short", R"({"cmd":"frames")", Failure::Malformed, "parse error at line 1"},
      {"trailing text", R"({"cmd":"frames"} x)", Failure::Malformed, "parse error"},
      {"not JSON", "TD_Config = [1, 2]", Failure::Malformed, "parse error"},
      {"empty", "", Failure::Malformed, "parse error"},
      {"invalid UTF-8 in a string", "[\"\xff\"]", Failure::Malformed, "parse error"},
  };
  for (const HostileText& c : cases) {
    JsonParseResult result = JsonParser::Parse(c.text);
    // Refused text gives no partial value, also when the error comes late or deep inside.
    EXPECT_FALSE(result.value.has_value()) << c.label;
    // One side is made a std::string so that the words are compared; two const char* would be
    // compared by address.
    EXPECT_EQ(Name(result.failure), std::string(Name(c.failure))) << c.label << ": " << result.error;
    EXPECT_NE(result.error.find(c.errorHas), std::string::npos) << c.label << "\n  error: " << result.error;
    // The message stays on one line even for the case whose text has line breaks of its own.
    EXPECT_EQ(result.error.find('\n'), std::string::npos) << c.label;
  }
}

TEST(JsonParser, ReadsTextUpToItsLimits) {
  const size_t limit = JsonLimits::kDefaultMaxDepth;
  // Exactly `limit` arrays are accepted, while the table above refuses limit + 1. The 7 inside
  // does not count as a level.
  JsonParseResult deepest = JsonParser::Parse(Nested(limit, "[", "7", "]"));
  ASSERT_TRUE(deepest) << deepest.error;
  const nlohmann::json* inner = &*deepest.value;
  // Each step enters one array, so after `limit` steps the pointer is at the 7. It points into
  // `deepest`, which has to stay alive meanwhile.
  for (size_t i = 0; i < limit; ++i) inner = &(*inner)[0];
  EXPECT_EQ(*inner, 7);

  // 18446744073709551615 is the largest unsigned 64-bit number and must be kept exactly. The keys
  // "a" and "a2" share a beginning but are no duplicates.
  JsonParseResult doc = JsonParser::Parse(R"({"a":[1,2.5,"x",{"b":null}],"c":true,"a2":18446744073709551615})");
  ASSERT_TRUE(doc) << doc.error;
  EXPECT_EQ(*doc.value, nlohmann::json::parse(R"({"a":[1,2.5,"x",{"b":null}],"c":true,"a2":18446744073709551615})"));
  // A whole number beyond 64 bits is still a number (a double), for the typed reads to refuse.
  JsonParseResult huge = JsonParser::Parse("[100000000000000000000000]");
  ASSERT_TRUE(huge) << huge.error;
  EXPECT_TRUE((*huge.value)[0].is_number_float());

  JsonLimits small;
  // "[1,2,3]" has 7 bytes and passes; "[1,2,3,4]" has 9 and is refused for its size, although it
  // is valid JSON.
  small.maxBytes = 8;
  EXPECT_TRUE(JsonParser::Parse("[1,2,3]", small));
  JsonParseResult large = JsonParser::Parse("[1,2,3,4]", small);
  EXPECT_EQ(large.failure, Failure::TooLarge);
  EXPECT_EQ(large.error, "the text is larger than the limit of 8 bytes");
}

// Gives each test a directory with the test's name in it, so their files stay apart, and removes
// it with all its contents afterwards.
class JsonFile : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("td_json_file_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(JsonFile, RefusesWhatIsNoRegularFileOrTooLargeBeforeReadingIt) {
  const std::filesystem::path sparse = dir_ / "sparse.json";
  // The temporary stream is closed at the end of this statement, so the bracket is in the file
  // before its size is changed.
  std::ofstream(sparse) << "[";
  // Sparse: a file this large is refused by its size, not by reading its zeros.
  std::filesystem::resize_file(sparse, JsonLimits::kDefaultMaxBytes + 1);

  struct Case {
    std::filesystem::path file;
    Failure failure;
    std::string error;
  };
  // /dev/zero never ends, so reading it to the end would not return, and /dev/null would read as
  // empty text; both are refused for what they are. A directory is reported like an absent file,
  // as Unreadable. The sparse file is one byte over the limit.
  const Case cases[] = {
      {"/dev/zero", Failure::NotRegularFile, "cannot read the file: it is not a regular file"},
      {"/dev/null", Failure::NotRegularFile, "cannot read the file: it is not a regular file"},
      {dir_, Failure::Unreadable, "cannot read the file"},
      {dir_ / "absent.json", Failure::Unreadable, "cannot read the file"},
      {sparse, Failure::TooLarge, "the file is larger than the limit of 16 MiB"},
  };
  for (const Case& c : cases) {
    JsonParseResult result = JsonParser::ReadFile(c.file);
    EXPECT_EQ(Name(result.failure), std::string(Name(c.failure))) << c.file;
    EXPECT_EQ(result.error, c.error) << c.file;
  }
}

TEST_F(JsonFile, ReadsAFileAndReportsWhereItsTextGoesWrong) {
  const std::filesystem::path good = dir_ / "good.json";
  // The line break after the closing brace is not trailing text: the file is accepted.
  std::ofstream(good) << "{\"weight\": 3}\n";
  JsonParseResult read = JsonParser::ReadFile(good);
  ASSERT_TRUE(read) << read.error;
  EXPECT_EQ((*read.value)["weight"], 3);

  const std::filesystem::path broken = dir_ / "broken.json";
  std::ofstream(broken) << "{\n  \"weight\": 1e400\n}\n";
  JsonParseResult refused = JsonParser::ReadFile(broken);
  EXPECT_EQ(refused.failure, Failure::NumberOutOfRange);
  // The message is the one Parse gives for text and does not name the file.
  EXPECT_EQ(refused.error, "number 1e400 at line 2, column 13 is out of range");
}

}  // namespace
