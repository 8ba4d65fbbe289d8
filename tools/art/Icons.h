#pragma once

#include <cairo.h>

#include "src/Tandory/TD_EnumNames.h"
#include "tools/art/Paint.h"

namespace art {

// The pictures of prizes, currencies and small glyphs. Each is drawn in a
// 100 x 100 unit square centred in the box it is given, with room for its
// own shadow, so one drawing serves a 66-pixel counter icon and a 360-pixel prize.
// Atlas descriptions name them by these identifiers.
#define ART_ICONS(X)                                          \
  X(Coin, 0)       /* one gold coin */                        \
  X(Coins, 1)      /* a pile of gold coins */                 \
  X(CashStack, 2)  /* a banded bundle of notes */             \
  X(Dollar, 3)     /* a green coin with a dollar sign */      \
  X(Diamond, 4)    /* a blue gem */                           \
  X(RedDiamond, 5) /* a ruby gem */                           \
  X(StarCoin, 6)   /* a violet coin with a gold star */       \
  X(Cherry, 7)                                                \
  X(Orange, 8)                                                \
  X(Watermelon, 9)                                            \
  X(Seven, 10) /* a lucky seven */                            \
  X(ScratchTicket, 11)                                        \
  X(WheelTicket, 12)                                          \
  X(Gift, 13)                                                 \
  X(Die, 14)                                                  \
  X(SlotMachine, 15)                                          \
  X(SlotMachineLit, 16) /* the same with its top lights on */ \
  X(GameDoor, 17)       /* the door into the mini-games */    \
  X(GameDoorLit, 18)    /* the same, its other bulbs lit */   \
  X(Wheel, 19)                                                \
  X(Energy, 20) /* a lightning bolt */                        \
  X(Lock, 21)                                                 \
  X(Gear, 22)                                                 \
  X(Clock, 23)                                                \
  X(Star, 24)                                                 \
  X(Video, 25) /* the watch-a-video mark */                   \
  X(Back, 26)  /* an arrow to the left */                     \
  X(Cross, 27)                                                \
  X(Hand, 28) /* the pointing hand of a hint */               \
  X(Sparkle, 29)                                              \
  X(Speaker, 30)   /* the sound switch */                     \
  X(MusicNote, 31) /* the music switch */
TD_NAMED_ENUM(Icon, ART_ICONS);

// Draws the icon in the square centred in `box`; `shadow` adds its soft drop shadow.
void DrawIcon(cairo_t* cr, Icon icon, const Box& box, bool shadow = true);

// The ten charms of the scratch cards (index 0..9, wrapped), in the unit square.
void DrawCharm(cairo_t* cr, int index, const Box& box);

// A coin at (cx, cy) of radius r in any tone, with a star embossed when `star`.
void DrawCoin(cairo_t* cr, double cx, double cy, double r, const Tone& tone, bool star);

// The pips of a die face showing `pips` (1..6) in the square `face`.
void DrawDiePips(cairo_t* cr, const Box& face, int pips, Rgb pip);

// Text with a thick ink outline, a thin bright rim and a gradient body, for
// the sevens and the big amounts on reels and labels.
void DrawBoldText(cairo_t* cr, const char* text, const Box& box, const Tone& body, Rgb rim, double outline);

}  // namespace art
