// Typed reads of the JSON reader: one rule for each kind, shared by every
// reader, with the field's path in each problem.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/JsonField.h"
#include "engine/json/JsonObject.h"

namespace {

using engine::JsonField;
using engine::JsonObject;
using engine::JsonProblems;
using nlohmann::json;

// Renders the collected problems one to a line for failure messages, with "(none)" so that an
// empty list is still visible in the output.
std::string Lines(const JsonProblems& problems) {
  std::string out;
  for (const auto& p : problems) out += "  " + p.ToString() + "\n";
  return out.empty() ? "  (none)\n" : out;
}

// One JSON value with the expected result of both integer reads. The two differ where a value fits
// in 64 bits but not in 32, such as 2147483648.
struct WholeCase {
  json value;
  std::optional<int64_t> int64;  // none: refused
  std::optional<int32_t> int32;
  const char* refusalHas;  // of the 32-bit read, when refused
};

TEST(JsonField, WholeNumbersFollowOneRuleAndNeverWrap) {
  // The cases sit on the edges of the ranges. 2147483647 is the largest 32-bit value and
  // 2147483648 the first refused one, whether written as an integer or as a double. For 64 bits,
  // -9.223372036854775808e18 is exactly the lowest value and is accepted, while 9.3e18 is above
  // the highest one and is refused. A cast without a range check would wrap or be undefined for
  // such values.
  const WholeCase cases[] = {
      {3, 3, 3, nullptr},
      {3.0, 3, 3, nullptr},  // a fraction of zero counts as whole, everywhere
      {-0.0, 0, 0, nullptr},
      {2147483647, 2147483647, 2147483647, nullptr},
      {-2147483648LL, -2147483648LL, INT32_MIN, nullptr},
      {-2147483648.0, -2147483648LL, INT32_MIN, nullptr},
      {2147483648LL, 2147483648LL, std::nullopt, "must be a whole number that fits in 32 bits, found 2147483648"},
      {2147483648.0, 2147483648LL, std::nullopt, "fits in 32 bits, found 2147483648.0"},
      {3000000000u, 3000000000LL, std::nullopt, "fits in 32 bits"},
      {json(UINT64_MAX), std::nullopt, std::nullopt, "fits in 32 bits, found 18446744073709551615"},
      {json(uint64_t{9223372036854775808u}), std::nullopt, std::nullopt, "fits in 32 bits"},
      {INT64_MAX, INT64_MAX, std::nullopt, "fits in 32 bits"},
      {9.3e18, std::nullopt, std::nullopt, "fits in 32 bits"},
      {1e20, std::nullopt, std::nullopt, "fits in 32 bits, found 1e+20"},
      {-9.223372036854775808e18, INT64_MIN, std::nullopt, "fits in 32 bits"},
      {2.5, std::nullopt, std::nullopt, "must be a whole number, found 2.5"},
      {json(NAN), std::nullopt, std::nullopt, "fits in 32 bits, found NaN"},
      {"3", std::nullopt, std::nullopt, "must be a whole number, found a string"},
      {true, std::nullopt, std::nullopt, "must be a whole number, found true"},
      {nullptr, std::nullopt, std::nullopt, "must be a whole number, found null"},
  };
  for (const WholeCase& c : cases) {
    JsonProblems problems;
    JsonField field(c.value, "$.n", problems);
    EXPECT_EQ(field.Int64(), c.int64) << c.value.dump();
    // A value such as 2.5 is refused by both reads, and each refusal adds a problem. Clearing in
    // between leaves just the message of the 32-bit read, which is the one compared below.
    problems.clear();
    EXPECT_EQ(field.Int32(), c.int32) << c.value.dump();
    if (c.int32) {
      EXPECT_TRUE(problems.empty()) << c.value.dump() << "\n" << Lines(problems);
    } else {
      // ASSERT, because the next lines index problems[0], which must exist.
      ASSERT_EQ(problems.size(), 1u) << c.value.dump();
      EXPECT_EQ(problems[0].path, "$.n");
      EXPECT_NE(problems[0].message.find(c.refusalHas), std::string::npos)
          << c.value.dump() << "\n  message: " << problems[0].message;
    }
  }
}

TEST(JsonField, FloatsAreFiniteInTheirType) {
  // The float and double reads are expected separately: 1e39 is beyond the largest float, about
  // 3.4e38, but an ordinary double. Whole numbers are accepted as well, and a large one such as
  // UINT64_MAX is rounded to the nearest value of the type.
  struct Case {
    json value;
    std::optional<float> asFloat;
    std::optional<double> asDouble;
    const char* refusalHas;
  };
  const Case cases[] = {
      {0.25, 0.25f, 0.25, nullptr},
      {2, 2.0f, 2.0, nullptr},
      {json(UINT64_MAX), static_cast<float>(UINT64_MAX), static_cast<double>(UINT64_MAX), nullptr},
      {1e39, std::nullopt, 1e39, "must be a finite number within the float range, found 1e+39"},
      {-1e300, std::nullopt, -1e300, "within the float range"},
      {json(INFINITY), std::nullopt, std::nullopt, "must be a finite number, found infinity"},
      {"0.5", std::nullopt, std::nullopt, "must be a number, found a string"},
      {json::array(), std::nullopt, std::nullopt, "must be a number, found an array"},
  };
  for (const Case& c : cases) {
    JsonProblems problems;
    JsonField field(c.value, "$.weight", problems);
    EXPECT_EQ(field.Double(), c.asDouble) << c.value.dump();
    // Infinity, strings and arrays are already refused by the double read, so its problem has to
    // go before the float read is counted.
    problems.clear();
    EXPECT_EQ(field.Float(), c.asFloat) << c.value.dump();
    if (!c.asFloat) {
      ASSERT_EQ(problems.size(), 1u) << c.value.dump();
      EXPECT_EQ(problems[0].path, "$.weight");
      EXPECT_NE(problems[0].message.find(c.refusalHas), std::string::npos) << problems[0].message;
    }
  }
}

TEST(JsonField, BooleansStringsAndEnumerationNames) {
  enum class Kind { Gold, Cash };
  // The parse function decides whether a name is valid; this list serves the messages, where a
  // near miss gets a suggestion.
  const std::vector<std::string_view> names{"Gold", "Cash"};
  // The comparison is exact and case-sensitive, so "gold" is refused although "Gold" is a name.
  const auto parse = [](std::string_view name) -> std::optional<Kind> {
    if (name == "Gold") return Kind::Gold;
    if (name == "Cash") return Kind::Cash;
    return std::nullopt;
  };
  JsonProblems problems;
  const json doc = {{"on", true},  {"off", 0},        {"s", "text"},     {"n", 7},
                    {"k", "Cash"}, {"lower", "gold"}, {"far", "Jackpot"}};
  JsonObject object(doc, "$", problems);
  // Field's result is used without a check here because each key asked for is present in doc; a
  // missing key would give an empty optional.
  EXPECT_EQ(object.Field("on")->Bool(), true);
  EXPECT_EQ(object.Field("off")->Bool(), std::nullopt);
  EXPECT_EQ(object.Field("s")->String(), "text");
  EXPECT_EQ(object.Field("n")->String(), std::nullopt);
  EXPECT_EQ(object.Field("k")->Enum<Kind>("Kind", parse, names), Kind::Cash);
  EXPECT_EQ(object.Field("lower")->Enum<Kind>("Kind", parse, names), std::nullopt);
  EXPECT_EQ(object.Field("far")->Enum<Kind>("Kind", parse, names), std::nullopt);
  EXPECT_EQ(object.Field("n")->Enum<Kind>("Kind", parse, names), std::nullopt);
  // Problems appear in the order of the reads, and successful reads add none. The key n is listed
  // twice because it was read once as a string and once as a Kind. "gold" is close enough to earn
  // a suggestion, "Jackpot" is not, and 0 does not pass for false.
  EXPECT_EQ(problems, (JsonProblems{{"$.off", "must be true or false, found 0"},
                                    {"$.n", "must be a string, found 7"},
                                    {"$.lower", "unknown Kind name \"gold\"; did you mean \"Gold\"?"},
                                    {"$.far", "unknown Kind name \"Jackpot\""},
                                    {"$.n", "must be a Kind name, found 7"}}))
      << Lines(problems);
}

TEST(JsonObject, NamesMissingAndUnknownKeysByTheirPaths) {
  const json doc = json::parse(R"({"rows": [{"weight": 1}, {"wieght": 2}, 5], "extra": null})");
  JsonProblems problems;
  JsonObject root(doc, "$", problems);
  std::optional<JsonField> rows = root.Field("rows");
  // Field treats an absent key as a problem and reports it at once; Optional, used below, returns
  // empty without a report.
  std::optional<JsonField> absent = root.Field("total");
  EXPECT_FALSE(absent);
  EXPECT_FALSE(root.Optional("maybe"));
  ASSERT_TRUE(rows);
  std::optional<std::vector<JsonField>> elements = rows->Elements();
  ASSERT_TRUE(elements);
  ASSERT_EQ(elements->size(), 3u);
  for (const JsonField& row : *elements) {
    // The third row is the number 5. Object() reports that once and still returns something
    // usable, on which Field and ReportUnknownKeys stay silent, so one mistake does not turn into
    // three problems.
    JsonObject fields = row.Object();
    if (auto weight = fields.Field("weight")) weight->Int32();
    // The known keys are the ones that have been asked for by now, so this call must follow the
    // reads. In the second row weight was asked for and wieght was not, which makes it both
    // unknown and a near miss for weight.
    fields.ReportUnknownKeys();
  }
  root.ReportUnknownKeys();
  // Read after ReportUnknownKeys on purpose: extra was still unknown at that point, and this read
  // then adds its own problem. The key is present with the value null, so it is a wrong type and
  // not a missing key.
  EXPECT_FALSE(root.Field("extra")->Elements());
  EXPECT_EQ(problems, (JsonProblems{{"$.total", "missing key"},
                                    {"$.rows[1].weight", "missing key"},
                                    {"$.rows[1].wieght", "unknown key; did you mean \"weight\"?"},
                                    {"$.rows[2]", "must be an object, found 5"},
                                    {"$.extra", "unknown key"},
                                    {"$.extra", "must be an array, found null"}}))
      << Lines(problems);
}

}  // namespace
