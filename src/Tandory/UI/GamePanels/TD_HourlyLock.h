#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Tandory/TD_GamePanelType.h"
#include "engine/routine/Routine.h"
#include "engine/time/DateTime.h"

namespace engine {
class Behaviour;
class Text;
}  // namespace engine

namespace Tandory::UI {

// The hourly play lock of a game panel (slots, scratch, wheel): after every
// `every`-th play the game locks for an hour. The lock lives in the save store
// as the play count at which it began and the date it began, so leaving the
// panel or the app keeps it. While it holds, a countdown "Unlock after
// HH:MM:SS" runs on the panel that owns the lock; the lock ends when the clock
// says its hour is over, or at once by a video, and either way the panel's
// `onEnded` re-evaluates everything the panel shows.
//
// No lock lasts longer than its hour from now: a lock date ahead of the clock
// (the clock was set back) is brought back to now with one line, and the
// countdown follows the clock when it is moved, forward or back.
class TD_HourlyLock {
 public:
  // Where a game keeps its lock: TD_SaveManager properties of that game.
  struct Stored {
    int32_t (*plays)();
    int32_t (*lockIndex)();
    void (*setLockIndex)(int32_t);
    engine::DateTime (*lockDate)();
    void (*setLockDate)(engine::DateTime);
  };

  // The lock of `game` (slots, scratch or wheel), every `every`-th play.
  // `panel` owns the lock and runs its countdown; `onEnded` is what the panel
  // re-evaluates when the countdown ends.
  TD_HourlyLock(engine::Behaviour& panel, TD_GamePanelType game, int32_t every, std::function<void()> onEnded);

  // Recomputes the lock from the store: a due play starts a new lock (its index
  // and date written together), a lock in force goes on, anything else is no
  // lock. While locked the countdown is restarted. True while locked.
  bool Check();
  // The unlock video: the hour counts as over, and the countdown stops.
  void UnlockByVideo();

  // Restarts the countdown: it ends `span` seconds after `since` by the clock.
  // The wheel also counts to midnight with it.
  void RestartCountdown(engine::DateTime since, double span);
  // The countdown routine. It shows the whole seconds left whenever they
  // change and calls onEnded once the clock says the span is over, or has been
  // moved back before its start (a check then brings the lock into line). It
  // never ends within the call that starts it.
  engine::Routine WaitForUnlock(engine::DateTime since, double span);

  // "Unlock after HH:MM:SS"; below 0 it shows 00:00:00.
  static std::string LockTimeText(int32_t seconds);
  // The whole seconds a countdown shows with `left` seconds to go: 3599 for a
  // whole hour, 0 in its last second.
  static int32_t SecondsShown(double left);

  // The countdown's text, a widget of the panel's own prefab: it dies with the panel, as this lock does.
  engine::Text* text = nullptr;

  static constexpr int32_t LockSeconds = 3600;
  static constexpr const char* CountdownRoutine = "WaitForUnlock";
  static constexpr const char* UnlockPrefix = "Unlock after ";

 private:
  engine::Behaviour& panel_;
  std::string game_;  // in log lines
  int32_t every_;
  Stored stored_;
  std::function<void()> onEnded_;
  // The start of a running lock whose stored date reads as now, for the lock of that play count.
  struct {
    int32_t index = 0;
    engine::DateTime since;
  } readAsNow_;
};

}  // namespace Tandory::UI
