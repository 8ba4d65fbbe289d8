#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/GameWorldOptions.h"
#include "sim/Policy.h"
#include "sim/Tally.h"

namespace sim {

// Plays players [first, end) of a run on `jobs` threads, one game world per
// running player. A thread takes the next player as it finishes one, so the
// order in which players finish varies, but each player's play follows from
// the run's seed and its index alone.
class PlayerPool {
 public:
  struct Outcome {
    Tally tally;  // the finished players', added in player order
    int64_t finished = 0;
    bool stopped = false;  // `stop` was raised: some players did not finish
    std::string error;     // the first player whose world could not be made
  };

  PlayerPool(host::GameWorldOptions world, Policy policy, int32_t days, uint64_t seed);

  // `jobs` 0 is one thread per core. `progress` is called on the calling thread with the count of finished players, a
  // few times a second.
  Outcome Run(int64_t first, int64_t end, int32_t jobs, const std::atomic<bool>& stop,
              const std::function<void(int64_t)>& progress) const;

 private:
  host::GameWorldOptions world_;
  Policy policy_;
  int32_t days_;
  uint64_t seed_;
};

}  // namespace sim
