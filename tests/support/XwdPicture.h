/*
 * Loads a whole dump into memory once and then answers colour queries from it. Read checks the
 * header and works out where the pixels start, how many bytes a row takes and how the channels are
 * packed. At computes from those stored values alone and checks no bounds, so x and y must lie
 * within width() and height().
 */
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

// A window captured by `xwd` (X Window Dump, as x11-apps writes it): reads the
// colour of one pixel of a 24- or 32-bit true-colour dump, which is what a
// virtual display of depth 24 gives.
class XwdPicture {
 public:
  using Rgb = std::array<int, 3>;

  static std::optional<XwdPicture> Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    XwdPicture picture;
    picture.bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A file that cannot be opened leaves no bytes and ends here too. Field checks no bounds, so
    // this must come before the first header read: 25 fields of 4 bytes need 100.
    if (picture.bytes_.size() < kHeaderFields * 4) return std::nullopt;
    const uint32_t headerSize = picture.Field(0), width = picture.Field(4), height = picture.Field(5);
    const uint32_t bitsPerPixel = picture.Field(11), colours = picture.Field(19);
    if (picture.Field(2) != kZPixmap || (bitsPerPixel != 24 && bitsPerPixel != 32)) return std::nullopt;
    picture.width_ = static_cast<int>(width);
    picture.height_ = static_cast<int>(height);
    picture.bytesPerPixel_ = bitsPerPixel / 8;
    picture.bytesPerLine_ = picture.Field(12);
    picture.lsbFirst_ = picture.Field(7) == 0;
    picture.masks_ = {picture.Field(14), picture.Field(15), picture.Field(16)};
    // The colour table lies between header and pixels: a 104-byte header and 256 colours put the
    // first pixel at 104 + 256 * 12 = 3176.
    picture.pixels_ = static_cast<size_t>(headerSize) + static_cast<size_t>(colours) * kColourBytes;
    if (picture.pixels_ + static_cast<size_t>(picture.bytesPerLine_) * height > picture.bytes_.size())
      return std::nullopt;
    return picture;
  }

  int width() const { return width_; }
  int height() const { return height_; }

  // The pixel `x` from the left and `y` from the top, 0 to 255 a channel.
  Rgb At(int x, int y) const {
    // Rows are stepped by the dump's own line length, since a row may be padded beyond its last
    // pixel.
    const size_t at = pixels_ + static_cast<size_t>(y) * bytesPerLine_ + static_cast<size_t>(x) * bytesPerPixel_;
    uint32_t value = 0;
    for (uint32_t i = 0; i < bytesPerPixel_; ++i) {
      // Without the cast a byte of 128 or more could be sign-extended, where char is signed, and
      // fill the higher bits.
      const uint32_t byte = static_cast<unsigned char>(bytes_[at + i]);
      // The bytes 56 34 12 (hex) give 0x123456 with the low byte first, and 0x563412 otherwise.
      value |= lsbFirst_ ? byte << (8 * i) : byte << (8 * (bytesPerPixel_ - 1 - i));
    }
    Rgb rgb{};
    for (size_t c = 0; c < 3; ++c) {
      const uint32_t mask = masks_[c];
      // The trailing zeros of the mask bring the channel down to bit 0: mask 0xff00 on 0x123456
      // leaves 0x3400, shifted by 8 to 0x34, or 52. __builtin_ctz is undefined for 0, so an empty
      // mask takes shift 0 and yields 0.
      const int shift = mask ? __builtin_ctz(mask) : 0;
      rgb[c] = static_cast<int>((value & mask) >> shift);
    }
    return rgb;
  }

 private:
  static constexpr size_t kHeaderFields = 25;  // 32-bit big-endian fields
  static constexpr size_t kColourBytes = 12;
  static constexpr uint32_t kZPixmap = 2;

  uint32_t Field(size_t index) const {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes_[index * 4 + i]);
    return value;
  }

  std::string bytes_;
  int width_ = 0, height_ = 0;
  uint32_t bytesPerPixel_ = 4, bytesPerLine_ = 0;
  bool lsbFirst_ = true;
  std::array<uint32_t, 3> masks_{};
  size_t pixels_ = 0;
};
