#include "GameWorldFixture.h"

#include "support/StubHttpServer.h"

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <thread>

#include "engine/time/Time.h"

namespace {

// The switch server: answers /event/switch with a set status and body, optionally held back.
class SwitchServer : public StubHttpServer {
 public:
  SwitchServer(int status, std::string body, bool held = false)
      : StubHttpServer("/event/switch", status, std::move(body), held) {}
  std::string query() { return param("package") + "&" + param("version") + "&" + param("os"); }
};

class SwitchCheckTest : public GameWorldFixture {
 protected:
  void LaunchAgainst(const SwitchServer& server) {
    host::GameWorldOptions options;
    options.switchHost = "127.0.0.1";
    options.switchPort = server.port();
    Launch(options);
  }
  // Frames spread over real time, so the server's answers come back in between.
  void RunFor(float seconds, float dt = 1.0f / 60.0f) {
    RunUntil([] { return false; }, seconds, dt);
  }
  // The same, ending early once `done` holds; the frame time it took.
  template <typename Done>
  float RunUntil(Done done, float seconds, float dt = 1.0f / 60.0f) {
    float t = 0;
    for (; t < seconds && !done(); t += dt) {
      world_->RunFrame(dt);
      std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
    return t;
  }
};

struct Answer {
  const char* what;
  int status;
  const char* body;
  bool enables;
};

TEST_F(SwitchCheckTest, OnlyTheExactAnswerEnablesTheShopButton) {
  const Answer answers[] = {
      {"exact", 200, "{\"store_review\": true}", true},
      {"no space", 200, "{\"store_review\":true}", false},
      {"trailing newline", 200, "{\"store_review\": true}\n", false},
      {"false", 200, "{\"store_review\": false}", false},
      {"not found", 404, "{\"store_review\": true}", false},
  };
  for (const Answer& a : answers) {
    SwitchServer server(a.status, a.body);
    LaunchAgainst(server);
    // A second request means the first answer was read and did not count.
    RunUntil([&] { return a.enables ? Manager().NeedShowRedeemShopButton : server.requests() > 1; }, 4.0f);
    EXPECT_EQ(Manager().NeedShowRedeemShopButton, a.enables) << a.what;
    EXPECT_EQ(server.query(), "com.Zentro.Pellino&7&android") << a.what;
    TearDown();
  }
}

TEST_F(SwitchCheckTest, AskingStopsOnceTheFlagIsSet) {
  SwitchServer server(200, "{\"store_review\": true}");
  LaunchAgainst(server);
  RunUntil([&] { return Manager().NeedShowRedeemShopButton; }, 4.0f);
  int asked = server.requests();
  RunFor(0.5f);
  EXPECT_EQ(server.requests(), asked);
  EXPECT_EQ(asked, 1);
}

TEST_F(SwitchCheckTest, TheGameNamesItselfToTheServer) {
  SwitchServer server(200, "{\"store_review\": true}");
  LaunchAgainst(server);
  RunUntil([&] { return server.requests() > 0; }, 4.0f);
  EXPECT_EQ(server.header("User-Agent"), "tandory");
}

TEST_F(SwitchCheckTest, AnAnswerAfterTheFiveSecondBudgetHasNoEffect) {
  SwitchServer server(200, "{\"store_review\": true}", /*held=*/true);
  LaunchAgainst(server);
  // Six seconds of unscaled frame time, even with the game's time stopped.
  engine::Time::SetTimeScale(0.0f);
  Frames(6 * 60);
  server.Release();
  RunFor(0.5f);
  EXPECT_FALSE(Manager().NeedShowRedeemShopButton);
}

TEST_F(SwitchCheckTest, AWrongAnswerIsAskedAgainUntilTheBudgetEnds) {
  SwitchServer server(500, "busy");
  LaunchAgainst(server);
  float spent = RunUntil([&] { return server.requests() > 1; }, 4.0f);
  EXPECT_GT(server.requests(), 1);
  Frames(static_cast<int>((5.1f - spent) * 60));  // past the budget
  // A request sent just before the end may still reach the server; none after it.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  int asked = server.requests();
  RunFor(0.3f);
  EXPECT_EQ(server.requests(), asked);
  EXPECT_FALSE(Manager().NeedShowRedeemShopButton);
}

TEST_F(SwitchCheckTest, AServerThatFailsFastIsAskedAtMostTenTimesASecond) {
  SwitchServer server(500, "busy");
  LaunchAgainst(server);
  RunFor(2.0f);
  // 100 ms from one try to the next: at most 21 in two seconds (one a frame before this).
  EXPECT_GT(server.requests(), 3);
  EXPECT_LE(server.requests(), 21);
}

}  // namespace
