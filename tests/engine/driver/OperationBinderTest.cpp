/*
 * Binds member functions of a small class to names in an operation table and checks that calling
 * them with JSON gives the right values, signatures and error messages. The fixture fills the
 * table anew for each test; Call then runs an operation by name, and ErrorOf does the same but
 * turns a DriverError into text to compare. Two targets share the table, and the objects behind
 * them keep their running totals between the calls of one test. The first target is fetched
 * through a flag, so a test can make it unavailable after binding.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/driver/DriverError.h"
#include "engine/driver/OperationBinder.h"

namespace drivertest {
namespace {

using nlohmann::json;

// An object with one function of every shape the binder deduces.
class Till {
 public:
  // Returns the running total, not the amount taken, so a result depends on the calls made before
  // it.
  int32_t Take(int32_t cents) { return total += cents; }
  int64_t Wide(int64_t v) const { return v; }
  uint32_t Unsigned(uint32_t v) const { return v; }
  double Half(float f, double d) const { return f / 2.0 + d; }
  std::string Label(const std::string& prefix, std::string_view name, bool loud) const {
    return prefix + std::string(name) + (loud ? "!" : "");
  }
  // Out parameters come back in "out", in order, around an in parameter.
  bool Split(int32_t& whole, int32_t cents, std::vector<int32_t>& coins, float& share) const {
    whole = cents / 100;
    // Full 25s come first and the remainder last: 60 gives 25, 25, 10. The loop only appends, so
    // coins left from an earlier call would show in the result.
    for (int32_t c = cents % 100; c > 0; c -= 25) coins.push_back(c >= 25 ? 25 : c);
    share = cents / 4.0f;
    return cents > 0;
  }
  std::optional<int32_t> Maybe(std::optional<int32_t> v) const { return v ? std::optional<int32_t>(*v + 1) : v; }
  std::vector<std::string> Names(std::vector<bool> flags) const {
    std::vector<std::string> names;
    for (bool f : flags) names.push_back(f ? "on" : "off");
    return names;
  }
  void Reset() { total = 0; }
  static int32_t Twice(int32_t v) { return v * 2; }

  int32_t total = 0;
};

class OperationBinderTest : public ::testing::Test {
 protected:
  OperationBinderTest() {
    // Both binders are locals that end with this constructor, so later calls rely on what the
    // table keeps. This target also answers calls that name no target, which is why a test can
    // leave it out.
    engine::OperationBinder<Till> till(
        table, "Till",
        [this]() -> Till& {
          // Tested when a call asks for the object, not while binding, so closing the till later
          // affects the next call.
          if (!open) throw engine::DriverError("the till is closed");
          return object;
        },
        engine::OperationBinder<Till>::Reach::AlsoWithoutTarget);
    // The listing keeps the order of these calls: Take is entry 0 and Twice is entry 9. A binding
    // inserted between them shifts the indexes the listing test uses.
    till.Bind("Take", &Till::Take);
    till.Bind("Wide", &Till::Wide);
    till.Bind("Unsigned", &Till::Unsigned);
    till.Bind("Half", &Till::Half);
    till.Bind("Label", &Till::Label);
    till.Bind("Split", &Till::Split);
    till.Bind("Maybe", &Till::Maybe);
    till.Bind("Names", &Till::Names);
    till.Bind("Reset", &Till::Reset);
    till.Bind("Twice", &Till::Twice);
    // A second target with a name of the first: reached only by naming it.
    engine::OperationBinder<Till> spare(table, "Spare", [this]() -> Till& { return spareObject; });
    spare.Bind("Take", &Till::Take);
  }

  engine::OperationReply Call(std::string_view name, const json& args, std::string_view target = {}) {
    return table.Call(target, name, args);
  }
  // A call that succeeds gives a fixed text, so a missing error fails the comparison readably.
  // Exceptions of other types are not caught here.
  std::string ErrorOf(std::string_view name, const json& args, std::string_view target = {}) {
    try {
      Call(name, args, target);
    } catch (const engine::DriverError& e) {
      return e.what();
    }
    return "(no error)";
  }

  engine::OperationTable table;
  Till object;
  Till spareObject;
  bool open = true;
};

TEST_F(OperationBinderTest, ConvertsArgumentsAndResultsByTheDeducedTypes) {
  struct Case {
    const char* name;
    json args;
    json result;
  };
  // The Take rows share one till and build on each other: 5, then 5 + 3 = 8, then -2147483648 + 8
  // = -2147483640, so their order matters. 9007199254740993 is 2^53 + 1, which a double cannot
  // hold, so a detour through double would fail the Wide row.
  const Case cases[] = {
      {"Take", {5}, 5},
      {"Take", {3.0}, 8},  // a whole number written with a fraction part
      {"Take", {-2147483647 - 1}, -2147483640},
      {"Wide", {9007199254740993LL}, 9007199254740993LL},
      {"Unsigned", {4294967295u}, 4294967295u},
      {"Half", {3, 0.25}, 1.75},
      {"Label", {"Mr ", "Pell", true}, "Mr Pell!"},
      {"Maybe", {nullptr}, nullptr},
      {"Maybe", {4}, 5},
      {"Names", {json::array({true, false})}, json::array({"on", "off"})},
      {"Reset", json::array(), nullptr},
      {"Twice", {21}, 42},
  };
  for (const Case& c : cases) {
    engine::OperationReply reply = Call(c.name, c.args);
    EXPECT_EQ(reply.result, c.result) << c.name << " " << c.args.dump();
    // Without out parameters the reply still holds an empty array, not null.
    EXPECT_EQ(reply.out, json::array()) << c.name;
  }
}

TEST_F(OperationBinderTest, OutParametersAreNotPassedAndComeBackInOrder) {
  engine::OperationReply reply = Call("Split", {260});
  EXPECT_EQ(reply.result, true);
  // 260 gives 2 whole, 60 left to split into coins, and a share of 260 / 4 = 65.
  EXPECT_EQ(reply.out, json::parse("[2, [25, 25, 10], 65.0]"));
  // They start value-initialised on every call: nothing carries over from the last one.
  reply = Call("Split", {5});
  EXPECT_EQ(reply.out, json::parse("[0, [5], 1.25]"));
  // The signature lists the in parameter and the out parameters apart, though the function mixes
  // them in one parameter list.
  const engine::OperationTable::Entry* split = table.Find("Till", "Split");
  ASSERT_NE(split, nullptr);
  EXPECT_EQ(split->signature.params, std::vector<std::string>({"int32"}));
  EXPECT_EQ(split->signature.out, std::vector<std::string>({"int32", "list<int32>", "float"}));
  EXPECT_EQ(split->signature.result, "bool");
}

TEST_F(OperationBinderTest, RefusesNumbersOutOfRangeInsteadOfWrappingThem) {
  struct Case {
    const char* name;
    json args;
  };
  // 9.3e18 lies above the int64 limit of about 9.22e18, and 1e39 above the largest float, about
  // 3.4e38. 1.5 is in range but refused because its fraction would be lost.
  const Case cases[] = {
      {"Take", json::parse("[18446744073709551615]")},  // 2^64-1 would read back as -1
      {"Take", json::parse("[4294967295]")},            // 2^32-1 would read back as -1
      {"Take", json::parse("[2147483648]")},
      {"Take", json::parse("[-2147483649]")},
      {"Take", json::parse("[2147483648.0]")},
      {"Take", json::parse("[1.5]")},
      {"Wide", json::parse("[9223372036854775808]")},
      {"Wide", json::parse("[9.3e18]")},
      {"Unsigned", json::parse("[-1]")},
      {"Unsigned", json::parse("[4294967296]")},
      {"Half", json::parse("[1e39, 0]")},  // beyond float
  };
  for (const Case& c : cases) {
    EXPECT_NE(ErrorOf(c.name, c.args).find("argument 1"), std::string::npos) << c.name << " " << c.args.dump();
  }
  // The refusals come before the function runs, so none of the amounts reached the total.
  EXPECT_EQ(object.total, 0);
}

TEST_F(OperationBinderTest, ErrorsNameTheOperationTheArgumentAndItsType) {
  struct Case {
    const char* name;
    json args;
    const char* error;
    const char* target = "";
  };
  // Arguments and list items are counted from 1, and the expected count covers in parameters only,
  // so Split takes 1. A near miss such as Takes gets a suggestion; Tally resembles nothing on its
  // target and gets none.
  const Case cases[] = {
      {"Take", json::array(), "Take takes 1 arguments (int32), got 0"},
      {"Label", {"a", "b"}, "Label takes 3 arguments (string, string, bool), got 2"},
      {"Split", {1, 2}, "Split takes 1 arguments (int32), got 2"},
      {"Take", {"5"}, "Take: argument 1 (int32): must be a whole number, found a string"},
      {"Label", {"a", "b", 1}, "Label: argument 3 (bool): must be true or false, found 1"},
      {"Label", {"a", 2, true}, "Label: argument 2 (string): must be a string, found 2"},
      {"Half", {1, "x"}, "Half: argument 2 (double): must be a number, found a string"},
      {"Names", {json::array({true, 0})}, "Names: argument 1 (list<bool>): item 2 must be true or false, found 0"},
      {"Takes", {1}, "unknown operation 'Takes'; did you mean 'Take'?"},
      {"Take", {1}, "unknown target 'Spar'; did you mean 'Spare'?", "Spar"},
      {"Split", {1}, "unknown operation 'Split' (target Spare); target Till has it", "Spare"},
      {"Tally", {1}, "unknown operation 'Tally' (target Spare)", "Spare"},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.name, c.args, c.target), c.error) << c.name << " " << c.args.dump();
}

TEST_F(OperationBinderTest, TargetsAreResolvedAtEveryCallAndStaticsNeedNoObject) {
  // Each target has its own total: 4 on one leaves the other at 0, so taking 1 there returns 1.
  EXPECT_EQ(Call("Take", {4}, "Spare").result, 4);
  EXPECT_EQ(Call("Take", {1}, "Till").result, 1);
  EXPECT_EQ(spareObject.total, 4);
  EXPECT_EQ(object.total, 1);
  open = false;
  EXPECT_EQ(ErrorOf("Take", {1}), "the till is closed");
  // The till is still closed here; a static function is called without fetching the object, so
  // nothing throws.
  EXPECT_EQ(Call("Twice", {2}).result, 4);
}

TEST_F(OperationBinderTest, TheListingNamesEveryOperationWithItsTypes) {
  json listing = table.Listing();
  // Stops the test before the fixed indexes below could reach past the end.
  ASSERT_EQ(listing.size(), table.entries().size());
  EXPECT_EQ(listing[0], json::parse(R"({"name":"Take","target":"Till","params":["int32"],"out":[],"result":"int32"})"));
  EXPECT_EQ(listing.back()["target"], "Spare");
  EXPECT_EQ(listing[9],
            json::parse(R"({"name":"Twice","target":"Till","params":["int32"],"out":[],"result":"int32"})"));
}

}  // namespace
}  // namespace drivertest
