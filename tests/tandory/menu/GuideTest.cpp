/*
 * Drives the menu's guide bubbles: a request goes into the manager's next_GuidType, CheckGuid
 * turns it into a bubble, and taps move it on or end it. While a guide is up the mask sits under
 * the top bar, just below the highlighted counter, and isGuid holds back queued pops and the
 * counters' own clicks. Tests count frames closely, because each bubble ignores clicks for its
 * first second and Tap itself runs a frame.
 */
#include <string>

#include "MenuFixture.h"

namespace {

using Tandory::TD_Guid_Type;
using Tandory::Save::TD_SaveManager;

class MenuGuideTest : public MenuFixture {
 protected:
  engine::GameObject& Mask() { return M().trans_guidMask->gameObject(); }
  engine::GameObject& TopBar() { return M().rect_Top->gameObject(); }
  // The widget drawn last under the top bar, and the one before it.
  std::string LastUnderTop(size_t fromEnd) { return TopBar().GetChild(TopBar().childCount() - 1 - fromEnd)->name(); }
  void ExpectBubble(const char* highlighted, float mirror, const char* icon, const char* background,
                    std::string_view text) {
    EXPECT_TRUE(Manager().isGuid);
    EXPECT_TRUE(Mask().activeInHierarchy());
    EXPECT_EQ(Mask().parent(), &TopBar());
    EXPECT_EQ(LastUnderTop(0), highlighted) << "the highlighted counter stays above the mask";
    EXPECT_EQ(LastUnderTop(1), "trans_guidMask");
    // A mirror of -1 flips the bubble horizontally; base, text and lower part must all carry the
    // same sign.
    EXPECT_FLOAT_EQ(M().trans_guidBase->localScale().x, mirror);
    EXPECT_FLOAT_EQ(M().text_guidDes->transform().localScale().x, mirror);
    EXPECT_FLOAT_EQ(M().trans_guidDown->localScale().x, mirror);
    EXPECT_EQ(SpriteOf(M().img_guidIcon), icon);
    EXPECT_EQ(SpriteOf(M().img_guidBG), background);
    EXPECT_EQ(M().text_guidDes->text, text);
  }
  void ExpectGuideOver() {
    EXPECT_FALSE(Manager().isGuid);
    EXPECT_EQ(Manager().next_GuidType, TD_Guid_Type::Null);
    EXPECT_FALSE(Mask().activeSelf());
    // The mask must return to the menu's own object, or it would stay among the top bar's
    // children.
    EXPECT_EQ(Mask().parent(), &M().gameObject());
  }
  void Ask(TD_Guid_Type type) {
    Manager().next_GuidType = type;
    M().CheckGuid();
  }
};

TEST_F(MenuGuideTest, ClicksInTheBubblesFirstSecondDoNothing) {
  M().OnSlotsButtonClick2();  // a guide asked for inside a game still shows
  // Taken before the guide starts, since starting it moves the mask to another parent.
  const engine::Vector3 maskAt = M().trans_guidMask->position();
  Ask(TD_Guid_Type::ScratchGuid);
  ExpectBubble("btn_SpecialToken", 1.0f, "TD_Sprite_Menu_GuidSSS", "TD_Sprite_Menu_Guid_B", Menu::str_guid7);
  EXPECT_TRUE(TD_SaveManager::GuidScratch()) << "stored as shown when it starts";
  EXPECT_EQ(M().trans_guidMask->position(), maskAt) << "the mask keeps its place on screen under the top bar";

  // 30 frames, a tap, 27 frames and a tap make 59 frames, or 0.98 s, so both taps come too early.
  // Six more frames pass the second, and the third tap counts.
  RunFor(0.5f);
  Tap(M().trans_guidMask);
  RunFor(0.45f);
  Tap(M().trans_guidMask);
  EXPECT_TRUE(Manager().isGuid) << "clicks during the first second are ignored";
  RunFor(0.1f);
  Tap(M().trans_guidMask);
  Frames(1);
  ExpectGuideOver();
  EXPECT_EQ(M().trans_guidMask->position(), maskAt);
}

TEST_F(MenuGuideTest, TheDiceGuidePointsAtCashThenAtStarCoins) {
  M().OnDiceButtonClick();
  Ask(TD_Guid_Type::DiceGuid);
  ExpectBubble("btn_Cash", -1.0f, "TD_Sprite_Menu_GuidDollar", "TD_Sprite_Menu_Guid_B", Menu::str_guidCashout);
  EXPECT_TRUE(TD_SaveManager::GuidDice());

  RunFor(1.1f);
  Tap(M().btn_Cash);  // the highlighted counter counts as a click and opens nothing
  Frames(1);
  ExpectBubble("btn_SpecialToken", 1.0f, "TD_Sprite_Menu_GuidStarcoin", "TD_Sprite_Menu_Guid_O",
               Menu::str_guidStarcoin);
  RunFor(0.5f);
  Tap(M().btn_SpecialToken);
  EXPECT_TRUE(Manager().isGuid) << "the second bubble ignores clicks for a second too";
  RunFor(0.6f);
  Tap(M().btn_SpecialToken);
  Frames(1);
  ExpectGuideOver();
  // Gives a shop pop that was wrongly queued by the taps time to appear before the check.
  Settle();
  EXPECT_FALSE(UI().HasShow_PopPanel(Pop::ShopPanel)) << "counters open no shop while a guide is up";
}

TEST_F(MenuGuideTest, APopQueuedBehindAGuideOpensWhenItEnds) {
  M().OnSlotsButtonClick2();
  Ask(TD_Guid_Type::SlotsGuid);
  ExpectBubble("btn_SpecialToken", 1.0f, "TD_Sprite_Menu_GuidDiamond", "TD_Sprite_Menu_Guid_G", Menu::str_guidDimond);
  UI().ShowPopPanelAsync(Pop::MostRewardPanel);
  // Long enough for the pop to have opened if nothing held it, and well past the second in which
  // clicks are ignored.
  RunFor(3.0f);
  EXPECT_FALSE(UI().HasShow_PopPanel(Pop::MostRewardPanel));
  Tap(M().trans_guidMask);
  ExpectGuideOver();
  Frames(1);
  EXPECT_TRUE(UI().HasShow_PopPanel(Pop::MostRewardPanel));
}

TEST_F(MenuGuideTest, WhenNoGuideStarts) {
  struct Case {
    const char* name;
    TD_Guid_Type next;
    bool needForceCashoutGuid;
  };
  const Case cases[] = {
      {"nothing asked", TD_Guid_Type::Null, true},
      {"guides switched off", TD_Guid_Type::ScratchGuid, false},
  };
  // The rows share one world, which works because neither may start a guide or store one as shown.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Manager().NeedForceCashoutGuid = c.needForceCashoutGuid;
    Ask(c.next);
    EXPECT_FALSE(Manager().isGuid);
    EXPECT_EQ(Manager().next_GuidType, c.next) << "the request is kept";
    EXPECT_FALSE(Mask().activeSelf());
    EXPECT_FALSE(TD_SaveManager::GuidScratch());
  }
}

TEST_F(MenuGuideTest, AskingAgainWhileAGuideIsUpKeepsTheOneOnScreen) {
  M().OnDiceButtonClick();
  Ask(TD_Guid_Type::DiceGuid);
  RunFor(1.1f);
  Tap(M().trans_guidMask);
  Frames(1);
  // The dice board checks for guides after its moves; the second bubble stays.
  Ask(TD_Guid_Type::DiceGuid);
  ExpectBubble("btn_SpecialToken", 1.0f, "TD_Sprite_Menu_GuidStarcoin", "TD_Sprite_Menu_Guid_O",
               Menu::str_guidStarcoin);
  RunFor(1.1f);
  Tap(M().trans_guidMask);
  Frames(1);
  ExpectGuideOver();
}

TEST_F(MenuGuideTest, ThirdDicePlayArmsTheDiceGuideOnce) {
  // Spends three dice lives in one call, which is enough to arm the guide.
  Manager().Add_Save_DiceLife(-3);
  ASSERT_EQ(Manager().next_GuidType, TD_Guid_Type::DiceGuid);
  M().OnDiceButtonClick();
  M().CheckGuid();
  // The dice guide has two bubbles, so it takes two rounds of waiting out the first second and
  // tapping.
  RunFor(1.1f);
  Tap(M().trans_guidMask);
  RunFor(1.1f);
  Tap(M().trans_guidMask);
  Frames(1);
  ExpectGuideOver();
  // One more play must not arm the guide again, now that it is stored as shown.
  Manager().Add_Save_DiceTotalTimes(1);
  EXPECT_EQ(Manager().next_GuidType, TD_Guid_Type::Null) << "shown once per install";
}

}  // namespace
