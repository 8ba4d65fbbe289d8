#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/core/Vector.h"
#include "engine/ui/PointerReport.h"

namespace engine {

class GameObject;
class World;

// The pointer of one world. Input is queued (by the window or the automation
// driver) and delivered at the start of the next frame; the Process... calls
// deliver at once.
//
// A raycast finds the front-most graphic that is a raycast target, whose rect
// holds the point and whose every canvas group, on it and above it, blocks
// raycasts (their alpha does not matter: a transparent blocking overlay still
// takes the pointer). Front-most is drawn last: depth first in sibling order
// over the loaded scenes, the active scene first, the DontDestroyOnLoad scene
// over it. Down goes to the nearest down handler from the hit object up; up
// and drag go to the handlers found from where the pointer went down; a click
// happens when down and up find the same click handler. A button runs its
// listeners only while it and every canvas group above it are interactable.
class EventSystem {
 public:
  explicit EventSystem(World& world);

  void QueuePointerDown(float x, float y);
  void QueuePointerUp(float x, float y);
  void QueueDrag(float x, float y);
  // Down and up at one point, delivered in the same frame.
  void QueueTap(float x, float y);
  size_t queuedCount() const { return queue_.size(); }
  // Hears of every event as it is queued (a recording of the input); none: nobody listens.
  using QueueWatcher = std::function<void(PointerReport::Kind kind, Vector2 position)>;
  void SetQueueWatcher(QueueWatcher watcher) { queueWatcher_ = std::move(watcher); }
  // Delivers what was queued before this call, in order; the world calls it at frame start.
  void DeliverQueued();

  PointerReport ProcessPointerDown(Vector2 position);
  PointerReport ProcessPointerUp(Vector2 position);
  PointerReport ProcessDrag(Vector2 position);

  // The front-most raycast target under the screen point, or null.
  GameObject* Raycast(Vector2 screenPoint);

  bool pointerIsDown() const { return down_; }

  // The reports of the events delivered since the last call, oldest first.
  std::vector<PointerReport> TakeReports();
  const std::vector<PointerReport>& reports() const { return reports_; }

  // The current world's event system, or null without a world.
  static EventSystem* Current();

 private:
  struct Queued {
    PointerReport::Kind kind;
    Vector2 position;
  };

  void Queue(PointerReport::Kind kind, Vector2 position);
  void Release(Vector2 position, GameObject* hit, bool allowClick, PointerReport& report);
  void Keep(const PointerReport& report);

  World& world_;
  std::vector<Queued> queue_;
  QueueWatcher queueWatcher_;
  std::vector<PointerReport> reports_;

  // The press under way: the objects that handle its up, drag and click.
  bool down_ = false;
  Vector2 pressPosition_;
  Vector2 lastPosition_;
  Weak<RectTransform> pressed_;
  Weak<RectTransform> upTarget_;
  Weak<RectTransform> dragTarget_;
  Weak<RectTransform> clickTarget_;
};

}  // namespace engine
