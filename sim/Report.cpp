#include "sim/Report.h"

#include <cmath>

#include "Tandory/Save/TD_SaveManager.h"
#include "Tandory/TD_Shop_ItemType.h"
#include "Tandory/UI/PopPanels/TD_PopPanel_Shop.h"
#include "engine/json/JsonObject.h"
#include "engine/json/JsonParser.h"
#include "engine/platform/FileLimits.h"
#include "sim/Invariants.h"

namespace sim {

using nlohmann::json;

namespace {

// The extra rewards of one day's quota.
constexpr int64_t kDailyQuota = Tandory::Save::TD_SaveManager::DayMaxExtraRewardTimes;

// Six decimals are plenty for a report and keep it readable.
json Figure(double value) {
  if (!std::isfinite(value)) return nullptr;
  return std::round(value * 1e6) / 1e6;
}

json Ratio(int64_t part, int64_t whole) {
  return whole == 0 ? json(nullptr) : Figure(static_cast<double>(part) / static_cast<double>(whole));
}

double Dollars(int64_t cents) { return static_cast<double>(cents) / 100.0; }

// Mean and standard deviation of the prizes of every play, from their counts.
struct Spread {
  double mean = 0.0;
  double deviation = 0.0;
};
Spread SpreadOf(const std::map<int64_t, int64_t>& prizes) {
  long double n = 0, sum = 0;
  for (const auto& [prize, count] : prizes) {
    n += count;
    sum += static_cast<long double>(prize) * count;
  }
  if (n == 0) return {};
  const long double mean = sum / n;
  long double squares = 0;
  for (const auto& [prize, count] : prizes) squares += (prize - mean) * (prize - mean) * count;
  return {static_cast<double>(mean), static_cast<double>(std::sqrt(squares / n))};
}

// The smallest prize that at least 99% of the plays stay at or below.
int64_t Percentile99(const std::map<int64_t, int64_t>& prizes) {
  int64_t n = 0;
  for (const auto& entry : prizes) n += entry.second;
  if (n == 0) return 0;
  const int64_t rank = (99 * n + 99) / 100;  // ceil(0.99 n)
  int64_t seen = 0;
  for (const auto& [prize, count] : prizes) {
    seen += count;
    if (seen >= rank) return prize;
  }
  return prizes.rbegin()->first;
}

json GameFigures(const GameTally& g, int64_t players) {
  const Spread gold = SpreadOf(g.goldPrizes);
  const Spread cash = SpreadOf(g.cashPrizes);
  return {
      {"plays", g.plays},
      {"playsPerPlayer", Ratio(g.plays, players)},
      {"goldPerPlay", Ratio(g.goldWon, g.plays)},
      {"cashPerPlay", g.plays ? Figure(Dollars(g.cashWon) / static_cast<double>(g.plays)) : json(nullptr)},
      {"goldSpentPerPlay", Ratio(g.goldSpent, g.plays)},
      {"hitFrequency", Ratio(g.hits, g.plays)},
      {"goldVolatility", Figure(gold.deviation)},
      {"cashVolatility", Figure(cash.deviation / 100.0)},
      {"goldPrize99", Percentile99(g.goldPrizes)},
      {"cashPrize99", Figure(Dollars(Percentile99(g.cashPrizes)))},
      {"locksMet", g.locksMet},
      {"locksPerPlayer", Ratio(g.locksMet, players)},
      {"lockHoursHeld", g.locksMet ? Figure(static_cast<double>(g.lockSeconds) / 3600.0 / g.locksMet) : json(nullptr)}};
}

json DayFigures(size_t index, const DayTally& d) {
  const int64_t n = d.players;
  auto perPlayer = [n](double v) { return n ? Figure(v / static_cast<double>(n)) : json(nullptr); };
  const double cashEarned = Dollars(d.cashSources);
  return {
      {"day", index + 1},
      {"players", n},
      {"sessionsPerPlayer", perPlayer(static_cast<double>(d.sessions))},
      {"goldSources", perPlayer(static_cast<double>(d.goldSources))},
      {"goldSinks", perPlayer(static_cast<double>(d.goldSinks))},
      {"cashSources", perPlayer(Dollars(d.cashSources))},
      {"cashSinks", perPlayer(Dollars(d.cashSinks))},
      {"cashEarned", perPlayer(cashEarned)},
      {"quota", kDailyQuota},
      {"quotaUsed", perPlayer(static_cast<double>(d.quotaUsed))},
      {"quotaUsedShare",
       n ? Figure(static_cast<double>(d.quotaUsed) / static_cast<double>(n * kDailyQuota)) : json(nullptr)},
      {"quotaFullShare", Ratio(d.quotaFull, n)},
      {"rewardedWatched", perPlayer(static_cast<double>(d.rewardedWatched))},
      {"interstitialsShown", perPlayer(static_cast<double>(d.interstitialsShown))},
      {"videosPerCash", cashEarned > 0 ? Figure(static_cast<double>(d.rewardedWatched) / cashEarned) : json(nullptr)}};
}

json RedeemFigures(const Tally& t) {
  json rows = json::array();
  for (int32_t row = 0; row < RedeemRowCount; ++row) {
    json byDay = json::array();
    for (const DayTally& d : t.days) byDay.push_back(Ratio(d.redeemAffordable[row], d.players));
    rows.push_back({{"item", Name(static_cast<TD_Shop_ItemType>(row))},
                    {"needed", Tandory::UI::TD_PopPanel_Shop::RedeemNeeded[row]},
                    {"shareByLastDay", byDay.empty() ? json(nullptr) : byDay.back()},
                    {"shareByDay", byDay}});
  }
  return rows;
}

// Per kind of video offer: how often the bot took the video against the
// policy's chance, and how often a video watched to its end followed.
json VideoFigures(const Tally& t, const json& policyRate) {
  json kinds = json::object();
  for (const auto& [kind, v] : t.videos)
    kinds[kind] = {{"offered", v.offered},
                   {"taken", v.taken},
                   {"watched", v.watched},
                   {"takenRate", Ratio(v.taken, v.offered)},
                   {"watchedRate", Ratio(v.watched, v.offered)},
                   {"policyRate", policyRate}};
  return kinds;
}

}  // namespace

json Report::Build(const RunInfo& run, const Tally& t) {
  json report = json::object();
  report["tool"] = "tandory simulate";
  report["version"] = Version;
  report["partial"] = run.partial;
  report["seed"] = run.seed;
  report["players"] = run.players;
  report["playersSimulated"] = t.players;
  report["days"] = run.days;
  report["policyDigest"] = run.policyDigest;
  report["configDigest"] = run.configDigest;
  report["policy"] = run.policy;
  if (run.slice)
    report["shard"] = {
        {"index", run.slice->index}, {"count", run.slice->count}, {"first", run.slice->first}, {"end", run.slice->end}};
  json games = json::object();
  for (int32_t g = 0; g < GameCount; ++g) games[GameName(static_cast<Game>(g))] = GameFigures(t.games[g], t.players);
  report["games"] = games;
  json days = json::array();
  for (size_t d = 0; d < t.days.size(); ++d) days.push_back(DayFigures(d, t.days[d]));
  report["perDay"] = days;
  report["redeem"] = RedeemFigures(t);
  int64_t goldIn = 0, goldOut = 0, cashIn = 0, cashOut = 0;
  for (const DayTally& d : t.days) {
    goldIn += d.goldSources;
    goldOut += d.goldSinks;
    cashIn += d.cashSources;
    cashOut += d.cashSinks;
  }
  report["balances"] = {{"goldStart", t.goldStart},
                        {"goldSources", goldIn},
                        {"goldSinks", goldOut},
                        {"goldEnd", t.goldEnd},
                        {"cashStart", Dollars(t.cashStart)},
                        {"cashSources", Dollars(cashIn)},
                        {"cashSinks", Dollars(cashOut)},
                        {"cashEnd", Dollars(t.cashEnd)}};
  report["framesPerPlayer"] = Ratio(t.frames, t.players);
  report["stuckMoments"] = t.stuckSteps;
  report["sessionsEnded"] = {
      {"worlds", t.worlds}, {"quits", t.quits}, {"kills", t.kills}, {"clockJumps", t.clockJumps}};
  report["videos"] =
      VideoFigures(t, run.policy.is_object() ? run.policy.value("watchVideo", json(nullptr)) : json(nullptr));
  // Every rule with how often it broke, then the first break of each rule of each player.
  json rules = json::array();
  for (const Rule& rule : Rules()) {
    auto n = t.breakCounts.find(rule.name);
    rules.push_back(
        {{"rule", rule.name}, {"explanation", rule.explanation}, {"broken", n == t.breakCounts.end() ? 0 : n->second}});
  }
  report["rules"] = rules;
  json breaks = json::array();
  for (const Break& b : t.breaks) breaks.push_back(b.ToJson());
  report["breaks"] = breaks;
  report["tally"] = t.ToJson();
  return report;
}

bool Report::Read(const std::string& text, RunInfo& run, Tally& tally, std::string& error) {
  engine::JsonParseResult parsed = engine::JsonParser::Parse(text, {.maxBytes = engine::FileLimits::kReport});
  if (!parsed || !parsed.value->is_object()) {
    error = "not valid JSON";
    return false;
  }
  engine::JsonProblems problems;
  engine::JsonObject report(*parsed.value, "$", problems);
  const std::optional<engine::JsonField> tool = report.Optional("tool");
  const std::optional<engine::JsonField> version = report.Optional("version");
  if (!tool || tool->value() != "tandory simulate" || !version || version->value() != Version) {
    error = "not a report of this version of tandory simulate";
    return false;
  }
  // A required field converted by `convert`; none after a problem at its path.
  auto read = [](engine::JsonObject& object, std::string_view key, auto convert) {
    const std::optional<engine::JsonField> field = object.Field(key);
    return field ? convert(*field) : decltype(convert(*field)){};
  };
  const auto whole32 = [](const engine::JsonField& f) { return f.Int32(); };
  const auto whole64 = [](const engine::JsonField& f) { return f.Int64(); };
  const auto string = [](const engine::JsonField& f) { return f.String(); };
  const std::optional<uint64_t> seed = read(report, "seed", [](const engine::JsonField& f) {
    if (f.value().is_number_unsigned()) return std::optional<uint64_t>(f.value().get<uint64_t>());
    f.Problem("must be a whole number of at least 0, found " + engine::JsonConvert::Describe(f.value()));
    return std::optional<uint64_t>();
  });
  const std::optional<int64_t> players = read(report, "players", whole64);
  const std::optional<int32_t> days = read(report, "days", whole32);
  const std::optional<std::string> policyDigest = read(report, "policyDigest", string);
  const std::optional<std::string> configDigest = read(report, "configDigest", string);
  const std::optional<bool> partial = read(report, "partial", [](const engine::JsonField& f) { return f.Bool(); });
  const std::optional<engine::JsonField> policy = report.Field("policy");
  std::optional<RunInfo::Slice> slice;
  if (std::optional<engine::JsonField> shard = report.Optional("shard")) {
    engine::JsonObject s = shard->Object();
    const std::optional<int32_t> index = read(s, "index", whole32), count = read(s, "count", whole32);
    const std::optional<int64_t> first = read(s, "first", whole64), end = read(s, "end", whole64);
    if (index && count && first && end) slice = RunInfo::Slice{*index, *count, *first, *end};
  }
  if (!problems.empty()) {
    error = "the report's head is incomplete (" + problems.front().ToString() + ")";
    return false;
  }
  run.seed = *seed;
  run.players = *players;
  run.days = *days;
  run.policyDigest = *policyDigest;
  run.configDigest = *configDigest;
  run.policy = policy->value();
  run.partial = *partial;
  run.slice = slice;
  if (!report.Has("tally")) {
    error = "the report has no tally";
    return false;
  }
  std::optional<Tally> counted = Tally::FromJson((*parsed.value)["tally"], error);
  if (!counted) return false;
  tally = std::move(*counted);
  return true;
}

}  // namespace sim
