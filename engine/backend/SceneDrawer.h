#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/backend/Renderer.h"
#include "engine/ui/Color.h"

namespace engine {

class GameObject;
class Image;
class ParticleSystem;
class Text;
class World;

// Draws the loaded scenes of a world onto a renderer: the active scene, then
// the DontDestroyOnLoad scene, each depth first in sibling order, so that
// what is drawn last is what the event system finds front-most.
//
// Images draw their sprite's picture (a sprite whose picture is missing is a
// flat rounded rect in a calm colour of its own, an image without a sprite a
// plain rect) tinted by their colour; alpha multiplies through every canvas group and a material's
// "_Alpha"; a "_MainTex" offset scrolls the picture and repeats it; a scratch
// mask hides the cover where it was brushed. Texts draw their markup. Playing
// particle systems draw a small burst. Inactive objects and subtrees at alpha
// 0 are skipped, and what lies off the screen is never sent to the renderer.
// A sprite's region is read in picture pixels from the picture's top left.
class SceneDrawer {
 public:
  static constexpr Color kClearColor{0.08f, 0.09f, 0.12f, 1.0f};

  explicit SceneDrawer(Renderer& renderer) : renderer_(renderer) {}

  // One whole frame: BeginFrame, every object, EndFrame.
  void Draw(World& world);

  // What the last frame sent to the renderer.
  struct Stats {
    int32_t quads = 0;
    int32_t texts = 0;
    int32_t culled = 0;
  };
  const Stats& stats() const { return stats_; }

 private:
  void DrawObject(const GameObject& object, float alpha);
  void DrawImage(const Image& image, float alpha);
  void DrawLabel(const Text& text, float alpha);
  void DrawBurst(const ParticleSystem& system, float alpha);
  // Sends the quad, split where the picture repeats, or counts it as culled.
  void Submit(Renderer::Quad quad, Vector2 uvOffset, Vector2 span);
  bool OffScreen(const Rect& rect, const Affine2& transform) const;
  Renderer::TextureId TextureOf(const std::string& file);

  // When a playing system was first drawn, to place its burst in time.
  struct Burst {
    std::weak_ptr<const void> alive;
    double startedAt = 0;
  };

  Renderer& renderer_;
  World* world_ = nullptr;
  Rect screen_;
  Stats stats_;
  std::map<const ParticleSystem*, Burst> bursts_;
  std::set<const ParticleSystem*> seen_;
};

}  // namespace engine
