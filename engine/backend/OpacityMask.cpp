/*
 * Packs a picture's fully opaque pixels into one bit each, then answers whether a box is solid by
 * testing up to 64 pixels at once. Core builds on Opaque to find a solid box inside one whose
 * borders are not. Boxes are half-open: x1 and y1 lie just outside.
 */
#include "engine/backend/OpacityMask.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine {

OpacityMask::OpacityMask(const uint8_t* alpha, int32_t width, int32_t height, int32_t step, int32_t pitch)
    : width_(std::max(0, width)), height_(std::max(0, height)), wordsPerRow_((width_ + 63) / 64) {
  bits_.assign(static_cast<size_t>(wordsPerRow_) * height_, 0);
  for (int32_t row = 0; row < height_; ++row) {
    const uint8_t* p = alpha + static_cast<ptrdiff_t>(row) * pitch;
    uint64_t* words = &bits_[static_cast<size_t>(row) * wordsPerRow_];
    for (int32_t x = 0; x < width_; ++x, p += step) {
      if (*p != 255) continue;
      words[x / 64] |= uint64_t{1} << (x % 64);
      ++opaquePixels_;
    }
  }
}

bool OpacityMask::RowOpaque(int32_t row, int32_t x0, int32_t x1) const {
  const uint64_t* words = &bits_[static_cast<size_t>(row) * wordsPerRow_];
  for (int32_t x = x0; x < x1;) {
    int32_t word = x / 64, from = x % 64, to = std::min(64, from + (x1 - x));
    // Sets the bits from `from` up to but not including `to`. A row span of 60 to 70 tests bits
    // 60-63 of one word, then 0-5 of the next. A full word is handled apart because shifting by 64
    // is undefined.
    uint64_t want = (to == 64 ? ~uint64_t{0} : (uint64_t{1} << to) - 1) & ~((uint64_t{1} << from) - 1);
    if ((words[word] & want) != want) return false;
    x += to - from;
  }
  return true;
}

bool OpacityMask::Opaque(Box box) const {
  // Parts outside the picture are dropped, so only the overlap has to be opaque.
  box = {std::max(box.x0, 0), std::max(box.y0, 0), std::min(box.x1, width_), std::min(box.y1, height_)};
  if (box.empty() || opaquePixels_ == 0) return false;
  if (allOpaque()) return true;
  // The edges fail first for pictures with soft or round borders.
  if (!RowOpaque(box.y0, box.x0, box.x1) || !RowOpaque(box.y1 - 1, box.x0, box.x1)) return false;
  for (int32_t row = box.y0 + 1; row < box.y1 - 1; ++row)
    if (!RowOpaque(row, box.x0, box.x1)) return false;
  return true;
}

std::optional<OpacityMask::Box> OpacityMask::Core(Box box) const {
  if (box.empty() || opaquePixels_ == 0) return std::nullopt;
  if (Opaque(box)) return box;
  static constexpr float kInsets[] = {0.01f, 0.02f, 0.04f, 0.06f, 0.09f, 0.13f, 0.18f, 0.25f};
  const int32_t shorter = std::min(box.x1 - box.x0, box.y1 - box.y0);
  int32_t last = 0;
  for (float fraction : kInsets) {
    // Grows by at least one pixel per try, so small boxes never test the same inset twice: a
    // shorter side of 10 tries 1, 2, 3 and 4, and 5 leaves nothing.
    int32_t inset = std::max(last + 1, static_cast<int32_t>(std::ceil(fraction * static_cast<float>(shorter))));
    last = inset;
    Box inner{box.x0 + inset, box.y0 + inset, box.x1 - inset, box.y1 - inset};
    if (inner.empty()) break;
    if (Opaque(inner)) return inner;
  }
  return std::nullopt;
}

}  // namespace engine
