/*
 * Launches the game world and checks what the manager layer looks like straight afterwards: the
 * active scene, the singletons, the child order under the root, the loaded configuration and the
 * initial flags. Further tests start it with an unreadable configuration, toggle the background
 * and drive the manager's wait coroutine frame by frame. Each test calls Launch itself, so options
 * can be set before the world is made.
 */
#include "GameWorldFixture.h"

#include "Tandory/Audio/TD_AudioManager.h"
#include "Tandory/Save/TD_SaveManager.h"
#include "Tandory/UI/TD_UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/Time.h"
#include "support/PerTestDir.h"

using Tandory::TD_Manager;
using Tandory::Audio::TD_AudioManager;
using Tandory::UI::TD_UIManager;

namespace {

class StartupTest : public GameWorldFixture {};

TEST_F(StartupTest, TheEntrySceneLoadsTheGameSceneAndTheLayerIsBuilt) {
  Launch();
  ASSERT_EQ(world_->activeScene()->name(), "Game");
  ASSERT_NE(TD_Manager::Instance, nullptr);
  TD_Manager& m = Manager();
  engine::GameObject& root = m.gameObject();
  // The checks here and below pin the order of the root's children: background 0, game panels 1,
  // menu 2, pops 3. Reordering them in the scene breaks these lookups.
  EXPECT_EQ(m.go_bg, root.GetChild(0));
  EXPECT_EQ(engine::Application::CurrentTargetFrameRate(), 60);

  ASSERT_NE(TD_UIManager::Instance, nullptr);
  EXPECT_EQ(&TD_UIManager::Instance->gameObject(), &root);
  EXPECT_EQ(TD_UIManager::Instance->GamePanelRoot, &root.GetChild(1)->transform());
  EXPECT_EQ(TD_UIManager::Instance->MenuPanelRoot, &root.GetChild(2)->transform());
  EXPECT_EQ(TD_UIManager::Instance->PopPanelRoot, &root.GetChild(3)->transform());
  // A fresh store reads 1 (the dice panel); every run starts with none recorded.
  EXPECT_EQ(Tandory::Save::TD_SaveManager::Current_GamePanel(), -1);

  ASSERT_NE(TD_AudioManager::Instance, nullptr);
  EXPECT_EQ(TD_AudioManager::Instance->go_root, root.FindChild("TD_AudioRoot"));

  ASSERT_TRUE(m.TD_Config.has_value());
  EXPECT_EQ(m.TD_Config->TD_Slots_Configs.size(), 10u);
}

TEST_F(StartupTest, SharedFlagsStartAtTheirInitialValues) {
  Launch();
  TD_Manager& m = Manager();
  EXPECT_TRUE(m.canChangeGame);
  EXPECT_FALSE(m.hasGift);
  EXPECT_FALSE(m.willRateus);
  EXPECT_FALSE(m.isGuid);
  EXPECT_EQ(m.next_GuidType, Tandory::TD_Guid_Type::Null);
  EXPECT_TRUE(m.NeedForceCashoutGuid);
  EXPECT_TRUE(m.NeedRateusGuid);
  EXPECT_FALSE(m.NeedFirstComeReward);
  EXPECT_FALSE(m.NeedShowRedeemShopButton);
  EXPECT_EQ(m.str_Tips, "");
  EXPECT_FLOAT_EQ(m.time_Tips, 2.0f);
  EXPECT_EQ(m.RewardType, Tandory::TD_RewardType::Gold);
  EXPECT_EQ(m.RewardPanelType, Tandory::TD_RewardPanelType::AdClaim);
  EXPECT_EQ(m.RewardNum, 1);
  EXPECT_FLOAT_EQ(m.RewardMutiple, 1.0f);
  EXPECT_TRUE(m.Get_Save_PackB());
}

TEST_F(StartupTest, ABrokenConfigurationLeavesTheLayerRunningWithoutIt) {
  const std::string file = (PerTestDir("startup") / "broken-config.json").string();
  FILE* f = std::fopen(file.c_str(), "w");
  std::fputs("{ not json", f);
  std::fclose(f);
  host::GameWorldOptions options;
  // Only the configuration path is set; Launch fills in the assets, clock, seed and ports.
  options.config = file;
  Launch(options);
  ASSERT_NE(TD_Manager::Instance, nullptr);
  EXPECT_FALSE(Manager().TD_Config.has_value());
  Frames(3);
  EXPECT_NE(TD_UIManager::Instance, nullptr);
}

TEST_F(StartupTest, TheBackgroundToggleAndPackBNeverWrite) {
  Launch();
  Manager().SetBGState(true);
  EXPECT_TRUE(Manager().go_bg->activeSelf());
  Manager().SetBGState(false);
  EXPECT_FALSE(Manager().go_bg->activeSelf());
  Manager().Set_Save_isPackB();
  EXPECT_FALSE(world_->store().HasKey("TD_PackB"));
}

TEST_F(StartupTest, WaitForSecondsCountsUnscaledTimeAndZeroEndsAtOnce) {
  Launch();
  int ended = 0;
  // The coroutine reaches its captures through this lambda object, so the lambda is a named local
  // that outlives the suspended wait.
  auto waiter = [&](float s) -> engine::Routine {
    co_await TD_Manager::WaitForSeconds(s);
    ++ended;
  };
  Manager().StartCoroutine(waiter(0.0f));
  // No frame has run yet: a zero wait finishes inside StartCoroutine.
  EXPECT_EQ(ended, 1);
  engine::Time::SetTimeScale(0.0f);
  Manager().StartCoroutine(waiter(0.5f));
  // 29 frames are 0.483 s, just short of 0.5; two more make 0.517 s. Frame 30 is skipped over, as
  // rounding could decide it either way.
  Frames(29, 1.0f / 60.0f);
  EXPECT_EQ(ended, 1);
  Frames(2, 1.0f / 60.0f);
  EXPECT_EQ(ended, 2);
}

}  // namespace
