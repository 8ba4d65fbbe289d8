/*
 * Draws the layer's quads and text, and the game's own boxes and labels, through one SDL renderer.
 * Textures, fonts and rendered strings are cached on first use; quads, text runs and Print all end
 * in DrawCorners, while FillBox fills a rectangle directly. BeginLayer must come before SetClip,
 * which compares against the screen size it stores. EndLayer lifts the clip and drops strings not
 * drawn since the previous EndLayer, so without it the string cache would keep growing.
 */
#include "SdlLayerRenderer.h"

#include <SDL_image.h>

#include <cmath>
#include <cstdio>

namespace {

constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Clamps before scaling, since a value outside 0..1 would not fit in a byte: 0.5 becomes 128 and
// 1.2 becomes 255.
SDL_Color ToSdl(tandory::Color c) {
  auto channel = [](float v) { return static_cast<Uint8>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f)); };
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

}  // namespace

SdlLayerRenderer::SdlLayerRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
  // Covers FillBox and untextured quads; textures carry a blend mode of their own, set where each
  // is created.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Must run while the SDL renderer and SDL_ttf are still up, because the textures belong to the one
// and the fonts to the other.
SdlLayerRenderer::~SdlLayerRenderer() {
  for (Picture& p : pictures_)
    if (p.texture) SDL_DestroyTexture(p.texture);
  for (auto& [key, label] : labels_) SDL_DestroyTexture(label.texture);
  for (auto& [key, font] : fonts_)
    if (font) TTF_CloseFont(font);
}

tandory::Renderer::TextureId SdlLayerRenderer::LoadTexture(const std::filesystem::path& file) {
  if (auto it = byFile_.find(file); it != byFile_.end()) return it->second;
  TextureId id = 0;
  if (SDL_Texture* texture = IMG_LoadTexture(renderer_, file.c_str())) {
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    pictures_.push_back({texture, {static_cast<float>(w), static_cast<float>(h)}});
    // The id is the index plus one, which keeps 0 free to mean no texture.
    id = static_cast<TextureId>(pictures_.size());
  } else {
    std::fprintf(stderr, "embed-sdl: cannot load %s: %s\n", file.c_str(), IMG_GetError());
  }
  // A failed load is remembered as 0 too, so a missing file is tried and reported once rather than
  // on every request.
  byFile_.emplace(file, id);
  return id;
}

tandory::Size SdlLayerRenderer::TextureSize(TextureId texture) const {
  // Valid ids run from 1 to the number of pictures; the check comes before the subtraction below.
  if (texture <= 0 || static_cast<size_t>(texture) > pictures_.size()) return {};
  return pictures_[texture - 1].size;
}

TTF_Font* SdlLayerRenderer::Font(int32_t pixelSize, bool bold) {
  auto key = std::make_pair(pixelSize, bold);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(bold ? kBoldFont : kRegularFont, pixelSize);
  if (!font) std::fprintf(stderr, "embed-sdl: no font: %s\n", TTF_GetError());
  // A null font is cached as well, so a size that fails to open is not retried on each draw.
  fonts_.emplace(key, font);
  return font;
}

tandory::Size SdlLayerRenderer::MeasureText(std::string_view text, int32_t pixelSize, bool bold) {
  TTF_Font* font = Font(pixelSize, bold);
  // Without a font the text has no width but keeps a line height of pixelSize.
  if (!font) return {0, static_cast<float>(pixelSize)};
  int w = 0;
  // The view need not end in a zero byte, which SDL_ttf expects, so it is copied into a string
  // first.
  if (!text.empty()) TTF_SizeUTF8(font, std::string(text).c_str(), &w, nullptr);
  return {static_cast<float>(w), static_cast<float>(TTF_FontHeight(font))};
}

void SdlLayerRenderer::BeginLayer(int32_t screenWidth, int32_t screenHeight) {
  screenWidth_ = screenWidth, screenHeight_ = screenHeight;
}

void SdlLayerRenderer::EndLayer() {
  SDL_RenderSetClipRect(renderer_, nullptr);
  // Text that was not drawn in this frame goes; what stays on screen stays cached.
  for (auto it = labels_.begin(); it != labels_.end();) {
    if (!it->second.drawn) {
      SDL_DestroyTexture(it->second.texture);
      it = labels_.erase(it);
    } else {
      // Clears the mark for the next round: a label survives the next EndLayer only if LabelOf
      // finds it again before then.
      it->second.drawn = false;
      ++it;
    }
  }
}

// Corners go round the quad starting at the one that shows (u0, v0), because the texture
// coordinates and the two triangles, 0-1-2 and 0-2-3, rely on that order.
void SdlLayerRenderer::DrawCorners(SDL_Texture* texture, const tandory::Point corners[4], float u0, float v0, float u1,
                                   float v1, tandory::Color color) {
  const SDL_Color c = ToSdl(color);
  const float u[4] = {u0, u1, u1, u0}, v[4] = {v0, v0, v1, v1};
  SDL_Vertex vertices[4];
  for (int i = 0; i < 4; ++i) vertices[i] = {{corners[i].x, corners[i].y}, c, {u[i], v[i]}};
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, texture, vertices, 4, indices, 6);
}

void SdlLayerRenderer::DrawQuad(const Quad& quad) {
  if (quad.color.a <= 0.0f) return;
  // Rounded corners are left square: this plain renderer keeps to what SDL draws in one call.
  if (quad.texture == 0) return DrawCorners(nullptr, quad.corners, 0, 0, 1, 1, quad.color);
  const tandory::Size size = TextureSize(quad.texture);
  if (size.width <= 0 || size.height <= 0) return;
  // The source is in texture pixels and is divided down to 0..1 below: x 50 and width 100 in a 200
  // pixel wide texture give u from 0.25 to 0.75.
  const tandory::Box s = quad.source.empty() ? tandory::Box{0, 0, size.width, size.height} : quad.source;
  DrawCorners(pictures_[quad.texture - 1].texture, quad.corners, s.x / size.width, s.y / size.height,
              (s.x + s.width) / size.width, (s.y + s.height) / size.height, quad.color);
}

// Returns a pointer into labels_, good only until EndLayer may erase the entry; null when the font
// or the texture cannot be made.
const SdlLayerRenderer::Label* SdlLayerRenderer::LabelOf(std::string_view text, int32_t pixelSize, bool bold) {
  TextKey key{std::string(text), pixelSize, bold};
  if (auto it = labels_.find(key); it != labels_.end()) {
    it->second.drawn = true;
    return &it->second;
  }
  TTF_Font* font = Font(pixelSize, bold);
  if (!font) return nullptr;
  // Rendered in white so that the vertex colour tints it; one cached texture then serves the same
  // text in every colour.
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, std::get<0>(key).c_str(), SDL_Color{255, 255, 255, 255});
  if (!surface) return nullptr;
  Label label{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h};
  SDL_FreeSurface(surface);
  if (!label.texture) return nullptr;
  SDL_SetTextureBlendMode(label.texture, SDL_BLENDMODE_BLEND);
  return &labels_.emplace(std::move(key), label).first->second;
}

void SdlLayerRenderer::DrawText(const TextRun& run) {
  if (run.text.empty() || run.color.a <= 0.0f) return;
  const tandory::Transform& m = run.transform;
  // Glyphs are rendered at the size they show at, so small ones stay crisp.
  const float scale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
  // With a and d at 0.5 and no rotation the scale is 0.5, so a 40 pixel run is rendered at 20. The
  // lower bound keeps a tiny scale from asking for a font of size 0.
  const int32_t shownSize = std::max(1, static_cast<int32_t>(std::lround(run.pixelSize * scale)));
  const Label* label = LabelOf(run.text, shownSize, run.bold);
  if (!label) return;
  // Measured at the unscaled size, because the transform applied to the corners does the scaling;
  // using the label's own size would scale twice.
  const tandory::Size box = MeasureText(run.text, run.pixelSize, run.bold);
  const tandory::Point corners[4] = {m.Apply({0, 0}), m.Apply({box.width, 0}), m.Apply({box.width, box.height}),
                                     m.Apply({0, box.height})};
  DrawCorners(label->texture, corners, 0, 0, 1, 1, run.color);
}

void SdlLayerRenderer::SetClip(const tandory::Box& box) {
  // A box that covers the whole screen turns clipping off instead of setting a rectangle.
  if (box.x <= 0 && box.y <= 0 && box.x + box.width >= screenWidth_ && box.y + box.height >= screenHeight_) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const SDL_Rect clip{static_cast<int>(std::floor(box.x)), static_cast<int>(std::floor(box.y)),
                      static_cast<int>(std::ceil(box.width)), static_cast<int>(std::ceil(box.height))};
  SDL_RenderSetClipRect(renderer_, &clip);
}

void SdlLayerRenderer::FillBox(const tandory::Box& box, tandory::Color color) {
  const SDL_Color c = ToSdl(color);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  const SDL_FRect rect{box.x, box.y, box.width, box.height};
  SDL_RenderFillRectF(renderer_, &rect);
}

void SdlLayerRenderer::Print(std::string_view text, int32_t pixelSize, tandory::Point topLeft, tandory::Color color) {
  // No transform here, so the label is drawn at the exact pixel size it was rendered at, in the
  // bold font.
  const Label* label = LabelOf(text, pixelSize, true);
  if (!label) return;
  const float w = static_cast<float>(label->width), h = static_cast<float>(label->height);
  const tandory::Point corners[4] = {
      topLeft, {topLeft.x + w, topLeft.y}, {topLeft.x + w, topLeft.y + h}, {topLeft.x, topLeft.y + h}};
  DrawCorners(label->texture, corners, 0, 0, 1, 1, color);
}
