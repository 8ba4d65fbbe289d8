/*
 * Captures a world's state as named JSON parts, hashes them and puts into words how two captures
 * differ. Parts gathers the layer's state, the store, the balances and the results of the
 * single-part methods; Hash works on the dumped text of the whole. FirstDifference takes two
 * captures, walks their parts in a fixed order and goes down to a single key where both sides hold
 * an object.
 */
#include "app/StateDigest.h"

#include <cinttypes>
#include <cstdio>
#include <map>

#include "Tandory/Save/TD_SaveManager.h"
#include "app/LayerCommands.h"
#include "app/SessionFormat.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/Digest.h"
#include "engine/platform/WordHash.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/WallClock.h"

namespace app {

using nlohmann::json;
using Tandory::Save::TD_SaveManager;

namespace {

// The loop needs the item types to be numbered from 0 with TypeNum after the last, and each type
// gives two entries, one per value of the flag.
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

// A null pointer stands for a missing key, which keeps it apart from a key whose value is JSON
// null, shown as "null".
std::string Shown(const json* value) { return value ? value->dump() : "absent"; }

// The first key of two objects whose values differ, or that one side lacks.
std::string FirstKeyDifference(const std::string& part, const json& recorded, const json& replayed) {
  // Collects the keys of both sides in one object, which drops duplicates and sorts them. For
  // {"b":1} against {"a":2} the line names "a": recorded absent, replayed 2.
  auto keys = json::object();
  for (const auto& [key, unused] : recorded.items()) keys[key] = true;
  for (const auto& [key, unused] : replayed.items()) keys[key] = true;
  for (const auto& [key, unused] : keys.items()) {
    // Looked up only after contains, since operator[] on a const object must not be given a
    // missing key.
    const json* a = recorded.contains(key) ? &recorded[key] : nullptr;
    const json* b = replayed.contains(key) ? &replayed[key] : nullptr;
    if (a && b && *a == *b) continue;
    return part + " \"" + key + "\": recorded " + Shown(a) + ", replayed " + Shown(b);
  }
  return "";
}

// Where a difference is looked for first: what moves everything else (time,
// draws), then what a player sees and keeps, then how the world runs.
constexpr const char* kPartOrder[] = {"clock",    "random",           "store",    "balances",
                                      "popStack", "currentGamePanel", "routines", "scene"};

std::string PartDifference(const std::string& part, const json& a, const json& b) {
  if (a.is_object() && b.is_object()) return FirstKeyDifference(part, a, b);
  return part + ": recorded " + a.dump() + ", replayed " + b.dump();
}

void AddActive(const engine::GameObject& object, uint64_t depth, uint64_t& count, engine::WordHash& names) {
  // Ends the walk for the whole subtree, as nothing below an inactive object is active in the
  // hierarchy.
  if (!object.activeInHierarchy()) return;
  ++count;
  // Depth goes in before the name so that nesting counts: A with a child B adds 0, A, 1, B, while
  // A and B side by side add 0, A, 0, B.
  names.Add(depth);
  names.Add(object.name());
  for (const auto& child : object.children()) AddActive(*child, depth + 1, count, names);
}

}  // namespace

json StateDigest::Parts(engine::World& world) {
  // Read once, so that both parts taken from it below come from the same snapshot; the defaults
  // keep those parts present when the layer gives none.
  const json state = LayerState();
  return {{"store", SessionFormat::Store(world.store().Entries())},
          {"popStack", state.value("popStack", json::array())},
          {"currentGamePanel", state.value("currentGamePanel", json(nullptr))},
          {"balances", Balances()},
          {"clock", Clock(world)},
          {"random", RandomSource(world)},
          {"routines", Routines(world)},
          {"scene", Scene(world)}};
}

json StateDigest::Clock(engine::World& world) {
  const engine::DateTime now = world.clock().Now();
  // The calendar text of the second, then its microseconds, so that a frame's change of time shows.
  const int64_t micros = (now - now.Date()).TotalMicroseconds() % engine::TimeSpan::MicrosPerSecond;
  char fraction[24];
  // Padding to six digits keeps the place value: 16666 microseconds give ".016666", not ".16666".
  std::snprintf(fraction, sizeof fraction, ".%06" PRId64, micros);
  const engine::FrameTime& time = world.time();
  return {{"now", now.FormatIso() + fraction},
          {"realtime", time.realtimeSinceStartup()},
          {"time", time.time()},
          {"timeScale", time.timeScale()}};
}

json StateDigest::RandomSource(engine::World& world) {
  const engine::RandomBits& bits = world.random().bits();
  std::string state;
  for (uint64_t word : bits.state()) {
    char hex[17];
    // Fixed width keeps the words apart: unpadded, 0x1 then 0x23 and 0x12 then 0x3 would both read
    // "123".
    std::snprintf(hex, sizeof hex, "%016" PRIx64, word);
    state += hex;
  }
  return {{"state", state}, {"draws", bits.draws()}};
}

json StateDigest::Routines(engine::World& world) {
  std::map<std::string, int64_t> counts;
  for (const engine::RoutineRun* run : world.scheduler().Running()) {
    const engine::Behaviour* owner = world.FindBehaviour(run->owner);
    // Routines with the same object and routine name share one count, and an owner that is not
    // found shows as "?".
    ++counts[(owner ? owner->gameObject().name() : std::string("?")) + ":" +
             (run->name.empty() ? std::string("(unnamed)") : run->name)];
  }
  return counts;
}

json StateDigest::Scene(engine::World& world) {
  uint64_t count = 0;
  // One hash runs on through every loaded scene, so the order of scenes and roots changes the
  // digest as well as the names do.
  engine::WordHash names;
  for (engine::Scene* scene : world.loadedScenes())
    for (const auto& root : scene->roots()) AddActive(*root, 0, count, names);
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016" PRIx64, names.value());
  return {{"active", count}, {"digest", hex}};
}

// JSON objects keep their keys sorted, so the text, and with it the hash, does not depend on the
// order in which entries were added.
std::string StateDigest::Hash(const json& parts) { return engine::Digest::Of(parts.dump()); }

std::string StateDigest::FirstDifference(const json& recorded, const json& replayed) {
  if (recorded == replayed) return "";
  // The lookups by part below need objects on both sides, because value() throws on any other
  // type.
  if (!recorded.is_object() || !replayed.is_object())
    return "state: recorded " + recorded.dump() + ", replayed " + replayed.dump();
  std::string first;
  std::string others;
  // Only the first difference is spelled out; later ones add just their part's name. If clock,
  // store and scene differ, the line gives the clock's values and ends "(also store, scene)".
  auto note = [&](const std::string& part, const json& a, const json& b) {
    if (first.empty())
      first = PartDifference(part, a, b);
    else
      others += (others.empty() ? "" : ", ") + part;
  };
  json rest = json::object();  // parts this build does not name, in key order
  for (const auto& [key, unused] : recorded.items()) rest[key] = true;
  for (const auto& [key, unused] : replayed.items()) rest[key] = true;
  for (const char* part : kPartOrder) {
    // Taken out of rest whether it differs or not, so the second loop does not compare it again.
    rest.erase(part);
    // A part that one side lacks reads as null, so PartDifference shows both values whole instead
    // of looking for a key.
    const json a = recorded.value(part, json(nullptr));
    const json b = replayed.value(part, json(nullptr));
    if (a != b) note(part, a, b);
  }
  for (const auto& [part, unused] : rest.items()) {
    const json a = recorded.value(part, json(nullptr));
    const json b = replayed.value(part, json(nullptr));
    if (a != b) note(part, a, b);
  }
  return others.empty() ? first : first + " (also " + others + ")";
}

}  // namespace app
