#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "Tandory/TD_Shop_ItemType.h"
#include "Tandory/UI/TD_UIBase.h"
#include "engine/assets/Bindings.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
struct Sprite;
class SpriteAtlas;
class Text;
}  // namespace engine

namespace Tandory::UI {

class TD_PopPanel_Shop_Item;
struct TD_RedeemAmount;

// The redeem shop: one row per shop currency (diamonds, dollars, fruits, lucky
// sevens, star coins) with what the player holds against what an exchange
// needs, and a get button, shown once the row's amount is reached, that trades
// it for 1000 red diamonds. A link, shown only when the remote switch allowed
// it, opens the cash-out web page with the player's red diamonds. Opened from
// the menu's counters; loaded once and refreshed on every show, so values
// changed while it was hidden appear when it opens again.
class TD_PopPanel_Shop : public TD_UIBase, public engine::Bindable {
 public:
  static constexpr int32_t ItemCount = static_cast<int32_t>(TD_Shop_ItemType::TypeNum);
  // Red diamonds paid for one exchange.
  static constexpr int32_t redeemRDNum = 1000;
  // What each row needs held before it trades, by TD_Shop_ItemType (cash in whole dollars).
  static constexpr std::array<int32_t, ItemCount> RedeemNeeded{30000, 20, 10, 10, 10};
  // Tall screens (a height of at least twice the width) leave room for a notch above the header.
  static constexpr float TallScreenShift = -87.0f;
  static constexpr const char* IconPrefix = "TD_Sprite_Shop_";
  static constexpr const char* DesPrefix = "Collect ";
  static constexpr const char* CashoutPagePath = "exchange/index.html";
  static constexpr const char* CashoutQueryKey = "cash";
  static constexpr int ShopAtlasKey = 7;

  // ---- Lifecycle ----
  // One frame, then visible with every row refreshed; the link is decided again each time.
  engine::Routine OnEnter() override;
  void OnPause() override {}
  void OnResume() override {}
  // Hidden at once; a frame later the menu's counters catch up with the exchanges.
  engine::Routine OnExit() override;

  // ---- Buttons ----
  void OnBackButtonClick();
  // Opens the cash-out page; the shop stays open.
  void OnOpenURL();
  // Trades row `index`'s needed amount for redeemRDNum red diamonds when the player holds it.
  void OnGetButtonClick(int index);

  // ---- Rows ----
  void RefreshText(int index);
  void RefreshAllText();

  // The row's text: "Collect " needed " " the item's name ("Collect 30000 Diamond").
  static std::string ItemDescription(TD_Shop_ItemType type, int32_t needed);
  // The build's "cashoutBaseUrl", then "exchange/index.html?cash=" and the red
  // diamonds. Empty, with the error logged, when the build has no cash-out address.
  static std::string CashoutPageUrl(int32_t redDiamonds);

  void BindFields(engine::Bindings& bindings) override;

  // ---- Scene widgets ----
  // Widgets of the pop's own prefab: they live and die with the pop, so plain pointers.
  engine::RectTransform* rect_Top = nullptr;
  engine::RectTransform* rect_Mid = nullptr;
  engine::RectTransform* rect_Bottom = nullptr;
  // The rows by TD_Shop_ItemType; a prefab with fewer rows leaves the rest empty.
  std::array<TD_PopPanel_Shop_Item*, ItemCount> items{};
  engine::Button* btn_back = nullptr;
  engine::Button* btn_toURL = nullptr;
  engine::Text* text_RDNum = nullptr;

  // ---- Filled at creation ----
  std::array<engine::GameObject*, ItemCount> items_button{};  // each row's get button
  std::array<int32_t, ItemCount> items_redeemNum = RedeemNeeded;
  std::array<const engine::Sprite*, ItemCount> items_icon{};
  const engine::SpriteAtlas* shopAtlas = nullptr;  // owned by the resources for the run

 protected:
  void Awake() override;

 private:
  // What row `index` holds against what it needs, read from the store's numbers.
  TD_RedeemAmount RowAmount(int index) const;
  void RefreshRow(int index);
  void RefreshRedDiamondText();
};

}  // namespace Tandory::UI
