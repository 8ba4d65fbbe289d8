#pragma once

namespace Tandory::Save {

// Writes that belong together (a token's current and total and its collection
// counter; a lock index and its date): while a batch is alive, the flushes that
// the properties ask for are held back, and the outermost batch flushes once
// when it ends. The settings store makes everything pending durable in one
// transaction, so a kill between the writes keeps all of them or none.
class TD_SaveBatch {
 public:
  TD_SaveBatch();
  ~TD_SaveBatch();
  TD_SaveBatch(const TD_SaveBatch&) = delete;
  TD_SaveBatch& operator=(const TD_SaveBatch&) = delete;

  // True while a batch holds flushes back; TD_SaveStore::Flush then only notes one is due.
  static bool Holding();
  static void NoteFlushDue();

 private:
  // Per thread: each world runs on one thread, and the simulator runs worlds side by side.
  static inline thread_local int depth_ = 0;
  static inline thread_local bool flushDue_ = false;
};

}  // namespace Tandory::Save
