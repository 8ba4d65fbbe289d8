#pragma once

#include "engine/core/Behaviour.h"

namespace Tandory {

// The entry scene's loader: before its first frame it loads the game scene
// (build index 1), which replaces the entry scene.
class LoadScece : public engine::Behaviour {
 public:
  static constexpr int GameSceneBuildIndex = 1;

 protected:
  void Start() override;
};

}  // namespace Tandory
