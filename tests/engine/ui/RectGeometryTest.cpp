/*
 * Compares the screen rectangle of a child with values worked out by hand, over pairs of parent
 * and child placements. Each case applies both placements, reads the rectangle, then raycasts at
 * its centre so that geometry and hit testing cannot disagree unnoticed. It finally moves the
 * child by world position, which needs the inverse of the parent's transform.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

namespace uitest {
namespace {

using engine::Vector2;

// The defaults are a 100 x 100 box centred in its parent. When the anchors are apart, size is
// added to the span between them: -100 and -200 on a full screen leave 980 x 1720.
struct Placement {
  Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f}, pos{0, 0}, size{100, 100};
  float scale = 1.0f, rotation = 0.0f;
};

struct Case {
  const char* name;
  Placement parent, child;
  engine::Rect expectedScreen;  // of the child
};

void Apply(engine::RectTransform& t, const Placement& p) {
  t.SetAnchors(p.anchorMin, p.anchorMax);
  t.SetPivot(p.pivot);
  t.SetAnchoredPosition(p.pos);
  t.SetSizeDelta(p.size);
  t.SetLocalScale({p.scale, p.scale, 1});
  t.SetLocalRotation(p.rotation);
}

// Anchored corner to corner with no extra size, so it fills its parent exactly.
const Placement kFullScreen{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};

class RectGeometryTest : public UiFixture {};

// The screen rects that raycasts and the driver's tap use, on a 1080 x 1920 screen.
TEST_F(RectGeometryTest, ScreenRectsFollowAnchorsPivotScaleAndRotation) {
  Placement scaledParent = kFullScreen;
  // A child offset of 200 shrinks to 100 and its size to 50, so the centre is at x 640 and the
  // left edge at 640 - 25 = 615.
  scaledParent.scale = 0.5f;
  Placement turnedParent = kFullScreen;
  // A quarter turn carries the offset (200, 0) to (0, 200), and the 100 x 40 child shows up as 40
  // x 100.
  turnedParent.rotation = 90;
  Placement turnedScaledParent = turnedParent;
  turnedScaledParent.scale = 2;
  Placement smallParent;
  // The parent spans x 340..740, so a child with its pivot on the right edge starts at 740 - 100 =
  // 640.
  smallParent.size = {400, 400};

  const Case cases[] = {
      {"stretched with margins",
       kFullScreen,
       {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}},
       {50, 100, 980, 1720}},
      {"top strip", kFullScreen, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -50}, {0, 200}}, {0, 1670, 1080, 200}},
      {"pivot bottom left", kFullScreen, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50}}, {540, 960, 100, 50}},
      {"pivot top right", kFullScreen, {{0.5f, 0.5f}, {0.5f, 0.5f}, {1, 1}, {0, 0}, {100, 50}}, {440, 910, 100, 50}},
      {"scaled parent",
       scaledParent,
       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 0}, {100, 100}},
       {615, 935, 50, 50}},
      {"turned parent",
       turnedParent,
       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 0}, {100, 40}},
       {520, 1110, 40, 100}},
      {"turned scaled parent, child turned back",
       turnedScaledParent,
       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {100, 40}, 1.0f, -90},
       {440, 1120, 200, 80}},
      {"anchored to the parent's right edge",
       smallParent,
       {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {0, 0}, {100, 100}},
       {640, 910, 100, 100}},
  };
  for (const Case& c : cases) {
    engine::GameObject& parent = Box(nullptr, "parent", 0, 0, 0, 0);
    engine::GameObject& child = parent.CreateChild("child");
    Apply(parent.transform(), c.parent);
    Apply(child.transform(), c.child);
    engine::Rect r = child.transform().screenRect();
    EXPECT_NEAR(r.x, c.expectedScreen.x, 1e-3) << c.name;
    EXPECT_NEAR(r.y, c.expectedScreen.y, 1e-3) << c.name;
    EXPECT_NEAR(r.width, c.expectedScreen.width, 1e-3) << c.name;
    EXPECT_NEAR(r.height, c.expectedScreen.height, 1e-3) << c.name;
    // A tap at the rect's centre lands on the child.
    child.AddComponent<engine::Image>();
    EXPECT_EQ(HitAt(r.center().x, r.center().y), "parent/child") << c.name;

    // Placing the child at a world position puts its pivot there, whatever the parent does.
    child.transform().SetPosition({123, 456, 0});
    EXPECT_NEAR(child.transform().position().x, 123, 1e-2) << c.name;
    EXPECT_NEAR(child.transform().position().y, 456, 1e-2) << c.name;
    // Each case reuses the same names and raycasts the whole screen, so the previous pair has to
    // be gone.
    world_.DestroyImmediate(parent);
  }
}

}  // namespace
}  // namespace uitest
