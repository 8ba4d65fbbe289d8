#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

#include "embed/LayerFixture.h"
#include "support/PerTestDir.h"

namespace {

// Runs a shell command with its output in `log`; true when it exited 0.
bool Shell(const std::string& command, const std::filesystem::path& log) {
  return std::system((command + " > " + log.string() + " 2>&1").c_str()) == 0;
}

std::string Read(const std::filesystem::path& file) {
  std::ostringstream text;
  text << std::ifstream(file).rdbuf();
  return text.str();
}

engine::Renderer::Frame LoadPng(const std::filesystem::path& file) {
  engine::Renderer::Frame frame;
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) return frame;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return frame;
  frame.width = rgba->w, frame.height = rgba->h;
  frame.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(&frame.rgba[static_cast<size_t>(y) * rgba->w * 4],
                static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch, static_cast<size_t>(rgba->w) * 4);
  SDL_FreeSurface(rgba);
  return frame;
}

bool SamePixel(const engine::Renderer::Frame& a, const engine::Renderer::Frame& b, size_t pixel, int tolerance) {
  for (size_t c = 0; c < 3; ++c)
    if (std::abs(a.rgba[pixel * 4 + c] - b.rgba[pixel * 4 + c]) > tolerance) return false;
  return true;
}

}  // namespace

class EmbedSdlExampleTest : public LayerFixture {};

// The example host is built from the installed package alone, runs its own
// loop on SDL's offscreen driver, and shows the layer over a screen of its own:
// where the layer paints opaquely (its menu bar, the start-up pop's wheel and
// buttons) the example shows what the layer shows in our own renderer; elsewhere
// the example's own screen shows through.
TEST_F(EmbedSdlExampleTest, BuiltFromTheInstallItShowsTheLayerOverItsOwnScreen) {
  const std::filesystem::path prefix = PerTestDir("prefix");
  const std::filesystem::path build = PerTestDir("example-build");
  const std::filesystem::path shot = build / "shot.png";
  const std::string cmake = std::string("\"") + TANDORY_CMAKE + "\"";
  ASSERT_TRUE(Shell(cmake + " --install " + TANDORY_BUILD_DIR + " --prefix " + prefix.string(), build / "install.log"))
      << Read(build / "install.log");
  for (const char* file :
       {"lib/cmake/Tandory/TandoryConfig.cmake", "lib/cmake/Tandory/TandoryConfigVersion.cmake",
        "lib/pkgconfig/tandory.pc", "include/tandory/Layer.h", "share/tandory/assets/TD_AudioClips/TD_AC_Button.wav",
        "share/tandory/assets/scenes/Game.json"})
    EXPECT_TRUE(std::filesystem::exists(prefix / file)) << file;
  ASSERT_TRUE(Shell(cmake + " -S " + TANDORY_EXAMPLE_DIR + " -B " + build.string() +
                        " -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=" + TANDORY_CXX +
                        " -DCMAKE_PREFIX_PATH=" + prefix.string(),
                    build / "configure.log"))
      << Read(build / "configure.log");
  ASSERT_TRUE(Shell(cmake + " --build " + build.string() + " -j 2", build / "build.log")) << Read(build / "build.log");
  // The leak checker is off for the window's run, as for the binary's: the system's graphics libraries keep what they
  // load.
  ASSERT_TRUE(Shell("ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen " + (build / "embed_sdl").string() +
                        " --frames 300 --seed 7 --clock " + kClockStart + " --offline --screenshot " + shot.string(),
                    build / "run.log"))
      << Read(build / "run.log");
  EXPECT_NE(Read(build / "run.log").find("Tandory 1.0.0 over a 540x960 screen"), std::string::npos);

  // tandory.pc alone builds the same game.
  const std::string pc = "PKG_CONFIG_PATH=" + (prefix / "lib" / "pkgconfig").string() + " pkg-config";
  const std::string example_dir = TANDORY_EXAMPLE_DIR;
  ASSERT_TRUE(Shell(std::string(TANDORY_CXX) + " -o " + (build / "embed_sdl_pc").string() + " " + example_dir +
                        "/main.cpp " + example_dir + "/SdlLayerRenderer.cpp " + example_dir +
                        "/PlainGame.cpp -DEMBED_SDL_ASSETS=\"\\\"$(" + pc + " --variable=assetsdir tandory)\\\"\" $(" +
                        pc + " --cflags --libs tandory sdl2 SDL2_ttf SDL2_image)",
                    build / "pc.log"))
      << Read(build / "pc.log");
  ASSERT_TRUE(Shell("ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen " + (build / "embed_sdl_pc").string() +
                        " --frames 10 --offline",
                    build / "pc-run.log"))
      << Read(build / "pc-run.log");

  const engine::Renderer::Frame example = LoadPng(shot);
  ASSERT_EQ(example.width, kScreenWidth);
  ASSERT_EQ(example.height, kScreenHeight);

  // The same layer after the same 300 frames, drawn by our own renderer over two clear colours:
  // a pixel the same over both is one the layer paints opaquely.
  std::string error;
  std::unique_ptr<tandory::Layer> layer = tandory::Layer::Create(Options(), error);
  ASSERT_TRUE(layer) << error;
  for (int i = 0; i < 300; ++i) layer->Update(kDt);
  engine::SoftwareRenderer surface;
  embed::EngineRenderer renderer(surface, kScreenWidth, kScreenHeight);
  renderer.clear = {1, 0, 1, 1};
  layer->Draw(renderer);
  const engine::Renderer::Frame overMagenta = surface.ReadPixels();
  renderer.clear = {0, 1, 0, 1};
  layer->Draw(renderer);
  const engine::Renderer::Frame overGreen = surface.ReadPixels();

  // Where the layer lets some of what lies under it through, the two pictures say how much
  // (magenta and green differ by all of a channel) and what the layer adds; from them the
  // example's picture tells what its own screen was there, which is mostly its background.
  const size_t pixels = static_cast<size_t>(kScreenWidth) * kScreenHeight;
  const int background[3] = {31, 92, 107};  // the example's kBackground, in bytes
  size_t opaque = 0, opaqueAlike = 0, through = 0, throughBackground = 0;
  std::set<int> colours;
  for (size_t p = 0; p < pixels; ++p) {
    const uint8_t* e = &example.rgba[p * 4];
    colours.insert((e[0] >> 4) << 8 | (e[1] >> 4) << 4 | e[2] >> 4);
    const uint8_t* m = &overMagenta.rgba[p * 4];
    const uint8_t* g = &overGreen.rgba[p * 4];
    if (SamePixel(overMagenta, overGreen, p, 0)) {
      ++opaque;
      opaqueAlike += SamePixel(example, overMagenta, p, kChannelTolerance);
      continue;
    }
    const float passes = (m[0] - g[0]) / 255.0f;  // how much of what lies under the layer shows
    if (passes < 0.2f) continue;
    ++through;
    bool isBackground = true;
    for (int c = 0; c < 3; ++c) {
      const float added = g[c] - passes * (c == 1 ? 255.0f : 0.0f);  // what the layer adds over green
      const float under = (e[c] - added) / passes;
      isBackground = isBackground && std::abs(under - background[c]) <= kChannelTolerance;
    }
    throughBackground += isBackground;
  }
  EXPECT_GT(colours.size(), 32u) << "the picture is blank";
  ASSERT_GT(opaque, pixels / 10) << "the layer paints next to nothing opaquely";
  EXPECT_GT(static_cast<double>(opaqueAlike) / opaque, 0.95) << "the example does not show the layer's menu and pop";
  ASSERT_GT(through, pixels / 10);
  EXPECT_GT(static_cast<double>(throughBackground) / through, 0.5) << "the example's own screen does not show through";
}
