/*
 * Captures the comparable state of a running world as one JSON object, hashes it and describes
 * where two such objects part. Parts gathers the state, Hash works on its text, and
 * FirstDifference narrows a mismatch down to a single key where it can.
 */
#include "app/StateDigest.h"

#include "Tandory/Save/TD_SaveManager.h"
#include "app/LayerCommands.h"
#include "app/SessionFormat.h"
#include "engine/core/World.h"
#include "engine/platform/Digest.h"
#include "engine/store/SettingsStore.h"

namespace app {

using nlohmann::json;
using Tandory::Save::TD_SaveManager;

namespace {

// TypeNum serves as the end of the range and gets no entry; each type before it gets a Current and
// a Total count.
json Balances() {
  json balances{{"Gold", TD_SaveManager::Gold()}, {"RedDiamond", TD_SaveManager::RedDiamond()}};
  for (int32_t kind = 0; kind < static_cast<int32_t>(TD_Shop_ItemType::TypeNum); ++kind) {
    const auto type = static_cast<TD_Shop_ItemType>(kind);
    const std::string name(Name(type));
    balances["Current" + name] = TD_SaveManager::Get_Token_Num(type, false);
    balances["Total" + name] = TD_SaveManager::Get_Token_Num(type, true);
  }
  return balances;
}

// A null pointer means the key is missing, which stays distinct from a JSON null, shown as "null".
std::string Shown(const json* value) { return value ? value->dump() : "absent"; }

// The first key of two objects whose values differ, or that one side lacks.
std::string FirstKeyDifference(const std::string& part, const json& recorded, const json& replayed) {
  // Merges the keys of both sides in sorted order, so "first" means alphabetically. For
  // {"a":1,"c":3} against {"a":1,"b":2} it names b, recorded absent and replayed 2.
  auto keys = json::object();
  for (const auto& [key, unused] : recorded.items()) keys[key] = true;
  for (const auto& [key, unused] : replayed.items()) keys[key] = true;
  for (const auto& [key, unused] : keys.items()) {
    const json* a = recorded.contains(key) ? &recorded[key] : nullptr;
    const json* b = replayed.contains(key) ? &replayed[key] : nullptr;
    if (a && b && *a == *b) continue;
    return part + " \"" + key + "\": recorded " + Shown(a) + ", replayed " + Shown(b);
  }
  return "";
}

}  // namespace

json StateDigest::Parts(engine::World& world) {
  const json state = LayerState();
  // The defaults keep all four keys present even when the layer state lacks one.
  return {{"store", SessionFormat::Store(world.store().Entries())},
          {"popStack", state.value("popStack", json::array())},
          {"currentGamePanel", state.value("currentGamePanel", json(nullptr))},
          {"balances", Balances()}};
}

// Object keys are dumped in sorted order, so the order of insertion does not affect the hash.
std::string StateDigest::Hash(const json& parts) { return engine::Digest::Of(parts.dump()); }

std::string StateDigest::FirstDifference(const json& recorded, const json& replayed) {
  if (recorded == replayed) return "";
  if (!recorded.is_object() || !replayed.is_object())
    return "state: recorded " + recorded.dump() + ", replayed " + replayed.dump();
  // These two can be large, so the differing key is named instead of printing the whole part.
  for (const char* part : {"store", "balances"}) {
    const json a = recorded.value(part, json::object());
    const json b = replayed.value(part, json::object());
    if (a == b) continue;
    if (a.is_object() && b.is_object()) return FirstKeyDifference(part, a, b);
    return std::string(part) + ": recorded " + a.dump() + ", replayed " + b.dump();
  }
  // Compares the top-level keys, which covers the pop stack and the panel, and also a store
  // missing on one side and empty on the other, which the loop above takes as equal. The empty
  // part name leaves a leading space, cut off below.
  std::string other = FirstKeyDifference("", recorded, replayed);
  return other.empty() ? "" : other.substr(1);
}

}  // namespace app
