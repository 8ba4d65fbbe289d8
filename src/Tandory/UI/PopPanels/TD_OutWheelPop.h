#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Tandory/TD_PopPanelType.h"
#include "Tandory/UI/GamePanels/TD_PrizeWheel.h"
#include "Tandory/UI/TD_GiveupControl.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace Tandory::UI {

class TD_MenuPanel;

// What the two out-wheel pops share: the wheel over the out-wheel list, a spin
// paid for by a rewarded video (no ticket), the turn and the prize hand-over
// of the wheel game (TD_PrizeWheel, diamonds included here) and the close
// button that fades in. The two pops differ in when they open and what follows
// a prize; each says so in its entry, resume and exit.
class TD_OutWheelPop : public TD_PrizeWheel {
 public:
  // A prize pop on top changes nothing; each pop says what its return does.
  void OnPause() override {}

  // The spin button: a rewarded video, then a spin.
  void OnSpinClick();
  void OnCloseClick();
  // The video was watched: draws a sector of the out-wheel list and turns onto it.
  void AdCallback();
  // Hands out the prize at once; the out-wheels show no interstitial.
  void OnIntersititialCallback();

  void BindFields(engine::Bindings& bindings) override;

  // ---- Scene widgets: objects of the pop's own prefab, which it owns ----
  engine::Text* text_locktime = nullptr;  // the lock timer; only the first pop writes it
  engine::Button* btn_Speedup = nullptr;
  engine::Button* btn_Close = nullptr;
  engine::Image* img_giveup = nullptr;  // the image of btn_Close, taken at creation

  // ---- State ----
  int32_t clickTime = 0;  // spin videos asked for since the last spin

  static constexpr const char* VideoDescription = "out wheel spin";
  static constexpr const char* LockRoutine = "WaitUnLock";
  static constexpr float CloseFadeRate = 2.0f;  // white per second

 protected:
  explicit TD_OutWheelPop(TD_PopPanelType key) : TD_PrizeWheel(true), key_(key) {}
  // Hooks the buttons and dresses the sectors from the out-wheel list.
  void Awake() override;

  // The close button hidden (transparent, no clicks) and fading in after its delay.
  void FadeInClose();
  // The close button white and taking clicks at once.
  void ShowClose();
  void SetSpinShown(bool shown);
  static TD_MenuPanel* Menu();

  const TD_PopPanelType key_;
  // The pop's name in its lines: its root object's name.
  std::string name_;

 private:
  engine::Routine WaitRoateEnd();
  TD_GiveupControl CloseControl() const;
};

}  // namespace Tandory::UI
