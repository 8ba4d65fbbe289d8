#include "Tandory/TD_ConfigReader.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Tandory/TD_ConfigRules.h"
#include "engine/assets/Resources.h"
#include "engine/platform/Context.h"
#include "engine/platform/Debug.h"

namespace Tandory::GameConfig {
namespace {

using nlohmann::json;
using Problems = std::vector<TD_ConfigProblem>;

std::string Describe(const json& value) {
  switch (value.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return "a boolean";
    case json::value_t::string:
      return "a string";
    case json::value_t::array:
      return "an array";
    case json::value_t::object:
      return "an object";
    case json::value_t::number_float: {
      std::ostringstream out;
      out << value.get<double>();
      std::string text = out.str();
      return text.find_first_of(".e") == std::string::npos ? text + ".0" : text;
    }
    default:
      return value.dump();
  }
}

std::string KeyPath(const std::string& parent, std::string_view key) { return parent + "." + std::string(key); }

std::string IndexPath(const std::string& parent, size_t index) { return parent + "[" + std::to_string(index) + "]"; }

// Scalar readers: true and `out` set, or false with one problem at `path`.
bool ReadInt(const json& value, const std::string& path, Problems& problems, int32_t& out) {
  if (value.is_number_integer()) {  // signed and unsigned
    const bool fits = value.is_number_unsigned()
                          ? value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                          : value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                value.get<int64_t>() <= std::numeric_limits<int32_t>::max();
    if (fits) {
      out = static_cast<int32_t>(value.get<int64_t>());
      return true;
    }
    problems.push_back({path, "integer " + value.dump() + " is out of the 32-bit range"});
    return false;
  }
  problems.push_back({path, "expected an integer, found " + Describe(value)});
  return false;
}

bool ReadFloat(const json& value, const std::string& path, Problems& problems, float& out) {
  if (!value.is_number()) {
    problems.push_back({path, "expected a number, found " + Describe(value)});
    return false;
  }
  const double number = value.get<double>();
  if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
    problems.push_back({path, "number " + value.dump() + " is out of the float range"});
    return false;
  }
  out = static_cast<float>(number);
  return true;
}

template <NamedEnum E>
bool ReadEnum(const json& value, const std::string& path, Problems& problems, E& out) {
  if (!value.is_string()) {
    problems.push_back(
        {path, "expected a " + std::string(EnumTraits<E>::typeName) + " name, found " + Describe(value)});
    return false;
  }
  const std::string& text = value.get_ref<const std::string&>();
  if (auto parsed = ParseEnum<E>(text)) {
    out = *parsed;
    return true;
  }
  problems.push_back({path, "unknown " + std::string(EnumTraits<E>::typeName) + " name \"" + text + "\""});
  return false;
}

template <typename T, typename ReadOne>
void ReadList(const json& value, const std::string& path, Problems& problems, std::vector<T>& out, ReadOne readOne) {
  if (!value.is_array()) {
    problems.push_back({path, "expected an array, found " + Describe(value)});
    return;
  }
  out.clear();
  out.reserve(value.size());
  for (size_t i = 0; i < value.size(); ++i) {
    T element{};
    readOne(value[i], IndexPath(path, i), problems, element);
    out.push_back(std::move(element));
  }
}

// Reads the fields of one JSON object by name; whatever key no field asked for is
// reported as unknown when the reader finishes.
class ObjectFields {
 public:
  ObjectFields(const json& object, std::string path, Problems& problems)
      : object_(object), path_(std::move(path)), problems_(problems) {}

  void Int(std::string_view key, int32_t& out) {
    if (const json* value = Take(key)) ReadInt(*value, KeyPath(path_, key), problems_, out);
  }
  void Float(std::string_view key, float& out) {
    if (const json* value = Take(key)) ReadFloat(*value, KeyPath(path_, key), problems_, out);
  }
  void IntList(std::string_view key, std::vector<int32_t>& out) {
    if (const json* value = Take(key)) ReadList(*value, KeyPath(path_, key), problems_, out, ReadInt);
  }
  void FloatList(std::string_view key, std::vector<float>& out) {
    if (const json* value = Take(key)) ReadList(*value, KeyPath(path_, key), problems_, out, ReadFloat);
  }
  template <NamedEnum E>
  void Enum(std::string_view key, E& out) {
    if (const json* value = Take(key)) ReadEnum(*value, KeyPath(path_, key), problems_, out);
  }
  template <typename R>
  void RecordList(std::string_view key, std::vector<R>& out);

  void ReportUnknownKeys() const {
    for (const auto& item : object_.items()) {
      if (!taken_.contains(item.key())) problems_.push_back({KeyPath(path_, item.key()), "unknown key"});
    }
  }

 private:
  const json* Take(std::string_view key) {
    taken_.insert(std::string(key));
    auto it = object_.find(key);
    if (it == object_.end()) {
      problems_.push_back({KeyPath(path_, key), "missing key"});
      return nullptr;
    }
    return &*it;
  }

  const json& object_;
  std::string path_;
  Problems& problems_;
  std::set<std::string, std::less<>> taken_;
};

// The fields of each record, in the record's order.
void Fields(ObjectFields& f, TD_Dice_ExtraBonusConfig& r) {
  f.Int("rangeIndex", r.rangeIndex);
  f.Int("needTargetStep", r.needTargetStep);
  f.Float("goldBonusRate", r.goldBonusRate);
  f.Float("cashBonusRate", r.cashBonusRate);
  f.Int("maxGoldBonus", r.maxGoldBonus);
  f.Int("minGoldBonus", r.minGoldBonus);
  f.Int("maxCashBonus", r.maxCashBonus);
  f.Int("minCashBonus", r.minCashBonus);
}

void Fields(ObjectFields& f, TD_Dice_SpecialPropsConfig& r) {
  f.Int("rangeIndex", r.rangeIndex);
  f.Int("maxGoldReward", r.maxGoldReward);
  f.Int("minGoldReward", r.minGoldReward);
  f.Int("maxCashReward", r.maxCashReward);
  f.Int("minCashReward", r.minCashReward);
  f.FloatList("goldMutiple", r.goldMutiple);
  f.FloatList("cashMutiple", r.cashMutiple);
}

void Fields(ObjectFields& f, TD_Dice_JackpotConfig& r) {
  f.Float("noRewardRate", r.noRewardRate);
  f.Float("goldRewardRate", r.goldRewardRate);
  f.Float("cashRewardRate", r.cashRewardRate);
  f.IntList("goldPool", r.goldPool);
  f.IntList("cashPool", r.cashPool);
  f.FloatList("mutiplePool", r.mutiplePool);
}

void Fields(ObjectFields& f, TD_Dice_BrickConfig& r) {
  f.Enum("brickType", r.brickType);
  f.Int("minRandomNum", r.minRandomNum);
  f.Int("maxRandomNum", r.maxRandomNum);
  f.Int("weight", r.weight);
  f.Int("maxCanGetValue", r.maxCanGetValue);
}

void Fields(ObjectFields& f, TD_Scratch_Config& r) {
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

void Fields(ObjectFields& f, TD_Slots_Config& r) {
  f.Enum("rewardType", r.rewardType);
  f.Int("weight", r.weight);
  f.IntList("rewardThisWhereIndex", r.rewardThisWhereIndex);
  f.Int("rewardPercentRangeMin", r.rewardPercentRangeMin);
  f.Int("rewardPercentRangeMax", r.rewardPercentRangeMax);
  f.Int("maxCanGetValue", r.maxCanGetValue);
}

void Fields(ObjectFields& f, TD_Wheel_Config& r) {
  f.Enum("rewardType", r.rewardType);
  f.Int("rewardNum", r.rewardNum);
  f.Int("weight", r.weight);
  f.Int("rewardThisWhereIndex", r.rewardThisWhereIndex);
  f.Int("maxCanGetValue", r.maxCanGetValue);
}

template <typename R>
void ReadRecord(const json& value, const std::string& path, Problems& problems, R& out) {
  if (!value.is_object()) {
    problems.push_back({path, "expected an object, found " + Describe(value)});
    return;
  }
  ObjectFields fields(value, path, problems);
  Fields(fields, out);
  fields.ReportUnknownKeys();
}

template <typename R>
void ObjectFields::RecordList(std::string_view key, std::vector<R>& out) {
  if (const json* value = Take(key)) ReadList(*value, KeyPath(path_, key), problems_, out, ReadRecord<R>);
}

void Fields(ObjectFields& f, TD_Config& c) {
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
  for (const TD_ConfigProblem& problem : problems) lines.push_back(file.string() + ": " + problem.ToString());
  return lines;
}

}  // namespace

TD_ConfigReadResult TD_ConfigReader::FromJson(const json& root) {
  TD_ConfigReadResult result;
  TD_Config config;
  ReadRecord(root, "$", result.problems, config);
  // Rules are only meaningful over fields that were all read; a broken shape
  // would show up a second time as rule breaks of default values.
  if (!result.problems.empty()) return result;
  result.problems = TD_ConfigRules::Check(config);
  result.config = std::move(config);
  return result;
}

TD_ConfigReadResult TD_ConfigReader::FromText(std::string_view text) {
  json root;
  try {
    root = json::parse(text.begin(), text.end());
  } catch (const json::parse_error& error) {
    TD_ConfigReadResult result;
    result.problems.push_back({"$", std::string("not JSON: ") + error.what()});
    return result;
  }
  return FromJson(root);
}

TD_ConfigReadResult TD_ConfigReader::FromFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::error_code ec;
  if (!in || std::filesystem::is_directory(file, ec)) {
    TD_ConfigReadResult result;
    result.problems.push_back({"$", "cannot read the file"});
    return result;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return FromText(text.str());
}

std::optional<TD_Config> TD_ConfigReader::LoadResource(std::string_view resourcePath) {
  engine::Resources* resources = engine::Context::Current().resources;
  if (!resources) {
    engine::Debug::LogError("Load TD_Config Error : no resources to load " + std::string(resourcePath) + " from.");
    return std::nullopt;
  }
  const json* root = resources->LoadJson(resourcePath);  // logs a missing or broken file itself
  if (!root) return std::nullopt;
  TD_ConfigReadResult result = FromJson(*root);
  const std::string file = resources->FileOf(resourcePath, ".json").string();
  for (const TD_ConfigProblem& problem : result.problems) {
    engine::Debug::LogError("Load TD_Config Error : " + file + ": " + problem.ToString());
  }
  return std::move(result.config);
}

std::vector<std::string> TD_ConfigReader::CheckFile(const std::filesystem::path& file) {
  return AsLines(file, FromFile(file).problems);
}

std::vector<std::string> CheckConfigFile(const std::filesystem::path& file) { return TD_ConfigReader::CheckFile(file); }

}  // namespace Tandory::GameConfig
