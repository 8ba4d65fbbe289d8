#include "sdk/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/Debug.h"
#include "engine/platform/FailMacros.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/SdkServices.h"
#include "sdk/SimulatedAdNetwork.h"

namespace sdk {

namespace {

constexpr engine::Color kShade{0.03f, 0.03f, 0.06f, 1.0f};
constexpr engine::Color kTitleColor{1.0f, 0.85f, 0.35f, 1.0f};
constexpr engine::Color kTextColor{0.92f, 0.93f, 0.97f, 1.0f};
constexpr engine::Color kNoteColor{0.65f, 0.68f, 0.76f, 1.0f};
constexpr engine::Color kEarlyButton{0.35f, 0.36f, 0.42f, 1.0f};
constexpr engine::Color kDoneButton{0.18f, 0.62f, 0.32f, 1.0f};

SimulatedAdNetwork* Network() {
  SdkServices* services = SdkServices::Current();
  return services ? dynamic_cast<SimulatedAdNetwork*>(services->ads()) : nullptr;
}

// A child centred horizontally, `y` pixels above the parent's centre.
engine::GameObject& Place(engine::GameObject& parent, const char* name, float y, float width, float height) {
  engine::GameObject& o = parent.CreateChild(name);
  o.transform().SetSizeDelta({width, height});
  o.transform().SetAnchoredPosition({0, y});
  return o;
}

engine::Text& Label(engine::GameObject& o, int32_t size, engine::Color color) {
  engine::Text& t = o.AddComponent<engine::Text>();
  t.fontSize = size;
  t.color = color;
  return t;
}

std::string WholeSecondsLeft(double left) { return std::to_string(static_cast<int>(std::ceil(left - 1e-4))); }

}  // namespace

AdOverlay* AdOverlay::Install(engine::World& world, float videoSeconds) {
  auto scope = world.Enter();
  SimulatedAdNetwork* network = Network();
  TD_WARN_FAIL_COND_V_MSG(!network || !world.activeScene(), nullptr,
                          "AdOverlay: this world has no simulated ad network; ads are not drawn");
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

void AdOverlay::Build() {
  engine::GameObject& root = gameObject();
  panel_ = &root.CreateChild("AdOverlay_Panel");
  panel_->transform().SetAnchors({0, 0}, {1, 1});
  panel_->transform().SetSizeDelta({0, 0});
  // Opaque, as a video is, and a raycast target: nothing under the ad takes a press.
  panel_->AddComponent<engine::Image>().color = kShade;

  title_ = &Label(Place(*panel_, "AdOverlay_Title", 640, 1000, 120), 72, kTitleColor);
  countdown_ = &Label(Place(*panel_, "AdOverlay_Countdown", 120, 800, 420), 320, kTextColor);
  note_ = &Label(Place(*panel_, "AdOverlay_Note", -220, 1000, 100), 44, kNoteColor);

  close_ = &Place(*panel_, "AdOverlay_Close", -520, 620, 150);
  close_->AddComponent<engine::Image>();
  close_->AddComponent<engine::Button>().onClick.AddListener([this] { PressClose(); });
  engine::GameObject& label = close_->CreateChild("AdOverlay_CloseLabel");
  label.transform().SetAnchors({0, 0}, {1, 1});
  label.transform().SetSizeDelta({0, 0});
  closeLabel_ = &Label(label, 52, engine::Color::white());

  panel_->SetActive(false);
}

bool AdOverlay::visible() const { return panel_ && panel_->activeSelf(); }
const std::string& AdOverlay::title() const { return title_->text; }
const std::string& AdOverlay::countdown() const { return countdown_->text; }
const std::string& AdOverlay::closeLabel() const { return closeLabel_->text; }
bool AdOverlay::closeOffered() const { return visible() && close_->activeSelf(); }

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
  const SimulatedAdNetwork::Showing what = network.showingWhat();
  const bool show =
      what != SimulatedAdNetwork::Showing::Nothing && network.settings().manualViewer && !network.closeRequested();
  if (panel_->activeSelf() != show) panel_->SetActive(show);
  if (!show) return;
  // Over whatever was made to survive scene loads after the overlay.
  if (gameObject().siblingIndex() != static_cast<int>(gameObject().scene().roots().size()) - 1)
    gameObject().SetAsLastSibling();

  const double shown = network.secondsShown();
  engine::Image* button = close_->GetComponent<engine::Image>();
  if (what == SimulatedAdNetwork::Showing::RewardedVideo) {
    const bool ended = network.videoEnded();
    const double left = std::max(network.showLength() - shown, 1.0);
    title_->text = "Rewarded video";
    countdown_->text = ended ? "0" : WholeSecondsLeft(left);
    note_->text = ended ? "Reward earned" : "Watch to the end to earn the reward";
    closeLabel_->text = ended ? "Close" : "Skip (no reward)";
    button->color = ended ? kDoneButton : kEarlyButton;
    close_->SetActive(true);
    return;
  }
  const double left = InterstitialCloseAfterSeconds - shown;
  const bool closable = left <= 1e-4;
  title_->text = "Advertisement";
  countdown_->text = closable ? "" : WholeSecondsLeft(left);
  note_->text = closable ? "Thanks for watching" : "The game goes on in a moment";
  closeLabel_->text = "Close";
  button->color = kDoneButton;
  if (close_->activeSelf() != closable) close_->SetActive(closable);
}

}  // namespace sdk
