#pragma once

#include <array>
#include <cstdint>

namespace engine {

// A stream of random 64-bit words and the unbiased reduction of them to a
// range, both written out here: the standard library's distributions differ
// from one library to another, so a seed would not repeat its draws
// everywhere. The words are xoshiro256**, its state filled from the seed by
// SplitMix64; a range is taken from the top 32 bits of a word by
// multiply-and-shift, drawing again when the word falls in the few values that
// would make some results likelier than others.
class RandomBits {
 public:
  using State = std::array<uint64_t, 4>;

  explicit RandomBits(uint64_t seed = 0) { Seed(seed); }
  // A stream that goes on from this state (which must not be all zero).
  static RandomBits FromState(const State& state);

  void Seed(uint64_t seed);
  uint64_t Next();
  // A value in [0, bound), each equally likely; 0 when bound is 0.
  uint32_t Below(uint32_t bound);

  const State& state() const { return state_; }
  // Words drawn since the last seed.
  uint64_t draws() const { return draws_; }

 private:
  State state_{};
  uint64_t draws_ = 0;
};

}  // namespace engine
