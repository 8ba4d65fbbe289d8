#include "sim/Policy.h"

#include "engine/platform/Digest.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/platform/BoundedFile.h"
#include "engine/platform/ClosestName.h"
#include "engine/platform/FileLimits.h"
#include "sim/PolicySchema.h"

namespace sim {

using nlohmann::json;

namespace {

constexpr std::array<const char*, GameCount> kGameNames{"dice", "scratch", "slots", "wheel", "outWheel"};
constexpr int32_t kMaxSessionsPerDay = 48;
constexpr int32_t kMaxSessionMinutes = 24 * 60;
constexpr int32_t kMaxPlaysPerVisit = 10000;
constexpr double kMaxVideoSeconds = 600.0;
constexpr double kMaxClockJumpHours = 24.0 * 366;

// Reads the fields of one JSON object; each field that is wrong adds its own
// line to `problems`, and the fields beside it are still read.
class FieldReader {
 public:
  FieldReader(const json& object, std::string where, std::vector<std::string>& problems)
      : object_(object), where_(std::move(where)), problems_(problems) {}

  // False when the value is no object (its fields are not read then); an unknown
  // field is a problem of its own, and the known ones are read all the same.
  bool Object(const std::vector<std::string_view>& known) {
    if (!object_.is_object()) return Fail(where_ + " must be a JSON object");
    for (const auto& [key, value] : object_.items())
      if (std::find(known.begin(), known.end(), key) == known.end())
        Fail(where_ + ": " + engine::UnknownNameMessage("field", key, known));
    return true;
  }
  bool Whole(const char* key, int32_t& out, int32_t low, int32_t high) {
    if (!object_.contains(key)) return true;
    const json& v = object_[key];
    const std::string name = Path(key);
    if (!v.is_number() || std::floor(v.get<double>()) != v.get<double>() || v.get<double>() < low ||
        v.get<double>() > high)
      return Fail(name + " needs a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
                  ", not " + v.dump());
    out = static_cast<int32_t>(v.get<double>());
    return true;
  }
  bool Number(const char* key, double& out, double low, double high) {
    if (!object_.contains(key)) return true;
    const json& v = object_[key];
    if (!v.is_number() || !(v.get<double>() >= low) || !(v.get<double>() <= high))
      return Fail(Path(key) + " needs a number from " + Short(low) + " to " + Short(high) + ", not " + v.dump());
    out = v.get<double>();
    return true;
  }
  bool Range(const char* key, Span& out, int32_t low, int32_t high) {
    if (!object_.contains(key)) return true;
    FieldReader inner(object_[key], Path(key), problems_);
    if (!inner.Object({"min", "max"})) return false;
    const size_t before = problems_.size();
    inner.Whole("min", out.min, low, high);
    inner.Whole("max", out.max, low, high);
    if (problems_.size() != before) return false;
    if (out.min > out.max)
      return Fail(Path(key) + ": min " + std::to_string(out.min) + " is above max " + std::to_string(out.max));
    return true;
  }
  FieldReader Inner(const char* key) const {
    return FieldReader(object_.contains(key) ? object_[key] : Empty(), Path(key), problems_);
  }
  bool Has(const char* key) const { return object_.contains(key); }

 private:
  static const json& Empty() {
    static const json empty = json::object();
    return empty;
  }
  static std::string Short(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
  }
  std::string Path(const char* key) const { return where_ + "." + key; }
  bool Fail(std::string line) {
    problems_.push_back(std::move(line));
    return false;
  }

  const json& object_;
  std::string where_;
  std::vector<std::string>& problems_;
};

// Runs `read` on one group of fields and tells whether it added no problem, so
// that a check across the group speaks only of fields that were read right.
template <typename Read>
bool ReadsClean(std::vector<std::string>& problems, Read read) {
  const size_t before = problems.size();
  read();
  return problems.size() == before;
}

std::string Joined(const std::vector<std::string>& lines, const std::string& prefix) {
  std::string out;
  for (const std::string& line : lines) out += (out.empty() ? "" : "\n") + prefix + line;
  return out;
}

}  // namespace

const char* GameName(Game game) { return kGameNames[static_cast<size_t>(game)]; }

json Policy::ToJson() const {
  auto span = [](const Span& s) { return json{{"min", s.min}, {"max", s.max}}; };
  json games = json::object();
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

std::string Policy::Digest() const { return engine::Digest::Of(ToJson().dump()); }

std::optional<Policy> Policy::FromJson(const json& document, std::string& error) {
  std::vector<std::string> problems;
  std::optional<Policy> policy = FromJson(document, problems);
  error = Joined(problems, "");
  return policy;
}

std::optional<Policy> Policy::FromJson(const json& document, std::vector<std::string>& problems) {
  Policy p;
  problems.clear();
  FieldReader top(document, "policy", problems);
  if (!top.Object({"sessionsPerDay", "sessionMinutes", "games", "playsPerVisit", "watchVideo", "giveUp", "claim", "ads",
                   "buttons", "sessionEnd", "clockJump"}))
    return std::nullopt;
  top.Range("sessionsPerDay", p.sessionsPerDay, 0, kMaxSessionsPerDay);
  top.Range("sessionMinutes", p.sessionMinutes, 1, kMaxSessionMinutes);
  top.Range("playsPerVisit", p.playsPerVisit, 1, kMaxPlaysPerVisit);
  top.Number("watchVideo", p.watchVideo, 0.0, 1.0);
  top.Number("giveUp", p.giveUp, 0.0, 1.0);
  top.Number("claim", p.claim, 0.0, 1.0);
  if (top.Has("games")) {
    FieldReader games = top.Inner("games");
    const bool clean = ReadsClean(problems, [&] {
      if (games.Object({kGameNames[0], kGameNames[1], kGameNames[2], kGameNames[3]}))
        for (size_t i = 0; i < p.gameWeights.size(); ++i) games.Whole(kGameNames[i], p.gameWeights[i], 0, 1000000);
    });
    if (clean && p.gameWeights[0] + p.gameWeights[1] + p.gameWeights[2] + p.gameWeights[3] == 0)
      problems.push_back("policy.games: at least one game needs a weight above 0");
  }
  if (top.Has("ads")) {
    FieldReader ads = top.Inner("ads");
    const bool clean = ReadsClean(problems, [&] {
      if (!ads.Object({"fillRate", "videoSeconds", "skip", "fail", "rewardAfterClose"})) return;
      ads.Number("fillRate", p.adFillRate, 0.0, 1.0);
      ads.Number("videoSeconds", p.videoSeconds, 0.0, kMaxVideoSeconds);
      ads.Number("skip", p.skipVideo, 0.0, 1.0);
      ads.Number("fail", p.failVideo, 0.0, 1.0);
      ads.Number("rewardAfterClose", p.rewardAfterClose, 0.0, 1.0);
    });
    if (clean && p.skipVideo + p.failVideo + p.rewardAfterClose > 1.0)
      problems.push_back(
          "policy.ads: skip, fail and rewardAfterClose are chances of one video and add up to at most 1");
  }
  if (top.Has("buttons")) {
    FieldReader b = top.Inner("buttons");
    if (b.Object({"freeWheel", "shop", "trade", "settings", "multiplier", "noThanks", "host", "leave"})) {
      b.Number("freeWheel", p.buttons.freeWheel, 0.0, 1.0);
      b.Number("shop", p.buttons.shop, 0.0, 1.0);
      b.Number("trade", p.buttons.trade, 0.0, 1.0);
      b.Number("settings", p.buttons.settings, 0.0, 1.0);
      b.Number("multiplier", p.buttons.multiplier, 0.0, 1.0);
      b.Number("noThanks", p.buttons.noThanks, 0.0, 1.0);
      b.Number("host", p.buttons.host, 0.0, 1.0);
      b.Number("leave", p.buttons.leave, 0.0, 1.0);
    }
  }
  if (top.Has("sessionEnd")) {
    FieldReader e = top.Inner("sessionEnd");
    const bool clean = ReadsClean(problems, [&] {
      if (!e.Object({"pause", "quit", "kill"})) return;
      e.Whole("pause", p.sessionEnd.pause, 0, 1000000);
      e.Whole("quit", p.sessionEnd.quit, 0, 1000000);
      e.Whole("kill", p.sessionEnd.kill, 0, 1000000);
    });
    if (clean && p.sessionEnd.pause + p.sessionEnd.quit + p.sessionEnd.kill == 0)
      problems.push_back("policy.sessionEnd: at least one way needs a weight above 0");
  }
  if (top.Has("clockJump")) {
    FieldReader c = top.Inner("clockJump");
    if (c.Object({"chance", "backHours", "forwardHours"})) {
      c.Number("chance", p.clockJump.chance, 0.0, 1.0);
      c.Number("backHours", p.clockJump.backHours, 0.0, kMaxClockJumpHours);
      c.Number("forwardHours", p.clockJump.forwardHours, 0.0, kMaxClockJumpHours);
    }
  }
  if (!problems.empty()) return std::nullopt;
  return p;
}

std::optional<Policy> Policy::Read(const std::filesystem::path& file, std::string& error) {
  engine::BoundedFile reader(file, engine::FileLimits::kPolicy);
  const std::optional<std::string> text = reader.ReadAll();
  if (!text) {
    error = "--policy " + file.string() + ": " +
            (reader.problem() == engine::BoundedFile::Problem::Unreadable ? "cannot be read" : reader.error());
    return std::nullopt;
  }
  json document = json::parse(*text, nullptr, false);
  if (document.is_discarded()) {
    error = "--policy " + file.string() + ": not valid JSON";
    return std::nullopt;
  }
  std::vector<std::string> problems;
  std::optional<Policy> policy = FromJson(document, problems);
  error = Joined(problems, "--policy " + file.string() + ": ");
  return policy;
}

const char* Policy::SchemaText() { return PolicySchema; }

}  // namespace sim
