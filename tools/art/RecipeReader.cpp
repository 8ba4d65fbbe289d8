/*
 * Turns the JSON that describes one sprite's drawing into a Recipe, driven by a table of
 * parameters per Art. ReadRecipe settles the art first, because ParamsOf needs it to say which
 * keys belong. It then refuses keys outside that list and passes each listed value to Fill, which
 * checks it by Kind and stores it in the Recipe. Faults are reported on the JSON fields
 * themselves, and a bad parameter does not stop the checks of the others, so one read can report
 * several.
 */
#include "tools/art/RecipeReader.h"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json/JsonObject.h"
#include "tools/art/Match3Art.h"

namespace art {

namespace {

enum class Kind { Tone, Icon, Number, Flag, Text, Reel, Shape };

// One row of the table. The key is a view, which holds because ParamsOf builds its rows from
// string literals; min and max are inclusive and read only for Kind::Number.
struct Param {
  std::string_view key;
  Kind kind;
  int min = 0, max = 0;  // the range of a number
};

// The parameters each kind of picture takes, every one of them required.
std::vector<Param> ParamsOf(Art art) {
  const Param tone{"tone", Kind::Tone}, icon{"icon", Kind::Icon}, on{"on", Kind::Flag};
  switch (art) {
    case Art::Panel:
    case Art::Card:
    case Art::Ribbon:
    case Art::Button:
    case Art::Tip:
    case Art::Badge:
    case Art::ArrowDown:
    case Art::Progress:
    case Art::GuideBubble:
    case Art::PlainBrick:
      return {tone};
    case Art::RoundButton:
    case Art::Brick:
      return {tone, icon};
    case Art::Icon:
    case Art::GuideIcon:
      return {icon};
    case Art::GameTab:
      return {icon, on};
    case Art::Toggle:
      return {on};
    case Art::Bar:
      return {{"top", Kind::Flag}};
    case Art::Background:
      return {{"backdrop", Kind::Number, 0, 3}};
    case Art::StarRow:
      return {{"stars", Kind::Number, 1, 10}};
    case Art::BulbFrame:
      return {{"phase", Kind::Number, 0, 1}};
    case Art::Charm:
      return {{"charm", Kind::Number, 0, 9}, {"target", Kind::Flag}};
    case Art::DieFace:
      return {{"pips", Kind::Number, 1, 6}};
    case Art::TextLabel:
      return {{"text", Kind::Text}, {"video", Kind::Flag}};
    case Art::Link:
      return {{"text", Kind::Text}};
    case Art::ReelStrip:
      return {{"reel", Kind::Reel}};
    case Art::Gem:
      return {tone, {"shape", Kind::Shape}};
    case Art::Frame:
    case Art::Field:
    case Art::Dot:
    case Art::Rays:
    case Art::ScratchCover:
    case Art::WheelDisc:
    case Art::WheelRim:
    case Art::WheelPointer:
    case Art::WheelHub:
    case Art::Pawn:
    case Art::SelectionRing:
    case Art::Checker:
    case Art::BoardFrame:
      return {};
  }
  // The switch has no default, so a compiler that warns about unhandled enumerators can point out
  // an Art added without a row. Such an Art would end here and accept no parameters.
  return {};
}

std::string Quoted(std::string_view key) { return "\"" + std::string(key) + "\""; }

// Ends the messages about a wrong or missing key. For Art::Gem it gives: it takes "tone", "shape".
std::string ParamList(const std::vector<Param>& params) {
  if (params.empty()) return "it takes no parameters";
  std::string out = "it takes";
  for (size_t i = 0; i < params.size(); ++i) out += (i ? ", " : " ") + Quoted(params[i].key);
  return out;
}

// The views point into the constant tone table, so they stay valid after the vector is gone.
std::vector<std::string_view> ToneNames() {
  std::vector<std::string_view> out;
  for (const auto& named : palette::kNamedTones) out.push_back(named.name);
  return out;
}

// The match is exact, case included: "Gold" is found, "gold" is not.
std::optional<Tone> ToneNamed(std::string_view name) {
  for (const auto& named : palette::kNamedTones)
    if (named.name == name) return named.tone;
  return std::nullopt;
}

// "A, B, C": every name of the enumeration, for messages that list the choices.
template <typename E>
std::string JoinedNames() {
  std::string out;
  for (std::string_view name : Tandory::EnumNameList<E>()) out += (out.empty() ? "" : ", ") + std::string(name);
  return out;
}

// A value named by one of `names` (a tone, an icon, ...); an unknown name is
// refused with the closest one as the hint.
template <typename T, typename Parse>
std::optional<T> ReadNamed(const engine::JsonField& value, std::string_view what, Parse parse,
                           const std::vector<std::string_view>& names) {
  if (!value.value().is_string()) {
    // Picks the article from the first letter, giving "an icon" but "a tone"; `what` must not be
    // empty, since front() is read.
    const bool vowel = std::string_view("aeiou").find(what.front()) != std::string_view::npos;
    value.Problem(std::string("must name ") + (vowel ? "an " : "a ") + std::string(what) + ", found " +
                  engine::JsonConvert::Describe(value.value()));
    return std::nullopt;
  }
  // get_ref throws on a value of another type, so the string check above has to come first.
  const std::string& name = value.value().get_ref<const std::string&>();
  std::optional<T> named = parse(name);
  if (!named) value.Problem(engine::JsonField::UnknownNameMessage(what, name, names));
  return named;
}

// The form for enumerations, where parser and name list both follow from E; tones are no
// enumeration and use the longer form.
template <typename E>
std::optional<E> ReadNamed(const engine::JsonField& value, std::string_view what) {
  return ReadNamed<E>(
      value, what, [](std::string_view name) { return Tandory::ParseEnum<E>(name); }, Tandory::EnumNameList<E>());
}

// Stores one value in the member its kind maps to. On false that member is left as it was.
bool Fill(Recipe& r, const Param& p, const engine::JsonField& value) {
  switch (p.kind) {
    case Kind::Tone: {
      std::optional<Tone> tone = ReadNamed<Tone>(value, "tone", ToneNamed, ToneNames());
      if (tone) r.tone = *tone;
      return tone.has_value();
    }
    case Kind::Icon: {
      std::optional<Icon> icon = ReadNamed<Icon>(value, "icon");
      if (icon) r.icon = *icon;
      return icon.has_value();
    }
    case Kind::Reel: {
      std::optional<ReelSet> reel = ReadNamed<ReelSet>(value, "reel set");
      if (reel) r.reel = *reel;
      return reel.has_value();
    }
    case Kind::Shape: {
      std::optional<GemShape> shape = ReadNamed<GemShape>(value, "gem shape");
      // The shape shares `number` with the numeric parameters, so Hexagon is stored as 5.
      if (shape) r.number = static_cast<int>(*shape);
      return shape.has_value();
    }
    case Kind::Number: {
      std::optional<int32_t> n = value.Int32();
      if (!n) return false;
      // Both ends are allowed: for the pips of a DieFace, 1 and 6 pass while 0 and 7 are refused.
      if (*n < p.min || *n > p.max) {
        value.Problem("must be a whole number from " + std::to_string(p.min) + " to " + std::to_string(p.max) +
                      ", found " + std::to_string(*n));
        return false;
      }
      r.number = *n;
      return true;
    }
    case Kind::Flag: {
      std::optional<bool> flag = value.Bool();
      if (flag) r.flag = *flag;
      return flag.has_value();
    }
    case Kind::Text: {
      std::optional<std::string> text = value.String();
      if (!text) return false;
      if (text->empty()) {
        value.Problem("must be the words to draw, found an empty string");
        return false;
      }
      r.text = std::move(*text);
      return true;
    }
  }
  return false;
}

}  // namespace

std::optional<Recipe> ReadRecipe(const engine::JsonField& draw) {
  engine::JsonObject object = draw.Object();
  if (!object.valid()) return std::nullopt;
  std::optional<engine::JsonField> art = object.Optional("art");
  // Without a known art there is no parameter list to check against, so this fault and an unknown
  // name end the read at once.
  if (!art) {
    draw.Problem("names no \"art\"; the kinds are " + JoinedNames<Art>());
    return std::nullopt;
  }
  std::optional<Art> kind = ReadNamed<Art>(*art, "art kind");
  if (!kind) return std::nullopt;
  Recipe recipe;
  recipe.art = *kind;

  const std::string drawing = "drawing " + std::string(Name(recipe.art));
  const std::vector<Param> params = ParamsOf(recipe.art);
  bool ok = true;
  for (const auto& item : draw.value().items()) {
    // "art" is let through by hand because ParamsOf never lists it.
    const std::string& key = item.key();
    if (key == "art" || std::any_of(params.begin(), params.end(), [&](const Param& p) { return p.key == key; }))
      continue;
    // The field is built with the key added to the path, so the problem points at the stray entry
    // rather than at the whole drawing.
    engine::JsonField(item.value(), engine::JsonObject::KeyPath(draw.path(), key), draw.problems())
        .Problem(drawing + " takes no " + Quoted(key) + "; " + ParamList(params));
    ok = false;
  }
  for (const Param& p : params) {
    std::optional<engine::JsonField> value = object.Optional(p.key);
    if (!value) {
      // An absent key has no field of its own, so the problem goes on the enclosing object.
      draw.Problem(drawing + " needs " + Quoted(p.key) + "; " + ParamList(params));
      ok = false;
    } else if (!Fill(recipe, p, *value)) {
      ok = false;
    }
  }
  // A partly filled recipe is dropped here. In a returned one, members the art does not take keep
  // their Recipe defaults, such as kPurple as the tone of a Toggle.
  if (!ok) return std::nullopt;
  return recipe;
}

}  // namespace art
