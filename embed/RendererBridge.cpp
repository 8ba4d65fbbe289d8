/*
 * Translates the engine's drawing calls into the host renderer's terms. BeginFrame refits the
 * letterbox kept in box_, and the quads, text and clips that follow are mapped with it, so it has
 * to come first in each frame. Texture loading and measuring pass straight through, with only the
 * size types converted.
 */
#include "embed/RendererBridge.h"

#include <cmath>

namespace embed {

namespace {

tandory::Point ToPoint(engine::Vector2 v) { return {v.x, v.y}; }
tandory::Color ToColor(engine::Color c) { return {c.r, c.g, c.b, c.a}; }
tandory::Transform ToTransform(const engine::Affine2& m) { return {m.a, m.b, m.c, m.d, m.tx, m.ty}; }

}  // namespace

// Needs no bridge object, so the layer can map touches with the same fit before anything has been
// drawn.
engine::Letterbox RendererBridge::Fit(int32_t canvasWidth, int32_t canvasHeight, int32_t screenWidth,
                                      int32_t screenHeight) {
  return engine::Letterbox::Fit({static_cast<float>(canvasWidth), static_cast<float>(canvasHeight)},
                                {static_cast<float>(screenWidth), static_cast<float>(screenHeight)});
}

void RendererBridge::PrepareFrame(int32_t canvasWidth, int32_t canvasHeight) {
  box_ = Fit(canvasWidth, canvasHeight, screenWidth_, screenHeight_);
}

void RendererBridge::BeginFrame(int32_t canvasWidth, int32_t canvasHeight, engine::Color) {
  // Refitted every frame, because SetScreen only stores the new size and leaves box_ as it was.
  PrepareFrame(canvasWidth, canvasHeight);
  target_.BeginLayer(screenWidth_, screenHeight_);
}

void RendererBridge::DrawQuad(const Quad& quad) {
  const engine::Affine2 toScreen = box_.canvasToTarget() * quad.transform;
  const engine::Rect& r = quad.rect;
  tandory::Renderer::Quad out;
  // Local space has y up: the picture's top edge is the rect's upper one.
  out.corners[0] = ToPoint(toScreen.Apply({r.x, r.y + r.height}));
  out.corners[1] = ToPoint(toScreen.Apply({r.x + r.width, r.y + r.height}));
  out.corners[2] = ToPoint(toScreen.Apply({r.x + r.width, r.y}));
  out.corners[3] = ToPoint(toScreen.Apply({r.x, r.y}));
  out.texture = quad.texture;
  out.source = {quad.source.x, quad.source.y, quad.source.width, quad.source.height};
  out.color = ToColor(quad.color);
  // Radii are local units; the map's area scale turns them into pixels.
  out.cornerRadius = quad.cornerRadius * std::sqrt(std::fabs(toScreen.a * toScreen.d - toScreen.b * toScreen.c));
  target_.DrawQuad(out);
}

void RendererBridge::DrawText(const TextRun& run) {
  // The run's own box has y down from its top left; local space has y up.
  const engine::Affine2 fromBox{1, 0, 0, -1, run.topLeft.x, run.topLeft.y};
  tandory::Renderer::TextRun out;
  out.text = run.text;
  out.pixelSize = run.pixelSize;
  out.bold = run.bold;
  out.transform = ToTransform(box_.canvasToTarget() * run.transform * fromBox);
  out.color = ToColor(run.color);
  target_.DrawText(out);
}

void RendererBridge::SetClip(const engine::Rect& canvasRect) {
  // The upper edge is y plus height, as canvas y points up: a rect at y 20 with height 50 has its
  // top at 70.
  const engine::Vector2 topLeft = box_.ToTarget({canvasRect.x, canvasRect.y + canvasRect.height});
  target_.SetClip({topLeft.x, topLeft.y, canvasRect.width * box_.scale(), canvasRect.height * box_.scale()});
}

void RendererBridge::EndFrame() { target_.EndLayer(); }

engine::Renderer::TextureId RendererBridge::LoadTexture(const std::filesystem::path& file) {
  return target_.LoadTexture(file);
}

engine::Vector2 RendererBridge::TextureSize(TextureId texture) const {
  const tandory::Size size = target_.TextureSize(texture);
  return {size.width, size.height};
}

engine::Vector2 RendererBridge::MeasureText(std::string_view text, int32_t pixelSize, bool bold) {
  const tandory::Size size = target_.MeasureText(text, pixelSize, bold);
  return {size.width, size.height};
}

}  // namespace embed
