/*
 * Builds the table of operations that a command can run on the layer by name, and beside it the
 * list of public operations kept out, each with a reason. The constructor runs the Bind functions
 * in turn; they add member functions through an OperationBinder and note the omissions in a
 * LeftOut. Managers are reached through their static instances and panels by searching the loaded
 * scenes, both when a call is made, so building the table needs no panel loaded. Call then runs
 * one entry and turns a refusal logged meanwhile into a DriverError.
 */
#include "app/LayerOperations.h"

#include <string>

#include "Tandory/Audio/TD_AudioManager.h"
#include "Tandory/TD_Manager.h"
#include "Tandory/UI/GamePanels/TD_GamePanel_Dice.h"
#include "Tandory/UI/GamePanels/TD_GamePanel_DiceAnimation.h"
#include "Tandory/UI/GamePanels/TD_GamePanel_Scratch.h"
#include "Tandory/UI/GamePanels/TD_GamePanel_Scratch_Mask.h"
#include "Tandory/UI/GamePanels/TD_GamePanel_Slots.h"
#include "Tandory/UI/GamePanels/TD_GamePanel_Wheel.h"
#include "Tandory/UI/GamePanels/TD_Slots_ButtonAnimation.h"
#include "Tandory/UI/PopPanels/TD_OutWheelPop.h"
#include "Tandory/UI/PopPanels/TD_PopPanel_BuyEnergy.h"
#include "Tandory/UI/PopPanels/TD_PopPanel_CashReward.h"
#include "Tandory/UI/PopPanels/TD_PopPanel_DiceSlots.h"
#include "Tandory/UI/PopPanels/TD_PopPanel_Gift.h"
#include "Tandory/UI/PopPanels/TD_PopPanel_OutWheel.h"
#include "Tandory/UI/PopPanels/TD_PopPanel_OutWheel_f.h"
#include "Tandory/UI/PopPanels/TD_PopPanel_Rateus.h"
#include "Tandory/UI/PopPanels/TD_PopPanel_Reward.h"
#include "Tandory/UI/PopPanels/TD_PopPanel_Setting.h"
#include "Tandory/UI/PopPanels/TD_PopPanel_Shop.h"
#include "Tandory/UI/PopPanels/TD_PopPanel_Shop_Item.h"
#include "Tandory/UI/PopPanels/TD_PopPanel_Tips.h"
#include "Tandory/UI/TD_MenuPanel.h"
#include "Tandory/UI/TD_Pop_FlyReward.h"
#include "Tandory/UI/TD_UIManager.h"
#include "app/LayerValues.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/driver/DriverError.h"
#include "engine/driver/OperationBinder.h"
#include "engine/driver/WidgetLocator.h"
#include "engine/platform/Context.h"
#include "engine/platform/Log.h"

namespace app {

using engine::DriverError;
using engine::OperationBinder;
using engine::OperationTable;
using Tandory::TD_Manager;
using Tandory::TD_PopPanel_Tips;
using Tandory::Audio::TD_AudioManager;
using Tandory::UI::TD_GamePanel_Dice;
using Tandory::UI::TD_GamePanel_Scratch;
using Tandory::UI::TD_GamePanel_Scratch_Mask;
using Tandory::UI::TD_GamePanel_Slots;
using Tandory::UI::TD_GamePanel_Wheel;
using Tandory::UI::TD_MenuPanel;
using Tandory::UI::TD_OutWheelPop;
using Tandory::UI::TD_Pop_FlyReward;
using Tandory::UI::TD_PopPanel_BuyEnergy;
using Tandory::UI::TD_PopPanel_CashReward;
using Tandory::UI::TD_PopPanel_DiceSlots;
using Tandory::UI::TD_PopPanel_Gift;
using Tandory::UI::TD_PopPanel_OutWheel;
using Tandory::UI::TD_PopPanel_OutWheel_f;
using Tandory::UI::TD_PopPanel_Rateus;
using Tandory::UI::TD_PopPanel_Reward;
using Tandory::UI::TD_PopPanel_Setting;
using Tandory::UI::TD_PopPanel_Shop;
using Tandory::UI::TD_PopPanel_Shop_Item;
using Tandory::UI::TD_UIManager;
using Tandory::UI::ButtonAnimation::TD_Slots_ButtonAnimation;
using Tandory::UI::DiceAnimation::TD_GamePanel_DiceAnimation;

namespace {

// Handed to the binder as a function, not as a reference to the manager, so the table can be built
// before the layer is loaded and does not hold on to an instance that has since been replaced. A
// null instance becomes an error with a message.
TD_Manager& Manager() {
  if (!TD_Manager::Instance) throw DriverError("the layer is not loaded (no TD_Manager)");
  return *TD_Manager::Instance;
}

// Checked apart from Manager(): one instance being set does not prove that the other is, and the
// message says which one is null.
TD_UIManager& UIManager() {
  if (!TD_UIManager::Instance) throw DriverError("the layer is not loaded (no TD_UIManager)");
  return *TD_UIManager::Instance;
}

// The same lookup for the sound player, which has its own static instance.
TD_AudioManager& AudioManager() {
  if (!TD_AudioManager::Instance) throw DriverError("the layer is not loaded (no TD_AudioManager)");
  return *TD_AudioManager::Instance;
}

// Why a public operation is not in the table; "ops" lists each with its reason.
constexpr const char* kRoutine = "a routine: it runs over frames and its owner starts and stops it";
// About methods that take a callback as a parameter. Methods that serve as a callback, such as
// OnAdCallback, are bound like others when their arguments can be written in JSON.
constexpr const char* kCallback = "takes a callback, which a JSON argument cannot be";
// The reasons are plain character pointers so that they can be passed as they are. To join one
// with more text, one side has to be made a std::string first, as two such pointers cannot be
// added.
constexpr const char* kHook = "the prefab loader's hook that names the widgets";
// Appended to a few words on what the operation is for, as with the Init methods below.
constexpr const char* kSceneArgument = "takes scene objects or sprites, which are not taken as arguments";

// The public operations the table leaves out, target by target, with why.
class LeftOut {
 public:
  // One entry per name, all with the same reason; an empty list adds nothing. The names are plain
  // text that nothing compares with the table, so binding an operation that was left out also
  // means taking its name out of the list by hand.
  void Add(const std::string& target, std::initializer_list<const char*> names, const std::string& reason) {
    // Three pairs that each start with a string make nlohmann::json build an object with three
    // keys, not a list of lists.
    for (const char* name : names) listing_.push_back({{"target", target}, {"name", name}, {"reason", reason}});
  }
  // What every panel leaves out: its enter and exit routines, TD_UIBase's
  // Exit and ForThisShowing, the loader's hook, and the panel's own routines.
  void Panel(const std::string& target, std::initializer_list<const char*> routines = {}) {
    // Fixed names that are listed for every panel without a check that the panel declares them
    // itself.
    Add(target, {"OnEnter", "OnExit", "Exit"}, kRoutine);
    Add(target, {"ForThisShowing"}, "wraps a callback for the showing that asked for it");
    Add(target, {"BindFields"}, kHook);
    // Adds nothing for a panel that has no routines of its own, since the parameter defaults to an
    // empty list.
    Add(target, routines, kRoutine);
  }
  // Moves the list out and leaves null behind, so it is for one use, after the last Add.
  nlohmann::json Take() { return std::move(listing_); }

 private:
  // Begins as an array so that an empty list would still be written as [] and not as null.
  nlohmann::json listing_ = nlohmann::json::array();
};

// What every panel has from TD_UIBase: its count of showings is bound; its
// enter and exit routines, Exit, ForThisShowing and the loader's hook are left
// out, with the panel's own routines.
template <typename Panel>
void BindPanelBase(OperationBinder<Panel>& panel, LeftOut& left, const std::string& target,
                   std::initializer_list<const char*> routines = {}) {
  // A pointer to a member of the base class, so a Panel bound this way has to derive from
  // TD_UIBase. Objects bound without this function have no Showing operation and must list what
  // they leave out themselves.
  panel.Bind("Showing", &Tandory::UI::TD_UIBase::Showing);
  left.Panel(target, routines);
}

// A binder for the panel whose root object carries the name, looked up in the
// loaded scenes at every call.
template <typename Panel>
OperationBinder<Panel> PanelBinder(OperationTable& table, engine::World& world, std::string root) {
  // The resolver outlives this function, so it keeps its own copy of the root name but only a
  // reference to the world, which must outlive the table. The copy is also why the name can be
  // moved into the binder further down: the lambda has to be made before that move, or it would
  // capture an emptied string.
  auto resolve = [&world, root]() -> Panel& {
    // Several objects may carry the same name. Those without a Panel component are passed over and
    // the first one that has it is used; a second match would never be reached under this name.
    for (engine::GameObject* object : engine::WidgetLocator(world).AllNamed(root)) {
      if (auto* panel = object->GetComponent<Panel>()) return *panel;
    }
    // A panel that has not been shown yet and a root name that matches no object both end here, so
    // check the spelling of the root when a panel that is plainly on screen gives this message.
    throw DriverError("the panel " + root + " is not loaded");
  };
  // The root name serves twice: as the object to search for and as the target a caller writes.
  // Renaming the object in the scene therefore changes both.
  return OperationBinder<Panel>(table, std::move(root), std::move(resolve));
}

void BindManager(OperationTable& table, LeftOut& left) {
  // Built from the same constant as the binder's target below, so the operations and the omissions
  // are listed under one name.
  const std::string target(LayerOperations::kManagerTarget);
  // Where another way to the same effect exists, the reason names it, so that a reader of the ops
  // listing knows where to turn.
  left.Add(target, {"ShowRV", "ShowIV"}, std::string(kCallback) + "; the \"ads\" and \"host\" commands reach them");
  left.Add(target, {"WaitForSeconds"}, kRoutine);
  left.Add(target, {"BindFields"}, kHook);
  left.Add(target, {"TakeConfig"}, "a whole configuration; play --watch takes it from a file");
  // AlsoWithoutTarget lets a call leave the target out. TD_UIManager is bound the same way, and
  // the names bound for the two do not overlap, so a bare name points to one operation. Keep it
  // that way when adding to either list.
  OperationBinder<TD_Manager> m(table, std::string(LayerOperations::kManagerTarget), Manager,
                                OperationBinder<TD_Manager>::Reach::AlsoWithoutTarget);
  // The name is what callers write and the pointer is what runs; nothing ties the two together, so
  // a renamed method needs its string changed by hand. Bind takes the types from the pointer,
  // which means an overloaded method must be cast to one signature first, as GetStringTime is in
  // BindGamePanels.
  m.Bind("FirstShowMenuPanel", &TD_Manager::FirstShowMenuPanel);
  m.Bind("HideOrShowTDMenu", &TD_Manager::HideOrShowTDMenu);
  m.Bind("OnYourGameRewardWheel", &TD_Manager::OnYourGameRewardWheel);
  m.Bind("SetBGState", &TD_Manager::SetBGState);
  m.Bind("Show_PopTipsPanel", &TD_Manager::Show_PopTipsPanel);
  m.Bind("Get_Save_PackB", &TD_Manager::Get_Save_PackB);
  m.Bind("Set_Save_isPackB", &TD_Manager::Set_Save_isPackB);

  // These call the manager's methods directly, so whatever the methods do when the game calls them
  // also happens when a command does.
  m.Bind("SendAdjustGameStartEvent", &TD_Manager::SendAdjustGameStartEvent);
  m.Bind("SendAdjustPlayAdEvent", &TD_Manager::SendAdjustPlayAdEvent);
  m.Bind("SendAdjustDiceEvent", &TD_Manager::SendAdjustDiceEvent);
  m.Bind("SendAdjustWheelEvent", &TD_Manager::SendAdjustWheelEvent);
  m.Bind("SendAdjustSlotsEvent", &TD_Manager::SendAdjustSlotsEvent);
  m.Bind("SendAdjustScratchEvent", &TD_Manager::SendAdjustScratchEvent);
  m.Bind("SendAdjustPackBEvent", &TD_Manager::SendAdjustPackBEvent);
  m.Bind("SendFBAttributeEvent", &TD_Manager::SendFBAttributeEvent);

  m.Bind("Play_ButtonClick", &TD_Manager::Play_ButtonClick);
  m.Bind("Play_SpinDice", &TD_Manager::Play_SpinDice);
  m.Bind("Play_SpinSlots", &TD_Manager::Play_SpinSlots);
  m.Bind("Play_FlyOver", &TD_Manager::Play_FlyOver);
  m.Bind("OnSettingSoundStateChange", &TD_Manager::OnSettingSoundStateChange);
  m.Bind("OnSettingMusicStateChange", &TD_Manager::OnSettingMusicStateChange);

  // These run TD_Manager's own methods, while the save command goes to TD_SaveProperties. The two
  // are separate paths: a check or side effect in the manager's method is met only by coming
  // through here.
  m.Bind("Get_Save_Gold", &TD_Manager::Get_Save_Gold);
  m.Bind("Add_Save_Gold", &TD_Manager::Add_Save_Gold);
  m.Bind("Get_Save_CurrentCash", &TD_Manager::Get_Save_CurrentCash);
  m.Bind("Get_Save_TotalCash", &TD_Manager::Get_Save_TotalCash);
  m.Bind("Add_Save_CurrentCash", &TD_Manager::Add_Save_CurrentCash);
  m.Bind("Get_Save_CurrentDiamond", &TD_Manager::Get_Save_CurrentDiamond);
  m.Bind("Get_Save_TotalDiamond", &TD_Manager::Get_Save_TotalDiamond);
  m.Bind("Add_Save_CurrentDiamond", &TD_Manager::Add_Save_CurrentDiamond);
  m.Bind("Get_Save_CurrentFruits", &TD_Manager::Get_Save_CurrentFruits);
  m.Bind("Get_Save_TotalFruits", &TD_Manager::Get_Save_TotalFruits);
  m.Bind("Add_Save_CurrentFruits", &TD_Manager::Add_Save_CurrentFruits);
  m.Bind("Get_Save_CurrentSSS", &TD_Manager::Get_Save_CurrentSSS);
  m.Bind("Get_Save_TotalSSS", &TD_Manager::Get_Save_TotalSSS);
  m.Bind("Add_Save_CurrentSSS", &TD_Manager::Add_Save_CurrentSSS);
  m.Bind("Get_Save_CurrentStarCoin", &TD_Manager::Get_Save_CurrentStarCoin);
  m.Bind("Get_Save_TotalStarCoin", &TD_Manager::Get_Save_TotalStarCoin);
  m.Bind("Add_Save_CurrentStarCoin", &TD_Manager::Add_Save_CurrentStarCoin);
  m.Bind("Get_Save_TokenNum", &TD_Manager::Get_Save_TokenNum);
  // The token count is offered with Set where its neighbours have Add, so a caller must look at
  // the verb before passing a number.
  m.Bind("Set_Save_TokenNum", &TD_Manager::Set_Save_TokenNum);
  m.Bind("Get_Save_RedDiamond", &TD_Manager::Get_Save_RedDiamond);
  m.Bind("Add_Save_RedDiamond", &TD_Manager::Add_Save_RedDiamond);
  m.Bind("Get_Save_ShopItems", &TD_Manager::Get_Save_ShopItems);
  m.Bind("Add_Save_ShopItems", &TD_Manager::Add_Save_ShopItems);
  m.Bind("Get_CashShowText", &TD_Manager::Get_CashShowText);
  m.Bind("Get_Save_DiceLife", &TD_Manager::Get_Save_DiceLife);
  m.Bind("Add_Save_DiceLife", &TD_Manager::Add_Save_DiceLife);
  m.Bind("Get_Save_DiceTotalTimes", &TD_Manager::Get_Save_DiceTotalTimes);
  m.Bind("Add_Save_DiceTotalTimes", &TD_Manager::Add_Save_DiceTotalTimes);
  m.Bind("Get_Save_ScratchTicket", &TD_Manager::Get_Save_ScratchTicket);
  m.Bind("Add_Save_ScratchTicket", &TD_Manager::Add_Save_ScratchTicket);
  m.Bind("Get_Save_WheelTickets", &TD_Manager::Get_Save_WheelTickets);
  m.Bind("Add_Save_WheelTickets", &TD_Manager::Add_Save_WheelTickets);
  m.Bind("Get_Save_ScratchTotalTimes", &TD_Manager::Get_Save_ScratchTotalTimes);
  m.Bind("Add_Save_ScratchTotalTimes", &TD_Manager::Add_Save_ScratchTotalTimes);
  m.Bind("Get_Save_SlotsTotalTimes", &TD_Manager::Get_Save_SlotsTotalTimes);
  m.Bind("Add_Save_SlotsTotalTimes", &TD_Manager::Add_Save_SlotsTotalTimes);
  m.Bind("Get_Save_WheelTotalTimes", &TD_Manager::Get_Save_WheelTotalTimes);
  m.Bind("Add_Save_WheelTotalTimes", &TD_Manager::Add_Save_WheelTotalTimes);
  m.Bind("Get_Save_OutWheelTotalTimes", &TD_Manager::Get_Save_OutWheelTotalTimes);
  m.Bind("Add_Save_OutWheelTotalTimes", &TD_Manager::Add_Save_OutWheelTotalTimes);
  m.Bind("Get_Save_TotalTimes", &TD_Manager::Get_Save_TotalTimes);
  m.Bind("Get_OfflineDiceLifeAndNextRevertTime", &TD_Manager::Get_OfflineDiceLifeAndNextRevertTime);
  m.Bind("AddEnergyNatural", &TD_Manager::AddEnergyNatural);
  m.Bind("Get_Save_WetherSign", &TD_Manager::Get_Save_WetherSign);
  m.Bind("Get_Save_NextSignDay", &TD_Manager::Get_Save_NextSignDay);
  m.Bind("Get_Save_SoundOn", &TD_Manager::Get_Save_SoundOn);
  m.Bind("Set_Save_SoundOn", &TD_Manager::Set_Save_SoundOn);
  m.Bind("Get_Save_MusicOn", &TD_Manager::Get_Save_MusicOn);
  m.Bind("Set_Save_MusicOn", &TD_Manager::Set_Save_MusicOn);
  m.Bind("Play_Effect", &TD_Manager::Play_Effect);

  // A call draws for real and does not preview: if the method takes from the world's random
  // source, later draws shift and the frame fingerprints in FrameTrace change with them.
  m.Bind("Random_SlotsReward", &TD_Manager::Random_SlotsReward);
  m.Bind("Random_ScratchCardReward", &TD_Manager::Random_ScratchCardReward);
  m.Bind("Random_WheelReward", &TD_Manager::Random_WheelReward);
  m.Bind("Get_Config_WheelReward", &TD_Manager::Get_Config_WheelReward);
  m.Bind("Random_DiceOrExtraReward", &TD_Manager::Random_DiceOrExtraReward);
  m.Bind("Random_DiceSlotsReward", &TD_Manager::Random_DiceSlotsReward);
  m.Bind("Get_Config_DiceRewardRangeIndex", &TD_Manager::Get_Config_DiceRewardRangeIndex);
  m.Bind("Get_Config_NextGiftStep", &TD_Manager::Get_Config_NextGiftStep);
  m.Bind("Get_Config_DiceBrick", &TD_Manager::Get_Config_DiceBrick);
  m.Bind("Show_MostRewardPanel", &TD_Manager::Show_MostRewardPanel);
  m.Bind("Show_CashRewardPanel", &TD_Manager::Show_CashRewardPanel);
  m.Bind("Get_RewardSprite", &TD_Manager::Get_RewardSprite);
  m.Bind("Get_GamePanelBg", &TD_Manager::Get_GamePanelBg);
  m.Bind("ConfigVersion", &TD_Manager::ConfigVersion);
}

void BindUIManager(OperationTable& table, LeftOut& left) {
  // Left out because its arguments cannot be written in JSON. The first part is made a std::string
  // so that the shared reason can be added to it.
  left.Add(std::string(LayerOperations::kUIManagerTarget), {"Init"},
           std::string("the scene's set-up step; ") + kSceneArgument);
  // The second and last binder that can be reached without a target; the audio manager and the
  // panels have to be named.
  OperationBinder<TD_UIManager> ui(table, std::string(LayerOperations::kUIManagerTarget), UIManager,
                                   OperationBinder<TD_UIManager>::Reach::AlsoWithoutTarget);
  // The plain and the Async forms are different methods and are bound under their own names, so
  // the caller decides which one runs.
  ui.Bind("ShowPopPanelAsync", &TD_UIManager::ShowPopPanelAsync);
  ui.Bind("ClosePopPanelAsync", &TD_UIManager::ClosePopPanelAsync);
  ui.Bind("CloseTopPopPanelAsync", &TD_UIManager::CloseTopPopPanelAsync);
  ui.Bind("ShowPopPanel", &TD_UIManager::ShowPopPanel);
  ui.Bind("ClosePopPanel", &TD_UIManager::ClosePopPanel);
  ui.Bind("HasShow_PopPanel", &TD_UIManager::HasShow_PopPanel);
  ui.Bind("ShowGamePanel", &TD_UIManager::ShowGamePanel);
  ui.Bind("CloseCurrentGamePanel", &TD_UIManager::CloseCurrentGamePanel);
  ui.Bind("ShowMenuPanel", &TD_UIManager::ShowMenuPanel);
  ui.Bind("Get_UIPanel", &TD_UIManager::Get_UIPanel);
  ui.Bind("GetSpriteAtlas", &TD_UIManager::GetSpriteAtlas);
  ui.Bind("GetMenuSpriteAtlas", &TD_UIManager::GetMenuSpriteAtlas);
  // UpdateWheelRP and UpdateSignRP further down are bound on TD_MenuPanel too. Without a target a
  // call reaches the ones here; with the target TD_MenuPanel it reaches the panel's.
  ui.Bind("FlyEffectTo_MenuTarget", &TD_UIManager::FlyEffectTo_MenuTarget);
  ui.Bind("UpdateMenuPanel_CashText", &TD_UIManager::UpdateMenuPanel_CashText);
  ui.Bind("UpdateMenuPanel_GoldText", &TD_UIManager::UpdateMenuPanel_GoldText);
  ui.Bind("UpdateMenuPanel_SpecialTokenText", &TD_UIManager::UpdateMenuPanel_SpecialTokenText);
  ui.Bind("UpdateWheelRP", &TD_UIManager::UpdateWheelRP);
  ui.Bind("UpdateSignRP", &TD_UIManager::UpdateSignRP);
  ui.Bind("Update_ScratchTicketText", &TD_UIManager::Update_ScratchTicketText);
  ui.Bind("UpdateSlotsSpinButton", &TD_UIManager::UpdateSlotsSpinButton);
  ui.Bind("UpdateDicePanel_DiceLifeText", &TD_UIManager::UpdateDicePanel_DiceLifeText);
  ui.Bind("UpdateWheelTicketText", &TD_UIManager::UpdateWheelTicketText);
  ui.Bind("UpdateSlotsPanel_FruitText", &TD_UIManager::UpdateSlotsPanel_FruitText);
  // The pop stack and the queue length are also part of the state command's answer; whether the
  // task routine is running can be asked here but is not in that answer.
  ui.Bind("PopStackNames", &TD_UIManager::PopStackNames);
  ui.Bind("queuedTaskCount", &TD_UIManager::queuedTaskCount);
  ui.Bind("taskRoutineRunning", &TD_UIManager::taskRoutineRunning);
}

// The sound player and the fly-reward overlay, both on the manager's object.
void BindEffects(OperationTable& table, engine::World& world, LeftOut& left) {
  // Made without AlsoWithoutTarget, so a call has to give TD_AudioManager as its target.
  OperationBinder<TD_AudioManager> audio(table, "TD_AudioManager", AudioManager);
  audio.Bind("PlayOneShot", &TD_AudioManager::PlayOneShot);
  audio.Bind("PlayLoop", &TD_AudioManager::PlayLoop);
  audio.Bind("SetSoundState", &TD_AudioManager::SetSoundState);
  audio.Bind("SetMusicState", &TD_AudioManager::SetMusicState);
  audio.Bind("PauseBgm", &TD_AudioManager::PauseBgm);
  left.Add("TD_AudioManager", {"Init"}, std::string("the manager's set-up step; ") + kSceneArgument);

  // Found by object name like a panel, but bound without BindPanelBase. It gets no Showing, and
  // its omissions are written out below one by one.
  auto fly = PanelBinder<TD_Pop_FlyReward>(table, world, "TD_Pop_FlyReward");
  fly.Bind("RandomSpawnPos", &TD_Pop_FlyReward::RandomSpawnPos);
  // The reason sends the caller to TD_MenuPanel's FlyToTarget, which BindMenuPanel binds. If that
  // one goes, this text has to change.
  left.Add("TD_Pop_FlyReward", {"FlyToTarget"},
           std::string(kCallback) + "; the menu panel's FlyToTarget starts a flight with its own");
  left.Add("TD_Pop_FlyReward", {"StartMove"}, kRoutine);
  left.Add("TD_Pop_FlyReward", {"BindFields"}, kHook);
}

void BindMenuPanel(OperationTable& table, engine::World& world, LeftOut& left) {
  auto menu = PanelBinder<TD_MenuPanel>(table, world, "TD_MenuPanel");
  // The routines named here go straight to the left-out list. With the five entries every panel
  // gets (OnEnter, OnExit, Exit, ForThisShowing, BindFields), these eight make thirteen for the
  // menu.
  BindPanelBase(menu, left, "TD_MenuPanel",
                {"ExpandTarget", "AutoHideOrShowMenu", "SlotsOutAnimation", "WaitForClickDiceGuid",
                 "WaitForClickScratchGuid", "OutWheelTimeDown", "AutoRotateOutWheelBase", "CheckCanShowOutWheel"});
  // OnPause and OnResume are not part of BindPanelBase, so each panel binds its own pair and a new
  // panel needs these two lines as well.
  menu.Bind("OnPause", &TD_MenuPanel::OnPause);
  menu.Bind("OnResume", &TD_MenuPanel::OnResume);
  menu.Bind("SetTDButtonState", &TD_MenuPanel::SetTDButtonState);
  // A click operation calls the handler as a plain method, with no pointer event. It runs even
  // when the button is hidden or could not be pressed, so it says nothing about whether a player
  // could get there.
  menu.Bind("OnWheelButtonClick", &TD_MenuPanel::OnWheelButtonClick);
  menu.Bind("OnScratchButtonClick", &TD_MenuPanel::OnScratchButtonClick);
  menu.Bind("OnDiceButtonClick", &TD_MenuPanel::OnDiceButtonClick);
  // Two separate methods despite the similar names; a call must pick the one it means.
  menu.Bind("OnSlotsButtonClick2", &TD_MenuPanel::OnSlotsButtonClick2);
  menu.Bind("OnSlotsButtonClick", &TD_MenuPanel::OnSlotsButtonClick);
  menu.Bind("OnBackOrSettingButtonClick", &TD_MenuPanel::OnBackOrSettingButtonClick);
  menu.Bind("OnGoldButtonClick", &TD_MenuPanel::OnGoldButtonClick);
  menu.Bind("OnCashButtonClick", &TD_MenuPanel::OnCashButtonClick);
  menu.Bind("OnSpecialButtonClick", &TD_MenuPanel::OnSpecialButtonClick);
  menu.Bind("OnRDButtonClick", &TD_MenuPanel::OnRDButtonClick);
  menu.Bind("UpdateBottomButtonState", &TD_MenuPanel::UpdateBottomButtonState);
  menu.Bind("SetSpecialToken", &TD_MenuPanel::SetSpecialToken);
  menu.Bind("UpdateAllContent", &TD_MenuPanel::UpdateAllContent);
  menu.Bind("UpdateGoldText", &TD_MenuPanel::UpdateGoldText);
  menu.Bind("UpdateCashText", &TD_MenuPanel::UpdateCashText);
  menu.Bind("UpdateScratchTicketText", &TD_MenuPanel::UpdateScratchTicketText);
  menu.Bind("UpdateSpecialTokenText", &TD_MenuPanel::UpdateSpecialTokenText);
  menu.Bind("UpdateRedDiamondText", &TD_MenuPanel::UpdateRedDiamondText);
  // Calls the panel's own method, whereas the operation of the same name on TD_UIManager needs no
  // target and goes through the manager.
  menu.Bind("UpdateWheelRP", &TD_MenuPanel::UpdateWheelRP);
  menu.Bind("UpdateSignRP", &TD_MenuPanel::UpdateSignRP);
  // The way to start a flight from a command, since the overlay's own FlyToTarget wants a
  // callback. The panel must be loaded, or the lookup throws.
  menu.Bind("FlyToTarget", &TD_MenuPanel::FlyToTarget);
  menu.Bind("GetFlyTargetPos", &TD_MenuPanel::GetFlyTargetPos);
  menu.Bind("FlyToTargetCallback", &TD_MenuPanel::FlyToTargetCallback);
  menu.Bind("HideOrShowMenuPanel", &TD_MenuPanel::HideOrShowMenuPanel);
  menu.Bind("CheckGuid", &TD_MenuPanel::CheckGuid);
  menu.Bind("OnMaskButtonClick", &TD_MenuPanel::OnMaskButtonClick);
  menu.Bind("OnWheelOutButtonClick", &TD_MenuPanel::OnWheelOutButtonClick);
  menu.Bind("ResetTimer", &TD_MenuPanel::ResetTimer);
  menu.Bind("OnGameRewardWheel", &TD_MenuPanel::OnGameRewardWheel);
  menu.Bind("WheelTimeText", &TD_MenuPanel::WheelTimeText);
}

// The pops of the UI manager and the tips toast.
void BindPops(OperationTable& table, engine::World& world, LeftOut& left) {
  // There is no binder for this object, so ops names it among the omissions and a call to it finds
  // no operation.
  left.Add("TD_PopPanel_Sign_Day", {"SetDay"},
           std::string("the sign-in strip fills its day cells itself; ") + kSceneArgument);
  // The root name is written here for the lookup and again in BindPanelBase for the omissions.
  // Both have to match, or ops would list one panel under two targets.
  auto reward = PanelBinder<TD_PopPanel_Reward>(table, world, "TD_PopPanel_Reward");
  BindPanelBase(reward, left, "TD_PopPanel_Reward", {"WaitShowNothanks"});
  reward.Bind("OnPause", &TD_PopPanel_Reward::OnPause);
  reward.Bind("OnResume", &TD_PopPanel_Reward::OnResume);
  reward.Bind("OnButtonClick", &TD_PopPanel_Reward::OnButtonClick);
  reward.Bind("OnClaim", &TD_PopPanel_Reward::OnClaim);
  // Called directly, this runs the panel's reaction with the arguments the command gives, without
  // an ad being shown first.
  reward.Bind("OnAdCallback", &TD_PopPanel_Reward::OnAdCallback);
  reward.Bind("GetReward", &TD_PopPanel_Reward::GetReward);
  reward.Bind("GiveupReward", &TD_PopPanel_Reward::GiveupReward);
  reward.Bind("SetSpecialTokenInfo", &TD_PopPanel_Reward::SetSpecialTokenInfo);
  reward.Bind("SetSpecialShowTextButton", &TD_PopPanel_Reward::SetSpecialShowTextButton);
  reward.Bind("GrantedAmount", &TD_PopPanel_Reward::GrantedAmount);
  reward.Bind("RewardedVideoDes", &TD_PopPanel_Reward::RewardedVideoDes);
  reward.Bind("InterstitialDes", &TD_PopPanel_Reward::InterstitialDes);

  auto cash = PanelBinder<TD_PopPanel_CashReward>(table, world, "TD_PopPanel_CashReward");
  // AutoScaleLight is the panel's only routine of its own; it is named so that the listing
  // accounts for it.
  BindPanelBase(cash, left, "TD_PopPanel_CashReward", {"AutoScaleLight"});
  cash.Bind("OnPause", &TD_PopPanel_CashReward::OnPause);
  cash.Bind("OnResume", &TD_PopPanel_CashReward::OnResume);
  cash.Bind("OnGet", &TD_PopPanel_CashReward::OnGet);
  cash.Bind("GetReward", &TD_PopPanel_CashReward::GetReward);
  cash.Bind("OnGiveup", &TD_PopPanel_CashReward::OnGiveup);
  cash.Bind("GrantedAmount", &TD_PopPanel_CashReward::GrantedAmount);
  cash.Bind("VideoDescription", &TD_PopPanel_CashReward::VideoDescription);

  auto gift = PanelBinder<TD_PopPanel_Gift>(table, world, "TD_PopPanel_Gift");
  // No routines of its own, so the last argument is left to its empty default and only the five
  // shared omissions are listed.
  BindPanelBase(gift, left, "TD_PopPanel_Gift");
  gift.Bind("OnPause", &TD_PopPanel_Gift::OnPause);
  gift.Bind("OnResume", &TD_PopPanel_Gift::OnResume);
  gift.Bind("OnOpen", &TD_PopPanel_Gift::OnOpen);
  // OnOpen and OpenGift are bound separately, as are OnGiveup and Giveup, so a command can enter
  // at either method.
  gift.Bind("OpenGift", &TD_PopPanel_Gift::OpenGift);
  gift.Bind("OnGiveup", &TD_PopPanel_Gift::OnGiveup);
  gift.Bind("Giveup", &TD_PopPanel_Gift::Giveup);
  gift.Bind("IsFirstGift", &TD_PopPanel_Gift::IsFirstGift);

  auto rateus = PanelBinder<TD_PopPanel_Rateus>(table, world, "TD_PopPanel_Rateus");
  BindPanelBase(rateus, left, "TD_PopPanel_Rateus");
  rateus.Bind("OnPause", &TD_PopPanel_Rateus::OnPause);
  rateus.Bind("OnResume", &TD_PopPanel_Rateus::OnResume);
  rateus.Bind("OnNoClick", &TD_PopPanel_Rateus::OnNoClick);
  rateus.Bind("OnYesClick", &TD_PopPanel_Rateus::OnYesClick);
  // Returns through the reply like other results; the call itself runs just this method and none
  // of the click handlers.
  rateus.Bind("StorePageUrl", &TD_PopPanel_Rateus::StorePageUrl);

  // The tips toast binds OnEnter and OnExit, which the other panels leave out as routines. It
  // therefore stays away from BindPanelBase, which would report both as left out while they are in
  // the table, and lists just the loader's hook.
  auto tips = PanelBinder<TD_PopPanel_Tips>(table, world, "TD_PopPanel_Tips");
  left.Add("TD_PopPanel_Tips", {"BindFields"}, kHook);
  tips.Bind("OnEnter", &TD_PopPanel_Tips::OnEnter);
  tips.Bind("OnExit", &TD_PopPanel_Tips::OnExit);
}

// The game panels, loaded once first shown. The spin button's press handler,
// the scratch cover and the die sit on objects of their panels and are named by them.
void BindGamePanels(OperationTable& table, engine::World& world, LeftOut& left) {
  auto slots = PanelBinder<TD_GamePanel_Slots>(table, world, "TD_GamePanel_Slots");
  // WaitForUnlock and the two others are started by the panel itself. A command reaches the spin
  // through OnSpinButtonClick instead.
  BindPanelBase(slots, left, "TD_GamePanel_Slots", {"StartSpin", "AutoShiningLight", "WaitForUnlock"});
  slots.Bind("OnPause", &TD_GamePanel_Slots::OnPause);
  slots.Bind("OnResume", &TD_GamePanel_Slots::OnResume);
  slots.Bind("UpdateFruitNumText", &TD_GamePanel_Slots::UpdateFruitNumText);
  slots.Bind("UpdateSpinButtonState", &TD_GamePanel_Slots::UpdateSpinButtonState);
  slots.Bind("CheckIsLock", &TD_GamePanel_Slots::CheckIsLock);
  slots.Bind("OnX10ButtonClick", &TD_GamePanel_Slots::OnX10ButtonClick);
  slots.Bind("OnSpinButtonClick", &TD_GamePanel_Slots::OnSpinButtonClick);
  slots.Bind("OnNoGoldAdCallback", &TD_GamePanel_Slots::OnNoGoldAdCallback);
  slots.Bind("OnUnlockAdCallback", &TD_GamePanel_Slots::OnUnlockAdCallback);
  slots.Bind("OffsetOf", &TD_GamePanel_Slots::OffsetOf);
  slots.Bind("StopOffsetsFor", &TD_GamePanel_Slots::StopOffsetsFor);
  slots.Bind("LockTimeText", &TD_GamePanel_Slots::LockTimeText);
  slots.Bind("CurrentBet", &TD_GamePanel_Slots::CurrentBet);

  // btn_Spin is the name of an object inside the panel. The component test in PanelBinder passes
  // over other objects called btn_Spin that do not have this press handler.
  auto spinButton = PanelBinder<TD_Slots_ButtonAnimation>(table, world, "btn_Spin");
  spinButton.Bind("OnPointerDown", &TD_Slots_ButtonAnimation::OnPointerDown);
  spinButton.Bind("OnPointerUp", &TD_Slots_ButtonAnimation::OnPointerUp);
  // A part is not a panel, so BindPanelBase is not used and its two set-up steps are listed by
  // hand, each with the reason that fits its arguments.
  left.Add("btn_Spin", {"Init"}, kCallback);
  left.Add("btn_Spin", {"InitLabelMoves"}, std::string("the machine's set-up step; ") + kSceneArgument);

  auto scratch = PanelBinder<TD_GamePanel_Scratch>(table, world, "TD_GamePanel_Scratch");
  BindPanelBase(scratch, left, "TD_GamePanel_Scratch");
  scratch.Bind("OnPause", &TD_GamePanel_Scratch::OnPause);
  scratch.Bind("OnResume", &TD_GamePanel_Scratch::OnResume);
  // The brush operations are separate calls and nothing here enforces an order, so a command that
  // wants a whole stroke has to send the start, the positions and the end itself.
  scratch.Bind("StartBrush", &TD_GamePanel_Scratch::StartBrush);
  scratch.Bind("SetBrushPos", &TD_GamePanel_Scratch::SetBrushPos);
  scratch.Bind("EndBrush", &TD_GamePanel_Scratch::EndBrush);
  scratch.Bind("ClearBrush", &TD_GamePanel_Scratch::ClearBrush);
  scratch.Bind("RandomCards", &TD_GamePanel_Scratch::RandomCards);
  scratch.Bind("OnRefresh", &TD_GamePanel_Scratch::OnRefresh);
  scratch.Bind("UpdateScratchTicketNumText", &TD_GamePanel_Scratch::UpdateScratchTicketNumText);
  scratch.Bind("CheckWehtherLock", &TD_GamePanel_Scratch::CheckWehtherLock);
  scratch.Bind("CheckWetherNoTickets", &TD_GamePanel_Scratch::CheckWetherNoTickets);
  scratch.Bind("OnAdButtonClick", &TD_GamePanel_Scratch::OnAdButtonClick);
  scratch.Bind("OnTicketAdCallback", &TD_GamePanel_Scratch::OnTicketAdCallback);
  scratch.Bind("OnLockAdCallback", &TD_GamePanel_Scratch::OnLockAdCallback);
  scratch.Bind("OnPopAdCallback", &TD_GamePanel_Scratch::OnPopAdCallback);
  scratch.Bind("VectorTransfer", &TD_GamePanel_Scratch::VectorTransfer);
  scratch.Bind("CheckAllCardShowWithPoint", &TD_GamePanel_Scratch::CheckAllCardShowWithPoint);
  scratch.Bind("CheckAllCardShowWithLine", &TD_GamePanel_Scratch::CheckAllCardShowWithLine);
  scratch.Bind("Equation", &TD_GamePanel_Scratch::Equation);
  scratch.Bind("ArcEquation", &TD_GamePanel_Scratch::ArcEquation);
  scratch.Bind("DistancePoint2Line", &TD_GamePanel_Scratch::DistancePoint2Line);
  scratch.Bind("UnlockTimeText", &TD_GamePanel_Scratch::UnlockTimeText);
  scratch.Bind("BigPrizeText", &TD_GamePanel_Scratch::BigPrizeText);
  scratch.Bind("GetTargetSprite", &TD_GamePanel_Scratch::GetTargetSprite);
  scratch.Bind("GetNormalSprite", &TD_GamePanel_Scratch::GetNormalSprite);

  // Like the spin button, the cover is a part found by its object's name. It has no Showing
  // operation and can be reached only while its panel is loaded.
  auto cover = PanelBinder<TD_GamePanel_Scratch_Mask>(table, world, "img_Mask");
  cover.Bind("OnPointerDown", &TD_GamePanel_Scratch_Mask::OnPointerDown);
  cover.Bind("OnDrag", &TD_GamePanel_Scratch_Mask::OnDrag);
  cover.Bind("OnPointerUp", &TD_GamePanel_Scratch_Mask::OnPointerUp);

  auto dice = PanelBinder<TD_GamePanel_Dice>(table, world, "TD_GamePanel_Dice");
  BindPanelBase(dice, left, "TD_GamePanel_Dice", {"WaitMoveStep", "TimeClock", "TumbleDie"});
  // The argument is written into the name to tell this overload from the bound GetStringTime,
  // since the list holds names and no signatures.
  left.Add("TD_GamePanel_Dice", {"GetStringTime(now)"},
           "the static twin of GetStringTime(), which is bound; it takes a clock reading");
  dice.Bind("OnPause", &TD_GamePanel_Dice::OnPause);
  dice.Bind("OnResume", &TD_GamePanel_Dice::OnResume);
  dice.Bind("OnRollButtonClick", &TD_GamePanel_Dice::OnRollButtonClick);
  dice.Bind("RollEnd", &TD_GamePanel_Dice::RollEnd);
  dice.Bind("RandomBrickReward", &TD_GamePanel_Dice::RandomBrickReward);
  dice.Bind("SetBrickSprite", &TD_GamePanel_Dice::SetBrickSprite);
  dice.Bind("RandomStep", &TD_GamePanel_Dice::RandomStep);
  dice.Bind("UpdateDiceLifeAndGiftStepText", &TD_GamePanel_Dice::UpdateDiceLifeAndGiftStepText);
  // The cast picks the const member without parameters. Without it the pointer would be ambiguous
  // between the two overloads and the template could not settle on a type.
  dice.Bind("GetStringTime",
            static_cast<std::string (TD_GamePanel_Dice::*)() const>(&TD_GamePanel_Dice::GetStringTime));
  dice.Bind("BrickPosition", &TD_GamePanel_Dice::BrickPosition);
  dice.Bind("ShowBackground", &TD_GamePanel_Dice::ShowBackground);

  // RollEnd is bound on the die and on the dice panel. The target decides which one runs: img_Dice
  // for this one, TD_GamePanel_Dice for the panel's.
  auto die = PanelBinder<TD_GamePanel_DiceAnimation>(table, world, "img_Dice");
  die.Bind("RollEnd", &TD_GamePanel_DiceAnimation::RollEnd);
  die.Bind("OnAnimationEvent", &TD_GamePanel_DiceAnimation::OnAnimationEvent);

  auto wheel = PanelBinder<TD_GamePanel_Wheel>(table, world, "TD_GamePanel_Wheel");
  // The wheel has no routines of its own to name, so it lists the shared five alone.
  BindPanelBase(wheel, left, "TD_GamePanel_Wheel");
  wheel.Bind("OnPause", &TD_GamePanel_Wheel::OnPause);
  wheel.Bind("OnResume", &TD_GamePanel_Wheel::OnResume);
  wheel.Bind("OnSpinClick", &TD_GamePanel_Wheel::OnSpinClick);
  wheel.Bind("AdCallback", &TD_GamePanel_Wheel::AdCallback);
  wheel.Bind("OnIntersititialCallback", &TD_GamePanel_Wheel::OnIntersititialCallback);
  wheel.Bind("CheckLock", &TD_GamePanel_Wheel::CheckLock);
  wheel.Bind("UpdateWheelTicketShow", &TD_GamePanel_Wheel::UpdateWheelTicketShow);
  wheel.Bind("GetShowNumString", &TD_GamePanel_Wheel::GetShowNumString);
  wheel.Bind("UnlockText", &TD_GamePanel_Wheel::UnlockText);
  wheel.Bind("SecondsToMidnight", &TD_GamePanel_Wheel::SecondsToMidnight);
}

// What both out-wheel pops share through TD_OutWheelPop.
template <typename Pop>
void BindOutWheelPop(OperationBinder<Pop>& pop) {
  // Named through Pop, so that each pop's own version is taken if it declares one and an inherited
  // one if not. The operations below are named through TD_OutWheelPop, from which Pop has to
  // derive.
  pop.Bind("OnPause", &Pop::OnPause);
  pop.Bind("OnResume", &Pop::OnResume);
  pop.Bind("OnSpinClick", &TD_OutWheelPop::OnSpinClick);
  pop.Bind("OnCloseClick", &TD_OutWheelPop::OnCloseClick);
  pop.Bind("AdCallback", &TD_OutWheelPop::AdCallback);
  pop.Bind("OnIntersititialCallback", &TD_OutWheelPop::OnIntersititialCallback);
  pop.Bind("GetShowNumString", &TD_OutWheelPop::GetShowNumString);
}

// The pops of the dice board, the wheels, the shop and the settings.
void BindGamePops(OperationTable& table, engine::World& world, LeftOut& left) {
  // The class and the object have different names here. Lookup and target follow the object, so a
  // call must say TD_PopPanel_DiceBuyEnergy; the class name TD_PopPanel_BuyEnergy is not a target.
  auto energy = PanelBinder<TD_PopPanel_BuyEnergy>(table, world, "TD_PopPanel_DiceBuyEnergy");
  BindPanelBase(energy, left, "TD_PopPanel_DiceBuyEnergy");
  energy.Bind("OnPause", &TD_PopPanel_BuyEnergy::OnPause);
  energy.Bind("OnResume", &TD_PopPanel_BuyEnergy::OnResume);
  energy.Bind("OnBuyClick", &TD_PopPanel_BuyEnergy::OnBuyClick);
  energy.Bind("OnBuyCallback", &TD_PopPanel_BuyEnergy::OnBuyCallback);
  energy.Bind("OnCloseClick", &TD_PopPanel_BuyEnergy::OnCloseClick);

  auto diceSlots = PanelBinder<TD_PopPanel_DiceSlots>(table, world, "TD_PopPanel_DiceSlots");
  // The slots game panel has routines with the same two names. Entries are kept by target, so both
  // panels list their own.
  BindPanelBase(diceSlots, left, "TD_PopPanel_DiceSlots", {"StartSpin", "AutoShiningLight"});
  diceSlots.Bind("OnPause", &TD_PopPanel_DiceSlots::OnPause);
  diceSlots.Bind("OnResume", &TD_PopPanel_DiceSlots::OnResume);
  diceSlots.Bind("OnSpinButtonClick", &TD_PopPanel_DiceSlots::OnSpinButtonClick);
  diceSlots.Bind("OnNothanksClick", &TD_PopPanel_DiceSlots::OnNothanksClick);
  diceSlots.Bind("OnSpinAdCallback", &TD_PopPanel_DiceSlots::OnSpinAdCallback);
  diceSlots.Bind("OnPopAdCallback", &TD_PopPanel_DiceSlots::OnPopAdCallback);
  diceSlots.Bind("OffsetOf", &TD_PopPanel_DiceSlots::OffsetOf);

  // The two out-wheel pops offer the same operations but are distinct classes with distinct root
  // objects. Each gets its own binder, and a call reaches only the pop it names, which has to be
  // loaded.
  auto outWheel = PanelBinder<TD_PopPanel_OutWheel>(table, world, "TD_PopPanel_OutWheel");
  BindOutWheelPop(outWheel);
  BindPanelBase(outWheel, left, "TD_PopPanel_OutWheel");
  auto outWheelFirst = PanelBinder<TD_PopPanel_OutWheel_f>(table, world, "TD_PopPanel_OutWheel_f");
  BindOutWheelPop(outWheelFirst);
  BindPanelBase(outWheelFirst, left, "TD_PopPanel_OutWheel_f");

  auto shop = PanelBinder<TD_PopPanel_Shop>(table, world, "TD_PopPanel_Shop");
  shop.Bind("OnPause", &TD_PopPanel_Shop::OnPause);
  shop.Bind("OnResume", &TD_PopPanel_Shop::OnResume);
  shop.Bind("OnBackButtonClick", &TD_PopPanel_Shop::OnBackButtonClick);
  shop.Bind("OnOpenURL", &TD_PopPanel_Shop::OnOpenURL);
  shop.Bind("OnGetButtonClick", &TD_PopPanel_Shop::OnGetButtonClick);
  shop.Bind("RefreshText", &TD_PopPanel_Shop::RefreshText);
  shop.Bind("RefreshAllText", &TD_PopPanel_Shop::RefreshAllText);
  shop.Bind("ItemDescription", &TD_PopPanel_Shop::ItemDescription);
  shop.Bind("CashoutPageUrl", &TD_PopPanel_Shop::CashoutPageUrl);
  BindPanelBase(shop, left, "TD_PopPanel_Shop");
  // The shop's rows, by the names of their objects.
  for (int row = 0; row < TD_PopPanel_Shop::ItemCount; ++row) {
    // Rows are numbered from 0, so the names run from items_0 to one below ItemCount and must
    // match the objects in the scene. The count is the shop's constant, not the number of loaded
    // rows, so the entries exist before the shop does; calling one then gives the "not loaded"
    // error.
    const std::string name = "items_" + std::to_string(row);
    // Each pass hands its name over by value, so every row's lookup keeps its own name after the
    // loop variable is gone.
    auto item = PanelBinder<TD_PopPanel_Shop_Item>(table, world, name);
    item.Bind("RefreshProgress", &TD_PopPanel_Shop_Item::RefreshProgress);
    left.Add(name, {"Init"}, std::string("the shop's set-up step for the row; ") + kSceneArgument);
    left.Add(name, {"BindFields"}, kHook);
  }

  auto setting = PanelBinder<TD_PopPanel_Setting>(table, world, "TD_PopPanel_Setting");
  BindPanelBase(setting, left, "TD_PopPanel_Setting");
  setting.Bind("OnPause", &TD_PopPanel_Setting::OnPause);
  setting.Bind("OnResume", &TD_PopPanel_Setting::OnResume);
  setting.Bind("OnCloseButtonClick", &TD_PopPanel_Setting::OnCloseButtonClick);
  setting.Bind("OnSoundButtonClick", &TD_PopPanel_Setting::OnSoundButtonClick);
  setting.Bind("OnMusicButtonClick", &TD_PopPanel_Setting::OnMusicButtonClick);
  // The wheel, slots, scratch and dice buttons have handlers of the same names on TD_MenuPanel.
  // Neither panel can be reached without a target, so the target always tells them apart.
  setting.Bind("OnWheelButtonClick", &TD_PopPanel_Setting::OnWheelButtonClick);
  setting.Bind("OnSlotsButtonClick", &TD_PopPanel_Setting::OnSlotsButtonClick);
  setting.Bind("OnScratchButtonClick", &TD_PopPanel_Setting::OnScratchButtonClick);
  setting.Bind("OnDiceButtonClick", &TD_PopPanel_Setting::OnDiceButtonClick);
}

}  // namespace

// Runs one operation and reports a refusal as an error. An operation may turn a request down by
// writing to the log and returning as usual, which the reply alone would not show, so the log is
// compared before and after the call.
engine::OperationReply LayerOperations::Call(std::string_view target, std::string_view name,
                                             const nlohmann::json& args) const {
  // Without a log there is nothing to compare: refusals go unnoticed and the reply is returned as
  // it is.
  engine::Log* log = engine::Context::Current().log;
  // Marks where the log stood, so that an older refusal is not blamed on this call. With the last
  // line at 40, a refusal numbered 38 is ignored and one numbered 41 is reported.
  const int64_t before = log ? log->lastNumber() : 0;
  engine::OperationReply reply = table_.Call(target, name, args);
  // The operation has already run by now; the error drops its reply but undoes nothing it changed.
  // After several refusals the text is that of the latest. One logged in a later frame, by a
  // routine this call started, comes too late to be seen here.
  if (log && log->lastRefusal() > before) throw DriverError(log->TextOf(log->lastRefusal()));
  return reply;
}

// The panel lookups keep a reference to the world, so it has to outlive this object. The managers
// need no world, as they are found through their static instances. A new Bind function has to be
// called here, or its operations stay out of both lists.
LayerOperations::LayerOperations(engine::World& world) {
  LeftOut left;
  BindManager(table_, left);
  BindUIManager(table_, left);
  BindEffects(table_, world, left);
  BindMenuPanel(table_, world, left);
  BindPops(table_, world, left);
  BindGamePanels(table_, world, left);
  BindGamePops(table_, world, left);
  // Comes after the last Bind function, because Take empties the collector and anything added
  // later would be lost with the local variable.
  leftOut_ = left.Take();
}

}  // namespace app
