#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "tandory/Geometry.h"

/// @file
/// The drawing a host does for the layer.

namespace tandory {

/// A host's renderer, as the layer draws through it. Everything arrives in
/// screen pixels (origin top left, y down), laid out already: the layer has
/// placed every picture, broken every text into runs of one style and worked
/// out every fade, so the renderer only draws what it is given, in the order
/// given (later draws cover earlier ones). Alpha is straight: draw with
/// ordinary "source over" blending.
///
/// The layer asks for pictures by file and for the size of texts before it
/// draws them; a renderer keeps what it loaded for as long as it lives.
class Renderer {
 public:
  /// A picture the renderer loaded; 0 is no picture.
  using TextureId = int32_t;

  /// A picture, or a flat colour, over a four-cornered area of the screen.
  struct Quad {
    /// The area's corners in screen pixels: its top left, top right, bottom
    /// right and bottom left, as the picture stands upright. A turned or
    /// mirrored object gives corners that are turned or mirrored.
    Point corners[4];
    /// The picture, or 0 for an area filled with `color`.
    TextureId texture = 0;
    /// The part of the picture to show, in its pixels from its top left;
    /// empty: the whole picture.
    Box source;
    /// Multiplies the picture's colours (white leaves them), alpha included.
    Color color;
    /// Rounded corners of this radius in pixels, for areas without a picture; 0: square.
    float cornerRadius = 0.0f;
  };

  /// One line of text in one size, weight and colour, without markup.
  struct TextRun {
    /// The text, UTF-8; valid during the DrawText call only.
    std::string_view text;
    /// The font size the layer measured the run at (see MeasureText).
    int32_t pixelSize = 40;
    /// Bold or regular weight.
    bool bold = false;
    /// Maps the run as MeasureText sized it (origin at the top left of its
    /// line box, y down, one unit per font pixel) onto the screen. An upright
    /// run has `b == c == 0` and `a == d` the scale to draw it at.
    Transform transform;
    /// The colour of the glyphs, alpha included.
    Color color;
  };

  virtual ~Renderer() = default;

  /// Loads the picture file (PNG), once per file; 0 when it cannot be read.
  virtual TextureId LoadTexture(const std::filesystem::path& file) = 0;
  /// A loaded picture's size in its own pixels; zero for an unknown picture.
  virtual Size TextureSize(TextureId texture) const = 0;
  /// The width and line height of a run of text at this font size, in font pixels.
  virtual Size MeasureText(std::string_view text, int32_t pixelSize, bool bold) = 0;

  /// The layer starts drawing over a screen of this many pixels. Nothing is
  /// cleared: what the host drew before shows through where the layer draws nothing.
  virtual void BeginLayer(int32_t screenWidth, int32_t screenHeight) {
    static_cast<void>(screenWidth);
    static_cast<void>(screenHeight);
  }
  /// Draws a picture or a flat area.
  virtual void DrawQuad(const Quad& quad) = 0;
  /// Draws one run of text.
  virtual void DrawText(const TextRun& run) = 0;
  /// Draws only inside this box until the next call; the layer sets the whole screen to end a clip.
  virtual void SetClip(const Box& box) = 0;
  /// The layer's drawing is over; a clip it set no longer holds.
  virtual void EndLayer() {}
};

}  // namespace tandory
