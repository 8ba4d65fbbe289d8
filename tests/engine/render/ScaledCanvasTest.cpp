#include <gtest/gtest.h>

#include <string>

#include "RenderFixture.h"

namespace rendertest {
namespace {

using engine::Color;

// The fixture's 200 x 300 canvas as a design canvas, drawn onto screens of
// other pixel sizes: red on its left half, green on its right half.
class ScaledCanvasTest : public RenderFixture {
 protected:
  ScaledCanvasTest() {
    world_.screen().SetReferenceCanvas(kWidth, kHeight);
    ImageBox(nullptr, "Left", 0, 0, kWidth / 2, kHeight, kRed);
    ImageBox(nullptr, "Right", kWidth / 2, 0, kWidth / 2, kHeight, kGreen);
  }
  // The pixel (x, row from the top) of a frame drawn on a screen of that size.
  Color Pixel(int w, int h, int x, int row) {
    world_.screen().Resize(w, h);
    renderer_.SetOutputSize(w, h);
    const auto& frame = Draw();
    EXPECT_EQ(frame.width, w);
    EXPECT_EQ(frame.height, h);
    return frame.At(x, row);
  }
};

TEST_F(ScaledCanvasTest, TheCanvasIsScaledOntoTheScreensPixelsAndAWiderOneGetsAWiderCanvas) {
  // Bars, and canvas the design leaves empty, show the canvas's clear colour, never black.
  const Color bar = engine::SceneDrawer::kClearColor;
  struct Case {
    const char* name;
    int width, height, x, row;
    Color expected;
  };
  const Case cases[] = {
      {"half size, left", 100, 150, 45, 75, kRed},
      {"half size, right", 100, 150, 55, 75, kGreen},
      {"double size, right edge", 400, 600, 399, 599, kGreen},
      // A 3:4 screen: a 225 x 300 canvas fills it; the design's 200 units take its left.
      {"3:4, design left", 225, 300, 10, 150, kRed},
      {"3:4, design right", 225, 300, 190, 150, kGreen},
      {"3:4, canvas beyond the design", 225, 300, 215, 150, bar},
      // A square screen: the widest canvas (225 x 300) centred, bars of 37.5 beside it.
      {"square, left bar", 300, 300, 30, 150, bar},
      {"square, canvas left", 300, 300, 50, 150, kRed},
      {"square, canvas right", 300, 300, 230, 150, kGreen},
      {"square, canvas beyond the design", 300, 300, 250, 150, bar},
      {"square, right bar", 300, 300, 280, 150, bar},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Color got = Pixel(c.width, c.height, c.x, c.row);
    EXPECT_TRUE(Near(got, c.expected)) << got;
  }
}

TEST_F(ScaledCanvasTest, ATallerScreenGetsATallerCanvasOfTheSameWidth) {
  world_.screen().Resize(100, 200);
  EXPECT_EQ(engine::Screen::width(), kWidth);
  EXPECT_EQ(engine::Screen::height(), 2 * kWidth);
  // The left half reaches only the design height; above it is the canvas's clear colour.
  EXPECT_TRUE(Near(Pixel(100, 200, 25, 199), kRed)) << "the bottom row";
  EXPECT_TRUE(Near(Pixel(100, 200, 25, 10), engine::SceneDrawer::kClearColor)) << "above the design height";
}

}  // namespace
}  // namespace rendertest
