/*
 * Checks how a screen's pixel size becomes the canvas size that layout works in. CanvasScaler does
 * the sum alone; the screen then applies it on each resize once a reference canvas is set, keeping
 * the pixel size beside it. The last step follows the result into the rectangle of a stretched
 * scene root.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/CanvasScaler.h"
#include "engine/platform/Screen.h"

namespace {

using engine::CanvasScaler;
using engine::CanvasSize;

TEST(CanvasScalerTest, PhonesKeepTheDesignWidthAndWiderShapesTheDesignHeight) {
  struct Case {
    int32_t width, height;
    CanvasSize expected;
  };
  // Tall screens keep width 1080: 1170 x 2532 gives 2532 * 1080 / 1170 = 2337.2, so 2337. Wider
  // ones keep height 1920: 1080 x 1900 gives 1091.4, so 1091. The width stops at 1440, and a size
  // of zero or less gives the design itself.
  const Case cases[] = {
      {1080, 1920, {1080, 1920}},  // the design itself
      {720, 1280, {1080, 1920}},   // 9:16, smaller
      {2160, 3840, {1080, 1920}},  // 9:16, larger
      {1080, 2160, {1080, 2160}},  // 9:18
      {1440, 3120, {1080, 2340}},  // 9:19.5
      {1080, 2520, {1080, 2520}},  // 9:21
      {1170, 2532, {1080, 2337}},  // rounded to the nearest unit
      {1536, 2048, {1440, 1920}},  // 3:4 tablet: as wide as the tablet, no bars
      {1200, 1920, {1200, 1920}},  // 10:16 tablet
      {1080, 1900, {1091, 1920}},  // a little wider than the design, rounded
      {1920, 1080, {1440, 1920}},  // landscape: the widest canvas, with bars beside it
      {2048, 2048, {1440, 1920}},  // square: the same
      {1080, 1921, {1080, 1921}}, {0, 1920, {1080, 1920}}, {1080, -5, {1080, 1920}},
  };
  const CanvasScaler scaler(1080, 1920);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    EXPECT_EQ(scaler.CanvasFor(c.width, c.height), c.expected);
  }
}

TEST(CanvasScalerTest, TheScreenReportsCanvasUnitsToLayoutAndKeepsItsPixels) {
  engine::World world;
  auto scope = world.Enter();
  world.screen().Resize(720, 1280);
  EXPECT_EQ(engine::Screen::width(), 720) << "without a reference canvas a unit is a pixel";
  world.screen().SetReferenceCanvas(1080, 1920);
  EXPECT_EQ(engine::Screen::width(), 1080);
  EXPECT_EQ(engine::Screen::height(), 1920);
  EXPECT_EQ(world.screen().pixelWidth(), 720);
  EXPECT_EQ(world.screen().pixelHeight(), 1280);
  // The reference outlives a resize: 3120 * 1080 / 1440 = 2340.
  world.screen().Resize(1440, 3120);
  EXPECT_EQ(engine::Screen::height(), 2340);
  world.log().SetEcho(false);
  // The refused call leaves the earlier reference in force.
  world.screen().SetReferenceCanvas(0, 1920);
  EXPECT_EQ(engine::Screen::height(), 2340) << "a reference of no size is refused";
  ASSERT_FALSE(world.log().lines().empty());
  EXPECT_EQ(world.log().lines().back().text, "screen: a reference canvas needs a size of at least 1 x 1");

  // A scene root stretched over the screen spans the canvas.
  engine::GameObject& root = world.LoadSceneNow(0).CreateRoot("root");
  // Anchors at opposite corners with no size delta make the root exactly as large as the canvas,
  // not the 1440 x 3120 pixels.
  root.transform().SetAnchors({0, 0}, {1, 1});
  root.transform().SetSizeDelta({0, 0});
  const engine::Rect r = root.transform().screenRect();
  EXPECT_FLOAT_EQ(r.width, 1080.0f);
  EXPECT_FLOAT_EQ(r.height, 2340.0f);
}

}  // namespace
