#include "engine/driver/PointerCommands.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/driver/CommandArgs.h"
#include "engine/driver/Driver.h"
#include "engine/driver/JsonValues.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerReport.h"

namespace engine {

using nlohmann::json;

namespace {

using Kind = PointerReport::Kind;

json PathOrNull(const std::string& path) { return path.empty() ? json(nullptr) : json(path); }

std::string PointText(Vector2 p) {
  return "(" + JsonValues::Number(p.x).dump() + ", " + JsonValues::Number(p.y).dump() + ")";
}

// A screen coordinate: a finite number that a float holds.
float Coordinate(const CommandArgs& args, const json& value, const std::string& what) {
  return args.Convert(value, what, JsonConvert::Float);
}

Vector2 CentreOf(const GameObject& widget) { return widget.transform().screenRect().center(); }

// Queues input, runs one frame and returns the reports of what that frame
// delivered. Reports of earlier frames are dropped first: they are not this
// command's.
std::vector<PointerReport> DeliverInOneFrame(Driver& driver, const std::function<void(EventSystem&)>& queue) {
  EventSystem& events = driver.world().eventSystem();
  events.TakeReports();
  queue(events);
  driver.RunFrames(1);
  return events.TakeReports();
}

// The command's own event of that kind: input queued before it is delivered
// first, so its own comes last.
PointerReport Last(const std::vector<PointerReport>& reports, Kind kind) {
  for (auto it = reports.rbegin(); it != reports.rend(); ++it)
    if (it->kind == kind) return *it;
  return PointerReport{kind, {}, "", "", {}, {}};
}

// What a down and up at one point in one frame did.
struct TapOutcome {
  PointerReport down;
  PointerReport up;
};

TapOutcome TapAt(Driver& driver, Vector2 at) {
  std::vector<PointerReport> reports = DeliverInOneFrame(driver, [at](EventSystem& e) { e.QueueTap(at.x, at.y); });
  return {Last(reports, Kind::Down), Last(reports, Kind::Up)};
}

// The widget a tap was aimed at, as it was before the frame ran.
struct Aim {
  Weak<RectTransform> widget;
  std::string path;
};

// Whether what took the pointer stood in front of the widget: anything but
// the widget, its insides and its ancestors (those draw behind it; one takes
// the pointer when the widget is no raycast target there, as a text on a
// button). While both objects exist their places in the tree decide; when one
// is gone (a click may destroy its panel) the paths they had decide.
bool InFront(const PointerReport& down, const Aim& aim) {
  if (down.hitPath.empty()) return false;
  GameObject* hit = down.hitObject();
  RectTransform* widget = aim.widget.get();
  if (hit && widget) return !hit->IsDescendantOf(widget->gameObject()) && !widget->gameObject().IsDescendantOf(*hit);
  auto within = [](const std::string& inner, const std::string& outer) {
    return inner == outer || inner.starts_with(outer + "/");
  };
  return !within(down.hitPath, aim.path) && !within(aim.path, down.hitPath);
}

// The one-line reason a strict tap fails, or empty when it clicked.
std::string UnclickedReason(const TapOutcome& tap, Vector2 at) {
  if (!tap.up.clickedPath.empty()) return {};
  if (tap.down.hitPath.empty()) return "nothing took the pointer at " + PointText(at) + ", so nothing was clicked";
  return tap.down.hitPath + " took the pointer at " + PointText(at) +
         " but no button was clicked (none there, or not interactable)";
}

json Tap(Driver& driver, const json& command) {
  CommandArgs args(command);
  bool strict = args.Bool("strict", false);
  GameObject& widget = driver.widgets().Require(command);
  Aim aim{Weak<RectTransform>(&widget.transform()), widget.path()};
  Vector2 at = CentreOf(widget);

  TapOutcome tap = TapAt(driver, at);
  std::string occluder = InFront(tap.down, aim) ? tap.down.hitPath : "";
  if (strict && !occluder.empty())
    args.Fail("the pointer at " + PointText(at) + " went to " + occluder + ", in front of the widget with " +
              WidgetLocator::Describe(command));
  if (std::string reason = UnclickedReason(tap, at); strict && !reason.empty()) args.Fail(reason);
  return {{"hit", PathOrNull(tap.down.hitPath)},
          {"clicked", PathOrNull(tap.up.clickedPath)},
          {"occludedBy", PathOrNull(occluder)}};
}

json TapAtPoint(Driver& driver, const json& command) {
  CommandArgs args(command);
  bool strict = args.Bool("strict", false);
  Vector2 at{Coordinate(args, args.Value("x"), "\"x\""), Coordinate(args, args.Value("y"), "\"y\"")};

  TapOutcome tap = TapAt(driver, at);
  if (std::string reason = UnclickedReason(tap, at); strict && !reason.empty()) args.Fail(reason);
  // A point names no widget, so nothing can stand in front of one.
  return {{"hit", PathOrNull(tap.down.hitPath)}, {"clicked", PathOrNull(tap.up.clickedPath)}, {"occludedBy", nullptr}};
}

json Press(Driver& driver, const json& command) {
  Vector2 at = CentreOf(driver.widgets().Require(command));
  PointerReport down =
      Last(DeliverInOneFrame(driver, [at](EventSystem& e) { e.QueuePointerDown(at.x, at.y); }), Kind::Down);
  return {{"hit", PathOrNull(down.hitPath)}};
}

// A release ends the press under way, so it may click; "clicked" tells.
json Release(Driver& driver, const json& command) {
  Vector2 at = CentreOf(driver.widgets().Require(command));
  PointerReport up = Last(DeliverInOneFrame(driver, [at](EventSystem& e) { e.QueuePointerUp(at.x, at.y); }), Kind::Up);
  return {{"hit", PathOrNull(up.hitPath)}, {"clicked", PathOrNull(up.clickedPath)}};
}

std::vector<Vector2> DragPoints(const CommandArgs& args) {
  const json& list = args.Value("points");
  if (!list.is_array() || list.empty()) args.Fail("\"points\" must be a list of [x, y] screen points, at least one");
  std::vector<Vector2> points;
  for (size_t i = 0; i < list.size(); ++i) {
    const json& p = list[i];
    std::string what = "point " + std::to_string(i);
    if (!p.is_array() || p.size() != 2) args.Fail(what + " must be [x, y]");
    points.push_back({Coordinate(args, p[0], what + " x"), Coordinate(args, p[1], what + " y")});
  }
  return points;
}

// Down at the first point; a frame for each further point with a drag to it;
// up at the last point in a frame of its own.
json Drag(Driver& driver, const json& command) {
  CommandArgs args(command);
  std::vector<Vector2> points = DragPoints(args);
  Vector2 first = points.front(), last = points.back();

  PointerReport down =
      Last(DeliverInOneFrame(driver, [first](EventSystem& e) { e.QueuePointerDown(first.x, first.y); }), Kind::Down);
  for (size_t i = 1; i < points.size(); ++i) {
    Vector2 to = points[i];
    DeliverInOneFrame(driver, [to](EventSystem& e) { e.QueueDrag(to.x, to.y); });
  }
  DeliverInOneFrame(driver, [last](EventSystem& e) { e.QueuePointerUp(last.x, last.y); });
  return {{"hit", PathOrNull(down.hitPath)}, {"frames", points.size() + 1}};
}

}  // namespace

void PointerCommands::Register(Driver& driver) {
  driver.Register("tap",
                  {{R"({"cmd":"tap", widget[,"strict":true]})"},
                   "pointer down and up at its centre in one frame: hit, clicked, occludedBy (strict: ok false "
                   "when occluded or unclicked)"},
                  [&driver](const json& c) { return Tap(driver, c); });
  driver.Register("tap_at", {{R"({"cmd":"tap_at","x":X,"y":Y[,"strict":true]})"}, "the same at a point of the canvas"},
                  [&driver](const json& c) { return TapAtPoint(driver, c); });
  driver.Register("press", {{R"({"cmd":"press", widget})"}, "pointer down alone (one frame)"},
                  [&driver](const json& c) { return Press(driver, c); });
  driver.Register("release", {{R"({"cmd":"release", widget})"}, "pointer up alone (one frame)"},
                  [&driver](const json& c) { return Release(driver, c); });
  driver.Register("drag",
                  {{R"({"cmd":"drag","points":[[x,y],...]})"},
                   "down at the first point, a frame with a drag per further point, up at the last"},
                  [&driver](const json& c) { return Drag(driver, c); });
}

}  // namespace engine
