/*
 * Reads a game object's state as JSON through a table of named reader functions. The constructor
 * fills the table by way of Set, scene parts first and UI parts after them, and later lookups
 * search it from the front, by name. Set replaces a reader whose name is already there, so a name
 * has one entry and the first match is the right one. Readers run only when a value is asked for
 * and nothing is cached, so a result shows the object as it is at the time of the call.
 */
#include "engine/driver/WidgetProperties.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/driver/JsonValues.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {

using nlohmann::json;

namespace {

// The canvas-group parts exist only where a group, on the object or above it,
// has a say; a bare object reads null rather than a made-up default.
bool UnderCanvasGroup(const GameObject& o) { return o.GetComponentInParent<CanvasGroup>() != nullptr; }

json Alpha(const GameObject& o) {
  return UnderCanvasGroup(o) ? JsonValues::Number(CanvasGroup::EffectiveAlpha(o)) : json(nullptr);
}

// A button's own switch counts as well as the groups': "interactable" answers
// whether a tap on it could click.
json Interactable(const GameObject& o) {
  const Button* button = o.GetComponent<Button>();
  bool grouped = UnderCanvasGroup(o);
  // Null needs both to be missing: a button with no group around it still answers true or false,
  // and so does an object without a button that sits under a group.
  if (!button && !grouped) return nullptr;
  bool on = CanvasGroup::EffectiveInteractable(o);
  // Reads as button ? (on && button->interactable) : on. With the groups on and the button's own
  // switch off the answer is false; without a button the groups decide alone.
  return json(button ? on && button->interactable : on);
}

json BlocksRaycasts(const GameObject& o) {
  return UnderCanvasGroup(o) ? json(CanvasGroup::EffectiveBlocksRaycasts(o)) : json(nullptr);
}

json TextOf(const GameObject& o) {
  const Text* text = o.GetComponent<Text>();
  // An empty text reads as an empty string, so null here means there is no Text at all.
  return text ? json(text->text) : json(nullptr);
}

json SpriteOf(const GameObject& o) {
  const Image* image = o.GetComponent<Image>();
  // An image without a sprite and an object without an image both read null; a caller cannot tell
  // the two apart by this property.
  return image && image->sprite ? json(image->sprite->name) : json(nullptr);
}

json ColorOf(const GameObject& o) {
  const Graphic* graphic = o.GetComponent<Graphic>();
  if (!graphic) return nullptr;
  const Color& c = graphic->color;
  // Four numbers in the order red, green, blue, alpha. This alpha is the graphic's own and takes
  // no account of the canvas groups, which "alpha" reports.
  return json::array(
      {JsonValues::Number(c.r), JsonValues::Number(c.g), JsonValues::Number(c.b), JsonValues::Number(c.a)});
}

json RaycastTarget(const GameObject& o) {
  const Graphic* graphic = o.GetComponent<Graphic>();
  // The graphic's own flag as stored; what the canvas groups say is the separate property
  // "blocksRaycasts".
  return graphic ? json(graphic->raycastTarget) : json(nullptr);
}

json MaterialOf(const GameObject& o) {
  const Image* image = o.GetComponent<Image>();
  const Material* material = image ? image->materialIfAny() : nullptr;
  // From here on there is a material, so both inner objects are present even if no offset or float
  // was set; they are then empty rather than null.
  if (!material) return nullptr;
  json offsets = json::object();
  for (auto& [name, offset] : material->textureOffsets()) offsets[name] = JsonValues::Of(offset);
  json floats = json::object();
  for (auto& [name, value] : material->floats()) floats[name] = JsonValues::Number(value);
  // Each inner pair begins with a string, which is what makes the JSON library build an object
  // from these braces and not an array of arrays.
  return {{"offsets", std::move(offsets)}, {"floats", std::move(floats)}};
}

json SliderOf(const GameObject& o) {
  const Slider* slider = o.GetComponent<Slider>();
  return slider ? JsonValues::Number(slider->value()) : json(nullptr);
}

}  // namespace

// The order of these calls is the order names() returns.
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
  AddUiParts();
}

// The UI components' parts; each is null on an object without the component it reads.
void WidgetProperties::AddUiParts() {
  Set("alpha", Alpha);
  Set("interactable", Interactable);
  Set("blocksRaycasts", BlocksRaycasts);
  Set("text", TextOf);
  Set("sprite", SpriteOf);
  Set("color", ColorOf);
  Set("raycastTarget", RaycastTarget);
  Set("material", MaterialOf);
  Set("slider", SliderOf);
}

void WidgetProperties::Set(std::string name, Reader reader) {
  // The name must be compared before it is moved into the table below. An empty reader is accepted
  // too: the name is then known but reads as null.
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
  // Calling an empty std::function would throw, hence the test. Null can therefore mean an unknown
  // name, an empty reader or a missing component; Has settles whether the name is known.
  for (auto& [n, reader] : readers_)
    if (n == name) return reader ? reader(object) : json(nullptr);
  return nullptr;
}

json WidgetProperties::ReadAll(const GameObject& object) const {
  json all = json::object();
  // The JSON library sorts object keys by default, so the order of the table shows in names() but
  // not in this result.
  for (auto& [n, reader] : readers_) all[n] = reader ? reader(object) : json(nullptr);
  return all;
}

// Returns copies, so the list stays valid when Set changes the table afterwards.
std::vector<std::string> WidgetProperties::names() const {
  std::vector<std::string> list;
  for (auto& r : readers_) list.push_back(r.first);
  return list;
}

}  // namespace engine
