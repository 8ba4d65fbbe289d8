/*
 * Answers true when a pop is new or its showing differs from the stored one.
 */
#include "sim/ShowingsSeen.h"

namespace sim {

bool ShowingsSeen::FirstInFront(const void* pop, uint32_t showing) {
  auto [last, first] = last_.try_emplace(pop, showing);
  if (first) return true;
  if (last->second == showing) return false;
  last->second = showing;
  return true;
}

}  // namespace sim
