#include "host/TallScreenLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/Screen.h"

namespace host {

void TallScreenLayout::Apply(engine::GameObject& root) {
  const int32_t width = engine::Screen::width(), height = engine::Screen::height();
  if (width <= 0 || height / width < 2) return;
  for (size_t i = 0; i < root.childCount(); ++i) {
    engine::RectTransform& t = root.GetChild(i)->transform();
    if (t.anchorMin().y != 1.0f || t.anchorMax().y != 1.0f) continue;
    t.SetAnchoredPosition(t.anchoredPosition() - engine::Vector2{0.0f, kTopBarShift});
  }
}

}  // namespace host
