/*
 * Draws one shop row from values handed to it: Init sets the icon and description, and
 * RefreshProgress rewrites the count and resizes the bar's fill.
 */
#include "Tandory/UI/PopPanels/TD_PopPanel_Shop_Item.h"

#include <algorithm>

#include "Tandory/TD_Bind.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Tandory::UI {

void TD_PopPanel_Shop_Item::BindFields(engine::Bindings& b) {
  TD_BIND(b, img_icon);
  TD_BIND(b, text_des);
  TD_BIND(b, text_progress);
  TD_BIND(b, slider_progress);
}

void TD_PopPanel_Shop_Item::Awake() {
  // Looked up once here; when it is absent, RefreshProgress still sets the text and the slider
  // value.
  if (engine::GameObject* fill = slider_progress->gameObject().FindDescendant(FillName))
    rect_fill_ = &fill->transform();
}

void TD_PopPanel_Shop_Item::Init(const engine::Sprite* icon, const std::string& des) {
  img_icon->sprite = icon;
  text_des->text = des;
}

void TD_PopPanel_Shop_Item::RefreshProgress(const std::string& currentNum, const std::string& targetNum,
                                            float progress) {
  text_progress->text = HighlightOpen + currentNum + HighlightClose + targetNum;
  slider_progress->SetValue(progress);
  // The fill stretches from the bar's left edge to its value, as a slider's fill rect does.
  if (rect_fill_) {
    // The value is read back from the slider, so the fill matches what it holds. At 0.25 the
    // anchors span the left quarter, and the zero size delta makes the fill cover exactly that
    // span.
    rect_fill_->SetAnchors({0.0f, 0.0f}, {slider_progress->value(), 1.0f});
    rect_fill_->SetSizeDelta({0.0f, 0.0f});
  }
}

}  // namespace Tandory::UI
