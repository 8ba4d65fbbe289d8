/*
 * Drives the event system with pointer input and checks which handlers hear it, in what order and
 * with what data. Input comes in either directly through the Process calls, which return a report
 * at once, or through a queue that is emptied when a frame runs. Probes write to one shared trace,
 * so a single comparison covers both the receivers and their order. The later tests use buttons to
 * cover clicks, including listeners that destroy their button, throw or add more listeners.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "UiFixture.h"

namespace uitest {
namespace {

using engine::GameObject;
using engine::PointerReport;

// Outer (probe) > Middle (probe) > Leaf (image, no handler); Other (image, probe) beside them.
class PointerEventsTest : public UiFixture {
 protected:
  // On screen Middle covers 100..700, Leaf 100..300 and Other 800..1000 on both axes. Outer and
  // Middle have no graphic, so a press at (150, 150) hits Leaf and has to climb to find a probe.
  PointerEventsTest()
      : outer(Box(nullptr, "Outer", 0, 0, 1080, 1920)),
        middle(Box(&outer, "Middle", 100, 100, 600, 600)),
        leaf(ImageBox(&middle, "Leaf", 0, 0, 200, 200).gameObject()),
        other(ImageBox(nullptr, "Other", 800, 800, 200, 200).gameObject()) {
    outer.AddComponent<PointerProbe>(trace);
    middleProbe = &middle.AddComponent<PointerProbe>(trace);
    other.AddComponent<PointerProbe>(trace);
  }

  Trace trace;
  // These references are initialised in declaration order. Middle is created under outer and Leaf
  // under middle, so reordering them would use a reference before it is bound.
  GameObject& outer;
  GameObject& middle;
  GameObject& leaf;
  GameObject& other;
  PointerProbe* middleProbe;
};

TEST_F(PointerEventsTest, EventsGoToTheNearestHandlerFromTheHitUp) {
  events().ProcessPointerDown({150, 150});
  events().ProcessDrag({160, 170});
  events().ProcessPointerUp({160, 170});
  EXPECT_EQ(trace, (Trace{"Middle.Down", "Middle.Drag", "Middle.Up"}));
  // The event names two objects: pressed is the one whose handler took the press, hit is the one
  // under the pointer.
  EXPECT_EQ(middleProbe->last.pressed, &middle);
  EXPECT_EQ(middleProbe->last.hit, &leaf);
}

TEST_F(PointerEventsTest, ADisabledHandlerPassesTheEventUp) {
  // With the probe on Middle disabled the search goes on upwards, and Outer gets the release as
  // well as the press.
  middleProbe->SetEnabled(false);
  events().ProcessPointerDown({150, 150});
  events().ProcessPointerUp({150, 150});
  EXPECT_EQ(trace, (Trace{"Outer.Down", "Outer.Up"}));
}

TEST_F(PointerEventsTest, DragAndUpStayWithThePressWhereverThePointerGoes) {
  events().ProcessPointerDown({150, 150});
  events().ProcessDrag({500, 500});
  events().ProcessDrag({900, 900});  // over Other now
  PointerReport up = events().ProcessPointerUp({950, 950});
  EXPECT_EQ(trace, (Trace{"Middle.Down", "Middle.Drag", "Middle.Drag", "Middle.Up"}));
  // The report tells what lies under the release point, although the event itself still went to
  // Middle.
  EXPECT_EQ(up.hitPath, "Other");
  EXPECT_EQ(middleProbe->last.pressPosition, (engine::Vector2{150, 150}));
  EXPECT_EQ(middleProbe->last.delta, (engine::Vector2{50, 50})) << "up reports the move since the last drag";
  EXPECT_EQ(middleProbe->last.hit, &other);
}

TEST_F(PointerEventsTest, DragDeltaIsTheMoveSinceTheLastEvent) {
  struct Step {
    engine::Vector2 to, expectedDelta;
  } steps[] = {{{170, 150}, {20, 0}}, {{170, 120}, {0, -30}}, {{100, 100}, {-70, -20}}};
  events().ProcessPointerDown({150, 150});
  // The first delta is measured from the press: (170, 150) - (150, 150) = (20, 0). Each later one
  // is measured from the drag before it, so the last is (100, 100) - (170, 120) = (-70, -20).
  for (const Step& s : steps) {
    events().ProcessDrag(s.to);
    EXPECT_EQ(middleProbe->last.delta, s.expectedDelta) << "to " << s.to.x << "," << s.to.y;
    EXPECT_EQ(middleProbe->last.position, s.to);
  }
}

TEST_F(PointerEventsTest, MovesAndUpsWithoutAPressReachNobody) {
  PointerReport drag = events().ProcessDrag({150, 150});
  PointerReport up = events().ProcessPointerUp({150, 150});
  EXPECT_TRUE(trace.empty());
  // The raycast still runs without a press, so the reports name the object under the pointer even
  // though no handler was called.
  EXPECT_EQ(drag.hitPath, "Outer/Middle/Leaf");
  EXPECT_EQ(up.hitPath, "Outer/Middle/Leaf");
}

TEST_F(PointerEventsTest, QueuedInputIsDeliveredAtTheStartOfTheNextFrame) {
  world_.RunFrame(1.0f / 60);  // the probes start
  trace.clear();
  events().QueueTap(150, 150);
  EXPECT_TRUE(trace.empty()) << "nothing before the frame";
  world_.RunFrame(1.0f / 60);
  // Both halves of the tap arrive in the same frame and before any Update, so game code sees the
  // input in the frame that delivers it.
  EXPECT_EQ(trace, (Trace{"Middle.Down", "Middle.Up", "Outer.Update", "Middle.Update", "Other.Update"}));
  EXPECT_EQ(events().queuedCount(), 0u);
}

// A recording hears the input as it is queued, in order; what it heard, queued
// again, is delivered the same way.
TEST_F(PointerEventsTest, TheQueueWatcherHearsEveryEventAsItIsQueued) {
  world_.RunFrame(1.0f / 60);
  trace.clear();
  std::vector<std::tuple<engine::PointerReport::Kind, float, float>> heard;
  events().SetQueueWatcher(
      [&](engine::PointerReport::Kind kind, engine::Vector2 at) { heard.emplace_back(kind, at.x, at.y); });
  events().QueueTap(150, 150);
  events().QueuePointerDown(150, 150);
  events().QueueDrag(160, 155);
  events().QueuePointerUp(170, 150);
  using Kind = engine::PointerReport::Kind;
  EXPECT_EQ(heard, (std::vector<std::tuple<Kind, float, float>>{{Kind::Down, 150, 150},
                                                                {Kind::Up, 150, 150},
                                                                {Kind::Down, 150, 150},
                                                                {Kind::Drag, 160, 155},
                                                                {Kind::Up, 170, 150}}));
  world_.RunFrame(1.0f / 60);
  const Trace delivered = trace;

  // The watcher must go before the replay. The loop below walks heard while queueing, and a live
  // watcher would append to that same vector and invalidate the iteration.
  events().SetQueueWatcher(nullptr);
  trace.clear();
  for (const auto& [kind, x, y] : heard) {
    if (kind == Kind::Down) events().QueuePointerDown(x, y);
    if (kind == Kind::Drag) events().QueueDrag(x, y);
    if (kind == Kind::Up) events().QueuePointerUp(x, y);
  }
  world_.RunFrame(1.0f / 60);
  // Equal traces mean that kind and position are enough to reproduce the delivery.
  EXPECT_EQ(trace, delivered);
}

TEST_F(PointerEventsTest, ClickNeedsDownAndUpOnTheSameButton) {
  int clicksA = 0, clicksB = 0;
  ButtonBox(nullptr, "A", 0, 1000, 300, 100, clicksA);
  engine::Button& b = ButtonBox(nullptr, "B", 400, 1000, 300, 100, clicksB);
  // A label inside B without a click handler of its own passes the click to B.
  ImageBox(&b.gameObject(), "Label", 10, 10, 100, 50);

  // A spans x 0..300 and B 400..700, both at y 1000..1100, so this press and release fall on
  // different buttons.
  events().ProcessPointerDown({100, 1050});
  events().ProcessPointerUp({500, 1050});
  EXPECT_EQ(clicksA + clicksB, 0) << "down on A, up on B";

  events().ProcessPointerDown({420, 1020});  // on the label
  // The label covers x 410..510, so the release at 650 is off the label but still on B. What must
  // match is the object that handles the click, not the object that was hit.
  PointerReport up = events().ProcessPointerUp({650, 1050});
  EXPECT_EQ(clicksB, 1);
  EXPECT_EQ(up.clickedPath, "B");
  EXPECT_EQ(up.hitPath, "B");

  std::vector<PointerReport> reports = events().TakeReports();
  // Two presses and two releases were processed, so index 2 is the press on the label. Taking the
  // reports also empties the list.
  ASSERT_EQ(reports.size(), 4u);
  EXPECT_EQ(reports[2].kind, PointerReport::Kind::Down);
  EXPECT_EQ(reports[2].hitPath, "B/Label");
  EXPECT_TRUE(events().reports().empty());
}

TEST_F(PointerEventsTest, AClickThatDestroysItsButtonLeavesAReportButNoDanglingObject) {
  int clicks = 0;
  engine::Button& button = ButtonBox(nullptr, "btn_Close", 0, 1000, 300, 100, clicks);
  GameObject* object = &button.gameObject();
  button.onClick.AddListener([this, object] { world_.DestroyImmediate(*object); });

  PointerReport up = Tap(100, 1050);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(up.clickedPath, "btn_Close");
  // The paths outlive the destroyed button, while the object lookups give null; code that reads a
  // report after a click must expect that.
  EXPECT_EQ(up.clickedObject(), nullptr);
  EXPECT_EQ(up.hitObject(), nullptr);
  EXPECT_EQ(HitAt(100, 1050), "(none)");
}

TEST_F(PointerEventsTest, AHandlerThatFailsIsLoggedAndTheOthersStillRun) {
  int clicks = 0;
  engine::Button& button = ButtonBox(nullptr, "btn_Bad", 0, 1000, 300, 100, clicks);
  button.onClick.AddListener([] { throw std::runtime_error("boom"); });
  // A second button on the same object is a second click handler. The first adds 1 and then
  // throws, the second adds 10, hence 11.
  engine::Button& second = button.gameObject().AddComponent<engine::Button>();
  second.onClick.AddListener([&clicks] { clicks += 10; });
  Tap(100, 1050);
  EXPECT_EQ(clicks, 11);
  EXPECT_TRUE(world_.log().Contains(engine::Log::Level::Error, "EventSystem: a pointer handler failed: boom"));
}

TEST_F(PointerEventsTest, ListenersAddedDuringAClickRunFromTheNextClick) {
  int clicks = 0, late = 0;
  engine::Button& button = ButtonBox(nullptr, "btn_Grow", 0, 1000, 300, 100, clicks);
  button.onClick.AddListener([&] { button.onClick.AddListener([&late] { ++late; }); });
  Tap(100, 1050);
  EXPECT_EQ(late, 0);
  Tap(100, 1050);
  // The second tap adds another listener too, but that one has not run yet, so late is 1 and not
  // 2.
  EXPECT_EQ(late, 1);
  button.onClick.RemoveAllListeners();
  Tap(100, 1050);
  EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace uitest
