/*
 * Spreads the top-anchored children of a root down a tall screen, once, right after the root is
 * built. Offsets are taken from the current positions, so a second call would move the rows again.
 */
#include "host/TallScreenLayout.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/Screen.h"

namespace host {

void TallScreenLayout::Apply(engine::GameObject& root) {
  const int32_t width = engine::Screen::width(), height = engine::Screen::height();
  if (width <= 0) return;
  // Whole-number division: 1080 x 2400 gives 2 and counts as tall, 1080 x 2100 gives 1.
  const bool tall = height / width >= 2;
  const float shift = tall ? kTopBarShift : 0.0f;
  const float extra = std::max(0.0f, static_cast<float>(height) - kDesignHeight - shift);
  std::vector<engine::RectTransform*> rows;
  for (size_t i = 0; i < root.childCount(); ++i) {
    engine::RectTransform& t = root.GetChild(i)->transform();
    if (t.anchorMin().y == 1.0f && t.anchorMax().y == 1.0f) rows.push_back(&t);
  }
  // Top to bottom, whatever their order among the children.
  std::stable_sort(rows.begin(), rows.end(), [](const engine::RectTransform* a, const engine::RectTransform* b) {
    return a->anchoredPosition().y > b->anchoredPosition().y;
  });
  for (size_t i = 0; i < rows.size(); ++i) {
    // At height 2400 extra is 2400 - 1920 - 87 = 393, so three rows move down by 87, 283.5 and
    // 480.
    const float share = rows.size() > 1 ? static_cast<float>(i) / static_cast<float>(rows.size() - 1) : 0.0f;
    rows[i]->SetAnchoredPosition(rows[i]->anchoredPosition() - engine::Vector2{0.0f, shift + extra * share});
  }
}

}  // namespace host
