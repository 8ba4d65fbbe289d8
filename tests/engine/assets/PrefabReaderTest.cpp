// Prefabs, scenes and the build settings read through the engine's JSON reader:
// every fault names its path, unknown keys are faults, and hostile files are
// refused with one line instead of being built from.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/BuildSettingsFile.h"
#include "engine/assets/EngineComponents.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/BuildSettings.h"

namespace {

using nlohmann::json;

// Gives a test a world with one empty scene, the engine's component types registered, and a
// temporary folder as the resource root. A file written as "deep.json" is therefore loaded as
// "deep".
class PrefabReader : public ::testing::Test {
 protected:
  PrefabReader() : scope_(world_.Enter()) {
    world_.log().SetEcho(false);
    // The scene's builder does nothing, so objects a test later finds under roots() were put there
    // by the read it ran.
    world_.scenes().Register(0, "Test", [](engine::Scene&) {});
    world_.LoadSceneNow(0);
    engine::RegisterEngineComponents(world_.resources().components());
    // The test's name is part of the folder's, so the tests of one run don't see each other's
    // files.
    dir_ = std::filesystem::temp_directory_path() /
           ("td_prefab_reader_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            testing::UnitTest::GetInstance()->current_test_info()->name());
    // The folder must exist before a test writes to it: an ofstream doesn't create directories,
    // and Write doesn't check that it opened.
    std::filesystem::create_directories(dir_);
    world_.resources().SetRoot(dir_);
  }
  ~PrefabReader() override { std::filesystem::remove_all(dir_); }

  // An error line holds the text.
  bool Logged(const std::string& text) {
    // A part of the line is enough, so a caller can leave out the temporary path. The level counts
    // too: a warning with the same words is no match.
    for (const auto& line : world_.log().lines())
      if (line.level == engine::Log::Level::Error && line.text.find(text) != std::string::npos) return true;
    return false;
  }

  // Lines of every level, for failure messages, so a fault reported at the wrong level or in other
  // words can be seen.
  std::string LogText() {
    std::string text;
    for (const auto& line : world_.log().lines()) text += "\n    " + line.text;
    return text;
  }

  // Replaces a file of the same name. The stream is a temporary that closes at the end of the
  // statement, so the text can be read back by the next one.
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }

  // Must stay declared before scope_, which is made from it: members are built in this order and
  // destroyed in reverse, so the scope is left while the world still exists.
  engine::World world_;
  engine::ContextScope scope_;
  std::filesystem::path dir_;
};

// Each prefab has one fault and must yield null, an error with the path to the fault, and a scene
// without objects, even where the root is sound and only a child is bad.
TEST_F(PrefabReader, EachFaultOfAPrefabIsOneLineWithItsPath) {
  struct Case {
    const char* prefab;
    const char* error;
  };
  // The number cases parse as JSON and fail only when converted: 3000000000 is above the 32-bit
  // maximum 2147483647, and 1e39 and 1e300 are above the largest float, about 3.4e38.
  const Case cases[] = {
      {R"({"name": "P", "childern": []})", "prefab P: $.childern: unknown key; did you mean \"children\"?"},
      {R"({"name": "P", "children": [{"active": true}]})", "prefab P: $.children[0].name: missing key"},
      {R"({"name": 7})", "prefab P: $.name: must be a string, found 7"},
      {R"([1])", "prefab P: $: must be an object, found an array"},
      {R"({"name": "P", "active": 1})", "prefab P: $.active: must be true or false, found 1"},
      {R"({"name": "P", "rect": {"pos": [1]}})", "prefab P: $.rect.pos: must be [x, y], found 1 values"},
      {R"({"name": "P", "rect": {"size": [1, 1e39]}})",
       "prefab P: $.rect.size[1]: must be a finite number within the float range, found 1e+39"},
      {R"({"name": "P", "rect": {"pos": [0, 0], "siz": [1, 1]}})",
       "prefab P: $.rect.siz: unknown key; did you mean \"size\"?"},
      {R"({"name": "P", "children": [{"name": "C", "rect": {"rotation": "left"}}]})",
       "prefab P: $.children[0].rect.rotation: must be a number, found a string"},
      {R"({"name": "P", "components": [{"type": "Imag"}]})",
       "prefab P: $.components[0].type: unknown component type \"Imag\"; did you mean \"Image\"?"},
      {R"({"name": "P", "components": [{"kind": "Image"}]})", "prefab P: $.components[0].type: missing key"},
      {R"({"name": "P", "components": [{"type": "Text", "fontSize": 3000000000}]})",
       "prefab P: $.components[0].fontSize: must be a whole number that fits in 32 bits"},
      {R"({"name": "P", "components": [{"type": "CanvasGroup", "alpha": 1e300}]})",
       "prefab P: $.components[0].alpha: must be a finite number within the float range"},
      {R"({"name": "P", "children": [{"name": "C", "components": [{"type": "Button", "interactible": true}]}]})",
       "prefab P: $.children[0].components[0].interactible: unknown key; did you mean \"interactable\"?"},
  };
  for (const Case& c : cases) {
    // Without this, a line logged for an earlier case could satisfy a later one.
    world_.log().Clear();
    EXPECT_EQ(world_.resources().InstantiateJson(json::parse(c.prefab), "P", nullptr), nullptr) << c.prefab;
    EXPECT_TRUE(Logged(c.error)) << c.prefab << "\n  expected: " << c.error << "\n  log: " << LogText();
    // A refused prefab must leave nothing half built behind.
    EXPECT_TRUE(world_.activeScene()->roots().empty()) << c.prefab;
  }
}

// Uses both forms of scale, one number for the root and a pair for the child, and gives the anchor
// twice: the separate anchorMin and anchorMax must win over "anchor", so (0, 0) and (1, 1) are
// expected, not (0.5, 0.5).
TEST_F(PrefabReader, ASoundPrefabStillBuildsWithEveryRectKey) {
  const json prefab = json::parse(R"({
    "name": "P", "active": false,
    "rect": {"anchor": [0.5, 0.5], "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0, 1], "pos": [3, 4.0],
             "size": [10, 20], "scale": 2, "rotation": 90, "z": -1},
    "children": [{"name": "C", "rect": {"scale": [1, 3]}}]})");
  engine::GameObject* root = world_.resources().InstantiateJson(prefab, "P", nullptr);
  ASSERT_NE(root, nullptr) << LogText();
  // "active": false doesn't stop the build: the object is returned, only switched off.
  EXPECT_FALSE(root->activeSelf());
  const engine::RectTransform& t = root->transform();
  EXPECT_EQ(t.anchorMin(), (engine::Vector2{0, 0}));
  EXPECT_EQ(t.anchorMax(), (engine::Vector2{1, 1}));
  EXPECT_EQ(t.anchoredPosition(), (engine::Vector2{3, 4}));
  EXPECT_EQ(t.sizeDelta(), (engine::Vector2{10, 20}));
  EXPECT_EQ(t.localScale().x, 2.0f);
  EXPECT_EQ(t.localPosition().z, -1.0f);
  EXPECT_EQ(root->FindChild("C")->transform().localScale().y, 3.0f);
}

TEST_F(PrefabReader, HostileAssetFilesAreRefusedWithOneLine) {
  // 70,000 arrays inside one another: the reader must stop at its depth limit rather than follow
  // them down.
  Write("deep.json", "{\"name\": \"D\", \"children\": " + std::string(70'000, '[') + std::string(70'000, ']') + "}");
  // 1e400 is beyond even a double, so it is refused while parsing, with a line and column instead
  // of a key path. Column 35 is where the number begins, counted from 1.
  Write("huge.json", R"({"name": "H", "rect": {"pos": [0, 1e400]}})");
  Write("scene.json", R"({"roots": [], "cameras": []})");
  EXPECT_EQ(world_.resources().Instantiate("deep", nullptr), nullptr);
  EXPECT_EQ(world_.resources().Instantiate("huge", nullptr), nullptr);
  // BuildScene fills a scene that already exists, so the last check below also shows that a
  // refused file added nothing to it.
  EXPECT_FALSE(world_.resources().BuildScene("scene", *world_.activeScene()));
  EXPECT_TRUE(Logged("deep.json is not valid JSON: nested deeper than")) << LogText();
  EXPECT_TRUE(Logged("huge.json is not valid JSON: number 1e400 at line 1, column 35 is out of range")) << LogText();
  EXPECT_TRUE(Logged("scene scene: $.cameras: unknown key")) << LogText();
  EXPECT_TRUE(world_.activeScene()->roots().empty());
}

TEST_F(PrefabReader, BuildSettingsTakeStringsAndWholeNumbersOnly) {
  engine::BuildSettings settings;
  std::string error;
  // 2.0 has a fraction part of zero and counts as whole; it is kept as the text "2", not "2.0".
  Write("settings.json", R"({"host": "127.0.0.1", "port": 3636, "retries": 2.0})");
  ASSERT_TRUE(engine::BuildSettingsFile::Read(dir_ / "settings.json", settings, error)) << error;
  EXPECT_EQ(settings.Get("host"), "127.0.0.1");
  EXPECT_EQ(settings.Int("port", 0), 3636);
  EXPECT_EQ(settings.Get("retries"), "2");
  // A settings file that isn't there is no fault: Read still returns true.
  EXPECT_TRUE(engine::BuildSettingsFile::Read(dir_ / "absent.json", settings, error));

  struct Case {
    const char* text;
    const char* errorHas;
  };
  // 18446744073709551615 is 2^64 - 1, which fits only an unsigned 64-bit number; its refusal shows
  // that the limit is the signed one. Faults found while parsing carry the bare path $, as there
  // is no key to name yet.
  const Case cases[] = {
      {R"({"port": 36.5})", ": $.port: must be a whole number, found 36.5"},
      {R"({"port": 18446744073709551615})", ": $.port: must be a whole number that fits in 64 bits"},
      {R"({"port": true})", ": $.port: must be a string or a whole number, found true"},
      {R"({"port": 1e400})", ": $: number 1e400 at line 1, column 10 is out of range"},
      {R"(["host"])", ": $: must be an object, found an array"},
      {R"({"host": )", ": $: parse error"},
  };
  for (const Case& c : cases) {
    Write("broken.json", c.text);
    // Emptied so that the message of the case before can't pass for this one's.
    error.clear();
    EXPECT_FALSE(engine::BuildSettingsFile::Read(dir_ / "broken.json", settings, error)) << c.text;
    // The expected text begins right after the file's full path, so the two must stand together in
    // the message.
    EXPECT_NE(error.find((dir_ / "broken.json").string() + c.errorHas), std::string::npos)
        << c.text << "\n  error: " << error;
  }
  error.clear();
  // /dev/zero never ends, so reading it whole would never finish; the reader has to look at the
  // kind of file first.
  EXPECT_FALSE(engine::BuildSettingsFile::Read("/dev/zero", settings, error));
  EXPECT_EQ(error, "/dev/zero: $: cannot read the file: it is not a regular file");
}

}  // namespace

namespace {

TEST_F(PrefabReader, AMissingAssetIsNamedOnceHoweverOftenItIsAskedForAndLoadsOnceItIsThere) {
  // Counts the error lines since the test began. The log isn't cleared on the way, so the numbers
  // below are running totals.
  auto errors = [this] {
    int n = 0;
    for (const auto& line : world_.log().lines()) n += line.level == engine::Log::Level::Error;
    return n;
  };
  engine::Resources& resources = world_.resources();
  // Twelve requests in all but two errors: the JSON, atlas and prefab requests for "Later" share
  // one line, and the sound "Silent" has its own.
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_EQ(resources.LoadJson("Later"), nullptr);
    EXPECT_EQ(resources.LoadAtlas("Later"), nullptr);
    EXPECT_EQ(resources.LoadClip("Silent"), nullptr);
    EXPECT_EQ(resources.Instantiate("Later", nullptr), nullptr);
  }
  EXPECT_EQ(errors(), 2) << LogText();
  EXPECT_TRUE(Logged("Resources: no asset at Later"));
  EXPECT_TRUE(Logged("Resources: sound Silent"));

  // Once the file is there it loads; a broken file is named once as well.
  Write("Later.json", R"({"name": "Later"})");
  // The failed requests above must not be remembered as a final answer, or the file just written
  // would stay unseen.
  ASSERT_NE(resources.Instantiate("Later", nullptr), nullptr) << LogText();
  Write("Broken.json", "{");
  EXPECT_EQ(resources.LoadJson("Broken"), nullptr);
  EXPECT_EQ(resources.LoadJson("Broken"), nullptr);
  // The two earlier errors plus one for "Broken", though it was asked for twice.
  EXPECT_EQ(errors(), 3) << LogText();
}

}  // namespace
