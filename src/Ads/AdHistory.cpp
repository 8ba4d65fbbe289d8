/*
 * Appends entries, evicting the front one at capacity; the running count never drops.
 */
#include "Ads/AdHistory.h"

#include <utility>

void AdHistory::Add(AdHistoryEntry entry) {
  if (entries_.size() >= Capacity) entries_.pop_front();
  entries_.push_back(std::move(entry));
  ++added_;
}
