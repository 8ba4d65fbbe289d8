/*
 * Runs the redeem shop: it fills one row per currency, shows how far each is from its exchange,
 * and trades a full row for red diamonds. Awake prepares the rows once and remembers each get
 * button; after that, RefreshRow derives the button, text and bar from the stored amounts. The
 * arrays share one index, which is also the TD_Shop_ItemType value, so their order must follow
 * that enum. A press goes through OnGetButtonClick, which checks the amount again, changes the
 * store and then refreshes what is on screen.
 */
#include "Tandory/UI/PopPanels/TD_PopPanel_Shop.h"

#include <algorithm>
#include <vector>

#include "Tandory/TD_Bind.h"
#include "Tandory/TD_FailMacros.h"
#include "Tandory/TD_Manager.h"
#include "Tandory/TD_PopPanelType.h"
#include "Tandory/UI/PopPanels/TD_PopPanel_Shop_Item.h"
#include "Tandory/UI/PopPanels/TD_PopPanel_Shop_MissingTip.h"
#include "Tandory/UI/PopPanels/TD_RedeemAmount.h"
#include "Tandory/UI/TD_MenuPanel.h"
#include "Tandory/UI/TD_UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/platform/Application.h"
#include "engine/platform/BuildSettings.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace Tandory::UI {

namespace {

TD_Shop_ItemType ItemAt(int index) { return static_cast<TD_Shop_ItemType>(index); }
bool InRange(int index) { return index >= 0 && index < TD_PopPanel_Shop::ItemCount; }

}  // namespace

void TD_PopPanel_Shop::BindFields(engine::Bindings& b) {
  TD_BIND(b, rect_Top);
  TD_BIND(b, rect_Mid);
  TD_BIND(b, rect_Bottom);
  std::vector<TD_PopPanel_Shop_Item*> rows;
  b.BindAll("items", rows);
  // Stops at the shorter of the two lists: surplus prefab rows are ignored, and missing ones stay
  // null, which later loops skip.
  for (size_t i = 0; i < rows.size() && i < items.size(); ++i) items[i] = rows[i];
  TD_BIND(b, btn_back);
  TD_BIND(b, btn_toURL);
  TD_BIND(b, text_RDNum);
}

// ---- creation ---------------------------------------------------------------

void TD_PopPanel_Shop::Awake() {
  TD_UIBase::Awake();

  const int32_t width = engine::Screen::width();
  const int32_t height = engine::Screen::height();
  // Integer division: 2340 / 1080 gives 2 and counts as tall, 1920 / 1080 gives 1 and does not.
  // The width test guards against dividing by zero.
  if (width > 0 && height / width >= 2) {
    rect_Top->SetAnchoredPosition(rect_Top->anchoredPosition() + engine::Vector2{0.0f, TallScreenShift});
    // The middle part loses 87 units of height and moves down by 43.5. With a centred pivot its
    // top edge drops by 87 along with the header, while its bottom edge stays put.
    rect_Mid->SetSizeDelta(rect_Mid->sizeDelta() + engine::Vector2{0.0f, TallScreenShift});
    rect_Mid->SetAnchoredPosition(rect_Mid->anchoredPosition() + engine::Vector2{0.0f, TallScreenShift / 2.0f});
  }

  btn_back->onClick.AddListener([this] { OnBackButtonClick(); });
  btn_toURL->onClick.AddListener([this] { OnOpenURL(); });

  // May be null; the rows are then still set up, without icons and with an error logged for each.
  shopAtlas = TD_UIManager::Instance ? TD_UIManager::Instance->GetSpriteAtlas(ShopAtlasKey) : nullptr;

  if (std::count(items.begin(), items.end(), nullptr) > 0)
    engine::Debug::LogError("Load TD_PopPanel_Shop Error : the shop has fewer than 5 rows.");
  for (int i = 0; i < ItemCount; ++i) {
    TD_PopPanel_Shop_Item* row = items[i];
    if (!row) continue;
    // The sprite name is the prefix plus the item's name, so renaming an item also requires
    // renaming its sprite in the atlas.
    const std::string iconName = IconPrefix + std::string(Name(ItemAt(i)));
    items_icon[i] = shopAtlas ? shopAtlas->GetSprite(iconName) : nullptr;
    if (!items_icon[i])
      engine::Debug::LogError("Load TD_PopPanel_Shop Error : no sprite " + iconName + " in the shop atlas.");
    row->Init(items_icon[i], ItemDescription(ItemAt(i), items_redeemNum[i]));
    // The greyed button under the get button tells what the row still lacks.
    if (engine::GameObject* locked = row->gameObject().FindChild(TD_PopPanel_Shop_MissingTip::LockedButtonName))
      locked->AddComponent<TD_PopPanel_Shop_MissingTip>().Set(ItemAt(i), items_redeemNum[i]);
    // Takes the first button found, going through the row's children in order, so child order
    // decides which one becomes the get button.
    engine::Button* get = nullptr;
    for (auto& child : row->gameObject().children())
      if ((get = child->GetComponentInChildren<engine::Button>())) break;
    if (!get) {
      engine::Debug::LogError("Load TD_PopPanel_Shop Error : a row has no get button.");
      // Leaves items_button null for this row; RefreshRow checks for that and still updates the
      // text and bar.
      continue;
    }
    // The object is kept rather than the button, because RefreshRow shows and hides it as a whole.
    items_button[i] = &get->gameObject();
    // Each row's button trades that row.
    get->onClick.AddListener([this, i] { OnGetButtonClick(i); });
  }
}

std::string TD_PopPanel_Shop::ItemDescription(TD_Shop_ItemType type, int32_t needed) {
  return DesPrefix + std::to_string(needed) + " " + std::string(Name(type));
}

// ---- lifecycle --------------------------------------------------------------

engine::Routine TD_PopPanel_Shop::OnEnter() {
  // Everything after this wait runs in one go, so the pop turns visible with its rows already
  // refreshed.
  co_await engine::NextFrame{};
  canvasGroup->alpha = 1.0f;
  canvasGroup->blocksRaycasts = true;
  canvasGroup->interactable = true;
  // Without a manager the link stays hidden.
  const bool linkAllowed = TD_Manager::Instance && TD_Manager::Instance->NeedShowRedeemShopButton;
  btn_toURL->gameObject().SetActive(linkAllowed);
  RefreshAllText();
}

engine::Routine TD_PopPanel_Shop::OnExit() {
  canvasGroup->alpha = 0.0f;
  canvasGroup->blocksRaycasts = false;
  co_await engine::NextFrame{};
  if (TD_UIManager::Instance && TD_UIManager::Instance->MenuPanel)
    TD_UIManager::Instance->MenuPanel->UpdateAllContent();
}

// ---- rows -------------------------------------------------------------------

TD_RedeemAmount TD_PopPanel_Shop::RowAmount(int index) const {
  // Both the display and the trade take their numbers from here, so a visible get button and an
  // accepted press follow the same test. Without a manager the held amount counts as 0.
  const TD_Shop_ItemType type = ItemAt(index);
  const int32_t held = TD_Manager::Instance ? TD_Manager::Instance->Get_Save_TokenNum(type, false) : 0;
  return TD_RedeemAmount::Of(type, held, items_redeemNum[index]);
}

void TD_PopPanel_Shop::RefreshRow(int index) {
  TD_PopPanel_Shop_Item* row = items[index];
  if (!row || !TD_Manager::Instance) return;
  const TD_RedeemAmount amount = RowAmount(index);
  // Diamonds need 30000: at 29999 the get button is hidden, and it returns once the amount is
  // affordable.
  if (items_button[index]) items_button[index]->SetActive(amount.Affordable());
  // The text shows the held amount as the player reads it; the bar and the button come from the numbers.
  row->RefreshProgress(TD_Manager::Instance->Get_Save_ShopItems(ItemAt(index)), std::to_string(items_redeemNum[index]),
                       amount.Progress());
}

void TD_PopPanel_Shop::RefreshRedDiamondText() {
  if (TD_Manager::Instance) text_RDNum->text = std::to_string(TD_Manager::Instance->Get_Save_RedDiamond());
}

void TD_PopPanel_Shop::RefreshText(int index) {
  TD_FAIL_ARG_COND_MSG(!InRange(index), "Refresh TD_PopPanel_Shop Error : index is out of range.");
  RefreshRow(index);
  RefreshRedDiamondText();
}

void TD_PopPanel_Shop::RefreshAllText() {
  // The red diamond text is shared by all rows, so it is written once after the loop.
  for (int i = 0; i < ItemCount; ++i) RefreshRow(i);
  RefreshRedDiamondText();
}

// ---- buttons ----------------------------------------------------------------

void TD_PopPanel_Shop::OnGetButtonClick(int index) {
  TD_Manager::Play_ButtonClick();
  TD_FAIL_ARG_COND_MSG(!InRange(index), "Redeem TD_PopPanel_Shop Error : index is out of range.");
  TD_Manager* manager = TD_Manager::Instance;
  if (!manager) return;
  const int32_t needed = items_redeemNum[index];
  // The button is hidden below the amount; a press that still arrives trades nothing.
  if (!RowAmount(index).Affordable()) return;
  // The cost is taken before the reward is added, and the refresh comes after both, so the row
  // hides its button again if the remainder no longer covers another exchange.
  manager->Add_Save_ShopItems(ItemAt(index), -needed);
  manager->Add_Save_RedDiamond(redeemRDNum);
  RefreshText(index);
  // The menu's token counters are updated at once, without waiting for OnExit.
  if (TD_UIManager::Instance && TD_UIManager::Instance->MenuPanel)
    TD_UIManager::Instance->MenuPanel->UpdateSpecialTokenText();
}

void TD_PopPanel_Shop::OnBackButtonClick() {
  TD_Manager::Play_ButtonClick();
  if (TD_UIManager::Instance) TD_UIManager::Instance->ClosePopPanelAsync(TD_PopPanelType::ShopPanel);
}

void TD_PopPanel_Shop::OnOpenURL() {
  const int32_t redDiamonds = TD_Manager::Instance ? TD_Manager::Instance->Get_Save_RedDiamond() : 0;
  const std::string url = CashoutPageUrl(redDiamonds);
  // An empty result means the address could not be built; nothing is opened then.
  if (!url.empty()) engine::Application::OpenURL(url);
}

std::string TD_PopPanel_Shop::CashoutPageUrl(int32_t redDiamonds) {
  std::string base = engine::BuildSettings::Current().Get("cashoutBaseUrl");
  TD_FAIL_COND_V_MSG(base.empty(), std::string{}, "Open TD_Shop Error : the build has no cashoutBaseUrl.");
  // Accepts a base with or without the final slash. For 1000 red diamonds the result ends in
  // "exchange/index.html?cash=1000".
  if (base.back() != '/') base += '/';
  return base + CashoutPagePath + "?" + CashoutQueryKey + "=" + std::to_string(redDiamonds);
}

}  // namespace Tandory::UI
