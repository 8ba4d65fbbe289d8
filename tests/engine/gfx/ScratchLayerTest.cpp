#include <gtest/gtest.h>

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
    layer.Clear();
    layer.BrushStroke(c.from, c.to, c.radius);
    EXPECT_NEAR(layer.revealedFraction(), c.expectedCells / 81.0f, 1e-6) << c.name;
    EXPECT_NEAR(layer.coveredFraction(), 1.0f - c.expectedCells / 81.0f, 1e-6) << c.name;
  }
}

TEST_F(ScratchLayerTest, ClearCoversEverythingAgainAndTheCoverFollowsItsRect) {
  layer.Brush({140, 550}, 10);
  EXPECT_TRUE(layer.IsRevealedAt({100, 510}));
  EXPECT_TRUE(layer.IsCellRevealed(0, 0));
  EXPECT_FALSE(layer.IsRevealedAt({250, 510}));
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
  EXPECT_FALSE(layer.IsRevealedAt({140, 550}));
}

TEST_F(ScratchLayerTest, TheCoverMaterialForgetsALayerThatIsGone) {
  engine::Material material;
  material.SetMaskLayer(&layer);
  EXPECT_EQ(material.maskLayer(), &layer);
  world_.DestroyImmediate(cover);
  EXPECT_EQ(material.maskLayer(), nullptr);
}

}  // namespace
