#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/backend/OcclusionCuller.h"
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
//
// A frame is gathered first and sent after, so that what a later opaque quad
// (a panel's background, a card) paints over is left out, or clipped to the
// band that still shows: the picture is the same, the rasteriser does less.
// Gathered first, it can also be compared with the frame the renderer still
// shows, and left out when the two are the same (a still screen costs no
// drawing; anything that moves, blinks or fades draws again).
class SceneDrawer {
 public:
  static constexpr Color kClearColor{0.08f, 0.09f, 0.12f, 1.0f};

  explicit SceneDrawer(Renderer& renderer) : renderer_(renderer) {}

  // One whole frame: BeginFrame, every object, EndFrame; or, when only changes
  // are drawn, nothing if the frame is the one the renderer still shows.
  void Draw(World& world);
  // Off by default: every frame is drawn, as screenshots and benchmarks need.
  void SetDrawOnlyChanges(bool on) { drawOnlyChanges_ = on; }
  // When only changes are drawn: a frame whose only change lies under an
  // AmbientMotion object is drawn once this many seconds of the world's
  // unscaled time have passed since the last frame drawn, and left out
  // before. 0 (the default) draws every change at once.
  void SetAmbientInterval(double seconds) { ambientInterval_ = seconds; }
  // Leaving out what opaque quads hide is on by default; off draws everything (to compare).
  void SetOcclusion(bool on) { occlusion_ = on; }

  // What the last frame sent to the renderer.
  struct Stats {
    int32_t quads = 0;
    int32_t texts = 0;
    int32_t culled = 0;      // off the screen
    int32_t occluded = 0;    // painted over by a later opaque quad
    int32_t clipped = 0;     // partly painted over: drawn inside the band that shows
    bool unchanged = false;  // the frame the renderer still shows: nothing was sent
    bool held = false;       // only ambient motion changed, too soon after the last frame: nothing was sent
    bool part = false;       // only the part of the frame that changed was drawn again
    bool sent() const { return !unchanged && !held; }
  };
  // Covers smaller than this share of the screen are not looked for.
  static constexpr float kMinCoverShare = 0.01f;
  // Covers shrink by this many target pixels on each side: edges are rounded
  // to whole pixels and filtered pictures may soften their outermost texels.
  static constexpr float kCoverMarginPixels = 2.0f;
  // A frame that changed in at most this share of the screen redraws only that
  // part, on a renderer that keeps its last frame.
  static constexpr float kMaxPartShare = 0.5f;
  const Stats& stats() const { return stats_; }

 private:
  void DrawObject(const GameObject& object, float alpha, bool ambient);
  // Whether the gathered frame differs from the one sent only in what ambient objects draw.
  bool OnlyAmbientChanged() const;
  // The canvas rect that holds every change from the frame sent (grown by the
  // cover margin); empty when the change is too large or the draws do not pair up.
  Rect ChangedPart() const;
  void DrawImage(const Image& image, float alpha);
  void DrawLabel(const Text& text, float alpha);
  void DrawBurst(const ParticleSystem& system, float alpha);
  // Queues the quad, split where the picture repeats.
  void Submit(Renderer::Quad quad, Vector2 uvOffset, Vector2 span);
  // Queues one quad or one run of text for the frame.
  void Queue(const Renderer::Quad& quad);
  void Queue(const Renderer::TextRun& run, const Rect& box);
  // Sends what was queued, leaving out what is painted over.
  void Flush();
  // The canvas box the rect covers through the transform.
  static Rect Bounds(const Rect& rect, const Affine2& transform);
  bool OffScreen(const Rect& bounds) const;
  Rect OnScreen(const Rect& bounds) const;
  // What the quad is sure to paint opaquely, in canvas units (empty: nothing).
  Rect CoverOf(const Renderer::Quad& quad, const Rect& bounds);
  Renderer::TextureId TextureOf(const std::string& file);

  // When a playing system was first drawn, to place its burst in time.
  struct Burst {
    std::weak_ptr<const void> alive;
    double startedAt = 0;
  };

  // One draw of the frame: a quad, or a run of text (its string kept here).
  struct Command {
    Renderer::Quad quad;
    bool isText = false;
    std::string text;
    int32_t pixelSize = 0;
    bool bold = false;
    Vector2 topLeft;
    bool ambient = false;  // drawn by an AmbientMotion object or below one
    Rect bounds;           // on the screen, canvas units
    bool operator==(const Command&) const = default;
  };

  Renderer& renderer_;
  World* world_ = nullptr;
  Rect screen_;
  Rect clip_;  // what the frame being sent redraws: the screen, or the part that changed
  Stats stats_;
  bool occlusion_ = true;
  bool drawOnlyChanges_ = false;
  double ambientInterval_ = 0.0;
  bool ambient_ = false;  // the object being gathered is ambient
  std::vector<Command> commands_;
  // The last frame sent: its draws, canvas and scale.
  std::vector<Command> sent_;
  Rect sentScreen_;
  float sentScale_ = 0.0f;
  double sentAt_ = 0.0;  // the world's unscaled time
  OcclusionCuller culler_;
  std::map<const ParticleSystem*, Burst> bursts_;
  std::set<const ParticleSystem*> seen_;
};

}  // namespace engine
