#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/PerTestDir.h"

namespace {

struct Finished {
  int exitCode = -1;
  std::vector<std::string> lines;
};

// Runs the binary with stdout captured line by line and stderr dropped.
Finished RunTandory(const std::string& args) {
  Finished run;
  std::string command = std::string("'") + TANDORY_BINARY + "' " + args + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::string line;
  for (int c; (c = std::fgetc(pipe)) != EOF;) {
    if (c != '\n') {
      line.push_back(static_cast<char>(c));
      continue;
    }
    run.lines.push_back(line);
    line.clear();
  }
  int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

bool HasPngSignature(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  char head[8] = {};
  in.read(head, 8);
  return in && std::string(head, 8) == "\x89PNG\r\n\x1a\n";
}

// What a picture holds: its size, its pixels (RGBA rows from the top) and how
// many different colours a coarse grid of samples finds.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  size_t sampledColours = 0;
};

Picture Read(const std::filesystem::path& file) {
  Picture picture;
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  if (!loaded) return picture;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return picture;
  picture.width = rgba->w;
  picture.height = rgba->h;
  std::set<uint32_t> colours;
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; y += 16)
    for (int x = 0; x < rgba->w; x += 16)
      colours.insert(
          *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4));
  picture.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(picture.rgba.data() + static_cast<size_t>(y) * rgba->w * 4,
                static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch, static_cast<size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  picture.sampledColours = colours.size();
  return picture;
}

// A gallery name that ends in "-WIDTHxHEIGHT" was drawn on a screen of that size; the others on the default one.
std::pair<int, int> ExpectedSize(const std::filesystem::path& file) {
  const std::string stem = file.stem().string();
  int width = 0, height = 0;
  const size_t dash = stem.rfind('-');
  if (dash != std::string::npos && std::sscanf(stem.c_str() + dash + 1, "%dx%d", &width, &height) == 2)
    return {width, height};
  return {1080, 1920};
}

// The picture shrunk to `width` x `height` by averaging whole blocks of pixels
// (its size must be a multiple of the new one); RGB only.
std::vector<double> Shrunk(const Picture& picture, int width, int height) {
  std::vector<double> out(static_cast<size_t>(width) * height * 3, 0.0);
  if (picture.width % width != 0 || picture.height % height != 0) return {};
  const int bx = picture.width / width, by = picture.height / height;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      for (int c = 0; c < 3; ++c)
        out[(static_cast<size_t>(y / by) * width + x / bx) * 3 + c] +=
            picture.rgba[(static_cast<size_t>(y) * picture.width + x) * 4 + c] / static_cast<double>(bx * by);
  return out;
}

// The mean absolute difference per channel, 0 to 255.
double MeanDifference(const std::vector<double>& a, const std::vector<double>& b) {
  if (a.empty() || a.size() != b.size()) return 255.0;
  double sum = 0;
  for (size_t i = 0; i < a.size(); ++i) sum += std::fabs(a[i] - b[i]);
  return sum / static_cast<double>(a.size());
}

TEST(ScreenshotEndToEnd, EveryScreenIsAFullSizePictureWithSomethingOnIt) {
  const std::filesystem::path dir = PerTestDir("screenshots");
  std::filesystem::remove_all(dir);
  Finished run = RunTandory("screenshot --out '" + dir.string() + "'");
  ASSERT_EQ(run.exitCode, 0);

  // The gallery's first screens and its ad overlay, in order, one line each.
  const std::vector<std::string> expectedFirst = {"01-host-menu-outside.png", "02-menu-inside.png"};
  ASSERT_GE(run.lines.size(), expectedFirst.size() + 1);
  for (size_t i = 0; i < expectedFirst.size(); ++i)
    EXPECT_EQ(std::filesystem::path(run.lines[i]).filename().string(), expectedFirst[i]);
  bool overlay = false;
  std::set<std::string> names;
  for (const std::string& line : run.lines) {
    SCOPED_TRACE(line);
    const std::filesystem::path file(line);
    EXPECT_EQ(file.parent_path(), dir);
    EXPECT_TRUE(names.insert(file.filename().string()).second) << "written twice";
    overlay = overlay || file.filename() == "08-rewarded-video.png";
    ASSERT_TRUE(HasPngSignature(file));
    Picture picture = Read(file);
    const auto [width, height] = ExpectedSize(file);
    EXPECT_EQ(picture.width, width);
    EXPECT_EQ(picture.height, height);
    // A screen of one flat colour (or a clear colour with a line or two) is a screen that drew nothing.
    EXPECT_GE(picture.sampledColours, 8u);
  }
  EXPECT_TRUE(overlay);
  // Nothing but the listed files.
  size_t onDisk = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) onDisk += entry.is_regular_file();
  EXPECT_EQ(onDisk, run.lines.size());
}

// A smaller phone of the same shape shows the same screen, only scaled: the
// two pictures agree once both are shrunk to one size.
TEST(ScreenshotEndToEnd, ASmallerPhoneShowsTheSameScreenScaled) {
  const std::filesystem::path dir = PerTestDir("screenshots-sizes");
  std::filesystem::remove_all(dir);
  Finished run = RunTandory("screenshot --out '" + dir.string() + "'");
  ASSERT_EQ(run.exitCode, 0);
  struct Pair {
    const char* design;
    const char* small;
  };
  for (const Pair& pair : {Pair{"01-host-menu-outside", "25-host-menu-outside-720x1280"},
                           Pair{"03-pop-reward", "26-pop-reward-720x1280"}}) {
    SCOPED_TRACE(pair.small);
    const Picture design = Read(dir / (std::string(pair.design) + ".png"));
    const Picture small = Read(dir / (std::string(pair.small) + ".png"));
    ASSERT_EQ(small.width, 720);
    const double difference = MeanDifference(Shrunk(design, 360, 640), Shrunk(small, 360, 640));
    EXPECT_LT(difference, 4.0) << "mean difference per channel";
  }
}

}  // namespace
