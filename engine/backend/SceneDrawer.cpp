#include "engine/backend/SceneDrawer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/backend/RichText.h"
#include "engine/backend/TextLayout.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/gfx/ScratchLayer.h"
#include "engine/gfx/Sprite.h"
#include "engine/platform/WordHash.h"
#include "engine/ui/AmbientMotion.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// A name's own number, the same on every standard library (whose std::hash is its own choice),
// so a picture comes out the same wherever it is drawn.
size_t NameHash(std::string_view name) {
  WordHash hash;
  hash.Add(name);
  return static_cast<size_t>(hash.value());
}

// Placeholder panels get a calm colour of their own, so neighbours stay apart.
Color PlaceholderColor(const std::string& spriteName) {
  size_t h = NameHash(spriteName);
  float hue = static_cast<float>(h % 360) / 60.0f;
  float s = 0.35f, v = 0.85f;
  float c = v * s, x = c * (1 - std::fabs(std::fmod(hue, 2.0f) - 1)), m = v - c;
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(hue)) {
    case 0:
      r = c, g = x;
      break;
    case 1:
      r = x, g = c;
      break;
    case 2:
      g = c, b = x;
      break;
    case 3:
      g = x, b = c;
      break;
    case 4:
      r = x, b = c;
      break;
    default:
      r = c, b = x;
      break;
  }
  return {r + m, g + m, b + m, 1};
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The overlap of two rects; none when they do not overlap.
std::optional<Rect> Intersection(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

// Covers only the groups on this object; DrawObject multiplies the result into the alpha it passes
// to the children.
float GroupAlphaHere(const GameObject& o) {
  float a = 1.0f;
  for (auto& c : o.components())
    if (auto* g = dynamic_cast<const CanvasGroup*>(c.get())) a *= g->alpha;
  return a;
}

// A part of a rect: fractions of its width and height, from its bottom left,
// and how much of the cover is left over it (1 whole).
struct Part {
  float s0, t0, s1, t1;
  float cover = 1.0f;
};

// The cover left on a scratch layer as a few rectangles: runs of cells with
// the same amount left along each row, merged with the run above when they
// span the same columns with the same amount. Cells with nothing left are no part.
std::vector<Part> CoveredParts(const ScratchLayer& layer) {
  struct Block {
    int32_t c0, c1, r0, r1;
    uint8_t cover;
  };
  std::vector<Block> done, open;
  for (int32_t row = 0; row < layer.rows(); ++row) {
    std::vector<Block> next;
    for (int32_t col = 0; col < layer.columns();) {
      const uint8_t cover = layer.CoverAt(col, row);
      if (cover == 0) {
        ++col;
        continue;
      }
      int32_t c0 = col;
      while (col < layer.columns() && layer.CoverAt(col, row) == cover) ++col;
      auto same = std::find_if(open.begin(), open.end(),
                               [&](const Block& b) { return b.c0 == c0 && b.c1 == col && b.cover == cover; });
      if (same != open.end()) {
        next.push_back({c0, col, same->r0, row + 1, cover});
        open.erase(same);
      } else {
        next.push_back({c0, col, row, row + 1, cover});
      }
    }
    done.insert(done.end(), open.begin(), open.end());
    open.swap(next);
  }
  done.insert(done.end(), open.begin(), open.end());
  std::vector<Part> parts;
  float cw = 1.0f / static_cast<float>(layer.columns()), rh = 1.0f / static_cast<float>(layer.rows());
  for (const Block& b : done)
    parts.push_back({b.c0 * cw, b.r0 * rh, b.c1 * cw, b.r1 * rh, b.cover / static_cast<float>(ScratchLayer::kWhole)});
  return parts;
}

// Cuts [from, to) where it crosses a whole number: a repeating picture restarts there.
std::vector<std::pair<float, float>> SplitAtWholes(float from, float to) {
  std::vector<std::pair<float, float>> pieces;
  float at = from;
  // The slack keeps rounding from adding a sliver at the end. From 0.3 to 1.3 the pieces are [0.3,
  // 1) and [1, 1.3).
  while (at < to - 1e-6f) {
    float next = std::min(to, std::floor(at) + 1.0f);
    pieces.emplace_back(at, next);
    at = next;
  }
  return pieces;
}

// A small pseudo-random number in 0..1 that stays the same for one particle.
float Jitter(size_t seed, int i) {
  // The arithmetic is unsigned, so overflow wraps and the result is well defined.
  uint32_t x = static_cast<uint32_t>(seed) * 2654435761u + static_cast<uint32_t>(i) * 40503u;
  x ^= x >> 13;
  x *= 0x5bd1e995u;
  x ^= x >> 15;
  return static_cast<float>(x & 0xffff) / 65535.0f;
}

}  // namespace

void SceneDrawer::Draw(World& world) {
  ContextScope scope(world.context());
  world_ = &world;
  stats_ = {};
  seen_.clear();
  int32_t w = world.screen().widthValue(), h = world.screen().heightValue();
  screen_ = {0, 0, static_cast<float>(w), static_cast<float>(h)};
  renderer_.PrepareFrame(w, h);
  commands_.clear();
  culler_ = OcclusionCuller(kMinCoverShare * screen_.width * screen_.height);
  for (Scene* scene : world.loadedScenes())
    for (size_t i = 0; i < scene->roots().size(); ++i) DrawObject(*scene->roots()[i], 1.0f, false);
  const float scale = renderer_.PixelsPerCanvasUnit();
  const double now = world.time().unscaledTime();
  const bool kept = drawOnlyChanges_ && renderer_.ShowsLastFrame() && screen_ == sentScreen_ && scale == sentScale_;
  if (kept && commands_ == sent_) {
    stats_ = {};
    stats_.unchanged = true;
  } else if (kept && ambientInterval_ > 0 && OnlyAmbientChanged() &&
             // Frame times jitter: a frame within half a frame of the interval is due, not held a whole frame more.
             now - sentAt_ + 0.5 * world.time().unscaledDeltaTime() < ambientInterval_) {
    stats_ = {};
    stats_.held = true;
  } else {
    const Rect changed = kept && renderer_.ClipKeepsPixels() ? ChangedPart() : Rect{};
    clip_ = changed.width > 0 ? renderer_.BeginPartFrame(w, h, kClearColor, changed) : Rect{};
    stats_.part = clip_.width > 0 && clip_.height > 0;
    if (!stats_.part) {
      renderer_.BeginFrame(w, h, kClearColor);
      clip_ = screen_;
    }
    renderer_.SetClip(clip_);
    Flush();
    renderer_.EndFrame();
    sent_.swap(commands_);
    sentScreen_ = screen_;
    sentScale_ = scale;
    sentAt_ = now;
  }
  // Systems that stopped or went out of sight start a fresh burst when seen again.
  for (auto it = bursts_.begin(); it != bursts_.end();) it = seen_.count(it->first) ? std::next(it) : bursts_.erase(it);
  world_ = nullptr;
}

bool SceneDrawer::OnlyAmbientChanged() const {
  auto steady = [](const std::vector<Command>& commands, size_t& i) {
    while (i < commands.size() && commands[i].ambient) ++i;
    return i < commands.size();
  };
  size_t a = 0, b = 0;
  for (;; ++a, ++b) {
    const bool moreA = steady(commands_, a), moreB = steady(sent_, b);
    if (!moreA || !moreB) return moreA == moreB;
    if (!(commands_[a] == sent_[b])) return false;
  }
}

Rect SceneDrawer::ChangedPart() const {
  if (commands_.size() != sent_.size()) return {};
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool any = false;
  auto grow = [&](const Rect& r) {
    if (r.width <= 0 || r.height <= 0) return;
    if (!any) {
      x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
      any = true;
      return;
    }
    x0 = std::min(x0, r.x), y0 = std::min(y0, r.y);
    x1 = std::max(x1, r.x + r.width), y1 = std::max(y1, r.y + r.height);
  };
  for (size_t i = 0; i < commands_.size(); ++i) {
    if (commands_[i] == sent_[i]) continue;
    grow(commands_[i].bounds);
    grow(sent_[i].bounds);
  }
  if (!any) return {};
  // Edges snap to whole pixels and filtered pictures soften their outermost texels: take a margin.
  const float margin = kCoverMarginPixels / std::max(renderer_.PixelsPerCanvasUnit(), 1e-3f);
  const Rect part = OnScreen({x0 - margin, y0 - margin, x1 - x0 + 2 * margin, y1 - y0 + 2 * margin});
  if (part.width <= 0 || part.height <= 0 || part.width * part.height > kMaxPartShare * screen_.width * screen_.height)
    return {};
  return part;
}

void SceneDrawer::DrawObject(const GameObject& object, float alpha, bool ambient) {
  if (!object.activeSelf()) return;
  alpha *= GroupAlphaHere(object);
  if (alpha <= 0.0f) return;
  ambient = ambient || object.GetComponent<AmbientMotion>() != nullptr;
  ambient_ = ambient;
  for (auto& c : object.components()) {
    if (auto* image = dynamic_cast<const Image*>(c.get()))
      DrawImage(*image, alpha);
    else if (auto* text = dynamic_cast<const Text*>(c.get()))
      DrawLabel(*text, alpha);
    else if (auto* system = dynamic_cast<const ParticleSystem*>(c.get()))
      DrawBurst(*system, alpha);
  }
  for (size_t i = 0; i < object.childCount(); ++i) DrawObject(*object.GetChild(i), alpha, ambient);
}

// All four corners are needed because the transform may turn or mirror the rect; for a turned rect
// the box is larger than the shape itself.
Rect SceneDrawer::Bounds(const Rect& r, const Affine2& m) {
  Vector2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.height}), m.Apply({r.x + r.width, r.y + r.height}),
                  m.Apply({r.x + r.width, r.y})};
  float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
  for (int i = 1; i < 4; ++i) {
    minX = std::min(minX, c[i].x), maxX = std::max(maxX, c[i].x);
    minY = std::min(minY, c[i].y), maxY = std::max(maxY, c[i].y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

Rect SceneDrawer::OnScreen(const Rect& b) const {
  float x0 = std::max(b.x, screen_.x), y0 = std::max(b.y, screen_.y);
  float x1 = std::min(b.x + b.width, screen_.x + screen_.width),
        y1 = std::min(b.y + b.height, screen_.y + screen_.height);
  // A box outside the screen comes out with zero width or height, never a negative one.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool SceneDrawer::OffScreen(const Rect& b) const {
  // A box that only touches an edge of the screen counts as off it, as does an empty box lying on
  // that edge.
  return b.x + b.width <= screen_.x || b.y + b.height <= screen_.y || b.x >= screen_.x + screen_.width ||
         b.y >= screen_.y + screen_.height;
}

// The result may be too small but must not be too large: anything claimed here can cause earlier
// draws to be left out. An empty rect means the quad hides nothing.
Rect SceneDrawer::CoverOf(const Renderer::Quad& quad, const Rect& bounds) {
  const Affine2& m = quad.transform;
  // Only a quad that stays axis-aligned and is drawn at full alpha hides what is under it.
  constexpr float kTurn = 1e-4f;
  if (!occlusion_ || quad.color.a < 1.0f || std::fabs(m.b) > kTurn * std::fabs(m.a) ||
      std::fabs(m.c) > kTurn * std::fabs(m.d))
    return {};
  Rect cover = bounds;
  if (quad.texture) {
    Rect source = quad.source;
    Rect core = renderer_.OpaqueCore(quad.texture, source);
    if (core.width <= 0 || core.height <= 0) return {};
    // The core is an even inset of the source region: take the same share off the bounds.
    if (source.width <= 0 || source.height <= 0) {
      Vector2 size = renderer_.TextureSize(quad.texture);
      source = {0, 0, size.x, size.y};
    }
    // Shares of the source region carry over to any quad size. A core from 10 to 90 in a region
    // 100 wide gives 0.1 on both sides, so bounds starting at 50 and 200 wide give a cover
    // starting at 70 and 160 wide.
    float left = (core.x - source.x) / source.width,
          right = (source.x + source.width - core.x - core.width) / source.width;
    float top = (core.y - source.y) / source.height,
          bottom = (source.y + source.height - core.y - core.height) / source.height;
    // Canvas y runs up and picture rows down; a mirrored quad swaps the sides.
    if (m.a < 0) std::swap(left, right);
    if (m.d < 0) std::swap(top, bottom);
    cover = {bounds.x + left * bounds.width, bounds.y + bottom * bounds.height, (1 - left - right) * bounds.width,
             (1 - top - bottom) * bounds.height};
  } else if (quad.cornerRadius > 0.0f) {
    return {};
  }
  // Edges inside the screen shrink by the margin; those at or past its edges need not, nothing shows there.
  float margin = kCoverMarginPixels / std::max(renderer_.PixelsPerCanvasUnit(), 1e-3f);
  float x0 = cover.x <= screen_.x ? screen_.x : cover.x + margin;
  float y0 = cover.y <= screen_.y ? screen_.y : cover.y + margin;
  float x1 =
      cover.x + cover.width >= screen_.x + screen_.width ? screen_.x + screen_.width : cover.x + cover.width - margin;
  float y1 = cover.y + cover.height >= screen_.y + screen_.height ? screen_.y + screen_.height
                                                                  : cover.y + cover.height - margin;
  // A thin cover can be used up by the margins, and then it hides nothing.
  return x1 > x0 && y1 > y0 ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{};
}

void SceneDrawer::Queue(const Renderer::Quad& quad) {
  Rect bounds = Bounds(quad.rect, quad.transform);
  if (OffScreen(bounds)) {
    ++stats_.culled;
    return;
  }
  Command command;
  command.quad = quad;
  command.ambient = ambient_;
  command.bounds = OnScreen(bounds);
  commands_.push_back(std::move(command));
  culler_.Add(OnScreen(bounds), CoverOf(quad, bounds));
}

void SceneDrawer::Queue(const Renderer::TextRun& run, const Rect& box) {
  Rect bounds = Bounds(box, run.transform);
  if (OffScreen(bounds)) {
    ++stats_.culled;
    return;
  }
  Command command;
  command.isText = true;
  command.quad.transform = run.transform;
  command.quad.color = run.color;
  command.text = std::string(run.text);
  command.pixelSize = run.pixelSize;
  command.bold = run.bold;
  command.topLeft = run.topLeft;
  command.ambient = ambient_;
  command.bounds = OnScreen(bounds);
  commands_.push_back(std::move(command));
  culler_.Add(OnScreen(bounds), {});
}

void SceneDrawer::Flush() {
  std::vector<OcclusionCuller::Verdict> verdicts;
  if (occlusion_) verdicts = culler_.Resolve();
  const bool clips = renderer_.ClipKeepsPixels();
  // A part frame sends what reaches into the part; a draw that ends within a
  // pixel of it may still touch its edge pixels once snapped.
  const float reach = 1.0f / std::max(renderer_.PixelsPerCanvasUnit(), 1e-3f);
  const Rect reached{clip_.x - reach, clip_.y - reach, clip_.width + 2 * reach, clip_.height + 2 * reach};
  for (size_t i = 0; i < commands_.size(); ++i) {
    const Command& command = commands_[i];
    if (stats_.part && !Intersection(command.bounds, reached)) continue;
    auto kind = verdicts.empty() ? OcclusionCuller::Verdict::Kind::Draw : verdicts[i].kind;
    if (kind == OcclusionCuller::Verdict::Kind::Clip && !clips) kind = OcclusionCuller::Verdict::Kind::Draw;
    if (kind == OcclusionCuller::Verdict::Kind::Skip) {
      ++stats_.occluded;
      continue;
    }
    if (kind == OcclusionCuller::Verdict::Kind::Clip) {
      const std::optional<Rect> clip = stats_.part ? Intersection(verdicts[i].clip, clip_) : verdicts[i].clip;
      if (!clip) continue;
      renderer_.SetClip(*clip);
      ++stats_.clipped;
    }
    if (command.isText) {
      renderer_.DrawText(
          {command.text, command.pixelSize, command.bold, command.topLeft, command.quad.transform, command.quad.color});
      ++stats_.texts;
    } else {
      renderer_.DrawQuad(command.quad);
      ++stats_.quads;
    }
    if (kind == OcclusionCuller::Verdict::Kind::Clip) renderer_.SetClip(clip_);
  }
}

// The renderer keeps the texture (and the failure) per file.
Renderer::TextureId SceneDrawer::TextureOf(const std::string& file) {
  return renderer_.LoadTexture(world_->resources().FileOf(file, ""));
}

void SceneDrawer::DrawImage(const Image& image, float alpha) {
  const Material* material = image.materialIfAny();
  Color color = image.color;
  color.a *= alpha;
  if (material && material->HasFloat("_Alpha")) color.a *= std::clamp(material->GetFloat("_Alpha"), 0.0f, 1.0f);
  if (color.a <= 0.0f) return;
  const RectTransform& t = image.transform();
  Renderer::Quad quad;
  quad.rect = t.rect();
  if (quad.rect.width <= 0 || quad.rect.height <= 0) return;
  quad.transform = t.localToWorld();
  if (OffScreen(Bounds(quad.rect, quad.transform))) {
    ++stats_.culled;
    return;
  }

  if (image.sprite && !image.sprite->textureFile.empty()) quad.texture = TextureOf(image.sprite->textureFile);
  if (quad.texture) {
    Vector2 textureSize = renderer_.TextureSize(quad.texture);
    const Rect& region = image.sprite->region;
    quad.source = region.width > 0 && region.height > 0 ? region : Rect{0, 0, textureSize.x, textureSize.y};
    quad.color = color;
  } else if (image.sprite) {
    quad.color = Multiply(PlaceholderColor(image.sprite->name), color);
    quad.cornerRadius = std::min(24.0f, 0.2f * std::min(quad.rect.width, quad.rect.height));
  } else {
    quad.color = color;
  }
  Vector2 offset = material ? material->GetTextureOffset("_MainTex") : Vector2{};

  const ScratchLayer* mask = material ? material->maskLayer() : nullptr;
  if (!mask) {
    Submit(quad, offset, {1, 1});
    return;
  }
  // The cover shows only over the cells still covered; the layer's grid spans the image's rect.
  const Rect whole = quad.rect;
  const Rect source = quad.source;
  quad.cornerRadius = 0;
  for (const Part& p : CoveredParts(*mask)) {
    Renderer::Quad part = quad;
    part.rect = {whole.x + p.s0 * whole.width, whole.y + p.t0 * whole.height, (p.s1 - p.s0) * whole.width,
                 (p.t1 - p.t0) * whole.height};
    part.color.a *= p.cover;
    if (quad.texture) {
      // Offsets are in repeats of the picture; the part moves its window into it.
      Vector2 partOffset{offset.x + p.s0, offset.y + p.t0};
      part.source = source;
      Submit(part, partOffset, {p.s1 - p.s0, p.t1 - p.t0});
    } else {
      Submit(part, {}, {});
    }
  }
}

// `uvOffset` is where the quad's bottom left samples the picture and `span`
// how much of one repeat of it the quad covers (1 x 1 for a whole image), both
// in repeats; `quad.source` is one whole repeat. Untextured quads ignore both.
void SceneDrawer::Submit(Renderer::Quad quad, Vector2 uvOffset, Vector2 span) {
  if (!quad.texture) {
    Queue(quad);
    return;
  }
  // The fractions below divide by the span; written this way, the test also turns away NaN.
  if (!(span.x > 0 && span.y > 0)) return;
  const Rect whole = quad.rect, source = quad.source;
  for (auto [u0, u1] : SplitAtWholes(uvOffset.x, uvOffset.x + span.x)) {
    for (auto [v0, v1] : SplitAtWholes(uvOffset.y, uvOffset.y + span.y)) {
      // Positions of the piece within the quad, from 0 to 1. With offset 0.3 and span 1, the first
      // piece fills 0 to 0.7 and the second 0.7 to 1.
      float s0 = (u0 - uvOffset.x) / span.x, s1 = (u1 - uvOffset.x) / span.x;
      float t0 = (v0 - uvOffset.y) / span.y, t1 = (v1 - uvOffset.y) / span.y;
      // Where the piece starts inside one repeat. For v from 0.25 to 1 the source begins at the
      // top row and takes three quarters of the height; for v from 1 to 1.25 it is the bottom
      // quarter.
      float fu = u0 - std::floor(u0), fv = v0 - std::floor(v0);
      Renderer::Quad piece = quad;
      piece.rect = {whole.x + s0 * whole.width, whole.y + t0 * whole.height, (s1 - s0) * whole.width,
                    (t1 - t0) * whole.height};
      // Picture rows run from the top; v runs from the bottom.
      piece.source = {source.x + fu * source.width, source.y + (1 - fv - (v1 - v0)) * source.height,
                      (u1 - u0) * source.width, (v1 - v0) * source.height};
      Queue(piece);
    }
  }
}

void SceneDrawer::DrawLabel(const Text& text, float alpha) {
  if (text.text.empty()) return;
  Color color = text.color;
  // The faded colour goes into the parser as the base, so the alpha of a colour tag multiplies
  // with the group alpha.
  color.a *= alpha;
  if (color.a <= 0.0f) return;
  const RectTransform& t = text.transform();
  Rect box = t.rect();
  Affine2 m = t.localToWorld();
  // Laying out with the renderer's own measurements keeps the line widths in agreement with what
  // it draws.
  std::vector<TextLayout::Run> runs = TextLayout::Lay(
      RichText::Parse(text.text, text.fontSize, color), box, text.alignment,
      [this](std::string_view s, int32_t size, bool bold) { return renderer_.MeasureText(s, size, bold); });
  for (const TextLayout::Run& run : runs) {
    // Skipped only after layout, so fully transparent text has already been measured and placed
    // with the rest.
    if (run.color.a <= 0.0f) continue;
    // The run is placed by its top left but a rect starts at its bottom left, and y runs up: a top
    // at 50 with height 40 gives a box from 10.
    Queue(Renderer::TextRun{run.text, run.size, run.bold, run.topLeft, m, run.color},
          {run.topLeft.x, run.topLeft.y - run.height, run.width, run.height});
  }
}

void SceneDrawer::DrawBurst(const ParticleSystem& system, float alpha) {
  if (!system.isPlaying()) return;
  seen_.insert(&system);
  double now = world_->time().unscaledTime();
  auto [it, fresh] = bursts_.try_emplace(&system, Burst{system.lifetime(), now});
  if (!fresh && it->second.alive.expired()) it->second = Burst{system.lifetime(), now};
  float elapsed = static_cast<float>(now - it->second.startedAt);
  float progress = system.duration > 0 ? elapsed / system.duration : 0.0f;
  progress = system.loop ? progress - std::floor(progress) : std::clamp(progress, 0.0f, 1.0f);

  // Sparks fly out from the object's pivot, shrink and fade.
  const Affine2 m = system.transform().localToWorld();
  const size_t seed = NameHash(system.gameObject().name());
  const Color warm{1.0f, 0.84f, 0.32f, 1.0f}, pale{1.0f, 0.97f, 0.8f, 1.0f};
  constexpr int kSparks = 14;
  for (int i = 0; i < kSparks; ++i) {
    float angle = (static_cast<float>(i) + Jitter(seed, i)) * 2 * kPi / kSparks;
    float reach = (30.0f + 150.0f * progress) * (0.65f + 0.35f * Jitter(seed, i + 100));
    float size = 22.0f * (1.0f - 0.6f * progress) * (0.7f + 0.3f * Jitter(seed, i + 200));
    Renderer::Quad spark;
    spark.rect = {std::cos(angle) * reach - size / 2, std::sin(angle) * reach - size / 2, size, size};
    spark.transform = m;
    spark.color = i % 3 == 0 ? pale : warm;
    spark.color.a = alpha * (1.0f - progress);
    spark.cornerRadius = size / 2;
    if (spark.color.a <= 0.0f) continue;
    Queue(spark);
  }
}

}  // namespace engine
