#pragma once
// The layer's types as driver values, beside the engine's numbers and strings
// (engine/driver/DriverValue.h): enumerations by their value names, scene
// objects, sprites and atlases as their names, positions as [x, y, z].

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "Tandory/TD_Config.h"
#include "Tandory/TD_EnumNames.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vector.h"
#include "engine/driver/DriverValue.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/platform/ClosestName.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

// An argument names the value exactly; a result is the value's name, or its
// number for a value the enumeration does not name.
template <typename E>
requires Tandory::NamedEnum<E>
struct DriverValue<E> {
  static std::string TypeName() { return std::string(Tandory::EnumTraits<E>::typeName); }

  static E FromJson(const nlohmann::json& value) {
    if (!value.is_string())
      throw ValueError("must be a " + TypeName() + " name, found " + engine::JsonConvert::Describe(value));
    const std::string& name = value.get_ref<const std::string&>();
    if (auto parsed = Tandory::ParseEnum<E>(name)) return *parsed;
    std::vector<std::string_view> names;
    for (const auto& entry : Tandory::EnumTraits<E>::entries) names.push_back(entry.name);
    throw ValueError(UnknownNameMessage(TypeName(), name, names));
  }

  static nlohmann::json ToJson(E value) { return Tandory::EnumNameOrNumber(value); }
};

// A scene object, or a component as the name of its object, comes back as
// that name, or null. None is taken as an argument.
template <typename T>
requires std::derived_from<std::remove_const_t<T>, Component>
struct DriverValue<T*> {
  static std::string TypeName() { return "object"; }
  static nlohmann::json ToJson(const T* component) {
    return component ? nlohmann::json(component->gameObject().name()) : nlohmann::json();
  }
};

template <typename T>
requires std::same_as<std::remove_const_t<T>, GameObject>
struct DriverValue<T*> {
  static std::string TypeName() { return "object"; }
  static nlohmann::json ToJson(const GameObject* object) {
    return object ? nlohmann::json(object->name()) : nlohmann::json();
  }
};

template <>
struct DriverValue<const Sprite*> {
  static std::string TypeName() { return "sprite"; }
  static nlohmann::json ToJson(const Sprite* sprite) {
    return sprite ? nlohmann::json(sprite->name) : nlohmann::json();
  }
};

// An atlas is known by its resource path ("TD_SpriteAltas/TD_MenuPanel").
template <>
struct DriverValue<const SpriteAtlas*> {
  static std::string TypeName() { return "atlas"; }
  static nlohmann::json ToJson(const SpriteAtlas* atlas) {
    return atlas ? nlohmann::json(atlas->path()) : nlohmann::json();
  }
};

template <>
struct DriverValue<Vector3> {
  static std::string TypeName() { return "vector3"; }

  static Vector3 FromJson(const nlohmann::json& value) {
    if (!value.is_array() || value.size() != 3)
      throw ValueError("must be [x, y, z], found " + engine::JsonConvert::Describe(value));
    return Vector3(DriverValue<float>::FromJson(value[0]), DriverValue<float>::FromJson(value[1]),
                   DriverValue<float>::FromJson(value[2]));
  }

  static nlohmann::json ToJson(const Vector3& v) { return {v.x, v.y, v.z}; }
};

template <>
struct DriverValue<Vector2> {
  static std::string TypeName() { return "vector2"; }

  static Vector2 FromJson(const nlohmann::json& value) {
    if (!value.is_array() || value.size() != 2)
      throw ValueError("must be [x, y], found " + engine::JsonConvert::Describe(value));
    return Vector2(DriverValue<float>::FromJson(value[0]), DriverValue<float>::FromJson(value[1]));
  }

  static nlohmann::json ToJson(const Vector2& v) { return {v.x, v.y}; }
};

// A fixed-size list: its N values in order.
template <typename T, size_t N>
struct DriverValue<std::array<T, N>> {
  static std::string TypeName() { return "list<" + DriverValue<T>::TypeName() + ", " + std::to_string(N) + ">"; }
  static nlohmann::json ToJson(const std::array<T, N>& items) {
    nlohmann::json list = nlohmann::json::array();
    for (const T& item : items) list.push_back(DriverValue<T>::ToJson(item));
    return list;
  }
};

// A pointer event as its places, {"position": [x, y], "delta": [x, y],
// "pressPosition": [x, y]}, each optional (0, 0 when left out). The objects it
// hit and pressed are scene objects and stay null.
template <>
struct DriverValue<PointerEventData> {
  static std::string TypeName() { return "pointerEvent"; }

  static PointerEventData FromJson(const nlohmann::json& value) {
    if (!value.is_object())
      throw ValueError("must be {\"position\": [x, y], ...}, found " + engine::JsonConvert::Describe(value));
    PointerEventData event;
    for (const auto& [key, place] : value.items()) {
      if (key == "position")
        event.position = DriverValue<Vector2>::FromJson(place);
      else if (key == "delta")
        event.delta = DriverValue<Vector2>::FromJson(place);
      else if (key == "pressPosition")
        event.pressPosition = DriverValue<Vector2>::FromJson(place);
      else
        throw ValueError(UnknownNameMessage("pointer event field", key, {"position", "delta", "pressPosition"}));
    }
    return event;
  }
};

// The dice board's brick table, by brick kind name.
template <>
struct DriverValue<std::map<int32_t, Tandory::GameConfig::TD_Dice_BrickConfig>> {
  static std::string TypeName() { return "map<TD_Dice_BrickType, TD_Dice_BrickConfig>"; }

  static nlohmann::json ToJson(const std::map<int32_t, Tandory::GameConfig::TD_Dice_BrickConfig>& table) {
    nlohmann::json rows = nlohmann::json::object();
    for (const auto& [key, row] : table) {
      rows[Tandory::EnumNameOrNumber(row.brickType)] = {{"minRandomNum", row.minRandomNum},
                                                        {"maxRandomNum", row.maxRandomNum},
                                                        {"weight", row.weight},
                                                        {"maxCanGetValue", row.maxCanGetValue}};
    }
    return rows;
  }
};

}  // namespace engine
