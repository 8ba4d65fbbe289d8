/*
 * Looks a name up in the owner and below it, then root by root through the scope; the first match
 * wins, and the first failure's message stays.
 */
#include "engine/assets/Bindings.h"

namespace engine {

GameObject* Bindings::Find(std::string_view name) const {
  if (owner_) {
    if (owner_->name() == name) return owner_;
    if (GameObject* found = owner_->FindDescendant(name)) return found;
  }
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
