#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace sdk {

// The listeners one receiver added to SDK events, removed together by Clear()
// (or on destruction). The events must outlive the set, or be cleared first.
class AdSubscriptions {
 public:
  AdSubscriptions() = default;
  AdSubscriptions(const AdSubscriptions&) = delete;
  AdSubscriptions& operator=(const AdSubscriptions&) = delete;
  ~AdSubscriptions() { Clear(); }

  template <typename Event, typename Listener>
  void Add(Event& event, Listener&& listener) {
    auto id = event.Add(std::forward<Listener>(listener));
    removers_.push_back([&event, id] { event.Remove(id); });
  }

  void Clear() {
    std::vector<std::function<void()>> removers;
    removers.swap(removers_);
    for (auto& remove : removers) remove();
  }
  bool empty() const { return removers_.empty(); }

 private:
  std::vector<std::function<void()>> removers_;
};

}  // namespace sdk
