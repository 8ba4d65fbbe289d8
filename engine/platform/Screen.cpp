#include "engine/platform/Screen.h"

#include "engine/platform/Context.h"

namespace engine {

int32_t Screen::width() {
  Screen* s = Context::Current().screen;
  return s ? s->widthValue() : 1080;
}

int32_t Screen::height() {
  Screen* s = Context::Current().screen;
  return s ? s->heightValue() : 1920;
}

}  // namespace engine
