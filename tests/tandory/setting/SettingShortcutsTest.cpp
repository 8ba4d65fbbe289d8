#include <string>

#include "SettingFixture.h"

namespace {

using Tandory::Save::TD_SaveManager;

class SettingShortcutsTest : public SettingFixture {
 protected:
  struct Shortcut {
    const char* name;
    engine::Button* Setting::*button;
    const char* game;  // the game panel it opens
    int clicks;        // button sounds of the press
  };
  static constexpr Shortcut kShortcuts[] = {
      // The wheel shortcut plays the click itself and the menu's button plays it again.
      {"wheel", &Setting::btn_Wheel, "TD_GamePanel_Wheel", 2},
      // The slots shortcut goes through the menu's slots-out entries, which open the dice board.
      {"slots", &Setting::btn_Slots, "TD_GamePanel_Dice", 1},
      {"scratch", &Setting::btn_Scratch, "TD_GamePanel_Scratch", 1},
      {"dice", &Setting::btn_Dice, "TD_GamePanel_Dice", 1},
  };

  // Back to the outside menu with no game open, as after a launch.
  void BackOutside() {
    if (Menu().isInTD) Tap(*Menu().btn_Back);
    Settle();
    ASSERT_FALSE(Menu().isInTD);
    ASSERT_EQ(UI().Current_GamePanel, nullptr);
  }
};

TEST_F(SettingShortcutsTest, EachShortcutClosesThePopAndOpensItsGameAtOnce) {
  for (const Shortcut& s : kShortcuts) {
    SCOPED_TRACE(s.name);
    BackOutside();
    OpenSettings();
    const int clicks = ButtonSounds();
    const int notOpenWarnings = LinesContaining("Close TD_PopPanel-SettingPanel Error : panel has not show.");
    Tap(*(P().*s.button));
    // In the frame of the press: the game is open and the menu inside, while the pop slides out.
    EXPECT_EQ(CurrentGame(), s.game);
    EXPECT_TRUE(Menu().isInTD);
    EXPECT_EQ(ButtonSounds() - clicks, s.clicks);
    EXPECT_FALSE(P().canvasGroup->interactable) << "the exit slide has begun";
    Settle();
    EXPECT_FALSE(SettingOpen());
    EXPECT_FLOAT_EQ(P().canvasGroup->alpha, 0.0f);
    EXPECT_FALSE(P().canvasGroup->blocksRaycasts);
    // The slots entries queue a second close of this pop, which finds it closed already.
    EXPECT_EQ(LinesContaining("Close TD_PopPanel-SettingPanel Error : panel has not show.") - notOpenWarnings,
              std::string(s.name) == "slots" ? 1 : 0);
  }
}

TEST_F(SettingShortcutsTest, WhileGamesMayNotChangeAShortcutClosesThePopAndOpensNothing) {
  for (const Shortcut& s : kShortcuts) {
    SCOPED_TRACE(s.name);
    OpenSettings();
    Manager().canChangeGame = false;
    Tap(*(P().*s.button));
    Settle();
    EXPECT_FALSE(SettingOpen());
    EXPECT_EQ(CurrentGame(), "(none)");
    EXPECT_EQ(TD_SaveManager::Current_GamePanel(), -1);
    EXPECT_FALSE(Menu().isInTD);
    Manager().canChangeGame = true;
  }
}

TEST_F(SettingShortcutsTest, TheCloseButtonAndTheDarkBackgroundCloseThePop) {
  OpenSettings();
  Tap(*P().btn_Close);
  Settle();
  EXPECT_FALSE(SettingOpen());
  // The background shows to the right of the drawer.
  OpenSettings();
  const engine::Rect drawer = Content().screenRect();
  world_->eventSystem().QueueTap(drawer.x + drawer.width + 100.0f, 960.0f);
  Frames(1);
  Settle();
  EXPECT_FALSE(SettingOpen());
  EXPECT_EQ(CurrentGame(), "(none)");
}

// The drawer slides from startPos to endPos in 0.5 s with a fourth-power
// ease-out, whatever the frame rate, and ends exactly on its place.
TEST_F(SettingShortcutsTest, TheDrawerSlidesInAndOutAndEndsExactlyOnItsPlaces) {
  // Long frames: at 0.4 s the second step overshoots the end, at 1.7 s the first one does.
  for (float dt : {1.0f / 60.0f, 1.0f / 10.0f, 0.3f, 0.4f, 1.7f}) {
    SCOPED_TRACE("frame time " + std::to_string(dt));
    UI().ShowPopPanelAsync(Pop::SettingPanel);
    Frames(1, dt);
    ASSERT_TRUE(SettingOpen());
    EXPECT_EQ(Content().localPosition(), P().startPos) << "every show starts off screen";
    float lastX = Content().localPosition().x, time = 0.0f;
    int frames = 0;
    while (!P().canvasGroup->interactable && frames < 200) {
      Frames(1, dt);
      time += dt;
      ++frames;
      const float x = Content().localPosition().x;
      EXPECT_GE(x, lastX) << "the drawer only moves in";
      lastX = x;
      EXPECT_LE(BackgroundAlpha(), Setting::offsetAlpha + 1e-6f);
    }
    EXPECT_EQ(Content().localPosition(), P().endPos);
    EXPECT_FLOAT_EQ(BackgroundAlpha(), Setting::offsetAlpha);
    EXPECT_LE(time, 0.5f + 3 * dt);
    EXPECT_GE(time, 0.5f);

    UI().ClosePopPanelAsync(Pop::SettingPanel);
    Frames(1, dt);
    EXPECT_FALSE(P().canvasGroup->interactable) << "no input once the exit begins";
    lastX = Content().localPosition().x;
    for (frames = 0; UI().taskRoutineRunning() && frames < 200; ++frames) {
      Frames(1, dt);
      EXPECT_LE(Content().localPosition().x, lastX) << "the drawer only moves out";
      lastX = Content().localPosition().x;
    }
    EXPECT_EQ(Content().localPosition(), P().startPos);
    EXPECT_FLOAT_EQ(BackgroundAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(P().canvasGroup->alpha, 0.0f);
    EXPECT_FALSE(P().canvasGroup->blocksRaycasts);
  }
}

// Half way through the slide the ease has covered fifteen sixteenths of the way.
TEST_F(SettingShortcutsTest, HalfWayThroughTheSlideTheDrawerIsNearlyIn) {
  UI().ShowPopPanelAsync(Pop::SettingPanel);
  Frames(1);  // the frame that shows the pop at the start of the slide
  RunFor(0.25f);
  const float expected = P().startPos.x + (P().endPos.x - P().startPos.x) * (15.0f / 16.0f);
  EXPECT_NEAR(Content().localPosition().x, expected, 1.0f);
  EXPECT_NEAR(BackgroundAlpha(), Setting::offsetAlpha * 15.0f / 16.0f, 1e-3f);
  // On screen, the drawer's left edge reaches the screen's left edge.
  RunFor(0.5f);
  EXPECT_NEAR(Content().screenRect().x, 0.0f, 0.5f);
}

}  // namespace
