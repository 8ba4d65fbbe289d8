/*
 * Checks that a policy built from JSON keeps the defaults for what is left out, takes what is
 * given and refuses bad input with a message. FromJson works on parsed JSON and Read on a file; on
 * failure both return an empty optional and leave the reason in the caller's error string. The
 * messages are matched by their text, so rewording one or moving a default has to be followed
 * here.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "sim/Policy.h"
#include "support/PerTestDir.h"

namespace {

using nlohmann::json;

// The shipped file says what the defaults say: a policy file that leaves a field out gets the same.
TEST(PolicyTest, TheShippedPolicyIsTheDefault) {
  std::string error;
  std::optional<sim::Policy> shipped =
      sim::Policy::Read(std::filesystem::path(TANDORY_ASSETS) / "Simulation" / "DefaultPolicy.json", error);
  ASSERT_TRUE(shipped) << error;
  // The JSON is compared before the digest because a failure there shows which field differs.
  EXPECT_EQ(shipped->ToJson(), sim::Policy().ToJson());
  EXPECT_EQ(shipped->Digest(), sim::Policy().Digest());
  std::optional<sim::Policy> empty = sim::Policy::FromJson(json::object(), error);
  ASSERT_TRUE(empty) << error;
  EXPECT_EQ(empty->Digest(), sim::Policy().Digest());
}

TEST(PolicyTest, AFieldGivenIsReadAndChangesTheDigest) {
  std::string error;
  std::optional<sim::Policy> p = sim::Policy::FromJson(
      json::parse(R"({"games": {"dice": 0, "wheel": 7}, "watchVideo": 0.25, "ads": {"fillRate": 0.5},
                      "sessionMinutes": {"min": 3, "max": 3}})"),
      error);
  ASSERT_TRUE(p) << error;
  // Dice and wheel take the given 0 and 7 while scratch and slots keep their default weight of 3:
  // a partly filled object is merged field by field.
  EXPECT_EQ(p->gameWeights, (std::array<int32_t, 4>{0, 3, 3, 7}));
  EXPECT_EQ(p->watchVideo, 0.25);
  EXPECT_EQ(p->adFillRate, 0.5);
  EXPECT_EQ(p->videoSeconds, 30.0);
  EXPECT_EQ(p->sessionMinutes.min, 3);
  EXPECT_NE(p->Digest(), sim::Policy().Digest());
}

TEST(PolicyTest, EachBadPolicyIsRefusedWithOneLineNamingTheField) {
  struct Case {
    const char* text;
    const char* named;
  };
  // Each text holds a single problem, since the loop expects a message without a line break.
  const Case cases[] = {
      {R"([1, 2])", "policy: must be an object, found an array"},
      {R"({"watchVidoe": 0.5})", "policy.watchVidoe: unknown key; did you mean \"watchVideo\"?"},
      {R"({"watchVideo": 1.5})", "policy.watchVideo: needs a number from 0 to 1, found 1.5"},
      {R"({"claim": "yes"})", "policy.claim"},
      {R"({"sessionsPerDay": {"min": -1, "max": 2}})", "policy.sessionsPerDay.min"},
      {R"({"sessionMinutes": {"min": 5, "max": 2}})", "min 5 is above max 2"},
      {R"({"playsPerVisit": {"min": 1.5, "max": 2}})",
       "policy.playsPerVisit.min: needs a whole number from 1 to 10000, found 1.5"},
      {R"({"games": {"dice": 0, "scratch": 0, "slots": 0, "wheel": 0}})", "at least one game"},
      {R"({"games": {"poker": 1}})", "policy.games.poker: unknown key"},
      {R"({"ads": {"videoSeconds": -1}})", "policy.ads.videoSeconds"},
      {R"({"ads": 3})", "policy.ads: must be an object, found 3"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(sim::Policy::FromJson(json::parse(c.text), error)) << c.text;
    EXPECT_NE(error.find(c.named), std::string::npos) << c.text << " -> " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

TEST(PolicyTest, AFileThatIsNoPolicyIsNamedInTheLine) {
  const std::filesystem::path dir = PerTestDir("policy");
  // The temporary stream closes at the end of the statement, so the text is written out before
  // Read opens the file.
  std::ofstream(dir / "broken.json") << "{\"claim\": ";
  std::string error;
  EXPECT_FALSE(sim::Policy::Read(dir / "broken.json", error));
  // Where the text broke off is named after the file.
  EXPECT_EQ(error.rfind("--policy " + (dir / "broken.json").string() + ": not valid JSON: ", 0), 0u) << error;
  // The text is ten characters long and ends inside the object, so parsing stops at column 11, one
  // past the end.
  EXPECT_NE(error.find("line 1, column 11"), std::string::npos) << error;
  EXPECT_FALSE(sim::Policy::Read(dir / "missing.json", error));
  EXPECT_EQ(error, "--policy " + (dir / "missing.json").string() + ": cannot be read");
}

}  // namespace
