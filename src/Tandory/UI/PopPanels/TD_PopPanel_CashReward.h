#pragma once

#include <cstdint>
#include <string>

#include "Tandory/TD_RewardPanelType.h"
#include "Tandory/TD_RewardType.h"
#include "Tandory/UI/TD_UIBase.h"
#include "engine/assets/Bindings.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Tandory::UI {

// The pop through which cash reaches the player's wallet. It reads the reward
// hand-off of TD_Manager when it enters, offers the amount in one of the
// collecting styles (after a video, or free) and, once paid, spends one of the
// day's extra rewards, flies the cash to the menu and closes. Giving up pays
// nothing. While it closes it starts what waits next: a pending gift, the
// rate-us pop or the menu's guide. The pop is loaded once and reused; every
// entry rebuilds its texts, style and give-up state.
class TD_PopPanel_CashReward : public TD_UIBase, public engine::Bindable {
 public:
  engine::Routine OnEnter() override;
  void OnPause() override;
  void OnResume() override;
  engine::Routine OnExit() override;

  // The claim button: a video first in the ad styles, then GetReward.
  void OnGet();
  // Pays the granted amount, uses up one of the day's extra rewards, flies the
  // cash to the menu and queues the close.
  void GetReward();
  // The give-up button: closes without paying.
  void OnGiveup();

  // Pulses trans_light between scale 1 and 1.3 by a fixed step per frame, until stopped.
  engine::Routine AutoScaleLight();

  // RewardMutiple x RewardNum as 32-bit floats, truncated toward zero to whole cents.
  int32_t GrantedAmount() const;
  // The description the claim video is requested with.
  std::string VideoDescription() const;

  // Widgets.
  // Objects of the pop's own prefab, bound by name at creation (and the parts
  // taken from them then). They die with the pop and nothing destroys one
  // alone, so they are plain pointers.
  engine::Image* img_cashIcon = nullptr;
  engine::Text* text_rewardnum = nullptr;
  engine::Text* text_get = nullptr;
  engine::Text* text_reaminTime = nullptr;
  engine::RectTransform* trans_light = nullptr;
  engine::GameObject* go_adicon = nullptr;
  engine::GameObject* go_redeem = nullptr;
  engine::Button* btn_get = nullptr;
  engine::Button* btn_giveup = nullptr;
  engine::Image* img_giveup = nullptr;  // the image of btn_giveup, taken at creation

  // State of the current showing.
  bool isPackB = false;
  TD_RewardType RewardType = TD_RewardType::Cash;
  TD_RewardPanelType RewardPanelType = TD_RewardPanelType::AdClaim;
  int32_t RewardNum = 1;
  float RewardMutiple = 1.0f;
  int32_t clikcAdTime = 0;

  static constexpr const char* AutoScaleLightName = "AutoScaleLight";
  static constexpr float LightStepPerFrame = 0.003f;
  static constexpr float LightMaxScale = 1.3f;
  static constexpr float LightMinScale = 1.0f;
  // The give-up image's colour rises by white x this per second: about 1 s from clear to white.
  static constexpr float GiveupFadeRate = 1.0f;

  static constexpr const char* CashIconASpriteName = "TD_Sprite_CashReward_CashIconA";
  static constexpr const char* CashIconBSpriteName = "TD_Sprite_CashReward_CashIconB";
  static constexpr const char* RemainingPrefix = "Remaining:";
  // The ad labels leave room on their left for the video icon.
  static constexpr const char* RandomLabel = "      Random x1~5";
  static constexpr const char* AdSaveLabel = "      Save in wallet";
  static constexpr const char* FreeSaveLabel = "Save in wallet";

  void BindFields(engine::Bindings& bindings) override;

 protected:
  void Awake() override;

 private:
  // Sets the video icon and the claim label of the style; true when its give-up fades in.
  bool SetUpStyle();
  void RequestVideo();
};

}  // namespace Tandory::UI
