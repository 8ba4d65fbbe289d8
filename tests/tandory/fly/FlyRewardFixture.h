#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../manager/GameWorldFixture.h"
#include "Tandory/TD_MenuFlyTarget.h"
#include "Tandory/UI/TD_Pop_FlyReward.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

// The game world with the fly-reward overlay of the shipped scene. The fly
// sound is served from a short clip written by the fixture, so every play
// shows in the audio backend's record. Arrivals are recorded with the time
// since the flight began and the number of fly sounds heard before them.
class FlyRewardFixture : public GameWorldFixture {
 protected:
  using Target = Tandory::UI::TD_MenuFlyTarget;

  struct Arrival {
    std::string flight;
    Target target;
    double at;
    size_t soundsBefore;
  };

  static constexpr const char* FlyClip = "TD_AudioClips/TD_AC_Fly";
  static constexpr float Dt = 1.0f / 60.0f;

  void SetUp() override {
    Launch();
    ASSERT_NE(Manager().TD_Fly, nullptr) << "the scene has no TD_Pop_FlyReward overlay bound to TD_Manager";
    fly_ = Manager().TD_Fly.get();
  }

  void BeforeLaunch(engine::World& world) override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    clip_ = std::filesystem::path(::testing::TempDir()) / (name + "_fly.wav");
    WriteWav(clip_, 0.1f);
    world.resources().Override(FlyClip, clip_);
  }

  void TearDown() override {
    GameWorldFixture::TearDown();
    std::error_code ec;
    std::filesystem::remove(clip_, ec);
  }

  // Starts a flight whose arrivals are recorded under `flight`.
  void Fly(engine::Vector3 start, engine::Vector3 target, int32_t num, Target type, std::string flight = "A") {
    flightStart_ = elapsed_;
    fly_->FlyToTarget(start, target, num, type, Recorder(flight));
  }
  Tandory::UI::TD_Pop_FlyReward::FlyCallback Recorder(std::string flight) {
    return [this, flight](Target target) {
      arrivals_.push_back({flight, target, elapsed_ - flightStart_, FlySounds()});
    };
  }

  void Step(float dt = Dt) {
    world_->RunFrame(dt);
    elapsed_ += dt;
  }
  void RunFor(double seconds, float dt = Dt) {
    const double end = elapsed_ + seconds - dt / 2;
    while (elapsed_ < end) Step(dt);
  }
  // Runs frames until the flight routine has ended; false when it is still
  // running after `limit` seconds.
  bool RunUntilIdle(float dt = Dt, double limit = 3.0) {
    const double end = elapsed_ + limit;
    while (fly_->cor_fly.running()) {
      if (elapsed_ >= end) return false;
      Step(dt);
    }
    return true;
  }

  size_t FlySounds() const {
    size_t n = 0;
    for (const auto& play : world_->audio().plays())
      if (play.clip == FlyClip) ++n;
    return n;
  }
  size_t Arrivals(const std::string& flight) const {
    size_t n = 0;
    for (const auto& a : arrivals_)
      if (a.flight == flight) ++n;
    return n;
  }
  bool OverlayShown() const { return fly_->canvasGroup->alpha == 1.0f && fly_->canvasGroup->blocksRaycasts; }
  bool OverlayIdle() const { return fly_->canvasGroup->alpha == 0.0f && !fly_->canvasGroup->blocksRaycasts; }
  static bool Visible(const engine::Image* image) { return image->color.a > 0.0f; }
  size_t VisibleIcons() const {
    size_t n = 0;
    for (const engine::Image* image : fly_->list_allFlyImage)
      if (Visible(image)) ++n;
    return n;
  }
  // The icon objects under the overlay: the template and its copies.
  size_t IconObjects() const {
    size_t n = 0;
    for (const auto& child : fly_->go_FlyOne->parent()->children())
      if (child->name().rfind("go_FlyOne", 0) == 0) ++n;
    return n;
  }

  Tandory::UI::TD_Pop_FlyReward* fly_ = nullptr;
  std::vector<Arrival> arrivals_;
  double elapsed_ = 0.0;
  double flightStart_ = 0.0;

 private:
  // A silent 16-bit mono PCM clip.
  static void WriteWav(const std::filesystem::path& file, float seconds) {
    const uint32_t rate = 8000;
    const uint32_t samples = static_cast<uint32_t>(rate * seconds);
    const uint32_t dataBytes = samples * 2;
    std::string bytes;
    auto u32 = [&](uint32_t v) {
      for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](uint16_t v) {
      bytes.push_back(static_cast<char>(v & 0xff));
      bytes.push_back(static_cast<char>(v >> 8));
    };
    bytes += "RIFF";
    u32(36 + dataBytes);
    bytes += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    bytes += "data";
    u32(dataBytes);
    bytes.append(dataBytes, '\0');
    std::ofstream(file, std::ios::binary) << bytes;
  }

  std::filesystem::path clip_;
};
