/*
 * Checks the menu's two modes: outside, with the entries to the games, and inside, with the game
 * strip and the counters. A switch of mode changes the visible widgets, the back button's sprite,
 * the manager's background and the targets that flying rewards head for, so ExpectInside and
 * ExpectOutside look at several of these together. The table tests relaunch the world for each
 * row, since a click leaves state behind. Calling onClick directly works on hidden buttons too,
 * while Tap goes through the event system and has to hit the visible widget.
 */
#include <string>
#include <vector>

#include "MenuFixture.h"

namespace {

using Tandory::Save::TD_SaveManager;

class MenuModesTest : public MenuFixture {
 protected:
  // Which of the mode-dependent widgets show.
  struct Visible {
    bool bottom, cash, gold, special, rd, slotsOut, wheelOut, slotsOut2Group;
  };
  Visible Widgets() {
    return {Shown(M().go_bottom),    Shown(M().btn_Cash),
            Shown(M().btn_Gold),     Shown(M().btn_SpecialToken),
            Shown(M().btn_RD),       Shown(M().btn_SlotsOut),
            Shown(M().btn_WheelOut), Shown(&M().rect_OutSlots2->gameObject())};
  }
  void ExpectOutside() {
    const Visible v = Widgets();
    EXPECT_FALSE(M().isInTD);
    EXPECT_FALSE(v.bottom || v.cash || v.gold || v.special) << "the strip and the counters hide outside";
    EXPECT_TRUE(v.rd && v.slotsOut && v.wheelOut && v.slotsOut2Group) << "the entries show outside";
    EXPECT_EQ(SpriteOf(M().btn_Back->targetGraphic()), "TD_Sprite_Menu_Setting");
    EXPECT_FALSE(Manager().go_bg->activeSelf());
  }
  void ExpectInside() {
    const Visible v = Widgets();
    EXPECT_TRUE(M().isInTD);
    EXPECT_TRUE(v.bottom && v.cash && v.gold && v.special);
    EXPECT_FALSE(v.rd || v.slotsOut || v.wheelOut || v.slotsOut2Group);
    EXPECT_EQ(SpriteOf(M().btn_Back->targetGraphic()), "TD_Sprite_Menu_Back");
    EXPECT_TRUE(Manager().go_bg->activeSelf());
  }
  engine::RectTransform* TargetOf(Target t) {
    // Uses find, as operator[] would insert an empty entry and change the map under test. Null
    // stands for a target without a widget.
    auto it = M().dic_flytarget_transform.find(t);
    return it == M().dic_flytarget_transform.end() ? nullptr : it->second.get();
  }
  std::string Strip() {
    // Joined in the order scratch, dice, slots, wheel, which the expected strings in the table
    // follow; a missing sprite reads (none).
    return SpriteOf(M().img_scratchbutton) + " " + SpriteOf(M().img_dicebutton) + " " + SpriteOf(M().img_slotsbutton) +
           " " + SpriteOf(M().img_wheelbutton);
  }
};

TEST_F(MenuModesTest, TheMenuEntersOutsideWithEveryTargetOnTheSlotsEntry) {
  EXPECT_FLOAT_EQ(M().canvasGroup->alpha, 1.0f);
  EXPECT_TRUE(M().canvasGroup->blocksRaycasts);
  ExpectOutside();
  for (Target t : {Target::OneGold, Target::Cash, Target::StarCoin, Target::ScratchTicket, Target::Scratch, Target::SSS,
                   Target::Diamond, Target::WheelTicket})
    EXPECT_EQ(TargetOf(t), &M().btn_SlotsOut->transform()) << Tandory::EnumNameOrNumber(t);
  EXPECT_EQ(TargetOf(Target::RedDiamond), &M().btn_RD->transform());
  EXPECT_EQ(TargetOf(Target::Orange), nullptr) << "the fruit targets belong to the slots panel";
  EXPECT_EQ(M().GetFlyTargetPos(Target::Cherry), engine::Vector3{}) << "a target without a widget is the origin";
  // The cash icon and hints of the paid-install presentation.
  EXPECT_EQ(SpriteOf(M().img_CashIcon), "TD_Sprite_Menu_CashB");
  EXPECT_TRUE(Shown(M().go_cashoutTips_cash) && Shown(M().go_cashoutTips_special) &&
              Shown(M().go_cashoutTips_redDiamond));
  EXPECT_FALSE(Shown(M().go_scratchRP));
}

TEST_F(MenuModesTest, EachGameButtonGoesInsideAndShowsItsGameAndToken) {
  struct Case {
    const char* button;
    // A pointer to member, because Relaunch replaces the menu: a plain button pointer kept in the
    // table would belong to the old one.
    engine::Button* Menu::*field;
    int panel;
    const char* strip;
    const char* tokenSprite;
    const char* tokenText;
  };
  const Case cases[] = {
      {"scratch", &Menu::btn_Scratch, 0,
       "TD_Sprite_Menu_ScratchOn TD_Sprite_Menu_DiceOff TD_Sprite_Menu_SlotsOff TD_Sprite_Menu_WheelOff",
       "TD_Sprite_Menu_ScratchToken", "7"},
      {"dice", &Menu::btn_Dice, 1,
       "TD_Sprite_Menu_ScratchOff TD_Sprite_Menu_DiceOn TD_Sprite_Menu_SlotsOff TD_Sprite_Menu_WheelOff",
       "TD_Sprite_Menu_DiceToken", "5"},
      {"slots", &Menu::btn_Slots, 2,
       "TD_Sprite_Menu_ScratchOff TD_Sprite_Menu_DiceOff TD_Sprite_Menu_SlotsOn TD_Sprite_Menu_WheelOff",
       "TD_Sprite_Menu_SlotsToken", "3"},
      {"wheel", &Menu::btn_Wheel, 3,
       "TD_Sprite_Menu_ScratchOff TD_Sprite_Menu_DiceOff TD_Sprite_Menu_SlotsOff TD_Sprite_Menu_WheelOn",
       "TD_Sprite_Menu_DiceToken", "5"},
      // Both slots-out entries open the dice board.
      {"slots-out", &Menu::btn_SlotsOut, 1,
       "TD_Sprite_Menu_ScratchOff TD_Sprite_Menu_DiceOn TD_Sprite_Menu_SlotsOff TD_Sprite_Menu_WheelOff",
       "TD_Sprite_Menu_DiceToken", "5"},
      {"slots-out 2", &Menu::btn_SlotsOut2, 1,
       "TD_Sprite_Menu_ScratchOff TD_Sprite_Menu_DiceOn TD_Sprite_Menu_SlotsOff TD_Sprite_Menu_WheelOff",
       "TD_Sprite_Menu_DiceToken", "5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Relaunch();
    // Three different amounts, so the token text tells which balance is shown: 7 for scratch, 5
    // for dice and wheel, 3 for slots. Gains do not refresh the texts by themselves, so a right
    // text here comes from the click.
    Manager().Add_Save_CurrentStarCoin(5);
    Manager().Add_Save_CurrentDiamond(3);
    Manager().Add_Save_CurrentSSS(7);
    Manager().Add_Save_Gold(1234);
    // Outside the strip is hidden: the settings pop calls these handlers.
    (M().*c.field)->onClick.Invoke();
    ExpectInside();
    EXPECT_EQ(TD_SaveManager::Current_GamePanel(), c.panel);
    ASSERT_NE(UI().Current_GamePanel, nullptr);
    EXPECT_EQ(Strip(), c.strip);
    EXPECT_EQ(SpriteOf(M().img_SpecialToken), c.tokenSprite);
    EXPECT_EQ(M().text_SpecialToken->text, c.tokenText);
    EXPECT_TRUE(Shown(M().go_SpecialToken));
    EXPECT_EQ(M().text_Gold->text, "1234") << "going inside refreshes every counter";
    // Inside, these targets move from the slots entry to the counter or strip button of their
    // reward.
    EXPECT_EQ(TargetOf(Target::OneGold), &M().btn_Gold->transform());
    EXPECT_EQ(TargetOf(Target::Cash), &M().btn_Cash->transform());
    EXPECT_EQ(TargetOf(Target::ScratchTicket), &M().btn_Scratch->transform());
    EXPECT_EQ(TargetOf(Target::Diamond), &M().btn_SpecialToken->transform());
    EXPECT_EQ(TargetOf(Target::WheelTicket), &M().btn_SlotsOut->transform()) << "left for the wheel panel";
  }
}

TEST_F(MenuModesTest, BackClosesTheGameInsideAndOpensTheSettingsOutside) {
  Tap(M().btn_SlotsOut);
  ASSERT_TRUE(M().isInTD);
  // The wheel button sits on the strip, which is hidden until the first tap has gone inside, so
  // this tap also proves that the switch made the strip reachable.
  Tap(M().btn_Wheel);
  EXPECT_EQ(TD_SaveManager::Current_GamePanel(), 3) << "the strip takes taps inside";
  Tap(M().btn_Back);
  ExpectOutside();
  EXPECT_EQ(UI().Current_GamePanel, nullptr);
  EXPECT_EQ(TD_SaveManager::Current_GamePanel(), -1);
  EXPECT_FALSE(UI().HasShow_PopPanel(Pop::SettingPanel));
  // The same button now has no game to close, so this tap opens the settings instead. The pop
  // comes through a queue, hence Settle, and the mode stays outside.
  Tap(M().btn_Back);
  Settle();
  EXPECT_TRUE(UI().HasShow_PopPanel(Pop::SettingPanel));
  ExpectOutside();
}

TEST_F(MenuModesTest, TheScratchButtonAgainInsideItsGameStillRefreshesTheStripAndToken) {
  M().OnScratchButtonClick();
  Tap(M().btn_Scratch);
  ASSERT_EQ(UI().Current_GamePanel, UI().Get_UIPanel(0));
  // Traces of the earlier clicks are wiped: the saved panel number, the strip sprite, and a token
  // text that the new balance has made out of date. What the checks find must come from the last
  // click, although its panel is already open.
  TD_SaveManager::Current_GamePanel(-1);
  Manager().Add_Save_CurrentSSS(4);
  M().img_scratchbutton->sprite = nullptr;
  M().OnScratchButtonClick();
  EXPECT_EQ(TD_SaveManager::Current_GamePanel(), 0) << "ShowGamePanel wrote the key, then refused";
  EXPECT_EQ(SpriteOf(M().img_scratchbutton), "TD_Sprite_Menu_ScratchOn");
  EXPECT_EQ(M().text_SpecialToken->text, "4");
}

TEST_F(MenuModesTest, NoButtonSwitchesWhileAGameIsBusy) {
  struct Case {
    const char* name;
    bool startInside;
    engine::Button* Menu::*field;
  };
  const Case cases[] = {
      {"scratch", false, &Menu::btn_Scratch},    {"dice", false, &Menu::btn_Dice},
      {"slots", false, &Menu::btn_Slots},        {"wheel", false, &Menu::btn_Wheel},
      {"slots-out", false, &Menu::btn_SlotsOut}, {"settings", false, &Menu::btn_Back},
      {"back", true, &Menu::btn_Back},           {"another game", true, &Menu::btn_Wheel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Relaunch();
    // Rows that start inside have to enter before canChangeGame goes down, as the menu refuses to
    // open a game after that.
    if (c.startInside) M().OnSlotsButtonClick2();
    const bool inside = M().isInTD;
    const int panel = TD_SaveManager::Current_GamePanel();
    const std::string strip = Strip();
    Manager().canChangeGame = false;
    // A tripwire: going inside writes this entry again and so does going outside. It stays missing
    // just as long as no switch has run, which also catches one that ended in the mode it began
    // in.
    M().dic_flytarget_transform.erase(Target::OneGold);
    (M().*c.field)->onClick.Invoke();
    // A settings pop would come through the queue, so it gets these frames to appear before its
    // absence means anything.
    Settle();
    EXPECT_EQ(M().isInTD, inside);
    EXPECT_EQ(TD_SaveManager::Current_GamePanel(), panel);
    EXPECT_EQ(Strip(), strip);
    EXPECT_EQ(TargetOf(Target::OneGold), nullptr) << "no mode switch rewrote the targets";
    EXPECT_FALSE(UI().HasShow_PopPanel(Pop::SettingPanel));
    Manager().canChangeGame = true;
  }
}

TEST_F(MenuModesTest, CountersOpenTheShopUnlessAGameIsBusyOrAGuideIsUp) {
  struct Case {
    const char* name;
    bool canChangeGame, isGuid, opens;
  };
  const Case cases[] = {
      {"free", true, false, true},
      {"game busy", false, false, false},
      {"guide up", true, true, false},
  };
  for (const Case& c : cases) {
    // Three rows by four counters, each in a fresh world, because a shop left open by one click
    // would spoil the next check. The clicks skip the event system, as the gold, cash and token
    // counters are hidden outside.
    for (engine::Button* Menu::*field : {&Menu::btn_Gold, &Menu::btn_Cash, &Menu::btn_SpecialToken, &Menu::btn_RD}) {
      SCOPED_TRACE(c.name);
      Relaunch();
      Manager().canChangeGame = c.canChangeGame;
      Manager().isGuid = c.isGuid;
      (M().*field)->onClick.Invoke();
      Manager().isGuid = false;
      Settle();
      EXPECT_EQ(UI().HasShow_PopPanel(Pop::ShopPanel), c.opens);
    }
  }
}

// The green "Cash out" pill under a counter is part of it: a tap on the pill
// lands where the counter's own tap would.
TEST_F(MenuModesTest, EachCashOutPillOpensWhatItsCounterOpens) {
  struct Case {
    const char* name;
    engine::GameObject* Menu::*pill;
    bool inside;
  };
  const Case cases[] = {
      {"cash", &Menu::go_cashoutTips_cash, true},
      {"special token", &Menu::go_cashoutTips_special, true},
      {"red diamonds", &Menu::go_cashoutTips_redDiamond, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Relaunch();
    // The cash and token counters show inside and the red diamond entry outside, so each row first
    // goes to the mode in which its pill can be hit.
    if (c.inside) M().OnWheelButtonClick();
    Settle();
    engine::GameObject* pill = M().*c.pill;
    ASSERT_TRUE(pill->activeInHierarchy());
    ASSERT_FALSE(UI().HasShow_PopPanel(Pop::ShopPanel));
    const engine::Vector2 centre = pill->transform().screenRect().center();
    // This goes through hit testing, so the check fails if the pill swallows the tap instead of
    // passing it on to the counter.
    world_->eventSystem().QueueTap(centre.x, centre.y);
    Frames(1);
    Settle();
    EXPECT_TRUE(UI().HasShow_PopPanel(Pop::ShopPanel));
  }
}

TEST_F(MenuModesTest, TheSlotsEntriesSwapTheirFramesOnlyOutside) {
  // An empty sprite marks the start. It is still empty after 0.35 seconds and filled by 0.45, so
  // the first swap falls between the two and the next one before 0.85.
  M().img_slotsOut->sprite = nullptr;
  RunFor(0.35f);
  EXPECT_EQ(SpriteOf(M().img_slotsOut), "(none)");
  RunFor(0.1f);
  EXPECT_EQ(SpriteOf(M().img_slotsOut), "TD_Sprite_Menu_SlotsB");
  EXPECT_EQ(SpriteOf(M().img_slotsOut2), "TD_Sprite_Menu_SlotsB");
  RunFor(0.4f);
  EXPECT_EQ(SpriteOf(M().img_slotsOut), "TD_Sprite_Menu_SlotsA");
  M().SetTDButtonState(true);
  RunFor(1.0f);
  EXPECT_EQ(SpriteOf(M().img_slotsOut), "TD_Sprite_Menu_SlotsA") << "stopped inside";
  // Back outside twice: one animation, still swapping.
  M().SetTDButtonState(false);
  M().SetTDButtonState(false);
  // Time for one swap, as measured above, and too short for a second, so the sprite must have
  // reached SlotsB and stayed there.
  RunFor(0.45f);
  EXPECT_EQ(SpriteOf(M().img_slotsOut), "TD_Sprite_Menu_SlotsB");
}

TEST_F(MenuModesTest, CounterTextsFollowTheirValues) {
  M().OnWheelButtonClick();
  // Cash is counted in hundredths, so 12345 reads 123.45. The text needs the explicit update below
  // because this is a gain.
  Manager().Add_Save_CurrentCash(12345);
  Manager().Add_Save_RedDiamond(9);
  Manager().Add_Save_WheelTickets(-100);
  UI().UpdateMenuPanel_CashText();
  EXPECT_EQ(M().text_Cash->text, "123.45");
  // Spending refreshes at once; gains wait for the flying icons.
  Manager().Add_Save_RedDiamond(-4);
  EXPECT_EQ(M().text_rdNum->text, "5");
  Manager().Add_Save_Gold(-1);
  // Read back from the manager, since this test has not set the gold balance itself.
  EXPECT_EQ(M().text_Gold->text, std::to_string(Manager().Get_Save_Gold()));
  UI().UpdateWheelRP();
  EXPECT_FALSE(Shown(M().go_wheelRP));
  Manager().Add_Save_WheelTickets(2);
  UI().UpdateWheelRP();
  EXPECT_TRUE(Shown(M().go_wheelRP));
  UI().UpdateSignRP();
  EXPECT_EQ(Shown(M().go_signRP), Manager().Get_Save_WetherSign());
  // No game open: the special token is left as it was.
  M().text_SpecialToken->text = "kept";
  // The wheel panel is still open here; the saved number alone makes the update treat the menu as
  // having no game.
  TD_SaveManager::Current_GamePanel(-1);
  UI().UpdateMenuPanel_SpecialTokenText();
  EXPECT_EQ(M().text_SpecialToken->text, "kept");
}

}  // namespace
