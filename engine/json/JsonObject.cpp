/*
 * Looks up keys in one JSON object and remembers each one asked for, so that a last pass can
 * report the rest. Field is built on Optional, so both leave that record; ReportUnknownKeys
 * belongs after all the reads, or it reports keys still to be read.
 */
#include "engine/json/JsonObject.h"

#include <vector>

#include "engine/platform/ClosestName.h"

namespace engine {

JsonObject::JsonObject(const nlohmann::json& value, std::string path, JsonProblems& problems)
    : path_(std::move(path)), problems_(&problems) {
  if (value.is_object())
    object_ = &value;
  else
    problems_->push_back({path_, "must be an object, found " + JsonConvert::Describe(value)});
}

std::string JsonObject::KeyPath(const std::string& parent, std::string_view key) {
  return parent + "." + std::string(key);
}

// Does not record the key: one that is only tested here still counts as unknown.
bool JsonObject::Has(std::string_view key) const { return object_ && object_->contains(key); }

std::optional<JsonField> JsonObject::Optional(std::string_view key) {
  if (!object_) return std::nullopt;
  // Recorded before the lookup, so that an absent "weight" can still be offered as the hint for a
  // misspelt "wieght".
  asked_.insert(std::string(key));
  auto it = object_->find(key);
  if (it == object_->end()) return std::nullopt;
  return JsonField(*it, KeyPath(path_, key), *problems_);
}

std::optional<JsonField> JsonObject::Field(std::string_view key) {
  if (!object_) return std::nullopt;
  std::optional<JsonField> field = Optional(key);
  if (!field) problems_->push_back({KeyPath(path_, key), "missing key"});
  return field;
}

void JsonObject::ReportUnknownKeys() const {
  if (!object_) return;
  const std::vector<std::string_view> known(asked_.begin(), asked_.end());
  for (const auto& item : object_->items()) {
    if (asked_.contains(item.key())) continue;
    std::string message = "unknown key";
    if (auto closest = ClosestName(item.key(), known)) message += "; did you mean \"" + std::string(*closest) + "\"?";
    problems_->push_back({KeyPath(path_, item.key()), std::move(message)});
  }
}

}  // namespace engine
