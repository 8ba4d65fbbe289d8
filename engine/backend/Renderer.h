#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/core/Vector.h"
#include "engine/ui/Color.h"

namespace engine {

// Where a frame is drawn: a window, or a surface in memory for screenshots.
// Callers speak canvas coordinates (screen pixels, origin bottom left, y up);
// the renderer maps the canvas onto its target. One frame is BeginFrame, any
// number of draws, EndFrame; PrepareFrame before it lets a caller measure and
// load what the frame needs first, and leave the frame out if nothing changed.
// Textures and rendered text are cached by the renderer for as long as it lives.
class Renderer {
 public:
  using TextureId = int32_t;  // 0 is no texture

  // A rectangle in some object's local space, drawn through `transform` onto the canvas.
  struct Quad {
    Rect rect;                  // local coordinates
    Affine2 transform;          // local to canvas
    TextureId texture = 0;      // 0: filled with `color`
    Rect source;                // texture pixels, origin top left; empty: the whole texture
    Color color;                // tint (multiplies the texture), alpha included
    float cornerRadius = 0.0f;  // local units; untextured quads only
    bool operator==(const Quad&) const = default;
  };

  // One line of text in one size, colour and weight, without tags.
  struct TextRun {
    std::string_view text;  // UTF-8
    int32_t pixelSize = 40;
    bool bold = false;
    Vector2 topLeft;  // local coordinates of the top left of the line box
    Affine2 transform;
    Color color;
  };

  // The pixels of the last frame, RGBA, rows from the top.
  struct Frame {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rgba;
    Color At(int32_t x, int32_t row) const;
    bool empty() const { return rgba.empty(); }
  };

  virtual ~Renderer() = default;

  // Sets the target up for a frame of this canvas (where the canvas goes, the
  // scale pictures load at) without drawing anything: what is asked between
  // this and BeginFrame (pictures, opaque cores, the scale) is as it will be in
  // that frame. A frame that stops here leaves the target as it was.
  virtual void PrepareFrame(int32_t /*canvasWidth*/, int32_t /*canvasHeight*/) {}
  // The same, and clears the canvas to `clear`.
  virtual void BeginFrame(int32_t canvasWidth, int32_t canvasHeight, Color clear) = 0;
  // Starts a frame that redraws only `part` (canvas units) of the last frame,
  // which the target kept: the part is cleared to `clear`, draws land only in
  // it, and the rest of the frame stays as it was. Returns the canvas rect it
  // redraws (`part` grown to whole target pixels; draws are clipped to it
  // until SetClip), or an empty rect, with nothing started, when the target
  // keeps no frame to redraw a part of.
  virtual Rect BeginPartFrame(int32_t /*canvasWidth*/, int32_t /*canvasHeight*/, Color /*clear*/,
                              const Rect& /*part*/) {
    return {};
  }
  virtual void DrawQuad(const Quad& quad) = 0;
  virtual void DrawText(const TextRun& run) = 0;
  // Draws only inside this canvas rect until the next call.
  virtual void SetClip(const Rect& canvasRect) = 0;
  virtual void EndFrame() = 0;
  virtual Frame ReadPixels() = 0;

  // The picture file as a texture, loaded once; 0 (logged once) when it cannot be read.
  virtual TextureId LoadTexture(const std::filesystem::path& file) = 0;
  virtual Vector2 TextureSize(TextureId texture) const = 0;
  // Width and line height of a run, in canvas pixels.
  virtual Vector2 MeasureText(std::string_view text, int32_t pixelSize, bool bold) = 0;

  // The part of a picture's region (texture pixels; empty: the whole picture)
  // that comes out fully opaque when a quad of it is drawn at full alpha: the
  // region itself or an even inset of it. Empty when there is none, or when the
  // renderer cannot tell.
  virtual Rect OpaqueCore(TextureId /*texture*/, const Rect& /*source*/) { return {}; }
  // Whether a quad drawn under a clip keeps, inside the clip, exactly the
  // pixels it has unclipped (a scissor does; a software stretcher that
  // resamples the part it keeps does not).
  virtual bool ClipKeepsPixels() const { return false; }
  // Target pixels per canvas unit in the frame being drawn.
  virtual float PixelsPerCanvasUnit() const { return 1.0f; }
  // Whether the target still shows the last frame presented on it, so that the
  // same frame need not be drawn again: a window does until it is exposed,
  // resized or loses what it drew. False: every frame is drawn.
  virtual bool ShowsLastFrame() const { return false; }
};

inline Color Renderer::Frame::At(int32_t x, int32_t row) const {
  if (x < 0 || row < 0 || x >= width || row >= height) return {0, 0, 0, 0};
  const uint8_t* p = &rgba[(static_cast<size_t>(row) * width + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

}  // namespace engine
