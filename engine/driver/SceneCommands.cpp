/*
 * Answers questions about the object hierarchy as JSON, without running a frame. Objects are
 * looked up through the driver's widget locator; tree then walks down from what it found, find
 * lists paths, and get hands the widget to the property reader.
 */
#include "engine/driver/SceneCommands.h"

#include "engine/core/GameObject.h"
#include "engine/driver/CommandArgs.h"
#include "engine/driver/Driver.h"
#include "engine/driver/DriverError.h"

namespace engine {

using nlohmann::json;

namespace {

// "active" is in the hierarchy, as "get" reports it; "activeSelf" tells which
// object was switched off.
json Node(const GameObject& object) {
  json children = json::array();
  // Recurses depth first and keeps the order of children(), so the nesting of the reply mirrors
  // the hierarchy; a leaf gets an empty array.
  for (auto& child : object.children()) children.push_back(Node(*child));
  return {{"name", object.name()},
          {"active", object.activeInHierarchy()},
          {"activeSelf", object.activeSelf()},
          {"children", std::move(children)}};
}

json Tree(Driver& driver, const json& command) {
  CommandArgs args(command);
  json tree = json::array();
  if (args.Has("path") || args.Has("under")) {
    // The subtree of one object, named by its path or by its name.
    if (args.Has("path") && args.Has("under")) args.Fail("give \"path\" or \"under\", not both");
    // The locator takes its search from a JSON object, so the argument is repacked under the key
    // it looks for, and the error below can describe the same search.
    json named = json::object();
    const json& under = args.Has("path") ? args.Value("path") : args.Value("under");
    // A slash makes "under" a path: "Canvas/Shop" is looked up by path, "Shop" by name. The
    // is_string test must come first, because get_ref throws on a value of another type.
    bool isPath =
        args.Has("path") || (under.is_string() && under.get_ref<const std::string&>().find('/') != std::string::npos);
    named[isPath ? "path" : "name"] = under;
    GameObject* top = driver.widgets().Find(named);
    if (!top) throw DriverError("tree: no object with " + WidgetLocator::Describe(named));
    // Even for a single object the reply holds an array, here with one node, so callers read both
    // forms alike.
    tree.push_back(Node(*top));
  } else {
    for (GameObject* root : driver.widgets().roots()) tree.push_back(Node(*root));
  }
  return {{"tree", std::move(tree)}};
}

json Find(Driver& driver, const json& command) {
  CommandArgs args(command);
  std::string name = args.String("name");
  std::string under = args.Has("under") ? args.String("under") : "";
  json paths = json::array();
  // Several objects may share a name, so each match adds its own path; when there is none, the
  // list stays empty instead of the command failing here.
  for (GameObject* o : driver.widgets().AllNamed(name, under)) paths.push_back(o->path());
  return {{"paths", std::move(paths)}};
}

// The whole command goes to Require, since the keys that pick the widget sit beside "cmd".
json Get(Driver& driver, const json& command) { return driver.properties().ReadAll(driver.widgets().Require(command)); }

}  // namespace

// The handlers keep a reference to the driver, so they must not run after it is gone.
void SceneCommands::Register(Driver& driver) {
  driver.Register("tree",
                  {{R"({"cmd":"tree"[,"under":NAME]})", R"({"cmd":"tree","path":P})"},
                   "the object hierarchy (names, active, children), or the part below one object"},
                  [&driver](const json& c) { return Tree(driver, c); });
  driver.Register("find", {{R"({"cmd":"find","name":N[,"under":U]})"}, "the paths of every object with that name"},
                  [&driver](const json& c) { return Find(driver, c); });
  driver.Register("get", {{R"({"cmd":"get", widget})"}, "a widget's properties"},
                  [&driver](const json& c) { return Get(driver, c); });
}

}  // namespace engine
