/*
 * Steps from one JSON value into its children, giving each the longer path and the same problem
 * list, so a failure deep in a document lands in one list with its full location.
 */
#include "engine/json/JsonField.h"

#include "engine/json/JsonObject.h"
#include "engine/platform/ClosestName.h"

namespace engine {

std::optional<std::vector<JsonField>> JsonField::Elements() const {
  if (!value_->is_array()) {
    Problem("must be an array, found " + JsonConvert::Describe(*value_));
    return std::nullopt;
  }
  std::vector<JsonField> elements;
  elements.reserve(value_->size());
  // With path_ "$.rows", the element at i = 3 gets "$.rows[3]". An empty array gives an empty
  // vector, not none.
  for (size_t i = 0; i < value_->size(); ++i)
    elements.emplace_back((*value_)[i], path_ + "[" + std::to_string(i) + "]", *problems_);
  return elements;
}

JsonObject JsonField::Object() const { return JsonObject(*value_, path_, *problems_); }

std::string JsonField::UnknownNameMessage(std::string_view what, std::string_view name,
                                          const std::vector<std::string_view>& names) {
  std::string message = "unknown " + std::string(what) + " \"" + std::string(name) + "\"";
  if (auto closest = ClosestName(name, names)) message += "; did you mean \"" + std::string(*closest) + "\"?";
  return message;
}

}  // namespace engine
