#include "app/ScreenshotScenarios.h"

#include "Ads/Ads.h"
#include "Tandory/TD_Manager.h"
#include "Tandory/UI/GamePanels/TD_GamePanel_Dice.h"
#include "Tandory/UI/TD_MenuPanel.h"
#include "Tandory/UI/TD_UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "host/HostGame.h"
#include "sdk/AdOverlay.h"

namespace app {

namespace {

using Tandory::TD_Manager;
using Tandory::TD_RewardPanelType;
using Tandory::TD_RewardType;
using Tandory::UI::TD_GamePanel_Dice;
using Tandory::UI::TD_GamePanelType;
using Tandory::UI::TD_PopPanelType;
using Tandory::UI::TD_UIManager;

constexpr float kFrameTime = 1.0f / 60.0f;
// The launch: the menu slides in and its first content settles.
constexpr float kLaunchSeconds = 2.0f;
// After a pop is in front: its entry animation and any give-up delay have played.
constexpr float kPopSettleSeconds = 1.5f;
// A pop that has not come to the front by then is not going to.
constexpr float kPopPatienceSeconds = 5.0f;

// Runs frames for that long, so that entry animations have finished.
void Settle(engine::World& world, float seconds) {
  for (float t = 0; t < seconds; t += kFrameTime) world.RunFrame(kFrameTime);
}

// Runs frames until the pop is the front-most one and the queue is idle, then lets it settle.
void SettlePop(engine::World& world, TD_PopPanelType type) {
  TD_UIManager* ui = TD_UIManager::Instance;
  for (float t = 0; ui && t < kPopPatienceSeconds; t += kFrameTime) {
    const bool inFront = ui->HasShow_PopPanel(type) && !ui->Panel_Stack.empty() &&
                         ui->Panel_Stack.back() == ui->Get_UIPanel(static_cast<int>(type));
    if (inFront && ui->queuedTaskCount() == 0 && !ui->taskRoutineRunning()) break;
    world.RunFrame(kFrameTime);
  }
  Settle(world, kPopSettleSeconds);
}

host::HostGame* FindHostGame(engine::World& world) {
  for (engine::Scene* scene : world.loadedScenes())
    for (auto& root : scene->roots())
      if (auto* game = root->GetComponentInChildren<host::HostGame>()) return game;
  return nullptr;
}

// Closes what the launch opened and opens the dice board through the menu's dice button.
TD_GamePanel_Dice* OpenDiceBoard(engine::World& world) {
  TD_UIManager* ui = TD_UIManager::Instance;
  if (!ui || !ui->MenuPanel) return nullptr;
  while (ui->CloseTopPopPanelAsync()) Settle(world, 0.5f);
  ui->MenuPanel->OnDiceButtonClick();
  Settle(world, 1.0f);
  return dynamic_cast<TD_GamePanel_Dice*>(ui->Get_UIPanel(static_cast<int>(TD_GamePanelType::DicePanel)));
}

// Presses roll, then runs frames until the token has left its brick and is halfway up a hop.
void RollUntilBetweenBricks(engine::World& world, TD_GamePanel_Dice& board) {
  const engine::Vector3 start = board.trans_CurrentStep->localPosition();
  board.OnRollButtonClick();
  for (float t = 0; t < kPopPatienceSeconds; t += kFrameTime) {
    world.RunFrame(kFrameTime);
    const engine::Vector3 now = board.trans_CurrentStep->localPosition();
    if (now.x != start.x || now.y != start.y) break;
  }
  Settle(world, 0.1f);
}

}  // namespace

// A new screen is one more entry: set the world up through the layer, as a
// player would get there, then let it settle.
const std::vector<ScreenshotScenario>& ScreenshotScenarios() {
  static const std::vector<ScreenshotScenario> scenarios = {
      // The host game with the layer's menu outside: the entries into the layer.
      {"01-host-menu-outside", [](engine::World& w) { Settle(w, kLaunchSeconds); }},
      // Inside the layer. No game panel is part of this build yet, so this is
      // the menu's inside mode: the strip and the counters.
      {"02-menu-inside",
       [](engine::World& w) {
         Settle(w, kLaunchSeconds);
         if (TD_UIManager::Instance && TD_UIManager::Instance->MenuPanel)
           TD_UIManager::Instance->MenuPanel->SetTDButtonState(true);
         Settle(w, 1.0f);
       }},
      {"03-pop-reward",
       [](engine::World& w) {
         Settle(w, kLaunchSeconds);
         TD_Manager::Instance->Show_MostRewardPanel(TD_RewardPanelType::AdDouble, TD_RewardType::Gold, 150, 1);
         SettlePop(w, TD_PopPanelType::MostRewardPanel);
       }},
      {"04-pop-cash-reward",
       [](engine::World& w) {
         Settle(w, kLaunchSeconds);
         TD_Manager::Instance->Show_CashRewardPanel(TD_RewardPanelType::AdRandom, 50, 1);
         SettlePop(w, TD_PopPanelType::CashRewardPanel);
       }},
      {"05-pop-gift",
       [](engine::World& w) {
         Settle(w, kLaunchSeconds);
         TD_UIManager::Instance->ShowPopPanelAsync(TD_PopPanelType::GiftPanel);
         SettlePop(w, TD_PopPanelType::GiftPanel);
       }},
      {"06-pop-rateus",
       [](engine::World& w) {
         Settle(w, kLaunchSeconds);
         TD_UIManager::Instance->ShowPopPanelAsync(TD_PopPanelType::Rateus);
         SettlePop(w, TD_PopPanelType::Rateus);
       }},
      // The toast while it is up.
      {"07-tips",
       [](engine::World& w) {
         Settle(w, kLaunchSeconds);
         TD_Manager::Instance->Show_PopTipsPanel("No Video is ready , please try again later.", 2.0f);
         Settle(w, 0.5f);
       }},
      // The window's rewarded video, asked for by the host game's buy-gold button, a second and a half in.
      {"08-rewarded-video",
       [](engine::World& w) {
         Settle(w, kLaunchSeconds);
         sdk::AdOverlay::Install(w);
         if (host::HostGame* game = FindHostGame(w)) game->BuyGoldWithVideo();
         Settle(w, 1.5f);
       }},
      // The window's interstitial before its close button has appeared. The
      // facade shows none in the first half minute of play.
      {"09-interstitial",
       [](engine::World& w) {
         Settle(w, static_cast<float>(Ads::InterstitialGapSeconds) + 1.0f);
         sdk::AdOverlay::Install(w);
         TD_Manager::ShowIV(nullptr, "Screenshot");
         Settle(w, 1.0f);
       }},
      // The dice board, opened from the menu's dice button, before the first roll.
      {"17-dice-idle",
       [](engine::World& w) {
         Settle(w, kLaunchSeconds);
         OpenDiceBoard(w);
       }},
      // A roll whose token is in the air between two bricks.
      {"18-dice-rolling",
       [](engine::World& w) {
         Settle(w, kLaunchSeconds);
         if (TD_GamePanel_Dice* board = OpenDiceBoard(w)) RollUntilBetweenBricks(w, *board);
       }},
      {"19-pop-dice-slots",
       [](engine::World& w) {
         Settle(w, kLaunchSeconds);
         OpenDiceBoard(w);
         TD_UIManager::Instance->ShowPopPanelAsync(TD_PopPanelType::DiceSlotsPanel);
         SettlePop(w, TD_PopPanelType::DiceSlotsPanel);
       }},
  };
  return scenarios;
}

}  // namespace app
