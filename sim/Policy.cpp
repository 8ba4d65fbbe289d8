/*
 * Turns a bot policy into JSON and back. Parsing starts from a default Policy and overwrites only
 * the fields that are present and in range, so one pass gathers the problems of all groups before
 * the result is returned or dropped. The FromJson that fills engine::JsonProblems does the work;
 * the other two overloads and Read reshape its problems into text. ToJson writes the same keys
 * that FromJson reads, so a new field needs its line in both.
 */
#include "sim/Policy.h"

#include <cmath>
#include <cstdio>

#include "engine/json/JsonObject.h"
#include "engine/json/JsonParser.h"
#include "engine/platform/Digest.h"
#include "engine/platform/FileLimits.h"
#include "sim/PolicySchema.h"

namespace sim {

using nlohmann::json;

namespace {

// Built from the same list as the Game enumeration, so a game's value is the index of its name.
constexpr std::array<const char*, GameCount> kGameNames{
#define SIM_GAME_NAME(value, name) name,
    SIM_GAME_VALUES(SIM_GAME_NAME)
#undef SIM_GAME_NAME
};
constexpr int32_t kMaxSessionsPerDay = 48;
constexpr int32_t kMaxSessionMinutes = 24 * 60;
constexpr int32_t kMaxPlaysPerVisit = 10000;
constexpr double kMaxVideoSeconds = 600.0;
constexpr double kMaxClockJumpHours = 24.0 * 366;

// Formats a bound for a message without trailing zeros: 1.0 becomes "1" and 0.6 stays "0.6".
std::string Short(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// Bounded reads of one object's optional fields: a field left out keeps its
// default, a wrong one adds its own problem at its path and the fields beside
// it are still read.
class PolicyFields {
 public:
  explicit PolicyFields(engine::JsonObject& object) : object_(object) {}

  void Whole(std::string_view key, int32_t& out, int32_t low, int32_t high) {
    std::optional<engine::JsonField> field = object_.Optional(key);
    if (!field) return;
    std::string why;
    const std::optional<int32_t> v = engine::JsonConvert::Int32(field->value(), why);
    // The bounds are inclusive. The converter's own reason in `why` is not used; the message names
    // the allowed range and what was found instead.
    if (!v || *v < low || *v > high)
      return field->Problem("needs a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
                            ", found " + engine::JsonConvert::Describe(field->value()));
    out = *v;
  }
  void Number(std::string_view key, double& out, double low, double high) {
    std::optional<engine::JsonField> field = object_.Optional(key);
    if (!field) return;
    std::string why;
    const std::optional<double> v = engine::JsonConvert::Double(field->value(), why);
    // Written as negated comparisons so that a NaN, which compares false with everything, is
    // refused too.
    if (!v || !(*v >= low) || !(*v <= high))
      return field->Problem("needs a number from " + Short(low) + " to " + Short(high) + ", found " +
                            engine::JsonConvert::Describe(field->value()));
    out = *v;
  }
  void Range(std::string_view key, Span& out, int32_t low, int32_t high) {
    std::optional<engine::JsonField> field = object_.Optional(key);
    if (!field) return;
    engine::JsonObject inner = field->Object();
    if (!inner.valid()) return;
    // The count before reading tells whether this range added a problem of its own; problems from
    // earlier fields must not suppress the check of min against max.
    const size_t before = field->problems().size();
    PolicyFields span(inner);
    span.Whole("min", out.min, low, high);
    span.Whole("max", out.max, low, high);
    inner.ReportUnknownKeys();
    // Compares the merged values, so a lone min is held against the default max: {"min": 5} for
    // sessionsPerDay fails because its max stays 4.
    if (field->problems().size() == before && out.min > out.max)
      field->Problem("min " + std::to_string(out.min) + " is above max " + std::to_string(out.max));
  }

 private:
  engine::JsonObject& object_;
};

// Reads the object at `key`, when given, with `read(fields)`; then names its
// unknown keys. True when the group added no problem, so that a check across
// the group speaks only of fields that were read right.
template <typename Read>
bool ReadGroup(engine::JsonObject& top, std::string_view key, Read read) {
  std::optional<engine::JsonField> field = top.Optional(key);
  // A group left out also returns false: its defaults stand, and the caller's check across the
  // group is skipped.
  if (!field) return false;
  const size_t before = field->problems().size();
  engine::JsonObject object = field->Object();
  if (!object.valid()) return false;
  PolicyFields fields(object);
  read(fields);
  object.ReportUnknownKeys();
  return field->problems().size() == before;
}

std::vector<std::string> Lines(const engine::JsonProblems& problems, const std::string& prefix) {
  std::vector<std::string> lines;
  for (const engine::JsonProblem& problem : problems) lines.push_back(prefix + problem.ToString());
  return lines;
}

// Puts the line break between lines only, so no problems give an empty string and the last line
// has no break after it.
std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += (out.empty() ? "" : "\n") + line;
  return out;
}

}  // namespace

const char* GameName(Game game) { return kGameNames[static_cast<size_t>(game)]; }

// Writes every field, also those still at their default, so the output is a complete policy that
// does not depend on later changes to the defaults.
json Policy::ToJson() const {
  auto span = [](const Span& s) { return json{{"min", s.min}, {"max", s.max}}; };
  json games = json::object();
  // Runs over the weights, not over all games, so "outWheel" gets no key; FromJson reads the same
  // four names.
  for (size_t i = 0; i < gameWeights.size(); ++i) games[kGameNames[i]] = gameWeights[i];
  return {
      {"sessionsPerDay", span(sessionsPerDay)},
      {"sessionMinutes", span(sessionMinutes)},
      {"games", games},
      {"playsPerVisit", span(playsPerVisit)},
      {"watchVideo", watchVideo},
      {"giveUp", giveUp},
      {"claim", claim},
      {"ads",
       {{"fillRate", adFillRate},
        {"videoSeconds", videoSeconds},
        {"skip", skipVideo},
        {"fail", failVideo},
        {"rewardAfterClose", rewardAfterClose}}},
      {"buttons",
       {{"freeWheel", buttons.freeWheel},
        {"shop", buttons.shop},
        {"trade", buttons.trade},
        {"settings", buttons.settings},
        {"multiplier", buttons.multiplier},
        {"noThanks", buttons.noThanks},
        {"host", buttons.host},
        {"leave", buttons.leave}}},
      {"sessionEnd", {{"pause", sessionEnd.pause}, {"quit", sessionEnd.quit}, {"kill", sessionEnd.kill}}},
      {"clockJump",
       {{"chance", clockJump.chance}, {"backHours", clockJump.backHours}, {"forwardHours", clockJump.forwardHours}}}};
}

// nlohmann::json keeps object keys sorted, so the text does not depend on the order in a policy
// file. A file that spells out a default gives the same digest as one that leaves it out.
std::string Policy::Digest() const { return engine::Digest::Of(ToJson().dump()); }

std::optional<Policy> Policy::FromJson(const json& document, std::string& error) {
  std::vector<std::string> problems;
  std::optional<Policy> policy = FromJson(document, problems);
  // Also run on success, where it sets `error` to an empty string.
  error = Joined(problems);
  return policy;
}

std::optional<Policy> Policy::FromJson(const json& document, std::vector<std::string>& lines) {
  engine::JsonProblems problems;
  std::optional<Policy> policy = FromJson(document, problems);
  lines = Lines(problems, "");
  return policy;
}

std::optional<Policy> Policy::FromJson(const json& document, engine::JsonProblems& problems) {
  Policy p;
  // The caller's list is emptied first, because the test at the end takes any entry in it as a
  // failure of this policy.
  problems.clear();
  engine::JsonObject top(document, "policy", problems);
  if (!top.valid()) return std::nullopt;
  PolicyFields fields(top);
  fields.Range("sessionsPerDay", p.sessionsPerDay, 0, kMaxSessionsPerDay);
  fields.Range("sessionMinutes", p.sessionMinutes, 1, kMaxSessionMinutes);
  fields.Range("playsPerVisit", p.playsPerVisit, 1, kMaxPlaysPerVisit);
  fields.Number("watchVideo", p.watchVideo, 0.0, 1.0);
  fields.Number("giveUp", p.giveUp, 0.0, 1.0);
  fields.Number("claim", p.claim, 0.0, 1.0);
  // The weights are of the strip's games: the out-wheel pop is never picked.
  if (ReadGroup(top, "games",
                [&](PolicyFields& games) {
                  // With each weight at most 1000000, the sum of the four stays far inside 32
                  // bits.
                  for (size_t i = 0; i < p.gameWeights.size(); ++i)
                    games.Whole(kGameNames[i], p.gameWeights[i], 0, 1000000);
                }) &&
      p.gameWeights[0] + p.gameWeights[1] + p.gameWeights[2] + p.gameWeights[3] == 0)
    problems.push_back({"policy.games", "at least one game needs a weight above 0"});
  // The three chances share one video, so each may be valid alone and the group still fail: 0.5,
  // 0.4 and 0.2 add up to 1.1. Chances left out count with their defaults.
  if (ReadGroup(top, "ads",
                [&](PolicyFields& ads) {
                  ads.Number("fillRate", p.adFillRate, 0.0, 1.0);
                  ads.Number("videoSeconds", p.videoSeconds, 0.0, kMaxVideoSeconds);
                  ads.Number("skip", p.skipVideo, 0.0, 1.0);
                  ads.Number("fail", p.failVideo, 0.0, 1.0);
                  ads.Number("rewardAfterClose", p.rewardAfterClose, 0.0, 1.0);
                }) &&
      p.skipVideo + p.failVideo + p.rewardAfterClose > 1.0)
    problems.push_back(
        {"policy.ads", "skip, fail and rewardAfterClose are chances of one video and add up to at most 1"});
  ReadGroup(top, "buttons", [&](PolicyFields& b) {
    b.Number("freeWheel", p.buttons.freeWheel, 0.0, 1.0);
    b.Number("shop", p.buttons.shop, 0.0, 1.0);
    b.Number("trade", p.buttons.trade, 0.0, 1.0);
    b.Number("settings", p.buttons.settings, 0.0, 1.0);
    b.Number("multiplier", p.buttons.multiplier, 0.0, 1.0);
    b.Number("noThanks", p.buttons.noThanks, 0.0, 1.0);
    b.Number("host", p.buttons.host, 0.0, 1.0);
    b.Number("leave", p.buttons.leave, 0.0, 1.0);
  });
  // Quit and kill default to 0, so {"pause": 0} alone leaves no way to end a session and is
  // refused.
  if (ReadGroup(top, "sessionEnd",
                [&](PolicyFields& e) {
                  e.Whole("pause", p.sessionEnd.pause, 0, 1000000);
                  e.Whole("quit", p.sessionEnd.quit, 0, 1000000);
                  e.Whole("kill", p.sessionEnd.kill, 0, 1000000);
                }) &&
      p.sessionEnd.pause + p.sessionEnd.quit + p.sessionEnd.kill == 0)
    problems.push_back({"policy.sessionEnd", "at least one way needs a weight above 0"});
  ReadGroup(top, "clockJump", [&](PolicyFields& c) {
    c.Number("chance", p.clockJump.chance, 0.0, 1.0);
    c.Number("backHours", p.clockJump.backHours, 0.0, kMaxClockJumpHours);
    c.Number("forwardHours", p.clockJump.forwardHours, 0.0, kMaxClockJumpHours);
  });
  // Comes after all the reads above, when each known key has been asked for.
  top.ReportUnknownKeys();
  // A single problem drops the whole policy, so a caller never gets one that is partly read.
  if (!problems.empty()) return std::nullopt;
  return p;
}

std::optional<Policy> Policy::Read(const std::filesystem::path& file, std::string& error) {
  const std::string prefix = "--policy " + file.string() + ": ";
  // The size limit applies to the file before any field is looked at.
  engine::JsonParseResult parsed = engine::JsonParser::ReadFile(file, {.maxBytes = engine::FileLimits::kPolicy});
  if (!parsed) {
    switch (parsed.failure) {
      case engine::JsonParseResult::Failure::Unreadable:
        error = prefix + "cannot be read";
        break;
      case engine::JsonParseResult::Failure::Malformed:
        error = prefix + "not valid JSON: " + parsed.error;
        break;
      // Other failures, such as a file over the limit, bring their own wording in parsed.error.
      default:
        error = prefix + parsed.error;
    }
    return std::nullopt;
  }
  engine::JsonProblems problems;
  std::optional<Policy> policy = FromJson(*parsed.value, problems);
  // The prefix goes on each line, not just the first, so every problem names its file. A policy
  // without problems leaves `error` empty.
  error = Joined(Lines(problems, prefix));
  return policy;
}

const char* Policy::SchemaText() { return PolicySchema; }

}  // namespace sim
