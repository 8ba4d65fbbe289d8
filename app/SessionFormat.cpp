/*
 * Converts stored settings and world options to the JSON of a session recording and back, and
 * makes and checks the digests that go with it. The readers judge only the presence and the JSON
 * type of fields. Ranges and known names are left to OptionsProblem, so options read from a
 * recording need both ReadOptions and then OptionsProblem before use. Nothing here keeps state
 * between calls.
 */
#include "app/SessionFormat.h"

#include <cstdio>
#include <utility>
#include <variant>

#include "app/OptionChecks.h"
#include "engine/platform/BoundedFile.h"
#include "engine/platform/Digest.h"
#include "engine/platform/FileLimits.h"
#include "engine/time/Culture.h"
#include "engine/time/DateTime.h"

namespace app {

using nlohmann::json;

namespace {

// False only for a value of the wrong type. A missing or null key is accepted and leaves the field
// as the caller had it: for an integer field, null keeps the old value, 7 replaces it, and "7" or
// 7.5 is refused.
template <class T>
bool ReadOptional(const json& recorded, const char* key, std::optional<T>& field) {
  auto it = recorded.find(key);
  if (it == recorded.end() || it->is_null()) return true;
  if constexpr (std::is_same_v<T, std::string>) {
    if (!it->is_string()) return false;
  } else {
    if (!it->is_number_integer()) return false;
  }
  field = it->get<T>();
  return true;
}

}  // namespace

std::string SessionFormat::Version() {
#ifdef TANDORY_VERSION
  return TANDORY_VERSION;
#else
  return "unknown";
#endif
}

// The single key names the type, so that a float holding a whole number comes back as a float: 2
// is stored as {"int":2} or {"float":2.0}.
json SessionFormat::StoreValue(const engine::SettingsStore::Value& value) {
  if (const int32_t* i = std::get_if<int32_t>(&value)) return {{"int", *i}};
  if (const float* f = std::get_if<float>(&value)) return {{"float", *f}};
  return {{"string", std::get<std::string>(value)}};
}

json SessionFormat::Store(const StoreEntries& entries) {
  // Starts as an object rather than null, so an empty store is written as {} and ReadStore accepts
  // it.
  json out = json::object();
  for (const auto& [key, value] : entries) out[key] = StoreValue(value);
  return out;
}

// One bad entry refuses the whole store; a partly read one is never returned.
std::optional<SessionFormat::StoreEntries> SessionFormat::ReadStore(const json& store) {
  if (!store.is_object()) return std::nullopt;
  StoreEntries entries;
  for (const auto& [key, value] : store.items()) {
    if (!value.is_object() || value.size() != 1) return std::nullopt;
    // The int branch wants an integer, so {"int":3.5} matches no branch and is refused, while the
    // float branch takes any number, {"float":3} included.
    if (auto i = value.find("int"); i != value.end() && i->is_number_integer()) {
      entries[key] = i->get<int32_t>();
    } else if (auto f = value.find("float"); f != value.end() && f->is_number()) {
      entries[key] = f->get<float>();
    } else if (auto s = value.find("string"); s != value.end() && s->is_string()) {
      entries[key] = s->get<std::string>();
    } else {
      return std::nullopt;
    }
  }
  return entries;
}

json SessionFormat::Options(const host::GameWorldOptions& options) {
  auto orNull = [](const auto& field) { return field ? json(*field) : json(nullptr); };
  // Unset options are written as null, which ReadOptional treats like a missing key. The screen
  // becomes an array of two numbers, since a braced list makes an object only when its elements
  // are pairs led by a string.
  return {{"seed", orNull(options.seed)},
          {"clock", orNull(options.clock)},
          {"screen", {options.screenWidth, options.screenHeight}},
          {"culture", options.culture},
          {"switchHost", orNull(options.switchHost)},
          {"switchPort", orNull(options.switchPort)},
          {"attributionHost", orNull(options.attributionHost)},
          {"attributionPort", orNull(options.attributionPort)},
          {"noIfa", options.noIfa},
          {"offline", options.offline},
          {"config", options.config ? json(options.config->string()) : json(nullptr)}};
}

// Fields are assigned as they are read, so after false the options may mix recorded values with
// the caller's.
bool SessionFormat::ReadOptions(const json& recorded, host::GameWorldOptions& options) {
  if (!recorded.is_object()) return false;
  if (!ReadOptional(recorded, "seed", options.seed) || !ReadOptional(recorded, "clock", options.clock) ||
      !ReadOptional(recorded, "switchHost", options.switchHost) ||
      !ReadOptional(recorded, "switchPort", options.switchPort) ||
      !ReadOptional(recorded, "attributionHost", options.attributionHost) ||
      !ReadOptional(recorded, "attributionPort", options.attributionPort))
    return false;
  // The screen is the one field that must be there: the default is an empty array, which the size
  // test refuses.
  const json& screen = recorded.value("screen", json::array());
  if (!screen.is_array() || screen.size() != 2 || !screen[0].is_number_integer() || !screen[1].is_number_integer())
    return false;
  options.screenWidth = screen[0].get<int32_t>();
  options.screenHeight = screen[1].get<int32_t>();
  // A missing culture keeps the caller's, but a missing noIfa or offline becomes false whatever
  // the caller had set.
  const json& culture = recorded.value("culture", json(options.culture));
  const json& noIfa = recorded.value("noIfa", json(false));
  const json& offline = recorded.value("offline", json(false));
  if (!culture.is_string() || !noIfa.is_boolean() || !offline.is_boolean()) return false;
  options.culture = culture.get<std::string>();
  options.noIfa = noIfa.get<bool>();
  options.offline = offline.get<bool>();
  // Read as text first, because ReadOptional handles only strings and integers; without a recorded
  // path the caller's config stays.
  std::optional<std::string> config;
  if (!ReadOptional(recorded, "config", config)) return false;
  if (config) options.config = std::filesystem::path(*config);
  return true;
}

// Gives the first problem found, or an empty text when the options will do. Unset ports and an
// unset clock are skipped; a port of 0 gives "switchPort 0 is not from 1 to 65535".
std::string SessionFormat::OptionsProblem(const host::GameWorldOptions& options) {
  if (!ScreenSideAllowed(options.screenWidth) || !ScreenSideAllowed(options.screenHeight))
    return "screen " + std::to_string(options.screenWidth) + "x" + std::to_string(options.screenHeight) +
           " is not WIDTHxHEIGHT with each from 16 to 16384";
  for (const auto& [name, port] :
       {std::pair{"switchPort", options.switchPort}, {"attributionPort", options.attributionPort}})
    if (port && !PortAllowed(*port)) return std::string(name) + " " + std::to_string(*port) + " is not from 1 to 65535";
  if (!engine::Culture::Find(options.culture)) return "culture \"" + options.culture + "\" is not known";
  if (options.clock && !engine::DateTime::ParseIso(*options.clock))
    return "clock \"" + *options.clock + "\" is no local date";
  return "";
}

// The type is tested first because get_ref throws on anything but a string. Upper-case hex digits
// are refused.
bool SessionFormat::IsHash(const json& digest) {
  if (!digest.is_string()) return false;
  const std::string& text = digest.get_ref<const std::string&>();
  return text.size() == 16 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// A config given in the options wins over the one in the assets folder.
std::filesystem::path SessionFormat::ConfigFile(const host::GameWorldOptions& options) {
  return options.config ? *options.config : options.assets / "TD_ConfigAssets" / "TD_Config.json";
}

// The read error is not passed on: a file that is unreadable or over the limit gives an empty text
// instead of a digest.
std::string SessionFormat::FileDigest(const std::filesystem::path& file) {
  std::string error;
  const std::optional<std::string> bytes = engine::BoundedFile::Read(file, engine::FileLimits::kJson, error);
  return bytes ? engine::Digest::Of(*bytes) : "";
}

}  // namespace app
