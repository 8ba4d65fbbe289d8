/*
 * Plays the bonus machine's pop in a running game world through queued taps and simulated frames,
 * and reads the outcome from the reels' vertical offsets, sprites, the ad history, the log and the
 * pop stack. Where the outcome matters, a test first fixes the draw, then relaunches, because an
 * edited configuration takes effect at the next launch, and then opens the pop over the board. A
 * miss leaves the pop open for another press, while a win closes it and hands the reward to
 * another pop through the manager's fields.
 */
#include "DiceFixture.h"
#include "Tandory/TD_RewardPanelType.h"
#include "Tandory/TD_RewardType.h"
#include "Tandory/UI/GamePanels/TD_SlotsReel.h"

namespace {

using Tandory::TD_RewardPanelType;
using Tandory::TD_RewardType;
using Tandory::UI::TD_PopPanel_DiceSlots;
using Tandory::UI::TD_SlotsReel;

// The bonus machine opened from the board, as a slots brick opens it.
class DiceSlotsTest : public DiceFixture {
 protected:
  // The pop goes through the queue, so it is checked for on top of the stack after the queue has
  // run dry. A failure prints the log.
  void Open() {
    OpenBoard();
    UI().ShowPopPanelAsync(Pop::DiceSlotsPanel);
    SettleQueue();
    ASSERT_EQ(Top(), "TD_PopPanel_DiceSlots") << LogText();
  }
  // Looked up anew on each call, since Relaunch tears the world down and a reference kept across
  // it would point into the old one.
  TD_PopPanel_DiceSlots& P() {
    return *dynamic_cast<TD_PopPanel_DiceSlots*>(UI().Get_UIPanel(static_cast<int>(Pop::DiceSlotsPanel)));
  }
  // Presses spin and runs until the reels stand and the outcome is shown (or the pop has gone).
  void Spin() {
    Tap(*P().btn_Spin);
    // A winning spin ends with the pop leaving the stack, so either sign ends the wait. Eight
    // seconds is a limit, and running into it is not reported here.
    RunUntil([&] { return !P().isSpining || Top() != "TD_PopPanel_DiceSlots"; }, 8.0f);
  }
  // The left, middle and right reel in that order. A reel's symbol is told by its y offset alone,
  // so equal offsets mean equal symbols.
  std::array<float, 3> Reels() {
    return {TD_SlotsReel::OffsetOf(*P().img_L).y, TD_SlotsReel::OffsetOf(*P().img_M).y,
            TD_SlotsReel::OffsetOf(*P().img_R).y};
  }
  // The link counts as shown when it is fully opaque and also takes presses; a half-faded link
  // does not.
  bool LinkShown() { return P().text_nothanks->color.a == 1.0f && P().text_nothanks->raycastTarget; }
};

TEST_F(DiceSlotsTest, TheFirstSpinIsFreeAndLaterOnesAskForAVideo) {
  // An amount of 0 sets the no-reward rate to 1 and both reward rates to 0, whatever the gold flag
  // says. A miss is needed because a win would close the pop before the second press.
  DiceSlotsAlwaysDraw(0, true, 1);
  Relaunch();
  Open();
  EXPECT_EQ(SpriteOf(P().img_buttonText), "TD_Sprite_Slots_Spin");
  for (float y : Reels()) EXPECT_FLOAT_EQ(y, 0.948f) << "three sevens on entry";
  Spin();
  EXPECT_EQ(VideoRequests("dice slots extra spin"), 0);
  EXPECT_EQ(SpriteOf(P().img_buttonText), "TD_Sprite_Slots_Again");

  Tap(*P().btn_Spin);
  EXPECT_EQ(VideoRequests("dice slots extra spin"), 1);
  // clickTime goes up with the request itself, before the video has paid, and falls back to 0 when
  // the paid spin starts.
  EXPECT_EQ(P().clickTime, 1);
  // The video pays and the spin runs; the count starts over.
  ASSERT_TRUE(RunUntil([&] { return P().isSpining; }, 3.0f));
  EXPECT_EQ(P().clickTime, 0);
  ASSERT_TRUE(RunUntil([&] { return !P().isSpining; }, 8.0f));

  // Every visit starts with a free spin again.
  CloseAllPops();
  UI().ShowPopPanelAsync(Pop::DiceSlotsPanel);
  SettleQueue();
  Spin();
  // The history keeps the earlier request, so a count still at 1 means that the spin after
  // reopening asked for no video.
  EXPECT_EQ(VideoRequests("dice slots extra spin"), 1);
}

TEST_F(DiceSlotsTest, AVideoNotWatchedToTheEndChangesNothing) {
  DiceSlotsAlwaysDraw(0, true, 1);
  Relaunch();
  Open();
  // Uses up the free spin, so that the next press has to ask for a video.
  Spin();
  const std::array<float, 3> shown = Reels();
  // The length is given again because a new settings object starts from its defaults. The two
  // seconds run below outlast the half-second video.
  Network().Apply({.watch = sdk::SimulatedAdSettings::Viewer::CloseEarly, .videoSeconds = 0.5f});
  Tap(*P().btn_Spin);
  RunFor(2.0f);
  EXPECT_FALSE(P().isSpining);
  EXPECT_EQ(Reels(), shown);
  EXPECT_EQ(P().clickTime, 1) << "the next request counts on";
  EXPECT_EQ(Top(), "TD_PopPanel_DiceSlots");
}

TEST_F(DiceSlotsTest, AMissNeverShowsThreeEqualSymbolsAndFadesTheLinkIn) {
  DiceSlotsAlwaysDraw(0, true, 1);
  Relaunch();
  Open();
  EXPECT_FALSE(LinkShown());
  for (int spin = 0; spin < 12; ++spin) {
    Spin();
    const std::array<float, 3> r = Reels();
    EXPECT_FALSE(r[0] == r[1] && r[1] == r[2]) << "spin " << spin;
    // The seven's offset is asked for by name and the other symbols' offsets are searched in the
    // table. The match is exact, so a reel stopped between two symbols fails.
    for (float y : r)
      EXPECT_TRUE(TD_PopPanel_DiceSlots::OffsetOf("7") == y || [&] {
        for (const auto& [name, offset] : TD_PopPanel_DiceSlots::dic_name_offsetY)
          if (offset == y) return true;
        return false;
      }()) << "a reel stands on a symbol";
    if (spin == 0) {
      // The link starts to fade in a second after the outcome and is pressable half a second later.
      RunFor(0.9f);
      EXPECT_EQ(P().text_nothanks->color.a, 0.0f);
      // With the 0.9 seconds before, this makes 1.6 seconds since the outcome, just past the 1.5
      // at which the fade is complete.
      RunFor(0.7f);
      EXPECT_TRUE(LinkShown());
    }
  }
}

// The bonus machine's lights blink as the slots panel's do: frame A a tenth
// of a second into the spin, then B, A... every tenth; after the outcome they
// keep the frame they show.
TEST_F(DiceSlotsTest, TheLightsStartOnATenthOfASecondInAndKeepTheirLastFrame) {
  DiceSlotsAlwaysDraw(0, true, 1);
  Relaunch();
  Open();
  P().img_Light->sprite = P().sp_LightB;  // so that the first frame, A, shows as a change
  Tap(*P().btn_Spin);
  std::vector<std::string> shown;
  std::vector<int> changedAt;
  // Read after the frame that Tap runs, so the loop counts its frames from the one after the
  // press.
  std::string current = SpriteOf(P().img_Light);
  // Thirty frames are half a second, room for about five changes at one every six frames. Asking
  // for four leaves slack for rounding and also guards the access to the first change below.
  for (int frame = 1; frame <= 30; ++frame) {
    Frames(1);
    if (SpriteOf(P().img_Light) == current) continue;
    current = SpriteOf(P().img_Light);
    shown.push_back(current);
    changedAt.push_back(frame);
  }
  ASSERT_GE(shown.size(), 4u);
  for (size_t i = 0; i < shown.size(); ++i)
    EXPECT_EQ(shown[i], i % 2 == 0 ? "TD_Sprite_Slots_LightA" : "TD_Sprite_Slots_LightB") << i;
  EXPECT_NEAR(changedAt[0], 6, 1) << "the first frame shows a tenth of a second in";
  for (size_t i = 1; i < changedAt.size(); ++i) EXPECT_NEAR(changedAt[i] - changedAt[i - 1], 6, 1);
  ASSERT_TRUE(RunUntil([&] { return !P().isSpining; }, 8.0f));
  const std::string last = SpriteOf(P().img_Light);
  // Half a second spans about five blinks, an odd number, so lights still blinking would end on
  // the other frame.
  RunFor(0.5f);
  EXPECT_EQ(SpriteOf(P().img_Light), last);
}

TEST_F(DiceSlotsTest, AWinStopsAllThreeReelsOnItsSymbolAndTheRewardPopOpensAfterThePopClosed) {
  struct Win {
    int32_t amount;
    bool gold;
    float symbol;
    const char* pop;
    TD_RewardPanelType style;
  };
  // One gold and one cash win, which differ in reel symbol, in the pop that opens and in the panel
  // style handed over.
  for (const Win& w : {Win{5000, true, 0.748f, "TD_PopPanel_Reward", TD_RewardPanelType::AdRandom},
                       Win{25, false, 0.048f, "TD_PopPanel_CashReward", TD_RewardPanelType::AdClaim}}) {
    SCOPED_TRACE(std::to_string(w.amount));
    DiceSlotsAlwaysDraw(w.amount, w.gold, 3);
    Relaunch();
    Open();
    Tap(*P().btn_Spin);
    // The pop closes by itself after a win, so the wait is for its alpha to drop. The reels can
    // still be read while it fades.
    ASSERT_TRUE(RunUntil([&] { return P().canvasGroup->alpha < 1.0f; }, 8.0f)) << "the pop starts to close";
    for (float y : Reels()) EXPECT_FLOAT_EQ(y, w.symbol);
    // While this pop closes, the reward pop is not on the stack yet.
    EXPECT_TRUE(Stack().empty());
    SettleQueue();
    EXPECT_EQ(Stack(), std::vector<std::string>{w.pop});
    EXPECT_EQ(Manager().RewardType, w.gold ? TD_RewardType::Gold : TD_RewardType::Cash);
    EXPECT_EQ(Manager().RewardPanelType, w.style);
    // Amount and multiplier are handed over apart: 5000 with a multiplier of 3 arrives as 5000 and
    // 3, not as 15000.
    EXPECT_EQ(Manager().RewardNum, w.amount);
    EXPECT_FLOAT_EQ(Manager().RewardMutiple, 3.0f);
    EXPECT_TRUE(Manager().canChangeGame);
  }
}

TEST_F(DiceSlotsTest, ADrawnAmountWithoutAReelSymbolLogsAndLeavesThePopUsable) {
  // The reel symbol is looked up by kind and amount joined, here Gold777, and the lookup has no
  // such key.
  DiceSlotsAlwaysDraw(777, true, 1);
  Relaunch();
  Open();
  Tap(*P().btn_Spin);
  Frames(2);
  EXPECT_EQ(Count("Get TD_DiceSlotsRewardOffsetY Error : key is not exist in dict. key : Gold777"), 1) << LogText();
  EXPECT_FALSE(P().isSpining);
  // The failed spin still uses up the free one, although the reels have not moved from their entry
  // offsets.
  EXPECT_TRUE(P().needAd);
  for (float y : Reels()) EXPECT_FLOAT_EQ(y, 0.948f);
  // Longer than the 1.5 seconds the link needs after a normal miss, so a fade that had started
  // would show.
  RunFor(2.0f);
  EXPECT_EQ(P().text_nothanks->color.a, 0.0f) << "not faded in by that path";
  EXPECT_EQ(Top(), "TD_PopPanel_DiceSlots");
  Tap(*P().btn_Spin);
  EXPECT_EQ(VideoRequests("dice slots extra spin"), 1) << "the next spin asks for a video";
}

TEST_F(DiceSlotsTest, LeavingThroughTheLinkPaysAPendingGiftElseRunsTheGuideCheck) {
  for (bool gift : {true, false}) {
    SCOPED_TRACE(gift ? "gift pending" : "no gift");
    DiceSlotsAlwaysDraw(0, true, 1);
    Relaunch();
    Open();
    // Set after Relaunch, which builds a new manager state, and before the link is pressed, when
    // the flag decides what follows.
    Manager().hasGift = gift;
    Spin();
    RunFor(1.7f);
    ASSERT_TRUE(LinkShown());
    Tap(*P().text_nothanks);
    // The interstitial closes, then the pop.
    RunUntil([&] { return Top() != "TD_PopPanel_DiceSlots"; }, 5.0f);
    SettleQueue();
    // Holds in both rounds: paying the gift clears the flag, and without a gift it was false from
    // the start.
    EXPECT_FALSE(Manager().hasGift);
    EXPECT_EQ(Top(), gift ? "TD_PopPanel_Gift" : "(none)");
  }
}

}  // namespace

namespace {

TEST_F(DiceSlotsTest, TheSpinLabelSinksWhileTheButtonIsHeld) {
  // No draw is fixed here, because the checks end one frame after the release and do not look at
  // the outcome.
  Open();
  const engine::Vector2 c = P().btn_Spin->transform().screenRect().center();
  const engine::Vector3 rest = P().img_buttonText->transform().localPosition();
  EXPECT_EQ(rest.y, 15.0f);
  // Press and release are queued apart with a frame after each, so that the held state can be
  // seen. The label then sits 26 units lower, at -11 instead of 15.
  world_->eventSystem().QueuePointerDown(c.x, c.y);
  Frames(1);
  EXPECT_EQ(P().img_buttonText->transform().localPosition().y, -11.0f);
  world_->eventSystem().QueuePointerUp(c.x, c.y);
  Frames(1);
  EXPECT_EQ(P().img_buttonText->transform().localPosition().y, 15.0f);
  EXPECT_EQ(P().img_buttonText->transform().localPosition().x, 0.0f);
}

}  // namespace
