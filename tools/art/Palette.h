#pragma once

#include <cstdint>
#include <string_view>

namespace art {

// A colour with channels in 0..1, as cairo takes them.
struct Rgb {
  double r, g, b;
};

constexpr Rgb Hex(uint32_t rgb) {
  return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}

// Three shades of one hue: the lit top, the body and the shaded bottom of a shape.
struct Tone {
  Rgb light, mid, dark;
};

// The one palette every sprite is drawn from: saturated candy hues with a deep
// violet ink, so icons, buttons and cards read as one family at phone size.
namespace palette {

inline constexpr Rgb kInk = Hex(0x2B1850);  // outlines and pips
inline constexpr Rgb kWhite = Hex(0xFFFFFF);
inline constexpr Rgb kCream = Hex(0xFFF5DC);   // tiles, paper, ticket stubs
inline constexpr Rgb kShadow = Hex(0x12062A);  // drop shadows, tinted toward the ink
inline constexpr Rgb kGlow = Hex(0xFFF1A8);    // light rays and halos

// The tones by name, each with its lit top, body and shaded bottom; kGold and
// the rest are made from this list, and atlas descriptions name them by it.
#define ART_TONES(X)                                                        \
  X(Gold, 0xFFE46B, 0xFFBA1F, 0xD9840A)                                     \
  X(Green, 0x9BEF62, 0x43C24B, 0x1E8A3C)                                    \
  X(Cash, 0xB5F29A, 0x5BC97A, 0x24784A)                                     \
  X(Blue, 0x78D8FF, 0x3190F2, 0x1D56B8)                                     \
  X(Cyan, 0xC4F8FF, 0x44CFF4, 0x1B7DC6)                                     \
  X(Orange, 0xFFC766, 0xFF8D22, 0xD6530C)                                   \
  X(Red, 0xFF8089, 0xF23A52, 0xA81633)                                      \
  X(Ruby, 0xFF9DBA, 0xEC2559, 0x990C35)                                     \
  X(Pink, 0xFFB3DE, 0xFF5FB4, 0xC42882)                                     \
  X(Purple, 0xB48AFF, 0x7A4BE0, 0x4C279E)                                   \
  X(Night, 0x5E3CB0, 0x3D2485, 0x26145C) /* card and bar bodies */          \
  X(Dusk, 0x7C5CD0, 0x55349F, 0x351C74)  /* unselected tabs */              \
  X(Teal, 0x8AF0DA, 0x2EC2A8, 0x167D74)                                     \
  X(Silver, 0xF5F6FB, 0xC9CBDA, 0x8C8FA8)                                   \
  X(Grey, 0xBDB8D0, 0x8A84A6, 0x5A5478)  /* switched off, used up */        \
  X(Wood, 0xE0A868, 0xB8743A, 0x7A4420)  /* the host game's board frame */  \
  X(Ivory, 0xFFFFFF, 0xFFF5DC, 0xE6D4AE) /* dice, arrows, mushroom stems */ \
  X(Paper, 0xFFFFFF, 0xF2F0FA, 0xD6D1EA) /* the video mark */

#define ART_TONE_CONSTANT(name, light, mid, dark) inline constexpr Tone k##name{Hex(light), Hex(mid), Hex(dark)};
ART_TONES(ART_TONE_CONSTANT)
#undef ART_TONE_CONSTANT

struct NamedTone {
  std::string_view name;
  Tone tone;
};
#define ART_TONE_ENTRY(name, light, mid, dark) NamedTone{#name, k##name},
inline constexpr NamedTone kNamedTones[] = {ART_TONES(ART_TONE_ENTRY)};
#undef ART_TONE_ENTRY

inline constexpr Rgb kIvoryEdge = Hex(0xD9C6A2);  // the shaded side of a die

// The deep backdrops of the four game panels: top, bottom.
inline constexpr Rgb kSeaTop = Hex(0x1E6F9E), kSeaBottom = Hex(0x14215C);
inline constexpr Rgb kMeadowTop = Hex(0x2E8A4E), kMeadowBottom = Hex(0x133D3A);
inline constexpr Rgb kCasinoTop = Hex(0x8A2A9E), kCasinoBottom = Hex(0x2A0F5C);
inline constexpr Rgb kSunsetTop = Hex(0xC2571E), kSunsetBottom = Hex(0x5C1236);

}  // namespace palette

}  // namespace art
