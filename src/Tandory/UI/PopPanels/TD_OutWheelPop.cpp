/*
 * Takes the pop from a press of the spin button to the paid prize. The press asks for a rewarded
 * video, the video's callback draws the sector, and a named routine turns the wheel onto it and
 * then hands the prize over. isRotating is true from the draw until the hand-over, and spin and
 * close presses only play their click sound in that time. The close button's fade is a separate
 * named routine, which the hand-over cuts short.
 */
#include "Tandory/UI/PopPanels/TD_OutWheelPop.h"

#include "Tandory/TD_Bind.h"
#include "Tandory/TD_FailMacros.h"
#include "Tandory/TD_Manager.h"
#include "Tandory/UI/TD_MenuPanel.h"
#include "Tandory/UI/TD_UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tandory::UI {

void TD_OutWheelPop::BindFields(engine::Bindings& b) {
  TD_PrizeWheel::BindFields(b);
  TD_BIND_OPTIONAL(b, text_locktime);
  TD_BIND(b, btn_Speedup);
  TD_BIND(b, btn_Close);
}

void TD_OutWheelPop::Awake() {
  TD_UIBase::Awake();
  name_ = gameObject().name();
  btn_Speedup->onClick.AddListener([this] { OnSpinClick(); });
  btn_Close->onClick.AddListener([this] { OnCloseClick(); });
  img_giveup = btn_Close->gameObject().GetComponent<engine::Image>();
  // A missing image is only logged. FadeInClose and ShowClose return early without one, and
  // CloseControl, which dereferences it, is called only behind that check.
  if (!img_giveup) engine::Debug::LogError("prefab " + name_ + ": btn_Close has no image to fade in");
  DressSectors();
}

TD_MenuPanel* TD_OutWheelPop::Menu() {
  TD_UIManager* ui = TD_UIManager::Instance;
  return ui ? ui->MenuPanel.get() : nullptr;
}

// ---- the close button -------------------------------------------------------

TD_GiveupControl TD_OutWheelPop::CloseControl() const { return TD_GiveupControl::Tint(*img_giveup, CloseFadeRate); }

void TD_OutWheelPop::FadeInClose() {
  // Stopped first, so that an older fade cannot keep writing the colour while the new one waits.
  StopCoroutine(TD_GiveupControl::RoutineName);
  if (!img_giveup) return;
  CloseControl().Clear();
  StartCoroutine(TD_GiveupControl::RoutineName, TD_GiveupControl::WaitShowNothanks(CloseControl()));
}

void TD_OutWheelPop::ShowClose() {
  if (!img_giveup) return;
  img_giveup->color = engine::Color::white();
  img_giveup->raycastTarget = true;
}

void TD_OutWheelPop::SetSpinShown(bool shown) { SetActive(&btn_Speedup->gameObject(), shown); }

void TD_OutWheelPop::OnCloseClick() {
  TD_Manager::Play_ButtonClick();
  if (isRotating) return;
  // key_ comes from the derived pop's constructor, so this shared handler closes whichever pop was
  // pressed.
  if (TD_UIManager* ui = TD_UIManager::Instance) ui->ClosePopPanelAsync(key_);
}

// ---- the spin ---------------------------------------------------------------

void TD_OutWheelPop::OnSpinClick() {
  TD_Manager::Play_ButtonClick();
  if (isRotating) return;
  ++clickTime;
  TD_Manager::ShowRV(ForThisShowing(&TD_OutWheelPop::AdCallback, VideoDescription), clickTime, VideoDescription,
                     nullptr);
}

void TD_OutWheelPop::AdCallback() {
  clickTime = 0;
  TD_Manager* m = TD_Manager::Instance;
  if (!m || isRotating) return;
  const int32_t drawn = DrawSector(*m);
  TD_FAIL_COND_MSG(drawn < 0, "Spin " + name_ + " Error : no sector was drawn.");
  // Set only once a sector is known: a failed draw returns above with both buttons still usable
  // and nothing counted.
  isRotating = true;
  m->SendAdjustWheelEvent();
  rewardIndex = drawn;
  m->Add_Save_OutWheelTotalTimes(1);
  StartCoroutine(SpinRoutine, WaitRoateEnd());
}

engine::Routine TD_OutWheelPop::WaitRoateEnd() {
  co_await TurnOntoReward();
  OnIntersititialCallback();
}

void TD_OutWheelPop::OnIntersititialCallback() {
  HandOverReward();
  // Only the first pop runs a lock timer; stopping it by name is harmless in the second.
  StopCoroutine(LockRoutine);
  // A fade still running would overwrite the white that ShowClose sets, so it ends first.
  StopCoroutine(TD_GiveupControl::RoutineName);
  ShowClose();
  isRotating = false;
}

}  // namespace Tandory::UI
