#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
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

// What a picture holds: its size and how many different colours a coarse grid of samples finds.
struct Picture {
  int width = 0;
  int height = 0;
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
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  picture.sampledColours = colours.size();
  return picture;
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
    EXPECT_EQ(picture.width, 1080);
    EXPECT_EQ(picture.height, 1920);
    // A screen of one flat colour (or a clear colour with a line or two) is a screen that drew nothing.
    EXPECT_GE(picture.sampledColours, 8u);
  }
  EXPECT_TRUE(overlay);
  // Nothing but the listed files.
  size_t onDisk = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) onDisk += entry.is_regular_file();
  EXPECT_EQ(onDisk, run.lines.size());
}

}  // namespace
