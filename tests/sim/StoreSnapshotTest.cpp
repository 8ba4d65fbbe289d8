/*
 * Writes values through the save manager's setters, reads the same store back with
 * StoreSnapshot::Read and compares the snapshot field by field. The fixture supplies the store
 * both sides use and the start time the day stamps are checked against. Dates come back as text,
 * so they are parsed before they are compared.
 */
#include <gtest/gtest.h>

#include "Tandory/Save/TD_SaveManager.h"
#include "sim/StoreSnapshot.h"
#include "tests/tandory/save/SaveFixture.h"

namespace {

using Tandory::Save::Iso;
using Tdm = Tandory::Save::TD_SaveManager;
using sim::StoreSnapshot;

// The simulator reads the store past the save manager, so the two must agree on
// every key: what the manager writes is what the snapshot finds.
class StoreSnapshotTest : public Tandory::Save::SaveFixture {
 protected:
  // The result stays optional: an empty one never equals a DateTime, so text that does not parse
  // fails the comparison.
  std::optional<engine::DateTime> Date(const std::string& text) const {
    return StoreSnapshot::Date(text, engine::Culture::Invariant());
  }
};

TEST_F(StoreSnapshotTest, ReadsEveryValueTheSaveManagerWrote) {
  Tdm::Gold(1234);
  Tdm::RedDiamond(56);
  // The two offsets keep the two counts of a token apart: t = 2 stores 12 under false, read back
  // as current[2], and 102 under true, read back as total[2].
  for (int32_t t = 0; t < StoreSnapshot::TokenCount; ++t) {
    Tdm::Set_Token_Num(static_cast<TD_Shop_ItemType>(t), false, 10 + t);
    Tdm::Set_Token_Num(static_cast<TD_Shop_ItemType>(t), true, 100 + t);
  }
  Tdm::ScratchTickets(7);
  Tdm::WheelTickets(4);
  Tdm::DiceLife(9);
  Tdm::DiceTotalPlayTimes(11);
  Tdm::ScratchTotalPlayTimes(12);
  Tdm::SlotsTotalPlayTimes(13);
  Tdm::WheelTotalPlayTimes(14);
  Tdm::OutWheelTotalPlayTimes(15);
  Tdm::ScratchLockPlayTimesIndex(10);
  Tdm::SlotsLockPlayTimeIndex(10);
  Tdm::WheelLockTimeIndex(12);
  Tdm::ScratchLockDate(Iso("2026-02-20T08:00:00"));
  Tdm::SlotsLockDate(Iso("2026-02-21T09:00:00"));
  Tdm::WheelLastLockDate(Iso("2026-02-22T10:00:00"));
  Tdm::ScratchCardRewardType(-3);
  Tdm::ScratchCardRewardNum(777);
  Tdm::LastRevertEnergyDate(Iso("2026-02-23T11:00:00"));

  const StoreSnapshot s = StoreSnapshot::Read(store);
  EXPECT_EQ(s.gold, 1234);
  EXPECT_EQ(s.redDiamond, 56);
  EXPECT_EQ(s.current, (std::array<int32_t, 5>{10, 11, 12, 13, 14}));
  EXPECT_EQ(s.total, (std::array<int32_t, 5>{100, 101, 102, 103, 104}));
  EXPECT_EQ(s.scratchTickets, 7);
  EXPECT_EQ(s.wheelTickets, 4);
  EXPECT_EQ(s.energy, 9);
  EXPECT_EQ(s.plays, (std::array<int32_t, 5>{11, 12, 13, 14, 15}));
  // Locks start at scratch while plays start at dice, so locks[0] belongs with plays[1]. Scratch
  // and slots share index 10 here; only their dates tell them apart.
  EXPECT_EQ(s.locks[0].index, 10);
  EXPECT_EQ(s.locks[1].index, 10);
  EXPECT_EQ(s.locks[2].index, 12);
  EXPECT_EQ(Date(s.locks[0].date), Iso("2026-02-20T08:00:00"));
  EXPECT_EQ(Date(s.locks[1].date), Iso("2026-02-21T09:00:00"));
  EXPECT_EQ(Date(s.locks[2].date), Iso("2026-02-22T10:00:00"));
  EXPECT_EQ(s.scratchPrize, -3);
  EXPECT_EQ(s.scratchPrizeNum, 777);
  // Spending tickets stamps both days with the fake clock's today.
  EXPECT_EQ(Date(s.scratchDayStamp), kStart);
  EXPECT_EQ(Date(s.wheelDayStamp), kStart);
  EXPECT_EQ(Date(s.energyDate), Iso("2026-02-23T11:00:00"));
}

}  // namespace
