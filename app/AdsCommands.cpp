#include "app/AdsCommands.h"

#include <string>

#include <nlohmann/json.hpp>

#include "Ads/AdjustEventLogger.h"
#include "Ads/Ads.h"
#include "engine/core/World.h"
#include "engine/driver/Driver.h"
#include "engine/driver/DriverError.h"
#include "host/HostGame.h"
#include "host/Match3View.h"
#include "sdk/LocalAttribution.h"
#include "sdk/SdkServices.h"
#include "sdk/SimulatedAdNetwork.h"

namespace app {

using engine::DriverError;
using nlohmann::json;
using sdk::SimulatedAdSettings;

namespace {

sdk::SdkServices& Services() {
  sdk::SdkServices* services = sdk::SdkServices::Current();
  if (!services) throw DriverError("this world has no SDKs");
  return *services;
}

sdk::SimulatedAdNetwork& Network() {
  auto* network = dynamic_cast<sdk::SimulatedAdNetwork*>(Services().ads());
  if (!network) throw DriverError("the ad network of this world is not the simulated one");
  return *network;
}

const char* WatchName(SimulatedAdSettings::Viewer viewer) {
  switch (viewer) {
    case SimulatedAdSettings::Viewer::Complete:
      return "complete";
    case SimulatedAdSettings::Viewer::CloseEarly:
      return "close_early";
    case SimulatedAdSettings::Viewer::Fail:
      return "fail";
    case SimulatedAdSettings::Viewer::RewardAfterClose:
      return "reward_after_close";
  }
  return "complete";
}

json SettingsJson(const sdk::SimulatedAdNetwork& network) {
  const SimulatedAdSettings& s = network.settings();
  json rewarded;
  switch (s.rewarded) {
    case SimulatedAdSettings::Fill::Ready:
      rewarded = "ready";
      break;
    case SimulatedAdSettings::Fill::None:
      rewarded = "none";
      break;
    case SimulatedAdSettings::Fill::After:
      rewarded = json{{"after", s.rewardedAfterSeconds}};
      break;
  }
  return {{"rewarded", rewarded},
          {"interstitial", s.interstitialFill ? "ready" : "none"},
          {"watch", WatchName(s.watch)},
          {"video_seconds", s.videoSeconds},
          {"rewardedAvailable", network.IsRewardedVideoAvailable()},
          {"interstitialReady", network.IsInterstitialReady()},
          {"showing", network.showing()},
          {"initialised", network.initialised()}};
}

float Seconds(const json& value, const char* what) {
  if (!value.is_number() || value.get<double>() < 0 || value.get<double>() > 86400)
    throw DriverError(std::string("ads: ") + what + " must be a number of seconds from 0 to 86400");
  return value.get<float>();
}

// Every field is checked before anything changes.
json ScriptAds(const json& cmd) {
  sdk::SimulatedAdNetwork& network = Network();
  SimulatedAdSettings s = network.settings();
  if (cmd.contains("rewarded")) {
    const json& v = cmd["rewarded"];
    if (v == "ready") {
      s.rewarded = SimulatedAdSettings::Fill::Ready;
    } else if (v == "none") {
      s.rewarded = SimulatedAdSettings::Fill::None;
    } else if (v.is_object() && v.size() == 1 && v.contains("after")) {
      s.rewarded = SimulatedAdSettings::Fill::After;
      s.rewardedAfterSeconds = Seconds(v["after"], "rewarded.after");
    } else {
      throw DriverError("ads: rewarded takes \"ready\", \"none\" or {\"after\": seconds}");
    }
  }
  if (cmd.contains("interstitial")) {
    const json& v = cmd["interstitial"];
    if (v != "ready" && v != "none") throw DriverError("ads: interstitial takes \"ready\" or \"none\"");
    s.interstitialFill = v == "ready";
  }
  if (cmd.contains("watch")) {
    const json& v = cmd["watch"];
    if (v == "complete")
      s.watch = SimulatedAdSettings::Viewer::Complete;
    else if (v == "close_early")
      s.watch = SimulatedAdSettings::Viewer::CloseEarly;
    else if (v == "fail")
      s.watch = SimulatedAdSettings::Viewer::Fail;
    else if (v == "reward_after_close")
      s.watch = SimulatedAdSettings::Viewer::RewardAfterClose;
    else
      throw DriverError("ads: watch takes \"complete\", \"close_early\", \"fail\" or \"reward_after_close\"");
  }
  if (cmd.contains("video_seconds")) s.videoSeconds = Seconds(cmd["video_seconds"], "video_seconds");
  network.Apply(s);
  return SettingsJson(network);
}

json AdLog(const json&) {
  ::Ads* facade = ::Ads::_instance;
  if (!facade) throw DriverError("the ad facade is not loaded (no Ads)");
  json events = json::array();
  for (const AdHistoryEntry& e : facade->history().entries())
    events.push_back(
        {{"kind", e.kind}, {"description", e.description}, {"clickTime", e.clickTime}, {"result", e.result}});
  return {{"events", std::move(events)}};
}

json ReportAttribution(const json& cmd) {
  if (!cmd.contains("network") || !cmd["network"].is_string())
    throw DriverError("attribution needs \"network\" (a string)");
  auto* attribution = dynamic_cast<sdk::LocalAttribution*>(Services().attribution());
  if (!attribution) throw DriverError("the attribution SDK of this world is not the local one");
  attribution->ReportNetwork(cmd["network"].get<std::string>());
  json reply = {{"network", attribution->network()}, {"started", attribution->started()}};
  if (AdjustEventLogger* logger = AdjustEventLogger::Instance) reply["paidInstallMarks"] = logger->paidInstallMarks;
  return reply;
}

json HostState(const host::HostGame& game) {
  json state = {{"coins", game.coins},
                {"continues", game.continues},
                {"transitions", game.transitions},
                {"soundOn", game.soundOn},
                {"musicOn", game.musicOn},
                {"buyGoldClickTime", game.buyGoldClickTime},
                {"playOnClickTime", game.playOnClickTime},
                {"outOfMovesPopOpen", game.outOfMovesPopOpen}};
  // The board's numbers; null where the scene has no board.
  const host::Match3View* view = game.gameObject().GetComponent<host::Match3View>();
  state["score"] = view ? json(view->board().score()) : json(nullptr);
  state["moves"] = view ? json(view->board().movesLeft()) : json(nullptr);
  state["level"] = view ? json(view->board().level()) : json(nullptr);
  state["target"] = view ? json(view->board().target()) : json(nullptr);
  return state;
}

json HostMoment(const json& cmd) {
  host::HostGame* game = host::HostGame::Instance;
  if (!game) throw DriverError("the host game is not loaded (no HostGame)");
  std::string action = "none";
  if (cmd.contains("action")) {
    if (!cmd["action"].is_string()) throw DriverError("host: \"action\" must be a string");
    action = cmd["action"].get<std::string>();
  }
  if (action == "buy_gold")
    game->BuyGoldWithVideo();
  else if (action == "play_on")
    game->PlayOnWithVideo();
  else if (action == "level_won")
    game->LevelWon();
  else if (action == "reward_wheel")
    game->ShowRewardWheel();
  else if (action == "hide_menu")
    game->HideLayerMenu();
  else if (action == "show_menu")
    game->ShowLayerMenu();
  else if (action == "toggle_sound")
    game->ToggleSound();
  else if (action == "toggle_music")
    game->ToggleMusic();
  else if (action != "none")
    throw DriverError(
        "host: action takes buy_gold, play_on, level_won, reward_wheel, hide_menu, show_menu, toggle_sound, "
        "toggle_music or none");
  return HostState(*game);
}

}  // namespace

void RegisterAdsCommands(engine::Driver& driver, engine::World& world) {
  // Under the driver every ad is there at once and watched to the end in no
  // time. A world in which a person watches the ads (the window's overlay, also
  // when a replay runs a window session again) keeps its viewer: a video is then
  // paid only when closed after its end, and a skip pays nothing.
  {
    auto scope = world.Enter();
    if (sdk::SdkServices* services = sdk::SdkServices::Current())
      if (auto* network = dynamic_cast<sdk::SimulatedAdNetwork*>(services->ads());
          network && !network->settings().manualViewer)
        network->Apply(SimulatedAdSettings{});
  }
  driver.Register(
      "ads",
      {{R"({"cmd":"ads"[,"rewarded":"ready"|"none"|{"after":S}][,"interstitial":"ready"|"none"]})",
        R"({"cmd":"ads"[,"watch":"complete"|"close_early"|"fail"|"reward_after_close"][,"video_seconds":S]})"},
       "script the simulated ad network; answers the settings in force"},
      ScriptAds);
  driver.Register("ad_log", {{R"({"cmd":"ad_log"})"}, "every ad request and SDK event so far"}, AdLog);
  driver.Register("attribution",
                  {{R"({"cmd":"attribution","network":NAME})"}, "the attribution SDK reports that network"},
                  ReportAttribution);
  driver.Register(
      "host",
      {{R"({"cmd":"host","action":"buy_gold"|"play_on"|"level_won"|"reward_wheel"|"hide_menu"|"show_menu"|"toggle_sound"|"toggle_music"|"none"})"},
       "a moment of the host game; answers the host's state"},
      HostMoment);
}

}  // namespace app
