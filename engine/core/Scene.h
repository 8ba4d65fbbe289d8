/*
 * Declares the owner of a scene's root objects, which also knows its name, build index and world.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class World;

// A loaded scene: it owns its root objects.
class Scene {
 public:
  Scene(World& world, std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  GameObject& CreateRoot(std::string name);
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  GameObject* FindRoot(std::string_view name) const;
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  World& world() const { return *world_; }

 private:
  // World needs the root list itself: it moves a root's ownership between scenes and empties the
  // list when it destroys a scene.
  friend class GameObject;
  friend class World;
  // Not owned; the world must outlive the scene.
  World* world_;
  std::string name_;
  // World gives -1 to the scene that holds objects kept across loads.
  int buildIndex_;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
