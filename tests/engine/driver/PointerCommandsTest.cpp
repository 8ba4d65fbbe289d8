/*
 * Sends tap, press, release and drag commands to a small UI and checks which object took the
 * pointer, which button was clicked and how many frames passed. PointerRig builds a button and a
 * pad; the button's listener counts clicks, and the pad logs its events with their frame numbers.
 * The tests compare the command's reply with these independent records, so a reply that claims a
 * click nobody received fails. Objects are arranged inside a world scope before the commands run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "WidgetRig.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Text.h"

namespace drivertest {
namespace {

// Records every pointer event it handles as "kind x,y" with the frame it came in.
class PointerLog : public engine::Behaviour,
                   public engine::IPointerDownHandler,
                   public engine::IDragHandler,
                   public engine::IPointerUpHandler {
 public:
  std::vector<std::string> events;
  // Grows in step with events, so the same index in both lists is the same event.
  std::vector<int64_t> frames;

  void OnPointerDown(const engine::PointerEventData& e) override { Note("down", e); }
  void OnDrag(const engine::PointerEventData& e) override { Note("drag", e); }
  void OnPointerUp(const engine::PointerEventData& e) override { Note("up", e); }

 private:
  void Note(const char* kind, const engine::PointerEventData& e) {
    // Positions are cut to whole pixels, so 750.5 is logged as 750.
    events.push_back(std::string(kind) + " " + std::to_string(int(e.position.x)) + "," +
                     std::to_string(int(e.position.y)));
    frames.push_back(gameObject().world().time().frameCount());
  }
};

// Canvas
//   Menu (canvas group, 0,0 1080x600)
//     btn_Play (200x100 at 100,100: centre 200,150) / text_Play (a label, no raycast target)
//   Pad (image with a pointer log, 300x300 at 600,100)
struct PointerRig : WidgetRig {
  // The menu has no image, so it takes no pointer itself even where its area overlaps the pad. The
  // label fills the whole button, so aiming at its centre also aims at the button's centre.
  PointerRig() {
    auto scope = world.Enter();
    menu = &Box(canvas(), "Menu", 0, 0, 1080, 600);
    menuGroup = &Group(*menu, 1, true, true);
    play = &ButtonBox(*menu, "btn_Play", 100, 100, 200, 100);
    Box(play->gameObject(), "text_Play", 0, 0, 200, 100).AddComponent<engine::Text>().text = "Play";
    engine::GameObject& pad = ImageBox(canvas(), "Pad", 600, 100, 300, 300).gameObject();
    padLog = &pad.AddComponent<PointerLog>();
  }

  // A full-screen object in front of everything else.
  engine::GameObject& Overlay() { return Box(canvas(), "Overlay", 0, 0, 1080, 1920); }

  // Plain pointers into the world's objects. Once a test destroys the menu, the pointers to it,
  // its group and its button must not be used again.
  engine::GameObject* menu = nullptr;
  engine::CanvasGroup* menuGroup = nullptr;
  engine::Button* play = nullptr;
  PointerLog* padLog = nullptr;
};

struct TapCase {
  const char* command;
  // Null means no object: nothing was hit, clicked or in the way.
  json hit, clicked, occludedBy;
};

TEST(PointerCommands, TapGoesDownAndUpInOneFrameAndReportsWhatTookIt) {
  // The button covers x 100 to 300 and y 100 to 200, so 120,110 hits it off centre. The pad is hit
  // but has no button, hence no click. A tap on empty screen still succeeds and reports null
  // throughout.
  const TapCase cases[] = {
      {R"({"cmd":"tap","name":"btn_Play"})", "Canvas/Menu/btn_Play", "Canvas/Menu/btn_Play", nullptr},
      // The label takes no pointer: the button it sits on does, which stands behind it, not in front.
      {R"({"cmd":"tap","path":"Canvas/Menu/btn_Play/text_Play","strict":true})", "Canvas/Menu/btn_Play",
       "Canvas/Menu/btn_Play", nullptr},
      {R"({"cmd":"tap_at","x":120,"y":110})", "Canvas/Menu/btn_Play", "Canvas/Menu/btn_Play", nullptr},
      {R"({"cmd":"tap_at","x":750.5,"y":250})", "Canvas/Pad", nullptr, nullptr},
      {R"({"cmd":"tap_at","x":1000,"y":1800})", nullptr, nullptr, nullptr},
  };
  for (const TapCase& c : cases) {
    // A new rig per row lets the click and frame counts start from zero.
    PointerRig rig;
    json reply = rig.One(c.command);
    ASSERT_EQ(reply["ok"], true) << c.command << ": " << reply;
    EXPECT_EQ(reply["hit"], c.hit) << c.command;
    EXPECT_EQ(reply["clicked"], c.clicked) << c.command;
    EXPECT_EQ(reply["occludedBy"], c.occludedBy) << c.command;
    // Counted by the button's own listener, so it confirms that the reported click really ran.
    EXPECT_EQ(rig.clicks, c.clicked.is_null() ? 0 : 1) << c.command;
    EXPECT_EQ(rig.probe->updates, 1) << c.command << ": a tap is one frame";
  }
}

struct InFrontCase {
  const char* what;
  std::function<void(PointerRig&)> arrange;
  json hit, clicked, occludedBy;
  const char* strictErrorHas;  // null when a strict tap passes
};

TEST(PointerCommands, WhatStandsInFrontOrSwitchesOffDecidesTheClick) {
  const char* play = "Canvas/Menu/btn_Play";
  // Visibility does not decide: an image with alpha 0 still takes the pointer, alone or through
  // its group. Blocking raycasts, being a raycast target and being active do decide. A button that
  // is not interactable still takes the hit and nothing occludes it, but it is not clicked.
  const InFrontCase cases[] = {
      {"nothing in front", [](PointerRig&) {}, play, play, nullptr, nullptr},
      {"a transparent image over everything",
       [](PointerRig& r) { r.Overlay().AddComponent<engine::Image>().color.a = 0; }, "Canvas/Overlay", nullptr,
       "Canvas/Overlay", "went to Canvas/Overlay"},
      {"an image in a transparent group that blocks raycasts",
       [](PointerRig& r) {
         engine::GameObject& o = r.Overlay();
         r.Group(o, 0, false, true);
         o.AddComponent<engine::Image>();
       },
       "Canvas/Overlay", nullptr, "Canvas/Overlay", "went to Canvas/Overlay"},
      {"an image in a group that lets raycasts through",
       [](PointerRig& r) {
         engine::GameObject& o = r.Overlay();
         r.Group(o, 1, true, false);
         o.AddComponent<engine::Image>();
       },
       play, play, nullptr, nullptr},
      {"an image that is no raycast target",
       [](PointerRig& r) { r.Overlay().AddComponent<engine::Image>().raycastTarget = false; }, play, play, nullptr,
       nullptr},
      {"an inactive overlay",
       [](PointerRig& r) {
         engine::GameObject& o = r.Overlay();
         o.AddComponent<engine::Image>();
         o.SetActive(false);
       },
       play, play, nullptr, nullptr},
      {"the menu's group not interactable", [](PointerRig& r) { r.menuGroup->interactable = false; }, play, nullptr,
       nullptr, "btn_Play took the pointer"},
      {"the button not interactable", [](PointerRig& r) { r.play->interactable = false; }, play, nullptr, nullptr,
       "no button was clicked"},
  };
  for (const InFrontCase& c : cases) {
    PointerRig rig;
    {
      // The scope closes before the commands are sent; the arrangement stays for both taps.
      auto scope = rig.world.Enter();
      c.arrange(rig);
    }
    json reply = rig.One(R"({"cmd":"tap","name":"btn_Play"})");
    EXPECT_EQ(reply["hit"], c.hit) << c.what;
    EXPECT_EQ(reply["clicked"], c.clicked) << c.what;
    EXPECT_EQ(reply["occludedBy"], c.occludedBy) << c.what;

    // The same tap again on the same rig. Strict turns a tap that missed its button into an error,
    // while the plain tap above only reports it.
    json strict = rig.One(R"({"cmd":"tap","name":"btn_Play","strict":true})");
    EXPECT_EQ(strict["ok"], c.strictErrorHas == nullptr) << c.what << ": " << strict;
    if (c.strictErrorHas) {
      // Falls back to an empty text when the reply has no error field, so the check fails instead
      // of throwing.
      EXPECT_NE(strict.value("error", "").find(c.strictErrorHas), std::string::npos) << c.what << ": " << strict;
    }
    // Two taps were sent, so a reachable button counts 2.
    EXPECT_EQ(rig.clicks, c.clicked.is_null() ? 0 : 2) << c.what << ": the button's listener ran this often";
  }
}

// The objects are gone when the reply is made, so their paths at the tap decide.
TEST(PointerCommands, ObjectsThatTheClickDestroysAreStillReported) {
  PointerRig rig;
  {
    auto scope = rig.world.Enter();
    engine::GameObject& overlay = rig.Overlay();
    overlay.AddComponent<engine::Image>().color.a = 0;
    // The overlay removes itself during its own click. Its button was not made by ButtonBox, so
    // this click is not counted.
    overlay.AddComponent<engine::Button>().onClick.AddListener([&rig, &overlay] { rig.world.Destroy(overlay); });
  }
  json closed = rig.One(R"({"cmd":"tap","name":"btn_Play"})");
  EXPECT_EQ(closed["hit"], "Canvas/Overlay");
  EXPECT_EQ(closed["clicked"], "Canvas/Overlay");
  EXPECT_EQ(closed["occludedBy"], "Canvas/Overlay") << "a tap-to-close overlay swallowed the tap";
  EXPECT_EQ(rig.clicks, 0);

  // Runs in addition to the counting listener and destroys the button along with its menu, in the
  // middle of the click.
  rig.play->onClick.AddListener([&rig] { rig.world.Destroy(*rig.menu); });
  json gone = rig.One(R"({"cmd":"tap","name":"btn_Play","strict":true})");
  EXPECT_EQ(gone["ok"], true) << gone;
  EXPECT_EQ(gone["clicked"], "Canvas/Menu/btn_Play");
  EXPECT_EQ(gone["occludedBy"], nullptr);
  EXPECT_EQ(rig.clicks, 1);
  // Confirms that the button is really gone, so the paths above cannot have been looked up
  // afterwards.
  EXPECT_EQ(rig.One(R"({"cmd":"get","name":"btn_Play"})")["ok"], false);
}

TEST(PointerCommands, PressAndReleaseEachTakeAFrameAndTheReleaseClicks) {
  PointerRig rig;
  json press = rig.One(R"({"cmd":"press","name":"btn_Play"})");
  EXPECT_EQ(press["hit"], "Canvas/Menu/btn_Play");
  EXPECT_EQ(rig.clicks, 0) << "down alone clicks nothing";
  EXPECT_EQ(rig.probe->updates, 1);

  // The click belongs to the second frame, when the pointer goes up over the button that was
  // pressed.
  json release = rig.One(R"({"cmd":"release","name":"btn_Play"})");
  EXPECT_EQ(release["hit"], "Canvas/Menu/btn_Play");
  EXPECT_EQ(release["clicked"], "Canvas/Menu/btn_Play");
  EXPECT_EQ(rig.clicks, 1);
  EXPECT_EQ(rig.probe->updates, 2);
}

TEST(PointerCommands, DragSendsEachPointToTheDragHandlerInAFrameOfItsOwn) {
  PointerRig rig;
  // The pad spans x 600 to 900 and y 100 to 400, so the last point lies outside it. Three points
  // make a down, two drags and an up at the last point: four frames.
  json reply = rig.One(R"({"cmd":"drag","points":[[650,150],[700,160],[1000,900]]})");
  ASSERT_EQ(reply["ok"], true) << reply;
  EXPECT_EQ(reply["hit"], "Canvas/Pad");
  // The press stays with the pad when the pointer leaves it.
  EXPECT_EQ(rig.padLog->events,
            (std::vector<std::string>{"down 650,150", "drag 700,160", "drag 1000,900", "up 1000,900"}));
  const std::vector<int64_t>& f = rig.padLog->frames;
  // Must hold before the four entries are indexed below.
  ASSERT_EQ(f.size(), 4u);
  // Compared relative to the first event, so the frame number the rig starts at does not matter.
  EXPECT_EQ(f, (std::vector<int64_t>{f[0], f[0] + 1, f[0] + 2, f[0] + 3})) << "one frame per event";
  EXPECT_EQ(rig.probe->updates, 4);
}

TEST(PointerCommands, ADragOfOnePointIsADownAndAnUpInTwoFrames) {
  PointerRig rig;
  EXPECT_EQ(rig.One(R"({"cmd":"drag","points":[[700,200]]})")["hit"], "Canvas/Pad");
  // The single point serves both events and no drag is sent between them.
  EXPECT_EQ(rig.padLog->events, (std::vector<std::string>{"down 700,200", "up 700,200"}));
  EXPECT_EQ(rig.probe->updates, 2);
}

}  // namespace
}  // namespace drivertest
