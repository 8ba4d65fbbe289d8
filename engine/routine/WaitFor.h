#pragma once

#include "engine/routine/Coroutine.h"
#include "engine/routine/Routine.h"

namespace engine {

// Waits until a started routine has ended, however it ends:
//
//   Coroutine enter = panel->StartCoroutine(panel->OnEnter());
//   co_await WaitFor(enter);
//
// The wait holds only the handle, so the awaited routine may belong to another
// behaviour and go away with it. When the routine finishes, the waiting one
// goes on in the same call, as after `co_await OtherRoutine()`. When it is
// stopped (also because its behaviour was destroyed), the waiting one goes on
// at the next routine pass, outside whatever did the stopping. A handle that is
// not running returns at once; stopping the waiting routine ends the wait.
class WaitFor {
 public:
  explicit WaitFor(Coroutine run) : run_(run) {}

  bool await_ready() const noexcept { return !run_.running(); }
  bool await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}

 private:
  Coroutine run_;
};

}  // namespace engine
