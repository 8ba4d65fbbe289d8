/*
 * Checks macros that log a message and leave the calling function, in forms for functions that
 * return a value, return nothing or are coroutines. Small functions wrap one macro each, and a
 * table runs them through the same steps with the condition false and then true. Messages go
 * through a counting helper, which shows whether the macro evaluated its message argument. The
 * fixture supplies the log that the macros write to.
 */
#include "engine/platform/FailMacros.h"

#include <gtest/gtest.h>

#include <coroutine>
#include <functional>
#include <string>

#include "engine/platform/Context.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// The message of every form below; counts how often it was built.
std::string Built(int& built, const char* text) {
  ++built;
  return text;
}

// The smallest coroutine that runs to its end at once, for the routine form.
struct Eager {
  // Neither suspend point suspends, so the body runs inside the call and the frame frees itself at
  // the end. That is why Eager needs no handle, and why a reference to a caller's local stays
  // valid throughout.
  struct promise_type {
    Eager get_return_object() { return {}; }
    std::suspend_never initial_suspend() { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() {}
  };
};

int ErrorValue(bool fail, int& built) {
  ENGINE_FAIL_COND_V_MSG(fail, -1, Built(built, "error value"));
  return 7;
}

int WarningValue(bool fail, int& built) {
  ENGINE_WARN_FAIL_COND_V_MSG(fail, -2, Built(built, "warning value"));
  return 7;
}

void ErrorVoid(bool fail, int& built, int& reached) {
  ENGINE_FAIL_COND_MSG(fail, Built(built, "error void"));
  reached = 1;
}

void WarningVoid(bool fail, int& built, int& reached) {
  ENGINE_WARN_FAIL_COND_MSG(fail, Built(built, "warning void"));
  reached = 1;
}

// A coroutine may not use a plain return, so it needs a form of its own. The co_return below also
// makes this function a coroutine whatever the macro expands to.
Eager Routine(bool fail, int& built, int& reached) {
  ENGINE_FAIL_COND_CO_MSG(fail, Built(built, "routine"));
  reached = 1;
  co_return;
}

// Each form reports what its caller sees: the returned value, or 1 when the
// code after the check ran and 0 when the form returned.
struct Case {
  const char* name;
  std::function<int(bool fail, int& built)> run;
  Log::Level level;
  const char* line;
  int failed;
  int passed;
};

// The failure values -1 and -2 differ from each other and from 7, so a wrong return shows. The
// lambdas turn the forms without a value into a number through reached.
const Case kCases[] = {
    {"ENGINE_FAIL_COND_V_MSG", ErrorValue, Log::Level::Error, "error value", -1, 7},
    {"ENGINE_WARN_FAIL_COND_V_MSG", WarningValue, Log::Level::Warning, "warning value", -2, 7},
    {"ENGINE_FAIL_COND_MSG",
     [](bool fail, int& built) {
       int reached = 0;
       ErrorVoid(fail, built, reached);
       return reached;
     },
     Log::Level::Error, "error void", 0, 1},
    {"ENGINE_WARN_FAIL_COND_MSG",
     [](bool fail, int& built) {
       int reached = 0;
       WarningVoid(fail, built, reached);
       return reached;
     },
     Log::Level::Warning, "warning void", 0, 1},
    {"ENGINE_FAIL_COND_CO_MSG",
     [](bool fail, int& built) {
       int reached = 0;
       Routine(fail, built, reached);
       return reached;
     },
     Log::Level::Error, "routine", 0, 1},
};

class FailMacros : public ::testing::Test {
 protected:
  // The members are already built when this body runs. The scope is declared last and so ends
  // first, while the context and the log still exist.
  FailMacros() { context_.log = &log_; }

  Log log_{false};
  Context context_;
  ContextScope scope_{context_};
};

TEST_F(FailMacros, EachFormLogsItsLineAtItsLevelAndReturnsOnlyWhenTheConditionHolds) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // The rows share one log, and the check for exactly one line below depends on starting empty.
    log_.Clear();
    int built = 0;

    // The false run comes first: it must leave the counter and the log untouched, so the single
    // message and line found afterwards belong to the true run.
    EXPECT_EQ(c.run(false, built), c.passed);
    EXPECT_EQ(built, 0) << "the message is built although the condition does not hold";
    EXPECT_TRUE(log_.lines().empty());

    EXPECT_EQ(c.run(true, built), c.failed);
    // Exactly one means the macro evaluates its message argument a single time, which matters when
    // building it has side effects.
    EXPECT_EQ(built, 1);
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_EQ(log_.lines()[0].level, c.level);
    EXPECT_EQ(log_.lines()[0].text, c.line);
  }
}

TEST_F(FailMacros, UnconditionalFormsAlwaysLogTheirLineAndReturn) {
  int built = 0;
  // Nothing follows the macro, so the lambda's return type is deduced from the return inside it.
  auto value = [&] { ENGINE_FAIL_V_MSG(-3, Built(built, "reached a value")); };
  auto warning = [&] { ENGINE_WARN_FAIL_V_MSG(-4, Built(built, "reached a warning")); };
  int reached = 0;
  auto plain = [&] {
    ENGINE_FAIL_MSG("reached");
    reached = 1;
  };

  EXPECT_EQ(value(), -3);
  EXPECT_EQ(warning(), -4);
  plain();
  EXPECT_EQ(reached, 0);
  // Two, though three lines are logged: the plain form gets its text directly and not through the
  // counter.
  EXPECT_EQ(built, 2);
  ASSERT_EQ(log_.lines().size(), 3u);
  EXPECT_EQ(log_.lines()[0].level, Log::Level::Error);
  EXPECT_EQ(log_.lines()[0].text, "reached a value");
  EXPECT_EQ(log_.lines()[1].level, Log::Level::Warning);
  EXPECT_EQ(log_.lines()[1].text, "reached a warning");
  EXPECT_EQ(log_.lines()[2].level, Log::Level::Error);
  EXPECT_EQ(log_.lines()[2].text, "reached");
}

}  // namespace
}  // namespace engine
