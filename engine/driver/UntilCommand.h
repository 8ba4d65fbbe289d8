#pragma once

namespace engine {

class Driver;

// The driver's "until": runs frames until a condition holds, checked before the
// first frame and after every frame, within a limit of frame time. The
// condition is a widget property (as "get" reports it), a field of the layer's
// state, or the root name of the front pop ("top"; null waits for no pop).
class UntilCommand {
 public:
  static void Register(Driver& driver);
};

}  // namespace engine
