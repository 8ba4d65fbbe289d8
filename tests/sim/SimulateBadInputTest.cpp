/*
 * Runs the simulate command with bad options or files and checks the exit code, the error text and
 * that no report is left behind. The fixture supplies the folder, a valid set of options and the
 * captured output; each test spoils part of that set, calls Run and then reads the streams. The
 * expected texts are fragments of the messages, so that their wording can change around the named
 * part.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "SimFixture.h"

namespace {

class SimulateBadInputTest : public SimFixture {};

// Each is refused with one line and exit code 2 before a player starts: no progress, no report.
TEST_F(SimulateBadInputTest, EachIsRefusedWithOneLineBeforeAnyPlayerStarts) {
  std::ofstream(dir_ / "bad-policy.json") << R"({"giveUp": 2})";
  std::ofstream(dir_ / "not-json.json") << "{";
  std::ofstream(dir_ / "empty-config.json") << "{}";
  std::ofstream(dir_ / "plain.txt") << "x";
  struct Case {
    const char* what;
    std::function<void(sim::SimulationOptions&)> change;
    std::string named;
  };
  // Each change spoils a fresh, otherwise valid set of options, so the refusal can come from
  // nothing but the case at hand.
  const std::vector<Case> cases = {
      {"a policy out of bounds", [&](auto& o) { o.policy = dir_ / "bad-policy.json"; }, "policy.giveUp"},
      {"a policy that is no JSON", [&](auto& o) { o.policy = dir_ / "not-json.json"; }, "not valid JSON"},
      {"a policy that is gone", [&](auto& o) { o.policy = dir_ / "gone.json"; }, "cannot be read"},
      {"a configuration that is gone", [&](auto& o) { o.config = dir_ / "gone.json"; }, "--config"},
      {"a configuration that fails its check", [&](auto& o) { o.config = dir_ / "empty-config.json"; },
       "fails the configuration check"},
      {"a report folder under a file", [&](auto& o) { o.report = dir_ / "plain.txt" / "report"; }, "--report"},
      {"a player the run does not have", [&](auto& o) { o.player = 2; }, "--player 2: the run has players 0 to 1"},
      {"a recording asked of a command given no recorder",
       [&](auto& o) {
         // Players are numbered from 0, so in a run of two player 1 exists and the refusal is
         // about the recording; the case above asks for 2, one past the last.
         o.player = 1;
         o.record = dir_ / "rec.jsonl";
       },
       "--record: this build cannot record a simulated player"},
  };
  for (const Case& c : cases) {
    sim::SimulationOptions o = Options(2, 1, "report");
    c.change(o);
    EXPECT_EQ(Run(o), 2) << c.what;
    const std::string err = err_.str();
    EXPECT_NE(err.find(c.named), std::string::npos) << c.what << ": " << err;
    // One line break means one finished line. The count holds on every pass of the loop only
    // because err_ does not carry over the text of the run before.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.what << ": " << err;
    EXPECT_EQ(out_.str(), "") << c.what;
    EXPECT_FALSE(std::filesystem::exists(dir_ / "report" / "report.json")) << c.what;
  }
}

// A policy file with several problems names each, one line apiece with its
// field's path, and still nothing runs.
TEST_F(SimulateBadInputTest, APolicyWithSeveralProblemsNamesEachOnItsOwnLine) {
  std::ofstream(dir_ / "policy.json")
      << R"({"giveUp": 2, "sessionMinutes": {"min": 5, "max": 2}, "ads": {"skip": -1, "fial": 0}, "claim": "x"})";
  sim::SimulationOptions o = Options(2, 1, "report");
  o.policy = dir_ / "policy.json";
  EXPECT_EQ(Run(o), 2);
  // Every problem's line has to repeat the option and the file, so that each can be understood on
  // its own.
  const std::string prefix = "tandory: --policy " + (dir_ / "policy.json").string() + ": ";
  std::vector<std::string> lines;
  std::istringstream err(err_.str());
  for (std::string line; std::getline(err, line);) lines.push_back(line);
  // The search below accepts the lines in whatever order they come, so this list need not follow
  // the order of the fields in the file.
  const std::vector<std::string> named = {"policy.sessionMinutes: min 5 is above max 2", "policy.giveUp",
                                          "policy.claim", "policy.ads.fial: unknown key; did you mean \"fail\"?",
                                          "policy.ads.skip"};
  // Equal counts rule out extra lines, which the search alone would not notice; the fragments name
  // five different fields, one for each problem written above.
  ASSERT_EQ(lines.size(), named.size()) << err_.str();
  for (const std::string& part : named) {
    const bool found = std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
      return line.starts_with(prefix) && line.find(part) != std::string::npos;
    });
    EXPECT_TRUE(found) << part << " in\n" << err_.str();
  }
  EXPECT_EQ(out_.str(), "");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "report" / "report.json"));
}

}  // namespace
