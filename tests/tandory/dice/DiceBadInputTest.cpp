/*
 * Opens the dice board on damaged saved data and on a configuration without brick rows, and checks
 * that play goes on. Each case writes its damage to the settings store first and opens the board
 * afterwards, since opening is what reads and repairs it. The log must then hold the expected line
 * once, and unrelated saved values must be unchanged.
 */
#include "DiceFixture.h"
#include "engine/store/SettingsStore.h"

namespace {

class DiceBadInputTest : public DiceFixture {};

// Each damage logs its one line; the board still opens and nothing else stored is lost.
TEST_F(DiceBadInputTest, DamagedStoredBoardsAndStepsAreDealtAnewWithOneLine) {
  struct Damage {
    const char* what;
    const char* key;
    std::string text;  // a stored text, or
    // Used only when text is empty, so an empty stored text cannot be expressed as a case.
    int32_t number;    // a stored number when the text is empty
    const char* line;
    bool boardDealtAnew;
  };
  const std::vector<Damage> cases = {
      {"a board text of the wrong length", "TD_DiceRewardEveryBrick", "5123", 0,
       "Read TD_SaveDiceBrickReward Error : lose data.", true},
      {"a board text with a non-digit", "TD_DiceRewardEveryBrick", "51234012340123401234x12340", 0,
       "Read TD_SaveDiceBrickReward Error : lose data.", true},
      {"a digit that names no brick kind", "TD_DiceRewardEveryBrick", "51234012340123401234912340", 0,
       "Read TD_DiceBrick Error : brick type is out of range.", true},
      {"a step position out of range", "TD_DiceStep", "", 40, "Read TD_DiceStep Error : step is out of index.", false},
  };
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.what);
    Relaunch();
    // Fetched again after each Relaunch, because the current context may hold another store by
    // then.
    engine::SettingsStore& store = *engine::Context::Current().store;
    // Gold and energy are markers: a repair that wiped more than the damaged key would change
    // them.
    Save::Gold(1234);
    Save::DiceLife(7);
    if (c.text.empty())
      store.SetInt(c.key, c.number);
    else
      store.SetString(c.key, c.text);
    Board& b = OpenBoard();
    EXPECT_EQ(Count(c.line), 1) << LogText();
    EXPECT_EQ(b.brick_reward.size(), static_cast<size_t>(Board::BrickCount));
    EXPECT_EQ(b.brick_reward[0], Brick::Empty);
    if (c.boardDealtAnew) {
      ASSERT_TRUE(Save::DiceRewardEveryBrick().has_value()) << "the new board is stored";
      EXPECT_EQ(Save::DiceRewardEveryBrick()->size(), static_cast<size_t>(Board::BrickCount));
    }
    if (c.text.empty()) {
      EXPECT_EQ(Save::DiceCurrentStep(), 0);
    }
    // The token must stand where the saved step says, also after 40 was replaced by 0.
    EXPECT_EQ(b.trans_CurrentStep->localPosition().x, b.BrickPosition(Save::DiceCurrentStep()).x);
    EXPECT_EQ(Save::Gold(), 1234);
    EXPECT_EQ(Save::DiceLife(), 7);
    ASSERT_TRUE(Roll()) << "the board still plays";
  }
}

TEST_F(DiceBadInputTest, AConfigurationWithoutBrickRowsOpensAnEmptyBoardThatCannotStep) {
  UseConfig([](nlohmann::json& c) { c["TD_Dice_BricksConfigs"] = nlohmann::json::array(); });
  Relaunch();
  Save::Gold(1234);
  Board& b = OpenBoard();
  EXPECT_EQ(Count("Get TD_DiceBrickConfig Error : config has no brick rows."), 1) << LogText();
  // All bricks are Empty, the start included, so the count equals BrickCount.
  EXPECT_EQ(std::count(b.brick_reward.begin(), b.brick_reward.end(), Brick::Empty), Board::BrickCount);
  // Roll succeeds although the drawn step is zero: the board logs it, moves nothing and is ready
  // again.
  ASSERT_TRUE(Roll());
  EXPECT_EQ(Count("Random TD_DiceStep Error : step is zero."), 1);
  EXPECT_EQ(Save::DiceCurrentStep(), 0);
  EXPECT_EQ(Save::Gold(), 1234);
}

}  // namespace
