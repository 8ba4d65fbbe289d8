/*
 * Checks the way from window to canvas and back: how a canvas is fitted into a target, how SDL
 * mouse and touch events become clicks and drags, and how a real SDL window pumps events, keeps
 * its frame and waits. Events are turned into canvas points through a Geometry and given to the
 * world's event system; the tests then run a frame before they count clicks or drags. The window
 * tests push events into SDL's own queue, which is shared by the whole process, and PumpEvents()
 * takes them out.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/backend/Letterbox.h"
#include "engine/backend/SceneDrawer.h"
#include "engine/backend/sdl/SdlPointerInput.h"
#include "engine/backend/sdl/SdlWindowRenderer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"

namespace {

using engine::Letterbox;
using engine::SdlPointerInput;
using engine::Vector2;

// The smaller of the two ratios decides the scale and the space left over is halved. For 1000 x
// 960 the ratios are about 0.93 and 0.5, so the canvas becomes 540 wide and (1000 - 540) / 2 = 230
// is left on each side.
TEST(LetterboxTest, TheCanvasFitsTheTargetWithBarsWhereTheAspectDiffers) {
  struct Case {
    const char* name;
    Vector2 target;
    float scale;
    engine::Rect viewport;
  } cases[] = {
      {"half size", {540, 960}, 0.5f, {0, 0, 540, 960}},
      {"wider: bars left and right", {1000, 960}, 0.5f, {230, 0, 540, 960}},
      {"taller: bars above and below", {540, 1200}, 0.5f, {0, 120, 540, 960}},
      {"double", {2160, 3840}, 2.0f, {0, 0, 2160, 3840}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Letterbox box = Letterbox::Fit({1080, 1920}, c.target);
    EXPECT_FLOAT_EQ(box.scale(), c.scale);
    EXPECT_FLOAT_EQ(box.viewport().x, c.viewport.x);
    EXPECT_FLOAT_EQ(box.viewport().y, c.viewport.y);
    EXPECT_FLOAT_EQ(box.viewport().width, c.viewport.width);
    // The canvas's bottom left is the viewport's bottom left: y is flipped.
    Vector2 corner = box.ToTarget({0, 0});
    EXPECT_FLOAT_EQ(corner.x, c.viewport.x);
    EXPECT_FLOAT_EQ(corner.y, c.viewport.y + c.viewport.height);
    // Two corners and a point off every axis of symmetry, so swapped axes or a missing flip would
    // show. At half size 333,1234 goes to 166.5,343 and must come back. The affine form has to
    // agree with ToTarget().
    for (Vector2 p : {Vector2{0, 0}, Vector2{1080, 1920}, Vector2{333, 1234}}) {
      Vector2 back = box.ToCanvas(box.ToTarget(p));
      EXPECT_NEAR(back.x, p.x, 1e-3);
      EXPECT_NEAR(back.y, p.y, 1e-3);
      Vector2 viaAffine = box.canvasToTarget().Apply(p), direct = box.ToTarget(p);
      EXPECT_NEAR(viaAffine.x, direct.x, 1e-3);
      EXPECT_NEAR(viaAffine.y, direct.y, 1e-3);
    }
  }
}

// Keeps the position of each drag event as it arrives, so a test can check both how many came and
// where they were.
class DragProbe : public engine::Behaviour, public engine::IDragHandler {
 public:
  std::vector<Vector2> drags;
  void OnDrag(const engine::PointerEventData& e) override { drags.push_back(e.position); }
};

// A 1080 x 1920 canvas with one button at x 100..300, y 1700..1800 (canvas, y up).
class WindowInputTest : public ::testing::Test {
 protected:
  WindowInputTest() : scope_(world_.Enter()) {
    world_.log().SetEcho(false);
    world_.scenes().Register(0, "Test", [](engine::Scene&) {});
    world_.LoadSceneNow(0);
    engine::GameObject& o = world_.activeScene()->CreateRoot("Button");
    o.transform().PlaceAt({100, 1700, 200, 100});
    o.AddComponent<engine::Image>();
    o.AddComponent<engine::Button>().onClick.AddListener([this] { ++clicks_; });
    probe_ = &o.AddComponent<DragProbe>();
  }

  // SDL_Event is a union, so the type decides which member may be filled. Motion events claim a
  // held left button even when no press came before, which lets the drag test show that a press
  // must really have been seen. `which` tells a real mouse from one that SDL derives from touch.
  static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.which = which, e.motion.x = x, e.motion.y = y, e.motion.state = SDL_BUTTON_LMASK;
    } else {
      e.button.which = which, e.button.button = SDL_BUTTON_LEFT, e.button.x = x, e.button.y = y;
    }
    return e;
  }
  // Touch positions are fractions of the window from 0 to 1, not pixels, so callers divide by the
  // window's size.
  static SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID id = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id, e.tfinger.x = x, e.tfinger.y = y;
    return e;
  }
  // The canvas is fitted to the output's pixels, while mouse events come in window units. The two
  // sizes differ on a high-density display: 100,85 in a 540 x 960 window is pixel 200,170 of a
  // 1080 x 1920 output, which is canvas 200,1750.
  static SdlPointerInput::Geometry Window(Vector2 window, Vector2 output) {
    return {Letterbox::Fit({1080, 1920}, output), window, output};
  }

  engine::World world_;
  engine::ContextScope scope_;
  int clicks_ = 0;
  DragProbe* probe_ = nullptr;
};

TEST_F(WindowInputTest, AClickInsideTheButtonsRectClicksItThroughTheEventSystem) {
  // The button's middle (200, 1750) in window units for each window shape.
  struct Case {
    const char* name;
    SdlPointerInput::Geometry geometry;
    std::vector<SDL_Event> events;
    int clicks;
  } cases[] = {
      {"mouse in a half-size window",
       Window({540, 960}, {540, 960}),
       {Mouse(SDL_MOUSEBUTTONDOWN, 100, 85), Mouse(SDL_MOUSEBUTTONUP, 100, 85)},
       1},
      {"mouse beside the button",
       Window({540, 960}, {540, 960}),
       {Mouse(SDL_MOUSEBUTTONDOWN, 200, 85), Mouse(SDL_MOUSEBUTTONUP, 200, 85)},
       0},
      {"mouse in a wide window with bars",
       Window({1000, 960}, {1000, 960}),
       {Mouse(SDL_MOUSEBUTTONDOWN, 330, 85), Mouse(SDL_MOUSEBUTTONUP, 330, 85)},
       1},
      {"mouse on a high-density display",
       Window({540, 960}, {1080, 1920}),
       {Mouse(SDL_MOUSEBUTTONDOWN, 100, 85), Mouse(SDL_MOUSEBUTTONUP, 100, 85)},
       1},
      {"a tap, with the mouse events SDL makes from it",
       Window({540, 960}, {540, 960}),
       {Finger(SDL_FINGERDOWN, 100 / 540.0f, 85 / 960.0f), Mouse(SDL_MOUSEBUTTONDOWN, 100, 85, SDL_TOUCH_MOUSEID),
        Finger(SDL_FINGERUP, 100 / 540.0f, 85 / 960.0f), Mouse(SDL_MOUSEBUTTONUP, 100, 85, SDL_TOUCH_MOUSEID)},
       1},
      {"an up without a down", Window({540, 960}, {540, 960}), {Mouse(SDL_MOUSEBUTTONUP, 100, 85)}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clicks_ = 0;
    // A new input for each case, so a press left over from one case cannot turn the lone release
    // of another into a click.
    SdlPointerInput input;
    // All events of a case are handled before the single frame runs, so a press and release within
    // one frame must still count as a click. The tap case delivers the same touch twice, as finger
    // and as mouse, and must give one click.
    for (const SDL_Event& e : c.events) input.Handle(e, world_.eventSystem(), c.geometry);
    world_.RunFrame(1.0f / 60);
    EXPECT_EQ(clicks_, c.clicks);
    EXPECT_FALSE(world_.eventSystem().pointerIsDown());
  }
}

TEST_F(WindowInputTest, MovingWhilePressedDragsInCanvasCoordinates) {
  SdlPointerInput input;
  auto geometry = Window({540, 960}, {540, 960});
  input.Handle(Mouse(SDL_MOUSEMOTION, 100, 85), world_.eventSystem(), geometry);  // not pressed: no drag
  input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 85), world_.eventSystem(), geometry);
  // Window point 110,80 at half size is canvas x 220 and y 1920 - 160 = 1760. It is the only
  // motion between press and release, so it is the only drag expected.
  input.Handle(Mouse(SDL_MOUSEMOTION, 110, 80), world_.eventSystem(), geometry);
  input.Handle(Mouse(SDL_MOUSEBUTTONUP, 110, 80), world_.eventSystem(), geometry);
  input.Handle(Mouse(SDL_MOUSEMOTION, 120, 80), world_.eventSystem(), geometry);
  world_.RunFrame(1.0f / 60);
  ASSERT_EQ(probe_->drags.size(), 1u);
  EXPECT_FLOAT_EQ(probe_->drags[0].x, 220);
  EXPECT_FLOAT_EQ(probe_->drags[0].y, 1760);
}

// The whole window path with SDL's dummy video driver: events pushed into SDL's queue.
TEST_F(WindowInputTest, TheWindowPumpsClicksPausesAndClose) {
  // Set before the window is opened, because SDL picks its video driver when its video part
  // starts.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  std::string error;
  auto window = engine::SdlWindowRenderer::Open("test", 540, 960, error);
  ASSERT_NE(window, nullptr) << error;

  SDL_Event down = Mouse(SDL_MOUSEBUTTONDOWN, 100, 85), up = Mouse(SDL_MOUSEBUTTONUP, 100, 85);
  SDL_PushEvent(&down);
  SDL_PushEvent(&up);
  EXPECT_TRUE(window->PumpEvents(world_));
  world_.RunFrame(1.0f / 60);
  EXPECT_EQ(clicks_, 1);

  // Records each pause call, so a repeated notice would appear as an extra entry.
  struct Probe : engine::Behaviour {
    std::vector<bool> pauses;
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
  };
  auto& probe = world_.activeScene()->CreateRoot("Probe").AddComponent<Probe>();
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  // Minimised and hidden both mean out of sight and must pause once between them. SDL copies an
  // event when it is pushed, so the same variable can be changed and pushed again.
  for (Uint8 event : {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_RESTORED}) {
    e.window.event = event;
    SDL_PushEvent(&e);
  }
  EXPECT_TRUE(window->PumpEvents(world_));
  // No frame is run before this check: PumpEvents() itself passes the pause on, unlike clicks,
  // which wait for RunFrame().
  EXPECT_EQ(probe.pauses, (std::vector<bool>{true, false})) << "hidden once, shown once";
  EXPECT_FALSE(world_.application().paused());

  // A frame in the window: the canvas letterboxed into it, shown.
  window->BeginFrame(1080, 1920, engine::SceneDrawer::kClearColor);
  window->EndFrame();

  // Keys other than Escape leave the window open; Escape closes it, as the window's close does.
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_SPACE;
  SDL_PushEvent(&key);
  EXPECT_TRUE(window->PumpEvents(world_));
  key.key.keysym.sym = SDLK_ESCAPE;
  SDL_PushEvent(&key);
  EXPECT_FALSE(window->PumpEvents(world_));

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(window->PumpEvents(world_));
}

// The window says whether it still shows its last frame, and a still loop's
// wait for the next frame ends as soon as an event comes.
TEST_F(WindowInputTest, TheWindowKeepsItsFrameUntilExposedAndAWaitEndsAtAnEvent) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  std::string error;
  auto window = engine::SdlWindowRenderer::Open("test", 540, 960, error);
  ASSERT_NE(window, nullptr) << error;
  // Takes out what opening the window may have queued, so it cannot disturb the checks and waits
  // below.
  EXPECT_TRUE(window->PumpEvents(world_));
  EXPECT_FALSE(window->ShowsLastFrame()) << "nothing presented yet";
  window->BeginFrame(1080, 1920, engine::SceneDrawer::kClearColor);
  window->EndFrame();
  EXPECT_TRUE(window->ShowsLastFrame());
  for (Uint8 damage : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SIZE_CHANGED, SDL_WINDOWEVENT_RESTORED}) {
    SCOPED_TRACE(static_cast<int>(damage));
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = damage;
    SDL_PushEvent(&e);
    EXPECT_TRUE(window->PumpEvents(world_));
    EXPECT_FALSE(window->ShowsLastFrame());
    // Drawing again brings the kept frame back, so each kind of damage is tried on a window that
    // was showing its frame.
    window->BeginFrame(1080, 1920, engine::SceneDrawer::kClearColor);
    window->EndFrame();
    EXPECT_TRUE(window->ShowsLastFrame());
  }

  using Clock = std::chrono::steady_clock;
  // Nothing comes: the wait lasts until the time asked, and says so.
  Clock::time_point until = Clock::now() + std::chrono::milliseconds(30);
  EXPECT_FALSE(window->WaitForEvents(until));
  EXPECT_GE(Clock::now(), until);
  // An event already queued, or one that comes while waiting, ends a long wait at once.
  SDL_Event down = Mouse(SDL_MOUSEBUTTONDOWN, 100, 85), up = Mouse(SDL_MOUSEBUTTONUP, 100, 85);
  SDL_PushEvent(&down);
  until = Clock::now() + std::chrono::seconds(30);
  EXPECT_TRUE(window->WaitForEvents(until));
  // The wait leaves the event in the queue. It has to be taken out here, or the next wait would
  // end because of it and not because of the release that comes later.
  EXPECT_TRUE(window->PumpEvents(world_));
  std::thread later([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    SDL_PushEvent(&up);
  });
  EXPECT_TRUE(window->WaitForEvents(until));
  // The thread uses `up` by reference and must be joined before either goes out of scope;
  // destroying a thread that is still joinable ends the process.
  later.join();
  // Both waits share one limit of 30 seconds, so being ahead of it here shows that neither ran to
  // its end.
  EXPECT_LT(Clock::now(), until);
  EXPECT_TRUE(window->PumpEvents(world_));
  world_.RunFrame(1.0f / 60);
  EXPECT_EQ(clicks_, 1) << "the events waited for are the ones the frame takes";
}

}  // namespace
