/*
 * Turns single pixels of a cairo image into plain colour values and gives the brightness and
 * difference measures that picture tests compare with their thresholds.
 */
#pragma once

#include <cairo.h>

#include <cstdint>
#include <cstring>

// Reads pixels of a drawn picture, colour undone from cairo's premultiplied form.
struct Pixel {
  double r = 0, g = 0, b = 0, a = 0;
};

// Expects a 32-bit ARGB surface and coordinates inside it; nothing is range-checked. Flushing
// finishes pending drawing before the bytes are read.
inline Pixel PixelAt(cairo_surface_t* surface, int x, int y) {
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  uint32_t argb;
  std::memcpy(&argb, data + y * stride + x * 4, 4);
  Pixel p;
  p.a = ((argb >> 24) & 0xFF) / 255.0;
  // A fully transparent pixel stays all zero, which also avoids dividing by zero below.
  if (p.a <= 0) return p;
  p.r = ((argb >> 16) & 0xFF) / 255.0 / p.a;
  p.g = ((argb >> 8) & 0xFF) / 255.0 / p.a;
  p.b = (argb & 0xFF) / 255.0 / p.a;
  return p;
}

inline double Luminance(const Pixel& p) { return 0.2126 * p.r + 0.7152 * p.g + 0.0722 * p.b; }

// The squared distance, alpha included, so thresholds are squares too: 0.1 apart in one channel
// gives 0.01.
inline double Distance(const Pixel& x, const Pixel& y) {
  double dr = x.r - y.r, dg = x.g - y.g, db = x.b - y.b, da = x.a - y.a;
  return dr * dr + dg * dg + db * db + da * da;
}
