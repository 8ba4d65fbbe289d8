#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Tandory/UI/GamePanels/TD_HourlyLock.h"
#include "Tandory/UI/GamePanels/TD_PrizeWheel.h"
#include "engine/core/Vector.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace Tandory::UI {

// The prize-wheel mini-game. A spin costs one wheel ticket; the prize is drawn
// first and the wheel only turns onto it (TD_PrizeWheel). Every second spin is
// followed by an interstitial, then the prize goes to the reward, cash-reward
// or gift pop. After every third spin the wheel locks for an hour
// (TD_HourlyLock) unless the player watches a video; without tickets it shows
// the time to midnight. The lock lives in the save store, so leaving the panel
// or the app keeps it. The
// UI manager loads the panel once and shows and hides it through its canvas group.
class TD_GamePanel_Wheel : public TD_PrizeWheel {
 public:
  TD_GamePanel_Wheel() : TD_PrizeWheel(false) {}

  // ---- Lifecycle ----
  engine::Routine OnEnter() override;
  void OnPause() override {}
  void OnResume() override {}
  // Refreshes the menu's wheel dot and hides; a spin or countdown under way runs on.
  engine::Routine OnExit() override;

  // ---- Operations ----
  // The spin button: the unlock video while locked, the no-ticket tip, or a spin.
  void OnSpinClick();
  // The unlock video was watched: the lock is over at once.
  void AdCallback();
  // Hands the prize of rewardIndex to its pop, then frees the wheel again.
  void OnIntersititialCallback();
  // Rebuilds the lock from the tickets, the spin count and the stored lock.
  void CheckLock();
  void UpdateWheelTicketShow();

  // "Unlock after " HH:MM:SS; the hours are written plain from 10 up.
  static std::string UnlockText(int32_t seconds);
  // Whole seconds from `now` to the next local midnight.
  static int32_t SecondsToMidnight(int32_t hour, int32_t minute, int32_t second);

  void BindFields(engine::Bindings& bindings) override;

  // ---- Scene widgets: objects of the panel's own prefab, which it owns ----
  engine::GameObject* go_lock = nullptr;
  engine::Text* text_locktime = nullptr;
  engine::Text* text_wheelticket = nullptr;
  engine::Button* btn_Speedup = nullptr;
  engine::Text* text_speedup = nullptr;
  engine::RectTransform* rect_speedup = nullptr;  // the rect of text_speedup, taken at creation
  engine::GameObject* go_adicon = nullptr;

  // ---- State ----
  int32_t clickTime = 0;
  bool isAdLock = false;

  // ---- Constants ----
  static constexpr int32_t LockEvery = 3;  // spins
  static constexpr int32_t LockSeconds = TD_HourlyLock::LockSeconds;
  static constexpr const char* SpinLabel = "SPIN";
  static constexpr const char* SpeedUpLabel = "SPEED UP";
  static constexpr engine::Vector2 SpinLabelPos{0.0f, 8.2782f};
  static constexpr engine::Vector2 SpeedUpLabelPos{55.0f, 8.2782f};
  static constexpr const char* NoTicketTip = "You have no ticket.";
  static constexpr const char* TicketPrefix = "Ticket x";
  static constexpr const char* UnlockPrefix = TD_HourlyLock::UnlockPrefix;
  static constexpr const char* UnlockDescription = "wheel unlock";
  static constexpr const char* InterstitialDescription = "wheel Interstitial video";
  static constexpr const char* CountdownRoutine = TD_HourlyLock::CountdownRoutine;
  static constexpr const char* NoSectorError = "Spin TD_GamePanel_Wheel Error : no sector was drawn.";

 protected:
  // Hooks the spin button and dresses the sectors from the wheel list.
  void Awake() override;

 private:
  engine::Routine WaitRoateEnd();
  void ShowLock(bool locked);

  TD_HourlyLock lock_{*this, TD_GamePanelType::WheelPanel, LockEvery, [this] { CheckLock(); }};
};

}  // namespace Tandory::UI
