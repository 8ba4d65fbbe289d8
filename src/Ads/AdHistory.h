#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

// One ad request of the app or one event of the ad SDK.
struct AdHistoryEntry {
  std::string kind;         // "rewarded_request", "rewarded_closed", "interstitial_shown", ...
  std::string description;  // the placement's description of the ad concerned
  int32_t clickTime = 0;    // the press count of the rewarded request concerned; 0 for interstitials
  std::string result;       // what came of it: "shown", "waiting", "too_soon", "paid", an error, ...
};

// What the ad facade was asked and what the SDK answered, in order, for the
// automation driver and the tests. The oldest entries go once it is full.
class AdHistory {
 public:
  static constexpr size_t Capacity = 10000;

  void Add(AdHistoryEntry entry);
  const std::deque<AdHistoryEntry>& entries() const { return entries_; }
  // Entries added since the start, the dropped ones included: a reader that
  // remembers it finds the newest entries even after old ones went.
  int64_t added() const { return added_; }

 private:
  std::deque<AdHistoryEntry> entries_;
  int64_t added_ = 0;
};
