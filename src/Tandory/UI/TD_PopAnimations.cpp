/*
 * Coroutines that show and hide a panel through its canvas group and, for the scale pops, through
 * the scale of the content child. The instant forms set the group and then wait one frame; the
 * scale forms step once per frame and finish by writing exact end values. All of them need
 * canvasGroup to be set, which TD_UIBase::Awake does.
 */
#include "Tandory/UI/TD_PopAnimations.h"

#include "Tandory/UI/TD_UIBase.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace Tandory::UI {

namespace {
// The content (child 1), held across frames: the panel outlives its own
// routines, a child of it need not.
engine::Weak<engine::RectTransform> Content(TD_UIBase& panel) {
  engine::GameObject* child = panel.gameObject().GetChild(1);
  return child ? &child->transform() : nullptr;
}

void SetScaleXY(engine::RectTransform* t, float s) {
  if (!t) return;
  engine::Vector3 now = t->localScale();
  t->SetLocalScale({s, s, now.z});
}
}  // namespace

engine::Routine TD_PopAnimations::InstantShow(TD_UIBase& panel) {
  panel.canvasGroup->alpha = 1.0f;
  panel.canvasGroup->blocksRaycasts = true;
  co_await engine::NextFrame{};
}

engine::Routine TD_PopAnimations::InstantHide(TD_UIBase& panel) {
  panel.canvasGroup->alpha = 0.0f;
  panel.canvasGroup->blocksRaycasts = false;
  co_await engine::NextFrame{};
}

engine::Routine TD_PopAnimations::ScalePopEnter(TD_UIBase& panel) {
  engine::Weak<engine::RectTransform> content = Content(panel);
  engine::CanvasGroup& group = *panel.canvasGroup;
  if (content) content->SetLocalScale({ScaleFrom, ScaleFrom, 1.0f});
  group.alpha = ScaleFrom;
  group.blocksRaycasts = true;
  float scale = ScaleFrom;
  // The 0.2 from 0.8 to 1 at 2 per second takes about 0.1 s, roughly six frames at 60 frames per
  // second.
  while (scale < 1.0f) {
    co_await engine::NextFrame{};
    float step = ScaleRate * engine::Time::unscaledDeltaTime();
    // Without content the local value carries the progress, so the loop still ends and the alpha
    // still moves.
    scale = (content ? content->localScale().x : scale) + step;
    SetScaleXY(content.get(), scale);
    group.alpha += step;
  }
  if (content) content->SetLocalScale({1.0f, 1.0f, 1.0f});
  group.alpha = 1.0f;
  group.interactable = true;
}

engine::Routine TD_PopAnimations::ScalePopExit(TD_UIBase& panel) {
  engine::Weak<engine::RectTransform> content = Content(panel);
  engine::CanvasGroup& group = *panel.canvasGroup;
  group.interactable = false;
  float scale = content ? content->localScale().x : 1.0f;
  while (scale > ScaleFrom) {
    co_await engine::NextFrame{};
    float step = ScaleRate * engine::Time::unscaledDeltaTime();
    scale = (content ? content->localScale().x : scale) - step;
    SetScaleXY(content.get(), scale);
    group.alpha -= step;
  }
  if (content) content->SetLocalScale({ScaleFrom, ScaleFrom, 1.0f});
  // The loop takes only about 0.2 off the alpha, so this line makes the remaining drop to
  // invisible.
  group.alpha = 0.0f;
  group.blocksRaycasts = false;
}

}  // namespace Tandory::UI
