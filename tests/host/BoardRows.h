#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "host/Match3Board.h"

namespace boardrows {

using host::Match3Board;
using Cell = Match3Board::Cell;
using Grid = Match3Board::Grid;

// A board written as rows of eight characters, the upper one first, that
// fill the bottom of the board: digits 0..2 are the gems a case is about, '.'
// is filler of kinds 3..5 laid out diagonally, which makes no run, neither as
// dealt nor after columns have fallen by one to three cells. Rows above the
// given ones are filler.
inline Grid Rows(std::initializer_list<const char*> rows) {
  Grid grid{};
  for (int32_t r = 0; r < Match3Board::Size; ++r)
    for (int32_t c = 0; c < Match3Board::Size; ++c) grid[r][c] = 3 + (r + c) % 3;
  int32_t r = Match3Board::Size - static_cast<int32_t>(rows.size());
  for (const char* row : rows) {
    for (int32_t c = 0; c < Match3Board::Size && row[c]; ++c)
      if (row[c] != '.') grid[r][c] = row[c] - '0';
    ++r;
  }
  return grid;
}

// True when the cell's gem lies in a run of three or more in `grid`.
inline bool InRun(const Grid& grid, Cell cell) {
  const int32_t kind = grid[cell.row][cell.col];
  auto same = [&](int32_t dr, int32_t dc) {
    int32_t n = 0;
    for (int32_t r = cell.row + dr, c = cell.col + dc;
         r >= 0 && r < Match3Board::Size && c >= 0 && c < Match3Board::Size && grid[r][c] == kind; r += dr, c += dc)
      ++n;
    return n;
  };
  return same(0, -1) + 1 + same(0, 1) >= 3 || same(-1, 0) + 1 + same(1, 0) >= 3;
}

inline std::string Text(const Grid& grid) {
  std::string s;
  for (const auto& row : grid) {
    for (int32_t kind : row) s += static_cast<char>('0' + kind);
    s += '\n';
  }
  return s;
}

}  // namespace boardrows
