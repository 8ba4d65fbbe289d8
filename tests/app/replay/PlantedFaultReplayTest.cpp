#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Tandory/TD_Manager.h"
#include "app/SessionReplay.h"
#include "e2e/DriverGameTest.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/routine/Coroutine.h"
#include "engine/time/WallClock.h"

namespace {

engine::Routine Forever() {
  for (;;) co_await engine::NextFrame{};
}

// A session the binary recorded, replayed here with one fault planted in the
// replayed world as frame 70 ends: each is found, placed at its frame when the
// frames' fingerprints see it and at the next digest otherwise, and named.
class PlantedFaultReplayTest : public DriverGameTest {};

TEST_F(PlantedFaultReplayTest, EachFaultIsPlacedAndNamed) {
  const std::filesystem::path recording = dataDir_ / "session.jsonl";
  {
    DriverProcess game = Start({"--record", recording.string()});
    ASSERT_TRUE(game.started());
    game.Send(R"({"cmd":"frames","n":150})");
    game.Send(R"({"cmd":"quit"})");
    ASSERT_EQ(game.Wait(), 0);
  }
  struct Case {
    const char* fault;
    std::function<void(engine::World&)> plant;
    const char* frame;  // where the replay places it
    const char* named;
  };
  const std::vector<Case> cases{
      {"a stray routine", [](engine::World&) { Tandory::TD_Manager::Instance->StartCoroutine("Stray", Forever()); },
       "70", R"(:Stray": recorded absent, replayed 1)"},
      {"a stray draw", [](engine::World& world) { world.random().RangeInt(0, 10); }, "70",
       R"(random "draws": recorded )"},
      {"half a second more", [](engine::World& world) { world.clock().Advance(0.5); }, "70",
       R"(clock "now": recorded "2026-03-01T10:00:02.000000", replayed "2026-03-01T10:00:02.500000")"},
      // Only the digest counts the active objects.
      {"a stray object", [](engine::World& world) { world.activeScene()->CreateRoot("Stray"); }, "120",
       R"(scene "active": recorded )"},
  };
  for (const Case& c : cases) {
    app::ReplayRequest request;
    request.recording = recording;
    request.assets = TANDORY_ASSETS;
    request.show = [&c](engine::World& world) {
      world.AddFrameEndHandler([&c, &world] {
        if (world.time().frameCount() != 70) return;
        auto scope = world.Enter();
        c.plant(world);
      });
    };
    std::ostringstream out, err;
    EXPECT_EQ(app::RunReplay(request, out, err), 1) << c.fault << ": " << out.str() << err.str();
    const std::string said = out.str();
    EXPECT_NE(said.find(std::string("replay: diverged at frame ") + c.frame +
                        R"(: after the input at frame 0: {"driver":{"cmd":"frames","n":150}}; )"),
              std::string::npos)
        << c.fault << ": " << said;
    EXPECT_NE(said.find(c.named), std::string::npos) << c.fault << ": " << said;
  }
  // Unplanted, the same replay is equal.
  app::ReplayRequest request;
  request.recording = recording;
  request.assets = TANDORY_ASSETS;
  std::ostringstream out, err;
  EXPECT_EQ(app::RunReplay(request, out, err), 0) << out.str() << err.str();
}

}  // namespace
