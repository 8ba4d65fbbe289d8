/*
 * Each frame Update asks the file watcher what happened: a change leads to Check, a vanished file
 * to TellGone. Check reads the file once, then either hands the configuration to the manager and
 * shows a toast, or logs why not and puts the problems on the overlay's card. Install sets up the
 * watcher and overlay that these steps rely on.
 */
#include "app/ConfigWatch.h"

#include <string>
#include <utility>
#include <vector>

#include "Tandory/TD_ConfigReader.h"
#include "Tandory/TD_Manager.h"
#include "app/ConfigWatchOverlay.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/Debug.h"
#include "Tandory/TD_FailMacros.h"

namespace app {

namespace {

using Tandory::GameConfig::TD_ConfigProblem;
using Tandory::GameConfig::TD_ConfigReader;
using Tandory::GameConfig::TD_ConfigReadResult;

constexpr const char* kKept = "the game goes on with the configuration it had";

std::string Count(size_t n, const char* one) { return std::to_string(n) + " " + one + (n == 1 ? "" : "s"); }

// The text could not be read as a configuration at all (not JSON, too large,
// unreadable): its one problem is at the root.
bool Unreadable(const TD_ConfigReadResult& result) {
  // The size test has to come before front(), which is undefined on an empty vector.
  return !result.config && result.problems.size() == 1 && result.problems.front().path == "$";
}

}  // namespace

ConfigWatch* ConfigWatch::Install(engine::World& world, const std::filesystem::path& file, int32_t framesPerLook) {
  auto scope = world.Enter();
  // This test comes before anything is created, so a null return leaves no half-built object in
  // the world.
  TD_FAIL_COND_V_MSG(!world.activeScene(), nullptr,
                     "Live tuning: the world has no scene to show the watch in; " + file.string() + " is not watched");
  engine::GameObject& root = world.activeScene()->CreateRoot("ConfigWatch");
  root.transform().SetAnchors({0, 0}, {1, 1});
  root.transform().SetSizeDelta({0, 0});
  world.DontDestroyOnLoad(root);
  ConfigWatchOverlay& overlay = root.AddComponent<ConfigWatchOverlay>();
  // Build comes before the watcher exists, because the overlay's Show calls write through pointers
  // that Build sets.
  overlay.Build();
  ConfigWatch& watch = root.AddComponent<ConfigWatch>();
  watch.overlay_ = &overlay;
  watch.watcher_.emplace(file, framesPerLook);
  engine::Debug::Log("Live tuning: watching " + file.string());
  return &watch;
}

void ConfigWatch::Update() {
  if (!watcher_) return;
  switch (watcher_->OnFrame()) {
    case engine::FileWatcher::Event::Changed:
      Check();
      break;
    case engine::FileWatcher::Event::Gone:
      TellGone();
      break;
    case engine::FileWatcher::Event::None:
      break;
  }
}

void ConfigWatch::Check() {
  const std::filesystem::path& file = watcher_->file();
  const std::string name = file.filename().string();
  // One read serves the check and the taking, so what is taken is what was checked.
  TD_ConfigReadResult result = TD_ConfigReader::FromFile(file);
  Tandory::TD_Manager* manager = Tandory::TD_Manager::Instance;
  // Warnings do not hold a file back: with no problems and two warnings it is taken, and the log
  // line ends with "(2 warnings: see tandory config check)".
  if (result.problems.empty() && result.config && manager) {
    manager->TakeConfig(std::move(*result.config));
    const std::string warnings =
        result.warnings.empty() ? "" : " (" + Count(result.warnings.size(), "warning") + ": see tandory config check)";
    engine::Debug::Log("Live tuning: took " + file.string() + warnings);
    if (overlay_) overlay_->ShowTaken("Configuration taken: " + name + warnings);
    return;
  }
  // Without a manager even a file with problems ends here, with a log line and no card.
  TD_FAIL_COND_MSG(!manager, "Live tuning: no TD_Manager to take " + file.string() + "; " + kKept);

  std::vector<std::string> lines;
  for (const TD_ConfigProblem& problem : result.problems) lines.push_back(problem.ToString());
  const bool unreadable = Unreadable(result);
  engine::Debug::LogWarning("Live tuning: " + file.string() + " not taken (" +
                            (unreadable ? result.problems.front().message : Count(lines.size(), "problem")) + "); " +
                            kKept);
  // The log line is written first, so a refusal is recorded even when the overlay no longer
  // exists.
  if (!overlay_) return;
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. It
  // depends on the reader's exact wording; any other message gets the title "it cannot be read".
  const bool notJson = unreadable && result.problems.front().message.rfind("not JSON", 0) == 0;
  const std::string title = name + " not taken: " +
                            (notJson      ? "it is not JSON"
                             : unreadable ? "it cannot be read"
                                          : Count(lines.size(), "problem"));
  // The explicit std::string is needed because both operands would otherwise be C strings, which
  // cannot be added.
  const std::string note = std::string("The game goes on with the configuration it had. ") +
                           (unreadable ? "A file caught half-written is read again once it changes."
                                       : "Fix the file and save it: it is read again when it changes.");
  overlay_->ShowProblems(title, lines, note);
}

// Touches only the log and the card; the manager is not called, so the configuration in force
// stays.
void ConfigWatch::TellGone() {
  const std::filesystem::path& file = watcher_->file();
  engine::Debug::LogWarning("Live tuning: " + file.string() + " is gone; " + kKept);
  if (!overlay_) return;
  overlay_->ShowProblems(file.filename().string() + " is gone", {file.string() + ": the file is no longer there"},
                         "The game goes on with the configuration it had. The file is read again when it comes back.");
}

}  // namespace app
