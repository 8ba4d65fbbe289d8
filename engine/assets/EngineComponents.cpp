/*
 * Turns the JSON properties of a prefab's component into a component on an object, with one
 * factory for each type name. The factories share a few readers with one convention: an absent key
 * leaves the target at its default, and a value that does not fit gives false and a message.
 * Readers are chained with && or early returns, so the first failure ends the work and its message
 * is the one reported. A factory that fails may already have added its component; undoing that is
 * left to the caller, which owns the object.
 */
#include "engine/assets/EngineComponents.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/gfx/Animator.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/gfx/ScratchLayer.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/json/JsonConvert.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Reads an optional property by the JSON reader's rules for T; false with a message when it does not fit.
template <typename T>
bool Read(const nlohmann::json& props, const char* key, T& out, std::string& error) {
  auto it = props.find(key);
  // An absent key is a success that leaves out untouched, so the default the caller put there
  // stands.
  if (it == props.end()) return true;
  std::string why;
  std::optional<T> value;
  // The reader is picked at compile time from the type of the field, so changing a field to a type
  // outside these four breaks the build instead of converting silently.
  if constexpr (std::is_same_v<T, bool>)
    value = JsonConvert::Bool(*it, why);
  else if constexpr (std::is_same_v<T, float>)
    value = JsonConvert::Float(*it, why);
  else if constexpr (std::is_same_v<T, int32_t>)
    value = JsonConvert::Int32(*it, why);
  else if constexpr (std::is_same_v<T, std::string>)
    value = JsonConvert::String(*it, why);
  else
    static_assert(sizeof(T) == 0, "a property is a bool, a float, an int32_t or a string");
  if (!value) {
    error = std::string("bad value for ") + key + ": " + why;
    return false;
  }
  // Written only after the conversion succeeded; a bad value never reaches the field.
  out = std::move(*value);
  return true;
}

bool ReadColor(const nlohmann::json& props, Color& out, std::string& error) {
  auto it = props.find("color");
  if (it == props.end()) return true;
  if (!it->is_array() || (it->size() != 3 && it->size() != 4)) {
    error = "color must be [r, g, b] or [r, g, b, a] with channels 0..1";
    return false;
  }
  // Starting from ones makes a missing alpha opaque: [1, 0.5, 0] fills three channels and gives
  // {1, 0.5, 0, 1}.
  float c[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < it->size(); ++i) {
    std::string why;
    std::optional<float> channel = JsonConvert::Float((*it)[i], why);
    if (!channel) {
      error = "color channels " + why;
      return false;
    }
    c[i] = *channel;
  }
  // The color is assigned in one go, so a bad third channel does not leave the first two changed.
  out = {c[0], c[1], c[2], c[3]};
  return true;
}

// Gives only true or false and drops the converter's reason, because each caller words its own
// message with the property's name. An absent value is the caller's concern.
bool ReadVector2(const nlohmann::json& v, Vector2& out) {
  if (!v.is_array() || v.size() != 2) return false;
  std::string why;
  std::optional<float> x = JsonConvert::Float(v[0], why), y = JsonConvert::Float(v[1], why);
  if (!x || !y) return false;
  out = {*x, *y};
  return true;
}

// "material": {"offsets": {"_MainTex": [x, y]}, "floats": {"_Alpha": 1}}
bool ReadMaterial(const nlohmann::json& props, Image& image, std::string& error) {
  auto it = props.find("material");
  if (it == props.end()) return true;
  if (!it->is_object()) {
    error = "material must be {\"offsets\": {...}, \"floats\": {...}}";
    return false;
  }
  // Values go straight into the image's material as they are read, so entries before a bad one are
  // already set when this returns false.
  Material& material = image.material();
  if (auto offsets = it->find("offsets"); offsets != it->end()) {
    if (!offsets->is_object()) {
      error = "material offsets must map property names to [x, y]";
      return false;
    }
    for (auto& [name, value] : offsets->items()) {
      Vector2 offset;
      if (!ReadVector2(value, offset)) {
        error = "material offset " + name + " must be [x, y]";
        return false;
      }
      material.SetTextureOffset(name, offset);
    }
  }
  if (auto floats = it->find("floats"); floats != it->end()) {
    if (!floats->is_object()) {
      error = "material floats must map property names to numbers";
      return false;
    }
    for (auto& [name, value] : floats->items()) {
      std::string why;
      std::optional<float> number = JsonConvert::Float(value, why);
      if (!number) {
        error = "material float " + name + " " + why;
        return false;
      }
      material.SetFloat(name, *number);
    }
  }
  return true;
}

// "sprite": "ATLAS_PATH:NAME", or "" for none.
bool ReadSprite(GameObject& object, const nlohmann::json& props, const Sprite*& out, std::string& error) {
  std::string ref;
  if (!Read(props, "sprite", ref, error)) return false;
  // An absent key and an explicit "" both end here, with out as the caller left it.
  if (ref.empty()) return true;
  // Splits at the last colon, so the atlas path may hold colons itself but the sprite name may
  // not. "ui/icons:coin" gives the path "ui/icons" and the name "coin"; ":coin" and "ui/icons:"
  // are refused because one side is empty.
  size_t colon = ref.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == ref.size()) {
    error = "sprite must be \"ATLAS_PATH:NAME\", not " + ref;
    return false;
  }
  std::string atlasPath = ref.substr(0, colon), name = ref.substr(colon + 1);
  const SpriteAtlas* atlas = object.world().resources().LoadAtlas(atlasPath);
  // A missing atlas and a missing sprite both leave out null; the atlas pointer then tells which
  // of the two messages applies.
  out = atlas ? atlas->GetSprite(name) : nullptr;
  if (!out) {
    error = atlas ? "atlas " + atlasPath + " has no sprite " + name : "no sprite atlas " + atlasPath;
    return false;
  }
  return true;
}

bool AddImage(GameObject& o, const nlohmann::json& p, std::string& error) {
  auto& image = o.AddComponent<Image>();
  return ReadSprite(o, p, image.sprite, error) && ReadColor(p, image.color, error) &&
         Read(p, "raycastTarget", image.raycastTarget, error) && ReadMaterial(p, image, error);
}

bool AddButton(GameObject& o, const nlohmann::json& p, std::string& error) {
  auto& button = o.AddComponent<Button>();
  return Read(p, "interactable", button.interactable, error);
}

bool AddSlider(GameObject& o, const nlohmann::json& p, std::string& error) {
  auto& slider = o.AddComponent<Slider>();
  // Unlike the fields read in place elsewhere, an absent value still sets the slider, to 0.
  float value = 0.0f;
  if (!Read(p, "value", value, error)) return false;
  slider.SetValueWithoutNotify(value);
  return true;
}

bool AddParticleSystem(GameObject& o, const nlohmann::json& p, std::string& error) {
  auto& ps = o.AddComponent<ParticleSystem>();
  return Read(p, "duration", ps.duration, error) && Read(p, "loop", ps.loop, error) &&
         Read(p, "playOnAwake", ps.playOnAwake, error);
}

// "clip": a sound's resource path; a clip that does not load fails the prefab.
bool AddAudioSource(GameObject& o, const nlohmann::json& p, std::string& error) {
  // Everything is read and the clip is loaded before the component is added, so a failure here
  // leaves no audio source on the object.
  std::string clipPath;
  bool loop = false, mute = false, playOnAwake = false;
  if (!Read(p, "clip", clipPath, error) || !Read(p, "loop", loop, error) || !Read(p, "mute", mute, error) ||
      !Read(p, "playOnAwake", playOnAwake, error))
    return false;
  const AudioClip* clip = nullptr;
  // The clip is loaded inside the condition, and only for a non-empty path. Without a path the
  // clip stays null, which is no error, and null is what the source is given.
  if (!clipPath.empty() && !(clip = o.world().resources().LoadClip(clipPath))) {
    error = "no sound " + clipPath;
    return false;
  }
  auto& source = o.AddComponent<AudioSource>();
  source.SetClip(clip);
  source.SetLoop(loop);
  source.SetMute(mute);
  source.SetPlayOnAwake(playOnAwake);
  return true;
}

// "bools": {"RollStart": false}, "clips": [{"name", "length", "event", "whenTrue"}]
bool AddAnimator(GameObject& o, const nlohmann::json& p, std::string& error) {
  auto& animator = o.AddComponent<Animator>();
  // Starts as true, so an animator is enabled unless the prefab says otherwise.
  bool enabled = true;
  if (!Read(p, "enabled", enabled, error)) return false;
  animator.SetEnabled(enabled);
  if (auto bools = p.find("bools"); bools != p.end()) {
    if (!bools->is_object()) {
      error = "bools must map parameter names to true or false";
      return false;
    }
    for (auto& [name, value] : bools->items()) {
      // The type is checked first because get<bool> throws on other JSON types.
      if (!value.is_boolean()) {
        error = "bool parameter " + name + " must be true or false";
        return false;
      }
      animator.SetBool(name, value.get<bool>());
    }
  }
  if (auto clips = p.find("clips"); clips != p.end()) {
    if (!clips->is_array()) {
      error = "clips must be a list";
      return false;
    }
    for (const auto& clip : *clips) {
      // Declared inside the loop so that a clip lacking a key gets an empty string or a length of
      // 0, not the value of the clip before it.
      std::string name, endEvent, whenTrue;
      float length = 0.0f;
      if (!clip.is_object() || !Read(clip, "name", name, error) || !Read(clip, "length", length, error) ||
          !Read(clip, "event", endEvent, error) || !Read(clip, "whenTrue", whenTrue, error))
        return false;
      // The name is the one required key; Read accepts its absence, so the empty string is what
      // reveals it.
      if (name.empty()) {
        error = "a clip needs a name";
        return false;
      }
      animator.AddClip(name, length, endEvent, whenTrue);
    }
  }
  return true;
}

// "cells": [columns, rows]. The image on the same object is the cover it cuts.
bool AddScratchLayer(GameObject& o, const nlohmann::json& p, std::string& error) {
  auto& layer = o.AddComponent<ScratchLayer>();
  if (auto cells = p.find("cells"); cells != p.end()) {
    Vector2 size;
    // Checking for at least 1 before the cast keeps both counts above zero, since the cast drops
    // the fraction: [2.9, 1.5] becomes 2 columns and 1 row, while [0.9, 4] is refused.
    if (!ReadVector2(*cells, size) || size.x < 1 || size.y < 1) {
      error = "cells must be [columns, rows], each at least 1";
      return false;
    }
    layer.SetResolution(static_cast<int32_t>(size.x), static_cast<int32_t>(size.y));
  }
  // Finds only an image that is already on the object. Components are added in the order of the
  // prefab's list, so "Image" must come before "ScratchLayer"; otherwise the layer is made but no
  // material refers to it.
  if (Image* cover = o.GetComponent<Image>()) cover->material().SetMaskLayer(&layer);
  return true;
}

}  // namespace

// The names registered here are the "type" values that prefabs use, so renaming one makes prefabs
// with the old name fail to build.
void RegisterEngineComponents(ComponentRegistry& registry) {
  registry.Register("CanvasGroup", [](GameObject& o, const nlohmann::json& p, std::string& error) {
    auto& g = o.AddComponent<CanvasGroup>();
    return Read(p, "alpha", g.alpha, error) && Read(p, "interactable", g.interactable, error) &&
           Read(p, "blocksRaycasts", g.blocksRaycasts, error);
  });
  registry.Register("Text", [](GameObject& o, const nlohmann::json& p, std::string& error) {
    auto& t = o.AddComponent<Text>();
    // A default that passes through the same comparison as a given value, so a text without the
    // key is centered, and a misspelled one fails rather than falling back.
    std::string align = "center";
    if (!Read(p, "text", t.text, error) || !Read(p, "fontSize", t.fontSize, error) ||
        !Read(p, "raycastTarget", t.raycastTarget, error) || !Read(p, "alignment", align, error) ||
        !ReadColor(p, t.color, error))
      return false;
    if (align == "left")
      t.alignment = Text::Alignment::Left;
    else if (align == "right")
      t.alignment = Text::Alignment::Right;
    else if (align == "center")
      t.alignment = Text::Alignment::Center;
    else {
      error = "alignment must be left, center or right";
      return false;
    }
    return true;
  });
  registry.Register("Image", AddImage);
  registry.Register("Button", AddButton);
  registry.Register("Slider", AddSlider);
  registry.Register("ParticleSystem", AddParticleSystem);
  registry.Register("AudioSource", AddAudioSource);
  registry.Register("Animator", AddAnimator);
  registry.Register("ScratchLayer", AddScratchLayer);
}

}  // namespace engine
