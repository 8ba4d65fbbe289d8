#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Tandory/TD_RewardPanelType.h"
#include "Tandory/TD_RewardType.h"
#include "Tandory/UI/TD_UIBase.h"
#include "engine/assets/Bindings.h"
#include "engine/core/Vector.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Tandory::UI {

// The pop through which every prize except cash reaches the player. On entry
// it copies the reward hand-off of TD_Manager and presents the prize in one of
// five styles: claimed for free, claimed after a video, doubled or multiplied
// by a video, with a delayed link that collects the plain amount (or gives the
// prize up) behind an interstitial. It pays through the economy adders, flies
// the icons to the menu and, while it closes, starts what waits next: a
// pending gift, the rate-us pop or the menu's next guide. Loaded once and
// reused, so every entry resets what its style shows.
class TD_PopPanel_Reward : public TD_UIBase, public engine::Bindable {
 public:
  // ---- Lifecycle ----
  engine::Routine OnEnter() override;
  void OnPause() override {}
  void OnResume() override {}
  // Pays the base amount of an unclaimed AdRandom or AdDouble prize, starts the
  // after-reward chain, then shrinks away.
  engine::Routine OnExit() override;

  // ---- Player actions ----
  // The main button: pays at once, or asks for a rewarded video first.
  void OnButtonClick();
  // The secondary link: gives the prize up behind an interstitial.
  void OnClaim();

  // ---- Outcomes ----
  // After the video of an AdRandom gold prize: reveals the multiplied amount
  // behind a free "Claim" button.
  void OnAdCallback();
  // Pays RewardMutiple x RewardNum of the prize's kind, flies it to the menu and closes.
  void GetReward();
  // Collects at multiplier 1: the exit step pays what the style owes.
  void GiveupReward();

  // ---- Token prizes of AdRandom ----
  // Fruits, star coins and lucky sevens start fixed and cheap; see SetSpecialShowTextButton.
  void SetSpecialTokenInfo();
  // `times` = how many grants of this token kind were made before.
  void SetSpecialShowTextButton(int32_t times);

  // The delayed fade-in of the link group, started and stopped as "WaitShowNothanks".
  engine::Routine WaitShowNothanks();

  // RewardMutiple x RewardNum in float, truncated toward zero (held within the 32-bit range).
  int32_t GrantedAmount() const;
  // The descriptions the ad requests carry.
  std::string RewardedVideoDes() const;
  std::string InterstitialDes() const;

  void BindFields(engine::Bindings& bindings) override;

  // ---- Labels ----
  static constexpr const char* str_RandomBig = "    Random x2~10";
  static constexpr const char* str_RandomSmall = "    Random x1~5";
  static constexpr const char* str_AdClaim = "    Claim";
  static constexpr const char* str_AdDouble = "    Claim x2";
  static constexpr const char* str_Claim = "Claim";
  static constexpr const char* str_ClaimReward = "Claim Reward!";
  static constexpr const char* str_GiveUp = "Give up";
  static constexpr const char* str_ClaimRewardUnderline = "─────────";  // 9 box-drawing characters
  static constexpr const char* str_GiveUpUnderline = "─────";           // 5
  static constexpr float NothanksFadeRate = 2.0f;                       // alpha per second
  // The random multiplier of AdRandom, both ends included.
  static constexpr int32_t RandomMutipleMin = 2;
  static constexpr int32_t RandomMutipleMax = 10;

  // ---- Scene widgets ----
  // Objects of the pop's own prefab, bound by name at creation (and the parts
  // taken from them then). They die with the pop and nothing destroys one
  // alone, so they are plain pointers.
  engine::Image* img_rewardIcon = nullptr;  // the fly effect starts from its world position
  engine::Text* text_rewardNum = nullptr;
  engine::Text* text_buttonText = nullptr;
  engine::Text* text_claim = nullptr;
  engine::Text* text_claimUnderline = nullptr;
  engine::Text* text_title = nullptr;
  engine::Button* btn_ = nullptr;
  engine::Button* btn_claim = nullptr;
  engine::GameObject* go_adIcon = nullptr;
  engine::CanvasGroup* cg_nothanks = nullptr;  // holds the link; clear while it must not be used
  engine::RectTransform* trans_btn = nullptr;  // of btn_, taken at creation
  // Local positions of the main button without and with the link below it.
  engine::Vector2 v2_nogiveup_btnPos{0.0f, -284.0f};
  engine::Vector2 v2_giveup_btnPos{0.0f, -238.0f};

  // ---- State of the showing ----
  TD_RewardType RewardType = TD_RewardType::Gold;
  TD_RewardPanelType RewardPanelType = TD_RewardPanelType::AdClaim;
  int32_t RewardNum = 1;
  float RewardMutiple = 1.0f;
  int32_t clickAdTime = 0;        // video presses since the last grant
  bool hasLookAd = false;         // the prize of this showing has been granted
  bool needShowNothanks = false;  // the link fades in after the entry animation
  bool needAd = false;            // the main button plays a video before it pays

 protected:
  void Awake() override;

 private:
  void SetUpStyle();
  void SetUpAdRandom();
  // Ad icon on puts the button above the link; off puts it lower, alone.
  void SetAdIcon(bool on);
  void ShowAmount(int32_t amount);
  void SetLink(const char* label, const char* underline);
  void HideLink();
  // Adds `amount` with the prize kind's adder and flies it from `startPos`.
  void Pay(int32_t amount, engine::Vector3 startPos);
  // Wraps an ad callback so that it acts only on the showing that asked for it
  // and only while its prize is still unpaid: a video or an interstitial that
  // ends after the pop has paid (or closed, or opened again) changes nothing.
  std::function<void()> ForThisPrize(void (TD_PopPanel_Reward::*action)(), std::string what);
};

}  // namespace Tandory::UI
