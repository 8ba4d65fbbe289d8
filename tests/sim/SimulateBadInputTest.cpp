#include <gtest/gtest.h>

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
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.what << ": " << err;
    EXPECT_EQ(out_.str(), "") << c.what;
    EXPECT_FALSE(std::filesystem::exists(dir_ / "report" / "report.json")) << c.what;
  }
}

}  // namespace
