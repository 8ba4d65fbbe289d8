#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

using engine::Vector2;

namespace {

struct Case {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, anchored, size;
  Vector2 expectedWorld;  // of the pivot
  Vector2 expectedSize;
};

// A child of a 1000 x 2000 parent centred at (500, 1000) on the screen.
TEST(RectTransformTest, PlacesThePivotFromAnchorsAndAnchoredPosition) {
  // The size is added to the span between the anchors. In "stretched" the span is the whole
  // parent, so -100 and -200 leave 900 x 1800. In "top strip" the anchors differ only in x, so the
  // width is 1000 + 0 and the height just 0 + 200, with the pivot on the parent's top edge at y =
  // 2000.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {500, 1000}, {100, 50}},
      {"offset", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -20}, {100, 50}, {510, 980}, {100, 50}},
      {"bottom left", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 50}, {0, 0}, {100, 50}},
      {"top right", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 50}, {1000, 2000}, {100, 50}},
      {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}, {500, 1000}, {900, 1800}},
      {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200}, {500, 2000}, {1000, 200}},
  };
  engine::World world;
  auto scope = world.Enter();
  world.screen().Resize(1000, 2000);
  engine::Scene& scene = world.LoadSceneNow(0);
  engine::GameObject& parent = scene.CreateRoot("parent");
  // Anchored to all corners with no extra size, the parent covers exactly the 1000 x 2000 screen
  // set above.
  parent.transform().SetAnchors({0, 0}, {1, 1});
  parent.transform().SetSizeDelta({0, 0});
  for (const Case& c : cases) {
    engine::GameObject& child = parent.CreateChild(c.name);
    auto& t = child.transform();
    t.SetAnchors(c.anchorMin, c.anchorMax);
    t.SetPivot(c.pivot);
    t.SetAnchoredPosition(c.anchored);
    t.SetSizeDelta(c.size);
    engine::Vector3 p = t.position();
    EXPECT_NEAR(p.x, c.expectedWorld.x, 1e-3) << c.name;
    EXPECT_NEAR(p.y, c.expectedWorld.y, 1e-3) << c.name;
    EXPECT_NEAR(t.size().x, c.expectedSize.x, 1e-3) << c.name;
    EXPECT_NEAR(t.size().y, c.expectedSize.y, 1e-3) << c.name;
  }
}

TEST(RectTransformTest, NestedScaleAndRotationAndWorldPositionRoundTrip) {
  engine::World world;
  auto scope = world.Enter();
  engine::Scene& scene = world.LoadSceneNow(0);
  engine::GameObject& parent = scene.CreateRoot("parent");
  // The screen keeps its default size here, whose centre is (540, 960).
  parent.transform().SetAnchoredPosition({0, 0});  // pivot at the screen centre
  parent.transform().SetLocalScale({2, 2, 1});
  parent.transform().SetLocalRotation(90);
  engine::GameObject& child = parent.CreateChild("child");
  child.transform().SetAnchoredPosition({10, 0});
  engine::Vector3 p = child.transform().position();
  // 10 px right in the parent is 20 px up on the screen.
  EXPECT_NEAR(p.x, 540, 1e-3);
  EXPECT_NEAR(p.y, 960 + 20, 1e-3);
  // Setting a world position has to undo the parent's scale and rotation to find the local one.
  // Reading it back checks that both directions agree.
  child.transform().SetPosition({100, 200, 0});
  EXPECT_NEAR(child.transform().position().x, 100, 1e-3);
  EXPECT_NEAR(child.transform().position().y, 200, 1e-3);
  engine::Rect r = child.transform().screenRect();
  // The child was given no size, so the default of 100 applies.
  EXPECT_NEAR(r.width, 200, 1e-3);  // 100 x 100 rect, scaled by 2
}

// An unturned transform takes a shortcut past cos and sin; its matrix must be the
// one they give, bit for bit, the sign of a zero included (screens and
// recordings are compared byte for byte).
TEST(RectTransformTest, TheMatrixOfATurnIsTheOneCosAndSinGive) {
  for (float degrees : {0.0f, -0.0f, 90.0f, -45.0f, 1e-30f}) {
    const Vector2 t{12.5f, -3.0f}, s{2.0f, -0.5f};
    const float r = degrees * 3.14159265358979f / 180.0f;
    const float cs = std::cos(r), sn = std::sin(r);
    const engine::Affine2 want{cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    const engine::Affine2 got = engine::Affine2::TRS(t, degrees, s);
    EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << degrees << " degrees";
  }
}

}  // namespace
