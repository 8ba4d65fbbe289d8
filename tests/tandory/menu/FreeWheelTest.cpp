/*
 * Checks the 120-second countdown to the next free spin of the menu's out wheel, and when the
 * out-wheel pop may open. Tests that need the pop closed call CloseOutWheel, then either run
 * frames of Step seconds or set the timer to zero by hand. A due spin is not enough to open the
 * pop: it waits while a game is open, while the menu is slid out and while the second out-wheel
 * pop is up.
 */
#include <cmath>
#include <limits>
#include <string>

#include "MenuFixture.h"

namespace {

// With the out-wheel pop served, as the menu opens it at start-up.
class MenuFreeWheelTest : public MenuFixture {
 protected:
  // Set in the constructor because SetUp already launches the world and BeforeLaunch reads the
  // flag there; a test body would set it too late.
  MenuFreeWheelTest() { serveOutWheel_ = true; }

  engine::GameObject* Countdown() { return M().text_wheelOutTime->gameObject().parent(); }
  bool OutWheelOpen() { return UI().HasShow_PopPanel(Pop::OutWheelPanel); }
  // The out-wheel pop closes and restarts the countdown, as it does when the player leaves it.
  void CloseOutWheel() {
    // The frames that Settle needs run before the reset. The other way round they would eat into
    // the 120 seconds, and the frame counts in the tests would be off.
    UI().ClosePopPanelAsync(Pop::OutWheelPanel);
    Settle();
    ASSERT_FALSE(OutWheelOpen());
    M().ResetTimer();
  }
  static constexpr float Step = 0.25f;  // exact in binary: the countdown lands on whole values
};

TEST(MenuWheelTimeText, MinutesAndSecondsCutToWholeNumbers) {
  struct Case {
    float seconds;
    const char* text;
  };
  const Case cases[] = {{120.0f, "02:00"},
                        {119.6f, "01:59"},
                        {60.0f, "01:00"},
                        {59.99f, "00:59"},
                        {10.0f, "00:10"},
                        {5.0f, "00:05"},
                        {0.4f, "00:00"},
                        // Out of range: clamped, never negative nor garbage.
                        {-1.0f, "00:00"},
                        {-3.4e38f, "00:00"},
                        {3.4e38f, "99:59"},
                        {6000.0f, "99:59"},
                        {std::numeric_limits<float>::infinity(), "99:59"},
                        {std::nanf(""), "00:00"}};
  for (const Case& c : cases)
    EXPECT_EQ(Tandory::UI::TD_MenuPanel::WheelTimeText(c.seconds), c.text) << c.seconds << " s";
}

TEST_F(MenuFreeWheelTest, TheOutWheelPopOpensAtStartUpWithTheFreeSpin) {
  EXPECT_TRUE(OutWheelOpen()) << "queued before the menu's first frame";
  Frames(1);
  EXPECT_TRUE(M().canFreeRotateWheel);
  EXPECT_TRUE(M().hasPop);
  EXPECT_FLOAT_EQ(M().freeWheeltimer, 0.0f);
  EXPECT_FALSE(Countdown()->activeSelf()) << "nothing to count down while the spin is free";
  Settle();
  EXPECT_EQ(UI().PopStackNames(), std::vector<std::string>{"TD_PopPanel_OutWheel"});
}

TEST_F(MenuFreeWheelTest, TheCountdownReadsFromOneFiftyNineToZeroThenHides) {
  CloseOutWheel();
  EXPECT_FLOAT_EQ(M().freeWheeltimer, 120.0f);
  EXPECT_FALSE(M().canFreeRotateWheel);
  struct Check {
    int frames;  // of Step seconds since the reset
    const char* text;
  };
  // 240 frames are 60 seconds and leave 60, shown as 01:00; one more leaves 59.75, cut to 00:59.
  // After 479 frames 0.25 seconds are left, so the text reads 00:00 while the pop is still closed.
  const Check checks[] = {{1, "01:59"}, {240, "01:00"}, {241, "00:59"}, {440, "00:10"}, {441, "00:09"}, {479, "00:00"}};
  int done = 0;
  for (const Check& c : checks) {
    Frames(c.frames - done, Step);
    done = c.frames;
    SCOPED_TRACE(std::to_string(c.frames * Step) + " s after the reset");
    EXPECT_TRUE(Countdown()->activeSelf());
    EXPECT_EQ(M().text_wheelOutTime->text, c.text);
  }
  EXPECT_FALSE(OutWheelOpen());
  // Exactly zero: due, so the pop opens; below zero the countdown hides.
  Frames(1, Step);
  EXPECT_FLOAT_EQ(M().freeWheeltimer, 0.0f);
  EXPECT_TRUE(OutWheelOpen()) << "due and outside: the pop opens with the free spin";
  Frames(1, Step);
  EXPECT_FALSE(Countdown()->activeSelf());
  EXPECT_TRUE(M().canFreeRotateWheel);
}

TEST_F(MenuFreeWheelTest, ADueSpinWaitsUntilThePlayerIsBackOutside) {
  CloseOutWheel();
  M().OnWheelButtonClick();
  // 490 frames are 122.5 seconds, 2.5 more than the countdown needs, yet the timer rests at
  // exactly zero and no spin is granted inside a game.
  Frames(490, Step);
  EXPECT_FLOAT_EQ(M().freeWheeltimer, 0.0f);
  Settle();
  EXPECT_FALSE(OutWheelOpen());
  EXPECT_FALSE(M().canFreeRotateWheel);
  M().OnBackOrSettingButtonClick();
  EXPECT_FALSE(OutWheelOpen());
  Frames(1);
  EXPECT_TRUE(OutWheelOpen()) << "in the first frame back outside";
}

TEST_F(MenuFreeWheelTest, TheCountdownRunsOnWhileTheMenuIsSlidOutButOffersNothing) {
  CloseOutWheel();
  M().HideOrShowMenuPanel(false);
  Frames(490, Step);
  EXPECT_FLOAT_EQ(M().freeWheeltimer, 0.0f);
  Settle();
  EXPECT_FALSE(OutWheelOpen());
  // The pop opens within this call, before another frame runs, unlike the way back from a game,
  // which needs one.
  M().HideOrShowMenuPanel(true);
  EXPECT_TRUE(OutWheelOpen());
}

TEST_F(MenuFreeWheelTest, TheHostRewardWheelSlidesInAndOpensTheSecondPopOnly) {
  CloseOutWheel();
  M().HideOrShowMenuPanel(false);
  Frames(60);
  // A due spin set up by hand. The host hook takes hasPop down again, which keeps the first pop
  // from covering the second; the spin is not lost, as the first pop opens once the second has
  // closed.
  M().freeWheeltimer = 0.0f;
  M().hasPop = true;
  Manager().OnYourGameRewardWheel();
  EXPECT_FALSE(M().hasPop);
  Frames(40);
  EXPECT_TRUE(UI().HasShow_PopPanel(Pop::OutWheel_F_Panel));
  EXPECT_EQ(M().rect_Top->localPosition().y, M().downPos.y) << "slid back in";
  EXPECT_FALSE(OutWheelOpen()) << "not over the second out-wheel pop";
  UI().ClosePopPanelAsync(Pop::OutWheel_F_Panel);
  Settle();
  Frames(1);
  EXPECT_TRUE(OutWheelOpen());
}

TEST_F(MenuFreeWheelTest, TheEntrysBaseTurnsClockwise) {
  const float before = M().rect_OutWheelBase->localRotation();
  Frames(2, Step);
  EXPECT_NEAR(M().rect_OutWheelBase->localRotation() - before, -100.0f, 1e-3f);
}

}  // namespace
