/*
 * Plays the dice board through the shared fixture and checks what each roll leaves in the save,
 * the manager, the sprites and the pop on top. A test usually writes saved values first, opens the
 * board, replaces its random bricks with chosen ones, then rolls and lets the queue settle. Tests
 * of the draw itself call RandomStep repeatedly, which picks a step without walking the token.
 * Brick 0 is the start and bricks 1 to 25 form the lap, so positions wrap modulo 26. Where the
 * outcome is random, the bricks, caps or weights are arranged so that few results remain.
 */
#include <map>
#include <set>

#include "DiceFixture.h"
#include "Tandory/TD_ConfigReader.h"
#include "Tandory/TD_RewardPanelType.h"
#include "Tandory/TD_RewardType.h"
#include "Tandory/TD_Shop_ItemType.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/WallClock.h"

namespace {

using Tandory::TD_RewardPanelType;
using Tandory::TD_RewardType;

// Adds nothing to the fixture and only gives these tests a suite name of their own.
class DiceBoardTest : public DiceFixture {};

TEST_F(DiceBoardTest, ANewBoardHasTheConfiguredCountsOfEachKindAndIsStored) {
  Board& b = OpenBoard();
  // A deal is random, so one good board proves little; the ranges must hold for each of twenty
  // deals in a row.
  for (int deal = 0; deal < 20; ++deal) {
    b.RandomBrickReward();
    std::map<Brick, int> counts;
    // Starts at 1 because the start brick is Empty by rule and belongs to no configured count.
    for (int i = 1; i < Board::BrickCount; ++i) ++counts[b.brick_reward[i]];
    EXPECT_EQ(b.brick_reward[0], Brick::Empty);
    for (Brick kind : {Brick::Gold, Brick::Cash, Brick::Slots, Brick::Scratch, Brick::StarCoin}) {
      const auto& row = b.dic_DiceConfig.at(static_cast<int>(kind));
      // The range is half open: with a minimum of 2 and a maximum of 5 a kind may appear 2, 3 or 4
      // times. A kind missing from the board reads as 0 from the map, so it is still held to its
      // minimum.
      EXPECT_GE(counts[kind], row.minRandomNum) << Tandory::GameConfig::Name(kind);
      EXPECT_LT(counts[kind], row.maxRandomNum) << Tandory::GameConfig::Name(kind);
    }
    std::vector<int32_t> shown;
    for (Brick kind : b.brick_reward) shown.push_back(static_cast<int32_t>(kind));
    // The saved list includes the start and keeps brick order, so position i in the save is brick
    // i.
    EXPECT_EQ(Save::DiceRewardEveryBrick(), shown);
  }
}

TEST_F(DiceBoardTest, PassedBricksLookOldAndTheOthersShowTheirKind) {
  // Written before the board opens, so that opening it has to place the token and age the bricks
  // from the save.
  Save::DiceCurrentStep(5);
  Board& b = OpenBoard();
  for (int i = 1; i < Board::BrickCount; ++i) {
    // The brick under the token counts as passed: with step 5, bricks 1 to 5 look old and brick 6
    // is the first to show its kind.
    const engine::Sprite* expected = i <= 5 ? b.sp_oldbrick : b.sp_BrickTypes[static_cast<int>(b.brick_reward[i])];
    EXPECT_EQ(b.img_Bricks[i]->sprite, expected) << "brick " << i;
  }
  EXPECT_EQ(b.trans_CurrentStep->localPosition().x, b.BrickPosition(5).x);
  EXPECT_EQ(b.trans_CurrentStep->localPosition().y, b.BrickPosition(5).y);
}

// Every brick ahead is of one kind, so the roll lands on that kind.
struct Landing {
  Tandory::UI::TD_GamePanel_Dice::BrickType kind;
  std::string pop;  // what opens; "(none)" for nothing
  TD_RewardType reward;
  TD_RewardPanelType style;
};

TEST_F(DiceBoardTest, EachLandingPaysThroughItsOwnPath) {
  const std::vector<Landing> cases = {
      {Brick::Gold, "TD_PopPanel_Reward", TD_RewardType::Gold, TD_RewardPanelType::AdRandom},
      {Brick::Cash, "TD_PopPanel_CashReward", TD_RewardType::Cash, TD_RewardPanelType::AdRandom},
      {Brick::Slots, "TD_PopPanel_DiceSlots", TD_RewardType::Gold, TD_RewardPanelType::AdRandom},
      {Brick::Scratch, "TD_PopPanel_Reward", TD_RewardType::ScratchTicket, TD_RewardPanelType::AdDouble},
      {Brick::StarCoin, "TD_PopPanel_Reward", TD_RewardType::StarCoin, TD_RewardPanelType::AdRandom},
      {Brick::Empty, "(none)", TD_RewardType::Gold, TD_RewardPanelType::AdRandom},
  };
  for (const Landing& c : cases) {
    SCOPED_TRACE(std::string(Tandory::GameConfig::Name(c.kind)));
    // A fresh launch for each kind keeps the pops, tokens and position of one case out of the
    // next.
    Relaunch();
    // An armed gift is paid on an empty brick and would open a pop where the Empty case expects
    // none.
    Manager().hasGift = false;
    OpenBoard();
    SetBoardAll(c.kind);
    const int32_t energy = Manager().Get_Save_DiceLife();
    ASSERT_TRUE(Roll()) << LogText();
    SettleQueue();
    const int32_t step = Save::DiceCurrentStep();
    EXPECT_GE(step, 1);
    EXPECT_LE(step, 6);
    // The token left from brick 0, so its new position is also the number thrown. The faces are
    // stored from 0: a throw of 4 shows sprite 3.
    EXPECT_EQ(B().img_Dice->sprite, B().sp_DiceResults[step - 1]);
    EXPECT_EQ(B().img_Bricks[step]->sprite, B().sp_oldbrick);
    EXPECT_EQ(Manager().Get_Save_DiceLife(), energy - 1);
    EXPECT_EQ(Top(), c.pop);
    // Scratch and StarCoin bricks leave exactly one unit and their panel style in the manager.
    // Slots and Empty are judged by the pop alone.
    if (c.kind == Brick::Scratch || c.kind == Brick::StarCoin) {
      EXPECT_EQ(Manager().RewardType, c.reward);
      EXPECT_EQ(Manager().RewardPanelType, c.style);
      EXPECT_EQ(Manager().RewardNum, 1);
    }
    if (c.kind == Brick::Gold || c.kind == Brick::Cash) {
      EXPECT_EQ(Manager().RewardType, c.reward);
    }
  }
}

TEST_F(DiceBoardTest, APressDuringARollTakesNothing) {
  Board& b = OpenBoard();
  SetBoardAll(Brick::Empty);
  const int32_t energy = Manager().Get_Save_DiceLife();
  const int32_t plays = Save::DiceTotalPlayTimes();
  Tap(*b.btn_Roll);
  // The result is already fixed when the press returns, before the die animation ends. Keeping it
  // here lets the last check show that later presses did not draw again.
  const int32_t step = b.nextStep;
  // All of them while the die rolls.
  for (int press = 0; press < 4; ++press) {
    RunFor(0.15f);
    Tap(*b.btn_Roll);
  }
  // The manager allows a change of game again only once the roll is over, so this flag marks its
  // end.
  ASSERT_TRUE(RunUntil([&] { return Manager().canChangeGame; }, 6.0f));
  EXPECT_EQ(Manager().Get_Save_DiceLife(), energy - 1);
  EXPECT_EQ(Save::DiceTotalPlayTimes(), plays + 1);
  EXPECT_EQ(Save::DiceCurrentStep(), step);
}

// Only brick 2 can be drawn (the cash bricks round it are capped), so the token makes two hops along the bottom row.
TEST_F(DiceBoardTest, TheTokenHopsBrickByBrickRisingAboutFiftyUnitsAtEachHopsMiddle) {
  Board& b = OpenBoard();
  std::vector<Brick> bricks(Board::LastBrick, Brick::Cash);
  // The list begins with brick 1, so index 1 is brick 2.
  bricks[1] = Brick::Gold;
  SetBoard(bricks);
  // Puts the player exactly at the cash cap, which takes bricks 1 and 3 to 6 out of the draw and
  // leaves brick 2.
  Save::Set_Token_Num(TD_Shop_ItemType::Dollar, true,
                      b.dic_DiceConfig.at(static_cast<int>(Brick::Cash)).maxCanGetValue);
  const float ground = b.BrickPosition(0).y;
  float highest = ground;
  int walkingFrames = 0;
  Tap(*b.btn_Roll);
  ASSERT_EQ(b.nextStep, 2);
  while (!Manager().canChangeGame && walkingFrames < 600) {
    Frames(1);
    const engine::Vector3 at = b.trans_CurrentStep->localPosition();
    highest = std::max(highest, at.y);
    // Frames count only once the token has left the x of the start, which keeps the time of the
    // rolling die out of the walking time.
    if (at.x != b.BrickPosition(0).x) ++walkingFrames;
  }
  // The height is sampled once per frame, so the highest sample may miss the true peak slightly;
  // hence the tolerance.
  EXPECT_NEAR(highest - ground, 50.0f, 4.0f);
  EXPECT_NEAR(walkingFrames * kDt, 0.5f, 0.05f) << "two hops of a quarter second";
  EXPECT_EQ(b.trans_CurrentStep->localPosition().x, b.BrickPosition(2).x);
  EXPECT_EQ(b.trans_CurrentStep->localPosition().y, ground);
  EXPECT_EQ(Save::DiceCurrentStep(), 2);
}

// Bricks 1..5 of the capped kind and a gold one at 6: past its cap the kind is never drawn.
TEST_F(DiceBoardTest, CashAndStarCoinBricksLeaveTheDrawAtTheirCaps) {
  for (Brick capped : {Brick::Cash, Brick::StarCoin}) {
    SCOPED_TRACE(std::string(Tandory::GameConfig::Name(capped)));
    Relaunch();
    Board& b = OpenBoard();
    std::vector<Brick> bricks(Board::LastBrick, Brick::Empty);
    for (int i = 0; i < 5; ++i) bricks[i] = capped;
    bricks[5] = Brick::Gold;
    SetBoard(bricks);
    // The cap is compared with what the player owns, and cash is held under the shop's Dollar
    // token, so the brick kind has to be mapped to it.
    const auto token = capped == Brick::Cash ? TD_Shop_ItemType::Dollar : TD_Shop_ItemType::StarCoin;
    const int32_t cap = b.dic_DiceConfig.at(static_cast<int>(capped)).maxCanGetValue;

    // One below the cap is the last amount at which the kind may be drawn; the second half sets
    // the cap itself, where it must be gone. Together they pin the limit to the exact unit.
    Save::Set_Token_Num(token, true, cap - 1);
    std::set<Brick> below;
    for (int draw = 0; draw < 60; ++draw) {
      b.RandomStep();
      below.insert(b._moveOverReward);
    }
    EXPECT_TRUE(below.count(capped)) << "below its cap the kind can be drawn";

    Save::Set_Token_Num(token, true, cap);
    for (int draw = 0; draw < 60; ++draw) {
      // With bricks 1 to 5 capped, brick 6 is the only candidate from the start, so every draw
      // must give the same step.
      ASSERT_EQ(b.RandomStep(), 6);
      ASSERT_EQ(b._moveOverReward, Brick::Gold);
    }
  }
}

// Live tuning replaces the manager's configuration while the board is open:
// the board's next roll follows the brick rows taken, not the ones it read when
// it was made. Here the rows taken cap cash bricks below what the player has.
TEST_F(DiceBoardTest, ARollAfterAConfigurationWasTakenFollowsItsBrickRows) {
  Board& b = OpenBoard();
  SetBoard({Brick::Gold, Brick::Cash, Brick::Gold, Brick::Cash, Brick::Gold, Brick::Cash});
  // 100 has to lie below the shipped cap and above the 50 set later, so the same holdings allow
  // cash bricks first and rule them out afterwards.
  Save::Set_Token_Num(TD_Shop_ItemType::Dollar, true, 100);
  std::set<Brick> before;
  for (int draw = 0; draw < 100; ++draw) {
    b.RandomStep();
    before.insert(b._moveOverReward);
  }
  ASSERT_TRUE(before.count(Brick::Cash)) << "below the shipped cap, cash bricks are landed on";

  nlohmann::json config;
  std::ifstream(std::string(TANDORY_ASSETS) + "/TD_ConfigAssets/TD_Config.json") >> config;
  for (auto& row : config["TD_Dice_BricksConfigs"])
    if (row["brickType"] == "Cash") row["maxCanGetValue"] = 50;
  Tandory::GameConfig::TD_ConfigReadResult read = Tandory::GameConfig::TD_ConfigReader::FromText(config.dump());
  // Both parts matter: the configuration is dereferenced on the next line, and a reported problem
  // would mean the edited rows may not be what the board gets.
  ASSERT_TRUE(read.config && read.problems.empty());
  Manager().TakeConfig(std::move(*read.config));
  for (int draw = 0; draw < 100; ++draw) {
    b.RandomStep();
    ASSERT_EQ(b._moveOverReward, Brick::Gold) << "draw " << draw;
  }
}

TEST_F(DiceBoardTest, TheCandidatesAreTheBricksAheadAndTheStartNearTheEnd) {
  struct Window {
    int32_t from;
    std::set<int32_t> reachable;  // bricks, 0 for the start
  };
  // A throw reaches at most six ahead. From 19 that ends at brick 25; from 20 the sixth is (20 +
  // 6) % 26 = 0, the start. From 25 nothing lies beyond the start, so 1 is the only step.
  const std::vector<Window> cases = {
      {0, {1, 2, 3, 4, 5, 6}}, {19, {20, 21, 22, 23, 24, 25}}, {20, {21, 22, 23, 24, 25, 0}}, {25, {0}}};
  Board& b = OpenBoard();
  SetBoardAll(Brick::Gold);
  // Gold and Empty weigh the same here, so both are drawn often.
  for (const Window& w : cases) {
    Save::DiceCurrentStep(w.from);
    std::set<int32_t> reached;
    // With six equally weighted candidates, 300 draws give each about 50 hits, so a candidate
    // missing from the set means it was not offered.
    for (int draw = 0; draw < 300; ++draw) reached.insert((w.from + b.RandomStep()) % Board::BrickCount);
    EXPECT_EQ(reached, w.reachable) << "from brick " << w.from;
  }
}

TEST_F(DiceBoardTest, ALapEndsOnTheStartWithANewBoardAndBackground) {
  struct Lap {
    int32_t extrasLeft;
    bool giftQueued;  // else the rate-us pop opens at once
  };
  for (const Lap& c : {Lap{5, true}, Lap{0, false}}) {
    SCOPED_TRACE("extras left " + std::to_string(c.extrasLeft));
    Relaunch();
    Save::TodayExtraRewardTimes(c.extrasLeft);
    // From the last brick the only possible step is onto the start, so a single roll completes the
    // lap.
    Save::DiceCurrentStep(25);
    Board& b = OpenBoard();
    const int32_t bg = Save::CurrentBgIndex();
    SetBoardAll(Brick::Gold);
    ASSERT_TRUE(Roll()) << LogText();
    SettleQueue();
    EXPECT_EQ(Save::DiceCurrentStep(), 0);
    // Four backgrounds take turns, and index 3 goes back to 0.
    EXPECT_EQ(Save::CurrentBgIndex(), (bg + 1) % 4);
    EXPECT_EQ(b.trans_CurrentStep->localPosition().x, b.BrickPosition(0).x);
    EXPECT_EQ(b.trans_CurrentStep->localPosition().y, b.BrickPosition(0).y);
    // Dealt anew: the all-gold board is gone and nothing looks passed.
    EXPECT_NE(std::count(b.brick_reward.begin(), b.brick_reward.end(), Brick::Gold), Board::LastBrick);
    for (int i = 1; i < Board::BrickCount; ++i) EXPECT_NE(b.img_Bricks[i]->sprite, b.sp_oldbrick) << i;
    // With extras left, the gift is shown first and the rate-us request stays pending in
    // willRateus. Without them the rate-us pop opens and the flag is already cleared.
    if (c.giftQueued) {
      EXPECT_EQ(Top(), "TD_PopPanel_Gift");
      EXPECT_TRUE(Manager().willRateus);
    } else {
      EXPECT_EQ(Top(), "TD_PopPanel_Rateus");
      EXPECT_FALSE(Manager().willRateus);
    }
  }
}

TEST_F(DiceBoardTest, TheGiftIsArmedByTheRollAfterItsCounterReachedZeroAndPaidOnItsEmptyBrick) {
  // The first roll takes the counter from 1 to 0 and does no more. The second finds 0, arms the
  // gift, pays it on the empty brick and starts a new count.
  Save::DiceNextGiftTime(1);
  OpenBoard();
  SetBoardAll(Brick::Empty);
  ASSERT_TRUE(Roll());
  SettleQueue();
  EXPECT_EQ(Save::DiceNextGiftTime(), 0);
  EXPECT_FALSE(Manager().hasGift) << "not armed by the roll that counted down";
  EXPECT_EQ(Top(), "(none)");

  ASSERT_TRUE(Roll());
  SettleQueue();
  EXPECT_FALSE(Manager().hasGift) << "paid on this roll's empty brick";
  EXPECT_EQ(Top(), "TD_PopPanel_Gift");
  // The roll that reloads the counter also counts as the first one toward the next gift, hence one
  // less than the configured step.
  EXPECT_EQ(Save::DiceNextGiftTime(), Manager().Get_Config_NextGiftStep() - 1);
}

TEST_F(DiceBoardTest, TheGiftTextCountsRollsOrTheTimeToMidnight) {
  Save::DiceNextGiftTime(3);
  Board& b = OpenBoard();
  EXPECT_EQ(b.text_GiftNum->text, "Next in <color=#7CFFBB>3</color> rolls");
  EXPECT_EQ(b.text_RollNum->text, "20 / 20");
  Manager().Add_Save_DiceLife(-3);
  EXPECT_EQ(b.text_RollNum->text, "17 / 20") << "every change of energy refreshes the board";
  Save::TodayExtraRewardTimes(0);
  // Setting the saved value alone does not redraw the text, so the refresh is asked for here; with
  // no extras left it changes from rolls to time.
  b.UpdateDiceLifeAndGiftStepText();
  // The clock started at 10:00:00 and a few frames have run.
  EXPECT_EQ(b.text_GiftNum->text, "After 13:59:59");
  RunFor(2.0f);
  EXPECT_EQ(b.text_GiftNum->text, "After 13:59:57");

  struct Clock {
    int h, m, s;
    const char* text;
  };
  // The countdown runs to 23:59:59 and not to midnight, so 10:00:00 gives 13:59:59 and the last
  // second of the day gives zero. For 13:50:09 the difference is 10:09:50.
  for (const Clock& c : {Clock{10, 0, 0, "13:59:59"}, Clock{0, 0, 0, "23:59:59"}, Clock{23, 59, 59, "00:00:00"},
                         Clock{13, 50, 9, "10:09:50"}})
    EXPECT_EQ(Board::GetStringTime(*engine::DateTime::Create(2026, 3, 1, c.h, c.m, c.s)), c.text);
}

TEST_F(DiceBoardTest, WithNoEnergyARollAsksToBuyEnergyAndTakesNothing) {
  Board& b = OpenBoard();
  Save::DiceLife(0);
  const int32_t plays = Save::DiceTotalPlayTimes();
  const int32_t step = Save::DiceCurrentStep();
  Tap(*b.btn_Roll);
  SettleQueue();
  EXPECT_EQ(Top(), "TD_PopPanel_DiceBuyEnergy");
  // A refused roll must leave the manager free, or the player could not leave the board after
  // closing the offer.
  EXPECT_TRUE(Manager().canChangeGame);
  EXPECT_EQ(Save::DiceLife(), 0);
  EXPECT_EQ(Save::DiceTotalPlayTimes(), plays);
  EXPECT_EQ(Save::DiceCurrentStep(), step);
}

TEST_F(DiceBoardTest, EnergyComesBackAfterTheCarriedSecondsThenEveryMinuteAlsoWhileHidden) {
  Save::DiceLife(5);
  // 45 s of the current minute have passed: the first unit is 15 s away.
  Save::LastRevertEnergyDate(engine::Context::Current().clock->Now().AddSeconds(-45));
  Board& b = OpenBoard();
  // Stops 1.5 s short of the 15 s still owed, so a unit granted too early is caught; the next run
  // completes them.
  RunFor(13.5f);
  EXPECT_EQ(Save::DiceLife(), 5);
  RunFor(1.5f);
  EXPECT_EQ(Save::DiceLife(), 6);
  EXPECT_EQ(b.text_RollNum->text, "6 / 20");
  // Now 73.5 s in: the second unit is due at 15 + 60 = 75 s, a full minute after the first and not
  // after the board opened.
  RunFor(58.5f);
  EXPECT_EQ(Save::DiceLife(), 6);
  RunFor(1.5f);
  EXPECT_EQ(Save::DiceLife(), 7);

  UI().CloseCurrentGamePanel();
  RunFor(61.0f);
  EXPECT_EQ(Save::DiceLife(), 8) << "the clock runs on while the board is hidden";
}

TEST_F(DiceBoardTest, AfterARelaunchTheEnergyEarnedWhileAwayIsThere) {
  // A data directory of its own lets the save outlive the relaunch below, which is what the test
  // is about.
  options_.dataDir = PerTestDir("dice-data");
  Relaunch();
  Save::DiceLife(3);
  Save::LastRevertEnergyDate(engine::Context::Current().clock->Now());
  // Forces the values to storage before the relaunch, which has to read them back.
  engine::Context::Current().store->Flush();
  // Five and a half minutes later.
  options_.clock = "2026-03-01T10:05:30";
  Relaunch();
  Board& b = OpenBoard();
  // Five whole minutes add five units to the saved 3, and the remaining 30 s are carried over.
  EXPECT_EQ(Save::DiceLife(), 8);
  EXPECT_EQ(b.text_RollNum->text, "8 / 20");
  // The carried 30 s plus 28 s make 58, just short of a unit; four more seconds pass the minute.
  RunFor(28.0f);
  EXPECT_EQ(Save::DiceLife(), 8);
  RunFor(4.0f);
  EXPECT_EQ(Save::DiceLife(), 9) << "the half minute already earned counts toward the next unit";
}

TEST_F(DiceBoardTest, WithNoWeightForTheStartARollFromTheLastBrickLogsAndTheTokenStays) {
  // The start takes its weight from the Empty row. From brick 25 it is the only candidate, so a
  // weight of 0 leaves the draw nothing to choose.
  UseConfig([](nlohmann::json& c) {
    for (auto& row : c["TD_Dice_BricksConfigs"])
      if (row["brickType"] == "Empty") row["weight"] = 0;
  });
  Relaunch();
  Save::DiceCurrentStep(25);
  Board& b = OpenBoard();
  const engine::Vector3 at = b.trans_CurrentStep->localPosition();
  const engine::Sprite* face = b.img_Dice->sprite;
  // The failed draw must still finish the roll and release the board; otherwise one bad
  // configuration row would lock the game.
  ASSERT_TRUE(Roll()) << "the board takes presses again after the roll";
  EXPECT_EQ(Count("Random TD_DiceStep Error : step is zero."), 1);
  EXPECT_EQ(b.nextStep, 0);
  EXPECT_EQ(Save::DiceCurrentStep(), 25);
  EXPECT_EQ(b.trans_CurrentStep->localPosition().x, at.x);
  EXPECT_EQ(b.trans_CurrentStep->localPosition().y, at.y);
  EXPECT_EQ(b.img_Dice->sprite, face) << "no result face";
  EXPECT_EQ(Top(), "(none)");
}

}  // namespace
