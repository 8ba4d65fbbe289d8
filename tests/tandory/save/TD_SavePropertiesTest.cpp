/*
 * Checks the by-name JSON access that TD_SaveProperties gives to the save data, from the list of
 * names down to the strings and integers left in the store. The tests go in through Get and Set,
 * then compare the result with a second view: the fixture's store, its log, or another property
 * derived from the same data. Successful calls mostly pass through the Read and Write helpers,
 * while refusals call Get and Set directly so that the returned error text can be examined.
 * Refused calls must also leave the store without flushes or pending writes.
 */
#include <map>
#include <set>
#include <vector>

#include "Tandory/Save/TD_SaveManager.h"
#include "Tandory/Save/TD_SaveProperties.h"
#include "tests/tandory/save/SaveFixture.h"

namespace Tandory::Save {
namespace {

using nlohmann::json;

class SaveProperties : public SaveFixture {
 protected:
  // A failed Get is reported and then replaced by a placeholder string, so the test carries on and
  // the caller's own comparison fails too.
  json Read(std::string_view property, const json& args = json::object()) {
    std::string error;
    auto value = TD_SaveProperties::Get(property, args, error);
    EXPECT_TRUE(value) << property << ": " << error;
    EXPECT_EQ(error, "") << property;
    return value.value_or(json("<failed>"));
  }
  // Success here means only that Set accepted the name, arguments and JSON form. The property's
  // setter may still adjust or drop the value, so callers read it back.
  void Write(std::string_view property, const json& value, const json& args = json::object()) {
    std::string error;
    EXPECT_TRUE(TD_SaveProperties::Set(property, value, args, error)) << property << ": " << error;
  }
};

TEST_F(SaveProperties, EveryNameReadsOnAFreshInstall) {
  const std::vector<std::string_view> names = TD_SaveProperties::Names();
  const std::set<std::string_view> unique(names.begin(), names.end());
  EXPECT_EQ(unique.size(), names.size());
  // Adding or removing a property means updating this count.
  EXPECT_EQ(names.size(), 47u);
  for (std::string_view name : names) {
    // Token cannot be read without a "token" argument, so the plain Read would fail. The check
    // after the loop makes sure the skipped name is really in the list.
    if (name == "Token") continue;
    Read(name);
  }
  EXPECT_TRUE(unique.count("Token"));
  EXPECT_EQ(LineCount(), 0u);
}

TEST_F(SaveProperties, TheListingNamesEachPropertyWithTheFormOfItsValue) {
  const std::vector<TD_SaveProperties::Listing> listing = TD_SaveProperties::List();
  std::vector<std::string_view> names;
  for (const auto& property : listing) names.push_back(property.name);
  EXPECT_EQ(names, TD_SaveProperties::Names());

  const std::map<std::string_view, std::string> expected = {
      {"Gold", "int"},
      {"Token", "token"},
      {"MusicOn", "bool"},
      {"Tomorrow", "bool"},
      {"LastSignDay", "int"},
      {"TotalPlayTimes", "int"},
      {"SignState", "string"},
      {"LastSignDate", "date"},
      {"SlotsLockDate", "date"},
      {"DiceRewardEveryBrick", "int[26]?"},
      {"ScratchCardIndexs", "int[9]?"},
  };
  // Properties outside the map are skipped, so the count is what catches an expected name that is
  // absent from the listing.
  size_t checked = 0;
  for (const auto& property : listing) {
    auto it = expected.find(property.name);
    if (it == expected.end()) continue;
    EXPECT_EQ(property.type, it->second) << property.name;
    ++checked;
  }
  EXPECT_EQ(checked, expected.size());
}

TEST_F(SaveProperties, AnUnknownNameNamesTheClosestProperty) {
  std::string error;
  EXPECT_FALSE(TD_SaveProperties::Get("ScratchTicket", error));
  EXPECT_EQ(error, "unknown save property 'ScratchTicket'; did you mean 'ScratchTickets'?");
  error.clear();
  // Lookup is case-sensitive: a name that differs only in case is refused, yet it still yields the
  // right suggestion.
  EXPECT_FALSE(TD_SaveProperties::Set("wheellocktimeindex", 3, error));
  EXPECT_EQ(error, "unknown save property 'wheellocktimeindex'; did you mean 'WheelLockTimeIndex'?");
  EXPECT_FALSE(store.hasPendingWrites());
}

TEST_F(SaveProperties, ValuesComeBackInTheirJsonForms) {
  const std::vector<std::pair<const char*, json>> cases = {
      {"Gold", 0},
      {"DiceLife", 20},
      {"ScratchCardRewardType", -1},
      {"MusicOn", true},
      {"HasRateus", false},
      {"SignState", "0000000"},
      {"LastSignDate", "2026-02-28T10:00:00"},
      {"SlotsLockDate", "2026-03-01T10:00:00"},
      {"ScratchCardIndexs", nullptr},
      {"DiceRewardEveryBrick", nullptr},
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(Read(name), expected) << name;

  // Storing the raw comma-separated text bypasses the setter, so this tests the parsing done by
  // Get alone.
  store.SetString("TD_ScratchCardIndexs", "1,2,3,4,5,6,7,8,9");
  EXPECT_EQ(Read("ScratchCardIndexs"), json({1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

// A write goes through the property's own setter, so its rule applies.
TEST_F(SaveProperties, WritesApplyThePropertysRule) {
  Write("DiceLife", 35);
  EXPECT_EQ(Read("DiceLife"), 20);
  // 4 is not a multiple of 3, so the index stays at -1. Set still returns true, because the setter
  // reports the problem in the log and not through the error string.
  Write("WheelLockTimeIndex", 4);
  EXPECT_EQ(Read("WheelLockTimeIndex"), -1);
  EXPECT_TRUE(LoggedError("Set TD_WheelLockIndex Error : index is not 3's mutiple."));
  Write("PackB", false);
  EXPECT_EQ(Read("PackB"), true);
  // The lower second write must not reduce the total: after 3 and then 1, TotalPlayTimes reads 3.
  Write("DiceTotalPlayTimes", 3);
  Write("DiceTotalPlayTimes", 1);
  EXPECT_EQ(Read("TotalPlayTimes"), 3);

  // Dates are ISO text in JSON but month/day/year text in the store, so both forms are checked.
  Write("SlotsLockDate", "2026-03-01T09:00:00");
  EXPECT_EQ(StoredString("TD_SlotsLockDate"), "03/01/2026 09:00:00");
  EXPECT_EQ(Read("SlotsLockDate"), "2026-03-01T09:00:00");
  Write("LastSignDate", "2026-03-01T08:00:00");
  EXPECT_EQ(Read("LastSignDay"), 1);

  Write("ScratchCardIndexs", json({9, 8, 7, 6, 5, 4, 3, 2, 1}));
  EXPECT_EQ(StoredString("TD_ScratchCardIndexs"), "9,8,7,6,5,4,3,2,1");
  Write("DiceRewardEveryBrick", nullptr);  // no array: refused by the setter with its line
  EXPECT_TRUE(LoggedError("Save TD_SaveDiceBrickReward Error : lose data."));
  Write("SignState", "1100000");
  EXPECT_EQ(Read("SignState"), "1100000");
}

TEST_F(SaveProperties, WrongJsonFormsAreRefusedAndChangeNothing) {
  // Values are not converted between JSON types: 1 is no bool and "5" is no int. The two 2^40
  // entries, about 1.1 trillion, fall outside a 32-bit int on either side. Dates must be in ISO
  // form and exist in the calendar, which rules out both the stored month/day form and 30
  // February.
  const std::vector<std::pair<const char*, json>> cases = {
      {"Gold", "5"},
      {"Gold", 5.5},
      {"Gold", true},
      {"Gold", nullptr},
      {"Gold", int64_t{1} << 40},
      {"Gold", -(int64_t{1} << 40)},
      {"DiceLife", json::array({1})},
      {"MusicOn", 1},
      {"MusicOn", "true"},
      {"SignState", 5},
      {"SignState", nullptr},
      {"LastSignDate", "03/01/2026 10:00:00"},
      {"LastSignDate", "2026-02-30T10:00:00"},
      {"LastSignDate", 20260301},
      {"ScratchCardIndexs", json({1, "a", 3, 4, 5, 6, 7, 8, 9})},
      {"ScratchCardIndexs", json({1.5, 2, 3, 4, 5, 6, 7, 8, 9})},
      {"ScratchCardIndexs", 5},
      {"DiceRewardEveryBrick", "0123"},
      {"DiceRewardEveryBrick", json::object()},
  };
  for (const auto& [name, value] : cases) {
    std::string error;
    EXPECT_FALSE(TD_SaveProperties::Set(name, value, error)) << name << " = " << value.dump();
    EXPECT_NE(error, "") << name << " = " << value.dump();
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    // Checking flushes and pending writes together covers a write that was already saved as well
    // as one still waiting. Doing so inside the loop names the case that caused it.
    EXPECT_EQ(store.flushCount(), 0) << name << " = " << value.dump();
    EXPECT_FALSE(store.hasPendingWrites()) << name << " = " << value.dump();
  }
  EXPECT_EQ(LineCount(), 0u);
}

TEST_F(SaveProperties, ReadOnlyAndUnknownNamesAreRefused) {
  // Tomorrow is a bool, so 1 is also the wrong form for it, but the error must still say that it
  // is read-only.
  for (const char* name : {"Tomorrow", "LastSignDay", "TotalPlayTimes"}) {
    std::string error;
    EXPECT_FALSE(TD_SaveProperties::Set(name, 1, error)) << name;
    EXPECT_NE(error.find("read-only"), std::string::npos) << error;
  }
  for (const char* name : {"Nope", "gold", "Get_Token_Num", ""}) {
    std::string error;
    EXPECT_FALSE(TD_SaveProperties::Get(name, error)) << name;
    EXPECT_NE(error, "") << name;
    // Without clearing, the message left by Get would satisfy the check meant for Set.
    error.clear();
    EXPECT_FALSE(TD_SaveProperties::Set(name, 1, error)) << name;
    EXPECT_NE(error, "") << name;
  }
  EXPECT_FALSE(store.hasPendingWrites());
  EXPECT_EQ(store.flushCount(), 0);
}

TEST_F(SaveProperties, TokenTakesItsKindAndBalanceFromTheArguments) {
  // Keys other than "token" and "total" are tolerated, so a whole command object can serve as the
  // arguments. A true "total" selects the TD_Total key for that token; otherwise the TD_Current
  // key is used.
  Write("Token", 250, {{"cmd", "save"}, {"property", "Token"}, {"token", "Dollar"}, {"total", true}});
  EXPECT_EQ(StoredInt("TD_TotalDollar"), 250);
  Write("Token", 7, {{"token", "Lucky777"}});  // "total" left out: the spendable balance
  EXPECT_EQ(StoredInt("TD_CurrentLucky777"), 7);
  // A negative balance is stored as 0.
  Write("Token", -4, {{"token", "StarCoin"}, {"total", false}});
  EXPECT_EQ(StoredInt("TD_CurrentStarCoin"), 0);
  EXPECT_EQ(Read("Token", {{"token", "Dollar"}, {"total", true}}), 250);
  EXPECT_EQ(Read("Token", {{"token", "Dollar"}}), 0);

  // The successful writes above may have flushed already, so the refusals are measured against
  // this count and not against zero.
  const int flushes = store.flushCount();
  const std::vector<json> badArgs = {
      json::object(),
      {{"token", "dollar"}},
      {{"token", "TypeNum"}},
      {{"token", 1}},
      {{"token", "Dollar"}, {"total", "yes"}},
      json::array(),
  };
  for (const json& args : badArgs) {
    std::string error;
    EXPECT_FALSE(TD_SaveProperties::Get("Token", args, error)) << args.dump();
    EXPECT_NE(error, "") << args.dump();
    error.clear();
    EXPECT_FALSE(TD_SaveProperties::Set("Token", 1, args, error)) << args.dump();
    EXPECT_NE(error, "") << args.dump();
  }
  std::string error;
  // Valid arguments do not excuse a wrong value form, and the Get overload without arguments has
  // no token kind to work with.
  EXPECT_FALSE(TD_SaveProperties::Set("Token", "1", {{"token", "Dollar"}}, error));
  EXPECT_FALSE(TD_SaveProperties::Get("Token", error));
  EXPECT_EQ(store.flushCount(), flushes);
  // The earlier read of the Dollar balance returned 0 without creating the key, and none of the
  // refused writes created it either.
  EXPECT_EQ(StoredInt("TD_CurrentDollar"), std::nullopt);
}

}  // namespace
}  // namespace Tandory::Save
