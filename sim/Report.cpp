/*
 * Turns the counts of a simulation run into the JSON report, and reads such a report back. Build
 * gathers figures per game, per day and per redeem row from helpers that divide whole sums of the
 * tally at the very end; cash stays in cents until then. Standard errors are laid beside the
 * figures and come from the tally's moments, looked up under a text prefix such as "day1" or a
 * game's name with ".steady". The tally goes into the report as well, and Read takes back only
 * that and the head, not the figures.
 */
#include "sim/Report.h"

#include <cmath>

#include "Tandory/TD_Shop_ItemType.h"
#include "Tandory/UI/PopPanels/TD_PopPanel_Shop.h"
#include "engine/json/JsonObject.h"
#include "engine/json/JsonParser.h"
#include "engine/platform/FileLimits.h"
#include "sim/FigureTable.h"
#include "sim/Invariants.h"
#include "sim/StandardError.h"

namespace sim {

using nlohmann::json;

namespace {

// Six decimals are plenty for a report and keep it readable.
json Figure(double value) {
  // JSON has no infinity or NaN, so such a value becomes null. Others are rounded: 0.12345678
  // times 1e6 is 123456.78, which rounds to 123457 and is written as 0.123457.
  if (!std::isfinite(value)) return nullptr;
  return std::round(value * 1e6) / 1e6;
}

json Optional(std::optional<double> value) { return value ? Figure(*value) : json(nullptr); }

json Ratio(int64_t part, int64_t whole) {
  // Nothing to divide by gives null and not 0, so a game nobody played differs from one that paid
  // nothing. Without the casts 1 of 4 would be 0 instead of 0.25.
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
  // Needs a second pass because the mean must be known first. For {0: 3, 100: 1} the mean is 25,
  // the squares add up to 3 * 625 + 5625 = 7500, and the deviation is sqrt(7500 / 4), about 43.3;
  // the divisor is n, not n - 1.
  for (const auto& [prize, count] : prizes) squares += (prize - mean) * (prize - mean) * count;
  return {static_cast<double>(mean), static_cast<double>(std::sqrt(squares / n))};
}

// The smallest value that at least `percent`% of the counted stay at or below.
int64_t Percentile(const std::map<int64_t, int64_t>& prizes, int64_t percent) {
  int64_t n = 0;
  for (const auto& entry : prizes) n += entry.second;
  if (n == 0) return 0;
  // With {0: 98, 50: 1, 900: 1} and 99 percent, n is 100 and the rank 99; the running count is 98
  // after prize 0 and 99 after 50, so the answer is 50. The walk relies on std::map giving its
  // keys in ascending order.
  const int64_t rank = std::max<int64_t>(1, (percent * n + 99) / 100);  // ceil(percent% of n)
  int64_t seen = 0;
  for (const auto& [prize, count] : prizes) {
    seen += count;
    if (seen >= rank) return prize;
  }
  return prizes.rbegin()->first;
}

int64_t Percentile99(const std::map<int64_t, int64_t>& prizes) { return Percentile(prizes, 99); }

// Each ratio figure's standard error under `prefix`; the percentiles have none.
json GameErrors(const GameTally& g, int64_t players, const PlayerMoments& moments, const std::string& prefix) {
  json errors = json::object();
  for (const RatioFigure& f : GameRatios) {
    // An empty denominator name stands for a figure per player, so the player count divides;
    // otherwise the named sum does.
    const int64_t x = f.denominator[0] ? g.Count(f.denominator) : players;
    errors[f.name] = Optional(StandardError::Of(f, moments, prefix, players, g.Count(f.numerator), x));
  }
  // A deviation rests on three sums, the squares, the plain sum and the number of plays, so all
  // three are handed over.
  for (const SpreadFigure& f : GameSpreads)
    errors[f.name] =
        Optional(StandardError::Of(f, moments, prefix, players, g.Count(f.squares), g.Count(f.sum), g.plays));
  errors["goldPrize99"] = nullptr;
  errors["cashPrize99"] = nullptr;
  return errors;
}

// Also serves the scripted and the steady plays, with the same `players`, so a per-player figure
// there is still over all simulated players. Without plays the figures per play are null, but the
// volatilities and 99th percentiles are 0, as SpreadOf and Percentile return 0 for an empty map. A
// deviation scales like the amounts, so dividing by 100 turns cents into dollars. 7200 lock
// seconds over 4 locks are 0.5 hours held.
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
  // A total over the day's players, and used as such in videosPerCash: 30 videos against 15000
  // cents are 30 / 150 = 0.2 videos per dollar, and null without cash.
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
      {"quota", DailyQuota},
      {"quotaUsed", perPlayer(static_cast<double>(d.quotaUsed))},
      {"quotaUsedShare",
       n ? Figure(static_cast<double>(d.quotaUsed) / static_cast<double>(n * DailyQuota)) : json(nullptr)},
      {"quotaFullShare", Ratio(d.quotaFull, n)},
      {"rewardedWatched", perPlayer(static_cast<double>(d.rewardedWatched))},
      {"interstitialsShown", perPlayer(static_cast<double>(d.interstitialsShown))},
      {"videosPerCash", cashEarned > 0 ? Figure(static_cast<double>(d.rewardedWatched) / cashEarned) : json(nullptr)}};
}

json DayErrors(size_t index, const DayTally& d, int64_t players, const PlayerMoments& moments) {
  json errors = json::object();
  // The key of this day's moments, counted from 1 like the reported day; RedeemFigures builds the
  // same text.
  const std::string prefix = "day" + std::to_string(index + 1);
  for (const RatioFigure& f : DayRatios)
    errors[f.name] =
        Optional(StandardError::Of(f, moments, prefix, players, d.Count(f.numerator), d.Count(f.denominator)));
  return errors;
}

// The 10th, 50th and 90th percentiles of the players' balances at the day's end.
json Percentiles(const std::map<int64_t, int64_t>& balances, double scale) {
  // Percentile answers 0 for an empty map, which would look like a real balance.
  if (balances.empty()) return nullptr;
  json out = json::object();
  // The scale is applied after the pick, so the choice is made on whole stored amounts: a median
  // of 1250 cents is written as 12.5 under "p50".
  for (int64_t p : {10, 50, 90})
    out["p" + std::to_string(p)] = Figure(static_cast<double>(Percentile(balances, p)) * scale);
  return out;
}

// Players by the day of a first (from day 1), and those without one.
std::pair<json, int64_t> ByDay(const std::map<int64_t, int64_t>& firstDays, size_t days) {
  json byDay = json::array();
  // Days without an entry are filled with 0, so position d - 1 is always day d. {0: 4, 1: 10, 3:
  // 2} over 3 days gives [10, 0, 2], and 4 players without a first.
  for (size_t d = 1; d <= days; ++d) {
    auto n = firstDays.find(static_cast<int64_t>(d));
    byDay.push_back(n == firstDays.end() ? 0 : n->second);
  }
  auto never = firstDays.find(0);
  return {byDay, never == firstDays.end() ? 0 : never->second};
}

json RedeemFigures(const Tally& t) {
  json rows = json::array();
  for (int32_t row = 0; row < RedeemRowCount; ++row) {
    json byDay = json::array(), errors = json::array();
    // The name under which the moments know this row, "redeemAffordable[2]" for row 2. It is a
    // named string so that the pointer handed to `figure` stays valid through the loop over the
    // days.
    const std::string numerator = "redeemAffordable[" + std::to_string(row) + "]";
    const RatioFigure figure{"shareByDay", numerator.c_str(), "players"};
    // Shares and errors are appended in the same pass, because the comparison and the page pair
    // the two arrays by position.
    for (size_t d = 0; d < t.days.size(); ++d) {
      byDay.push_back(Ratio(t.days[d].redeemAffordable[row], t.days[d].players));
      errors.push_back(Optional(StandardError::Of(figure, t.moments, "day" + std::to_string(d + 1), t.players,
                                                  t.days[d].redeemAffordable[row], t.days[d].players)));
    }
    int64_t trades = 0;
    for (const DayTally& d : t.days) trades += d.redeemTrades[row];
    const auto [firstAffordable, neverAffordable] = ByDay(t.firstAffordableDay[row], t.days.size());
    const auto [firstTrade, neverTraded] = ByDay(t.firstTradeDay[row], t.days.size());
    rows.push_back({{"item", Name(static_cast<TD_Shop_ItemType>(row))},
                    {"needed", Tandory::UI::TD_PopPanel_Shop::RedeemNeeded[row]},
                    {"shareByLastDay", byDay.empty() ? json(nullptr) : byDay.back()},
                    {"shareByDay", byDay},
                    {"shareByDayError", errors},
                    {"firstAffordableDay", firstAffordable},
                    {"neverAffordable", neverAffordable},
                    {"trades", trades},
                    {"firstTradeDay", firstTrade},
                    {"neverTraded", neverTraded}});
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

// The figures are divided by t.players, the players counted in this tally, and not by run.players,
// which is the whole run; the two can differ for a slice or an interrupted run.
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
  for (int32_t g = 0; g < GameCount; ++g) {
    const std::string name = GameName(static_cast<Game>(g));
    json figures = GameFigures(t.games[g], t.players);
    figures["standardError"] = GameErrors(t.games[g], t.players, t.moments, name);
    // The plays whose outcome the configuration forces by their number, apart from the rest.
    if (t.scripted[g].plays > 0) {
      // The scripted plays are part of the game's tally, so the steady ones come from subtracting
      // them. A game without scripted plays gets neither section.
      const GameTally steady = t.games[g].Without(t.scripted[g]);
      figures["scripted"] = GameFigures(t.scripted[g], t.players);
      figures["scripted"]["standardError"] = GameErrors(t.scripted[g], t.players, t.moments, name + ".scripted");
      figures["steady"] = GameFigures(steady, t.players);
      figures["steady"]["standardError"] = GameErrors(steady, t.players, t.moments, name + ".steady");
    }
    games[name] = figures;
  }
  report["games"] = games;
  json days = json::array();
  for (size_t d = 0; d < t.days.size(); ++d) {
    json figures = DayFigures(d, t.days[d]);
    figures["playMinutes"] =
        t.days[d].players
            ? Figure(static_cast<double>(t.days[d].playSeconds) / 60.0 / static_cast<double>(t.days[d].players))
            : json(nullptr);
    figures["goldBalance"] = Percentiles(t.days[d].goldBalances, 1.0);
    figures["cashBalance"] = Percentiles(t.days[d].cashBalances, 0.01);
    figures["standardError"] = DayErrors(d, t.days[d], t.players, t.moments);
    days.push_back(figures);
  }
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
  // value() throws on anything but an object, hence the check; a policy of another type, or one
  // without "watchVideo", gives a null rate.
  report["videos"] =
      VideoFigures(t, run.policy.is_object() ? run.policy.value("watchVideo", json(nullptr)) : json(nullptr));
  // Every rule with how often it broke, then the first break of each rule of each player.
  json rules = json::array();
  // Goes through the rules and not through the counts, so a rule that never broke is listed with
  // 0.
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

// Checks in stages: the text is a JSON object, tool and version match, the head is complete, the
// tally converts. `run` is assigned once the head is complete and before the tally is tried, so it
// can be changed although false is returned; `tally` is assigned only on success.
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
  // Tested before the other fields, so a report of another version is refused as such and not for
  // some field it lacks.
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
    // Unsigned only, so a seed beyond the range of int64_t is kept exactly, while -1 and 1.5 are
    // turned down.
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
  // Has to come before the assignments: they dereference the optionals and count on each empty one
  // having left a problem here. Only the first problem goes into the message.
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
