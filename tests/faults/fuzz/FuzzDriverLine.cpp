// The driver on any input lines: one reply per line that is not blank, each a
// JSON object with "ok", never a crash. The commands that run frames or end the
// process are replaced, so one input costs no more than its parsing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/driver/Driver.h"

namespace {

struct FuzzRig {
  FuzzRig() {
    world.log().SetEcho(false);
    auto scope = world.Enter();
    world.scenes().Register(0, "Fuzz",
                            [](engine::Scene& scene) { scene.CreateRoot("Canvas").CreateChild("btn_Spin"); });
    world.LoadSceneNow(0);
    for (const char* command : {"frames", "wait", "until", "crash"})
      driver.Register(command, [](const nlohmann::json&) { return nlohmann::json::object(); });
  }

  engine::World world;
  std::stringstream in;
  std::stringstream out;
  engine::Driver driver{world, in, out};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzRig* rig = new FuzzRig();
  rig->in.clear();
  rig->in.str(std::string(reinterpret_cast<const char*>(data), size));
  rig->out.clear();
  rig->out.str("");
  rig->driver.Run();
  std::istringstream replies(rig->out.str());
  for (std::string line; std::getline(replies, line);) {
    const nlohmann::json reply = nlohmann::json::parse(line, nullptr, false);
    if (!reply.is_object() || !reply.contains("ok")) std::abort();
  }
  rig->world.log().Clear();
  return 0;
}
