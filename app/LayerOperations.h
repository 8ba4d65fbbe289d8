#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace app {

// The arguments of one driver "call", read by position with their types checked.
class CallArgs {
 public:
  explicit CallArgs(const nlohmann::json& args) : args_(args) {}
  void ExpectCount(size_t n) const;
  bool Bool(size_t i) const;
  int32_t Int(size_t i) const;
  float Float(size_t i) const;
  std::string String(size_t i) const;

 private:
  const nlohmann::json& At(size_t i) const;
  const nlohmann::json& args_;
};

// The result of a call: its return value and the values of its out parameters, in order.
struct CallResult {
  nlohmann::json result;
  nlohmann::json out = nlohmann::json::array();
};

// Public operations of TD_Manager and TD_UIManager by name, for the driver.
class LayerOperations {
 public:
  using Operation = std::function<CallResult(const CallArgs&)>;

  LayerOperations();
  // Runs the named operation; throws the driver's error for an unknown name or wrong arguments.
  CallResult Call(std::string_view name, const nlohmann::json& args) const;

 private:
  void Add(std::string name, Operation op) { ops_[std::move(name)] = std::move(op); }
  std::map<std::string, Operation, std::less<>> ops_;
};

}  // namespace app
