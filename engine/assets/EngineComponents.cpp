#include "engine/assets/EngineComponents.h"

#include <nlohmann/json.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Reads an optional property of the JSON type T; false with a message when it has another type.
template <typename T>
bool Read(const nlohmann::json& props, const char* key, T& out, std::string& error) {
  auto it = props.find(key);
  if (it == props.end()) return true;
  bool fits = false;
  if constexpr (std::is_same_v<T, bool>) fits = it->is_boolean();
  else if constexpr (std::is_arithmetic_v<T>) fits = it->is_number();
  else fits = it->is_string();
  if (!fits) {
    error = std::string("bad value for ") + key;
    return false;
  }
  out = it->get<T>();
  return true;
}

bool ReadColor(const nlohmann::json& props, Color& out, std::string& error) {
  auto it = props.find("color");
  if (it == props.end()) return true;
  if (!it->is_array() || (it->size() != 3 && it->size() != 4)) {
    error = "color must be [r, g, b] or [r, g, b, a] with channels 0..1";
    return false;
  }
  float c[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < it->size(); ++i) {
    if (!(*it)[i].is_number()) {
      error = "color channels must be numbers";
      return false;
    }
    c[i] = (*it)[i].get<float>();
  }
  out = {c[0], c[1], c[2], c[3]};
  return true;
}

}  // namespace

void RegisterEngineComponents(ComponentRegistry& registry) {
  registry.Register("CanvasGroup", [](GameObject& o, const nlohmann::json& p, std::string& error) {
    auto& g = o.AddComponent<CanvasGroup>();
    return Read(p, "alpha", g.alpha, error) && Read(p, "interactable", g.interactable, error) &&
           Read(p, "blocksRaycasts", g.blocksRaycasts, error);
  });
  registry.Register("Text", [](GameObject& o, const nlohmann::json& p, std::string& error) {
    auto& t = o.AddComponent<Text>();
    std::string align = "center";
    if (!Read(p, "text", t.text, error) || !Read(p, "fontSize", t.fontSize, error) ||
        !Read(p, "raycastTarget", t.raycastTarget, error) || !Read(p, "alignment", align, error) ||
        !ReadColor(p, t.color, error))
      return false;
    if (align == "left") t.alignment = Text::Alignment::Left;
    else if (align == "right") t.alignment = Text::Alignment::Right;
    else if (align == "center") t.alignment = Text::Alignment::Center;
    else {
      error = "alignment must be left, center or right";
      return false;
    }
    return true;
  });
}

}  // namespace engine
