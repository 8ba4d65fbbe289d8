#include <gtest/gtest.h>

#include <string>

#include "Tandory/UI/TD_TallScreenFit.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace {

using engine::Vector2;
using Tandory::UI::TD_TallScreenFit;

TEST(TallScreenFit, TheSpaceBetweenTheBarsGrowsOnlyOnTallerScreens) {
  const struct {
    int32_t width, height;
    float stretch;
  } cases[] = {
      {1080, 1920, 1.0f},                       // the design
      {1440, 1920, 1.0f},                       // a tablet's wider canvas: no taller
      {1080, 2159, (2159 - 400.0f) / 1520.0f},  // taller, not yet twice as tall as wide
      {1080, 2160, (2160 - 487.0f) / 1520.0f},  // twice as tall: the top bar's 87 come off
      {1080, 2340, (2340 - 487.0f) / 1520.0f},  // a 1440 x 3120 phone's canvas
      {1080, 1800, 1.0f},
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(TD_TallScreenFit::Stretch(c.width, c.height), c.stretch) << c.width << "x" << c.height;
}

// A panel on a 1080 x 2340 canvas: separate parts move apart about the middle
// of the space between the bars, parts that overlap move as one, a stage
// grows and spreads its own parts, and what is anchored elsewhere stays.
class TallScreenFitPanelTest : public ::testing::Test {
 protected:
  TallScreenFitPanelTest() : scope_(world_.Enter()) {
    world_.log().SetEcho(false);
    world_.scenes().Register(0, "Test", [](engine::Scene&) {});
    world_.LoadSceneNow(0);
    world_.screen().SetReferenceCanvas(1080, 1920);
    world_.screen().Resize(1440, 3120);
  }
  engine::RectTransform& Part(engine::GameObject& parent, const std::string& name, float y, float h) {
    engine::RectTransform& t = parent.CreateChild(name).transform();
    t.SetSizeDelta({400, h});
    t.SetAnchoredPosition({7, y});
    return t;
  }
  engine::World world_;
  engine::ContextScope scope_;
};

TEST_F(TallScreenFitPanelTest, PartsSpreadOverTheHeightAndOverlappingOnesMoveTogether) {
  ASSERT_EQ(engine::Screen::height(), 2340);
  const float k = TD_TallScreenFit::Stretch(1080, 2340);
  const float designMiddle = 30.0f, middle = 30.0f - 43.5f;
  engine::GameObject& root = world_.activeScene()->CreateRoot("TD_GamePanel_Test");
  engine::RectTransform& title = Part(root, "title", 650, 150);
  engine::RectTransform& frame = Part(root, "frame", -95, 720);  // overlaps the label below it
  engine::RectTransform& label = Part(root, "label", 330, 150);  // 255..405 meets the frame's top at 265
  engine::RectTransform& stage = Part(root, "stage", 20, 1450);
  engine::RectTransform& piece = Part(stage.gameObject(), "piece", -640, 150);
  engine::RectTransform& bg = root.CreateChild("bg").transform();
  bg.SetAnchors({0, 0}, {1, 1});
  bg.SetSizeDelta({0, 0});
  TD_TallScreenFit::Apply(root);

  EXPECT_FLOAT_EQ(title.anchoredPosition().y, middle + (650 - designMiddle) * k);
  EXPECT_FLOAT_EQ(title.anchoredPosition().x, 7.0f) << "only heights change";
  EXPECT_EQ(title.sizeDelta(), (Vector2{400, 150})) << "a piece keeps its size";
  // Frame and label span -455..405; that middle moves, and both with it.
  const float groupMiddle = (-455.0f + 405.0f) / 2.0f;
  const float by = middle + (groupMiddle - designMiddle) * k - groupMiddle;
  EXPECT_FLOAT_EQ(frame.anchoredPosition().y, -95.0f + by);
  EXPECT_FLOAT_EQ(label.anchoredPosition().y, 330.0f + by);
  // The stage grows as tall and its parts spread from its middle.
  EXPECT_FLOAT_EQ(stage.sizeDelta().y, 1450.0f * k);
  EXPECT_FLOAT_EQ(stage.anchoredPosition().y, middle + (20 - designMiddle) * k);
  EXPECT_FLOAT_EQ(piece.anchoredPosition().y, -640.0f * k);
  EXPECT_EQ(bg.anchoredPosition(), (Vector2{0, 0}));
  EXPECT_EQ(bg.sizeDelta(), (Vector2{0, 0}));
}

TEST_F(TallScreenFitPanelTest, AMachineOfOverlappingPartsOverItsBodyKeepsItsShape) {
  engine::GameObject& root = world_.activeScene()->CreateRoot("TD_GamePanel_Test");
  engine::RectTransform& body = Part(root, "body", 40, 1560);
  engine::RectTransform& top = Part(root, "top", 600, 470);
  engine::RectTransform& window = Part(root, "window", 230, 330);
  engine::RectTransform& console = Part(root, "console", -315, 820);
  TD_TallScreenFit::Apply(root);
  EXPECT_FLOAT_EQ(body.sizeDelta().y, 1560.0f);
  const float by = body.anchoredPosition().y - 40.0f;
  EXPECT_FLOAT_EQ(top.anchoredPosition().y - 600.0f, by);
  EXPECT_FLOAT_EQ(window.anchoredPosition().y - 230.0f, by);
  EXPECT_FLOAT_EQ(console.anchoredPosition().y - 315.0f * -1.0f, by);
  EXPECT_FLOAT_EQ(by, -43.5f) << "to the middle under the lowered top bar";
}

TEST_F(TallScreenFitPanelTest, TheDesignsOwnHeightChangesNothing) {
  world_.screen().Resize(1080, 1920);
  engine::GameObject& root = world_.activeScene()->CreateRoot("TD_GamePanel_Test");
  engine::RectTransform& title = Part(root, "title", 650, 150);
  engine::RectTransform& stage = Part(root, "stage", 20, 1450);
  TD_TallScreenFit::Apply(root);
  EXPECT_EQ(title.anchoredPosition(), (Vector2{7, 650}));
  EXPECT_EQ(stage.sizeDelta(), (Vector2{400, 1450}));
}

}  // namespace
