/*
 * Checks that a scene drawer set to draw only changes sends a frame when the picture differs from
 * the one the target still holds, and leaves it out otherwise. Tests go through Frames(), which
 * runs the world; the world's renderer callback has drawer_ draw into a counting KeepingRenderer
 * and notes in drawn_ whether the frame was sent. The tests compare that list with the renderer's
 * counters and with the drawer's stats, which tell of the latest frame. A change is usually made
 * after a frame or two, because the first frame is sent whatever it holds.
 */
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
#include "engine/ui/AmbientMotion.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using engine::Color;

// A target that keeps what it presented, as a window does, and counts frames.
class KeepingRenderer : public engine::Renderer {
 public:
  // The counters grow through the whole test. A test that wants the count of one step notes the
  // value beforehand or sets it to 0.
  int prepared = 0;
  int begun = 0;
  int presented = 0;
  bool keeps = true;   // whether it still shows its last frame
  bool parts = false;  // whether it redraws parts of its last frame
  std::vector<engine::Rect> partsBegun;
  int quads = 0;
  int texts = 0;

  void PrepareFrame(int32_t, int32_t) override { ++prepared; }
  void BeginFrame(int32_t, int32_t, Color) override { ++begun; }
  // Without `parts` this returns an empty rect and records nothing, and drawing goes through
  // BeginFrame. With it, the rect asked for is kept and handed back unaltered, so partsBegun holds
  // the area the drawer itself chose.
  engine::Rect BeginPartFrame(int32_t, int32_t, Color, const engine::Rect& part) override {
    if (!parts) return {};
    partsBegun.push_back(part);
    return part;
  }
  bool ClipKeepsPixels() const override { return parts; }
  void DrawQuad(const Quad&) override { ++quads; }
  void DrawText(const TextRun&) override { ++texts; }
  // Clipping drops nothing here, so quads and texts count what the drawer sent, not what would end
  // up visible.
  void SetClip(const engine::Rect&) override {}
  void EndFrame() override { ++presented; }
  Frame ReadPixels() override { return {}; }
  // The two test pictures get different ids but the same size from TextureSize, so only the
  // texture tells them apart.
  TextureId LoadTexture(const std::filesystem::path& file) override { return file.filename() == "b.png" ? 2 : 1; }
  engine::Vector2 TextureSize(TextureId) const override { return {64, 64}; }
  // Width depends on the number of characters alone: 7 characters at size 20 measure 70 x 20.
  // "Level 1" and "Level 2" therefore measure the same, and a change between them must be noticed
  // from the text itself.
  engine::Vector2 MeasureText(std::string_view text, int32_t size, bool) override {
    return {static_cast<float>(text.size()) * size / 2, static_cast<float>(size)};
  }
  // False until the first EndFrame, which is why a new drawer's first frame has to be sent.
  bool ShowsLastFrame() const override { return keeps && presented > 0; }
};

// Switches its image between two colours every `period` frames.
class BlinkingLight : public engine::Behaviour {
 public:
  engine::Image* image = nullptr;
  int period = 3;

 protected:
  // Counts its own updates, so with period 3 it switches on updates 3, 6, 9 and so on. Any colour
  // other than kOn becomes kOn; the lamp starts out equal to kOff, so its first switch already
  // shows. `period` must not be 0, as it is a divisor.
  void Update() override {
    if (++frames_ % period == 0) image->color = image->color == kOn ? kOff : kOn;
  }

 private:
  static constexpr Color kOn{1, 0.9f, 0.2f, 1}, kOff{0.3f, 0.3f, 0.3f, 1};
  int frames_ = 0;
};

// Turns its object a little every frame, as a badge that keeps turning.
class Turning : public engine::Behaviour {
 protected:
  // The step is per frame and not scaled by time, so every update changes the picture.
  void Update() override { transform().SetLocalRotation(transform().localRotation() + 3.0f); }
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
    // Runs once in each RunFrame and adds one entry to drawn_, sent or not, so the entries line up
    // with the frames.
    world_.SetRenderer([this] {
      drawer_.Draw(world_);
      drawn_.push_back(drawer_.stats().sent());
    });
  }
  // The callback uses drawer_ and drawn_, which are destroyed before world_, so it is taken out
  // while they still exist.
  ~DrawOnlyChangesTest() override { world_.SetRenderer(nullptr); }

  // Loads the scene anew and fills it, so a test can call this again to undo earlier changes.
  // Children are placed relative to the panel at 10,10: the lamp at 80,40 lies at canvas 90,50 and
  // the label at 20,210. lamp_ is set again each time, because the former pointer belongs to the
  // former scene.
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
    // Forgets earlier results, so frames run while preparing a case do not appear in the list that
    // is checked.
    drawn_.clear();
    for (int i = 0; i < n; ++i) world_.RunFrame(1.0f / 60);
    return drawn_;
  }
  // Relies on the panel being the scene's first root. The name must exist, since the result of the
  // search is dereferenced unchecked. Look objects up again after Build() rather than keeping
  // references.
  engine::GameObject& Find(const std::string& name) {
    engine::GameObject& panel = *world_.activeScene()->roots().front();
    return name == panel.name() ? panel : *panel.FindDescendant(name);
  }

  // The order of these members matters: scope_ is made from world_ and drawer_ from renderer_, and
  // members are initialised in the order they are declared.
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
         // Picture A is drawn in a frame of its own first, so the frame that is checked differs
         // only by the swap from A to B.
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
    // Puts back the size that the screen case changes, so each case starts from the same picture.
    world_.screen().Resize(200, 300);
    Build();
    Frames(2);
    c.change();
    // One frame shows the change; the two after it must be left out, which fails if the drawer
    // does not remember what it has just sent.
    EXPECT_EQ(Frames(3), (std::vector<bool>{true, false, false}));
  }
}

TEST_F(DrawOnlyChangesTest, ATargetThatLostItsFrameOrADrawerThatDrawsAllDrawsEveryFrame) {
  Frames(2);
  // Nothing in the scene changes here. The frames are sent only because ShowsLastFrame() is false,
  // so there is no old picture to rely on.
  renderer_.keeps = false;  // exposed, resized, its drawing state lost
  EXPECT_EQ(Frames(3), (std::vector<bool>{true, true, true}));
  renderer_.keeps = true;
  EXPECT_EQ(Frames(2), (std::vector<bool>{false, false}));
  drawer_.SetDrawOnlyChanges(false);
  EXPECT_EQ(Frames(3), (std::vector<bool>{true, true, true}));
}

TEST_F(DrawOnlyChangesTest, AmbientMotionAloneIsDrawnAtTheAmbientRateAndAnyOtherChangeAtOnce) {
  // The lamp turns every frame under an ambient parent; frames come at 60 a second.
  engine::GameObject& lamp = lamp_->gameObject();
  Find("Panel").CreateChild("Badge").AddComponent<engine::AmbientMotion>();
  lamp.SetParent(&Find("Badge"));
  lamp.AddComponent<Turning>();
  // Two frames of 1/60 s make one interval of 1/30 s, so the turning lamp is held back in one
  // frame and sent in the next.
  drawer_.SetAmbientInterval(1.0 / 30);
  Frames(1);
  const int begun = renderer_.begun;
  EXPECT_EQ(Frames(6), (std::vector<bool>{false, true, false, true, false, true}));
  EXPECT_EQ(renderer_.begun, begun + 3) << "a frame held back starts no drawing";
  EXPECT_EQ(Frames(1), (std::vector<bool>{false}));
  // A held frame does differ from the one on the target and is still owed, so it must not be
  // reported as unchanged.
  EXPECT_TRUE(drawer_.stats().held);
  EXPECT_FALSE(drawer_.stats().unchanged);

  // New words beside the turning: drawn in the frame they come.
  Find("Label").GetComponent<engine::Text>()->text = "Level 2";
  EXPECT_EQ(Frames(3), (std::vector<bool>{true, false, true}));

  // Outside the ambient object the same turning is drawn at every change.
  lamp.SetParent(&Find("Panel"));
  EXPECT_EQ(Frames(4), (std::vector<bool>{true, true, true, true}));

  // No interval: ambient motion is drawn at every change too.
  lamp.SetParent(&Find("Badge"));
  drawer_.SetAmbientInterval(0);
  EXPECT_EQ(Frames(4), (std::vector<bool>{true, true, true, true}));
}

TEST_F(DrawOnlyChangesTest, ASmallChangeRedrawsOnlyItsPartWithWhatReachesIntoIt) {
  renderer_.parts = true;
  Frames(2);
  // The lamp (canvas 90,50 20x20) moves right by 10: the part holds where it was and where it is.
  Find("Lamp").transform().PlaceAt({90, 40, 20, 20});
  renderer_.quads = renderer_.texts = 0;
  const int begun = renderer_.begun;
  EXPECT_EQ(Frames(2), (std::vector<bool>{true, false}));
  EXPECT_EQ(renderer_.begun, begun) << "no whole frame";
  ASSERT_EQ(renderer_.partsBegun.size(), 1u);
  const engine::Rect part = renderer_.partsBegun[0];
  EXPECT_LE(part.x, 90);
  EXPECT_LE(part.y, 50);
  EXPECT_GE(part.x + part.width, 120);
  EXPECT_GE(part.y + part.height, 70);
  // The lamp's old and new places together cover x 90 to 120 and y 50 to 70, an area of 600. The
  // limit of 1200 leaves room for a margin but not for a redraw of the whole screen.
  EXPECT_LT(part.width * part.height, 40 * 30) << "no more than the change and its margin";
  EXPECT_EQ(renderer_.quads, 2) << "the panel under the lamp, and the lamp";
  EXPECT_EQ(renderer_.texts, 0) << "the label lies outside the part";

  // What changes too much of the screen, or draws a different number of things, is drawn whole.
  struct Case {
    const char* name;
    std::function<void()> change;
  };
  const std::vector<Case> wholes = {
      {"the panel recoloured", [this] { Find("Panel").GetComponent<engine::Image>()->color.r = 0.25f; }},
      {"a new object", [this] { Find("Panel").CreateChild("New").AddComponent<engine::Image>(); }},
      {"the label gone", [this] { Find("Label").SetActive(false); }},
  };
  for (const Case& c : wholes) {
    SCOPED_TRACE(c.name);
    Build();
    Frames(2);
    // Both baselines are taken after the rebuilt scene has settled, because going back to it from
    // the previous case may itself be drawn as a part.
    const int before = renderer_.begun;
    const size_t partsBefore = renderer_.partsBegun.size();
    c.change();
    EXPECT_EQ(Frames(1), (std::vector<bool>{true}));
    EXPECT_EQ(renderer_.begun, before + 1);
    EXPECT_EQ(renderer_.partsBegun.size(), partsBefore);
    EXPECT_FALSE(drawer_.stats().part);
  }
}

}  // namespace
