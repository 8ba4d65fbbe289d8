#include "Tandory/UI/TD_TallScreenFit.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/Screen.h"

namespace Tandory::UI {

namespace {

bool Tall(int32_t width, int32_t height) { return width > 0 && height / width >= 2; }

bool Centred(const engine::RectTransform& t) {
  const engine::Vector2 centre{0.5f, 0.5f};
  return t.anchorMin() == centre && t.anchorMax() == centre;
}

}  // namespace

float TD_TallScreenFit::Stretch(int32_t canvasWidth, int32_t canvasHeight) {
  const float design = DesignHeight - TopBarHeight - BottomStripHeight;
  const float here = static_cast<float>(canvasHeight) - TopBarHeight - BottomStripHeight -
                     (Tall(canvasWidth, canvasHeight) ? TallTopBarDrop : 0.0f);
  return here > design ? here / design : 1.0f;
}

namespace {

// The centred children of `parent` in groups that overlap in height: the
// parts of one composed piece (a frame over its window) stay together.
std::vector<std::vector<engine::RectTransform*>> OverlapGroups(const std::vector<engine::RectTransform*>& parts) {
  std::vector<std::vector<engine::RectTransform*>> groups;
  std::vector<std::pair<float, float>> spans;  // each group's bottom and top
  for (engine::RectTransform* part : parts) {
    const float y = part->anchoredPosition().y, half = part->sizeDelta().y / 2.0f;
    float bottom = y - half, top = y + half;
    std::vector<engine::RectTransform*> merged{part};
    for (size_t g = groups.size(); g-- > 0;) {
      if (spans[g].first < top && bottom < spans[g].second) {
        bottom = std::min(bottom, spans[g].first), top = std::max(top, spans[g].second);
        merged.insert(merged.end(), groups[g].begin(), groups[g].end());
        groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(g));
        spans.erase(spans.begin() + static_cast<std::ptrdiff_t>(g));
      }
    }
    groups.push_back(std::move(merged));
    spans.emplace_back(bottom, top);
  }
  return groups;
}

// Moves each group so that its middle is `k` times as far from `from` as in
// the design, measured from `to`; the parts keep their places within it.
void SpreadGroups(const std::vector<engine::RectTransform*>& parts, float k, float from, float to) {
  for (const auto& group : OverlapGroups(parts)) {
    float bottom = group.front()->anchoredPosition().y, top = bottom;
    for (const engine::RectTransform* t : group) {
      bottom = std::min(bottom, t->anchoredPosition().y - t->sizeDelta().y / 2.0f);
      top = std::max(top, t->anchoredPosition().y + t->sizeDelta().y / 2.0f);
    }
    const float middle = (bottom + top) / 2.0f;
    const float by = to + (middle - from) * k - middle;
    for (engine::RectTransform* t : group) t->SetAnchoredPosition(t->anchoredPosition() + engine::Vector2{0.0f, by});
  }
}

std::vector<engine::RectTransform*> CentredChildren(const engine::GameObject& parent) {
  std::vector<engine::RectTransform*> parts;
  for (size_t i = 0; i < parent.childCount(); ++i)
    if (Centred(parent.GetChild(i)->transform())) parts.push_back(&parent.GetChild(i)->transform());
  return parts;
}

}  // namespace

void TD_TallScreenFit::Apply(engine::GameObject& panelRoot) {
  const int32_t width = engine::Screen::width(), height = engine::Screen::height();
  const float k = Stretch(width, height);
  if (k <= 1.0f) return;
  // Heights from the canvas's centre: the space between the bars is centred
  // 30 above it in the design, and half the bar's drop lower on a tall screen.
  const float designMiddle = (BottomStripHeight - TopBarHeight) / 2.0f;
  const float middle = designMiddle - (Tall(width, height) ? TallTopBarDrop / 2.0f : 0.0f);
  std::vector<engine::RectTransform*> stages, pieces;
  for (engine::RectTransform* part : CentredChildren(panelRoot))
    (part->sizeDelta().y >= StageShare * DesignHeight ? stages : pieces).push_back(part);
  // Pieces all of one overlapping group are a single composed thing (a machine
  // over its body): it keeps its shape and only comes to the middle.
  if (!stages.empty() && !pieces.empty() && OverlapGroups(pieces).size() == 1) {
    std::vector<engine::RectTransform*> all = stages;
    all.insert(all.end(), pieces.begin(), pieces.end());
    SpreadGroups(all, 1.0f, designMiddle, middle);
    return;
  }
  SpreadGroups(pieces, k, designMiddle, middle);
  for (engine::RectTransform* stage : stages) {
    const engine::Vector2 at = stage->anchoredPosition();
    stage->SetAnchoredPosition({at.x, middle + (at.y - designMiddle) * k});
    stage->SetSizeDelta({stage->sizeDelta().x, stage->sizeDelta().y * k});
    SpreadGroups(CentredChildren(stage->gameObject()), k, 0.0f, 0.0f);
  }
}

}  // namespace Tandory::UI
