/*
 * Sets up the world, scene and frame stepping that the graphics tests share; time moves only when
 * a test calls Frames, 60 of which make one second.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

// A headless world with one empty scene, stepped at 1/60 s.
class GfxFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60;

  GfxFixture() : scope_(world_.Enter()) {
    world_.log().SetEcho(false);
    world_.scenes().Register(0, "Test", [](engine::Scene&) {});
    world_.LoadSceneNow(0);
  }
  engine::GameObject& Root(std::string name) { return world_.activeScene()->CreateRoot(std::move(name)); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world_.RunFrame(kDt);
  }

  // Declared before scope_, which is made from it and must be destroyed first.
  engine::World world_;
  engine::ContextScope scope_;
};
