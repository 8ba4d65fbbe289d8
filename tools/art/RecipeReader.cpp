#include "tools/art/RecipeReader.h"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/art/Match3Art.h"

namespace art {

namespace {

using nlohmann::json;

enum class Kind { Tone, Icon, Number, Flag, Text, Reel, Shape };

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
  return {};
}

std::string Quoted(std::string_view key) { return "\"" + std::string(key) + "\""; }

std::string ParamList(const std::vector<Param>& params) {
  if (params.empty()) return "it takes no parameters";
  std::string out = "it takes";
  for (size_t i = 0; i < params.size(); ++i) out += (i ? ", " : " ") + Quoted(params[i].key);
  return out;
}

std::string ToneNames() {
  std::string out;
  for (const auto& named : palette::kNamedTones) out += (out.empty() ? "" : ", ") + std::string(named.name);
  return out;
}

// "A, B, C": every name of the enumeration, for messages that list the choices.
template <typename E>
std::string JoinedNames() {
  std::string out;
  for (std::string_view name : Tandory::EnumNameList<E>()) out += (out.empty() ? "" : ", ") + std::string(name);
  return out;
}

std::optional<Tone> ToneNamed(std::string_view name) {
  for (const auto& named : palette::kNamedTones)
    if (named.name == name) return named.tone;
  return std::nullopt;
}

// One of an enumeration's values by its name, or why the value is none.
template <typename E>
bool ReadNamed(const json& value, std::string_view key, std::string_view what, E& out, std::string& error) {
  std::optional<E> named = value.is_string() ? Tandory::ParseEnum<E>(value.get<std::string>()) : std::nullopt;
  if (!named) {
    error = Quoted(key) + " must name " + std::string(what) + " (" + JoinedNames<E>() + "), not " + value.dump();
    return false;
  }
  out = *named;
  return true;
}

bool Fill(Recipe& r, const Param& p, const json& value, std::string& error) {
  switch (p.kind) {
    case Kind::Tone: {
      std::optional<Tone> tone = value.is_string() ? ToneNamed(value.get<std::string>()) : std::nullopt;
      if (!tone) {
        error = Quoted(p.key) + " must name a tone (" + ToneNames() + "), not " + value.dump();
        return false;
      }
      r.tone = *tone;
      return true;
    }
    case Kind::Icon:
      return ReadNamed(value, p.key, "an icon", r.icon, error);
    case Kind::Reel:
      return ReadNamed(value, p.key, "a reel set", r.reel, error);
    case Kind::Shape: {
      GemShape shape{};
      if (!ReadNamed(value, p.key, "a gem shape", shape, error)) return false;
      r.number = static_cast<int>(shape);
      return true;
    }
    case Kind::Number: {
      const bool whole = value.is_number_integer();
      const long long n = whole ? value.get<long long>() : 0;
      if (!whole || n < p.min || n > p.max) {
        error = Quoted(p.key) + " must be a whole number from " + std::to_string(p.min) + " to " +
                std::to_string(p.max) + ", not " + value.dump();
        return false;
      }
      r.number = static_cast<int>(n);
      return true;
    }
    case Kind::Flag:
      if (!value.is_boolean()) {
        error = Quoted(p.key) + " must be true or false, not " + value.dump();
        return false;
      }
      r.flag = value.get<bool>();
      return true;
    case Kind::Text:
      if (!value.is_string() || value.get<std::string>().empty()) {
        error = Quoted(p.key) + " must be the words to draw, not " + value.dump();
        return false;
      }
      r.text = value.get<std::string>();
      return true;
  }
  return false;
}

}  // namespace

std::optional<Recipe> ReadRecipe(const json& draw, std::string& error) {
  if (!draw.is_object()) {
    error = "\"draw\" must be {\"art\": KIND, ...}, not " + draw.dump();
    return std::nullopt;
  }
  const auto art = draw.find("art");
  if (art == draw.end() || !art->is_string()) {
    error = "\"draw\" names no \"art\"; the kinds are " + JoinedNames<Art>();
    return std::nullopt;
  }
  Recipe recipe;
  if (auto kind = Tandory::ParseEnum<Art>(art->get<std::string>())) {
    recipe.art = *kind;
  } else {
    error = "unknown \"art\" " + art->dump() + "; the kinds are " + JoinedNames<Art>();
    return std::nullopt;
  }

  const std::string drawing = "drawing " + std::string(Name(recipe.art));
  const std::vector<Param> params = ParamsOf(recipe.art);
  for (const auto& [key, value] : draw.items()) {
    if (key == "art") continue;
    if (std::none_of(params.begin(), params.end(), [&](const Param& p) { return p.key == key; })) {
      error = drawing + " takes no " + Quoted(key) + "; " + ParamList(params);
      return std::nullopt;
    }
  }
  for (const Param& p : params) {
    const auto value = draw.find(std::string(p.key));
    if (value == draw.end()) {
      error = drawing + " needs " + Quoted(p.key) + "; " + ParamList(params);
      return std::nullopt;
    }
    if (!Fill(recipe, p, *value, error)) {
      error = drawing + ": " + error;
      return std::nullopt;
    }
  }
  return recipe;
}

}  // namespace art
