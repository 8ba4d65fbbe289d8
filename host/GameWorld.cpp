#include "host/GameWorld.h"

#include <cstdlib>
#include <random>

#include "Boot/TD_Components.h"
#include "engine/assets/BuildSettingsFile.h"
#include "engine/assets/EngineComponents.h"
#include "engine/assets/Resources.h"
#include "engine/core/Scene.h"
#include "engine/net/HttpClient.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/store/SqliteSettingsStore.h"
#include "engine/time/Culture.h"
#include "engine/time/DateTime.h"
#include "engine/time/FakeClock.h"
#include "host/HostGame.h"
#include "host/Match3View.h"
#include "sdk/LocalAttribution.h"
#include "sdk/SdkServices.h"
#include "sdk/SimulatedAdNetwork.h"

namespace host {

namespace {

// The canvas the layer's and the host's scenes are laid out for; other screens scale it.
constexpr int32_t kDesignWidth = 1080;
constexpr int32_t kDesignHeight = 1920;

// Build settings: assets/TD_BuildSettings.json, then the command line on top.
bool LoadBuildSettings(const GameWorldOptions& options, engine::BuildSettings& settings, std::string& error) {
  if (!engine::BuildSettingsFile::Read(options.assets / "TD_BuildSettings.json", settings, error)) return false;
  if (options.switchHost) settings.Set("switchHost", *options.switchHost);
  if (options.switchPort) settings.Set("switchPort", std::to_string(*options.switchPort));
  if (options.attributionHost) settings.Set("attributionHost", *options.attributionHost);
  if (options.attributionPort) settings.Set("attributionPort", std::to_string(*options.attributionPort));
  if (options.noIfa) settings.Set("noIfa", "1");
  return true;
}

// This install's advertising identifier: made once, at random, and kept in
// the settings store. Not from the world's random source, which a seed fixes.
std::string InstallAdvertisingId(engine::SettingsStore& store) {
  constexpr const char* key = "engine.ifa";
  std::string id = store.GetString(key);
  if (!id.empty()) return id;
  std::random_device device;
  std::mt19937_64 bits((static_cast<uint64_t>(device()) << 32) ^ device());
  const char* hex = "0123456789abcdef";
  for (int i = 0; i < 32; ++i) {
    uint64_t digit = bits() & 15;
    if (i == 12) digit = 4;                // version 4: random
    if (i == 16) digit = 8 | (digit & 3);  // the standard variant
    if (i == 8 || i == 12 || i == 16 || i == 20) id += '-';
    id += hex[digit];
  }
  store.SetString(key, id);
  store.Flush();
  return id;
}

}  // namespace

std::filesystem::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "tandory";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "tandory";
  return std::filesystem::path(".") / "tandory-data";
}

std::unique_ptr<engine::World> MakeGameWorld(const GameWorldOptions& options, std::string& error,
                                             GameWorldParts parts) {
  const engine::Culture* culture = engine::Culture::Find(options.culture);
  if (!culture) {
    error = "unknown culture " + options.culture + " (invariant, en-US, de-DE)";
    return nullptr;
  }
  std::optional<engine::DateTime> clockStart;
  if (options.clock) {
    clockStart = engine::DateTime::ParseIso(*options.clock);
    if (!clockStart) {
      error = "--clock needs a local date and time like 2026-03-01T10:00:00";
      return nullptr;
    }
  }

  auto world = std::make_unique<engine::World>();
  auto scope = world->Enter();
  // The layer's menu queues the out-wheel pop before its first frame and its
  // free-wheel check queues it again a frame later; the second show is refused
  // with a warning by the layer's own rules. It stays in the log for the driver.
  world->log().KeepOffStderr("Show TD_PopPanel-OutWheelPanel Error : panel has showed.");
  if (!LoadBuildSettings(options, world->buildSettings(), error)) return nullptr;
  world->screen().SetReferenceCanvas(kDesignWidth, kDesignHeight);
  world->screen().Resize(options.screenWidth, options.screenHeight);
  if (options.seed) world->random().Seed(*options.seed);
  world->SetCulture(*culture);
  if (clockStart)
    world->SetClock(std::make_unique<engine::FakeClock>(*clockStart));
  else if (parts.clock)
    world->SetClock(std::move(parts.clock));
  if (options.dataDir) {
    world->SetStore(engine::SqliteSettingsStore::Open(*options.dataDir / "settings.sqlite3"));
  } else if (options.initialStore) {
    auto store = std::make_unique<engine::MemorySettingsStore>();
    for (const auto& [key, value] : *options.initialStore) store->Set(key, value);
    store->Flush();
    world->SetStore(std::move(store));
  } else if (parts.store) {
    world->SetStore(std::move(parts.store));
  }
  if (!options.offline) {
    auto http = std::make_unique<engine::HttpClient>();
    http->SetUserAgent(options.userAgent);
    world->SetHttp(std::move(http));
  }

  // The advertising identifier is answered at frame starts; --no-ifa leaves it unanswered.
  if (world->buildSettings().Get("noIfa") != "1")
    world->application().SetAdvertisingId(InstallAdvertisingId(world->store()));
  engine::Application* application = &world->application();
  world->AddFrameStartHandler([application] { application->AnswerAdvertisingIdRequests(); });
  std::unique_ptr<sdk::AdMediation> ads = std::move(parts.ads);
  if (!ads) ads = std::make_unique<sdk::SimulatedAdNetwork>();
  std::unique_ptr<sdk::Attribution> attribution = std::move(parts.attribution);
  if (!attribution)
    attribution = std::make_unique<sdk::LocalAttribution>(options.dataDir,
                                                          world->buildSettings().Get("attributionNetwork", "Organic"));
  sdk::SdkServices::Install(*world, std::move(ads), std::move(attribution));

  engine::Resources& resources = world->resources();
  resources.SetRoot(options.assets);
  if (options.config) resources.Override("TD_ConfigAssets/TD_Config", *options.config);
  engine::RegisterEngineComponents(resources.components());
  Tandory::RegisterLayerComponents(resources.components());
  resources.components().RegisterPlain<HostGame>("HostGame");
  resources.components().RegisterPlain<Match3View>("Match3View");

  world->scenes().Register(0, "Entry",
                           [&resources](engine::Scene& scene) { resources.BuildScene("scenes/Entry", scene); });
  // Our match-3 is built first, under the layer.
  world->scenes().Register(1, "Game", [&resources, withHost = options.hostGame](engine::Scene& scene) {
    if (withHost) resources.BuildScene("scenes/Host", scene);
    resources.BuildScene("scenes/Game", scene);
  });
  return world;
}

}  // namespace host
