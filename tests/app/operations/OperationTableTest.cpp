// Every operation the driver can call, compared with a direct call of the same
// function. The rows come from the binding table: an operation that is bound
// but has no direct call below fails, and so does a direct call for an
// operation that is not bound. Two identical worlds run the same rows in the
// same order, one through the driver's table and one by direct calls; after
// each row both must agree on the result, the out values, and what the world
// shows (the store, the manager's flags, the pop stack, the log, the opened
// URLs, the sounds and every object's activity, text, sprite, alpha and place;
// every label is marked stale before a row, so a refresher shows what it wrote).
// A line that binds a name to the wrong function, or passes its arguments in
// the wrong order, shows as a difference at its row.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "LayerWorld.h"
#include "Tandory/Audio/TD_AudioManager.h"
#include "Tandory/TD_Manager.h"
#include "Tandory/UI/GamePanels/TD_GamePanel_Dice.h"
#include "Tandory/UI/GamePanels/TD_GamePanel_DiceAnimation.h"
#include "Tandory/UI/GamePanels/TD_GamePanel_Scratch.h"
#include "Tandory/UI/GamePanels/TD_GamePanel_Scratch_Mask.h"
#include "Tandory/UI/GamePanels/TD_GamePanel_Slots.h"
#include "Tandory/UI/GamePanels/TD_GamePanel_Wheel.h"
#include "Tandory/UI/GamePanels/TD_Slots_ButtonAnimation.h"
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
#include "Tandory/UI/TD_UIBase.h"
#include "Tandory/UI/TD_UIManager.h"
#include "app/LayerOperations.h"
#include "app/LayerValues.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/driver/WidgetLocator.h"
#include "engine/driver/WidgetProperties.h"
#include "engine/platform/Application.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"

namespace {

using engine::OperationReply;
using nlohmann::json;
using Tandory::TD_Manager;
using Tandory::TD_PopPanel_Tips;
using Tandory::TD_RewardPanelType;
using Tandory::TD_RewardType;
using Tandory::GameConfig::TD_Slots_RewardType;
using Tandory::UI::TD_GamePanel_Dice;
using Tandory::UI::TD_GamePanel_Scratch;
using Tandory::UI::TD_GamePanel_Scratch_Mask;
using Tandory::UI::TD_GamePanel_Slots;
using Tandory::UI::TD_GamePanel_Wheel;
using Tandory::UI::TD_GamePanelType;
using Tandory::UI::TD_MenuFlyTarget;
using Tandory::UI::TD_MenuPanel;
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
using Tandory::UI::TD_PopPanelType;
using Tandory::UI::TD_UIManager;
using Tandory::UI::ButtonAnimation::TD_Slots_ButtonAnimation;

// Goes through engine::DriverValue for values that need a converter of their own, such as enums,
// sprites, audio sources and vectors. Plain numbers, booleans and strings in the rows below go
// straight into Result, since json already takes them.
template <typename T>
json J(const T& value) {
  return engine::DriverValue<T>::ToJson(value);
}

// Builds the reply of a direct call in the same shape the driver's table gives. The out values
// must stand in an array in the order of the function's out parameters, and a function without any
// keeps the empty array, because the test compares result and out separately.
OperationReply Result(json result, json out = json::array()) {
  return OperationReply{std::move(result), std::move(out)};
}
// The reply for a function that returns void. It must equal what the table answers for such a
// function, or each void row would differ in its result or its out values.
OperationReply None() { return OperationReply{}; }

// Reads the Instance pointer anew at each call. The rows are built before any world exists and run
// later inside RunRows, so a reference taken while building the rows would not belong to the world
// under test. The caller must have a launched world, because the pointer is dereferenced without a
// check.
TD_Manager& M() { return *TD_Manager::Instance; }
TD_UIManager& UI() { return *TD_UIManager::Instance; }

// The panel as the test finds it, by hand: the component on the named object.
template <typename Panel>
Panel& Find(const std::string& root) {
  // Several objects may carry the same name, so this walks all of them and takes the first that
  // has the wanted component. The lookup uses the world of the current context, which LayerWorld
  // installs for its lifetime.
  for (engine::GameObject* object : engine::WidgetLocator(*engine::Context::Current().world).AllNamed(root)) {
    if (auto* panel = object->GetComponent<Panel>()) return *panel;
  }
  // RunRows catches this and stores it as a result starting with "failed: ", so a panel that was
  // not loaded spoils its own row and the rest still run.
  throw std::runtime_error("direct call: no panel " + root);
}
// Each accessor below searches again at every call and keeps nothing, so a row gets the object
// that exists at that moment even if earlier rows opened or closed panels.
TD_MenuPanel& Menu() { return Find<TD_MenuPanel>("TD_MenuPanel"); }
TD_PopPanel_Reward& RewardPop() { return Find<TD_PopPanel_Reward>("TD_PopPanel_Reward"); }
TD_PopPanel_CashReward& CashPop() { return Find<TD_PopPanel_CashReward>("TD_PopPanel_CashReward"); }
TD_PopPanel_Gift& GiftPop() { return Find<TD_PopPanel_Gift>("TD_PopPanel_Gift"); }
TD_PopPanel_Rateus& RateusPop() { return Find<TD_PopPanel_Rateus>("TD_PopPanel_Rateus"); }
TD_PopPanel_Tips& Tips() { return Find<TD_PopPanel_Tips>("TD_PopPanel_Tips"); }
TD_GamePanel_Slots& Slots() { return Find<TD_GamePanel_Slots>("TD_GamePanel_Slots"); }
// The name in quotes is the name of the scene object, which need not match the class. Here the
// component sits on the button itself, and "btn_Spin" is also the target name its rows use.
TD_Slots_ButtonAnimation& SpinButton() { return Find<TD_Slots_ButtonAnimation>("btn_Spin"); }
TD_GamePanel_Scratch& Scratch() { return Find<TD_GamePanel_Scratch>("TD_GamePanel_Scratch"); }
TD_GamePanel_Scratch_Mask& Cover() { return Find<TD_GamePanel_Scratch_Mask>("img_Mask"); }
TD_GamePanel_Dice& Dice() { return Find<TD_GamePanel_Dice>("TD_GamePanel_Dice"); }
TD_GamePanel_Wheel& Wheel() { return Find<TD_GamePanel_Wheel>("TD_GamePanel_Wheel"); }
// The object is called TD_PopPanel_DiceBuyEnergy although the class is TD_PopPanel_BuyEnergy. The
// rows below use the object's name as their target, so searching by the class name would find
// nothing.
TD_PopPanel_BuyEnergy& EnergyPop() { return Find<TD_PopPanel_BuyEnergy>("TD_PopPanel_DiceBuyEnergy"); }
TD_PopPanel_DiceSlots& DiceSlotsPop() { return Find<TD_PopPanel_DiceSlots>("TD_PopPanel_DiceSlots"); }
TD_PopPanel_OutWheel& OutWheelPop() { return Find<TD_PopPanel_OutWheel>("TD_PopPanel_OutWheel"); }
TD_PopPanel_OutWheel_f& FirstOutWheelPop() { return Find<TD_PopPanel_OutWheel_f>("TD_PopPanel_OutWheel_f"); }
TD_PopPanel_Shop& ShopPop() { return Find<TD_PopPanel_Shop>("TD_PopPanel_Shop"); }
TD_PopPanel_Setting& SettingPop() { return Find<TD_PopPanel_Setting>("TD_PopPanel_Setting"); }
Tandory::UI::TD_Pop_FlyReward& FlyReward() { return Find<Tandory::UI::TD_Pop_FlyReward>("TD_Pop_FlyReward"); }
Tandory::UI::DiceAnimation::TD_GamePanel_DiceAnimation& Die() {
  return Find<Tandory::UI::DiceAnimation::TD_GamePanel_DiceAnimation>("img_Dice");
}
// The shop rows share one component class and differ only in the number at the end of the object's
// name, so row 2 is looked up as "items_2".
Tandory::UI::TD_PopPanel_Shop_Item& ShopRow(int row) {
  return Find<Tandory::UI::TD_PopPanel_Shop_Item>("items_" + std::to_string(row));
}
Tandory::Audio::TD_AudioManager& Audio() { return *Tandory::Audio::TD_AudioManager::Instance; }

// Builds the event that a JSON pointer argument stands for. When the JSON gives no press position,
// the direct side takes the position minus the delta: Pointer(152, 250, 2, -5) was pressed at
// (150, 255). With no delta the press position is the position itself.
engine::PointerEventData Pointer(float x, float y, float dx = 0.0f, float dy = 0.0f) {
  engine::PointerEventData event;
  event.position = engine::Vector2(x, y);
  event.delta = engine::Vector2(dx, dy);
  event.pressPosition = engine::Vector2(x - dx, y - dy);
  return event;
}

// One call written twice: args is what the driver receives as JSON, and direct is the same call in
// C++ with the same values. The two are kept in step by hand, so changing a number in one means
// changing it in the other.
struct Comparison {
  json args;
  std::function<OperationReply()> direct;
};

// "target.name" -> the arguments of the row and the direct call they stand for.
std::map<std::string, Comparison> Comparisons() {
  // Keyed by name for lookup, so the order of the adds below does not decide the order in which
  // rows run. That order comes from the binding table, and a row cannot count on its neighbour in
  // this list having run before it.
  std::map<std::string, Comparison> rows;
  std::string target;
  // The lambda holds target by reference, so each add files its row under the target assigned
  // last. A row moved above its target line would land under the previous one. A repeated key is
  // not inserted: the first row stays and the expectation fails with the name.
  auto add = [&rows, &target](const std::string& name, json args, std::function<OperationReply()> direct) {
    EXPECT_TRUE(rows.emplace(target + "." + name, Comparison{std::move(args), std::move(direct)}).second) << name;
  };
  // Rows spell their arguments with array() because a plain braced list of [string, value] pairs
  // would become a JSON object in nlohmann's json. The arguments must stay a list, one element for
  // each parameter.
  const json none = json::array();
  using A = json;

  target = "TD_Manager";
  // The comma operator runs the call first, drops its void value and makes None() the value of the
  // lambda. All void rows below use this form.
  add("FirstShowMenuPanel", none, [] { return M().FirstShowMenuPanel(), None(); });
  add("HideOrShowTDMenu", A::array({false}), [] { return M().HideOrShowTDMenu(false), None(); });
  add("OnYourGameRewardWheel", none, [] { return M().OnYourGameRewardWheel(), None(); });
  add("SetBGState", A::array({true}), [] { return M().SetBGState(true), None(); });
  // The fractions in these rows, such as 0.5, 1.5 and 119.5, are exact in binary. The double in
  // the JSON and the float in the direct call are therefore the same number, and rounding cannot
  // cause a difference.
  add("Show_PopTipsPanel", A::array({"Hi there", 0.5}), [] { return M().Show_PopTipsPanel("Hi there", 0.5f), None(); });
  add("Get_Save_PackB", none, [] { return Result(M().Get_Save_PackB()); });
  add("Set_Save_isPackB", none, [] { return M().Set_Save_isPackB(), None(); });
  add("SendAdjustGameStartEvent", none, [] { return M().SendAdjustGameStartEvent(), None(); });
  add("SendAdjustPlayAdEvent", A::array({true, false, "row"}),
      [] { return M().SendAdjustPlayAdEvent(true, false, "row"), None(); });
  add("SendAdjustDiceEvent", none, [] { return M().SendAdjustDiceEvent(), None(); });
  add("SendAdjustWheelEvent", none, [] { return M().SendAdjustWheelEvent(), None(); });
  add("SendAdjustSlotsEvent", none, [] { return M().SendAdjustSlotsEvent(), None(); });
  add("SendAdjustScratchEvent", none, [] { return M().SendAdjustScratchEvent(), None(); });
  add("SendAdjustPackBEvent", none, [] { return M().SendAdjustPackBEvent(), None(); });
  add("SendFBAttributeEvent", A::array({"fb://campaign"}),
      [] { return M().SendFBAttributeEvent("fb://campaign"), None(); });
  // Play_ButtonClick and its neighbours are static, so the direct call needs no instance. What
  // they return goes through J to be comparable across two worlds.
  add("Play_ButtonClick", none, [] { return Result(J(TD_Manager::Play_ButtonClick())); });
  add("Play_SpinDice", none, [] { return Result(J(TD_Manager::Play_SpinDice())); });
  add("Play_SpinSlots", none, [] { return Result(J(TD_Manager::Play_SpinSlots())); });
  add("Play_FlyOver", none, [] { return Result(J(TD_Manager::Play_FlyOver())); });
  add("OnSettingSoundStateChange", A::array({false}),
      [] { return TD_Manager::OnSettingSoundStateChange(false), None(); });
  add("OnSettingMusicStateChange", A::array({true}),
      [] { return TD_Manager::OnSettingMusicStateChange(true), None(); });

  add("Get_Save_Gold", none, [] { return Result(M().Get_Save_Gold()); });
  // Rows that write leave their change behind for the rows after them, since a run uses one world
  // throughout. The amounts here differ from each other, and both runs make the same changes in
  // the same order, so a getter that runs later must still agree.
  add("Add_Save_Gold", A::array({7}), [] { return M().Add_Save_Gold(7), None(); });
  add("Get_Save_CurrentCash", none, [] { return Result(M().Get_Save_CurrentCash()); });
  add("Get_Save_TotalCash", none, [] { return Result(M().Get_Save_TotalCash()); });
  add("Add_Save_CurrentCash", A::array({-13}), [] { return M().Add_Save_CurrentCash(-13), None(); });
  add("Get_Save_CurrentDiamond", none, [] { return Result(M().Get_Save_CurrentDiamond()); });
  add("Get_Save_TotalDiamond", none, [] { return Result(M().Get_Save_TotalDiamond()); });
  add("Add_Save_CurrentDiamond", A::array({17}), [] { return M().Add_Save_CurrentDiamond(17), None(); });
  add("Get_Save_CurrentFruits", none, [] { return Result(M().Get_Save_CurrentFruits()); });
  add("Get_Save_TotalFruits", none, [] { return Result(M().Get_Save_TotalFruits()); });
  add("Add_Save_CurrentFruits", A::array({-19}), [] { return M().Add_Save_CurrentFruits(-19), None(); });
  add("Get_Save_CurrentSSS", none, [] { return Result(M().Get_Save_CurrentSSS()); });
  add("Get_Save_TotalSSS", none, [] { return Result(M().Get_Save_TotalSSS()); });
  add("Add_Save_CurrentSSS", A::array({23}), [] { return M().Add_Save_CurrentSSS(23), None(); });
  add("Get_Save_CurrentStarCoin", none, [] { return Result(M().Get_Save_CurrentStarCoin()); });
  add("Get_Save_TotalStarCoin", none, [] { return Result(M().Get_Save_TotalStarCoin()); });
  add("Add_Save_CurrentStarCoin", A::array({-29}), [] { return M().Add_Save_CurrentStarCoin(-29), None(); });
  // Enum arguments travel as the enumerator's name. The flag matters too: Prepare writes different
  // numbers for false and true, so a lost or inverted flag can change the answer.
  add("Get_Save_TokenNum", A::array({"Fruits", true}),
      [] { return Result(M().Get_Save_TokenNum(TD_Shop_ItemType::Fruits, true)); });
  // Unlike the Add rows, this one passes the number to store rather than an amount to add. It
  // takes three parameters of different kinds, so each must be converted in its place.
  add("Set_Save_TokenNum", A::array({"Lucky777", false, 31}),
      [] { return M().Set_Save_TokenNum(TD_Shop_ItemType::Lucky777, false, 31), None(); });
  add("Get_Save_RedDiamond", none, [] { return Result(M().Get_Save_RedDiamond()); });
  add("Add_Save_RedDiamond", A::array({37}), [] { return M().Add_Save_RedDiamond(37), None(); });
  add("Get_Save_ShopItems", A::array({"Dollar"}),
      [] { return Result(M().Get_Save_ShopItems(TD_Shop_ItemType::Dollar)); });
  add("Add_Save_ShopItems", A::array({"StarCoin", 41}),
      [] { return M().Add_Save_ShopItems(TD_Shop_ItemType::StarCoin, 41), None(); });
  add("Get_CashShowText", A::array({123456}), [] { return Result(TD_Manager::Get_CashShowText(123456)); });
  add("Get_Save_DiceLife", none, [] { return Result(M().Get_Save_DiceLife()); });
  add("Add_Save_DiceLife", A::array({-3}), [] { return M().Add_Save_DiceLife(-3), None(); });
  add("Get_Save_DiceTotalTimes", none, [] { return Result(M().Get_Save_DiceTotalTimes()); });
  add("Add_Save_DiceTotalTimes", A::array({2}), [] { return M().Add_Save_DiceTotalTimes(2), None(); });
  add("Get_Save_ScratchTicket", none, [] { return Result(M().Get_Save_ScratchTicket()); });
  add("Add_Save_ScratchTicket", A::array({-4}), [] { return M().Add_Save_ScratchTicket(-4), None(); });
  add("Get_Save_WheelTickets", none, [] { return Result(M().Get_Save_WheelTickets()); });
  add("Add_Save_WheelTickets", A::array({5}), [] { return M().Add_Save_WheelTickets(5), None(); });
  add("Get_Save_ScratchTotalTimes", none, [] { return Result(M().Get_Save_ScratchTotalTimes()); });
  add("Add_Save_ScratchTotalTimes", A::array({6}), [] { return M().Add_Save_ScratchTotalTimes(6), None(); });
  add("Get_Save_SlotsTotalTimes", none, [] { return Result(M().Get_Save_SlotsTotalTimes()); });
  add("Add_Save_SlotsTotalTimes", A::array({8}), [] { return M().Add_Save_SlotsTotalTimes(8), None(); });
  add("Get_Save_WheelTotalTimes", none, [] { return Result(M().Get_Save_WheelTotalTimes()); });
  add("Add_Save_WheelTotalTimes", A::array({9}), [] { return M().Add_Save_WheelTotalTimes(9), None(); });
  add("Get_Save_OutWheelTotalTimes", none, [] { return Result(M().Get_Save_OutWheelTotalTimes()); });
  add("Add_Save_OutWheelTotalTimes", A::array({10}), [] { return M().Add_Save_OutWheelTotalTimes(10), None(); });
  add("Get_Save_TotalTimes", none, [] { return Result(M().Get_Save_TotalTimes()); });
  // The call stands in its own statement because seconds is filled by it. Written inside the
  // arguments of Result, the out value could be read before the call, as C++ does not fix the
  // order in which arguments are evaluated.
  add("Get_OfflineDiceLifeAndNextRevertTime", none, [] {
    int32_t seconds = 0;
    json life = M().Get_OfflineDiceLifeAndNextRevertTime(seconds);
    return Result(life, json::array({seconds}));
  });
  add("AddEnergyNatural", A::array({2}), [] { return Result(M().AddEnergyNatural(2)); });
  add("Get_Save_WetherSign", none, [] { return Result(M().Get_Save_WetherSign()); });
  add("Get_Save_NextSignDay", none, [] { return Result(M().Get_Save_NextSignDay()); });
  add("Get_Save_SoundOn", none, [] { return Result(M().Get_Save_SoundOn()); });
  add("Set_Save_SoundOn", A::array({true}), [] { return M().Set_Save_SoundOn(true), None(); });
  add("Get_Save_MusicOn", none, [] { return Result(M().Get_Save_MusicOn()); });
  add("Set_Save_MusicOn", A::array({false}), [] { return M().Set_Save_MusicOn(false), None(); });
  add("Play_Effect", none, [] { return M().Play_Effect(), None(); });

  // The random rows can be compared because both worlds start from the same seed and have run the
  // same rows before this one. A binding that drew one number more or less would shift the draws
  // of later rows as well.
  add("Random_SlotsReward", A::array({3}), [] {
    int32_t num = 0;
    json kind = J(M().Random_SlotsReward(3, num));
    return Result(kind, json::array({num}));
  });
  add("Random_ScratchCardReward", none, [] {
    int32_t rewardType = 0;
    json amount = M().Random_ScratchCardReward(rewardType);
    return Result(amount, json::array({rewardType}));
  });
  add("Random_WheelReward", A::array({true}), [] { return Result(M().Random_WheelReward(true)); });
  // The out value is itself a list, so out becomes a list within a list: amounts of 1 and 2 would
  // give [[1, 2]], which is one out value and not two.
  add("Get_Config_WheelReward", A::array({false}), [] {
    std::vector<int32_t> amounts;
    json kinds = J(M().Get_Config_WheelReward(amounts, false));
    return Result(kinds, json::array({amounts}));
  });
  add("Random_DiceOrExtraReward", A::array({"ExtraGold"}),
      [] { return M().Random_DiceOrExtraReward(Tandory::TD_PopRewardPanel_RewardType::ExtraGold), None(); });
  // Two out values, listed in the order of the parameters: isGold first, then mutiple. Swapping
  // them here would report a difference for a correct binding.
  add("Random_DiceSlotsReward", none, [] {
    bool isGold = false;
    float mutiple = 0.0f;
    json amount = M().Random_DiceSlotsReward(isGold, mutiple);
    return Result(amount, json::array({isGold, mutiple}));
  });
  add("Get_Config_DiceRewardRangeIndex", none, [] { return Result(M().Get_Config_DiceRewardRangeIndex()); });
  add("Get_Config_NextGiftStep", none, [] { return Result(M().Get_Config_NextGiftStep()); });
  add("Get_Config_DiceBrick", none, [] { return Result(J(M().Get_Config_DiceBrick())); });
  // The four arguments have different kinds and values, so an exchange in the binding shows in the
  // reward fields of the manager, which Digest records.
  add("Show_MostRewardPanel", A::array({"AdDouble", "Diamond", 150, 1.5}),
      [] { return M().Show_MostRewardPanel(TD_RewardPanelType::AdDouble, TD_RewardType::Diamond, 150, 1.5f), None(); });
  // The last argument is an integer in the JSON and 2.0f in the direct call. The row thus also
  // covers a whole number given for a float parameter.
  add("Show_CashRewardPanel", A::array({"FreeClaim", 250, 2}),
      [] { return M().Show_CashRewardPanel(TD_RewardPanelType::FreeClaim, 250, 2.0f), None(); });
  add("Get_RewardSprite", A::array({"StarCoin"}),
      [] { return Result(J(M().Get_RewardSprite(TD_RewardType::StarCoin))); });
  add("Get_GamePanelBg", none, [] { return Result(J(M().Get_GamePanelBg())); });
  add("ConfigVersion", none, [] { return Result(M().ConfigVersion()); });

  target = "TD_UIManager";
  // The call returns nothing, so there is only its effect to compare. RunRows runs frames after
  // each row before it looks at the world, and Digest records the pop stack and the number of
  // queued tasks.
  add("ShowPopPanelAsync", A::array({"GiftPanel"}),
      [] { return UI().ShowPopPanelAsync(TD_PopPanelType::GiftPanel), None(); });
  add("ClosePopPanelAsync", A::array({"GiftPanel"}),
      [] { return UI().ClosePopPanelAsync(TD_PopPanelType::GiftPanel), None(); });
  add("CloseTopPopPanelAsync", none, [] { return Result(UI().CloseTopPopPanelAsync()); });
  add("ShowPopPanel", A::array({"Rateus"}), [] { return Result(UI().ShowPopPanel(TD_PopPanelType::Rateus)); });
  add("ClosePopPanel", A::array({"Rateus"}), [] { return Result(UI().ClosePopPanel(TD_PopPanelType::Rateus)); });
  add("HasShow_PopPanel", A::array({"CashRewardPanel"}),
      [] { return Result(UI().HasShow_PopPanel(TD_PopPanelType::CashRewardPanel)); });
  add("ShowGamePanel", A::array({"DicePanel"}), [] { return Result(UI().ShowGamePanel(TD_GamePanelType::DicePanel)); });
  add("CloseCurrentGamePanel", none, [] { return UI().CloseCurrentGamePanel(), None(); });
  add("ShowMenuPanel", none, [] { return Result(UI().ShowMenuPanel()); });
  add("Get_UIPanel", A::array({11}), [] { return Result(J(UI().Get_UIPanel(11))); });
  add("GetSpriteAtlas", A::array({12}), [] { return Result(J(UI().GetSpriteAtlas(12))); });
  add("GetMenuSpriteAtlas", none, [] { return Result(J(UI().GetMenuSpriteAtlas())); });
  // A vector is passed as a list of three numbers. The name "Diamond" also occurs in the rows for
  // TD_RewardType and TD_Slots_RewardType, so the string alone does not tell which enum is meant;
  // the type of the parameter does.
  add("FlyEffectTo_MenuTarget", A::array({A::array({100, 200, 0}), "Diamond", 3}),
      [] { return UI().FlyEffectTo_MenuTarget(engine::Vector3(100, 200, 0), TD_MenuFlyTarget::Diamond, 3), None(); });
  // These refreshers return nothing. Their work shows in the labels, which RunRows sets to a
  // placeholder before the row, or in other object properties that Digest reads.
  add("UpdateMenuPanel_CashText", none, [] { return UI().UpdateMenuPanel_CashText(), None(); });
  add("UpdateMenuPanel_GoldText", none, [] { return UI().UpdateMenuPanel_GoldText(), None(); });
  add("UpdateMenuPanel_SpecialTokenText", none, [] { return UI().UpdateMenuPanel_SpecialTokenText(), None(); });
  add("UpdateWheelRP", none, [] { return UI().UpdateWheelRP(), None(); });
  add("UpdateSignRP", none, [] { return UI().UpdateSignRP(), None(); });
  add("Update_ScratchTicketText", none, [] { return UI().Update_ScratchTicketText(), None(); });
  add("UpdateSlotsSpinButton", A::array({100}), [] { return UI().UpdateSlotsSpinButton(100), None(); });
  add("UpdateDicePanel_DiceLifeText", none, [] { return UI().UpdateDicePanel_DiceLifeText(), None(); });
  add("UpdateWheelTicketText", none, [] { return UI().UpdateWheelTicketText(), None(); });
  add("UpdateSlotsPanel_FruitText", none, [] { return UI().UpdateSlotsPanel_FruitText(), None(); });
  add("PopStackNames", none, [] { return Result(J(UI().PopStackNames())); });
  add("queuedTaskCount", none, [] { return Result(J(UI().queuedTaskCount())); });
  add("taskRoutineRunning", none, [] { return Result(UI().taskRoutineRunning()); });

  using Tandory::Audio::TD_PlayAudioType;
  target = "TD_AudioManager";
  // The result is compared, and so is the list of clips played, which Digest takes from the audio
  // backend.
  add("PlayOneShot", A::array({"SpinDice"}), [] { return Result(J(Audio().PlayOneShot(TD_PlayAudioType::SpinDice))); });
  add("PlayLoop", A::array({"SpinSlots"}), [] { return Result(J(Audio().PlayLoop(TD_PlayAudioType::SpinSlots))); });
  add("SetSoundState", A::array({false}), [] { return Audio().SetSoundState(false), None(); });
  add("SetMusicState", A::array({true}), [] { return Audio().SetMusicState(true), None(); });
  add("PauseBgm", A::array({true}), [] { return Audio().PauseBgm(true), None(); });

  target = "TD_Pop_FlyReward";
  add("RandomSpawnPos", none, [] { return FlyReward().RandomSpawnPos(), None(); });

  target = "TD_MenuPanel";
  add("OnPause", none, [] { return Menu().OnPause(), None(); });
  add("OnResume", none, [] { return Menu().OnResume(), None(); });
  add("SetTDButtonState", A::array({true}), [] { return Menu().SetTDButtonState(true), None(); });
  add("OnWheelButtonClick", none, [] { return Menu().OnWheelButtonClick(), None(); });
  add("OnScratchButtonClick", none, [] { return Menu().OnScratchButtonClick(), None(); });
  add("OnDiceButtonClick", none, [] { return Menu().OnDiceButtonClick(), None(); });
  add("OnSlotsButtonClick2", none, [] { return Menu().OnSlotsButtonClick2(), None(); });
  add("OnSlotsButtonClick", none, [] { return Menu().OnSlotsButtonClick(), None(); });
  add("OnBackOrSettingButtonClick", none, [] { return Menu().OnBackOrSettingButtonClick(), None(); });
  add("OnGoldButtonClick", none, [] { return Menu().OnGoldButtonClick(), None(); });
  add("OnCashButtonClick", none, [] { return Menu().OnCashButtonClick(), None(); });
  add("OnSpecialButtonClick", none, [] { return Menu().OnSpecialButtonClick(), None(); });
  add("OnRDButtonClick", none, [] { return Menu().OnRDButtonClick(), None(); });
  add("UpdateBottomButtonState", A::array({2}), [] { return Menu().UpdateBottomButtonState(2), None(); });
  add("SetSpecialToken", A::array({"DiceToken"}),
      [] { return Menu().SetSpecialToken(Tandory::TD_SpecialTokenType::DiceToken), None(); });
  add("UpdateAllContent", none, [] { return Menu().UpdateAllContent(), None(); });
  add("UpdateGoldText", none, [] { return Menu().UpdateGoldText(), None(); });
  add("UpdateCashText", none, [] { return Menu().UpdateCashText(), None(); });
  add("UpdateScratchTicketText", none, [] { return Menu().UpdateScratchTicketText(), None(); });
  add("UpdateSpecialTokenText", none, [] { return Menu().UpdateSpecialTokenText(), None(); });
  add("UpdateRedDiamondText", none, [] { return Menu().UpdateRedDiamondText(), None(); });
  // TD_UIManager has operations called UpdateWheelRP and UpdateSignRP too. The keys do not clash
  // because each includes its target.
  add("UpdateWheelRP", none, [] { return Menu().UpdateWheelRP(), None(); });
  add("UpdateSignRP", none, [] { return Menu().UpdateSignRP(), None(); });
  add("FlyToTarget", A::array({A::array({10, 20, 0}), "StarCoin", 2}),
      [] { return Menu().FlyToTarget(engine::Vector3(10, 20, 0), TD_MenuFlyTarget::StarCoin, 2), None(); });
  add("GetFlyTargetPos", A::array({"Cash"}), [] { return Result(J(Menu().GetFlyTargetPos(TD_MenuFlyTarget::Cash))); });
  add("FlyToTargetCallback", A::array({"OneGold"}),
      [] { return Menu().FlyToTargetCallback(TD_MenuFlyTarget::OneGold), None(); });
  add("HideOrShowMenuPanel", A::array({true}), [] { return Menu().HideOrShowMenuPanel(true), None(); });
  add("CheckGuid", none, [] { return Menu().CheckGuid(), None(); });
  add("OnMaskButtonClick", none, [] { return Menu().OnMaskButtonClick(), None(); });
  add("OnWheelOutButtonClick", none, [] { return Menu().OnWheelOutButtonClick(), None(); });
  add("ResetTimer", none, [] { return Menu().ResetTimer(), None(); });
  add("OnGameRewardWheel", none, [] { return Menu().OnGameRewardWheel(), None(); });
  // A static function, called through the class. The direct call needs no loaded panel, while the
  // row is still filed under the panel's target.
  add("WheelTimeText", A::array({119.5}), [] { return Result(TD_MenuPanel::WheelTimeText(119.5f)); });

  target = "TD_PopPanel_Reward";
  // OnPause, OnResume and similar names return under many targets. Each block calls through the
  // accessor of its own panel, so copying a block means changing the accessor as well as the
  // target.
  add("OnPause", none, [] { return RewardPop().OnPause(), None(); });
  add("OnResume", none, [] { return RewardPop().OnResume(), None(); });
  add("OnButtonClick", none, [] { return RewardPop().OnButtonClick(), None(); });
  add("OnClaim", none, [] { return RewardPop().OnClaim(), None(); });
  add("OnAdCallback", none, [] { return RewardPop().OnAdCallback(), None(); });
  add("GetReward", none, [] { return RewardPop().GetReward(), None(); });
  add("GiveupReward", none, [] { return RewardPop().GiveupReward(), None(); });
  add("SetSpecialTokenInfo", none, [] { return RewardPop().SetSpecialTokenInfo(), None(); });
  add("SetSpecialShowTextButton", A::array({2}), [] { return RewardPop().SetSpecialShowTextButton(2), None(); });
  add("GrantedAmount", none, [] { return Result(RewardPop().GrantedAmount()); });
  add("RewardedVideoDes", none, [] { return Result(RewardPop().RewardedVideoDes()); });
  add("InterstitialDes", none, [] { return Result(RewardPop().InterstitialDes()); });

  target = "TD_PopPanel_CashReward";
  add("OnPause", none, [] { return CashPop().OnPause(), None(); });
  add("OnResume", none, [] { return CashPop().OnResume(), None(); });
  add("OnGet", none, [] { return CashPop().OnGet(), None(); });
  add("GetReward", none, [] { return CashPop().GetReward(), None(); });
  add("OnGiveup", none, [] { return CashPop().OnGiveup(), None(); });
  add("GrantedAmount", none, [] { return Result(CashPop().GrantedAmount()); });
  add("VideoDescription", none, [] { return Result(CashPop().VideoDescription()); });

  target = "TD_PopPanel_Gift";
  add("OnPause", none, [] { return GiftPop().OnPause(), None(); });
  add("OnResume", none, [] { return GiftPop().OnResume(), None(); });
  add("OnOpen", none, [] { return GiftPop().OnOpen(), None(); });
  add("OpenGift", none, [] { return GiftPop().OpenGift(), None(); });
  add("OnGiveup", none, [] { return GiftPop().OnGiveup(), None(); });
  add("Giveup", none, [] { return GiftPop().Giveup(), None(); });
  add("IsFirstGift", none, [] { return Result(TD_PopPanel_Gift::IsFirstGift()); });

  target = "TD_PopPanel_Rateus";
  add("OnPause", none, [] { return RateusPop().OnPause(), None(); });
  add("OnResume", none, [] { return RateusPop().OnResume(), None(); });
  add("OnNoClick", none, [] { return RateusPop().OnNoClick(), None(); });
  add("OnYesClick", none, [] { return RateusPop().OnYesClick(), None(); });
  add("StorePageUrl", none, [] { return Result(TD_PopPanel_Rateus::StorePageUrl()); });

  target = "TD_PopPanel_Tips";
  // TD_PopPanel_Tips is not among the pops that Prepare opens, so its object has to exist once the
  // game is launched for Find to succeed.
  add("OnEnter", none, [] { return Tips().OnEnter(), None(); });
  add("OnExit", none, [] { return Tips().OnExit(), None(); });

  target = "TD_GamePanel_Slots";
  add("OnPause", none, [] { return Slots().OnPause(), None(); });
  add("OnResume", none, [] { return Slots().OnResume(), None(); });
  add("UpdateFruitNumText", none, [] { return Slots().UpdateFruitNumText(), None(); });
  add("UpdateSpinButtonState", A::array({4000}), [] { return Slots().UpdateSpinButtonState(4000), None(); });
  add("CheckIsLock", none, [] { return Slots().CheckIsLock(), None(); });
  add("OnX10ButtonClick", none, [] { return Slots().OnX10ButtonClick(), None(); });
  add("OnSpinButtonClick", none, [] { return Slots().OnSpinButtonClick(), None(); });
  add("OnNoGoldAdCallback", none, [] { return Slots().OnNoGoldAdCallback(), None(); });
  add("OnUnlockAdCallback", none, [] { return Slots().OnUnlockAdCallback(), None(); });
  // OffsetOf is static, and its name is used again for TD_PopPanel_DiceSlots, where the argument
  // is a plain string and not an enumerator. There "Gold5000" is passed to the direct call as it
  // stands.
  add("OffsetOf", A::array({"Cherry"}),
      [] { return Result(J(TD_GamePanel_Slots::OffsetOf(TD_Slots_RewardType::Cherry))); });
  add("StopOffsetsFor", A::array({"Diamond"}),
      [] { return Result(J(TD_GamePanel_Slots::StopOffsetsFor(TD_Slots_RewardType::Diamond))); });
  add("LockTimeText", A::array({3599}), [] { return Result(TD_GamePanel_Slots::LockTimeText(3599)); });
  add("CurrentBet", none, [] { return Result(Slots().CurrentBet()); });

  target = "btn_Spin";
  // The inner braces hold [name, value] pairs, so they become a JSON object with the key
  // "position", while {150, 255} starts with a number and stays a list. The outer array() keeps
  // that object as the single argument.
  add("OnPointerDown", A::array({{{"position", {150, 255}}}}),
      [] { return SpinButton().OnPointerDown(Pointer(150, 255)), None(); });
  // The release continues the press of the row above: 152 - 2 = 150 and 250 + 5 = 255. The press
  // position that Pointer derives is therefore the point where OnPointerDown was called.
  add("OnPointerUp", A::array({{{"position", {152, 250}}, {"delta", {2, -5}}}}),
      [] { return SpinButton().OnPointerUp(Pointer(152, 250, 2, -5)), None(); });

  target = "TD_GamePanel_Scratch";
  add("OnPause", none, [] { return Scratch().OnPause(), None(); });
  add("OnResume", none, [] { return Scratch().OnResume(), None(); });
  // The three brush points differ, so a row bound to the wrong brush function gets a point its
  // direct call does not expect. What each row finds on the card depends on the rows the table
  // puts before it.
  add("StartBrush", A::array({A::array({400, 800, 0})}),
      [] { return Scratch().StartBrush(engine::Vector3(400, 800, 0)), None(); });
  add("SetBrushPos", A::array({A::array({520, 860, 0})}),
      [] { return Scratch().SetBrushPos(engine::Vector3(520, 860, 0)), None(); });
  add("EndBrush", A::array({A::array({640, 900, 0})}),
      [] { return Scratch().EndBrush(engine::Vector3(640, 900, 0)), None(); });
  add("ClearBrush", none, [] { return Scratch().ClearBrush(), None(); });
  add("RandomCards", none, [] { return Scratch().RandomCards(), None(); });
  add("OnRefresh", none, [] { return Scratch().OnRefresh(), None(); });
  add("UpdateScratchTicketNumText", none, [] { return Scratch().UpdateScratchTicketNumText(), None(); });
  add("CheckWehtherLock", none, [] { return Scratch().CheckWehtherLock(), None(); });
  add("CheckWetherNoTickets", none, [] { return Scratch().CheckWetherNoTickets(), None(); });
  add("OnAdButtonClick", none, [] { return Scratch().OnAdButtonClick(), None(); });
  add("OnTicketAdCallback", none, [] { return Scratch().OnTicketAdCallback(), None(); });
  add("OnLockAdCallback", none, [] { return Scratch().OnLockAdCallback(), None(); });
  add("OnPopAdCallback", none, [] { return Scratch().OnPopAdCallback(), None(); });
  add("VectorTransfer", A::array({A::array({300, 700, 0})}),
      [] { return Result(J(Scratch().VectorTransfer(engine::Vector3(300, 700, 0)))); });
  add("CheckAllCardShowWithPoint", A::array({A::array({540, 960, 0})}),
      [] { return Result(Scratch().CheckAllCardShowWithPoint(engine::Vector3(540, 960, 0))); });
  add("CheckAllCardShowWithLine", A::array({A::array({700, 1000, 0})}),
      [] { return Result(Scratch().CheckAllCardShowWithLine(engine::Vector3(700, 1000, 0))); });
  // Three different numbers, so that arguments passed in another order can change the result.
  // ArcEquation gets a different last number for the same reason towards its neighbour.
  add("Equation", A::array({2, 3, 5}), [] { return Result(TD_GamePanel_Scratch::Equation(2, 3, 5)); });
  add("ArcEquation", A::array({2, 3, 11}), [] { return Result(TD_GamePanel_Scratch::ArcEquation(2, 3, 11)); });
  add("DistancePoint2Line", A::array({A::array({1, 5, 0}), A::array({0, 0, 0}), A::array({4, 4, 0}), 1, 0}), [] {
    return Result(TD_GamePanel_Scratch::DistancePoint2Line(engine::Vector3(1, 5, 0), engine::Vector3(0, 0, 0),
                                                           engine::Vector3(4, 4, 0), 1, 0));
  });
  add("UnlockTimeText", A::array({3725}), [] { return Result(TD_GamePanel_Scratch::UnlockTimeText(3725)); });
  add("BigPrizeText", A::array({25000}), [] { return Result(TD_GamePanel_Scratch::BigPrizeText(25000)); });
  add("GetTargetSprite", A::array({3}), [] { return Result(J(Scratch().GetTargetSprite(3))); });
  add("GetNormalSprite", A::array({4}), [] { return Result(J(Scratch().GetNormalSprite(4))); });

  target = "img_Mask";
  add("OnPointerDown", A::array({{{"position", {300, 800}}}}),
      [] { return Cover().OnPointerDown(Pointer(300, 800)), None(); });
  // The drag ends at (560, 900) after moving (260, 100), so the derived press position is (300,
  // 800), the point of the row above.
  add("OnDrag", A::array({{{"position", {560, 900}}, {"delta", {260, 100}}}}),
      [] { return Cover().OnDrag(Pointer(560, 900, 260, 100)), None(); });
  // Here the press position is stated on both sides. Left to Pointer it would be the end of the
  // last move, 600 - 40 = 560 and 1000 - 100 = 900, but the finger went down at (300, 800) two
  // rows earlier.
  add("OnPointerUp", A::array({{{"position", {600, 1000}}, {"delta", {40, 100}}, {"pressPosition", {300, 800}}}}), [] {
    engine::PointerEventData event = Pointer(600, 1000, 40, 100);
    event.pressPosition = engine::Vector2(300, 800);
    return Cover().OnPointerUp(event), None();
  });

  target = "TD_GamePanel_Dice";
  add("OnPause", none, [] { return Dice().OnPause(), None(); });
  add("OnResume", none, [] { return Dice().OnResume(), None(); });
  add("OnRollButtonClick", none, [] { return Dice().OnRollButtonClick(), None(); });
  add("RollEnd", none, [] { return Dice().RollEnd(), None(); });
  add("RandomBrickReward", none, [] { return Dice().RandomBrickReward(), None(); });
  add("SetBrickSprite", none, [] { return Dice().SetBrickSprite(), None(); });
  add("RandomStep", none, [] { return Result(Dice().RandomStep()); });
  add("UpdateDiceLifeAndGiftStepText", none, [] { return Dice().UpdateDiceLifeAndGiftStepText(), None(); });
  add("GetStringTime", none, [] { return Result(Dice().GetStringTime()); });
  add("BrickPosition", A::array({7}), [] { return Result(J(Dice().BrickPosition(7))); });
  add("ShowBackground", none, [] { return Dice().ShowBackground(), None(); });

  // The die is an object of its own with its own component, so its RollEnd is a different function
  // from the RollEnd of TD_GamePanel_Dice. OnAnimationEvent receives the event's name as a string.
  target = "img_Dice";
  add("RollEnd", none, [] { return Die().RollEnd(), None(); });
  add("OnAnimationEvent", A::array({"RollEnd"}), [] { return Die().OnAnimationEvent("RollEnd"), None(); });

  target = "TD_GamePanel_Wheel";
  add("OnPause", none, [] { return Wheel().OnPause(), None(); });
  add("OnResume", none, [] { return Wheel().OnResume(), None(); });
  add("OnSpinClick", none, [] { return Wheel().OnSpinClick(), None(); });
  add("AdCallback", none, [] { return Wheel().AdCallback(), None(); });
  add("OnIntersititialCallback", none, [] { return Wheel().OnIntersititialCallback(), None(); });
  add("CheckLock", none, [] { return Wheel().CheckLock(), None(); });
  add("UpdateWheelTicketShow", none, [] { return Wheel().UpdateWheelTicketShow(), None(); });
  add("GetShowNumString", A::array({12500}), [] { return Result(TD_GamePanel_Wheel::GetShowNumString(12500)); });
  add("UnlockText", A::array({4000}), [] { return Result(TD_GamePanel_Wheel::UnlockText(4000)); });
  // The three numbers are all different, so hours, minutes and seconds passed in the wrong order
  // can show in the result.
  add("SecondsToMidnight", A::array({23, 58, 30}),
      [] { return Result(TD_GamePanel_Wheel::SecondsToMidnight(23, 58, 30)); });

  target = "TD_PopPanel_DiceBuyEnergy";
  add("OnPause", none, [] { return EnergyPop().OnPause(), None(); });
  add("OnResume", none, [] { return EnergyPop().OnResume(), None(); });
  add("OnBuyClick", none, [] { return EnergyPop().OnBuyClick(), None(); });
  add("OnBuyCallback", none, [] { return EnergyPop().OnBuyCallback(), None(); });
  add("OnCloseClick", none, [] { return EnergyPop().OnCloseClick(), None(); });

  target = "TD_PopPanel_DiceSlots";
  add("OnPause", none, [] { return DiceSlotsPop().OnPause(), None(); });
  add("OnResume", none, [] { return DiceSlotsPop().OnResume(), None(); });
  add("OnSpinButtonClick", none, [] { return DiceSlotsPop().OnSpinButtonClick(), None(); });
  add("OnNothanksClick", none, [] { return DiceSlotsPop().OnNothanksClick(), None(); });
  add("OnSpinAdCallback", none, [] { return DiceSlotsPop().OnSpinAdCallback(), None(); });
  add("OnPopAdCallback", none, [] { return DiceSlotsPop().OnPopAdCallback(), None(); });
  add("OffsetOf", A::array({"Gold5000"}), [] { return Result(J(TD_PopPanel_DiceSlots::OffsetOf("Gold5000"))); });

  target = "TD_PopPanel_OutWheel";
  add("OnPause", none, [] { return OutWheelPop().OnPause(), None(); });
  add("OnResume", none, [] { return OutWheelPop().OnResume(), None(); });
  add("OnSpinClick", none, [] { return OutWheelPop().OnSpinClick(), None(); });
  add("OnCloseClick", none, [] { return OutWheelPop().OnCloseClick(), None(); });
  add("AdCallback", none, [] { return OutWheelPop().AdCallback(), None(); });
  add("OnIntersititialCallback", none, [] { return OutWheelPop().OnIntersititialCallback(), None(); });
  add("GetShowNumString", A::array({999}), [] { return Result(TD_PopPanel_OutWheel::GetShowNumString(999)); });

  // This target has the same operation names as TD_PopPanel_OutWheel but another class and another
  // object. GetShowNumString gets 1000 here and 999 there, so the two rows do not ask the same
  // question.
  target = "TD_PopPanel_OutWheel_f";
  add("OnPause", none, [] { return FirstOutWheelPop().OnPause(), None(); });
  add("OnResume", none, [] { return FirstOutWheelPop().OnResume(), None(); });
  add("OnSpinClick", none, [] { return FirstOutWheelPop().OnSpinClick(), None(); });
  add("OnCloseClick", none, [] { return FirstOutWheelPop().OnCloseClick(), None(); });
  add("AdCallback", none, [] { return FirstOutWheelPop().AdCallback(), None(); });
  add("OnIntersititialCallback", none, [] { return FirstOutWheelPop().OnIntersititialCallback(), None(); });
  add("GetShowNumString", A::array({1000}), [] { return Result(TD_PopPanel_OutWheel_f::GetShowNumString(1000)); });

  target = "TD_PopPanel_Shop";
  add("OnPause", none, [] { return ShopPop().OnPause(), None(); });
  add("OnResume", none, [] { return ShopPop().OnResume(), None(); });
  add("OnBackButtonClick", none, [] { return ShopPop().OnBackButtonClick(), None(); });
  add("OnOpenURL", none, [] { return ShopPop().OnOpenURL(), None(); });
  add("OnGetButtonClick", A::array({1}), [] { return ShopPop().OnGetButtonClick(1), None(); });
  add("RefreshText", A::array({2}), [] { return ShopPop().RefreshText(2), None(); });
  add("RefreshAllText", none, [] { return ShopPop().RefreshAllText(), None(); });
  add("ItemDescription", A::array({"Fruits", 20}),
      [] { return Result(TD_PopPanel_Shop::ItemDescription(TD_Shop_ItemType::Fruits, 20)); });
  add("CashoutPageUrl", A::array({1500}), [] { return Result(TD_PopPanel_Shop::CashoutPageUrl(1500)); });
  // Each row its own held amount, so a row bound to its neighbour's object shows.
  for (int row = 0; row < TD_PopPanel_Shop::ItemCount; ++row) {
    // The target changes on each pass, which gives every shop row its own key for the same
    // operation name.
    target = "items_" + std::to_string(row);
    const std::string held = std::to_string(row * 11);
    // Row 1 gets "11" and 0.25, row 2 gets "22" and 0.5. The lambda copies row and held because
    // both are gone by the time the direct call runs. The quarters are exact, so the float and its
    // JSON form agree.
    add("RefreshProgress", A::array({held, "40", 0.25f * static_cast<float>(row)}),
        [row, held] { return ShopRow(row).RefreshProgress(held, "40", 0.25f * static_cast<float>(row)), None(); });
  }

  target = "TD_PopPanel_Setting";
  add("OnPause", none, [] { return SettingPop().OnPause(), None(); });
  add("OnResume", none, [] { return SettingPop().OnResume(), None(); });
  add("OnCloseButtonClick", none, [] { return SettingPop().OnCloseButtonClick(), None(); });
  add("OnSoundButtonClick", none, [] { return SettingPop().OnSoundButtonClick(), None(); });
  add("OnMusicButtonClick", none, [] { return SettingPop().OnMusicButtonClick(), None(); });
  add("OnWheelButtonClick", none, [] { return SettingPop().OnWheelButtonClick(), None(); });
  add("OnSlotsButtonClick", none, [] { return SettingPop().OnSlotsButtonClick(), None(); });
  add("OnScratchButtonClick", none, [] { return SettingPop().OnScratchButtonClick(), None(); });
  add("OnDiceButtonClick", none, [] { return SettingPop().OnDiceButtonClick(), None(); });

  // Every panel's count of showings, from TD_UIBase.
  for (const char* panel :
       {"TD_MenuPanel", "TD_PopPanel_Reward", "TD_PopPanel_CashReward", "TD_PopPanel_Gift", "TD_PopPanel_Rateus",
        "TD_GamePanel_Slots", "TD_GamePanel_Scratch", "TD_GamePanel_Dice", "TD_GamePanel_Wheel",
        "TD_PopPanel_DiceBuyEnergy", "TD_PopPanel_DiceSlots", "TD_PopPanel_OutWheel", "TD_PopPanel_OutWheel_f",
        "TD_PopPanel_Shop", "TD_PopPanel_Setting"}) {
    // Find searches by the base class here, so one line serves panels of different classes. The
    // lambda keeps a pointer to a string literal, which lives as long as the program, so the copy
    // stays valid after the loop.
    target = panel;
    add("Showing", none, [panel] { return Result(J(Find<Tandory::UI::TD_UIBase>(panel).Showing())); });
  }
  return rows;
}

// The same start in both worlds: every balance, ticket and counter distinct,
// so that a getter bound to its neighbour answers differently, and every game
// panel and pop loaded once, so that the panel rows find their panels.
void Prepare(LayerWorld& w) {
  // Gives each kind two numbers that no other kind shares: kind 0 gets 103 and 157, kind 4 gets
  // 503 and 557. The numbers 0 to 4 are cast to the enum, so a kind added to it needs the limit
  // raised to be covered.
  for (int kind = 0; kind < 5; ++kind) {
    const auto item = static_cast<TD_Shop_ItemType>(kind);
    M().Set_Save_TokenNum(item, false, 100 * (kind + 1) + 3);
    M().Set_Save_TokenNum(item, true, 100 * (kind + 1) + 57);
  }
  // These calls add to whatever a fresh world holds, so the final balances are the starting values
  // plus these amounts. Both worlds start alike and therefore end alike.
  M().Add_Save_Gold(1111);
  M().Add_Save_RedDiamond(222);
  M().Add_Save_DiceLife(13);
  M().Add_Save_ScratchTicket(44);
  M().Add_Save_WheelTickets(55);
  M().Add_Save_DiceTotalTimes(1);
  M().Add_Save_ScratchTotalTimes(66);
  M().Add_Save_SlotsTotalTimes(77);
  M().Add_Save_WheelTotalTimes(88);
  M().Add_Save_OutWheelTotalTimes(99);
  M().Set_Save_SoundOn(false);
  for (TD_GamePanelType game : {TD_GamePanelType::SlotsPanel, TD_GamePanelType::ScratchPanel,
                                TD_GamePanelType::DicePanel, TD_GamePanelType::WheelPanel}) {
    // A panel row fails if its object has not been created, so each game panel is shown once. The
    // 60 frames are one second of game time in steps of 1/60, in which loading and opening can
    // proceed before the next panel is asked for.
    UI().ShowGamePanel(game);
    w.Frames(60);
  }
  // The last game panel is closed and given its own second before the pops are opened.
  UI().CloseCurrentGamePanel();
  w.Frames(60);
  for (TD_PopPanelType pop :
       {TD_PopPanelType::MostRewardPanel, TD_PopPanelType::CashRewardPanel, TD_PopPanelType::GiftPanel,
        TD_PopPanelType::Rateus, TD_PopPanelType::BuyDiceEnergy, TD_PopPanelType::DiceSlotsPanel,
        TD_PopPanelType::OutWheelPanel, TD_PopPanelType::OutWheel_F_Panel, TD_PopPanelType::ShopPanel,
        TD_PopPanelType::SettingPanel}) {
    // Each pop is closed again before the next one is shown. They are loaded one at a time rather
    // than piled on the pop stack, whose content each digest records.
    UI().ShowPopPanel(pop);
    w.Frames(60);
    UI().ClosePopPanel(pop);
    w.Frames(60);
  }
  // Answers of the network checks (nothing listens) come in real time: let them settle.
  for (int i = 0; i < 30; ++i) {
    // Frames advance game time by a fixed step and take almost no real time, so the sleep is what
    // lets real time pass. The loop gives at least 60 ms of it in 30 frames. An answer that came
    // later, among the rows, could fall at a different row in each world and look like a
    // difference.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    w.Frames(1);
  }
}

// Requires the world to use the in-memory store. The cast is to a reference, so any other store
// throws std::bad_cast instead of giving an empty result.
json StoreContents(engine::World& world) {
  auto& store = dynamic_cast<engine::MemorySettingsStore&>(world.store());
  // The values are read from what has been flushed, so writes that are still pending must be
  // flushed first or the row's own changes would be missing.
  store.Flush();
  json contents = json::object();
  // Each stored value is a variant, and visiting it keeps its kind: the number 7 and the text "7"
  // come out as different JSON and count as a difference.
  for (const auto& [key, value] : store.flushed())
    contents[key] = std::visit([](const auto& v) { return json(v); }, value);
  contents.erase("engine.ifa");  // the advertising id: drawn anew by every world, whatever its seed
  return contents;
}

// Collects the object and everything below it, keyed by path, without skipping inactive objects. A
// panel that a row hides is still recorded, so changes made to it while hidden are compared too.
void AddObjects(const engine::GameObject& object, const engine::WidgetProperties& properties, json& into) {
  json seen = json::array();
  // The values are stored by position, so the number at the end of a reported difference names the
  // property: 0 is activeSelf, 1 text, 2 sprite, 3 alpha, 4 localPosition and 5 localScale. Adding
  // a property at the end keeps these numbers.
  for (const char* property : {"activeSelf", "text", "sprite", "alpha", "localPosition", "localScale"})
    seen.push_back(properties.Read(object, property));
  into[object.path()] = std::move(seen);
  for (const auto& child : object.children()) AddObjects(*child, properties, into);
}

// What the world shows after a row; log lines since the last look only.
json Digest(engine::World& world, int64_t& logSeen) {
  json d;
  d["store"] = StoreContents(world);
  // Without a manager the key is left out. If only one world has lost its manager, the difference
  // is reported as a key present in that world alone.
  if (TD_Manager* m = TD_Manager::Instance) {
    // A list by position, so a difference at /manager/12 means RewardNum. The order serves only
    // the reader of a failure, but it has to be counted from here, starting at 0.
    d["manager"] = {m->canChangeGame,
                    m->hasGift,
                    m->willRateus,
                    m->isGuid,
                    J(m->next_GuidType),
                    m->NeedForceCashoutGuid,
                    m->NeedRateusGuid,
                    m->NeedFirstComeReward,
                    m->NeedShowRedeemShopButton,
                    m->loadEnd,
                    J(m->RewardType),
                    J(m->RewardPanelType),
                    m->RewardNum,
                    m->RewardMutiple,
                    m->str_Tips,
                    m->time_Tips};
  }
  if (TD_UIManager* ui = TD_UIManager::Instance) {
    d["pops"] = ui->PopStackNames();
    d["queued"] = ui->queuedTaskCount();
    // The current panel may be absent, so the raw pointer is converted and not dereferenced here.
    d["gamePanel"] = J(ui->Current_GamePanel.get());
  }
  json log = json::array();
  for (const engine::Log::Line& line : world.log().lines()) {
    if (line.n <= logSeen) continue;
    // Only the level and the text are compared. The line's number is used for the cut and is not
    // part of the digest.
    log.push_back(std::string(engine::Log::LevelName(line.level)) + " " + line.text);
    logSeen = line.n;
  }
  d["log"] = std::move(log);
  // The URLs and the sounds are whole histories, not just what this row added. A difference in
  // them would stay in all later digests, and the test stops at the first world that differs.
  d["urls"] = world.application().openedUrls();
  json sounds = json::array();
  // Just the clip of each play is kept, so the comparison covers which sounds were played and in
  // what order.
  for (const engine::AudioBackend::PlayRecord& play : world.audio().plays()) sounds.push_back(play.clip);
  d["sounds"] = std::move(sounds);
  engine::WidgetProperties properties;
  json objects = json::object();
  for (engine::GameObject* root : engine::WidgetLocator(world).roots()) AddObjects(*root, properties, objects);
  d["objects"] = std::move(objects);
  return d;
}

// The first place where two values differ, as a path and both values.
std::string FirstDifference(const json& a, const json& b, const std::string& at = "") {
  // Reports one difference and goes no further. The first loop covers keys the driver's world has,
  // with their values; if it finishes, those all agree, and the second loop looks for keys that
  // only the direct world has.
  if (a.type() == b.type() && a.is_object()) {
    for (auto it = a.begin(); it != a.end(); ++it) {
      if (!b.contains(it.key())) return at + "/" + it.key() + ": only in the driver's world";
      // b is const, and operator[] on a const json may only be used with a key that exists. The
      // contains check above must stay in front of it.
      if (it.value() != b[it.key()]) return FirstDifference(it.value(), b[it.key()], at + "/" + it.key());
    }
    for (auto it = b.begin(); it != b.end(); ++it)
      if (!a.contains(it.key())) return at + "/" + it.key() + ": only in the direct world";
  }
  // Lists are walked only when their lengths match. With different lengths the positions would not
  // correspond, so both lists are printed whole at the end.
  if (a.type() == b.type() && a.is_array() && a.size() == b.size()) {
    for (size_t i = 0; i < a.size(); ++i)
      if (a[i] != b[i]) return FirstDifference(a[i], b[i], at + "/" + std::to_string(i));
  }
  // The end of the descent: different types, lists of different length or unequal plain values.
  // Comparing {"pops": ["A"]} with {"pops": ["B"]} gives /pops/0: driver "A", direct "B". The
  // function expects values that differ, as equal ones would also reach this line, and the
  // driver's value must be the first argument.
  return at + ": driver " + a.dump() + ", direct " + b.dump();
}

// Every label says "stale" before a row, so a row that refreshes a label shows it
// even when the label held the same text already.
void MarkLabelsStale(const engine::GameObject& object) {
  // Writes the field of each Text component directly, and the cast also matches classes derived
  // from Text. A label that the row does not refresh keeps the placeholder in both worlds, so it
  // causes no difference.
  for (const auto& component : object.components())
    if (auto* label = dynamic_cast<engine::Text*>(component.get())) label->text = "stale";
  for (const auto& child : object.children()) MarkLabelsStale(*child);
}

// A comparison joined with its target and name, which are kept apart because the table's Call
// takes them as two arguments. Both runs use the same list of rows, which keeps their order the
// same.
struct Row {
  std::string target;
  std::string name;
  json args;
  std::function<OperationReply()> direct;
};

// What is kept of a row once its world is gone. It holds copies as JSON and no pointers into the
// world, so the two runs can be compared after both worlds are destroyed.
struct Observation {
  json result;
  json out;
  json world;
};

// Runs every row in a fresh world, through the driver's table or directly.
std::vector<Observation> RunRows(const std::vector<Row>& rows, bool throughDriver) {
  LayerWorld w;
  // The constructor of LayerWorld has already recorded the failure. The empty list makes the size
  // check in the test stop it before any row is compared.
  if (!w.ok()) return {};
  Prepare(w);
  // Made in both modes, although the direct run does not call it, so that anything its
  // construction does to the world happens on both sides.
  app::LayerOperations operations(w.world());
  // Taken after Prepare, so the first row's digest starts with its own log lines and not with
  // those of the preparation.
  int64_t logSeen = w.world().log().lastNumber();
  std::vector<Observation> seen;
  for (const Row& row : rows) {
    // Done before each row and not once for the run, because earlier rows and the frames after
    // them write labels again.
    for (engine::GameObject* root : engine::WidgetLocator(w.world()).roots()) MarkLabelsStale(*root);
    Observation o;
    // A row that throws does not end the run. Its message becomes the result, out stays null, and
    // the frames and the digest follow as usual, so the two worlds stay in step for the next row.
    try {
      OperationReply reply = throughDriver ? operations.Call(row.target, row.name, row.args) : row.direct();
      o.result = reply.result;
      o.out = reply.out;
    } catch (const std::exception& e) {
      o.result = std::string("failed: ") + e.what();
    }
    // Twenty frames, a third of a second of game time, let routines started by the row show an
    // effect. Work that takes longer carries on into the following rows, equally in both worlds.
    w.Frames(20);
    o.world = Digest(w.world(), logSeen);
    seen.push_back(std::move(o));
  }
  return seen;
}

// Pairs each table entry with its hand-written comparison, runs the pairs in two worlds one after
// the other, and then compares the recorded observations row by row.
TEST(OperationTable, EveryBoundOperationAnswersAsItsDirectCall) {
  std::map<std::string, Comparison> comparisons = Comparisons();
  std::vector<Row> rows;
  {
    // The braces end this world before RunRows makes its own, so the worlds of this test follow
    // one another and do not overlap. The rows copied out of the block hold no reference to it.
    LayerWorld w;  // the table binds without a world's objects; any world will do
    app::LayerOperations operations(w.world());
    for (const engine::OperationTable::Entry& entry : operations.table().entries()) {
      auto it = comparisons.find(entry.target + "." + entry.name);
      if (it == comparisons.end()) {
        ADD_FAILURE() << entry.target << "." << entry.name << " is bound but not compared with a direct call";
        // The operation is left out of both runs, so one missing comparison does not keep the
        // others from being checked.
        continue;
      }
      rows.push_back(Row{entry.target, entry.name, it->second.args, it->second.direct});
      // Taking the comparison out once it is used does two things: what remains after the loop has
      // no binding, and an operation bound twice finds nothing the second time and is reported.
      comparisons.erase(it);
    }
  }
  for (const auto& [key, unused] : comparisons) ADD_FAILURE() << key << " is compared but not bound";

  // The whole driven run is finished and its world destroyed before the direct run begins. That
  // works because the fixed clock, the seed and the fixed frame step make a second world repeat
  // the first.
  const std::vector<Observation> driven = RunRows(rows, true);
  const std::vector<Observation> direct = RunRows(rows, false);
  // Both lists are indexed together with rows below, so a run that could not make its world has to
  // stop the test here.
  ASSERT_EQ(driven.size(), rows.size());
  ASSERT_EQ(direct.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::string row = rows[i].target + "." + rows[i].name + " " + rows[i].args.dump();
    // Every row reaches its function: its panel is loaded and its arguments convert.
    EXPECT_FALSE(driven[i].result.is_string() && driven[i].result.get<std::string>().starts_with("failed: "))
        << row << ": " << driven[i].result;
    // A wrong answer is reported and the loop goes on, since the worlds may still agree. A
    // difference between the worlds is what ends it.
    EXPECT_EQ(driven[i].result, direct[i].result) << row;
    EXPECT_EQ(driven[i].out, direct[i].out) << row;
    if (driven[i].world != direct[i].world) {
      ADD_FAILURE() << row << ": the worlds differ after it at " << FirstDifference(driven[i].world, direct[i].world);
      break;  // later rows start from different worlds
    }
  }
}

// What the table leaves out is named with a reason, and nothing is both bound
// and left out, so "ops" accounts for an operation exactly once.
TEST(OperationTable, TheLeftOutOperationsHaveReasonsAndNoneIsAlsoBound) {
  LayerWorld w;
  app::LayerOperations operations(w.world());
  std::set<std::string> bound;
  for (const engine::OperationTable::Entry& entry : operations.table().entries())
    bound.insert(entry.target + "." + entry.name);
  std::set<std::string> seen;
  // The loop below takes each element as an entry with named fields, so anything other than a list
  // ends the test here.
  ASSERT_TRUE(operations.leftOut().is_array());
  for (const json& entry : operations.leftOut()) {
    // at() throws when a field is missing, and get<std::string>() throws when it is not text. An
    // incomplete entry therefore fails the test instead of passing as an empty key.
    const std::string key = entry.at("target").get<std::string>() + "." + entry.at("name").get<std::string>();
    EXPECT_FALSE(entry.at("reason").get<std::string>().empty()) << key;
    EXPECT_EQ(bound.count(key), 0u) << key << " is bound and also listed as left out";
    // insert reports false for a key that is already there, which is how a duplicate is found. The
    // filled set is then used for the lookups at the end of the test.
    EXPECT_TRUE(seen.insert(key).second) << key << " is listed twice";
  }
  // The parts of panels whose other operations are bound account for the rest of theirs.
  for (const char* key : {"TD_AudioManager.Init", "TD_Pop_FlyReward.FlyToTarget", "TD_Pop_FlyReward.StartMove",
                          "items_0.Init", "items_4.Init", "btn_Spin.Init", "btn_Spin.InitLabelMoves",
                          "TD_Manager.ShowRV", "TD_UIManager.Init", "TD_MenuPanel.OnEnter"})
    EXPECT_EQ(seen.count(key), 1u) << key << " is neither bound nor listed as left out";
}

}  // namespace
