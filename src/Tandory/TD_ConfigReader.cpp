/*
 * Turns JSON text, a file or a resource into a TD_Config, gathering problems by JSON path instead
 * of stopping at the first. All three sources end in FromJson, which reads the root as one record.
 * ReadOne and Fields call each other down the tree: Fields pairs a record's keys with its members,
 * RecordFields fetches them, and ReadList repeats ReadOne for each element. The rules of
 * TD_ConfigRules run only if this walk found no problem. A broken shape therefore yields no
 * config, while a broken rule is reported along with the filled one.
 */
#include "Tandory/TD_ConfigReader.h"

#include <nlohmann/json.hpp>

#include "Tandory/TD_ConfigRules.h"
#include "Tandory/TD_FailMacros.h"
#include "engine/assets/Resources.h"
#include "engine/json/JsonObject.h"
#include "engine/json/JsonParser.h"
#include "engine/platform/Context.h"
#include "engine/platform/Debug.h"

namespace Tandory::GameConfig {
namespace {

using engine::JsonField;
using engine::JsonObject;
using engine::JsonParseResult;
using nlohmann::json;
using Problems = std::vector<TD_ConfigProblem>;

template <NamedEnum E>
const std::vector<std::string_view>& EnumNames() {
  // Built once per enum type, on first use; callers share a reference to this static list, which
  // stays valid for the rest of the run.
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> all;
    for (const auto& entry : EnumTraits<E>::entries) all.push_back(entry.name);
    return all;
  }();
  return names;
}

// One element of a list: each reader leaves `out` as it was when the value does not fit.
void ReadOne(const JsonField& field, int32_t& out) {
  if (std::optional<int32_t> value = field.Int32()) out = *value;
}
void ReadOne(const JsonField& field, float& out) {
  if (std::optional<float> value = field.Float()) out = *value;
}
// Declared ahead so that ReadList can call it for record elements; the definition follows once
// RecordFields and the record overloads of Fields exist. For int32_t and float the plain overloads
// above win over this template.
template <typename R>
void ReadOne(const JsonField& field, R& out);

template <typename T>
void ReadList(const JsonField& field, std::vector<T>& out) {
  std::optional<std::vector<JsonField>> elements = field.Elements();
  if (!elements) return;
  out.clear();
  out.reserve(elements->size());
  for (const JsonField& element : *elements) {
    // An element that does not fit is still pushed, with its default, so positions keep matching
    // the JSON: [5, "x", 7] becomes 5, 0, 7 plus a problem for the second element.
    T value{};
    ReadOne(element, value);
    out.push_back(std::move(value));
  }
}

// The fields of one record by name, over the engine's object reader: a missing
// key, a value that does not fit and (at the end) a key no field asked for are
// each one problem at the field's path.
class RecordFields {
 public:
  explicit RecordFields(JsonObject& object) : object_(object) {}

  void Int(std::string_view key, int32_t& out) {
    if (auto field = object_.Field(key)) ReadOne(*field, out);
  }
  void Float(std::string_view key, float& out) {
    if (auto field = object_.Field(key)) ReadOne(*field, out);
  }
  void IntList(std::string_view key, std::vector<int32_t>& out) {
    if (auto field = object_.Field(key)) ReadList(*field, out);
  }
  void FloatList(std::string_view key, std::vector<float>& out) {
    if (auto field = object_.Field(key)) ReadList(*field, out);
  }
  template <NamedEnum E>
  void Enum(std::string_view key, E& out) {
    auto field = object_.Field(key);
    if (!field) return;
    // When ParseEnum does not accept the text, out keeps the value it had, which for a fresh
    // record is the member's default.
    if (auto value = field->Enum<E>(EnumTraits<E>::typeName, ParseEnum<E>, EnumNames<E>())) out = *value;
  }
  template <typename R>
  void RecordList(std::string_view key, std::vector<R>& out) {
    // The element type R selects the record form of ReadOne, which opens each element as an object
    // and calls Fields on it, so nested records need no code of their own.
    if (auto field = object_.Field(key)) ReadList(*field, out);
  }

 private:
  JsonObject& object_;
};

// The fields of each record, in the record's order.
void Fields(RecordFields& f, TD_Dice_ExtraBonusConfig& r) {
  // Key and member are paired by hand, and a wrong pair of the same type, such as a max read into
  // a min, still compiles. A new member needs its line in the matching Fields: without it the key
  // in the JSON counts as unknown, which is a problem, and FromJson then gives no config.
  f.Int("rangeIndex", r.rangeIndex);
  f.Int("needTargetStep", r.needTargetStep);
  f.Float("goldBonusRate", r.goldBonusRate);
  f.Float("cashBonusRate", r.cashBonusRate);
  f.Int("maxGoldBonus", r.maxGoldBonus);
  f.Int("minGoldBonus", r.minGoldBonus);
  f.Int("maxCashBonus", r.maxCashBonus);
  f.Int("minCashBonus", r.minCashBonus);
}

void Fields(RecordFields& f, TD_Dice_SpecialPropsConfig& r) {
  f.Int("rangeIndex", r.rangeIndex);
  f.Int("maxGoldReward", r.maxGoldReward);
  f.Int("minGoldReward", r.minGoldReward);
  f.Int("maxCashReward", r.maxCashReward);
  f.Int("minCashReward", r.minCashReward);
  f.FloatList("goldMutiple", r.goldMutiple);
  f.FloatList("cashMutiple", r.cashMutiple);
}

void Fields(RecordFields& f, TD_Dice_JackpotConfig& r) {
  f.Float("noRewardRate", r.noRewardRate);
  f.Float("goldRewardRate", r.goldRewardRate);
  f.Float("cashRewardRate", r.cashRewardRate);
  f.IntList("goldPool", r.goldPool);
  f.IntList("cashPool", r.cashPool);
  f.FloatList("mutiplePool", r.mutiplePool);
}

void Fields(RecordFields& f, TD_Dice_BrickConfig& r) {
  f.Enum("brickType", r.brickType);
  f.Int("minRandomNum", r.minRandomNum);
  f.Int("maxRandomNum", r.maxRandomNum);
  f.Int("weight", r.weight);
  f.Int("maxCanGetValue", r.maxCanGetValue);
}

void Fields(RecordFields& f, TD_Scratch_Config& r) {
  f.Int("RnageCashStart", r.RnageCashStart);
  f.Int("minScratchTimes", r.minScratchTimes);
  f.Int("maxScratchTimes", r.maxScratchTimes);
  f.Int("minCash", r.minCash);
  f.Int("maxCash", r.maxCash);
  f.Int("RnageSssStart", r.RnageSssStart);
  f.Int("sssWeight", r.sssWeight);
  f.Int("goldWeight", r.goldWeight);
  f.Int("minGold", r.minGold);
  f.Int("maxGold", r.maxGold);
}

void Fields(RecordFields& f, TD_Slots_Config& r) {
  f.Enum("rewardType", r.rewardType);
  f.Int("weight", r.weight);
  // A list of play counts here, whereas TD_Wheel_Config reads a single integer under the same key.
  f.IntList("rewardThisWhereIndex", r.rewardThisWhereIndex);
  f.Int("rewardPercentRangeMin", r.rewardPercentRangeMin);
  f.Int("rewardPercentRangeMax", r.rewardPercentRangeMax);
  f.Int("maxCanGetValue", r.maxCanGetValue);
}

void Fields(RecordFields& f, TD_Wheel_Config& r) {
  f.Enum("rewardType", r.rewardType);
  f.Int("rewardNum", r.rewardNum);
  f.Int("weight", r.weight);
  f.Int("rewardThisWhereIndex", r.rewardThisWhereIndex);
  f.Int("maxCanGetValue", r.maxCanGetValue);
}

template <typename R>
void ReadOne(const JsonField& field, R& out) {
  JsonObject object = field.Object();
  if (!object.valid()) return;
  RecordFields fields(object);
  // The overload is found by argument-dependent lookup through RecordFields when the template is
  // instantiated, which is why the one for TD_Config may stand below this function.
  Fields(fields, out);
  // Has to come after Fields, because a key counts as known only once a field has asked for it.
  object.ReportUnknownKeys();
}

void Fields(RecordFields& f, TD_Config& c) {
  f.IntList("TD_Dice_CashRange", c.TD_Dice_CashRange);
  f.RecordList("TD_Dice_ExtraBonusConfigs", c.TD_Dice_ExtraBonusConfigs);
  f.RecordList("TD_Dice_SpecialPropsConfigs", c.TD_Dice_SpecialPropsConfigs);
  f.RecordList("TD_Dice_JackpotConfigs", c.TD_Dice_JackpotConfigs);
  f.RecordList("TD_Dice_BricksConfigs", c.TD_Dice_BricksConfigs);
  f.RecordList("TD_Scratch_Configs", c.TD_Scratch_Configs);
  f.RecordList("TD_Slots_Configs", c.TD_Slots_Configs);
  f.RecordList("TD_Wheel_Configs", c.TD_Wheel_Configs);
  f.RecordList("TD_OutWheel_Configs", c.TD_OutWheel_Configs);
}

std::vector<std::string> AsLines(const std::filesystem::path& file, const Problems& problems) {
  std::vector<std::string> lines;
  lines.reserve(problems.size());
  // Gives lines such as "TD_Config.json: $.TD_Slots_Configs[3].weight: message", in the order the
  // problems were found.
  for (const TD_ConfigProblem& problem : problems) lines.push_back(file.string() + ": " + problem.ToString());
  return lines;
}

}  // namespace

TD_ConfigReadResult TD_ConfigReader::FromJson(const json& root) {
  TD_ConfigReadResult result;
  TD_Config config;
  ReadOne(JsonField(root, "$", result.problems), config);
  // Rules are only meaningful over fields that were all read; a broken shape
  // would show up a second time as rule breaks of default values.
  if (!result.problems.empty()) return result;
  // A rule problem does not hold the config back: it is moved into the result either way, so a
  // caller that needs the rules kept must look at problems as well.
  result.problems = TD_ConfigRules::Check(config);
  result.warnings = TD_ConfigRules::Warnings(config);
  result.config = std::move(config);
  return result;
}

namespace {

TD_ConfigReadResult FromParsed(JsonParseResult parsed) {
  if (parsed) return TD_ConfigReader::FromJson(*parsed.value);
  TD_ConfigReadResult result;
  const bool notJson = parsed.failure == JsonParseResult::Failure::Malformed;
  // Only malformed text gets the "not JSON: " prefix; any other failure passes on its own message.
  // The path is the root in both cases, since no field was reached.
  result.problems.push_back({"$", notJson ? "not JSON: " + parsed.error : parsed.error});
  return result;
}

}  // namespace

TD_ConfigReadResult TD_ConfigReader::FromText(std::string_view text) {
  return FromParsed(engine::JsonParser::Parse(text));
}

TD_ConfigReadResult TD_ConfigReader::FromFile(const std::filesystem::path& file) {
  return FromParsed(engine::JsonParser::ReadFile(file));
}

std::optional<TD_Config> TD_ConfigReader::LoadResource(std::string_view resourcePath) {
  engine::Resources* resources = engine::Context::Current().resources;
  TD_FAIL_COND_V_MSG(!resources, std::nullopt,
                     "Load TD_Config Error : no resources to load " + std::string(resourcePath) + " from.");
  const json* root = resources->LoadJson(resourcePath);  // logs a missing or broken file itself
  if (!root) return std::nullopt;
  TD_ConfigReadResult result = FromJson(*root);
  const std::string file = resources->FileOf(resourcePath, ".json").string();
  // Rule problems are logged as errors here, yet the config is still returned; a broken shape is
  // what leaves it empty. Warnings are not logged on this path.
  for (const TD_ConfigProblem& problem : result.problems) {
    engine::Debug::LogError("Load TD_Config Error : " + file + ": " + problem.ToString());
  }
  return std::move(result.config);
}

std::vector<std::string> TD_ConfigReader::CheckFile(const std::filesystem::path& file,
                                                    std::vector<std::string>* warnings) {
  TD_ConfigReadResult result = FromFile(file);
  // Warnings are appended, so lines already in the caller's list stay, and a null pointer skips
  // them. The returned list holds problems only and is empty for a file with nothing but warnings.
  if (warnings) {
    for (const TD_ConfigProblem& warning : result.warnings)
      warnings->push_back(file.string() + ": warning: " + warning.ToString());
  }
  return AsLines(file, result.problems);
}

std::vector<std::string> CheckConfigFile(const std::filesystem::path& file) { return TD_ConfigReader::CheckFile(file); }

}  // namespace Tandory::GameConfig
