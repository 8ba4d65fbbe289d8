/*
 * Reads the host's clock field by field on each call and builds an engine date from it, answering
 * with the last valid reading when the fields name no real date, such as 30 February.
 */
#include "embed/ClockBridge.h"

#include <string>
#include <utility>

#include "engine/platform/Debug.h"
#include "engine/time/SystemClock.h"

namespace embed {

ClockBridge::ClockBridge(std::unique_ptr<tandory::Clock> host) : host_(std::move(host)) {
  // Seeds last_ from the system clock, so a bad first reading still has a real date to return.
  engine::SystemClock system;
  last_ = system.Now();
}

engine::DateTime ClockBridge::Now() {
  const tandory::LocalTime t = host_->Now();
  std::optional<engine::DateTime> now =
      engine::DateTime::Create(t.year, t.month, t.day, t.hour, t.minute, t.second, t.millisecond);
  if (!now) {
    // Once per stretch of bad dates: the clock is read many times a frame.
    if (std::exchange(badDate_, true)) return last_;
    engine::Debug::LogError("Clock Error : the host's clock gave a date that does not exist (" +
                            std::to_string(t.year) + "-" + std::to_string(t.month) + "-" + std::to_string(t.day) + " " +
                            std::to_string(t.hour) + ":" + std::to_string(t.minute) + ":" + std::to_string(t.second) +
                            "), keeping " + last_.FormatIso() + ".");
    return last_;
  }
  // A valid reading ends the stretch, so the next bad one is logged again.
  badDate_ = false;
  last_ = *now;
  return last_;
}

}  // namespace embed
