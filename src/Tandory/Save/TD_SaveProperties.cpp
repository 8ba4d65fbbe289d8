/*
 * Maps property names to the typed accessors of TD_SaveManager, with JSON on the outside. One
 * table, built at first use and constant from then on, holds a row per property: Get and Set find
 * the row by name and call the function stored in it, while Names and List walk the same table.
 * The conversion for an ordinary accessor is picked at compile time from its return or parameter
 * type. No property values are kept here; they are read from and written to TD_SaveManager.
 */
#include "Tandory/Save/TD_SaveProperties.h"

#include <functional>
#include <limits>

#include "Tandory/Save/TD_SaveManager.h"
#include "Tandory/TD_Shop_ItemType.h"
#include "engine/platform/ClosestName.h"

namespace Tandory::Save {

using nlohmann::json;

// One property: its name and JSON form, its getter and, unless read-only, its
// setter. `args` carries the token's kind and balance for "Token" and is ignored
// by the others. A setter checks the JSON form before it calls the store, so a
// wrong form changes nothing.
struct TD_SaveProperties::Row {
  // A view, not a copy: the text behind it must live as long as the table, which lasts until the
  // program ends.
  std::string_view name;
  std::string type;
  std::function<std::optional<json>(const json& args, std::string& error)> get;
  std::function<bool(const json& value, const json& args, std::string& error)> set;  // empty when read-only
};

namespace {

// Shortens the JSON text so that an error stays on one short line: a dump of 50 bytes becomes its
// first 37 plus three dots, 40 in all.
std::string Describe(const json& value) {
  std::string text = value.dump();
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

// Narrows without wrapping. The JSON library keeps signed and unsigned integers apart, and an
// unsigned number above the int64_t range would turn negative if read as signed, so that case is
// tested first in its own type. 2147483647 passes, 2147483648 gives nullopt, and so does 1.0,
// which is stored as a float.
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

// Returns false in every case, so a setter can fill `error` and refuse in a single return
// statement.
bool WrongForm(std::string_view name, std::string_view form, const json& value, std::string& error) {
  error = std::string(name) + " needs " + std::string(form) + ", got " + Describe(value);
  return false;
}

using IntArray = std::optional<std::vector<int32_t>>;

// The JSON forms, one per value type: how a value is written in a reply, and how
// a command's value is checked and read.
std::optional<json> ToJson(int32_t value) { return json(value); }
std::optional<json> ToJson(bool value) { return json(value); }
std::optional<json> ToJson(const std::string& value) { return json(value); }
std::optional<json> ToJson(const engine::DateTime& value) { return json(value.FormatIso()); }
// An empty list is written as [] and a missing one as null, so the two stay distinct in a reply.
std::optional<json> ToJson(const IntArray& value) { return value ? json(*value) : json(nullptr); }

// Left undefined on purpose: a setter whose parameter type has no specialization below fails to
// compile instead of being converted by some default rule.
template <typename T>
struct JsonForm;

template <>
struct JsonForm<int32_t> {
  static constexpr std::string_view kNeeds = "a 32-bit integer";
  static std::optional<int32_t> From(const json& value) { return ToInt32(value); }
};

template <>
struct JsonForm<bool> {
  static constexpr std::string_view kNeeds = "true or false";
  static std::optional<bool> From(const json& value) {
    if (!value.is_boolean()) return std::nullopt;
    return value.get<bool>();
  }
};

template <>
struct JsonForm<std::string_view> {
  static constexpr std::string_view kNeeds = "a string";
  static std::optional<std::string_view> From(const json& value) {
    if (!value.is_string()) return std::nullopt;
    // The view points into the string held by `value`, so it is valid only while that JSON value
    // lives and is unchanged. Setter uses it within the same call.
    return std::string_view(value.get_ref<const std::string&>());
  }
};

template <>
struct JsonForm<engine::DateTime> {
  static constexpr std::string_view kNeeds = "a local date like \"2026-03-01T10:00:00\"";
  static std::optional<engine::DateTime> From(const json& value) {
    if (!value.is_string()) return std::nullopt;
    return engine::DateTime::ParseIso(value.get_ref<const std::string&>());
  }
};

// Keyed by the reference type because Setter takes Param exactly as the accessor declares it,
// const and reference included.
template <>
struct JsonForm<const IntArray&> {
  static constexpr std::string_view kNeeds = "a list of integers or null";
  // No array is a value of its own: nullopt inside, so a refused form is the outer nullopt.
  static std::optional<IntArray> From(const json& value) {
    if (value.is_null()) return IntArray();
    if (!value.is_array()) return std::nullopt;
    std::vector<int32_t> values;
    // One bad element refuses the whole list: [1, 2.5, 3] gives nullopt, not a list of two.
    for (const json& element : value) {
      const auto number = ToInt32(element);
      if (!number) return std::nullopt;
      values.push_back(*number);
    }
    return IntArray(std::move(values));
  }
};

// The JSON form of each descriptor's values.
std::string TypeOf(const TD_IntProperty&) { return "int"; }
std::string TypeOf(const TD_BoolProperty&) { return "bool"; }
std::string TypeOf(const TD_TextProperty&) { return "string"; }
std::string TypeOf(const TD_DateProperty&) { return "date"; }
// A count of 9 gives "int[9]?", where the question mark says that null is accepted too.
std::string TypeOf(const TD_IntListProperty& list) { return "int[" + std::to_string(list.count) + "]?"; }

// The accessor's return type selects the ToJson overload. Arguments and `error` go unused, and the
// result always holds a value: a missing array is a JSON null inside the optional, not nullopt.
template <typename Value>
auto Getter(Value (*get)()) {
  return [get](const json&, std::string&) { return ToJson(get()); };
}

// Param is deduced from the accessor's signature and selects the JsonForm that checks the value.
// `name` is captured as a view, so it must outlive the returned function; the macro below passes a
// string literal.
template <typename Param>
auto Setter(std::string_view name, void (*set)(Param)) {
  return [name, set](const json& value, const json&, std::string& error) {
    const auto parsed = JsonForm<Param>::From(value);
    if (!parsed) return WrongForm(name, JsonForm<Param>::kNeeds, value, error);
    set(*parsed);
    // The accessor returns void, so true means that the form was right and the accessor ran, not
    // that the value was kept unchanged.
    return true;
  };
}

// The descriptor bound under `identifier` must carry that name, so a row's name is
// always the name of the accessors it calls.
template <typename Descriptor>
consteval const Descriptor& NamedAs(const Descriptor& descriptor, std::string_view identifier) {
  // Reaching a throw during constant evaluation is a compile error, so a mismatched pair stops the
  // build and nothing is checked at run time.
  if (descriptor.name != identifier) throw "the descriptor's name differs from the property it is bound to";
  return descriptor;
}

struct TokenArgs {
  TD_Shop_ItemType type;
  bool total;
};

// "token" is required and "total" is optional: {"token": "Diamond"} gives Diamond with total
// false.
std::optional<TokenArgs> ReadTokenArgs(const json& args, std::string& error) {
  // The object and key tests must come before the lookup, because operator[] on a const JSON value
  // may only be used with a key that exists.
  const json* token = args.is_object() && args.contains("token") ? &args["token"] : nullptr;
  std::optional<TD_Shop_ItemType> type;
  if (token && token->is_string()) type = ParseEnum<TD_Shop_ItemType>(token->get_ref<const std::string&>());
  // TypeNum belongs to the enum but is none of the five kinds listed in the message, so it is
  // refused even when the text parses.
  if (!type || *type == TD_Shop_ItemType::TypeNum) {
    error = "Token needs \"token\": one of Diamond, Dollar, Fruits, Lucky777, StarCoin";
    if (token) error += ", got " + Describe(*token);
    return std::nullopt;
  }
  bool total = false;
  // A token was found above, so `args` is known to be an object here. A number is no substitute
  // for a flag: "total": 1 is refused.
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

}  // namespace

using TDS = TD_SaveManager;

// A property with a descriptor of its own, bound to the getter and the setter that
// share its name; the descriptor gives the row its name and JSON form.
#define TD_SAVE_PROPERTY(Descriptor, Property)                                                    \
  (Row{NamedAs(TDS::Descriptor, #Property).name, TypeOf(TDS::Descriptor), Getter(&TDS::Property), \
       Setter(#Property, &TDS::Property)})

// A property that is only read, with the JSON form of its getter's value.
#define TD_SAVE_READ_ONLY(Type, Property) (Row{#Property, Type, Getter(&TDS::Property), {}})

const std::vector<TD_SaveProperties::Row>& TD_SaveProperties::Rows() {
  // A function-local static is initialized once, on the first call, even when threads race for it.
  // The vector is const, so the row pointers that Find returns stay valid.
  static const std::vector<Row> rows = [] {
    // The tokens: ten keys, one per kind and balance, picked by the command's arguments.
    Row token{TDS::Save_Token.name, "token",
              [](const json& args, std::string& error) -> std::optional<json> {
                const auto token = ReadTokenArgs(args, error);
                if (!token) return std::nullopt;
                return json(TDS::Get_Token_Num(token->type, token->total));
              },
              [](const json& value, const json& args, std::string& error) {
                // Both the arguments and the value are checked before Set_Token_Num runs. With
                // both wrong, the error is about the arguments.
                const auto token = ReadTokenArgs(args, error);
                if (!token) return false;
                const auto number = ToInt32(value);
                if (!number) return WrongForm(TDS::Save_Token.name, JsonForm<int32_t>::kNeeds, value, error);
                TDS::Set_Token_Num(token->type, token->total, *number);
                return true;
              }};

    // In the order of the save store's tables.
    return std::vector<Row>{
        TD_SAVE_PROPERTY(Save_Gold, Gold),
        TD_SAVE_PROPERTY(Save_RedDiamond, RedDiamond),
        std::move(token),
        TD_SAVE_PROPERTY(Save_MusicOn, MusicOn),
        TD_SAVE_PROPERTY(Save_SoundOn, SoundOn),
        TD_SAVE_PROPERTY(Save_PackB, PackB),
        TD_SAVE_PROPERTY(Save_Rateus, HasRateus),
        TD_SAVE_PROPERTY(Save_GuidDice, GuidDice),
        TD_SAVE_PROPERTY(Save_GuidScratch, GuidScratch),
        TD_SAVE_PROPERTY(Save_GuidSlots, GuidSlots),
        TD_SAVE_PROPERTY(Save_FirstCome, FirstCome),
        TD_SAVE_PROPERTY(Save_CurrentGamePanel, Current_GamePanel),
        TD_SAVE_PROPERTY(Save_CurrentBgIndex, CurrentBgIndex),
        TD_SAVE_PROPERTY(Save_DiceStep, DiceCurrentStep),
        TD_SAVE_PROPERTY(Save_DiceLife, DiceLife),
        TD_SAVE_PROPERTY(Save_DiceNextGiftTime, DiceNextGiftTime),
        TD_SAVE_PROPERTY(Save_DiceRewardEveryBrick, DiceRewardEveryBrick),
        TD_SAVE_PROPERTY(Save_DiceLastRevertEnergyDate, LastRevertEnergyDate),
        TD_SAVE_READ_ONLY("bool", Tomorrow),
        TD_SAVE_PROPERTY(Save_TodayExtraRewardTimes, TodayExtraRewardTimes),
        TD_SAVE_PROPERTY(Save_ScratchTicket, ScratchTickets),
        TD_SAVE_PROPERTY(Save_WheelTicket, WheelTickets),
        TD_SAVE_READ_ONLY(TypeOf(TDS::Save_CurrentSignDay), LastSignDay),
        TD_SAVE_PROPERTY(Save_LastSignDate, LastSignDate),
        TD_SAVE_PROPERTY(Save_SignState, SignState),
        TD_SAVE_PROPERTY(Save_ScratchTimes, ScratchedTimes),
        TD_SAVE_PROPERTY(Save_ScratchRewardCashNeedTime, ScratchRewardCashAsTimeIndex),
        TD_SAVE_PROPERTY(Save_ScratchCardIndexs, ScratchCardIndexs),
        TD_SAVE_PROPERTY(Save_ScratchTargetCardIndex, ScratchTargetCardIndex),
        TD_SAVE_PROPERTY(Save_ScratchCardRewardNum, ScratchCardRewardNum),
        TD_SAVE_PROPERTY(Save_ScratchCardRewardType, ScratchCardRewardType),
        TD_SAVE_PROPERTY(Save_ScratchBigPrizeNum, ScratchBigPrizeNum),
        TD_SAVE_PROPERTY(Save_ScratchUnlockPlayTimes, ScratchLockPlayTimesIndex),
        TD_SAVE_PROPERTY(Save_ScratchLockDate, ScratchLockDate),
        TD_SAVE_PROPERTY(Save_SlotsUnlockPlayTimes, SlotsLockPlayTimeIndex),
        TD_SAVE_PROPERTY(Save_SlotsLockDate, SlotsLockDate),
        TD_SAVE_PROPERTY(Save_WheelLockDate, WheelLastLockDate),
        TD_SAVE_PROPERTY(Save_WheelLastLockTimeIndex, WheelLockTimeIndex),
        TD_SAVE_PROPERTY(Save_DiceTotalPlayTimes, DiceTotalPlayTimes),
        TD_SAVE_PROPERTY(Save_ScratchTotalPlayTimes, ScratchTotalPlayTimes),
        TD_SAVE_PROPERTY(Save_SlotsTotalPlayTimes, SlotsTotalPlayTimes),
        TD_SAVE_PROPERTY(Save_WheelTotalPlayTimes, WheelTotalPlayTimes),
        TD_SAVE_PROPERTY(Save_OutWheelTotalPlayTimes, OutWheelTotalPlayTimes),
        TD_SAVE_READ_ONLY("int", TotalPlayTimes),
        TD_SAVE_PROPERTY(Save_Get777Times, Get777Times),
        TD_SAVE_PROPERTY(Save_GetFruitsTimes, GetFruitsTimes),
        TD_SAVE_PROPERTY(Save_GetAmazonTimes, GetStarcoinTimes),
    };
  }();
  return rows;
}

#undef TD_SAVE_PROPERTY
#undef TD_SAVE_READ_ONLY

// Names must match exactly, case included. On a null result `error` is already filled, so callers
// just return.
const TD_SaveProperties::Row* TD_SaveProperties::Find(std::string_view property, std::string& error) {
  for (const Row& row : Rows())
    if (row.name == property) return &row;
  error = engine::UnknownNameMessage("save property", property, Names());
  return nullptr;
}

// Passes an empty object as `args`, which suits every property but Token: that one fails here for
// lack of its "token" key.
std::optional<json> TD_SaveProperties::Get(std::string_view property, std::string& error) {
  return Get(property, json::object(), error);
}

std::optional<json> TD_SaveProperties::Get(std::string_view property, const json& args, std::string& error) {
  const Row* row = Find(property, error);
  if (!row) return std::nullopt;
  return row->get(args, error);
}

bool TD_SaveProperties::Set(std::string_view property, const json& value, std::string& error) {
  return Set(property, value, json::object(), error);
}

bool TD_SaveProperties::Set(std::string_view property, const json& value, const json& args, std::string& error) {
  const Row* row = Find(property, error);
  if (!row) return false;
  // An empty std::function marks a read-only row, and calling it would throw
  // std::bad_function_call, so this test has to come before the call below.
  if (!row->set) {
    error = "save property " + std::string(property) + " is read-only";
    return false;
  }
  return row->set(value, args, error);
}

// The vector is new on each call, but its views point at the same text as the table's rows.
std::vector<std::string_view> TD_SaveProperties::Names() {
  std::vector<std::string_view> names;
  for (const Row& row : Rows()) names.push_back(row.name);
  return names;
}

std::vector<TD_SaveProperties::Listing> TD_SaveProperties::List() {
  std::vector<Listing> listing;
  for (const Row& row : Rows()) listing.push_back({row.name, row.type});
  return listing;
}

}  // namespace Tandory::Save
