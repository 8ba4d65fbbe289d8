/*
 * Runs the real shop pop inside a launched game world and checks its rows, its exchanges and what
 * the menu shows afterwards. A test usually writes balances straight into the store, opens the
 * shop so that the rows read them, then taps or calls the get handler and compares labels, bars,
 * buttons and stored values. Dollar balances are in cents while the needs are in whole dollars, so
 * a need of 20 is met at 2000. One plain test at the end of the row checks covers the number
 * formatting without a world.
 */
#include <climits>
#include <cmath>
#include <string>

#include "ShopFixture.h"
#include "Tandory/TD_CountText.h"
#include "Tandory/UI/PopPanels/TD_PopPanel_Tips.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

using Tandory::Save::TD_SaveManager;

class ShopRowsTest : public ShopFixture {};

TEST_F(ShopRowsTest, EachRowShowsItsIconItsNeedAndWhatThePlayerHolds) {
  struct Case {
    Item item;
    int32_t held;  // cents for Dollar
    std::string progress;
    float slider;
    bool button;
  };
  // For Dollar the label divides the cents by 100 and the bar compares cents with cents: 1999
  // reads 19.99 and fills 1999 / 2000 = 0.9995, one cent short of showing the button.
  const Case cases[] = {
      {Item::Dollar, 1999, "<color=#FF780E>19.99</color>/20", 0.9995f, false},
      {Item::Dollar, 2000, "<color=#FF780E>20.00</color>/20", 1.0f, true},
      {Item::Diamond, 45000, "<color=#FF780E>45000</color>/30000", 1.0f, true},  // capped at a full bar
      {Item::Diamond, 0, "<color=#FF780E>0</color>/30000", 0.0f, false},
      {Item::Fruits, 9, "<color=#FF780E>9</color>/10", 0.9f, false},
      {Item::Lucky777, 10, "<color=#FF780E>10</color>/10", 1.0f, true},
      {Item::StarCoin, 3, "<color=#FF780E>3</color>/10", 0.3f, false},
  };
  // The loop begins each case by closing the shop through its back button, so the shop has to be
  // open before the first case.
  OpenShop();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Name(c.item)) + " holding " + std::to_string(c.held));
    // This changes only the store. The open row keeps its old text, which is why the shop is
    // closed and shown again before the checks.
    Hold(c.item, c.held);
    CloseShop();
    OpenShop();  // every show refreshes every row
    EXPECT_EQ(Row(c.item).text_progress->text, c.progress);
    EXPECT_NEAR(Row(c.item).slider_progress->value(), c.slider, 1e-6f);
    EXPECT_EQ(GetShown(c.item), c.button);
  }
  // These follow the numeric order of the item enum, because the loop below uses one index for the
  // text, the icon and the item's name.
  const std::string descriptions[] = {"Collect 30000 Diamond", "Collect 20 Dollar", "Collect 10 Fruits",
                                      "Collect 10 Lucky777", "Collect 10 StarCoin"};
  for (int i = 0; i < Shop::ItemCount; ++i) {
    EXPECT_EQ(S().items[i]->text_des->text, descriptions[i]);
    // Without this check two null sprites would compare equal on the next line, and reading the
    // name after it would dereference null.
    ASSERT_NE(S().items_icon[i], nullptr);
    EXPECT_EQ(S().items[i]->img_icon->sprite, S().items_icon[i]);
    EXPECT_EQ(S().items_icon[i]->name, "TD_Sprite_Shop_" + std::string(Name(static_cast<Item>(i))));
  }
}

// Each get button, pressed as the player does, takes exactly the row's amount
// and pays exactly 1000 red diamonds; nothing else the player holds changes.
TEST_F(ShopRowsTest, AnExchangeTakesTheRowsAmountAndPaysAThousandRedDiamonds) {
  struct Case {
    Item item;
    int32_t held, left;  // cents for Dollar
    std::string progressAfter;
  };
  // Only StarCoin is left with enough for another trade, 25 - 10 = 15 against a need of 10, so its
  // button must stay while the other four disappear.
  const Case cases[] = {
      {Item::Diamond, 45000, 15000, "<color=#FF780E>15000</color>/30000"},
      {Item::Dollar, 2000, 0, "<color=#FF780E>0.00</color>/20"},
      {Item::Fruits, 12, 2, "<color=#FF780E>2</color>/10"},
      {Item::Lucky777, 10, 0, "<color=#FF780E>0</color>/10"},
      {Item::StarCoin, 25, 15, "<color=#FF780E>15</color>/10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Name(c.item));
    Relaunch();
    // Seven is below every row's need and is not zero, so a debit from the wrong row would show.
    // The traded item's own balance is written afterwards and replaces its seven.
    for (int i = 0; i < Shop::ItemCount; ++i) Hold(static_cast<Item>(i), 7);
    Hold(c.item, c.held);
    // Starting from 250 tells adding from overwriting: the result must be 1250, not 1000.
    TD_SaveManager::RedDiamond(250);
    OpenShop();
    ASSERT_TRUE(GetShown(c.item));
    Tap(GetButton(c.item).transform());

    EXPECT_EQ(Held(c.item), c.left);
    EXPECT_EQ(Manager().Get_Save_RedDiamond(), 1250);
    for (int i = 0; i < Shop::ItemCount; ++i) {
      if (static_cast<Item>(i) == c.item) continue;
      EXPECT_EQ(Held(static_cast<Item>(i)), 7) << Name(static_cast<Item>(i));
    }
    // The row and the pop's red diamonds show the exchange at once.
    EXPECT_EQ(Row(c.item).text_progress->text, c.progressAfter);
    EXPECT_EQ(GetShown(c.item), c.left >= S().items_redeemNum[static_cast<int>(c.item)]);
    EXPECT_EQ(S().text_RDNum->text, "1250");
  }
}

TEST_F(ShopRowsTest, OneAndAHalfTimesTheNeedLeavesHalfABarAndNoButton) {
  Hold(Item::Diamond, 45000);
  OpenShop();
  EXPECT_FLOAT_EQ(Row(Item::Diamond).slider_progress->value(), 1.0f);
  // The trade takes 30000 of the 45000, and the remaining 15000 / 30000 gives the half bar without
  // reopening the shop.
  Tap(GetButton(Item::Diamond).transform());
  EXPECT_FLOAT_EQ(Row(Item::Diamond).slider_progress->value(), 0.5f);
  EXPECT_FALSE(GetShown(Item::Diamond));
  // A second press that still arrives (say, from the driver) finds too little and trades nothing.
  S().OnGetButtonClick(static_cast<int>(Item::Diamond));
  EXPECT_EQ(Held(Item::Diamond), 15000);
  EXPECT_EQ(Manager().Get_Save_RedDiamond(), 1000);
}

TEST_F(ShopRowsTest, BelowTheNeedAPressTradesNothing) {
  Hold(Item::Dollar, 1999);
  Hold(Item::Fruits, 9);
  OpenShop();
  // The handler is called directly because these rows show no get button to tap, so its own check
  // of the balance is what gets tested.
  for (Item item : {Item::Dollar, Item::Fruits, Item::StarCoin}) S().OnGetButtonClick(static_cast<int>(item));
  // Valid rows run from 0 to ItemCount - 1, so this is the first index past the end. The single
  // log line expected below also shows that the three refused trades do not report a range error.
  S().OnGetButtonClick(Shop::ItemCount);  // no such row
  EXPECT_EQ(Held(Item::Dollar), 1999);
  EXPECT_EQ(Held(Item::Fruits), 9);
  EXPECT_EQ(Manager().Get_Save_RedDiamond(), 0);
  EXPECT_EQ(LinesContaining("Redeem TD_PopPanel_Shop Error : index is out of range."), 1);
}

// A row that cannot be traded yet shows a greyed get button; a tap on it says
// what is missing, with the noun agreeing with the count, and trades nothing.
TEST_F(ShopRowsTest, AGreyedGetSaysWhatTheRowStillLacks) {
  // The tip names the need minus the holding: 30000 - 18500 = 11,500 diamonds, and for Dollar 2000
  // - 1999 = 1 cent, written as $0.01. Fruits at 9 covers the singular noun.
  const struct {
    Item item;
    int32_t held;  // cents for Dollar
    const char* tip;
  } cases[] = {
      {Item::Diamond, 18500, "Collect 11,500 more diamonds first"},
      {Item::Dollar, 1999, "Collect $0.01 more first"},
      {Item::Dollar, 0, "Collect $20.00 more first"},
      {Item::Fruits, 9, "Collect 1 more fruit first"},
      {Item::Lucky777, 0, "Collect 10 more lucky sevens first"},
      {Item::StarCoin, 8, "Collect 2 more star coins first"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tip);
    Relaunch();
    Hold(c.item, c.held);
    OpenShop();
    ASSERT_FALSE(GetShown(c.item));
    engine::GameObject* locked = Row(c.item).gameObject().FindChild("GetLocked");
    ASSERT_NE(locked, nullptr);
    // The tap is queued at a screen position, so the event system must find the greyed button
    // there by itself. This fails if something else covers it.
    const engine::Vector2 centre = locked->transform().screenRect().center();
    world_->eventSystem().QueueTap(centre.x, centre.y);
    Frames(2);
    ASSERT_TRUE(Manager()._Tips);
    EXPECT_EQ(Manager()._Tips->text_content->text, c.tip);
    EXPECT_TRUE(Manager()._Tips->gameObject().activeInHierarchy());
    EXPECT_EQ(Held(c.item), c.held);
    EXPECT_EQ(Manager().Get_Save_RedDiamond(), 0);
  }
  // Once the amount is there the real button covers the greyed one and trades.
  Relaunch();
  Hold(Item::Fruits, 10);
  OpenShop();
  Tap(*GetButton(Item::Fruits).GetComponent<engine::Button>());
  EXPECT_EQ(Manager().Get_Save_RedDiamond(), 1000);
}

TEST(CountText, GroupsThousandsAndAgreesTheNoun) {
  using Tandory::TD_CountText;
  // INT64_MIN has no positive counterpart in 64 bits, so grouping cannot simply negate the value
  // and format the result.
  const std::pair<int64_t, const char*> grouped[] = {{0, "0"},
                                                     {999, "999"},
                                                     {1000, "1,000"},
                                                     {30000, "30,000"},
                                                     {1234567, "1,234,567"},
                                                     {-1500, "-1,500"},
                                                     {INT64_MIN, "-9,223,372,036,854,775,808"}};
  for (auto [value, text] : grouped) EXPECT_EQ(TD_CountText::Grouped(value), text) << value;
  EXPECT_EQ(TD_CountText::Count(1, "roll", "rolls"), "1 roll");
  // Zero takes the plural; only a count of exactly one takes the singular.
  EXPECT_EQ(TD_CountText::Count(0, "roll", "rolls"), "0 rolls");
  EXPECT_EQ(TD_CountText::Count(2500, "roll", "rolls"), "2,500 rolls");
}

// The exchange reaches the menu's counters when the shop closes.
TEST_F(ShopRowsTest, TheMenuCountersCatchUpWhenTheShopCloses) {
  Menu().SetTDButtonState(true);
  Hold(Item::Dollar, 2500);
  // Brings the label up to the 2500 cents just stored, so that the later change to 5.00 (2500 -
  // 2000 = 500 cents) can only come from the exchange.
  Menu().UpdateCashText();
  ASSERT_EQ(Menu().text_Cash->text, "25.00");
  OpenShop();
  Tap(GetButton(Item::Dollar).transform());
  CloseShop();
  EXPECT_FALSE(ShopOpen());
  EXPECT_EQ(Menu().text_Cash->text, "5.00");
  // The closed pop stays loaded, so its canvas group can still be read: it must be invisible and
  // must not catch taps meant for the menu.
  EXPECT_FLOAT_EQ(S().canvasGroup->alpha, 0.0f);
  EXPECT_FALSE(S().canvasGroup->blocksRaycasts);
}

TEST_F(ShopRowsTest, TheMenuCountersOpenTheShop) {
  Menu().SetTDButtonState(true);
  for (engine::Button* counter : {Menu().btn_Gold, Menu().btn_Cash, Menu().btn_SpecialToken}) {
    SCOPED_TRACE(counter->gameObject().name());
    Tap(*counter);
    Settle();
    EXPECT_TRUE(ShopOpen());
    // Closing here makes each counter open the shop itself; a shop left open would let the next
    // check pass without a working tap.
    CloseShop();
  }
  // The last counter is tapped in the opposite button state from the three above.
  Menu().SetTDButtonState(false);
  Tap(*Menu().btn_RD);
  Settle();
  EXPECT_TRUE(ShopOpen());
}

}  // namespace
