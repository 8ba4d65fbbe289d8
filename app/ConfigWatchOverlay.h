#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace app {

// What live tuning shows in the window, over everything else: a small toast
// at the top that names a configuration file just taken and fades after a few
// seconds, and a card that lists why a file was not taken (each problem with
// its JSON path), which stays until the player dismisses it or a good file is
// taken. The toast takes no pointer; the card takes every press on it, so a
// tap meant for its button never reaches the game below.
class ConfigWatchOverlay final : public engine::Behaviour {
 public:
  static constexpr float ToastSeconds = 3.0f;
  // The card lists this many problems, then how many more there are.
  static constexpr size_t ShownProblems = 12;

  // Builds the toast and the card, both hidden, under this behaviour's object.
  void Build();

  // The toast says `text`; a card still up goes (what it listed is no longer in force).
  void ShowTaken(const std::string& text);
  // The card says `title`, then the lines (the first ShownProblems of them), then `note`.
  void ShowProblems(const std::string& title, const std::vector<std::string>& lines, const std::string& note);
  void Dismiss();

  bool toastVisible() const;
  bool problemsVisible() const;

 protected:
  void Update() override;

 private:
  // Children it built under its own object; they die with it.
  engine::GameObject* toast_ = nullptr;
  engine::Text* toastText_ = nullptr;
  engine::GameObject* card_ = nullptr;
  engine::Text* title_ = nullptr;
  engine::Text* list_ = nullptr;
  engine::Text* note_ = nullptr;
  float toastLeft_ = 0.0f;  // unscaled seconds until the toast goes
};

}  // namespace app
