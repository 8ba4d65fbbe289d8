#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// What a call answers: the return value (null for none) and the values of the
// out parameters, in order.
struct OperationReply {
  nlohmann::json result;
  nlohmann::json out = nlohmann::json::array();
};

// The types of an operation as DriverValue names them: the parameters passed
// in "args", the out parameters that come back in "out", and the result ("void" for none).
struct OperationSignature {
  std::vector<std::string> params;
  std::vector<std::string> out;
  std::string result;
};

// Operations callable by name from the driver, each on a target: the name of
// the object it runs on. Operations of the targets marked "without target" are
// also reached by their name alone, so their names are unique among them.
// Filled by OperationBinder; the table knows nothing of the objects behind it.
class OperationTable {
 public:
  using Invoke = std::function<OperationReply(const nlohmann::json& args)>;

  struct Entry {
    std::string target;
    std::string name;
    OperationSignature signature;
    Invoke invoke;
    bool reachableWithoutTarget = false;
  };

  void Add(Entry entry);

  // Runs the operation; `target` empty means one of the operations reachable
  // without a target. Throws DriverError for an unknown target or operation
  // (with the closest known name), wrong arguments, or a target that is not there.
  OperationReply Call(std::string_view target, std::string_view name, const nlohmann::json& args) const;

  const std::vector<Entry>& entries() const { return entries_; }
  const Entry* Find(std::string_view target, std::string_view name) const;
  // [{"name","target","params","out","result"}...] in the order of binding.
  nlohmann::json Listing() const;

 private:
  const Entry& Resolve(std::string_view target, std::string_view name) const;

  std::vector<Entry> entries_;
};

}  // namespace engine
