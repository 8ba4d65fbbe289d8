#pragma once

#include <cstdint>

#include "Tandory/UI/TD_GiveupControl.h"
#include "Tandory/UI/TD_UIBase.h"
#include "engine/assets/Bindings.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace Tandory::UI {

// Offers dice energy for a rewarded video: one watched video gives 10 energy
// (the store caps it at 20) and closes the pop. The close button shows only a
// second after the entry and then fades in; closing grants nothing. The dice
// board queues it when a roll finds no energy left.
class TD_PopPanel_BuyEnergy : public TD_UIBase, public engine::Bindable {
 public:
  engine::Routine OnEnter() override;
  void OnPause() override {}
  void OnResume() override {}
  engine::Routine OnExit() override;

  void OnBuyClick();
  void OnBuyCallback();
  void OnCloseClick();

  void BindFields(engine::Bindings& bindings) override;

  // ---- Scene widgets: objects of the pop's own prefab, which the pop owns ----
  engine::Button* btn_Buy = nullptr;
  engine::Button* btn_Close = nullptr;
  engine::Image* img_Close = nullptr;  // the image of btn_Close, taken at creation

  // Presses of the offer button since the pop opened or since the last grant.
  int32_t clickTime = 0;

  static constexpr int32_t EnergyPerVideo = 10;
  static constexpr float CloseFadeRate = 2.0f;  // white per second
  static constexpr const char* VideoDescription = "buy dice energy";

 protected:
  void Awake() override;

 private:
  TD_GiveupControl CloseControl() const;
};

}  // namespace Tandory::UI
