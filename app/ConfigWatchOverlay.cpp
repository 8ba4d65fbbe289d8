/*
 * Build makes a toast and a card once, both hidden, and the Show methods then only rewrite their
 * texts, resize the list and switch them on. Update counts the toast down and hides it, while the
 * card waits for Dismiss, called by its button or by ShowTaken. Build must run before ShowTaken,
 * ShowProblems or Dismiss, which use its pointers untested.
 */
#include "app/ConfigWatchOverlay.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace app {

namespace {

constexpr engine::Color kToastPlate{0.11f, 0.45f, 0.25f, 0.96f};
constexpr engine::Color kCardPlate{0.36f, 0.08f, 0.09f, 1.0f};
constexpr engine::Color kButton{0.92f, 0.93f, 0.97f, 1.0f};
constexpr engine::Color kButtonLabel{0.36f, 0.08f, 0.09f, 1.0f};
constexpr engine::Color kTitleColor{1.0f, 0.86f, 0.5f, 1.0f};
constexpr engine::Color kTextColor{0.97f, 0.95f, 0.95f, 1.0f};

// Above the menu's top row, so the toast hides little of the game.
constexpr engine::Vector2 kToastAt{0.0f, 840.0f};
constexpr engine::Vector2 kToastSize{960.0f, 120.0f};
constexpr engine::Vector2 kCardAt{0.0f, 200.0f};
constexpr engine::Vector2 kCardSize{1000.0f, 1200.0f};
constexpr float kTextWidth = kCardSize.x - 80;
// The list's text block is centred in its rect, so the rect is cut to the
// lines it holds (counted roughly, at the width a line of its size wraps at)
// and hung from just under the title.
constexpr int32_t kListSize = 30;
constexpr float kListLineHeight = 38.0f;
constexpr size_t kListLineChars = 56;
// The title's box ends at 530 - 50 = 480, so the list starts 10 below it. At full height it ends
// at 470 - 820 = -350, just above the note's top edge at -370.
constexpr float kListTop = 470.0f;
constexpr float kListMaxHeight = 820.0f;

// A child whose centre sits at `at` from the parent's centre.
engine::GameObject& Place(engine::GameObject& parent, const char* name, engine::Vector2 at, engine::Vector2 size) {
  engine::GameObject& o = parent.CreateChild(name);
  o.transform().SetSizeDelta(size);
  o.transform().SetAnchoredPosition(at);
  return o;
}

void Fill(engine::GameObject& o, engine::Color color, bool takesPointer) {
  engine::Image& image = o.AddComponent<engine::Image>();
  image.color = color;
  image.raycastTarget = takesPointer;
}

engine::Text& Label(engine::GameObject& o, int32_t size, engine::Color color,
                    engine::Text::Alignment alignment = engine::Text::Alignment::Center) {
  engine::Text& t = o.AddComponent<engine::Text>();
  t.fontSize = size;
  t.color = color;
  t.alignment = alignment;
  return t;
}

}  // namespace

// Meant to run once: a second call would add another toast and card and lose the pointers to the
// first pair.
void ConfigWatchOverlay::Build() {
  engine::GameObject& root = gameObject();
  toast_ = &Place(root, "ConfigWatch_Toast", kToastAt, kToastSize);
  Fill(*toast_, kToastPlate, false);
  toastText_ =
      &Label(Place(*toast_, "ConfigWatch_ToastText", {0, 0}, {kToastSize.x - 40, kToastSize.y}), 38, kTextColor);
  toast_->SetActive(false);

  card_ = &Place(root, "ConfigWatch_Problems", kCardAt, kCardSize);
  Fill(*card_, kCardPlate, true);
  title_ = &Label(Place(*card_, "ConfigWatch_ProblemsTitle", {0, 530}, {kTextWidth, 100}), 40, kTitleColor);
  list_ = &Label(
      Place(*card_, "ConfigWatch_ProblemsList", {0, kListTop - kListMaxHeight / 2}, {kTextWidth, kListMaxHeight}),
      kListSize, kTextColor, engine::Text::Alignment::Left);
  note_ = &Label(Place(*card_, "ConfigWatch_ProblemsNote", {0, -420}, {kTextWidth, 100}), 30, kTitleColor);
  engine::GameObject& dismiss = Place(*card_, "ConfigWatch_Dismiss", {0, -525}, {420, 110});
  Fill(dismiss, kButton, true);
  // Capturing this is sound because the button sits below this behaviour's own object and goes
  // with it.
  dismiss.AddComponent<engine::Button>().onClick.AddListener([this] { Dismiss(); });
  Label(Place(dismiss, "ConfigWatch_DismissLabel", {0, 0}, {420, 110}), 44, kButtonLabel).text = "Dismiss";
  card_->SetActive(false);
}

void ConfigWatchOverlay::ShowTaken(const std::string& text) {
  Dismiss();
  toastText_->text = text;
  toast_->SetActive(true);
  // Set, not added to, so a second file taken while the toast is up gets the full time again.
  toastLeft_ = ToastSeconds;
}

void ConfigWatchOverlay::ShowProblems(const std::string& title, const std::vector<std::string>& lines,
                                      const std::string& note) {
  title_->text = title;
  std::string list;
  size_t rows = 0;
  for (size_t i = 0; i < lines.size() && i < ShownProblems; ++i) {
    list += (i ? "\n" : "") + lines[i];
    // Counts bytes and rounds up generously: a line of 120 takes 1 + 120 / 56 = 3 rows, and one of
    // exactly 56 counts as 2.
    rows += 1 + lines[i].size() / kListLineChars;
  }
  // With 15 problems, 12 are listed and a further row says "... and 3 more".
  if (lines.size() > ShownProblems) {
    list += "\n... and " + std::to_string(lines.size() - ShownProblems) + " more";
    ++rows;
  }
  list_->text = list;
  // Moving the centre by half the height keeps the top edge at kListTop. Three rows give a height
  // of 114 and a centre of 413; 25 rows would need 950, are cut to 820 and centre at 60.
  const float height = std::min(kListMaxHeight, static_cast<float>(rows) * kListLineHeight);
  list_->transform().SetSizeDelta({kTextWidth, height});
  list_->transform().SetAnchoredPosition({0, kListTop - height / 2});
  note_->text = note;
  card_->SetActive(true);
}

void ConfigWatchOverlay::Dismiss() { card_->SetActive(false); }

// The null tests make both queries answer false before Build, which also lets Update run that
// early.
bool ConfigWatchOverlay::toastVisible() const { return toast_ && toast_->activeSelf(); }
bool ConfigWatchOverlay::problemsVisible() const { return card_ && card_->activeSelf(); }

void ConfigWatchOverlay::Update() {
  if (!toastVisible()) return;
  // Unscaled time keeps the toast's duration the same when the game's time scale is slowed or
  // stopped.
  toastLeft_ -= engine::Time::unscaledDeltaTime();
  if (toastLeft_ <= 0.0f) toast_->SetActive(false);
}

}  // namespace app
