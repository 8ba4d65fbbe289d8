/*
 * Checks the scratch card draw: when a cash card is due, which row supplies the amount and what is
 * left in the save data. The kind comes back as a number, -1 for gold, -2 for cash and -3 for a
 * lucky seven. Counters in TD_SaveManager carry over from card to card, so the sequence within a
 * test matters. A due cash card picks its row by lifetime cash, any other card by lifetime sevens.
 */
#include <string>
#include <vector>

#include "DrawsFixture.h"

namespace Tandory {
namespace {

using Save::TD_SaveManager;

// "amount kind" of one card, checked against what the draw stored for the panel.
class ScratchDrawTest : public DrawsFixture {
 protected:
  std::string Card(TD_RewardDraws& draws) {
    int32_t kind = 0;
    const int32_t amount = draws.Random_ScratchCardReward(kind);
    EXPECT_EQ(TD_SaveManager::ScratchCardRewardNum(), amount);
    EXPECT_EQ(TD_SaveManager::ScratchCardRewardType(), kind);
    return std::to_string(amount) + " " + std::to_string(kind);
  }
};

TEST_F(ScratchDrawTest, AFreshInstallGetsItsFirstCashCardSecondThenEveryThird) {
  nlohmann::json row = ScratchRow();
  row.merge_patch({{"minScratchTimes", 3}, {"maxScratchTimes", 4}});  // k = 3
  TD_RewardDraws& draws = Use(ConfigOf({{"TD_Scratch_Configs", {row}}}));
  std::vector<std::string> cards;
  for (int i = 0; i < 8; ++i) cards.push_back(Card(draws));
  // Cash falls on cards 2, 5 and 8. Each cash card restarts the count and draws the distance to
  // the next one, here always 3.
  EXPECT_EQ(cards,
            (std::vector<std::string>{"100 -1", "50 -2", "100 -1", "100 -1", "50 -2", "100 -1", "100 -1", "50 -2"}));
  EXPECT_EQ(TD_SaveManager::ScratchRewardCashAsTimeIndex(), 3);
  // The eighth card was cash, so the count has just been set back to 0.
  EXPECT_EQ(TD_SaveManager::ScratchedTimes(), 0);
}

TEST_F(ScratchDrawTest, WithoutQuotaCardsStayGoldAndTheFirstCardOfANewDayIsCash) {
  TD_RewardDraws& draws = Use(ConfigOf({{"TD_Scratch_Configs", {ScratchRow()}}}));
  TD_SaveManager::TodayExtraRewardTimes(0);
  // The cards go on counting while the quota is empty, so the count passes the point where cash
  // was due. That is why the first card after the refill pays cash at once and resets the count
  // from 4 to 0.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Card(draws), "100 -1");
  EXPECT_EQ(TD_SaveManager::ScratchedTimes(), 4);
  clock.Advance(engine::TimeSpan::FromDays(1));  // the quota refills
  EXPECT_EQ(Card(draws), "50 -2");
  EXPECT_EQ(TD_SaveManager::ScratchedTimes(), 0);
}

TEST_F(ScratchDrawTest, ACashCardTakesTheRowOfTheLifetimeCash) {
  // Row n pays 10n and sets the next distance to 2n, so both results tell which row was used.
  auto rows = [](std::vector<int> starts) {
    nlohmann::json list = nlohmann::json::array();
    for (size_t i = 0; i < starts.size(); ++i) {
      const int n = static_cast<int>(i) + 1;
      nlohmann::json row = ScratchRow();
      row.merge_patch({{"RnageCashStart", starts[i]},
                       {"minCash", 10 * n},
                       {"maxCash", 10 * n + 1},
                       {"minScratchTimes", 2 * n},
                       {"maxScratchTimes", 2 * n + 1}});
      list.push_back(row);
    }
    return list;
  };
  struct Case {
    std::vector<int> starts;
    int32_t cents;
    int32_t amount;    // 10 x the row's number
    int32_t nextCash;  // 2 x the row's number
  };
  // A total equal to a row's start already selects that row: 999 cents give row 1 and 1000 give
  // row 2. The dice range index differs here, as it moves on only above the threshold.
  const std::vector<Case> cases{
      {{0, 1000, 5000}, 0, 10, 2},    {{0, 1000, 5000}, 999, 10, 2},  {{0, 1000, 5000}, 1000, 20, 4},
      {{0, 1000, 5000}, 4999, 20, 4}, {{0, 1000, 5000}, 5000, 30, 6}, {{0, 1000, 5000}, 90000, 30, 6},
      {{100, 1000}, 50, 20, 4},  // below the first threshold: the last row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("lifetime cash " + std::to_string(c.cents) + " over " + std::to_string(c.starts.size()) + " rows");
    Reset();
    SetTotal(TD_Shop_ItemType::Dollar, c.cents);
    TD_SaveManager::ScratchedTimes(1);  // the cash card is due
    EXPECT_EQ(Card(Use(ConfigOf({{"TD_Scratch_Configs", rows(c.starts)}}))), std::to_string(c.amount) + " -2");
    EXPECT_EQ(TD_SaveManager::ScratchRewardCashAsTimeIndex(), c.nextCash);
  }
}

TEST_F(ScratchDrawTest, OtherCardsTakeTheRowOfTheLifetimeSevens) {
  nlohmann::json rows = nlohmann::json::array();
  for (int n = 1; n <= 3; ++n) {
    nlohmann::json row = ScratchRow();
    row.merge_patch({{"RnageSssStart", n == 1 ? 0 : n == 2 ? 10 : 30}, {"minGold", 100 * n}, {"maxGold", 100 * n + 1}});
    rows.push_back(row);
  }
  const auto config = ConfigOf({{"TD_Scratch_Configs", rows}});
  struct Case {
    int32_t sevens;
    std::string expected;
  };
  // Reset leaves a new store whose first card is not cash, so the sevens total picks the row.
  // Starts are 0, 10 and 30: 9 sevens stay in row 1, 10 reach row 2 and pay 200.
  const std::vector<Case> cases{{0, "100 -1"}, {9, "100 -1"}, {10, "200 -1"}, {30, "300 -1"}, {500, "300 -1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE("lifetime sevens " + std::to_string(c.sevens));
    Reset();
    SetTotal(TD_Shop_ItemType::Lucky777, c.sevens);
    EXPECT_EQ(Card(Use(config)), c.expected);
  }
}

TEST_F(ScratchDrawTest, ASevensOnlyRowGivesOneLuckySeven) {
  nlohmann::json row = ScratchRow();
  row.merge_patch({{"sssWeight", 1}, {"goldWeight", 0}});
  TD_RewardDraws& draws = Use(ConfigOf({{"TD_Scratch_Configs", {row}}}));
  EXPECT_EQ(Card(draws), "1 -3");
}

TEST_F(ScratchDrawTest, WithoutRowsTheCardCountsButNothingIsStored) {
  // The empty braces make a null JSON value, which ConfigOf does not merge, so the scratch list
  // stays empty.
  TD_RewardDraws& draws = Use(ConfigOf({}));
  // The 5 shows that the draw overwrites the kind even when it finds no row. Card cannot be used
  // here, because it expects the result to be stored.
  int32_t kind = 5;
  EXPECT_EQ(draws.Random_ScratchCardReward(kind), 1);
  EXPECT_EQ(kind, 0);
  EXPECT_TRUE(LoggedError("Random ScratchReward Error : cash is out of range."));
  EXPECT_EQ(TD_SaveManager::ScratchedTimes(), 1);
  EXPECT_FALSE(store.HasKey("TD_ScratchCardRewardNum"));
  EXPECT_FALSE(store.HasKey("TD_ScratchCardRewardIsGold"));
}

}  // namespace
}  // namespace Tandory
