/*
 * Drives the real game as a headless child process over JSON commands and checks that the settings
 * switches and a shop trade show up in the interface, the saved values and, for the switches, the
 * host. Each test gets its own process and data directory, and its body starts only once the pop
 * stack is empty. Commands go through Send, while Tap adds the check that a button was really hit.
 * Later steps build on earlier ones, so the order within a test matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/DriverProcess.h"
#include "support/PerTestDir.h"

using nlohmann::json;

namespace {

class ShopSettingEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dataDir_ = PerTestDir("shop-setting-e2e");
    game_ = std::make_unique<DriverProcess>(std::vector<std::string>{
        "play", "--headless", "--driver", "--data-dir", dataDir_.string(), "--clock", "2026-03-01T10:00:00", "--seed",
        "3", "--switch-port", "9", "--attribution-port", "9"});
    ASSERT_TRUE(game_->started());
    ASSERT_EQ(Send(R"({"cmd":"frames","n":5})")["ok"], true);
    // Whatever opened at start-up is closed, so the menu is in front.
    for (int i = 0; i < 5 && !Send(R"({"cmd":"state"})")["popStack"].empty(); ++i) {
      // One pop is closed per pass, with a second to settle before the stack is read again. Five
      // passes bound the loop, and the assertion after it stops the test if a pop is still open.
      Send(R"({"cmd":"call","op":"CloseTopPopPanelAsync","args":[]})");
      Send(R"({"cmd":"wait","seconds":1})");
    }
    ASSERT_TRUE(Send(R"({"cmd":"state"})")["popStack"].empty());
  }
  void TearDown() override {
    // TearDown also runs after a failed assertion in SetUp, so the process may not exist here.
    if (game_) {
      Send(R"({"cmd":"quit"})");
      // The process must have ended before its data directory is deleted.
      game_->Wait();
    }
    std::filesystem::remove_all(dataDir_);
  }

  json Send(const std::string& line) { return game_->Send(line); }
  // A tap that must reach the widget's button.
  void Tap(const std::string& name, const std::string& under) {
    // Both names are spliced into the JSON unescaped, so they must not contain quotes or
    // backslashes.
    const json reply = Send(R"({"cmd":"tap","name":")" + name + R"(","under":")" + under + R"(","strict":true})");
    ASSERT_EQ(reply["ok"], true) << name << ": " << reply.dump();
  }

  std::filesystem::path dataDir_;
  std::unique_ptr<DriverProcess> game_;
};

// The menu's settings button, the sound and music switches on both sides, and the host's report of them.
TEST_F(ShopSettingEndToEndTest, TheSettingsSwitchesReachTheLayerAndTheHost) {
  Tap("btn_Back", "TD_MenuPanel");
  ASSERT_EQ(Send(R"({"cmd":"until","top":"TD_PopPanel_Setting","seconds":2})")["ok"], true);
  // Being on top and being interactable are awaited separately, so the first tap comes only after
  // both hold.
  ASSERT_EQ(
      Send(R"({"cmd":"until","name":"TD_PopPanel_Setting","property":"interactable","equals":true,"seconds":2})")["ok"],
      true);

  Tap("btn_Sound", "TD_PopPanel_Setting");
  json host = Send(R"({"cmd":"host","action":"none"})");
  EXPECT_EQ(host["soundOn"], false) << host.dump();
  EXPECT_EQ(host["musicOn"], true);
  EXPECT_EQ(Send(R"({"cmd":"save","property":"SoundOn"})")["value"], false);
  EXPECT_EQ(Send(R"({"cmd":"get","name":"img_SoundSwitch"})")["sprite"], "TD_Sprite_Setting_SwitchOff");

  Tap("btn_Music", "TD_PopPanel_Setting");
  host = Send(R"({"cmd":"host","action":"none"})");
  // Sound is checked again to show that the music tap left it off.
  EXPECT_EQ(host["soundOn"], false);
  EXPECT_EQ(host["musicOn"], false);
  EXPECT_EQ(Send(R"({"cmd":"save","property":"MusicOn"})")["value"], false);

  Tap("btn_Close", "TD_PopPanel_Setting");
  EXPECT_EQ(Send(R"({"cmd":"until","top":null,"seconds":2})")["ok"], true);
}

// The red-diamond counter opens the shop; a get button trades the row and the back button leaves.
TEST_F(ShopSettingEndToEndTest, TheShopTradesARowForRedDiamonds) {
  // The balance exceeds the row's 30000 price by 1000, so a correct trade leaves a remainder
  // distinct from zero.
  ASSERT_EQ(Send(R"({"cmd":"store_set","key":"TD_CurrentDiamond","int":31000})")["ok"], true);
  Tap("btn_RD", "TD_MenuPanel");
  ASSERT_EQ(Send(R"({"cmd":"until","top":"TD_PopPanel_Shop","seconds":2})")["ok"], true);
  Send(R"({"cmd":"frames","n":2})");
  EXPECT_EQ(Send(R"({"cmd":"get","name":"text_progress","under":"items_0"})")["text"],
            "<color=#FF780E>31000</color>/30000");

  Tap("items_button_0", "TD_PopPanel_Shop");
  // 31000 - 30000 = 1000 must agree in the save property, the stored key and the visible counter.
  EXPECT_EQ(Send(R"({"cmd":"save","property":"RedDiamond"})")["value"], 1000);
  EXPECT_EQ(Send(R"({"cmd":"store_get","key":"TD_CurrentDiamond"})")["value"], 1000);
  EXPECT_EQ(Send(R"({"cmd":"get","name":"text_RDNum"})")["text"], "1000");
  EXPECT_EQ(Send(R"({"cmd":"get","name":"items_button_0"})")["activeSelf"], false);

  Tap("btn_back", "TD_PopPanel_Shop");
  EXPECT_EQ(Send(R"({"cmd":"until","top":null,"seconds":2})")["ok"], true);
}

}  // namespace
