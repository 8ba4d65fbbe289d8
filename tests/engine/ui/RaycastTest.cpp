#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "UiFixture.h"
#include "engine/ui/Text.h"

namespace uitest {
namespace {

using engine::CanvasGroup;
using engine::GameObject;

class RaycastTest : public UiFixture {};

TEST_F(RaycastTest, FrontMostIsDrawnLastDepthFirst) {
  // screen
  //  └ Panel (full screen)
  //     ├ Back   (100..500)        └ Badge (450..550, child of Back, drawn before Front)
  //     ├ Front  (300..700)
  //     ├ Hidden (0..1080, inactive)
  //     └ Label  (a text that is no raycast target, over everything)
  GameObject& panel = ImageBox(nullptr, "Panel", 0, 0, 1080, 1920).gameObject();
  GameObject& back = ImageBox(&panel, "Back", 100, 100, 400, 400).gameObject();
  // Child positions are relative to the parent, so Badge lies at 100 + 350 = 450. At (475, 475)
  // Back, Badge and Front overlap, and Front wins because Back's whole subtree is drawn before it.
  ImageBox(&back, "Badge", 350, 350, 100, 100);
  ImageBox(&panel, "Front", 300, 300, 400, 400);
  // This covers the screen as a late sibling, so it would take most of the points below if
  // inactive objects were hit.
  ImageBox(&panel, "Hidden", 0, 0, 1080, 1920).gameObject().SetActive(false);
  Box(&panel, "Label", 0, 0, 1080, 1920).AddComponent<engine::Text>().text = "over all";
  struct Case {
    float x, y;
    const char* expected;
  } cases[] = {
      {150, 150, "Panel/Back"},  {350, 350, "Panel/Front"}, {475, 475, "Panel/Front"}, {520, 520, "Panel/Front"},
      {690, 690, "Panel/Front"}, {50, 50, "Panel"},         {100, 100, "Panel/Back"},  // edges belong to the rect
      {1079, 1919, "Panel"},     {1200, 100, "(none)"},     {-1, 500, "(none)"},
  };
  for (const Case& c : cases) EXPECT_EQ(HitAt(c.x, c.y), c.expected) << "at " << c.x << "," << c.y;

  // Moving Back last among its siblings brings it and its badge to the front.
  back.SetAsLastSibling();
  // The reorder moves the subtree as a whole: Badge now wins at 475, while 350 is outside Badge
  // and falls to Back itself.
  EXPECT_EQ(HitAt(475, 475), "Panel/Back/Badge");
  EXPECT_EQ(HitAt(350, 350), "Panel/Back");
}

TEST_F(RaycastTest, DontDestroyOnLoadSceneIsDrawnOverTheActiveScene) {
  GameObject& overlay = ImageBox(nullptr, "Overlay", 0, 0, 1080, 1920).gameObject();
  // The move to the other scene outweighs creation order: Later is newer and the same size, yet it
  // stays behind.
  world_.DontDestroyOnLoad(overlay);
  ImageBox(nullptr, "Later", 0, 0, 1080, 1920);  // created after, in the active scene
  EXPECT_EQ(HitAt(500, 500), "Overlay");
}

TEST_F(RaycastTest, CanvasGroupsDecideWhatTakesTheTapAlphaDoesNot) {
  struct Case {
    const char* name;
    float alpha;
    bool blocks, parentBlocks;
    const char* expectedHit;
    int expectedClicks;
  } cases[] = {
      {"transparent blocking overlay swallows", 0.0f, true, true, "Overlay/Shade", 0},
      {"opaque blocking overlay swallows", 1.0f, true, true, "Overlay/Shade", 0},
      {"overlay that does not block", 1.0f, false, true, "Button", 1},
      {"a parent group that does not block", 1.0f, true, false, "Button", 1},
  };
  for (const Case& c : cases) {
    int clicks = 0;
    engine::Button& button = ButtonBox(nullptr, "Button", 400, 400, 200, 100, clicks);
    GameObject& overlay = Box(nullptr, "Overlay", 0, 0, 1080, 1920);
    // Groups combine down the tree. In the last case Shade's own group blocks but its parent's
    // does not, and the tap goes through to the button.
    overlay.AddComponent<CanvasGroup>().blocksRaycasts = c.parentBlocks;
    GameObject& shade = ImageBox(&overlay, "Shade", 0, 0, 1080, 1920).gameObject();
    auto& group = shade.AddComponent<CanvasGroup>();
    group.alpha = c.alpha;
    group.blocksRaycasts = c.blocks;

    // The button covers 400..600 by 400..500, so this is its centre. The overlay was created later
    // and lies in front of it.
    engine::PointerReport up = Tap(500, 450);
    EXPECT_EQ(up.hitPath, c.expectedHit) << c.name;
    EXPECT_EQ(clicks, c.expectedClicks) << c.name;
    // Without this the old overlay and button would remain in the scene and could take the tap of
    // the next case.
    world_.DestroyImmediate(overlay);
    world_.DestroyImmediate(button.gameObject());
  }
}

TEST_F(RaycastTest, NonInteractableGroupStopsTheClickButNotTheHit) {
  struct Case {
    const char* name;
    bool groupInteractable, buttonInteractable;
    int expectedClicks;
  } cases[] = {
      {"both interactable", true, true, 1},
      {"group above not interactable", false, true, 0},
      {"button not interactable", true, false, 0},
  };
  for (const Case& c : cases) {
    int clicks = 0;
    GameObject& pop = Box(nullptr, "Pop", 0, 0, 1080, 1920);
    pop.AddComponent<CanvasGroup>().interactable = c.groupInteractable;
    GameObject& content = Box(&pop, "Content", 0, 0, 1080, 1920);
    engine::Button& button = ButtonBox(&content, "btn_Claim", 100, 100, 300, 120, clicks);
    button.interactable = c.buttonInteractable;

    engine::PointerReport up = Tap(200, 150);
    EXPECT_EQ(up.hitPath, "Pop/Content/btn_Claim") << c.name;
    // The hit path stays the same in all three cases; an empty clicked path is what tells a
    // refused click from a completed one.
    EXPECT_EQ(up.clickedPath, c.expectedClicks ? "Pop/Content/btn_Claim" : "") << c.name;
    EXPECT_EQ(clicks, c.expectedClicks) << c.name;
    world_.DestroyImmediate(pop);
  }
}

TEST_F(RaycastTest, RotatedAndScaledRectsAreHitWhereTheyAreDrawn) {
  // A 200 x 200 square centred at (540, 960), turned 45 degrees: a diamond
  // reaching 141 px from its centre along the axes.
  GameObject& diamond = Box(nullptr, "Diamond", 0, 0, 200, 200);
  auto& t = diamond.transform();
  t.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  t.SetPivot({0.5f, 0.5f});
  // With anchors and pivot both at the centre, a zero offset puts the pivot in the middle of the
  // screen, so the turn is about (540, 960).
  t.SetAnchoredPosition({0, 0});
  t.SetLocalRotation(45);
  diamond.AddComponent<engine::Image>();
  // Under it, a parent scaled by 3 around the bottom-left corner holds a 100 x 50 child at (10, 10).
  GameObject& zoom = Box(nullptr, "Zoom", 0, 0, 1080, 1920);
  zoom.transform().SetLocalScale({3, 3, 1});
  zoom.SetAsFirstSibling();
  // Scaled by 3, Small covers x 30..330 and y 30..180. That puts (320, 170) inside, (340, 100)
  // past the right edge and (100, 190) above the top.
  ImageBox(&zoom, "Small", 10, 10, 100, 50);

  struct Case {
    float x, y;
    const char* expected;
  } cases[] = {
      {540, 960, "Diamond"},       {540 + 135, 960, "Diamond"},
      {540, 960 - 135, "Diamond"}, {540 + 95, 960 + 95, "(none)"},  // inside the unturned square, outside the diamond
      {30, 30, "Zoom/Small"},      {320, 170, "Zoom/Small"},
      {340, 100, "(none)"},        {100, 190, "(none)"},
  };
  // For the diamond the horizontal and vertical distances from the centre add up to at most 141.
  // (540 + 135, 960) gives 135 and hits; 95 + 95 = 190 misses, though an unturned square would
  // contain it.
  for (const Case& c : cases) EXPECT_EQ(HitAt(c.x, c.y), c.expected) << "at " << c.x << "," << c.y;
}

TEST_F(RaycastTest, OnlyRaycastTargetsTakeThePointer) {
  engine::Image& back = ImageBox(nullptr, "Back", 0, 0, 1080, 1920);
  engine::Image& icon = ImageBox(nullptr, "Icon", 0, 0, 500, 500);
  // With the flag off Icon is still drawn in front, but the pointer falls through to Back.
  icon.raycastTarget = false;
  icon.color = {1, 1, 1, 1};
  EXPECT_EQ(HitAt(100, 100), "Back");
  engine::Text& label = Box(nullptr, "Label", 0, 0, 500, 500).AddComponent<engine::Text>();
  EXPECT_EQ(HitAt(100, 100), "Back") << "a text is no raycast target by default";
  label.raycastTarget = true;
  EXPECT_EQ(HitAt(100, 100), "Label");
  back.raycastTarget = false;
  // Label is the last target left and ends at 500, so nothing takes this point.
  EXPECT_EQ(HitAt(800, 800), "(none)");
}

// The raycast places every object on its way down the hierarchy; each object's
// own world corners must say the same. A nest of stretched anchors, pivots off
// the centre, turns and scales, a graphic added after its children, and a
// subtree whose group does not block, probed over a grid of points that lie on
// no edge.
TEST_F(RaycastTest, HitsWhatEachTargetsOwnWorldCornersHold) {
  GameObject& frame = Box(nullptr, "Frame", 60, 120, 900, 1500);
  frame.transform().SetLocalRotation(8);
  frame.transform().SetLocalScale({0.9f, 1.1f, 1});
  GameObject& stretch = Box(&frame, "Stretch", 0, 0, 0, 0);
  stretch.transform().SetAnchors({0.1f, 0.2f}, {0.8f, 0.7f});
  stretch.transform().SetPivot({0.25f, 0.75f});
  stretch.transform().SetSizeDelta({-40, 30});
  stretch.transform().SetAnchoredPosition({15, -25});
  stretch.transform().SetLocalRotation(-30);
  GameObject& card = ImageBox(&stretch, "Card", 40, 60, 300, 180).gameObject();
  card.transform().SetLocalRotation(60);
  card.transform().SetLocalScale({1.5f, 0.5f, 1});
  GameObject& pin = Box(&card, "Pin", 0, 0, 0, 0);
  pin.transform().SetAnchors({1, 1}, {1, 1});
  pin.transform().SetSizeDelta({120, 90});
  ImageBox(&pin, "Gem", -50, -20, 80, 80).gameObject().transform().SetLocalRotation(20);
  stretch.AddComponent<engine::Image>();  // after its children: the walk must still ask it
  GameObject& ghost = ImageBox(&frame, "Ghost", 0, 0, 900, 1500).gameObject();
  ghost.AddComponent<CanvasGroup>().blocksRaycasts = false;
  ImageBox(&ghost, "Under", 100, 100, 600, 600);
  ImageBox(nullptr, "Corner", 700, 1500, 300, 300).gameObject().transform().SetLocalRotation(-45);

  // The reference: the last raycast target, depth first in sibling order, whose
  // own corners hold the point.
  auto expected = [&](engine::Vector2 p) {
    std::string hit = "(none)";
    std::function<void(GameObject&)> visit = [&](GameObject& o) {
      if (!o.activeInHierarchy() || !CanvasGroup::EffectiveBlocksRaycasts(o)) return;
      if (auto* image = o.GetComponent<engine::Image>(); image && image->raycastTarget) {
        engine::Vector2 c[4];
        o.transform().GetWorldCorners(c);
        bool left = false, right = false;
        for (int i = 0; i < 4; ++i) {
          const engine::Vector2 a = c[i], b = c[(i + 1) % 4];
          const float side = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
          left = left || side > 0;
          right = right || side < 0;
        }
        if (!(left && right)) hit = o.path();
      }
      for (size_t i = 0; i < o.childCount(); ++i) visit(*o.GetChild(i));
    };
    for (auto& root : world_.activeScene()->roots()) visit(*root);
    return hit;
  };
  std::set<std::string> seen;
  for (float x = 3.3f; x < 1080; x += 17.7f)
    for (float y = 5.1f; y < 1920; y += 19.3f) {
      const std::string want = expected({x, y});
      seen.insert(want);
      ASSERT_EQ(HitAt(x, y), want) << "at " << x << "," << y;
    }
  // The probes reach every target, the deepest too, and none under the group that does not block.
  EXPECT_EQ(seen, (std::set<std::string>{"(none)", "Corner", "Frame/Stretch", "Frame/Stretch/Card",
                                         "Frame/Stretch/Card/Pin/Gem"}));
}

}  // namespace
}  // namespace uitest
