#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/platform/Random.h"

namespace host {

// The match-3 board of the host game, without anything on the screen: 8 x 8
// gems of six kinds, swaps of two neighbours, cascades, score, moves and the
// level's target. Its own random source, seeded once, deals every gem, so a
// seeded run repeats. Between moves the board is stable: it holds no run of
// three and, while the level is played, at least one swap that makes one.
class Match3Board {
 public:
  static constexpr int32_t Size = 8;
  static constexpr int32_t KindCount = 6;
  static constexpr int32_t Empty = -1;
  static constexpr int32_t PointsPerGem = 10;
  static constexpr int32_t MovesPerLevel = 20;

  // Gems by [row][column]; row 0 is the top row, gems fall towards row 7.
  using Grid = std::array<std::array<int32_t, Size>, Size>;

  struct Cell {
    int32_t row = 0;
    int32_t col = 0;
    bool operator==(const Cell&) const = default;
  };

  enum class State : int32_t { Playing, Won, OutOfMoves };

  // One round of a cascade: every gem of every run of three or more, the
  // points they made, and the board once the rest has fallen and new gems
  // have come in from the top.
  struct Step {
    std::vector<Cell> cleared;  // row by row, each cell once
    int32_t points = 0;
    Grid after{};
    // The row each gem of `after` fell from: its own row when it stayed,
    // negative (rows above the board) for a new gem.
    Grid fallFrom{};
  };

  struct SwapResult {
    bool swapped = false;  // false: refused or undone, and nothing changed
    std::vector<Step> steps;
    int32_t points = 0;
    bool reshuffled = false;  // no swap was left, so the gems were dealt again
  };

  explicit Match3Board(uint64_t seed, int32_t level = 1);

  // A fresh deal for the level: new gems, score 0, the level's moves and target.
  void StartLevel(int32_t level);
  // Puts a given position on the board with score 0 (puzzles and tests). The
  // gems must be kinds 0..5 with no run of three; otherwise the board stays
  // as it was and the call returns false.
  bool Load(const Grid& gems, int32_t moves, int32_t target);
  // Picks a level up where an earlier run left it: a fresh deal of the level
  // with the score, moves and target it had.
  void Resume(int32_t level, int32_t score, int32_t moves, int32_t target);

  // Swaps two neighbouring gems. A swap that makes no run is undone and costs
  // no move; one that does costs a move and plays its cascade to the end.
  SwapResult Swap(Cell a, Cell b);
  // More moves for a level that ran out of them (a continue); it goes on.
  void AddMoves(int32_t moves);

  static int32_t TargetFor(int32_t level);
  static bool Contains(Cell cell);
  static bool AreNeighbours(Cell a, Cell b);

  bool HasRun() const;
  bool HasPossibleSwap() const;

  // The kind at the cell, Empty outside the board.
  int32_t gem(Cell cell) const;
  const Grid& gems() const { return gems_; }
  int32_t score() const { return score_; }
  int32_t movesLeft() const { return moves_; }
  int32_t target() const { return target_; }
  int32_t level() const { return level_; }
  State state() const { return state_; }

 private:
  // Every cell that lies in a run of three or more, row by row.
  std::vector<Cell> FindRuns() const;
  // True when the gem at the cell lies in a run of three or more.
  bool InRun(Cell cell) const;
  // Lets the gems above each empty cell fall and fills the top with new ones.
  void FallAndRefill(Grid& fallFrom);
  // A kind for an empty cell that puts it in no run with the gems around it.
  int32_t KindThatMakesNoRun(Cell cell);
  void Deal();
  void UpdateState();

  engine::Random random_;
  Grid gems_{};
  int32_t score_ = 0;
  int32_t moves_ = 0;
  int32_t target_ = 0;
  int32_t level_ = 1;
  State state_ = State::Playing;
};

}  // namespace host
