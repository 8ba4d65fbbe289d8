// The layer's side of the driver's calls: enumerations by name, positions,
// scene objects and atlases as names, panel targets, and which operations the
// table offers.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "LayerWorld.h"
#include "Tandory/TD_Manager.h"
#include "Tandory/TD_Slots_RewardType.h"
#include "Tandory/UI/TD_UIManager.h"
#include "app/LayerOperations.h"
#include "app/LayerValues.h"
#include "engine/driver/DriverError.h"

namespace {

using nlohmann::json;

// Each test gets a newly launched world and a table bound to it, so balances and open panels do
// not carry over from one test to the next.
class LayerCallTest : public ::testing::Test {
 protected:
  // Packs the reply into one object, so a test can pick "result" or "out", or compare two whole
  // replies with ==. A DriverError is not caught here and fails the test.
  json Call(std::string_view name, json args, std::string_view target = {}) {
    engine::OperationReply reply = operations.Call(target, name, args);
    return {{"result", reply.result}, {"out", reply.out}};
  }
  // Gives the text of the refusal. A call that goes through yields "(no error)", which then shows
  // up in the failed comparison. Exceptions of other types pass through.
  std::string ErrorOf(std::string_view name, json args, std::string_view target = {}) {
    try {
      operations.Call(target, name, args);
    } catch (const engine::DriverError& e) {
      return e.what();
    }
    return "(no error)";
  }

  // Has to stay above operations, which is built from w.world() and, by the reverse order of
  // destruction, is gone before the world is.
  LayerWorld w;
  app::LayerOperations operations{w.world()};
};

TEST_F(LayerCallTest, EnumerationsGoInByTheirExactNamesAndComeBackAsNames) {
  Call("Set_Save_TokenNum", {"Dollar", false, 250});
  EXPECT_EQ(Call("Get_Save_TokenNum", {"Dollar", false})["result"], 250);
  // Reads past the driver, to show that the call changed the game's own balance. The 250 is in
  // hundredths: the shop getter in the next line writes it as "2.50".
  EXPECT_EQ(Tandory::TD_Manager::Instance->Get_Save_TokenNum(TD_Shop_ItemType::Dollar, false), 250);
  EXPECT_EQ(Call("Get_Save_ShopItems", {"Dollar"})["result"], "2.50");

  // A wrong case, a missing letter, a name the enumeration lacks and a number: each is refused,
  // and the near misses are answered with a suggestion. Only the first and the last row check the
  // part that tells which argument was at fault.
  const std::pair<json, const char*> refused[] = {
      {{"dollar", false}, "argument 1 (TD_Shop_ItemType): unknown TD_Shop_ItemType 'dollar'; did you mean 'Dollar'?"},
      {{"Dolar", false}, "did you mean 'Dollar'?"},
      {{"Banana", false}, "unknown TD_Shop_ItemType 'Banana'"},
      {{1, false}, "argument 1 (TD_Shop_ItemType): must be a TD_Shop_ItemType name, found 1"},
  };
  for (const auto& [args, error] : refused)
    EXPECT_NE(ErrorOf("Get_Save_TokenNum", args).find(error), std::string::npos) << ErrorOf("Get_Save_TokenNum", args);

  // A value the enumeration does not name comes back as its number.
  EXPECT_EQ(engine::DriverValue<Tandory::GameConfig::TD_Slots_RewardType>::ToJson(
                static_cast<Tandory::GameConfig::TD_Slots_RewardType>(99)),
            "99");
}

TEST_F(LayerCallTest, OutParametersAndTablesComeBackInTheirShapes) {
  json draw = Call("Get_Config_WheelReward", {false});
  ASSERT_TRUE(draw["result"].is_array());
  // There is one out parameter and it is itself a list, so "out" holds one entry, which has an
  // amount for each kind in the result.
  ASSERT_EQ(draw["out"].size(), 1u);
  EXPECT_EQ(draw["out"][0].size(), draw["result"].size());
  for (const json& kind : draw["result"]) EXPECT_TRUE(kind.is_string()) << kind;

  json bricks = Call("Get_Config_DiceBrick", json::array())["result"];
  ASSERT_TRUE(bricks.is_object());
  ASSERT_FALSE(bricks.empty());
  for (const auto& [kind, row] : bricks.items()) {
    EXPECT_TRUE(row.contains("weight") && row.contains("maxCanGetValue")) << kind;
  }
}

TEST_F(LayerCallTest, SceneObjectsAndAtlasesAnswerWithTheirNamesOrNull) {
  w.Frames(2);  // the menu opens at the first frame
  EXPECT_EQ(Call("GetMenuSpriteAtlas", json::array())["result"], "TD_SpriteAltas/TD_MenuPanel");
  EXPECT_EQ(Call("Get_UIPanel", {11})["result"], nullptr);  // no reward pop yet
  // The same index, 11, is asked before and after this call: first it answers null, then the name
  // of the panel's root object.
  EXPECT_TRUE(Call("ShowPopPanel", {"MostRewardPanel"})["result"]);
  EXPECT_EQ(Call("Get_UIPanel", {11})["result"], "TD_PopPanel_Reward");
  EXPECT_TRUE(Call("Get_RewardSprite", {"Gold"})["result"].is_string());
  EXPECT_NE(
      ErrorOf("GetFlyTargetPos", {"NoSuchTarget"}, "TD_MenuPanel").find("unknown TD_MenuFlyTarget 'NoSuchTarget'"),
      std::string::npos);
}

TEST_F(LayerCallTest, PanelTargetsAreFoundByRootNameOnlyWhileLoaded) {
  // A target the table knows but whose panel is not loaded gets another message than a misspelled
  // one, so a caller can tell "too early" from "wrong name".
  EXPECT_EQ(ErrorOf("GrantedAmount", json::array(), "TD_PopPanel_Reward"),
            "the panel TD_PopPanel_Reward is not loaded");
  EXPECT_EQ(ErrorOf("GrantedAmount", json::array(), "TD_PopPanel_Rewrad"),
            "unknown target 'TD_PopPanel_Rewrad'; did you mean 'TD_PopPanel_Reward'?");
  // rfind with position 0 tests whether the message starts with this text; what follows is left
  // open.
  EXPECT_EQ(ErrorOf("GrantedAmount", json::array()).rfind("unknown operation 'GrantedAmount'", 0), 0u);
  // Without a target only the managers are searched, but the message points to the panel that has
  // the operation.
  EXPECT_NE(ErrorOf("OnGiveup", json::array()).find("; target TD_PopPanel_CashReward has it"), std::string::npos);
  Call("Show_MostRewardPanel", {"AdDouble", "Gold", 150, 2});
  // One second of frames gives the pop time to load and open; before that the target would still
  // be refused as not loaded. The amount then read is 150 times 2, which is 300.
  w.Frames(60);
  EXPECT_EQ(Call("GrantedAmount", json::array(), "TD_PopPanel_Reward")["result"], 300);
  // A position goes in as [x, y, z] and comes back the same way.
  json position = Call("GetFlyTargetPos", {"Cash"}, "TD_MenuPanel")["result"];
  ASSERT_TRUE(position.is_array());
  EXPECT_EQ(position.size(), 3u);
  EXPECT_NE(ErrorOf("FlyToTarget", {json::array({1, 2}), "Cash", 1}, "TD_MenuPanel").find("must be [x, y, z]"),
            std::string::npos);
  // The managers answer by name alone or with their class name as target.
  EXPECT_EQ(Call("Get_Save_Gold", json::array(), "TD_Manager"), Call("Get_Save_Gold", json::array()));
  EXPECT_EQ(Call("queuedTaskCount", json::array(), "TD_UIManager"), Call("queuedTaskCount", json::array()));
  // An operation that exists elsewhere is still refused when the given target is the wrong
  // manager.
  EXPECT_NE(ErrorOf("Get_Save_Gold", json::array(), "TD_UIManager").find("(target TD_UIManager)"), std::string::npos);
}

TEST_F(LayerCallTest, TheTableOffersTheManagersStaticsButNoCallbacksOrRoutines) {
  // Looks only at the table, so it answers for panels that have not been loaded as well.
  auto bound = [this](std::string_view target, std::string_view name) {
    return operations.table().Find(target, name) != nullptr;
  };
  for (const char* name : {"Play_ButtonClick", "Play_SpinDice", "Play_SpinSlots", "Play_FlyOver", "Get_CashShowText"})
    EXPECT_TRUE(bound("TD_Manager", name)) << name;
  for (const char* name : {"GetSpriteAtlas", "GetMenuSpriteAtlas", "ShowPopPanel", "ClosePopPanel", "Get_UIPanel"})
    EXPECT_TRUE(bound("TD_UIManager", name)) << name;
  // Functions that take callbacks, run as routines or serve the object's own set-up must not be
  // callable by name.
  for (const char* name : {"ShowRV", "ShowIV", "WaitForSeconds", "BindFields"}) EXPECT_FALSE(bound("TD_Manager", name));
  for (const char* name : {"OnEnter", "OnExit", "AutoHideOrShowMenu", "ExpandTarget"})
    EXPECT_FALSE(bound("TD_MenuPanel", name)) << name;
  // The statics answer without their object.
  EXPECT_EQ(Call("Get_CashShowText", {5})["result"], "0.05");
  // 119.5 seconds lose their fraction: 119 is 1 minute and 59 seconds.
  EXPECT_EQ(Call("WheelTimeText", {119.5}, "TD_MenuPanel")["result"], "01:59");

  const engine::OperationTable::Entry* draw = operations.table().Find("TD_Manager", "Random_DiceSlotsReward");
  ASSERT_NE(draw, nullptr);
  // Both parameters of this function are references it writes to, so they are listed under out and
  // a caller passes no arguments.
  EXPECT_TRUE(draw->signature.params.empty());
  EXPECT_EQ(draw->signature.out, std::vector<std::string>({"bool", "float"}));
  const engine::OperationTable::Entry* show = operations.table().Find("TD_Manager", "Show_MostRewardPanel");
  ASSERT_NE(show, nullptr);
  // The order of the types is the order in which a caller has to give the arguments.
  EXPECT_EQ(show->signature.params,
            std::vector<std::string>({"TD_RewardPanelType", "TD_RewardType", "int32", "float"}));
}

TEST_F(LayerCallTest, PointerEventsGoInAsTheirPlacesAndFixedListsComeBackWhole) {
  // The arguments are read before the panel is looked for: the scratch panel is not loaded.
  const std::pair<json, const char*> refused[] = {
      {json::array({1, 2}), "argument 1 (pointerEvent): must be {\"position\": [x, y], ...}, found "},
      {{{"positon", {1, 2}}}, "unknown pointer event field 'positon'; did you mean 'position'?"},
      {{{"position", {1, 2, 3}}}, "must be [x, y], found "},
  };
  // The event is wrapped in an array of its own, because the first case is an array itself and
  // would otherwise be read as two arguments.
  for (const auto& [event, error] : refused) {
    const std::string message = ErrorOf("OnDrag", json::array({event}), "img_Mask");
    EXPECT_NE(message.find(error), std::string::npos) << message;
  }
  // A well-formed event gets past the argument check, and only then does the missing panel matter.
  EXPECT_EQ(ErrorOf("OnDrag", json::array({{{"position", {1, 2}}, {"delta", {0, 1}}}}), "img_Mask"),
            "the panel img_Mask is not loaded");

  json offsets = Call("StopOffsetsFor", {"Gold"}, "TD_GamePanel_Slots")["result"];
  ASSERT_TRUE(offsets.is_array());
  EXPECT_EQ(offsets.size(), 3u);
  // "Null" is a valid name of the enumeration, so the call is accepted; it has no offset, and that
  // comes back as null.
  EXPECT_EQ(Call("OffsetOf", {"Null"}, "TD_GamePanel_Slots")["result"], nullptr);
  const engine::OperationTable::Entry* stops = operations.table().Find("TD_GamePanel_Slots", "StopOffsetsFor");
  ASSERT_NE(stops, nullptr);
  // The fixed length is part of the signature, so a caller can rely on three numbers.
  EXPECT_EQ(stops->signature.result, "list<float, 3>");

  // These are routines and a set-up function. Exposing one would let a driver start it outside the
  // flow that normally does.
  for (const auto& [target, name] : {std::pair{"TD_GamePanel_Slots", "StartSpin"},
                                     {"TD_GamePanel_Slots", "AutoShiningLight"},
                                     {"TD_GamePanel_Dice", "TimeClock"},
                                     {"TD_PopPanel_DiceSlots", "StartSpin"},
                                     {"btn_Spin", "Init"}})
    EXPECT_EQ(operations.table().Find(target, name), nullptr) << target << "." << name;
}

}  // namespace
