#include "tools/art/Backgrounds.h"

#include <cmath>

namespace art {

using namespace palette;

namespace {

struct Scheme {
  Rgb top, bottom, accent;
};

// Deep versions of the palette's hues, dark enough for white and gold text.
const Scheme kSchemes[] = {
    {kSeaTop, kSeaBottom, kCyan.light},         // scratch: sea blue
    {kMeadowTop, kMeadowBottom, kGreen.light},  // dice: meadow green
    {kCasinoTop, kCasinoBottom, kPink.light},   // slots: casino violet
    {kSunsetTop, kSunsetBottom, kGold.light},   // wheel: sunset orange
};

}  // namespace

void DrawBackground(cairo_t* cr, const Box& box, int index) {
  const Scheme& s = kSchemes[((index % 4) + 4) % 4];
  cairo_pattern_t* p = cairo_pattern_create_linear(0, box.y, 0, box.y + box.h);
  cairo_pattern_add_color_stop_rgb(p, 0.0, s.top.r, s.top.g, s.top.b);
  cairo_pattern_add_color_stop_rgb(p, 1.0, s.bottom.r, s.bottom.g, s.bottom.b);
  cairo_rectangle(cr, box.x, box.y, box.w, box.h);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);

  // Rays fanning out from above the top edge.
  double cx = box.cx(), cy = box.y + box.h * 0.3, R = std::hypot(box.w, box.h);
  cairo_pattern_t* rays = cairo_pattern_create_radial(cx, cy, 0, cx, cy, R * 0.5);
  cairo_pattern_add_color_stop_rgba(rays, 0.0, 1, 1, 1, 0.11);
  cairo_pattern_add_color_stop_rgba(rays, 1.0, 1, 1, 1, 0.0);
  const int count = 20;
  for (int i = 0; i < count; ++i) {
    double a = i * 2 * kPi / count;
    cairo_move_to(cr, cx, cy);
    cairo_arc(cr, cx, cy, R, a, a + kPi / count);
    cairo_close_path(cr);
  }
  cairo_set_source(cr, rays);
  cairo_fill(cr);
  cairo_pattern_destroy(rays);

  // Soft bokeh: a fixed scatter, the same on every build.
  uint32_t seed = 0x9E3779B9u * static_cast<uint32_t>(index + 1);
  auto next = [&]() {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) / static_cast<double>(1u << 24);
  };
  for (int i = 0; i < 26; ++i) {
    double x = box.x + next() * box.w, y = box.y + next() * box.h, r = box.w * (0.02 + next() * 0.07);
    double alpha = 0.05 + next() * 0.1;
    cairo_pattern_t* dot = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(dot, 0.0, s.accent.r, s.accent.g, s.accent.b, alpha);
    cairo_pattern_add_color_stop_rgba(dot, 0.8, s.accent.r, s.accent.g, s.accent.b, alpha * 0.7);
    cairo_pattern_add_color_stop_rgba(dot, 1.0, s.accent.r, s.accent.g, s.accent.b, 0);
    Circle(cr, x, y, r);
    cairo_set_source(cr, dot);
    cairo_fill(cr);
    cairo_pattern_destroy(dot);
  }

  // A darker rim pulls the eye to the middle.
  cairo_pattern_t* vignette =
      cairo_pattern_create_radial(cx, box.cy(), box.w * 0.45, cx, box.cy(), std::hypot(box.w, box.h) * 0.6);
  cairo_pattern_add_color_stop_rgba(vignette, 0.0, kShadow.r, kShadow.g, kShadow.b, 0.0);
  cairo_pattern_add_color_stop_rgba(vignette, 1.0, kShadow.r, kShadow.g, kShadow.b, 0.45);
  cairo_rectangle(cr, box.x, box.y, box.w, box.h);
  cairo_set_source(cr, vignette);
  cairo_fill(cr);
  cairo_pattern_destroy(vignette);
}

}  // namespace art
