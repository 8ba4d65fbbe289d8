/*
 * Draws quads and text through SDL by bringing each of them down to Draw, which joins the item's
 * transform with the letterbox and picks an SDL call. A frame runs from StartFrame or
 * StartPartFrame, which set the letterbox that draws, clips and glyph sizes depend on, to
 * FinishFrame, which trims the text caches. Pictures go from LoadTexture through LoadScaled into a
 * table by id, with an opacity mask that CoreOf asks whether blending can be skipped. An SDL
 * renderer must be attached before textures can be made, and they must be released before it is
 * destroyed.
 */
#include "engine/backend/sdl/SdlRenderer.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "engine/platform/BoundedFile.h"
#include "engine/platform/Debug.h"
#include "engine/platform/FailMacros.h"
#include "engine/platform/FileLimits.h"

namespace engine {

namespace {

// Pixel size of the disc whose quarters round the corners of flat panels.
constexpr int kDiscSize = 64;
// Text not drawn for this many frames is rendered again when it comes back.
constexpr int64_t kTextKeepFrames = 120;
// Checked only in FinishFrame, so the map may pass this size within a frame.
constexpr size_t kMaxMeasures = 20000;
// Slack for float rounding: in texels when TexelBox snaps edges, and relative to the scale when
// Draw tests for turns and skews.
constexpr float kEpsilon = 1e-4f;

// Clamps before scaling, so 1.2 gives 255 instead of wrapping round; 0.5 becomes 127.5 and rounds
// to 128.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

void SetScaleMode(SDL_Texture* texture, SDL_ScaleMode mode) {
  SDL_ScaleMode current;
  if (SDL_GetTextureScaleMode(texture, &current) != 0 || current != mode) SDL_SetTextureScaleMode(texture, mode);
}

// Rounds the edges, not the size, so regions that share an edge still share it: x 10.4 with width
// 5.2 gives 10 to 16, and a neighbour starting at 15.6 starts at 16. The result is at least one
// pixel each way, even for an empty rect.
SDL_Rect SourceRect(const Rect& r) {
  int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
  int x1 = static_cast<int>(std::lround(r.x + r.width)), y1 = static_cast<int>(std::lround(r.y + r.height));
  return {x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
}

}  // namespace

// Equality is decided by the whole tuple, so two keys with the same hash cost time but are never
// mixed up.
size_t SdlRenderer::TextKeyHash::operator()(const TextKey& k) const {
  size_t h = std::hash<std::string>{}(std::get<0>(k));
  return h ^ (static_cast<size_t>(std::get<1>(k)) * 0x9e3779b97f4a7c15ull) ^ (std::get<2>(k) ? 0x51ed27ull : 0);
}

// Neither library failing stops construction: without SDL_ttf, Font returns null and text is
// skipped while quads still draw.
SdlRenderer::SdlRenderer() {
  if (TTF_Init() == 0)
    ttfStarted_ = true;
  else
    Debug::LogError(std::string("render: text is not drawn, SDL_ttf did not start: ") + TTF_GetError());
  // IMG_Init answers with the formats that are ready, not an error code, hence the test of the PNG
  // bit.
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
    Debug::LogWarning(std::string("render: PNG pictures may not load: ") + IMG_GetError());
}

// Fonts must be closed before TTF_Quit. A subclass's destructor has already run by now, so it must
// release the textures itself before it destroys its SDL renderer; the call here then finds
// nothing left.
SdlRenderer::~SdlRenderer() {
  ReleaseTextures();
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  fonts_.clear();
  if (ttfStarted_) TTF_Quit();
}

// SDL textures belong to the renderer that made them, so they go while the old one is still set.
// nextId_ is not reset, so an id given out earlier does not come to name another picture.
void SdlRenderer::Attach(SDL_Renderer* renderer) {
  if (renderer == renderer_) return;
  ReleaseTextures();
  renderer_ = renderer;
}

// Every id handed out stops resolving, and callers must ask LoadTexture again. Clearing byFile_
// also gives failed files another try, and the cores go because their keys are texel boxes at the
// old scale.
void SdlRenderer::ReleasePictures() {
  for (auto& [id, t] : textures_)
    if (t.texture) SDL_DestroyTexture(t.texture);
  textures_.clear();
  byFile_.clear();
  cores_.clear();
}

// Fonts and text measures stay, since neither depends on the SDL renderer.
void SdlRenderer::ReleaseTextures() {
  ReleasePictures();
  for (auto& [key, t] : texts_) SDL_DestroyTexture(t.texture);
  texts_.clear();
  if (disc_) SDL_DestroyTexture(disc_);
  disc_ = nullptr;
}

void SdlRenderer::Place(const Letterbox& box) {
  letterbox_ = box;
  // Pictures follow the scale the canvas is shown at, never above their own size.
  float scale = std::min(1.0f, box.scale());
  // Compares with the scale the pictures were loaded at, not the last frame's, so a slow resize
  // adds up until it counts. From 1.0, a scale of 0.92 gives a ratio of 1.087 and keeps them; 0.9
  // gives 1.111 and drops them. The test for a positive scale also prevents a division by zero.
  if (scale > 0 && std::max(scale / pictureScale_, pictureScale_ / scale) > kRescaleRatio) {
    ReleasePictures();
    pictureScale_ = scale;
  }
}

void SdlRenderer::StartFrame(const Letterbox& box, Color clear) {
  ++frame_;
  Place(box);
  // A clip left by SetClip or a part frame stays on the renderer and would cut this frame's draws.
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  // Bars beside a canvas narrower than the screen take the canvas's own
  // colour, so the game's background runs to the screen's edges, not black.
  SDL_SetRenderDrawColor(renderer_, Channel(clear.r), Channel(clear.g), Channel(clear.b), 255);
  SDL_RenderClear(renderer_);
}

// Canvas y points up and target y down, so the part's top edge gives the smaller target y. Edges
// grow outwards to whole pixels, 10.3 to 20.2 becoming 10 to 21, and are then held inside the
// canvas. The caller has to redraw all of the returned rect, because all of it is cleared.
Rect SdlRenderer::StartPartFrame(const Letterbox& box, Color clear, const Rect& part) {
  ++frame_;
  Place(box);
  const SDL_Rect canvas = SourceRect(box.viewport());
  const Vector2 a = box.ToTarget({part.x, part.y + part.height});
  const Vector2 b = box.ToTarget({part.x + part.width, part.y});
  const int x0 = std::max(canvas.x, static_cast<int>(std::floor(a.x)));
  const int y0 = std::max(canvas.y, static_cast<int>(std::floor(a.y)));
  const int x1 = std::min(canvas.x + canvas.w, static_cast<int>(std::ceil(b.x)));
  const int y1 = std::min(canvas.y + canvas.h, static_cast<int>(std::ceil(b.y)));
  // The part lies outside the canvas: no clip is set and nothing is cleared, though the frame is
  // counted and the letterbox placed.
  if (x1 <= x0 || y1 <= y0) return {};
  const SDL_Rect clip{x0, y0, x1 - x0, y1 - y0};
  SDL_RenderSetClipRect(renderer_, &clip);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, Channel(clear.r), Channel(clear.g), Channel(clear.b), 255);
  // A fill, because SDL_RenderClear ignores the clip and would wipe the pixels that are to be
  // kept.
  SDL_RenderFillRect(renderer_, &clip);
  const Vector2 bottomLeft = box.ToCanvas({static_cast<float>(x0), static_cast<float>(y1)});
  const Vector2 topRight = box.ToCanvas({static_cast<float>(x1), static_cast<float>(y0)});
  return {bottomLeft.x, bottomLeft.y, topRight.x - bottomLeft.x, topRight.y - bottomLeft.y};
}

void SdlRenderer::FinishFrame() {
  // The sweep runs on every 60th frame, so unused text goes 121 to 180 frames after its last draw:
  // last used in frame 59 it goes in frame 180, last used in frame 60 it goes in frame 240.
  if (frame_ % 60 == 0) {
    for (auto it = texts_.begin(); it != texts_.end();) {
      if (it->second.lastUsed + kTextKeepFrames < frame_) {
        SDL_DestroyTexture(it->second.texture);
        it = texts_.erase(it);
      } else {
        ++it;
      }
    }
  }
  // Measures carry no time of last use, so they are dropped together and measured again when asked
  // for.
  if (measures_.size() > kMaxMeasures) measures_.clear();
}

// Rounds edges to the nearest pixel as Draw does for upright rects, so a clip and a quad with the
// same edges meet exactly. It replaces the clip in force, including the one from StartPartFrame,
// rather than narrowing it.
void SdlRenderer::SetClip(const Rect& canvasRect) {
  Vector2 a = letterbox_.ToTarget({canvasRect.x, canvasRect.y + canvasRect.height});
  Vector2 b = letterbox_.ToTarget({canvasRect.x + canvasRect.width, canvasRect.y});
  SDL_Rect clip = SourceRect({a.x, a.y, b.x - a.x, b.y - a.y});
  SDL_RenderSetClipRect(renderer_, &clip);
}

bool SdlRenderer::ClipKeepsPixels() const {
  // Accelerated renderers clip with a scissor; SDL's own software one stretches the clipped part anew.
  SDL_RendererInfo info;
  return renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
}

// ---- pictures -----------------------------------------------------------------

Renderer::TextureId SdlRenderer::LoadTexture(const std::filesystem::path& file) {
  std::string key = file.string();
  if (auto it = byFile_.find(key); it != byFile_.end()) return it->second;
  TextureId id = 0;
  if (renderer_) {
    Texture loaded;
    if (SDL_Texture* texture = LoadScaled(key, loaded)) {
      id = nextId_++;
      loaded.texture = texture;
      textures_.emplace(id, std::move(loaded));
    } else {
      Debug::LogWarning("render: cannot read picture " + key + " (" + IMG_GetError() +
                        "); drawing a placeholder panel");
    }
  }
  // A failure is remembered as 0, so a bad file is read and logged once, not at each request. With
  // no renderer 0 is stored too; attaching one clears the table.
  byFile_.emplace(std::move(key), id);
  return id;
}

// Reads the picture, shrinks it to the scale the canvas is shown at and notes its opaque pixels.
SDL_Texture* SdlRenderer::LoadScaled(const std::string& file, Texture& into) {
  // Read through the bounded reader, so that a pipe or a device named as a picture is refused at once.
  std::string why;
  const std::optional<std::string> bytes = BoundedFile::Read(file, FileLimits::kPicture, why);
  if (!bytes) {
    // SDL_image shares SDL's error text, so this reason is what LoadTexture logs. The "%s" keeps a
    // percent sign in a file name from being read as a format.
    SDL_SetError("%s", why.c_str());
    return nullptr;
  }
  // The stream reads straight from `bytes`, which outlives the decoding; the final 1 makes
  // SDL_image close the stream, on failure too.
  SDL_Surface* read = IMG_Load_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
  if (!read) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0);
  // Taken before shrinking: callers give source rects in the file's own pixels, whatever size the
  // texture ends up.
  into.size = {static_cast<float>(read->w), static_cast<float>(read->h)};
  SDL_FreeSurface(read);
  if (!rgba) return nullptr;
  // Each side stays at least one pixel: at scale 0.1 a picture 300 by 3 becomes 30 by 1, since 0.3
  // rounds to 0.
  int w = std::max(1, static_cast<int>(std::lround(rgba->w * pictureScale_)));
  int h = std::max(1, static_cast<int>(std::lround(rgba->h * pictureScale_)));
  if (w < rgba->w || h < rgba->h) {
    SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // If shrinking fails the full-size surface is used, and the scale worked out below becomes 1.
    if (small && SDL_SoftStretchLinear(rgba, nullptr, small, nullptr) == 0) {
      SDL_FreeSurface(rgba);
      rgba = small;
    } else if (small) {
      SDL_FreeSurface(small);
    }
  }
  // Worked out from the real sizes rather than pictureScale_, because rounding shifts each axis: 3
  // pixels at 0.5 become 2, a scale of 0.667.
  into.scale = {static_cast<float>(rgba->w) / into.size.x, static_cast<float>(rgba->h) / into.size.y};
  // RGBA32 keeps the bytes in R, G, B, A order whatever the machine's byte order.
  into.opacity = OpacityMask(static_cast<const uint8_t*>(rgba->pixels) + 3, rgba->w, rgba->h, 4, rgba->pitch);
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, rgba);
  SDL_FreeSurface(rgba);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

// Rounds inwards so that texels only partly in the region are left out: x 5 and width 10 at scale
// 0.5 span 2.5 to 7.5, giving 3 to 7. The slack keeps an edge that misses a whole number by float
// error from losing a texel. A source without area means the whole picture.
OpacityMask::Box SdlRenderer::TexelBox(const Texture& texture, const Rect& source) {
  const Rect r = source.width > 0 && source.height > 0 ? source : Rect{0, 0, texture.size.x, texture.size.y};
  return {static_cast<int32_t>(std::ceil(r.x * texture.scale.x - kEpsilon)),
          static_cast<int32_t>(std::ceil(r.y * texture.scale.y - kEpsilon)),
          static_cast<int32_t>(std::floor((r.x + r.width) * texture.scale.x + kEpsilon)),
          static_cast<int32_t>(std::floor((r.y + r.height) * texture.scale.y + kEpsilon))};
}

// Keyed by the texel box, so sources that differ by less than a texel can share an entry. A region
// without an opaque core is kept as well, with an empty rect. Use the returned reference before
// the next call, which may empty the cache.
const SdlRenderer::Core& SdlRenderer::CoreOf(TextureId id, const Texture& texture, const Rect& source) {
  OpacityMask::Box box = TexelBox(texture, source);
  auto key = std::make_tuple(id, box.x0, box.y0, box.x1, box.y1);
  if (auto known = cores_.find(key); known != cores_.end()) return known->second;
  Core core;
  if (std::optional<OpacityMask::Box> inner = texture.opacity.Core(box)) {
    core.whole = *inner == box;
    // Back to picture pixels: texels 3 to 7 at scale 0.5 give x 6 and width 8.
    core.rect = {inner->x0 / texture.scale.x, inner->y0 / texture.scale.y, (inner->x1 - inner->x0) / texture.scale.x,
                 (inner->y1 - inner->y0) / texture.scale.y};
  }
  // Scrolling strips ask about a new region every frame: keep the cache small.
  if (cores_.size() > 4096) cores_.clear();
  // Inserted after any clearing, so the reference returned points at a live entry.
  return cores_.emplace(key, core).first->second;
}

Rect SdlRenderer::OpaqueCore(TextureId id, const Rect& source) {
  auto it = textures_.find(id);
  return it == textures_.end() ? Rect{} : CoreOf(id, it->second, source).rect;
}

Vector2 SdlRenderer::TextureSize(TextureId texture) const {
  auto it = textures_.find(texture);
  return it == textures_.end() ? Vector2{} : it->second.size;
}

// Made on first use and kept until ReleaseTextures. A failure leaves disc_ null, so the next call
// tries again and DrawRounded draws square corners meanwhile.
SDL_Texture* SdlRenderer::Disc() {
  if (disc_ || !renderer_) return disc_;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kDiscSize, kDiscSize, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return nullptr;
  const float radius = kDiscSize / 2.0f;
  auto* pixels = static_cast<Uint8*>(surface->pixels);
  for (int y = 0; y < kDiscSize; ++y) {
    for (int x = 0; x < kDiscSize; ++x) {
      float d = std::hypot(x + 0.5f - radius, y + 0.5f - radius);
      Uint8* p = pixels + y * surface->pitch + x * 4;
      // White everywhere, so the colour modulation in Draw sets the tint and filtering at the rim
      // mixes in no dark texels.
      p[0] = p[1] = p[2] = 255;
      // The edge fades over one pixel around the radius of 32: a distance of 31.5 gives 255, 32
      // gives 128 and 32.5 gives 0.
      p[3] = Channel(radius - d + 0.5f);
    }
  }
  disc_ = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  if (disc_) {
    SDL_SetTextureBlendMode(disc_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(disc_, SDL_ScaleModeLinear);
  }
  return disc_;
}

// ---- quads --------------------------------------------------------------------

void SdlRenderer::DrawQuad(const Quad& quad) {
  if (!renderer_ || quad.color.a <= 0.0f) return;
  if (quad.texture) {
    auto it = textures_.find(quad.texture);
    // An id dropped by ReleasePictures draws nothing, whereas 0, LoadTexture's answer for an
    // unreadable picture, takes the flat branches below.
    if (it == textures_.end()) return;
    const Texture& texture = it->second;
    Rect source =
        quad.source.width > 0 && quad.source.height > 0 ? quad.source : Rect{0, 0, texture.size.x, texture.size.y};
    // A translucent quad needs blending anyway, and a wholly opaque picture needs no region
    // lookup, so CoreOf runs only when its answer matters.
    bool opaque = quad.color.a >= 1.0f && (texture.opacity.allOpaque() || CoreOf(quad.texture, texture, source).whole);
    // Draw takes its source in texture pixels, while quads give it in picture pixels.
    Rect texels{source.x * texture.scale.x, source.y * texture.scale.y, source.width * texture.scale.x,
                source.height * texture.scale.y};
    Draw(texture.texture, texels, quad.rect, quad.transform, quad.color, opaque);
  } else if (quad.cornerRadius > 0.0f) {
    DrawRounded(quad);
  } else {
    Draw(nullptr, {}, quad.rect, quad.transform, quad.color);
  }
}

void SdlRenderer::DrawRounded(const Quad& quad) {
  const Rect& r = quad.rect;
  // At most half the shorter side, so the corners cannot overlap: a 100 by 20 panel asking for 30
  // gets 10, and its side strips vanish.
  float radius = std::min({quad.cornerRadius, r.width / 2, r.height / 2});
  SDL_Texture* disc = Disc();
  // A corner smaller than one target pixel would not show, so one plain rect does: radius 1.5 at
  // scale 0.5 is 0.75 pixels.
  if (!disc || radius * letterbox_.scale() < 1.0f) {
    Draw(nullptr, {}, r, quad.transform, quad.color);
    return;
  }
  const float x0 = r.x, x1 = r.x + radius, x2 = r.x + r.width - radius;
  const float y0 = r.y, y1 = r.y + radius, y2 = r.y + r.height - radius, y3 = r.y + r.height;
  const float h = kDiscSize / 2.0f;
  // The middle column, the two side strips, then a quarter disc in each corner.
  if (x2 > x1) Draw(nullptr, {}, {x1, y0, x2 - x1, y3 - y0}, quad.transform, quad.color);
  if (y2 > y1) {
    Draw(nullptr, {}, {x0, y1, radius, y2 - y1}, quad.transform, quad.color);
    Draw(nullptr, {}, {x2, y1, radius, y2 - y1}, quad.transform, quad.color);
  }
  // The pieces meet without overlapping, as a translucent colour would show double where they did.
  // Texture rows run down and canvas y up, so the disc's lower half serves the bottom corners.
  // `opaque` stays false here to keep the soft rim blended.
  Draw(disc, {0, h, h, h}, {x0, y0, radius, radius}, quad.transform, quad.color);
  Draw(disc, {0, 0, h, h}, {x0, y2, radius, radius}, quad.transform, quad.color);
  Draw(disc, {h, 0, h, h}, {x2, y2, radius, radius}, quad.transform, quad.color);
  Draw(disc, {h, h, h, h}, {x2, y0, radius, radius}, quad.transform, quad.color);
}

// Picks the cheapest way SDL has to draw the rect: a plain copy when it stays
// axis-aligned (edges snapped to whole pixels, so neighbours meet without gaps
// or overlaps), a rotated copy when it only turns, triangles otherwise.
void SdlRenderer::Draw(SDL_Texture* texture, const Rect& source, const Rect& rect, const Affine2& canvasTransform,
                       Color color, bool opaque) {
  const Affine2 m = letterbox_.canvasToTarget() * canvasTransform;
  const Uint8 r = Channel(color.r), g = Channel(color.g), b = Channel(color.b), a = Channel(color.a);
  // A small positive alpha can still round to nothing: 0.001 becomes 0.
  if (a == 0) return;
  // What covers its pixels wholly need not read them first.
  const SDL_BlendMode blend = a == 255 && (opaque || !texture) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  if (texture) {
    // Modulation stays on the texture between draws, so it is set each time, or the last quad's
    // tint would carry over.
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    SDL_BlendMode current;
    if (SDL_GetTextureBlendMode(texture, &current) != 0 || current != blend) SDL_SetTextureBlendMode(texture, blend);
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, blend);
    SDL_SetRenderDrawColor(renderer_, r, g, b, a);
  }
  const Vector2 p00 = m.Apply({rect.x, rect.y}), p10 = m.Apply({rect.x + rect.width, rect.y});
  const Vector2 p01 = m.Apply({rect.x, rect.y + rect.height});
  const Vector2 p11 = m.Apply({rect.x + rect.width, rect.y + rect.height});
  // Target pixels per local unit along each local axis, whatever the turn.
  const float scaleX = std::hypot(m.a, m.b), scaleY = std::hypot(m.c, m.d);

  if (std::fabs(m.b) < kEpsilon * scaleX && std::fabs(m.c) < kEpsilon * scaleY) {
    // Two quads spanning 0 to 10.4 and 10.4 to 20.8 become 0 to 10 and 10 to 21. Taking the
    // smaller and larger corner copes with mirrored transforms, and a quad whose edges round to
    // the same pixel is not drawn.
    float left = std::round(std::min(p00.x, p10.x)), right = std::round(std::max(p00.x, p10.x));
    float top = std::round(std::min(p00.y, p01.y)), bottom = std::round(std::max(p00.y, p01.y));
    if (right <= left || bottom <= top) return;
    SDL_Rect dst{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                 static_cast<int>(bottom - top)};
    if (!texture) {
      SDL_RenderFillRect(renderer_, &dst);
      return;
    }
    SDL_Rect src = SourceRect(source);
    // Texels that land one on one pixel need no filtering; anything scaled does.
    SetScaleMode(texture, src.w == dst.w && src.h == dst.h ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    // Target y runs down, so an upright quad has a negative m.d; a positive one means it is upside
    // down.
    int flip = (m.a < 0 ? SDL_FLIP_HORIZONTAL : 0) | (m.d > 0 ? SDL_FLIP_VERTICAL : 0);
    if (flip)
      SDL_RenderCopyEx(renderer_, texture, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    else
      SDL_RenderCopy(renderer_, texture, &src, &dst);
    return;
  }

  // Zero when the two axes stay at right angles, meaning no skew, which SDL's rotated copy cannot
  // express.
  const float dot = m.a * m.c + m.b * m.d;
  if (texture && std::fabs(dot) < kEpsilon * scaleX * scaleY) {
    const Vector2 centre = m.Apply({rect.x + rect.width / 2, rect.y + rect.height / 2});
    const float w = scaleX * rect.width, h = scaleY * rect.height;
    // With y running down, this is the clockwise angle SDL expects: a local x axis pointing
    // straight down gives 90. The angle settles the x axis, so a mirrored quad is completed by
    // flipping the other one.
    const double angle = std::atan2(m.b, m.a) * 180.0 / 3.14159265358979;
    // Canvas y points up and target y down: an unmirrored quad has a negative determinant here.
    const bool mirrored = m.a * m.d - m.b * m.c > 0;
    SDL_Rect src = SourceRect(source);
    SetScaleMode(texture, SDL_ScaleModeLinear);
    // SDL turns the copy about the middle of dst when no centre is given, so dst is laid out
    // unturned around the quad's centre.
    SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
    SDL_RenderCopyExF(renderer_, texture, &src, &dst, angle, nullptr, mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    return;
  }

  // Anything else (a turned flat rect, a skew): two triangles.
  float tw = 1, th = 1;
  if (texture) {
    SetScaleMode(texture, SDL_ScaleModeLinear);
    int w = 1, h = 1;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    tw = static_cast<float>(w), th = static_cast<float>(h);
  }
  // The tint goes in the vertices because SDL_RenderGeometry ignores a texture's colour and alpha
  // modulation.
  const SDL_Color c{r, g, b, a};
  // Texture coordinates run from 0 to 1 here: x 16 and width 32 in a texture 64 wide give 0.25 to
  // 0.75.
  const float u0 = source.x / tw, u1 = (source.x + source.width) / tw;
  const float v0 = source.y / th, v1 = (source.y + source.height) / th;
  // Texture rows run from the top, so the local top edge takes v0.
  SDL_Vertex v[4] = {{{p00.x, p00.y}, c, {u0, v1}},
                     {{p10.x, p10.y}, c, {u1, v1}},
                     {{p11.x, p11.y}, c, {u1, v0}},
                     {{p01.x, p01.y}, c, {u0, v0}}};
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, texture, v, 4, indices, 6);
}

// ---- text ---------------------------------------------------------------------

TTF_Font* SdlRenderer::Font(int32_t pixelSize, bool bold) {
  // One font that fails to open turns off both weights and all sizes, even those already open, so
  // the error is logged once.
  if (!ttfStarted_ || fontFailed_) return nullptr;
  // Clamped before the key is made, so sizes beyond the limit share one font.
  pixelSize = std::clamp(pixelSize, 1, 512);
  auto key = std::make_pair(pixelSize, bold);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  const char* file = bold ? kBoldFont : kRegularFont;
  TTF_Font* font = TTF_OpenFont(file, pixelSize);
  if (!font) {
    fontFailed_ = true;
    Debug::LogError(std::string("render: cannot open font ") + file + " (" + TTF_GetError() +
                    "); install fonts-dejavu-core");
    return nullptr;
  }
  fonts_.emplace(key, font);
  return font;
}

Vector2 SdlRenderer::MeasureText(std::string_view text, int32_t pixelSize, bool bold) {
  TextKey key{std::string(text), pixelSize, bold};
  if (auto it = measures_.find(key); it != measures_.end()) return it->second;
  TTF_Font* font = Font(pixelSize, bold);
  // Not cached; the line keeps a height so that layout still has something to work with.
  if (!font) return {0, static_cast<float>(pixelSize)};
  int w = 0;
  // The copy in the key ends in a null, which a string_view need not. Empty text has width 0 but
  // still gets the font's height.
  if (!text.empty()) TTF_SizeUTF8(font, std::get<0>(key).c_str(), &w, nullptr);
  Vector2 size{static_cast<float>(w), static_cast<float>(TTF_FontHeight(font))};
  measures_.emplace(std::move(key), size);
  return size;
}

void SdlRenderer::DrawText(const TextRun& run) {
  if (!renderer_ || run.text.empty() || run.color.a <= 0.0f) return;
  // Rendered at the target's scale, so that a shrunken window still gets crisp glyphs.
  int32_t raster = std::clamp(static_cast<int32_t>(std::lround(run.pixelSize * letterbox_.scale())), 1, 512);
  TextKey key{std::string(run.text), raster, run.bold};
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    TTF_Font* font = Font(raster, run.bold);
    if (!font) return;
    // Drawn in white and tinted by Draw, so one texture serves a text in every colour.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, std::get<0>(key).c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!texture) return;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    it = texts_.emplace(std::move(key), CachedText{texture, frame_}).first;
  }
  it->second.lastUsed = frame_;
  int w = 0, h = 0;
  SDL_QueryTexture(it->second.texture, nullptr, nullptr, &w, &h);
  // Laid out at the canvas size, not the raster size, so text takes the same room at any window
  // scale: size 20 at scale 0.75 is rasterised at 15 and stretched to the measure for 20.
  Vector2 size = MeasureText(run.text, run.pixelSize, run.bold);
  // A rect starts at its bottom edge and y points up, so the height comes off the top.
  Rect rect{run.topLeft.x, run.topLeft.y - size.y, size.x, size.y};
  Draw(it->second.texture, {0, 0, static_cast<float>(w), static_cast<float>(h)}, rect, run.transform, run.color);
}

// ---- read back ----------------------------------------------------------------

Renderer::Frame SdlRenderer::ReadPixels() {
  Frame frame;
  if (!renderer_) return frame;
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return frame;
  frame.width = w, frame.height = h;
  // Widened before multiplying, so a large output does not overflow int; rows are packed at four
  // bytes a pixel.
  frame.rgba.resize(static_cast<size_t>(w) * h * 4);
  // The clip is left cleared, so draws after a read back need theirs set again.
  SDL_RenderSetClipRect(renderer_, nullptr);
  ENGINE_FAIL_COND_V_MSG(
      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, frame.rgba.data(), w * 4) != 0, {},
      std::string("render: cannot read the frame back: ") + SDL_GetError());
  return frame;
}

}  // namespace engine
