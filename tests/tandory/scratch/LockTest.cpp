// The hourly lock and the overlay's videos: "SPEED UP" and the "FREE" ticket.

#include <gtest/gtest.h>

#include <string>

#include "ScratchFixture.h"
#include "engine/platform/Context.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/WallClock.h"
#include "engine/ui/Button.h"

namespace {

class ScratchLockTest : public ScratchFixture {
 protected:
  void TapVideoButton() {
    engine::Vector2 c = P().btn_AD->transform().screenRect().center();
    Touch(c);
  }
  // Runs the video the button asked for to its end (half a second), and what it pays.
  void WatchVideo() {
    TapVideoButton();
    RunFor(1.0f);
    Settle();
  }
  // `time`: the start of the countdown's HH:MM:SS.
  void ExpectLocked(const std::string& time) {
    Panel& p = P();
    EXPECT_TRUE(p.isLock);
    EXPECT_TRUE(Shown(p.go_Lock));
    EXPECT_TRUE(Shown(p.btn_AD));
    EXPECT_TRUE(Shown(p.text_LockTime));
    EXPECT_FALSE(Shown(p.go_AddToken));
    EXPECT_EQ(p.text_LockTime->text.rfind("Unlock after " + time, 0), 0u) << p.text_LockTime->text;
    EXPECT_EQ(p.text_LockDes->text, "");
    EXPECT_EQ(p.text_btn->text, "SPEED UP");
    EXPECT_FALSE(Shown(p.trans_Handle));
  }
  // Opens the cards under the lock of the fifth ticket with `left` seconds of its hour to go.
  void OpenLockedWith(double left) {
    Save::ScratchTotalPlayTimes(5);
    Save::ScratchLockPlayTimesIndex(5);
    UI().MenuPanel->SetTDButtonState(true);
    Frames(40);
    Save::ScratchLockDate(engine::Context::Current().clock->Now().AddSeconds(left - 3600));
    UI().MenuPanel->OnScratchButtonClick();
    Frames(1);
  }
  void ExpectOpen() {
    Panel& p = P();
    EXPECT_FALSE(p.isLock);
    EXPECT_FALSE(Shown(p.go_Lock));
    EXPECT_TRUE(Shown(p.go_AddToken));
    EXPECT_TRUE(Shown(p.trans_Handle)) << "the hint hand runs again";
  }
};

TEST_F(ScratchLockTest, TheFifthTicketLocksForAnHourUntilASpeedUpVideo) {
  // Four tickets are already used, so the next card played is the fifth.
  Save::ScratchTotalPlayTimes(4);
  Open();
  EXPECT_FALSE(P().isLock) << "four used tickets do not lock";
  P().OnRefresh();
  ScratchCard();
  RunFor(1.5f);
  Settle();
  ASSERT_FALSE(UI().PopStackNames().empty());
  // CloseAllPops is not used here because it would run on until the queue is idle, and the first
  // second of the countdown could be missed.
  UI().CloseTopPopPanelAsync();
  // The lock comes with the resume after the pop's exit.
  for (int i = 0; i < 300 && !P().isLock; ++i) Frames(1);
  // The loop above stops at the first locked frame, when a little less than 3600 s is left, which
  // shows as 59:59.
  ExpectLocked("00:59:59");
  RunFor(1.1f);
  EXPECT_EQ(P().text_LockTime->text, "Unlock after 00:59:58");
  Settle();

  // The overlay lies over the cover: a touch there scratches nothing.
  Touch(Centre(4));
  EXPECT_TRUE(Reached().empty());
  EXPECT_EQ(P().cam_brush->revealedFraction(), 0.0f);

  const size_t from = HistorySize();
  WatchVideo();
  EXPECT_EQ(Requests("rewarded_request", "scratch unlock", from), 1);
  ExpectOpen();
  EXPECT_EQ(P().clickTime, 0);
  // Five tickets are still the count after the video, so a resume would lock again if the count
  // alone decided it.
  P().OnResume();
  EXPECT_FALSE(P().isLock) << "the hour counts as over";

  // Tickets 6 to 10, and the tenth locks again.
  for (int card = 6; card <= 10; ++card) {
    EXPECT_FALSE(P().isLock) << card;
    PlayOneCard();
  }
  ExpectLocked("00:59:5");
}

// A pop opened and closed while the fifth card fades out (the shop, from the
// menu's counters) finds a card still finishing: the card stays, hands its own
// prize, and the resume after its prize pop deals the next card and locks.
TEST_F(ScratchLockTest, APopClosedWhileTheFifthCardFinishesLeavesItsPrizeAndItsLock) {
  Save::ScratchTotalPlayTimes(4);
  Open();
  const std::vector<int32_t> card = P().cardsIndex;
  const int32_t prize = P().rewardNum;
  ScratchCard();
  ASSERT_TRUE(P().isClearing);
  UI().ShowPopPanelAsync(TD_PopPanelType::GiftPanel);
  Frames(12);
  UI().ClosePopPanelAsync(TD_PopPanelType::GiftPanel);
  Frames(12);
  ASSERT_TRUE(UI().PopStackNames().empty()) << "the card's prize came before the pop closed";
  EXPECT_EQ(P().cardsIndex, card);
  RunFor(1.0f);
  Settle();
  ASSERT_FALSE(UI().PopStackNames().empty()) << "no prize pop; the log says:\n" << LogText();
  EXPECT_EQ(Manager().RewardNum, prize);
  EXPECT_EQ(Save::ScratchTotalPlayTimes(), 5);
  UI().CloseTopPopPanelAsync();
  for (int i = 0; i < 300 && !P().isLock; ++i) Frames(1);
  ExpectLocked("00:59:59");
  EXPECT_NE(P().cardsIndex, card) << "the next card is dealt";
}

TEST_F(ScratchLockTest, ALockSurvivesARelaunchAndEndsAfterItsHour) {
  Save::ScratchTotalPlayTimes(4);
  Open();
  PlayOneCard();
  ASSERT_TRUE(P().isLock);
  const engine::DateTime locked = Save::ScratchLockDate();

  // 60 - 10 leaves 50 minutes, less the few seconds that launching and opening take, hence 49:5x.
  // At 61 minutes the hour is over and the panel opens unlocked.
  Relaunch(locked.AddMinutes(10).FormatIso());
  Open();
  ExpectLocked("00:49:5");

  Relaunch(locked.AddMinutes(61).FormatIso());
  Open();
  ExpectOpen();
}

TEST_F(ScratchLockTest, ALockWithUnderASecondLeftLiftsByItself) {
  OpenLockedWith(0.5);
  EXPECT_TRUE(P().isLock);
  RunFor(1.0f);
  EXPECT_FALSE(P().isLock) << "the countdown waited the fraction out";
  EXPECT_FALSE(Shown(P().go_Lock));
}

TEST_F(ScratchLockTest, WithoutTicketsAVideoGivesOneAndTheLockComesAfterIt) {
  Save::ScratchTickets(0);
  Open();
  Panel& p = P();
  EXPECT_TRUE(p.isNoTicket);
  EXPECT_TRUE(Shown(p.go_Lock));
  EXPECT_TRUE(Shown(p.btn_AD));
  EXPECT_FALSE(Shown(p.text_LockTime));
  EXPECT_TRUE(Shown(p.go_AddToken));
  EXPECT_EQ(p.text_LockDes->text, "Play more and collect more tickets.");
  EXPECT_EQ(p.text_btn->text, "FREE");
  EXPECT_FALSE(Shown(p.trans_Handle));
  EXPECT_EQ(p.text_ScratchTicketNum->text, "0");

  size_t from = HistorySize();
  // WatchVideo is not used because its Settle would wait until the ticket has landed, and the
  // flight is checked below.
  TapVideoButton();
  EXPECT_TRUE(Manager().TD_Fly != nullptr);
  RunFor(1.0f);
  EXPECT_EQ(Requests("rewarded_request", "scratch get ticket", from), 1);
  // The ticket is stored when the video pays, before the icon lands; only the counter's text waits
  // for the landing.
  EXPECT_EQ(Save::ScratchTickets(), 1);
  EXPECT_TRUE(Manager().TD_Fly->cor_fly.running()) << "the ticket flies to the menu";
  Settle();
  RunFor(0.5f);
  EXPECT_EQ(p.text_ScratchTicketNum->text, "1") << "the counter shows it when the ticket lands";
  EXPECT_FALSE(p.isNoTicket);
  EXPECT_FALSE(Shown(p.go_Lock));
  EXPECT_TRUE(Shown(p.trans_Handle));

  // The last ticket is the fifth used: locked and out of tickets at once.
  Save::ScratchTotalPlayTimes(4);
  // The one ticket the video gave is spent here, which leaves 0 tickets and 5 used.
  PlayOneCard();
  EXPECT_TRUE(p.isLock);
  EXPECT_TRUE(p.isNoTicket);
  EXPECT_TRUE(Shown(p.go_Lock));
  EXPECT_EQ(p.text_btn->text, "FREE") << "the ticket video comes first";
  EXPECT_EQ(p.text_LockDes->text, "Play more and collect more tickets.");
  EXPECT_FALSE(Shown(p.text_LockTime));

  from = HistorySize();
  WatchVideo();
  EXPECT_EQ(Requests("rewarded_request", "scratch get ticket", from), 1);
  EXPECT_EQ(Save::ScratchTickets(), 1);
  // "Unlock after " is 13 characters long, so this passes the shown time back in. The time itself
  // is not tested, only the wording and the widgets of a lock, since the videos and pops before it
  // take a varying number of frames.
  ExpectLocked(p.text_LockTime->text.substr(13));
  from = HistorySize();
  WatchVideo();
  EXPECT_EQ(Requests("rewarded_request", "scratch unlock", from), 1);
  ExpectOpen();
}

TEST_F(ScratchLockTest, AnUnreadableLockDateLocksFromNowUntilAVideoAndLosesNothing) {
  // Five used and a lock index of 5 stand for a lock already in force, so only the date decides
  // how long it lasts.
  Save::ScratchTotalPlayTimes(5);
  Save::ScratchLockPlayTimesIndex(5);
  world_->store().SetString("TD_ScratchLockDate", "not a date");
  world_->store().Flush();
  Relaunch();
  Panel& p = Open();
  EXPECT_TRUE(
      Logged(engine::Log::Level::Error, "Read TD_ScratchLockDate Error : date text is not of the current culture."))
      << LogText();
  ExpectLocked("00:59:5");
  // The tickets and the stored card are read apart from the date and must come through its failure
  // unchanged.
  EXPECT_EQ(Save::ScratchTickets(), 20);
  EXPECT_EQ(*Save::ScratchCardIndexs(), p.cardsIndex);
  // It can be left and entered again.
  UI().MenuPanel->OnBackOrSettingButtonClick();
  Frames(3);
  EXPECT_EQ(UI().Current_GamePanel, nullptr);
  Open();
  WatchVideo();
  ExpectOpen();
  // The video wrote a date that reads again.
  Relaunch("2026-03-01T10:05:00");
  // Five minutes after the first launch's clock is well within an hour. A date that still failed
  // to read would lock from now again, so an open panel shows that the video replaced it with one
  // whose hour counts as over.
  Open();
  ExpectOpen();
}

TEST_F(ScratchLockTest, TheCountdownText) {
  // Hours, minutes and seconds are padded to two digits: 35999 = 9 * 3600 + 59 * 60 + 59 gives
  // 09:59:59, and one second more gives 10:00:00.
  struct Case {
    int32_t seconds;
    const char* text;
  } cases[] = {{3599, "Unlock after 00:59:59"},
               {61, "Unlock after 00:01:01"},
               {9, "Unlock after 00:00:09"},
               {36000, "Unlock after 10:00:00"},
               {35999, "Unlock after 09:59:59"}};
  for (const Case& c : cases) EXPECT_EQ(Panel::UnlockTimeText(c.seconds), c.text) << c.seconds;
}

}  // namespace

namespace {

// A lock whose hour runs out re-checks the tickets too: without one the
// overlay stays, asking for the ticket video, and the cover cannot be scratched.
TEST_F(ScratchLockTest, ALockThatRunsOutByItselfChecksTheTicketsAsWell) {
  const struct {
    int32_t tickets;
    bool overlay;
  } cases[] = {{0, true}, {3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.tickets) + " tickets");
    Relaunch();
    Save::ScratchTickets(c.tickets);
    OpenLockedWith(2.0);
    Panel& p = P();
    ASSERT_TRUE(p.isLock);
    RunFor(3.0f);
    EXPECT_FALSE(p.isLock);
    EXPECT_EQ(p.isNoTicket, c.overlay);
    EXPECT_EQ(Shown(p.go_Lock), c.overlay);
    EXPECT_EQ(Shown(p.btn_AD), c.overlay);
    EXPECT_TRUE(Shown(p.go_AddToken));
    EXPECT_EQ(Shown(p.trans_Handle), !c.overlay) << "the hint hand runs on a card that can be played";
    if (c.overlay) {
      EXPECT_EQ(p.text_btn->text, "FREE");
      EXPECT_EQ(p.text_LockDes->text, "Play more and collect more tickets.");
      EXPECT_FALSE(Shown(p.text_LockTime));
    }

    ScratchCard();
    RunFor(1.5f);
    Settle();
    if (c.overlay) {
      EXPECT_TRUE(Reached().empty()) << "the overlay takes the touches";
      EXPECT_EQ(Save::ScratchTotalPlayTimes(), 5);
      EXPECT_TRUE(UI().PopStackNames().empty()) << "nothing is paid";
    } else {
      EXPECT_EQ(Save::ScratchTotalPlayTimes(), 6) << "a card is played with a ticket";
      EXPECT_EQ(Save::ScratchTickets(), c.tickets - 1);
      CloseAllPops();
    }
  }
}

}  // namespace
