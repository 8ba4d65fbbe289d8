#include "embed/EngineRenderer.h"

#include <cmath>

namespace embed {

namespace {

engine::Vector2 Sub(tandory::Point a, tandory::Point b) { return {a.x - b.x, a.y - b.y}; }
float Length(engine::Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

}  // namespace

EngineRenderer::EngineRenderer(engine::Renderer& target, int32_t screenWidth, int32_t screenHeight)
    : target_(target), height_(screenHeight) {
  target_.PrepareFrame(screenWidth, screenHeight);
}

tandory::Size EngineRenderer::TextureSize(TextureId texture) const {
  const engine::Vector2 size = target_.TextureSize(texture);
  return {size.x, size.y};
}

tandory::Size EngineRenderer::MeasureText(std::string_view text, int32_t pixelSize, bool bold) {
  const engine::Vector2 size = target_.MeasureText(text, pixelSize, bold);
  return {size.x, size.y};
}

void EngineRenderer::BeginLayer(int32_t screenWidth, int32_t screenHeight) {
  height_ = screenHeight;
  target_.BeginFrame(screenWidth, screenHeight, clear);
}

void EngineRenderer::DrawQuad(const Quad& quad) {
  // A rect of the quad's side lengths whose bottom left sits at the origin, mapped
  // onto the corners: (0, h) to the top left, (w, h) to the top right, (0, 0) to the bottom left.
  const engine::Vector2 across = Sub(quad.corners[2], quad.corners[3]);
  const engine::Vector2 up = Sub(quad.corners[0], quad.corners[3]);
  const float width = Length(across), height = Length(up);
  if (width <= 0.0f || height <= 0.0f) return;
  const engine::Affine2 onScreen{across.x / width, across.y / width,  up.x / height,
                                 up.y / height,    quad.corners[3].x, quad.corners[3].y};
  engine::Renderer::Quad out;
  out.rect = {0, 0, width, height};
  out.transform = ToCanvas() * onScreen;
  out.texture = quad.texture;
  out.source = {quad.source.x, quad.source.y, quad.source.width, quad.source.height};
  out.color = {quad.color.r, quad.color.g, quad.color.b, quad.color.a};
  out.cornerRadius = quad.cornerRadius;
  target_.DrawQuad(out);
}

void EngineRenderer::DrawText(const TextRun& run) {
  // Local space with y up and the run's top left at the origin: (u, v) is (u, -v) of the run's box.
  const tandory::Transform& m = run.transform;
  const engine::Affine2 fromBox{m.a, m.b, m.c, m.d, m.tx, m.ty};
  const engine::Affine2 flip{1, 0, 0, -1, 0, 0};
  engine::Renderer::TextRun out;
  out.text = run.text;
  out.pixelSize = run.pixelSize;
  out.bold = run.bold;
  out.topLeft = {0, 0};
  out.transform = ToCanvas() * fromBox * flip;
  out.color = {run.color.r, run.color.g, run.color.b, run.color.a};
  target_.DrawText(out);
}

void EngineRenderer::SetClip(const tandory::Box& box) {
  target_.SetClip({box.x, static_cast<float>(height_) - box.y - box.height, box.width, box.height});
}

}  // namespace embed
