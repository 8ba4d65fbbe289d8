/*
 * Moves one reel by writing its material's texture offset: Step scrolls the strip while the timer
 * is below spinTime, then places it relative to endOffsetY until backTimer falls to zero and the
 * offset is set exactly.
 */
#include "Tandory/UI/GamePanels/TD_SlotsReel.h"

#include "engine/gfx/Material.h"
#include "engine/ui/Image.h"

namespace Tandory::UI {

TD_SlotsReel::TD_SlotsReel(engine::Image* reelImage, float stopTime, float stopOffsetY)
    : image(reelImage), spinTime(stopTime), endOffsetY(stopOffsetY) {
  if (image) startOffsetY = OffsetOf(*image).y;
}

engine::Vector2 TD_SlotsReel::OffsetOf(const engine::Image& reel) {
  const engine::Material* material = reel.materialIfAny();
  return material ? material->GetTextureOffset(mat_mainTex_Key) : engine::Vector2{};
}

void TD_SlotsReel::SetOffset(engine::Image& reel, engine::Vector2 offset) {
  reel.material().SetTextureOffset(mat_mainTex_Key, offset);
}

bool TD_SlotsReel::Step(float timer, float run, float finalOffsetX) {
  startOffsetY += run;
  if (stop || !image) return true;
  if (timer < spinTime) {
    SetOffset(*image, {finalOffsetX, startOffsetY});
  } else if (!back) {
    // With the header's constants the drift steps are 0.0045, 0.0040 and so on, about 0.0225 in
    // some ten frames; the swing then takes off 0.002, 0.004, 0.006 and so on, crossing zero on
    // its fifth step.
    backSpeed -= DriftSlowdown;
    backTimer += backSpeed;
    SetOffset(*image, {finalOffsetX, endOffsetY + backTimer});
    if (backSpeed <= 0.0f) back = true;
  } else {
    backSpeed -= SwingSlowdown;
    backTimer += backSpeed;
    SetOffset(*image, {finalOffsetX, endOffsetY + backTimer});
    if (backTimer <= 0.0f) {
      SetOffset(*image, {finalOffsetX, endOffsetY});
      stop = true;
    }
  }
  return stop;
}

}  // namespace Tandory::UI
