// Draws every sprite that the layer's atlases name:
//   make_art SOURCE_ASSETS OUT_ASSETS
// Reads the atlas descriptions under SOURCE_ASSETS, draws each sprite with
// cairo into OUT_ASSETS/<folder>/<Atlas>/<sprite>.png and writes the atlas
// descriptions beside them naming those pictures. Each sprite's drawing is
// declared beside its name ("draw"); a sprite without one fails the run.
// Nothing is read but the descriptions, so the same sources always give the
// same pictures.

#include <cstdio>
#include <filesystem>

#include "tools/art/AtlasArt.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_art SOURCE_ASSETS OUT_ASSETS\n");
    return 2;
  }
  art::AtlasArt artist(argv[1], argv[2]);
  bool ok = true;
  for (const char* folder : {"TD_SpriteAltas", "TD_GamePanel_BG"}) ok = artist.DrawFolder(folder) && ok;
  for (const auto& e : artist.errors()) std::fprintf(stderr, "make_art: %s\n", e.c_str());
  std::printf("make_art: drew %d sprites of %d atlases\n", artist.spriteCount(), artist.atlasCount());
  return ok ? 0 : 1;
}
