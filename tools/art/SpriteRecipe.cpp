#include "tools/art/SpriteRecipe.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <vector>

#include "tools/art/Backgrounds.h"
#include "tools/art/GameArt.h"
#include "tools/art/Guides.h"
#include "tools/art/Match3Art.h"
#include "tools/art/Widgets.h"

namespace art {

using namespace palette;

std::string_view ArtName(Art art) {
  switch (art) {
    case Art::Panel:
      return "Panel";
    case Art::Background:
      return "Background";
    case Art::Card:
      return "Card";
    case Art::Frame:
      return "Frame";
    case Art::Ribbon:
      return "Ribbon";
    case Art::Bar:
      return "Bar";
    case Art::Field:
      return "Field";
    case Art::Button:
      return "Button";
    case Art::RoundButton:
      return "RoundButton";
    case Art::GameTab:
      return "GameTab";
    case Art::Tip:
      return "Tip";
    case Art::Badge:
      return "Badge";
    case Art::Dot:
      return "Dot";
    case Art::Rays:
      return "Rays";
    case Art::StarRow:
      return "StarRow";
    case Art::Link:
      return "Link";
    case Art::TextLabel:
      return "TextLabel";
    case Art::BulbFrame:
      return "BulbFrame";
    case Art::Toggle:
      return "Toggle";
    case Art::ScratchCover:
      return "ScratchCover";
    case Art::ArrowDown:
      return "ArrowDown";
    case Art::Progress:
      return "Progress";
    case Art::Icon:
      return "Icon";
    case Art::GuideBubble:
      return "GuideBubble";
    case Art::GuideIcon:
      return "GuideIcon";
    case Art::Charm:
      return "Charm";
    case Art::ReelStrip:
      return "ReelStrip";
    case Art::WheelDisc:
      return "WheelDisc";
    case Art::WheelRim:
      return "WheelRim";
    case Art::WheelPointer:
      return "WheelPointer";
    case Art::WheelHub:
      return "WheelHub";
    case Art::DieFace:
      return "DieFace";
    case Art::Brick:
      return "Brick";
    case Art::Pawn:
      return "Pawn";
    case Art::Gem:
      return "Gem";
    case Art::SelectionRing:
      return "SelectionRing";
    case Art::Checker:
      return "Checker";
    case Art::BoardFrame:
      return "BoardFrame";
  }
  return "?";
}

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Case-blind "contains any of these words".
bool Has(std::string_view text, std::initializer_list<std::string_view> words) {
  std::string t = Lower(text);
  for (auto w : words)
    if (t.find(Lower(w)) != std::string::npos) return true;
  return false;
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
bool EndsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

bool AllDigits(std::string_view s) {
  return !s.empty() &&
         std::all_of(s.begin(), s.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

int TrailingNumber(std::string_view s) {
  size_t i = s.size();
  while (i > 0 && std::isdigit(static_cast<unsigned char>(s[i - 1]))) --i;
  return i < s.size() ? std::atoi(std::string(s.substr(i)).c_str()) : 0;
}

// "TD_Sprite_Menu_GuidDollar" -> group "Menu", element "GuidDollar";
// "TD_Sprites_Dice3" -> group "", element "Dice3"; "button_green_wide" -> group "",
// element "button_green_wide".
struct NameParts {
  std::string group, element;
};

NameParts Split(std::string_view sprite) {
  // Only the layer's own names carry a group; any other name is all element.
  if (!StartsWith(sprite, "TD_")) return {"", std::string(sprite)};
  for (std::string_view prefix : {"TD_Sprites_", "TD_Sprite_", "TD_"}) {
    if (StartsWith(sprite, prefix)) {
      sprite.remove_prefix(prefix.size());
      break;
    }
  }
  size_t cut = sprite.find('_');
  if (cut == std::string_view::npos || cut + 1 >= sprite.size()) return {"", std::string(sprite)};
  return {std::string(sprite.substr(0, cut)), std::string(sprite.substr(cut + 1))};
}

// The prize or glyph a word names, if any.
std::optional<Icon> IconFor(std::string_view word, std::string_view group) {
  if (Has(word, {"RedDiamond"})) return Icon::RedDiamond;
  if (Has(word, {"StarCoin", "Amazon"})) return Icon::StarCoin;
  if (Has(word, {"Diamond", "Gem"})) return Icon::Diamond;
  if (Has(word, {"CashB", "CashIconB", "Dollar"})) return Icon::Dollar;
  if (Has(word, {"Cash", "Money"})) return Icon::CashStack;
  if (Has(word, {"OneGold"})) return Icon::Coin;
  if (Has(word, {"Gold", "Coin"})) {
    if (Has(word, {"Pile", "Stack"})) return Icon::Coins;
    return group == "Menu" || Has(word, {"Icon"}) ? Icon::Coin : Icon::Coins;
  }
  if (Has(word, {"Cherry"})) return Icon::Cherry;
  if (Has(word, {"Orange"})) return Icon::Orange;
  if (Has(word, {"Watermalen", "Watermelon"})) return Icon::Watermelon;
  if (Has(word, {"SSS", "777", "Seven"}) || word == "7") return Icon::Seven;
  if (Has(word, {"WheelTicket"})) return Icon::WheelTicket;
  if (Has(word, {"Scratch", "Ticket"})) return Icon::ScratchTicket;
  if (Has(word, {"Gift", "Box"})) return Icon::Gift;
  if (Has(word, {"Energy", "Life"})) return Icon::Energy;
  if (Has(word, {"Dice"})) return Icon::Die;
  if (Has(word, {"SlotsA"})) return Icon::SlotMachineLit;
  if (Has(word, {"Slot"})) return Icon::SlotMachine;
  if (Has(word, {"Wheel"})) return Icon::Wheel;
  if (Has(word, {"Lock"})) return Icon::Lock;
  if (Has(word, {"Setting", "Gear"})) return Icon::Gear;
  if (Has(word, {"Time", "Clock"})) return Icon::Clock;
  if (Has(word, {"Hand"})) return Icon::Hand;
  if (Has(word, {"Star"})) return Icon::Star;
  if (Has(word, {"Sparkle", "Shine"})) return Icon::Sparkle;
  return std::nullopt;
}

// A colour named as a whole word of a lower-case name ("button_green_wide").
std::optional<Tone> ToneWord(std::string_view sprite) {
  static const std::pair<std::string_view, Tone> words[] = {
      {"red", kRed},   {"orange", kOrange}, {"yellow", kGold},   {"gold", kGold},   {"green", kGreen}, {"blue", kBlue},
      {"cyan", kCyan}, {"purple", kPurple}, {"violet", kPurple}, {"pink", kPink},   {"teal", kTeal},   {"grey", kGrey},
      {"gray", kGrey}, {"silver", kSilver}, {"dark", kNight},    {"wooden", kWood}, {"wood", kWood},
  };
  size_t start = 0;
  while (start <= sprite.size()) {
    size_t end = sprite.find('_', start);
    std::string_view word = sprite.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    for (const auto& [name, tone] : words)
      if (word == name) return tone;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return std::nullopt;
}

GemShape ShapeWord(std::string_view sprite) {
  if (Has(sprite, {"square"})) return GemShape::Square;
  if (Has(sprite, {"star"})) return GemShape::Star;
  if (Has(sprite, {"triangle"})) return GemShape::Triangle;
  if (Has(sprite, {"diamond"})) return GemShape::Diamond;
  if (Has(sprite, {"hexagon"})) return GemShape::Hexagon;
  return GemShape::Circle;
}

// Names a colour in so many words: that colour wins over the kind's own.
Recipe Tinted(Recipe r, std::string_view sprite) {
  switch (r.art) {
    case Art::Panel:
    case Art::Card:
    case Art::Button:
    case Art::Badge:
    case Art::Tip:
    case Art::Ribbon:
      if (auto tone = ToneWord(sprite)) r.tone = *tone;
      break;
    default:
      break;
  }
  return r;
}

Tone GuideTone(std::string_view suffix) {
  if (suffix == "B") return kBlue;
  if (suffix == "G") return kGreen;
  if (suffix == "O") return kOrange;
  if (suffix == "R") return kRed;
  return kPurple;
}

// The board bricks of the dice game, by the word after "Dice".
std::optional<Recipe> BrickRecipe(std::string_view element) {
  if (!StartsWith(element, "Dice") && !Has(element, {"Brick"})) return std::nullopt;
  std::string_view kind = StartsWith(element, "Dice") ? element.substr(4) : element;
  Recipe r;
  r.art = Art::Brick;
  r.flag = true;
  if (kind == "Cash")
    r.tone = kCash, r.icon = Icon::CashStack;
  else if (kind == "Gold")
    r.tone = kGold, r.icon = Icon::Coins;
  else if (kind == "Slots")
    r.tone = kRed, r.icon = Icon::SlotMachine;
  else if (kind == "Scratch")
    r.tone = kOrange, r.icon = Icon::ScratchTicket;
  else if (kind == "Amazon" || kind == "StarCoin")
    r.tone = kPurple, r.icon = Icon::StarCoin;
  else if (kind == "Empty")
    r.tone = kTeal, r.flag = false;
  else if (Has(kind, {"Old", "Passed", "Used"}))
    r.tone = kGrey, r.flag = false;
  else if (Has(kind, {"Brick"}))
    r.tone = kTeal, r.flag = false;
  else
    return std::nullopt;
  return r;
}

Recipe Make(Art art) {
  Recipe r;
  r.art = art;
  return r;
}

Recipe MakeIcon(Icon icon) {
  Recipe r = Make(Art::Icon);
  r.icon = icon;
  return r;
}

Recipe MakeTone(Art art, const Tone& tone) {
  Recipe r = Make(art);
  r.tone = tone;
  return r;
}

}  // namespace

namespace {

Recipe ClassifyByWords(std::string_view atlas, std::string_view sprite) {
  const NameParts parts = Split(sprite);
  const std::string& g = parts.group;
  const std::string& e = parts.element;
  const bool slotsContext = g == "Slots" || g == "DiceSlots" || Has(atlas, {"Slots"});

  // Full-screen backdrops.
  if ((g == "GamePanel" && StartsWith(e, "BG")) || e == "Background" ||
      (StartsWith(e, "BG") && AllDigits(e.substr(2)))) {
    Recipe r = Make(Art::Background);
    r.number = TrailingNumber(e);
    return r;
  }
  // The host game's board: "gem_2_yellow_star", "gem_selection_ring_glow", ...
  if (StartsWith(e, "gem_")) {
    if (Has(e, {"ring", "selection"})) return Make(Art::SelectionRing);
    Recipe r = MakeTone(Art::Gem, ToneWord(sprite).value_or(kPurple));
    r.number = static_cast<int>(ShapeWord(e));
    return r;
  }
  if (Has(e, {"checker", "grid"})) return Make(Art::Checker);
  if (Has(sprite, {"board"}) && Has(sprite, {"frame"})) return Make(Art::BoardFrame);
  // Guides: "Guid_B" bubbles, "GuidDown" arrow, "GuidDollar" icons.
  if (StartsWith(e, "Guid_")) return MakeTone(Art::GuideBubble, GuideTone(e.substr(5)));
  if (StartsWith(e, "Guid")) {
    std::string_view rest = std::string_view(e).substr(4);
    if (Has(rest, {"Down", "Arrow"})) return MakeTone(Art::ArrowDown, kGold);
    if (Has(rest, {"Hand"})) return MakeIcon(Icon::Hand);
    Recipe r = Make(Art::GuideIcon);
    r.icon = IconFor(rest, g).value_or(Icon::Star);
    return r;
  }
  if (Has(e, {"Reel", "Strip"})) {
    Recipe r = Make(Art::ReelStrip);
    r.reel = Has(sprite, {"DiceSlots"}) || Has(atlas, {"DiceSlots"}) ? ReelSet::DiceSlots : ReelSet::Slots;
    return r;
  }
  // Scratch-card charms: "T3" is a target symbol, "N3" a normal one.
  if ((g == "Scratch" || Has(atlas, {"Scratch"})) && e.size() >= 2 && (e[0] == 'T' || e[0] == 'N') &&
      AllDigits(std::string_view(e).substr(1))) {
    Recipe r = Make(Art::Charm);
    r.number = TrailingNumber(e);
    r.flag = e[0] == 'T';
    return r;
  }
  // Die faces "Dice0".."Dice5" show one to six pips.
  if (StartsWith(e, "Dice") && AllDigits(std::string_view(e).substr(4))) {
    Recipe r = Make(Art::DieFace);
    r.number = std::clamp(TrailingNumber(e) + 1, 1, 6);
    return r;
  }
  if (auto brick = BrickRecipe(e)) return *brick;
  // "ScratchOn" / "WheelOff": the menu's game tabs; other on / off pairs are switches.
  for (std::string_view suffix : {"On", "Off"}) {
    if (EndsWith(e, suffix) && e.size() > suffix.size()) {
      std::string_view base = std::string_view(e).substr(0, e.size() - suffix.size());
      bool on = suffix == "On";
      if (Has(base, {"Scratch", "Dice", "Slots", "Wheel"})) {
        Recipe r = Make(Art::GameTab);
        r.icon = IconFor(base, g).value_or(Icon::Star);
        if (r.icon == Icon::SlotMachineLit) r.icon = Icon::SlotMachine;
        r.flag = on;
        return r;
      }
      Recipe r = Make(Art::Toggle);
      r.flag = on;
      return r;
    }
  }
  // The slot machines' blinking frame lights; any other light is a burst of rays.
  if (slotsContext && StartsWith(e, "Light")) {
    Recipe r = Make(Art::BulbFrame);
    r.number = EndsWith(e, "B") ? 1 : 0;
    return r;
  }
  if (Has(e, {"Light", "Ray", "Burst", "Glow"})) return Make(Art::Rays);
  // The spin button's picture labels.
  if (slotsContext) {
    auto label = [](std::string text, bool video) {
      Recipe r = Make(Art::TextLabel);
      r.text = std::move(text);
      r.flag = video;
      return r;
    };
    if (e == "Spin") return label("SPIN", false);
    if (e == "AdSpin") return label("SPIN", true);
    if (e == "Speedup") return label("UNLOCK", true);
    if (e == "Again") return label("AGAIN", true);
  }
  // Wheel parts.
  if (Has(e, {"Pointer", "Needle"})) return Make(Art::WheelPointer);
  if (Has(e, {"Hub", "MidHandle"})) return Make(Art::WheelHub);
  const bool wheelish = Has(e, {"Wheel"}) || g == "Wheel";
  if (wheelish && Has(e, {"Frame", "Rim", "Ring"})) return Make(Art::WheelRim);
  if (wheelish && (Has(e, {"Base", "Disc", "Disk", "Plate", "Sector", "Turntable"}) || e == "Wheel"))
    return Make(Art::WheelDisc);
  if (Has(e, {"Pawn", "Player", "Chess"})) return Make(Art::Pawn);
  // Small controls.
  if (Has(e, {"AdIcon", "Video"})) return MakeIcon(Icon::Video);
  if (Has(e, {"Giveup", "Nothanks", "Link"})) return Make(Art::Link);
  if (Has(e, {"Close"})) {
    Recipe r = MakeTone(Art::RoundButton, kRed);
    r.icon = Icon::Cross;
    return r;
  }
  if (Has(e, {"Back", "Return"})) {
    Recipe r = MakeTone(Art::RoundButton, kBlue);
    r.icon = Icon::Back;
    return r;
  }
  if (Has(e, {"Setting"})) {
    Recipe r = MakeTone(Art::RoundButton, kPurple);
    r.icon = Icon::Gear;
    return r;
  }
  if (Has(e, {"RedPoint", "Dot"})) return Make(Art::Dot);
  if (Has(e, {"Tips", "Tip"})) return MakeTone(Art::Tip, kGreen);
  if (Has(e, {"Badge"})) return MakeTone(Art::Badge, kRed);
  if (Has(e, {"Redeem"})) return MakeTone(Art::Badge, kOrange);
  if (Has(e, {"Stars"})) {
    Recipe r = Make(Art::StarRow);
    r.number = 5;
    return r;
  }
  if (Has(e, {"Ribbon", "Title"})) return MakeTone(Art::Ribbon, kRed);
  if (e == "No" || Has(e, {"Later", "Cancel"})) return MakeTone(Art::Button, kBlue);
  if (e == "Yes" || Has(e, {"Button", "Btn"})) return MakeTone(Art::Button, kGreen);
  if (EndsWith(e, "Bar")) {
    if (Has(e, {"Top"})) {
      Recipe r = Make(Art::Bar);
      r.flag = true;
      return r;
    }
    if (Has(e, {"Bottom"})) return Make(Art::Bar);
    return MakeTone(Art::Progress, kGold);
  }
  if (Has(e, {"Progress", "Slider", "Fill"})) return MakeTone(Art::Progress, kGold);
  if (EndsWith(e, "BG") || Has(e, {"Field", "Counter"})) return Make(Art::Field);
  if (Has(e, {"Card", "Panel", "Board", "Window", "Popup"})) return MakeTone(Art::Card, kNight);
  if (Has(e, {"Frame"})) return Make(Art::Frame);
  if (Has(e, {"Mask", "Cover"})) return Make(Art::ScratchCover);
  if (auto icon = IconFor(e, g)) return MakeIcon(*icon);
  // An icon of something unnamed still reads as a prize.
  if (Has(e, {"Icon"})) return MakeIcon(Icon::Star);
  return Make(Art::Panel);
}

}  // namespace

Recipe Classify(std::string_view atlas, std::string_view sprite) {
  return Tinted(ClassifyByWords(atlas, sprite), sprite);
}

void PaintRecipe(cairo_t* cr, const Recipe& r, double width, double height) {
  const Box box{0, 0, width, height};
  switch (r.art) {
    case Art::Panel:
      return DrawPanel(cr, box, r.tone);
    case Art::Background:
      return DrawBackground(cr, box, r.number);
    case Art::Card:
      return DrawCard(cr, box, r.tone);
    case Art::Frame:
      return DrawFrame(cr, box);
    case Art::Ribbon:
      return DrawRibbon(cr, box, r.tone);
    case Art::Bar:
      return DrawBar(cr, box, r.flag);
    case Art::Field:
      return DrawField(cr, box);
    case Art::Button:
      return DrawButton(cr, box, r.tone);
    case Art::RoundButton:
      return DrawRoundButton(cr, box, r.tone, r.icon);
    case Art::GameTab:
      return DrawGameTab(cr, box, r.icon, r.flag);
    case Art::Tip:
      return DrawTip(cr, box, r.tone);
    case Art::Badge:
      return DrawBadge(cr, box, r.tone);
    case Art::Dot:
      return DrawDot(cr, box);
    case Art::Rays:
      return DrawRays(cr, box);
    case Art::StarRow:
      return DrawStarRow(cr, box, r.number);
    case Art::Link:
      return DrawLink(cr, box);
    case Art::TextLabel:
      return DrawTextLabel(cr, box, r.text, r.flag);
    case Art::BulbFrame:
      return DrawBulbFrame(cr, box, r.number);
    case Art::Toggle:
      return DrawToggle(cr, box, r.flag);
    case Art::ScratchCover:
      return DrawScratchCover(cr, box);
    case Art::ArrowDown:
      return DrawArrowDown(cr, box, r.tone);
    case Art::Progress:
      return DrawProgress(cr, box, r.tone);
    case Art::Icon:
      return DrawIcon(cr, r.icon, box.Inset(box.side() * 0.02));
    case Art::GuideBubble:
      return DrawGuideBubble(cr, box, r.tone);
    case Art::GuideIcon:
      return DrawGuideIcon(cr, box, r.icon);
    case Art::Charm: {
      // Target charms sit on a warm glowing tile, normal ones on a plain one.
      DrawBrick(cr, box, r.flag ? kGold : kSilver, Icon::Star, false);
      Box s = box.Square();
      DrawCharm(cr, r.number, s.Inset(s.w * 0.2, s.w * 0.18));
      return;
    }
    case Art::ReelStrip:
      return DrawReelStrip(cr, box, r.reel);
    case Art::WheelDisc:
      return DrawWheelDisc(cr, box);
    case Art::WheelRim:
      return DrawWheelRim(cr, box);
    case Art::WheelPointer:
      return DrawWheelPointer(cr, box);
    case Art::WheelHub:
      return DrawWheelHub(cr, box);
    case Art::DieFace:
      return DrawDieFace(cr, box, r.number);
    case Art::Brick:
      return DrawBrick(cr, box, r.tone, r.icon, r.flag);
    case Art::Pawn:
      return DrawPawn(cr, box);
    case Art::Gem:
      return DrawGem(cr, box.Inset(box.side() * 0.04), static_cast<GemShape>(r.number), r.tone);
    case Art::SelectionRing:
      return DrawSelectionRing(cr, box);
    case Art::Checker: {
      // A board of 100-pixel cells, as the host game lays it out.
      int cells = static_cast<int>(std::lround(width / 100.0));
      return DrawChecker(cr, box, std::max(2, cells));
    }
    case Art::BoardFrame:
      return DrawBoardFrame(cr, box);
  }
}

Surface Render(const Recipe& recipe, int width, int height) {
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, width), std::max(1, height)));
  cairo_t* cr = cairo_create(surface.get());
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
  PaintRecipe(cr, recipe, std::max(1, width), std::max(1, height));
  cairo_destroy(cr);
  cairo_surface_flush(surface.get());
  return surface;
}

}  // namespace art
