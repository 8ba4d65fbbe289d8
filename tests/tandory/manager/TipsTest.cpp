/*
 * Shows tips through the manager and reads the result from the panel's canvas group and text. Time
 * moves only through Frames, at 60 frames a second, so each countdown is checked by counting
 * frames.
 */
#include "GameWorldFixture.h"

#include "Tandory/UI/PopPanels/TD_PopPanel_Tips.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace {

class TipsTest : public GameWorldFixture {
 protected:
  void SetUp() override { Launch(); }
  engine::CanvasGroup& Group() { return *Manager()._Tips->canvasGroup; }
  std::string Shown() { return Manager()._Tips->text_content->text; }
};

TEST_F(TipsTest, StartsHiddenAndNotBlocking) {
  EXPECT_FLOAT_EQ(Group().alpha, 0.0f);
  EXPECT_FALSE(Group().blocksRaycasts);
}

TEST_F(TipsTest, ShowsAtOnceAndHidesAfterItsTime) {
  Manager().Show_PopTipsPanel("You have no ticket.", 1.0f);
  EXPECT_FLOAT_EQ(Group().alpha, 1.0f);
  EXPECT_TRUE(Group().blocksRaycasts);
  EXPECT_EQ(Shown(), "You have no ticket.");
  // 59 frames are 0.98 s, still inside the second; 61 are 1.02 s, past it.
  Frames(59);
  EXPECT_FLOAT_EQ(Group().alpha, 1.0f);
  Frames(2);
  EXPECT_FLOAT_EQ(Group().alpha, 0.0f);
  EXPECT_FALSE(Group().blocksRaycasts);
}

TEST_F(TipsTest, ASecondMessageReplacesTheTextButTheFirstCountdownHidesIt) {
  Manager().Show_PopTipsPanel("first", 1.0f);
  Frames(30);
  Manager().Show_PopTipsPanel("second", 1.0f);
  Frames(1);
  EXPECT_EQ(Shown(), "second");
  // Now 62 frames since the first message but only 32 since the second.
  Frames(31);
  EXPECT_FLOAT_EQ(Group().alpha, 0.0f);
}

TEST_F(TipsTest, ZeroTimeHidesWithinTheSameCall) {
  Manager().Show_PopTipsPanel("never seen", 0.0f);
  EXPECT_FLOAT_EQ(Group().alpha, 0.0f);
}

}  // namespace
