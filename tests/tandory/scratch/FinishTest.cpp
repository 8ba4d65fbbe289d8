// Finishing a card: the interstitial, the cover's fade, the prize and the next card.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScratchFixture.h"
#include "engine/gfx/Material.h"
#include "engine/ui/Image.h"

namespace {

class ScratchFinishTest : public ScratchFixture {
 protected:
  // Read from the cover's material, so the tests see the value that is drawn and not a timer
  // behind it.
  float CoverAlpha() { return P().img_Mask->material().GetFloat(Panel::Mat_Alpha_Key); }
  // Makes the current card pay this prize kind, as a deal of that kind would have.
  void SetPrize(int32_t code, int32_t amount) {
    // Changes the panel's fields in memory only: the stored card and the cell images stay as
    // dealt. Call it after the deal, which sets these same fields.
    Panel& panel = P();
    // The old prize becomes an ordinary card first, which leaves a single prize cell. Done after
    // the next step, this loop would turn the new code in cell 4 into 10 as well.
    for (int32_t& c : panel.cardsIndex)
      if (c < 0) c = 10;
    panel.cardsIndex[4] = code;
    panel.rewardType = code;
    panel.rewardNum = amount;
  }
};

TEST_F(ScratchFinishTest, EverySecondUsedTicketBringsAnInterstitial) {
  // `used` is the count before the card is played. Zero is even but brings no interstitial. Five
  // is left out because the panel locks at that count.
  struct Case {
    int32_t used;
    bool interstitial;
  } cases[] = {{0, false}, {1, false}, {2, true}, {3, false}, {4, true}, {6, true}, {7, false}};
  Open();
  for (const Case& c : cases) {
    // The count only rises; each card played raises it by one more.
    Save::ScratchTotalPlayTimes(c.used);
    // A write that would lower the count has no effect, so this stops the test if the table is not
    // in rising order.
    ASSERT_EQ(Save::ScratchTotalPlayTimes(), c.used);
    const size_t from = HistorySize();
    P().hasRefesh = false;
    P().OnRefresh();
    // The card played at 4 used tickets is the fifth and locks the panel; with the count moved on
    // to 6 the lock must be gone, or the overlay would take the touches of the next card.
    ASSERT_FALSE(P().isLock) << c.used;
    ScratchCard();
    // Checked before any waiting, so the request has to go out as the card finishes and not when
    // the prize is handed over.
    EXPECT_EQ(Requests("interstitial_request", "scratch per 2 time iv", from), c.interstitial ? 1 : 0)
        << c.used << " tickets used before";
    RunFor(1.5f);
    Settle();
    CloseAllPops();
  }
}

TEST_F(ScratchFinishTest, TheCoverFadesThenThePrizeIsHandedOffAndATicketUsed) {
  struct Case {
    int32_t code;
    const char* pop;
    Tandory::TD_RewardPanelType style;
    Tandory::TD_RewardType kind;
  } cases[] = {
      {-1, "TD_PopPanel_Reward", Tandory::TD_RewardPanelType::AdDouble, Tandory::TD_RewardType::Gold},
      {-2, "TD_PopPanel_CashReward", Tandory::TD_RewardPanelType::AdClaim, Tandory::TD_RewardType::Cash},
      {-3, "TD_PopPanel_Reward", Tandory::TD_RewardPanelType::AdRandom, Tandory::TD_RewardType::SSS},
  };
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pop);
    SetPrize(c.code, 77);
    const int32_t tickets = Save::ScratchTickets();
    const int32_t played = Save::ScratchTotalPlayTimes();
    // Copied after SetPrize, so it holds the changed code and can be compared while the prize pop
    // is open.
    const std::vector<int32_t> card = P().cardsIndex;
    ScratchCard();
    ASSERT_TRUE(P().isClearing);
    // One frame takes off 5 / 60 = 0.083, leaving about 0.917.
    EXPECT_GT(CoverAlpha(), 0.9f) << "5 alpha a second, one frame at most";
    Frames(2);
    EXPECT_LT(CoverAlpha(), 1.0f) << "fading";
    EXPECT_GT(CoverAlpha(), 0.0f);
    RunFor(0.2f);
    EXPECT_EQ(CoverAlpha(), 0.0f) << "gone in 0.2 s";
    // Now 2 + 12 + 24 = 38 frames, or 0.63 s, have passed since the finish. The hand-off is due at
    // 0.2 s of fade plus 0.5 s of waiting, so the 12 frames that follow, up to 0.83 s, carry the
    // card over it.
    RunFor(0.4f);
    EXPECT_TRUE(UI().PopStackNames().empty()) << "the prize waits half a second";
    EXPECT_EQ(Save::ScratchTickets(), tickets);
    RunFor(0.2f);
    EXPECT_EQ(Save::ScratchTickets(), tickets - 1);
    EXPECT_EQ(Save::ScratchTotalPlayTimes(), played + 1);
    EXPECT_EQ(P().text_ScratchTicketNum->text, std::to_string(tickets - 1)) << "the panel's counter follows";
    EXPECT_FALSE(P().isClearing);
    EXPECT_EQ(Manager().RewardPanelType, c.style);
    EXPECT_EQ(Manager().RewardNum, 77);
    // The cash row's `kind` is not compared; for cash, the pop's name and the panel style tell the
    // prize apart.
    if (c.code != -2) {
      EXPECT_EQ(Manager().RewardType, c.kind);
    }
    Settle();
    ASSERT_EQ(UI().PopStackNames(), std::vector<std::string>{c.pop});
    EXPECT_EQ(P().cardsIndex, card) << "the card stays while the prize is shown";

    // Closing the pop resumes the panel, and that deals the next card; the checks below need it to
    // have run.
    CloseAllPops();
    EXPECT_EQ(CoverAlpha(), 1.0f) << "the cover is back for the next card";
    EXPECT_EQ(P().cam_brush->revealedFraction(), 0.0f) << "and whole again";
    EXPECT_EQ(P().trans_UnShow.size(), 9u);
    EXPECT_TRUE(P().hasRefesh);
    EXPECT_TRUE(Shown(P().trans_Handle)) << "the hint hand shows the new card";
    EXPECT_EQ(*Save::ScratchCardIndexs(), P().cardsIndex);
  }
}

TEST_F(ScratchFinishTest, APopOverAFreshCardKeepsItAndOverATouchedOneDealsAnother) {
  Open();
  // A copy, as the panel's own vector is overwritten by the next deal.
  const std::vector<int32_t> fresh = P().cardsIndex;
  const int32_t tickets = Save::ScratchTickets();
  UI().ShowPopPanelAsync(TD_PopPanelType::GiftPanel);
  Settle();
  CloseAllPops();
  EXPECT_EQ(P().cardsIndex, fresh);

  Touch(Centre(0));
  const float erased = P().cam_brush->revealedFraction();
  ASSERT_GT(erased, 0.0f);
  // Leaving and coming back keeps a half-scratched card as it was.
  UI().MenuPanel->OnBackOrSettingButtonClick();
  Frames(3);
  Open();
  // Exact equality is meant: leaving and returning must neither erase nor restore any of the
  // cover.
  EXPECT_EQ(P().cam_brush->revealedFraction(), erased);
  EXPECT_EQ(Reached(), std::vector<int>{0});
  EXPECT_FALSE(Shown(P().trans_Handle));

  UI().ShowPopPanelAsync(TD_PopPanelType::GiftPanel);
  Settle();
  CloseAllPops();
  EXPECT_EQ(P().cam_brush->revealedFraction(), 0.0f) << "a new card, without using a ticket";
  // Compared with the count from the start of the test, so neither pop nor the abandoned card has
  // cost a ticket.
  EXPECT_EQ(Save::ScratchTickets(), tickets);
  EXPECT_TRUE(Reached().empty());
}

}  // namespace

namespace {

class ScratchFinishOnceTest : public ScratchFinishTest {
 protected:
  // A finger that rubs the card through all nine cells and then goes on
  // rubbing, back and forth across it, for `seconds` (one drag a frame).
  void RubCard(float seconds) {
    std::vector<engine::Vector2> points;
    // The seventh cell is reached at the latest at the centre of cell 6, while the finger is still
    // down. The later points jump between the last cell and the first, so drags keep arriving
    // during the fade, the wait and the hand-off.
    for (int cell = 0; cell < Panel::CardCount; ++cell) points.push_back(Centre(cell));
    for (int frame = 0; frame < static_cast<int>(seconds / kDt); ++frame)
      points.push_back(Centre(frame % 2 ? 0 : Panel::CardCount - 1));
    Swipe(points);
  }
};

// However long the finger stays on a finished card, the card finishes once:
// one ticket, one prize, one interstitial at most, and no card under the lock
// that its own ticket starts.
TEST_F(ScratchFinishOnceTest, ACardFinishesOnceHoweverLongTheFingerStaysOnIt) {
  const struct {
    const char* name;
    int32_t tickets;
    // Follows the two counting rules: 2 and 4 are even and bring the interstitial, and 4 + 1 = 5
    // starts the lock.
    int32_t used;  // tickets used before this card (the counts only rise: in order)
    bool interstitial;
    bool locksAfter;
  } cases[] = {
      {"twenty tickets", 20, 0, false, false},
      {"the last ticket", 1, 1, false, false},
      {"an even count, with its interstitial", 20, 2, true, false},
      {"the fifth ticket, which locks", 20, 4, true, true},
  };
  Open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Save::ScratchTickets(c.tickets);
    Save::ScratchTotalPlayTimes(c.used);
    P().hasRefesh = false;
    P().OnRefresh();
    ASSERT_FALSE(P().isLock);
    ASSERT_FALSE(P().isNoTicket);
    // Has to follow OnRefresh(), since a card dealt there would replace this prize.
    SetPrize(-1, 70);
    const int32_t gold = Save::Gold();
    const size_t from = HistorySize();

    // About 216 frames of rubbing after the nine centres, several times the 0.7 s from finish to
    // prize, so a second finish would have time to show.
    RubCard(3.6f);
    RunFor(1.5f);
    Settle();
    EXPECT_EQ(Save::ScratchTickets(), c.tickets - 1);
    EXPECT_EQ(Save::ScratchTotalPlayTimes(), c.used + 1);
    EXPECT_EQ(Requests("interstitial_request", "scratch per 2 time iv", from), c.interstitial ? 1 : 0);
    EXPECT_EQ(UI().PopStackNames(), std::vector<std::string>{"TD_PopPanel_Reward"});
    EXPECT_EQ(Manager().RewardNum, 70);

    CloseAllPops();
    // Gives a second hand-off time to appear once the first pop is gone; the gold and ticket
    // checks below would also catch one that paid without a pop.
    RunFor(2.0f);
    Settle();
    EXPECT_TRUE(UI().PopStackNames().empty()) << "no second prize follows";
    EXPECT_EQ(Save::Gold(), gold + 70) << "the prize is paid once, as its pop closes";
    EXPECT_EQ(Save::ScratchTickets(), c.tickets - 1);
    EXPECT_EQ(P().isLock, c.locksAfter);
    EXPECT_EQ(P().isNoTicket, c.tickets == 1);
    EXPECT_EQ(P().trans_UnShow.size(), 9u) << "the next card is dealt";
  }
}

}  // namespace
