#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Tandory/TD_Manager.h"
#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "host/GameWorld.h"

// A game world from the shipped assets: in-memory store, fake clock, fixed
// seed, quiet log. Launched, so the game scene is loaded and awake.
class GameWorldFixture : public ::testing::Test {
 protected:
  void Launch(host::GameWorldOptions options = {}) {
    options.assets = TANDORY_ASSETS;
    if (!options.clock) options.clock = "2026-03-01T10:00:00";
    if (!options.seed) options.seed = 7;
    if (!options.switchPort) options.switchPort = 9;  // nothing listens there
    if (!options.attributionPort) options.attributionPort = 9;
    std::string error;
    world_ = host::MakeGameWorld(options, error);
    ASSERT_TRUE(world_) << error;
    scope_ = std::make_unique<engine::ContextScope>(world_->context());
    world_->log().SetEcho(false);
    BeforeLaunch(*world_);
    world_->Launch(0);
  }

  // A test's chance to add component kinds or resources before the scenes load.
  virtual void BeforeLaunch(engine::World&) {}

  // For tests of other parts that count on an empty pop stack and a free
  // screen: the out-wheel pop that the menu opens at start-up (and that covers
  // the screen until closed) is left out, as if the build had none.
  static void LeaveOutOutWheelPop(engine::World& world) {
    world.resources().Override("TD_Prefabs/TD_PopPanels/TD_PopPanel_OutWheel",
                               "/nonexistent/TD_PopPanel_OutWheel.json");
  }

  void TearDown() override {
    scope_.reset();
    world_.reset();
  }

  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) world_->RunFrame(dt);
  }

  Tandory::TD_Manager& Manager() { return *Tandory::TD_Manager::Instance; }
  bool Logged(engine::Log::Level level, const std::string& text) { return world_->log().Contains(level, text); }

  std::unique_ptr<engine::World> world_;
  std::unique_ptr<engine::ContextScope> scope_;
};
