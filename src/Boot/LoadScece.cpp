/*
 * Loads the game scene by its build index on start.
 */
#include "Boot/LoadScece.h"

#include "engine/core/SceneManager.h"

namespace Tandory {

void LoadScece::Start() { engine::SceneManager::LoadScene(GameSceneBuildIndex); }

}  // namespace Tandory
