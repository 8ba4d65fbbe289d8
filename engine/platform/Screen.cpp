/*
 * Holds the pixel size and derives the canvas from it, afresh whenever the pixels or the reference
 * size change, so the order of those two calls does not matter.
 */
#include "engine/platform/Screen.h"

#include "engine/platform/Context.h"
#include "engine/platform/FailMacros.h"

namespace engine {

void Screen::Resize(int32_t w, int32_t h) {
  pixelWidth_ = w, pixelHeight_ = h;
  UpdateCanvas();
}

void Screen::SetReferenceCanvas(int32_t w, int32_t h) {
  ENGINE_FAIL_COND_MSG(w <= 0 || h <= 0, "screen: a reference canvas needs a size of at least 1 x 1");
  scaler_.emplace(w, h);
  UpdateCanvas();
}

void Screen::UpdateCanvas() {
  canvas_ = scaler_ ? scaler_->CanvasFor(pixelWidth_, pixelHeight_) : CanvasSize{pixelWidth_, pixelHeight_};
}

int32_t Screen::width() {
  Screen* s = Context::Current().screen;
  // With no current screen, the default portrait size stands in.
  return s ? s->widthValue() : 1080;
}

int32_t Screen::height() {
  Screen* s = Context::Current().screen;
  return s ? s->heightValue() : 1920;
}

}  // namespace engine
