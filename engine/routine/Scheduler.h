#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/routine/Coroutine.h"
#include "engine/routine/Routine.h"

namespace engine {

// One started top-level routine. The scheduler keys everything by the run's id,
// never by the raw handles of nested frames: stopping a run destroys those.
class RoutineRun {
 public:
  uint64_t id = 0;
  const void* owner = nullptr;  // the behaviour that started it
  std::string name;             // empty when started without a name
  Routine root;
  std::coroutine_handle<> resumePoint;  // the innermost frame waiting for the next frame
  bool waiting = false;
  bool stopped = false;
  uint64_t awaitedRun = 0;           // the run it waits to end (WaitFor), or 0
  std::vector<uint64_t> endWaiters;  // runs waiting for this one to end
  int executing = 0;                 // > 0 while its frames are on the call stack
  class Scheduler* scheduler = nullptr;
};

// Runs the frame routines of one world. Starting runs a routine at once, in
// the caller's call, up to its first suspension; every routine that waits for the
// next frame is resumed once per frame, in the order in which it began waiting.
// A stopped routine is never resumed again; its frames are destroyed as soon as
// none of them is on the call stack.
class Scheduler {
 public:
  Scheduler() = default;
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  Coroutine Start(const void* owner, std::string_view name, Routine routine);
  void Stop(Coroutine handle);
  // Stops every running routine that `owner` started under `name`.
  void StopNamed(const void* owner, std::string_view name);
  void StopAll(const void* owner);

  // The frame's routine pass.
  void ResumeWaiting();

  bool IsRunning(uint64_t id) const;
  size_t runningCount() const { return runs_.size(); }
  // Routines started since the scheduler was made, ended ones included.
  uint64_t startedCount() const { return nextId_ - 1; }
  // The routines not stopped, in the order they were started.
  std::vector<const RoutineRun*> Running() const;
  size_t waitingCount() const { return waiting_.size(); }

  // Called by NextFrame.
  void WaitNextFrame(RoutineRun& run, std::coroutine_handle<> at);
  // Called by WaitFor: `run` waits at `at` until `target` ends. False when it
  // cannot wait (the target has ended, or belongs to another scheduler).
  bool WaitForEnd(RoutineRun& run, std::coroutine_handle<> at, Coroutine target);

 private:
  void Resume(RoutineRun& run, std::coroutine_handle<> at);
  void StopRun(RoutineRun& run);
  // Destroys the run's frames and forgets it, when nothing of it is executing;
  // then lets the runs that waited for it go on.
  void Retire(uint64_t id);
  void ReleaseEndWaiters(uint64_t endedId, const std::vector<uint64_t>& waiters, bool finished);

  std::unordered_map<uint64_t, std::unique_ptr<RoutineRun>> runs_;
  std::vector<uint64_t> waiting_;
  std::vector<uint64_t> pass_;
  uint64_t nextId_ = 1;
};

}  // namespace engine
