/*
 * Holds the symbol tables of the reel strips and converts a symbol's texture offset into its place
 * on the strip.
 */
#include "tools/art/ReelLayout.h"

#include <cmath>

namespace art {

const std::vector<ReelSymbol>& ReelSymbols(ReelSet set) {
  static const std::vector<ReelSymbol> slots = {
      {"Gift", 0.065},  {"Cash", 0.19}, {"Orange", 0.31},     {"Diamond", 0.44},
      {"Cherry", 0.56}, {"Gold", 0.69}, {"Watermalen", 0.82}, {"SSS", 0.94},
  };
  static const std::vector<ReelSymbol> dice = {
      {"Cash5", 0.848},    {"Gold5000", 0.748}, {"Cash100", 0.648}, {"Gold10000", 0.548}, {"Cash50", 0.448},
      {"Gold1000", 0.348}, {"Cash10", 0.248},   {"Gold500", 0.148}, {"Cash25", 0.048},    {"7", 0.948},
  };
  return set == ReelSet::DiceSlots ? dice : slots;
}

// For offset 0.94 the sum 1.44 wraps to 0.44 from the bottom, giving 0.56 from the top.
double ReelCentreFromTop(double offsetY) {
  double fromBottom = offsetY + 0.5;
  fromBottom -= std::floor(fromBottom);
  return 1.0 - fromBottom;
}

}  // namespace art
