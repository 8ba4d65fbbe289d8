/*
 * Counts nested batches per thread; the depth drops before the final flush, because Flush only
 * notes a request while Holding is true.
 */
#include "Tandory/Save/TD_SaveBatch.h"

#include "Tandory/Save/TD_SaveStore.h"

namespace Tandory::Save {

TD_SaveBatch::TD_SaveBatch() { ++depth_; }

TD_SaveBatch::~TD_SaveBatch() {
  if (--depth_ > 0 || !flushDue_) return;
  flushDue_ = false;
  TD_SaveStore::Flush();
}

bool TD_SaveBatch::Holding() { return depth_ > 0; }
void TD_SaveBatch::NoteFlushDue() { flushDue_ = true; }

}  // namespace Tandory::Save
