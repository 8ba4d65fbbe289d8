#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/platform/FileWatcher.h"

namespace engine {
class World;
}  // namespace engine

namespace app {

class ConfigWatchOverlay;

// Live tuning (`play --config FILE --watch`): the configuration file is looked
// at every few frames, and each version of it that has settled is read and
// checked as `config check` checks it. One that passes is taken by the manager
// at once, so the next draw uses it: one line in the log, and a toast names the
// file. One that does not, a file that is gone and one that is not JSON (caught
// half-written, say) are not taken: the game goes on with the configuration it
// has, one line in the log, and the overlay's card says what is wrong.
class ConfigWatch final : public engine::Behaviour {
 public:
  // Puts the watch and its overlay on a root of their own, drawn over every
  // other and kept across scene loads. Call after the world has launched (and
  // after anything else that installs an overlay, which this one covers).
  // Returns the watch, or null (one line logged) when the world has no scene.
  static ConfigWatch* Install(engine::World& world, const std::filesystem::path& file,
                              int32_t framesPerLook = engine::FileWatcher::DefaultFramesPerLook);

  ConfigWatchOverlay* overlay() const { return overlay_.get(); }

 protected:
  void Update() override;

 private:
  void Check();
  void TellGone();

  std::optional<engine::FileWatcher> watcher_;
  engine::Weak<ConfigWatchOverlay> overlay_;  // on the same object
};

}  // namespace app
