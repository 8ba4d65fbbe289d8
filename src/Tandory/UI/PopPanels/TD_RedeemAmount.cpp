/*
 * Converts a row's need to the stored unit and computes the share already held.
 */
#include "Tandory/UI/PopPanels/TD_RedeemAmount.h"

#include <algorithm>

namespace Tandory::UI {

TD_RedeemAmount TD_RedeemAmount::Of(TD_Shop_ItemType type, int32_t held, int32_t needed) {
  const int64_t unit = type == TD_Shop_ItemType::Dollar ? CentsPerDollar : 1;
  // 5 dollars become 500 cents; the 64-bit unit makes the product 64-bit, so it cannot overflow.
  return {held, needed * unit};
}

float TD_RedeemAmount::Progress() const {
  if (needed <= 0) return 1.0f;
  return static_cast<float>(std::clamp(static_cast<double>(held) / static_cast<double>(needed), 0.0, 1.0));
}

}  // namespace Tandory::UI
