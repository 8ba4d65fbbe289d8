#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "GfxFixture.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/ScratchLayer.h"

namespace {

using engine::ScratchLayer;
using engine::Vector2;

// A 900 x 900 cover with its bottom-left corner at (90, 500), cut into 9 x 9
// cells of 100 px: cell (c, r) has its centre at (140 + 100c, 550 + 100r).
class ScratchLayerTest : public GfxFixture {
 protected:
  ScratchLayerTest() : cover(Root("img_Mask")), layer(cover.AddComponent<ScratchLayer>()) {
    cover.transform().PlaceAt({90, 500, 900, 900});
    layer.SetResolution(9, 9);
  }
  engine::GameObject& cover;
  ScratchLayer& layer;
};

TEST_F(ScratchLayerTest, BrushesRevealCellsWhoseCentresAreInReach) {
  // From (190, 600) the four nearest centres, such as (140, 550), are 50 px away on both axes,
  // which is 70.71 px. A radius of 71 therefore reaches all four and a radius of 70 none. The
  // stroke along the bottom row passes the nine centres from x = 140 to x = 940.
  struct Case {
    const char* name;
    Vector2 from, to;
    float radius;
    int expectedCells;
  } cases[] = {
      {"a dab on a cell centre", {140, 550}, {140, 550}, 10, 1},
      {"a dab between four centres", {190, 600}, {190, 600}, 71, 4},
      {"a dab just short of them", {190, 600}, {190, 600}, 70, 0},
      {"a stroke along the bottom row", {140, 550}, {940, 550}, 10, 9},
      {"the diagonal", {140, 550}, {940, 1350}, 1, 9},
      {"a stroke outside the cover", {0, 0}, {1080, 0}, 100, 0},
  };
  for (const Case& c : cases) {
    // Revealed cells add up over strokes, so each case needs a covered layer to start from.
    layer.Clear();
    layer.BrushStroke(c.from, c.to, c.radius);
    EXPECT_NEAR(layer.revealedFraction(), c.expectedCells / 81.0f, 1e-6) << c.name;
    EXPECT_NEAR(layer.coveredFraction(), 1.0f - c.expectedCells / 81.0f, 1e-6) << c.name;
  }
}

TEST_F(ScratchLayerTest, ClearCoversEverythingAgainAndTheCoverFollowsItsRect) {
  layer.Brush({140, 550}, 10);
  // (100, 510) is about 57 px from the dab, beyond its radius of 10, yet it reads as revealed
  // because the answer holds for the whole of cell (0, 0). (250, 510) lies in column 1, which was
  // not reached.
  EXPECT_TRUE(layer.IsRevealedAt({100, 510}));
  EXPECT_TRUE(layer.IsCellRevealed(0, 0));
  EXPECT_FALSE(layer.IsRevealedAt({250, 510}));
  // Clear has to raise the revision too, so that whoever compares revisions notices that the cells
  // changed.
  uint64_t before = layer.revision();
  layer.Clear();
  EXPECT_FALSE(layer.IsRevealedAt({100, 510}));
  EXPECT_GT(layer.revision(), before);

  // Turned a quarter turn about its corner, the bottom row runs up the screen
  // left of x = 90: cell (4, 0) has its centre at (90 - 50, 500 + 450).
  cover.transform().SetLocalRotation(90);
  layer.Brush({40, 950}, 10);
  EXPECT_TRUE(layer.IsCellRevealed(4, 0));
  EXPECT_NEAR(layer.revealedFraction(), 1 / 81.0f, 1e-6);
  EXPECT_TRUE(layer.IsRevealedAt({40, 950}));
  // This was the centre of cell (0, 0) before the turn. The turned cover ends at x = 90, so the
  // point now lies outside it and reads as not revealed.
  EXPECT_FALSE(layer.IsRevealedAt({140, 550}));
}

// A stroke visits only the cells within its reach; whatever the cover's
// placement, it must erase exactly the cells that a check of every cell
// centre against the stroke erases.
TEST_F(ScratchLayerTest, AStrokeErasesExactlyTheCellsWithinItsReach) {
  struct Placement {
    const char* name;
    float rotation;
    engine::Vector3 scale;
  } placements[] = {{"upright", 0, {1, 1, 1}}, {"turned", 33, {1, 1, 1}}, {"squeezed", -70, {0.6f, 1.4f, 1}}};
  struct Stroke {
    Vector2 from, to;
    float radius;
  } strokes[] = {
      {{100, 520}, {980, 1390}, 60}, {{540, 400}, {540, 1500}, 80},   {{50, 950}, {1050, 950}, 45},
      {{300, 700}, {302, 700}, 150}, {{-500, -500}, {2000, 3000}, 5}, {{700, 1200}, {700, 1200}, 0},
  };
  // Cells of about 24 x 39 px are not square, so a mix-up of columns and rows or of the two cell
  // sizes would show.
  layer.SetResolution(37, 23);
  for (const Placement& p : placements) {
    cover.transform().SetLocalRotation(p.rotation);
    cover.transform().SetLocalScale(p.scale);
    for (const Stroke& s : strokes) {
      layer.Clear();
      layer.BrushStroke(s.from, s.to, s.radius);
      // The rect is in the cover's local space, so each cell centre is worked out there and then
      // taken to world space, where the strokes and radii are given.
      const engine::Rect r = cover.transform().rect();
      const engine::Affine2 m = cover.transform().localToWorld();
      const float cellW = r.width / layer.columns(), cellH = r.height / layer.rows();
      for (int32_t row = 0; row < layer.rows(); ++row) {
        for (int32_t col = 0; col < layer.columns(); ++col) {
          Vector2 c = m.Apply({r.x + (col + 0.5f) * cellW, r.y + (row + 0.5f) * cellH});
          Vector2 ab = s.to - s.from, ac = c - s.from;
          float len2 = ab.x * ab.x + ab.y * ab.y;
          // The nearest point of the stroke is found by projecting the centre onto it and clamping
          // to its ends. For the stroke from (50, 950) to (1050, 950), a centre at (550, 980)
          // gives t = 0.5 and the foot (550, 950), 30 px away and within the radius of 45. A dab
          // has no length, so t stays 0 to avoid dividing by zero.
          float t = len2 > 0 ? std::clamp((ac.x * ab.x + ac.y * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
          Vector2 foot = s.from + ab * t;
          bool reached = std::hypot(c.x - foot.x, c.y - foot.y) <= s.radius;
          // ASSERT ends the test at the first wrong cell; otherwise one wrong stroke could report
          // up to 851 cells.
          ASSERT_EQ(layer.IsCellRevealed(col, row), reached)
              << p.name << ", stroke from (" << s.from.x << ", " << s.from.y << ") to (" << s.to.x << ", " << s.to.y
              << "), cell (" << col << ", " << row << ")";
        }
      }
    }
  }
}

// A soft brush is round and fades at its edge: nothing is left well inside
// the radius, the cover is whole well outside it, and across the band what is
// left rises with the distance; a cell still counts as revealed exactly when
// its centre is within the radius, as with a hard brush.
TEST_F(ScratchLayerTest, ASoftBrushThinsTheCoverAcrossItsEdgeAndRevealsWhatAHardOneDoes) {
  layer.SetResolution(90, 90);  // 10 px cells, centres at 95 + 10c, 505 + 10r
  const Vector2 centre{545, 955};
  const float radius = 200, softness = 80;
  layer.Brush(centre, radius, softness);
  int last = -1;
  bool sawBetween = false;
  for (int32_t col = 45; col < 90; ++col) {  // rightwards from the centre, along row 45
    const float distance = 95 + 10.0f * col - centre.x;
    const int left = layer.CoverAt(col, 45);
    SCOPED_TRACE("distance " + std::to_string(distance));
    if (distance <= radius - softness / 2) {
      EXPECT_EQ(left, 0);
    }
    if (distance >= radius + softness / 2) {
      EXPECT_EQ(left, ScratchLayer::kWhole);
    }
    EXPECT_GE(left, last) << "the cover thickens steadily away from the brush";
    sawBetween |= left > 0 && left < ScratchLayer::kWhole;
    EXPECT_EQ(layer.IsCellRevealed(col, 45), distance <= radius);
    last = left;
  }
  EXPECT_TRUE(sawBetween) << "the edge is soft";
  // Round: the same distance up or down the board leaves the same.
  EXPECT_EQ(layer.CoverAt(45 + 19, 45), layer.CoverAt(45, 45 + 19));
  EXPECT_EQ(layer.CoverAt(45 + 19, 45), layer.CoverAt(45 - 19, 45));
  // A second pass over the edge only takes more away.
  const int edge = layer.CoverAt(64, 45);
  layer.Brush({centre.x + 20, centre.y}, radius, softness);
  EXPECT_LE(layer.CoverAt(64, 45), edge);
}

TEST_F(ScratchLayerTest, ThinningTakesTheSameOffEveryCellAndEndsWithNothingLeft) {
  layer.Brush({140, 550}, 10);
  const uint64_t before = layer.revision();
  layer.Thin(100);
  EXPECT_EQ(layer.CoverAt(0, 0), 0);
  EXPECT_EQ(layer.CoverAt(4, 4), ScratchLayer::kWhole - 100);
  EXPECT_GT(layer.revision(), before);
  EXPECT_NEAR(layer.revealedFraction(), 1 / 81.0f, 1e-6) << "155 of 255 left is still covered";
  layer.Thin(100);
  EXPECT_NEAR(layer.revealedFraction(), 1.0f, 1e-6);
  layer.Thin(1000);
  EXPECT_EQ(layer.CoverAt(4, 4), 0);
  const uint64_t done = layer.revision();
  layer.Thin(10);
  EXPECT_EQ(layer.revision(), done) << "nothing left to thin, nothing to redraw";
  layer.Clear();
  EXPECT_EQ(layer.CoverAt(4, 4), ScratchLayer::kWhole);
}

TEST_F(ScratchLayerTest, TheCoverMaterialForgetsALayerThatIsGone) {
  engine::Material material;
  material.SetMaskLayer(&layer);
  EXPECT_EQ(material.maskLayer(), &layer);
  // The layer goes with its object, while the material lives on and must drop its pointer without
  // a frame being run. From here on, cover and layer refer to destroyed objects.
  world_.DestroyImmediate(cover);
  EXPECT_EQ(material.maskLayer(), nullptr);
}

}  // namespace
