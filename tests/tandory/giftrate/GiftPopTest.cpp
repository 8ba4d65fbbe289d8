/*
 * Drives the gift pop from its entry to what follows its closing, through the hand-off fields of
 * the manager. QueueGift() writes the content there and shows the pop; opening it passes the same
 * fields on to a paying pop, while giving up goes through an interstitial to the next pending
 * gift, the rate-us pop or the guide check. The first suite uses probes in place of the paying
 * pops to record what they receive, and the second uses the shipped pops to check the final
 * balances. Settle() waits for the pop queue alone, so tests run extra frames wherever an ad has
 * to finish first.
 */
#include <cmath>
#include <string>
#include <vector>

#include "GiftRateFixture.h"
#include "engine/core/RectTransform.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using Tandory::TD_Guid_Type;
using Tandory::TD_RewardPanelType;
using Tandory::TD_RewardType;
using Fill = sdk::SimulatedAdSettings::Fill;

namespace {

class GiftPopTest : public GiftRateFixture {
 protected:
  // True only at the end of the fade. While the button fades in, neither this nor GiveupClear()
  // holds, so one is not the negation of the other.
  bool GiveupShown() {
    const engine::Image& image = *Gift().img_giveup;
    return image.color.a == 1.0f && image.color.r == 1.0f && image.raycastTarget;
  }
  bool GiveupClear() {
    const engine::Image& image = *Gift().img_giveup;
    return image.color.a == 0.0f && image.color.r == 0.0f && !image.raycastTarget;
  }
  // Waits until the give-up button can be pressed, then presses it.
  void GiveUp() {
    // The wait is bounded at 180 frames, about twice what the delay and fade take, so a button
    // that never appears fails the check below instead of hanging the test.
    for (int i = 0; i < 180 && !GiveupShown(); ++i) Frames(1);
    // A fatal assertion in a helper leaves only the helper. The calling test goes on, without the
    // tap having been made.
    ASSERT_TRUE(GiveupShown());
    Tap(Gift().btn_giveup);
    Settle();
  }
};

TEST_F(GiftPopTest, EntryShowsAFreeFirstGiftOrAVideoGift) {
  struct Case {
    const char* what;
    // The free gift needs both this request from the manager and an unused first visit in the
    // save; the three cases show that either one missing gives the video gift.
    bool firstGiftPath;
    bool storedFirstVisit;
    // Expected.
    std::string label;
    bool adIcon;
    bool remaining;
    bool giveup;
  };
  const Case cases[] = {
      {"first gift: free, nothing else on the card", true, true, "OPEN   ", false, false, false},
      {"first visit already used up", true, false, "OPEN", true, true, true},
      {"first-gift path not asked for", false, true, "OPEN", true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Relaunch();
    // Set after the relaunch, which launches with the request off, so the menu's first showing
    // cannot use up the first gift before QueueGift() does.
    Manager().NeedFirstComeReward = c.firstGiftPath;
    if (!c.storedFirstVisit) TD_SaveManager::FirstCome(false);
    TD_SaveManager::TodayExtraRewardTimes(37);
    QueueGift(TD_RewardType::Gold, 40);
    // Taken anew in each case and only after QueueGift(), because a relaunch builds a new world
    // and the pop has to be loaded before it can be found.
    Tandory::UI::TD_PopPanel_Gift& gift = Gift();
    EXPECT_EQ(gift.text_button->text, c.label);
    EXPECT_EQ(gift.go_adIcon->activeSelf(), c.adIcon);
    EXPECT_EQ(gift.text_remaining->gameObject().activeSelf(), c.remaining);
    if (c.remaining) {
      EXPECT_EQ(gift.text_remaining->text, "Remaining : 37");
    }
    EXPECT_EQ(gift.btn_giveup->gameObject().activeSelf(), c.giveup);
    // Three seconds is well past the delay and fade of 1.5 s, so a button still clear now is one
    // that is not coming.
    RunSeconds(3.0f);
    EXPECT_EQ(GiveupShown(), c.giveup);
    if (!c.giveup) {
      EXPECT_TRUE(GiveupClear());
    }
  }
}

TEST_F(GiftPopTest, GiveupWaitsOneSecondAfterTheEntryThenFadesInOverHalfASecond) {
  for (int showing = 1; showing <= 2; ++showing) {
    SCOPED_TRACE("showing " + std::to_string(showing));
    QueueGift(TD_RewardType::Cash, 25);
    // Each entry clears the button again, also after a showing that left it visible.
    int firstVisible = -1, shown = -1;
    for (int frame = 1; frame <= 120 && shown < 0; ++frame) {
      Frames(1);
      // Sixty frames of waiting make frame 61 the first with any alpha, and thirty more of fading
      // complete it at about frame 90.
      if (firstVisible < 0 && Gift().img_giveup->color.a > 0.0f) firstVisible = frame;
      if (GiveupShown()) shown = frame;
      if (frame == 30) {
        // Hidden and not pressable yet: the tap reaches the card, not the button.
        Tap(Gift().btn_giveup);
        // Tap() has run a frame of its own, so the counter moves with it; otherwise the frames
        // measured below would come out one short.
        ++frame;
        ASSERT_TRUE(Open(kGift));
      }
    }
    EXPECT_NEAR(firstVisible, 61, 2);
    EXPECT_NEAR(shown, 90, 2);
    // Closing the pop directly leaves the button visible and starts no interstitial or follow-up,
    // which is the state the second showing has to clear.
    UI().ClosePopPanelAsync(TD_PopPanelType::GiftPanel);
    Settle();
  }
}

TEST_F(GiftPopTest, OpeningClosesTheGiftThenHandsItsContentToThePopThatPaysIt) {
  struct Case {
    const char* what;
    bool firstGift;
    TD_RewardType content;
    int32_t num;
    // Expected.
    const char* payingPop;  // null: nothing is paid
    // A gold gift takes one from the day's count as it opens. Cash leaves it alone here, since the
    // probe standing in for the cash pop never claims anything.
    int32_t dayCountChange;
    bool video;
  };
  const Case cases[] = {
      {"gold through a video: the day's count drops at opening", false, TD_RewardType::Gold, 120, kReward, -1, true},
      {"cash through a video: the cash pop uses the count when claimed", false, TD_RewardType::Cash, 35, kCashReward, 0,
       true},
      {"first gift of gold, free", true, TD_RewardType::Gold, 80, kReward, -1, false},
      {"first gift of cash, free", true, TD_RewardType::Cash, 50, kCashReward, 0, false},
      {"a kind a gift never holds: nothing paid", false, TD_RewardType::Diamond, 5, nullptr, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Relaunch();
    Manager().NeedFirstComeReward = c.firstGift;
    // Read after the relaunch, so the change is measured within this case's own run.
    const int32_t dayCount = TD_SaveManager::TodayExtraRewardTimes();
    QueueGift(c.content, c.num);
    Tap(Gift().btn_open);
    // Settle() returns at once when no pop task is queued, so these frames give the simulated
    // video time to finish and queue the closing first.
    Frames(10);
    Settle();

    EXPECT_FALSE(Open(kGift));
    if (c.payingPop) {
      // Fatal, because the next line indexes the first showing.
      ASSERT_EQ(PayingPopProbe::showings.size(), 1u);
      const PaidShowing& paid = PayingPopProbe::showings[0];
      EXPECT_EQ(paid.pop, c.payingPop);
      EXPECT_EQ(paid.type, c.content);
      EXPECT_EQ(paid.style, TD_RewardPanelType::FreeClaim);
      EXPECT_EQ(paid.num, c.num);
      EXPECT_EQ(paid.mutiple, 1.0f);
      // The probe noted the pop stack as it entered, so this proves the order: the gift is gone
      // before its content is shown, not just by the end.
      EXPECT_FALSE(paid.giftStillOpen);
      EXPECT_EQ(Stack(), std::vector<std::string>{c.payingPop});
    } else {
      // The video has been requested by the time the kind is rejected, so the gift still closes,
      // with an error logged and nothing paid.
      EXPECT_TRUE(PayingPopProbe::showings.empty());
      EXPECT_TRUE(Stack().empty());
      EXPECT_TRUE(Logged(engine::Log::Level::Error, "Open TD_Gift Error : rewardType is error."));
    }
    EXPECT_EQ(TD_SaveManager::TodayExtraRewardTimes(), dayCount + c.dayCountChange);
    const std::vector<AdHistoryEntry> videos = Requests("rewarded_request");
    ASSERT_EQ(videos.size(), c.video ? 1u : 0u);
    if (c.video) {
      EXPECT_EQ(videos[0].description, "Open Gift , reward is " + std::string(Tandory::Name(c.content)));
      // The relaunch starts the press count afresh, so the first press in a case is number 1.
      EXPECT_EQ(videos[0].clickTime, 1);
    }
    // Only the free first gift uses up the first visit.
    EXPECT_EQ(TD_SaveManager::FirstCome(), !c.firstGift);
  }
}

TEST_F(GiftPopTest, TheFirstMenuShowingOpensTheFreeGiftOnceAndTheNextGiftNeedsAVideo) {
  Relaunch(/*firstGiftPath=*/true);
  ASSERT_EQ(Stack(), std::vector<std::string>{kGift});
  EXPECT_EQ(Gift().text_button->text, "OPEN   ");
  // The content was drawn by the game and not set by the test, so it is copied here to compare
  // with what the paying pop receives later.
  const TD_RewardType content = Manager().RewardType;
  const int32_t num = Manager().RewardNum;
  ASSERT_TRUE(content == TD_RewardType::Gold || content == TD_RewardType::Cash);

  Tap(Gift().btn_open);
  Settle();
  EXPECT_TRUE(Requests("rewarded_request").empty());
  EXPECT_FALSE(TD_SaveManager::FirstCome());
  ASSERT_EQ(PayingPopProbe::showings.size(), 1u);
  EXPECT_EQ(PayingPopProbe::showings[0].pop, content == TD_RewardType::Gold ? kReward : kCashReward);
  EXPECT_EQ(PayingPopProbe::showings[0].num, num);
  EXPECT_EQ(PayingPopProbe::showings[0].style, TD_RewardPanelType::FreeClaim);
  // The probe stays open until told otherwise, and the stack check below expects the next gift
  // alone.
  UI().CloseTopPopPanelAsync();
  Settle();

  // The manager still asks for the first gift, but the install has had it.
  Manager().Random_DiceOrExtraReward(Tandory::TD_PopRewardPanel_RewardType::Extra);
  Settle();
  ASSERT_EQ(Stack(), std::vector<std::string>{kGift});
  EXPECT_EQ(Gift().text_button->text, "OPEN");
  EXPECT_TRUE(Gift().go_adIcon->activeSelf());
  Tap(Gift().btn_open);
  Frames(5);
  Settle();
  // The free gift made no request, so the single one belongs to this second gift, while both gifts
  // reached a paying pop.
  EXPECT_EQ(Requests("rewarded_request").size(), 1u);
  EXPECT_EQ(PayingPopProbe::showings.size(), 2u);
}

TEST_F(GiftPopTest, GivingUpClosesBehindTheInterstitialThenStartsWhatWaitsNext) {
  struct Case {
    const char* what;
    bool hasGift;
    bool willRateus;
    TD_Guid_Type guide;
    // Expected after the gift has closed.
    std::vector<std::string> stack;
    // A flag that goes from true to false was consumed by the follow-up. In the second case
    // willRateus stays true, so the rate-us pop is still due after the next gift.
    bool hasGiftAfter;
    bool willRateusAfter;
    bool guideUp;
  };
  const Case cases[] = {
      {"a pending gift opens next", true, false, TD_Guid_Type::Null, {kGift}, false, false, false},
      {"pending gift and rate-us: the gift only", true, true, TD_Guid_Type::SlotsGuid, {kGift}, false, true, false},
      {"the rate-us pop when due", false, true, TD_Guid_Type::SlotsGuid, {kRateus}, false, false, false},
      {"else the guide check", false, false, TD_Guid_Type::SlotsGuid, {}, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Relaunch();
    // These must be in place before the give-up, as the gift reads them once it has closed to
    // choose what comes next: a pending gift, then rate-us, then the guide.
    Manager().hasGift = c.hasGift;
    Manager().willRateus = c.willRateus;
    Manager().next_GuidType = c.guide;
    const int32_t dayCount = TD_SaveManager::TodayExtraRewardTimes();
    QueueGift(TD_RewardType::Cash, 30);
    GiveUp();

    EXPECT_EQ(Stack(), c.stack);
    EXPECT_EQ(Manager().hasGift, c.hasGiftAfter);
    EXPECT_EQ(Manager().willRateus, c.willRateusAfter);
    EXPECT_EQ(Manager().isGuid, c.guideUp);
    EXPECT_TRUE(PayingPopProbe::showings.empty());
    // Giving up pays nothing and costs nothing, so the day's count must not move.
    EXPECT_EQ(TD_SaveManager::TodayExtraRewardTimes(), dayCount);
    // This counts requests, whether or not an ad was really shown.
    const std::vector<AdHistoryEntry> interstitials = Requests("interstitial_request");
    ASSERT_EQ(interstitials.size(), 1u);
    EXPECT_EQ(interstitials[0].description, "Giveup Gift , reward is Cash");
    if (c.stack == std::vector<std::string>{kGift}) {
      // The next gift is a fresh showing: its give-up starts hidden again.
      EXPECT_FALSE(Gift().isGiveup);
      EXPECT_TRUE(GiveupClear());
    }
  }
}

TEST_F(GiftPopTest, AShownInterstitialKeepsTheGiftUntilItCloses) {
  // Past the facade's quiet period after start-up, so the interstitial really shows.
  Frames(64, 0.5f);
  Network().Apply({.videoSeconds = 2.0f});
  Manager().willRateus = true;
  QueueGift(TD_RewardType::Gold, 60);
  // The steps of GiveUp() are written out because its Settle() could run further frames, and the
  // stack has to be looked at while the ad is still up.
  for (int i = 0; i < 180 && !GiveupShown(); ++i) Frames(1);
  Tap(Gift().btn_giveup);
  RunSeconds(1.0f);
  // One second into a two second ad the gift is still on the stack and the rate-us flag is
  // untouched, so the follow-up waits for the ad to close.
  EXPECT_EQ(Stack(), std::vector<std::string>{kGift});
  EXPECT_TRUE(Manager().willRateus);
  // Together with the second above this makes three, past the end of the two second ad.
  RunSeconds(2.0f);
  Settle();
  EXPECT_EQ(Stack(), std::vector<std::string>{kRateus});
  EXPECT_FALSE(Manager().willRateus);
  EXPECT_EQ(Requests("interstitial_shown").size(), 1u);
}

TEST_F(GiftPopTest, ThePressCountIsNeverResetSoTheSecondPressWithoutVideoLosesTheGift) {
  Manager().hasGift = true;  // must stay pending: a gift lost this way starts nothing
  const int32_t dayCount = TD_SaveManager::TodayExtraRewardTimes();

  // A paid video does not reset the count.
  QueueGift(TD_RewardType::Gold, 100);
  Tap(Gift().btn_open);
  Frames(5);
  Settle();
  ASSERT_EQ(PayingPopProbe::showings.size(), 1u);
  // Removes the paying probe, so that an empty stack later on can only mean the second gift has
  // closed.
  UI().CloseTopPopPanelAsync();
  Settle();

  // No video: the first press of the next gift is the second of the run, so
  // after the wait the facade closes the gift and its content is lost.
  Network().Apply({.rewarded = Fill::None});
  QueueGift(TD_RewardType::Gold, 100);
  Tap(Gift().btn_open);
  // Long enough for the facade to give up waiting for a video that never fills.
  RunSeconds(7.0f);
  Settle();
  EXPECT_TRUE(Stack().empty());
  EXPECT_EQ(PayingPopProbe::showings.size(), 1u);
  EXPECT_TRUE(Manager().hasGift);
  // Only the first gift was opened and paid, so the count is down by one; the lost gift did not
  // touch it.
  EXPECT_EQ(TD_SaveManager::TodayExtraRewardTimes(), dayCount - 1);

  // A later gift, a later pop showing: still counting.
  Network().Apply({});
  QueueGift(TD_RewardType::Cash, 20);
  Tap(Gift().btn_open);
  Frames(5);
  Settle();
  std::vector<int32_t> counts;
  for (const AdHistoryEntry& e : Requests("rewarded_request")) counts.push_back(e.clickTime);
  // The request that found no video is recorded too, so the numbers run on across three showings
  // of the pop without a gap.
  EXPECT_EQ(counts, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(PayingPopProbe::showings.size(), 2u);
}

TEST_F(GiftPopTest, TheLightTurnsClockwiseInUnscaledTimeUntilTheGiftCloses) {
  // With the time scale at zero, a light driven by scaled time would not move at all.
  engine::Time::SetTimeScale(0.0f);
  Manager().hasGift = true;
  QueueGift(TD_RewardType::Gold, 10);
  const float start = Gift().trans_light->localRotation();
  RunSeconds(2.0f);
  // Two seconds at 4 degrees a second make 8, and a falling angle is a clockwise turn.
  EXPECT_NEAR(Gift().trans_light->localRotation(), start - 8.0f, 0.05f);

  // Closed without giving up, as the ad facade closes it: the rays stop and nothing follows.
  UI().ClosePopPanelAsync(TD_PopPanelType::GiftPanel);
  Settle();
  // Read after Settle(), because the light may go on turning until the closing has finished.
  const float stopped = Gift().trans_light->localRotation();
  RunSeconds(1.0f);
  EXPECT_EQ(Gift().trans_light->localRotation(), stopped);
  EXPECT_TRUE(Stack().empty());
  EXPECT_TRUE(Manager().hasGift);
}

}  // namespace

namespace {

// The gift with the shipped pops that pay its content.
class GiftToPaymentTest : public GiftRateFixture {
 protected:
  void SetUp() override {
    // Must be set before the launch, since BeforeLaunch() reads it to decide whether the paying
    // pops are replaced. It keeps its value through Relaunch().
    realPayingPops_ = true;
    LaunchLayer();
  }
  // Looks for the pop directly under the pop root and for the widget at any depth below it, so the
  // pop must have been shown before this is called.
  engine::GameObject& Widget(const char* pop, const char* name) {
    engine::GameObject* root = UI().PopPanelRoot->gameObject().FindChild(pop);
    engine::GameObject* widget = root ? root->FindDescendant(name) : nullptr;
    EXPECT_NE(widget, nullptr) << pop << " has no " << name;
    return *widget;
  }
};

TEST_F(GiftToPaymentTest, TheOpenedContentIsClaimedForFreeAndUsesTheDaysCountOnce) {
  struct Case {
    const char* what;
    TD_RewardType content;
    int32_t num;
    const char* pop;
    const char* button;
    const char* label;
    const char* labelText;
    // Expected change of the day's count right after opening.
    int32_t dayCountAtOpening;
  };
  const Case cases[] = {
      {"gold: counted when the gift opens", TD_RewardType::Gold, 120, kReward, "btn_", "text_buttonText", "Claim", -1},
      {"cash: counted when the cash is saved", TD_RewardType::Cash, 35, kCashReward, "btn_get", "text_get",
       "Save in wallet", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Relaunch();
    // All three baselines come after the relaunch and before the gift, so the differences below
    // cover the opening and the claim together.
    const int32_t dayCount = TD_SaveManager::TodayExtraRewardTimes();
    const int32_t gold = Manager().Get_Save_Gold();
    const int32_t cash = Manager().Get_Save_CurrentCash();
    QueueGift(c.content, c.num);
    Tap(Gift().btn_open);
    Frames(5);
    Settle();
    ASSERT_EQ(Stack(), std::vector<std::string>{c.pop});
    EXPECT_EQ(Widget(c.pop, c.label).GetComponent<engine::Text>()->text, c.labelText);
    // Checked between opening and claiming, the one moment at which the two kinds differ.
    EXPECT_EQ(TD_SaveManager::TodayExtraRewardTimes(), dayCount + c.dayCountAtOpening);

    Tap(Widget(c.pop, c.button).GetComponent<engine::Button>());
    Frames(5);
    Settle();
    EXPECT_TRUE(Stack().empty());
    // The claimed kind grows by exactly the gift's number, 120 gold for instance, and the other
    // balance must stay as it was.
    EXPECT_EQ(Manager().Get_Save_Gold() - gold, c.content == TD_RewardType::Gold ? c.num : 0);
    EXPECT_EQ(Manager().Get_Save_CurrentCash() - cash, c.content == TD_RewardType::Cash ? c.num : 0);
    // Down by one in both cases: claiming gold must not count a second time after the opening did.
    EXPECT_EQ(TD_SaveManager::TodayExtraRewardTimes(), dayCount - 1);
    // One video in all: the one that opened the gift.
    EXPECT_EQ(Requests("rewarded_request").size(), 1u);
  }
}

}  // namespace
