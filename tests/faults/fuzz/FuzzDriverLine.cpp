// The driver on any input lines, over the whole game world with every command
// of the layer: one reply per line that is not blank, each a JSON object with
// "ok", never a crash. Every panel and pop is loaded at the start, so a "call"
// reaches each operation of the table. Commands that run frames run one (a
// routine a call started gets its first frame), those that end the process do
// nothing, so one input costs little more than its parsing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/LayerCommands.h"
#include "engine/core/World.h"
#include "engine/driver/Driver.h"
#include "host/GameWorld.h"

namespace {

// Loads every game panel and pop once, the way the game shows them.
void LoadEveryPanel(engine::Driver& driver) {
  for (const char* game : {"ScratchPanel", "DicePanel", "SlotsPanel", "WheelPanel"}) {
    driver.Execute(nlohmann::json{{"cmd", "call"}, {"op", "ShowGamePanel"}, {"args", {game}}}.dump());
    driver.Execute(R"({"cmd":"frames","n":10})");
  }
  for (const char* pop : {"DiceSlotsPanel", "ShopPanel", "BuyDiceEnergy", "Rateus", "MostRewardPanel",
                          "CashRewardPanel", "GiftPanel", "SettingPanel", "OutWheelPanel", "OutWheel_F_Panel"}) {
    driver.Execute(nlohmann::json{{"cmd", "call"}, {"op", "ShowPopPanel"}, {"args", {pop}}}.dump());
    driver.Execute(R"({"cmd":"frames","n":10})");
  }
}

struct FuzzRig {
  FuzzRig() {
    host::GameWorldOptions options;
    options.assets = TANDORY_ASSETS;
    options.clock = "2026-03-01T10:00:00";
    options.seed = 1;
    options.switchPort = 9;  // nothing listens there
    options.attributionPort = 9;
    std::string error;
    world = host::MakeGameWorld(options, error);
    if (!world) std::abort();
    world->log().SetEcho(false);
    world->Launch(0);
    driver = std::make_unique<engine::Driver>(*world, in, out);
    app::RegisterLayerCommands(*driver, *world);
    LoadEveryPanel(*driver);
    engine::Driver& d = *driver;
    for (const char* command : {"frames", "wait", "until"})
      driver->Register(command, [&d](const nlohmann::json&) {
        d.RunFrames(1);
        return nlohmann::json::object();
      });
    driver->Register("crash", [](const nlohmann::json&) { return nlohmann::json::object(); });
    driver->Register("screenshot", [](const nlohmann::json&) { return nlohmann::json::object(); });
  }

  std::unique_ptr<engine::World> world;
  std::stringstream in;
  std::stringstream out;
  std::unique_ptr<engine::Driver> driver;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzRig* rig = new FuzzRig();
  rig->in.clear();
  rig->in.str(std::string(reinterpret_cast<const char*>(data), size));
  rig->out.clear();
  rig->out.str("");
  rig->driver->Run();
  std::istringstream replies(rig->out.str());
  for (std::string line; std::getline(replies, line);) {
    const nlohmann::json reply = nlohmann::json::parse(line, nullptr, false);
    if (!reply.is_object() || !reply.contains("ok")) std::abort();
  }
  rig->world->log().Clear();
  return 0;
}
