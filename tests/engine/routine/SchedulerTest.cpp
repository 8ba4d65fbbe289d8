/*
 * Runs small coroutines under the scheduler and compares the strings they append to a shared Trace
 * with the expected order. Nothing advances by itself: Start() runs a routine up to its first
 * suspension before returning, and after that the tests move time on with Frame(), one pass per
 * call. Owners are just the addresses of two ints, used as keys to stop routines by owner or by
 * owner and name. The later tests add Waits, which awaits another routine's handle, and cover a
 * target that finishes, is stopped or is not running.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/Context.h"
#include "engine/platform/Log.h"
#include "engine/routine/Scheduler.h"
#include "engine/routine/WaitFor.h"

using engine::Coroutine;
using engine::NextFrame;
using engine::Routine;
using engine::Scheduler;
using engine::WaitFor;

namespace {

// Records the order of events, so one assertion shows an ordering fault.
struct Trace {
  std::vector<std::string> events;
  void operator()(std::string e) { events.push_back(std::move(e)); }
};

// Takes name by value so the coroutine frame owns its copy across suspensions; the Trace is a
// reference and must outlive the routine. The end event shares a call with the last numbered one:
// with frames = 2, Start() gives "begin", the first pass "1", the second "2" and "end".
Routine Frames(Trace& t, std::string name, int frames) {
  t(name + " begin");
  for (int i = 1; i <= frames; ++i) {
    co_await NextFrame{};
    t(name + " " + std::to_string(i));
  }
  t(name + " end");
}

// The co_return is what makes this a coroutine, although it never suspends.
Routine Immediate(Trace& t) {
  t("nested ran");
  co_return;
}

Routine AwaitsImmediate(Trace& t) {
  t("outer before");
  co_await Immediate(t);
  t("outer after");
  co_await NextFrame{};
  t("outer next frame");
}

Routine AwaitsFrames(Trace& t) {
  co_await Frames(t, "inner", 2);
  t("outer resumed");
}

// Throws only after a suspension, so the exception comes out of a Frame() pass and not out of
// Start().
Routine Throws(Trace& t) {
  t("thrower");
  co_await NextFrame{};
  throw std::runtime_error("boom");
}

// The try block spans a suspension: it is entered during Start(), but the handler runs in the
// later pass that resumes Throws.
Routine AwaitsThrower(Trace& t) {
  try {
    co_await Throws(t);
  } catch (const std::exception& e) {
    t(std::string("caught ") + e.what());
  }
}

// Lives in a coroutine frame as a local, so its event shows the moment that frame is destroyed.
struct Guard {
  Trace* t;
  ~Guard() { (*t)("frame destroyed"); }
};

Routine HoldsGuard(Trace& t) {
  Guard g{&t};
  // Never ends by itself, so a "frame destroyed" event can only come from the scheduler destroying
  // the frame.
  for (;;) co_await NextFrame{};
}

Routine NestedHoldsGuard(Trace& t) { co_await HoldsGuard(t); }

class SchedulerTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so scope_ gets a finished context_, and log_ outlives
  // both on the way down.
  SchedulerTest() : scope_(context_) { context_.log = &log_; }

  void Frame() { scheduler_.ResumeWaiting(); }

  engine::Log log_{false};
  engine::Context context_;
  engine::ContextScope scope_;
  Scheduler scheduler_;
  // Destroyed before scheduler_, being declared after it, so a test that starts a routine holding
  // a Guard has to stop it before the test ends.
  Trace t_;
  // Only the addresses matter as identities; the values are not read.
  int ownerA_ = 0, ownerB_ = 0;
};

TEST_F(SchedulerTest, StartRunsToFirstSuspensionInTheCallersCall) {
  scheduler_.Start(&ownerA_, "", Frames(t_, "a", 2));
  EXPECT_EQ(t_.events, (std::vector<std::string>{"a begin"}));
  Frame();
  Frame();
  EXPECT_EQ(t_.events, (std::vector<std::string>{"a begin", "a 1", "a 2", "a end"}));
  EXPECT_EQ(scheduler_.runningCount(), 0u);
}

TEST_F(SchedulerTest, NestedRoutineThatNeverSuspendsContinuesItsCallerInTheSameCall) {
  scheduler_.Start(&ownerA_, "", AwaitsImmediate(t_));
  EXPECT_EQ(t_.events, (std::vector<std::string>{"outer before", "nested ran", "outer after"}));
  Frame();
  EXPECT_EQ(t_.events.back(), "outer next frame");
}

TEST_F(SchedulerTest, CallerGoesOnInTheFrameTheNestedRoutineFinishes) {
  scheduler_.Start(&ownerA_, "", AwaitsFrames(t_));
  // The first pass gives "inner 1". The second gives "inner 2" and "inner end", and "outer
  // resumed" must follow without a third pass.
  Frame();
  Frame();
  EXPECT_EQ(t_.events, (std::vector<std::string>{"inner begin", "inner 1", "inner 2", "inner end", "outer resumed"}));
}

TEST_F(SchedulerTest, WaitingRoutinesResumeInTheOrderTheyBeganWaiting) {
  scheduler_.Start(&ownerA_, "", Frames(t_, "a", 1));
  scheduler_.Start(&ownerA_, "", Frames(t_, "b", 1));
  Frame();
  EXPECT_EQ(t_.events, (std::vector<std::string>{"a begin", "b begin", "a 1", "a end", "b 1", "b end"}));
}

TEST_F(SchedulerTest, StopByNameStopsEveryCopyOfThatOwnerOnly) {
  // The four differ in one respect each: "b" shares the name but not the owner, "c" the owner but
  // not the name. Only a1 and a2 match both, and with three frames to go they would show up in the
  // next pass if left running.
  scheduler_.Start(&ownerA_, "Spin", Frames(t_, "a1", 3));
  scheduler_.Start(&ownerA_, "Spin", Frames(t_, "a2", 3));
  scheduler_.Start(&ownerB_, "Spin", Frames(t_, "b", 1));
  scheduler_.Start(&ownerA_, "Other", Frames(t_, "c", 1));
  scheduler_.StopNamed(&ownerA_, "Spin");
  // Drops the four "begin" events, so what follows comes from the pass alone.
  t_.events.clear();
  Frame();
  EXPECT_EQ(t_.events, (std::vector<std::string>{"b 1", "b end", "c 1", "c end"}));
}

TEST_F(SchedulerTest, StoppingAStoppedOrFinishedRoutineDoesNothing) {
  // Immediate finishes inside Start(), so the handle returned already refers to a finished
  // routine.
  Coroutine done = scheduler_.Start(&ownerA_, "", Immediate(t_));
  EXPECT_FALSE(done.running());
  scheduler_.Stop(done);
  Coroutine h = scheduler_.Start(&ownerA_, "", Frames(t_, "a", 5));
  EXPECT_TRUE(h.running());
  scheduler_.Stop(h);
  scheduler_.Stop(h);
  EXPECT_FALSE(h.running());
  Frame();
  EXPECT_EQ(t_.events.back(), "a begin");
}

TEST_F(SchedulerTest, StoppingDestroysNestedFramesAndNeverResumesThem) {
  Coroutine h = scheduler_.Start(&ownerA_, "", NestedHoldsGuard(t_));
  // Lets the nested routine resume once and suspend again, so the stop hits it in the middle of
  // its loop. HoldsGuard records nothing itself, which leaves the guard's event as the only one.
  Frame();
  scheduler_.Stop(h);
  EXPECT_EQ(t_.events, (std::vector<std::string>{"frame destroyed"}));
  Frame();
  EXPECT_EQ(scheduler_.runningCount(), 0u);
}

TEST_F(SchedulerTest, ARoutineStoppedDuringAPassIsNotResumedLaterInThatPass) {
  Coroutine victim;
  // Kept in a named variable because a lambda coroutine reaches its captures through the closure
  // object, which must still exist when the routine resumes.
  auto stopper = [&]() -> Routine {
    co_await NextFrame{};
    t_("stopper");
    scheduler_.Stop(victim);
  };
  scheduler_.Start(&ownerA_, "", stopper());
  // Started second, so it waits behind the stopper and is stopped in the same pass before its turn
  // comes. The stopper sees this assignment because it captured victim by reference and had
  // suspended before using it.
  victim = scheduler_.Start(&ownerA_, "", Frames(t_, "victim", 3));
  Frame();
  Frame();
  EXPECT_EQ(t_.events, (std::vector<std::string>{"victim begin", "stopper"}));
}

TEST_F(SchedulerTest, ARoutineMayStopItselfAndEndsAtItsNextSuspension) {
  auto self = [&]() -> Routine {
    // Runs while Start() is still executing the body, so the routine must already be registered
    // under its name by then. The code up to the next co_await still runs, which "after stop"
    // shows.
    scheduler_.StopNamed(&ownerA_, "Self");
    t_("after stop");
    co_await NextFrame{};
    t_("never");
  };
  scheduler_.Start(&ownerA_, "Self", self());
  Frame();
  EXPECT_EQ(t_.events, (std::vector<std::string>{"after stop"}));
  EXPECT_EQ(scheduler_.runningCount(), 0u);
}

TEST_F(SchedulerTest, ARoutineStartedDuringAPassFirstResumesInTheNextFrame) {
  auto starter = [&]() -> Routine {
    co_await NextFrame{};
    // Start() works as usual inside a pass and records "late begin" at once, but the new routine's
    // wait must not be served by the pass that is still running.
    scheduler_.Start(&ownerA_, "", Frames(t_, "late", 1));
  };
  scheduler_.Start(&ownerA_, "", starter());
  Frame();
  EXPECT_EQ(t_.events, (std::vector<std::string>{"late begin"}));
  Frame();
  EXPECT_EQ(t_.events.back(), "late end");
}

TEST_F(SchedulerTest, AnExceptionPropagatesToTheAwaitingRoutine) {
  scheduler_.Start(&ownerA_, "", AwaitsThrower(t_));
  Frame();
  EXPECT_EQ(t_.events, (std::vector<std::string>{"thrower", "caught boom"}));
}

TEST_F(SchedulerTest, AnEscapingExceptionEndsOnlyThatRoutineAndIsLoggedWithItsName) {
  scheduler_.Start(&ownerA_, "Exploder", Throws(t_));
  // Waits behind the thrower, so in the first pass its turn comes after the exception. Reaching
  // "other end" in the second shows that neither that pass nor the next was cut short.
  scheduler_.Start(&ownerA_, "", Frames(t_, "other", 2));
  Frame();
  Frame();
  EXPECT_TRUE(log_.Contains(engine::Log::Level::Error, "Routine Exploder failed: boom"));
  EXPECT_EQ(t_.events.back(), "other end");
}

TEST_F(SchedulerTest, StopAllOfAnOwnerLeavesOthersRunning) {
  scheduler_.Start(&ownerA_, "x", Frames(t_, "a", 2));
  Coroutine b = scheduler_.Start(&ownerB_, "", Frames(t_, "b", 2));
  scheduler_.StopAll(&ownerA_);
  EXPECT_TRUE(b.running());
  EXPECT_EQ(scheduler_.runningCount(), 1u);
}

// ---- waiting for another routine's end -------------------------------------

Routine Waits(Trace& t, std::string name, const Coroutine& target) {
  t(name + " waits");
  // target is a reference, so the handle passed in has to stay alive while this routine may use
  // it.
  co_await WaitFor(target);
  t(name + " goes on");
  co_await NextFrame{};
  t(name + " next frame");
}

TEST_F(SchedulerTest, AWaitEndsInTheCallInWhichTheAwaitedRoutineFinishes) {
  Coroutine target = scheduler_.Start(&ownerB_, "", Frames(t_, "a", 2));
  scheduler_.Start(&ownerA_, "", Waits(t_, "w1", target));
  scheduler_.Start(&ownerA_, "", Waits(t_, "w2", target));
  Frame();
  Frame();
  // Both waiters go on right after the end, in the order they began waiting,
  // and wait their next frame from there.
  EXPECT_EQ(t_.events, (std::vector<std::string>{"a begin", "w1 waits", "w2 waits", "a 1", "a 2", "a end", "w1 goes on",
                                                 "w2 goes on"}));
  // The waiters' own frame wait began in the second pass, after the target's end, so this third
  // pass is the first to serve it.
  Frame();
  EXPECT_EQ(t_.events.back(), "w2 next frame");
  EXPECT_EQ(scheduler_.runningCount(), 0u);
}

TEST_F(SchedulerTest, AWaitEndsAtTheNextPassWhenTheAwaitedRoutineIsStopped) {
  Coroutine target = scheduler_.Start(&ownerB_, "", NestedHoldsGuard(t_));
  scheduler_.Start(&ownerA_, "", Waits(t_, "w", target));
  Frame();
  // As when its owner is destroyed: the stopper's call is not the place to go on.
  scheduler_.StopAll(&ownerB_);
  EXPECT_EQ(t_.events, (std::vector<std::string>{"w waits", "frame destroyed"}));
  Frame();
  EXPECT_EQ(t_.events, (std::vector<std::string>{"w waits", "frame destroyed", "w goes on"}));
  Frame();
  EXPECT_EQ(t_.events.back(), "w next frame");
}

TEST_F(SchedulerTest, AWaitForARoutineThatIsNotRunningReturnsAtOnce) {
  // Each handle is not running for a different reason: this one finished inside Start(), the next
  // is stopped while suspended, and the last never referred to a routine.
  const Coroutine finished = scheduler_.Start(&ownerB_, "", Immediate(t_));
  Coroutine stopped = scheduler_.Start(&ownerB_, "", Frames(t_, "s", 3));
  scheduler_.Stop(stopped);
  const Coroutine none;
  struct Case {
    const char* label;
    const Coroutine& handle;
  };
  for (const Case& c : {Case{"finished", finished}, Case{"stopped", stopped}, Case{"empty", none}}) {
    // Removes the events of the setup and of the previous round, so the comparison sees one waiter
    // only.
    t_.events.clear();
    scheduler_.Start(&ownerA_, "", Waits(t_, c.label, c.handle));
    EXPECT_EQ(t_.events, (std::vector<std::string>{std::string(c.label) + " waits", std::string(c.label) + " goes on"}))
        << c.label;
  }
}

TEST_F(SchedulerTest, StoppingTheWaitingRoutineEndsItsWaitForGood) {
  // The two targets cover both ways a wait can end: "a" finishes in the next pass, and "b", with
  // five frames, is still running when it is stopped. Neither may wake a waiter that was itself
  // stopped earlier.
  Coroutine finishing = scheduler_.Start(&ownerB_, "", Frames(t_, "a", 1));
  Coroutine stopping = scheduler_.Start(&ownerB_, "", Frames(t_, "b", 5));
  Coroutine w1 = scheduler_.Start(&ownerA_, "", Waits(t_, "w1", finishing));
  Coroutine w2 = scheduler_.Start(&ownerA_, "", Waits(t_, "w2", stopping));
  scheduler_.Stop(w1);
  scheduler_.Stop(w2);
  EXPECT_FALSE(w1.running());
  Frame();  // "a" ends; its former waiter is gone
  scheduler_.Stop(stopping);
  Frame();
  Frame();
  EXPECT_EQ(t_.events, (std::vector<std::string>{"a begin", "b begin", "w1 waits", "w2 waits", "a 1", "a end", "b 1"}));
  EXPECT_EQ(scheduler_.runningCount(), 0u);
  // A waiter left behind in the waiting list would show here even if it recorded no event.
  EXPECT_EQ(scheduler_.waitingCount(), 0u);
}

TEST_F(SchedulerTest, AWaitingRoutineStoppedByTheRoutineItAwaitsNeverGoesOn) {
  Coroutine waiter;
  auto target = [&]() -> Routine {
    co_await NextFrame{};
    // Stops the waiter in the target's last step, just before the end that would have let it go
    // on. The handle is filled by now, since the target first suspends and waiter is assigned
    // before any pass.
    scheduler_.Stop(waiter);
    t_("target end");
  };
  Coroutine h = scheduler_.Start(&ownerB_, "", target());
  waiter = scheduler_.Start(&ownerA_, "", Waits(t_, "w", h));
  Frame();
  // The target already ended in the first pass; this one would expose a wake-up that came late.
  Frame();
  EXPECT_EQ(t_.events, (std::vector<std::string>{"w waits", "target end"}));
  EXPECT_EQ(scheduler_.runningCount(), 0u);
}

}  // namespace
