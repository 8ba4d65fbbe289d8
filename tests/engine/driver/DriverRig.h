#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/driver/Driver.h"

namespace drivertest {

using nlohmann::json;

// Counts its updates and can act at a given one, so a test sees how many
// frames a command ran and can make something happen in the middle of them.
class Probe : public engine::Behaviour {
 public:
  int updates = 0;
  std::vector<std::pair<int, std::function<void()>>> at;  // (update number, action)

 protected:
  void Update() override {
    ++updates;
    for (auto& [n, action] : at)
      if (n == updates) action();
  }
};

// A world with a small scene and a driver on string streams:
//   Canvas (full screen)
//     Panel (inactive) / btn_Spin
//     Other (at +100,+50, 200 x 80) / btn_Spin
//     Row / Icon        Row / Label       (two siblings named Row)
//     Counter (the probe)
//   Keep / btn_Spin     (kept across loads, so in a second loaded scene)
struct DriverRig {
  DriverRig() {
    world.log().SetEcho(false);
    world.scenes().Register(0, "Test", [this](engine::Scene& scene) { Build(scene); });
    auto scope = world.Enter();
    world.LoadSceneNow(0);
  }

  void Build(engine::Scene& scene) {
    engine::GameObject& canvas = scene.CreateRoot("Canvas");
    canvas.transform().SetAnchors({0, 0}, {1, 1});
    canvas.transform().SetSizeDelta({0, 0});
    engine::GameObject& panel = canvas.CreateChild("Panel");
    panel.CreateChild("btn_Spin");
    panel.SetActive(false);
    engine::GameObject& other = canvas.CreateChild("Other");
    other.transform().SetAnchoredPosition({100, 50});
    other.transform().SetSizeDelta({200, 80});
    other.CreateChild("btn_Spin");
    canvas.CreateChild("Row").CreateChild("Icon");
    canvas.CreateChild("Row").CreateChild("Label");
    probe = &canvas.CreateChild("Counter").AddComponent<Probe>();
    engine::GameObject& keep = scene.CreateRoot("Keep");
    keep.CreateChild("btn_Spin");
    world.DontDestroyOnLoad(keep);
  }

  // Feeds the lines to the driver and returns its reply lines as written.
  std::vector<std::string> SendRaw(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    in.clear();
    in.str(text);
    out.str("");
    exitCode = driver.Run();
    std::vector<std::string> replies;
    std::istringstream written(out.str());
    for (std::string line; std::getline(written, line);) replies.push_back(line);
    return replies;
  }

  std::vector<json> Send(std::initializer_list<std::string> lines) {
    std::vector<json> replies;
    for (const std::string& line : SendRaw(lines)) replies.push_back(json::parse(line));
    return replies;
  }

  // The reply to one command.
  json One(const std::string& line) {
    std::vector<json> replies = Send({line});
    return replies.size() == 1 ? replies[0] : json{{"ok", false}, {"error", "expected one reply"}};
  }

  engine::World world;
  std::stringstream in;
  std::stringstream out;
  engine::Driver driver{world, in, out};
  Probe* probe = nullptr;
  int exitCode = -1;
};

}  // namespace drivertest
