#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Tandory::Save {

// Reaches one TD_SaveManager property by its name, for the automation driver:
// reads go through the property's own getter and writes through its own setter,
// so every rule of the property (clamps, refills, stamps, flushes) applies.
// JSON forms: integers, booleans and strings as themselves, dates as local
// "YYYY-MM-DDTHH:MM:SS", arrays as lists of integers and "no array" as null.
//
// "Token" stands for Get_Token_Num / Set_Token_Num and takes its arguments from
// `args`, an object with "token" (a TD_Shop_ItemType name, Diamond..StarCoin) and
// "total" (boolean, false when left out); other keys of `args` are ignored, so the
// driver may pass its whole command. Properties without arguments ignore `args`.
//
// A failure gives nullopt / false, a one-line `error`, and changes nothing.
class TD_SaveProperties {
 public:
  TD_SaveProperties() = delete;

  static std::optional<nlohmann::json> Get(std::string_view property, std::string& error);
  static std::optional<nlohmann::json> Get(std::string_view property, const nlohmann::json& args, std::string& error);
  // Read-only properties (Tomorrow, LastSignDay, TotalPlayTimes) refuse.
  static bool Set(std::string_view property, const nlohmann::json& value, std::string& error);
  static bool Set(std::string_view property, const nlohmann::json& value, const nlohmann::json& args,
                  std::string& error);

  // Every property name, "Token" included, in the order of the save store's tables.
  static std::vector<std::string_view> Names();

  // A property and the JSON form of its value: "int", "bool", "string", "date"
  // (local "YYYY-MM-DDTHH:MM:SS"), "int[N]?" (a list of N integers, or null for no
  // array) and "token" (an int, addressed by "token" and "total").
  struct Listing {
    std::string_view name;
    std::string type;
  };
  // Every property, in the order of Names().
  static std::vector<Listing> List();

 private:
  struct Row;
  static const std::vector<Row>& Rows();
  static const Row* Find(std::string_view property, std::string& error);
};

}  // namespace Tandory::Save
