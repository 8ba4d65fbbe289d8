#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/Context.h"
#include "engine/platform/Log.h"
#include "host/GameWorld.h"

// A launched game world from the shipped assets (in-memory store, fake clock,
// fixed seed, quiet log) with its context installed. Two of them made one
// after the other run the same way, frame by frame.
class LayerWorld {
 public:
  LayerWorld() {
    host::GameWorldOptions options;
    options.assets = TANDORY_ASSETS;
    options.clock = "2026-03-01T10:00:00";
    options.seed = 7;
    options.switchPort = 9;  // nothing listens there
    options.attributionPort = 9;
    std::string error;
    world_ = host::MakeGameWorld(options, error);
    if (!world_) {
      ADD_FAILURE() << error;
      return;
    }
    scope_ = std::make_unique<engine::ContextScope>(world_->context());
    world_->log().SetEcho(false);
    world_->Launch(0);
  }
  ~LayerWorld() {
    scope_.reset();
    world_.reset();
  }
  LayerWorld(const LayerWorld&) = delete;
  LayerWorld& operator=(const LayerWorld&) = delete;

  bool ok() const { return world_ != nullptr; }
  engine::World& world() { return *world_; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world_->RunFrame(1.0f / 60.0f);
  }

 private:
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<engine::ContextScope> scope_;
};
