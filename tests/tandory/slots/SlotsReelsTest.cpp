/*
 * Checks that the reels agree with the drawn outcome, in the static choice of stop offsets, in the
 * timing of a running spin and in the prize handed over at its end. Reel positions are texture
 * offsets, which the fixture class turns back into symbol names so that lines can be compared as
 * text. Most tests start a spin with a fixed outcome, skipping the press, its payment and its
 * draw; one taps the button to tie the real draw to the line shown. Timings are counted in frames
 * of a sixtieth of a second.
 */
#include <map>
#include <set>
#include <string>

#include "SlotsFixture.h"
#include "Tandory/TD_PopPanelType.h"
#include "Tandory/TD_RewardPanelType.h"
#include "Tandory/TD_RewardType.h"

namespace {

using Tandory::TD_RewardPanelType;
using Tandory::TD_RewardType;
using Tandory::UI::TD_PopPanelType;

class SlotsReelsTest : public SlotsFixture {
 protected:
  // The symbol a reel at rest shows; "?" when it rests between symbols.
  static std::string SymbolAt(float offsetY) {
    // Looks the offset up backwards in the panel's own table. The tolerance only absorbs rounding,
    // so a reel still drifting a hundredth past a symbol reads as "?".
    for (const auto& [type, offset] : Slots::dic_type_offsetY)
      if (std::abs(offset - offsetY) < 1e-6f) return std::string(Tandory::EnumName(type));
    return "?";
  }
  static std::string Line(const std::array<float, 3>& offsets) {
    return SymbolAt(offsets[0]) + " " + SymbolAt(offsets[1]) + " " + SymbolAt(offsets[2]);
  }
};

TEST_F(SlotsReelsTest, LosingLinesNeverShowThreeOfAKindAndSevensLinesShowTwoSevens) {
  std::set<std::string> nullLines;
  std::set<std::string> otherThirds;
  for (int i = 0; i < 4000; ++i) {
    const std::array<float, 3> n = Slots::StopOffsetsFor(Outcome::Null);
    const std::string line = Line(n);
    ASSERT_EQ(line.find('?'), std::string::npos) << line;
    EXPECT_FALSE(n[0] == n[1] && n[1] == n[2]) << "a losing line shows " << line;
    nullLines.insert(line);

    const std::array<float, 3> s = Slots::StopOffsetsFor(Outcome::SS_Other);
    EXPECT_EQ(SymbolAt(s[0]), "SSS");
    EXPECT_EQ(SymbolAt(s[1]), "SSS");
    EXPECT_NE(SymbolAt(s[2]), "SSS");
    EXPECT_NE(SymbolAt(s[2]), "?");
    otherThirds.insert(SymbolAt(s[2]));
  }
  // Every other line: 8 x 8 x 8 less the eight of a kind.
  EXPECT_EQ(nullLines.size(), 504u);
  // The third reel may show any of the eight symbols but the seven, since that would make it three
  // of a kind.
  EXPECT_EQ(otherThirds.size(), 7u);
  for (const auto& [type, offset] : Slots::dic_type_offsetY) {
    const std::array<float, 3> p = Slots::StopOffsetsFor(type);
    EXPECT_EQ(Line(p), SymbolAt(offset) + " " + SymbolAt(offset) + " " + SymbolAt(offset));
  }
}

TEST_F(SlotsReelsTest, TheReelsRunStopInTurnAndRestExactlyOnTheDrawnLine) {
  OpenWithGold(0);
  EXPECT_EQ(Line(Reels()), "SSS SSS SSS") << "every entry shows three sevens";
  SpinWith(Outcome::Cherry, 3);
  EXPECT_FALSE(Manager().canChangeGame);
  const float cherry = *Slots::OffsetOf(Outcome::Cherry);

  // When each reel first rests, in frames from the start; the timer runs at twice real time.
  std::array<int, 3> restedAt{-1, -1, -1};
  std::array<float, 3> prev = Reels();
  float maxDrift = 0.0f;
  for (int frame = 1; frame <= 200; ++frame) {
    Frames(1);
    const std::array<float, 3> now = Reels();
    for (int r = 0; r < 3; ++r) {
      // The comparison is exact on purpose: a reel must land on the table's own offset and not
      // just near it. Asking that the frame before differed picks out the moment of arrival.
      if (restedAt[r] < 0 && now[r] == cherry && prev[r] != cherry) restedAt[r] = frame;
      // The window of 0.05 leaves out positions far from the symbol while the reel is still
      // running, so the largest difference left is the overshoot.
      if (std::abs(now[r] - cherry) < 0.05f) maxDrift = std::max(maxDrift, now[r] - cherry);
    }
    prev = now;
  }
  // Running until 1.0, 1.5 and 2.0 s, then a drift of ten frames and a swing back of about five.
  EXPECT_NEAR(restedAt[0], 60 + 15, 3);
  EXPECT_NEAR(restedAt[1], 90 + 15, 3);
  EXPECT_NEAR(restedAt[2], 120 + 15, 3);
  EXPECT_NEAR(maxDrift, 0.0225f, 0.003f) << "the drift past the symbol";
  EXPECT_EQ(Line(Reels()), "Cherry Cherry Cherry");
  ASSERT_TRUE(FinishSpin());
  EXPECT_TRUE(Manager().canChangeGame);

  // Leaving and coming back shows three sevens again.
  ClosePops();
  UI().MenuPanel->OnBackOrSettingButtonClick();
  Frames(2);
  Open();
  EXPECT_EQ(Line(Reels()), "SSS SSS SSS");
}

TEST_F(SlotsReelsTest, PaidSpinsStopOnTheLineTheirDrawChose) {
  OpenWithGold(100000);
  std::map<std::string, int> outcomes;
  // Four spins stay below the fifth, which would lock the machine.
  for (int i = 0; i < 4; ++i) {
    Tap(*S().btn_Spin);
    // The press makes the draw, so the outcome is already known one frame after the tap, long
    // before the reels stop.
    const Outcome drawn = S().rewardType;
    ASSERT_TRUE(FinishSpin());
    const std::array<float, 3> r = Reels();
    const std::string line = Line(r);
    outcomes[std::string(Tandory::EnumName(drawn))]++;
    if (drawn == Outcome::Null) {
      EXPECT_FALSE(r[0] == r[1] && r[1] == r[2]) << line;
    } else if (drawn == Outcome::SS_Other) {
      // Searching backwards from position 0 can match only at the start, so this asks whether the
      // line begins with two sevens.
      EXPECT_TRUE(line.rfind("SSS SSS ", 0) == 0 && line != "SSS SSS SSS") << line;
    } else {
      const std::string s(Tandory::EnumName(drawn));
      EXPECT_EQ(line, s + " " + s + " " + s);
    }
    ClosePops();
  }
}

TEST_F(SlotsReelsTest, EachPrizeIsHandedToItsPopAfterTheReelsSettle) {
  struct Case {
    Outcome outcome;
    int32_t num;
    // Expected hand-off; popOpened false: nothing is handed over.
    bool popOpened;
    TD_PopPanelType pop;
    TD_RewardPanelType style;
    TD_RewardType kind;
    int32_t handedNum;
  };
  using P = TD_PopPanelType;
  using St = TD_RewardPanelType;
  using K = TD_RewardType;
  // Gold and diamonds are handed over rounded down to a multiple of ten, 1237 as 1230 and 55 as
  // 50, while cash and fruits keep their number.
  const Case cases[] = {
      {Outcome::Gold, 1237, true, P::MostRewardPanel, St::AdDouble, K::Gold, 1230},
      {Outcome::Diamond, 55, true, P::MostRewardPanel, St::AdRandom, K::Diamond, 50},
      {Outcome::Cash, 25, true, P::CashRewardPanel, St::AdClaim, K::Gold, 25},
      {Outcome::Cherry, 3, true, P::MostRewardPanel, St::AdRandom, K::Cherry, 3},
      {Outcome::Orange, 4, true, P::MostRewardPanel, St::AdRandom, K::Orange, 4},
      {Outcome::Watermalen, 5, true, P::MostRewardPanel, St::AdRandom, K::Watermalen, 5},
      {Outcome::Null, 0, false, P::MostRewardPanel, St::AdClaim, K::Gold, 0},
      {Outcome::SS_Other, 0, false, P::MostRewardPanel, St::AdClaim, K::Gold, 0},
  };
  OpenWithGold(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Tandory::EnumName(c.outcome)));
    // No prize has this number, so finding it still in place later proves that nothing was handed
    // over.
    Manager().RewardNum = -1;
    SpinWith(c.outcome, c.num);
    // The right reel rests at about 2.25 s; the prize follows half a second later.
    RunFor(2.6f);
    EXPECT_TRUE(UI().PopStackNames().empty()) << "nothing is handed over before the pause ends";
    EXPECT_EQ(Manager().RewardNum, -1);
    // The hand-off is due at about 2.25 + 0.5 = 2.75 s, which lies between the check at 2.6 s and
    // this one at 3.0 s.
    RunFor(0.4f);
    if (!c.popOpened) {
      EXPECT_EQ(Manager().RewardNum, -1);
      EXPECT_TRUE(UI().PopStackNames().empty());
      ASSERT_TRUE(FinishSpin());
      continue;
    }
    EXPECT_EQ(Manager().RewardNum, c.handedNum);
    EXPECT_EQ(Manager().RewardPanelType, c.style);
    // The cash pop is told apart by its panel and style; the reward kind is compared only for the
    // pop that serves several kinds.
    if (c.pop == P::MostRewardPanel) {
      EXPECT_EQ(Manager().RewardType, c.kind);
    }
    RunFor(1.0f);
    EXPECT_TRUE(UI().HasShow_PopPanel(c.pop));
    ASSERT_TRUE(FinishSpin());
    const int32_t goldBefore = Save::Gold();
    ClosePops();
    // Given up, a gold prize pays its base amount: what was shown.
    if (c.outcome == Outcome::Gold) {
      EXPECT_EQ(Save::Gold() - goldBefore, c.handedNum);
    }
  }
  // A gift opens a prize pop of its own draw.
  SpinWith(Outcome::Gift, 0);
  ASSERT_TRUE(FinishSpin());
  RunFor(1.0f);
  EXPECT_FALSE(UI().PopStackNames().empty()) << "a gift hands over a prize";
}

TEST_F(SlotsReelsTest, TheLightsBlinkWhileTheReelsRunAndKeepTheirLastFrame) {
  OpenWithGold(0);
  S().img_Light->sprite = S().sp_LightB;  // so that the first frame, A, shows as a change
  SpinWith(Outcome::Null, 0);
  // The light frames in turn, and the frame of each change.
  std::vector<std::string> shown;
  std::vector<int> changedAt;
  std::string current = SpriteOf(S().img_Light);
  // These 48 frames are 0.8 s, well inside the running time of the first reel, and leave room for
  // about eight changes, of which five are required.
  for (int frame = 1; frame <= 48; ++frame) {
    Frames(1);
    if (SpriteOf(S().img_Light) == current) continue;
    current = SpriteOf(S().img_Light);
    shown.push_back(current);
    changedAt.push_back(frame);
  }
  ASSERT_GE(shown.size(), 5u);
  for (size_t i = 0; i < shown.size(); ++i)
    EXPECT_EQ(shown[i], i % 2 == 0 ? "TD_Sprite_Slots_LightA" : "TD_Sprite_Slots_LightB") << i;
  EXPECT_NEAR(changedAt[0], 6, 1) << "the first change comes a tenth of a second in";
  for (size_t i = 1; i < changedAt.size(); ++i) EXPECT_NEAR(changedAt[i] - changedAt[i - 1], 6, 1);
  ASSERT_TRUE(FinishSpin());
  const std::string last = SpriteOf(S().img_Light);
  // Half a second would bring about five more changes if the blinking had not ended with the spin.
  RunFor(0.5f);
  EXPECT_EQ(SpriteOf(S().img_Light), last);
}

}  // namespace
