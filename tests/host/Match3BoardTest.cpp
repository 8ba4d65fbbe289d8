/*
 * Plays the match-three model without a screen: boards are dealt from a seed or loaded from rows
 * of text, then changed by swaps, extra moves or a new level. A swap returns its steps, one per
 * round of clearing, each with the cleared cells, the points, the grid afterwards and the row each
 * gem fell from. The tests compare these steps with hand-worked grids and with the board's own
 * score, moves and state. Filler gems make no run by themselves, so what happens comes from the
 * digits in the rows. Nearly every test loads a position before it swaps, because Load also sets
 * the moves and the target.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "BoardRows.h"
#include "engine/platform/Context.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

namespace {

using boardrows::Cell;
using boardrows::Grid;
using boardrows::Rows;
using host::Match3Board;
using State = Match3Board::State;

// The model's refusals go to this log instead of stderr.
struct QuietLog {
  // The order of the members matters: the context points at the log and the scope refers to the
  // context. Destruction runs in reverse, so the scope is left before the log it leads to is gone.
  engine::Log log{false};
  engine::Context context{.log = &log};
  engine::ContextScope scope{context};
};

// Makes the comparison independent of the order in which a step lists its cells. A cell listed
// twice counts once here.
std::set<std::pair<int32_t, int32_t>> CellSet(const std::vector<Cell>& cells) {
  std::set<std::pair<int32_t, int32_t>> set;
  for (Cell c : cells) set.insert({c.row, c.col});
  return set;
}

// Every new gem a step brought in stands in no run.
void ExpectNewGemsMakeNoRun(const Match3Board::Step& step) {
  // A negative fallFrom marks a cell filled by a new gem; any other value is the row its gem came
  // from. The run is looked for in the grid after the fall, so old neighbours count as well as new
  // ones.
  for (int32_t r = 0; r < Match3Board::Size; ++r)
    for (int32_t c = 0; c < Match3Board::Size; ++c)
      if (step.fallFrom[r][c] < 0) {
        EXPECT_FALSE(boardrows::InRun(step.after, {r, c})) << "new gem at " << r << "," << c;
      }
}

// One swap on one loaded board. When swapped is false, cleared and points are not compared; the
// test checks instead that nothing changed.
struct SwapCase {
  const char* what;
  Grid gems;
  Cell a, b;
  bool swapped;
  std::set<std::pair<int32_t, int32_t>> cleared;  // by the first step
  int32_t points;                                 // of the first step
};

TEST(Match3BoardTest, ASwapClearsTheRunsItMakesOrIsUndone) {
  // Each gem cleared in the first step is worth ten. In "three in a row", swapping (6,2) and (7,2)
  // makes row 7 read 0 0 0, so 3 gems give 30. In the last case the row and the column share
  // (7,2), which counts once: 3 + 3 - 1 = 5 gems, 50 points.
  const SwapCase cases[] = {
      {"no run: undone", Rows({"01......"}), {7, 0}, {7, 1}, false, {}, 0},
      {"not neighbours: refused", Rows({"0.0....."}), {7, 0}, {7, 2}, false, {}, 0},
      {"outside the board: refused", Rows({"0......."}), {7, 0}, {8, 0}, false, {}, 0},
      {"three in a row", Rows({"..0.....", "001....."}), {6, 2}, {7, 2}, true, {{7, 0}, {7, 1}, {7, 2}}, 30},
      {"four in a row", Rows({"..0.....", "0010...."}), {6, 2}, {7, 2}, true, {{7, 0}, {7, 1}, {7, 2}, {7, 3}}, 40},
      {"five in a row",
       Rows({"..0.....", "00100..."}),
       {7, 2},
       {6, 2},
       true,
       {{7, 0}, {7, 1}, {7, 2}, {7, 3}, {7, 4}},
       50},
      {"three in a column",
       Rows({"0.......", "0.......", "10......"}),
       {7, 0},
       {7, 1},
       true,
       {{5, 0}, {6, 0}, {7, 0}},
       30},
      {"a row and a column at once",
       Rows({"..0.....", "..0.....", "0010...."}),
       {7, 2},
       {7, 3},
       true,
       {{5, 2}, {6, 2}, {7, 0}, {7, 1}, {7, 2}},
       50},
  };
  for (const SwapCase& c : cases) {
    SCOPED_TRACE(c.what);
    QuietLog quiet;
    Match3Board board(1);
    // Ten moves and a target of 10000 keep the level going after the swap, so the end of a level
    // plays no part in these cases.
    ASSERT_TRUE(board.Load(c.gems, 10, 10000)) << boardrows::Text(c.gems);
    Match3Board::SwapResult result = board.Swap(c.a, c.b);
    EXPECT_EQ(result.swapped, c.swapped);
    if (!c.swapped) {
      // An undone swap and a refused one must look the same from outside: same gems, no move
      // spent, no points and no steps.
      EXPECT_EQ(board.gems(), c.gems) << boardrows::Text(board.gems());
      EXPECT_EQ(board.movesLeft(), 10);
      EXPECT_EQ(board.score(), 0);
      EXPECT_TRUE(result.steps.empty());
      continue;
    }
    ASSERT_FALSE(result.steps.empty());
    EXPECT_EQ(CellSet(result.steps[0].cleared), c.cleared);
    EXPECT_EQ(result.steps[0].points, c.points);
    EXPECT_EQ(result.steps.size(), 1u) << "the filler should not cascade";
    EXPECT_EQ(board.score(), result.points);
    EXPECT_EQ(board.movesLeft(), 9);
  }
}

TEST(Match3BoardTest, GemsFallIntoTheClearedCellsAndNewOnesComeFromTheTop) {
  Match3Board board(3);
  // The swap brings the 2 up to (6,2) and completes 0 0 0 in row 7. When that row clears, the 2
  // drops back to (7,2) and the 1 falls from (5,0) to (6,0).
  const Grid gems = Rows({"1.......", "..0.....", "002....."});
  ASSERT_TRUE(board.Load(gems, 10, 10000));
  Match3Board::SwapResult result = board.Swap({6, 2}, {7, 2});
  ASSERT_TRUE(result.swapped);
  ASSERT_EQ(result.steps.size(), 1u);
  const Match3Board::Step& step = result.steps[0];
  // The expected fall is worked out from the grid after the swap but before the clearing, because
  // that is the grid fallFrom refers to.
  Grid swapped = gems;
  std::swap(swapped[6][2], swapped[7][2]);
  // Row 7's run is gone: what stood above it is one row lower, a new gem on top.
  for (int32_t c = 0; c < 3; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(step.fallFrom[0][c], -1);
    for (int32_t r = 1; r < 8; ++r) {
      EXPECT_EQ(step.fallFrom[r][c], r - 1);
      EXPECT_EQ(step.after[r][c], swapped[r - 1][c]) << r;
    }
  }
  EXPECT_EQ(step.after[7][2], 2);  // the gem swapped up is back down
  EXPECT_EQ(step.after[6][0], 1);
  // Columns without a cleared gem stay as they were.
  for (int32_t r = 0; r < 8; ++r) {
    EXPECT_EQ(step.after[r][5], gems[r][5]);
    EXPECT_EQ(step.fallFrom[r][5], r);
  }
  EXPECT_EQ(board.gems(), step.after);
  ExpectNewGemsMakeNoRun(step);
}

TEST(Match3BoardTest, ACascadeScoresEachRoundWithARisingChain) {
  // Clearing row 7's zeros drops the ones of row 6 next to the one at (7,3).
  Match3Board board(5);
  // After the swap row 6 holds ones at columns 1 and 2, and row 7 reads 0 0 0 1. Once the zeros
  // go, those two ones land beside the third and make the second run.
  ASSERT_TRUE(board.Load(Rows({".10.....", "0011...."}), 10, 10000));
  Match3Board::SwapResult result = board.Swap({6, 2}, {7, 2});
  ASSERT_TRUE(result.swapped);
  // More than two rounds are allowed, since fallen filler may line up later. The total is
  // therefore summed from the steps and not fixed at 30 + 60.
  ASSERT_GE(result.steps.size(), 2u);
  EXPECT_EQ(CellSet(result.steps[0].cleared), (std::set<std::pair<int32_t, int32_t>>{{7, 0}, {7, 1}, {7, 2}}));
  EXPECT_EQ(result.steps[0].points, 30);
  EXPECT_EQ(CellSet(result.steps[1].cleared), (std::set<std::pair<int32_t, int32_t>>{{7, 1}, {7, 2}, {7, 3}}));
  EXPECT_EQ(result.steps[1].points, 60);  // ten a gem, times two for the second round
  int32_t total = 0;
  for (const Match3Board::Step& step : result.steps) {
    total += step.points;
    ExpectNewGemsMakeNoRun(step);
  }
  EXPECT_EQ(result.points, total);
  EXPECT_EQ(board.score(), total);
  EXPECT_EQ(board.movesLeft(), 9);  // one move for the whole cascade
  EXPECT_FALSE(board.HasRun());
}

TEST(Match3BoardTest, FreshBoardsHoldNoRunButASwapAndRepeatWithTheirSeed) {
  std::set<Grid> distinct;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    Match3Board board(seed);
    EXPECT_FALSE(board.HasRun()) << boardrows::Text(board.gems());
    EXPECT_TRUE(board.HasPossibleSwap());
    // A second board built from the same seed must be dealt the same gems.
    EXPECT_EQ(board.gems(), Match3Board(seed).gems());
    for (const auto& row : board.gems())
      for (int32_t kind : row) ASSERT_TRUE(kind >= 0 && kind < Match3Board::KindCount);
    distinct.insert(board.gems());
  }
  // Forty seeds must give forty different grids, which shows that the seed really reaches the
  // deal.
  EXPECT_EQ(distinct.size(), 40u);
}

// Long seeded play: after every move the board is stable and playable, and
// the score is the sum of what the steps made.
TEST(Match3BoardTest, EveryMoveLeavesAStableBoardWithASwapLeft) {
  engine::Random picks(11);
  Match3Board board(11);
  // Keeps the dealt gems but raises the limits. An ended level refuses swaps, so with too few
  // moves or too low a target the loop below would never reach 300.
  ASSERT_TRUE(board.Load(board.gems(), 1000, 1000000));
  int32_t total = 0, moves = 0, cascades = 0;
  while (moves < 300) {
    // A random neighbour pair; most make no run and are undone.
    Cell a{picks.RangeInt(0, 8), picks.RangeInt(0, 8)};
    // Taking just the right or the lower neighbour still covers each adjacent pair, as a swap has
    // no direction. From the last column or row the partner can lie off the board, and such a pair
    // is skipped.
    Cell b = picks.RangeInt(0, 2) == 0 ? Cell{a.row, a.col + 1} : Cell{a.row + 1, a.col};
    if (!Match3Board::Contains(b)) continue;
    const Grid before = board.gems();
    Match3Board::SwapResult result = board.Swap(a, b);
    if (!result.swapped) {
      ASSERT_EQ(board.gems(), before);
      continue;
    }
    ++moves;
    if (result.steps.size() > 1) ++cascades;
    for (const Match3Board::Step& step : result.steps) {
      total += step.points;
      ExpectNewGemsMakeNoRun(step);
    }
    ASSERT_FALSE(board.HasRun()) << boardrows::Text(board.gems());
    ASSERT_TRUE(board.HasPossibleSwap()) << boardrows::Text(board.gems());
    ASSERT_EQ(board.score(), total);
  }
  // Undone swaps cost nothing: 1000 - 300 taken moves = 700.
  EXPECT_EQ(board.movesLeft(), 700);
  // Without at least one cascade the play would not have tried the scoring of later rounds.
  EXPECT_GT(cascades, 0);
}

// The swap in this test earns 30 points, so a target of 30 is met exactly and one of 1000 is not.
// In the last case both ends come at once, and the win takes precedence.
struct EndCase {
  const char* what;
  int32_t moves;
  int32_t target;
  State state;
};

TEST(Match3BoardTest, TheLevelEndsWhenTheTargetIsReachedOrTheMovesRunOut) {
  const EndCase cases[] = {
      {"moves left, target far", 5, 1000, State::Playing},
      {"last move, target far", 1, 1000, State::OutOfMoves},
      {"target reached with moves left", 5, 30, State::Won},
      {"target reached on the last move", 1, 30, State::Won},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.what);
    QuietLog quiet;
    Match3Board board(2);
    const Grid gems = Rows({"..0.....", "001....."});
    ASSERT_TRUE(board.Load(gems, c.moves, c.target));
    ASSERT_TRUE(board.Swap({6, 2}, {7, 2}).swapped);
    EXPECT_EQ(board.state(), c.state);
    if (c.state == State::Playing) continue;
    // An ended level takes no more swaps.
    const Grid after = board.gems();
    // Tries each side-by-side pair, not just the one used above, and the grid must come out
    // unchanged.
    bool any = false;
    for (int32_t r = 0; r < 8; ++r)
      for (int32_t col = 0; col + 1 < 8; ++col) any = any || board.Swap({r, col}, {r, col + 1}).swapped;
    EXPECT_FALSE(any);
    EXPECT_EQ(board.gems(), after);
  }
}

TEST(Match3BoardTest, AContinueGivesAnEndedLevelMoreMoves) {
  Match3Board board(4);
  ASSERT_TRUE(board.Load(Rows({"..0.....", "001....."}), 1, 1000));
  ASSERT_TRUE(board.Swap({6, 2}, {7, 2}).swapped);
  ASSERT_EQ(board.state(), State::OutOfMoves);
  // AddMoves does more than raise the count: it also takes the state from OutOfMoves back to
  // Playing.
  board.AddMoves(5);
  EXPECT_EQ(board.state(), State::Playing);
  EXPECT_EQ(board.movesLeft(), 5);
  EXPECT_EQ(board.score(), 30);  // the level goes on where it stopped
}

TEST(Match3BoardTest, EachLevelDealsAFreshBoardWithAHigherTarget) {
  Match3Board board(6);
  ASSERT_TRUE(board.Load(Rows({"..0.....", "001....."}), 3, 30));
  ASSERT_TRUE(board.Swap({6, 2}, {7, 2}).swapped);
  ASSERT_EQ(board.state(), State::Won);
  const int32_t target = board.target();
  // The target of 30 was loaded by hand and must not carry over; the new level sets its own
  // target, moves and score.
  board.StartLevel(2);
  EXPECT_EQ(board.level(), 2);
  EXPECT_EQ(board.state(), State::Playing);
  EXPECT_EQ(board.score(), 0);
  EXPECT_EQ(board.movesLeft(), Match3Board::MovesPerLevel);
  EXPECT_GT(board.target(), Match3Board::TargetFor(1));
  EXPECT_GT(board.target(), target);
  EXPECT_FALSE(board.HasRun());
  EXPECT_GT(Match3Board::TargetFor(3), Match3Board::TargetFor(2));
}

TEST(Match3BoardTest, ABadPositionIsRefusedAndTheBoardKept) {
  // Each grid has a single reason to be refused: the filler is valid, so only the three zeros or
  // the 6 in the corner can be the cause.
  Grid withRun = Rows({"000....."});
  Grid badKind = Rows({"........"});
  badKind[0][0] = 6;
  const std::pair<const char*, Grid> cases[] = {{"a run of three", withRun}, {"a kind past 5", badKind}};
  for (const auto& [what, gems] : cases) {
    SCOPED_TRACE(what);
    QuietLog quiet;
    Match3Board board(8);
    const Grid dealt = board.gems();
    EXPECT_FALSE(board.Load(gems, 10, 100));
    EXPECT_EQ(board.gems(), dealt);
    // The refusal writes exactly one line. The log is new for each case, so lines from the case
    // before cannot be counted.
    EXPECT_EQ(quiet.log.lines().size(), 1u);
  }
}

}  // namespace
