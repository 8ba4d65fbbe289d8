#include "Tandory/UI/GamePanels/TD_GamePanel_Wheel.h"

#include "Tandory/Save/TD_SaveBatch.h"
#include "Tandory/Save/TD_SaveManager.h"
#include "Tandory/Save/TD_SaveStore.h"
#include "Tandory/TD_Manager.h"
#include "Tandory/TD_TimeText.h"
#include "Tandory/UI/TD_MenuPanel.h"
#include "Tandory/UI/TD_PopAnimations.h"
#include "Tandory/UI/TD_UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/FailMacros.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tandory::UI {

using Save::TD_SaveManager;

void TD_GamePanel_Wheel::BindFields(engine::Bindings& b) {
  TD_PrizeWheel::BindFields(b);
  b.Bind("go_lock", go_lock);
  b.Bind("text_locktime", text_locktime);
  b.Bind("text_wheelticket", text_wheelticket);
  b.Bind("btn_Speedup", btn_Speedup);
  b.Bind("text_speedup", text_speedup);
  b.Bind("go_adicon", go_adicon);
}

void TD_GamePanel_Wheel::Awake() {
  TD_UIBase::Awake();
  btn_Speedup->onClick.AddListener([this] { OnSpinClick(); });
  rect_speedup = &text_speedup->transform();
  DressSectors();
}

// ---- lifecycle --------------------------------------------------------------

engine::Routine TD_GamePanel_Wheel::OnEnter() {
  ClearHandle();
  UpdateWheelTicketShow();
  CheckLock();
  if (TD_UIManager* ui = TD_UIManager::Instance; ui && ui->MenuPanel)
    ui->MenuPanel->dic_flytarget_transform[TD_MenuFlyTarget::WheelTicket] = &text_wheelticket->transform();
  co_await TD_PopAnimations::InstantShow(*this);
}

engine::Routine TD_GamePanel_Wheel::OnExit() {
  if (TD_UIManager* ui = TD_UIManager::Instance) ui->UpdateWheelRP();
  co_await TD_PopAnimations::InstantHide(*this);
}

void TD_GamePanel_Wheel::UpdateWheelTicketShow() {
  if (TD_Manager* m = TD_Manager::Instance)
    text_wheelticket->text = TicketPrefix + std::to_string(m->Get_Save_WheelTickets());
}

// ---- the spin ---------------------------------------------------------------

void TD_GamePanel_Wheel::OnSpinClick() {
  TD_Manager::Play_ButtonClick();
  if (isRotating) return;
  TD_Manager* m = TD_Manager::Instance;
  if (!m) return;
  if (isAdLock) {
    ++clickTime;
    TD_Manager::ShowRV(ForThisShowing(&TD_GamePanel_Wheel::AdCallback, UnlockDescription), clickTime, UnlockDescription,
                       nullptr);
    return;
  }
  if (m->Get_Save_WheelTickets() <= 0) {
    m->Show_PopTipsPanel(NoTicketTip, 1.0f);
    return;
  }
  // Drawn before anything changes, so a draw that finds nothing costs no ticket.
  const int32_t drawn = m->Random_WheelReward(false);
  TD_FAIL_COND_MSG(drawn < 0, NoSectorError);
  isRotating = true;
  m->canChangeGame = false;
  m->SendAdjustWheelEvent();
  rewardIndex = drawn;
  m->Add_Save_WheelTickets(-1);
  StartCoroutine(SpinRoutine, WaitRoateEnd());
}

engine::Routine TD_GamePanel_Wheel::WaitRoateEnd() {
  co_await TurnOntoReward();
  TD_Manager* m = TD_Manager::Instance;
  if (!m || m->Get_Save_WheelTotalTimes() % 2 != 0) {
    OnIntersititialCallback();
    co_return;
  }
  TD_Manager::ShowIV(ForThisShowing(&TD_GamePanel_Wheel::OnIntersititialCallback, InterstitialDescription),
                     InterstitialDescription);
}

void TD_GamePanel_Wheel::OnIntersititialCallback() {
  HandOverReward();
  CheckLock();
  isRotating = false;
  if (TD_Manager* m = TD_Manager::Instance) m->canChangeGame = true;
}

// ---- the lock ---------------------------------------------------------------

void TD_GamePanel_Wheel::CheckLock() {
  TD_Manager* m = TD_Manager::Instance;
  if (!m) return;
  const engine::DateTime now = Save::TD_SaveStore::Now();
  if (m->Get_Save_WheelTickets() <= 0) {
    SetActive(go_lock, true);
    RestartCountdown(SecondsToMidnight(now.hour(), now.minute(), now.second()));
    return;
  }
  const int32_t spins = m->Get_Save_WheelTotalTimes();
  const int32_t lockIndex = TD_SaveManager::WheelLockTimeIndex();
  // A stored index ahead of the count cannot come from play; it is reported
  // and then treated as any other finished lock, so the next due lock starts.
  if (lockIndex > spins) engine::Debug::LogError(LockIndexError);
  bool locked = false;
  if (spins > 0 && spins % LockEvery == 0) {
    if (spins == lockIndex) {
      const double elapsed = (now - TD_SaveManager::WheelLastLockDate()).TotalSeconds();
      if (elapsed < LockSeconds) {
        locked = true;
        // A lock date ahead of the clock (the clock was set back) still ends within the hour.
        const double left = elapsed < 0.0 ? LockSeconds : LockSeconds - elapsed;
        RestartCountdown(static_cast<int32_t>(left));
      }
    } else {
      {
        Save::TD_SaveBatch together;  // the lock's index and its date
        TD_SaveManager::WheelLockTimeIndex(spins);
        TD_SaveManager::WheelLastLockDate(now);
      }
      locked = true;
      RestartCountdown(LockSeconds - 1);
    }
  }
  isAdLock = locked;
  ShowLock(locked);
}

void TD_GamePanel_Wheel::ShowLock(bool locked) {
  SetActive(go_lock, locked);
  SetActive(go_adicon, locked);
  text_speedup->text = locked ? SpeedUpLabel : SpinLabel;
  const engine::Vector2 at = locked ? SpeedUpLabelPos : SpinLabelPos;
  rect_speedup->SetLocalPosition({at.x, at.y, rect_speedup->localPosition().z});
}

void TD_GamePanel_Wheel::AdCallback() {
  clickTime = 0;
  TD_SaveManager::WheelLastLockDate(Save::TD_SaveStore::Now().AddSeconds(-(LockSeconds + 1)));
  StopCoroutine(CountdownRoutine);
  CheckLock();
}

void TD_GamePanel_Wheel::RestartCountdown(int32_t seconds) {
  StopCoroutine(CountdownRoutine);
  StartCoroutine(CountdownRoutine, WaitForUnlock(seconds));
}

engine::Routine TD_GamePanel_Wheel::WaitForUnlock(int32_t seconds) {
  // Started at 0 (the last second of a lock or of the day): the re-check waits
  // a frame, so one that finds 0 again cannot restart this within the same call.
  if (seconds <= 0) co_await engine::NextFrame{};
  for (;;) {
    if (seconds <= 0) {
      CheckLock();
      co_return;
    }
    text_locktime->text = UnlockText(seconds);
    co_await TD_Manager::WaitForSeconds(1.0f);
    --seconds;
  }
}

std::string TD_GamePanel_Wheel::UnlockText(int32_t seconds) { return UnlockPrefix + TD_TimeText::Countdown(seconds); }

int32_t TD_GamePanel_Wheel::SecondsToMidnight(int32_t hour, int32_t minute, int32_t second) {
  return (23 - hour) * 3600 + (59 - minute) * 60 + (59 - second);
}

}  // namespace Tandory::UI
