// One software-rendered frame of a scene the size of the finished layer at
// 1080 x 1920: a textured background, the menu bar, a slots panel with three
// scrolling reel strips, a half-scratched card, two open pops over dimmed
// overlays (one still scaling in, one holding a turning wheel), about 400
// objects in all with images, placeholder panels, rich texts and two
// particle bursts. Goal: at most 150 ms a frame.
// With BENCH_RENDER_PNG=FILE set, the frame measured is also written there.

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/backend/SceneDrawer.h"
#include "engine/backend/sdl/SoftwareRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/gfx/ScratchLayer.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using engine::Color;
using engine::GameObject;

// Pictures the scene uses, written once into a temporary assets folder.
void WritePicture(const std::filesystem::path& file, int w, int h, Uint32 seed) {
  // RGBA32 puts the bytes in the order red, green, blue, alpha in memory on any machine, so p[0]
  // to p[3] below can be written by index.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Rows are stepped by pitch, not by w * 4, because SDL may pad them.
      Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
      // The gradients wrap at 256 instead of clamping: with w = 540 and seed 1, x = 539 gives 254
      // + 40 = 294, stored as 38. The seed shifts the colours, so the four pictures differ.
      p[0] = static_cast<Uint8>((x * 255 / w + seed * 40) & 0xff);
      p[1] = static_cast<Uint8>((y * 255 / h + seed * 90) & 0xff);
      p[2] = static_cast<Uint8>(((x ^ y) + seed * 20) & 0xff);
      p[3] = 255;
    }
  }
  IMG_SavePNG(s, file.string().c_str());
  SDL_FreeSurface(s);
}

class RenderScene {
 public:
  explicit RenderScene(const std::filesystem::path& assets) : scope_(world_.Enter()) {
    world_.log().SetEcho(false);
    world_.screen().Resize(1080, 1920);
    world_.resources().SetRoot(assets);
    // The scene's own builder is empty; loading it only provides the active scene in which Box
    // creates its root object, so this has to come before Build.
    world_.scenes().Register(0, "Bench", [](engine::Scene&) {});
    world_.LoadSceneNow(0);
    WritePicture(assets / "bg.png", 540, 960, 1);
    WritePicture(assets / "icon.png", 128, 128, 2);
    WritePicture(assets / "strip.png", 160, 1280, 3);
    WritePicture(assets / "wheel.png", 512, 512, 4);
    // The sprites are filled in before Build, since the images made there are given their
    // addresses.
    background_ = {"bg", "bench", {540, 960}, "bg.png", {}};
    icon_ = {"icon", "bench", {128, 128}, "icon.png", {}};
    strip_ = {"strip", "bench", {160, 1280}, "strip.png", {}};
    wheel_ = {"wheel", "bench", {512, 512}, "wheel.png", {}};
    panel_ = {"TD_Sprite_Panel", "bench", {100, 100}, "", {}};
    button_ = {"TD_Sprite_Button", "bench", {100, 100}, "", {}};
    Build();
  }

  engine::World& world() { return world_; }
  int objects() const { return objects_; }

 private:
  // Picture and Label both create their objects here, so objects_ counts each of them once,
  // inactive ones included. A null parent makes a root object of the active scene.
  GameObject& Box(GameObject* parent, const std::string& name, float x, float y, float w, float h) {
    ++objects_;
    GameObject& o = parent ? parent->CreateChild(name) : world_.activeScene()->CreateRoot(name);
    o.transform().PlaceAt({x, y, w, h});
    return o;
  }
  // The image keeps the bare sprite pointer, which is why the sprites are members of the scene and
  // not locals of Build.
  engine::Image& Picture(GameObject* parent, const std::string& name, float x, float y, float w, float h,
                         const engine::Sprite* sprite, Color color = {1, 1, 1, 1}) {
    auto& image = Box(parent, name, x, y, w, h).AddComponent<engine::Image>();
    image.sprite = sprite;
    image.color = color;
    return image;
  }
  engine::Text& Label(GameObject* parent, const std::string& name, float x, float y, float w, float h,
                      const std::string& text, int size) {
    auto& label = Box(parent, name, x, y, w, h).AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = size;
    return label;
  }
  // Counts as two objects: the picture that carries the button, and a label of the same size
  // placed at the picture's own origin.
  GameObject& ButtonWithLabel(GameObject* parent, const std::string& name, float x, float y, float w, float h,
                              const std::string& text) {
    GameObject& o = Picture(parent, name, x, y, w, h, &button_).gameObject();
    o.AddComponent<engine::Button>();
    Label(&o, name + "_text", 0, 0, w, h, text, 44);
    return o;
  }

  void Build() {
    GameObject& root = Box(nullptr, "Root", 0, 0, 1080, 1920);
    Picture(&root, "bg", 0, 0, 1080, 1920, &background_);

    // The menu bar: a panel, three counters with icons, three buttons.
    GameObject& menu = Picture(&root, "menu", 0, 1720, 1080, 200, &panel_).gameObject();
    // Steps of 350 put the icons at x = 30, 380 and 730; the last label ends at 840 + 200 = 1040,
    // inside the 1080 wide bar.
    for (int i = 0; i < 3; ++i) {
      Picture(&menu, "icon_" + std::to_string(i), 30 + 350.0f * i, 50, 100, 100, &icon_);
      Label(&menu, "count_" + std::to_string(i), 140 + 350.0f * i, 50, 200, 100,
            "<color=#FFD700>" + std::to_string(12345 * (i + 1)) + "</color>", 48);
    }

    // The slots panel: frame, three reels, nine cards, spin button, labels.
    GameObject& slots = Picture(&root, "slots", 40, 300, 1000, 1300, &panel_).gameObject();
    for (int r = 0; r < 3; ++r) {
      GameObject& frame =
          Picture(&slots, "reel_" + std::to_string(r), 60 + 300.0f * r, 500, 280, 700, &panel_, {0.8f, 0.8f, 0.9f, 1})
              .gameObject();
      engine::Image& strip = Picture(&frame, "strip", 20, 20, 240, 660, &strip_);
      // The three reels get the offsets 0.37, 0.58 and 0.79, so each shows the strip at a
      // different scroll position.
      strip.material().SetTextureOffset("_MainTex", {0, 0.37f + 0.21f * r});
    }
    // Column is i % 3 and row is i / 3 in whole numbers: card 5 lands in column 2, row 1, at x =
    // 680, y = 740. The alpha of 0.8 makes the cards translucent.
    for (int i = 0; i < 9; ++i)
      Picture(&slots, "img_Cards_" + std::to_string(i), 80 + 300.0f * (i % 3), 520 + 220.0f * (i / 3), 120, 120, &icon_,
              {1, 1, 1, 0.8f});
    ButtonWithLabel(&slots, "btn_Spin", 300, 80, 400, 160, "SPIN <size=30>x10</size>");
    // Ten rows of four fill the gap between the spin button, which ends at 240, and the reels,
    // which begin at 500: label 39 sits at y = 250 + 24 * 9 = 466 and ends at 490.
    for (int i = 0; i < 40; ++i)
      Label(&slots, "label_" + std::to_string(i), 40 + 240.0f * (i % 4), 250 + 24.0f * (i / 4), 220, 24,
            "Prize " + std::to_string(i * 50), 20);

    // A scratch card with a quarter of its cover brushed away.
    GameObject& card = Box(&root, "scratch", 140, 40, 800, 240);
    for (int i = 0; i < 6; ++i) Picture(&card, "prize_" + std::to_string(i), 20 + 130.0f * i, 40, 110, 160, &icon_);
    engine::Image& cover = Picture(&card, "cover", 0, 0, 800, 240, nullptr, {0.6f, 0.6f, 0.65f, 1});
    // The scratch layer sits on the cover's own object, and the cover's material takes it as its
    // mask; the stroke then goes into that same layer.
    auto& layer = cover.gameObject().AddComponent<engine::ScratchLayer>();
    cover.material().SetMaskLayer(&layer);
    layer.BrushStroke({200, 100}, {600, 200}, 70);

    // Filler widgets the size of the remaining panels (hidden ones cost nothing).
    GameObject& hidden = Box(&root, "hidden_panels", 0, 0, 1080, 1920);
    for (int i = 0; i < 120; ++i) Picture(&hidden, "h_" + std::to_string(i), 10.0f * i, 0, 200, 200, &panel_);
    // Switched off only after it is filled. Its 120 pictures stay in the objects counter, so that
    // figure is larger than the number of objects shown.
    hidden.SetActive(false);

    // Two pops over dimmed overlays.
    for (int p = 0; p < 2; ++p) {
      GameObject& pop = Box(&root, "pop_" + std::to_string(p), 0, 0, 1080, 1920);
      // The second pop gets a group alpha of 0.85, so its whole content is drawn as if still
      // fading in.
      pop.AddComponent<engine::CanvasGroup>().alpha = p == 0 ? 1.0f : 0.85f;
      Picture(&pop, "dim", 0, 0, 1080, 1920, nullptr, {0, 0, 0, 0.6f});
      GameObject& window = Picture(&pop, "window", 90, 360, 900, 1200, &panel_).gameObject();
      if (p == 1) {
        // The pivot moves to the middle so that the window shrinks around its centre. The position
        // must then name that centre: 90 + 900 / 2 = 540 and 360 + 1200 / 2 = 960. At scale 0.9
        // the window measures 810 x 1080.
        window.transform().SetPivot({0.5f, 0.5f});
        window.transform().SetAnchoredPosition({540, 960});
        window.transform().SetLocalScale({0.9f, 0.9f, 1});
      }
      Label(&window, "title", 0, 1060, 900, 120, "<size=64>Congratulations</size>\nYou won", 44);
      // Pictures, labels and buttons take turns by i % 3 while the columns go by i % 4, so the
      // kinds shift from row to row. The last row ends at 260 + 78 * 9 + 70 = 1032, below the
      // title at 1060.
      for (int i = 0; i < 40; ++i) {
        float x = 60 + 200.0f * (i % 4), y = 260 + 78.0f * (i / 4);
        if (i % 3 == 0)
          Picture(&window, "w_" + std::to_string(i), x, y, 160, 70, &icon_);
        else if (i % 3 == 1)
          Label(&window, "w_" + std::to_string(i), x, y, 160, 70, std::to_string(1000 + i * 7) + ".50", 36);
        else
          ButtonWithLabel(&window, "w_" + std::to_string(i), x, y, 160, 70, "Get");
      }
      ButtonWithLabel(&window, "btn_Claim", 250, 80, 400, 150, "Claim");
      if (p == 1) {
        engine::Image& wheel = Picture(&window, "wheel", 250, 300, 400, 400, &wheel_);
        wheel.transform().SetPivot({0.5f, 0.5f});
        // Puts the wheel's pivot at the middle of the 900 x 1200 window, so that the rotation
        // turns it about that point.
        wheel.transform().SetAnchoredPosition({450, 600});
        wheel.transform().SetLocalRotation(33);
      }
    }

    // Celebration bursts at both sides.
    for (int s = 0; s < 2; ++s) {
      auto& ps =
          Box(&root, "ps_" + std::to_string(s), 120 + 840.0f * s, 960, 0, 0).AddComponent<engine::ParticleSystem>();
      ps.duration = 5;
      ps.Play();
    }
  }

  // Must be declared before scope_, which the constructor initialises from world_.Enter(). Members
  // are destroyed in reverse order, so the scope also ends while the world still exists.
  engine::World world_;
  engine::ContextScope scope_;
  engine::Sprite background_, icon_, strip_, wheel_, panel_, button_;
  int objects_ = 0;
};

void BM_SoftwareFrame1080x1920(benchmark::State& state) {
  std::filesystem::path assets =
      std::filesystem::temp_directory_path() / ("tandory_bench_render_" + std::to_string(getpid()));
  std::filesystem::create_directories(assets);
  {
    // The inner block ends the scene, the renderer and the drawer before the assets folder is
    // deleted.
    RenderScene scene(assets);
    engine::SoftwareRenderer renderer;
    engine::SceneDrawer drawer(renderer);
    drawer.Draw(scene.world());  // pictures and text load once, as in a running game
    for (auto _ : state) drawer.Draw(scene.world());
    state.counters["objects"] = scene.objects();
    state.counters["quads"] = drawer.stats().quads;
    state.counters["texts"] = drawer.stats().texts;
    std::string error;
    // Saving happens after the timed loop, so it adds nothing to the frame time. An unset variable
    // skips it; a failed save marks the benchmark as an error.
    if (const char* png = std::getenv("BENCH_RENDER_PNG"); png && !renderer.SavePng(png, error))
      state.SkipWithError(error.c_str());
  }
  std::filesystem::remove_all(assets);
}
// Only aggregates of the three repetitions, such as mean and median, are reported, not the single
// runs.
BENCHMARK(BM_SoftwareFrame1080x1920)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
