/*
 * Checks the commands that look things up in the scene: find, get and tree. They address objects
 * by name, by name under an ancestor, or by path, and the rig's scene repeats names on
 * purpose-like spots so that each way must pick the right one. One test also replaces a property
 * and waits on it with until, which runs frames, unlike a get.
 */
#include <gtest/gtest.h>

#include "DriverRig.h"

namespace drivertest {
namespace {

TEST(SceneCommands, FindListsEveryMatchActiveSceneFirst) {
  DriverRig rig;
  EXPECT_EQ(rig.One(R"({"cmd":"find","name":"btn_Spin"})")["paths"],
            (json{"Canvas/Panel/btn_Spin", "Canvas/Other/btn_Spin", "Keep/btn_Spin"}));
  // The ancestor can be given by bare name, as here, or by path, as below. The outer parentheses
  // keep the macro from splitting the braces at their commas, and the braces make an array even of
  // a single string.
  EXPECT_EQ(rig.One(R"({"cmd":"find","name":"btn_Spin","under":"Other"})")["paths"], (json{"Canvas/Other/btn_Spin"}));
  EXPECT_EQ(rig.One(R"({"cmd":"find","name":"btn_Spin","under":"Canvas/Panel"})")["paths"],
            (json{"Canvas/Panel/btn_Spin"}));
  // No match is an empty list, not an error.
  EXPECT_EQ(rig.One(R"({"cmd":"find","name":"Ghost"})")["paths"], json::array());
}

struct WidgetCase {
  const char* widget;  // the widget's fields of a get command
  const char* expectedPath;
};

TEST(SceneCommands, GetSelectsTheWidgetItNames) {
  // Slashes around a path are ignored. Two siblings are called Row, so a path lookup must not give
  // up when the first one lacks the child.
  const WidgetCase cases[] = {
      {R"("name":"btn_Spin")", "Canvas/Panel/btn_Spin"},  // the first in depth-first sibling order
      {R"("name":"btn_Spin","under":"Other")", "Canvas/Other/btn_Spin"},
      {R"("name":"btn_Spin","under":"Keep")", "Keep/btn_Spin"},
      {R"("path":"Canvas/Other/btn_Spin")", "Canvas/Other/btn_Spin"},
      {R"("path":"/Canvas/Other/")", "Canvas/Other"},
      {R"("path":"Canvas/Row/Label")", "Canvas/Row/Label"},  // the second Row holds it
      {R"("path":"Keep")", "Keep"},
  };
  DriverRig rig;
  for (const WidgetCase& c : cases) {
    // The fragment is pasted in as raw JSON, so it must hold complete fields without outer braces.
    json reply = rig.One(std::string(R"({"cmd":"get",)") + c.widget + "}");
    EXPECT_EQ(reply["ok"], true) << c.widget << ": " << reply;
    EXPECT_EQ(reply["path"], c.expectedPath) << c.widget;
  }
}

TEST(SceneCommands, GetReportsPlaceSizeAndActivityInScreenPixels) {
  DriverRig rig;
  {
    auto scope = rig.world.Enter();
    engine::GameObject* other = rig.driver.widgets().ByPath("Canvas/Other");
    other->transform().SetLocalScale({0.5f, 0.5f, 1});
    other->transform().SetLocalRotation(30);
  }
  json other = rig.One(R"({"cmd":"get","path":"Canvas/Other"})");
  EXPECT_EQ(other["active"], true);
  EXPECT_EQ(other["anchoredPosition"], (json{100, 50}));
  // The size is the unscaled one: the scale of 0.5 does not turn 200 by 80 into 100 by 40.
  EXPECT_EQ(other["sizeDelta"], (json{200, 80}));
  EXPECT_EQ(other["localPosition"], (json{100, 50, 0}));  // from the full-screen canvas's centre
  // The canvas centre is 540,960 on a 1080 by 1920 screen; adding 100,50 gives 640,1010.
  EXPECT_EQ(other["worldPosition"], (json{640, 1010, 0}));
  EXPECT_EQ(other["localScale"], (json{0.5, 0.5, 1}));
  EXPECT_EQ(other["rotation"], 30);
  EXPECT_EQ(other["siblingIndex"], 1);

  json hidden = rig.One(R"({"cmd":"get","path":"Canvas/Panel/btn_Spin"})");
  // The button's own switch is on, but its parent Panel is off. Its screen rectangle is reported
  // all the same.
  EXPECT_EQ(hidden["active"], false);
  EXPECT_EQ(hidden["activeSelf"], true);
  EXPECT_EQ(hidden["screenRect"], (json{490, 910, 100, 100}));
  // Parts that do not apply are present as null. The contains test must come first, because
  // indexing a missing key would insert a null and pass.
  for (const char* part :
       {"alpha", "interactable", "blocksRaycasts", "text", "sprite", "color", "raycastTarget", "material", "slider"})
    EXPECT_TRUE(hidden.contains(part) && hidden[part].is_null()) << part;
}

TEST(SceneCommands, AddedPropertyIsReportedAndCanBeWaitedFor) {
  DriverRig rig;
  rig.driver.properties().Set("text", [&rig](const engine::GameObject& o) {
    return o.name() == "Counter" ? json("updates " + std::to_string(rig.probe->updates)) : json(nullptr);
  });
  // A get runs no frame, so the counter is still 0 and the wait below needs exactly 2 frames.
  EXPECT_EQ(rig.One(R"({"cmd":"get","name":"Counter"})")["text"], "updates 0");
  json reply = rig.One(R"({"cmd":"until","name":"Counter","property":"text","equals":"updates 2"})");
  EXPECT_EQ(reply["frames"], 2);
}

TEST(SceneCommands, TreeShowsNamesActivityAndChildren) {
  DriverRig rig;
  // The result is a list with the chosen object itself at the top, and inactive objects are
  // included.
  json panel = rig.One(R"({"cmd":"tree","under":"Panel"})")["tree"];
  EXPECT_EQ(panel, (json::parse(R"([{"name":"Panel","active":false,"activeSelf":false,"children":[
                       {"name":"btn_Spin","active":false,"activeSelf":true,"children":[]}]}])")));

  json whole = rig.One(R"({"cmd":"tree"})")["tree"];
  // The roots are indexed next, so a wrong count has to stop the test here.
  ASSERT_EQ(whole.size(), 2u);
  EXPECT_EQ(whole[0]["name"], "Canvas");
  EXPECT_EQ(whole[0]["children"].size(), 5u);
  EXPECT_EQ(whole[1]["name"], "Keep");
  EXPECT_EQ(rig.One(R"({"cmd":"tree","path":"Canvas/Other"})")["tree"][0]["children"][0]["name"], "btn_Spin");
}

}  // namespace
}  // namespace drivertest
