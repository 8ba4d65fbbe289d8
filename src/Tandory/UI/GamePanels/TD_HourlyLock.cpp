#include "Tandory/UI/GamePanels/TD_HourlyLock.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "Tandory/Save/TD_SaveBatch.h"
#include "Tandory/Save/TD_SaveManager.h"
#include "Tandory/Save/TD_SaveStore.h"
#include "Tandory/TD_FailMacros.h"
#include "Tandory/TD_TimeText.h"
#include "engine/core/Behaviour.h"
#include "engine/platform/Debug.h"
#include "engine/ui/Text.h"

namespace Tandory::UI {

namespace {

using Save::TD_SaveManager;
using S = TD_SaveManager;

struct GameLock {
  TD_GamePanelType game;
  const char* name;
  TD_HourlyLock::Stored stored;
};

// The games that lock, and where each keeps its play count, the count at which its lock began and when.
constexpr GameLock kGameLocks[] = {
    {TD_GamePanelType::SlotsPanel,
     "Slots",
     {&S::SlotsTotalPlayTimes, &S::SlotsLockPlayTimeIndex, &S::SlotsLockPlayTimeIndex, &S::SlotsLockDate,
      &S::SlotsLockDate}},
    {TD_GamePanelType::ScratchPanel,
     "Scratch",
     {&S::ScratchTotalPlayTimes, &S::ScratchLockPlayTimesIndex, &S::ScratchLockPlayTimesIndex, &S::ScratchLockDate,
      &S::ScratchLockDate}},
    {TD_GamePanelType::WheelPanel,
     "Wheel",
     {&S::WheelTotalPlayTimes, &S::WheelLockTimeIndex, &S::WheelLockTimeIndex, &S::WheelLastLockDate,
      &S::WheelLastLockDate}},
};

const GameLock& LockOf(TD_GamePanelType game) {
  for (const GameLock& lock : kGameLocks)
    if (lock.game == game) return lock;
  TD_ASSERT(false, "TD_HourlyLock: that game has no lock");
  return kGameLocks[0];
}

}  // namespace

TD_HourlyLock::TD_HourlyLock(engine::Behaviour& panel, TD_GamePanelType game, int32_t every,
                             std::function<void()> onEnded)
    : panel_(panel),
      game_(LockOf(game).name),
      every_(every),
      stored_(LockOf(game).stored),
      onEnded_(std::move(onEnded)) {}

bool TD_HourlyLock::Check() {
  const int32_t plays = stored_.plays();
  if (plays < 1 || plays % every_ != 0) return false;
  const engine::DateTime now = Save::TD_SaveStore::Now();
  const int32_t lockedAt = stored_.lockIndex();
  if (plays == lockedAt) {
    // The lock of this play is already running.
    engine::DateTime since = stored_.lockDate();
    if (since > now) {
      // The clock was set back: the lock runs its hour from now.
      engine::Debug::LogError("Check TD_" + game_ +
                              "Lock Error : lock date is ahead of the clock, the lock ends an hour from now.");
      stored_.setLockDate(now);
      since = now;
    } else if (since == now) {
      // A missing or unreadable date reads as now at every check (the store
      // logs the latter and keeps the row until the player writes the key):
      // the first such check is remembered, so the hour it starts ends.
      if (readAsNow_.index != plays) readAsNow_ = {plays, now};
      since = readAsNow_.since;
    }
    if ((now - since).TotalSeconds() >= LockSeconds) return false;
    RestartCountdown(since, LockSeconds);
    return true;
  }
  // No play lowers the count, so an index ahead of it is reported; the due lock starts all the same.
  if (lockedAt > plays)
    engine::Debug::LogError("Check TD_" + game_ + "Lock Error : lock index is beyond the play count.");
  {
    Save::TD_SaveBatch together;  // the lock's index and its date
    stored_.setLockIndex(plays);
    stored_.setLockDate(now);
  }
  RestartCountdown(now, LockSeconds);
  return true;
}

void TD_HourlyLock::UnlockByVideo() {
  stored_.setLockDate(Save::TD_SaveStore::Now().AddSeconds(-(LockSeconds + 1)));
  panel_.StopCoroutine(CountdownRoutine);
}

void TD_HourlyLock::RestartCountdown(engine::DateTime since, double span) {
  panel_.StopCoroutine(CountdownRoutine);
  panel_.StartCoroutine(CountdownRoutine, WaitForUnlock(since, span));
}

engine::Routine TD_HourlyLock::WaitForUnlock(engine::DateTime since, double span) {
  // Read from the clock every frame, so a clock that is moved is followed at once.
  int32_t shown = -1;
  for (;;) {
    const double left = span - (Save::TD_SaveStore::Now() - since).TotalSeconds();
    if (shown >= 0 && (left <= 0.0 || left > span)) break;
    const int32_t seconds = SecondsShown(left);
    // The last second keeps the text of the one before: a countdown of all zeros is never shown.
    if (seconds != shown && seconds > 0 && text) text->text = LockTimeText(seconds);
    shown = seconds;
    co_await engine::NextFrame{};
  }
  if (onEnded_) onEnded_();
}

std::string TD_HourlyLock::LockTimeText(int32_t seconds) { return UnlockPrefix + TD_TimeText::Countdown(seconds); }

int32_t TD_HourlyLock::SecondsShown(double left) {
  if (!(left > 0.0)) return 0;
  constexpr double kMost = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(std::min(std::ceil(left) - 1.0, kMost));
}

}  // namespace Tandory::UI
