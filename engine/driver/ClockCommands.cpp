#include "engine/driver/ClockCommands.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/driver/CommandArgs.h"
#include "engine/driver/Driver.h"
#include "engine/time/DateTime.h"
#include "engine/time/FakeClock.h"

namespace engine {

using nlohmann::json;

namespace {

// A century each way is far beyond any lock or refill the layer keeps, and well inside the dates a clock holds.
constexpr double kMaxClockJumpSeconds = 100.0 * 366 * 24 * 3600;

FakeClock& MovableClock(Driver& driver, const CommandArgs& args) {
  auto* clock = dynamic_cast<FakeClock*>(&driver.world().clock());
  if (!clock) args.Fail("the world runs on the system clock; only a fake clock can be moved");
  return *clock;
}

json Now(FakeClock& clock) { return {{"local", clock.Now().FormatIso()}}; }

json ClockSet(Driver& driver, const json& command) {
  CommandArgs args(command);
  FakeClock& clock = MovableClock(driver, args);
  std::optional<DateTime> local = DateTime::ParseIso(args.String("local"));
  if (!local) args.Fail("\"local\" must be a local date and time such as \"2026-03-01T10:00:00\"");
  clock.Set(*local);
  return Now(clock);
}

json ClockAdvance(Driver& driver, const json& command) {
  CommandArgs args(command);
  FakeClock& clock = MovableClock(driver, args);
  // A negative value moves the clock back, as a user changing the device's time would.
  const double seconds = args.Number("seconds");
  if (std::fabs(seconds) > kMaxClockJumpSeconds) args.Fail("\"seconds\" must be within 100 years either way");
  clock.Advance(seconds);
  return Now(clock);
}

}  // namespace

void ClockCommands::Register(Driver& driver) {
  driver.Register("clock_set",
                  {{R"({"cmd":"clock_set","local":"2026-03-02T00:00:05"})"}, "set the fake wall clock (no frame runs)"},
                  [&driver](const json& c) { return ClockSet(driver, c); });
  driver.Register("clock_advance",
                  {{R"({"cmd":"clock_advance","seconds":S})"}, "move the fake wall clock on (back when negative)"},
                  [&driver](const json& c) { return ClockAdvance(driver, c); });
}

}  // namespace engine
