#pragma once

#include <cstdint>

namespace engine {

// Size of the screen-space canvas in pixels (default 1080 x 1920).
class Screen {
 public:
  Screen(int32_t w = 1080, int32_t h = 1920) : width_(w), height_(h) {}
  void Resize(int32_t w, int32_t h) { width_ = w, height_ = h; }
  int32_t widthValue() const { return width_; }
  int32_t heightValue() const { return height_; }

  // The current world's screen.
  static int32_t width();
  static int32_t height();

 private:
  int32_t width_;
  int32_t height_;
};

}  // namespace engine
