#pragma once

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/backend/SceneDrawer.h"
#include "engine/backend/sdl/SoftwareRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/Image.h"

namespace engine {
// Colours in failure messages.
inline std::ostream& operator<<(std::ostream& out, const Color& c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
}  // namespace engine

namespace rendertest {

// Channels within about 3/255 of each other.
inline bool Near(engine::Color a, engine::Color b, float tolerance = 0.013f) {
  return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kGreen{0, 1, 0, 1};
constexpr engine::Color kBlue{0, 0, 1, 1};

// A headless world with one empty scene on a small screen, drawn by the
// software renderer. Boxes are placed by their bottom-left corner relative to
// the parent's bottom-left; points are canvas pixels, y up.
class RenderFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 200;
  static constexpr int kHeight = 300;

  RenderFixture() : scope_(world_.Enter()), drawer_(renderer_) {
    world_.log().SetEcho(false);
    world_.screen().Resize(kWidth, kHeight);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    assets_ = std::filesystem::path(::testing::TempDir()) /
              ("engine_render_" + std::string(info->test_suite_name()) + "_" + info->name());
    std::filesystem::remove_all(assets_);
    std::filesystem::create_directories(assets_);
    world_.resources().SetRoot(assets_);
    world_.scenes().Register(0, "Test", [](engine::Scene&) {});
    world_.LoadSceneNow(0);
  }
  ~RenderFixture() override { std::filesystem::remove_all(assets_); }

  engine::GameObject& Box(engine::GameObject* parent, std::string name, float x, float y, float w, float h) {
    engine::GameObject& o =
        parent ? parent->CreateChild(std::move(name)) : world_.activeScene()->CreateRoot(std::move(name));
    o.transform().PlaceAt({x, y, w, h});
    return o;
  }
  engine::Image& ImageBox(engine::GameObject* parent, std::string name, float x, float y, float w, float h,
                          engine::Color color) {
    auto& image = Box(parent, std::move(name), x, y, w, h).AddComponent<engine::Image>();
    image.color = color;
    return image;
  }

  // Writes a PNG of w x h pixels into the assets folder, painted by `paint(x, row)` (rows from the top).
  void WritePicture(const std::string& file, int w, int h, const std::function<engine::Color(int, int)>& paint) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    for (int row = 0; row < h; ++row) {
      for (int x = 0; x < w; ++x) {
        engine::Color c = paint(x, row);
        Uint8* p = static_cast<Uint8*>(s->pixels) + row * s->pitch + x * 4;
        p[0] = static_cast<Uint8>(c.r * 255), p[1] = static_cast<Uint8>(c.g * 255);
        p[2] = static_cast<Uint8>(c.b * 255), p[3] = static_cast<Uint8>(c.a * 255);
      }
    }
    ASSERT_EQ(IMG_SavePNG(s, (assets_ / file).string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
  }

  const engine::Renderer::Frame& Draw() {
    drawer_.Draw(world_);
    frame_ = renderer_.ReadPixels();
    return frame_;
  }
  // The colour at a canvas point of the last frame.
  engine::Color At(int x, int y) const { return frame_.At(x, kHeight - 1 - y); }
  // How many pixels of the last frame are near the colour.
  int CountNear(engine::Color c, float tolerance = 0.1f) const {
    int n = 0;
    for (int row = 0; row < frame_.height; ++row)
      for (int x = 0; x < frame_.width; ++x) n += Near(frame_.At(x, row), c, tolerance);
    return n;
  }

  engine::World world_;
  engine::ContextScope scope_;
  engine::SoftwareRenderer renderer_;
  engine::SceneDrawer drawer_;
  engine::Renderer::Frame frame_;
  std::filesystem::path assets_;
};

}  // namespace rendertest
