#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/DesktopLoop.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "engine/ui/AmbientMotion.h"
#include "engine/ui/Image.h"

namespace {

// Acts at each of its updates (numbered from 1) and notes each frame's time.
class Script : public engine::Behaviour {
 public:
  std::function<void(int frame)> each;
  std::vector<float> frameTimes;

 protected:
  void Update() override {
    frameTimes.push_back(engine::Time::unscaledDeltaTime());
    each(static_cast<int>(frameTimes.size()));
  }
};

void Push(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  SDL_PushEvent(&e);
}

// The desktop loop in a window of SDL's dummy video driver, over a world of
// one image, with a script that acts at every frame.
class DesktopLoopTest : public ::testing::Test {
 protected:
  DesktopLoopTest() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto scope = world_.Enter();
    world_.log().SetEcho(false);
    world_.scenes().Register(0, "Test", [](engine::Scene&) {});
    world_.LoadSceneNow(0);
    engine::GameObject& lamp = world_.activeScene()->CreateRoot("Lamp");
    lamp.transform().PlaceAt({100, 100, 200, 200});
    lamp_ = &lamp.AddComponent<engine::Image>();
    script_ = &lamp.AddComponent<Script>();
  }

  engine::World world_;
  engine::Image* lamp_ = nullptr;
  Script* script_ = nullptr;
};

// Every frame runs; a frame that shows what the window shows is not drawn,
// and after one an event starts the next frame at once instead of at its time.
TEST_F(DesktopLoopTest, AStillWorldIsDrawnOnceAndAnEventBringsItsNextFrameForward) {
  app::DesktopLoop desktop;
  std::string error;
  ASSERT_TRUE(desktop.Open(error)) << error;
  world_.application().SetTargetFrameRate(4);  // a frame is due every quarter of a second
  script_->each = [](int frame) { Push(frame < 6 ? SDL_USEREVENT : SDL_QUIT); };
  EXPECT_EQ(desktop.Run(world_), 0);

  ASSERT_EQ(script_->frameTimes.size(), 6u);
  EXPECT_EQ(desktop.drawnFrames(), 1);
  // After the first frame, which was drawn, the pace holds: the event waits for the frame's time.
  EXPECT_GE(script_->frameTimes[1], 0.2f);
  // After each still frame the event that came ends the wait.
  for (size_t i = 2; i < script_->frameTimes.size(); ++i)
    EXPECT_LT(script_->frameTimes[i], 0.125f) << "frame " << i + 1;
}

TEST_F(DesktopLoopTest, AWorldThatChangesIsDrawnEveryFrameAtTheFrameRate) {
  app::DesktopLoop desktop;
  std::string error;
  ASSERT_TRUE(desktop.Open(error)) << error;
  world_.application().SetTargetFrameRate(20);
  script_->each = [this](int frame) {
    lamp_->color.r = frame % 2 ? 1.0f : 0.5f;  // a blinking light
    Push(frame < 6 ? SDL_USEREVENT : SDL_QUIT);
  };
  EXPECT_EQ(desktop.Run(world_), 0);

  ASSERT_EQ(script_->frameTimes.size(), 6u);
  EXPECT_EQ(desktop.drawnFrames(), 6);
  for (size_t i = 1; i < script_->frameTimes.size(); ++i)
    EXPECT_GE(script_->frameTimes[i], 0.045f) << "frame " << i + 1 << ": input does not hurry a drawn frame";
}

// A lamp that turns every frame as ambient motion: shown at the ambient rate
// while nobody touches the window, at every frame while input comes.
TEST_F(DesktopLoopTest, AmbientMotionIsDrawnAtItsOwnRateUnlessInputCame) {
  lamp_->gameObject().AddComponent<engine::AmbientMotion>();
  struct Case {
    const char* name;
    Uint32 event;
    bool everyFrame;
  } cases[] = {{"no input", SDL_USEREVENT, false}, {"the pointer moving", SDL_MOUSEMOTION, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app::DesktopLoop desktop;
    std::string error;
    ASSERT_TRUE(desktop.Open(error)) << error;
    // Frames are due every few milliseconds, far more often than ambient motion is shown.
    world_.application().SetTargetFrameRate(240);
    constexpr int kFrames = 24;
    script_->frameTimes.clear();
    script_->each = [this, &c](int frame) {
      lamp_->transform().SetLocalRotation(static_cast<float>(frame));
      Push(frame < kFrames ? c.event : static_cast<Uint32>(SDL_QUIT));
    };
    EXPECT_EQ(desktop.Run(world_), 0);
    ASSERT_EQ(script_->frameTimes.size(), static_cast<size_t>(kFrames));
    if (c.everyFrame)
      EXPECT_EQ(desktop.drawnFrames(), kFrames);
    else
      EXPECT_LE(desktop.drawnFrames(), kFrames / 2);
  }
}

}  // namespace
