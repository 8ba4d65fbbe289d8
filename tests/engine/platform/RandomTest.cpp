#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/platform/Random.h"
#include "engine/platform/RandomBits.h"

namespace {

using engine::Random;
using engine::RandomBits;

// The published first words of xoshiro256** from the state {1, 2, 3, 4}.
TEST(RandomBitsTest, TheWordsAreThoseOfTheAlgorithm) {
  RandomBits bits = RandomBits::FromState({1, 2, 3, 4});
  const std::vector<uint64_t> expected{11520u,
                                       0u,
                                       1509978240u,
                                       1215971899390074240u,
                                       1216172134540287360u,
                                       607988272756665600u,
                                       16172922978634559625u,
                                       8476171486693032832u,
                                       10595114339597558777u,
                                       2904607092377533576u};
  std::vector<uint64_t> drawn;
  for (size_t i = 0; i < expected.size(); ++i) drawn.push_back(bits.Next());
  EXPECT_EQ(drawn, expected);
}

// What a seed gives is fixed here, so a recording or a report made on one
// standard library repeats on another.
TEST(RandomBitsTest, ASeedGivesTheSameStateAndWordsEverywhere) {
  RandomBits bits(1);
  EXPECT_EQ(bits.state(), (RandomBits::State{0x910a2dec89025cc1ull, 0xbeeb8da1658eec67ull, 0xf893a2eefb32555eull,
                                             0x71c18690ee42c90bull}));
  EXPECT_EQ(bits.Next(), 12966619160104079557ull);
  EXPECT_EQ(bits.Next(), 9600361134598540522ull);
  EXPECT_EQ(bits.draws(), 2u);
  bits.Seed(1);
  EXPECT_EQ(bits.draws(), 0u);
  EXPECT_EQ(bits.Next(), 12966619160104079557ull);
}

// One stream through bounds of every size: the large ones draw again for the
// words that would favour some results (eight words for seven values).
TEST(RandomBitsTest, BelowGivesFixedValuesInItsRange) {
  RandomBits bits(1);
  struct Case {
    uint32_t bound;
    uint32_t expected;
  };
  const std::vector<Case> cases{
      {1, 0}, {2, 1}, {3, 1}, {10, 3}, {1000, 697}, {0x80000001u, 152568439u}, {0xffffffffu, 1637174731u}};
  for (const Case& c : cases) EXPECT_EQ(bits.Below(c.bound), c.expected) << "bound " << c.bound;
  EXPECT_EQ(bits.draws(), 8u);
  EXPECT_EQ(bits.Below(0), 0u);
}

TEST(RandomTest, RangesGiveFixedValues) {
  Random random(42);
  struct IntCase {
    int32_t min, max, expected;
  };
  const std::vector<IntCase> ints{{0, 6, 0}, {-5, 5, -2}, {1, 2, 1}, {0, 100, 92}, {INT32_MIN, INT32_MAX, 2112281726},
                                  {7, 7, 7}};
  for (const IntCase& c : ints)
    EXPECT_EQ(random.RangeInt(c.min, c.max), c.expected) << "[" << c.min << ", " << c.max << ")";
  EXPECT_EQ(random.RangeFloat(0.0f, 1.0f), 0.7697394490242004f);
  const float skipped = random.RangeFloat(0.5f, 10.0f);
  EXPECT_GE(skipped, 0.5f);
  EXPECT_LE(skipped, 10.0f);
  EXPECT_EQ(random.RangeFloat(-1.0f, 1.0f), 0.700016975402832f);
  EXPECT_EQ(random.RangeFloat(3.0f, 3.0f), 3.0f);
  EXPECT_EQ(random.bits().draws(), 8u);  // the empty ranges draw nothing
}

}  // namespace
