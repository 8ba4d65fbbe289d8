#pragma once

#include "Tandory/TD_GamePanelType.h"
#include "Tandory/TD_PopPanelType.h"

namespace Tandory::UI {

// A key of the UI manager's panel and atlas tables. Game panels (0 to 3) and
// pops (4 to 17) share one integer key space, so a key is written as either
// enumeration's value and keeps that value as its number.
class TD_PanelKey {
 public:
  constexpr TD_PanelKey(TD_GamePanelType type) : value_(static_cast<int>(type)) {}
  constexpr TD_PanelKey(TD_PopPanelType type) : value_(static_cast<int>(type)) {}

  constexpr int value() const { return value_; }
  constexpr bool operator==(int key) const { return value_ == key; }

 private:
  int value_;
};

}  // namespace Tandory::UI
