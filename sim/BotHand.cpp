/*
 * Finds widgets by name, asks the event system what a touch at their centre would hit, and queues
 * taps and drags there. Queued input takes effect through the frame callback, so Tap and Drag
 * advance the world before they return, while the lookups and reachability checks run no frame.
 * Tap learns its outcome from the event system's pointer reports.
 */
#include "sim/BotHand.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerReport.h"

namespace sim {

BotHand::BotHand(engine::World& world, std::function<void()> frame)
    : world_(world), widgets_(world), frame_(std::move(frame)) {}

engine::GameObject* BotHand::Shown(std::string_view name, std::string_view under) const {
  engine::GameObject* widget = widgets_.ByName(name, under);
  return widget && widget->activeInHierarchy() ? widget : nullptr;
}

engine::Vector2 BotHand::CentreOf(const engine::GameObject& widget) const {
  return widget.transform().screenRect().center();
}

namespace {

// Searches depth first and stops at the first button that would take a tap; an inactive object
// rules out its whole subtree.
bool ButtonReachable(engine::EventSystem& events, const engine::GameObject& object) {
  if (!object.activeInHierarchy()) return false;
  if (const engine::Button* button = object.GetComponent<engine::Button>(); button && button->isInteractable()) {
    engine::GameObject* hit = events.Raycast(object.transform().screenRect().center());
    // The ray may hit a child of the button, such as its label, so the owning button is compared.
    if (hit && hit->GetComponentInParent<engine::Button>() == button) return true;
  }
  for (const auto& child : object.children())
    if (ButtonReachable(events, *child)) return true;
  return false;
}

}  // namespace

bool BotHand::Reachable(std::string_view name, std::string_view under) const {
  engine::GameObject* widget = Shown(name, under);
  if (!widget) return false;
  const engine::Button* button = widget->GetComponent<engine::Button>();
  if (!button || !button->isInteractable()) return false;
  engine::GameObject* hit = world_.eventSystem().Raycast(CentreOf(*widget));
  return hit && hit->GetComponentInParent<engine::Button>() == button;
}

bool BotHand::AnyButtonReachable(std::string_view root) const {
  engine::GameObject* object = Shown(root, {});
  return object && ButtonReachable(world_.eventSystem(), *object);
}

bool BotHand::Tap(std::string_view name, std::string_view under) {
  engine::GameObject* widget = Shown(name, under);
  if (!widget) return false;
  // Taken before the frame runs, as the tap itself may change or remove the widget.
  const engine::Vector2 at = CentreOf(*widget);
  engine::EventSystem& events = world_.eventSystem();
  // Drops reports left from earlier frames, which could otherwise pass for this tap's click.
  events.TakeReports();
  events.QueueTap(at.x, at.y);
  frame_();
  bool clicked = false;
  // A click on whichever button took the touch counts, even one covering the named widget.
  for (const engine::PointerReport& report : events.TakeReports())
    clicked = clicked || (report.kind == engine::PointerReport::Kind::Up && !report.clickedPath.empty());
  return clicked;
}

void BotHand::Drag(const std::vector<engine::Vector2>& points) {
  if (points.empty()) return;
  engine::EventSystem& events = world_.eventSystem();
  events.QueuePointerDown(points.front().x, points.front().y);
  frame_();
  // Each move gets its own frame; three points take four frames with the release.
  for (size_t i = 1; i < points.size(); ++i) {
    events.QueueDrag(points[i].x, points[i].y);
    frame_();
  }
  events.QueuePointerUp(points.back().x, points.back().y);
  frame_();
  // The drag's reports are discarded, as no result is returned.
  events.TakeReports();
}

}  // namespace sim
