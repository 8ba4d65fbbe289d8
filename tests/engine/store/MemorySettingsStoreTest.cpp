#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/store/MemorySettingsStore.h"

namespace {

using engine::MemorySettingsStore;

// Unit tests of the layer ask this store what a crash right now would keep, so
// its idea of "pending" and "flushed" has to follow the values, not the calls.
TEST(MemorySettingsStoreTest, FlushedSnapshotAndPendingStateFollowTheValues) {
  enum class Op { Set, Delete, Flush };
  struct Step {
    const char* what;
    Op op;
    int32_t gold = 0;
    bool pendingAfter;
    std::optional<int32_t> flushedGold;  // TD_Gold as a crash right after this step would keep it
    int flushCount;
  };
  const std::vector<Step> steps = {
      {"first write", Op::Set, 10, true, std::nullopt, 0},
      {"flush", Op::Flush, 0, false, 10, 1},
      {"write", Op::Set, 20, true, 10, 1},
      {"write back the flushed value", Op::Set, 10, false, 10, 1},
      {"delete", Op::Delete, 0, true, 10, 1},
      {"flush the delete", Op::Flush, 0, false, std::nullopt, 2},
      {"flush with nothing pending", Op::Flush, 0, false, std::nullopt, 3},
  };

  MemorySettingsStore store;
  store.SetString("TD_Other", "kept");
  store.Flush();
  const int baseFlushes = store.flushCount();
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    switch (step.op) {
      case Op::Set:
        store.SetInt("TD_Gold", step.gold);
        break;
      case Op::Delete:
        store.DeleteKey("TD_Gold");
        break;
      case Op::Flush:
        EXPECT_TRUE(store.Flush());
        break;
    }
    EXPECT_EQ(store.hasPendingWrites(), step.pendingAfter);
    EXPECT_EQ(store.flushCount() - baseFlushes, step.flushCount);
    const auto& flushed = store.flushed();
    auto it = flushed.find("TD_Gold");
    std::optional<int32_t> flushedGold;
    if (it != flushed.end()) flushedGold = std::get<int32_t>(it->second);
    EXPECT_EQ(flushedGold, step.flushedGold);
    EXPECT_EQ(flushed.count("TD_Other"), 1u) << "a flush keeps keys it did not write";
  }
}

}  // namespace
