/*
 * Runs the ticket wheel's round and the two waits that can hold it up. OnSpinClick draws the
 * sector, takes the ticket and starts WaitRoateEnd, which turns the wheel and reaches
 * OnIntersititialCallback directly or by way of an interstitial. That callback hands over the
 * prize, checks the lock and frees the wheel, so each path after the turn has to end there.
 * CheckLock chooses between the wait for midnight, when tickets are out, and the lock that follows
 * the spin count.
 */
#include "Tandory/UI/GamePanels/TD_GamePanel_Wheel.h"

#include "Tandory/Save/TD_SaveStore.h"
#include "Tandory/TD_Bind.h"
#include "Tandory/TD_FailMacros.h"
#include "Tandory/TD_Manager.h"
#include "Tandory/UI/TD_MenuPanel.h"
#include "Tandory/UI/TD_PopAnimations.h"
#include "Tandory/UI/TD_UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tandory::UI {

namespace {
constexpr double kDaySeconds = 24 * 3600;
}  // namespace

void TD_GamePanel_Wheel::BindFields(engine::Bindings& b) {
  TD_PrizeWheel::BindFields(b);
  TD_BIND(b, go_lock);
  TD_BIND(b, text_locktime);
  TD_BIND(b, text_wheelticket);
  TD_BIND(b, btn_Speedup);
  TD_BIND(b, text_speedup);
  TD_BIND(b, go_adicon);
}

void TD_GamePanel_Wheel::Awake() {
  TD_UIBase::Awake();
  btn_Speedup->onClick.AddListener([this] { OnSpinClick(); });
  rect_speedup = &text_speedup->transform();
  lock_.text = text_locktime;
  DressSectors();
}

// ---- lifecycle --------------------------------------------------------------

engine::Routine TD_GamePanel_Wheel::OnEnter() {
  ClearHandle();
  UpdateWheelTicketShow();
  // The ticket refresh above leaves the lock alone while isRotating is set, so a panel shown again
  // during a spin still gets its check here.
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
  TD_Manager* m = TD_Manager::Instance;
  if (!m) return;
  text_wheelticket->text = TicketPrefix + std::to_string(m->Get_Save_WheelTickets());
  // Out of tickets, the lock check shows only the wait for midnight and leaves
  // the hourly lock untested; tickets that come (a prize of the last spin, say)
  // test it now, so the spin that used the last ticket still locks when it should.
  if (!isRotating) CheckLock();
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
  // CheckLock leaves isAdLock untouched when tickets are out. A spin can start only with it false,
  // so a press after the last ticket gets past the video branch and shows this tip.
  if (m->Get_Save_WheelTickets() <= 0) {
    m->Show_PopTipsPanel(NoTicketTip, 1.0f);
    return;
  }
  // Drawn before anything changes, so a draw that finds nothing costs no ticket.
  const int32_t drawn = DrawSector(*m);
  TD_FAIL_COND_MSG(drawn < 0, NoSectorError);
  // Set before the ticket is taken: while it is true, UpdateWheelTicketShow rewrites only the
  // count, so a refresh at that moment cannot bring up the lock ahead of the turn.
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
  // A total of 3 leaves a remainder and goes straight to the prize, while a total of 4 shows the
  // interstitial first. A missing manager takes the direct way too, so isRotating is still
  // cleared.
  if (!m || m->Get_Save_WheelTotalTimes() % 2 != 0) {
    OnIntersititialCallback();
    co_return;
  }
  TD_Manager::ShowIV(ForThisShowing(&TD_GamePanel_Wheel::OnIntersititialCallback, InterstitialDescription),
                     InterstitialDescription);
}

void TD_GamePanel_Wheel::OnIntersititialCallback() {
  HandOverReward();
  // Called directly because isRotating is still set, which makes UpdateWheelTicketShow hold its
  // own check back.
  CheckLock();
  isRotating = false;
  if (TD_Manager* m = TD_Manager::Instance) m->canChangeGame = true;
}

// ---- the lock ---------------------------------------------------------------

void TD_GamePanel_Wheel::CheckLock() {
  TD_Manager* m = TD_Manager::Instance;
  if (!m) return;
  if (m->Get_Save_WheelTickets() <= 0) {
    // Out of tickets until the store's new day brings them back: the countdown runs to midnight.
    SetActive(go_lock, true);
    // The countdown starts at the beginning of today and spans a whole day, so it ends at midnight
    // whatever the time is now: at 21:30 there are 9000 seconds left.
    lock_.RestartCountdown(Save::TD_SaveStore::Now().Date(), kDaySeconds);
    return;
  }
  isAdLock = lock_.Check();
  ShowLock(isAdLock);
}

void TD_GamePanel_Wheel::ShowLock(bool locked) {
  SetActive(go_lock, locked);
  SetActive(go_adicon, locked);
  text_speedup->text = locked ? SpeedUpLabel : SpinLabel;
  const engine::Vector2 at = locked ? SpeedUpLabelPos : SpinLabelPos;
  // Only x and y come from the constants; the label keeps its own depth.
  rect_speedup->SetLocalPosition({at.x, at.y, rect_speedup->localPosition().z});
}

void TD_GamePanel_Wheel::AdCallback() {
  clickTime = 0;
  // The lock is lifted first, since CheckLock takes isAdLock afresh from it.
  lock_.UnlockByVideo();
  CheckLock();
}

std::string TD_GamePanel_Wheel::UnlockText(int32_t seconds) { return TD_HourlyLock::LockTimeText(seconds); }

int32_t TD_GamePanel_Wheel::SecondsToMidnight(int32_t hour, int32_t minute, int32_t second) {
  TD_FAIL_ARG_COND_V_MSG(hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59, 0,
                         "Get TD_GamePanel_Wheel SecondsToMidnight Error : " + std::to_string(hour) + ":" +
                             std::to_string(minute) + ":" + std::to_string(second) + " is no time of day.");
  // Each part counts up to 23:59:59: 21:30:15 gives 2 * 3600 + 29 * 60 + 44 = 8984, and 23:59:59
  // gives 0. Parts outside the clock's range are reported and give 0 as well.
  return (23 - hour) * 3600 + (59 - minute) * 60 + (59 - second);
}

}  // namespace Tandory::UI
