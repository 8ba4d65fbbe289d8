#include "app/LayerOperations.h"

#include <type_traits>
#include <utility>
#include <vector>

#include "Tandory/TD_EnumNames.h"
#include "Tandory/TD_Manager.h"
#include "Tandory/UI/TD_UIManager.h"
#include "engine/driver/DriverError.h"
#include "engine/gfx/Sprite.h"

namespace app {

using engine::DriverError;
using Tandory::TD_Manager;
using Tandory::UI::TD_UIManager;

void CallArgs::ExpectCount(size_t n) const {
  size_t have = args_.is_array() ? args_.size() : 0;
  if (have != n) throw DriverError("expected " + std::to_string(n) + " arguments, got " + std::to_string(have));
}

const nlohmann::json& CallArgs::At(size_t i) const {
  if (!args_.is_array() || i >= args_.size()) throw DriverError("missing argument " + std::to_string(i + 1));
  return args_[i];
}

bool CallArgs::Bool(size_t i) const {
  const auto& v = At(i);
  if (!v.is_boolean()) throw DriverError("argument " + std::to_string(i + 1) + " must be true or false");
  return v.get<bool>();
}

int32_t CallArgs::Int(size_t i) const {
  const auto& v = At(i);
  if (!v.is_number_integer() || v.get<int64_t>() < INT32_MIN || v.get<int64_t>() > INT32_MAX)
    throw DriverError("argument " + std::to_string(i + 1) + " must be a 32-bit integer");
  return v.get<int32_t>();
}

float CallArgs::Float(size_t i) const {
  const auto& v = At(i);
  if (!v.is_number()) throw DriverError("argument " + std::to_string(i + 1) + " must be a number");
  return v.get<float>();
}

std::string CallArgs::String(size_t i) const {
  const auto& v = At(i);
  if (!v.is_string()) throw DriverError("argument " + std::to_string(i + 1) + " must be a string");
  return v.get<std::string>();
}

namespace {

TD_Manager& Manager() {
  if (!TD_Manager::Instance) throw DriverError("the layer is not loaded (no TD_Manager)");
  return *TD_Manager::Instance;
}

TD_UIManager& UIManager() {
  if (!TD_UIManager::Instance) throw DriverError("the layer is not loaded (no TD_UIManager)");
  return *TD_UIManager::Instance;
}

CallResult Value(nlohmann::json v) { return CallResult{std::move(v)}; }

// An enumeration argument, given by the value's exact name.
template <typename E>
E EnumArg(const CallArgs& a, size_t i) {
  const std::string name = a.String(i);
  if (auto value = Tandory::ParseEnum<E>(name)) return *value;
  throw DriverError("argument " + std::to_string(i + 1) + ": " + name + " is not a " +
                    std::string(Tandory::EnumTraits<E>::typeName) + " value");
}

// Operations of TD_Manager with no arguments and a result.
template <typename R>
LayerOperations::Operation Getter(R (TD_Manager::*get)()) {
  return [get](const CallArgs& a) {
    a.ExpectCount(0);
    return Value((Manager().*get)());
  };
}

// Operations of TD_Manager with one argument and no result.
template <typename T>
LayerOperations::Operation Setter(void (TD_Manager::*set)(T)) {
  return [set](const CallArgs& a) {
    a.ExpectCount(1);
    if constexpr (std::is_same_v<T, bool>)
      (Manager().*set)(a.Bool(0));
    else
      (Manager().*set)(a.Int(0));
    return CallResult{};
  };
}

// The economy of TD_Manager: currencies, tickets, energy, counters, sign-in and sound settings.
std::vector<std::pair<std::string, LayerOperations::Operation>> EconomyOperations() {
  std::vector<std::pair<std::string, LayerOperations::Operation>> ops;
  auto Add = [&ops](std::string name, LayerOperations::Operation op) {
    ops.emplace_back(std::move(name), std::move(op));
  };
  Add("Get_Save_Gold", Getter(&TD_Manager::Get_Save_Gold));
  Add("Add_Save_Gold", Setter(&TD_Manager::Add_Save_Gold));
  Add("Get_Save_CurrentCash", Getter(&TD_Manager::Get_Save_CurrentCash));
  Add("Get_Save_TotalCash", Getter(&TD_Manager::Get_Save_TotalCash));
  Add("Add_Save_CurrentCash", Setter(&TD_Manager::Add_Save_CurrentCash));
  Add("Get_Save_CurrentDiamond", Getter(&TD_Manager::Get_Save_CurrentDiamond));
  Add("Get_Save_TotalDiamond", Getter(&TD_Manager::Get_Save_TotalDiamond));
  Add("Add_Save_CurrentDiamond", Setter(&TD_Manager::Add_Save_CurrentDiamond));
  Add("Get_Save_CurrentFruits", Getter(&TD_Manager::Get_Save_CurrentFruits));
  Add("Get_Save_TotalFruits", Getter(&TD_Manager::Get_Save_TotalFruits));
  Add("Add_Save_CurrentFruits", Setter(&TD_Manager::Add_Save_CurrentFruits));
  Add("Get_Save_CurrentSSS", Getter(&TD_Manager::Get_Save_CurrentSSS));
  Add("Get_Save_TotalSSS", Getter(&TD_Manager::Get_Save_TotalSSS));
  Add("Add_Save_CurrentSSS", Setter(&TD_Manager::Add_Save_CurrentSSS));
  Add("Get_Save_CurrentStarCoin", Getter(&TD_Manager::Get_Save_CurrentStarCoin));
  Add("Get_Save_TotalStarCoin", Getter(&TD_Manager::Get_Save_TotalStarCoin));
  Add("Add_Save_CurrentStarCoin", Setter(&TD_Manager::Add_Save_CurrentStarCoin));
  Add("Get_Save_TokenNum", [](const CallArgs& a) {
    a.ExpectCount(2);
    return Value(Manager().Get_Save_TokenNum(EnumArg<TD_Shop_ItemType>(a, 0), a.Bool(1)));
  });
  Add("Set_Save_TokenNum", [](const CallArgs& a) {
    a.ExpectCount(3);
    Manager().Set_Save_TokenNum(EnumArg<TD_Shop_ItemType>(a, 0), a.Bool(1), a.Int(2));
    return CallResult{};
  });
  Add("Get_Save_RedDiamond", Getter(&TD_Manager::Get_Save_RedDiamond));
  Add("Add_Save_RedDiamond", Setter(&TD_Manager::Add_Save_RedDiamond));
  Add("Get_Save_ShopItems", [](const CallArgs& a) {
    a.ExpectCount(1);
    return Value(Manager().Get_Save_ShopItems(EnumArg<TD_Shop_ItemType>(a, 0)));
  });
  Add("Add_Save_ShopItems", [](const CallArgs& a) {
    a.ExpectCount(2);
    Manager().Add_Save_ShopItems(EnumArg<TD_Shop_ItemType>(a, 0), a.Int(1));
    return CallResult{};
  });
  // Static: answers without a loaded layer too.
  Add("Get_CashShowText", [](const CallArgs& a) {
    a.ExpectCount(1);
    return Value(TD_Manager::Get_CashShowText(a.Int(0)));
  });
  Add("Get_Save_DiceLife", Getter(&TD_Manager::Get_Save_DiceLife));
  Add("Add_Save_DiceLife", Setter(&TD_Manager::Add_Save_DiceLife));
  Add("Get_Save_DiceTotalTimes", Getter(&TD_Manager::Get_Save_DiceTotalTimes));
  Add("Add_Save_DiceTotalTimes", Setter(&TD_Manager::Add_Save_DiceTotalTimes));
  Add("Get_Save_ScratchTicket", Getter(&TD_Manager::Get_Save_ScratchTicket));
  Add("Add_Save_ScratchTicket", Setter(&TD_Manager::Add_Save_ScratchTicket));
  Add("Get_Save_WheelTickets", Getter(&TD_Manager::Get_Save_WheelTickets));
  Add("Add_Save_WheelTickets", Setter(&TD_Manager::Add_Save_WheelTickets));
  Add("Get_Save_ScratchTotalTimes", Getter(&TD_Manager::Get_Save_ScratchTotalTimes));
  Add("Add_Save_ScratchTotalTimes", Setter(&TD_Manager::Add_Save_ScratchTotalTimes));
  Add("Get_Save_SlotsTotalTimes", Getter(&TD_Manager::Get_Save_SlotsTotalTimes));
  Add("Add_Save_SlotsTotalTimes", Setter(&TD_Manager::Add_Save_SlotsTotalTimes));
  Add("Get_Save_WheelTotalTimes", Getter(&TD_Manager::Get_Save_WheelTotalTimes));
  Add("Add_Save_WheelTotalTimes", Setter(&TD_Manager::Add_Save_WheelTotalTimes));
  Add("Get_Save_OutWheelTotalTimes", Getter(&TD_Manager::Get_Save_OutWheelTotalTimes));
  Add("Add_Save_OutWheelTotalTimes", Setter(&TD_Manager::Add_Save_OutWheelTotalTimes));
  Add("Get_Save_TotalTimes", Getter(&TD_Manager::Get_Save_TotalTimes));
  Add("Get_OfflineDiceLifeAndNextRevertTime", [](const CallArgs& a) {
    a.ExpectCount(0);
    int32_t nextNeedseconds = 0;
    CallResult r{Manager().Get_OfflineDiceLifeAndNextRevertTime(nextNeedseconds)};
    r.out.push_back(nextNeedseconds);
    return r;
  });
  Add("AddEnergyNatural", [](const CallArgs& a) {
    a.ExpectCount(1);
    return Value(Manager().AddEnergyNatural(a.Int(0)));
  });
  Add("Get_Save_WetherSign", Getter(&TD_Manager::Get_Save_WetherSign));
  Add("Get_Save_NextSignDay", Getter(&TD_Manager::Get_Save_NextSignDay));
  Add("Get_Save_SoundOn", Getter(&TD_Manager::Get_Save_SoundOn));
  Add("Set_Save_SoundOn", Setter(&TD_Manager::Set_Save_SoundOn));
  Add("Get_Save_MusicOn", Getter(&TD_Manager::Get_Save_MusicOn));
  Add("Set_Save_MusicOn", Setter(&TD_Manager::Set_Save_MusicOn));
  Add("Play_Effect", [](const CallArgs& a) {
    a.ExpectCount(0);
    Manager().Play_Effect();
    return CallResult{};
  });
  return ops;
}

nlohmann::json SpriteName(const engine::Sprite* sprite) {
  return sprite ? nlohmann::json(sprite->name) : nlohmann::json();
}

// The reward draws, the configuration lookups and the hand-off of TD_Manager.
std::vector<std::pair<std::string, LayerOperations::Operation>> DrawOperations() {
  using Tandory::EnumNameOrNumber;
  std::vector<std::pair<std::string, LayerOperations::Operation>> ops;
  auto Add = [&ops](std::string name, LayerOperations::Operation op) {
    ops.emplace_back(std::move(name), std::move(op));
  };
  Add("Random_SlotsReward", [](const CallArgs& a) {
    a.ExpectCount(1);
    int32_t num = 0;
    CallResult r{EnumNameOrNumber(Manager().Random_SlotsReward(a.Int(0), num))};
    r.out.push_back(num);
    return r;
  });
  Add("Random_ScratchCardReward", [](const CallArgs& a) {
    a.ExpectCount(0);
    int32_t rewardType = 0;
    CallResult r{Manager().Random_ScratchCardReward(rewardType)};
    r.out.push_back(rewardType);
    return r;
  });
  Add("Random_WheelReward", [](const CallArgs& a) {
    a.ExpectCount(1);
    return Value(Manager().Random_WheelReward(a.Bool(0)));
  });
  Add("Get_Config_WheelReward", [](const CallArgs& a) {
    a.ExpectCount(1);
    std::vector<int32_t> rewardNum;
    nlohmann::json kinds = nlohmann::json::array();
    for (auto kind : Manager().Get_Config_WheelReward(rewardNum, a.Bool(0))) kinds.push_back(EnumNameOrNumber(kind));
    CallResult r{std::move(kinds)};
    r.out.push_back(rewardNum);
    return r;
  });
  Add("Random_DiceOrExtraReward", [](const CallArgs& a) {
    a.ExpectCount(1);
    Manager().Random_DiceOrExtraReward(EnumArg<Tandory::TD_PopRewardPanel_RewardType>(a, 0));
    return CallResult{};
  });
  Add("Random_DiceSlotsReward", [](const CallArgs& a) {
    a.ExpectCount(0);
    bool isGold = false;
    float mutiple = 0.0f;
    CallResult r{Manager().Random_DiceSlotsReward(isGold, mutiple)};
    r.out.push_back(isGold);
    r.out.push_back(mutiple);
    return r;
  });
  Add("Get_Config_DiceRewardRangeIndex", Getter(&TD_Manager::Get_Config_DiceRewardRangeIndex));
  Add("Get_Config_NextGiftStep", Getter(&TD_Manager::Get_Config_NextGiftStep));
  // The table by brick kind name.
  Add("Get_Config_DiceBrick", [](const CallArgs& a) {
    a.ExpectCount(0);
    nlohmann::json table = nlohmann::json::object();
    for (const auto& [key, row] : Manager().Get_Config_DiceBrick()) {
      table[EnumNameOrNumber(row.brickType)] = {{"minRandomNum", row.minRandomNum},
                                                {"maxRandomNum", row.maxRandomNum},
                                                {"weight", row.weight},
                                                {"maxCanGetValue", row.maxCanGetValue}};
    }
    return Value(std::move(table));
  });
  Add("Show_MostRewardPanel", [](const CallArgs& a) {
    a.ExpectCount(4);
    Manager().Show_MostRewardPanel(EnumArg<Tandory::TD_RewardPanelType>(a, 0), EnumArg<Tandory::TD_RewardType>(a, 1),
                                   a.Int(2), a.Float(3));
    return CallResult{};
  });
  Add("Show_CashRewardPanel", [](const CallArgs& a) {
    a.ExpectCount(3);
    Manager().Show_CashRewardPanel(EnumArg<Tandory::TD_RewardPanelType>(a, 0), a.Int(1), a.Float(2));
    return CallResult{};
  });
  // Pictures answer with the sprite's name, or null.
  Add("Get_RewardSprite", [](const CallArgs& a) {
    a.ExpectCount(1);
    return Value(SpriteName(Manager().Get_RewardSprite(EnumArg<Tandory::TD_RewardType>(a, 0))));
  });
  Add("Get_GamePanelBg", [](const CallArgs& a) {
    a.ExpectCount(0);
    return Value(SpriteName(Manager().Get_GamePanelBg()));
  });
  return ops;
}

// The pop queue, the game panels and the refreshers of TD_UIManager.
std::vector<std::pair<std::string, LayerOperations::Operation>> UIOperations() {
  using Tandory::UI::TD_GamePanelType;
  using Tandory::UI::TD_PopPanelType;
  std::vector<std::pair<std::string, LayerOperations::Operation>> ops;
  auto Add = [&ops](std::string name, LayerOperations::Operation op) {
    ops.emplace_back(std::move(name), std::move(op));
  };
  Add("ShowPopPanelAsync", [](const CallArgs& a) {
    a.ExpectCount(1);
    UIManager().ShowPopPanelAsync(EnumArg<TD_PopPanelType>(a, 0));
    return CallResult{};
  });
  Add("ClosePopPanelAsync", [](const CallArgs& a) {
    a.ExpectCount(1);
    UIManager().ClosePopPanelAsync(EnumArg<TD_PopPanelType>(a, 0));
    return CallResult{};
  });
  Add("CloseTopPopPanelAsync", [](const CallArgs& a) {
    a.ExpectCount(0);
    return Value(UIManager().CloseTopPopPanelAsync());
  });
  Add("HasShow_PopPanel", [](const CallArgs& a) {
    a.ExpectCount(1);
    return Value(UIManager().HasShow_PopPanel(EnumArg<TD_PopPanelType>(a, 0)));
  });
  Add("ShowGamePanel", [](const CallArgs& a) {
    a.ExpectCount(1);
    return Value(UIManager().ShowGamePanel(EnumArg<TD_GamePanelType>(a, 0)));
  });
  Add("CloseCurrentGamePanel", [](const CallArgs& a) {
    a.ExpectCount(0);
    UIManager().CloseCurrentGamePanel();
    return CallResult{};
  });
  // The refreshers without arguments.
  using Refresher = void (TD_UIManager::*)();
  const std::pair<const char*, Refresher> refreshers[] = {
      {"UpdateMenuPanel_CashText", &TD_UIManager::UpdateMenuPanel_CashText},
      {"UpdateMenuPanel_GoldText", &TD_UIManager::UpdateMenuPanel_GoldText},
      {"UpdateMenuPanel_SpecialTokenText", &TD_UIManager::UpdateMenuPanel_SpecialTokenText},
      {"UpdateWheelRP", &TD_UIManager::UpdateWheelRP},
      {"UpdateSignRP", &TD_UIManager::UpdateSignRP},
      {"Update_ScratchTicketText", &TD_UIManager::Update_ScratchTicketText},
      {"UpdateDicePanel_DiceLifeText", &TD_UIManager::UpdateDicePanel_DiceLifeText},
      {"UpdateWheelTicketText", &TD_UIManager::UpdateWheelTicketText},
      {"UpdateSlotsPanel_FruitText", &TD_UIManager::UpdateSlotsPanel_FruitText},
  };
  for (const auto& [name, refresh] : refreshers) {
    Add(name, [refresh](const CallArgs& a) {
      a.ExpectCount(0);
      (UIManager().*refresh)();
      return CallResult{};
    });
  }
  Add("UpdateSlotsSpinButton", [](const CallArgs& a) {
    a.ExpectCount(1);
    UIManager().UpdateSlotsSpinButton(a.Int(0));
    return CallResult{};
  });
  return ops;
}

}  // namespace

LayerOperations::LayerOperations() {
  Add("FirstShowMenuPanel", [](const CallArgs& a) {
    a.ExpectCount(0);
    Manager().FirstShowMenuPanel();
    return CallResult{};
  });
  Add("HideOrShowTDMenu", [](const CallArgs& a) {
    a.ExpectCount(1);
    Manager().HideOrShowTDMenu(a.Bool(0));
    return CallResult{};
  });
  Add("OnYourGameRewardWheel", [](const CallArgs& a) {
    a.ExpectCount(0);
    Manager().OnYourGameRewardWheel();
    return CallResult{};
  });
  Add("SetBGState", [](const CallArgs& a) {
    a.ExpectCount(1);
    Manager().SetBGState(a.Bool(0));
    return CallResult{};
  });
  Add("Show_PopTipsPanel", [](const CallArgs& a) {
    a.ExpectCount(2);
    Manager().Show_PopTipsPanel(a.String(0), a.Float(1));
    return CallResult{};
  });
  Add("Get_Save_PackB", [](const CallArgs& a) {
    a.ExpectCount(0);
    return Value(Manager().Get_Save_PackB());
  });
  Add("Set_Save_isPackB", [](const CallArgs& a) {
    a.ExpectCount(0);
    Manager().Set_Save_isPackB();
    return CallResult{};
  });
  for (auto& [name, op] : EconomyOperations()) Add(std::move(name), std::move(op));
  for (auto& [name, op] : DrawOperations()) Add(std::move(name), std::move(op));
  for (auto& [name, op] : UIOperations()) Add(std::move(name), std::move(op));
  Add("ShowMenuPanel", [](const CallArgs& a) {
    a.ExpectCount(0);
    return Value(UIManager().ShowMenuPanel());
  });
}

CallResult LayerOperations::Call(std::string_view name, const nlohmann::json& args) const {
  auto it = ops_.find(name);
  if (it == ops_.end()) throw DriverError("unknown operation " + std::string(name));
  return it->second(CallArgs(args));
}

}  // namespace app
