#include "engine/driver/WidgetProperties.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/driver/JsonValues.h"

namespace engine {

using nlohmann::json;

namespace {
json Absent(const GameObject&) { return nullptr; }
}  // namespace

WidgetProperties::WidgetProperties() {
  Set("path", [](const GameObject& o) { return json(o.path()); });
  Set("active", [](const GameObject& o) { return json(o.activeInHierarchy()); });
  Set("activeSelf", [](const GameObject& o) { return json(o.activeSelf()); });
  Set("localPosition", [](const GameObject& o) { return JsonValues::Of(o.transform().localPosition()); });
  Set("localScale", [](const GameObject& o) { return JsonValues::Of(o.transform().localScale()); });
  // The z rotation in degrees as the object's own transform holds it.
  Set("rotation", [](const GameObject& o) { return JsonValues::Number(o.transform().localRotation()); });
  Set("worldPosition", [](const GameObject& o) { return JsonValues::Of(o.transform().position()); });
  Set("anchoredPosition", [](const GameObject& o) { return JsonValues::Of(o.transform().anchoredPosition()); });
  Set("sizeDelta", [](const GameObject& o) { return JsonValues::Of(o.transform().sizeDelta()); });
  Set("screenRect", [](const GameObject& o) { return JsonValues::Of(o.transform().screenRect()); });
  Set("siblingIndex", [](const GameObject& o) { return json(o.siblingIndex()); });
  // Filled in by the UI components' readers.
  for (const char* part :
       {"alpha", "interactable", "blocksRaycasts", "text", "sprite", "color", "raycastTarget", "material", "slider"})
    Set(part, Absent);
}

void WidgetProperties::Set(std::string name, Reader reader) {
  auto it = std::find_if(readers_.begin(), readers_.end(), [&](auto& r) { return r.first == name; });
  if (it != readers_.end())
    it->second = std::move(reader);
  else
    readers_.emplace_back(std::move(name), std::move(reader));
}

bool WidgetProperties::Has(std::string_view name) const {
  return std::any_of(readers_.begin(), readers_.end(), [&](auto& r) { return r.first == name; });
}

json WidgetProperties::Read(const GameObject& object, std::string_view name) const {
  for (auto& [n, reader] : readers_)
    if (n == name) return reader ? reader(object) : json(nullptr);
  return nullptr;
}

json WidgetProperties::ReadAll(const GameObject& object) const {
  json all = json::object();
  for (auto& [n, reader] : readers_) all[n] = reader ? reader(object) : json(nullptr);
  return all;
}

std::vector<std::string> WidgetProperties::names() const {
  std::vector<std::string> list;
  for (auto& r : readers_) list.push_back(r.first);
  return list;
}

}  // namespace engine
