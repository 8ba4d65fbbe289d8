#pragma once

#include <cstdint>

namespace engine {

class Scheduler;

// A handle to one started routine. It knows whether the routine still runs;
// copying it is cheap and it never owns the routine.
class Coroutine {
 public:
  Coroutine() = default;
  Coroutine(Scheduler* scheduler, uint64_t id) : scheduler_(scheduler), id_(id) {}

  bool running() const;
  uint64_t id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }
  bool operator==(const Coroutine& other) const { return id_ == other.id_ && scheduler_ == other.scheduler_; }

 private:
  friend class Scheduler;
  Scheduler* scheduler_ = nullptr;
  uint64_t id_ = 0;
};

}  // namespace engine
