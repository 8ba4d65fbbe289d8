/*
 * Checks how gains and spends move the saved balances. Each table row stores a start value through
 * TD_SaveManager, calls one TD_Manager adder through a member pointer and reads the store back. A
 * positive amount raises the balance and starts the celebration effect, a negative one takes from
 * it down to zero, and sums stop at INT_MAX. EconomyFixture launches a new world for each test, so
 * counters and effects begin at rest. The later tests cover the shop items, which convert dollars
 * to cents, and the effect from start to end.
 */
#include <climits>
#include <string>

#include "EconomyFixture.h"
#include "Tandory/TD_Manager.h"
#include "engine/store/MemorySettingsStore.h"

using Tandory::TD_Manager;
using Tandory::Save::TD_SaveManager;

namespace {

// ---- the five tokens: current and total move together on a gain -------------

struct Collected {
  // Counts collections, not units: a gain of 3 fruits gives 1 here. The zero defaults let a row
  // write {} when no counter may move.
  int32_t fruits = 0;
  int32_t sevens = 0;
  int32_t starCoins = 0;
};

// One adder call on known balances. Only gains raise the total, so a spend lowers expectCurrent
// and leaves expectTotal at the stored total.
struct TokenCase {
  const char* name;
  void (TD_Manager::*add)(int32_t);
  // Must name the token that add changes, because the test seeds and reads the balances through
  // it.
  TD_Shop_ItemType token;
  int32_t current, total;  // stored before the call
  int32_t value;
  int32_t expectCurrent, expectTotal;
  Collected expectCollected;
  bool expectEffect;
};

// Failure messages and test lists name the case, not its bytes.
void PrintTo(const TokenCase& c, std::ostream* os) { *os << c.name; }

// Spending 500 of 300 cash leaves 0, not -200, and the total keeps its 900. In the last row the
// total goes from INT_MAX - 1 to INT_MAX and stops, while the current count still takes the full 5
// and reaches 15: the two are limited separately.
const TokenCase kTokenCases[] = {
    {"CashSpentBeyondTheBalance",
     &TD_Manager::Add_Save_CurrentCash,
     TD_Shop_ItemType::Dollar,
     300,
     900,
     -500,
     0,
     900,
     {},
     false},
    {"CashEarned", &TD_Manager::Add_Save_CurrentCash, TD_Shop_ItemType::Dollar, 300, 900, 250, 550, 1150, {}, true},
    {"DiamondsEarned", &TD_Manager::Add_Save_CurrentDiamond, TD_Shop_ItemType::Diamond, 2, 2, 1, 3, 3, {}, true},
    {"FruitsEarned", &TD_Manager::Add_Save_CurrentFruits, TD_Shop_ItemType::Fruits, 0, 0, 3, 3, 3, {1, 0, 0}, true},
    {"FruitsSpent", &TD_Manager::Add_Save_CurrentFruits, TD_Shop_ItemType::Fruits, 5, 8, -2, 3, 8, {}, false},
    {"LuckySevensEarned", &TD_Manager::Add_Save_CurrentSSS, TD_Shop_ItemType::Lucky777, 1, 4, 2, 3, 6, {0, 1, 0}, true},
    {"StarCoinsEarned",
     &TD_Manager::Add_Save_CurrentStarCoin,
     TD_Shop_ItemType::StarCoin,
     5,
     5,
     10,
     15,
     15,
     {0, 0, 1},
     true},
    {"ZeroChangesNothing", &TD_Manager::Add_Save_CurrentStarCoin, TD_Shop_ItemType::StarCoin, 5, 5, 0, 5, 5, {}, false},
    {"TotalStopsAtTheTopInsteadOfWrapping",
     &TD_Manager::Add_Save_CurrentDiamond,
     TD_Shop_ItemType::Diamond,
     10,
     INT_MAX - 1,
     5,
     15,
     INT_MAX,
     {},
     true},
};

// Each row runs in its own fixture, and expectCollected relies on that: it gives the counters'
// full value, not a difference.
class TokenAdder : public EconomyFixture, public ::testing::WithParamInterface<TokenCase> {};

TEST_P(TokenAdder, MovesCurrentTotalCountersAndEffect) {
  const TokenCase& c = GetParam();
  // Seeding goes straight to the store, because the adder would count a collection and start the
  // effect before the call under test.
  TD_SaveManager::Set_Token_Num(c.token, false, c.current);
  TD_SaveManager::Set_Token_Num(c.token, true, c.total);

  (Manager().*c.add)(c.value);

  EXPECT_EQ(TD_SaveManager::Get_Token_Num(c.token, false), c.expectCurrent);
  EXPECT_EQ(TD_SaveManager::Get_Token_Num(c.token, true), c.expectTotal);
  // All three counters are read for each row, so a gain that raised another token's counter fails
  // too. Cash and diamonds raise none of them.
  EXPECT_EQ(TD_SaveManager::GetFruitsTimes(), c.expectCollected.fruits);
  EXPECT_EQ(TD_SaveManager::Get777Times(), c.expectCollected.sevens);
  EXPECT_EQ(TD_SaveManager::GetStarcoinTimes(), c.expectCollected.starCoins);
  // Both questions are needed. With one side playing, the first is false and the second true, so a
  // half-started effect fails whichever value the row expects.
  EXPECT_EQ(EveryEffectPlaying(), c.expectEffect);
  EXPECT_EQ(AnyEffectPlaying(), c.expectEffect);
}

// The row name becomes part of the test name, so it must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Tokens, TokenAdder, ::testing::ValuesIn(kTokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

class Tokens : public EconomyFixture {};

// The current count goes 3, 43, 33, while the total stops at 43 because the spend does not lower
// it. Two gains give two collections, and the spend adds none.
TEST_F(Tokens, EachGainCountsOneCollectionWhateverItsSize) {
  Manager().Add_Save_CurrentFruits(3);
  Manager().Add_Save_CurrentFruits(40);
  Manager().Add_Save_CurrentFruits(-10);
  EXPECT_EQ(TD_SaveManager::GetFruitsTimes(), 2);
  EXPECT_EQ(Manager().Get_Save_CurrentFruits(), 33);
  EXPECT_EQ(Manager().Get_Save_TotalFruits(), 43);
}

TEST_F(Tokens, AGainIsOneFlushOfTheCurrentTheTotalAndTheCollectionCounter) {
  auto& store = dynamic_cast<engine::MemorySettingsStore&>(world_->store());
  // Taken just before the gain, so that flushes made during the launch do not enter the count.
  const int flushes = store.flushCount();
  Manager().Add_Save_CurrentFruits(3);
  // One flush: a kill can only keep all three writes or none of them.
  EXPECT_EQ(store.flushCount(), flushes + 1);
  // Reads what was flushed rather than the getters. A key missing from the flush makes at() throw,
  // which also fails the test.
  EXPECT_EQ(store.flushed().at("TD_CurrentFruits"), engine::SettingsStore::Value(3));
  EXPECT_EQ(store.flushed().at("TD_TotalFruits"), engine::SettingsStore::Value(3));
  EXPECT_EQ(store.flushed().at("TD_GetFruitsTimes"), engine::SettingsStore::Value(1));
}

// ---- single balances: gold, red diamonds and the two tickets --------------------

using Reader = int32_t (*)();
using Writer = void (*)(int32_t);

// One adder call on a balance that has no total beside it. read and write must reach the same
// balance that add changes.
struct BalanceCase {
  const char* name;
  void (TD_Manager::*add)(int32_t);
  Reader read;
  Writer write;
  int32_t start;
  int32_t value;
  int32_t expect;
  bool expectEffect;
  Reader plays;  // the play counter a spent ticket raises, or null
  // Checked only when plays is set. Rows that earn tickets expect 0 here, which shows that a gain
  // is not a play.
  int32_t expectPlays;
};

// Failure messages and test lists name the case, not its bytes.
void PrintTo(const BalanceCase& c, std::ostream* os) { *os << c.name; }

// Each lambda picks the reading or the writing call of a shared name. Having no captures, it
// converts to the plain function pointer types above.
const Reader kGold = [] { return TD_SaveManager::Gold(); };
const Writer kSetGold = [](int32_t v) { TD_SaveManager::Gold(v); };
const Reader kRed = [] { return TD_SaveManager::RedDiamond(); };
const Writer kSetRed = [](int32_t v) { TD_SaveManager::RedDiamond(v); };
const Reader kScratch = [] { return TD_SaveManager::ScratchTickets(); };
const Writer kSetScratch = [](int32_t v) { TD_SaveManager::ScratchTickets(v); };
const Reader kScratchPlays = [] { return TD_SaveManager::ScratchTotalPlayTimes(); };
const Reader kWheel = [] { return TD_SaveManager::WheelTickets(); };
const Writer kSetWheel = [](int32_t v) { TD_SaveManager::WheelTickets(v); };
const Reader kWheelPlays = [] { return TD_SaveManager::WheelTotalPlayTimes(); };

// Plays follow the amount asked for, not the amount taken: spending 5 wheel tickets with 2 held
// leaves 0 and still counts 5 plays. Gold that reaches INT_MAX is still a gain, so the effect
// plays although only 1 of the 5 fitted.
const BalanceCase kBalanceCases[] = {
    {"GoldSpentBeyondTheBalance", &TD_Manager::Add_Save_Gold, kGold, kSetGold, 30, -50, 0, false, nullptr, 0},
    {"GoldWithZero", &TD_Manager::Add_Save_Gold, kGold, kSetGold, 30, 0, 30, false, nullptr, 0},
    {"GoldEarned", &TD_Manager::Add_Save_Gold, kGold, kSetGold, 30, 100, 130, true, nullptr, 0},
    {"GoldStopsAtTheTop", &TD_Manager::Add_Save_Gold, kGold, kSetGold, INT_MAX - 1, 5, INT_MAX, true, nullptr, 0},
    {"RedDiamondsSpent", &TD_Manager::Add_Save_RedDiamond, kRed, kSetRed, 2, -5, 0, false, nullptr, 0},
    {"RedDiamondsEarned", &TD_Manager::Add_Save_RedDiamond, kRed, kSetRed, 2, 3, 5, true, nullptr, 0},
    {"ScratchTicketSpent", &TD_Manager::Add_Save_ScratchTicket, kScratch, kSetScratch, 4, -1, 3, false, kScratchPlays,
     1},
    {"ScratchTicketsEarned", &TD_Manager::Add_Save_ScratchTicket, kScratch, kSetScratch, 4, 2, 6, true, kScratchPlays,
     0},
    {"WheelTicketsSpent", &TD_Manager::Add_Save_WheelTickets, kWheel, kSetWheel, 4, -3, 1, false, kWheelPlays, 3},
    {"WheelTicketsEarned", &TD_Manager::Add_Save_WheelTickets, kWheel, kSetWheel, 4, 5, 9, true, kWheelPlays, 0},
    {"MoreWheelTicketsSpentThanHeld", &TD_Manager::Add_Save_WheelTickets, kWheel, kSetWheel, 2, -5, 0, false,
     kWheelPlays, 5},
};

class BalanceAdder : public EconomyFixture, public ::testing::WithParamInterface<BalanceCase> {};

TEST_P(BalanceAdder, MovesTheBalancePlaysAndEffect) {
  const BalanceCase& c = GetParam();
  // The start value bypasses the adder, so neither plays nor effect can come from the setup.
  c.write(c.start);

  (Manager().*c.add)(c.value);

  EXPECT_EQ(c.read(), c.expect);
  EXPECT_EQ(EveryEffectPlaying(), c.expectEffect);
  EXPECT_EQ(AnyEffectPlaying(), c.expectEffect);
  // Gold and red diamonds have no play counter, and calling through a null pointer is undefined.
  if (c.plays) {
    EXPECT_EQ(c.plays(), c.expectPlays);
  }
}

INSTANTIATE_TEST_SUITE_P(Balances, BalanceAdder, ::testing::ValuesIn(kBalanceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- shop items -----------------------------------------------------------------

class ShopItems : public EconomyFixture {};

// Cash is stored in cents, so 1234 reads as 12.34, while the other kinds show the plain count.
// Lucky777 is left unset and shows 0. TypeNum and the raw value 9 must give empty text, not a
// number.
TEST_F(ShopItems, ShowCashAsCurrencyAndCountsInDecimal) {
  TD_SaveManager::Set_Token_Num(TD_Shop_ItemType::Dollar, false, 1234);
  TD_SaveManager::Set_Token_Num(TD_Shop_ItemType::Diamond, false, 7);
  TD_SaveManager::Set_Token_Num(TD_Shop_ItemType::Fruits, false, 3);
  TD_SaveManager::Set_Token_Num(TD_Shop_ItemType::StarCoin, false, 45);
  TD_SaveManager::Set_Token_Num(TD_Shop_ItemType::StarCoin, true, 99);  // the total is never shown
  const struct {
    TD_Shop_ItemType kind;
    const char* expect;
  } cases[] = {
      {TD_Shop_ItemType::Dollar, "12.34"},    {TD_Shop_ItemType::Diamond, "7"},   {TD_Shop_ItemType::Fruits, "3"},
      {TD_Shop_ItemType::Lucky777, "0"},      {TD_Shop_ItemType::StarCoin, "45"}, {TD_Shop_ItemType::TypeNum, ""},
      {static_cast<TD_Shop_ItemType>(9), ""},
  };
  for (const auto& c : cases) {
    // All rows share one check, so the trace is what tells which kind failed.
    SCOPED_TRACE(Tandory::EnumNameOrNumber(c.kind));
    EXPECT_EQ(Manager().Get_Save_ShopItems(c.kind), c.expect);
  }
}

// Five dollars are stored as 500 cents. The rows share one world, but each kind occurs once, so
// the current count and the total both start from zero and end equal.
TEST_F(ShopItems, AddWholeDollarsAsCentsAndCountsAsThemselves) {
  const struct {
    TD_Shop_ItemType kind;
    int32_t value;
    int32_t expect;
  } cases[] = {
      {TD_Shop_ItemType::Dollar, 5, 500}, {TD_Shop_ItemType::Diamond, 2, 2},  {TD_Shop_ItemType::Fruits, 3, 3},
      {TD_Shop_ItemType::Lucky777, 1, 1}, {TD_Shop_ItemType::StarCoin, 4, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Tandory::EnumNameOrNumber(c.kind));
    Manager().Add_Save_ShopItems(c.kind, c.value);
    EXPECT_EQ(TD_SaveManager::Get_Token_Num(c.kind, false), c.expect);
    EXPECT_EQ(TD_SaveManager::Get_Token_Num(c.kind, true), c.expect);
  }
  // One call is one collection whatever the amount, so 3 fruits and 4 star coins each read 1.
  EXPECT_EQ(TD_SaveManager::GetFruitsTimes(), 1);
  EXPECT_EQ(TD_SaveManager::Get777Times(), 1);
  EXPECT_EQ(TD_SaveManager::GetStarcoinTimes(), 1);
}

TEST_F(ShopItems, OfNoKindChangeNothing) {
  Manager().Add_Save_ShopItems(TD_Shop_ItemType::TypeNum, 5);
  // TypeNum is the end of the range as well as the value passed in, so the loop visits each kind
  // below it.
  for (int kind = 0; kind < static_cast<int>(TD_Shop_ItemType::TypeNum); ++kind) {
    EXPECT_EQ(TD_SaveManager::Get_Token_Num(static_cast<TD_Shop_ItemType>(kind), false), 0);
    EXPECT_EQ(TD_SaveManager::Get_Token_Num(static_cast<TD_Shop_ItemType>(kind), true), 0);
  }
  EXPECT_FALSE(AnyEffectPlaying());
}

// INT_MAX / 10 is 214748364 dollars, or 21474836400 cents, about ten times what int32_t holds. The
// product has to be limited before it is narrowed, or the balance would wrap.
TEST_F(ShopItems, DollarsBeyondTheCentRangeStopAtTheTop) {
  Manager().Add_Save_ShopItems(TD_Shop_ItemType::Dollar, INT_MAX / 10);
  EXPECT_EQ(Manager().Get_Save_CurrentCash(), INT_MAX);
}

// ---- the effect itself ------------------------------------------------------------

class CelebrationEffect : public EconomyFixture {};

TEST_F(CelebrationEffect, PlaysBothSidesWithTheirChildrenAndEnds) {
  // The fixture's helpers leave out a missing side and would judge the other one alone, so both
  // sides are required first.
  ASSERT_NE(Manager().ps_effectL, nullptr);
  ASSERT_NE(Manager().ps_effectR, nullptr);
  ASSERT_EQ(Effects().size(), 4u);  // each side has a child effect
  EXPECT_FALSE(AnyEffectPlaying());

  Manager().Play_Effect();
  EXPECT_TRUE(EveryEffectPlaying());

  Frames(180);  // three seconds: longer than either effect
  EXPECT_FALSE(AnyEffectPlaying());
  // The effects have run out by now, so this shows that a gain can start them a second time.
  Manager().Add_Save_RedDiamond(1);
  EXPECT_TRUE(EveryEffectPlaying());
}

}  // namespace
