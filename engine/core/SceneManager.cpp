/*
 * Keeps the table of scene builders and passes on load requests. No scene is built here: a request
 * only stores an index, which World takes at the end of a frame.
 */
#include "engine/core/SceneManager.h"

#include "engine/platform/Context.h"
#include "engine/platform/Debug.h"

namespace engine {

void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
  // Registering an index again replaces its name and builder.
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
  // An unknown index is logged and leaves an earlier pending request in place; a valid one
  // overwrites it, so the last request in a frame wins.
  if (!scenes || !scenes->Has(buildIndex)) {
    Debug::LogError("LoadScene: no scene with build index " + std::to_string(buildIndex));
    return;
  }
  scenes->Request(buildIndex);
}

}  // namespace engine
