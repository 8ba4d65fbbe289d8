/*
 * Turns prize kinds and amounts into the icons and texts of a wheel, and routes a won prize to the
 * manager call that shows it. LoadSprites builds the map that Dress later reads; a kind absent
 * from it keeps its current icon but still gets its new text. Nothing is stored here, so the
 * caller keeps the map, the widgets and the lists.
 */
#include "Tandory/UI/GamePanels/TD_WheelSectors.h"

#include "Tandory/TD_FailMacros.h"
#include "Tandory/TD_GamePanelType.h"
#include "Tandory/TD_Manager.h"
#include "Tandory/TD_PopRewardPanel_RewardType.h"
#include "Tandory/UI/TD_UIManager.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/platform/Debug.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tandory::UI {

TD_WheelSectors::SpriteMap TD_WheelSectors::LoadSprites(const std::string& panelName) {
  SpriteMap sprites;
  TD_UIManager* ui = TD_UIManager::Instance;
  // With no UI manager or no atlas the null carries into the loop: each kind logs its line and the
  // map comes back empty.
  const engine::SpriteAtlas* atlas = ui ? ui->GetSpriteAtlas(static_cast<int>(TD_GamePanelType::WheelPanel)) : nullptr;
  for (Kind kind : {Kind::Gold, Kind::Cash, Kind::Scratch, Kind::Gift, Kind::StarCoin, Kind::WheelTicket, Kind::Diamond,
                    Kind::RedDiamond}) {
    const std::string name = SpritePrefix + std::string(Name(kind));
    const engine::Sprite* sprite = atlas ? atlas->GetSprite(name) : nullptr;
    if (!sprite) {
      engine::Debug::LogError("Load " + panelName + " Error : no sprite " + name + " in the wheel atlas.");
      // Skipping the kind keeps null sprites out of the map, so Dress can assign whatever it finds
      // without a test.
      continue;
    }
    sprites[kind] = sprite;
  }
  return sprites;
}

bool TD_WheelSectors::Dress(const std::vector<engine::Image*>& icons, const std::vector<engine::Text*>& texts,
                            const std::vector<Kind>& kinds, const std::vector<int32_t>& nums,
                            const SpriteMap& sprites) {
  // Comparing the sizes before the first write lets one index serve all four vectors and rules out
  // a half-dressed wheel.
  TD_FAIL_COND_V_MSG(icons.size() != kinds.size() || texts.size() != kinds.size() || nums.size() != kinds.size(), false,
                     MismatchError);
  for (size_t i = 0; i < kinds.size(); ++i) {
    auto found = sprites.find(kinds[i]);
    if (found != sprites.end()) icons[i]->sprite = found->second;
    texts[i]->text = SectorText(kinds[i], nums[i]);
  }
  return true;
}

void TD_WheelSectors::HandOver(Kind kind, int32_t amount, bool paysDiamonds) {
  TD_Manager* m = TD_Manager::Instance;
  if (!m) return;
  using Style = TD_RewardPanelType;
  using Prize = TD_RewardType;
  switch (kind) {
    case Kind::Gold:
      return m->Show_MostRewardPanel(Style::AdDouble, Prize::Gold, amount, 1.0f);
    case Kind::Cash:
      return m->Show_CashRewardPanel(Style::AdClaim, amount, 1.0f);
    case Kind::Scratch:
      return m->Show_MostRewardPanel(Style::AdDouble, Prize::ScratchTicket, amount, 1.0f);
    case Kind::Gift:
      // The sector's amount is not passed on for a gift; the manager's extra reward takes its
      // place.
      return m->Random_DiceOrExtraReward(TD_PopRewardPanel_RewardType::Extra);
    case Kind::StarCoin:
      return m->Show_MostRewardPanel(Style::AdRandom, Prize::StarCoin, amount, 1.0f);
    case Kind::WheelTicket:
      return m->Show_MostRewardPanel(Style::AdDouble, Prize::WheelTicket, amount, 1.0f);
    case Kind::Diamond:
      if (paysDiamonds) m->Show_MostRewardPanel(Style::AdRandom, Prize::Diamond, amount, 1.0f);
      return;
    case Kind::RedDiamond:
      if (paysDiamonds) m->Show_MostRewardPanel(Style::AdDouble, Prize::RedDiamond, amount, 1.0f);
      return;
    // LoadSprites asks for no sprite of this kind either, and no panel opens for it.
    case Kind::TypeNum:
      return;
  }
}

std::string TD_WheelSectors::SectorText(Kind kind, int32_t amount) {
  // Cash amounts are cents: "x100" on a sector that pays $1.00 would read as a hundred.
  if (kind == Kind::Cash) return "$" + TD_Manager::Get_CashShowText(amount);
  return "x" + GetShowNumString(amount);
}

std::string TD_WheelSectors::GetShowNumString(int32_t num) {
  std::string digits = std::to_string(num);
  // The lower bound guarantees four digits, so the comma never lands at the front: 12500 becomes
  // "12,500", 999 stays as it is. From 1000000 up, where a second comma would be needed, the
  // digits stay plain.
  if (num >= 1000 && num <= 999999) digits.insert(digits.size() - 3, ",");
  return digits;
}

}  // namespace Tandory::UI
