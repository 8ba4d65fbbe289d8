#pragma once

#include <array>
#include <optional>
#include <string>

#include "Tandory/TD_Config.h"
#include "Tandory/TD_Guid_Type.h"
#include "Tandory/TD_RewardPanelType.h"
#include "Tandory/TD_RewardType.h"
#include "engine/assets/Bindings.h"
#include "engine/core/Behaviour.h"

namespace engine {
class AudioSource;
class GameObject;
class ParticleSystem;
class Sprite;
}  // namespace engine

namespace Tandory {

class TD_PopPanel_Tips;
class TD_Pop_FlyReward;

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

  // A routine that ends once `seconds` of unscaled time have passed.
  static engine::Routine WaitForSeconds(float seconds);

  // Sounds.
  static engine::AudioSource* Play_ButtonClick();
  static engine::AudioSource* Play_SpinDice();
  static engine::AudioSource* Play_SpinSlots();
  static engine::AudioSource* Play_FlyOver();
  static void OnSettingSoundStateChange(bool soundOn);
  static void OnSettingMusicStateChange(bool musicOn);

  // Shared flags.
  bool canChangeGame = true;
  bool hasGift = false;
  TD_Pop_FlyReward* TD_Fly = nullptr;
  std::string str_Tips;
  float time_Tips = 2.0f;
  std::array<const engine::Sprite*, 4> TD_GamePanel_BG{};
  bool loadEnd = false;
  engine::ParticleSystem* ps_effectL = nullptr;
  engine::ParticleSystem* ps_effectR = nullptr;
  bool willRateus = false;
  bool isGuid = false;
  TD_Guid_Type next_GuidType = TD_Guid_Type::Null;
  bool NeedForceCashoutGuid = true;
  bool NeedRateusGuid = true;
  bool NeedFirstComeReward = false;
  bool NeedShowRedeemShopButton = false;
  engine::GameObject* go_bg = nullptr;
  std::optional<GameConfig::TD_Config> TD_Config;
  TD_PopPanel_Tips* _Tips = nullptr;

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

  void BindFields(engine::Bindings& bindings) override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void LoadConfig();
  engine::Routine Check();
  engine::Routine WaitFor();
};

}  // namespace Tandory
