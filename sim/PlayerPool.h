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
// the run's seed and its index alone. With several worlds (the variants of a
// sweep) every player plays in each, with the same seed, all on one set of
// threads so that none idles while another world's players wait.
class PlayerPool {
 public:
  struct Outcome {
    Tally tally;                 // the finished players' of the first world, added in player order
    std::vector<Tally> tallies;  // the same per world, the first one included
    int64_t finished = 0;        // plays finished, over all worlds
    bool stopped = false;        // `stop` was raised: some players did not finish
    std::string error;           // the first player whose world could not be made
  };

  PlayerPool(host::GameWorldOptions world, Policy policy, int32_t days, uint64_t seed);
  PlayerPool(std::vector<host::GameWorldOptions> worlds, Policy policy, int32_t days, uint64_t seed);

  // `jobs` 0 is one thread per core. `progress` is called on the calling thread with the count of finished plays, a
  // few times a second.
  Outcome Run(int64_t first, int64_t end, int32_t jobs, const std::atomic<bool>& stop,
              const std::function<void(int64_t)>& progress) const;

 private:
  std::vector<host::GameWorldOptions> worlds_;
  Policy policy_;
  int32_t days_;
  uint64_t seed_;
};

}  // namespace sim
