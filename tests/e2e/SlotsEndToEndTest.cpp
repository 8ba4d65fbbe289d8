#include <gtest/gtest.h>

#include <string>

#include "DriverGameTest.h"

using nlohmann::json;

namespace {

class SlotsEndToEndTest : public DriverGameTest {
 protected:
  json Ok(DriverProcess& game, const std::string& command) {
    json reply = game.Send(command);
    EXPECT_EQ(reply["ok"], true) << command << " -> " << reply.dump();
    return reply;
  }
  json Get(DriverProcess& game, const std::string& name) {
    return Ok(game, R"({"cmd":"get","name":")" + name + R"(","under":"TD_GamePanel_Slots"})");
  }
  static double ReelOffsetY(const json& reel) { return reel["material"]["offsets"]["_MainTex"][1]; }
  int RewardedRequests(DriverProcess& game, const std::string& description) {
    int n = 0;
    const json log = Ok(game, R"({"cmd":"ad_log"})");
    for (const json& e : log["events"]) n += e["kind"] == "rewarded_request" && e["description"] == description;
    return n;
  }
};

// The player's way through the driver: into the layer, the machine from the
// strip, a paid spin whose prize is doubled by a video, then the fifth spin
// that locks the machine and the video that unlocks it.
TEST_F(SlotsEndToEndTest, OpenSpinWinAndUnlockThroughTheDriver) {
  DriverProcess game = Start();
  ASSERT_TRUE(game.started());
  Ok(game, R"({"cmd":"frames","n":5})");
  // The out-wheel pop that opens at start-up is closed first, as a player closes it.
  Ok(game, R"({"cmd":"call","op":"ClosePopPanelAsync","args":["OutWheelPanel"]})");
  Ok(game, R"({"cmd":"until","top":null,"seconds":2})");
  Ok(game, R"({"cmd":"wait","seconds":1})");  // its exit animation
  Ok(game, R"({"cmd":"save","property":"Gold","set":1000})");
  // The slots entry leads into the layer; the strip's slots button opens the machine.
  Ok(game, R"({"cmd":"tap","name":"btn_SlotsOut","strict":true})");
  Ok(game, R"({"cmd":"wait","seconds":1})");
  Ok(game, R"({"cmd":"tap","name":"btn_Slots","strict":true})");
  Ok(game, R"({"cmd":"frames","n":2})");
  EXPECT_EQ(Ok(game, R"({"cmd":"state"})")["currentGamePanel"], "TD_GamePanel_Slots");
  EXPECT_EQ(Get(game, "img_L")["material"]["offsets"]["_MainTex"], json::array({0.0, 0.94}));
  EXPECT_EQ(Get(game, "img_ButtonText")["sprite"], "TD_Sprite_Slots_Spin");

  Ok(game, R"({"cmd":"tap","name":"btn_Spin","under":"TD_GamePanel_Slots","strict":true})");
  EXPECT_EQ(Ok(game, R"({"cmd":"state"})")["canChangeGame"], false);
  EXPECT_EQ(Ok(game, R"({"cmd":"save","property":"Gold"})")["value"], 0);
  // With this seed the first spin wins gold.
  Ok(game, R"({"cmd":"until","top":"TD_PopPanel_Reward","seconds":5})");
  json state = Ok(game, R"({"cmd":"state"})");
  EXPECT_EQ(state["RewardType"], "Gold");
  EXPECT_EQ(state["RewardPanelType"], "AdDouble");
  const int prize = state["RewardNum"];
  EXPECT_GT(prize, 0);
  EXPECT_EQ(prize % 10, 0);
  const double win = ReelOffsetY(Get(game, "img_L"));
  EXPECT_EQ(ReelOffsetY(Get(game, "img_M")), win);
  EXPECT_EQ(ReelOffsetY(Get(game, "img_R")), win);
  Ok(game, R"({"cmd":"wait","seconds":0.5})");
  Ok(game, R"({"cmd":"tap","name":"btn_","under":"TD_PopPanel_Reward","strict":true})");
  Ok(game, R"({"cmd":"until","top":null,"seconds":5})");
  Ok(game, R"({"cmd":"wait","seconds":3})");
  EXPECT_EQ(Ok(game, R"({"cmd":"save","property":"Gold"})")["value"], 2 * prize);
  bool reelSound = false;
  const json sounds = Ok(game, R"({"cmd":"sounds"})");
  for (const json& s : sounds["sounds"])
    reelSound = reelSound || (s["clip"] == "TD_AudioClips/TD_AC_SpinSlots" && s["loop"] == true);
  EXPECT_TRUE(reelSound);

  // The fifth spin runs in full and locks the machine when it ends.
  Ok(game, R"({"cmd":"save","property":"SlotsTotalPlayTimes","set":4})");
  Ok(game, R"({"cmd":"save","property":"Gold","set":5000})");
  Ok(game, R"({"cmd":"frames","n":1})");
  Ok(game, R"({"cmd":"tap","name":"btn_Spin","under":"TD_GamePanel_Slots","strict":true})");
  Ok(game,
     R"({"cmd":"until","name":"go_lock","under":"TD_GamePanel_Slots","property":"activeSelf","equals":true,"seconds":5})");
  EXPECT_EQ(Get(game, "text_Locktime")["text"], "Unlock after 00:59:59");
  EXPECT_EQ(Get(game, "img_ButtonText")["sprite"], "TD_Sprite_Slots_Speedup");
  EXPECT_EQ(Ok(game, R"({"cmd":"save","property":"SlotsLockPlayTimeIndex"})")["value"], 5);
  for (int i = 0; i < 5 && !Ok(game, R"({"cmd":"state"})")["popStack"].empty(); ++i) {
    Ok(game, R"({"cmd":"call","op":"CloseTopPopPanelAsync","args":[]})");
    Ok(game, R"({"cmd":"wait","seconds":3})");
  }
  Ok(game, R"({"cmd":"tap","name":"btn_Spin","under":"TD_GamePanel_Slots","strict":true})");
  EXPECT_EQ(RewardedRequests(game, "slots unlock"), 1);
  Ok(game,
     R"({"cmd":"until","name":"go_lock","under":"TD_GamePanel_Slots","property":"activeSelf","equals":false,"seconds":3})");
  EXPECT_EQ(Get(game, "img_ButtonText")["sprite"], "TD_Sprite_Slots_Spin");
  EXPECT_EQ(Ok(game, R"({"cmd":"quit"})")["ok"], true);
  EXPECT_EQ(game.Wait(), 0);
}

}  // namespace
