/*
 * Turns the JSON description of a component into a live component on an object, with one factory
 * for each built-in type. RegisterEngineComponents puts the factories into the registry, and the
 * prefab builder looks them up by the "type" string. A factory asks for its properties by key,
 * keeps a default where a key is absent, and returns false as soon as a property does not fit.
 * Because unasked keys are later reported as unknown, a factory must ask for every key it accepts
 * before it returns true.
 */
#include "engine/assets/EngineComponents.h"

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/gfx/Animator.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/gfx/ScratchLayer.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/json/JsonObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// The reader is chosen at compile time by T. The static_assert depends on T, so it fires only when
// a caller instantiates an unsupported type.
template <typename T>
std::optional<T> Typed(const JsonField& field) {
  if constexpr (std::is_same_v<T, bool>)
    return field.Bool();
  else if constexpr (std::is_same_v<T, float>)
    return field.Float();
  else if constexpr (std::is_same_v<T, int32_t>)
    return field.Int32();
  else if constexpr (std::is_same_v<T, std::string>)
    return field.String();
  else
    static_assert(sizeof(T) == 0, "a property is a bool, a float, an int32_t or a string");
}

// Reads an optional property by the JSON reader's rules for T; false, with the
// problem at the property's path, when it is there and does not fit.
template <typename T>
bool Read(JsonObject& props, std::string_view key, T& out) {
  std::optional<JsonField> field = props.Optional(key);
  if (!field) return true;
  std::optional<T> value = Typed<T>(*field);
  // `out` changes only on success, so a default set beforehand survives an absent or ill-fitting
  // property.
  if (value) out = std::move(*value);
  return value.has_value();
}

// [x, y] of finite floats.
std::optional<Vector2> ReadVector2(const JsonField& field) {
  std::optional<std::vector<JsonField>> xy = field.Elements();
  if (!xy) return std::nullopt;
  if (xy->size() != 2) {
    field.Problem("must be [x, y], found " + std::to_string(xy->size()) + " values");
    return std::nullopt;
  }
  std::optional<float> x = (*xy)[0].Float(), y = (*xy)[1].Float();
  if (!x || !y) return std::nullopt;
  return Vector2{*x, *y};
}

bool ReadColor(JsonObject& props, Color& out) {
  std::optional<JsonField> field = props.Optional("color");
  if (!field) return true;
  std::optional<std::vector<JsonField>> channels = field->Elements();
  if (!channels) return false;
  if (channels->size() != 3 && channels->size() != 4) {
    field->Problem("must be [r, g, b] or [r, g, b, a] with channels 0..1, found " + std::to_string(channels->size()) +
                   " values");
    return false;
  }
  // Alpha keeps its 1 when three channels are given: [1, 0.5, 0] becomes (1, 0.5, 0, 1).
  float c[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < channels->size(); ++i) {
    std::optional<float> channel = (*channels)[i].Float();
    if (!channel) return false;
    c[i] = *channel;
  }
  out = {c[0], c[1], c[2], c[3]};
  return true;
}

// Every item of an object whose keys are free names ("_MainTex", "RollStart"), each read by `read`.
template <typename ReadItem>
bool ReadNamedItems(const JsonField& field, ReadItem read) {
  JsonObject items = field.Object();
  if (!items.valid()) return false;
  // The keys come from the object itself, so each lookup is dereferenced without a test. Going
  // through Optional also marks the key as asked for. The walk stops at the first item `read`
  // rejects; items before it have already been applied.
  for (const auto& item : field.value().items())
    if (!read(item.key(), *items.Optional(item.key()))) return false;
  return true;
}

// "material": {"offsets": {"_MainTex": [x, y]}, "floats": {"_Alpha": 1}}
bool ReadMaterial(JsonObject& props, Image& image) {
  std::optional<JsonField> field = props.Optional("material");
  if (!field) return true;
  JsonObject material = field->Object();
  if (!material.valid()) return false;
  // Both keys are asked for before ReportUnknownKeys runs; one asked for later would be reported
  // as unknown.
  std::optional<JsonField> offsets = material.Optional("offsets"), floats = material.Optional("floats");
  // Comparing sizes tells problems added by this call from ones already in the list.
  const size_t before = field->problems().size();
  material.ReportUnknownKeys();
  if (field->problems().size() != before) return false;
  Material& m = image.material();
  if (offsets && !ReadNamedItems(*offsets, [&](const std::string& name, const JsonField& value) {
        std::optional<Vector2> offset = ReadVector2(value);
        if (offset) m.SetTextureOffset(name, *offset);
        return offset.has_value();
      }))
    return false;
  if (floats && !ReadNamedItems(*floats, [&](const std::string& name, const JsonField& value) {
        std::optional<float> number = value.Float();
        if (number) m.SetFloat(name, *number);
        return number.has_value();
      }))
    return false;
  return true;
}

// "sprite": "ATLAS_PATH:NAME", or "" for none.
bool ReadSprite(GameObject& object, JsonObject& props, const Sprite*& out) {
  std::optional<JsonField> field = props.Optional("sprite");
  if (!field) return true;
  std::optional<std::string> ref = field->String();
  if (!ref) return false;
  if (ref->empty()) return true;
  // Splitting at the last colon lets the path contain colons: "a:b:c" means sprite c of atlas a:b.
  // A colon at either end, as in ":c" or "a:", leaves one half empty and is rejected.
  size_t colon = ref->rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == ref->size()) {
    field->Problem("must be \"ATLAS_PATH:NAME\", found \"" + *ref + "\"");
    return false;
  }
  std::string atlasPath = ref->substr(0, colon), name = ref->substr(colon + 1);
  const SpriteAtlas* atlas = object.world().resources().LoadAtlas(atlasPath);
  out = atlas ? atlas->GetSprite(name) : nullptr;
  if (!out) {
    field->Problem(atlas ? "atlas " + atlasPath + " has no sprite " + name : "no sprite atlas " + atlasPath);
    return false;
  }
  return true;
}

// The component is added first and filled in place, so a false return leaves a partly set Image on
// the object. The && chain stops at the first bad property and does not ask for the rest.
bool AddImage(GameObject& o, JsonObject& p) {
  auto& image = o.AddComponent<Image>();
  return ReadSprite(o, p, image.sprite) && ReadColor(p, image.color) && Read(p, "raycastTarget", image.raycastTarget) &&
         ReadMaterial(p, image);
}

bool AddButton(GameObject& o, JsonObject& p) {
  auto& button = o.AddComponent<Button>();
  return Read(p, "interactable", button.interactable);
}

bool AddSlider(GameObject& o, JsonObject& p) {
  auto& slider = o.AddComponent<Slider>();
  float value = 0.0f;
  if (!Read(p, "value", value)) return false;
  slider.SetValueWithoutNotify(value);
  return true;
}

bool AddParticleSystem(GameObject& o, JsonObject& p) {
  auto& ps = o.AddComponent<ParticleSystem>();
  return Read(p, "duration", ps.duration) && Read(p, "loop", ps.loop) && Read(p, "playOnAwake", ps.playOnAwake);
}

// "clip": a sound's resource path; a clip that does not load fails the prefab.
bool AddAudioSource(GameObject& o, JsonObject& p) {
  // All properties are read and the clip is loaded before AddComponent, so a failure here leaves
  // no AudioSource on the object.
  std::string clipPath;
  bool loop = false, mute = false, playOnAwake = false;
  if (!Read(p, "clip", clipPath) || !Read(p, "loop", loop) || !Read(p, "mute", mute) ||
      !Read(p, "playOnAwake", playOnAwake))
    return false;
  const AudioClip* clip = nullptr;
  // An empty path skips the load and gives a source with a null clip.
  if (!clipPath.empty() && !(clip = o.world().resources().LoadClip(clipPath))) {
    // A non-empty path can only have come from the "clip" key, so the field is there to ask for
    // again; it is needed to place the problem at its path.
    p.Optional("clip")->Problem("no sound " + clipPath);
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
bool AddAnimator(GameObject& o, JsonObject& p) {
  auto& animator = o.AddComponent<Animator>();
  bool enabled = true;
  if (!Read(p, "enabled", enabled)) return false;
  animator.SetEnabled(enabled);
  if (std::optional<JsonField> bools = p.Optional("bools");
      bools && !ReadNamedItems(*bools, [&](const std::string& name, const JsonField& value) {
        std::optional<bool> on = value.Bool();
        if (on) animator.SetBool(name, *on);
        return on.has_value();
      }))
    return false;
  if (std::optional<JsonField> clips = p.Optional("clips")) {
    std::optional<std::vector<JsonField>> list = clips->Elements();
    if (!list) return false;
    for (const JsonField& entry : *list) {
      JsonObject clip = entry.Object();
      if (!clip.valid()) return false;
      // An absent key keeps these defaults: event and whenTrue reach AddClip as empty strings and
      // length as 0. Only an empty name is refused below.
      std::string name, endEvent, whenTrue;
      float length = 0.0f;
      if (!Read(clip, "name", name) || !Read(clip, "length", length) || !Read(clip, "event", endEvent) ||
          !Read(clip, "whenTrue", whenTrue))
        return false;
      // Each clip is a JsonObject of its own, so its unknown keys must be reported here; the
      // builder's report covers only the component's own keys.
      const size_t before = entry.problems().size();
      clip.ReportUnknownKeys();
      if (entry.problems().size() != before) return false;
      if (name.empty()) {
        entry.Problem("a clip needs a name");
        return false;
      }
      animator.AddClip(name, length, endEvent, whenTrue);
    }
  }
  return true;
}

// "cells": [columns, rows]. The image on the same object is the cover it cuts.
bool AddScratchLayer(GameObject& o, JsonObject& p) {
  auto& layer = o.AddComponent<ScratchLayer>();
  if (std::optional<JsonField> cells = p.Optional("cells")) {
    std::optional<Vector2> size = ReadVector2(*cells);
    if (!size) return false;
    // The size is tested as floats and then truncated: [64.9, 32] gives 64 by 32, while [0.9, 32]
    // is refused, since truncation would make it 0 columns.
    if (size->x < 1 || size->y < 1) {
      cells->Problem("must be [columns, rows], each at least 1");
      return false;
    }
    layer.SetResolution(static_cast<int32_t>(size->x), static_cast<int32_t>(size->y));
  }
  // Factories run in the order of the "components" list, so the Image is found only if it is
  // listed before the ScratchLayer. Otherwise the layer is added with no image to cut.
  if (Image* cover = o.GetComponent<Image>()) cover->material().SetMaskLayer(&layer);
  return true;
}

}  // namespace

// Each name is the "type" that prefabs use, so renaming one breaks the prefabs that name it.
void RegisterEngineComponents(ComponentRegistry& registry) {
  registry.Register("CanvasGroup", [](GameObject& o, JsonObject& p) {
    auto& g = o.AddComponent<CanvasGroup>();
    return Read(p, "alpha", g.alpha) && Read(p, "interactable", g.interactable) &&
           Read(p, "blocksRaycasts", g.blocksRaycasts);
  });
  registry.Register("Text", [](GameObject& o, JsonObject& p) {
    auto& t = o.AddComponent<Text>();
    if (!Read(p, "text", t.text) || !Read(p, "fontSize", t.fontSize) || !Read(p, "raycastTarget", t.raycastTarget) ||
        !ReadColor(p, t.color))
      return false;
    if (std::optional<JsonField> align = p.Optional("alignment")) {
      struct Named {
        std::string_view name;
        Text::Alignment alignment;
      };
      static constexpr Named kAlignments[] = {
          {"left", Text::Alignment::Left}, {"center", Text::Alignment::Center}, {"right", Text::Alignment::Right}};
      // The hint names and the lookup both walk kAlignments, so a new alignment needs one entry
      // there and cannot be accepted yet missing from the hints.
      std::vector<std::string_view> names;
      for (const Named& named : kAlignments) names.push_back(named.name);
      std::optional<Text::Alignment> alignment = align->Enum<Text::Alignment>(
          "alignment",
          [](std::string_view name) -> std::optional<Text::Alignment> {
            for (const Named& named : kAlignments)
              if (named.name == name) return named.alignment;
            return std::nullopt;
          },
          names);
      if (!alignment) return false;
      t.alignment = *alignment;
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
