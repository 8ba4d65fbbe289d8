/*
 * Plays the coin shop's rewarded video through a driver session, from the button press to the
 * payout, and checks that bad ad settings are refused. The tests send JSON commands to a
 * DriverProcess and read the replies: ads sets how the video behaves, host presses a button or
 * reads the coins, and ad_log tells afterwards which ad events came in which order. The video's
 * length belongs to the session's settings, so it is set before the button is pressed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "DriverGameTest.h"

using nlohmann::json;

namespace {

class AdsEndToEndTest : public DriverGameTest {
 protected:
  DriverProcess Start() const { return DriverGameTest::Start({"--attribution-port", "9"}); }

  // The kinds of the BuyGold events, in log order. The kind is tested first, so a
  // rewarded_availability event needs no description; the others must carry one, as reading a
  // missing key of a const json is not allowed.
  static std::vector<std::string> Kinds(const json& log) {
    std::vector<std::string> kinds;
    for (const json& e : log["events"])
      if (e["kind"] != "rewarded_availability" && e["description"] == "BuyGold") kinds.push_back(e["kind"]);
    return kinds;
  }
};

TEST_F(AdsEndToEndTest, TheCoinShopPaysItsCoinsAfterAWatchedVideo) {
  DriverProcess game = Start();
  ASSERT_TRUE(game.started());
  json settings = game.Send(R"({"cmd":"ads"})");
  EXPECT_EQ(settings["rewarded"], "ready");
  EXPECT_EQ(settings["interstitial"], "ready");
  EXPECT_EQ(settings["watch"], "complete");
  EXPECT_EQ(settings["video_seconds"], 0.0);
  EXPECT_EQ(settings.dump().find("4be7a05f"), std::string::npos);

  EXPECT_EQ(game.Send(R"({"cmd":"frames","n":2})")["ok"], true);  // the facade starts the SDK
  EXPECT_EQ(game.Send(R"({"cmd":"ads","video_seconds":1})")["video_seconds"], 1.0);
  json pressed = game.Send(R"({"cmd":"host","action":"buy_gold"})");
  EXPECT_EQ(pressed["coins"], 0);
  EXPECT_EQ(pressed["buyGoldClickTime"], 1);
  EXPECT_EQ(game.Send(R"({"cmd":"wait","seconds":0.5})")["ok"], true);
  EXPECT_EQ(game.Send(R"({"cmd":"host","action":"none"})")["coins"], 0);  // still watching
  // 0.5 and 1 make 1.5 seconds of waiting, past the 1-second video, so the payout must have
  // arrived by the next read.
  EXPECT_EQ(game.Send(R"({"cmd":"wait","seconds":1})")["ok"], true);
  json after = game.Send(R"({"cmd":"host"})");
  EXPECT_EQ(after["coins"], 100);
  EXPECT_EQ(after["buyGoldClickTime"], 0);

  json log = game.Send(R"({"cmd":"ad_log"})");
  EXPECT_EQ(Kinds(log), (std::vector<std::string>{"rewarded_request", "rewarded_opened", "rewarded_started",
                                                  "rewarded_ended", "rewarded_rewarded", "rewarded_closed"}));
  json request;
  for (const json& e : log["events"])
    if (e["kind"] == "rewarded_request") request = e;
  // Compares the whole object, so a field added to the event fails here too.
  EXPECT_EQ(request,
            (json{{"kind", "rewarded_request"}, {"description", "BuyGold"}, {"clickTime", 1}, {"result", "shown"}}));
  EXPECT_EQ(game.Send(R"({"cmd":"quit"})")["ok"], true);
  EXPECT_EQ(game.Wait(), 0);
}

TEST_F(AdsEndToEndTest, BadAdSettingsAreRefusedAndChangeNothing) {
  DriverProcess game = Start();
  ASSERT_TRUE(game.started());
  const char* bad[] = {
      R"({"cmd":"ads","rewarded":"sometimes"})",
      R"({"cmd":"ads","rewarded":{"after":-1}})",
      R"({"cmd":"ads","watch":"complete","video_seconds":"long"})",
      R"({"cmd":"host","action":"dance"})",
      R"({"cmd":"attribution"})",
  };
  for (const char* line : bad) EXPECT_EQ(game.Send(line)["ok"], false) << line;
  const std::pair<const char*, const char*> seconds[] = {
      {R"({"cmd":"ads","rewarded":{"after":86400.5}})",
       "ads: rewarded.after: must be a number of seconds from 0 to 86400, found 86400.5"},
      {R"({"cmd":"ads","video_seconds":"long"})",
       "ads: video_seconds: must be a number of seconds from 0 to 86400, found a string"},
  };
  for (const auto& [line, error] : seconds) EXPECT_EQ(game.Send(line)["error"], error) << line;
  // Reads the settings back: a value kept from a refused line would show here in place of the
  // start values.
  json settings = game.Send(R"({"cmd":"ads"})");
  EXPECT_EQ(settings["rewarded"], "ready");
  EXPECT_EQ(settings["video_seconds"], 0.0);
  EXPECT_EQ(game.Send(R"({"cmd":"attribution","network":"Organic"})")["network"], "Organic");
  game.CloseInput();
  EXPECT_EQ(game.Wait(), 0);
}

}  // namespace
