/*
 * Checks how a JSON drawing declaration becomes an `art::Recipe`, and how it is turned down when
 * it is faulty. The tests pass declaration text to `Read`, which parses it, runs `art::ReadRecipe`
 * and joins the reported problems into one string. One test walks a table of good declarations and
 * compares the parameters each row gives, one feeds in the icon names taken from the enum itself,
 * and one compares the error text of bad declarations. Since `Read` also checks that a recipe is
 * present exactly when no problem was reported, that rule is tested with each declaration.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/json/JsonField.h"
#include "tools/art/Match3Art.h"
#include "tools/art/RecipeReader.h"

using art::Art;
using art::Icon;
using art::Tone;
namespace palette = art::palette;

namespace {

// The recipe a declaration reads as; `error` holds every problem, "; " between them.
std::optional<art::Recipe> Read(const std::string& declaration, std::string& error) {
  // Parsing throws on malformed JSON, so a declaration in these tables must be valid JSON even
  // where it is a faulty drawing.
  const nlohmann::json draw = nlohmann::json::parse(declaration);
  engine::JsonProblems problems;
  // The path given here is the root of the reported paths: a bad "tone" comes back at
  // `$.draw.tone`, which is why the expected messages start with `$.draw`.
  std::optional<art::Recipe> recipe = art::ReadRecipe(engine::JsonField(draw, "$.draw", problems));
  error.clear();
  for (const engine::JsonProblem& problem : problems) error += (error.empty() ? "" : "; ") + problem.ToString();
  // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
  // function that returns one.
  EXPECT_EQ(recipe.has_value(), problems.empty()) << error;
  return recipe;
}

// A declaration and the recipe it must read as; a parameter left out is not checked.
struct Case {
  const char* declaration;
  Art art;
  // The table fills these members by position, with `{}` for one that is skipped, so a new member
  // belongs at the end; put in the middle, it would shift the values of the rows.
  std::optional<Icon> icon = std::nullopt;
  // Several parameters land here: backdrop, stars, phase, charm, pips and, as the enum's integer
  // value, a gem's shape.
  std::optional<int> number = std::nullopt;
  // Stands for "on", "top", "target" or "video", depending on the kind of art.
  std::optional<bool> flag = std::nullopt;
  std::optional<Tone> tone = std::nullopt;
  // A null pointer plays the part that `nullopt` plays for the other members.
  const char* text = nullptr;
  std::optional<art::ReelSet> reel = std::nullopt;
};

// Gives the failure trace the recipe in one line. The tone is left out, so a wrong tone shows only
// as a failed `SameTone`.
std::string Describe(const art::Recipe& r) {
  return std::string(Name(r.art)) + " icon " + std::string(Name(r.icon)) + " number " + std::to_string(r.number) +
         " flag " + std::to_string(r.flag) + " text '" + r.text + "' reel " + std::string(Name(r.reel));
}

// Compares the channels exactly, without a tolerance: a tone read by name must carry the very
// values of the palette entry, not something computed close to them.
bool SameTone(const Tone& a, const Tone& b) {
  auto same = [](art::Rgb x, art::Rgb y) { return x.r == y.r && x.g == y.g && x.b == y.b; };
  return same(a.light, b.light) && same(a.mid, b.mid) && same(a.dark, b.dark);
}

// A row lists only what its declaration sets. The row for charm 3 with "target" true, for
// instance, expects number 3 and flag true and leaves icon, tone, text and reel unchecked.
const Case kCases[] = {
    // Prizes and glyphs.
    {R"({"art": "Icon", "icon": "Coins"})", Art::Icon, Icon::Coins},
    {R"({"art": "Icon", "icon": "SlotMachineLit"})", Art::Icon, Icon::SlotMachineLit},
    {R"({"art": "Icon", "icon": "Video"})", Art::Icon, Icon::Video},
    {R"({"art": "GuideIcon", "icon": "Seven"})", Art::GuideIcon, Icon::Seven},
    // Widgets in a tone of the palette.
    {R"({"art": "Card", "tone": "Night"})", Art::Card, {}, {}, {}, palette::kNight},
    {R"({"art": "Button", "tone": "Grey"})", Art::Button, {}, {}, {}, palette::kGrey},
    {R"({"art": "Button", "tone": "Green"})", Art::Button, {}, {}, {}, palette::kGreen},
    {R"({"art": "Tip", "tone": "Green"})", Art::Tip, {}, {}, {}, palette::kGreen},
    {R"({"art": "Badge", "tone": "Orange"})", Art::Badge, {}, {}, {}, palette::kOrange},
    {R"({"art": "Ribbon", "tone": "Red"})", Art::Ribbon, {}, {}, {}, palette::kRed},
    {R"({"art": "Panel", "tone": "Paper"})", Art::Panel, {}, {}, {}, palette::kPaper},
    {R"({"art": "Progress", "tone": "Gold"})", Art::Progress, {}, {}, {}, palette::kGold},
    {R"({"art": "ArrowDown", "tone": "Gold"})", Art::ArrowDown, {}, {}, {}, palette::kGold},
    {R"({"art": "GuideBubble", "tone": "Blue"})", Art::GuideBubble, {}, {}, {}, palette::kBlue},
    {R"({"art": "RoundButton", "tone": "Blue", "icon": "Back"})", Art::RoundButton, Icon::Back, {}, {}, palette::kBlue},
    // Switches and tabs on and off, the menu's two bars.
    {R"({"art": "GameTab", "icon": "SlotMachine", "on": true})", Art::GameTab, Icon::SlotMachine, {}, true},
    {R"({"art": "GameTab", "icon": "Wheel", "on": false})", Art::GameTab, Icon::Wheel, {}, false},
    {R"({"art": "Toggle", "on": true})", Art::Toggle, {}, {}, true},
    {R"({"art": "Bar", "top": true})", Art::Bar, {}, {}, true},
    {R"({"art": "Bar", "top": false})", Art::Bar, {}, {}, false},
    // Numbered pictures.
    {R"({"art": "Background", "backdrop": 2})", Art::Background, {}, 2},
    {R"({"art": "StarRow", "stars": 5})", Art::StarRow, {}, 5},
    {R"({"art": "BulbFrame", "phase": 1})", Art::BulbFrame, {}, 1},
    {R"({"art": "Charm", "charm": 3, "target": true})", Art::Charm, {}, 3, true},
    {R"({"art": "Charm", "charm": 9, "target": false})", Art::Charm, {}, 9, false},
    {R"({"art": "DieFace", "pips": 6})", Art::DieFace, {}, 6},
    {R"({"art": "DieFace", "pips": 3.0})", Art::DieFace, {}, 3},  // a whole number, as every reader takes it
    // The games' own pieces.
    {R"({"art": "TextLabel", "text": "SPIN", "video": true})", Art::TextLabel, {}, {}, true, {}, "SPIN"},
    {R"({"art": "ReelStrip", "reel": "DiceSlots"})", Art::ReelStrip, {}, {}, {}, {}, nullptr, art::ReelSet::DiceSlots},
    {R"({"art": "ReelStrip", "reel": "Slots"})", Art::ReelStrip, {}, {}, {}, {}, nullptr, art::ReelSet::Slots},
    {R"({"art": "Brick", "tone": "Purple", "icon": "StarCoin"})", Art::Brick, Icon::StarCoin, {}, {}, palette::kPurple},
    {R"({"art": "PlainBrick", "tone": "Teal"})", Art::PlainBrick, {}, {}, {}, palette::kTeal},
    {R"({"art": "WheelRim"})", Art::WheelRim},
    {R"({"art": "Rays"})", Art::Rays},
    // The host game's pieces.
    {R"({"art": "Gem", "tone": "Blue", "shape": "Diamond"})",
     Art::Gem,
     {},
     static_cast<int>(art::GemShape::Diamond),
     {},
     palette::kBlue},
    {R"({"art": "SelectionRing"})", Art::SelectionRing},
    {R"({"art": "BoardFrame"})", Art::BoardFrame},
};

}  // namespace

// Compares only the members a row gives, so a default the reader leaves in some other member goes
// unnoticed here.
TEST(RecipeReader, DeclarationsReadAsTheirPicture) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.declaration);
    std::string error;
    std::optional<art::Recipe> r = Read(c.declaration, error);
    // ASSERT ends the test at the first declaration that is refused, because the lines below
    // dereference `r`.
    ASSERT_TRUE(r) << error;
    SCOPED_TRACE("read as " + Describe(*r));
    EXPECT_EQ(r->art, c.art);
    if (c.icon) {
      EXPECT_EQ(r->icon, *c.icon);
    }
    if (c.number) {
      EXPECT_EQ(r->number, *c.number);
    }
    // Asks whether the row gives a flag, not whether the flag is true, so the rows that expect
    // `false` are checked too.
    if (c.flag) {
      EXPECT_EQ(r->flag, *c.flag);
    }
    if (c.tone) {
      EXPECT_TRUE(SameTone(r->tone, *c.tone));
    }
    if (c.text) {
      EXPECT_EQ(r->text, c.text);
    }
    if (c.reel) {
      EXPECT_EQ(r->reel, *c.reel);
    }
  }
}

// Each name a declaration may use is the identifier of what it names.
TEST(RecipeReader, EveryIconAndToneIsNamedByItsIdentifier) {
  // The names come from the enum, so an icon added to it is covered without a change here. Each
  // name must survive the round trip from text to `Icon` and back.
  for (std::string_view name : Tandory::EnumNameList<Icon>()) {
    std::string error;
    auto r = Read(R"({"art": "Icon", "icon": ")" + std::string(name) + "\"}", error);
    ASSERT_TRUE(r) << name << ": " << error;
    EXPECT_EQ(Name(r->icon), name);
  }
  // The loop takes its input and its expected names from the same list. These two lines tie
  // literal spellings to enumerators independently of that list.
  EXPECT_EQ(Tandory::ParseEnum<Icon>("Watermelon"), Icon::Watermelon);
  EXPECT_EQ(Tandory::ParseEnum<Icon>("Sparkle"), Icon::Sparkle);
  struct NamedTone {
    const char* name;
    Tone tone;
  };
  // The tones are a hand-picked sample of four, paired with the palette constants they must equal;
  // the table above covers further ones.
  for (auto [name, tone] : {NamedTone{"Gold", palette::kGold}, NamedTone{"Night", palette::kNight},
                            NamedTone{"Wood", palette::kWood}, NamedTone{"Paper", palette::kPaper}}) {
    std::string error;
    auto r = Read(R"({"art": "Panel", "tone": ")" + std::string(name) + "\"}", error);
    ASSERT_TRUE(r) << name << ": " << error;
    EXPECT_TRUE(SameTone(r->tone, tone)) << name;
  }
}

// A declaration that does not say exactly how to draw is refused, never
// filled in from a default: the message says what is wrong and what would do.
TEST(RecipeReader, AFaultyDeclarationIsRefusedWithItsReason) {
  struct Refused {
    const char* declaration;
    const char* message;  // the whole message, or its start when `whole` is false
    // False for messages that run on into a list of names: only the start is compared, so the rest
    // of the list may change without breaking the test.
    bool whole = true;
  };
  // The numeric rows sit outside the allowed ranges, such as 7 pips for 1 to 6 or backdrop -1 for
  // 0 to 3, and 2.5 pips fails where the good table accepts 3.0. The last row also fixes the order
  // of several problems: the parameter that Charm does not take comes first, then "charm" and
  // "target", although "tone" is written last.
  const Refused cases[] = {
      {R"("Card")", R"($.draw: must be an object, found a string)"},
      {R"({"tone": "Night"})", R"($.draw: names no "art"; the kinds are Panel, Background, Card, )", false},
      {R"({"art": "Icn", "icon": "Coin"})", R"($.draw.art: unknown art kind "Icn"; did you mean "Icon"?)"},
      {R"({"art": "card", "tone": "Night"})", R"($.draw.art: unknown art kind "card"; did you mean "Card"?)"},
      {R"({"art": 3})", R"($.draw.art: must name an art kind, found 3)"},
      {R"({"art": "Card"})", R"($.draw: drawing Card needs "tone"; it takes "tone")"},
      {R"({"art": "GameTab", "icon": "Die"})", R"($.draw: drawing GameTab needs "on"; it takes "icon", "on")"},
      {R"({"art": "Card", "tone": "Night", "icon": "Coin"})",
       R"($.draw.icon: drawing Card takes no "icon"; it takes "tone")"},
      {R"({"art": "Frame", "tone": "Gold"})", R"($.draw.tone: drawing Frame takes no "tone"; it takes no parameters)"},
      {R"({"art": "Card", "tone": "Grene"})", R"($.draw.tone: unknown tone "Grene"; did you mean "Green"?)"},
      {R"({"art": "Icon", "icon": "Watermelom"})",
       R"($.draw.icon: unknown icon "Watermelom"; did you mean "Watermelon"?)"},
      {R"({"art": "ReelStrip", "reel": "Dice"})", R"($.draw.reel: unknown reel set "Dice")", false},
      {R"({"art": "Gem", "tone": "Red", "shape": 2})", R"($.draw.shape: must name a gem shape, found 2)"},
      {R"({"art": "DieFace", "pips": 7})", R"($.draw.pips: must be a whole number from 1 to 6, found 7)"},
      {R"({"art": "DieFace", "pips": 2.5})", R"($.draw.pips: must be a whole number, found 2.5)"},
      {R"({"art": "Background", "backdrop": -1})", R"($.draw.backdrop: must be a whole number from 0 to 3, found -1)"},
      {R"({"art": "Toggle", "on": 1})", R"($.draw.on: must be true or false, found 1)"},
      {R"({"art": "TextLabel", "text": "", "video": false})",
       R"($.draw.text: must be the words to draw, found an empty string)"},
      // Every fault of one declaration, each at its own path.
      {R"({"art": "Charm", "charm": 12, "target": 1, "tone": "Gold"})",
       R"($.draw.tone: drawing Charm takes no "tone"; it takes "charm", "target"; )"
       R"($.draw.charm: must be a whole number from 0 to 9, found 12; $.draw.target: must be true or false, found 1)"},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.declaration);
    std::string error;
    std::optional<art::Recipe> r = Read(c.declaration, error);
    // EXPECT lets the message be compared even when a recipe was wrongly returned.
    EXPECT_FALSE(r);
    if (c.whole) {
      EXPECT_EQ(error, c.message);
    } else {
      // `substr` stops at the end of a shorter error, so a message that is too short fails the
      // comparison instead of throwing.
      EXPECT_EQ(error.substr(0, std::string(c.message).size()), c.message) << error;
    }
  }
}
