/*
 * Creates, finds and releases the root objects of a scene. The list owns them, so the references
 * and pointers handed out last only as long as the root itself.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(World& world, std::string name, int buildIndex)
    : world_(&world), name_(std::move(name)), buildIndex_(buildIndex) {}

// Roots go one by one from the back of the list.
Scene::~Scene() {
  while (!roots_.empty()) roots_.pop_back();
}

GameObject& Scene::CreateRoot(std::string name) {
  roots_.push_back(std::make_unique<GameObject>(*world_, *this, std::move(name)));
  return *roots_.back();
}

GameObject* Scene::FindRoot(std::string_view name) const {
  // With duplicate names the first in list order wins.
  for (auto& root : roots_)
    if (root->name() == name) return root.get();
  return nullptr;
}

}  // namespace engine
