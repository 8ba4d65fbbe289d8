#include "engine/platform/RandomBits.h"

namespace engine {

namespace {

uint64_t RotateLeft(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

uint64_t SplitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

}  // namespace

RandomBits RandomBits::FromState(const State& state) {
  RandomBits bits;
  bits.state_ = state;
  return bits;
}

void RandomBits::Seed(uint64_t seed) {
  // Four successive SplitMix64 outputs are never all zero, the one state xoshiro cannot leave.
  for (uint64_t& word : state_) word = SplitMix64(seed);
  draws_ = 0;
}

uint64_t RandomBits::Next() {
  uint64_t* s = state_.data();
  const uint64_t result = RotateLeft(s[1] * 5, 7) * 9;
  const uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = RotateLeft(s[3], 45);
  ++draws_;
  return result;
}

uint32_t RandomBits::Below(uint32_t bound) {
  if (bound == 0) return 0;
  uint64_t product = (Next() >> 32) * bound;
  uint32_t low = static_cast<uint32_t>(product);
  if (low < bound) {
    // 2^32 mod bound words would land one result more often than the others: draw again for those.
    const uint32_t threshold = static_cast<uint32_t>(-bound) % bound;
    while (low < threshold) {
      product = (Next() >> 32) * bound;
      low = static_cast<uint32_t>(product);
    }
  }
  return static_cast<uint32_t>(product >> 32);
}

}  // namespace engine
