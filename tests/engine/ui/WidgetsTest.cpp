/*
 * Checks how sliders, buttons, texts and canvas groups take their properties, set from code or
 * from prefab JSON. The slider test drives one component directly; the prefab tests first register
 * the engine's components, then instantiate parsed JSON through the world's resources. One of them
 * reads the built components back and taps the screen, while the other expects a null result and
 * an error in the world's log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "UiFixture.h"
#include "engine/assets/EngineComponents.h"
#include "engine/assets/Resources.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace uitest {
namespace {

class WidgetsTest : public UiFixture {};

TEST_F(WidgetsTest, SliderClampsToZeroOneAndTellsOnlyOfChanges) {
  engine::Slider& slider = Box(nullptr, "slider", 0, 0, 100, 10).AddComponent<engine::Slider>();
  std::vector<float> told;
  slider.onValueChanged.AddListener([&told](float v) { told.push_back(v); });
  struct Case {
    // The rows share one slider and run in order, so each starts from the value the row before it
    // left; reordering them changes what the listener hears.
    float set, expected;
  } cases[] = {{0.25f, 0.25f}, {0.25f, 0.25f}, {-3, 0}, {7, 1}, {1, 1}, {std::nanf(""), 0}};
  for (const Case& c : cases) {
    slider.SetValue(c.set);
    EXPECT_EQ(slider.value(), c.expected) << "set " << c.set;
  }
  // Six sets give four calls: the second 0.25 changes nothing, -3 arrives as 0, 7 as 1, the set to
  // 1 equals the value already clamped, and NaN lands on 0, a change from 1.
  EXPECT_EQ(told, (std::vector<float>{0.25f, 0, 1, 0}));
}

TEST_F(WidgetsTest, PrefabButtonsSlidersAndTextsTakeTheirProperties) {
  engine::RegisterEngineComponents(world_.resources().components());
  // The root stretches over the whole screen, so the button spans 100..300 by 100..180 and the
  // taps at (170, 120) fall inside it.
  auto prefab = nlohmann::json::parse(R"({
    "name": "TD_PopPanel_Shop",
    "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
    "components": [{"type": "CanvasGroup", "alpha": 0.5}],
    "children": [
      {"name": "btn_toURL", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "pos": [100, 100], "size": [200, 80]},
       "components": [{"type": "Image", "color": [0, 0, 0, 0]}, {"type": "Button", "interactable": false}],
       "children": [{"name": "text_btn", "components": [{"type": "Text", "text": "<size=50>GO</size>", "raycastTarget": true}]}]},
      {"name": "slider_Progress", "components": [{"type": "Slider", "value": 3}]}
    ]})");
  engine::GameObject* root = world_.resources().InstantiateJson(prefab, "TD_PopPanel_Shop", nullptr);
  // Fatal, because everything below dereferences root.
  ASSERT_NE(root, nullptr);
  auto* button = root->FindChild("btn_toURL")->GetComponent<engine::Button>();
  EXPECT_FALSE(button->interactable);
  // The JSON names no target graphic; the button finds the Image on its own object.
  EXPECT_EQ(button->targetGraphic(), root->FindChild("btn_toURL")->GetComponent<engine::Image>());
  EXPECT_EQ(root->FindDescendant("text_btn")->GetComponent<engine::Text>()->text, "<size=50>GO</size>");
  // The prefab's 3 is clamped to 1, the same range SetValue keeps.
  EXPECT_EQ(root->FindChild("slider_Progress")->GetComponent<engine::Slider>()->value(), 1.0f);
  // The group sits on the root, two levels above the label, so its 0.5 must carry down the
  // hierarchy.
  EXPECT_EQ(engine::CanvasGroup::EffectiveAlpha(*root->FindDescendant("text_btn")), 0.5f);

  // The label takes the tap; the click goes to its button, which is not interactable.
  engine::PointerReport up = Tap(170, 120);
  EXPECT_EQ(up.hitPath, "TD_PopPanel_Shop/btn_toURL/text_btn");
  EXPECT_EQ(up.clickedPath, "");
  // Only this flag differs between the two taps, so it alone decides whether the click is
  // delivered.
  button->interactable = true;
  EXPECT_EQ(Tap(170, 120).clickedPath, "TD_PopPanel_Shop/btn_toURL");
}

// Each bad or unknown property is named by its path, with the closest known
// name where one was likely meant.
TEST_F(WidgetsTest, BadWidgetPropertiesFailThePrefabWithTheReason) {
  engine::RegisterEngineComponents(world_.resources().components());
  struct Case {
    const char* component;
    // Holds only the tail of the message, starting right after the component's path; the first row
    // is matched as "prefab P: $.components[0].interactable: must be true or false, found 1".
    const char* expectedError;
  } cases[] = {
      {R"({"type": "Button", "interactable": 1})", ".interactable: must be true or false, found 1"},
      {R"({"type": "Slider", "value": "half"})", ".value: must be a number, found a string"},
      {R"({"type": "Image", "sprite": "no-colon"})", ".sprite: must be \"ATLAS_PATH:NAME\", found \"no-colon\""},
      {R"({"type": "Image", "material": {"offsets": {"_MainTex": [1]}}})",
       ".material.offsets._MainTex: must be [x, y], found 1 values"},
      {R"({"type": "Image", "material": {"floats": {"_Alpha": "x"}}})",
       ".material.floats._Alpha: must be a number, found a string"},
      {R"({"type": "Image", "material": {"ofsets": {}}})", ".material.ofsets: unknown key; did you mean \"offsets\"?"},
      {R"({"type": "Image", "color": [1, 1]})",
       ".color: must be [r, g, b] or [r, g, b, a] with channels 0..1, found 2 values"},
      {R"({"type": "Image", "color": [1, 1, "red"]})", ".color[2]: must be a number, found a string"},
      {R"({"type": "Image", "raycastTraget": false})", ".raycastTraget: unknown key; did you mean \"raycastTarget\"?"},
      {R"({"type": "Text", "alignment": "centre"})",
       ".alignment: unknown alignment name \"centre\"; did you mean \"center\"?"},
      {R"({"type": "CanvasGroup", "alpah": 0.5})", ".alpah: unknown key; did you mean \"alpha\"?"},
      {R"({"type": "Animator", "bools": {"RollStart": 0}})", ".bools.RollStart: must be true or false, found 0"},
      {R"({"type": "Animator", "clips": [{"name": "Roll", "lenght": 1}]})",
       ".clips[0].lenght: unknown key; did you mean \"length\"?"},
      {R"({"type": "Animator", "clips": [{"length": 1}]})", ".clips[0]: a clip needs a name"},
      {R"({"type": "ScratchLayer", "cells": [0, 4]})", ".cells: must be [columns, rows], each at least 1"},
  };
  for (const Case& c : cases) {
    auto prefab = nlohmann::json::parse(std::string(R"({"name": "P", "components": [)") + c.component + "]}");
    // Without this, an error left by an earlier row could satisfy a later one.
    world_.log().Clear();
    EXPECT_EQ(world_.resources().InstantiateJson(prefab, "P", nullptr), nullptr) << c.component;
    EXPECT_TRUE(
        world_.log().Contains(engine::Log::Level::Error, std::string("prefab P: $.components[0]") + c.expectedError))
        << c.component;
  }
}

}  // namespace
}  // namespace uitest
