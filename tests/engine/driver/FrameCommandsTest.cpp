/*
 * Checks how many frames the frames, wait and until commands run, and what time they report. Each
 * count is compared twice, with the "frames" field of the reply and with the Probe's own number of
 * updates, so a reply that misstates the work is caught. The until tests add UntilRig, which
 * schedules changes at known updates and gives the driver a state provider to read.
 */
#include <gtest/gtest.h>

#include "DriverRig.h"

namespace drivertest {
namespace {

struct FrameCase {
  const char* what;
  std::vector<std::string> before;  // commands sent first
  std::string command;
  int expectedFrames;
};

TEST(FrameCommands, RunAsManyFramesAsAsked) {
  // Seconds become frames by dividing by the frame time and rounding up: 0.51 s at 1/60 is 30.6,
  // so 31. The 0.7 case guards the edge: the nearest float to 0.7 lies just below it, so 1.4
  // divided by it is slightly over 2, and plain rounding up would give 3.
  const FrameCase cases[] = {
      {"frames defaults to one", {}, R"({"cmd":"frames"})", 1},
      {"frames n", {}, R"({"cmd":"frames","n":5})", 5},
      {"frames n 0", {}, R"({"cmd":"frames","n":0})", 0},
      {"a whole number written as a float", {}, R"({"cmd":"frames","n":3.0})", 3},
      {"wait half a second at 1/60", {}, R"({"cmd":"wait","seconds":0.5})", 30},
      {"wait one second at 1/60", {}, R"({"cmd":"wait","seconds":1})", 60},
      {"wait rounds a part frame up", {}, R"({"cmd":"wait","seconds":0.51})", 31},
      {"wait zero", {}, R"({"cmd":"wait","seconds":0})", 0},
      {"wait at a set frame time", {R"({"cmd":"set_dt","seconds":0.1})"}, R"({"cmd":"wait","seconds":1})", 10},
      {"wait forgives a frame time that rounds down",
       {R"({"cmd":"set_dt","seconds":0.7})"},
       R"({"cmd":"wait","seconds":1.4})",
       2},
      {"wait counts unscaled time", {R"({"cmd":"time_scale","value":0})"}, R"({"cmd":"wait","seconds":1})", 60},
      {"paced wait runs the same frames", {}, R"({"cmd":"wait","seconds":0.05,"paced":true})", 3},
  };
  for (const FrameCase& c : cases) {
    // A new rig for each case, because set_dt and time_scale stay in force for later commands.
    DriverRig rig;
    for (const std::string& line : c.before) ASSERT_EQ(rig.One(line)["ok"], true) << c.what;
    json reply = rig.One(c.command);
    EXPECT_EQ(reply["ok"], true) << c.what << ": " << reply;
    EXPECT_EQ(reply["frames"], c.expectedFrames) << c.what;
    EXPECT_EQ(rig.probe->updates, c.expectedFrames) << c.what;
  }
}

TEST(FrameCommands, FramesRunAtTheDriversFrameTimeAndScale) {
  DriverRig rig;
  rig.Send({R"({"cmd":"set_dt","seconds":0.25})", R"({"cmd":"time_scale","value":2})", R"({"cmd":"frames","n":2})"});
  // The scale touches only deltaTime: 0.25 times 2 is 0.5. Real time adds up the unscaled steps,
  // and two of 0.25 also make 0.5.
  EXPECT_FLOAT_EQ(rig.world.time().unscaledDeltaTime(), 0.25f);
  EXPECT_FLOAT_EQ(rig.world.time().deltaTime(), 0.5f);
  EXPECT_DOUBLE_EQ(rig.world.time().realtimeSinceStartup(), 0.5);
}

TEST(FrameCommands, WaitRepliesTheFrameTimeThatPassed) {
  DriverRig rig;
  json reply = rig.One(R"({"cmd":"wait","seconds":0.5})");
  EXPECT_EQ(reply["seconds"], 0.5);
}

// ---- until ------------------------------------------------------------------

// The driver with a state provider and things that happen at known updates.
struct UntilRig {
  UntilRig() {
    // The panel comes on at the 10th update; "Late" is made at the 3rd.
    rig.probe->at.emplace_back(10, [this] { Find("Panel")->SetActive(true); });
    rig.probe->at.emplace_back(3, [this] { Find("Canvas")->CreateChild("Late"); });
    rig.probe->at.emplace_back(5, [this] { pops.push_back("TD_PopPanel_Reward"); });
    // Builds a new object from the current values on each call, so a condition sees what the
    // latest frame changed.
    rig.driver.SetStateProvider([this] { return json{{"updates", rig.probe->updates}, {"popStack", pops}}; });
  }
  engine::GameObject* Find(const std::string& name) { return rig.driver.widgets().ByName(name); }

  std::vector<std::string> pops;  // before the rig: the state provider reads it
  DriverRig rig;
};

struct UntilCase {
  const char* what;
  std::string command;
  int expectedFrames;
};

TEST(Until, StopsAtTheFrameAfterWhichTheConditionHolds) {
  // Cases expecting 0 show that the condition is tested before the first frame. "Late" does not
  // exist at the start, which counts as not yet true and is no error. The path case watches a
  // child whose active value follows its parent Panel, switched on at update 10.
  const UntilCase cases[] = {
      {"a property that changes", R"({"cmd":"until","name":"Panel","property":"active","equals":true,"seconds":1})",
       10},
      {"by path", R"({"cmd":"until","path":"Canvas/Panel/btn_Spin","property":"active","equals":true})", 10},
      {"a widget that appears later", R"({"cmd":"until","name":"Late","property":"activeSelf","equals":true})", 3},
      {"already true", R"({"cmd":"until","name":"Other","property":"active","equals":true})", 0},
      {"a state field", R"({"cmd":"until","state":"updates","equals":4})", 4},
      {"the front pop", R"({"cmd":"until","top":"TD_PopPanel_Reward"})", 5},
      {"no pop", R"({"cmd":"until","top":null})", 0},
  };
  for (const UntilCase& c : cases) {
    UntilRig fresh;  // a new world for every case
    json reply = fresh.rig.One(c.command);
    ASSERT_EQ(reply["ok"], true) << c.what << ": " << reply;
    EXPECT_EQ(reply["frames"], c.expectedFrames) << c.what;
    EXPECT_EQ(fresh.rig.probe->updates, c.expectedFrames) << c.what;
  }
}

TEST(Until, ReportsTheSecondsTaken) {
  UntilRig u;
  json reply = u.rig.One(R"({"cmd":"until","name":"Panel","property":"active","equals":true})");
  // Ten frames of 1/60 s are 0.1666..., and the reply gives this rounded to six decimals.
  EXPECT_EQ(reply["seconds"], 0.166667);
}

TEST(Until, TimesOutAfterTheLimitInFrameTime) {
  UntilRig u;
  json reply = u.rig.One(R"({"cmd":"until","name":"Panel","property":"active","equals":true,"seconds":0.1})");
  EXPECT_EQ(reply["ok"], false);
  // 0.1 s at 1/60 is 6 frames, so the limit is reached before the panel comes on at update 10.
  EXPECT_EQ(u.rig.probe->updates, 6);
  EXPECT_EQ(reply["error"], "until: after 0.1 s, active of the widget with name Panel is false, not true");

  // This runs on the same rig, after the six updates above. A widget that never appears is
  // reported only once the time is up.
  json missing = u.rig.One(R"({"cmd":"until","name":"Ghost","property":"active","equals":true,"seconds":0.05})");
  EXPECT_EQ(missing["ok"], false);
  EXPECT_EQ(missing["error"], "until: after 0.05 s, there is no widget with name Ghost");
}

TEST(Until, UnknownStateFieldIsRefusedBeforeAnyFrame) {
  UntilRig u;
  json reply = u.rig.One(R"({"cmd":"until","state":"nope","equals":1})");
  EXPECT_EQ(reply["ok"], false);
  // Unlike a missing widget, a field that the provider's object lacks is refused at once, without
  // waiting for the limit.
  EXPECT_EQ(u.rig.probe->updates, 0);
}

}  // namespace
}  // namespace drivertest
