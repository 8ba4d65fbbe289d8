#include "engine/assets/Bindings.h"

namespace engine {

GameObject* Bindings::Find(std::string_view name) const {
  for (GameObject* root : scope_) {
    if (root->name() == name) return root;
    if (GameObject* found = root->FindDescendant(name)) return found;
  }
  return nullptr;
}

void Bindings::Fail(std::string message) {
  if (error_.empty()) error_ = "prefab " + prefab_ + ": " + message;
}

}  // namespace engine
