/*
 * Drives the hourly lock of three games through one table, so that a test can loop over the games
 * without knowing their panel classes. A test takes a row from Games, stores a lock through it,
 * opens the panel with Open and then reads the lock back through the row's callbacks on that
 * panel. Time moves either by frames, which run the game along with the clock, or by SetClock,
 * which moves the clock alone. The lock has to be stored after the launch and before Open if the
 * panel is to find it on entry.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Tandory/Save/TD_SaveManager.h"
#include "Tandory/TD_GamePanelType.h"
#include "Tandory/TD_Manager.h"
#include "Tandory/UI/GamePanels/TD_GamePanel_Scratch.h"
#include "Tandory/UI/GamePanels/TD_GamePanel_Slots.h"
#include "Tandory/UI/GamePanels/TD_GamePanel_Wheel.h"
#include "Tandory/UI/TD_MenuPanel.h"
#include "Tandory/UI/TD_UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/FakeClock.h"
#include "engine/ui/Text.h"
#include "sdk/SdkServices.h"
#include "sdk/SimulatedAdNetwork.h"
#include "tandory/manager/GameWorldFixture.h"

// The three games that lock for an hour, side by side: each row says how its
// lock is stored, how the menu opens it and what the player sees of the lock.
// The world starts with the guides done and the start-up pops closed.
class LockGamesFixture : public GameWorldFixture {
 protected:
  using Save = Tandory::Save::TD_SaveManager;
  using Menu = Tandory::UI::TD_MenuPanel;
  using Slots = Tandory::UI::TD_GamePanel_Slots;
  using Scratch = Tandory::UI::TD_GamePanel_Scratch;
  using Wheel = Tandory::UI::TD_GamePanel_Wheel;
  static constexpr const char* kStart = "2026-03-01T10:00:00";

  // The callbacks take the base panel type and cast it by reference, so passing the panel of
  // another game throws std::bad_cast instead of reading the wrong fields.
  struct Game {
    const char* name;
    // Stores a lock that began at `date` on the play that makes the count `plays`.
    std::function<void(int32_t plays, engine::DateTime date)> storeLock;
    int32_t playsThatLock;  // the first count that locks
    void (Menu::*open)();
    Tandory::UI::TD_GamePanelType panel;
    std::function<bool(Tandory::UI::TD_UIBase&)> locked;
    std::function<bool(Tandory::UI::TD_UIBase&)> overlayShown;
    std::function<std::string(Tandory::UI::TD_UIBase&)> countdown;
    std::function<engine::DateTime()> storedDate;
    // The store's own key for the date, for tests that write a raw string which the typed setter
    // could not produce.
    const char* dateKey;
  };

  // Rows are filled by position, so their values must follow the order of the fields in Game. The
  // callbacks capture nothing and look up the panel or the saved data when called, so a row stays
  // usable after Relaunch.
  static std::vector<Game> Games() {
    return {
        {"slots",
         [](int32_t plays, engine::DateTime date) {
           // The total and the lock index get the same count, which marks the lock as belonging to
           // the latest play. The same Save names without an argument read the value back.
           Save::SlotsTotalPlayTimes(plays);
           Save::SlotsLockPlayTimeIndex(plays);
           Save::SlotsLockDate(date);
         },
         5, &Menu::OnSlotsButtonClick2, Tandory::UI::TD_GamePanelType::SlotsPanel,
         [](auto& p) { return dynamic_cast<Slots&>(p).isLocked; },
         [](auto& p) { return dynamic_cast<Slots&>(p).go_lock->activeSelf(); },
         [](auto& p) { return dynamic_cast<Slots&>(p).text_Locktime->text; }, [] { return Save::SlotsLockDate(); },
         "TD_SlotsLockDate"},
        {"scratch",
         [](int32_t plays, engine::DateTime date) {
           Save::ScratchTotalPlayTimes(plays);
           Save::ScratchLockPlayTimesIndex(plays);
           Save::ScratchLockDate(date);
         },
         5, &Menu::OnScratchButtonClick, Tandory::UI::TD_GamePanelType::ScratchPanel,
         [](auto& p) { return dynamic_cast<Scratch&>(p).isLock; },
         [](auto& p) { return dynamic_cast<Scratch&>(p).go_Lock->activeSelf(); },
         [](auto& p) { return dynamic_cast<Scratch&>(p).text_LockTime->text; }, [] { return Save::ScratchLockDate(); },
         "TD_ScratchLockDate"},
        {"wheel",
         [](int32_t plays, engine::DateTime date) {
           Save::WheelTotalPlayTimes(plays);
           Save::WheelLockTimeIndex(plays);
           Save::WheelLastLockDate(date);
         },
         3, &Menu::OnWheelButtonClick, Tandory::UI::TD_GamePanelType::WheelPanel,
         [](auto& p) { return dynamic_cast<Wheel&>(p).isAdLock; },
         [](auto& p) { return dynamic_cast<Wheel&>(p).go_lock->activeSelf(); },
         [](auto& p) { return dynamic_cast<Wheel&>(p).text_locktime->text; }, [] { return Save::WheelLastLockDate(); },
         "TD_WheelLockDate"},
    };
  }

  void SetUp() override { LaunchLayer(); }

  // Launch has already loaded the scene, so the guides are marked done before the first frames
  // run. Those frames must come before CloseAllPops, which looks only at the pop stack and would
  // stop at once if the start-up pop were not on it yet.
  void LaunchLayer() {
    Launch();
    Save::GuidDice(true);
    Save::GuidScratch(true);
    Save::GuidSlots(true);
    Manager().next_GuidType = Tandory::TD_Guid_Type::Null;
    Frames(3);
    Network().Apply({.videoSeconds = 0.5f});
    CloseAllPops();
  }
  // TearDown goes first because Launch assigns the new world straight over the old one, which
  // would destroy that world while its context scope was still alive. Panel references from before
  // the call are no longer valid.
  void Relaunch() {
    TearDown();
    LaunchLayer();
  }

  // Opens the game through the menu's strip, as a player does.
  Tandory::UI::TD_UIBase& Open(const Game& game) {
    // The button is called 40 frames after the strip is switched on, about 0.67 seconds of game
    // time. With the two frames after the click, opening costs about 0.7 seconds, so a lock stored
    // just before has already lost part of its first second.
    UI().MenuPanel->SetTDButtonState(true);
    Frames(40);
    (UI().MenuPanel.get()->*game.open)();
    Frames(2);
    Tandory::UI::TD_UIBase* panel = UI().Get_UIPanel(static_cast<int>(game.panel));
    EXPECT_NE(panel, nullptr) << game.name << " did not open";
    return *panel;
  }

  void CloseAllPops() {
    // Both loops are bounded, at ten pops and 120 frames for each, so a pop that does not close
    // cannot hang the test. The inner loop waits for the queue to empty and for the running task
    // to end before the stack is looked at again.
    for (int i = 0; i < 10 && !UI().PopStackNames().empty(); ++i) {
      UI().CloseTopPopPanelAsync();
      for (int f = 0; f < 120 && (UI().queuedTaskCount() > 0 || UI().taskRoutineRunning()); ++f) Frames(1);
    }
  }

  // Runs whole-second frames: the countdowns tick once a frame and the clock moves with them.
  void RunSeconds(int seconds) { Frames(seconds, 1.0f); }
  engine::DateTime Now() { return world_->clock().Now(); }
  // The cast requires the world to run on the fake clock and throws otherwise. Panels see the new
  // time only when the next frame runs.
  void SetClock(engine::DateTime to) { dynamic_cast<engine::FakeClock&>(world_->clock()).Set(to); }

  // Lines are counted, not occurrences: each comparison adds 0 or 1, whatever the level of the
  // line.
  int CountLogged(const std::string& part) {
    int n = 0;
    for (const engine::Log::Line& line : world_->log().lines()) n += line.text.find(part) != std::string::npos;
    return n;
  }
  // Joins the log into one string for failure messages, so a wrong count shows what was logged
  // instead.
  std::string LogText() {
    std::string text;
    for (const engine::Log::Line& line : world_->log().lines()) text += line.text + "\n";
    return text;
  }

  Tandory::UI::TD_UIManager& UI() { return *Tandory::UI::TD_UIManager::Instance; }
  sdk::SimulatedAdNetwork& Network() {
    return *dynamic_cast<sdk::SimulatedAdNetwork*>(sdk::SdkServices::Current()->ads());
  }
};
