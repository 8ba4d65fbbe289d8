#include <string>

#include "RewardPopFixture.h"

namespace {

struct ViewCase {
  const char* what;
  Tandory::TD_RewardPanelType style;
  Tandory::TD_RewardType kind;
  int32_t num;
  float mutiple;
  int32_t gamePanel;  // the open game panel, -1 for none
  // Expected after the entry.
  const char* label;
  const char* link;  // nullptr: left as the previous showing set it
  const char* underline;
  bool adIcon;
  float buttonY;
  const char* amount;
  bool linkFadesIn;
};

class RewardPopStylesTest : public RewardPopFixture {};

// One world for the whole table: the pop is loaded once and reused, so every
// entry must reset whatever the showing before it changed.
TEST_F(RewardPopStylesTest, EachStyleSetsItsLabelsIconButtonAndLink) {
  const ViewCase cases[] = {
      {"AdRandom gold, no game open", Style::AdRandom, Kind::Gold, 40, 1.0f, -1, "    Random x2~10", "Claim Reward!",
       "─────────", true, -238.0f, "+40", true},
      {"AdClaim diamonds", Style::AdClaim, Kind::Diamond, 5, 1.0f, -1, "    Claim", "Give up", "─────", true, -238.0f,
       "+5", true},
      {"FreeMutipleClaim shows the multiplied amount", Style::FreeMutipleClaim, Kind::Gold, 3, 2.5f, -1, "Claim",
       nullptr, nullptr, false, -284.0f, "+7", false},
      {"AdRandom gold on the dice board", Style::AdRandom, Kind::Gold, 40, 3.0f, 1, "    Random x1~5", "Claim Reward!",
       "─────────", true, -238.0f, "+40", true},
      {"AdDouble gold", Style::AdDouble, Kind::Gold, 150, 1.0f, 2, "    Claim x2", "Claim Reward!", "─────────", true,
       -238.0f, "+150", true},
      {"FreeClaim scratch tickets", Style::FreeClaim, Kind::ScratchTicket, 4, 1.0f, 0, "Claim", nullptr, nullptr, false,
       -284.0f, "+4", false},
      {"AdRandom red diamonds in the wheel", Style::AdRandom, Kind::RedDiamond, 6, 1.0f, 3, "    Random x2~10",
       "Claim Reward!", "─────────", true, -238.0f, "+6", true},
  };
  for (const ViewCase& c : cases) {
    SCOPED_TRACE(c.what);
    Save::Current_GamePanel(c.gamePanel);
    Show(c.style, c.kind, c.num, c.mutiple);
    Tandory::UI::TD_PopPanel_Reward& pop = Pop();
    EXPECT_EQ(pop.text_buttonText->text, c.label);
    if (c.link) {
      EXPECT_EQ(pop.text_claim->text, c.link);
      EXPECT_EQ(pop.text_claimUnderline->text, c.underline);
    }
    EXPECT_EQ(pop.go_adIcon->activeSelf(), c.adIcon);
    EXPECT_FLOAT_EQ(pop.trans_btn->localPosition().y, c.buttonY);
    EXPECT_EQ(pop.text_rewardNum->text, c.amount);
    EXPECT_EQ(pop.needAd, c.adIcon);
    // The link stays clear through the delay, then fades in (or never does).
    EXPECT_FALSE(LinkShown());
    RunFor(0.9f);
    EXPECT_EQ(pop.cg_nothanks->alpha, 0.0f);
    RunFor(0.8f);
    EXPECT_EQ(LinkShown(), c.linkFadesIn);
    // Leave through the main button when it is free, else through the link (or the video).
    if (!pop.needAd)
      PressMain();
    else if (c.linkFadesIn)
      Tap(*pop.btn_claim);
    ASSERT_TRUE(RunUntilClosed());
  }
}

TEST_F(RewardPopStylesTest, AdRandomDrawsAWholeMultiplierFromTwoToTen) {
  Save::Current_GamePanel(2);
  Save::GuidSlots(true);  // no guide may hold the queue between the showings
  for (Kind kind : {Kind::Gold, Kind::Diamond, Kind::ScratchTicket, Kind::RedDiamond}) {
    for (int i = 0; i < 5; ++i) {
      SCOPED_TRACE(Tandory::EnumNameOrNumber(kind));
      Show(Style::AdRandom, kind, 10, 1.5f);
      const float m = Pop().RewardMutiple;
      EXPECT_GE(m, 2.0f);
      EXPECT_LE(m, 10.0f);
      EXPECT_EQ(m, static_cast<float>(static_cast<int>(m)));
      const int32_t before = Balance(kind);
      PressMain();  // the video pays m x 10; gold shows it first behind a free "Claim"
      if (kind == Kind::Gold) {
        RunFor(1.0f);
        PressMain();
      }
      ASSERT_TRUE(RunUntilClosed());
      EXPECT_EQ(Balance(kind) - before, static_cast<int32_t>(m) * 10);
    }
  }
}

TEST_F(RewardPopStylesTest, TheEntryAnimatesFromTheSmallScaleEachTime) {
  for (int showing = 0; showing < 2; ++showing) {
    SCOPED_TRACE(showing);
    Manager().Show_MostRewardPanel(Style::FreeClaim, Kind::Gold, 5, 1.0f);
    Frames(1);
    engine::RectTransform& content = Pop().gameObject().GetChild(1)->transform();
    EXPECT_NEAR(content.localScale().x, 0.8f, 0.05f);
    EXPECT_FALSE(Pop().canvasGroup->interactable);
    Frames(12);
    EXPECT_FLOAT_EQ(content.localScale().x, 1.0f);
    EXPECT_EQ(Pop().canvasGroup->alpha, 1.0f);
    EXPECT_TRUE(Pop().canvasGroup->interactable);
    PressMain();
    ASSERT_TRUE(RunUntilClosed());
    EXPECT_EQ(Pop().canvasGroup->alpha, 0.0f);
    EXPECT_FALSE(Pop().canvasGroup->blocksRaycasts);
  }
}

}  // namespace
