#include "sim/StandardError.h"

#include <algorithm>
#include <cmath>

namespace sim {

namespace {

using Real = long double;

constexpr std::string_view kPlays = "plays";

Real Sum(const PlayerMoments& m, const std::string& prefix, std::string_view a, std::string_view b) {
  return static_cast<Real>(m.Sum(PlayerMoments::Key(prefix, a, b)));
}

// n / (n - 1): the spread of n players' deviations estimates the spread of all
// players' with one degree less.
Real Correction(int64_t players) { return static_cast<Real>(players) / static_cast<Real>(players - 1); }

}  // namespace

std::optional<double> StandardError::Of(const RatioFigure& f, const PlayerMoments& m, const std::string& prefix,
                                        int64_t players, int64_t y, int64_t x) {
  if (players < 2 || x == 0) return std::nullopt;
  // The ratio's deviation per player is y_i - R x_i; its squares sum to
  // Syy - 2 R Sxy + R^2 Sxx.
  const Real r = static_cast<Real>(y) / static_cast<Real>(x);
  const Real residual = Sum(m, prefix, f.numerator, f.numerator) - 2 * r * Sum(m, prefix, f.numerator, f.denominator) +
                        r * r * Sum(m, prefix, f.denominator, f.denominator);
  const Real error = std::sqrt(Correction(players) * std::max<Real>(residual, 0)) / static_cast<Real>(x);
  return static_cast<double>(error * (f.total ? static_cast<Real>(x) : 1) * static_cast<Real>(f.scale));
}

std::optional<double> StandardError::Of(const SpreadFigure& f, const PlayerMoments& m, const std::string& prefix,
                                        int64_t players, int64_t squares, int64_t sum, int64_t plays) {
  if (players < 2 || plays == 0) return std::nullopt;
  const Real n = static_cast<Real>(plays);
  const Real m1 = static_cast<Real>(sum) / n, m2 = static_cast<Real>(squares) / n;
  const Real spread = std::sqrt(std::max<Real>(m2 - m1 * m1, 0));
  if (spread == 0) return std::nullopt;
  // To first order a player moves the spread by a_i / (2 V N), with
  // a_i = s2_i + b s1_i + c n_i, b = -2 M1 and c = 2 M1^2 - M2.
  const Real b = -2 * m1, c = 2 * m1 * m1 - m2;
  const Real squaresOfA = Sum(m, prefix, f.squares, f.squares) + b * b * Sum(m, prefix, f.sum, f.sum) +
                          c * c * Sum(m, prefix, kPlays, kPlays) + 2 * b * Sum(m, prefix, f.squares, f.sum) +
                          2 * c * Sum(m, prefix, f.squares, kPlays) + 2 * b * c * Sum(m, prefix, f.sum, kPlays);
  const Real error = std::sqrt(Correction(players) * std::max<Real>(squaresOfA, 0)) / (2 * spread * n);
  return static_cast<double>(error * static_cast<Real>(f.scale));
}

}  // namespace sim
