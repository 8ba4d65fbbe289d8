#include "app/ScreenshotScenarios.h"

#include <functional>

#include "Ads/Ads.h"
#include "Tandory/Save/TD_SaveManager.h"
#include "Tandory/TD_Manager.h"
#include "Tandory/TD_Shop_ItemType.h"
#include "Tandory/UI/GamePanels/TD_GamePanel_Dice.h"
#include "Tandory/UI/GamePanels/TD_GamePanel_Scratch.h"
#include "Tandory/UI/GamePanels/TD_GamePanel_Slots.h"
#include "Tandory/UI/GamePanels/TD_GamePanel_Wheel.h"
#include "Tandory/UI/TD_MenuPanel.h"
#include "Tandory/UI/TD_UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/time/WallClock.h"
#include "engine/ui/EventSystem.h"
#include "host/HostGame.h"
#include "host/Match3View.h"
#include "sdk/AdOverlay.h"

namespace app {

namespace {

using Tandory::TD_Manager;
using Tandory::TD_RewardPanelType;
using Tandory::TD_RewardType;
using Tandory::UI::TD_GamePanel_Dice;
using Tandory::UI::TD_GamePanel_Scratch;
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

// The launch, then the out-wheel pop that the menu opens at start-up closed
// again, as a player closes it to get to the screen underneath.
void Launched(engine::World& world) {
  Settle(world, kLaunchSeconds);
  TD_UIManager* ui = TD_UIManager::Instance;
  if (!ui || !ui->HasShow_PopPanel(TD_PopPanelType::OutWheelPanel)) return;
  ui->ClosePopPanelAsync(TD_PopPanelType::OutWheelPanel);
  Settle(world, 0.5f);
}

// The slot machine opened from the menu, as the player opens it, with some
// gold and fruits to show; `before` sets up the stored state it opens on.
Tandory::UI::TD_GamePanel_Slots* OpenSlots(engine::World& world, const std::function<void()>& before = {}) {
  using Tandory::Save::TD_SaveManager;
  Launched(world);
  TD_SaveManager::Gold(25000);
  TD_SaveManager::Set_Token_Num(TD_Shop_ItemType::Fruits, false, 12);
  if (before) before();
  TD_UIManager* ui = TD_UIManager::Instance;
  if (!ui || !ui->MenuPanel) return nullptr;
  ui->MenuPanel->OnSlotsButtonClick2();
  Settle(world, 1.0f);
  return dynamic_cast<Tandory::UI::TD_GamePanel_Slots*>(
      ui->Get_UIPanel(static_cast<int>(Tandory::UI::TD_GamePanelType::SlotsPanel)));
}

// Opens the scratch cards from the menu's strip, as a player does, with the hint hand mid-sweep.
TD_GamePanel_Scratch* OpenScratch(engine::World& world) {
  Launched(world);
  TD_UIManager* ui = TD_UIManager::Instance;
  if (!ui || !ui->MenuPanel) return nullptr;
  ui->MenuPanel->SetTDButtonState(true);
  Settle(world, 0.8f);
  ui->MenuPanel->OnScratchButtonClick();
  Settle(world, 1.2f);
  return dynamic_cast<TD_GamePanel_Scratch*>(
      ui->Get_UIPanel(static_cast<int>(Tandory::UI::TD_GamePanelType::ScratchPanel)));
}

// A finger rubbing the top row and the left of the middle row, one frame per point.
void RubHalfTheCard(engine::World& world, const TD_GamePanel_Scratch& panel) {
  auto centre = [&](int cell) { return panel.trans_Cards[cell]->position(); };
  const engine::Vector3 a = centre(0), c = centre(2), m = centre(4);
  const float stepX = (c.x - a.x) / 10.0f;
  engine::EventSystem& input = world.eventSystem();
  for (float dy : {-55.0f, 0.0f, 55.0f}) {
    input.QueuePointerDown(a.x - 90, a.y + dy);
    world.RunFrame(kFrameTime);
    for (int i = 1; i <= 10; ++i) {
      input.QueueDrag(a.x - 90 + (stepX + 18) * i, a.y + dy + (i % 2 ? 12.0f : -12.0f));
      world.RunFrame(kFrameTime);
    }
    input.QueuePointerUp(c.x + 90, a.y + dy);
    world.RunFrame(kFrameTime);
  }
  input.QueuePointerDown(a.x - 60, m.y + 40);
  world.RunFrame(kFrameTime);
  for (int i = 1; i <= 8; ++i) {
    input.QueueDrag(a.x - 60 + 45.0f * i, m.y + 40 - 20.0f * i);
    world.RunFrame(kFrameTime);
  }
  input.QueuePointerUp(a.x + 300, m.y - 120);
  world.RunFrame(kFrameTime);
}

// The wheel game through the menu's wheel button.
Tandory::UI::TD_GamePanel_Wheel* OpenWheelGame(engine::World& world) {
  TD_UIManager* ui = TD_UIManager::Instance;
  if (!ui || !ui->MenuPanel) return nullptr;
  ui->MenuPanel->OnWheelButtonClick();
  Settle(world, 0.5f);
  return dynamic_cast<Tandory::UI::TD_GamePanel_Wheel*>(ui->Current_GamePanel.get());
}

// The launch, then the dice board through the menu's dice button.
TD_GamePanel_Dice* OpenDiceBoard(engine::World& world) {
  Launched(world);
  TD_UIManager* ui = TD_UIManager::Instance;
  if (!ui || !ui->MenuPanel) return nullptr;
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

// The reward pop for doubling 150 gold with a video.
void ShowRewardPop(engine::World& world) {
  Launched(world);
  TD_Manager::Instance->Show_MostRewardPanel(TD_RewardPanelType::AdDouble, TD_RewardType::Gold, 150, 1);
  SettlePop(world, TD_PopPanelType::MostRewardPanel);
}

// The host's level at its end, as the last move leaves it: won (score past the
// target with moves left) or out of moves short of the target.
void HostLevelEnd(engine::World& world, bool won) {
  Launched(world);
  host::HostGame* game = FindHostGame(world);
  host::Match3View* view = game ? game->gameObject().GetComponent<host::Match3View>() : nullptr;
  if (!view) return;
  const int32_t target = host::Match3Board::TargetFor(1);
  view->board().Resume(1, won ? target + 120 : target - 260, won ? 6 : 0, target);
  view->ShowBoard();
  Settle(world, 1.0f);
}

}  // namespace

// A new screen is one more entry: set the world up through the layer, as a
// player would get there, then let it settle.
const std::vector<ScreenshotScenario>& ScreenshotScenarios() {
  static const std::vector<ScreenshotScenario> scenarios = {
      // The host game with the layer's menu outside: the entries into the layer.
      {"01-host-menu-outside", [](engine::World& w) { Launched(w); }},
      // Inside the layer with no game panel open: the menu's inside mode, the
      // strip and the counters.
      {"02-menu-inside",
       [](engine::World& w) {
         Launched(w);
         if (TD_UIManager::Instance && TD_UIManager::Instance->MenuPanel)
           TD_UIManager::Instance->MenuPanel->SetTDButtonState(true);
         Settle(w, 1.0f);
       }},
      {"03-pop-reward", ShowRewardPop},
      {"04-pop-cash-reward",
       [](engine::World& w) {
         Launched(w);
         TD_Manager::Instance->Show_CashRewardPanel(TD_RewardPanelType::AdRandom, 50, 1);
         SettlePop(w, TD_PopPanelType::CashRewardPanel);
       }},
      {"05-pop-gift",
       [](engine::World& w) {
         Launched(w);
         TD_UIManager::Instance->ShowPopPanelAsync(TD_PopPanelType::GiftPanel);
         SettlePop(w, TD_PopPanelType::GiftPanel);
       }},
      {"06-pop-rateus",
       [](engine::World& w) {
         Launched(w);
         TD_UIManager::Instance->ShowPopPanelAsync(TD_PopPanelType::Rateus);
         SettlePop(w, TD_PopPanelType::Rateus);
       }},
      // The toast while it is up.
      {"07-tips",
       [](engine::World& w) {
         Launched(w);
         TD_Manager::Instance->Show_PopTipsPanel("No Video is ready , please try again later.", 2.0f);
         Settle(w, 0.5f);
       }},
      // The window's rewarded video, asked for by the host game's buy-gold button, a second and a half in.
      {"08-rewarded-video",
       [](engine::World& w) {
         Launched(w);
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
      // The scratch cards: a fresh card with the hint hand, the same rubbed half off, and the lock.
      {"13-scratch-fresh", [](engine::World& w) { OpenScratch(w); }},
      {"14-scratch-half-scratched",
       [](engine::World& w) {
         if (TD_GamePanel_Scratch* panel = OpenScratch(w)) RubHalfTheCard(w, *panel);
         Settle(w, 0.3f);
       }},
      {"15-scratch-locked",
       [](engine::World& w) {
         // Five tickets used: the game locks for an hour as it opens.
         Tandory::Save::TD_SaveManager::ScratchTotalPlayTimes(5);
         OpenScratch(w);
       }},
      // The dice board's offer of energy for a video, its close button faded in.
      {"16-pop-buy-energy",
       [](engine::World& w) {
         Launched(w);
         TD_UIManager::Instance->ShowPopPanelAsync(TD_PopPanelType::BuyDiceEnergy);
         SettlePop(w, TD_PopPanelType::BuyDiceEnergy);
       }},
      // The wheel game at rest, and a quarter of a second into a spin.
      {"10-wheel",
       [](engine::World& w) {
         Launched(w);
         OpenWheelGame(w);
       }},
      {"11-wheel-spinning",
       [](engine::World& w) {
         Launched(w);
         if (Tandory::UI::TD_GamePanel_Wheel* wheel = OpenWheelGame(w)) wheel->OnSpinClick();
         Settle(w, 0.25f);
       }},
      // The out-wheel between free spins: its lock counts down the menu's timer.
      {"12-pop-out-wheel-locked",
       [](engine::World& w) {
         Launched(w);
         Settle(w, 30.0f);
         TD_UIManager* ui = TD_UIManager::Instance;
         ui->ShowPopPanelAsync(TD_PopPanelType::OutWheelPanel);
         SettlePop(w, TD_PopPanelType::OutWheelPanel);
       }},
      // The redeem shop with some rows reached, opened from the menu's red-diamond
      // counter; the cash-out link as the remote switch shows it.
      {"17-pop-shop",
       [](engine::World& w) {
         Launched(w);
         TD_Manager* m = TD_Manager::Instance;
         m->Add_Save_CurrentDiamond(18500);
         m->Add_Save_CurrentCash(2000);
         m->Add_Save_CurrentFruits(4);
         m->Add_Save_CurrentSSS(10);
         m->Add_Save_CurrentStarCoin(7);
         m->Add_Save_RedDiamond(3000);
         m->NeedShowRedeemShopButton = true;
         TD_UIManager::Instance->MenuPanel->OnRDButtonClick();
         SettlePop(w, TD_PopPanelType::ShopPanel);
       }},
      // The settings drawer, slid in from the menu's settings button.
      {"18-pop-setting",
       [](engine::World& w) {
         Launched(w);
         TD_UIManager::Instance->MenuPanel->OnBackOrSettingButtonClick();
         SettlePop(w, TD_PopPanelType::SettingPanel);
       }},
      // The dice board, opened from the menu's dice button, before the first roll.
      {"19-dice-idle", [](engine::World& w) { OpenDiceBoard(w); }},
      // A roll whose token is in the air between two bricks.
      {"20-dice-rolling",
       [](engine::World& w) {
         if (TD_GamePanel_Dice* board = OpenDiceBoard(w)) RollUntilBetweenBricks(w, *board);
       }},
      {"21-pop-dice-slots",
       [](engine::World& w) {
         OpenDiceBoard(w);
         TD_UIManager::Instance->ShowPopPanelAsync(TD_PopPanelType::DiceSlotsPanel);
         SettlePop(w, TD_PopPanelType::DiceSlotsPanel);
       }},
      {"22-slots-idle", [](engine::World& w) { OpenSlots(w); }},
      // A paid spin 1.3 s in: the left reel rests, the middle and right ones still run.
      {"23-slots-spinning",
       [](engine::World& w) {
         if (auto* slots = OpenSlots(w)) slots->OnSpinButtonClick();
         Settle(w, 1.3f);
       }},
      // Ten minutes into the hour after the fifth spin, as a relaunch finds it.
      {"24-slots-locked",
       [](engine::World& w) {
         using Tandory::Save::TD_SaveManager;
         OpenSlots(w, [&w] {
           TD_SaveManager::SlotsTotalPlayTimes(5);
           TD_SaveManager::SlotsLockPlayTimeIndex(5);
           TD_SaveManager::SlotsLockDate(w.clock().Now().AddSeconds(-600));
         });
       }},
      // The first screen and a pop again on a smaller phone (the same layout, scaled)
      // and on a taller one (the tall-screen layout).
      {"25-host-menu-outside-720x1280", Launched, 720, 1280},
      {"26-pop-reward-720x1280", ShowRewardPop, 720, 1280},
      {"27-host-menu-outside-1080x2160", Launched, 1080, 2160},
      {"28-pop-reward-1080x2160", ShowRewardPop, 1080, 2160},
      // The host's own pops at the end of a level.
      {"29-host-level-complete", [](engine::World& w) { HostLevelEnd(w, true); }},
      {"30-host-out-of-moves", [](engine::World& w) { HostLevelEnd(w, false); }},
      // A tall phone and a tablet.
      {"31-host-menu-outside-1440x3120", Launched, 1440, 3120},
      {"32-host-menu-outside-1536x2048", Launched, 1536, 2048},
      {"33-dice-1440x3120", [](engine::World& w) { OpenDiceBoard(w); }, 1440, 3120},
      {"34-dice-1536x2048", [](engine::World& w) { OpenDiceBoard(w); }, 1536, 2048},
  };
  return scenarios;
}

}  // namespace app
