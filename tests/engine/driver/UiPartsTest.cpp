/*
 * Checks the UI parts that a get command reports: group alpha and switches, image, text, slider
 * and material. Each test builds widgets inside a world scope, closes it and reads them back by
 * name. Parts that come from canvas groups combine along the ancestors, while the graphic parts
 * come from the object's own components and are null where it has none. The last test waits for
 * such parts to change over several frames.
 */
#include <gtest/gtest.h>

#include "WidgetRig.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace drivertest {
namespace {

struct GroupSetting {
  float alpha;
  bool interactable, blocksRaycasts;
};

struct GroupCase {
  GroupSetting outer, inner;
  // Held as JSON so that they compare directly with the reply's fields.
  json expectedAlpha, expectedInteractable, expectedBlocksRaycasts;
};

// Canvas / Outer (group) / Inner (group) / img_Icon
TEST(UiParts, CanvasGroupPartsCombineThroughEveryAncestor) {
  // 0.5 times 0.5 gives 0.25, while the switches need every group on. The two do not mix: with
  // alpha 0 the icon still counts as interactable.
  const GroupCase cases[] = {
      {{1, true, true}, {1, true, true}, 1, true, true},
      {{0.5f, true, true}, {0.5f, false, true}, 0.25, false, true},  // alphas multiply
      {{0.8f, false, true}, {1, true, true}, 0.8, false, true},      // an outer "off" wins
      {{0, true, false}, {1, true, true}, 0, true, false},
  };
  for (const GroupCase& c : cases) {
    WidgetRig rig;
    {
      auto scope = rig.world.Enter();
      engine::GameObject& outer = rig.Box(rig.canvas(), "Outer", 0, 0, 1080, 1920);
      engine::GameObject& inner = rig.Box(outer, "Inner", 0, 0, 1080, 1920);
      rig.Group(outer, c.outer.alpha, c.outer.interactable, c.outer.blocksRaycasts);
      rig.Group(inner, c.inner.alpha, c.inner.interactable, c.inner.blocksRaycasts);
      // The icon has no group of its own, so what it reports comes from the two above it.
      rig.ImageBox(inner, "img_Icon", 10, 10, 50, 50);
    }
    json icon = rig.One(R"({"cmd":"get","name":"img_Icon"})");
    std::string label =
        "outer alpha " + std::to_string(c.outer.alpha) + ", inner alpha " + std::to_string(c.inner.alpha);
    EXPECT_EQ(icon["alpha"], c.expectedAlpha) << label;
    EXPECT_EQ(icon["interactable"], c.expectedInteractable) << label;
    EXPECT_EQ(icon["blocksRaycasts"], c.expectedBlocksRaycasts) << label;
  }
}

TEST(UiParts, InteractableOfAButtonCountsItsOwnSwitch) {
  WidgetRig rig;
  {
    auto scope = rig.world.Enter();
    engine::GameObject& menu = rig.Box(rig.canvas(), "Menu", 0, 0, 1080, 600);
    rig.Group(menu, 1, true, true);
    // The group allows interaction, so the false reported below can only come from the button.
    rig.ButtonBox(menu, "btn_Off", 0, 0, 100, 100).interactable = false;
    rig.ButtonBox(rig.canvas(), "btn_Bare", 200, 0, 100, 100);  // under no group
  }
  EXPECT_EQ(rig.One(R"({"cmd":"get","name":"btn_Off"})")["interactable"], false);
  json bare = rig.One(R"({"cmd":"get","name":"btn_Bare"})");
  // With no group above it, the button's own switch decides alone.
  EXPECT_EQ(bare["interactable"], true);
  EXPECT_TRUE(bare["alpha"].is_null()) << "no group has a say in its alpha";
}

TEST(UiParts, GraphicPartsReadTheObjectsOwnComponents) {
  // Declared before the rig so that it outlives the image that points to it.
  engine::Sprite gold{"TD_Sprite_Gold", "TD_SpriteAltas/TD_MenuPanel", {64, 64}, "", {}};
  WidgetRig rig;
  {
    auto scope = rig.world.Enter();
    engine::Image& plain = rig.ImageBox(rig.canvas(), "img_Plain", 0, 0, 100, 100);
    plain.color = {1, 0.5f, 0.2f, 0.8f};
    engine::Image& reel = rig.ImageBox(rig.canvas(), "img_Reel", 0, 0, 100, 100);
    reel.sprite = &gold;
    // Asking for the material is what gives this image one; the plain image never asks and must
    // report null.
    reel.material().SetTextureOffset("_MainTex", {0, 0.25f});
    reel.material().SetFloat("_Alpha", 0.1f);
    engine::Text& label = rig.Box(rig.canvas(), "text_Win", 0, 0, 100, 100).AddComponent<engine::Text>();
    label.text = "Win <color=#FFD700>x2</color>";
    label.color = {0, 0, 0, 1};
    rig.Box(rig.canvas(), "sp_Progress", 0, 0, 100, 100).AddComponent<engine::Slider>().SetValue(0.3f);
  }

  json plain = rig.One(R"({"cmd":"get","name":"img_Plain"})");
  // The floats come back as short decimals, 0.2 rather than the widened value of about
  // 0.200000003.
  EXPECT_EQ(plain["color"], (json{1, 0.5, 0.2, 0.8}));
  EXPECT_EQ(plain["raycastTarget"], true);
  EXPECT_TRUE(plain["sprite"].is_null()) << "an image without a sprite";
  EXPECT_TRUE(plain["material"].is_null()) << "no material was set or made";
  EXPECT_TRUE(plain["text"].is_null());

  json reel = rig.One(R"({"cmd":"get","name":"img_Reel"})");
  // The sprite is reported by its own name, the first field above, without the second.
  EXPECT_EQ(reel["sprite"], "TD_Sprite_Gold");
  EXPECT_EQ(reel["material"], json::parse(R"({"offsets":{"_MainTex":[0,0.25]},"floats":{"_Alpha":0.1}})"));

  json label = rig.One(R"({"cmd":"get","name":"text_Win"})");
  // The markup is returned as written, not stripped to the visible text.
  EXPECT_EQ(label["text"], "Win <color=#FFD700>x2</color>");
  EXPECT_EQ(label["color"], (json{0, 0, 0, 1}));
  // A label is no raycast target by default, unlike the image above.
  EXPECT_EQ(label["raycastTarget"], false);
  EXPECT_TRUE(label["sprite"].is_null());

  json progress = rig.One(R"({"cmd":"get","name":"sp_Progress"})");
  EXPECT_EQ(progress["slider"], 0.3);
  EXPECT_TRUE(progress["color"].is_null()) << "a slider draws nothing of its own";
}

TEST(UiParts, UntilWaitsForAUiPart) {
  WidgetRig rig;
  // Declared outside the block because the scheduled changes below use them while the commands
  // run.
  engine::CanvasGroup* group = nullptr;
  engine::Text* label = nullptr;
  {
    auto scope = rig.world.Enter();
    engine::GameObject& panel = rig.Box(rig.canvas(), "Panel_Pop", 0, 0, 1080, 1920);
    group = &rig.Group(panel, 1, true, true);
    label = &rig.Box(panel, "text_Count", 0, 0, 100, 100).AddComponent<engine::Text>();
  }
  // The keys are update numbers: the text changes in update 2 and the alpha in update 4. The first
  // wait takes 2 frames, and the second starts from there and takes 2 more.
  rig.probe->at = {{2, [&] { label->text = "3"; }}, {4, [&] { group->alpha = 0; }}};
  EXPECT_EQ(rig.One(R"({"cmd":"until","name":"text_Count","property":"text","equals":"3"})")["frames"], 2);
  // The label has no group, so its alpha turns 0 through the panel's.
  EXPECT_EQ(rig.One(R"({"cmd":"until","name":"text_Count","property":"alpha","equals":0})")["frames"], 2);
}

}  // namespace
}  // namespace drivertest
