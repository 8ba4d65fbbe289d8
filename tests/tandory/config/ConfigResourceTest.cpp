// Loading the configuration as a resource of a world: the manager's path. Every
// problem reaches the world's log as one error line; only a broken shape withholds
// the config.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "Tandory/TD_ConfigReader.h"
#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace {

using Tandory::GameConfig::TD_ConfigReader;

// The macro has to name the folder above TD_ConfigAssets, because both the resource root and the
// path ServeEdited reads are built from it.
const std::filesystem::path kAssets = std::filesystem::path(TANDORY_ASSETS);

// gtest builds a new fixture for each test, so every test has its own world, log and override, and
// the error counts start from nothing.
class ConfigResource : public testing::Test {
 protected:
  void SetUp() override {
    world_.log().SetEcho(false);
    world_.resources().SetRoot(kAssets);
    // The running test's name is part of the file name, so two tests of this fixture never write
    // the same temporary file.
    file_ =
        std::filesystem::temp_directory_path() /
        ("td_config_resource_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + ".json");
  }
  // Tests that never call ServeEdited have no file here; std::filesystem::remove then just returns
  // false instead of throwing.
  void TearDown() override { std::filesystem::remove(file_); }

  // Serves "TD_ConfigAssets/TD_Config" from the shipped asset after `edit`.
  template <typename Edit>
  void ServeEdited(Edit edit) {
    std::ifstream in(kAssets / "TD_ConfigAssets/TD_Config.json");
    nlohmann::json doc = nlohmann::json::parse(in);
    edit(doc);
    // The stream is a temporary that closes at the end of this statement, so the whole text is on
    // disk before a load can read it.
    std::ofstream(file_) << doc.dump();
    world_.resources().Override("TD_ConfigAssets/TD_Config", file_);
  }

  int ErrorLines() {
    int count = 0;
    // The comparison gives 1 for an error line and 0 for another level, so the sum is the number
    // of error lines.
    for (const auto& line : world_.log().lines()) count += line.level == engine::Log::Level::Error;
    return count;
  }

  engine::World world_;
  std::filesystem::path file_;
};

TEST_F(ConfigResource, ShippedAssetLoadsSilently) {
  // LoadResource takes no world, so the scope object is held in a variable until the end of the
  // test.
  auto scope = world_.Enter();
  auto config = TD_ConfigReader::LoadResource("TD_ConfigAssets/TD_Config");
  ASSERT_TRUE(config.has_value());
  EXPECT_EQ(config->TD_Slots_Configs.size(), 10u);
  EXPECT_EQ(config->TD_Wheel_Configs.size(), 12u);
  EXPECT_EQ(ErrorLines(), 0);
}

TEST_F(ConfigResource, RuleBreakIsLoggedAndTheConfigStillLoads) {
  // RedDiamond is a proper name of the wheel's reward enumeration, so the document keeps its shape
  // and only the rule is broken.
  ServeEdited([](nlohmann::json& d) { d["TD_Wheel_Configs"][0]["rewardType"] = "RedDiamond"; });
  auto scope = world_.Enter();
  auto config = TD_ConfigReader::LoadResource("TD_ConfigAssets/TD_Config");
  EXPECT_TRUE(config.has_value());
  EXPECT_TRUE(
      world_.log().Contains(engine::Log::Level::Error, "Load TD_Config Error : " + file_.string() +
                                                           ": $.TD_Wheel_Configs[0].rewardType: the wheel game pays no "
                                                           "RedDiamond sector; only the out-wheel does"));
  EXPECT_EQ(ErrorLines(), 1);
}

TEST_F(ConfigResource, ShapeBreakIsLoggedAndNoConfigComesBack) {
  // 2.5 is still valid JSON, but a weight must be whole, so this counts as a broken shape and
  // withholds the config.
  ServeEdited([](nlohmann::json& d) { d["TD_Slots_Configs"][3]["weight"] = 2.5; });
  auto scope = world_.Enter();
  EXPECT_FALSE(TD_ConfigReader::LoadResource("TD_ConfigAssets/TD_Config").has_value());
  EXPECT_TRUE(world_.log().Contains(engine::Log::Level::Error,
                                    "Load TD_Config Error : " + file_.string() +
                                        ": $.TD_Slots_Configs[3].weight: must be a whole number, found 2.5"));
}

TEST_F(ConfigResource, MissingAssetGivesNoConfig) {
  auto scope = world_.Enter();
  EXPECT_FALSE(TD_ConfigReader::LoadResource("TD_ConfigAssets/TD_NoSuchConfig").has_value());
  // Only the presence of an error is fixed here; the number of lines for a missing asset is left
  // open.
  EXPECT_GE(ErrorLines(), 1);
}

}  // namespace
