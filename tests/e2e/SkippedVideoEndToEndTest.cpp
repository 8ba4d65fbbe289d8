// A rewarded video closed before its end pays nothing: under the driver (its
// viewer closes early) and in the window (a person presses "Skip (no reward)"
// on the overlay), and a window session with a skip replays equal.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "DriverGameTest.h"

using nlohmann::json;

namespace {

class SkippedVideoEndToEndTest : public DriverGameTest {
 protected:
  std::filesystem::path Recording() const { return dataDir_ / "session.jsonl"; }

  std::vector<json> RecordingLines() const {
    std::ifstream in(Recording());
    std::vector<json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line, nullptr, false));
    return lines;
  }

  // "tandory replay --headless" on the recording: exit code and stdout.
  std::pair<int, std::string> ReplayHeadless() const {
    const std::string command =
        std::string(TANDORY_BINARY) + " replay " + Recording().string() + " --headless 2>/dev/null </dev/null";
    FILE* p = popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
    const int status = pclose(p);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
  }
};

// Each out-wheel, its video closed early: nothing spun, nothing paid. Watched to
// the end, the same press pays, so the test sees a payment when there is one.
TEST_F(SkippedVideoEndToEndTest, UnderTheDriverAnOutWheelVideoClosedEarlyPaysNothing) {
  struct Case {
    const char* pop;
    const char* open;
  };
  const Case cases[] = {
      {"TD_PopPanel_OutWheel", R"({"cmd":"call","op":"ShowPopPanelAsync","args":["OutWheelPanel"]})"},
      {"TD_PopPanel_OutWheel_f", R"({"cmd":"host","action":"reward_wheel"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pop);
    std::filesystem::remove_all(dataDir_);
    DriverProcess game = Start();
    ASSERT_TRUE(game.started());
    ASSERT_EQ(game.Send(R"({"cmd":"ads","watch":"close_early","video_seconds":2})")["ok"], true);
    game.Send(R"({"cmd":"frames","n":60})");  // the menu is up
    ASSERT_EQ(game.Send(c.open)["ok"], true);
    ASSERT_EQ(game.Send(json{{"cmd", "until"}, {"top", c.pop}, {"seconds", 5}})["ok"], true);
    const json spin = {{"cmd", "call"}, {"target", c.pop}, {"op", "OnSpinClick"}, {"args", json::array()}};
    ASSERT_EQ(game.Send(spin)["ok"], true);
    game.Send(R"({"cmd":"wait","seconds":4})");
    EXPECT_EQ(game.Send(R"({"cmd":"store_get","key":"TD_OutWheelTotalPlayTimes"})")["type"], nullptr);
    EXPECT_EQ(game.Send(R"({"cmd":"state"})")["popStack"].back(), c.pop) << "no prize pop opened";

    ASSERT_EQ(game.Send(R"({"cmd":"ads","watch":"complete"})")["ok"], true);
    ASSERT_EQ(game.Send(spin)["ok"], true);
    game.Send(R"({"cmd":"wait","seconds":6})");
    EXPECT_EQ(game.Send(R"({"cmd":"store_get","key":"TD_OutWheelTotalPlayTimes"})")["value"], 1);
  }
}

// A person in the window (xdotool on a virtual display) spins the out-wheel
// that the menu opens at start-up and skips its video 1.2 s in: the session
// pays nothing, and its headless replay, whose network also waits for the
// recorded person, runs equal.
TEST_F(SkippedVideoEndToEndTest, InTheWindowASkippedOutWheelVideoPaysNothingAndReplaysEqual) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "no xvfb-run or xdotool";
  // The window is 540 x 960 over the 1080 x 1920 canvas. The spin button spans
  // canvas y 410 to 570, the overlay's skip button y 330 to 470: each press is
  // where only its own button is.
  const std::filesystem::path script = dataDir_ / "skip.sh";
  std::ofstream(script) << "ASAN_OPTIONS=detect_leaks=0 " << TANDORY_BINARY << " play --data-dir " << dataDir_.string()
                        << " --switch-port 9 --attribution-port 9 --record " << Recording().string()
                        << " >/dev/null 2>&1 &\n"
                        << "pid=$!\n"
                        << "id=$(xdotool search --sync --name Tandory | head -1); sleep 4\n"
                        << "xdotool mousemove --window $id 270 690 mousedown 1; sleep 0.1; xdotool mouseup 1\n"
                        << "sleep 1.2\n"
                        << "xdotool mousemove --window $id 270 790 mousedown 1; sleep 0.1; xdotool mouseup 1\n"
                        << "sleep 6; kill -INT $pid; sleep 0.5; kill $pid 2>/dev/null; wait $pid\n";
  const std::string run = "timeout 60 xvfb-run -a -s '-screen 0 1280x1024x24' sh " + script.string();
  std::system(run.c_str());
  const std::vector<json> lines = RecordingLines();
  if (lines.empty()) GTEST_SKIP() << "the window did not open on the virtual display";
  std::vector<json> presses;
  for (const json& line : lines)
    if (line.contains("pointer") && line["pointer"] == "down") presses.push_back(line);
  ASSERT_EQ(presses.size(), 2u) << "the presses did not reach the window";
  EXPECT_EQ(presses[0]["y"], 540.0);
  EXPECT_EQ(presses[1]["y"], 340.0);
  const json& end = lines.back();
  ASSERT_EQ(end.value("end", false), true) << end;
  const json& store = end["parts"]["store"];
  EXPECT_FALSE(store.contains("TD_OutWheelTotalPlayTimes")) << store;
  EXPECT_FALSE(store.contains("TD_Gold")) << store;
  EXPECT_EQ(end["parts"]["popStack"], json::array({"TD_PopPanel_OutWheel"})) << end;

  auto [code, out] = ReplayHeadless();
  EXPECT_EQ(code, 0) << out;
  EXPECT_NE(out.find("replay: equal: "), std::string::npos) << out;
}

}  // namespace
