/*
 * Trades a watched video for dice energy. The buy press requests the video, and its callback
 * credits the energy and queues the close; the close button queues the same close without credit.
 * The close button's fade is a named routine that starts after the entry animation and is stopped
 * on exit.
 */
#include "Tandory/UI/PopPanels/TD_PopPanel_BuyEnergy.h"

#include "Tandory/TD_Bind.h"
#include "Tandory/TD_FailMacros.h"
#include "Tandory/TD_Manager.h"
#include "Tandory/TD_PopPanelType.h"
#include "Tandory/UI/TD_PopAnimations.h"
#include "Tandory/UI/TD_UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Tandory::UI {

void TD_PopPanel_BuyEnergy::BindFields(engine::Bindings& b) {
  TD_BIND(b, btn_Buy);
  TD_BIND(b, btn_Close);
}

void TD_PopPanel_BuyEnergy::Awake() {
  TD_UIBase::Awake();
  btn_Buy->onClick.AddListener([this] { OnBuyClick(); });
  btn_Close->onClick.AddListener([this] { OnCloseClick(); });
  img_Close = btn_Close->gameObject().GetComponent<engine::Image>();
  TD_FAIL_COND_MSG(!img_Close, "prefab TD_PopPanel_DiceBuyEnergy: btn_Close has no image to fade in");
}

// Dereferences img_Close, which stays null when the button has no image, so callers check it
// first.
TD_GiveupControl TD_PopPanel_BuyEnergy::CloseControl() const {
  return TD_GiveupControl::Tint(*img_Close, CloseFadeRate);
}

engine::Routine TD_PopPanel_BuyEnergy::OnEnter() {
  clickTime = 0;
  // Cleared before the animation, so the button is not seen while the pop scales in.
  if (img_Close) CloseControl().Clear();
  co_await TD_PopAnimations::ScalePopEnter(*this);
  if (img_Close) StartCoroutine(TD_GiveupControl::RoutineName, TD_GiveupControl::WaitShowNothanks(CloseControl()));
}

engine::Routine TD_PopPanel_BuyEnergy::OnExit() {
  co_await TD_PopAnimations::ScalePopExit(*this);
  // A fade still waiting when the pop closes must not run on into the next showing.
  StopCoroutine(TD_GiveupControl::RoutineName);
}

void TD_PopPanel_BuyEnergy::OnBuyClick() {
  TD_Manager::Play_ButtonClick();
  ++clickTime;
  TD_Manager::ShowRV(ForThisShowing(&TD_PopPanel_BuyEnergy::OnBuyCallback, VideoDescription), clickTime,
                     VideoDescription, nullptr);
}

void TD_PopPanel_BuyEnergy::OnBuyCallback() {
  // Back to zero, so the next request is numbered 1 again.
  clickTime = 0;
  TD_Manager* manager = TD_Manager::Instance;
  TD_FAIL_COND_MSG(!manager, "Buy TD_DiceEnergy Error : no TD_Manager.");
  manager->Add_Save_DiceLife(EnergyPerVideo);
  if (TD_UIManager* ui = TD_UIManager::Instance) ui->ClosePopPanelAsync(TD_PopPanelType::BuyDiceEnergy);
}

void TD_PopPanel_BuyEnergy::OnCloseClick() {
  TD_Manager::Play_ButtonClick();
  if (TD_UIManager* ui = TD_UIManager::Instance) ui->ClosePopPanelAsync(TD_PopPanelType::BuyDiceEnergy);
}

}  // namespace Tandory::UI
