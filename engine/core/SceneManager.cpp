/*
 * Keeps scene names and builders by build index; the static load call finds the current context's
 * manager and leaves a request there, building nothing itself.
 */
#include "engine/core/SceneManager.h"

#include "engine/platform/Context.h"
#include "engine/platform/FailMacros.h"

namespace engine {

// Registering an index twice replaces its name and builder in place, so pointers from NameOf and
// BuilderOf then show the new ones.
void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
  builds_[buildIndex] = Build{std::move(name), std::move(builder)};
}

const std::string* SceneManager::NameOf(int buildIndex) const {
  auto it = builds_.find(buildIndex);
  return it == builds_.end() ? nullptr : &it->second.name;
}

const SceneManager::Builder* SceneManager::BuilderOf(int buildIndex) const {
  auto it = builds_.find(buildIndex);
  return it == builds_.end() ? nullptr : &it->second.builder;
}

void SceneManager::LoadScene(int buildIndex) {
  SceneManager* scenes = Context::Current().scenes;
  ENGINE_FAIL_COND_MSG(!scenes || !scenes->Has(buildIndex),
                       "LoadScene: no scene with build index " + std::to_string(buildIndex));
  scenes->Request(buildIndex);
}

}  // namespace engine
