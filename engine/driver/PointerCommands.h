#pragma once

namespace engine {

class Driver;

// The driver commands that use the pointer: tap, tap_at, press, release, drag.
// Each queues its input on the world's event system and runs the frames that
// deliver it (a tap's down and up in one frame; a press, a release, every drag
// step and a drag's up in a frame of their own), then answers from the event
// system's reports: "hit" is the path of what took the pointer, "clicked" the
// path of the button whose listeners ran, null for nothing. Positions are
// screen pixels, origin bottom left; a widget is pressed at its screen rect's
// centre.
class PointerCommands {
 public:
  static void Register(Driver& driver);
};

}  // namespace engine
