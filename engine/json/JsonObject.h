#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/json/JsonField.h"
#include "engine/json/JsonProblem.h"

namespace engine {

// Reads the fields of one JSON object by key and, at the end, reports every key
// that nothing asked for, so a misspelt field ("wieght") is an error instead of
// a silently ignored value. Each field comes with its path ("$.rows[3].weight").
// Refers to the object and the problem list without owning them.
class JsonObject {
 public:
  // When `value` is not an object: one problem at `path`, and a reader that finds nothing.
  JsonObject(const nlohmann::json& value, std::string path, JsonProblems& problems);

  // False when the value was not an object.
  bool valid() const { return object_ != nullptr; }
  const std::string& path() const { return path_; }
  bool Has(std::string_view key) const;

  // A required field: none and "missing key" at its path when absent.
  std::optional<JsonField> Field(std::string_view key);
  // An optional field: none, and no problem, when absent.
  std::optional<JsonField> Optional(std::string_view key);

  // "unknown key" at each key that neither Field nor Optional asked for, with
  // the closest asked-for key as a hint.
  void ReportUnknownKeys() const;

  // "$.parent" + "key" -> "$.parent.key"
  static std::string KeyPath(const std::string& parent, std::string_view key);

 private:
  const nlohmann::json* object_ = nullptr;
  std::string path_;
  JsonProblems* problems_;
  std::set<std::string, std::less<>> asked_;
};

}  // namespace engine
