/*
 * Drives the running game world through the menu buttons that lead to the dice board, checking
 * first the open board and its menu icons, then the state after the back button.
 */
#include "DiceFixture.h"

namespace {

class DiceMenuTest : public DiceFixture {};

// The dice button inside, and both slots-out entries outside, open the board.
TEST_F(DiceMenuTest, TheDiceButtonAndBothSlotsOutEntriesOpenTheBoardAndBackClosesIt) {
  struct Entry {
    const char* name;
    bool fromInside;
    // A pointer to member rather than a button pointer: Relaunch rebuilds the world for each
    // entry, so the button is looked up on the current menu at the moment of the tap.
    engine::Button* Tandory::UI::TD_MenuPanel::*button;
  };
  const std::vector<Entry> entries = {
      {"btn_Dice", true, &Tandory::UI::TD_MenuPanel::btn_Dice},
      {"btn_SlotsOut", false, &Tandory::UI::TD_MenuPanel::btn_SlotsOut},
      {"btn_SlotsOut2", false, &Tandory::UI::TD_MenuPanel::btn_SlotsOut2},
  };
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.name);
    Relaunch();
    RunFor(1.0f);  // the menu has slid in
    if (e.fromInside) Menu().SetTDButtonState(true);
    Frames(2);
    Tap(*(Menu().*e.button));
    SettleQueue();
    ASSERT_NE(UI().Current_GamePanel, nullptr) << LogText();
    EXPECT_EQ(UI().Current_GamePanel->gameObject().name(), "TD_GamePanel_Dice");
    EXPECT_EQ(UI().Current_GamePanel->canvasGroup->alpha, 1.0f);
    EXPECT_TRUE(Menu().isInTD);
    EXPECT_EQ(SpriteOf(Menu().img_SpecialToken), "TD_Sprite_Menu_DiceToken");
    EXPECT_EQ(SpriteOf(Menu().img_dicebutton), "TD_Sprite_Menu_DiceOn");

    Tap(*Menu().btn_Back);
    Frames(2);
    EXPECT_EQ(UI().Current_GamePanel, nullptr);
    EXPECT_FALSE(Menu().isInTD);
    // Current_GamePanel is already null here, but the panel can still be fetched through B().
    EXPECT_EQ(B().canvasGroup->alpha, 0.0f);
  }
}

}  // namespace
