#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../manager/GameWorldFixture.h"
#include "DrawsFixture.h"
#include "support/PerTestDir.h"
#include "Tandory/Save/TD_SaveManager.h"
#include "Tandory/UI/TD_PopAnimations.h"
#include "Tandory/UI/TD_UIBase.h"
#include "Tandory/UI/TD_UIManager.h"
#include "engine/assets/Resources.h"
#include "engine/gfx/Sprite.h"

namespace Tandory {
namespace {

using K = TD_PopRewardPanel_RewardType;
using UI::TD_UIManager;

// Stands in for the reward pops, which only need to open here.
class DrawsTestPop : public UI::TD_UIBase {
 public:
  engine::Routine OnEnter() override { co_await UI::TD_PopAnimations::InstantShow(*this); }
  engine::Routine OnExit() override { co_await UI::TD_PopAnimations::InstantHide(*this); }
  void OnPause() override {}
  void OnResume() override {}
};

// The hand-off through the manager of a launched game world, with stand-in pops.
class HandOffTest : public GameWorldFixture {
 protected:
  void SetUp() override { Launch(); }

  void BeforeLaunch(engine::World& world) override {
    // The registered name must equal the component type written into the prefab JSON below, since
    // that text is what links the prefab to this class.
    world.resources().components().RegisterPlain<DrawsTestPop>("DrawsTestPop");
    dir_ = PerTestDir("draws-test-pops");
    for (const char* name : {"TD_PopPanel_Reward", "TD_PopPanel_CashReward", "TD_PopPanel_Gift"}) {
      const std::filesystem::path file = dir_ / (std::string(name) + ".json");
      // The temporary stream is destroyed at the end of this statement, which flushes and closes
      // the file before Override is given its path.
      std::ofstream(file) << R"({"name":")" << name
                          << R"(","components":[{"type":"CanvasGroup"},{"type":"DrawsTestPop"}]})";
      world.resources().Override(std::string("TD_Prefabs/TD_PopPanels/") + name, file);
    }
  }

  // Frames until the pop queue is worked off; then the reward pops open, front last
  // (pops that the scene opens by itself are left out).
  std::vector<std::string> OpenPops() {
    // The limit of 120 frames turns a queue that never finishes into a failed comparison instead
    // of a hanging test.
    for (int i = 0; i < 120 && TD_UIManager::Instance->taskRoutineRunning(); ++i) Frames(1);
    std::vector<std::string> names;
    for (const std::string& name : TD_UIManager::Instance->PopStackNames()) {
      if (name == "TD_PopPanel_Reward" || name == "TD_PopPanel_CashReward" || name == "TD_PopPanel_Gift")
        names.push_back(name);
    }
    return names;
  }

  // Reads the fields of the manager, as these tests do not use the hand-off fields of
  // DrawsFixture.
  std::string HandOffText() {
    std::ostringstream text;
    text << Name(Manager().RewardType) << " " << Name(Manager().RewardPanelType) << " " << Manager().RewardNum << " x"
         << Manager().RewardMutiple;
    return text.str();
  }

  std::filesystem::path dir_;
};

TEST_F(HandOffTest, TheTwoHandOffsFillTheFieldsAndOpenTheirPop) {
  Manager().Show_MostRewardPanel(TD_RewardPanelType::AdDouble, TD_RewardType::Diamond, 3, 2.5f);
  EXPECT_EQ(HandOffText(), "Diamond AdDouble 3 x2.5");
  EXPECT_EQ(OpenPops(), std::vector<std::string>{"TD_PopPanel_Reward"});

  Manager().Show_CashRewardPanel(TD_RewardPanelType::FreeMutipleClaim, 125, 3.0f);
  EXPECT_EQ(HandOffText(), "Cash FreeMutipleClaim 125 x3");
  // The first pop is still open, so it stays in the list below the new one.
  EXPECT_EQ(OpenPops(), (std::vector<std::string>{"TD_PopPanel_Reward", "TD_PopPanel_CashReward"}));
}

TEST_F(HandOffTest, DicePrizesOpenTheirPopAndOtherKindsOpenNothing) {
  // Replaces the configuration of the launched manager before the first draw. The gold rate of 0
  // makes the gift certain to be cash, and ranges one wide fix the amounts at 150, 30 and 40.
  Manager().TD_Config = ConfigOf({
      {"TD_Dice_CashRange", {0}},
      {"TD_Dice_ExtraBonusConfigs",
       {{{"rangeIndex", 0},
         {"needTargetStep", 5},
         {"goldBonusRate", 0},
         {"cashBonusRate", 1},
         {"maxGoldBonus", 2},
         {"minGoldBonus", 1},
         {"maxCashBonus", 41},
         {"minCashBonus", 40}}}},
      {"TD_Dice_SpecialPropsConfigs",
       {{{"rangeIndex", 0},
         {"maxGoldReward", 151},
         {"minGoldReward", 150},
         {"maxCashReward", 31},
         {"minCashReward", 30},
         {"goldMutiple", {4}},
         {"cashMutiple", {2}}}}},
  });
  struct Case {
    K kind;
    std::string handOff;
    std::vector<std::string> pops;
  };
  // The rows share one world and depend on their order. The two ignored kinds come first, while
  // the fields still hold their defaults and no reward pop is open. Extra comes last and shows
  // AdRandom only because the Cash draw before it left that value; its gift pop opens even though
  // the prize is cash.
  const std::vector<Case> cases{
      {K::ExtraGold, "Gold AdClaim 1 x1", {}},
      {K::SignCash, "Gold AdClaim 1 x1", {}},
      {K::Gold, "Gold AdRandom 150 x4", {"TD_PopPanel_Reward"}},
      {K::Cash, "Cash AdRandom 30 x2", {"TD_PopPanel_Reward", "TD_PopPanel_CashReward"}},
      {K::Extra, "Cash AdRandom 40 x1", {"TD_PopPanel_Reward", "TD_PopPanel_CashReward", "TD_PopPanel_Gift"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Name(c.kind));
    Manager().Random_DiceOrExtraReward(c.kind);
    EXPECT_EQ(HandOffText(), c.handOff);
    EXPECT_EQ(OpenPops(), c.pops);
  }
}

TEST_F(HandOffTest, EveryRewardKindHasItsIconAndAsksTheAtlasOnce) {
  // Walking the enum entries makes a newly added reward kind fail here until it has a sprite of
  // the matching name.
  for (const auto& entry : EnumTraits<TD_RewardType>::entries) {
    SCOPED_TRACE(entry.name);
    const engine::Sprite* sprite = Manager().Get_RewardSprite(entry.value);
    // Has to be an ASSERT, because the next lines dereference the pointer.
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name, "TD_Sprite_Reward_" + std::string(entry.name));
    EXPECT_EQ(sprite->atlas, "TD_SpriteAltas/TD_PopPanel_Reward");
    EXPECT_EQ(Manager().Get_RewardSprite(entry.value), sprite);
  }
  for (const auto& line : world_->log().lines()) EXPECT_EQ(line.text.find("TD_RewardSprite"), std::string::npos);
}

TEST_F(HandOffTest, TheGamePanelBackgroundFollowsTheStoredIndex) {
  for (int32_t index = 0; index < 4; ++index) {
    SCOPED_TRACE(index);
    Save::TD_SaveManager::CurrentBgIndex(index);
    const engine::Sprite* bg = Manager().Get_GamePanelBg();
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->name, "TD_GamePanel_BG" + std::to_string(index));
    // The sprite is also kept in the manager's array at the stored index, and the second call
    // below must return that same pointer.
    EXPECT_EQ(Manager().TD_GamePanel_BG[static_cast<size_t>(index)], bg);
    EXPECT_EQ(Manager().Get_GamePanelBg(), bg);
  }
}

}  // namespace
}  // namespace Tandory
