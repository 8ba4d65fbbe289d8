#include "Tandory/Save/TD_SaveProperties.h"

#include <functional>
#include <limits>

#include "Tandory/Save/TD_SaveManager.h"
#include "Tandory/TD_Shop_ItemType.h"

namespace Tandory::Save {

using nlohmann::json;

namespace {

// One property: its name, its getter and, unless read-only, its setter. A
// setter checks the JSON form before it calls the store, so a wrong form changes nothing.
struct Property {
  std::string_view name;
  std::function<json()> get;
  std::function<bool(const json&, std::string&)> set;  // empty when read-only
};

std::string Describe(const json& value) {
  std::string text = value.dump();
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

std::optional<int32_t> ToInt32(const json& value) {
  if (!value.is_number_integer()) return std::nullopt;
  if (value.is_number_unsigned()) {
    const auto number = value.get<uint64_t>();
    if (number > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
    return static_cast<int32_t>(number);
  }
  const auto number = value.get<int64_t>();
  if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int32_t>(number);
}

bool WrongForm(std::string_view name, std::string_view form, const json& value, std::string& error) {
  error = std::string(name) + " needs " + std::string(form) + ", got " + Describe(value);
  return false;
}

Property IntProperty(std::string_view name, int32_t (*get)(), void (*set)(int32_t) = nullptr) {
  Property p{name, [get] { return json(get()); }, {}};
  if (set)
    p.set = [name, set](const json& value, std::string& error) {
      const auto number = ToInt32(value);
      if (!number) return WrongForm(name, "a 32-bit integer", value, error);
      set(*number);
      return true;
    };
  return p;
}

Property BoolProperty(std::string_view name, bool (*get)(), void (*set)(bool) = nullptr) {
  Property p{name, [get] { return json(get()); }, {}};
  if (set)
    p.set = [name, set](const json& value, std::string& error) {
      if (!value.is_boolean()) return WrongForm(name, "true or false", value, error);
      set(value.get<bool>());
      return true;
    };
  return p;
}

Property StringProperty(std::string_view name, std::string (*get)(), void (*set)(std::string_view)) {
  return {name, [get] { return json(get()); },
          [name, set](const json& value, std::string& error) {
            if (!value.is_string()) return WrongForm(name, "a string", value, error);
            set(value.get_ref<const std::string&>());
            return true;
          }};
}

Property DateProperty(std::string_view name, engine::DateTime (*get)(), void (*set)(engine::DateTime)) {
  return {name, [get] { return json(get().FormatIso()); },
          [name, set](const json& value, std::string& error) {
            const auto date =
                value.is_string() ? engine::DateTime::ParseIso(value.get_ref<const std::string&>()) : std::nullopt;
            if (!date) return WrongForm(name, "a local date like \"2026-03-01T10:00:00\"", value, error);
            set(*date);
            return true;
          }};
}

using IntArray = std::optional<std::vector<int32_t>>;

Property ArrayProperty(std::string_view name, IntArray (*get)(), void (*set)(const IntArray&)) {
  return {name,
          [get] {
            const IntArray values = get();
            return values ? json(*values) : json(nullptr);
          },
          [name, set](const json& value, std::string& error) {
            if (value.is_null()) {
              set(std::nullopt);
              return true;
            }
            if (!value.is_array()) return WrongForm(name, "a list of integers or null", value, error);
            std::vector<int32_t> values;
            for (const json& element : value) {
              const auto number = ToInt32(element);
              if (!number) return WrongForm(name, "a list of integers or null", value, error);
              values.push_back(*number);
            }
            set(values);
            return true;
          }};
}

using TDS = TD_SaveManager;

const std::vector<Property>& Table() {
  static const std::vector<Property> table = {
      IntProperty("Gold", &TDS::Gold, &TDS::Gold),
      IntProperty("RedDiamond", &TDS::RedDiamond, &TDS::RedDiamond),
      BoolProperty("MusicOn", &TDS::MusicOn, &TDS::MusicOn),
      BoolProperty("SoundOn", &TDS::SoundOn, &TDS::SoundOn),
      BoolProperty("PackB", &TDS::PackB, &TDS::PackB),
      BoolProperty("HasRateus", &TDS::HasRateus, &TDS::HasRateus),
      BoolProperty("GuidDice", &TDS::GuidDice, &TDS::GuidDice),
      BoolProperty("GuidScratch", &TDS::GuidScratch, &TDS::GuidScratch),
      BoolProperty("GuidSlots", &TDS::GuidSlots, &TDS::GuidSlots),
      BoolProperty("FirstCome", &TDS::FirstCome, &TDS::FirstCome),
      IntProperty("Current_GamePanel", &TDS::Current_GamePanel, &TDS::Current_GamePanel),
      IntProperty("CurrentBgIndex", &TDS::CurrentBgIndex, &TDS::CurrentBgIndex),
      IntProperty("DiceCurrentStep", &TDS::DiceCurrentStep, &TDS::DiceCurrentStep),
      IntProperty("DiceLife", &TDS::DiceLife, &TDS::DiceLife),
      IntProperty("DiceNextGiftTime", &TDS::DiceNextGiftTime, &TDS::DiceNextGiftTime),
      ArrayProperty("DiceRewardEveryBrick", &TDS::DiceRewardEveryBrick, &TDS::DiceRewardEveryBrick),
      DateProperty("LastRevertEnergyDate", &TDS::LastRevertEnergyDate, &TDS::LastRevertEnergyDate),
      BoolProperty("Tomorrow", &TDS::Tomorrow),
      IntProperty("TodayExtraRewardTimes", &TDS::TodayExtraRewardTimes, &TDS::TodayExtraRewardTimes),
      IntProperty("ScratchTickets", &TDS::ScratchTickets, &TDS::ScratchTickets),
      IntProperty("WheelTickets", &TDS::WheelTickets, &TDS::WheelTickets),
      IntProperty("LastSignDay", &TDS::LastSignDay),
      DateProperty("LastSignDate", &TDS::LastSignDate, &TDS::LastSignDate),
      StringProperty("SignState", &TDS::SignState, &TDS::SignState),
      IntProperty("ScratchedTimes", &TDS::ScratchedTimes, &TDS::ScratchedTimes),
      IntProperty("ScratchRewardCashAsTimeIndex", &TDS::ScratchRewardCashAsTimeIndex,
                  &TDS::ScratchRewardCashAsTimeIndex),
      ArrayProperty("ScratchCardIndexs", &TDS::ScratchCardIndexs, &TDS::ScratchCardIndexs),
      IntProperty("ScratchTargetCardIndex", &TDS::ScratchTargetCardIndex, &TDS::ScratchTargetCardIndex),
      IntProperty("ScratchCardRewardNum", &TDS::ScratchCardRewardNum, &TDS::ScratchCardRewardNum),
      IntProperty("ScratchCardRewardType", &TDS::ScratchCardRewardType, &TDS::ScratchCardRewardType),
      IntProperty("ScratchBigPrizeNum", &TDS::ScratchBigPrizeNum, &TDS::ScratchBigPrizeNum),
      IntProperty("ScratchLockPlayTimesIndex", &TDS::ScratchLockPlayTimesIndex, &TDS::ScratchLockPlayTimesIndex),
      DateProperty("ScratchLockDate", &TDS::ScratchLockDate, &TDS::ScratchLockDate),
      IntProperty("SlotsLockPlayTimeIndex", &TDS::SlotsLockPlayTimeIndex, &TDS::SlotsLockPlayTimeIndex),
      DateProperty("SlotsLockDate", &TDS::SlotsLockDate, &TDS::SlotsLockDate),
      DateProperty("WheelLastLockDate", &TDS::WheelLastLockDate, &TDS::WheelLastLockDate),
      IntProperty("WheelLockTimeIndex", &TDS::WheelLockTimeIndex, &TDS::WheelLockTimeIndex),
      IntProperty("DiceTotalPlayTimes", &TDS::DiceTotalPlayTimes, &TDS::DiceTotalPlayTimes),
      IntProperty("ScratchTotalPlayTimes", &TDS::ScratchTotalPlayTimes, &TDS::ScratchTotalPlayTimes),
      IntProperty("SlotsTotalPlayTimes", &TDS::SlotsTotalPlayTimes, &TDS::SlotsTotalPlayTimes),
      IntProperty("WheelTotalPlayTimes", &TDS::WheelTotalPlayTimes, &TDS::WheelTotalPlayTimes),
      IntProperty("OutWheelTotalPlayTimes", &TDS::OutWheelTotalPlayTimes, &TDS::OutWheelTotalPlayTimes),
      IntProperty("TotalPlayTimes", &TDS::TotalPlayTimes),
      IntProperty("Get777Times", &TDS::Get777Times, &TDS::Get777Times),
      IntProperty("GetFruitsTimes", &TDS::GetFruitsTimes, &TDS::GetFruitsTimes),
      IntProperty("GetStarcoinTimes", &TDS::GetStarcoinTimes, &TDS::GetStarcoinTimes),
  };
  return table;
}

constexpr std::string_view kToken = "Token";

const Property* Find(std::string_view name) {
  for (const Property& p : Table())
    if (p.name == name) return &p;
  return nullptr;
}

struct TokenArgs {
  TD_Shop_ItemType type;
  bool total;
};

std::optional<TokenArgs> ReadTokenArgs(const json& args, std::string& error) {
  const json* token = args.is_object() && args.contains("token") ? &args["token"] : nullptr;
  std::optional<TD_Shop_ItemType> type;
  if (token && token->is_string()) type = ParseEnum<TD_Shop_ItemType>(token->get_ref<const std::string&>());
  if (!type || *type == TD_Shop_ItemType::TypeNum) {
    error = "Token needs \"token\": one of Diamond, Dollar, Fruits, Lucky777, StarCoin";
    if (token) error += ", got " + Describe(*token);
    return std::nullopt;
  }
  bool total = false;
  if (args.contains("total")) {
    const json& flag = args["total"];
    if (!flag.is_boolean()) {
      error = "Token needs \"total\": true or false, got " + Describe(flag);
      return std::nullopt;
    }
    total = flag.get<bool>();
  }
  return TokenArgs{*type, total};
}

std::string Unknown(std::string_view property) { return "unknown save property " + std::string(property); }

}  // namespace

std::optional<json> TD_SaveProperties::Get(std::string_view property, std::string& error) {
  return Get(property, json::object(), error);
}

std::optional<json> TD_SaveProperties::Get(std::string_view property, const json& args, std::string& error) {
  if (property == kToken) {
    const auto token = ReadTokenArgs(args, error);
    if (!token) return std::nullopt;
    return json(TD_SaveManager::Get_Token_Num(token->type, token->total));
  }
  const Property* p = Find(property);
  if (!p) {
    error = Unknown(property);
    return std::nullopt;
  }
  return p->get();
}

bool TD_SaveProperties::Set(std::string_view property, const json& value, std::string& error) {
  return Set(property, value, json::object(), error);
}

bool TD_SaveProperties::Set(std::string_view property, const json& value, const json& args, std::string& error) {
  if (property == kToken) {
    const auto token = ReadTokenArgs(args, error);
    if (!token) return false;
    const auto number = ToInt32(value);
    if (!number) return WrongForm(kToken, "a 32-bit integer", value, error);
    TD_SaveManager::Set_Token_Num(token->type, token->total, *number);
    return true;
  }
  const Property* p = Find(property);
  if (!p) {
    error = Unknown(property);
    return false;
  }
  if (!p->set) {
    error = "save property " + std::string(property) + " is read-only";
    return false;
  }
  return p->set(value, error);
}

std::vector<std::string_view> TD_SaveProperties::Names() {
  std::vector<std::string_view> names;
  for (const Property& p : Table()) {
    names.push_back(p.name);
    if (p.name == "RedDiamond") names.push_back(kToken);  // the tokens follow the currencies
  }
  return names;
}

}  // namespace Tandory::Save
