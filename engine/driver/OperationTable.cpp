/*
 * Keeps the bound operations in one list in binding order and finds them by linear search. Call
 * goes through Resolve, which either yields an entry to invoke or throws a DriverError whose text
 * helps correct the request. Add relies on the same search to detect clashes before it stores an
 * entry.
 */
#include "engine/driver/OperationTable.h"

#include <algorithm>
#include <utility>

#include "engine/driver/DriverError.h"
#include "engine/platform/ClosestName.h"
#include "engine/platform/FailMacros.h"

namespace engine {

void OperationTable::Add(Entry entry) {
  ENGINE_ASSERT(!Find(entry.target, entry.name), "an operation is bound twice on one target");
  // Find with an empty target sees just the entries reachable without one, so the same name may
  // still exist on other targets.
  ENGINE_ASSERT(!entry.reachableWithoutTarget || !Find({}, entry.name),
                "two operations reachable without a target share a name");
  entries_.push_back(std::move(entry));
}

// Returns null when nothing matches. The pointer leads into entries_, so a later Add may
// invalidate it.
const OperationTable::Entry* OperationTable::Find(std::string_view target, std::string_view name) const {
  for (const Entry& entry : entries_) {
    const bool onTarget = target.empty() ? entry.reachableWithoutTarget : entry.target == target;
    if (onTarget && entry.name == name) return &entry;
  }
  return nullptr;
}

const OperationTable::Entry& OperationTable::Resolve(std::string_view target, std::string_view name) const {
  if (const Entry* entry = Find(target, name)) return *entry;
  std::vector<std::string_view> targets;
  std::vector<std::string_view> names;
  for (const Entry& entry : entries_) {
    if (std::find(targets.begin(), targets.end(), entry.target) == targets.end()) targets.push_back(entry.target);
    // The same filter as in Find, so the names suggested are ones this target could have reached.
    if (target.empty() ? entry.reachableWithoutTarget : entry.target == target) names.push_back(entry.name);
  }
  // Every entry has a name to collect, so an empty list means that no entry has this target: the
  // target is what is wrong, not the operation.
  if (!target.empty() && names.empty()) throw DriverError(UnknownNameMessage("target", target, targets));
  std::string message = UnknownNameMessage("operation", name, names);
  if (!target.empty()) message += " (target " + std::string(target) + ")";
  // The name may be right and the target wrong or missing.
  for (const Entry& entry : entries_) {
    // Names the first bound target with that operation: asking for "Price" without a target, when
    // just "Shop" has it and needs its target, adds "; target Shop has it".
    if (entry.name == name) {
      message += "; target " + entry.target + " has it";
      break;
    }
  }
  throw DriverError(message);
}

OperationReply OperationTable::Call(std::string_view target, std::string_view name, const nlohmann::json& args) const {
  return Resolve(target, name).invoke(args);
}

nlohmann::json OperationTable::Listing() const {
  nlohmann::json list = nlohmann::json::array();
  for (const Entry& entry : entries_) {
    list.push_back({{"name", entry.name},
                    {"target", entry.target},
                    {"params", entry.signature.params},
                    {"out", entry.signature.out},
                    {"result", entry.signature.result}});
  }
  return list;
}

}  // namespace engine
