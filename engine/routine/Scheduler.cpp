/*
 * Runs frame routines from start to end. Start resumes a routine at once up to its first wait;
 * ResumeWaiting then resumes those waiting for the next frame, and a run that awaits another is
 * resumed when that one retires. The awaiters reach the scheduler through the run pointer in their
 * promise. A run leaves runs_ before its frames are destroyed, and one stopped while executing is
 * only marked, then retired once control returns to Resume.
 */
#include "engine/routine/Scheduler.h"

#include <algorithm>
#include <cassert>
#include <exception>

#include "engine/platform/Debug.h"
#include "engine/routine/WaitFor.h"

namespace engine {

void NextFrame::await_suspend(Routine::Handle h) const {
  RoutineRun* run = h.promise().run;
  assert(run && "NextFrame awaited by a routine that no scheduler started");
  run->scheduler->WaitNextFrame(*run, h);
}

bool WaitFor::await_suspend(Routine::Handle h) const {
  RoutineRun* run = h.promise().run;
  assert(run && "WaitFor awaited by a routine that no scheduler started");
  return run->scheduler->WaitForEnd(*run, h, run_);
}

bool Coroutine::running() const { return scheduler_ && id_ != 0 && scheduler_->IsRunning(id_); }

Scheduler::~Scheduler() {
  // Destroy frames one by one: a destructor inside a frame may still ask the scheduler.
  while (!runs_.empty()) {
    auto it = runs_.begin();
    std::unique_ptr<RoutineRun> run = std::move(it->second);
    runs_.erase(it);
    run.reset();
  }
}

Coroutine Scheduler::Start(const void* owner, std::string_view name, Routine routine) {
  // An empty or ended routine gets a handle with id 0, which tests false.
  if (!routine.valid() || routine.done()) return {};
  auto run = std::make_unique<RoutineRun>();
  run->id = nextId_++;
  run->owner = owner;
  run->name = std::string(name);
  run->root = std::move(routine);
  run->scheduler = this;
  // Must be set before the first resume: the awaiters read it, and nested routines copy it from
  // their parent.
  run->root.handle().promise().run = run.get();
  RoutineRun& ref = *run;
  uint64_t id = run->id;
  runs_.emplace(id, std::move(run));
  // The routine may end and be destroyed in here, so ref is not used afterwards and the handle is
  // built from the copied id.
  Resume(ref, ref.root.handle());
  return Coroutine(this, id);
}

std::vector<const RoutineRun*> Scheduler::Running() const {
  std::vector<const RoutineRun*> running;
  running.reserve(runs_.size());
  for (const auto& [id, run] : runs_)
    if (!run->stopped) running.push_back(run.get());
  std::sort(running.begin(), running.end(), [](const RoutineRun* a, const RoutineRun* b) { return a->id < b->id; });
  return running;
}

void Scheduler::Resume(RoutineRun& run, std::coroutine_handle<> at) {
  uint64_t id = run.id;
  // While this is above zero, StopRun leaves the frames alone, since they are still on the call
  // stack.
  ++run.executing;
  at.resume();
  --run.executing;
  if (run.executing > 0) return;
  Routine::Handle root = run.root.handle();
  // An exception in a nested routine is rethrown in the one awaiting it, so only what escapes the
  // root is logged here.
  if (root.done() && root.promise().exception) {
    try {
      std::rethrow_exception(root.promise().exception);
    } catch (const std::exception& e) {
      Debug::LogError("Routine " + (run.name.empty() ? std::string("(unnamed)") : run.name) + " failed: " + e.what());
    } catch (...) {
      Debug::LogError("Routine " + (run.name.empty() ? std::string("(unnamed)") : run.name) +
                      " failed with an unknown exception");
    }
  }
  if (root.done() || run.stopped) Retire(id);
}

void Scheduler::WaitNextFrame(RoutineRun& run, std::coroutine_handle<> at) {
  run.resumePoint = at;
  // A stopped run gets no entry in the list; it suspends and Resume retires it.
  if (run.stopped) return;
  run.waiting = true;
  waiting_.push_back(run.id);
}

bool Scheduler::WaitForEnd(RoutineRun& run, std::coroutine_handle<> at, Coroutine target) {
  assert(target.id_ != run.id && "a routine cannot wait for its own end");
  // False lets the caller go on without suspending, as when the target has already ended.
  if (target.scheduler_ != this || target.id_ == run.id) return false;
  auto it = runs_.find(target.id_);
  if (it == runs_.end() || it->second->stopped) return false;
  run.resumePoint = at;
  // A run stopped while it executes suspends here for good; it retires on the way out.
  if (run.stopped) return true;
  run.awaitedRun = target.id_;
  it->second->endWaiters.push_back(run.id);
  return true;
}

void Scheduler::ResumeWaiting() {
  pass_.clear();
  // Routines that wait again during the pass join the emptied list, so each goes on in the next
  // pass, not this one. Ids are kept instead of pointers because a run may retire before its turn.
  pass_.swap(waiting_);
  for (uint64_t id : pass_) {
    auto it = runs_.find(id);
    if (it == runs_.end()) continue;
    RoutineRun& run = *it->second;
    if (run.stopped || !run.waiting) continue;
    // Cleared before resuming, because the routine may set it again by awaiting another frame.
    run.waiting = false;
    Resume(run, run.resumePoint);
  }
  pass_.clear();
}

bool Scheduler::IsRunning(uint64_t id) const {
  auto it = runs_.find(id);
  return it != runs_.end() && !it->second->stopped;
}

void Scheduler::Stop(Coroutine handle) {
  if (handle.scheduler_ != this) return;
  auto it = runs_.find(handle.id_);
  if (it != runs_.end()) StopRun(*it->second);
}

void Scheduler::StopNamed(const void* owner, std::string_view name) {
  // Matches are gathered first, since stopping a run can erase it from the map being walked.
  std::vector<RoutineRun*> matches;
  for (auto& [id, run] : runs_) {
    if (run->owner == owner && run->name == name && !run->stopped) matches.push_back(run.get());
  }
  for (RoutineRun* run : matches) StopRun(*run);
}

void Scheduler::StopAll(const void* owner) {
  std::vector<RoutineRun*> matches;
  for (auto& [id, run] : runs_) {
    if (run->owner == owner && !run->stopped) matches.push_back(run.get());
  }
  for (RoutineRun* run : matches) StopRun(*run);
}

void Scheduler::StopRun(RoutineRun& run) {
  if (run.stopped) return;
  run.stopped = true;
  run.waiting = false;  // its entry in the waiting list is skipped
  if (run.executing == 0) Retire(run.id);
}

void Scheduler::Retire(uint64_t id) {
  auto it = runs_.find(id);
  if (it == runs_.end()) return;
  std::unique_ptr<RoutineRun> run = std::move(it->second);
  runs_.erase(it);
  // Read before stopped is set below. A run that ended by an exception also counts as finished.
  const bool finished = !run->stopped;
  // Taken out now, as the list would be destroyed along with the run.
  std::vector<uint64_t> waiters = std::move(run->endWaiters);
  run->stopped = true;
  run.reset();  // destroys the frames; their destructors may use the scheduler again
  ReleaseEndWaiters(id, waiters, finished);
}

void Scheduler::ReleaseEndWaiters(uint64_t endedId, const std::vector<uint64_t>& waiters, bool finished) {
  for (uint64_t waiterId : waiters) {
    auto it = runs_.find(waiterId);
    if (it == runs_.end()) continue;
    RoutineRun& waiter = *it->second;
    // Skips a waiter that was stopped or no longer awaits this run.
    if (waiter.stopped || waiter.awaitedRun != endedId) continue;
    waiter.awaitedRun = 0;
    if (finished) {
      // As a nested routine's end: the waiting one goes on in the same call.
      Resume(waiter, waiter.resumePoint);
    } else {
      // A stop may come from anywhere, a destructor among others: go on at the next pass.
      waiter.waiting = true;
      waiting_.push_back(waiter.id);
    }
  }
}

}  // namespace engine
