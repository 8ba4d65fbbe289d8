#include <gtest/gtest.h>

#include <optional>
#include <thread>
#include <vector>

#include "engine/core/World.h"
#include "sdk/AdMediation.h"
#include "sdk/Attribution.h"
#include "sdk/SdkServices.h"

namespace {

sdk::SdkServices& InstallNone(engine::World& world) { return sdk::SdkServices::Install(world, nullptr, nullptr); }

// Each thread remembers its last answer; these are the moments that answer must not outlive.
TEST(SdkServicesTest, CurrentFollowsTheLatestInstallOfTheWorldOnThisThread) {
  std::optional<engine::World> world;
  world.emplace();
  {
    auto scope = world->Enter();
    sdk::SdkServices& first = InstallNone(*world);
    EXPECT_EQ(sdk::SdkServices::Current(), &first);
    // The world keeps the first ones for its life; the second install still takes over.
    sdk::SdkServices& second = InstallNone(*world);
    EXPECT_EQ(sdk::SdkServices::Current(), &second);
    EXPECT_EQ(sdk::SdkServices::Current(), &second) << "asked again, from what this thread remembers";
  }
  // A new world in the freed one's place has no SDKs until it installs its own.
  const engine::World* before = &*world;
  world.reset();
  world.emplace();
  ASSERT_EQ(&*world, before);
  auto scope = world->Enter();
  EXPECT_EQ(sdk::SdkServices::Current(), nullptr);
  sdk::SdkServices& own = InstallNone(*world);
  EXPECT_EQ(sdk::SdkServices::Current(), &own);
}

TEST(SdkServicesTest, WorldsOnThreadsSideBySideEachFindTheirOwn) {
  constexpr int kThreads = 4;
  bool allOwn[kThreads] = {};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&allOwn, t] {
      engine::World world;
      auto scope = world.Enter();
      sdk::SdkServices* own = &InstallNone(world);
      bool same = true;
      // The others install meanwhile; every answer here stays this world's.
      for (int i = 0; i < 2000; ++i) same = same && sdk::SdkServices::Current() == own;
      allOwn[t] = same;
    });
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_TRUE(allOwn[t]) << "thread " << t;
}

}  // namespace
