/*
 * Checks how drawing leaves out what later opaque things paint over, from the geometry up to whole
 * frames. OcclusionCuller takes draws in paint order and gives each a verdict: draw, clip or skip.
 * OpacityMask finds where a picture is fully opaque, which matters for cards with rounded corners.
 * The last tests run the scene drawer on real pictures and on a recording renderer, and read its
 * counters to see what was left out or clipped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/backend/OcclusionCuller.h"
#include "engine/backend/OpacityMask.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace rendertest {
namespace {

using engine::Color;
using engine::OcclusionCuller;
using engine::OpacityMask;
using engine::Rect;
using Kind = OcclusionCuller::Verdict::Kind;

// ---- which draws later covers hide --------------------------------------------------

TEST(OcclusionCullerTest, LaterCoversHideOrClipWhatIsUnderThem) {
  // A rectangle of no size stands for a draw that covers nothing.
  const Rect none{};
  struct Draw {
    Rect bounds, cover;
  };
  struct Case {
    const char* name;
    std::vector<Draw> draws;
    Kind first;  // the verdict on the first draw
    Rect clip;   // for Clip
  };
  // A clip is possible only where the part that shows is one rectangle. A cover from y 60 up
  // leaves 0 to 60 of the 100; one from x -5, 30 wide, ends at 25 and leaves 75. A cover in the
  // middle would leave a ring, so the draw stays whole. The last cover is 5 x 5 = 25, under the
  // minimum of 100.
  std::vector<Case> cases = {
      {"inside a later cover", {{{10, 10, 20, 20}, none}, {{0, 0, 100, 100}, {0, 0, 100, 100}}}, Kind::Skip, {}},
      {"an earlier cover hides nothing",
       {{{0, 0, 100, 100}, {0, 0, 100, 100}}, {{10, 10, 20, 20}, none}},
       Kind::Draw,
       {}},
      {"a draw without a cover hides nothing", {{{10, 10, 20, 20}, none}, {{0, 0, 100, 100}, none}}, Kind::Draw, {}},
      {"a cover over its top band",
       {{{0, 0, 100, 100}, none}, {{-10, 60, 120, 60}, {-10, 60, 120, 60}}},
       Kind::Clip,
       {0, 0, 100, 60}},
      {"a cover over its left band",
       {{{0, 0, 100, 100}, none}, {{-5, -5, 30, 200}, {-5, -5, 30, 200}}},
       Kind::Clip,
       {25, 0, 75, 100}},
      {"a cover in its middle leaves it whole",
       {{{0, 0, 100, 100}, none}, {{20, 20, 60, 60}, {20, 20, 60, 60}}},
       Kind::Draw,
       {}},
      {"cut by one cover, the rest inside another",
       {{{0, 0, 100, 100}, none}, {{0, 50, 100, 50}, {0, 50, 100, 50}}, {{0, 0, 100, 50}, {0, 0, 100, 50}}},
       Kind::Skip,
       {}},
      {"covers below the smallest area are not used",
       {{{1, 1, 2, 2}, none}, {{0, 0, 5, 5}, {0, 0, 5, 5}}},
       Kind::Draw,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OcclusionCuller culler(/*minCoverArea=*/100);
    // The order of Add is the paint order, and the verdicts come back in the same order.
    for (const Draw& d : c.draws) culler.Add(d.bounds, d.cover);
    std::vector<OcclusionCuller::Verdict> verdicts = culler.Resolve();
    ASSERT_EQ(verdicts.size(), c.draws.size());
    EXPECT_EQ(verdicts.front().kind, c.first);
    if (c.first == Kind::Clip) {
      EXPECT_FLOAT_EQ(verdicts.front().clip.x, c.clip.x);
      EXPECT_FLOAT_EQ(verdicts.front().clip.y, c.clip.y);
      EXPECT_FLOAT_EQ(verdicts.front().clip.width, c.clip.width);
      EXPECT_FLOAT_EQ(verdicts.front().clip.height, c.clip.height);
    }
    EXPECT_EQ(verdicts.back().kind, Kind::Draw) << "the front-most draw is always drawn";
  }
}

// ---- where a picture is opaque ------------------------------------------------------

// A picture `w` x `h` whose alpha is given by `alpha(x, row)`.
OpacityMask MaskOf(int w, int h, const std::function<uint8_t(int, int)>& alpha) {
  // One alpha byte per pixel, row after row, so pixels are 1 byte apart and rows `w` bytes apart.
  std::vector<uint8_t> a(static_cast<size_t>(w) * h);
  for (int row = 0; row < h; ++row)
    for (int x = 0; x < w; ++x) a[static_cast<size_t>(row) * w + x] = alpha(x, row);
  return OpacityMask(a.data(), w, h, 1, w);
}

TEST(OpacityMaskTest, TheCoreIsTheRegionOrAnEvenInsetOfItThatIsOpaque) {
  // 100 x 80, transparent in a 6-pixel corner square at each corner (a rounded card).
  OpacityMask card = MaskOf(100, 80, [](int x, int row) {
    bool cornerX = x < 6 || x >= 94, cornerY = row < 6 || row >= 74;
    return static_cast<uint8_t>(cornerX && cornerY ? 0 : 255);
  });
  EXPECT_FALSE(card.allOpaque());
  // Boxes are given by their edges, not by width: columns 10 to 90 at full height miss the 6-pixel
  // corners.
  EXPECT_TRUE(card.Opaque({10, 0, 90, 80}));
  EXPECT_FALSE(card.Opaque({0, 0, 100, 80}));
  std::optional<OpacityMask::Box> core = card.Core({0, 0, 100, 80});
  ASSERT_TRUE(core);
  EXPECT_TRUE(card.Opaque(*core));
  // An inset of 5 would still take in the transparent pixel at (5, 5); 6 is the first that clears
  // all four corners. Up to 10 is accepted, so the search need not find the tightest one.
  EXPECT_GE(core->x0, 6);
  EXPECT_LE(core->x0, 10) << "the inset stays close to the corners";
  EXPECT_EQ(core->x0, core->y0);
  // The right edge must move in as far as the left one, as the inset is the same on each side.
  EXPECT_EQ(100 - core->x1, core->x0);

  // A frame with a see-through window has no core; neither has a picture with no opaque pixel.
  OpacityMask frame = MaskOf(
      100, 80, [](int x, int row) { return static_cast<uint8_t>(x > 20 && x < 80 && row > 20 && row < 60 ? 0 : 255); });
  // The window lies around the centre, so each even inset still contains some of it, and shrinking
  // further never helps.
  EXPECT_FALSE(frame.Core({0, 0, 100, 80}));
  // Alpha 254 is not enough: a pixel counts as opaque only at 255.
  EXPECT_FALSE(MaskOf(10, 10, [](int, int) { return uint8_t{254}; }).Core({0, 0, 10, 10}));
  // A region of it that avoids the window is opaque; one past the picture's edge is clipped to it.
  EXPECT_TRUE(frame.Opaque({0, 0, 100, 20}));
  EXPECT_TRUE(frame.Opaque({90, 0, 140, 80}));
  // This box has no width, and an empty region does not count as opaque.
  EXPECT_FALSE(frame.Opaque({50, 50, 50, 60}));
}

// ---- the drawer leaves out what is painted over -------------------------------------

class OcclusionDrawTest : public RenderFixture {
 protected:
  // A full-screen card, opaque but for its rounded corners, over the scene so far.
  void CardOnTop() {
    WritePicture("card.png", 50, 75, [](int x, int row) {
      bool cornerX = x < 3 || x >= 47, cornerY = row < 3 || row >= 72;
      return Color{0.2f, 0.3f, 0.9f, cornerX && cornerY ? 0.0f : 1.0f};
    });
    // The image keeps a pointer to the sprite, which is used when the scene is drawn after this
    // function has returned; hence static.
    static engine::Sprite card{"card", "test", {50, 75}, "card.png", {}};
    ImageBox(nullptr, "Card", 0, 0, kWidth, kHeight, {1, 1, 1, 1}).sprite = &card;
  }
};

TEST_F(OcclusionDrawTest, WhatAnOpaqueCardCoversIsLeftOutAndTheFrameIsTheSame) {
  ImageBox(nullptr, "Under", 40, 40, 100, 100, kRed);
  Box(nullptr, "Label", 40, 200, 120, 40).AddComponent<engine::Text>().text = "under";
  ImageBox(nullptr, "Edge", 0, 0, 200, 20, kGreen);  // crosses the card's rounded corners
  CardOnTop();
  ImageBox(nullptr, "Over", 60, 60, 20, 20, kGreen);

  // The frame drawn without occlusion is the reference. The second must match it byte for byte,
  // which shows that only pixels nobody could see were saved.
  drawer_.SetOcclusion(false);
  std::vector<uint8_t> everything = Draw().rgba;
  EXPECT_EQ(drawer_.stats().occluded, 0);
  drawer_.SetOcclusion(true);
  EXPECT_TRUE(Draw().rgba == everything);
  EXPECT_EQ(drawer_.stats().occluded, 2) << "the red box and the label";
  EXPECT_EQ(drawer_.stats().quads, 3) << "the edge strip, the card and the box over it";
}

// A card hides what is under it only while it is opaque and upright. Each case spoils one of
// these, the last through a parent-style group alpha and not the card's own colour.
TEST_F(OcclusionDrawTest, ACardThatIsSeeThroughTurnedOrTintedThinHidesNothing) {
  struct Case {
    const char* name;
    std::function<void(engine::Image&)> change;
  };
  std::vector<Case> cases = {
      {"half alpha", [](engine::Image& card) { card.color.a = 0.5f; }},
      {"turned", [](engine::Image& card) { card.transform().SetLocalRotation(10); }},
      {"under a group at half alpha",
       [](engine::Image& card) { card.gameObject().AddComponent<engine::CanvasGroup>().alpha = 0.5f; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Loads the scene anew, so the boxes and the changed card of the case before do not add to the
    // counts.
    world_.LoadSceneNow(0);
    ImageBox(nullptr, "Under", 40, 40, 100, 100, kRed);
    CardOnTop();
    // CardOnTop has just added the card, so it is the last root.
    c.change(*world_.activeScene()->roots().back()->GetComponent<engine::Image>());
    Draw();
    EXPECT_EQ(drawer_.stats().occluded, 0);
    EXPECT_EQ(drawer_.stats().quads, 2);
  }
}

// Records what reaches it; clips like a scissor.
class RecordingRenderer : public engine::Renderer {
 public:
  // The clip is stored with each call because it may change before the next one.
  struct Call {
    std::string what;
    Rect clip;
  };
  std::vector<Call> calls;
  Rect clip;

  // Clears the calls only; the clip stays as last set.
  void BeginFrame(int32_t, int32_t, Color) override { calls.clear(); }
  void DrawQuad(const Quad& quad) override {
    calls.push_back({"quad " + std::to_string(static_cast<int>(quad.rect.width)), clip});
  }
  void DrawText(const TextRun& run) override { calls.push_back({"text " + std::string(run.text), clip}); }
  void SetClip(const Rect& r) override { clip = r; }
  void EndFrame() override {}
  Frame ReadPixels() override { return {}; }
  TextureId LoadTexture(const std::filesystem::path&) override { return 0; }
  engine::Vector2 TextureSize(TextureId) const override { return {}; }
  // Made-up but predictable metrics, each byte half as wide as the text size: four letters at size
  // 20 measure 40 x 20.
  engine::Vector2 MeasureText(std::string_view text, int32_t size, bool) override {
    return {static_cast<float>(text.size()) * size / 2, static_cast<float>(size)};
  }
  bool ClipKeepsPixels() const override { return true; }
};

// Wide reaches from y 0 to 150 and Panel starts at 100, so about 0 to 100 of it shows. Hidden,
// from 120 to 140, lies inside the panel and is never sent to the renderer, which leaves two
// calls.
TEST_F(OcclusionDrawTest, APartlyCoveredQuadIsDrawnInsideTheBandThatShows) {
  RecordingRenderer recorder;
  engine::SceneDrawer drawer(recorder);
  ImageBox(nullptr, "Wide", 0, 0, 200, 150, kRed);     // its top half is under the panel
  ImageBox(nullptr, "Hidden", 20, 120, 50, 20, kRed);  // wholly under it
  ImageBox(nullptr, "Panel", 0, 100, 200, 200, kBlue);
  drawer.Draw(world_);

  ASSERT_EQ(recorder.calls.size(), 2u);
  EXPECT_EQ(recorder.calls[0].what, "quad 200");
  const Rect& clip = recorder.calls[0].clip;
  EXPECT_FLOAT_EQ(clip.y, 0);
  // The band reaches a little into the panel: its edge pixels are not trusted to be opaque.
  EXPECT_GT(clip.height, 100);
  EXPECT_LT(clip.height, 105);
  EXPECT_EQ(recorder.calls[1].what, "quad 200");
  // The band must not stay in force for the next draw, or the panel would be cut to it as well.
  EXPECT_FLOAT_EQ(recorder.calls[1].clip.height, kHeight) << "the clip is the screen again";
  EXPECT_EQ(drawer.stats().occluded, 1);
  EXPECT_EQ(drawer.stats().clipped, 1);
}

}  // namespace
}  // namespace rendertest
