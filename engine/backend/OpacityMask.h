#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

// Which pixels of a picture are fully opaque, one bit each, so a renderer can
// tell which quads hide what lies under them without keeping the pixels.
class OpacityMask {
 public:
  // A pixel rect [x0, x1) x [y0, y1), rows from the top.
  struct Box {
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    bool operator==(const Box&) const = default;
  };

  OpacityMask() = default;
  // `alpha` points at the alpha byte of the first pixel; pixels are `step` bytes apart, rows `pitch`.
  OpacityMask(const uint8_t* alpha, int32_t width, int32_t height, int32_t step, int32_t pitch);

  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  bool allOpaque() const { return opaquePixels_ == static_cast<int64_t>(width_) * height_ && opaquePixels_ > 0; }

  // Every pixel of the box (clipped to the picture) is opaque; false for an empty box.
  bool Opaque(Box box) const;
  // The box itself when it is opaque, else the smallest of a few even insets
  // of it (up to a quarter of its shorter side) that is; nothing when none is.
  std::optional<Box> Core(Box box) const;

 private:
  bool RowOpaque(int32_t row, int32_t x0, int32_t x1) const;

  int32_t width_ = 0, height_ = 0;
  int32_t wordsPerRow_ = 0;
  int64_t opaquePixels_ = 0;
  std::vector<uint64_t> bits_;
};

}  // namespace engine
