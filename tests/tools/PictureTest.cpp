#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/tools/PictureProbe.h"
#include "tools/art/GameArt.h"
#include "tools/art/RecipeReader.h"
#include "tools/art/ReelLayout.h"
#include "tools/art/SpriteRecipe.h"

namespace art {
// Failure messages and test lists name the reel set, not its bytes.
void PrintTo(ReelSet set, std::ostream* os) { *os << (set == ReelSet::Slots ? "Slots" : "DiceSlots"); }
}  // namespace art

namespace {

art::Surface RenderReel(art::ReelSet set, int width, int height) {
  art::Recipe r;
  r.art = art::Art::ReelStrip;
  r.reel = set;
  return art::Render(r, width, height);
}

// A run of rows, cyclic over the strip's height: rows first .. first + length - 1 (mod height).
struct Band {
  int first, length;
  double Middle(int height) const { return std::fmod(first + (length - 1) / 2.0, height); }
  bool Holds(int row, int height) const { return ((row - first) % height + height) % height < length; }
};

// The symbols' outlines are the only ink on a strip; every run of rows that
// carries ink is one symbol (a symbol's parts, such as a coin and its amount,
// may leave a hairline of fewer than `join` rows between them). The strip
// repeats, so a run may cross its seam.
std::vector<Band> InkBands(cairo_surface_t* s, int join) {
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  std::vector<bool> ink(h, false);
  for (int y = 0; y < h; ++y)
    for (int x = w / 8; x < w - w / 8 && !ink[y]; ++x) {
      Pixel p = PixelAt(s, x, y);
      ink[y] = p.a > 0.9 && Luminance(p) < 0.3;
    }
  int start = 0;
  while (start < h && ink[start]) ++start;
  std::vector<Band> bands;
  if (start == h) return bands;
  // Walk one whole turn from a clear row, so no run is split by the walk's start.
  int clear = h;  // rows since the last ink
  for (int i = 0; i < h; ++i) {
    int y = (start + i) % h;
    if (!ink[y]) {
      ++clear;
    } else if (clear < join && !bands.empty()) {
      bands.back().length += clear + 1;
      clear = 0;
    } else {
      bands.push_back({y, 1});
      clear = 0;
    }
  }
  return bands;
}

double CyclicDistance(double a, double b, double period) {
  double d = std::fmod(std::fabs(a - b), period);
  return std::min(d, period - d);
}

}  // namespace

class ReelStripTest : public ::testing::TestWithParam<art::ReelSet> {};

// The reel window shows the strip from the stop offset up; each symbol must be
// whole and centred where the window's middle falls for its offset, also the
// one that straddles the strip's seam.
TEST_P(ReelStripTest, EverySymbolIsCentredAtItsStopOffset) {
  const auto& symbols = art::ReelSymbols(GetParam());
  const int cell = 160, width = 160, height = cell * static_cast<int>(symbols.size());
  art::Surface strip = RenderReel(GetParam(), width, height);
  std::vector<Band> bands = InkBands(strip.get(), cell / 16);
  ASSERT_EQ(bands.size(), symbols.size()) << "one separate run of ink per symbol";
  for (const auto& symbol : symbols) {
    SCOPED_TRACE(symbol.name);
    double centre = art::ReelCentreFromTop(symbol.offsetY) * height;
    const Band* hit = nullptr;
    for (const auto& b : bands)
      if (b.Holds(static_cast<int>(std::lround(centre)) % height, height)) hit = &b;
    ASSERT_NE(hit, nullptr) << "no symbol under the window's middle at row " << centre;
    EXPECT_LT(CyclicDistance(hit->Middle(height), centre, height), cell * 0.12);
    EXPECT_GT(hit->length, cell / 3) << "the symbol is cut short";
  }
}

INSTANTIATE_TEST_SUITE_P(BothMachines, ReelStripTest, ::testing::Values(art::ReelSet::Slots, art::ReelSet::DiceSlots),
                         [](const auto& info) { return info.param == art::ReelSet::Slots ? "Slots" : "DiceSlots"; });

TEST(ReelLayout, WindowMiddleFallsHalfAStripAboveTheOffset) {
  // Offset 0.94 (three sevens on entry) samples 0.44 from the bottom: 0.56 from the top.
  EXPECT_NEAR(art::ReelCentreFromTop(0.94), 0.56, 1e-9);
  EXPECT_NEAR(art::ReelCentreFromTop(0.065), 0.435, 1e-9);
  // The running reels' offsets grow without wrapping: whole repeats change nothing.
  EXPECT_NEAR(art::ReelCentreFromTop(3.94), art::ReelCentreFromTop(0.94), 1e-9);
}

// Sector k of the wheel faces the pointer at the angle the game turns to for
// it only if the sectors are centred at k * 30 degrees.
TEST(WheelDisc, TwelveSectorsCentredEveryThirtyDegrees) {
  const int size = 400;
  art::Recipe r;
  r.art = art::Art::WheelDisc;
  art::Surface wheel = art::Render(r, size, size);
  const double c = size / 2.0, radius = size * 0.28;
  auto at = [&](double degrees) {
    double a = degrees * art::kPi / 180.0;
    return PixelAt(wheel.get(), static_cast<int>(std::lround(c + radius * std::cos(a))),
                   static_cast<int>(std::lround(c + radius * std::sin(a))));
  };
  for (int k = 0; k < art::kWheelSectors; ++k) {
    SCOPED_TRACE("sector " + std::to_string(k));
    Pixel middle = at(30.0 * k);
    EXPECT_LT(Distance(middle, at(30.0 * k - 11)), 0.005) << "one colour across the sector";
    EXPECT_LT(Distance(middle, at(30.0 * k + 11)), 0.005) << "one colour across the sector";
    EXPECT_GT(Distance(middle, at(30.0 * (k + 1))), 0.05) << "neighbouring sectors differ";
  }
}

// Counts the separate red spots on a die face.
int CountPips(cairo_surface_t* s) {
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  std::vector<int> seen(w * h, 0);
  auto red = [&](int x, int y) {
    Pixel p = PixelAt(s, x, y);
    return p.a > 0.5 && p.r > 0.75 && p.g < 0.45 && p.b < 0.5;
  };
  int spots = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (seen[y * w + x] || !red(x, y)) continue;
      ++spots;
      std::vector<std::pair<int, int>> stack{{x, y}};
      seen[y * w + x] = 1;
      while (!stack.empty()) {
        auto [px, py] = stack.back();
        stack.pop_back();
        for (auto [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
          int nx = px + dx, ny = py + dy;
          if (nx < 0 || ny < 0 || nx >= w || ny >= h || seen[ny * w + nx] || !red(nx, ny)) continue;
          seen[ny * w + nx] = 1;
          stack.push_back({nx, ny});
        }
      }
    }
  return spots;
}

// The recipe of a sprite that declares `declaration` as its drawing.
art::Recipe Declared(const std::string& declaration) {
  const nlohmann::json draw = nlohmann::json::parse(declaration);
  engine::JsonProblems problems;
  std::optional<art::Recipe> r = art::ReadRecipe(engine::JsonField(draw, "$", problems));
  EXPECT_TRUE(r) << declaration << ": " << (problems.empty() ? "" : problems.front().ToString());
  return r.value_or(art::Recipe{});
}

TEST(DieFace, AFaceDeclaredWithNPipsShowsN) {
  for (int pips = 1; pips <= 6; ++pips) {
    art::Recipe r = Declared(R"({"art": "DieFace", "pips": )" + std::to_string(pips) + "}");
    art::Surface face = art::Render(r, 120, 120);
    EXPECT_EQ(CountPips(face.get()), pips) << "pips " << pips;
  }
}

// A card is read by matching its charms: the ten must not look alike.
TEST(ScratchCharms, TheTenSymbolsAreTenDifferentPictures) {
  const int size = 64;
  std::vector<art::Surface> charms;
  for (int i = 0; i < 10; ++i)
    charms.push_back(art::Render(Declared(R"({"art": "Charm", "charm": )" + std::to_string(i) + R"(, "target": true})"),
                                 size, size));
  for (int i = 0; i < 10; ++i)
    for (int j = i + 1; j < 10; ++j) {
      double sum = 0;
      for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) sum += Distance(PixelAt(charms[i].get(), x, y), PixelAt(charms[j].get(), x, y));
      EXPECT_GT(sum / (size * size), 0.01) << "charms " << i << " and " << j << " look the same";
    }
}

// The tips toast and other panels carry words anywhere on their face; a shine
// that ends in a band draws a line through them. Down the face's middle the
// brightness may only change gently from row to row.
TEST(Panel, TheShineFadesOutWithoutAnEdgeAcrossTheFace) {
  art::Recipe r;
  r.art = art::Art::Panel;
  r.tone = art::palette::kNight;
  const int w = 880, h = 170;
  art::Surface panel = art::Render(r, w, h);
  const int margin = 24;  // clear of the rounded rim and its outline
  double steepest = 0;
  int at = 0;
  for (int y = margin; y + 1 < h - margin; ++y) {
    const double step =
        std::fabs(Luminance(PixelAt(panel.get(), w / 2, y + 1)) - Luminance(PixelAt(panel.get(), w / 2, y)));
    if (step > steepest) steepest = step, at = y;
  }
  EXPECT_LT(steepest, 0.02) << "a step in brightness at row " << at;
}
