#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json/JsonConvert.h"
#include "engine/json/JsonProblem.h"

namespace engine {

class JsonObject;

// One value of a JSON document together with its path from the root ("$",
// "$.rows[3].weight"). A typed read gives the value, or none after adding one
// problem at that path to the list the field reports to; the rules are those
// of JsonConvert. The field refers to the value and the list without owning
// them; both must outlive it.
//
//   engine::JsonProblems problems;
//   engine::JsonField arg(args[0], "args[0]", problems);
//   if (std::optional<int32_t> n = arg.Int32()) Use(*n);
//   else Refuse(problems.back().ToString());   // "args[0]: must be a whole number, found 2.5"
class JsonField {
 public:
  JsonField(const nlohmann::json& value, std::string path, JsonProblems& problems)
      : value_(&value), path_(std::move(path)), problems_(&problems) {}

  const nlohmann::json& value() const { return *value_; }
  const std::string& path() const { return path_; }
  // The list this field (and every field read from it) reports to.
  JsonProblems& problems() const { return *problems_; }

  std::optional<int32_t> Int32() const { return Read(JsonConvert::Int32); }
  std::optional<int64_t> Int64() const { return Read(JsonConvert::Int64); }
  std::optional<float> Float() const { return Read(JsonConvert::Float); }
  std::optional<double> Double() const { return Read(JsonConvert::Double); }
  std::optional<bool> Bool() const { return Read(JsonConvert::Bool); }
  std::optional<std::string> String() const { return Read(JsonConvert::String); }

  // An enumeration value by its exact name: `parse` maps a name to the value
  // or none; `names` (all valid names) serve the "did you mean" hint.
  template <typename E, typename Parse>
  std::optional<E> Enum(std::string_view typeName, Parse&& parse, const std::vector<std::string_view>& names) const {
    if (!value_->is_string()) {
      Problem("must be a " + std::string(typeName) + " name, found " + JsonConvert::Describe(*value_));
      return std::nullopt;
    }
    const std::string& name = value_->get_ref<const std::string&>();
    if (std::optional<E> parsed = parse(name)) return parsed;
    Problem(UnknownNameMessage(std::string(typeName) + " name", name, names));
    return std::nullopt;
  }

  // The elements of an array, each with its own path; none and one problem when
  // the value is not an array.
  std::optional<std::vector<JsonField>> Elements() const;
  // The fields of an object; when the value is not an object, one problem and a
  // reader that finds nothing.
  JsonObject Object() const;

  // Adds a problem at this field's path (for rules the caller checks itself).
  void Problem(std::string message) const { problems_->push_back({path_, std::move(message)}); }

  // "unknown <what> "x"", with "; did you mean "y"?" when one of `names` is close.
  static std::string UnknownNameMessage(std::string_view what, std::string_view name,
                                        const std::vector<std::string_view>& names);

 private:
  template <typename T>
  std::optional<T> Read(std::optional<T> (*convert)(const nlohmann::json&, std::string&)) const {
    std::string why;
    std::optional<T> result = convert(*value_, why);
    if (!result) Problem(std::move(why));
    return result;
  }

  const nlohmann::json* value_;
  std::string path_;
  JsonProblems* problems_;
};

}  // namespace engine
