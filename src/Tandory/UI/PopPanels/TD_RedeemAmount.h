#pragma once

#include <cstdint>

#include "Tandory/TD_Shop_ItemType.h"

namespace Tandory::UI {

// One redeem row's amounts as numbers: what the player holds against what an
// exchange needs, both in the unit the store keeps (cents for Dollar). The shop
// decides its get button and its bar from these, never from the texts it draws,
// and the simulator counts the rows a player could trade with the same.
struct TD_RedeemAmount {
  static constexpr int64_t CentsPerDollar = 100;

  int64_t held = 0;
  int64_t needed = 0;

  // `held` as the store keeps it; `needed` in the row's whole units, as the row shows it.
  static TD_RedeemAmount Of(TD_Shop_ItemType type, int32_t held, int32_t needed);

  bool Affordable() const { return held >= needed; }
  // What an exchange still lacks, in the same unit; 0 once it is affordable.
  int64_t Missing() const { return Affordable() ? 0 : needed - held; }
  // The share held, from 0 to 1; a row that needs nothing is full.
  float Progress() const;
};

}  // namespace Tandory::UI
