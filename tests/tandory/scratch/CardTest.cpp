// Dealing, storing and restoring a card.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "ScratchFixture.h"
#include "engine/gfx/Sprite.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace {

class ScratchCardTest : public ScratchFixture {};

// Codes in cell order for the trace message, so a failure in a random deal shows the card that
// caused it.
std::string Codes(const std::vector<int32_t>& codes) {
  std::string s;
  for (int32_t c : codes) s += std::to_string(c) + " ";
  return s;
}

TEST_F(ScratchCardTest, EveryDealtCardHasOnePrizeCellAndOneOrTwoTargets) {
  Panel& panel = Open();
  std::map<int, int> targetCounts;
  std::map<int32_t, int> prizeKinds;
  // Deals are random, so the rules are checked on many of them; the counts gathered here also have
  // to show, after the loop, that one target, two targets and gold each came up.
  for (int deal = 0; deal < 300; ++deal) {
    panel.RandomCards();
    const std::vector<int32_t>& codes = panel.cardsIndex;
    SCOPED_TRACE("deal " + std::to_string(deal) + ": " + Codes(codes));
    const int target = Save::ScratchTargetCardIndex();
    ASSERT_TRUE(target >= 0 && target < Panel::CardSpriteCount);
    EXPECT_EQ(panel.img_TargetCard->sprite, panel.GetTargetSprite(target));
    int prizes = 0, targets = 0;
    for (int cell = 0; cell < Panel::CardCount; ++cell) {
      const int32_t code = codes[cell];
      engine::Image& image = *panel.img_Cards[cell];
      // Negative codes are prizes: -1 gold, -2 cash, -3 the lucky seven. A code equal to the
      // stored target index is a target, and 10 to 19 are ordinary cards whose sprite number is
      // the code less 10.
      if (code < 0) {
        ++prizes;
        ++prizeKinds[code];
        ASSERT_EQ(code, panel.rewardType);
        // The lucky seven is drawn by the cell's own image. Gold and cash hide that image and move
        // the one shared prize card onto the cell's position instead.
        if (code == -3) {
          EXPECT_TRUE(Shown(&image)) << "a lucky seven shows on its cell";
          EXPECT_EQ(image.sprite, panel.sp_sss);
          EXPECT_FALSE(Shown(panel.go_SpecialRewardCard));
        } else {
          EXPECT_FALSE(Shown(&image)) << "the prize card lies over an empty cell";
          EXPECT_TRUE(Shown(panel.go_SpecialRewardCard));
          EXPECT_EQ(panel.go_SpecialRewardCard->transform().localPosition(), image.transform().localPosition());
          EXPECT_EQ(panel.img_SpecialRewardIcon->sprite, code == -2 ? panel.sp_cash : panel.sp_gold);
          // Gold shows its count, cash its cents as money.
          const std::string amount = code == -2 ? "$" + Tandory::TD_Manager::Get_CashShowText(panel.rewardNum)
                                                : std::to_string(panel.rewardNum);
          EXPECT_EQ(panel.text_RewardNum->text, amount);
        }
      } else if (code == target) {
        ++targets;
        EXPECT_EQ(image.sprite, panel.GetTargetSprite(target));
      } else {
        // A code from 0 to 9 that is not the target fails here: with target 3, a 5 is wrong, while
        // 13 is fine and shows sprite 3 of the ordinary set.
        ASSERT_TRUE(code >= 10 && code < 20) << "cell " << cell;
        EXPECT_EQ(image.sprite, panel.GetNormalSprite(code - 10));
        EXPECT_TRUE(Shown(&image));
      }
    }
    EXPECT_EQ(prizes, 1);
    EXPECT_TRUE(targets == 1 || targets == 2) << targets << " targets";
    ++targetCounts[targets];
    // The stored value is an optional; an empty one equals no vector, so this also fails when
    // nothing was stored.
    EXPECT_EQ(Save::ScratchCardIndexs(), codes) << "the card is stored as dealt";
    const std::string banner = panel.text_BigPrizeNum->text;
    EXPECT_TRUE(banner == "500" || banner == "1,000" || banner == "1,000,000" || banner == "2,000,000") << banner;
    EXPECT_EQ(Panel::BigPrizeText(Save::ScratchBigPrizeNum()), banner);
  }
  EXPECT_GT(targetCounts[1], 0);
  EXPECT_GT(targetCounts[2], 0);
  EXPECT_GT(prizeKinds[-1], 0) << "gold cards are dealt";
  EXPECT_FALSE(panel.GetTargetSprite(3) == panel.GetNormalSprite(3)) << "the two sets differ";
  EXPECT_NE(panel.GetTargetSprite(9), nullptr);
  EXPECT_NE(panel.GetNormalSprite(0), nullptr);
}

TEST_F(ScratchCardTest, ACardSurvivesARelaunchAndADamagedOneIsReplaced) {
  Panel& first = Open();
  // Copies, not references: Relaunch() tears down the world that `first` belongs to, so nothing
  // may be read through it afterwards.
  const std::vector<int32_t> codes = first.cardsIndex;
  const std::string banner = first.text_BigPrizeNum->text;
  // The name is kept instead of the pointer, since a sprite pointer from one launch can't be
  // compared with those of the next.
  const std::string target = first.img_TargetCard->sprite->name;
  const int32_t amount = first.rewardNum;
  Touch(Centre(4));  // half-scratched: the marks are not stored

  Relaunch();
  Panel& again = Open();
  EXPECT_EQ(again.cardsIndex, codes);
  EXPECT_EQ(again.text_BigPrizeNum->text, banner);
  EXPECT_EQ(again.img_TargetCard->sprite->name, target);
  EXPECT_EQ(again.rewardNum, amount);
  EXPECT_EQ(again.trans_UnShow.size(), 9u) << "a restored card starts with every cell unreached";
  EXPECT_EQ(again.cam_brush->revealedFraction(), 0.0f);
  for (int cell = 0; cell < Panel::CardCount; ++cell)
    EXPECT_EQ(Shown(again.img_Cards[cell]), codes[cell] != -1 && codes[cell] != -2) << "cell " << cell;

  // The first two strings fail as nine numbers, one by its length and the other by its `x`. The
  // third parses in full but holds 99, which is no card code, and is reported with its own
  // message.
  struct Damage {
    const char* stored;
    const char* line;
  } damages[] = {
      {"1,2,3,4,5,6,7,8", "Read TD_ScratchCardIndex Error : lose data."},
      {"1,2,x,4,5,6,7,8,9", "Read TD_ScratchCardIndex Error : lose data."},
      {"1,2,3,4,5,6,7,8,99", "Read TD_ScratchCardIndex Error : card code is out of range."},
  };
  for (const Damage& d : damages) {
    // Written under the raw key, past the save manager, and flushed so that the next launch reads
    // the damaged text.
    world_->store().SetString("TD_ScratchCardIndexs", d.stored);
    world_->store().Flush();
    Relaunch();
    Panel& replaced = Open();
    EXPECT_TRUE(Logged(engine::Log::Level::Error, d.line)) << d.stored << "; the log says:\n" << LogText();
    // Must stop the test when empty, because the next line dereferences the optional.
    ASSERT_TRUE(Save::ScratchCardIndexs().has_value()) << d.stored << ": a new card is stored";
    EXPECT_EQ(*Save::ScratchCardIndexs(), replaced.cardsIndex) << d.stored;
    // None of the damaged strings has a negative code, so a count of one shows that a properly
    // dealt card took their place.
    EXPECT_EQ(std::count_if(replaced.cardsIndex.begin(), replaced.cardsIndex.end(), [](int c) { return c < 0; }), 1);
  }
}

TEST_F(ScratchCardTest, WithoutScratchRowsTheCardHasNoPrizeAndThePanelCanBeLeft) {
  Manager().TD_Config->TD_Scratch_Configs.clear();
  Panel& panel = Open();
  // Deals explicitly, so the checks below hold for a card made without scratch rows even if Open()
  // brought up a stored one.
  panel.RandomCards();
  EXPECT_TRUE(Logged(engine::Log::Level::Error, "Random ScratchReward Error : cash is out of range."));
  EXPECT_TRUE(std::none_of(panel.cardsIndex.begin(), panel.cardsIndex.end(), [](int c) { return c < 0; }));
  EXPECT_FALSE(Shown(panel.go_SpecialRewardCard));
  const int32_t tickets = Save::ScratchTickets();
  ScratchCard();
  // Well past the fade and the half-second wait of a normal finish, so a prize that was merely
  // late would have shown up by now.
  RunFor(2.0f);
  EXPECT_TRUE(UI().PopStackNames().empty()) << "nothing is paid";
  EXPECT_EQ(Save::ScratchTickets(), tickets) << "and no ticket is used";
  EXPECT_FALSE(panel.isClearing) << "the card still takes touches";
  UI().MenuPanel->OnBackOrSettingButtonClick();
  Frames(3);
  EXPECT_EQ(UI().Current_GamePanel, nullptr);
  EXPECT_EQ(panel.canvasGroup->alpha, 0.0f);
}

}  // namespace
