#pragma once

#include <string>

#include "DriverRig.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace drivertest {

// The driver rig with UI widgets added under its full-screen Canvas. Boxes are
// placed by their bottom-left corner relative to the parent's bottom-left, so
// under the Canvas their numbers are screen pixels.
struct WidgetRig : DriverRig {
  engine::GameObject& canvas() { return *driver.widgets().ByPath("Canvas"); }

  engine::GameObject& Box(engine::GameObject& parent, std::string name, float x, float y, float w, float h) {
    engine::GameObject& o = parent.CreateChild(std::move(name));
    o.transform().PlaceAt({x, y, w, h});
    return o;
  }

  engine::Image& ImageBox(engine::GameObject& parent, std::string name, float x, float y, float w, float h) {
    return Box(parent, std::move(name), x, y, w, h).AddComponent<engine::Image>();
  }

  // A button with its image; its clicks are counted in `clicks`.
  engine::Button& ButtonBox(engine::GameObject& parent, std::string name, float x, float y, float w, float h) {
    engine::Button& button = ImageBox(parent, std::move(name), x, y, w, h).gameObject().AddComponent<engine::Button>();
    button.onClick.AddListener([this] { ++clicks; });
    return button;
  }

  engine::CanvasGroup& Group(engine::GameObject& o, float alpha, bool interactable, bool blocksRaycasts) {
    engine::CanvasGroup& group = o.AddComponent<engine::CanvasGroup>();
    group.alpha = alpha;
    group.interactable = interactable;
    group.blocksRaycasts = blocksRaycasts;
    return group;
  }

  int clicks = 0;
};

}  // namespace drivertest
