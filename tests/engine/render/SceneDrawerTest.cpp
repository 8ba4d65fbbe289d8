/*
 * Draws small scenes through the scene drawer and the software renderer and checks the pixels that
 * come out. A test builds objects with the fixture's box helpers, calls Draw, then probes the
 * result with At or CountNear. Those two read the frame stored by the latest Draw, so a change to
 * the scene is invisible to them until Draw runs again. The table tests reload the empty scene 0
 * before a case builds its objects, and blended colours are worked out from the drawer's clear
 * colour instead of being written as literals.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/gfx/ScratchLayer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace rendertest {
namespace {

using engine::Color;
using engine::GameObject;

// Adds nothing to the fixture. The suite name becomes part of the temporary assets folder's name
// together with the test's name, so picture files such as halves.png are not shared between tests.
class SceneDrawerTest : public RenderFixture {};

TEST_F(SceneDrawerTest, AFrameHasTheScreenSizeAndShowsWhatIsThere) {
  // A reference to the fixture's stored frame, not a copy: the next Draw overwrites it, so its
  // size is checked first.
  const auto& empty = Draw();
  EXPECT_EQ(empty.width, kWidth);
  EXPECT_EQ(empty.height, kHeight);
  EXPECT_TRUE(Near(At(100, 150), engine::SceneDrawer::kClearColor)) << At(100, 150);

  ImageBox(nullptr, "Panel", 20, 20, 160, 100, kGreen);
  Draw();
  // The panel's edges lie on whole pixels, x 20 to 180 and y 20 to 120, so the count must be
  // exactly 16000; a soft edge or an off-by-one would change it.
  EXPECT_EQ(CountNear(kGreen, 0.02f), 160 * 100);
  EXPECT_TRUE(Near(At(10, 10), engine::SceneDrawer::kClearColor));
}

TEST_F(SceneDrawerTest, AVisibleImageColoursThePointUnderIt) {
  const Color clear = engine::SceneDrawer::kClearColor;
  struct Case {
    const char* name;
    std::function<void()> build;
    int x, y;
    Color expected;
  };
  // The builders run later, inside the loop, once the scene has been emptied. Probe points are
  // canvas points with y up. Near compares red, green and blue only, so the alpha of an expected
  // colour is not checked.
  std::vector<Case> cases = {
      {"plain rect", [&] { ImageBox(nullptr, "A", 50, 50, 40, 40, kRed); }, 70, 70, kRed},
      {"tint over half alpha",
       [&] {
         // Half of the red lies over half of the clear colour: red becomes 0.5 + clear.r / 2,
         // while green and blue are just halved.
         ImageBox(nullptr, "A", 50, 50, 40, 40, {1, 0, 0, 0.5f});
       },
       70,
       70,
       {0.5f + clear.r / 2, clear.g / 2, clear.b / 2, 1}},
      {"group alphas multiply down the tree",
       [&] {
         GameObject& outer = Box(nullptr, "Outer", 0, 0, 200, 300);
         outer.AddComponent<engine::CanvasGroup>().alpha = 0.5f;
         GameObject& inner = Box(&outer, "Inner", 0, 0, 200, 300);
         // The two groups leave 0.5 * 0.5 = 0.25 of the red, so 0.75 of the clear colour remains.
         inner.AddComponent<engine::CanvasGroup>().alpha = 0.5f;
         ImageBox(&inner, "A", 50, 50, 40, 40, kRed);
       },
       70,
       70,
       {0.25f + clear.r * 0.75f, clear.g * 0.75f, clear.b * 0.75f, 1}},
      {"material _Alpha multiplies",
       [&] { ImageBox(nullptr, "A", 50, 50, 40, 40, kRed).material().SetFloat("_Alpha", 0.5f); },
       70,
       70,
       {0.5f + clear.r / 2, clear.g / 2, clear.b / 2, 1}},
      {"later sibling is on top",
       [&] {
         ImageBox(nullptr, "Back", 50, 50, 40, 40, kRed);
         // The two squares overlap from 60 to 90 on both axes, and the probe at (70, 70) lies in
         // that overlap, so only the drawing order decides its colour.
         ImageBox(nullptr, "Front", 60, 60, 40, 40, kBlue);
       },
       70, 70, kBlue},
      {"rotated a quarter turn about its centre",
       [&] {
         // 100 wide, 20 high, centred at (100, 150); turned it spans y 100..200.
         engine::Image& bar = ImageBox(nullptr, "Bar", 50, 140, 100, 20, kGreen);
         bar.transform().SetPivot({0.5f, 0.5f});
         bar.transform().SetAnchoredPosition({100, 150});
         // Unturned, the bar covers y 140 to 160, so the probe at (100, 190) is green only if the
         // rotation is applied about the centre.
         bar.transform().SetLocalRotation(90);
       },
       100, 190, kGreen},
      {"scaled with its parent",
       [&] {
         GameObject& parent = Box(nullptr, "Parent", 0, 0, 100, 100);
         parent.transform().SetLocalScale({2, 2, 1});
         // Doubled from the parent's bottom-left corner, the child's 40 to 50 becomes 80 to 100.
         // The probe at (90, 90) is the middle of that and misses the unscaled child.
         ImageBox(&parent, "A", 40, 40, 10, 10, kBlue);
       },
       90, 90, kBlue},
      {"a picture",
       [&] {
         WritePicture("green.png", 4, 4, [](int, int) { return kGreen; });
         // The image holds only a pointer, and drawing happens after the builder has returned, so
         // the sprite is static to outlive it. The same goes for the other sprites in this table.
         static engine::Sprite sprite{"green", "test", {4, 4}, "green.png", {}};
         ImageBox(nullptr, "A", 50, 50, 40, 40, {1, 1, 1, 1}).sprite = &sprite;
       },
       70, 70, kGreen},
      {"a picture tinted",
       [&] {
         WritePicture("white.png", 4, 4, [](int, int) { return Color{1, 1, 1, 1}; });
         static engine::Sprite sprite{"white", "test", {4, 4}, "white.png", {}};
         // The tint multiplies the picture's pixels: white times blue gives blue.
         ImageBox(nullptr, "A", 50, 50, 40, 40, kBlue).sprite = &sprite;
       },
       70, 70, kBlue},
      {"a sprite's region of its picture",
       [&] {
         // Left half red, right half blue; the sprite is the right half.
         WritePicture("halves.png", 8, 4, [](int x, int) { return x < 4 ? kRed : kBlue; });
         // The region starts at column 4 and is 4 wide, which is the blue half. The probe at x 55
         // is near the image's left edge; had the whole picture been stretched over the image, it
         // would land on column 1, which is red.
         static engine::Sprite sprite{"right", "test", {4, 4}, "halves.png", {4, 0, 4, 4}};
         ImageBox(nullptr, "A", 50, 50, 40, 40, {1, 1, 1, 1}).sprite = &sprite;
       },
       55, 70, kBlue},
      {"a picture turned a quarter turn: its right half is on top",
       [&] {
         WritePicture("halves.png", 8, 4, [](int x, int) { return x < 4 ? kRed : kBlue; });
         static engine::Sprite sprite{"halves", "test", {8, 4}, "halves.png", {}};
         engine::Image& image = ImageBox(nullptr, "A", 0, 0, 80, 40, {1, 1, 1, 1});
         image.sprite = &sprite;
         image.transform().SetPivot({0.5f, 0.5f});
         image.transform().SetAnchoredPosition({100, 150});
         // The 80 x 40 image now stands 40 wide and 80 high, y 110 to 190. The turn is
         // counter-clockwise, so the picture's right goes up: the probe, 25 above the centre,
         // shows what was 25 to the right of it, column 6, blue.
         image.transform().SetLocalRotation(90);
       },
       100, 175, kBlue},
      {"a picture mirrored by a negative scale",
       [&] {
         WritePicture("halves.png", 8, 4, [](int x, int) { return x < 4 ? kRed : kBlue; });
         static engine::Sprite sprite{"halves", "test", {8, 4}, "halves.png", {}};
         engine::Image& image = ImageBox(nullptr, "A", 0, 0, 80, 40, {1, 1, 1, 1});
         image.sprite = &sprite;
         image.transform().SetPivot({0.5f, 0.5f});
         image.transform().SetAnchoredPosition({100, 150});
         // The image spans x 60 to 140. The probe at 75 is 25 left of the centre and, mirrored,
         // shows what was 25 to its right, column 6, blue; unmirrored it would show column 1, red.
         image.transform().SetLocalScale({-1, 1, 1});
       },
       75, 150, kBlue},
      {"a flat rect turned part way",
       [&] {
         engine::Image& image = ImageBox(nullptr, "A", 0, 0, 60, 60, kBlue);
         image.transform().SetPivot({0.5f, 0.5f});
         image.transform().SetAnchoredPosition({100, 150});
         // Half the diagonal of a 60 square is about 42.4, so the upper corner reaches y 192. The
         // probe at 185 is inside it but above the unturned top edge at 180.
         image.transform().SetLocalRotation(45);
       },
       100, 185, kBlue},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Scene 0 is registered with a builder that adds nothing, so loading it again drops the
    // previous case's objects, which could otherwise cover or tint the probe.
    world_.LoadSceneNow(0);
    c.build();
    Draw();
    EXPECT_TRUE(Near(At(c.x, c.y), c.expected, 0.02f)) << At(c.x, c.y) << " expected " << c.expected;
  }
}

TEST_F(SceneDrawerTest, PicturesStillDrawAfterTheScreenChangesSize) {
  WritePicture("green.png", 4, 4, [](int, int) { return kGreen; });
  static engine::Sprite sprite{"green", "test", {4, 4}, "green.png", {}};
  ImageBox(nullptr, "A", 0, 0, 50, 50, {1, 1, 1, 1}).sprite = &sprite;
  // This draw gets the picture loaded at the old size, so the later one has to deal with a change
  // of size and not with a first use.
  Draw();
  EXPECT_TRUE(Near(At(25, 25), kGreen));
  // The surface is made again at the new size; its pictures are loaded again.
  world_.screen().Resize(100, 120);
  const auto& frame = Draw();
  // Stops the test before the frame is indexed with coordinates meant for the new size.
  ASSERT_EQ(frame.width, 100);
  // At() flips y with the fixture's fixed height of 300, so it would pick the wrong row here. The
  // flip is done by hand for 120 rows: canvas y 25 is row 94.
  EXPECT_TRUE(Near(frame.At(25, 120 - 1 - 25), kGreen)) << frame.At(25, 120 - 1 - 25);
}

TEST_F(SceneDrawerTest, ASpriteWithoutAPictureIsStillAPanel) {
  static engine::Sprite missing{"TD_Sprite_Panel", "test", {100, 100}, "", {}};
  // No test step writes this file, so loading it has to fail.
  static engine::Sprite unreadable{"TD_Sprite_Other", "test", {100, 100}, "not_there.png", {}};
  ImageBox(nullptr, "A", 10, 10, 80, 80, {1, 1, 1, 1}).sprite = &missing;
  ImageBox(nullptr, "B", 110, 10, 80, 80, {1, 1, 1, 1}).sprite = &unreadable;
  Draw();
  const Color clear = engine::SceneDrawer::kClearColor;
  EXPECT_FALSE(Near(At(50, 50), clear)) << "the panel's middle is filled";
  EXPECT_FALSE(Near(At(150, 50), clear)) << "an unreadable picture draws a panel too";
  // The panel starts at (10, 10), so this is its very corner pixel.
  EXPECT_TRUE(Near(At(10, 10), clear, 0.05f)) << "its corners are rounded off: " << At(10, 10);
  // A second draw would log the failure again if it were not remembered.
  Draw();
  // Counts warnings that begin with the renderer's prefix and also name the file, so warnings
  // about anything else do not disturb the result.
  int lines = 0;
  for (const auto& line : world_.log().lines())
    lines += line.level == engine::Log::Level::Warning && line.text.find("render: cannot read picture") == 0 &&
             line.text.find("not_there.png") != std::string::npos;
  EXPECT_EQ(lines, 1) << "one line names the missing picture, once";
}

TEST_F(SceneDrawerTest, WhatCannotBeSeenLeavesTheFrameAlone) {
  // Copied into a vector of its own, because the draws in the loop overwrite the stored frame.
  std::vector<uint8_t> empty = Draw().rgba;
  struct Case {
    const char* name;
    std::function<void()> build;
  };
  // Apart from the off-screen image and the particle system, the objects cover the whole canvas,
  // so one that leaked through would change the frame wherever it drew.
  std::vector<Case> cases = {
      {"colour alpha 0",
       [&] {
         ImageBox(nullptr, "A", 0, 0, 200, 300, {1, 0, 0, 0});
       }},
      {"under a group at alpha 0",
       [&] {
         GameObject& group = Box(nullptr, "Group", 0, 0, 200, 300);
         group.AddComponent<engine::CanvasGroup>().alpha = 0;
         ImageBox(&group, "A", 0, 0, 200, 300, kRed);
         // A text next to the image, so the group's zero alpha is tried on both kinds of drawing.
         Box(&group, "Label", 0, 0, 200, 300).AddComponent<engine::Text>().text = "hidden";
       }},
      {"inactive", [&] { ImageBox(nullptr, "A", 0, 0, 200, 300, kRed).gameObject().SetActive(false); }},
      {"under an inactive parent",
       [&] {
         GameObject& parent = Box(nullptr, "Parent", 0, 0, 200, 300);
         ImageBox(&parent, "A", 0, 0, 200, 300, kRed);
         parent.SetActive(false);
       }},
      {"material _Alpha 0", [&] { ImageBox(nullptr, "A", 0, 0, 200, 300, kRed).material().SetFloat("_Alpha", 0); }},
      {"off the screen", [&] { ImageBox(nullptr, "A", 300, 0, 100, 100, kRed); }},
      {"a text of nothing but tags",
       [&] { Box(nullptr, "Label", 0, 0, 200, 300).AddComponent<engine::Text>().text = "<color=#ff0000></color>"; }},
      {"a stopped particle system", [&] { Box(nullptr, "Fx", 100, 150, 0, 0).AddComponent<engine::ParticleSystem>(); }},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    world_.LoadSceneNow(0);
    c.build();
    // Compares the pixel data byte for byte, without the tolerance of Near, so even a change of
    // 1/255 fails.
    EXPECT_TRUE(Draw().rgba == empty);
  }
}

TEST_F(SceneDrawerTest, ATextureOffsetScrollsTheStripAndRepeatsIt) {
  // A strip of four bands from the top: red, green, blue, red.
  WritePicture("strip.png", 4, 16, [](int, int row) {
    const Color bands[] = {kRed, kGreen, kBlue, kRed};
    // The 16 rows fall into four bands of 4, counted from the top: rows 0 to 3 are red, 4 to 7
    // green, and so on.
    return bands[row / 4];
  });
  static engine::Sprite strip{"strip", "test", {4, 16}, "strip.png", {}};
  engine::Image& reel = ImageBox(nullptr, "Reel", 0, 0, 200, 300, {1, 1, 1, 1});
  reel.sprite = &strip;
  // Probes at the middle of each quarter of the image, bottom to top.
  const int probes[] = {37, 112, 187, 262};
  struct Case {
    float offsetY;
    Color expected[4];  // bottom to top
  } cases[] = {
      {0.0f, {kRed, kBlue, kGreen, kRed}},
      {0.25f, {kBlue, kGreen, kRed, kRed}},  // one band up: the top red band wraps in below
      {0.5f, {kGreen, kRed, kRed, kBlue}},
      {1.25f, {kBlue, kGreen, kRed, kRed}},  // whole repeats change nothing
      {-0.25f, {kRed, kRed, kBlue, kGreen}},
  };
  for (const Case& c : cases) {
    // The offset is a fraction of the picture's height added to the sampled position, counted from
    // the bottom. At 0.25 the lowest probe, about 0.12 up, samples about 0.37, the blue band; the
    // highest, 0.87, samples 1.12, which wraps to 0.12, red. Both components are set, so nothing
    // carries over between cases.
    reel.material().SetTextureOffset("_MainTex", {0, c.offsetY});
    Draw();
    for (int i = 0; i < 4; ++i)
      EXPECT_TRUE(Near(At(100, probes[i]), c.expected[i], 0.02f))
          << "offset " << c.offsetY << ", quarter " << i << ": " << At(100, probes[i]);
  }
  // A sideways offset repeats the same way: the strip is one colour across, so nothing moves.
  reel.material().SetTextureOffset("_MainTex", {0.5f, 0});
  Draw();
  // The sideways offset also put the vertical one back to 0, so this quarter is blue again; the
  // last case, at -0.25, had left it red.
  EXPECT_TRUE(Near(At(10, probes[1]), kBlue, 0.02f));
  EXPECT_TRUE(Near(At(190, probes[1]), kBlue, 0.02f));
}

TEST_F(SceneDrawerTest, AScratchCoverIsHiddenWhereItWasBrushed) {
  ImageBox(nullptr, "Prize", 0, 0, 200, 300, kGreen);
  engine::Image& cover = ImageBox(nullptr, "Cover", 0, 0, 200, 300, {0.5f, 0.5f, 0.5f, 1});
  auto& layer = cover.gameObject().AddComponent<engine::ScratchLayer>();
  // Over a 200 x 300 image, a 20 x 30 mask has cells of 10 x 10 pixels.
  layer.SetResolution(20, 30);
  // The material is given a pointer to the layer, so the later brushing and clearing reach the
  // cover without setting the mask again.
  cover.material().SetMaskLayer(&layer);

  Draw();
  EXPECT_EQ(CountNear(kGreen, 0.02f), 0) << "nothing brushed yet";
  layer.Brush({100, 150}, 40);
  Draw();
  EXPECT_TRUE(Near(At(100, 150), kGreen, 0.02f)) << "brushed: the prize shows";
  EXPECT_TRUE(Near(At(10, 10), {0.5f, 0.5f, 0.5f, 1}, 0.02f)) << "elsewhere the cover stays";
  int revealed = CountNear(kGreen, 0.02f);
  // The drawn hole must agree with the fraction the layer reports. The margin is 1% of 60000
  // pixels, 600, which is the area of six mask cells.
  EXPECT_NEAR(revealed, layer.revealedFraction() * kWidth * kHeight, kWidth * kHeight * 0.01);
  layer.Clear();
  Draw();
  EXPECT_EQ(CountNear(kGreen, 0.02f), 0) << "covered again";
}

TEST_F(SceneDrawerTest, RichTextTagsAreDrawnNotPrinted) {
  auto& label = Box(nullptr, "Label", 0, 100, 200, 100).AddComponent<engine::Text>();
  label.color = {1, 1, 1, 1};
  label.fontSize = 40;

  // The label itself is white and the tag red, so tag characters printed by mistake would show up
  // as white pixels.
  label.text = "<color=#FF0000>MM</color>";
  Draw();
  int red = CountNear(kRed, 0.2f);
  EXPECT_GT(red, 200) << "the tag's colour is drawn";
  EXPECT_EQ(CountNear({1, 1, 1, 1}, 0.2f), 0) << "no tag text is printed in the label's own colour";

  // The same word with and without markup takes the same room.
  auto inkWidth = [&] {
    // Starts inverted so the first inked pixel sets both ends. A frame without ink gives -1 - 200
    // = -201.
    int minX = kWidth, maxX = -1;
    for (int row = 0; row < frame_.height; ++row)
      for (int x = 0; x < frame_.width; ++x)
        if (!Near(frame_.At(x, row), engine::SceneDrawer::kClearColor, 0.1f))
          minX = std::min(minX, x), maxX = std::max(maxX, x);
    return maxX - minX;
  };
  // The label's own size is still 40 here, so only the tag can bring the word down to 20.
  label.text = "<size=20>Hi</size>";
  Draw();
  int tagged = inkWidth();
  label.text = "Hi";
  label.fontSize = 20;
  Draw();
  EXPECT_EQ(tagged, inkWidth());
  // Guards the comparison above: two blank frames would have equal widths too.
  EXPECT_GT(tagged, 5);
}

TEST_F(SceneDrawerTest, TextKeepsItsAlignmentAndBreaksLines) {
  auto& label = Box(nullptr, "Label", 0, 0, 200, 300).AddComponent<engine::Text>();
  label.fontSize = 30;
  label.color = {1, 1, 1, 1};
  auto inkBox = [&] {
    // Measured through At, so y runs up. The limits start inverted, and the first pixel close
    // enough to white sets all four.
    int minX = kWidth, maxX = -1, minY = kHeight, maxY = -1;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (Near(At(x, y), {1, 1, 1, 1}, 0.4f))
          minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    return std::array<int, 4>{minX, maxX, minY, maxY};
  };
  label.text = "IIII";
  label.alignment = engine::Text::Alignment::Left;
  Draw();
  auto left = inkBox();
  label.alignment = engine::Text::Alignment::Right;
  Draw();
  auto right = inkBox();
  EXPECT_LT(left[0], 20);
  EXPECT_GT(right[1], 180);
  // Alignment may move the line but must not change its width.
  EXPECT_EQ(left[1] - left[0], right[1] - right[0]);
  EXPECT_NEAR((left[2] + left[3]) / 2.0, 150, 10) << "centred vertically";

  // The label is still right-aligned; only the height of the ink is compared.
  label.text = "II\nII";
  Draw();
  auto two = inkBox();
  EXPECT_GT(two[3] - two[2], 1.5 * (left[3] - left[2])) << "two lines are taller than one";
}

TEST_F(SceneDrawerTest, APlayingParticleSystemDrawsABurstThatFades) {
  // A box without size has its pivot at (100, 150) wherever the pivot lies within it.
  GameObject& fx = Box(nullptr, "Fx", 100, 150, 0, 0);
  auto& system = fx.AddComponent<engine::ParticleSystem>();
  system.duration = 1.0f;
  // Taken before Play as the reference for a frame without sparks.
  std::vector<uint8_t> empty = Draw().rgba;
  system.Play();
  Draw();
  EXPECT_FALSE(Draw().rgba == empty) << "sparks around the pivot";
  // 30 frames of 1/60 s are half of the one-second duration.
  for (int i = 0; i < 30; ++i) world_.RunFrame(1.0f / 60);
  Draw();
  int halfway = 0;
  // Counts differing bytes, not pixels: one spark pixel can add up to four.
  for (size_t i = 0; i < frame_.rgba.size(); ++i) halfway += frame_.rgba[i] != empty[i];
  EXPECT_GT(halfway, 0);
  // 70 frames in all come to about 1.17 s, past the end of the duration.
  for (int i = 0; i < 40; ++i) world_.RunFrame(1.0f / 60);
  EXPECT_FALSE(system.isPlaying());
  EXPECT_TRUE(Draw().rgba == empty) << "over when the system ends";
}

TEST_F(SceneDrawerTest, OnlyWhatIsOnTheScreenReachesTheRenderer) {
  // Their left edges run from x 250 to 340, all beyond the screen's width of 200.
  for (int i = 0; i < 10; ++i) ImageBox(nullptr, "Off" + std::to_string(i), 250 + 10.0f * i, 0, 10, 10, kRed);
  ImageBox(nullptr, "On", 0, 0, 10, 10, kRed);
  // Spans x 195 to 205, so half of it is visible: it must count as drawn, not as culled.
  ImageBox(nullptr, "Edge", 195, 0, 10, 10, kRed);
  Draw();
  EXPECT_EQ(drawer_.stats().quads, 2);
  EXPECT_EQ(drawer_.stats().culled, 10);
}

TEST_F(SceneDrawerTest, TheSoftwareFrameIsWrittenAsAPng) {
  ImageBox(nullptr, "A", 0, 0, 100, 300, kRed);
  Draw();
  std::string error;
  std::filesystem::path file = assets_ / "shot.png";
  ASSERT_TRUE(renderer_.SavePng(file, error)) << error;
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->w, kWidth);
  EXPECT_EQ(loaded->h, kHeight);
  // The loaded file may have another pixel layout. RGBA32 fixes the byte order as red, green,
  // blue, alpha on any machine, which the byte checks below depend on.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  // Rows are stepped by the pitch, in bytes, because a surface may pad its rows. Pixel (10, 10)
  // lies in the red left half.
  const Uint8* left = static_cast<const Uint8*>(rgba->pixels) + 10 * rgba->pitch + 10 * 4;
  EXPECT_EQ(left[0], 255);
  EXPECT_EQ(left[1], 0);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(loaded);

  // The missing folder is not created: the save reports false and fills in the error text.
  EXPECT_FALSE(renderer_.SavePng(assets_ / "no_such_folder" / "shot.png", error));
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

}  // namespace
}  // namespace rendertest
