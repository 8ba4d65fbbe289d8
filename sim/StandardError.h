#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sim/FigureTable.h"
#include "sim/PlayerMoments.h"

namespace sim {

// Standard errors of report figures over players, from the sums of each
// player's products (PlayerMoments): the players are the independent draws,
// each a cluster of its plays. None when fewer than two players played or the
// figure itself has no value.
class StandardError {
 public:
  // Of scale * Y / X (or of scale * Y for a total), with Y and X the run's sums
  // of the figure's two counts under `prefix`.
  static std::optional<double> Of(const RatioFigure& figure, const PlayerMoments& moments, const std::string& prefix,
                                  int64_t players, int64_t y, int64_t x);
  // Of a prize's spread over plays, sqrt(S2 / N - (S1 / N)^2) * scale, with S2 the
  // run's sum of squared prizes, S1 of prizes and N the plays.
  static std::optional<double> Of(const SpreadFigure& figure, const PlayerMoments& moments, const std::string& prefix,
                                  int64_t players, int64_t squares, int64_t sum, int64_t plays);
};

}  // namespace sim
