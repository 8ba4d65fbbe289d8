#include <gtest/gtest.h>

#include <filesystem>

#include "support/DriverProcess.h"
#include "support/PerTestDir.h"

using nlohmann::json;

namespace {

// A prize handed off, claimed by a tap with a video, flown to the menu and credited in the store.
TEST(RewardEndToEndTest, AClaimedPrizeIsPaidByVideoFlownAndStored) {
  std::filesystem::path dataDir = PerTestDir("reward-e2e");
  DriverProcess game({"play", "--headless", "--driver", "--data-dir", dataDir.string(), "--clock",
                      "2026-03-01T10:00:00", "--seed", "3", "--switch-port", "9"});
  ASSERT_TRUE(game.started());
  EXPECT_EQ(game.Send(R"({"cmd":"frames","n":5})")["ok"], true);
  // The out-wheel pop that opens at start-up is closed first, so the reward pop is the only one.
  EXPECT_EQ(game.Send(R"({"cmd":"call","op":"ClosePopPanelAsync","args":["OutWheelPanel"]})")["ok"], true);
  EXPECT_EQ(game.Send(R"({"cmd":"until","top":null,"seconds":2})")["ok"], true);
  EXPECT_EQ(game.Send(R"({"cmd":"call","op":"Show_MostRewardPanel","args":["AdDouble","Gold",150,1]})")["ok"], true);
  EXPECT_EQ(game.Send(R"({"cmd":"until","top":"TD_PopPanel_Reward","seconds":3})")["ok"], true);
  EXPECT_EQ(game.Send(R"({"cmd":"wait","seconds":0.5})")["ok"], true);
  EXPECT_EQ(game.Send(R"({"cmd":"get","name":"text_buttonText"})")["text"], "    Claim x2");

  json tap = game.Send(R"({"cmd":"tap","name":"btn_","under":"TD_PopPanel_Reward","strict":true})");
  ASSERT_EQ(tap["ok"], true) << tap.dump();
  EXPECT_EQ(game.Send(R"({"cmd":"until","top":null,"seconds":5})")["ok"], true);
  EXPECT_EQ(game.Send(R"({"cmd":"wait","seconds":3})")["ok"], true);

  EXPECT_EQ(game.Send(R"({"cmd":"save","property":"Gold"})")["value"], 300);
  json log = game.Send(R"({"cmd":"ad_log"})")["events"];
  bool rewarded = false;
  for (const json& e : log) rewarded = rewarded || e["kind"] == "rewarded_rewarded";
  EXPECT_TRUE(rewarded) << log.dump();
  int flights = 0;
  json sounds = game.Send(R"({"cmd":"sounds"})")["sounds"];
  for (const json& s : sounds) flights += s["clip"] == "TD_AudioClips/TD_AC_Fly";
  EXPECT_GT(flights, 0);

  // Credited in the store: a new launch reads it back.
  EXPECT_EQ(game.Send(R"({"cmd":"quit"})")["ok"], true);
  EXPECT_EQ(game.Wait(), 0);
  DriverProcess again({"play", "--headless", "--driver", "--data-dir", dataDir.string(), "--switch-port", "9"});
  EXPECT_EQ(again.Send(R"({"cmd":"save","property":"Gold"})")["value"], 300);
  std::filesystem::remove_all(dataDir);
}

}  // namespace
