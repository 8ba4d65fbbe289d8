/*
 * Answers lookups from the ordered factory map: names come out sorted, as views of the map's own
 * keys that last as long as their entries.
 */
#include "engine/assets/ComponentRegistry.h"

namespace engine {

const ComponentRegistry::Factory* ComponentRegistry::Find(std::string_view type) const {
  auto it = factories_.find(type);
  return it == factories_.end() ? nullptr : &it->second;
}

std::vector<std::string_view> ComponentRegistry::Names() const {
  std::vector<std::string_view> names;
  names.reserve(factories_.size());
  for (const auto& entry : factories_) names.push_back(entry.first);
  return names;
}

}  // namespace engine
