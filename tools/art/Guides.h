#pragma once

#include <cairo.h>

#include "tools/art/Icons.h"
#include "tools/art/Paint.h"

namespace art {

// The tutorial guide's pieces: the wide bubble its text sits on and the
// haloed icon that says what the guide is about.
void DrawGuideBubble(cairo_t* cr, const Box& box, const Tone& tone);
void DrawGuideIcon(cairo_t* cr, const Box& box, Icon icon);

}  // namespace art
