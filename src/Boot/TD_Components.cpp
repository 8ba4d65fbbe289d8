#include "Boot/TD_Components.h"

#include "Boot/LoadScece.h"
#include "Tandory/TD_Manager.h"
#include "Tandory/UI/PopPanels/TD_PopPanel_Tips.h"
#include "engine/assets/ComponentRegistry.h"

namespace Tandory {

void RegisterLayerComponents(engine::ComponentRegistry& registry) {
  registry.RegisterPlain<LoadScece>("LoadScece");
  registry.RegisterPlain<TD_Manager>("TD_Manager");
  registry.RegisterPlain<TD_PopPanel_Tips>("TD_PopPanel_Tips");
}

}  // namespace Tandory
