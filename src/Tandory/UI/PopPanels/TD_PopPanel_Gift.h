#pragma once

#include <cstdint>

#include "Tandory/UI/TD_GiveupControl.h"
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

// A closed gift whose content (gold or cash) the manager drew before the pop
// opened, in the reward hand-off fields of TD_Manager. The player opens it by
// watching a rewarded video (for free the very first time, when the first-gift
// path is on) and the content goes on, free of further videos, to the reward
// pop or the cash-reward pop; or gives it up behind an interstitial, after
// which whatever waits next (a pending gift, the rate-us pop, a guide) starts.
// Loaded once by the UI manager and reused for every gift.
class TD_PopPanel_Gift : public TD_UIBase, public engine::Bindable {
 public:
  engine::Routine OnEnter() override;
  void OnPause() override {}
  void OnResume() override {}
  engine::Routine OnExit() override;

  // The open button: free on the first gift, else through a rewarded video.
  void OnOpen();
  // Closes the gift, then hands its content on to the pop that pays it.
  void OpenGift();
  // The give-up button: an interstitial, then Giveup.
  void OnGiveup();
  void Giveup();

  // The first-gift path: the stored first visit is still open and the manager asks for it.
  static bool IsFirstGift();

  void BindFields(engine::Bindings& bindings) override;

  // ---- Scene widgets ----
  // Objects of the pop's own prefab, bound by name at creation (and the parts
  // taken from them then). They die with the pop and nothing destroys one
  // alone, so they are plain pointers.
  engine::Text* text_remaining = nullptr;
  engine::Text* text_button = nullptr;
  engine::Button* btn_open = nullptr;
  engine::Button* btn_giveup = nullptr;
  engine::RectTransform* trans_light = nullptr;
  engine::GameObject* go_adIcon = nullptr;
  engine::Image* img_giveup = nullptr;  // the image of btn_giveup, taken at creation

  // ---- State ----
  bool isGiveup = false;
  // Presses of the open button for a video over the whole run; never reset,
  // so from the second press on the ad facade's no-video fallback closes the gift.
  int32_t clickAdTime = 0;

  static constexpr const char* RemainingPrefix = "Remaining : ";
  static constexpr const char* FirstGiftLabel = "OPEN   ";
  static constexpr const char* VideoLabel = "OPEN";
  static constexpr const char* VideoDescriptionPrefix = "Open Gift , reward is ";
  static constexpr const char* GiveupDescriptionPrefix = "Giveup Gift , reward is ";
  static constexpr const char* LightRoutineName = "AutoRotateGiftLight";
  static constexpr float LightDegreesPerSecond = -4.0f;  // clockwise
  static constexpr float GiveupFadeRate = 2.0f;          // white per second

 protected:
  void Awake() override;

 private:
  engine::Routine AutoRotateGiftLight();
  TD_GiveupControl GiveupControl() const;
  // After a give-up: a pending gift, else a due rate-us pop, else the menu's guide check.
  void RunAfterRewardChain();

  // Whether this showing is the free first gift; fixed at entry so the label
  // shown and what the press does always agree.
  bool firstGift_ = false;
};

}  // namespace Tandory::UI
