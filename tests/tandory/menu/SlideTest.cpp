/*
 * Checks where the layout puts the menu's widgets and how they slide between their shown and
 * hidden places. The menu derives these places from the canvas size when it is created, and
 * HideOrShowMenuPanel moves the top bar and two entries between them in one routine. Progress p
 * grows by 2 a second and is eased as 1 - (1 - p)^4, so widgets start fast and settle slowly. A
 * slide begun part way starts at the p that matches where the top bar stands.
 */
#include <cmath>
#include <string>

#include "MenuFixture.h"
#include "Tandory/UI/TD_Pop_FlyReward.h"
#include "engine/platform/Screen.h"

namespace {

class MenuSlideTest : public MenuFixture {
 protected:
  engine::Vector3 Top() { return M().rect_Top->localPosition(); }
  engine::Vector3 Wheel() { return M().rect_OutWheel->localPosition(); }
  engine::Vector3 Slots2() { return M().rect_OutSlots2->localPosition(); }
  static engine::Vector3 At(engine::Vector2 p) { return {p.x, p.y, 0.0f}; }
  // Frames until the slide routine has ended; the seconds it took.
  float RunSlide(float dt = Dt) {
    // The sum includes the frame in which the routine ends. The cap, ten seconds at Dt, turns a
    // slide that does not end into a failed check instead of a hang.
    float t = 0.0f;
    for (int i = 0; i < 600 && M().cor_Menu.running(); ++i) {
      Frames(1, dt);
      t += dt;
    }
    return t;
  }
};

TEST_F(MenuSlideTest, TheLayoutFollowsTheScreen) {
  struct Case {
    int32_t width, height;
    engine::Vector2 topAnchored;
    float guidY;
  };
  // The tall layout starts where height / width reaches 2 in integers: 2159 / 1080 is 1, 2160 /
  // 1080 is 2. It moves the bar by -87 and the guide base by +87, from 513 to 600.
  const Case cases[] = {
      {1080, 1920, {0.0f, 0.0f}, 513.0f},    // the prefab's place
      {1080, 2340, {0.0f, -87.0f}, 600.0f},  // 2340 / 1080 is 2 in integer division
      {1080, 2159, {0.0f, 0.0f}, 513.0f},
      {1080, 2160, {0.0f, -87.0f}, 600.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    host::GameWorldOptions options;
    options.screenWidth = c.width;
    options.screenHeight = c.height;
    Relaunch(options);
    EXPECT_EQ(M().rect_Top->anchoredPosition(), c.topAnchored);
    EXPECT_FLOAT_EQ(M().f_guidY, c.guidY);
    EXPECT_EQ(M().trans_guidBase->localPosition().y, c.guidY);
    // Half the height is the top edge seen from the centre, so a height of 1920 gives 960 + 200 =
    // 1160; likewise the width gives 540 + 250 = 790 below.
    EXPECT_EQ(M().upPos, (engine::Vector2{0.0f, c.height * 0.5f + 200.0f}));
    EXPECT_EQ(At(M().downPos), Top()) << "shown: the top bar where the layout put it";
    EXPECT_FLOAT_EQ(M().rightPos.x, c.width * 0.5f + 250.0f);
    EXPECT_FLOAT_EQ(M().rightPos2.x, c.width * 0.5f + 250.0f);
    EXPECT_EQ(At(M().leftPos), Wheel());
    EXPECT_EQ(At(M().leftPos2), Slots2());
    // Hidden places are off screen.
    const engine::Rect bar = M().rect_Top->screenRect();
    EXPECT_LE(bar.y + bar.height, static_cast<float>(c.height)) << "the bar is on screen when shown";
  }
}

// A phone's pixels are not the layout's units: the layout is the 1080-wide
// design, as tall as the screen's aspect gives, and what the menu reads of the
// screen is that canvas.
TEST_F(MenuSlideTest, AnyPhoneScreenLaysOutTheDesignScaled) {
  struct Case {
    int32_t width, height;
    float canvasHeight;
    bool tall;
    float canvasWidth = 1080.0f;
  };
  // 1440 pixels are 4/3 of 1080, so 3120 become 2340. Fitted by width, the tablet's canvas would
  // be 1440 high, less than the design's 1920, so it is fitted by height: 2048 / 1920 is 16/15,
  // and 1536 become 1440.
  const Case cases[] = {
      {720, 1280, 1920.0f, false},            // 9:16, smaller than the design
      {1440, 3120, 2340.0f, true},            // 9:19.5
      {1080, 2520, 2520.0f, true},            // 9:21
      {1536, 2048, 1920.0f, false, 1440.0f},  // a 3:4 tablet: the design height, the tablet's width
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    host::GameWorldOptions options;
    options.screenWidth = c.width;
    options.screenHeight = c.height;
    Relaunch(options);
    EXPECT_EQ(engine::Screen::width(), static_cast<int32_t>(c.canvasWidth));
    EXPECT_EQ(engine::Screen::height(), static_cast<int32_t>(c.canvasHeight));
    EXPECT_EQ(M().rect_Top->anchoredPosition(), (engine::Vector2{0.0f, c.tall ? -87.0f : 0.0f}));
    EXPECT_FLOAT_EQ(M().f_guidY, c.tall ? 600.0f : 513.0f);
    EXPECT_EQ(M().upPos, (engine::Vector2{0.0f, c.canvasHeight * 0.5f + 200.0f}));
    EXPECT_FLOAT_EQ(M().rightPos.x, c.canvasWidth * 0.5f + 250.0f);
    // The bottom strip is inactive at start-up, yet its rectangle can still be checked.
    for (const engine::RectTransform* strip : {M().rect_Top, &M().go_bottom->transform()}) {
      const engine::Rect bar = strip->screenRect();
      EXPECT_FLOAT_EQ(bar.x, 0.0f) << strip->gameObject().name() << " spans the canvas";
      EXPECT_FLOAT_EQ(bar.width, c.canvasWidth);
      EXPECT_LE(bar.y + bar.height, c.canvasHeight);
    }
    ASSERT_NE(Manager().TD_Fly.get(), nullptr);
    EXPECT_FLOAT_EQ(Manager().TD_Fly->f_OffsetX_EachPart, c.canvasWidth * 0.1f)
        << "the fly spread is a tenth of the canvas";
  }
}

TEST_F(MenuSlideTest, AFullSlideTakesHalfASecondAndEndsExactlyInPlace) {
  M().HideOrShowMenuPanel(false);
  const float took = RunSlide();
  // The half second is 30 frames; a margin of 1.5 frames around 31 accepts 30 to 32, which leaves
  // room for the frames that start and end the routine.
  EXPECT_NEAR(took, 0.5f + Dt, 1.5f * Dt);
  EXPECT_EQ(Top(), At(M().upPos));
  EXPECT_EQ(Wheel(), At(M().rightPos));
  EXPECT_EQ(Slots2(), At(M().rightPos2));
  EXPECT_GE(M().rect_Top->screenRect().y, 1920.0f) << "hidden above the screen";
  EXPECT_GE(M().rect_OutWheel->screenRect().x, 1080.0f) << "hidden off to the right";
  M().HideOrShowMenuPanel(true);
  RunSlide();
  EXPECT_EQ(Top(), At(M().downPos));
  EXPECT_EQ(Wheel(), At(M().leftPos));
  EXPECT_EQ(Slots2(), At(M().leftPos2));
}

TEST_F(MenuSlideTest, ASlideStartedPartWayGoesOnFromWhereTheWidgetsAre) {
  M().HideOrShowMenuPanel(false);
  RunFor(0.25f);  // progress 0.5: e = 1 - 0.5^4 of the way up
  const engine::Vector3 there = Top();
  const float span = M().upPos.y - M().downPos.y;
  EXPECT_NEAR((there.y - M().downPos.y) / span, 0.9375f, 0.02f);

  M().HideOrShowMenuPanel(true);
  // The share already covered on the way down is what is left of the way up.
  const float a = 1.0f - (there.y - M().downPos.y) / span;
  // Undoes the easing: the bar is still about 0.9375 of the way up, so a is about 0.0625 and p
  // starts near 0.016, not at 0.5.
  const float progress0 = 1.0f - std::pow(1.0f - a, 0.25f);
  Frames(1);
  // One frame later p has grown by 2 * Dt to about 0.049. The even power drops the sign of rest,
  // and e1 comes to about 0.18 of the distance left.
  const float rest = progress0 + 2.0f * Dt - 1.0f;
  const float e1 = 1.0f - rest * rest * rest * rest;
  EXPECT_NEAR(Top().y, there.y + (M().downPos.y - there.y) * e1, 0.01f) << "eased on from where it was";
  const float took = RunSlide() + Dt;
  EXPECT_NEAR(took, (1.0f - progress0) / 2.0f + Dt, 2 * Dt);
  EXPECT_EQ(Top(), At(M().downPos));
  EXPECT_EQ(Wheel(), At(M().leftPos));
}

TEST_F(MenuSlideTest, ATopBarFartherThanTheWholeSlideIsAnErrorAndNothingMoves) {
  // The bar stands 300 beyond its hidden place, so the share already covered would be negative and
  // no p of the slide matches it.
  M().rect_Top->SetLocalPosition({0.0f, M().upPos.y + 300.0f, 0.0f});
  const engine::Vector3 wheel = Wheel();
  M().HideOrShowMenuPanel(true);
  EXPECT_TRUE(Logged(engine::Log::Level::Error, "TD Menu Pos is Error."));
  // Longer than a full slide of about 31 frames, so a routine that had started after all would
  // have moved the widgets by now.
  Frames(40);
  EXPECT_FLOAT_EQ(Top().y, M().upPos.y + 300.0f);
  EXPECT_EQ(Wheel(), wheel);
}

TEST_F(MenuSlideTest, TheHostHookSlidesTheMenu) {
  Manager().HideOrShowTDMenu(false);
  RunSlide();
  EXPECT_EQ(Top(), At(M().upPos));
  Manager().HideOrShowTDMenu(true);
  RunSlide();
  EXPECT_EQ(Top(), At(M().downPos));
}

}  // namespace
