#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace sim {

// A place in a configuration as `tandory config check` names it:
// "$.TD_Slots_Configs[0].weight", a key after each dot and an index in brackets.
class ConfigPath {
 public:
  // None, with `why` set, when the text is no such path.
  static std::optional<ConfigPath> Parse(const std::string& text, std::string& why);

  // Puts `value` where the path points in `document`. The place must already be
  // there, and the value must be of its kind (a whole number for a whole
  // number, any number for a fraction, text for text, and so on): a change
  // replaces a value, it never adds a field. False, with `why` set, otherwise.
  bool Set(nlohmann::json& document, const nlohmann::json& value, std::string& why) const;

  const std::string& text() const { return text_; }

 private:
  using Step = std::variant<std::string, size_t>;  // a key or an index

  std::string text_;
  std::vector<Step> steps_;
};

}  // namespace sim
