#include "host/Match3Board.h"

#include <algorithm>
#include <utility>

#include "Tandory/TD_FailMacros.h"
#include "engine/platform/Debug.h"

namespace host {

namespace {

using Cell = Match3Board::Cell;
using Grid = Match3Board::Grid;
constexpr int32_t N = Match3Board::Size;

// A fresh deal that happens to leave no swap is dealt again; this many tries
// are far more than six kinds on 8 x 8 ever need.
constexpr int kDealTries = 100;

bool Inside(int32_t row, int32_t col) { return row >= 0 && row < N && col >= 0 && col < N; }

// How many gems of `kind` follow the cell in one direction, the cell itself not counted.
int32_t CountSame(const Grid& grid, Cell cell, int32_t dRow, int32_t dCol, int32_t kind) {
  int32_t count = 0;
  for (int32_t r = cell.row + dRow, c = cell.col + dCol; Inside(r, c) && grid[r][c] == kind; r += dRow, c += dCol)
    ++count;
  return count;
}

// True when a gem of `kind` at the cell would lie in a run of three or more.
bool MakesRun(const Grid& grid, Cell cell, int32_t kind) {
  if (kind == Match3Board::Empty) return false;
  int32_t across = CountSame(grid, cell, 0, -1, kind) + 1 + CountSame(grid, cell, 0, 1, kind);
  int32_t down = CountSame(grid, cell, -1, 0, kind) + 1 + CountSame(grid, cell, 1, 0, kind);
  return across >= 3 || down >= 3;
}

bool SwapMakesRun(Grid& grid, Cell a, Cell b) {
  int32_t& ga = grid[a.row][a.col];
  int32_t& gb = grid[b.row][b.col];
  if (ga == gb) return false;
  std::swap(ga, gb);
  bool run = MakesRun(grid, a, ga) || MakesRun(grid, b, gb);
  std::swap(ga, gb);
  return run;
}

}  // namespace

Match3Board::Match3Board(uint64_t seed, int32_t level) : random_(seed) { StartLevel(level); }

// Twenty moves of a player who takes any swap make about 950 points; one who
// looks for fours, fives and cascades makes more.
int32_t Match3Board::TargetFor(int32_t level) { return 800 + 200 * (std::max(level, 1) - 1); }

bool Match3Board::Contains(Cell cell) { return Inside(cell.row, cell.col); }

bool Match3Board::AreNeighbours(Cell a, Cell b) {
  int32_t dr = a.row > b.row ? a.row - b.row : b.row - a.row;
  int32_t dc = a.col > b.col ? a.col - b.col : b.col - a.col;
  return dr + dc == 1;
}

int32_t Match3Board::gem(Cell cell) const { return Contains(cell) ? gems_[cell.row][cell.col] : Empty; }

void Match3Board::StartLevel(int32_t level) {
  level_ = std::max(level, 1);
  target_ = TargetFor(level_);
  moves_ = MovesPerLevel;
  score_ = 0;
  Deal();
  UpdateState();
}

bool Match3Board::Load(const Grid& gems, int32_t moves, int32_t target) {
  for (const auto& row : gems)
    for (int32_t kind : row)
      TD_FAIL_COND_V_MSG(kind < 0 || kind >= KindCount, false, "Load Match3Board Error : gems must be kinds 0 to 5.");
  TD_FAIL_COND_V_MSG(moves < 0 || target < 1, false,
                     "Load Match3Board Error : moves must be 0 or more and the target 1 or more.");
  Grid previous = gems_;
  gems_ = gems;
  if (HasRun()) {
    gems_ = previous;
    engine::Debug::LogError("Load Match3Board Error : the gems already hold a run of three.");
    return false;
  }
  moves_ = moves;
  target_ = target;
  score_ = 0;
  UpdateState();
  return true;
}

void Match3Board::Resume(int32_t level, int32_t score, int32_t moves, int32_t target) {
  StartLevel(level);
  score_ = std::max(score, 0);
  moves_ = std::max(moves, 0);
  target_ = std::max(target, 1);
  UpdateState();
}

Match3Board::SwapResult Match3Board::Swap(Cell a, Cell b) {
  SwapResult result;
  TD_WARN_FAIL_COND_V_MSG(state_ != State::Playing, result, "Swap Match3Board Error : the level is over.");
  TD_WARN_FAIL_COND_V_MSG(!Contains(a) || !Contains(b) || !AreNeighbours(a, b), result,
                          "Swap Match3Board Error : the cells are not neighbours on the board.");
  std::swap(gems_[a.row][a.col], gems_[b.row][b.col]);
  std::vector<Cell> cleared = FindRuns();
  if (cleared.empty()) {
    std::swap(gems_[a.row][a.col], gems_[b.row][b.col]);
    return result;
  }
  result.swapped = true;
  --moves_;
  // New gems never make a run, so each round clears gems that were there
  // before it and the cascade ends.
  for (int32_t chain = 1; !cleared.empty(); ++chain) {
    Step step;
    step.points = PointsPerGem * static_cast<int32_t>(cleared.size()) * chain;
    for (Cell cell : cleared) gems_[cell.row][cell.col] = Empty;
    step.cleared = std::move(cleared);
    FallAndRefill(step.fallFrom);
    step.after = gems_;
    score_ += step.points;
    result.points += step.points;
    result.steps.push_back(std::move(step));
    cleared = FindRuns();
  }
  UpdateState();
  if (state_ == State::Playing && !HasPossibleSwap()) {
    Deal();
    result.reshuffled = true;
  }
  return result;
}

void Match3Board::AddMoves(int32_t moves) {
  TD_WARN_FAIL_COND_MSG(moves <= 0, "AddMoves Match3Board Error : moves must be above 0.");
  moves_ += moves;
  UpdateState();
}

bool Match3Board::HasRun() const { return !FindRuns().empty(); }

bool Match3Board::HasPossibleSwap() const {
  Grid grid = gems_;
  for (int32_t r = 0; r < N; ++r)
    for (int32_t c = 0; c < N; ++c) {
      if (c + 1 < N && SwapMakesRun(grid, {r, c}, {r, c + 1})) return true;
      if (r + 1 < N && SwapMakesRun(grid, {r, c}, {r + 1, c})) return true;
    }
  return false;
}

std::vector<Match3Board::Cell> Match3Board::FindRuns() const {
  std::vector<Cell> cells;
  for (int32_t r = 0; r < N; ++r)
    for (int32_t c = 0; c < N; ++c)
      if (InRun({r, c})) cells.push_back({r, c});
  return cells;
}

bool Match3Board::InRun(Cell cell) const { return MakesRun(gems_, cell, gems_[cell.row][cell.col]); }

void Match3Board::FallAndRefill(Grid& fallFrom) {
  for (int32_t c = 0; c < N; ++c) {
    int32_t write = N - 1;
    for (int32_t r = N - 1; r >= 0; --r) {
      if (gems_[r][c] == Empty) continue;
      gems_[write][c] = gems_[r][c];
      fallFrom[write][c] = r;
      --write;
    }
    // The new gems enter from above in the order they stand.
    const int32_t fresh = write + 1;
    for (int32_t r = write; r >= 0; --r) {
      gems_[r][c] = Empty;
      fallFrom[r][c] = r - fresh;
    }
  }
  // Placed once every old gem has landed, so none of them joins a run.
  for (int32_t c = 0; c < N; ++c)
    for (int32_t r = N - 1; r >= 0; --r)
      if (gems_[r][c] == Empty) gems_[r][c] = KindThatMakesNoRun({r, c});
}

int32_t Match3Board::KindThatMakesNoRun(Cell cell) {
  // At most four kinds are ruled out (one per neighbour), so two or more remain.
  std::array<int32_t, KindCount> allowed{};
  int32_t count = 0;
  for (int32_t kind = 0; kind < KindCount; ++kind)
    if (!MakesRun(gems_, cell, kind)) allowed[count++] = kind;
  return allowed[random_.RangeInt(0, count)];
}

void Match3Board::Deal() {
  for (int tries = 0; tries < kDealTries; ++tries) {
    for (auto& row : gems_) row.fill(Empty);
    for (int32_t r = 0; r < N; ++r)
      for (int32_t c = 0; c < N; ++c) gems_[r][c] = KindThatMakesNoRun({r, c});
    if (HasPossibleSwap()) return;
  }
  engine::Debug::LogWarning("Deal Match3Board Error : no deal with a possible swap was found.");
}

void Match3Board::UpdateState() {
  if (score_ >= target_)
    state_ = State::Won;
  else if (moves_ <= 0)
    state_ = State::OutOfMoves;
  else
    state_ = State::Playing;
}

}  // namespace host
