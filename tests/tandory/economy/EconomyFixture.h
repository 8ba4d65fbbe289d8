#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "../manager/GameWorldFixture.h"
#include "Tandory/Save/TD_SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/time/DateTime.h"
#include "engine/time/FakeClock.h"

inline engine::DateTime At(int32_t year, int32_t month, int32_t day, int32_t hour = 0, int32_t minute = 0,
                           int32_t second = 0) {
  return *engine::DateTime::Create(year, month, day, hour, minute, second);
}

// The game world, launched with a fresh in-memory store and the fake clock at
// 2026-03-01 10:00:00. No frame runs unless a test asks, so the clock stands
// still until a test moves it.
class EconomyFixture : public GameWorldFixture {
 protected:
  void SetUp() override { Launch(); }

  engine::FakeClock& Clock() { return dynamic_cast<engine::FakeClock&>(world_->clock()); }

  // Both celebration effects and every effect below them.
  std::vector<engine::ParticleSystem*> Effects() {
    std::vector<engine::ParticleSystem*> all;
    for (engine::ParticleSystem* root : {Manager().ps_effectL.get(), Manager().ps_effectR.get()}) {
      if (!root) continue;
      Collect(root->gameObject(), all);
    }
    return all;
  }
  bool EveryEffectPlaying() {
    std::vector<engine::ParticleSystem*> all = Effects();
    if (all.empty()) return false;
    for (engine::ParticleSystem* ps : all)
      if (!ps->isPlaying()) return false;
    return true;
  }
  bool AnyEffectPlaying() {
    for (engine::ParticleSystem* ps : Effects())
      if (ps->isPlaying()) return true;
    return false;
  }

 private:
  static void Collect(engine::GameObject& object, std::vector<engine::ParticleSystem*>& all) {
    if (auto* ps = object.GetComponent<engine::ParticleSystem>()) all.push_back(ps);
    for (size_t i = 0; i < object.childCount(); ++i) Collect(*object.GetChild(i), all);
  }
};
