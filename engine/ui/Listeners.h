#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of callbacks run in the order they were added. A listener may add or
// remove listeners while the list runs; that takes effect at the next Invoke.
template <typename... Args>
class Listeners {
 public:
  void AddListener(std::function<void(Args...)> listener) {
    if (listener) list_.push_back(std::move(listener));
  }
  void RemoveAllListeners() { list_.clear(); }
  void Invoke(Args... args) const {
    std::vector<std::function<void(Args...)>> running = list_;
    for (auto& listener : running) listener(args...);
  }
  size_t listenerCount() const { return list_.size(); }

 private:
  std::vector<std::function<void(Args...)>> list_;
};

}  // namespace engine
