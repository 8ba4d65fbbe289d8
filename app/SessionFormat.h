#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "Tandory/TD_EnumNames.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/PointerReport.h"
#include "host/GameWorldOptions.h"

namespace app {

// What a session recording and its replay agree on: the header's fields, how
// store values and world options are written, and the digests of files.
class SessionFormat {
 public:
  // The layout of the lines; a recording of another layout is refused.
  static constexpr int kFormat = 2;
  // Every this many frames the recording holds a digest of the state.
  static constexpr int64_t kDigestEvery = 60;

  // Who plays the session: a person in the window, the headless loop, or the driver.
  enum class Source { Window, Headless, Driver };
  // The header's "source", and a pointer input's "pointer", as the lines spell them.
  static constexpr Tandory::NameTable<Source, 3> kSources{
      {{Source::Window, "window"}, {Source::Headless, "headless"}, {Source::Driver, "driver"}}};
  static constexpr Tandory::NameTable<engine::PointerReport::Kind, 3> kPointerKinds{
      {{engine::PointerReport::Kind::Down, "down"},
       {engine::PointerReport::Kind::Up, "up"},
       {engine::PointerReport::Kind::Drag, "drag"}}};

  using StoreEntries = std::map<std::string, engine::SettingsStore::Value, std::less<>>;

  // The program's version, as the header names it.
  static std::string Version();

  // {"int":5}, {"float":0.5} or {"string":"x"}: as the driver's store_set takes them.
  static nlohmann::json StoreValue(const engine::SettingsStore::Value& value);
  static nlohmann::json Store(const StoreEntries& entries);
  // Null when a value is not one of those forms.
  static std::optional<StoreEntries> ReadStore(const nlohmann::json& store);

  // The options a world is made from, but the folders of this machine (assets, data).
  static nlohmann::json Options(const host::GameWorldOptions& options);
  // Fills the recorded options into `options`; false when one is malformed.
  static bool ReadOptions(const nlohmann::json& recorded, host::GameWorldOptions& options);
  // The recorded options held to the command line's bounds (screen sides, ports,
  // culture): the one line that refuses them, or empty.
  static std::string OptionsProblem(const host::GameWorldOptions& options);
  // Whether a recorded digest is a hash as the recorder writes one (16 hex digits).
  static bool IsHash(const nlohmann::json& digest);

  // The configuration file a world of these options loads.
  static std::filesystem::path ConfigFile(const host::GameWorldOptions& options);
  // A 64-bit FNV-1a digest of the file's bytes as 16 hex digits; empty when unreadable.
  static std::string FileDigest(const std::filesystem::path& file);
};

}  // namespace app
