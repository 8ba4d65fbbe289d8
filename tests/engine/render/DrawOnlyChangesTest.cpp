#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/backend/Renderer.h"
#include "engine/backend/SceneDrawer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using engine::Color;

// A target that keeps what it presented, as a window does, and counts frames.
class KeepingRenderer : public engine::Renderer {
 public:
  int prepared = 0;
  int begun = 0;
  int presented = 0;
  bool keeps = true;  // whether it still shows its last frame

  void PrepareFrame(int32_t, int32_t) override { ++prepared; }
  void BeginFrame(int32_t, int32_t, Color) override { ++begun; }
  void DrawQuad(const Quad&) override {}
  void DrawText(const TextRun&) override {}
  void SetClip(const engine::Rect&) override {}
  void EndFrame() override { ++presented; }
  Frame ReadPixels() override { return {}; }
  TextureId LoadTexture(const std::filesystem::path& file) override { return file.filename() == "b.png" ? 2 : 1; }
  engine::Vector2 TextureSize(TextureId) const override { return {64, 64}; }
  engine::Vector2 MeasureText(std::string_view text, int32_t size, bool) override {
    return {static_cast<float>(text.size()) * size / 2, static_cast<float>(size)};
  }
  bool ShowsLastFrame() const override { return keeps && presented > 0; }
};

// Switches its image between two colours every `period` frames.
class BlinkingLight : public engine::Behaviour {
 public:
  engine::Image* image = nullptr;
  int period = 3;

 protected:
  void Update() override {
    if (++frames_ % period == 0) image->color = image->color == kOn ? kOff : kOn;
  }

 private:
  static constexpr Color kOn{1, 0.9f, 0.2f, 1}, kOff{0.3f, 0.3f, 0.3f, 1};
  int frames_ = 0;
};

// A world with one scene on a small screen, drawn by `drawer_` at each frame
// with only changes drawn: a panel, a label and a lamp.
class DrawOnlyChangesTest : public ::testing::Test {
 protected:
  DrawOnlyChangesTest() : scope_(world_.Enter()), drawer_(renderer_) {
    world_.log().SetEcho(false);
    world_.screen().Resize(200, 300);
    world_.scenes().Register(0, "Test", [](engine::Scene&) {});
    Build();
    drawer_.SetDrawOnlyChanges(true);
    world_.SetRenderer([this] {
      drawer_.Draw(world_);
      drawn_.push_back(!drawer_.stats().unchanged);
    });
  }
  ~DrawOnlyChangesTest() override { world_.SetRenderer(nullptr); }

  void Build() {
    world_.LoadSceneNow(0);
    engine::Scene& scene = *world_.activeScene();
    engine::GameObject& panel = scene.CreateRoot("Panel");
    panel.transform().PlaceAt({10, 10, 180, 280});
    panel.AddComponent<engine::Image>().color = {0.2f, 0.3f, 0.5f, 1};
    engine::GameObject& label = panel.CreateChild("Label");
    label.transform().PlaceAt({10, 200, 160, 40});
    label.AddComponent<engine::Text>().text = "Level 1";
    engine::GameObject& lamp = panel.CreateChild("Lamp");
    lamp.transform().PlaceAt({80, 40, 20, 20});
    lamp_ = &lamp.AddComponent<engine::Image>();
    lamp_->color = {0.3f, 0.3f, 0.3f, 1};
  }

  // Runs `n` frames; whether each was drawn.
  std::vector<bool> Frames(int n) {
    drawn_.clear();
    for (int i = 0; i < n; ++i) world_.RunFrame(1.0f / 60);
    return drawn_;
  }
  engine::GameObject& Find(const std::string& name) {
    engine::GameObject& panel = *world_.activeScene()->roots().front();
    return name == panel.name() ? panel : *panel.FindDescendant(name);
  }

  engine::World world_;
  engine::ContextScope scope_;
  KeepingRenderer renderer_;
  engine::SceneDrawer drawer_;
  engine::Image* lamp_ = nullptr;
  std::vector<bool> drawn_;
  const engine::Sprite pictureA_{"a", "atlas", {64, 64}, "a.png", {}};
  const engine::Sprite pictureB_{"b", "atlas", {64, 64}, "b.png", {}};
};

TEST_F(DrawOnlyChangesTest, AStillSceneIsDrawnOnceAndTheFramesGoOn) {
  std::vector<bool> once(30, false);
  once[0] = true;
  EXPECT_EQ(Frames(30), once);
  EXPECT_EQ(renderer_.presented, 1);
  EXPECT_EQ(renderer_.begun, 1) << "a frame left out does not start drawing (no clear)";
  EXPECT_EQ(renderer_.prepared, 30) << "every frame is gathered";
  EXPECT_EQ(world_.time().frameCount(), 30);
  EXPECT_TRUE(drawer_.stats().unchanged);
  EXPECT_EQ(drawer_.stats().quads, 0) << "nothing was sent";
}

TEST_F(DrawOnlyChangesTest, ABlinkingLightIsDrawnAtEachChangeAndOnlyThen) {
  auto& light = lamp_->gameObject().AddComponent<BlinkingLight>();
  light.image = lamp_;
  light.period = 3;
  const std::vector<bool> drawn = Frames(12);
  // The first frame, then the frames in which the light switched: 3, 6, 9, 12.
  EXPECT_EQ(drawn, (std::vector<bool>{true, false, true, false, false, true, false, false, true, false, false, true}));
  EXPECT_EQ(renderer_.presented, 5);
}

TEST_F(DrawOnlyChangesTest, EveryChangeThatShowsIsDrawnOnce) {
  struct Case {
    const char* name;
    std::function<void()> change;
  };
  const std::vector<Case> cases = {
      {"moved",
       [this] {
         Find("Lamp").transform().PlaceAt({81, 40, 20, 20});
       }},
      {"resized",
       [this] {
         Find("Lamp").transform().PlaceAt({80, 40, 21, 20});
       }},
      {"turned", [this] { Find("Lamp").transform().SetLocalRotation(5); }},
      {"recoloured", [this] { lamp_->color.g = 0.31f; }},
      {"faded by a group", [this] { Find("Lamp").AddComponent<engine::CanvasGroup>().alpha = 0.5f; }},
      {"given a picture", [this] { lamp_->sprite = &pictureA_; }},
      {"another picture",
       [this] {
         lamp_->sprite = &pictureA_;
         Frames(1);
         lamp_->sprite = &pictureB_;
       }},
      {"hidden", [this] { Find("Lamp").SetActive(false); }},
      {"a new object", [this] { Find("Panel").CreateChild("New").AddComponent<engine::Image>(); }},
      {"new words", [this] { Find("Label").GetComponent<engine::Text>()->text = "Level 2"; }},
      {"words in bold", [this] { Find("Label").GetComponent<engine::Text>()->text = "<b>Level 1</b>"; }},
      {"a bigger screen", [this] { world_.screen().Resize(200, 320); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world_.screen().Resize(200, 300);
    Build();
    Frames(2);
    c.change();
    EXPECT_EQ(Frames(3), (std::vector<bool>{true, false, false}));
  }
}

TEST_F(DrawOnlyChangesTest, ATargetThatLostItsFrameOrADrawerThatDrawsAllDrawsEveryFrame) {
  Frames(2);
  renderer_.keeps = false;  // exposed, resized, its drawing state lost
  EXPECT_EQ(Frames(3), (std::vector<bool>{true, true, true}));
  renderer_.keeps = true;
  EXPECT_EQ(Frames(2), (std::vector<bool>{false, false}));
  drawer_.SetDrawOnlyChanges(false);
  EXPECT_EQ(Frames(3), (std::vector<bool>{true, true, true}));
}

}  // namespace
