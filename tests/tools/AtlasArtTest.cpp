/*
 * Runs the sprite generator on small atlas descriptions written as JSON and checks the files and
 * error lines it leaves behind. Each test writes its atlases under the source folder, calls
 * DrawFolder on an AtlasArt that maps that folder to the output folder, then inspects the result
 * on disk. The first test also feeds the written JSON to the engine's own loader, so generator and
 * loader have to agree on the format. The fixture shares one root folder between source and
 * output, emptied before and removed after each test.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/gfx/SpriteAtlas.h"
#include "tools/art/AtlasArt.h"

namespace fs = std::filesystem;

// The generator run on a small source tree of its own in a temporary folder.
class AtlasArtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folders.
    root_ = fs::path(::testing::TempDir()) / ("atlas_art_" + std::to_string(::getpid()));
    // A run that was killed never reached TearDown, and its process id can come round again, so
    // leftovers are cleared first.
    fs::remove_all(root_);
    fs::create_directories(source() / "TD_SpriteAltas");
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path source() const { return root_ / "src"; }
  fs::path out() const { return root_ / "out"; }

  void WriteSource(const std::string& atlas, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // generator reads it. Opening truncates, so writing the same atlas again replaces it.
    std::ofstream(source() / "TD_SpriteAltas" / (atlas + ".json")) << text;
  }

  nlohmann::json ReadOut(const std::string& atlas) {
    std::ifstream in(out() / "TD_SpriteAltas" / (atlas + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, a missing or malformed file gives a discarded value instead of
    // throwing.
    return nlohmann::json::parse(text.str(), nullptr, false);
  }

  fs::path root_;
};

TEST_F(AtlasArtTest, WritesAPicturePerSpriteAndNamesItForTheLoader) {
  WriteSource("TD_Sheet", R"({"image": "TD_SpriteAltas/TD_Sheet.png", "sprites": [
      {"name": "TD_Sprite_Sheet_Gold", "size": [64, 48], "rect": [0, 0, 64, 48],
       "draw": {"art": "Icon", "icon": "Coin"}},
      {"name": "odd/name..", "size": [30.4, 20.6], "draw": {"art": "Frame"}}]})");
  art::AtlasArt artist(source(), out());
  ASSERT_TRUE(artist.DrawFolder("TD_SpriteAltas"));

  nlohmann::json written = ReadOut("TD_Sheet");
  std::string error;
  auto atlas = engine::SpriteAtlas::FromJson("TD_SpriteAltas/TD_Sheet", written, error);
  ASSERT_TRUE(atlas) << error;
  // The picture is named relative to the assets folder, and it is the sprite's
  // whole picture: the old region into a shared sheet no longer applies.
  const engine::Sprite* gold = atlas->GetSprite("TD_Sprite_Sheet_Gold");
  ASSERT_NE(gold, nullptr);
  EXPECT_EQ(gold->textureFile, "TD_SpriteAltas/TD_Sheet/TD_Sprite_Sheet_Gold.png");
  EXPECT_EQ(gold->region.width, 0);
  // A name that is no file name still gets a file inside the atlas folder.
  const engine::Sprite* odd = atlas->GetSprite("odd/name..");
  ASSERT_NE(odd, nullptr);
  // The slash and both dots each become an underscore, so "odd/name.." turns into "odd_name__" and
  // cannot open a subfolder.
  EXPECT_EQ(odd->textureFile, "TD_SpriteAltas/TD_Sheet/odd_name__.png");
  // How a sprite is drawn is no business of the loader's.
  for (const auto& sprite : written["sprites"]) EXPECT_FALSE(sprite.contains("draw")) << sprite.dump();

  struct Expect {
    const engine::Sprite* sprite;
    int w, h;
  };
  // Fractional sizes round to the nearest pixel: 30.4 by 20.6 gives a picture of 30 by 21.
  for (auto [sprite, w, h] : {Expect{gold, 64, 48}, Expect{odd, 30, 21}}) {
    // Cairo reports a failed read through the surface's status, not a null pointer, so the status
    // is checked and the surface is destroyed either way.
    cairo_surface_t* png = cairo_image_surface_create_from_png((out() / sprite->textureFile).string().c_str());
    EXPECT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS) << sprite->name;
    EXPECT_EQ(cairo_image_surface_get_width(png), w) << sprite->name;
    EXPECT_EQ(cairo_image_surface_get_height(png), h) << sprite->name;
    cairo_surface_destroy(png);
  }
}

TEST_F(AtlasArtTest, ABrokenAtlasIsReportedAndTheOthersAreStillDrawn) {
  // The text stops in the middle of an object, so it cannot be parsed as JSON.
  WriteSource("TD_Broken", R"({"sprites": [ {"name": )");
  WriteSource("TD_Good", R"({"sprites": [
      {"name": "TD_Sprite_Good_Star", "size": [40, 40], "draw": {"art": "Icon", "icon": "Star"}}]})");
  art::AtlasArt artist(source(), out());
  EXPECT_FALSE(artist.DrawFolder("TD_SpriteAltas"));
  // Fatal on a mismatch, because the next line indexes the first error.
  ASSERT_EQ(artist.errors().size(), 1u);
  EXPECT_NE(artist.errors()[0].find("TD_SpriteAltas/TD_Broken"), std::string::npos) << artist.errors()[0];
  EXPECT_TRUE(fs::is_regular_file(out() / "TD_SpriteAltas/TD_Good/TD_Sprite_Good_Star.png"));
}

TEST_F(AtlasArtTest, ASpriteTakenOutOfAnAtlasLosesItsPicture) {
  WriteSource("TD_Menu", R"({"sprites": [{"name": "TD_Sprite_Menu_A", "size": [10, 10], "draw": {"art": "Dot"}},
                                         {"name": "TD_Sprite_Menu_B", "size": [10, 10], "draw": {"art": "Dot"}}]})");
  ASSERT_TRUE(art::AtlasArt(source(), out()).DrawFolder("TD_SpriteAltas"));
  // The second run has a new AtlasArt, so B's picture has to be found from what lies on disk, not
  // from the first object's memory.
  WriteSource("TD_Menu", R"({"sprites": [{"name": "TD_Sprite_Menu_A", "size": [10, 10], "draw": {"art": "Dot"}}]})");
  ASSERT_TRUE(art::AtlasArt(source(), out()).DrawFolder("TD_SpriteAltas"));
  EXPECT_TRUE(fs::is_regular_file(out() / "TD_SpriteAltas/TD_Menu/TD_Sprite_Menu_A.png"));
  EXPECT_FALSE(fs::exists(out() / "TD_SpriteAltas/TD_Menu/TD_Sprite_Menu_B.png"));
}

// No sprite is drawn from a guess: one without a declared drawing, or with one
// that cannot be read, fails the run with a line naming its atlas and itself,
// and gets no picture, while its neighbours are still drawn.
TEST_F(AtlasArtTest, ASpriteWithoutADeclaredDrawingIsRefusedByName) {
  struct Refused {
    const char* entry;
    const char* message;
  };
  // Messages are compared whole, wording included. The third entry has two faults, a one-value
  // size and an unknown icon, which share one line joined by "; ". The last has no name, so its
  // line gives only the JSON path.
  const Refused cases[] = {
      {R"({"name": "TD_Sprite_Menu_Gold", "size": [10, 10]})",
       R"(TD_SpriteAltas/TD_Menu: sprite TD_Sprite_Menu_Gold: $.sprites[0]: declares no drawing; give it "draw": {"art": KIND, ...})"},
      {R"({"name": "TD_Sprite_Menu_Gold", "size": [10, 10], "draw": {"art": "Icon"}})",
       R"(TD_SpriteAltas/TD_Menu: sprite TD_Sprite_Menu_Gold: $.sprites[0].draw: drawing Icon needs "icon"; it takes "icon")"},
      {R"({"name": "TD_Sprite_Menu_Gold", "size": [10], "draw": {"art": "Icon", "icon": "Con"}})",
       R"(TD_SpriteAltas/TD_Menu: sprite TD_Sprite_Menu_Gold: $.sprites[0].size: must be [w, h], found 1 values; )"
       R"($.sprites[0].draw.icon: unknown icon "Con"; did you mean "Coin"?)"},
      {R"({"size": [10, 10], "draw": {"art": "Dot"}})", R"(TD_SpriteAltas/TD_Menu: $.sprites[0].name: missing key)"},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.entry);
    // The refused entry goes first, which is why the expected messages all say sprites[0]; the
    // valid Dot sprite follows it as the neighbour that must still be drawn.
    WriteSource("TD_Menu", std::string(R"({"sprites": [)") + c.entry +
                               R"(, {"name": "TD_Sprite_Menu_Dot", "size": [10, 10], "draw": {"art": "Dot"}}]})");
    art::AtlasArt artist(source(), out());
    EXPECT_FALSE(artist.DrawFolder("TD_SpriteAltas"));
    ASSERT_EQ(artist.errors().size(), 1u);
    EXPECT_EQ(artist.errors()[0], c.message);
    EXPECT_FALSE(fs::exists(out() / "TD_SpriteAltas/TD_Menu/TD_Sprite_Menu_Gold.png"));
    EXPECT_TRUE(fs::is_regular_file(out() / "TD_SpriteAltas/TD_Menu/TD_Sprite_Menu_Dot.png"));
  }
}
