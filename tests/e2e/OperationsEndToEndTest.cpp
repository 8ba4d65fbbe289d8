/*
 * Checks the driver's `ops` listing against its `call` command: what is listed can be reached, and
 * a bad call is refused with an error that says what was wrong. Each test drives one process of
 * its own, started through the shared fixture, and later calls rely on the panels and balances
 * that earlier ones left.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "DriverGameTest.h"

using nlohmann::json;

namespace {

class OperationsEndToEndTest : public DriverGameTest {};

TEST_F(OperationsEndToEndTest, OpsListsEveryCallableOperationAndEachOneIsCallable) {
  DriverProcess game = Start();
  ASSERT_TRUE(game.started());
  json reply = game.Send(R"({"cmd":"ops"})");
  ASSERT_EQ(reply["ok"], true);
  ASSERT_TRUE(reply["operations"].is_array());
  std::set<std::string> listed;
  for (const json& op : reply["operations"]) {
    ASSERT_TRUE(op["name"].is_string() && op["target"].is_string() && op["params"].is_array() && op["out"].is_array())
        << op;
    // Target and name are joined by a dot, the form in which the lists below look them up.
    listed.insert(op["target"].get<std::string>() + "." + op["name"].get<std::string>());
  }
  for (const char* expected :
       {"TD_Manager.Play_ButtonClick", "TD_Manager.Get_Config_WheelReward", "TD_UIManager.GetSpriteAtlas",
        "TD_UIManager.Get_UIPanel", "TD_MenuPanel.UpdateAllContent", "TD_PopPanel_Reward.GrantedAmount",
        "TD_PopPanel_Gift.IsFirstGift"})
    EXPECT_TRUE(listed.count(expected)) << expected;
  // These must stay out of the listing, so offering one of them to the driver fails here.
  for (const char* left : {"TD_Manager.ShowRV", "TD_Manager.ShowIV", "TD_Manager.WaitForSeconds"})
    EXPECT_FALSE(listed.count(left)) << left;

  // The game panels, their pops and the two pointer handlers offer operations too.
  std::set<std::string> targets;
  for (const json& op : reply["operations"]) targets.insert(op["target"].get<std::string>());
  for (const char* target :
       {"TD_GamePanel_Slots", "btn_Spin", "TD_GamePanel_Scratch", "img_Mask", "TD_GamePanel_Dice", "TD_GamePanel_Wheel",
        "TD_PopPanel_DiceBuyEnergy", "TD_PopPanel_DiceSlots", "TD_PopPanel_OutWheel", "TD_PopPanel_OutWheel_f",
        "TD_PopPanel_Shop", "TD_PopPanel_Setting"})
    EXPECT_TRUE(targets.count(target)) << target;
  for (const char* left : {"TD_GamePanel_Slots.StartSpin", "TD_GamePanel_Dice.WaitMoveStep", "btn_Spin.Init"})
    EXPECT_FALSE(listed.count(left)) << left;

  // A listed operation with the wrong number of arguments (more than any
  // takes) is refused by its own name, so every listed name reaches a bound operation.
  for (const json& op : reply["operations"]) {
    // The target is sent along so that the call goes to the listed operation and not to a namesake
    // elsewhere. Many of these panels are not loaded yet, so the argument count has to be checked
    // before the target is looked for.
    json call = {
        {"cmd", "call"}, {"op", op["name"]}, {"target", op["target"]}, {"args", json::array({1, 2, 3, 4, 5, 6, 7})}};
    json refused = game.Send(call);
    EXPECT_EQ(refused["ok"], false) << call;
    EXPECT_NE(refused["error"].get<std::string>().find(op["name"].get<std::string>() + " takes"), std::string::npos)
        << refused;
  }
}

TEST_F(OperationsEndToEndTest, CallsReachPanelsByRootNameAndRefuseBadArgumentsWithoutChangingAnything) {
  DriverProcess game = Start();
  ASSERT_TRUE(game.started());
  // The first two numbers are 2^64-1 and 2^32-1. Both exceed the int32 maximum of 2147483647 and
  // would turn into -1 if cut to 32 bits. Arguments count from 1, so "argument 2 (bool)" is the 1
  // after "Dollar".
  const std::pair<const char*, const char*> refused[] = {
      {R"({"cmd":"call","op":"Add_Save_Gold","args":[18446744073709551615]})", "argument 1 (int32)"},
      {R"({"cmd":"call","op":"Add_Save_Gold","args":[4294967295]})", "argument 1 (int32)"},
      {R"({"cmd":"call","op":"Add_Save_Gld","args":[1]})", "did you mean 'Add_Save_Gold'?"},
      {R"({"cmd":"call","op":"Set_Save_TokenNum","args":["Dollar",1,5]})", "argument 2 (bool)"},
      {R"({"cmd":"call","op":"GrantedAmount","target":"TD_PopPanel_Reward"})", "TD_PopPanel_Reward is not loaded"},
      {R"({"cmd":"call","op":"Get_Save_Gold","target":7})", "\"target\""},
  };
  for (const auto& [line, error] : refused) {
    json reply = game.Send(line);
    EXPECT_EQ(reply["ok"], false) << line;
    EXPECT_NE(reply["error"].get<std::string>().find(error), std::string::npos) << reply;
  }
  // Neither oversized amount may have reached the balance.
  EXPECT_EQ(game.Send(R"({"cmd":"save","property":"Gold"})")["value"], 0);

  EXPECT_EQ(game.Send(R"({"cmd":"call","op":"Show_MostRewardPanel","args":["AdDouble","Gold",150,1]})")["ok"], true);
  EXPECT_EQ(game.Send(R"({"cmd":"until","top":"TD_PopPanel_Reward","seconds":2})")["ok"], true);
  // The same call was refused above while the panel was not loaded; now it returns the 150 passed
  // when the panel was opened.
  json amount = game.Send(R"({"cmd":"call","op":"GrantedAmount","target":"TD_PopPanel_Reward"})");
  EXPECT_EQ(amount["result"], 150) << amount;
  // A panel as a result comes back as its root name, the same string that `target` takes.
  json panel = game.Send(R"({"cmd":"call","op":"Get_UIPanel","target":"TD_UIManager","args":[11]})");
  EXPECT_EQ(panel["result"], "TD_PopPanel_Reward") << panel;
  // The return value arrives in "result" and the out parameters arrive in order in the "out"
  // array.
  json energy = game.Send(R"({"cmd":"call","op":"Get_OfflineDiceLifeAndNextRevertTime"})");
  EXPECT_EQ(energy["result"], 20) << energy;
  EXPECT_EQ(energy["out"], json::array({60})) << energy;
}

}  // namespace
