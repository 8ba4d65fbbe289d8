/*
 * Runs whole sweeps through the fixture's Run and judges them by exit code, error lines and the
 * files left under the test's folder. A sweep file is written first, its options are built from
 * it, and the reports it yields are compared as text with those of plain, single-variant or sliced
 * runs. Bad sweep files must stop before any report folder exists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

#include "SimFixture.h"

namespace {

using nlohmann::json;

class SweepTest : public SimFixture {
 protected:
  // The stream is a temporary, so the file is flushed and closed before the path is returned. A
  // second call in the same test replaces the first text.
  std::filesystem::path SweepFile(const std::string& text) {
    const std::filesystem::path file = dir_ / "sweep.json";
    std::ofstream(file) << text;
    return file;
  }
  // The 3 and 1 are the same as in the plain runs below, which is what lets their reports be
  // compared with a sweep's.
  sim::SimulationOptions Sweep(const std::string& text, const std::string& report) {
    sim::SimulationOptions o = Options(3, 1, report);
    o.sweep = SweepFile(text);
    return o;
  }
  // A newline at the very end adds no empty line, and empty output gives an empty list, so the
  // size is the number of messages.
  std::vector<std::string> ErrLines() const {
    std::vector<std::string> lines;
    std::istringstream in(err_.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

// Every problem of every variant gets a line naming the variant and the path;
// nothing runs and nothing is written.
TEST_F(SweepTest, ABadSweepFileNamesEachProblemAndRunsNothing) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> lines;  // each a part of one line, in order
  };
  // One bad entry stops the whole sweep: "ok" below gets no line, yet it does not run because
  // "neg" fails. An empty set is accepted, and of two variants with one name the later is
  // reported. The name "sweep.json" is refused; a sweep writes a file of that name beside its
  // variants' folders.
  const std::vector<Case> cases = {
      {"a path the configuration has not",
       R"({"variants": [{"name": "a", "set": {"$.TD_Slots_Configs[0].wieght": 600, "$.TD_Slots_Config": 1}}]})",
       {R"(variant "a": $.TD_Slots_Config: the configuration has no field $.TD_Slots_Config; did you mean "TD_Slots_Configs"?)",
        R"(variant "a": $.TD_Slots_Configs[0].wieght: the configuration has no field $.TD_Slots_Configs[0].wieght; did you mean "weight"?)"}},
      {"an element beyond the list and a path that is none",
       R"({"variants": [{"name": "a", "set": {"$.TD_Wheel_Configs[99].weight": 1, "TD_Wheel_Configs": 1}}]})",
       {R"(variant "a": $.TD_Wheel_Configs[99].weight: the configuration has no element $.TD_Wheel_Configs[99] (it holds 12))",
        R"(variant "a": TD_Wheel_Configs: a path starts with "$")"}},
      {"values of the wrong kind",
       R"({"variants": [{"name": "a", "set": {"$.TD_Slots_Configs[0].weight": "lots"}},
                        {"name": "b", "set": {"$.TD_Slots_Configs[0].weight": 2.5}}]})",
       {R"(variant "a": $.TD_Slots_Configs[0].weight: must be a whole number as in the configuration, found a string)",
        R"(variant "b": $.TD_Slots_Configs[0].weight: must be a whole number as in the configuration, found 2.5)"}},
      {"a variant that fails config check",
       R"({"variants": [{"name": "ok", "set": {"$.TD_Wheel_Configs[0].weight": 30}},
                        {"name": "neg", "set": {"$.TD_Wheel_Configs[0].weight": -5}}]})",
       {R"(variant "neg": $.TD_Wheel_Configs[0].weight: must not be negative (is -5) (fails config check))"}},
      {"names that are no folders or are given twice, and unknown keys",
       R"({"variants": [{"name": "../up", "set": {}}, {"name": "x", "set": {}}, {"name": "x", "set": [], "sets": 1},
                         {"name": "sweep.json", "set": {}}],
           "seeds": 3})",
       {R"($.seeds: unknown key)", R"($.variants[0].name: "../up" is no folder name)",
        R"($.variants[3].name: "sweep.json" is no folder name)", R"($.variants[2].name: "x" names two variants)",
        R"($.variants[2].set: must be an object)", R"($.variants[2].sets: unknown key; did you mean "set"?)"}},
      {"no variants", R"({"variants": []})", {R"($.variants: names no variant)"}},
      {"no JSON", R"({"variants": )", {R"(not valid JSON: )"}},
  };
  for (const Case& c : cases) {
    sim::SimulationOptions o = Sweep(c.text, "report");
    EXPECT_EQ(Run(o), 2) << c.what;
    // Sorting both sides makes the order of printing irrelevant. Pairing by position works because
    // every line has the same prefix and each wanted part begins right after it, so both lists
    // sort alike; a part taken from the middle of a message could pair with the wrong line.
    std::vector<std::string> lines = ErrLines();
    std::sort(lines.begin(), lines.end());
    std::vector<std::string> wanted = c.lines;
    std::sort(wanted.begin(), wanted.end());
    // Must be an ASSERT: the loop below indexes wanted by the position in lines, and would read
    // past its end if more lines were printed than wanted.
    ASSERT_EQ(lines.size(), wanted.size()) << c.what << ":\n" << err_.str();
    const std::string prefix = "tandory: --sweep " + o.sweep->string() + ": ";
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_TRUE(lines[i].starts_with(prefix)) << lines[i];
      EXPECT_NE(lines[i].find(wanted[i]), std::string::npos) << c.what << ": " << lines[i] << "\nwanted " << wanted[i];
    }
    EXPECT_EQ(out_.str(), "") << c.what;
    // All cases share this report name, so a folder left by one case would fail the later ones
    // too.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "report")) << c.what;
  }
}

// The base and each variant play the same players: the base's report is the
// plain run's, a variant's is the run of its written configuration, and the
// sweep sets each variant's headline figures against the base.
TEST_F(SweepTest, EachVariantPlaysTheSamePlayersAsItsOwnRunWould) {
  ASSERT_EQ(
      Run(Sweep(R"({"variants": [{"name": "gold-slots", "set": {"$.TD_Slots_Configs[0].weight": 4000}}]})", "sweep")),
      0)
      << err_.str();
  ASSERT_EQ(Run(Options(3, 1, "plain")), 0) << err_.str();
  EXPECT_EQ(ReportText("sweep/base"), ReportText("plain"));
  sim::SimulationOptions own = Options(3, 1, "own");
  // Feeds the configuration the sweep wrote for the variant into a run without a sweep. Equal
  // reports mean that the file alone is enough to repeat the variant.
  own.config = dir_ / "sweep" / "gold-slots" / "TD_Config.json";
  ASSERT_EQ(Run(own), 0) << err_.str();
  EXPECT_EQ(ReportText("sweep/gold-slots"), ReportText("own"));
  // The equality above would also hold if the setting had been dropped from both runs; this shows
  // that 4000 reached the written file.
  EXPECT_EQ(json::parse(Read(own.config.value()))["TD_Slots_Configs"][0]["weight"], 4000);

  const json sweep = json::parse(Read(dir_ / "sweep" / "sweep.json"));
  // The file names one variant but two entries are expected, and the named one is at index 1.
  ASSERT_EQ(sweep["variants"].size(), 2u);
  EXPECT_EQ(sweep["base"], "base");
  const json& variant = sweep["variants"][1];
  EXPECT_EQ(variant["name"], "gold-slots");
  EXPECT_EQ(variant["report"], "gold-slots/report.json");
  for (const json& f : variant["figures"]) {
    ASSERT_TRUE(f.contains("againstBase")) << f.dump();
    // The changed weight belongs to slots, so this figure has to differ from the base even with so
    // few players.
    if (f["figure"] == "games.slots.goldPerPlay") {
      EXPECT_NE(f["againstBase"], "same") << f.dump();
    }
    // A standard error can be null, as it is for a single player, so the two bounds are asked for
    // only where there is a number.
    if (f["standardError"].is_number()) {
      EXPECT_EQ(f["interval95"].size(), 2u) << f.dump();
    }
  }
  EXPECT_TRUE(std::filesystem::exists(dir_ / "sweep" / "sweep.html"));
}

// Variants shard like players: every slice plays its players in each variant,
// and the slices merged are the whole sweep, byte for byte.
TEST_F(SweepTest, SlicesOfASweepMergedAreTheWholeSweep) {
  // Here the base is listed as a variant that sets nothing; in the test above it is not listed and
  // still gets its report.
  const std::string text =
      R"({"variants": [{"name": "base", "set": {}}, {"name": "w", "set": {"$.TD_Wheel_Configs[0].weight": 90}}]})";
  ASSERT_EQ(Run(Sweep(text, "whole")), 0) << err_.str();
  for (int i = 1; i <= 2; ++i) {
    sim::SimulationOptions slice = Sweep(text, "slice" + std::to_string(i));
    // Slices count from 1, so the two runs are 1 of 2 and 2 of 2, each with its own report folder
    // for the merge to read.
    slice.shardIndex = i;
    slice.shardCount = 2;
    ASSERT_EQ(Run(slice), 0) << err_.str();
  }
  sim::SimulationOptions merge;
  // The slices are given in reverse, so the merged result must not depend on their order. No sweep
  // file is passed either: the merge has to find the variants and their configurations in the
  // slice folders.
  merge.merge = {dir_ / "slice2", dir_ / "slice1"};
  merge.report = dir_ / "merged";
  ASSERT_EQ(Run(merge), 0) << err_.str();
  for (const char* file : {"base/report.json", "w/report.json", "sweep.json", "sweep.html", "w/TD_Config.json"})
    EXPECT_EQ(Read(dir_ / "merged" / file), Read(dir_ / "whole" / file)) << file;
}

}  // namespace
