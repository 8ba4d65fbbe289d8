/*
 * Drives a running game process with JSON commands and checks how its operations are listed,
 * called and refused. The tests go from the listing, to refusals made before an operation runs, to
 * refusals made by the operations themselves. Each test starts its own process, but the commands
 * within a test share that process's state, so their order matters: a panel has to be opened
 * before an operation on it can answer. Refusals are followed by a read of the save or the state,
 * to show that they left nothing behind.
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
    // These are assertions, not expectations, because the string reads below throw on a value of
    // another type.
    ASSERT_TRUE(op["name"].is_string() && op["target"].is_string() && op["params"].is_array() && op["out"].is_array())
        << op;
    // The target is part of the key because one name can occur on several targets, as Init does on
    // btn_Spin and items_0.
    listed.insert(op["target"].get<std::string>() + "." + op["name"].get<std::string>());
  }
  for (const char* expected :
       {"TD_Manager.Play_ButtonClick", "TD_Manager.Get_Config_WheelReward", "TD_UIManager.GetSpriteAtlas",
        "TD_UIManager.Get_UIPanel", "TD_MenuPanel.UpdateAllContent", "TD_PopPanel_Reward.GrantedAmount",
        "TD_PopPanel_Gift.IsFirstGift"})
    EXPECT_TRUE(listed.count(expected)) << expected;
  for (const char* left : {"TD_Manager.ShowRV", "TD_Manager.ShowIV", "TD_Manager.WaitForSeconds"})
    EXPECT_FALSE(listed.count(left)) << left;

  // The game panels, their pops and the two pointer handlers offer operations too.
  std::set<std::string> targets;
  // Only the target is kept here, so the next check passes as soon as a target offers one
  // operation, whichever it is.
  for (const json& op : reply["operations"]) targets.insert(op["target"].get<std::string>());
  for (const char* target :
       {"TD_GamePanel_Slots", "btn_Spin", "TD_GamePanel_Scratch", "img_Mask", "TD_GamePanel_Dice", "TD_GamePanel_Wheel",
        "TD_PopPanel_DiceBuyEnergy", "TD_PopPanel_DiceSlots", "TD_PopPanel_OutWheel", "TD_PopPanel_OutWheel_f",
        "TD_PopPanel_Shop", "TD_PopPanel_Setting"})
    EXPECT_TRUE(targets.count(target)) << target;
  for (const char* left : {"TD_GamePanel_Slots.StartSpin", "TD_GamePanel_Dice.WaitMoveStep", "btn_Spin.Init"})
    EXPECT_FALSE(listed.count(left)) << left;
  for (const char* part : {"TD_AudioManager.PlayOneShot", "TD_Pop_FlyReward.RandomSpawnPos", "img_Dice.RollEnd",
                           "items_3.RefreshProgress"})
    EXPECT_TRUE(listed.count(part)) << part;

  // What is left out is listed beside, each with its reason.
  ASSERT_TRUE(reply["leftOut"].is_array());
  std::set<std::string> leftOut;
  for (const json& op : reply["leftOut"]) {
    ASSERT_TRUE(op["target"].is_string() && op["name"].is_string() && op["reason"].is_string()) << op;
    leftOut.insert(op["target"].get<std::string>() + "." + op["name"].get<std::string>());
  }
  // The first three were checked above to be absent from the operations, so they must stand in
  // this list and not in both.
  for (const char* left : {"TD_Manager.ShowRV", "TD_GamePanel_Slots.StartSpin", "btn_Spin.Init", "items_0.Init"})
    EXPECT_TRUE(leftOut.count(left)) << left;

  // A listed operation with the wrong number of arguments (more than any
  // takes) is refused by its own name, so every listed name reaches a bound operation.
  for (const json& op : reply["operations"]) {
    // Most of these panels have not been opened in this game, so the argument count has to be
    // checked before the target is looked up. GrantedAmount shows the order: with seven arguments
    // it must answer "takes", while in the next test, with none, it answers that its panel is not
    // loaded.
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
  // Each pair is a command and a part of the error it must give. 4294967295 is 2^32 - 1 and would
  // turn into -1 if it were cut to 32 bits instead of refused. Arguments are counted from 1, so in
  // ["Dollar",1,5] the number 1 is argument 2, and it is not taken for a bool.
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
  // Still 0 after the refused Add_Save_Gold calls, so neither added a wrapped or clamped amount.
  EXPECT_EQ(game.Send(R"({"cmd":"save","property":"Gold"})")["value"], 0);

  EXPECT_EQ(game.Send(R"({"cmd":"call","op":"Show_MostRewardPanel","args":["AdDouble","Gold",150,1]})")["ok"], true);
  // GrantedAmount is refused while its panel is not loaded, so the test waits for the pop to be on
  // top before asking.
  EXPECT_EQ(game.Send(R"({"cmd":"until","top":"TD_PopPanel_Reward","seconds":2})")["ok"], true);
  json amount = game.Send(R"({"cmd":"call","op":"GrantedAmount","target":"TD_PopPanel_Reward"})");
  EXPECT_EQ(amount["result"], 150) << amount;
  // A panel comes back as its root name, the same string a call takes as its target.
  json panel = game.Send(R"({"cmd":"call","op":"Get_UIPanel","target":"TD_UIManager","args":[11]})");
  EXPECT_EQ(panel["result"], "TD_PopPanel_Reward") << panel;
  // The return value arrives in "result" and the out parameters, in order, in "out"; the caller
  // passes no arguments for them.
  json energy = game.Send(R"({"cmd":"call","op":"Get_OfflineDiceLifeAndNextRevertTime"})");
  EXPECT_EQ(energy["result"], 20) << energy;
  EXPECT_EQ(energy["out"], json::array({60})) << energy;
}

// An index or a count out of range is refused by the operation itself: one line
// in the log, ok:false with that line, nothing changed, and the game goes on.
TEST_F(OperationsEndToEndTest, OutOfRangeIndicesAndCountsAreRefusedWithOneLine) {
  DriverProcess game = Start();
  ASSERT_TRUE(game.started());
  // The panels are opened first so that the calls below get past the "not loaded" refusal and
  // reach the operations' own range checks.
  for (const char* panel : {"DicePanel", "ScratchPanel", "WheelPanel"})
    ASSERT_EQ(game.Send(json{{"cmd", "call"}, {"op", "ShowGamePanel"}, {"args", {panel}}})["ok"], true) << panel;
  ASSERT_EQ(game.Send(R"({"cmd":"call","op":"ShowPopPanel","args":["ShopPanel"]})")["ok"], true);
  ASSERT_EQ(game.Send(R"({"cmd":"frames","n":30})")["ok"], true);
  struct Case {
    const char* target;
    const char* op;
    // A braced value such as {-1} builds a JSON array of one element, which is the form "args"
    // needs.
    json args;
    const char* line;
  };
  // The lowest int is written -2147483647 - 1 because 2147483648 alone does not fit an int. In
  // {23, 60, 0} only the minute is out of range, by one.
  const Case cases[] = {
      {"TD_GamePanel_Dice", "BrickPosition", {-1}, "BrickPosition Error : index -1 is out of range"},
      {"TD_GamePanel_Dice", "BrickPosition", {-2147483647 - 1}, "BrickPosition Error : index -2147483648"},
      {"TD_GamePanel_Scratch", "GetTargetSprite", {10}, "TargetSprite Error : index 10 is out of range"},
      {"TD_GamePanel_Scratch", "GetNormalSprite", {-1}, "NormalSprite Error : index -1 is out of range"},
      {"TD_GamePanel_Wheel", "SecondsToMidnight", {-2147483647 - 1, 0, 0}, "SecondsToMidnight Error"},
      {"TD_GamePanel_Wheel", "SecondsToMidnight", {23, 60, 0}, "SecondsToMidnight Error"},
      {"TD_PopPanel_Shop", "OnGetButtonClick", {5}, "Redeem TD_PopPanel_Shop Error : index is out of range."},
      {"TD_PopPanel_Shop", "RefreshText", {-1}, "Refresh TD_PopPanel_Shop Error : index is out of range."},
      {"TD_UIManager", "Get_UIPanel", {14}, "Get TD_UIPanel Error : panel has not show."},
      {"TD_UIManager", "Get_UIPanel", {-1}, "Get TD_UIPanel Error : panel has not show."},
      {"TD_UIManager", "GetSpriteAtlas", {18}, "Get TD_SpriteAtlas-18 Error : SAPathDic content is null or empty."},
  };
  const json before = game.Send(R"({"cmd":"state"})");
  for (const Case& c : cases) {
    const json call = {{"cmd", "call"}, {"target", c.target}, {"op", c.op}, {"args", c.args}};
    // The number of the newest log line marks the place before the call; asking for lines since it
    // returns only later ones, so the count below belongs to this call alone.
    const int64_t from = game.Send(R"({"cmd":"log","since":0})")["lines"].back()["n"].get<int64_t>();
    const json reply = game.Send(call);
    EXPECT_EQ(reply["ok"], false) << call << " -> " << reply;
    EXPECT_NE(reply.value("error", "").find(c.line), std::string::npos) << call << " -> " << reply;
    const json lines = game.Send(json{{"cmd", "log"}, {"since", from}})["lines"];
    ASSERT_EQ(lines.size(), 1u) << call << " logged " << lines;
    // The error must equal the whole logged line, while the check above looks only for a part of
    // it.
    EXPECT_EQ(lines[0]["text"], reply.value("error", "")) << call;
  }
  // One comparison covers all the cases: a change left by one of them would show here, though not
  // which one made it.
  EXPECT_EQ(game.Send(R"({"cmd":"state"})"), before);
  // In range they still answer.
  EXPECT_EQ(game.Send(R"({"cmd":"call","target":"TD_GamePanel_Dice","op":"BrickPosition","args":[26]})")["result"],
            game.Send(R"({"cmd":"call","target":"TD_GamePanel_Dice","op":"BrickPosition","args":[0]})")["result"]);
  // 59 and not 60: the distance from 23:59:00 to 23:59:59.
  EXPECT_EQ(
      game.Send(R"({"cmd":"call","target":"TD_GamePanel_Wheel","op":"SecondsToMidnight","args":[23,59,0]})")["result"],
      59);
  // A panel that is not loaded is no error here: index 10 gives ok with a null result, whereas 14
  // and -1 are refused above.
  const json notLoaded = game.Send(R"({"cmd":"call","op":"Get_UIPanel","args":[10]})");
  EXPECT_EQ(notLoaded["ok"], true) << notLoaded;
  EXPECT_EQ(notLoaded["result"], nullptr);
}

}  // namespace
