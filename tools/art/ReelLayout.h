#pragma once

#include <string>
#include <vector>

#include "src/Tandory/TD_EnumNames.h"

namespace art {

// The symbols of a reel strip and the vertical texture offsets at which the
// game stops a reel on each of them.
#define ART_REEL_SETS(X)                                    \
  X(Slots, 0)     /* the slots game: eight prize symbols */ \
  X(DiceSlots, 1) /* the dice board's bonus machine: gold and cash amounts and a seven */
TD_NAMED_ENUM(ReelSet, ART_REEL_SETS);

struct ReelSymbol {
  std::string name;  // "Gift", "Cash", ... or "Gold5000", "Cash25", "7"
  double offsetY;    // the "_MainTex" offset that shows this symbol
};

const std::vector<ReelSymbol>& ReelSymbols(ReelSet set);

// Where, as a fraction of the strip's height counted from its top row, the
// symbol for `offsetY` is centred. A reel image shows one whole repeat of the
// strip starting `offsetY` up from the picture's bottom, so the middle of the
// window samples offsetY + 0.5 (from the bottom), wrapped into the strip.
double ReelCentreFromTop(double offsetY);

}  // namespace art
