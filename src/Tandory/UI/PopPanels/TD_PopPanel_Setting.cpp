/*
 * Slides the settings drawer in and out and carries out its switches and shortcuts. Awake wires
 * the buttons and picks up the two switch faces, which OnEnter and the switch handlers later apply
 * through Face. Both slides run a progress value up to 1, shape it with Ease and hand the result
 * to Place, which moves the drawer and darkens the background together. The close button and the
 * shortcuts ask TD_UIManager to close the pop instead of running OnExit themselves.
 */
#include "Tandory/UI/PopPanels/TD_PopPanel_Setting.h"

#include <algorithm>
#include <cmath>

#include "Tandory/Audio/TD_AudioManager.h"
#include "Tandory/TD_Bind.h"
#include "Tandory/TD_FailMacros.h"
#include "Tandory/TD_Manager.h"
#include "Tandory/TD_PopPanelType.h"
#include "Tandory/UI/TD_MenuPanel.h"
#include "Tandory/UI/TD_UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "sdk/HostGameSound.h"
#include "sdk/SdkServices.h"

namespace Tandory::UI {

namespace {

// Positions in the prefab root's child list. Content and Background look their objects up by these
// numbers, so reordering the children breaks the slide.
constexpr int kBackgroundChild = 0;
constexpr int kContentChild = 1;

// Looked up at each press and null without the services, so callers check it and still flip the
// stored flag.
sdk::HostGameSound* HostSound() {
  sdk::SdkServices* services = sdk::SdkServices::Current();
  return services ? services->hostSound() : nullptr;
}

// The fourth-power ease of the slide: 1 at the start, 0 once progress reaches 1.
// Progress past 1 (a long last frame) counts as 1, so the drawer never swings back.
float Ease(float progress) { return std::pow(std::min(progress, 1.0f) - 1.0f, 4.0f); }

}  // namespace

void TD_PopPanel_Setting::BindFields(engine::Bindings& b) {
  TD_BIND(b, btn_Close);
  TD_BIND(b, btn_Sound);
  TD_BIND(b, btn_Music);
  TD_BIND(b, btn_Wheel);
  TD_BIND(b, btn_Slots);
  TD_BIND(b, btn_Scratch);
  TD_BIND(b, btn_Dice);
  TD_BIND(b, btn_Close2);
  TD_BIND(b, img_SoundSwitch);
  TD_BIND(b, img_MusicSwitch);
}

// ---- creation ---------------------------------------------------------------

void TD_PopPanel_Setting::Awake() {
  TD_UIBase::Awake();
  btn_Close->onClick.AddListener([this] { OnCloseButtonClick(); });
  btn_Close2->onClick.AddListener([this] { OnCloseButtonClick(); });
  btn_Sound->onClick.AddListener([this] { OnSoundButtonClick(); });
  btn_Music->onClick.AddListener([this] { OnMusicButtonClick(); });
  btn_Wheel->onClick.AddListener([this] { OnWheelButtonClick(); });
  btn_Slots->onClick.AddListener([this] { OnSlotsButtonClick(); });
  btn_Scratch->onClick.AddListener([this] { OnScratchButtonClick(); });
  btn_Dice->onClick.AddListener([this] { OnDiceButtonClick(); });
  // Both faces must be read before the first OnEnter. From then on the images show the stored
  // flags, and the on and off sprites could no longer be told apart by widget.
  sp_SwitchOn = img_SoundSwitch->sprite;
  sp_SwitchOff = img_MusicSwitch->sprite;
  if (!sp_SwitchOn || !sp_SwitchOff)
    engine::Debug::LogError("Load TD_PopPanel_Setting Error : the switches carry no on and off faces.");
  // This only logs: Place checks both lookups again, so a pop that lacks one child still opens and
  // closes without that half of the effect.
  if (!Content() || !Background())
    engine::Debug::LogError("Load TD_PopPanel_Setting Error : the pop needs a background and a content child.");
}

engine::RectTransform* TD_PopPanel_Setting::Content() const {
  engine::GameObject* content = gameObject().GetChild(kContentChild);
  return content ? &content->transform() : nullptr;
}

engine::Image* TD_PopPanel_Setting::Background() const {
  engine::GameObject* background = gameObject().GetChild(kBackgroundChild);
  return background ? background->GetComponent<engine::Image>() : nullptr;
}

void TD_PopPanel_Setting::Place(float shown) {
  // One value drives both effects. At shown = 0.5 the drawer stands midway, at x = -967.6, and the
  // background alpha is 0.45.
  shown = std::clamp(shown, 0.0f, 1.0f);
  if (engine::RectTransform* content = Content()) content->SetLocalPosition(startPos + (endPos - startPos) * shown);
  if (engine::Image* background = Background()) background->color = {0.0f, 0.0f, 0.0f, shown * offsetAlpha};
}

// ---- lifecycle --------------------------------------------------------------

engine::Routine TD_PopPanel_Setting::OnEnter() {
  // The faces are set before the pop turns visible, so an old switch state is not seen. Without a
  // manager they stay as they were.
  if (TD_Manager* manager = TD_Manager::Instance) {
    img_MusicSwitch->sprite = Face(manager->Get_Save_MusicOn());
    img_SoundSwitch->sprite = Face(manager->Get_Save_SoundOn());
  }
  co_await engine::NextFrame{};

  // Raycasts are blocked from the start of the slide, while interactable is set only at its end,
  // so presses during the slide do not fall through to what lies behind.
  canvasGroup->blocksRaycasts = true;
  canvasGroup->alpha = 1.0f;
  float progress = 0.0f;
  // Puts the drawer at startPos for one frame before the first step; on the first show it would
  // otherwise appear wherever the prefab left it.
  Place(0.0f);
  co_await engine::NextFrame{};
  for (;;) {
    // Unscaled time keeps the drawer moving even when the game's time scale is zero.
    progress += SlideRate * engine::Time::unscaledDeltaTime();
    // Ease falls from 1 to 0, so its complement rises quickly and then settles. At progress 0.5
    // Ease gives 0.0625 and the drawer is already 0.9375 of the way in.
    Place(1.0f - Ease(progress));
    co_await engine::NextFrame{};
    if (progress >= 1.0f) break;
  }

  Place(1.0f);
  canvasGroup->interactable = true;
}

engine::Routine TD_PopPanel_Setting::OnExit() {
  // Buttons go dead before the slide starts, but raycasts stay blocked until the drawer is gone.
  canvasGroup->interactable = false;
  float progress = 0.0f;
  co_await engine::NextFrame{};
  do {
    progress += SlideRate * engine::Time::unscaledDeltaTime();
    Place(Ease(progress));
    co_await engine::NextFrame{};
  } while (progress < 1.0f);

  Place(0.0f);
  canvasGroup->alpha = 0.0f;
  canvasGroup->blocksRaycasts = false;
}

// ---- switches ---------------------------------------------------------------

void TD_PopPanel_Setting::OnSoundButtonClick() {
  TD_Manager::Play_ButtonClick();
  TD_Manager* manager = TD_Manager::Instance;
  TD_FAIL_COND_MSG(!manager, "Switch TD_Sound Error : the scene has no TD_Manager.");
  // Read once, before the flag is written; the new flag and the new face are both derived from
  // this value, so they agree.
  const bool old = manager->Get_Save_SoundOn();
  manager->Set_Save_SoundOn(!old);
  if (Audio::TD_AudioManager* audio = Audio::TD_AudioManager::Instance) audio->SetSoundState(old);
  // The host keeps its own switch: flipped once, never set from the layer's flag.
  if (sdk::HostGameSound* host = HostSound()) host->ToggleSound();
  img_SoundSwitch->sprite = Face(!old);
}

void TD_PopPanel_Setting::OnMusicButtonClick() {
  TD_Manager::Play_ButtonClick();
  TD_Manager* manager = TD_Manager::Instance;
  TD_FAIL_COND_MSG(!manager, "Switch TD_Music Error : the scene has no TD_Manager.");
  const bool old = manager->Get_Save_MusicOn();
  manager->Set_Save_MusicOn(!old);
  if (Audio::TD_AudioManager* audio = Audio::TD_AudioManager::Instance) audio->SetMusicState(old);
  if (sdk::HostGameSound* host = HostSound()) host->ToggleMusic();
  img_MusicSwitch->sprite = Face(!old);
}

// ---- buttons ----------------------------------------------------------------

void TD_PopPanel_Setting::OnCloseButtonClick() {
  TD_Manager::Play_ButtonClick();
  if (TD_UIManager::Instance) TD_UIManager::Instance->ClosePopPanelAsync(TD_PopPanelType::SettingPanel);
}

// Shared by the four shortcuts, which differ only in the menu handler they pass. Without a UI
// manager nothing happens; without a menu the pop still closes but no game is requested.
void TD_PopPanel_Setting::OpenGameThroughMenu(void (TD_MenuPanel::*handler)()) {
  TD_UIManager* ui = TD_UIManager::Instance;
  if (!ui) return;
  ui->ClosePopPanelAsync(TD_PopPanelType::SettingPanel);
  // The menu refuses while TD_Manager::canChangeGame is false; the pop closes anyway.
  TD_MenuPanel* menu = ui->MenuPanel.get();
  if (menu) (menu->*handler)();
}

void TD_PopPanel_Setting::OnWheelButtonClick() {
  // The menu's handler plays the button sound too, so this one is heard twice.
  TD_Manager::Play_ButtonClick();
  OpenGameThroughMenu(&TD_MenuPanel::OnWheelButtonClick);
}

// The menu's slots-out handler: it queues a second close of this pop and opens the dice board.
void TD_PopPanel_Setting::OnSlotsButtonClick() { OpenGameThroughMenu(&TD_MenuPanel::OnSlotsButtonClick); }
void TD_PopPanel_Setting::OnScratchButtonClick() { OpenGameThroughMenu(&TD_MenuPanel::OnScratchButtonClick); }
void TD_PopPanel_Setting::OnDiceButtonClick() { OpenGameThroughMenu(&TD_MenuPanel::OnDiceButtonClick); }

}  // namespace Tandory::UI
