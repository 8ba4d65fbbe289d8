/*
 * Gives the UI tests a world to run in, helpers to build boxes, images and buttons, and a probe
 * that logs what reaches it. The constructor enters the world's context and loads a scene, after
 * which the helpers can create roots. Tests then feed the event system by hand and compare paths,
 * reports or the probe's trace. Probes and click counters write through references, so the
 * variables behind them must stay alive while input or frames are processed.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"

namespace uitest {

using Trace = std::vector<std::string>;

// Records every pointer event it handles, as "object.Kind".
class PointerProbe : public engine::Behaviour,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IDragHandler {
 public:
  explicit PointerProbe(Trace& trace) : trace_(trace) {}
  void OnPointerDown(const engine::PointerEventData& e) override { Note("Down", e); }
  void OnPointerUp(const engine::PointerEventData& e) override { Note("Up", e); }
  void OnDrag(const engine::PointerEventData& e) override { Note("Drag", e); }
  engine::PointerEventData last;

 protected:
  // Updates go to the same trace as pointer events, which lets a test check their order within a
  // frame. A test that runs a frame has to expect these entries.
  void Update() override { trace_.push_back(gameObject().name() + ".Update"); }

 private:
  void Note(const char* kind, const engine::PointerEventData& e) {
    // The event data is copied, so a test can still look at it after the call that delivered it.
    last = e;
    trace_.push_back(gameObject().name() + "." + kind);
  }
  Trace& trace_;
};

// A headless world with one empty scene on a 1080 x 1920 screen. Boxes are
// placed by their bottom-left corner relative to the parent's bottom-left.
class UiFixture : public ::testing::Test {
 protected:
  UiFixture() : scope_(world_.Enter()) {
    // Messages are kept from being echoed, but tests can still search the log.
    world_.log().SetEcho(false);
    world_.scenes().Register(0, "Test", [](engine::Scene&) {});
    // Box creates its roots in the active scene, so a scene has to be loaded before a test body or
    // a derived constructor calls it.
    world_.LoadSceneNow(0);
  }

  // A null parent makes a root object. The box has no graphic and takes no hits until one is
  // added.
  engine::GameObject& Box(engine::GameObject* parent, std::string name, float x, float y, float w, float h) {
    engine::GameObject& o =
        parent ? parent->CreateChild(std::move(name)) : world_.activeScene()->CreateRoot(std::move(name));
    o.transform().PlaceAt({x, y, w, h});
    return o;
  }
  engine::Image& ImageBox(engine::GameObject* parent, std::string name, float x, float y, float w, float h) {
    return Box(parent, std::move(name), x, y, w, h).AddComponent<engine::Image>();
  }
  // A button with its image; counts its clicks.
  engine::Button& ButtonBox(engine::GameObject* parent, std::string name, float x, float y, float w, float h,
                            int& clicks) {
    engine::GameObject& o = ImageBox(parent, std::move(name), x, y, w, h).gameObject();
    auto& button = o.AddComponent<engine::Button>();
    button.onClick.AddListener([&clicks] { ++clicks; });
    return button;
  }
  engine::EventSystem& events() { return world_.eventSystem(); }
  std::string HitAt(float x, float y) {
    // A miss is turned into the text "(none)", so tables of expected hits can hold it next to real
    // paths.
    engine::GameObject* hit = events().Raycast({x, y});
    return hit ? hit->path() : "(none)";
  }
  // Down and up at the point; the up's report.
  engine::PointerReport Tap(float x, float y) {
    events().ProcessPointerDown({x, y});
    return events().ProcessPointerUp({x, y});
  }

  // The world is declared before the scope because the scope is made from it; members are
  // destroyed in reverse order, so the context is left while the world still exists.
  engine::World world_;
  engine::ContextScope scope_;
};

}  // namespace uitest
