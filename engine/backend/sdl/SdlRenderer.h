#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

#include "engine/backend/Letterbox.h"
#include "engine/backend/OpacityMask.h"
#include "engine/backend/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// The drawing shared by the window and the software surface: quads and text
// through an SDL renderer, with the canvas fitted into the target by a
// letterbox. Pictures load once, at the scale the canvas is shown at (a
// window smaller than the canvas keeps them smaller, so fewer texels are
// read per pixel); rendered text is kept while it is drawn and dropped after
// a while unused. Opaque parts are drawn without blending and pictures shown
// at their own size without filtering, the cheapest paths a GPU or a
// software rasteriser has. Fonts are DejaVu Sans and DejaVu Sans Bold.
// A subclass owns the SDL renderer and says where the canvas goes (Fit).
class SdlRenderer : public Renderer {
 public:
  static constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  ~SdlRenderer() override;

  void DrawQuad(const Quad& quad) override;
  void DrawText(const TextRun& run) override;
  void SetClip(const Rect& canvasRect) override;
  Frame ReadPixels() override;
  TextureId LoadTexture(const std::filesystem::path& file) override;
  Vector2 TextureSize(TextureId texture) const override;
  Vector2 MeasureText(std::string_view text, int32_t pixelSize, bool bold) override;
  Rect OpaqueCore(TextureId texture, const Rect& source) override;
  float PixelsPerCanvasUnit() const override { return letterbox_.scale(); }
  bool ClipKeepsPixels() const override;

  const Letterbox& letterbox() const { return letterbox_; }
  size_t cachedTextCount() const { return texts_.size(); }

 protected:
  SdlRenderer();
  // The renderer to draw with; set by the subclass before the first frame.
  // Textures and text made for another renderer are dropped.
  void Attach(SDL_Renderer* renderer);
  SDL_Renderer* sdl() const { return renderer_; }
  // Readies a frame whose canvas fills `box` of the target, drawing nothing:
  // pictures are loaded again when the scale changed.
  void Place(const Letterbox& box);
  // Starts a frame: placed as Place does, the canvas cleared, the rest of the target black.
  void StartFrame(const Letterbox& box, Color clear);
  // Starts a frame that redraws only `part` (canvas units) of what the target
  // holds: placed as Place does, the part grown to whole pixels and cleared,
  // draws clipped to it. Returns the part as grown (canvas units; empty: none).
  Rect StartPartFrame(const Letterbox& box, Color clear, const Rect& part);
  // Ends a frame: forgets text not drawn for a while.
  void FinishFrame();
  // Drops every texture made with the current renderer (before it is destroyed).
  void ReleaseTextures();
  // Pictures are loaded again at the new scale once the canvas is shown this much smaller or larger.
  static constexpr float kRescaleRatio = 1.1f;

 private:
  struct Texture {
    SDL_Texture* texture = nullptr;
    Vector2 size;         // of the picture file, in its pixels
    Vector2 scale{1, 1};  // texture pixels per picture pixel
    OpacityMask opacity;  // of the texture as loaded
  };
  struct CachedText {
    SDL_Texture* texture = nullptr;
    int64_t lastUsed = 0;
  };
  using TextKey = std::tuple<std::string, int32_t, bool>;
  struct TextKeyHash {
    size_t operator()(const TextKey& k) const;
  };

  // `source` in the texture's own pixels; `opaque`: every texel of it is opaque.
  void Draw(SDL_Texture* texture, const Rect& source, const Rect& rect, const Affine2& canvasTransform, Color color,
            bool opaque = false);
  SDL_Texture* LoadScaled(const std::string& file, Texture& into);
  void ReleasePictures();
  // The texture pixels `source` (picture pixels) covers, whole pixels only.
  static OpacityMask::Box TexelBox(const Texture& texture, const Rect& source);
  // The opaque core of a region (picture pixels), found once and kept.
  struct Core {
    Rect rect;           // picture pixels; empty: none
    bool whole = false;  // the core is the whole region
  };
  const Core& CoreOf(TextureId id, const Texture& texture, const Rect& source);
  void DrawRounded(const Quad& quad);
  TTF_Font* Font(int32_t pixelSize, bool bold);
  SDL_Texture* Disc();

  SDL_Renderer* renderer_ = nullptr;
  Letterbox letterbox_;
  int64_t frame_ = 0;
  std::map<std::string, TextureId> byFile_;  // 0 for pictures that failed to load
  std::map<TextureId, Texture> textures_;
  TextureId nextId_ = 1;
  float pictureScale_ = 1.0f;  // the scale pictures are loaded at
  // Opaque cores found, by texture and texel box.
  std::map<std::tuple<TextureId, int32_t, int32_t, int32_t, int32_t>, Core> cores_;
  std::unordered_map<TextKey, CachedText, TextKeyHash> texts_;
  std::unordered_map<TextKey, Vector2, TextKeyHash> measures_;
  std::map<std::pair<int32_t, bool>, TTF_Font*> fonts_;
  bool fontFailed_ = false;
  SDL_Texture* disc_ = nullptr;
  bool ttfStarted_ = false;
};

}  // namespace engine
