/*
 * Gives the driver four commands that steer and inspect the simulated ads, the ad history, the
 * attribution SDK and the host game. RegisterAdsCommands may first reset the ad network's
 * settings, then registers one handler per command. A handler takes the command's JSON, looks up
 * the objects it needs when it is called, and returns the JSON reply; wrong input or a missing
 * object ends in a DriverError instead. The name tables serve reading, replies, usage lines and
 * error texts alike, so a spelling is changed in one place.
 */
#include "app/AdsCommands.h"

#include <string>

#include <nlohmann/json.hpp>

#include "Ads/AdjustEventLogger.h"
#include "Ads/Ads.h"
#include "Tandory/TD_EnumNames.h"
#include "engine/core/World.h"
#include "engine/driver/Driver.h"
#include "engine/driver/DriverError.h"
#include "engine/json/JsonField.h"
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

// Looked up on each call rather than kept, and thrown on null, so callers can use the reference
// unchecked.
sdk::SdkServices& Services() {
  sdk::SdkServices* services = sdk::SdkServices::Current();
  if (!services) throw DriverError("this world has no SDKs");
  return *services;
}

// A null ads() gives a null cast too, so a world without an ad network gets the same refusal as
// one with another kind.
sdk::SimulatedAdNetwork& Network() {
  auto* network = dynamic_cast<sdk::SimulatedAdNetwork*>(Services().ads());
  if (!network) throw DriverError("the ad network of this world is not the simulated one");
  return *network;
}

// How the "ads" command spells the settings, both in what it takes and in its reply.
constexpr Tandory::NameTable<SimulatedAdSettings::Viewer, 4> kWatchNames{
    {{SimulatedAdSettings::Viewer::Complete, "complete"},
     {SimulatedAdSettings::Viewer::CloseEarly, "close_early"},
     {SimulatedAdSettings::Viewer::Fail, "fail"},
     {SimulatedAdSettings::Viewer::RewardAfterClose, "reward_after_close"}}};
// A rewarded fill of Fill::After is written as {"after": seconds} instead.
constexpr Tandory::NameTable<SimulatedAdSettings::Fill, 2> kFillNames{
    {{SimulatedAdSettings::Fill::Ready, "ready"}, {SimulatedAdSettings::Fill::None, "none"}}};

// The interstitial setting is a plain bool, while the command spells it with the words of
// kFillNames: true is "ready", false is "none".
std::string_view FillName(bool filled) {
  return Tandory::NameIn(kFillNames, filled ? SimulatedAdSettings::Fill::Ready : SimulatedAdSettings::Fill::None);
}

// `"a"|"b"|"c"`: the names as a command's usage line lists the choices.
template <typename E, size_t N>
std::string Alternatives(const Tandory::NameTable<E, N>& table) {
  std::string out;
  // The first entry opens with a quote, later ones with a bar and a quote, so kFillNames gives
  // "ready"|"none" with no bar at either end.
  for (const auto& entry : table) out += (out.empty() ? "\"" : "|\"") + std::string(entry.name) + "\"";
  return out;
}

// The value a setting's name stands for; none when it is not text or not listed.
template <typename E, size_t N>
std::optional<E> Named(const Tandory::NameTable<E, N>& table, const json& value) {
  // get<std::string>() throws a JSON type error on a number or an object, so the type is tested
  // first and the caller words the refusal.
  if (!value.is_string()) return std::nullopt;
  return Tandory::ValueIn(table, value.get<std::string>());
}

json SettingsJson(const sdk::SimulatedAdNetwork& network) {
  const SimulatedAdSettings& s = network.settings();
  // Fill::After has no entry in kFillNames, so it is taken out before the name lookup.
  const json rewarded = s.rewarded == SimulatedAdSettings::Fill::After ? json{{"after", s.rewardedAfterSeconds}}
                                                                       : json(Tandory::NameIn(kFillNames, s.rewarded));
  // The last four values come from the network itself and not from its settings, so a reply shows
  // what the settings led to.
  return {{"rewarded", rewarded},
          {"interstitial", FillName(s.interstitialFill)},
          {"watch", Tandory::NameIn(kWatchNames, s.watch)},
          {"video_seconds", s.videoSeconds},
          {"rewardedAvailable", network.IsRewardedVideoAvailable()},
          {"interstitialReady", network.IsInterstitialReady()},
          {"showing", network.showing()},
          {"initialised", network.initialised()}};
}

// Both ends are allowed: 0 and 86400 pass, -1 and 86400.5 are refused. The range is tested on the
// double, before the narrowing to float; what is the field's name as the message shows it.
float Seconds(const json& value, const char* what) {
  engine::JsonProblems problems;
  const std::optional<double> seconds = engine::JsonField(value, what, problems).Double();
  if (!seconds || *seconds < 0 || *seconds > 86400)
    throw DriverError(std::string("ads: ") + what + ": must be a number of seconds from 0 to 86400, found " +
                      engine::JsonConvert::Describe(value));
  return static_cast<float>(*seconds);
}

// Every field is checked before anything changes.
json ScriptAds(const json& cmd) {
  sdk::SimulatedAdNetwork& network = Network();
  // Changes gather in a copy, so a throw further down leaves the network as it was, and a field
  // the command leaves out keeps its present value.
  SimulatedAdSettings s = network.settings();
  if (cmd.contains("rewarded")) {
    const json& v = cmd["rewarded"];
    // An object such as {"after": 5} is not text, so Named yields nothing and the next branch
    // takes it, setting Fill::After and 5 seconds. A second key beside "after" makes the size 2
    // and is refused, as is the bare word "after".
    if (std::optional<SimulatedAdSettings::Fill> fill = Named(kFillNames, v)) {
      s.rewarded = *fill;
    } else if (v.is_object() && v.size() == 1 && v.contains("after")) {
      s.rewarded = SimulatedAdSettings::Fill::After;
      s.rewardedAfterSeconds = Seconds(v["after"], "rewarded.after");
    } else {
      throw DriverError("ads: rewarded takes " + Tandory::ChoicesIn(kFillNames, "\"") + " or {\"after\": seconds}");
    }
  }
  if (cmd.contains("interstitial")) {
    std::optional<SimulatedAdSettings::Fill> fill = Named(kFillNames, cmd["interstitial"]);
    if (!fill) throw DriverError("ads: interstitial takes " + Tandory::ChoicesIn(kFillNames, "\""));
    // kFillNames lists just Ready and None, so the comparison loses nothing: a delayed fill cannot
    // get this far.
    s.interstitialFill = *fill == SimulatedAdSettings::Fill::Ready;
  }
  if (cmd.contains("watch")) {
    std::optional<SimulatedAdSettings::Viewer> watch = Named(kWatchNames, cmd["watch"]);
    if (!watch) throw DriverError("ads: watch takes " + Tandory::ChoicesIn(kWatchNames, "\""));
    s.watch = *watch;
  }
  if (cmd.contains("video_seconds")) s.videoSeconds = Seconds(cmd["video_seconds"], "video_seconds");
  // The one place where the command changes the network. The reply is read back from the network
  // afterwards, not from the copy.
  network.Apply(s);
  return SettingsJson(network);
}

// Takes no fields; entries are answered in the order the history holds them, and an empty history
// gives an empty list.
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
  // Reached only once the command's own field has passed, so a malformed command is refused before
  // the SDK is looked at.
  auto* attribution = dynamic_cast<sdk::LocalAttribution*>(Services().attribution());
  if (!attribution) throw DriverError("the attribution SDK of this world is not the local one");
  attribution->ReportNetwork(cmd["network"].get<std::string>());
  json reply = {{"network", attribution->network()}, {"started", attribution->started()}};
  // Without a logger the key is left out, which a reader can tell apart from a logger with no
  // marks.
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
  // Both branches are wrapped in json because the conditional operator needs one common type for a
  // number and a null.
  state["score"] = view ? json(view->board().score()) : json(nullptr);
  state["moves"] = view ? json(view->board().movesLeft()) : json(nullptr);
  state["level"] = view ? json(view->board().level()) : json(nullptr);
  state["target"] = view ? json(view->board().target()) : json(nullptr);
  return state;
}

// The host game's moments the "host" command plays, by the names it takes.
using HostAction = void (host::HostGame::*)();
// HostMoment's lookup, its error text and the usage line all read this table, so a new moment
// needs an entry here and a higher count. "none" is not an entry: it stands for no call at all.
constexpr Tandory::NameTable<HostAction, 8> kHostActions{{{&host::HostGame::BuyGoldWithVideo, "buy_gold"},
                                                          {&host::HostGame::PlayOnWithVideo, "play_on"},
                                                          {&host::HostGame::LevelWon, "level_won"},
                                                          {&host::HostGame::ShowRewardWheel, "reward_wheel"},
                                                          {&host::HostGame::HideLayerMenu, "hide_menu"},
                                                          {&host::HostGame::ShowLayerMenu, "show_menu"},
                                                          {&host::HostGame::ToggleSound, "toggle_sound"},
                                                          {&host::HostGame::ToggleMusic, "toggle_music"}}};

json HostMoment(const json& cmd) {
  host::HostGame* game = host::HostGame::Instance;
  if (!game) throw DriverError("the host game is not loaded (no HostGame)");
  // A missing action counts as "none", so a bare host command reads the state without changing it.
  std::string action = "none";
  if (cmd.contains("action")) {
    if (!cmd["action"].is_string()) throw DriverError("host: \"action\" must be a string");
    action = cmd["action"].get<std::string>();
  }
  if (action == "none") return HostState(*game);
  const std::optional<HostAction> moment = Tandory::ValueIn(kHostActions, action);
  if (!moment) {
    std::string choices;
    for (const auto& entry : kHostActions) choices += (choices.empty() ? "" : ", ") + std::string(entry.name);
    throw DriverError("host: action takes " + choices + " or none");
  }
  (game->*(*moment))();
  // Read after the moment has returned, so the reply shows what the call itself changed.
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
    // Tests and moves on where Services and Network would throw: a world without SDKs, or with
    // another ad network, can still have the commands registered and refuses them when they are
    // used.
    if (sdk::SdkServices* services = sdk::SdkServices::Current())
      if (auto* network = dynamic_cast<sdk::SimulatedAdNetwork*>(services->ads());
          network && !network->settings().manualViewer)
        network->Apply(SimulatedAdSettings{});
  }
  // The usage line is put together from the tables that ScriptAds reads, so it lists exactly the
  // words the command takes.
  driver.Register("ads",
                  {{R"({"cmd":"ads"[,"rewarded":)" + Alternatives(kFillNames) + R"(|{"after":S}][,"interstitial":)" +
                        Alternatives(kFillNames) + "]}",
                    R"({"cmd":"ads"[,"watch":)" + Alternatives(kWatchNames) + R"(][,"video_seconds":S]})"},
                   "script the simulated ad network; answers the settings in force"},
                  ScriptAds);
  driver.Register("ad_log", {{R"({"cmd":"ad_log"})"}, "every ad request and SDK event so far"}, AdLog);
  driver.Register("attribution",
                  {{R"({"cmd":"attribution","network":NAME})"}, "the attribution SDK reports that network"},
                  ReportAttribution);
  // "none" is added by hand, as kHostActions does not hold it.
  driver.Register("host",
                  {{R"({"cmd":"host","action":)" + Alternatives(kHostActions) + R"(|"none"})"},
                   "a moment of the host game; answers the host's state"},
                  HostMoment);
}

}  // namespace app
