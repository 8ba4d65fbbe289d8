#pragma once

#include <cairo.h>

#include "tools/art/Paint.h"

namespace art {

// A full-screen backdrop of a game panel: a deep gradient in the hue of
// `index` (one per game, wrapping), faint rays from the top and soft bokeh.
void DrawBackground(cairo_t* cr, const Box& box, int index);

}  // namespace art
