#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/driver/WidgetLocator.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace sim {

// A bot's finger: it presses widgets where they are drawn, through the event
// system's raycasts, as a person's touch does, one frame per touch. It never
// calls a button's listeners itself, so whatever covers a widget takes the touch.
class BotHand {
 public:
  // `frame` runs one frame of the world (and whatever watches it).
  BotHand(engine::World& world, std::function<void()> frame);

  // The widget, active in the scene; null when it is missing or hidden.
  engine::GameObject* Shown(std::string_view name, std::string_view under) const;
  // A tap at the widget's centre; true when a button's listeners ran.
  bool Tap(std::string_view name, std::string_view under);
  // A press at the first point, one drag step a frame to each next one, a release at the last.
  void Drag(const std::vector<engine::Vector2>& points);
  engine::Vector2 CentreOf(const engine::GameObject& widget) const;
  // A button under the object named `root` that a tap at its centre would click now.
  bool AnyButtonReachable(std::string_view root) const;
  // Whether a tap at the widget's centre would click its own button now (not
  // one that covers it, nor a button that takes no input, as a closing pop's).
  bool Reachable(std::string_view name, std::string_view under) const;

 private:
  engine::World& world_;
  engine::WidgetLocator widgets_;
  std::function<void()> frame_;
};

}  // namespace sim
