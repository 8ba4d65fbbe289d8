#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>

#include "Tandory/UI/GamePanels/TD_ReelMachine.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"

namespace {

using Tandory::UI::TD_ReelMachine;
using Line = std::array<int32_t, 3>;

// The draws of both machines' strips, on a bare world's random source.
class ReelMachineTest : public ::testing::Test {
 protected:
  ReelMachineTest() : scope_(world_.Enter()) { world_.log().SetEcho(false); }
  engine::World world_;
  engine::ContextScope scope_;
};

TEST_F(ReelMachineTest, ALosingLineIsNeverThreeOfAKindAndEveryOtherLineTurnsUp) {
  struct Case {
    int32_t positions;
    size_t otherLines;  // n x n x n less the n of a kind
  };
  for (const Case c : {Case{2, 6}, Case{8, 504}, Case{10, 990}}) {
    SCOPED_TRACE(c.positions);
    std::set<Line> seen;
    for (uint64_t seed = 0; seed < 1000; ++seed) {
      world_.random().Seed(seed);
      for (int i = 0; i < 20; ++i) {
        const Line line = TD_ReelMachine::LosingPositions(c.positions);
        for (int32_t at : line) ASSERT_TRUE(at >= 0 && at < c.positions) << at;
        ASSERT_FALSE(line[0] == line[1] && line[1] == line[2]) << "seed " << seed << ": three of " << line[0];
        seen.insert(line);
      }
    }
    EXPECT_EQ(seen.size(), c.otherLines);
  }
}

// A recording replays only while every draw takes as many numbers from the
// source as it did: the right reel is drawn again only after the left and
// middle ones agreed.
TEST_F(ReelMachineTest, ALosingLineTakesThreeDrawsUnlessItsFirstTwoAgree) {
  int agreed = 0;
  for (uint64_t seed = 0; seed < 200; ++seed) {
    engine::Random fresh(seed);
    world_.random().Seed(seed);
    const Line line = TD_ReelMachine::LosingPositions(10);
    const int32_t first[3] = {fresh.RangeInt(0, 10), fresh.RangeInt(0, 10), fresh.RangeInt(0, 10)};
    EXPECT_EQ(line[0], first[0]);
    EXPECT_EQ(line[1], first[1]);
    if (line[0] != line[1]) {
      EXPECT_EQ(line[2], first[2]) << "seed " << seed;
      EXPECT_EQ(engine::Random::Range(0, 1000), fresh.RangeInt(0, 1000)) << "seed " << seed << ": a draw too many";
    } else {
      ++agreed;
    }
  }
  EXPECT_GT(agreed, 0) << "no seed tried the redraw";
}

TEST_F(ReelMachineTest, AnotherPositionIsNeverTheExcludedOneAndReachesEveryOther) {
  for (const int32_t excluded : {0, 7, 9}) {
    SCOPED_TRACE(excluded);
    world_.random().Seed(3);
    std::set<int32_t> seen;
    for (int i = 0; i < 500; ++i) seen.insert(TD_ReelMachine::PositionOtherThan(10, excluded));
    EXPECT_EQ(seen.count(excluded), 0u);
    EXPECT_EQ(seen.size(), 9u);
  }
}

}  // namespace
