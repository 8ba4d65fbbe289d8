#pragma once

#include "Tandory/UI/TD_UIBase.h"
#include "engine/assets/Bindings.h"
#include "engine/core/Vector.h"

namespace engine {
class Button;
class Image;
class RectTransform;
struct Sprite;
}  // namespace engine

namespace Tandory::UI {

class TD_MenuPanel;

// The settings drawer that slides in from the left over a darkening
// background when the player presses the menu's settings button outside the
// games. Its sound and music switches flip the layer's stored flag and the
// host game's own switch once each per press, neither read from the other; its
// four shortcuts close it and open a mini-game through the menu's game
// buttons. Loaded once; every show reads both switches from the stored flags
// and slides in from startPos again.
class TD_PopPanel_Setting : public TD_UIBase, public engine::Bindable {
 public:
  // ---- Lifecycle ----
  // The switches' faces, then a 0.5 s slide from startPos to endPos with a
  // fourth-power ease-out while the background darkens to offsetAlpha.
  engine::Routine OnEnter() override;
  void OnPause() override {}
  void OnResume() override {}
  // The same slide backwards while the background clears.
  engine::Routine OnExit() override;

  // ---- Buttons ----
  void OnCloseButtonClick();
  void OnSoundButtonClick();
  void OnMusicButtonClick();
  // Each shortcut queues this pop's close, then calls the menu's game button.
  void OnWheelButtonClick();
  void OnSlotsButtonClick();
  void OnScratchButtonClick();
  void OnDiceButtonClick();

  void BindFields(engine::Bindings& bindings) override;

  static constexpr float offsetAlpha = 0.9f;  // the background's darkest alpha
  static constexpr float SlideRate = 2.0f;    // progress per second: a slide takes 0.5 s

  // ---- Scene widgets ----
  // Widgets of the pop's own prefab: they live and die with the pop, so plain pointers.
  engine::Button* btn_Close = nullptr;
  engine::Button* btn_Sound = nullptr;
  engine::Button* btn_Music = nullptr;
  engine::Button* btn_Wheel = nullptr;
  engine::Button* btn_Slots = nullptr;
  engine::Button* btn_Scratch = nullptr;
  engine::Button* btn_Dice = nullptr;
  engine::Button* btn_Close2 = nullptr;
  engine::Image* img_SoundSwitch = nullptr;
  engine::Image* img_MusicSwitch = nullptr;

  // ---- Filled at creation ----
  // The prefab shows the sound switch on and the music switch off; the faces are taken from them.
  const engine::Sprite* sp_SwitchOn = nullptr;
  const engine::Sprite* sp_SwitchOff = nullptr;
  // The content's local position off screen and on screen.
  engine::Vector3 startPos{-1395.205f, 0.0f, 0.0f};
  engine::Vector3 endPos{-540.0f, 0.0f, 0.0f};

 protected:
  void Awake() override;

 private:
  // Child 1, the drawer that slides, and child 0's image, the background; null when the prefab lacks them.
  engine::RectTransform* Content() const;
  engine::Image* Background() const;
  // Where the drawer is and how dark the background is at eased progress `shown` (0 off, 1 on).
  void Place(float shown);
  const engine::Sprite* Face(bool on) const { return on ? sp_SwitchOn : sp_SwitchOff; }
  // Closes this pop, then calls the menu's handler for the game.
  void OpenGameThroughMenu(void (TD_MenuPanel::*handler)());
};

}  // namespace Tandory::UI
