#pragma once

#include <cairo.h>

#include <string_view>

#include "tools/art/Icons.h"
#include "tools/art/Paint.h"

namespace art {

// Buttons, cards, frames and the other pieces panels are built from. Every
// function fills the box it is given (pixel space) and leaves room inside it
// for its own soft shadow.

// A chunky rounded button with a darker lip under it and a shine on top.
void DrawButton(cairo_t* cr, const Box& box, const Tone& tone);
// A round button holding an icon.
void DrawRoundButton(cairo_t* cr, const Box& box, const Tone& tone, Icon icon);
// A game tab of the menu strip: bright and raised when on, calm when off.
void DrawGameTab(cairo_t* cr, const Box& box, Icon icon, bool on);
// The large card of a pop: gold rim, deep body and a lighter inner field.
void DrawCard(cairo_t* cr, const Box& box, const Tone& body);
// A framed tile that holds a prize icon.
void DrawFrame(cairo_t* cr, const Box& box);
// A title ribbon with folded ends.
void DrawRibbon(cairo_t* cr, const Box& box, const Tone& tone);
// The menu's top or bottom bar: a deep band with a gold edge toward the screen.
void DrawBar(cairo_t* cr, const Box& box, bool atTop);
// A dark rounded field behind counters and timers.
void DrawField(cairo_t* cr, const Box& box);
// A small rounded tip with a tail pointing up at what it explains.
void DrawTip(cairo_t* cr, const Box& box, const Tone& tone);
// A small count badge.
void DrawBadge(cairo_t* cr, const Box& box, const Tone& tone);
// The red dot that says something is waiting.
void DrawDot(cairo_t* cr, const Box& box);
// Sun rays behind a prize, fading out to the edge.
void DrawRays(cairo_t* cr, const Box& box);
// A row of `count` gold stars.
void DrawStarRow(cairo_t* cr, const Box& box, int count);
// A give-up link: its words, light and underlined, on nothing, so that it reads
// as the quiet way out beside the pop's main button.
void DrawLink(cairo_t* cr, const Box& box, std::string_view text);
// A picture label: white bold text with an ink outline, led by an icon when `withVideo`.
void DrawTextLabel(cairo_t* cr, const Box& box, std::string_view text, bool withVideo);
// A ring of bulbs round the box; `phase` 0 lights the even bulbs, 1 the odd ones.
void DrawBulbFrame(cairo_t* cr, const Box& box, int phase);
// An on / off switch.
void DrawToggle(cairo_t* cr, const Box& box, bool on);
// The silver cover of a scratch card.
void DrawScratchCover(cairo_t* cr, const Box& box);
// A fat arrow pointing down.
void DrawArrowDown(cairo_t* cr, const Box& box, const Tone& tone);
// A rounded panel with a soft shadow.
void DrawPanel(cairo_t* cr, const Box& box, const Tone& tone);
// A long thin bar for progress: a dark track with a bright fill.
void DrawProgress(cairo_t* cr, const Box& box, const Tone& tone);

}  // namespace art
