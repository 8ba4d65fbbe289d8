#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace engine {

class Scene;

// The scenes of the build, by build index. A scene is made by its builder,
// which creates its objects; loading replaces the loaded scene at the end of
// the current frame (objects marked to survive loads stay).
class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  void Register(int buildIndex, std::string name, Builder builder);
  bool Has(int buildIndex) const { return builds_.count(buildIndex) != 0; }
  const std::string* NameOf(int buildIndex) const;
  const Builder* BuilderOf(int buildIndex) const;

  // Asks for the scene to be loaded at the end of this frame.
  void Request(int buildIndex) { pending_ = buildIndex; }
  std::optional<int> TakePending() { return std::exchange(pending_, std::nullopt); }

  // Requests a load in the current world.
  static void LoadScene(int buildIndex);

 private:
  struct Build {
    std::string name;
    Builder builder;
  };
  std::map<int, Build> builds_;
  std::optional<int> pending_;
};

}  // namespace engine
