#include "engine/routine/Scheduler.h"

#include <cassert>
#include <exception>

#include "engine/platform/Debug.h"

namespace engine {

void NextFrame::await_suspend(Routine::Handle h) const {
  RoutineRun* run = h.promise().run;
  assert(run && "NextFrame awaited by a routine that no scheduler started");
  run->scheduler->WaitNextFrame(*run, h);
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
  if (!routine.valid() || routine.done()) return {};
  auto run = std::make_unique<RoutineRun>();
  run->id = nextId_++;
  run->owner = owner;
  run->name = std::string(name);
  run->root = std::move(routine);
  run->scheduler = this;
  run->root.handle().promise().run = run.get();
  RoutineRun& ref = *run;
  uint64_t id = run->id;
  runs_.emplace(id, std::move(run));
  Resume(ref, ref.root.handle());
  return Coroutine(this, id);
}

void Scheduler::Resume(RoutineRun& run, std::coroutine_handle<> at) {
  uint64_t id = run.id;
  ++run.executing;
  at.resume();
  --run.executing;
  if (run.executing > 0) return;
  Routine::Handle root = run.root.handle();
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
  if (run.stopped) return;
  run.waiting = true;
  waiting_.push_back(run.id);
}

void Scheduler::ResumeWaiting() {
  pass_.clear();
  pass_.swap(waiting_);
  for (uint64_t id : pass_) {
    auto it = runs_.find(id);
    if (it == runs_.end()) continue;
    RoutineRun& run = *it->second;
    if (run.stopped || !run.waiting) continue;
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
  run->stopped = true;
  run.reset();  // destroys the frames; their destructors may use the scheduler again
}

}  // namespace engine
