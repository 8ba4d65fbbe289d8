#pragma once

namespace engine {

class Driver;

// The driver commands on the settings store: store_get, store_set and
// store_delete. Writes are flushed at once, so they are durable when answered.
class StoreCommands {
 public:
  static void Register(Driver& driver);
};

}  // namespace engine
