// The window's frame time with the wheel game turning: the game world in the
// SDL window (a virtual display where there is none, see scripts/bench), the
// wheel game open and its wheel turning without pause, timed frame by frame
// as `tandory play --bench-frames` times the host game.

#include <iostream>
#include <string>

#include "BenchWorld.h"
#include "Tandory/UI/GamePanels/TD_GamePanel_Wheel.h"
#include "Tandory/UI/GamePanels/TD_WheelSpin.h"
#include "Tandory/UI/TD_MenuPanel.h"
#include "Tandory/UI/TD_UIManager.h"
#include "app/DesktopLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "host/GameWorld.h"

namespace {

using Tandory::UI::TD_GamePanel_Wheel;

constexpr float kDt = 1.0f / 60.0f;
constexpr int64_t kFrames = 600;

// Starts the next turn of the wheel in the frame the last one ended.
class KeepTurning : public engine::Behaviour {
 public:
  engine::Weak<TD_GamePanel_Wheel> wheel;

 protected:
  void Update() override {
    TD_GamePanel_Wheel* panel = wheel.get();
    if (!panel || turn_.running()) return;
    turn_ = panel->StartCoroutine(Tandory::UI::TD_WheelSpin::Turn(*panel->rect_wheel, sector_));
    sector_ = (sector_ + 5) % 12;
  }

 private:
  engine::Coroutine turn_;
  int32_t sector_ = 0;
};

}  // namespace

int main() {
  app::DesktopLoop desktop;
  std::string error;
  if (!desktop.Open(error)) {
    std::cerr << "wheel_window_frames: " << error << "\n";
    return 2;
  }
  host::GameWorldOptions options = benchworld::Options(TANDORY_ASSETS);
  std::unique_ptr<engine::World> world = host::MakeGameWorld(options, error);
  if (!world) {
    std::cerr << "wheel_window_frames: " << error << "\n";
    return 2;
  }
  engine::ContextScope scope(world->context());
  world->log().SetEcho(false);
  world->Launch(0);
  for (int i = 0; i < 30; ++i) world->RunFrame(kDt);
  Tandory::UI::TD_UIManager* ui = Tandory::UI::TD_UIManager::Instance;
  ui->ClosePopPanelAsync(Tandory::UI::TD_PopPanelType::OutWheelPanel);
  for (int i = 0; i < 30; ++i) world->RunFrame(kDt);
  ui->MenuPanel->OnWheelButtonClick();
  for (int i = 0; i < 5; ++i) world->RunFrame(kDt);
  auto* wheel = dynamic_cast<TD_GamePanel_Wheel*>(ui->Current_GamePanel.get());
  if (!wheel) {
    std::cerr << "wheel_window_frames: the wheel panel did not open\n";
    return 1;
  }
  wheel->gameObject().AddComponent<KeepTurning>().wheel = wheel;
  std::cout << "wheel turning, ";
  return desktop.RunBench(*world, kFrames, std::cout);
}
