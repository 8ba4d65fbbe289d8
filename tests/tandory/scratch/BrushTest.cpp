// Which cells a finger reaches, and the cover it erases on the way.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ScratchFixture.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// The distance rule alone: from a point to the stroke from the previous
// point (P0) to the current one (P1), with the stroke's slope form.
TEST(ScratchDistance, AStrokeIsMeasuredAsTheSegmentItIsInEveryDirection) {
  using Panel = Tandory::UI::TD_GamePanel_Scratch;
  // The points are listed in stroke order, previous before current, while DistancePoint2Line takes
  // the current point first. Expected values come from plane geometry: beyond the right end the
  // nearest point is (100, 0), so (130, 40) is hypot(30, 40) = 50 away, where an endless line
  // would give 40.
  struct Case {
    const char* name;
    Vector3 point, previous, current;
    float expected;
  } cases[] = {
      {"above the middle of a flat stroke", {50, 40}, {0, 0}, {100, 0}, 40},
      {"the same stroke run backwards", {50, 40}, {100, 0}, {0, 0}, 40},
      {"beyond its right end", {130, 40}, {0, 0}, {100, 0}, 50},
      {"beyond its left end, run backwards", {-30, -40}, {100, 0}, {0, 0}, 50},
      {"beside a diagonal", {0, 100}, {0, 0}, {100, 100}, 70.7107f},
      {"past a diagonal's far end", {200, 100}, {0, 0}, {100, 100}, 100},
      {"beside a vertical stroke", {40, 50}, {0, 0}, {0, 100}, 40},
      {"beside a vertical stroke run down", {-40, 50}, {0, 100}, {0, 0}, 40},
      {"above a vertical stroke", {0, 160}, {0, 0}, {0, 100}, 60},
      {"below a vertical stroke run down", {30, -40}, {0, 100}, {0, 0}, 50},
      {"beside a nearly vertical stroke", {140, 500}, {100, 0}, {100.01f, 1000}, 40},
      {"a stroke that did not move", {30, 40}, {0, 0}, {0, 0}, 50},
      {"level with a stroke that did not move", {30, 0}, {0, 0}, {0, 0}, 30},
      {"on the stroke", {25, 50}, {0, 0}, {50, 100}, 0},
  };
  for (const Case& c : cases) {
    float k = 0, cc = 0;
    // Slope and intercept of y = k * x + cc. A vertical or unmoved stroke would divide by zero, so
    // both stay 0 and the distance has to come from the end points. The nearly vertical case gives
    // k near 100000 and cc near -10 million, where float rounding is coarse, yet the result must
    // stay within 0.05.
    if (c.current.x != c.previous.x) {
      k = (c.current.y - c.previous.y) / (c.current.x - c.previous.x);
      cc = (c.current.x * c.previous.y - c.previous.x * c.current.y) / (c.current.x - c.previous.x);
    }
    EXPECT_NEAR(Panel::DistancePoint2Line(c.point, c.current, c.previous, k, cc), c.expected, 0.05f) << c.name;
  }
  // Slope 2, intercept 3: x = 4 gives 2 * 4 + 3 = 11, and the inverse gives (11 - 3) / 2 = 4. With
  // slope 0 the inverse divides 8 by 0, which is infinite in floating point.
  EXPECT_EQ(Panel::Equation(2, 3, 4), 11);
  EXPECT_EQ(Panel::ArcEquation(2, 3, 11), 4);
  EXPECT_TRUE(std::isinf(Panel::ArcEquation(0, 3, 11))) << "a flat line has no inverse";
}

class ScratchBrushTest : public ScratchFixture {};

TEST_F(ScratchBrushTest, TouchingCellCentresFinishesTheCardAtTheSeventh) {
  Panel& panel = Open();
  // Between the cells, farther than 130 from every centre: nothing is reached.
  Vector2 between = (Centre(0) + Centre(4)) * 0.5f;
  // Guards the layout the test relies on: if the cells moved closer together, the touch below
  // would reach one and the empty result would fail for the wrong reason.
  ASSERT_GT(std::hypot(between.x - Centre(0).x, between.y - Centre(0).y), Panel::ShowDistance);
  Touch(between);
  EXPECT_TRUE(Reached().empty());
  EXPECT_GT(panel.cam_brush->revealedFraction(), 0.0f) << "the touch still erases the cover under it";
  EXPECT_TRUE(panel.cam_brush->IsRevealedAt(between));
  // The far corner cell is still covered, so the touch erased a patch and not the whole cover.
  EXPECT_FALSE(panel.cam_brush->IsRevealedAt(Centre(8)));

  // Separate taps, not one swipe, so no stroke joins the centres and the count goes up by exactly
  // one per touch. isClearing is read before the tap, which proves that six reached cells are not
  // enough.
  for (int cell = 0; cell < 7; ++cell) {
    EXPECT_FALSE(panel.isClearing) << "finished early, at cell " << cell;
    Touch(Centre(cell));
    EXPECT_EQ(static_cast<int>(Reached().size()), cell + 1);
  }
  EXPECT_TRUE(panel.isClearing) << "7 of 9 cells finish the card";
  Touch(Centre(8));
  EXPECT_EQ(Reached().size(), 7u) << "a finishing card ignores the finger";
  // And the silver the finger never reached, corners included, goes with the finish.
  Frames(static_cast<int>(Panel::CoverWipeSeconds * 60) + 2);
  EXPECT_EQ(panel.cam_brush->revealedFraction(), 1.0f);
  // The first and last entries of the cover grid are opposite corners, far from the cell centres
  // that were tapped; 0 means no cover is left there.
  EXPECT_EQ(panel.cam_brush->CoverAt(0, 0), 0);
  EXPECT_EQ(panel.cam_brush->CoverAt(panel.cam_brush->columns() - 1, panel.cam_brush->rows() - 1), 0);
}

TEST_F(ScratchBrushTest, AFastSwipeReachesTheCellsNearItsPathInEitherDirection) {
  Panel& panel = Open();
  const Vector2 c0 = Centre(0), c4 = Centre(4), c8 = Centre(8);
  // Both steps keep their sign, so c0.y - 0.5 * dy lies half a step outside the first row
  // whichever way y runs, and c8.y + 0.5 * dy half a step outside the last.
  const float dx = Centre(1).x - c0.x, dy = Centre(3).y - c0.y;  // between neighbours
  struct Case {
    const char* name;
    std::vector<Vector2> points;
    // In ascending order, because Reached() walks the cells by index and the vectors are compared
    // whole.
    std::vector<int> reached;
  } cases[] = {
      // Two points only: the whole row lies on the one stroke between them.
      {"the middle row, left to right", {{c4.x - 1.5f * dx, c4.y}, {c4.x + 1.5f * dx, c4.y}}, {3, 4, 5}},
      {"the middle row, right to left", {{c4.x + 1.5f * dx, c4.y}, {c4.x - 1.5f * dx, c4.y}}, {3, 4, 5}},
      // Down the gap between the middle and right columns, 280 apart.
      {"129 right of the middle column", {{c4.x + 129, c0.y - 0.5f * dy}, {c4.x + 129, c8.y + 0.5f * dy}}, {1, 4, 7}},
      {"131 right of it, 149 left of the next", {{c4.x + 131, c0.y - 0.5f * dy}, {c4.x + 131, c8.y + 0.5f * dy}}, {}},
      {"149 right of the middle column", {{c4.x + 149, c8.y + 0.5f * dy}, {c4.x + 149, c0.y - 0.5f * dy}}, {}},
      {"129 left of the right column", {{c4.x + 151, c8.y + 0.5f * dy}, {c4.x + 151, c0.y - 0.5f * dy}}, {2, 5, 8}},
      {"the middle column, top to bottom", {{c4.x, c0.y - 0.5f * dy}, {c4.x, c8.y + 0.5f * dy}}, {1, 4, 7}},
      {"the middle column, bottom to top", {{c4.x, c8.y + 0.5f * dy}, {c4.x, c0.y - 0.5f * dy}}, {1, 4, 7}},
      {"the left column, in three strokes", {{c0.x, c0.y}, {c0.x, c4.y}, {c0.x, c8.y}}, {0, 3, 6}},
      {"the diagonal", {{c0.x, c0.y}, {c8.x, c8.y}}, {0, 4, 8}},
      {"a swipe that stops short of the last cell", {{c0.x, c0.y}, {c0.x + dx - 131, c0.y}}, {0}},
  };
  for (const Case& c : cases) {
    // Without this reset the cases would add up: {3, 4, 5}, then {1, 7}, then {2, 8} make seven
    // cells, the card would finish halfway through the table and later swipes would be ignored.
    panel.trans_UnShow = panel.trans_Cards;
    panel.cam_brush->Clear();
    Swipe(c.points);
    EXPECT_EQ(Reached(), c.reached) << c.name;
    for (size_t i = 1; i < c.points.size(); ++i) {
      // No pointer event falls on this midpoint, so cover missing here shows that the brush draws
      // between two points instead of dabbing at them.
      Vector2 mid = (c.points[i - 1] + c.points[i]) * 0.5f;
      EXPECT_TRUE(panel.cam_brush->IsRevealedAt(mid)) << c.name << ": the cover is erased along the stroke";
    }
  }
  EXPECT_FALSE(Shown(panel.trans_brush)) << "the brush hides when the finger lifts";

  // The whole card in one zigzag, fast: finished with the last stroke.
  panel.trans_UnShow = panel.trans_Cards;
  Swipe({{c0.x, c0.y}, {c0.x + 2 * dx, c0.y}, {c0.x, c4.y}, {c0.x + 2 * dx, c4.y}});
  EXPECT_FALSE(panel.isClearing) << "six cells are not enough";
  // The reached cells carry over from the first swipe, so cell 6, where this one starts, is the
  // seventh.
  Swipe({{c0.x, c8.y}, {c0.x + 2 * dx, c8.y}});
  EXPECT_TRUE(panel.isClearing);
}

TEST_F(ScratchBrushTest, TheHintHandSweepsUntilTheFirstTouch) {
  Panel& panel = Open();
  Frames(1);
  EXPECT_TRUE(panel.notTouch);
  EXPECT_TRUE(Shown(panel.trans_Handle));
  RunFor(1.0f);
  const Vector3 at = panel.trans_Handle->localPosition();
  // Works out to (-3.8 + 4 * 1.033) * 100, about 33. The hand moves 6.7 units a frame, so a
  // tolerance of 15 allows about two frames of difference in when the sweep began.
  EXPECT_NEAR(at.x, (-3.8f + 4.0f * (1.0f + 2 * kDt)) * 100.0f, 15.0f) << "x = angle x 100, 4 radians a second";
  EXPECT_NEAR(at.y, std::sin(at.x / 100.0f) * 300.0f, 1.0f);
  // The cycle is 1.9 s of sweep and 1 s of rest. This step ends just after 2 s, inside the rest;
  // the next ends just after 3 s, inside the second sweep.
  RunFor(1.0f);
  EXPECT_FALSE(Shown(panel.trans_Handle)) << "the sweep ends after 1.9 s and the hand rests hidden for 1 s";
  RunFor(1.0f);
  EXPECT_TRUE(Shown(panel.trans_Handle));
  Touch(Centre(4));
  EXPECT_FALSE(Shown(panel.trans_Handle));
  EXPECT_FALSE(panel.notTouch);
  // Longer than a whole 2.9 s cycle, and it would end inside a sweep, so a hand that was merely
  // resting would be seen again.
  RunFor(4.0f);
  EXPECT_FALSE(Shown(panel.trans_Handle)) << "stopped for good";
}

}  // namespace
