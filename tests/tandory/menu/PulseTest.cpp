/*
 * Feeds icon arrivals to the menu by hand, or through a real flight, and follows the target
 * widget's scale from frame to frame. An arrival makes the widget grow to about 1.3 and shrink
 * back to 1, with its counter text rewritten near the top. The tests step frames with chosen
 * lengths, because growth depends on frame time and is capped for long frames. Gains are added
 * before the arrivals, since their text waits for the pulse.
 */
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "Tandory/UI/TD_Pop_FlyReward.h"

namespace {

using Tandory::Save::TD_SaveManager;

class MenuPulseTest : public MenuFixture {
 protected:
  // Reads x alone; a separate test checks that y and z grow with it.
  float ScaleOf(const engine::Component* widget) { return widget->transform().localScale().x; }
};

TEST_F(MenuPulseTest, EightArrivalsMakeOneContinuousPulseThatRestartsOnEach) {
  M().OnSlotsButtonClick2();
  Manager().Add_Save_Gold(500);  // a gain: the text waits for the icons
  const std::string before = M().text_Gold->text;
  const float dt = 0.02f;
  std::vector<float> scales;
  bool textChangedAtTop = false;
  // Minus one means the text has not changed yet, so only the first change is recorded.
  int changedDuringArrival = -1;
  for (int arrival = 0; arrival < 8; ++arrival) {
    // At 3 per second a 0.02 s frame adds 0.06, so 1.3 is reached after about five frames. With
    // three frames to an arrival, that falls in the second one, index 1.
    M().FlyToTargetCallback(Target::OneGold);
    for (int f = 0; f < 3; ++f) {  // arrivals 0.06 s apart
      Frames(1, dt);
      scales.push_back(ScaleOf(M().btn_Gold));
      if (changedDuringArrival < 0 && M().text_Gold->text != before) {
        changedDuringArrival = arrival;
        // Slightly under 1.3, which leaves room for rounding in the summed steps.
        textChangedAtTop = scales.back() >= 1.29f;
      }
    }
  }
  // Each restart goes on from the present scale, so the top is reached while icons still arrive.
  EXPECT_GE(changedDuringArrival, 0);
  EXPECT_LT(changedDuringArrival, 3);
  float top = 0.0f;
  for (size_t i = 0; i < scales.size(); ++i) {
    EXPECT_GT(scales[i], 1.0f) << "frame " << i << ": the pulse never fell back to rest between arrivals";
    top = std::max(top, scales[i]);
  }
  // The scale may pass 1.3 by at most one frame's growth, 3 * 0.02 = 0.06, so the limit is 1.36
  // plus a little for rounding.
  EXPECT_LE(top, 1.3f + 3 * dt + 1e-4f);
  EXPECT_TRUE(textChangedAtTop) << "the gold text is rewritten as the pulse passes 1.3";
  EXPECT_EQ(M().text_Gold->text, std::to_string(Manager().Get_Save_Gold()));
  Frames(30, dt);
  EXPECT_EQ(M().btn_Gold->transform().localScale(), engine::Vector3::one()) << "at rest after the last pulse";
}

TEST_F(MenuPulseTest, AFrameLongerThanFortyMillisecondsCountsAsTwenty) {
  struct Case {
    float dt;
    float grown;
  };
  // The limit itself still counts in full: 0.04 s gives 0.12, while 0.041 s drops to the 0.06 of a
  // 0.02 s frame.
  const Case cases[] = {{0.01f, 0.03f}, {0.04f, 0.12f}, {0.041f, 0.06f}, {0.1f, 0.06f}, {0.5f, 0.06f}};
  for (const Case& c : cases) {
    SCOPED_TRACE("frame of " + std::to_string(c.dt) + " s");
    // A new pulse goes on from the present scale, so each row has to start from 1.
    M().btn_RD->transform().SetLocalScale(engine::Vector3::one());
    M().FlyToTargetCallback(Target::RedDiamond);
    Frames(1, c.dt);
    EXPECT_NEAR(ScaleOf(M().btn_RD), 1.0f + c.grown, 1e-5f);
    const engine::Vector3 s = M().btn_RD->transform().localScale();
    EXPECT_FLOAT_EQ(s.y, s.x);
    EXPECT_FLOAT_EQ(s.z, s.x) << "all three axes grow";
  }
}

TEST_F(MenuPulseTest, AnArrivalElsewhereLeavesTheInterruptedWidgetWhereItWas) {
  M().OnSlotsButtonClick2();
  M().FlyToTargetCallback(Target::OneGold);
  Frames(2, 0.02f);
  const float stopped = ScaleOf(M().btn_Gold);
  ASSERT_GT(stopped, 1.0f);
  // The new arrival takes the pulse over from the gold button, which is not brought back to 1; the
  // cash button runs its own pulse to the end.
  M().FlyToTargetCallback(Target::Cash);
  Frames(40, 0.02f);
  EXPECT_FLOAT_EQ(ScaleOf(M().btn_Gold), stopped);
  EXPECT_FLOAT_EQ(ScaleOf(M().btn_Cash), 1.0f);
}

TEST_F(MenuPulseTest, TargetsWithoutAPulse) {
  // Fruit has no widget until the slots panel adds one, and the wheel ticket only refreshes its panel.
  for (Target t : {Target::Orange, Target::Cherry, Target::Watermalen, Target::WheelTicket}) {
    M().FlyToTargetCallback(t);
    Frames(3);
    EXPECT_FLOAT_EQ(ScaleOf(M().btn_SlotsOut), 1.0f) << Tandory::EnumNameOrNumber(t);
  }
}

// The mark would be pointless while its own game is open, so the dice row is needed to show that
// it is the scratch game, not being inside, that holds it back.
TEST_F(MenuPulseTest, AScratchTicketMarksTheScratchButtonOnlyOutsideTheScratchGame) {
  struct Case {
    const char* where;
    void (Menu::*open)();  // null: stay outside
    bool marked;
  };
  const Case cases[] = {
      {"outside", nullptr, true},
      {"in the scratch game", &Menu::OnScratchButtonClick, false},
      {"in the dice game", &Menu::OnDiceButtonClick, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    Relaunch();
    if (c.open) (M().*c.open)();
    M().FlyToTargetCallback(Target::ScratchTicket);
    Frames(4);
    EXPECT_FALSE(Shown(M().go_scratchRP)) << "not before the pulse ends";
    Frames(60);
    EXPECT_EQ(Shown(M().go_scratchRP), c.marked);
  }
}

TEST_F(MenuPulseTest, AFlightFromTheUIManagerLandsOnTheCounterAndRewritesIt) {
  M().OnSlotsButtonClick2();
  Manager().Add_Save_CurrentCash(250);
  const std::string before = M().text_Cash->text;
  ASSERT_NE(Manager().TD_Fly, nullptr);
  // The flight takes its destination at the moment of the call, while the text must stay old until
  // icons land.
  UI().FlyEffectTo_MenuTarget({540.0f, 900.0f, 0.0f}, Target::Cash, 8);
  EXPECT_EQ(Manager().TD_Fly->TargetPos, M().btn_Cash->transform().position());
  EXPECT_EQ(M().text_Cash->text, before);
  RunFor(3.0f);
  // A balance of 250 hundredths reads as 2.50.
  EXPECT_EQ(M().text_Cash->text, "2.50");
  EXPECT_EQ(M().btn_Cash->transform().localScale(), engine::Vector3::one());
}

}  // namespace
