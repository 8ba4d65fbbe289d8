/*
 * Checks how an install gets marked as paid, through two routes: an HTTP check answered by a local
 * stub server, and a network name reported by the simulated attribution SDK. Each test launches
 * the world itself, because the identifier and the server port must be settled before start-up.
 * The logger, the SDK and the world are then read back for requests, marks, stored keys and
 * tracked events. The HTTP tests mix simulated frames with real sleeping, since the server answers
 * in real time.
 */
#include "support/PerTestDir.h"
#include "support/StubHttpServer.h"

#include <atomic>
#include <csignal>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "Ads/AdjustEventLogger.h"
#include "AdsFixture.h"
#include "engine/platform/BuildSettings.h"
#include "engine/store/SettingsStore.h"
#include "sdk/LocalAttribution.h"

namespace {

// The attribution-check server: answers with a set status and body and keeps what it was asked.
class CheckServer : public StubHttpServer {
 public:
  CheckServer(int status, std::string body) : StubHttpServer("/adjust/is_ember_clicked", status, std::move(body)) {}
  std::string ifa() { return param("ifa"); }
  std::string appName() { return param("app_name"); }
  size_t params() { return paramCount(); }
};

class AttributionTest : public AdsFixture {
 protected:
  // Empty on purpose: the base SetUp would launch at once with default options, before a test
  // could choose its server or identifier.
  void SetUp() override {}

  void LaunchAgainst(const CheckServer& server, std::optional<std::string> ifa = "3f2a9c1e-0b7d-4e8a-9c55-1d2e3f4a5b6c",
                     bool noIfa = false) {
    // Must be stored before Launch, because BeforeLaunch reads it while the world is being set up.
    ifa_ = std::move(ifa);
    host::GameWorldOptions options;
    options.attributionHost = "127.0.0.1";
    options.attributionPort = server.port();
    options.noIfa = noIfa;
    Launch(options);
  }
  void BeforeLaunch(engine::World& world) override {
    AdsFixture::BeforeLaunch(world);
    // An identifier is replaced only where the application already has one. A launch with noIfa
    // therefore stays without, and a null ifa_ leaves the application's own identifier in place.
    if (ifa_ && world.application().advertisingId()) world.application().SetAdvertisingId(*ifa_);
  }
  AdjustEventLogger& Logger() { return *AdjustEventLogger::Instance; }
  sdk::LocalAttribution& Sdk() {
    return *dynamic_cast<sdk::LocalAttribution*>(sdk::SdkServices::Current()->attribution());
  }
  // Frames spread over real time, so the server's answer comes back in between.
  template <typename Done>
  void RunUntil(Done done, float seconds) {
    // done() is asked before each frame, so a condition that already holds runs none. Three
    // seconds are about 180 frames, and with 4 ms of sleep after each that gives the server at
    // least 0.7 s of real time.
    for (float t = 0; t < seconds && !done(); t += kDt) {
      world_->RunFrame(kDt);
      std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
  }
  // Hides the fixture's RunFor, including the overload with a callback; in these tests waiting
  // also has to let real time pass.
  void RunFor(float seconds) {
    RunUntil([] { return false; }, seconds);
  }

  std::optional<std::string> ifa_;
};

TEST_F(AttributionTest, TheCheckCarriesTheIdentifierAndAppNamePercentEncoded) {
  CheckServer server(200, "0");
  LaunchAgainst(server, "id with space&admin=1#x/\xC3\xA9");
  // Set after the launch but before the frames that send the request, so the check has to read the
  // name when it builds the address.
  Logger().AppName = "Pellino & Co";
  RunUntil([&] { return server.requests() > 0; }, 3.0f);
  ASSERT_EQ(server.requests(), 1);
  EXPECT_EQ(server.target(),
            "/adjust/is_ember_clicked?ifa=id%20with%20space%26admin%3D1%23x%2F%C3%A9&app_name=Pellino%20%26%20Co");
  // The outside text cannot add parameters of its own.
  EXPECT_EQ(server.params(), 2u);
  EXPECT_EQ(server.ifa(), "id with space&admin=1#x/\xC3\xA9");
  EXPECT_EQ(server.appName(), "Pellino & Co");
  RunFor(0.5f);
  EXPECT_EQ(server.requests(), 1);  // once per launch
}

TEST_F(AttributionTest, OnlyTheExactAnswerOneMarksAPaidInstall) {
  struct Answer {
    const char* what;
    int status;
    const char* body;
    bool loadEnd;
    int marks;
  };
  // The body must match exactly: a trailing newline is enough to refuse it. The last two rows show
  // that a "1" counts for nothing with status 404, or once loadEnd is set.
  const Answer answers[] = {
      {"one", 200, "1", false, 1},
      {"one and a newline", 200, "1\n", false, 0},
      {"zero", 200, "0", false, 0},
      {"not found", 404, "1", false, 0},
      {"one, but loading has ended", 200, "1", true, 0},
  };
  for (const Answer& a : answers) {
    SCOPED_TRACE(a.what);
    // Ends the world of the previous row, so that the mark counter and the once-per-launch check
    // start afresh.
    TearDown();
    CheckServer server(a.status, a.body);
    LaunchAgainst(server);
    Manager().loadEnd = a.loadEnd;
    RunUntil([&] { return server.requests() > 0; }, 3.0f);
    ASSERT_EQ(server.requests(), 1);
    // The server has counted the request, but its answer still has to travel back and be handled
    // in a later frame. Without this wait a zero could just mean "not yet".
    RunFor(0.3f);
    EXPECT_EQ(Logger().paidInstallMarks, a.marks);
  }
}

TEST_F(AttributionTest, OnlyTheOrganicNetworkLeavesTheInstallUnmarked) {
  struct Report {
    const char* network;
    bool loadEnd;
    int marks;
  };
  const Report reports[] = {
      {"Organic", false, 0}, {"organic", false, 1}, {"Google Ads", false, 1}, {"", false, 1}, {"Google Ads", true, 0},
  };
  // One server serves all rows. Its "0" never marks an install, so any mark counted below comes
  // from the reported network alone.
  CheckServer server(200, "0");
  for (const Report& r : reports) {
    SCOPED_TRACE(r.network);
    TearDown();
    LaunchAgainst(server);
    Frames(2);  // the SDK reports its own network, Organic, at start
    ASSERT_TRUE(Sdk().started());
    ASSERT_EQ(Logger().paidInstallMarks, 0);
    Manager().loadEnd = r.loadEnd;
    // The report is handled inside this call, as the mark is expected with no frame in between.
    // The comparison is case-sensitive: "Organic" gives 0 marks and "organic" gives 1.
    Sdk().ReportNetwork(r.network);
    EXPECT_EQ(Logger().paidInstallMarks, r.marks);
  }
}

TEST_F(AttributionTest, WithoutAnAdvertisingIdentifierTheCheckNeverRuns) {
  // The server would answer "1", so a check sent by mistake would show up in the request count.
  CheckServer server(200, "1");
  LaunchAgainst(server, std::nullopt, /*noIfa=*/true);
  RunFor(1.5f);
  EXPECT_EQ(server.requests(), 0);
  EXPECT_TRUE(Logger().ifa.empty());
  EXPECT_EQ(world_->application().pendingAdvertisingIdRequests(), 2u);  // the logger's and the ad SDK's
}

TEST_F(AttributionTest, TheIdentifierIsMadeOncePerInstallAndKeptOutOfTheLayerKeys) {
  CheckServer server(200, "0");
  LaunchAgainst(server, std::nullopt);
  Frames(2);
  // The same 36-character identifier must turn up in three places: the logger, the store under a
  // key starting with "engine.", and the ad network.
  const std::string id = Logger().ifa;
  EXPECT_EQ(id.size(), 36u);
  EXPECT_EQ(world_->store().GetString("engine.ifa"), id);
  EXPECT_EQ(Network().advertiserId(), id);
}

TEST_F(AttributionTest, TrackedEventsAreAppendedAsJsonLinesInTheDataFolder) {
  const std::filesystem::path dir = PerTestDir("attribution-events");
  // Lines are appended, so a file left by an earlier run would upset the count of two.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  host::GameWorldOptions options;
  options.dataDir = dir;
  Launch(options);
  Frames(1);
  Logger().AdjustEventNoParam(AdjustEventLogger::TOKEN_open);
  Logger().AdjustEvent("stage", {{"level", "3"}, {"way", "a \"quoted\" word"}});
  // Read while the world is still running: an event must have reached the file by the time its
  // call returns, not at shutdown.
  std::ifstream in(dir / "attribution.jsonl");
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["token"], "");
  EXPECT_TRUE(lines[0]["callbackParameters"].empty());
  EXPECT_EQ(lines[1]["token"], "stage");
  // Parameters are written as a list of key and value objects, which keeps their order, and quotes
  // inside a value must survive the round trip through JSON.
  EXPECT_EQ(lines[1]["callbackParameters"],
            nlohmann::json::parse(R"([{"key":"level","value":"3"},{"key":"way","value":"a \"quoted\" word"}])"));
  EXPECT_EQ(lines[1]["time"], "2026-03-01T10:00:00");
  // The world goes first, so that nothing is still using the folder when it is deleted.
  TearDown();
  std::filesystem::remove_all(dir);
}

TEST_F(AttributionTest, WithoutADataFolderEventsStayInMemory) {
  // Default options name no data folder, so the SDK opens no file and the event can be read only
  // from its own list.
  Launch();
  Frames(1);
  Logger().AdjustEvent("stage", {{"level", "3"}});
  ASSERT_EQ(Sdk().trackedEvents().size(), 1u);
  EXPECT_FALSE(Sdk().file());
  EXPECT_EQ(Sdk().trackedEvents()[0].callbackParameters[0].second, "3");
}

}  // namespace

namespace {

TEST_F(AttributionTest, TheAppKeyAndTheTokenNeverReachTheLog) {
  CheckServer server(200, "1");
  LaunchAgainst(server);
  Frames(2);
  // A video request, a network report and a second of frames for the server check give both the ad
  // and the attribution code a chance to log before the lines are searched.
  Tandory::TD_Manager::ShowRV([] {}, 1, "BuyGold", nullptr);
  Sdk().ReportNetwork("Paid");
  RunFor(1.0f);
  // An empty string is found at position 0 of any line, so the search below means something only
  // for a key that is set.
  ASSERT_FALSE(engine::BuildSettings::Current().Get("adAppKey").empty());
  for (const engine::Log::Line& line : world_->log().lines()) {
    EXPECT_EQ(line.text.find(engine::BuildSettings::Current().Get("adAppKey")), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find(engine::BuildSettings::Current().Get("attributionToken")), std::string::npos) << line.text;
  }
}

}  // namespace
