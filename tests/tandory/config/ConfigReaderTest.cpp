// Reading the configuration asset: the shipped file is sound, and every broken
// fixture names the JSON path of its fault, with the right grade (a broken shape
// yields no config, a broken rule yields a config with problems).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Tandory/TD_ConfigReader.h"

namespace {

using nlohmann::json;
using Tandory::GameConfig::TD_ConfigProblem;
using Tandory::GameConfig::TD_ConfigReader;
using Tandory::GameConfig::TD_ConfigReadResult;

// TANDORY_ASSETS is not defined here, so the build has to supply it as a string with the asset
// root. The tests then read the real shipped file instead of a copy kept beside them.
const std::filesystem::path kShippedAsset =
    std::filesystem::path(TANDORY_ASSETS) / "TD_ConfigAssets" / "TD_Config.json";

// Puts each entry on its own line, indented by two spaces, for use in failure messages. An empty
// list gives "(none)", so a failed assertion still shows that nothing was reported. The warning
// test compares this output literally, so a change of indent or line ending here breaks that test
// as well.
std::string Lines(const std::vector<TD_ConfigProblem>& problems) {
  std::string out;
  for (const auto& p : problems) out += "  " + p.ToString() + "\n";
  return out.empty() ? "  (none)\n" : out;
}

// Builds one complete wheel row with the five keys a sector needs; a missing or additional key
// would be a shape problem. A rewardThisWhereIndex of 0 means the sector is not forced: all twelve
// sound sectors share it without counting as repeats, while two sectors that share 2 do clash.
json WheelRow(const char* kind, int amount) {
  // With nlohmann::json a braced list becomes an object when each element is a pair that starts
  // with a string, and an array otherwise. The fixtures rely on both forms.
  return {
      {"rewardType", kind}, {"rewardNum", amount}, {"weight", 1}, {"rewardThisWhereIndex", 0}, {"maxCanGetValue", 100}};
}

// The smallest sound configuration: two cash ranges, one row per brick kind and
// slots outcome, two scratch rows, twelve sectors on each wheel. Rows keep the
// enumeration order, so row 2 of the slots list is Cash and row 1 of the bricks is Gold.
// Gold and diamonds are paid in tens, so their two rows draw 10 to 29.
json SoundConfig() {
  // The loop order decides the row numbers that the fixtures use in their paths: Gold is row 0,
  // Diamond row 1, Cash row 2, Gift row 3 and SS_Other row 9. Reordering the names would make
  // those fixtures break a different row from the one they expect.
  json slots = json::array();
  for (const char* kind :
       {"Gold", "Diamond", "Cash", "Gift", "Cherry", "Orange", "Watermalen", "SSS", "Null", "SS_Other"}) {
    // The std::string makes this a comparison of text; two const char pointers would compare
    // addresses.
    const bool inTens = kind == std::string("Gold") || kind == std::string("Diamond");
    // The upper bound is exclusive, so 10 and 30 draw 10 to 29, and 1 and 3 draw 1 or 2. Each
    // weight is 10, which the test with the oversized number relies on when it searches the dumped
    // text for that value.
    slots.push_back({{"rewardType", kind},
                     {"weight", 10},
                     {"rewardThisWhereIndex", json::array()},
                     {"rewardPercentRangeMin", inTens ? 10 : 1},
                     {"rewardPercentRangeMax", inTens ? 30 : 3},
                     {"maxCanGetValue", 100}});
  }
  // With an exclusive maximum of 3, a brick row deals at most 2. The five kinds other than Empty
  // thus deal up to 10 together, which fits the board. The BoardOverfull fixture raises Gold to 19
  // and expects 19 + 4 * 2 = 27, so Empty is not part of that sum.
  json bricks = json::array();
  for (const char* kind : {"Cash", "Gold", "Slots", "Scratch", "StarCoin", "Empty"}) {
    bricks.push_back(
        {{"brickType", kind}, {"minRandomNum", 1}, {"maxRandomNum", 3}, {"weight", 5}, {"maxCanGetValue", 1000}});
  }
  // Odd sectors of the first wheel are Cash and even ones Gold, with amounts 10 to 21. The Gold
  // sectors matter: the wheel needs a sector with a positive weight whose kind has no cap, and a
  // wheel of Cash alone is refused.
  json wheel = json::array();
  json outWheel = json::array();
  for (int i = 0; i < 12; ++i) {
    wheel.push_back(WheelRow(i % 2 ? "Cash" : "Gold", 10 + i));
    // Sectors 0, 3, 6 and 9 pay Diamond here. That is allowed on this wheel but is a problem in
    // TD_Wheel_Configs, so the two lists cannot be built from the same rows.
    outWheel.push_back(WheelRow(i % 3 ? "Gold" : "Diamond", 10 + i));
  }
  // One bonus row per cash range. The index passed in must equal the row's position in the list,
  // because the rows are looked up by position and a differing rangeIndex is a problem.
  auto extra = [](int index) {
    return json{{"rangeIndex", index}, {"needTargetStep", 5}, {"goldBonusRate", 0.5}, {"cashBonusRate", 0.5},
                {"maxGoldBonus", 200}, {"minGoldBonus", 100}, {"maxCashBonus", 50},   {"minCashBonus", 10}};
  };
  // The multiplier fields are lists even when they hold one number: the braces around 1.5 make a
  // one-element array, and a bare number would have the wrong shape. The reward maxima are
  // exclusive, so gold here goes up to 299 before it is multiplied.
  auto props = [](int index) {
    return json{{"rangeIndex", index}, {"maxGoldReward", 300},  {"minGoldReward", 100}, {"maxCashReward", 40},
                {"minCashReward", 5},  {"goldMutiple", {2, 3}}, {"cashMutiple", {1.5}}};
  };
  // The pool amounts are not free choices. Each needs a matching symbol, and the fixtures show
  // 2000 gold and 20 cash being refused, so a new amount here can turn the sound base into one
  // with problems.
  json jackpot = {{"noRewardRate", 0.5},      {"goldRewardRate", 0.3}, {"cashRewardRate", 0.2},
                  {"goldPool", {500, 10000}}, {"cashPool", {5, 100}},  {"mutiplePool", {1, 2}}};
  // The two arguments are the thresholds from which the row applies. They must not fall from one
  // row to the next, and the cash threshold of the first row must be 0, hence the pairs (0, 0) and
  // (1000, 10) below.
  auto scratch = [](int cashStart, int sssStart) {
    return json{{"RnageCashStart", cashStart},
                {"minScratchTimes", 2},
                {"maxScratchTimes", 4},
                {"minCash", 10},
                {"maxCash", 100},
                {"RnageSssStart", sssStart},
                {"sssWeight", 3},
                {"goldWeight", 7},
                {"minGold", 50},
                {"maxGold", 150}};
  };
  // The bonus, props and jackpot lists hold two rows because TD_Dice_CashRange holds two
  // thresholds. Adding a threshold without adding a row to those lists breaks the
  // one-row-per-range rule.
  return {{"TD_Dice_CashRange", {0, 1000}},
          {"TD_Dice_ExtraBonusConfigs", {extra(0), extra(1)}},
          {"TD_Dice_SpecialPropsConfigs", {props(0), props(1)}},
          {"TD_Dice_JackpotConfigs", {jackpot, jackpot}},
          {"TD_Dice_BricksConfigs", bricks},
          {"TD_Scratch_Configs", {scratch(0, 0), scratch(1000, 10)}},
          {"TD_Slots_Configs", slots},
          {"TD_Wheel_Configs", wheel},
          {"TD_OutWheel_Configs", outWheel}};
}

// The path has to match exactly, but the message only has to contain the fragment, so wording
// around it may change. Other problems in the result are ignored, which matters because one edit
// can break several rules: turning SS_Other into Gold gives both a missing and a repeated outcome.
bool HasProblem(const TD_ConfigReadResult& result, const std::string& path, const std::string& fragment) {
  for (const auto& p : result.problems) {
    if (p.path == path && p.message.find(fragment) != std::string::npos) return true;
  }
  return false;
}

// Checks the shipped file through both entry points, the structured result and the printed lines.
// The has_value check is needed beside the empty problem list, because only the two together say
// that the file was read and broke no rule.
TEST(ConfigReader, ShippedAssetLoadsWithoutProblems) {
  TD_ConfigReadResult result = TD_ConfigReader::FromFile(kShippedAsset);
  ASSERT_TRUE(result.config.has_value()) << Lines(result.problems);
  EXPECT_TRUE(result.problems.empty()) << Lines(result.problems);
  // Every gold and diamond amount the slots can draw survives their rounding to tens.
  EXPECT_TRUE(result.warnings.empty()) << Lines(result.warnings);
  EXPECT_TRUE(TD_ConfigReader::CheckFile(kShippedAsset).empty());
}

// This test gives the broken fixtures their meaning. Only when the untouched base has no problems
// can a problem found after an edit be put down to that edit. When many fixtures fail at once,
// look here first.
TEST(ConfigReader, FixtureBaseIsSound) {
  TD_ConfigReadResult result = TD_ConfigReader::FromJson(SoundConfig());
  ASSERT_TRUE(result.config.has_value()) << Lines(result.problems);
  EXPECT_TRUE(result.problems.empty()) << Lines(result.problems);
}

// Checks that values land in the right member of the right row, which a test for absent problems
// would not notice. The edits use values that differ from the defaults of the base.
TEST(ConfigReader, ReadsFieldsIntoTheirRecords) {
  json doc = SoundConfig();
  doc["TD_Slots_Configs"][2]["rewardThisWhereIndex"] = {2, 5};
  // Replaces the whole row with four different numbers, 7, 4, 1 and 9, so two fields swapped by
  // the reader would show up as a failed comparison.
  doc["TD_OutWheel_Configs"][3] = {{"rewardType", "RedDiamond"},
                                   {"rewardNum", 7},
                                   {"weight", 4},
                                   {"rewardThisWhereIndex", 1},
                                   {"maxCanGetValue", 9}};
  // One fraction and one whole number in the same list: 3 has to arrive as 3.0f. Both values are
  // exact in binary, so the later comparison with == is reliable.
  doc["TD_Dice_SpecialPropsConfigs"][1]["cashMutiple"] = {1.25, 3};
  TD_ConfigReadResult result = TD_ConfigReader::FromJson(doc);
  // This has to be an ASSERT. The next line dereferences the optional, which is undefined
  // behaviour when no config came back.
  ASSERT_TRUE(result.config) << Lines(result.problems);
  // A reference into result, valid as long as result lives, here to the end of the test.
  const auto& c = *result.config;
  using namespace Tandory::GameConfig;
  EXPECT_EQ(c.TD_Slots_Configs[2].rewardType, TD_Slots_RewardType::Cash);
  EXPECT_EQ(c.TD_Slots_Configs[2].rewardThisWhereIndex, (std::vector<int32_t>{2, 5}));
  EXPECT_EQ(c.TD_Slots_Configs[9].rewardType, TD_Slots_RewardType::SS_Other);
  const TD_Wheel_Config& sector = c.TD_OutWheel_Configs[3];
  EXPECT_EQ(sector.rewardType, TD_Wheel_RewardType::RedDiamond);
  EXPECT_EQ(sector.rewardNum, 7);
  EXPECT_EQ(sector.weight, 4);
  EXPECT_EQ(sector.rewardThisWhereIndex, 1);
  EXPECT_EQ(sector.maxCanGetValue, 9);
  EXPECT_EQ(c.TD_Dice_SpecialPropsConfigs[1].cashMutiple, (std::vector<float>{1.25f, 3.0f}));
  EXPECT_EQ(c.TD_Dice_BricksConfigs[5].brickType, TD_Dice_BrickType::Empty);
  EXPECT_EQ(c.TD_Scratch_Configs[1].RnageSssStart, 10);
  EXPECT_EQ(c.TD_Dice_CashRange, (std::vector<int32_t>{0, 1000}));
}

// One way to spoil the sound configuration, together with what the reader must say about it. The
// edit is stored as a function, so each case states only its difference from SoundConfig.
struct BrokenFixture {
  // Also becomes the last part of the test name, so it must be unique within the table and made of
  // letters, digits or underscores.
  const char* label;
  // Edits the document in place. It receives a fresh copy for each case, so edits do not add up
  // from one case to the next.
  std::function<void(json&)> breakIt;
  // The full JSON path, compared for equality. Where no single field is to blame, as with a sum of
  // weights, it names the row or the list instead.
  std::string path;
  std::string fragment;
  bool usable;  // a config still comes back (rule break), or not (shape break)
};

// Failure messages and test lists name the case, not its bytes.
void PrintTo(const BrokenFixture& c, std::ostream* os) { *os << c.label; }

class ConfigReaderBroken : public testing::TestWithParam<BrokenFixture> {};

// Each case starts from a new sound document, breaks it, and sends it through text, so the parser
// is tested along with the checks. The values must survive dump(): nlohmann::json writes NaN and
// infinity as null. Both checks are EXPECTs, so a wrong message and a wrong grade are reported in
// the same run.
TEST_P(ConfigReaderBroken, NamesThePathOfItsProblem) {
  const BrokenFixture& f = GetParam();
  json doc = SoundConfig();
  f.breakIt(doc);
  TD_ConfigReadResult result = TD_ConfigReader::FromText(doc.dump());
  EXPECT_TRUE(HasProblem(result, f.path, f.fragment))
      << "expected " << f.path << ": ..." << f.fragment << "...\nfound:\n"
      << Lines(result.problems);
  EXPECT_EQ(result.config.has_value(), f.usable) << Lines(result.problems);
}

// Many expected fragments contain numbers worked out from SoundConfig, so a change there has to be
// carried over here. For example, a maxCashBonus of 5 gives "(10, is 5)" because the base minimum
// is 10. A cash cap of 30000000 fits in 32 bits, but in cents it becomes 3000000000, above
// 2147483647. When adding a case, set the last field to false only if the document cannot be read
// into records at all.
const BrokenFixture kBrokenFixtures[] = {
    // Shapes: the asset cannot be read field by field.
    {"IntGivenFraction", [](json& d) { d["TD_Slots_Configs"][3]["weight"] = 2.5; }, "$.TD_Slots_Configs[3].weight",
     "must be a whole number, found 2.5", false},
    {"IntGivenString", [](json& d) { d["TD_Dice_CashRange"][1] = "1000"; }, "$.TD_Dice_CashRange[1]",
     "must be a whole number, found a string", false},
    {"FloatGivenString", [](json& d) { d["TD_Dice_JackpotConfigs"][0]["noRewardRate"] = "half"; },
     "$.TD_Dice_JackpotConfigs[0].noRewardRate", "must be a number, found a string", false},
    {"IntOutOfRange", [](json& d) { d["TD_Dice_CashRange"][1] = 3000000000LL; }, "$.TD_Dice_CashRange[1]",
     "must be a whole number that fits in 32 bits, found 3000000000", false},
    {"MissingField", [](json& d) { d["TD_Wheel_Configs"][5].erase("weight"); }, "$.TD_Wheel_Configs[5].weight",
     "missing key", false},
    {"MissingList", [](json& d) { d.erase("TD_OutWheel_Configs"); }, "$.TD_OutWheel_Configs", "missing key", false},
    {"UnknownField", [](json& d) { d["TD_Scratch_Configs"][0]["wieght"] = 1; }, "$.TD_Scratch_Configs[0].wieght",
     "unknown key", false},
    {"UnknownList", [](json& d) { d["TD_Dice_Configs"] = json::array(); }, "$.TD_Dice_Configs", "unknown key", false},
    {"UnknownEnumName", [](json& d) { d["TD_Slots_Configs"][2]["rewardType"] = "Jackpot"; },
     "$.TD_Slots_Configs[2].rewardType", "unknown TD_Slots_RewardType name \"Jackpot\"", false},
    {"EnumNameWrongCase", [](json& d) { d["TD_Wheel_Configs"][0]["rewardType"] = "gold"; },
     "$.TD_Wheel_Configs[0].rewardType", "unknown TD_Wheel_RewardType name \"gold\"", false},
    {"EnumGivenNumber", [](json& d) { d["TD_Dice_BricksConfigs"][0]["brickType"] = 1; },
     "$.TD_Dice_BricksConfigs[0].brickType", "must be a TD_Dice_BrickType name, found 1", false},
    {"ListGivenObject", [](json& d) { d["TD_Dice_SpecialPropsConfigs"][0]["goldMutiple"] = json::object(); },
     "$.TD_Dice_SpecialPropsConfigs[0].goldMutiple", "must be an array, found an object", false},
    {"RecordGivenNumber", [](json& d) { d["TD_Wheel_Configs"][0] = 7; }, "$.TD_Wheel_Configs[0]",
     "must be an object, found 7", false},
    {"RootGivenArray", [](json& d) { d = json::array({d}); }, "$", "must be an object, found an array", false},

    // Rules: read fine, but a draw would miss a row or a bound.
    {"NineSlotsRows", [](json& d) { d["TD_Slots_Configs"].erase(9); }, "$.TD_Slots_Configs", "has 9 rows; expected 10",
     true},
    {"SlotsOutcomeMissing", [](json& d) { d["TD_Slots_Configs"][9]["rewardType"] = "Gold"; }, "$.TD_Slots_Configs",
     "has no row for SS_Other", true},
    {"SlotsOutcomeRepeated", [](json& d) { d["TD_Slots_Configs"][9]["rewardType"] = "Gold"; },
     "$.TD_Slots_Configs[9].rewardType", "repeats Gold of row 0", true},
    {"SlotsPlayForcedTwice",
     [](json& d) {
       // Gold is forced on plays 1 and 4.
       d["TD_Slots_Configs"][0]["rewardThisWhereIndex"] = {1, 4};
       // Cash is forced on plays 2 and 4, so only play 4 clashes. The problem is reported at the
       // later row, at entry [1] of its list, and the message names the earlier owner.
       d["TD_Slots_Configs"][2]["rewardThisWhereIndex"] = {2, 4};
     },
     "$.TD_Slots_Configs[2].rewardThisWhereIndex[1]", "play 4 is already forced by Gold", true},
    {"SlotsPlayCountZero", [](json& d) { d["TD_Slots_Configs"][4]["rewardThisWhereIndex"] = {0}; },
     "$.TD_Slots_Configs[4].rewardThisWhereIndex[0]", "play counts start at 1", true},
    {"SlotsCashCapOverflowsInCents", [](json& d) { d["TD_Slots_Configs"][2]["maxCanGetValue"] = 30000000; },
     "$.TD_Slots_Configs[2].maxCanGetValue", "times 100", true},
    {"SlotsNegativeWeight", [](json& d) { d["TD_Slots_Configs"][0]["weight"] = -1; }, "$.TD_Slots_Configs[0].weight",
     "must not be negative", true},
    {"SlotsAllWeightsZero",
     [](json& d) {
       // One zero weight is not what this case is about. All ten rows must be 0 for the total to
       // be 0, which would leave a weighted draw nothing to choose from.
       for (auto& row : d["TD_Slots_Configs"]) row["weight"] = 0;
     },
     "$.TD_Slots_Configs", "add up to 0", true},
    {"SlotsGoldRangeEmpty", [](json& d) { d["TD_Slots_Configs"][0]["rewardPercentRangeMax"] = 1; },
     "$.TD_Slots_Configs[0].rewardPercentRangeMax", "must be above rewardPercentRangeMin", true},
    {"CashRangeNotRising", [](json& d) { d["TD_Dice_CashRange"][1] = 0; }, "$.TD_Dice_CashRange[1]",
     "thresholds must rise", true},
    {"CashRangeEmpty", [](json& d) { d["TD_Dice_CashRange"] = json::array(); }, "$.TD_Dice_CashRange", "is empty",
     true},
    {"MoreRangesThanBonusRows", [](json& d) { d["TD_Dice_CashRange"].push_back(5000); }, "$.TD_Dice_ExtraBonusConfigs",
     "expected one per cash range (3", true},
    {"FewerJackpotRowsThanRanges", [](json& d) { d["TD_Dice_JackpotConfigs"].erase(1); }, "$.TD_Dice_JackpotConfigs",
     "has 1 rows", true},
    {"RangeIndexOutOfPlace", [](json& d) { d["TD_Dice_SpecialPropsConfigs"][1]["rangeIndex"] = 0; },
     "$.TD_Dice_SpecialPropsConfigs[1].rangeIndex", "looked up by their position", true},
    {"GiftStepZero", [](json& d) { d["TD_Dice_ExtraBonusConfigs"][0]["needTargetStep"] = 0; },
     "$.TD_Dice_ExtraBonusConfigs[0].needTargetStep", "at least 1", true},
    {"GiftCashRangeReversed", [](json& d) { d["TD_Dice_ExtraBonusConfigs"][1]["maxCashBonus"] = 5; },
     "$.TD_Dice_ExtraBonusConfigs[1].maxCashBonus", "must be above minCashBonus (10, is 5)", true},
    {"GoldMultipliersEmpty", [](json& d) { d["TD_Dice_SpecialPropsConfigs"][0]["goldMutiple"] = json::array(); },
     "$.TD_Dice_SpecialPropsConfigs[0].goldMutiple", "is empty", true},
    {"CashMultiplierZero", [](json& d) { d["TD_Dice_SpecialPropsConfigs"][1]["cashMutiple"] = {0}; },
     "$.TD_Dice_SpecialPropsConfigs[1].cashMutiple[0]", "must be above 0", true},
    {"GoldMultiplierBeyondAnyAmount",
     [](json& d) { d["TD_Dice_SpecialPropsConfigs"][0]["goldMutiple"] = {2147483648.0}; },
     "$.TD_Dice_SpecialPropsConfigs[0].goldMutiple[0]", "must be at most 2147483647", true},
    {"JackpotMultiplierNearTheFloatLimit", [](json& d) { d["TD_Dice_JackpotConfigs"][0]["mutiplePool"] = {1e38}; },
     "$.TD_Dice_JackpotConfigs[0].mutiplePool[0]", "must be at most 2147483647", true},
    {"JackpotMultipliersEmpty", [](json& d) { d["TD_Dice_JackpotConfigs"][0]["mutiplePool"] = json::array(); },
     "$.TD_Dice_JackpotConfigs[0].mutiplePool", "is empty", true},
    {"JackpotGoldWithoutSymbol", [](json& d) { d["TD_Dice_JackpotConfigs"][1]["goldPool"][1] = 2000; },
     "$.TD_Dice_JackpotConfigs[1].goldPool[1]", "2000 has no \"Gold\" symbol", true},
    {"JackpotCashWithoutSymbol", [](json& d) { d["TD_Dice_JackpotConfigs"][0]["cashPool"] = {20}; },
     "$.TD_Dice_JackpotConfigs[0].cashPool[0]", "20 has no \"Cash\" symbol", true},
    {"JackpotCashPoolEmpty", [](json& d) { d["TD_Dice_JackpotConfigs"][0]["cashPool"] = json::array(); },
     "$.TD_Dice_JackpotConfigs[0].cashPool", "is empty", true},
    {"JackpotRatesZero",
     [](json& d) {
       // All three rates have to go to 0, since one positive rate would keep the sum above 0. No
       // single field is to blame, so the expected path is the row.
       d["TD_Dice_JackpotConfigs"][0]["noRewardRate"] = 0;
       d["TD_Dice_JackpotConfigs"][0]["goldRewardRate"] = 0;
       d["TD_Dice_JackpotConfigs"][0]["cashRewardRate"] = 0;
     },
     "$.TD_Dice_JackpotConfigs[0]", "add up to 0", true},
    {"BrickKindRepeated", [](json& d) { d["TD_Dice_BricksConfigs"][5]["brickType"] = "Gold"; },
     "$.TD_Dice_BricksConfigs[5].brickType", "repeats Gold of row 1", true},
    {"BrickKindMissing", [](json& d) { d["TD_Dice_BricksConfigs"].erase(4); }, "$.TD_Dice_BricksConfigs",
     "has no row for StarCoin", true},
    {"BrickCountRangeEmpty", [](json& d) { d["TD_Dice_BricksConfigs"][2]["maxRandomNum"] = 1; },
     "$.TD_Dice_BricksConfigs[2].maxRandomNum", "must be above minRandomNum", true},
    {"BoardOverfull", [](json& d) { d["TD_Dice_BricksConfigs"][1]["maxRandomNum"] = 20; }, "$.TD_Dice_BricksConfigs",
     "up to 27 bricks may be dealt", true},
    {"BrickWeightZero", [](json& d) { d["TD_Dice_BricksConfigs"][5]["weight"] = 0; },
     "$.TD_Dice_BricksConfigs[5].weight", "only Empty bricks would draw no step", true},
    {"ScratchCashThresholdFalls", [](json& d) { d["TD_Scratch_Configs"][1]["RnageCashStart"] = -5; },
     "$.TD_Scratch_Configs[1].RnageCashStart", "thresholds must not fall", true},
    {"ScratchSssThresholdFalls", [](json& d) { d["TD_Scratch_Configs"][1]["RnageSssStart"] = -1; },
     "$.TD_Scratch_Configs[1].RnageSssStart", "thresholds must not fall", true},
    {"ScratchFirstThresholdAboveZero", [](json& d) { d["TD_Scratch_Configs"][0]["RnageCashStart"] = 100; },
     "$.TD_Scratch_Configs[0].RnageCashStart", "must be 0 in the first row", true},
    {"ScratchCashRangeEmpty", [](json& d) { d["TD_Scratch_Configs"][0]["maxCash"] = 10; },
     "$.TD_Scratch_Configs[0].maxCash", "must be above minCash (10, is 10)", true},
    {"ScratchEveryCardCash", [](json& d) { d["TD_Scratch_Configs"][0]["minScratchTimes"] = 0; },
     "$.TD_Scratch_Configs[0].minScratchTimes", "at least 1", true},
    {"ScratchListEmpty", [](json& d) { d["TD_Scratch_Configs"] = json::array(); }, "$.TD_Scratch_Configs", "is empty",
     true},
    {"ElevenWheelSectors", [](json& d) { d["TD_Wheel_Configs"].erase(11); }, "$.TD_Wheel_Configs",
     "has 11 rows; the wheel has 12 sectors", true},
    {"ThirteenOutWheelSectors", [](json& d) { d["TD_OutWheel_Configs"].push_back(WheelRow("Gold", 5)); },
     "$.TD_OutWheel_Configs", "has 13 rows", true},
    {"DiamondOnTheWheelGame", [](json& d) { d["TD_Wheel_Configs"][4]["rewardType"] = "Diamond"; },
     "$.TD_Wheel_Configs[4].rewardType", "pays no Diamond sector", true},
    {"RedDiamondOnTheWheelGame", [](json& d) { d["TD_Wheel_Configs"][7]["rewardType"] = "RedDiamond"; },
     "$.TD_Wheel_Configs[7].rewardType", "pays no RedDiamond sector", true},
    {"TypeNumSector", [](json& d) { d["TD_OutWheel_Configs"][2]["rewardType"] = "TypeNum"; },
     "$.TD_OutWheel_Configs[2].rewardType", "marks no sector", true},
    {"WheelSectorForcedTwice",
     [](json& d) {
       // Sectors 1 and 6 both claim play 2. As with the slots, the later one gets the problem and
       // the message refers back to the earlier one.
       d["TD_Wheel_Configs"][1]["rewardThisWhereIndex"] = 2;
       d["TD_Wheel_Configs"][6]["rewardThisWhereIndex"] = 2;
     },
     "$.TD_Wheel_Configs[6].rewardThisWhereIndex", "already forced by sector 1", true},
    {"WheelOnlyCappedSectors",
     [](json& d) {
       // The weights stay at 1, so what fails is the kind: with Cash on each sector, no sector
       // without a cap is left to land on.
       for (auto& row : d["TD_Wheel_Configs"]) row["rewardType"] = "Cash";
     },
     "$.TD_Wheel_Configs", "needs a sector with a positive weight whose kind has no cap", true},
    {"WheelAmountZero", [](json& d) { d["TD_OutWheel_Configs"][1]["rewardNum"] = 0; },
     "$.TD_OutWheel_Configs[1].rewardNum", "at least 1", true},
    {"WheelNegativeWeight", [](json& d) { d["TD_OutWheel_Configs"][0]["weight"] = -3; },
     "$.TD_OutWheel_Configs[0].weight", "must not be negative", true},

    // Values a draw cannot use, kind by kind: negative weights and rates, reversed
    // ranges, numbers beyond float or 32-bit range, sums and products beyond them.
    {"FloatBeyondTheFloatRange", [](json& d) { d["TD_Dice_ExtraBonusConfigs"][0]["goldBonusRate"] = 1e39; },
     "$.TD_Dice_ExtraBonusConfigs[0].goldBonusRate", "within the float range", false},
    {"IntBeyond32BitsInARecord", [](json& d) { d["TD_Wheel_Configs"][3]["rewardNum"] = -2147483649LL; },
     "$.TD_Wheel_Configs[3].rewardNum", "fits in 32 bits", false},
    {"ScratchNegativeWeight", [](json& d) { d["TD_Scratch_Configs"][1]["goldWeight"] = -7; },
     "$.TD_Scratch_Configs[1].goldWeight", "must not be negative", true},
    {"ScratchWeightsBeyond32Bits",
     [](json& d) {
       // Each weight fits in 32 bits and passes the shape check, but together they make
       // 4000000000, above 2147483647. The document is still readable, so a config comes back with
       // the problem.
       d["TD_Scratch_Configs"][0]["sssWeight"] = 2000000000;
       d["TD_Scratch_Configs"][0]["goldWeight"] = 2000000000;
     },
     "$.TD_Scratch_Configs[0]", "beyond the 32-bit range", true},
    {"GiftNegativeRate", [](json& d) { d["TD_Dice_ExtraBonusConfigs"][1]["cashBonusRate"] = -0.5; },
     "$.TD_Dice_ExtraBonusConfigs[1].cashBonusRate", "must not be negative", true},
    {"GiftRatesBeyondTheFloatRange",
     [](json& d) {
       // The largest float is about 3.4e38. Each rate fits, but their sum of 6e38 does not, so
       // this tests the sum and not the reading of a single field.
       d["TD_Dice_ExtraBonusConfigs"][0]["goldBonusRate"] = 3e38;
       d["TD_Dice_ExtraBonusConfigs"][0]["cashBonusRate"] = 3e38;
     },
     "$.TD_Dice_ExtraBonusConfigs[0]", "add up beyond the float range", true},
    {"JackpotRatesBeyondTheFloatRange",
     [](json& d) {
       // 2e38 + 0.3 + 2e38 is about 4e38, again beyond a float although each rate fits in one. Row
       // 1 is used here, so the path also proves that the index is right.
       d["TD_Dice_JackpotConfigs"][1]["noRewardRate"] = 2e38;
       d["TD_Dice_JackpotConfigs"][1]["cashRewardRate"] = 2e38;
     },
     "$.TD_Dice_JackpotConfigs[1]", "add up beyond the float range", true},
    {"JackpotNegativeRate", [](json& d) { d["TD_Dice_JackpotConfigs"][0]["goldRewardRate"] = -1; },
     "$.TD_Dice_JackpotConfigs[0].goldRewardRate", "must not be negative", true},
    // Rates are chances: 40 is a percentage written for 0.4.
    {"GiftRateBeyondOne", [](json& d) { d["TD_Dice_ExtraBonusConfigs"][1]["goldBonusRate"] = 40; },
     "$.TD_Dice_ExtraBonusConfigs[1].goldBonusRate", "is a chance from 0 to 1 (is 40)", true},
    {"JackpotRateBeyondOne", [](json& d) { d["TD_Dice_JackpotConfigs"][0]["cashRewardRate"] = 1.5; },
     "$.TD_Dice_JackpotConfigs[0].cashRewardRate", "is a chance from 0 to 1 (is 1.5)", true},
    // A forced list that names one play over and over.
    {"SlotsForcedListNamesOnePlayThrice",
     [](json& d) {
       // The third entry is expected to point back to [0], the first mention of play 4, and not to
       // its neighbour at [1].
       d["TD_Slots_Configs"][0]["rewardThisWhereIndex"] = {4, 4, 4};
     },
     "$.TD_Slots_Configs[0].rewardThisWhereIndex[2]", "play 4 is already named at [0] of this list", true},
    {"GoldRewardTimesMultiplierBeyond32Bits",
     [](json& d) {
       // The maximum is exclusive, so the highest reward is 1999999999. Times the largest
       // multiplier, 2, that is the 3999999998 in the expected message.
       d["TD_Dice_SpecialPropsConfigs"][0]["maxGoldReward"] = 2000000000;
       // The larger multiplier comes second, so a check that looked only at the first entry would
       // miss the overflow.
       d["TD_Dice_SpecialPropsConfigs"][0]["goldMutiple"] = {1, 2};
     },
     "$.TD_Dice_SpecialPropsConfigs[0].goldMutiple", "pays up to 3999999998", true},
    {"CashRewardTimesMultiplierBeyond32Bits",
     [](json& d) { d["TD_Dice_SpecialPropsConfigs"][1]["cashMutiple"] = {100000000.0}; },
     "$.TD_Dice_SpecialPropsConfigs[1].cashMutiple", "beyond the most an amount holds", true},
    {"JackpotPoolTimesMultiplierBeyond32Bits",
     [](json& d) {
       // The largest amount in either pool is 10000 gold, and 10000 * 300000 = 3000000000 exceeds
       // 2147483647. The multiplier itself is below the limit for a single entry, so only the
       // product is at issue.
       d["TD_Dice_JackpotConfigs"][0]["mutiplePool"] = {1, 300000};
     },
     "$.TD_Dice_JackpotConfigs[0].mutiplePool", "the largest pool amount times the largest multiplier", true},
    {"GoldRewardRangeReversed", [](json& d) { d["TD_Dice_SpecialPropsConfigs"][0]["minGoldReward"] = 400; },
     "$.TD_Dice_SpecialPropsConfigs[0].maxGoldReward", "must be above minGoldReward (400, is 300)", true},
    {"GoldRewardRangeBelowZero", [](json& d) { d["TD_Dice_SpecialPropsConfigs"][1]["minGoldReward"] = -100; },
     "$.TD_Dice_SpecialPropsConfigs[1].minGoldReward", "must not be negative", true},
    {"ScratchGoldRangeReversed", [](json& d) { d["TD_Scratch_Configs"][1]["minGold"] = 500; },
     "$.TD_Scratch_Configs[1].maxGold", "must be above minGold", true},
    {"BrickNegativeCap", [](json& d) { d["TD_Dice_BricksConfigs"][0]["maxCanGetValue"] = -1; },
     "$.TD_Dice_BricksConfigs[0].maxCanGetValue", "must not be negative", true},
    {"BrickWeightsBeyond32Bits",
     [](json& d) {
       // 2147483647 is the largest 32-bit value, so each weight is allowed by itself and only the
       // total of the rows goes beyond the range.
       d["TD_Dice_BricksConfigs"][0]["weight"] = 2147483647;
       d["TD_Dice_BricksConfigs"][1]["weight"] = 2147483647;
     },
     "$.TD_Dice_BricksConfigs", "beyond the 32-bit range", true},
    {"SlotsWeightsBeyond32Bits",
     [](json& d) {
       // The same overflow in the slots list. Each weighted list has a case of its own, so that a
       // sum check missing from one list is noticed.
       d["TD_Slots_Configs"][0]["weight"] = 2147483647;
       d["TD_Slots_Configs"][1]["weight"] = 2147483647;
     },
     "$.TD_Slots_Configs", "beyond the 32-bit range", true},
    {"SlotsCashRangeOverflowsInCents", [](json& d) { d["TD_Slots_Configs"][2]["rewardPercentRangeMax"] = 30000000; },
     "$.TD_Slots_Configs[2].rewardPercentRangeMax", "times 100", true},
    {"SlotsDiamondRangeReversed", [](json& d) { d["TD_Slots_Configs"][1]["rewardPercentRangeMin"] = 40; },
     "$.TD_Slots_Configs[1].rewardPercentRangeMax", "must be above rewardPercentRangeMin", true},
    // The slots pay gold and diamonds cut down to tens: a range below 10 pays nothing.
    {"SlotsGoldPaidAsZero",
     [](json& d) {
       // With 0 and the exclusive 10 the draws are 0 to 9, and cutting any of them down to a
       // multiple of 10 gives 0. A maximum of 11 would also allow 10, and the result would be a
       // warning instead of a problem.
       d["TD_Slots_Configs"][0]["rewardPercentRangeMin"] = 0;
       d["TD_Slots_Configs"][0]["rewardPercentRangeMax"] = 10;
     },
     "$.TD_Slots_Configs[0].rewardPercentRangeMax", "every Gold amount (0 to 9) is paid as 0", true},
    {"SlotsDiamondPaidAsZero",
     [](json& d) {
       // The draws are 1 to 3 here, so the range itself is in order and lies above 0; it is
       // refused only because of the cut to tens.
       d["TD_Slots_Configs"][1]["rewardPercentRangeMin"] = 1;
       d["TD_Slots_Configs"][1]["rewardPercentRangeMax"] = 4;
     },
     "$.TD_Slots_Configs[1].rewardPercentRangeMax", "every Diamond amount (1 to 3) is paid as 0", true},
    {"SlotsNegativeCap", [](json& d) { d["TD_Slots_Configs"][5]["maxCanGetValue"] = -4; },
     "$.TD_Slots_Configs[5].maxCanGetValue", "must not be negative", true},
    {"WheelWeightsBeyond32Bits",
     [](json& d) {
       // Two Gold sectors, so the rule about sectors without a cap stays satisfied while the total
       // of the weights overflows.
       d["TD_Wheel_Configs"][0]["weight"] = 2147483647;
       d["TD_Wheel_Configs"][2]["weight"] = 2147483647;
     },
     "$.TD_Wheel_Configs", "beyond the 32-bit range", true},
    {"WheelAllWeightsZero",
     [](json& d) {
       // Uses the second wheel, so the checks on a weight total are exercised on both wheel lists.
       for (auto& row : d["TD_OutWheel_Configs"]) row["weight"] = 0;
     },
     "$.TD_OutWheel_Configs", "add up to 0", true},
    {"WheelForcedPlayNegative", [](json& d) { d["TD_Wheel_Configs"][8]["rewardThisWhereIndex"] = -1; },
     "$.TD_Wheel_Configs[8].rewardThisWhereIndex", "1-based play number", true},
    {"WheelNegativeCap", [](json& d) { d["TD_Wheel_Configs"][1]["maxCanGetValue"] = -1; },
     "$.TD_Wheel_Configs[1].maxCanGetValue", "must not be negative", true},
    {"CashRangeBelowZero", [](json& d) { d["TD_Dice_CashRange"][0] = -1; }, "$.TD_Dice_CashRange[0]",
     "must not be negative", true},
    {"EveryListEmptyThatADrawNeeds", [](json& d) { d["TD_Wheel_Configs"] = json::array(); }, "$.TD_Wheel_Configs",
     "is empty", true},
    {"BrickTableEmpty", [](json& d) { d["TD_Dice_BricksConfigs"] = json::array(); }, "$.TD_Dice_BricksConfigs",
     "is empty", true},
};

// The label replaces the default number at the end of the test name, so a single case can be
// picked with a filter such as *IntGivenFraction.
INSTANTIATE_TEST_SUITE_P(Fixtures, ConfigReaderBroken, testing::ValuesIn(kBrokenFixtures),
                         [](const testing::TestParamInfo<BrokenFixture>& info) { return info.param.label; });

// A negative rate beside a positive one can sum to 0 or less: the rate itself is
// the problem, and the sum of the row says nothing more.
TEST(ConfigReader, ANegativeRateIsNamedAloneNotAsAnEmptySum) {
  struct Case {
    const char* list;
    // Only the fields listed here are overwritten; the rest of the row keeps its sound values.
    std::vector<std::pair<const char*, double>> rates;
    std::string negativePath;
  };
  // Both sums come out below 0: -4 + 0.6 = -3.4, and 0.2 + 0.3 - 1 = -0.5. A reader that judged
  // the sum without regard to the negative rate would report a second problem for the row.
  const std::vector<Case> cases = {
      {"TD_Dice_ExtraBonusConfigs",
       {{"goldBonusRate", -4}, {"cashBonusRate", 0.6}},
       "$.TD_Dice_ExtraBonusConfigs[0].goldBonusRate"},
      {"TD_Dice_JackpotConfigs",
       {{"noRewardRate", 0.2}, {"goldRewardRate", 0.3}, {"cashRewardRate", -1}},
       "$.TD_Dice_JackpotConfigs[0].cashRewardRate"},
  };
  for (const Case& c : cases) {
    json doc = SoundConfig();
    for (const auto& [field, rate] : c.rates) doc[c.list][0][field] = rate;
    TD_ConfigReadResult result = TD_ConfigReader::FromJson(doc);
    // The exact count is the point of this test. HasProblem alone would still pass if the sum were
    // reported as well.
    ASSERT_EQ(result.problems.size(), 1u) << c.list << "\n" << Lines(result.problems);
    EXPECT_TRUE(HasProblem(result, c.negativePath, "must not be negative")) << Lines(result.problems);
  }
}

// Three different shape breaks in three lists: a wrong type, a missing key and an unknown enum
// name. The exact count of 3 shows both that reading goes on after the first break and that no
// follow-on problems are added.
TEST(ConfigReader, ReportsEveryShapeProblemNotJustTheFirst) {
  json doc = SoundConfig();
  doc["TD_Slots_Configs"][0]["weight"] = "ten";
  doc["TD_Wheel_Configs"][11].erase("rewardNum");
  doc["TD_Dice_BricksConfigs"][3]["brickType"] = "Bonus";
  TD_ConfigReadResult result = TD_ConfigReader::FromJson(doc);
  EXPECT_FALSE(result.config);
  EXPECT_EQ(result.problems.size(), 3u) << Lines(result.problems);
  EXPECT_TRUE(HasProblem(result, "$.TD_Slots_Configs[0].weight", "must be a whole number"));
  EXPECT_TRUE(HasProblem(result, "$.TD_Wheel_Configs[11].rewardNum", "missing key"));
  EXPECT_TRUE(HasProblem(result, "$.TD_Dice_BricksConfigs[3].brickType", "unknown TD_Dice_BrickType name"));
}

TEST(ConfigReader, OutWheelMayPayDiamondsAndWholeNumbersFillFloatFields) {
  json doc = SoundConfig();
  doc["TD_OutWheel_Configs"][5]["rewardType"] = "RedDiamond";
  doc["TD_Dice_ExtraBonusConfigs"][0]["goldBonusRate"] = 1;
  TD_ConfigReadResult result = TD_ConfigReader::FromJson(doc);
  ASSERT_TRUE(result.config);
  EXPECT_TRUE(result.problems.empty()) << Lines(result.problems);
  EXPECT_EQ(result.config->TD_Dice_ExtraBonusConfigs[0].goldBonusRate, 1.0f);
}

// The document has to be written as text, since a json object holds one value per key and could
// not express the repeat. Eight lists are missing too, yet only one problem is expected: a failed
// parse ends the reading before the keys are checked.
TEST(ConfigReader, AKeyGivenTwiceIsOneProblemAtTheRoot) {
  TD_ConfigReadResult result = TD_ConfigReader::FromText(R"({"TD_Dice_CashRange": [0], "TD_Dice_CashRange": [5]})");
  EXPECT_FALSE(result.config);
  ASSERT_EQ(result.problems.size(), 1u);
  EXPECT_EQ(result.problems[0].path, "$");
  EXPECT_THAT(result.problems[0].message, testing::HasSubstr("the key \"TD_Dice_CashRange\" appears twice"));
}

// Where only some amounts of a gold or diamond range are below 10 (paid as 0): a warning, not a
// problem; cash is paid in cents as drawn, so its small amounts are no warning.
TEST(ConfigReader, WarnsWherePartOfAGoldOrDiamondRangeIsPaidAsZero) {
  json doc = SoundConfig();
  // Gold now draws 5 to 29: 5 to 9 are paid as 0, and the rest still pay something.
  doc["TD_Slots_Configs"][0]["rewardPercentRangeMin"] = 5;
  doc["TD_Slots_Configs"][1]["rewardPercentRangeMin"] = 1;
  // Diamond draws 1 to 10, so 10 is the only amount that pays. This is the narrowest range that is
  // still a warning; with a maximum of 10 it would become a problem.
  doc["TD_Slots_Configs"][1]["rewardPercentRangeMax"] = 11;
  TD_ConfigReadResult result = TD_ConfigReader::FromJson(doc);
  ASSERT_TRUE(result.config);
  EXPECT_TRUE(result.problems.empty()) << Lines(result.problems);
  // Compares the full text, which fixes the number of warnings, their order by row and their
  // wording. The path is the minimum field, since raising it to 10 removes the warning, whereas a
  // range that pays nothing at all is reported at the maximum.
  EXPECT_EQ(
      Lines(result.warnings),
      "  $.TD_Slots_Configs[0].rewardPercentRangeMin: Gold amounts 5 to 9 are paid as 0: the slots pay it cut down "
      "to a multiple of 10\n"
      "  $.TD_Slots_Configs[1].rewardPercentRangeMin: Diamond amounts 1 to 9 are paid as 0: the slots pay it cut "
      "down to a multiple of 10\n");
  // The base draws gold and diamonds from 10 upwards, so nothing is cut to 0. Its Cash row draws 1
  // or 2 and still gives no warning.
  EXPECT_TRUE(TD_ConfigReader::FromJson(SoundConfig()).warnings.empty());
}

// The text breaks off inside an array. Only the prefix of the message is checked, so the detail
// after it may change with the parser.
TEST(ConfigReader, TextThatIsNotJsonIsOneProblemAtTheRoot) {
  TD_ConfigReadResult result = TD_ConfigReader::FromText("{\"TD_Dice_CashRange\": [0, 1000,");
  EXPECT_FALSE(result.config);
  ASSERT_EQ(result.problems.size(), 1u);
  EXPECT_EQ(result.problems[0].path, "$");
  EXPECT_THAT(result.problems[0].message, testing::StartsWith("not JSON: "));
}

// Gives each test a directory of its own, so the file checks run against real files on disk. Tests
// write through Write and must not rely on files from another test.
class ConfigCheckFile : public testing::Test {
 protected:
  // The test name is part of the directory name, so tests of this fixture do not overwrite each
  // other's files when they run side by side.
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("td_config_check_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  // Runs after a failed assertion too, so the files do not stay behind; look at a broken file
  // before this point when debugging.
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // The stream is a temporary that closes at the end of its statement. The text is therefore
  // written out before the path is returned and the reader opens the file.
  std::filesystem::path Write(const std::string& name, const std::string& text) {
    std::filesystem::path file = dir_ / name;
    std::ofstream(file) << text;
    return file;
  }

  std::filesystem::path dir_;
};

TEST_F(ConfigCheckFile, EachProblemIsOneLineWithFileAndPath) {
  json doc = SoundConfig();
  doc["TD_Slots_Configs"][3]["weight"] = 2.5;
  const auto file = Write("broken.json", doc.dump(2));
  // Comparing the whole vector fixes the line format as file, path and message joined by ": ", and
  // shows that one shape problem gives exactly one line.
  EXPECT_EQ(
      Tandory::GameConfig::CheckConfigFile(file),
      std::vector<std::string>{file.string() + ": $.TD_Slots_Configs[3].weight: must be a whole number, found 2.5"});
}

TEST_F(ConfigCheckFile, RuleBreaksAreListedToo) {
  json doc = SoundConfig();
  doc["TD_Wheel_Configs"][0]["rewardType"] = "Diamond";
  // The third threshold, 800, is below the 1000 before it. It also makes three ranges for two rows
  // in the lists per range, so further lines are expected and the checks below use Contains.
  doc["TD_Dice_CashRange"] = {0, 1000, 800};
  const auto file = Write("rules.json", doc.dump());
  const std::vector<std::string> lines = TD_ConfigReader::CheckFile(file);
  const std::string prefix = file.string() + ": ";
  EXPECT_THAT(lines, testing::Contains(testing::StartsWith(prefix + "$.TD_Dice_CashRange[2]: thresholds must rise")));
  EXPECT_THAT(lines, testing::Contains(testing::StartsWith(prefix + "$.TD_Wheel_Configs[0].rewardType: ")));
  // Holds for the additional lines too: whatever is reported must start with the file and a path
  // from the root, so that the output can be searched by file.
  EXPECT_THAT(lines, testing::Each(testing::StartsWith(prefix + "$")));
}

TEST_F(ConfigCheckFile, MissingFileAndNonJsonAreProblemsToo) {
  const auto missing = dir_ / "absent.json";
  EXPECT_EQ(TD_ConfigReader::CheckFile(missing),
            std::vector<std::string>{missing.string() + ": $: cannot read the file"});
  // A directory exists but cannot be read as a configuration file; it has to give the same line as
  // a missing file.
  EXPECT_EQ(TD_ConfigReader::CheckFile(dir_), std::vector<std::string>{dir_.string() + ": $: cannot read the file"});

  const auto garbage = Write("garbage.json", "TD_Config = [1, 2]");
  const std::vector<std::string> lines = TD_ConfigReader::CheckFile(garbage);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_THAT(lines[0], testing::StartsWith(garbage.string() + ": $: not JSON: "));
}

// Files that once aborted the checker (a number no double holds), overflowed
// its stack or read until memory ran out: one line each, at the root.
TEST_F(ConfigCheckFile, HostileFilesAreOneProblemEach) {
  // The number is put in as text because a json value could not carry it: a double ends near
  // 1.8e308, and 1e400 is beyond that. dump(2) writes a space after the colon, which the search
  // string has to match.
  std::string huge = SoundConfig().dump(2);
  const std::string weight = "\"weight\": 10";
  // Replaces the first match, a slots weight. If SoundConfig no longer had a weight of 10, find
  // would return npos and replace would throw std::out_of_range.
  huge.replace(huge.find(weight), weight.size(), "\"weight\": 1e400");
  const auto hugeWeight = Write("huge_weight.json", huge);
  // Brackets that are balanced and valid as JSON, so only the depth can be the reason for refusing
  // them. At 70000 levels, a parser that recurses per level could run out of stack.
  const auto deep = Write("deep.json", std::string(70'000, '[') + std::string(70'000, ']'));
  // A modest depth of 200 below a known key, still above the limit of 128. It shows that the limit
  // also holds inside a record and is reported at the root, not at the list's path.
  const auto deepRecord =
      Write("deep_record.json", "{\"TD_Dice_CashRange\": " + std::string(200, '[') + std::string(200, ']') + "}");
  struct Case {
    std::filesystem::path file;
    std::string lineHas;
  };
  // /dev/zero exists on Unix-like systems and never reaches an end, so it must be refused by its
  // file type before any reading starts. For the number, the expected text stops before the line
  // number, which depends on the layout of the dump.
  const Case cases[] = {
      {hugeWeight, "$: number 1e400 at line "},
      {deep, "$: nested deeper than the limit of 128 levels"},
      {deepRecord, "$: nested deeper than the limit of 128 levels"},
      {"/dev/zero", "$: cannot read the file: it is not a regular file"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> lines = TD_ConfigReader::CheckFile(c.file);
    // Stops the test unless there is exactly one line, which also makes the access to lines[0]
    // below valid.
    ASSERT_EQ(lines.size(), 1u) << c.file;
    EXPECT_THAT(lines[0], testing::StartsWith(c.file.string() + ": " + c.lineHas));
  }
}

// Whole-number fields take a number with a zero fraction, as every reader does,
// and refuse one beyond 64 bits instead of wrapping it.
TEST(ConfigReader, WholeNumbersFollowTheEnginesOneRule) {
  json doc = SoundConfig();
  // nlohmann::json keeps this as a floating-point number and dumps it as 10.0, so the reader meets
  // a real fraction part of zero and not a plain 10.
  doc["TD_Slots_Configs"][3]["weight"] = 10.0;
  EXPECT_TRUE(TD_ConfigReader::FromText(doc.dump()).config);

  // The compact dump has no space after the colon, unlike dump(2) above. Only row 3 was set to
  // 10.0, so the search finds that row and no other.
  std::string text = doc.dump();
  const std::string weight = "\"weight\":10.0";
  // Without a match, the replace below would throw instead of failing with a readable message.
  ASSERT_NE(text.find(weight), std::string::npos);
  // This is 2^64 - 1, which fits an unsigned 64-bit number but would turn into -1 in a signed one.
  // A wrapped -1 would only break the rule on negative weights and still give a config, so the
  // test insists on no config and on the original digits in the message.
  text.replace(text.find(weight), weight.size(), "\"weight\":18446744073709551615");
  TD_ConfigReadResult result = TD_ConfigReader::FromText(text);
  EXPECT_FALSE(result.config);
  EXPECT_TRUE(HasProblem(result, "$.TD_Slots_Configs[3].weight",
                         "must be a whole number that fits in 32 bits, found 18446744073709551615"))
      << Lines(result.problems);
}

}  // namespace
