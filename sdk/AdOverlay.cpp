/*
 * Draws the ads of the simulated network as a full-screen panel of UI objects and passes the
 * viewer's press on the close button back to that network. Install switches the network to a
 * manual viewer and builds the panel hidden. From then on Update polls the network every frame,
 * and Refresh shows or hides the panel and fills it for a rewarded video or an interstitial. Both
 * kinds share the same title, note, timer and close button, so each of the two fill methods sets
 * everything the other may have changed.
 */
#include "sdk/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Tandory/TD_FailMacros.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/SdkServices.h"
#include "sdk/SimulatedAdNetwork.h"

namespace sdk {

namespace {

constexpr engine::Color kVideoBackdrop{0.03f, 0.03f, 0.06f, 1.0f};
constexpr engine::Color kCardBackdrop{0.09f, 0.11f, 0.22f, 1.0f};
constexpr engine::Color kTitleColor{1.0f, 0.85f, 0.35f, 1.0f};
constexpr engine::Color kTextColor{0.92f, 0.93f, 0.97f, 1.0f};
constexpr engine::Color kNoteColor{0.65f, 0.68f, 0.76f, 1.0f};
constexpr engine::Color kPlate{0.13f, 0.13f, 0.18f, 1.0f};
constexpr engine::Color kTrack{0.2f, 0.2f, 0.26f, 1.0f};
constexpr engine::Color kProgress{1.0f, 0.78f, 0.2f, 1.0f};
// The skip is a secondary action: an outline in the backdrop's colour, grey words.
constexpr engine::Color kSecondaryBorder{0.55f, 0.57f, 0.64f, 1.0f};
constexpr engine::Color kSecondaryLabel{0.78f, 0.8f, 0.86f, 1.0f};
constexpr engine::Color kPrimary{0.18f, 0.62f, 0.32f, 1.0f};
constexpr engine::Color kCallToAction{0.95f, 0.55f, 0.15f, 1.0f};

// Positions are offsets of an object's centre from the panel's centre, with y growing upwards: the
// top row lies at 820, the bottom button at -560.
constexpr engine::Vector2 kCardSize{1000.0f, 760.0f};
constexpr float kCardY = 250.0f;
constexpr float kTopRowY = 820.0f;
constexpr engine::Vector2 kCornerButton{390.0f, kTopRowY};
constexpr engine::Vector2 kCornerSize{230.0f, 110.0f};
constexpr engine::Vector2 kBottomButton{0.0f, -560.0f};
constexpr engine::Vector2 kBottomSize{620.0f, 140.0f};
constexpr float kBorder = 5.0f;
constexpr float kProgressWidth = kCardSize.x;

// Null when there are no services or when the ads come from another kind of mediation, which the
// cast rejects. Callers look the network up at each use instead of keeping the pointer, and do
// nothing without it.
SimulatedAdNetwork* Network() {
  SdkServices* services = SdkServices::Current();
  return services ? dynamic_cast<SimulatedAdNetwork*>(services->ads()) : nullptr;
}

// A child whose centre sits at `at` from the parent's centre.
engine::GameObject& Place(engine::GameObject& parent, const char* name, engine::Vector2 at, engine::Vector2 size) {
  engine::GameObject& o = parent.CreateChild(name);
  o.transform().SetSizeDelta(size);
  o.transform().SetAnchoredPosition(at);
  return o;
}

// Images let presses through unless asked otherwise, so decoration such as the close button's face
// does not block what lies beneath it.
engine::Image& Fill(engine::GameObject& o, engine::Color color, bool takesPointer = false) {
  engine::Image& image = o.AddComponent<engine::Image>();
  image.color = color;
  image.raycastTarget = takesPointer;
  return image;
}

// Fills the parent.
engine::GameObject& Stretch(engine::GameObject& parent, const char* name, float inset = 0.0f) {
  engine::GameObject& o = parent.CreateChild(name);
  o.transform().SetAnchors({0, 0}, {1, 1});
  o.transform().SetSizeDelta({-2 * inset, -2 * inset});
  return o;
}

engine::Text& Label(engine::GameObject& o, int32_t size, engine::Color color) {
  engine::Text& t = o.AddComponent<engine::Text>();
  t.fontSize = size;
  t.color = color;
  return t;
}

// Rounds up, so a started second still counts. The small tolerance absorbs floating-point noise:
// 3.00005 seconds left reads "3", where a plain ceil would give "4".
std::string WholeSecondsLeft(double left) { return std::to_string(static_cast<int>(std::ceil(left - 1e-4))); }

}  // namespace

// Returns null with a warning, changing nothing, when the world has no simulated network or no
// active scene. The world is entered first because Network asks for the current services. The
// overlay belongs to the object tree, so the caller does not own the returned pointer.
AdOverlay* AdOverlay::Install(engine::World& world, float videoSeconds) {
  auto scope = world.Enter();
  SimulatedAdNetwork* network = Network();
  TD_WARN_FAIL_COND_V_MSG(!network || !world.activeScene(), nullptr,
                          "AdOverlay: this world has no simulated ad network; ads are not drawn");
  // Works on a copy and hands it back through Apply, so the network's other settings keep their
  // values.
  SimulatedAdSettings settings = network->settings();
  settings.manualViewer = true;
  settings.videoSeconds = videoSeconds;
  network->Apply(settings);

  engine::GameObject& root = world.activeScene()->CreateRoot("AdOverlay");
  root.transform().SetAnchors({0, 0}, {1, 1});
  root.transform().SetSizeDelta({0, 0});
  world.DontDestroyOnLoad(root);
  AdOverlay& overlay = root.AddComponent<AdOverlay>();
  overlay.Build();
  return &overlay;
}

// Must run once before the text accessors or Refresh are used, as they follow the pointers set
// here. The panel is a child of the root that carries this component, so hiding it leaves the root
// active and Update can show it again.
void AdOverlay::Build() {
  engine::GameObject& root = gameObject();
  panel_ = &root.CreateChild("AdOverlay_Panel");
  panel_->transform().SetAnchors({0, 0}, {1, 1});
  panel_->transform().SetSizeDelta({0, 0});
  // Opaque, as a video is, and a raycast target: nothing under the ad takes a press.
  backdrop_ = &Fill(*panel_, kVideoBackdrop, true);

  engine::GameObject& title = Place(*panel_, "AdOverlay_Title", {-185, kTopRowY}, {620, 90});
  title_ = &Label(title, 48, kTitleColor);
  title_->alignment = engine::Text::Alignment::Left;

  timer_ = &Place(*panel_, "AdOverlay_Timer", kCornerButton, kCornerSize);
  Fill(*timer_, kPlate);
  countdown_ = &Label(Place(*timer_, "AdOverlay_Countdown", {0, 16}, {220, 64}), 56, kTextColor);
  timerCaption_ = &Label(Place(*timer_, "AdOverlay_TimerCaption", {0, -32}, {220, 34}), 24, kNoteColor);

  card_.Build(*panel_, kCardSize, kCardY);

  // Just under the card: its lower edge is at 250 - 380 = -130, and the track's centre 40 below
  // that, at -170.
  progressTrack_ = &Place(*panel_, "AdOverlay_Progress", {0, kCardY - kCardSize.y / 2 - 40}, {kProgressWidth, 16});
  Fill(*progressTrack_, kTrack);
  progressFill_ = &Place(*progressTrack_, "AdOverlay_ProgressFill", {0, 0}, {0, 16});
  Fill(*progressFill_, kProgress);

  note_ = &Label(Place(*panel_, "AdOverlay_Note", {0, -260}, {1000, 60}), 40, kNoteColor);

  pitch_ = &Place(*panel_, "AdOverlay_Pitch", {0, -330}, {1000, 300});
  engine::Text& headline = Label(Place(*pitch_, "AdOverlay_Headline", {0, 110}, {1000, 80}), 60, kTextColor);
  headline.text = "Tandory test ad";
  engine::Text& line = Label(Place(*pitch_, "AdOverlay_Advertiser", {0, 40}, {1000, 44}), 30, kNoteColor);
  line.text = "An imagined advertiser of the simulated ad network";
  engine::GameObject& action = Place(*pitch_, "AdOverlay_CallToAction", {0, -80}, {520, 120});
  Fill(action, kCallToAction);
  engine::Text& actionLabel = Label(Stretch(action, "AdOverlay_CallToActionLabel"), 48, engine::Color::white());
  actionLabel.text = "Learn more";

  close_ = &Place(*panel_, "AdOverlay_Close", kBottomButton, kBottomSize);
  // The border image is the one that takes the press for the button; the face laid over it, 5
  // smaller on each side, leaves the outline visible.
  closeBorder_ = &Fill(*close_, kSecondaryBorder, true);
  close_->AddComponent<engine::Button>().onClick.AddListener([this] { PressClose(); });
  closeFace_ = &Fill(Stretch(*close_, "AdOverlay_CloseFace", kBorder), kVideoBackdrop);
  closeLabel_ = &Label(Stretch(*close_, "AdOverlay_CloseLabel"), 52, engine::Color::white());

  panel_->SetActive(false);
}

bool AdOverlay::visible() const { return panel_ && panel_->activeSelf(); }
const std::string& AdOverlay::title() const { return title_->text; }
const std::string& AdOverlay::countdown() const { return countdown_->text; }
const std::string& AdOverlay::closeLabel() const { return closeLabel_->text; }
bool AdOverlay::closeOffered() const { return visible() && close_->activeSelf(); }

// Ignored while nothing is shown, so a late press cannot close an ad that is not on screen.
void AdOverlay::PressClose() {
  SimulatedAdNetwork* network = Network();
  if (!network || !visible()) return;
  network->CloseByViewer();
  // Hidden at once: the network raises the close at the next frame start.
  panel_->SetActive(false);
}

void AdOverlay::Update() {
  SimulatedAdNetwork* network = Network();
  if (!network || !panel_) return;
  Refresh(*network);
}

void AdOverlay::Refresh(SimulatedAdNetwork& network) {
  // An ad whose close is already requested counts as not shown; otherwise the next Refresh would
  // bring back the panel PressClose has just hidden.
  const SimulatedAdNetwork::Showing what = network.showingWhat();
  const bool show =
      what != SimulatedAdNetwork::Showing::Nothing && network.settings().manualViewer && !network.closeRequested();
  if (panel_->activeSelf() != show) panel_->SetActive(show);
  if (!show) return;
  // Over whatever was made to survive scene loads after the overlay.
  if (gameObject().siblingIndex() != static_cast<int>(gameObject().scene().roots().size()) - 1)
    gameObject().SetAsLastSibling();
  card_.Show(network.secondsShown());
  if (what == SimulatedAdNetwork::Showing::RewardedVideo)
    ShowVideo(network);
  else
    ShowInterstitial(network);
}

void AdOverlay::ShowVideo(SimulatedAdNetwork& network) {
  const double shown = network.secondsShown();
  const double length = network.showLength();
  const bool ended = network.videoEnded();
  // Held at 1 or more, so the countdown reads "0" only once the network itself reports the end:
  // with 0.4 seconds left, or slightly past the length, it still says "1".
  const double left = std::max(length - shown, 1.0);
  backdrop_->color = kVideoBackdrop;
  title_->text = "Rewarded video";
  timer_->SetActive(true);
  countdown_->text = ended ? "0" : WholeSecondsLeft(left);
  timerCaption_->text = "seconds left";
  progressTrack_->SetActive(true);
  // A length of zero or less gives a full bar and avoids the division.
  SetProgress(ended || length <= 0 ? 1.0f : static_cast<float>(std::min(shown / length, 1.0)));
  pitch_->SetActive(false);
  note_->gameObject().transform().SetAnchoredPosition({0, -260});
  note_->text = ended ? "Reward earned" : "Watch to the end to earn the reward";
  closeLabel_->text = ended ? "Close" : "Skip (no reward)";
  PlaceClose(false);
  StyleClose(!ended);
  close_->SetActive(true);
}

void AdOverlay::ShowInterstitial(SimulatedAdNetwork& network) {
  const double left = InterstitialCloseAfterSeconds - network.secondsShown();
  // The same tolerance as in WholeSecondsLeft, so the countdown goes from "1" straight to the
  // close button and never shows "0".
  const bool closable = left <= 1e-4;
  backdrop_->color = kCardBackdrop;
  title_->text = "Advertisement";
  // The corner holds the seconds until the close button takes their place.
  timer_->SetActive(!closable);
  countdown_->text = closable ? "" : WholeSecondsLeft(left);
  timerCaption_->text = "seconds";
  progressTrack_->SetActive(false);
  pitch_->SetActive(true);
  // Moved below the pitch, which covers -180 to -480 and would overlap the video's note position.
  // The bottom is free because the close button sits in the corner here.
  note_->gameObject().transform().SetAnchoredPosition({0, -620});
  note_->text = closable ? "Thanks for watching" : "The game goes on in a moment";
  closeLabel_->text = "Close";
  PlaceClose(true);
  StyleClose(false);
  if (close_->activeSelf() != closable) close_->SetActive(closable);
}

void AdOverlay::PlaceClose(bool inCorner) {
  close_->transform().SetAnchoredPosition(inCorner ? kCornerButton : kBottomButton);
  close_->transform().SetSizeDelta(inCorner ? kCornerSize : kBottomSize);
  closeLabel_->fontSize = inCorner ? 44 : 52;
}

// Primary paints border and face alike, giving a solid button. Secondary gives the face the video
// backdrop's colour, so only the outline stands out; this works on the video screen, the only one
// that asks for it.
void AdOverlay::StyleClose(bool secondary) {
  closeIsSecondary_ = secondary;
  closeBorder_->color = secondary ? kSecondaryBorder : kPrimary;
  closeFace_->color = secondary ? kVideoBackdrop : kPrimary;
  closeLabel_->color = secondary ? kSecondaryLabel : engine::Color::white();
}

void AdOverlay::SetProgress(float share) {
  progress_ = std::clamp(share, 0.0f, 1.0f);
  const float width = kProgressWidth * progress_;
  progressFill_->transform().SetSizeDelta({width, 16});
  // The fill is placed by its centre, so it moves left as it narrows to keep its left end on the
  // track's. A share of 0.25 gives width 250 and x = -375, which puts the left edge at -500.
  progressFill_->transform().SetAnchoredPosition({(width - kProgressWidth) / 2, 0});
}

}  // namespace sdk
