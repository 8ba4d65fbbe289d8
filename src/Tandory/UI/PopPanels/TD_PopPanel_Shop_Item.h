#pragma once

#include <string>

#include "engine/assets/Bindings.h"
#include "engine/core/Behaviour.h"

namespace engine {
class Image;
class RectTransform;
class Slider;
struct Sprite;
class Text;
}  // namespace engine

namespace Tandory::UI {

// One row of the redeem shop: the currency's icon, what it takes ("Collect 20
// Dollar"), how much the player holds against that, and a bar filled to the
// share already collected. The shop fills and refreshes it; the row keeps no
// state of its own.
class TD_PopPanel_Shop_Item : public engine::Behaviour, public engine::Bindable {
 public:
  void Init(const engine::Sprite* icon, const std::string& des);
  // "<color=#FF780E>" currentNum "</color>/" targetNum, and the bar at `progress` (0 to 1).
  void RefreshProgress(const std::string& currentNum, const std::string& targetNum, float progress);

  void BindFields(engine::Bindings& bindings) override;

  static constexpr const char* HighlightOpen = "<color=#FF780E>";
  static constexpr const char* HighlightClose = "</color>/";
  // The child of the slider whose width shows its value; a slider without one shows none.
  static constexpr const char* FillName = "Fill";

  // Widgets of the row's own prefab part: they live and die with the row, so plain pointers.
  engine::Image* img_icon = nullptr;
  engine::Text* text_des = nullptr;
  engine::Text* text_progress = nullptr;
  engine::Slider* slider_progress = nullptr;

 protected:
  void Awake() override;

 private:
  engine::RectTransform* rect_fill_ = nullptr;  // under slider_progress, so owned with it
};

}  // namespace Tandory::UI
