#include "engine/ui/EventSystem.h"

#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/Context.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

namespace {

// Reports kept when nobody takes them (the window has no reader).
constexpr size_t kMaxReports = 256;

// Positive when p lies to one side of the line from a to b, negative on the other side, zero on
// the line.
float Cross(Vector2 a, Vector2 b, Vector2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// True when p lies in the quad (corners in order, either winding), edges included.
bool InsideQuad(const Vector2 c[4], Vector2 p) {
  // Most targets a raycast passes are nowhere near the point: the sides go first, so
  // those are done with at the first two edges that see p on opposite sides.
  constexpr float kEdge = 1e-3f;
  bool left = false, right = false;
  for (int i = 0; i < 4; ++i) {
    float side = Cross(c[i], c[(i + 1) % 4], p);
    left = left || side > kEdge;
    right = right || side < -kEdge;
    if (left && right) return false;
  }
  float area = 0.0f;
  for (int i = 0; i < 4; ++i) area += c[i].x * c[(i + 1) % 4].y - c[(i + 1) % 4].x * c[i].y;
  return !(std::fabs(area) < 1e-6f);  // a rect without area takes nothing
}

// Where an object lies on the screen: its rect and its local-to-world matrix.
struct Placement {
  Rect rect;
  Affine2 toWorld;
};

// The placement of `o` from its parent's (null for a scene root, whose parent
// rect is the screen): the same arithmetic as RectTransform's rect() and
// localToWorld(), done once per object on the way down instead of up the
// whole parent chain for every raycast target.
Placement PlacementOf(const GameObject& o, const Placement* parent) {
  const RectTransform& t = o.transform();
  const Rect parentRect =
      parent ? parent->rect
             : Rect{0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  const Affine2 local = t.LocalMatrixIn(parentRect);
  return {t.RectIn(parentRect), parent ? parent->toWorld * local : local};
}

void FindFrontMost(GameObject& o, const Placement* parent, Vector2 p, GameObject*& front) {
  if (!o.activeInHierarchy()) return;
  bool target = false;
  if (o.answersRaycasts())
    for (auto& c : o.components()) {
      // A group that stops raycasts stops them for the whole subtree, the object itself included.
      if (c->StopsRaycasts()) return;
      target = target || c->TakesRaycast();
    }
  if (!target && o.childCount() == 0) return;
  const Placement here = PlacementOf(o, parent);
  if (target) {
    Vector2 corners[4];
    RectTransform::CornersOf(here.rect, here.toWorld, corners);
    if (InsideQuad(corners, p)) front = &o;
  }
  for (size_t i = 0; i < o.childCount(); ++i) FindFrontMost(*o.GetChild(i), &here, p, front);
}

template <typename Handler>
Handler* AsHandler(Component& c) {
  auto* h = dynamic_cast<Handler*>(&c);
  if (!h) return nullptr;
  // Only a Behaviour can be switched off; a handler that is a plain Component always counts.
  if (auto* b = dynamic_cast<Behaviour*>(&c); b && !b->isActiveAndEnabled()) return nullptr;
  return h;
}

// The hit object or its nearest ancestor with a handler of this kind.
template <typename Handler>
GameObject* FindHandlerObject(GameObject* from) {
  for (GameObject* o = from; o; o = o->parent())
    for (auto& c : o->components())
      if (AsHandler<Handler>(*c)) return o;
  return nullptr;
}

// Runs `call` on every handler of the object. A handler may destroy components
// or the object itself; those gone by their turn are skipped.
template <typename Handler, typename Call>
void Deliver(GameObject* target, Call&& call) {
  if (!target) return;
  // The list is collected before the first call, because a handler may change the component list
  // while it would be iterated.
  std::vector<std::pair<Weak<Component>, Handler*>> handlers;
  for (auto& c : target->components())
    if (Handler* h = AsHandler<Handler>(*c)) handlers.emplace_back(c.get(), h);
  for (auto& [alive, handler] : handlers) {
    if (!alive.get()) continue;
    // One failing handler is logged and does not keep the rest from their turn.
    try {
      call(*handler);
    } catch (const std::exception& e) {
      Debug::LogError(std::string("EventSystem: a pointer handler failed: ") + e.what());
    } catch (...) {
      Debug::LogError("EventSystem: a pointer handler failed");
    }
  }
}

GameObject* ObjectOf(const Weak<RectTransform>& t) {
  RectTransform* rect = t.get();
  return rect ? &rect->gameObject() : nullptr;
}

Weak<RectTransform> WeakOf(GameObject* o) { return Weak<RectTransform>(o ? &o->transform() : nullptr); }

}  // namespace

EventSystem::EventSystem(World& world) : world_(world) {}

EventSystem* EventSystem::Current() { return Context::Current().eventSystem; }

void EventSystem::QueuePointerDown(float x, float y) { Queue(PointerReport::Kind::Down, {x, y}); }
void EventSystem::QueuePointerUp(float x, float y) { Queue(PointerReport::Kind::Up, {x, y}); }
void EventSystem::QueueDrag(float x, float y) { Queue(PointerReport::Kind::Drag, {x, y}); }

void EventSystem::Queue(PointerReport::Kind kind, Vector2 position) {
  // The watcher sees input as it is queued, before delivery; direct calls to the Process methods
  // bypass it.
  if (queueWatcher_) queueWatcher_(kind, position);
  queue_.push_back({kind, position});
}

void EventSystem::QueueTap(float x, float y) {
  QueuePointerDown(x, y);
  QueuePointerUp(x, y);
}

void EventSystem::DeliverQueued() {
  // Input queued by the handlers themselves waits for the next frame.
  std::vector<Queued> now;
  // Swapping empties queue_ and leaves the loop a list that no handler can grow.
  now.swap(queue_);
  for (const Queued& q : now) {
    switch (q.kind) {
      case PointerReport::Kind::Down:
        ProcessPointerDown(q.position);
        break;
      case PointerReport::Kind::Up:
        ProcessPointerUp(q.position);
        break;
      case PointerReport::Kind::Drag:
        ProcessDrag(q.position);
        break;
    }
  }
}

GameObject* EventSystem::Raycast(Vector2 screenPoint) {
  GameObject* front = nullptr;
  for (Scene* scene : world_.loadedScenes())
    for (size_t i = 0; i < scene->roots().size(); ++i) FindFrontMost(*scene->roots()[i], nullptr, screenPoint, front);
  return front;
}

PointerReport EventSystem::ProcessPointerDown(Vector2 position) {
  ContextScope scope(world_.context());
  // A second down without an up ends the first press, without a click.
  if (down_) {
    // The forced release still reaches the up handlers, but its report is dropped.
    PointerReport ignored;
    Release(position, Raycast(position), false, ignored);
  }
  // Raycast only after that release, as its up handlers may have changed the scene.
  GameObject* hit = Raycast(position);
  PointerReport report{PointerReport::Kind::Down, position, hit ? hit->path() : "", "", WeakOf(hit), {}};
  GameObject* downTarget = FindHandlerObject<IPointerDownHandler>(hit);
  GameObject* clickTarget = FindHandlerObject<IPointerClickHandler>(hit);
  down_ = true;
  pressPosition_ = lastPosition_ = position;
  // The object that takes the down counts as pressed; without one, the object that would take the
  // click does.
  pressed_ = WeakOf(downTarget ? downTarget : clickTarget);
  upTarget_ = WeakOf(FindHandlerObject<IPointerUpHandler>(hit));
  dragTarget_ = WeakOf(FindHandlerObject<IDragHandler>(hit));
  clickTarget_ = WeakOf(clickTarget);
  PointerEventData data{position, {0, 0}, position, hit, ObjectOf(pressed_)};
  Deliver<IPointerDownHandler>(downTarget, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  Keep(report);
  return report;
}

PointerReport EventSystem::ProcessDrag(Vector2 position) {
  ContextScope scope(world_.context());
  GameObject* hit = Raycast(position);
  PointerReport report{PointerReport::Kind::Drag, position, hit ? hit->path() : "", "", WeakOf(hit), {}};
  // A drag without a press is still reported but reaches no handler.
  if (down_) {
    PointerEventData data{position, position - lastPosition_, pressPosition_, hit, ObjectOf(pressed_)};
    // Moves on only after the delta was taken: drags at x = 10 and then 14 give the second one a
    // delta of 4.
    lastPosition_ = position;
    Deliver<IDragHandler>(ObjectOf(dragTarget_), [&](IDragHandler& h) { h.OnDrag(data); });
  }
  Keep(report);
  return report;
}

PointerReport EventSystem::ProcessPointerUp(Vector2 position) {
  ContextScope scope(world_.context());
  GameObject* hit = Raycast(position);
  PointerReport report{PointerReport::Kind::Up, position, hit ? hit->path() : "", "", WeakOf(hit), {}};
  // An up without a down reaches nobody.
  if (down_) Release(position, hit, true, report);
  Keep(report);
  return report;
}

void EventSystem::Release(Vector2 position, GameObject* hit, bool allowClick, PointerReport& report) {
  PointerEventData data{position, position - lastPosition_, pressPosition_, hit, ObjectOf(pressed_)};
  // The up handlers may destroy any of these objects, so they are held weakly and read back
  // afterwards.
  Weak<RectTransform> hitAlive = WeakOf(hit);
  Weak<RectTransform> clickAlive = clickTarget_;
  Weak<RectTransform> pressedAlive = pressed_;
  GameObject* upTarget = ObjectOf(upTarget_);
  // The press is cleared before any handler runs, so a new press begun inside a handler is not
  // wiped out afterwards.
  down_ = false;
  pressed_ = upTarget_ = dragTarget_ = clickTarget_ = {};
  Deliver<IPointerUpHandler>(upTarget, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  // The up handlers may have destroyed objects or moved things around.
  hit = ObjectOf(hitAlive);
  GameObject* clickTarget = ObjectOf(clickAlive);
  if (!allowClick || !clickTarget || !hit) return;
  // Press and release must lead to the same click handler. Pressing a button's label and releasing
  // on its background both climb to the button and click it; releasing over another button clicks
  // neither.
  if (FindHandlerObject<IPointerClickHandler>(hit) != clickTarget) return;
  data.hit = hit;
  // Null when the up handlers destroyed the pressed object.
  data.pressed = ObjectOf(pressedAlive);
  // The report names a click only for an interactable Button; other click handlers get the event
  // but leave clickedPath empty. It is filled in before delivery because the handler may destroy
  // the target.
  if (Button* button = clickTarget->GetComponent<Button>(); button && button->isInteractable()) {
    report.clickedPath = clickTarget->path();
    report.clicked = WeakOf(clickTarget);
  }
  Deliver<IPointerClickHandler>(clickTarget, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
}

void EventSystem::Keep(const PointerReport& report) {
  // The oldest report makes room for the newest.
  if (reports_.size() >= kMaxReports) reports_.erase(reports_.begin());
  reports_.push_back(report);
}

std::vector<PointerReport> EventSystem::TakeReports() {
  std::vector<PointerReport> taken;
  taken.swap(reports_);
  return taken;
}

}  // namespace engine
