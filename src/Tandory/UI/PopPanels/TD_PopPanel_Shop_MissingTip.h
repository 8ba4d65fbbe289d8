#pragma once

#include <cstdint>
#include <string>

#include "Tandory/TD_Shop_ItemType.h"
#include "Tandory/UI/PopPanels/TD_RedeemAmount.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/PointerHandlers.h"

namespace Tandory::UI {

// Sits on a shop row's greyed get button, which shows while the row cannot be
// traded yet: a tap on it plays the button sound and shows in the tips toast
// what the row still lacks ("Collect 11,500 more diamonds first"), so a greyed
// button never answers with nothing. The shop sets the row at its creation.
class TD_PopPanel_Shop_MissingTip : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  void Set(TD_Shop_ItemType type, int32_t needed);
  void OnPointerClick(const engine::PointerEventData& event) override;

  // The tip for a row's amounts (cents for Dollar); empty once what is held is enough.
  static std::string MissingText(TD_Shop_ItemType type, const TD_RedeemAmount& amount);

  // The name of the greyed button in each row of the shop's prefab.
  static constexpr const char* LockedButtonName = "GetLocked";
  static constexpr float ShowSeconds = 1.5f;

 private:
  TD_Shop_ItemType type_ = TD_Shop_ItemType::Diamond;
  int32_t needed_ = 0;
};

}  // namespace Tandory::UI
