#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

/// @file
/// One event an SDK raises, with the listeners that hear it.

namespace sdk {

/// One event of an SDK: listeners added with Add are called in the order they
/// were added each time the SDK raises it. A listener may add or remove
/// listeners while it runs; one removed during a raise is not called later in it.
/// @tparam Args what the event passes to each listener.
template <typename... Args>
class AdEvent {
 public:
  /// A function that hears the event.
  using Listener = std::function<void(Args...)>;

  /// Adds a listener; returns the id that removes it again.
  uint64_t Add(Listener listener) {
    listeners_.emplace_back(++lastId_, std::move(listener));
    return lastId_;
  }
  /// Removes the listener `Add` returned this id for; an unknown id does nothing.
  void Remove(uint64_t id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](auto& l) { return l.first == id; }),
                     listeners_.end());
  }
  /// How many listeners hear the event.
  size_t listenerCount() const { return listeners_.size(); }

  /// Calls every listener with `args`; an SDK calls it on the main thread.
  void Raise(Args... args) const {
    std::vector<uint64_t> ids;
    ids.reserve(listeners_.size());
    for (auto& l : listeners_) ids.push_back(l.first);
    for (uint64_t id : ids) {
      auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](auto& l) { return l.first == id; });
      if (it == listeners_.end()) continue;
      Listener call = it->second;  // a copy: the listener may remove itself
      call(args...);
    }
  }

 private:
  std::vector<std::pair<uint64_t, Listener>> listeners_;
  uint64_t lastId_ = 0;
};

}  // namespace sdk

namespace tandory {
/// @copydoc sdk::AdEvent
template <typename... Args>
using AdEvent = sdk::AdEvent<Args...>;
}  // namespace tandory
