#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "Tandory/TD_Config.h"
#include "Tandory/TD_Guid_Type.h"
#include "Tandory/TD_RewardDraws.h"
#include "Tandory/TD_RewardPanelType.h"
#include "Tandory/TD_RewardType.h"
#include "Tandory/TD_Shop_ItemType.h"
#include "engine/assets/Bindings.h"
#include "engine/core/Behaviour.h"

namespace engine {
class AudioSource;
class GameObject;
class ParticleSystem;
class Sprite;
}  // namespace engine

namespace Tandory {

namespace UI {
class TD_Pop_FlyReward;
}  // namespace UI

class TD_PopPanel_Tips;

// The root of the mini-game layer: at creation it builds the layer (frame
// rate, UI manager, configuration, sound player) and starts the remote switch
// check; it carries the shared flags through which panels and pops coordinate,
// and the entry points the host game and the scene call.
class TD_Manager : public engine::Behaviour, public engine::Bindable {
 public:
  static inline thread_local TD_Manager* Instance = nullptr;
  ~TD_Manager() override;

  // Start-up and host-game hooks.
  void FirstShowMenuPanel();
  void HideOrShowTDMenu(bool show);
  void OnYourGameRewardWheel();
  void SetBGState(bool show);
  void Show_PopTipsPanel(const std::string& content, float time);
  bool Get_Save_PackB();
  void Set_Save_isPackB();

  // The ad entry points of the whole app, the layer's and the host game's;
  // they forward to the ad facade (Ads).
  static bool ShowRV(std::function<void()> callback, int32_t clickTime, const std::string& des,
                     std::function<void()> failCallback);
  static void ShowIV(std::function<void()> callback, const std::string& des);

  // Analytics hooks, called at the key moments of the layer; they send nothing.
  void SendAdjustGameStartEvent();
  void SendAdjustPlayAdEvent(bool hasAd, bool isRewardAd, const std::string& adByWay);
  void SendAdjustDiceEvent();
  void SendAdjustWheelEvent();
  void SendAdjustSlotsEvent();
  void SendAdjustScratchEvent();
  void SendAdjustPackBEvent();
  void SendFBAttributeEvent(const std::string& uri);

  // A routine that ends once `seconds` of unscaled time have passed.
  static engine::Routine WaitForSeconds(float seconds);

  // Sounds.
  static engine::AudioSource* Play_ButtonClick();
  static engine::AudioSource* Play_SpinDice();
  static engine::AudioSource* Play_SpinSlots();
  static engine::AudioSource* Play_FlyOver();
  static void OnSettingSoundStateChange(bool soundOn);
  static void OnSettingMusicStateChange(bool musicOn);

  // ---- Economy ----
  // Every adder writes the save store (which clamps negatives to 0), refreshes
  // the menu text when a value goes down and plays the celebration effect when
  // it goes up. Sums saturate at the 32-bit range instead of wrapping.
  int32_t Get_Save_Gold();
  void Add_Save_Gold(int32_t value);
  // Cash in cents.
  int32_t Get_Save_CurrentCash();
  int32_t Get_Save_TotalCash();
  void Add_Save_CurrentCash(int32_t value);
  int32_t Get_Save_CurrentDiamond();
  int32_t Get_Save_TotalDiamond();
  void Add_Save_CurrentDiamond(int32_t value);
  int32_t Get_Save_CurrentFruits();
  int32_t Get_Save_TotalFruits();
  void Add_Save_CurrentFruits(int32_t value);
  // Lucky sevens.
  int32_t Get_Save_CurrentSSS();
  int32_t Get_Save_TotalSSS();
  void Add_Save_CurrentSSS(int32_t value);
  int32_t Get_Save_CurrentStarCoin();
  int32_t Get_Save_TotalStarCoin();
  void Add_Save_CurrentStarCoin(int32_t value);
  int32_t Get_Save_TokenNum(TD_Shop_ItemType _tokenType, bool isTotal);
  void Set_Save_TokenNum(TD_Shop_ItemType _tokenType, bool isTotal, int32_t value);
  int32_t Get_Save_RedDiamond();
  void Add_Save_RedDiamond(int32_t value);
  // The balance of a redeem-shop item as shown: cash as currency text, counts in
  // decimal, "" for a kind that is no item.
  std::string Get_Save_ShopItems(TD_Shop_ItemType _ItemType);
  // Dollar values are whole currency units (100 cents each).
  void Add_Save_ShopItems(TD_Shop_ItemType _ItemType, int32_t value);
  // Cents as currency text without the sign: 5 -> "0.05", 123456 -> "1234.56".
  static std::string Get_CashShowText(int32_t cashValue);

  // Dice energy; every point spent is one dice play.
  int32_t Get_Save_DiceLife();
  void Add_Save_DiceLife(int32_t value);
  // Past the second dice play the dice guide is armed, once.
  int32_t Get_Save_DiceTotalTimes();
  void Add_Save_DiceTotalTimes(int32_t value);
  // Tickets; every ticket spent is one play of its game.
  int32_t Get_Save_ScratchTicket();
  void Add_Save_ScratchTicket(int32_t value);
  int32_t Get_Save_WheelTickets();
  void Add_Save_WheelTickets(int32_t value);
  // Play counters; they never go down.
  int32_t Get_Save_ScratchTotalTimes();
  void Add_Save_ScratchTotalTimes(int32_t value);
  int32_t Get_Save_SlotsTotalTimes();
  void Add_Save_SlotsTotalTimes(int32_t value);
  int32_t Get_Save_WheelTotalTimes();
  void Add_Save_WheelTotalTimes(int32_t value);
  int32_t Get_Save_OutWheelTotalTimes();
  void Add_Save_OutWheelTotalTimes(int32_t value);
  int32_t Get_Save_TotalTimes();

  // Credits the energy regenerated since the last regeneration, one point per
  // whole minute, and carries the partial minute over. Returns the energy and
  // sets the seconds until the next point. A clock behind the stored date
  // regenerates nothing.
  int32_t Get_OfflineDiceLifeAndNextRevertTime(int32_t& nextNeedseconds);
  // One tick of the dice panel's countdown: adds the energy, restarts the
  // minute from now, returns the energy.
  int32_t AddEnergyNatural(int32_t value);

  // True while today's sign-in is open: today is a later calendar day than the last sign-in.
  bool Get_Save_WetherSign();
  int32_t Get_Save_NextSignDay();

  bool Get_Save_SoundOn();
  void Set_Save_SoundOn(bool value);
  bool Get_Save_MusicOn();
  void Set_Save_MusicOn(bool value);

  // Plays both celebration effects with their child effects.
  void Play_Effect();

  // ---- Reward draws and the hand-off (worked by TD_RewardDraws) ----
  using TD_Wheel_RandomInfo = TD_RewardDraws::TD_Wheel_RandomInfo;
  GameConfig::TD_Slots_RewardType Random_SlotsReward(int32_t useNum, int32_t& num);
  int32_t Random_ScratchCardReward(int32_t& rewardType);
  int32_t Random_WheelReward(bool isOutWheel);
  std::vector<GameConfig::TD_Wheel_RewardType> Get_Config_WheelReward(std::vector<int32_t>& rewardNum, bool isOutWheel);
  void Random_DiceOrExtraReward(TD_PopRewardPanel_RewardType _Dice_RewardType);
  int32_t Random_DiceSlotsReward(bool& isGold, float& mutiple);
  int32_t Get_Config_DiceRewardRangeIndex();
  int32_t Get_Config_NextGiftStep();
  std::map<int32_t, GameConfig::TD_Dice_BrickConfig> Get_Config_DiceBrick();
  void Show_MostRewardPanel(TD_RewardPanelType _RewardPanelType, TD_RewardType _RewardType, int32_t rewardNum,
                            float rewardMutiple);
  void Show_CashRewardPanel(TD_RewardPanelType _RewardPanelType, int32_t rewardNum, float rewardMutiple);
  const engine::Sprite* Get_RewardSprite(TD_RewardType _RewardType);
  const engine::Sprite* Get_GamePanelBg();

  // ---- Live tuning ----
  // Takes `config` for the rest of the run in place of the one loaded at
  // creation: the draw caches built from the old one go, so the next draw reads
  // the new rows, and ConfigVersion() moves on, so panels that keep rows of
  // their own (the dice board, the wheels) take them again before their next use.
  void TakeConfig(GameConfig::TD_Config config);
  // How many configurations were taken after the first load (0 until then).
  int32_t ConfigVersion() const { return configVersion_; }

  // Shared flags. The scene references among them are bound by name across
  // the scene and held as Weak: a scene object may go before the manager.
  bool canChangeGame = true;
  bool hasGift = false;
  engine::Weak<UI::TD_Pop_FlyReward> TD_Fly;
  std::string str_Tips;
  float time_Tips = 2.0f;
  std::array<const engine::Sprite*, 4> TD_GamePanel_BG{};  // sprites of the resources, kept for the run
  bool loadEnd = false;
  engine::Weak<engine::ParticleSystem> ps_effectL;
  engine::Weak<engine::ParticleSystem> ps_effectR;
  bool willRateus = false;
  bool isGuid = false;
  TD_Guid_Type next_GuidType = TD_Guid_Type::Null;
  bool NeedForceCashoutGuid = true;
  bool NeedRateusGuid = true;
  bool NeedFirstComeReward = false;
  bool NeedShowRedeemShopButton = false;
  engine::Weak<engine::GameObject> go_bg;
  std::optional<GameConfig::TD_Config> TD_Config;
  engine::Weak<TD_PopPanel_Tips> _Tips;

  // The reward hand-off.
  TD_RewardType RewardType = TD_RewardType::Gold;
  TD_RewardPanelType RewardPanelType = TD_RewardPanelType::AdClaim;
  int32_t RewardNum = 1;
  float RewardMutiple = 1.0f;

  // The switch request: path and query of the switch server.
  static constexpr const char* SwitchPath = "/event/switch";
  static constexpr const char* SwitchQuery = "package=com.Zentro.Pellino&version=7&os=android";
  // The one answer that enables the redeem shop's web-page button: 22 characters.
  static constexpr const char* SwitchOnBody = "{\"store_review\": true}";
  static constexpr float SwitchBudgetSeconds = 5.0f;
  static constexpr float SwitchRetryGapSeconds = 0.1f;  // the least time from one try to the next
  // The toast of a run whose settings cannot be saved (a read-only data folder).
  static constexpr const char* ProgressNotSavedTip = "Your progress can't be saved on this device right now.";
  static constexpr float ProgressNotSavedTipSeconds = 3.0f;

  void BindFields(engine::Bindings& bindings) override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void LoadConfig();
  // Once per run, at start: the player is told when nothing of the run can be saved.
  void TellWhenProgressIsNotSaved();
  engine::Routine Check();
  engine::Routine WaitFor();

  // The draw caches; reads TD_Config and fills the hand-off fields above.
  TD_RewardDraws draws_{TD_Config, {RewardType, RewardPanelType, RewardNum, RewardMutiple}};
  int32_t configVersion_ = 0;
};

}  // namespace Tandory
