#pragma once

#include <cstdint>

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

inline constexpr Tone kGold{Hex(0xFFE46B), Hex(0xFFBA1F), Hex(0xD9840A)};
inline constexpr Tone kGreen{Hex(0x9BEF62), Hex(0x43C24B), Hex(0x1E8A3C)};
inline constexpr Tone kCash{Hex(0xB5F29A), Hex(0x5BC97A), Hex(0x24784A)};
inline constexpr Tone kBlue{Hex(0x78D8FF), Hex(0x3190F2), Hex(0x1D56B8)};
inline constexpr Tone kCyan{Hex(0xC4F8FF), Hex(0x44CFF4), Hex(0x1B7DC6)};
inline constexpr Tone kOrange{Hex(0xFFC766), Hex(0xFF8D22), Hex(0xD6530C)};
inline constexpr Tone kRed{Hex(0xFF8089), Hex(0xF23A52), Hex(0xA81633)};
inline constexpr Tone kRuby{Hex(0xFF9DBA), Hex(0xEC2559), Hex(0x990C35)};
inline constexpr Tone kPink{Hex(0xFFB3DE), Hex(0xFF5FB4), Hex(0xC42882)};
inline constexpr Tone kPurple{Hex(0xB48AFF), Hex(0x7A4BE0), Hex(0x4C279E)};
inline constexpr Tone kNight{Hex(0x5E3CB0), Hex(0x3D2485), Hex(0x26145C)};  // card and bar bodies
inline constexpr Tone kDusk{Hex(0x7C5CD0), Hex(0x55349F), Hex(0x351C74)};   // unselected tabs
inline constexpr Tone kTeal{Hex(0x8AF0DA), Hex(0x2EC2A8), Hex(0x167D74)};
inline constexpr Tone kSilver{Hex(0xF5F6FB), Hex(0xC9CBDA), Hex(0x8C8FA8)};
inline constexpr Tone kGrey{Hex(0xBDB8D0), Hex(0x8A84A6), Hex(0x5A5478)};   // switched off, used up
inline constexpr Tone kWood{Hex(0xE0A868), Hex(0xB8743A), Hex(0x7A4420)};   // the host game's board frame
inline constexpr Tone kIvory{Hex(0xFFFFFF), Hex(0xFFF5DC), Hex(0xE6D4AE)};  // dice, arrows, mushroom stems
inline constexpr Tone kPaper{Hex(0xFFFFFF), Hex(0xF2F0FA), Hex(0xD6D1EA)};  // the video mark
inline constexpr Rgb kIvoryEdge = Hex(0xD9C6A2);                            // the shaded side of a die

// The deep backdrops of the four game panels: top, bottom.
inline constexpr Rgb kSeaTop = Hex(0x1E6F9E), kSeaBottom = Hex(0x14215C);
inline constexpr Rgb kMeadowTop = Hex(0x2E8A4E), kMeadowBottom = Hex(0x133D3A);
inline constexpr Rgb kCasinoTop = Hex(0x8A2A9E), kCasinoBottom = Hex(0x2A0F5C);
inline constexpr Rgb kSunsetTop = Hex(0xC2571E), kSunsetBottom = Hex(0x5C1236);

}  // namespace palette

}  // namespace art
