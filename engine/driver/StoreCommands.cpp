/*
 * Answers four driver commands that read, list, write and delete settings in the world's store,
 * with JSON replies. Each handler wraps its command in CommandArgs, and those that name a key
 * check it before they touch the store. Reads, listings and writes all reply through Entry, so a
 * value has the same shape in each. Writing and deleting change the store first and then flush it,
 * so a reply without an error means the flush succeeded.
 */
#include "engine/driver/StoreCommands.h"

#include <limits>

#include "engine/core/World.h"
#include "engine/driver/CommandArgs.h"
#include "engine/driver/Driver.h"
#include "engine/driver/JsonValues.h"
#include "engine/store/SettingsStore.h"

namespace engine {

using nlohmann::json;

namespace {

std::string Key(const CommandArgs& args) {
  std::string key = args.String("key");
  if (key.empty()) args.Fail("\"key\" must not be empty");
  return key;
}

// {"type":"int"/"float"/"string"/null, "value"}
json Entry(const SettingsStore& store, const std::string& key) {
  std::optional<SettingsStore::Value> value = store.Get(key);
  if (!value) {
    json missing{{"type", nullptr}, {"value", nullptr}};
    // A row the store could not decode: kept on disk, read as missing.
    if (auto stored = store.Unreadable(key)) missing["unreadable"] = *stored;
    return missing;
  }
  // The last line takes whatever is neither int nor float to be a string; std::get would throw if
  // the variant gained a fourth type.
  if (auto* i = std::get_if<int32_t>(&*value)) return {{"type", "int"}, {"value", *i}};
  if (auto* f = std::get_if<float>(&*value)) return {{"type", "float"}, {"value", JsonValues::Number(*f)}};
  return {{"type", "string"}, {"value", std::get<std::string>(*value)}};
}

// Runs after the change was made and does not undo it, so a failed command may still have altered
// the value that later reads see.
void FlushOrFail(SettingsStore& store, const CommandArgs& args) {
  if (!store.Flush())
    args.Fail("the settings store could not flush; the change is pending and is tried again at the next flush");
}

json StoreGet(Driver& driver, const json& command) {
  CommandArgs args(command);
  return Entry(driver.world().store(), Key(args));
}

// Every stored key with its entry, in key order.
json StoreEntries(Driver& driver, const json& command) {
  CommandArgs args(command);
  const SettingsStore& store = driver.world().store();
  json entries = json::object();
  // Goes through Entry so that a key reads here just as it does in store_get.
  for (const auto& [key, value] : store.Entries()) entries[key] = Entry(store, key);
  return {{"entries", std::move(entries)}};
}

SettingsStore::Value ValueToWrite(const CommandArgs& args) {
  // Each flag adds 0 or 1, so "int" together with "float" gives 2 and no value at all gives 0;
  // both are refused. The argument's name picks the stored type, so "float":3 is written as a
  // float.
  int given = args.Has("int") + args.Has("float") + args.Has("string");
  if (given != 1) args.Fail("give exactly one of \"int\", \"float\" or \"string\"");
  if (args.Has("int")) return args.Int32("int");
  if (args.Has("float")) return args.Float("float");
  return args.String("string");
}

json StoreSet(Driver& driver, const json& command) {
  CommandArgs args(command);
  std::string key = Key(args);
  // Both arguments are read before the store is changed, so a bad value leaves it as it was.
  SettingsStore::Value value = ValueToWrite(args);
  SettingsStore& store = driver.world().store();
  store.Set(key, std::move(value));
  FlushOrFail(store, args);
  // Reads the entry back instead of echoing the command, so the reply shows what the store now
  // holds.
  return Entry(store, key);
}

json StoreDelete(Driver& driver, const json& command) {
  CommandArgs args(command);
  std::string key = Key(args);
  SettingsStore& store = driver.world().store();
  // Has to be asked before the delete. A key that was not there is no error: the reply just says
  // false.
  bool existed = store.HasKey(key);
  store.DeleteKey(key);
  FlushOrFail(store, args);
  return {{"existed", existed}};
}

}  // namespace

void StoreCommands::Register(Driver& driver) {
  driver.Register("store_get", {{R"({"cmd":"store_get","key":K})"}, "type and value of a stored key"},
                  [&driver](const json& c) { return StoreGet(driver, c); });
  driver.Register("store_entries", {{R"({"cmd":"store_entries"})"}, "every stored key with its type and value"},
                  [&driver](const json& c) { return StoreEntries(driver, c); });
  driver.Register("store_set",
                  {{R"({"cmd":"store_set","key":K,"int":V})", R"({"cmd":"store_set","key":K,"float":V})",
                    R"({"cmd":"store_set","key":K,"string":V})"},
                   "write a stored key and flush"},
                  [&driver](const json& c) { return StoreSet(driver, c); });
  driver.Register("store_delete", {{R"({"cmd":"store_delete","key":K})"}, "delete a stored key and flush"},
                  [&driver](const json& c) { return StoreDelete(driver, c); });
}

}  // namespace engine
