#pragma once

#include <cstdint>
#include <map>

namespace sim {

// Which showing of each pop has been in front: a pop that comes back to the
// front when one over it closes is still the showing it was, even when other
// pops came and went in front meanwhile.
class ShowingsSeen {
 public:
  // True the first time `showing` of `pop` is in front.
  bool FirstInFront(const void* pop, uint32_t showing);
  void Clear() { last_.clear(); }

 private:
  std::map<const void*, uint32_t> last_;  // each pop's showing last in front
};

}  // namespace sim
