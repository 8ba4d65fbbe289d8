/*
 * Checks the play counters and the spends that raise them. Spent dice energy, scratch tickets and
 * wheel tickets add their amount to their game's counter, and four of the five counters make up
 * the total. A counter ignores negative amounts and stops at the top of int32_t, logging an error
 * for each raise it cannot take. The dice rows also follow next_GuidType, which is armed once
 * three plays are reached unless the guide was shown before.
 */
#include <climits>
#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "Tandory/TD_Guid_Type.h"
#include "Tandory/TD_Manager.h"

using Tandory::TD_Guid_Type;
using Tandory::TD_Manager;
using Tandory::Save::TD_SaveManager;

namespace {

// ---- dice energy and the dice guide ----------------------------------------------

struct DiceCase {
  const char* name;
  // Stored before the first change, because the spend that reaches the third play is also what
  // reads it.
  bool guideShown;
  std::vector<int32_t> energyChanges;  // Add_Save_DiceLife calls, in order
  int32_t expectEnergy;
  int32_t expectPlays;
  TD_Guid_Type expectGuide;
};

// Failure messages and test lists name the case, not its bytes.
void PrintTo(const DiceCase& c, std::ostream* os) { *os << c.name; }

// A fresh store starts at 20 energy. The changes -1, 5, 5, 5 give 19, then 20 three times, with
// one play. Spending 25 empties the 20 but counts 25 plays. INT_MIN has no positive counterpart in
// int32_t, so its plays stop at INT_MAX.
const DiceCase kDiceCases[] = {
    {"TwoPlaysLeaveTheGuideAlone", false, {-1, -1}, 18, 2, TD_Guid_Type::Null},
    {"TheThirdPlayArmsTheGuide", false, {-1, -1, -1}, 17, 3, TD_Guid_Type::DiceGuid},
    {"ThreePointsAtOnceAreThreePlays", false, {-3}, 17, 3, TD_Guid_Type::DiceGuid},
    {"AGuideShownBeforeIsNotArmedAgain", true, {-1, -1, -1}, 17, 3, TD_Guid_Type::Null},
    {"GainsAreNoPlays", false, {-1, 5, 5, 5}, 20, 1, TD_Guid_Type::Null},
    {"SpendingMoreThanHeldEmptiesAndCountsEveryPoint", false, {-25}, 0, 25, TD_Guid_Type::DiceGuid},
    {"TheLowestValueCountsAsTheMostPlays", false, {INT_MIN}, 0, INT_MAX, TD_Guid_Type::DiceGuid},
};

class DiceEnergy : public EconomyFixture, public ::testing::WithParamInterface<DiceCase> {};

TEST_P(DiceEnergy, SpentPointsArePlaysAndTheThirdArmsTheGuide) {
  const DiceCase& c = GetParam();
  TD_SaveManager::GuidDice(c.guideShown);
  for (int32_t change : c.energyChanges) Manager().Add_Save_DiceLife(change);
  EXPECT_EQ(Manager().Get_Save_DiceLife(), c.expectEnergy);
  EXPECT_EQ(Manager().Get_Save_DiceTotalTimes(), c.expectPlays);
  EXPECT_EQ(Manager().next_GuidType, c.expectGuide);
}

INSTANTIATE_TEST_SUITE_P(Dice, DiceEnergy, ::testing::ValuesIn(kDiceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- play counters -----------------------------------------------------------------

class PlayCounters : public EconomyFixture {};

// Each counter goes to 2, then 5, and the -4 leaves it there.
TEST_F(PlayCounters, AddUpNeverGoDownAndTheOutWheelIsNotInTheTotal) {
  const struct {
    const char* name;
    void (TD_Manager::*add)(int32_t);
    int32_t (TD_Manager::*get)();
  } counters[] = {
      {"scratch", &TD_Manager::Add_Save_ScratchTotalTimes, &TD_Manager::Get_Save_ScratchTotalTimes},
      {"slots", &TD_Manager::Add_Save_SlotsTotalTimes, &TD_Manager::Get_Save_SlotsTotalTimes},
      {"wheel", &TD_Manager::Add_Save_WheelTotalTimes, &TD_Manager::Get_Save_WheelTotalTimes},
      {"out-wheel", &TD_Manager::Add_Save_OutWheelTotalTimes, &TD_Manager::Get_Save_OutWheelTotalTimes},
      {"dice", &TD_Manager::Add_Save_DiceTotalTimes, &TD_Manager::Get_Save_DiceTotalTimes},
  };
  TD_Manager& m = Manager();
  for (const auto& c : counters) {
    SCOPED_TRACE(c.name);
    (m.*c.add)(2);
    (m.*c.add)(3);
    EXPECT_EQ((m.*c.get)(), 5);
    (m.*c.add)(-4);
    EXPECT_EQ((m.*c.get)(), 5);
  }
  // Four counters of 5 give 20. Counting the out-wheel as well would give 25.
  EXPECT_EQ(m.Get_Save_TotalTimes(), 20);  // dice, scratch, slots and wheel
}

// A count at the top of its range stays there, and each raise it could not take says so in one line.
TEST_F(PlayCounters, AtTheTopOfTheirRangeStayThereWithOneLinePerRaise) {
  const struct {
    const char* key;
    // The parameter type selects the writing overload when the table takes the address of a
    // TD_SaveManager name.
    void (*store)(int32_t);
    void (TD_Manager::*add)(int32_t);
    int32_t (TD_Manager::*get)();
  } counters[] = {
      {"TD_ScratchTotalPlayTimes", &TD_SaveManager::ScratchTotalPlayTimes, &TD_Manager::Add_Save_ScratchTotalTimes,
       &TD_Manager::Get_Save_ScratchTotalTimes},
      {"TD_SlotsTotalPlayTimes", &TD_SaveManager::SlotsTotalPlayTimes, &TD_Manager::Add_Save_SlotsTotalTimes,
       &TD_Manager::Get_Save_SlotsTotalTimes},
      {"TD_WheelTotalPlayTimes", &TD_SaveManager::WheelTotalPlayTimes, &TD_Manager::Add_Save_WheelTotalTimes,
       &TD_Manager::Get_Save_WheelTotalTimes},
      {"TD_OutWheelTotalPlayTimes", &TD_SaveManager::OutWheelTotalPlayTimes, &TD_Manager::Add_Save_OutWheelTotalTimes,
       &TD_Manager::Get_Save_OutWheelTotalTimes},
      {"TD_DiceTotalPlayTimes", &TD_SaveManager::DiceTotalPlayTimes, &TD_Manager::Add_Save_DiceTotalTimes,
       &TD_Manager::Get_Save_DiceTotalTimes},
  };
  TD_Manager& m = Manager();
  for (const auto& c : counters) {
    SCOPED_TRACE(c.key);
    // Compared as a whole with the logged text. The key in it keeps one counter's lines apart from
    // those of the others, which share the same log.
    const std::string line = std::string("Add ") + c.key + " Error : the count is at its top, it stays there.";
    // Starts one below the top: the first raise fits and must log nothing, while the next two, by
    // 1 and by 5, are lost and log one line each.
    c.store(INT32_MAX - 1);
    (m.*c.add)(1);
    EXPECT_EQ((m.*c.get)(), INT32_MAX);
    EXPECT_FALSE(Logged(engine::Log::Level::Error, line)) << "the top itself is a count like any other";
    (m.*c.add)(1);
    (m.*c.add)(5);
    EXPECT_EQ((m.*c.get)(), INT32_MAX);
    int lines = 0;
    // The comparison adds 1 for a match and 0 otherwise. Finding exactly 2 also proves that the
    // text is right, which the check for no line could not.
    for (const engine::Log::Line& l : world_->log().lines()) lines += l.text == line;
    EXPECT_EQ(lines, 2);
  }
}

TEST_F(PlayCounters, SpentTicketsAddToTheirGamesTotal) {
  // Ten tickets cover both spends. Dice energy needs no setup, as a fresh store holds 20.
  TD_SaveManager::ScratchTickets(10);
  TD_SaveManager::WheelTickets(10);
  Manager().Add_Save_ScratchTicket(-2);
  Manager().Add_Save_WheelTickets(-1);
  Manager().Add_Save_DiceLife(-3);
  EXPECT_EQ(Manager().Get_Save_ScratchTotalTimes(), 2);
  EXPECT_EQ(Manager().Get_Save_WheelTotalTimes(), 1);
  // The total is 2 scratch, 1 wheel and 3 dice plays.
  EXPECT_EQ(Manager().Get_Save_TotalTimes(), 6);
}

}  // namespace
