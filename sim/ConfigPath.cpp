/*
 * Changes one existing value in a JSON configuration, found by a textual path. Parse splits the
 * text once into keys and indexes, and Set follows those steps down from the document's root, so
 * one parsed path can serve several documents. Set writes only after the whole walk and the kind
 * check have passed: a failure leaves the document as it was and puts the reason in why.
 */
#include "sim/ConfigPath.h"

#include <string_view>

#include "engine/json/JsonConvert.h"
#include "engine/platform/ClosestName.h"

namespace sim {

namespace {

using nlohmann::json;

// The kind a value must keep: a whole number stays whole, a fraction may take any number.
bool SameKind(const json& was, const json& value) {
  // True for nlohmann's signed and unsigned integers alike, which type() would tell apart, so 5
  // can give way to -5. It has to come before is_number, which holds for integers too.
  if (was.is_number_integer()) {
    std::string why;
    return value.is_number() && engine::JsonConvert::Int64(value, why).has_value();
  }
  if (was.is_number()) return value.is_number();
  return was.type() == value.type();
}

std::string KindOf(const json& was) {
  if (was.is_number_integer()) return "a whole number";
  if (was.is_number()) return "a number";
  if (was.is_string()) return "a string";
  if (was.is_boolean()) return "true or false";
  if (was.is_array()) return "an array";
  if (was.is_object()) return "an object";
  return "null";
}

}  // namespace

std::optional<ConfigPath> ConfigPath::Parse(const std::string& text, std::string& why) {
  ConfigPath path;
  path.text_ = text;
  if (!text.starts_with("$")) {
    why = "a path starts with \"$\", as config check prints it (\"$.TD_Slots_Configs[0].weight\")";
    return std::nullopt;
  }
  // Each pass starts on the "." or "[" that opens a step: "$.a[2].b" gives "a", 2 and "b".
  size_t at = 1;
  while (at < text.size()) {
    if (text[at] == '.') {
      const size_t end = text.find_first_of(".[", at + 1);
      const std::string key = text.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
      if (key.empty()) {
        why = "an empty key at character " + std::to_string(at + 1);
        return std::nullopt;
      }
      path.steps_.emplace_back(key);
      at = end == std::string::npos ? text.size() : end;
    } else if (text[at] == '[') {
      const size_t end = text.find(']', at);
      const std::string digits = end == std::string::npos ? "" : text.substr(at + 1, end - at - 1);
      // An unclosed bracket arrives here as empty digits. The limit of nine digits keeps stoul
      // from throwing on a number out of range.
      if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) {
        why = "an index in brackets is a whole number, at character " + std::to_string(at + 1);
        return std::nullopt;
      }
      path.steps_.emplace_back(static_cast<size_t>(std::stoul(digits)));
      at = end + 1;
    } else {
      why = "\".\" or \"[\" expected at character " + std::to_string(at + 1);
      return std::nullopt;
    }
  }
  // A bare "$" would point at the root, and Set would then replace the whole document.
  if (path.steps_.empty()) {
    why = "the path names no field";
    return std::nullopt;
  }
  return path;
}

bool ConfigPath::Set(json& document, const json& value, std::string& why) const {
  json* at = &document;
  std::string where = "$";
  for (const Step& step : steps_) {
    if (const std::string* key = std::get_if<std::string>(&step)) {
      // contains is asked first because operator[] adds a missing key as null.
      if (!at->is_object() || !at->contains(*key)) {
        std::vector<std::string_view> keys;
        if (at->is_object())
          for (const auto& item : at->items()) keys.push_back(item.key());
        why = "the configuration has no field " + where + "." + *key;
        if (auto closest = engine::ClosestName(*key, keys)) why += "; did you mean \"" + std::string(*closest) + "\"?";
        return false;
      }
      at = &(*at)[*key];
      where += "." + *key;
    } else {
      const size_t index = std::get<size_t>(step);
      if (!at->is_array() || index >= at->size()) {
        why = "the configuration has no element " + where + "[" + std::to_string(index) + "]" +
              (at->is_array() ? " (it holds " + std::to_string(at->size()) + ")" : "");
        return false;
      }
      at = &(*at)[index];
      where += "[" + std::to_string(index) + "]";
    }
  }
  // Passing this check also means that Int64 below has a value to dereference.
  if (!SameKind(*at, value)) {
    why = "must be " + KindOf(*at) + " as in the configuration, found " + engine::JsonConvert::Describe(value);
    return false;
  }
  // 600.0 for a whole number is written back as 600.
  std::string unused;
  *at = at->is_number_integer() ? json(*engine::JsonConvert::Int64(value, unused)) : value;
  return true;
}

}  // namespace sim
