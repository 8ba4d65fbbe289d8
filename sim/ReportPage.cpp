/*
 * Renders a report's JSON as one HTML page of tables and SVG charts for the games, the days, the
 * redeem shop and the balances. Cell and Series pick a figure by its key and add an interval from
 * the "standardError" object beside it. Two parts are worked out here: the prize charts, gathered
 * from the tally's histograms, and the cumulative shares of first days. The page counts on the
 * sections that Report::Build writes, since many are reached by operator[] on const JSON, which
 * must not meet an absent key.
 */
#include "sim/ReportPage.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/platform/Markup.h"
#include "sim/AxisTicks.h"
#include "sim/FigureText.h"
#include "sim/HtmlPage.h"
#include "sim/SvgChart.h"

namespace sim {

using engine::Markup;
using nlohmann::json;

namespace {

// Null figures count as 0 here, since a chart needs a number at each position; Cell shows them as
// a dash instead.
double Value(const json& v) { return v.is_number() ? v.get<double>() : 0.0; }

std::optional<double> ErrorOf(const json& figures, const char* name) {
  if (!figures.contains("standardError")) return std::nullopt;
  const json& e = figures["standardError"];
  return e.contains(name) && e[name].is_number() ? std::optional<double>(e[name].get<double>()) : std::nullopt;
}

// A figure of `figures` with its interval when it has an error; "–" when it has no value.
std::string Cell(const json& figures, const char* name, Unit unit = Unit::Number) {
  // One branch is a reference and the other a new value, so the result is a temporary copy;
  // binding it to a const reference keeps it alive to the end of the function.
  const json& v = figures.contains(name) ? figures[name] : json();
  if (!v.is_number()) return "–";
  return FigureText::WithInterval(v.get<double>(), ErrorOf(figures, name), unit);
}

// A series of one figure, its 95% interval as whiskers where it has an error.
ChartSeries Series(std::string name, const std::vector<const json*>& figures, const char* field) {
  ChartSeries s{std::move(name), {}, {}, {}};
  bool errors = true;
  for (const json* f : figures) {
    const double v = Value((*f)[field]);
    s.values.push_back(v);
    const std::optional<double> e = ErrorOf(*f, field);
    errors = errors && e.has_value();
    s.low.push_back(std::max(0.0, v - FigureText::kInterval95 * e.value_or(0)));
    s.high.push_back(v + FigureText::kInterval95 * e.value_or(0));
  }
  // One figure without an error takes the whiskers from the entire series, so `low` and `high` are
  // either as long as `values` or empty.
  if (!errors) s.low.clear(), s.high.clear();
  return s;
}

// One column of the games table. `field` is the key that GameFigures writes and under which the
// error is looked up; a key that matches nothing shows as a dash and raises no error.
struct GameFigureColumn {
  const char* head;
  const char* field;
  Unit unit;
};
constexpr GameFigureColumn kGameColumns[] = {
    {"plays", "plays", Unit::Number},
    {"per player", "playsPerPlayer", Unit::Number},
    {"gold/play", "goldPerPlay", Unit::Number},
    {"gold spent/play", "goldSpentPerPlay", Unit::Number},
    {"cash/play", "cashPerPlay", Unit::Money},
    {"hit frequency", "hitFrequency", Unit::Share},
    {"gold volatility", "goldVolatility", Unit::Number},
    {"cash volatility", "cashVolatility", Unit::Money},
    {"gold prize p99", "goldPrize99", Unit::Number},
    {"cash prize p99", "cashPrize99", Unit::Money},
    {"locks met", "locksMet", Unit::Number},
    {"lock held (h)", "lockHoursHeld", Unit::Number},
};

HtmlPage::Row GameRow(const std::string& name, const json& g, const std::string& style) {
  HtmlPage::Row row{{name}, style};
  for (const GameFigureColumn& c : kGameColumns) row.cells.push_back(Cell(g, c.field, c.unit));
  return row;
}

// Share of plays per prize, the prizes gathered into about a dozen round bins
// after the plays that paid nothing.
struct Bins {
  std::vector<std::string> labels;
  std::vector<double> upper;  // each bin's highest prize; the first is 0
};
// Ticks are laid out in shown units and the bounds converted back to stored ones. For cash in
// cents with scale 0.01, a largest prize of 2500 asks for an axis up to 25 dollars, and a tick at
// 5 is stored as 500. Bin 0 is for prizes of 0, so a tick at 0 is skipped; with no prize above 0
// it is the only bin.
Bins BinsFor(int64_t largest, double scale, Unit unit) {
  Bins bins{{FigureText::Plain(0, unit)}, {0}};
  if (largest <= 0) return bins;
  const AxisTicks ticks = AxisTicks::For(static_cast<double>(largest) * scale, 12);
  for (double top : ticks.Values()) {
    if (top <= 0) continue;
    bins.labels.push_back("≤ " + ticks.Label(top, unit));
    bins.upper.push_back(top / scale);
  }
  return bins;
}
std::vector<double> Shares(const json& histogram, const Bins& bins) {
  std::vector<double> counts(bins.upper.size(), 0.0);
  double total = 0;
  for (const json& pair : histogram) {
    const double prize = Value(pair[0]), n = Value(pair[1]);
    total += n;
    // Finds the first bound at or above the prize: with bounds 0, 500 and 1000, a prize of 500
    // falls in bin 1 and 501 in bin 2. The 1e-9 makes up for a bound that top / scale left a hair
    // too low, and the min puts a prize beyond the last bound into the last bin.
    auto bin = std::lower_bound(bins.upper.begin(), bins.upper.end(), prize - 1e-9);
    counts[std::min<size_t>(bin - bins.upper.begin(), counts.size() - 1)] += n;
  }
  // Shares are of this histogram's own total, so the steady and the scripted series each add up to
  // 1 whatever their sizes; an empty histogram gives zeros.
  for (double& c : counts) c = total > 0 ? c / total : 0.0;
  return counts;
}
// The histogram of these plays without the scripted ones.
json Without(const json& all, const json& part) {
  std::map<int64_t, int64_t> rest;
  for (const json& p : all) rest[p[0].get<int64_t>()] += p[1].get<int64_t>();
  for (const json& p : part) rest[p[0].get<int64_t>()] -= p[1].get<int64_t>();
  json out = json::array();
  // The map yields the prizes in ascending order, and a prize won only in scripted plays is down
  // to 0 and drops out. A pair of two numbers becomes a JSON array, the same form as the input.
  for (const auto& [prize, n] : rest)
    if (n > 0) out.push_back({prize, n});
  return out;
}

std::string PrizeCharts(const json& r) {
  std::string html;
  const json& tally = r.contains("tally") ? r["tally"] : json();
  // A report without a tally yields no charts, as contains() is false on null.
  if (!tally.contains("games")) return html;
  for (const auto& [name, g] : tally["games"].items()) {
    if (Value(g["plays"]) <= 0) continue;
    const json& scripted =
        tally.contains("scripted") && tally["scripted"].contains(name) ? tally["scripted"][name] : json::object();
    const bool apart = Value(scripted.value("plays", json(0))) > 0;
    for (const auto& [field, scale, unit, title] :
         {std::tuple{"goldPrizes", 1.0, Unit::Number, "gold"}, std::tuple{"cashPrizes", 0.01, Unit::Money, "cash"}}) {
      const json& all = g[field];
      // Skips the cash chart of a game that paid no cash, whose histogram is the single prize 0;
      // its gold chart is drawn even then.
      if (all.empty() || (all.size() == 1 && Value(all[0][0]) == 0 && std::string(field) == "cashPrizes")) continue;
      // Counts on the histogram ascending by prize, so that the last pair holds the largest. The
      // bins come from all plays, so both series below share them.
      const Bins bins = BinsFor(all.back()[0].get<int64_t>(), scale, unit);
      std::vector<ChartSeries> series;
      if (apart) {
        series.push_back({"steady play", Shares(Without(all, scripted[field]), bins), {}, {}});
        series.push_back({"scripted first spins", Shares(scripted[field], bins), {}, {}});
      } else {
        series.push_back({"plays", Shares(all, bins), {}, {}});
      }
      html += SvgChart(name + ": share of plays by " + title + " prize", Unit::Share).Bars(bins.labels, series);
    }
  }
  return html;
}

// Of a redeem row's players by the day of their first (affordable or trade):
// the share that had one by each day, and the day by which half the players did.
struct FirstDays {
  ChartSeries cumulative;
  std::string half = "never";
};
// The players are those with a first on some day plus those without, so the shares are of
// everyone. With [10, 0, 2] and 4 without, there are 16 players and the curve is 0.625, 0.625,
// 0.75. Half is reached on day 1, as 10 * 2 >= 16, and testing for "never" keeps the first such
// day.
FirstDays FirstDaysOf(const std::string& item, const json& row, const char* byDay, const char* never) {
  FirstDays out{{item, {}, {}, {}}};
  const json& first = row.contains(byDay) ? row[byDay] : json::array();
  double players = Value(row.value(never, json(0))), seen = 0;
  for (const json& n : first) players += Value(n);
  for (size_t d = 0; d < first.size(); ++d) {
    seen += Value(first[d]);
    out.cumulative.values.push_back(players > 0 ? seen / players : 0);
    if (out.half == "never" && players > 0 && seen * 2 >= players) out.half = "day " + std::to_string(d + 1);
  }
  return out;
}

}  // namespace

std::string ReportPage::Html(const json& r) {
  std::string html = "<h1>Economy simulation</h1>\n";
  if (r.value("partial", false))
    html += "<p class=\"partial\">Partial: the run was interrupted; only the players finished are in.</p>\n";
  html += "<p>" + std::to_string(r.value("playersSimulated", 0)) + " players over " +
          std::to_string(r.value("days", 0)) + " days, seed " + std::to_string(r.value("seed", uint64_t{0})) +
          ". Configuration digest <code>" + Markup::Escape(r.value("configDigest", "")) +
          "</code>, policy digest <code>" + Markup::Escape(r.value("policyDigest", "")) + "</code>.</p>\n";
  html +=
      "<p>Each figure is shown with its 95% interval (± 1.96 standard errors, computed over players: one "
      "player's plays are not independent of each other). Percentiles have no interval.</p>\n";

  html += "<h2>Games</h2>\n";
  std::vector<std::string> names;
  // Pointers into `r`, which stays unchanged while the page is built. `names` and `games` grow
  // together, so entry i of both is the same game.
  std::vector<const json*> games;
  std::vector<HtmlPage::Row> rows;
  for (const auto& [name, g] : r["games"].items()) {
    names.push_back(name);
    games.push_back(&g);
    rows.push_back(GameRow(name, g, ""));
    // Build writes "scripted" and "steady" together, so one test covers both.
    if (g.contains("scripted")) {
      rows.push_back(GameRow("scripted first spins", g["scripted"], "sub"));
      rows.push_back(GameRow("steady play", g["steady"], "sub"));
    }
  }
  std::vector<std::string> heads{"game"};
  for (const GameFigureColumn& c : kGameColumns) heads.push_back(c.head);
  html += HtmlPage::Table(heads, rows);
  html +=
      "<p>The scripted first spins are the plays whose outcome the configuration forces by their play number; "
      "steady play is the rest.</p>\n";
  html += SvgChart("Gold per play", Unit::Number)
              .Bars(names, {Series("gold won", games, "goldPerPlay"), Series("gold spent", games, "goldSpentPerPlay")});
  html += SvgChart("Cash per play", Unit::Money).Bars(names, {Series("cash per play", games, "cashPerPlay")});
  html += SvgChart("Hit frequency", Unit::Share).Bars(names, {Series("hit frequency", games, "hitFrequency")});
  html += "<h3>Prizes</h3>\n" + PrizeCharts(r);

  html += "<h2>Days</h2>\n";
  const json& days = r["perDay"];
  // DayFigures writes the same quota for each day, so the first day's goes into the column head.
  const std::string quota = days.empty() ? "" : " (of " + std::to_string(days[0].value("quota", 0)) + ")";
  std::vector<const json*> dayFigures;
  std::vector<std::string> dayLabels;
  rows.clear();
  for (const json& d : days) {
    dayFigures.push_back(&d);
    dayLabels.push_back("day " + std::to_string(d.value("day", 0)));
    rows.push_back(
        {{std::to_string(d.value("day", 0)), std::to_string(d.value("players", 0)), Cell(d, "sessionsPerPlayer"),
          Cell(d, "goldSources"), Cell(d, "goldSinks"), Cell(d, "cashSources", Unit::Money),
          Cell(d, "cashSinks", Unit::Money), Cell(d, "quotaUsed"), Cell(d, "quotaFullShare", Unit::Share),
          Cell(d, "rewardedWatched"), Cell(d, "interstitialsShown"), Cell(d, "videosPerCash")},
         ""});
  }
  html += "<p>Figures per player.</p>\n";
  html += HtmlPage::Table({"day", "players", "sessions", "gold sources", "gold sinks", "cash sources", "cash sinks",
                           "quota used" + quota, "quota used up", "rewarded videos", "interstitials", "videos per $"},
                          rows);
  html +=
      SvgChart("Gold sources and sinks per player", Unit::Number)
          .Lines(dayLabels, {Series("sources", dayFigures, "goldSources"), Series("sinks", dayFigures, "goldSinks")});
  html += SvgChart("Cash earned per player", Unit::Money)
              .Lines(dayLabels, {Series("cash earned", dayFigures, "cashEarned")});
  html += SvgChart("Extra rewards of the daily quota used per player", Unit::Number)
              .Lines(dayLabels, {Series("quota used", dayFigures, "quotaUsed")});
  html += SvgChart("Ads per player", Unit::Number)
              .Lines(dayLabels, {Series("rewarded videos", dayFigures, "rewardedWatched"),
                                 Series("interstitials", dayFigures, "interstitialsShown")});
  html += SvgChart("Rewarded videos per $ of cash", Unit::Number)
              .Lines(dayLabels, {Series("videos per $", dayFigures, "videosPerCash")});
  for (const auto& [field, unit, title] : {std::tuple{"goldBalance", Unit::Number, "Gold balance at the day's end"},
                                           std::tuple{"cashBalance", Unit::Money, "Cash balance at the day's end"}}) {
    std::vector<ChartSeries> percentiles;
    for (const char* p : {"p10", "p50", "p90"}) {
      // Drops the leading letter, so "p10" becomes "10th percentile". A day without balances has
      // null there and is drawn at 0.
      ChartSeries s{std::string(p).replace(0, 1, "") + "th percentile", {}, {}, {}};
      for (const json& d : days) s.values.push_back(d.contains(field) && d[field].is_object() ? Value(d[field][p]) : 0);
      percentiles.push_back(std::move(s));
    }
    html += SvgChart(title, unit).Lines(dayLabels, percentiles);
  }

  html += "<h2>Redeem shop</h2>\n";
  rows.clear();
  std::vector<ChartSeries> shares, firstAffordable, firstTrade;
  for (const json& row : r["redeem"]) {
    const std::string item = row.value("item", "");
    const json& byDay = row["shareByDay"];
    const json& errors = row.contains("shareByDayError") ? row["shareByDayError"] : json::array();
    // Cell looks for a figure and its error under one key, but here the error is the last entry of
    // an array; this small object puts both under "share" so that Cell can show the interval.
    json last = {{"share", row["shareByLastDay"]}};
    if (!errors.empty()) last["standardError"] = {{"share", errors.back()}};
    const FirstDays afford = FirstDaysOf(item, row, "firstAffordableDay", "neverAffordable");
    const FirstDays trade = FirstDaysOf(item, row, "firstTradeDay", "neverTraded");
    firstAffordable.push_back(afford.cumulative);
    firstTrade.push_back(trade.cumulative);
    rows.push_back({{item, std::to_string(row.value("needed", 0)), Cell(last, "share", Unit::Share), afford.half,
                     std::to_string(row.value("trades", 0)), trade.half},
                    ""});
    ChartSeries s{item, {}, {}, {}};
    for (size_t d = 0; d < byDay.size(); ++d) {
      // A missing or null error counts as 0, so the whiskers shrink to the value itself. Unlike in
      // Series the upper end is held at 1 too, as no share goes beyond it: 0.95 with an error of
      // 0.05 would reach 1.048.
      const double v = Value(byDay[d]), e = d < errors.size() ? Value(errors[d]) : 0;
      s.values.push_back(v);
      s.low.push_back(std::max(0.0, v - FigureText::kInterval95 * e));
      s.high.push_back(std::min(1.0, v + FigureText::kInterval95 * e));
    }
    shares.push_back(std::move(s));
  }
  html += HtmlPage::Table({"row", "needed", "share able to afford it by the last day",
                           "half the players could afford it by", "trades", "half the players traded it by"},
                          rows);
  html += SvgChart("Share of players able to afford each row", Unit::Share).Lines(dayLabels, shares);
  html += SvgChart("Share of players who could afford each row at least once by the day", Unit::Share)
              .Lines(dayLabels, firstAffordable);
  html += SvgChart("Share of players who traded each row at least once by the day", Unit::Share)
              .Lines(dayLabels, firstTrade);

  const json& b = r["balances"];
  html += "<h2>Balances</h2>\n";
  // These totals are already in dollars, so no scale is applied, unlike the cash prizes from the
  // tally, which are in cents.
  auto money = [](const json& v) { return FigureText::Plain(Value(v), Unit::Money); };
  auto count = [](const json& v) { return FigureText::Plain(Value(v), Unit::Number); };
  html += HtmlPage::Table(
      {"currency", "start", "sources", "sinks", "end"},
      {{{"gold", count(b["goldStart"]), count(b["goldSources"]), count(b["goldSinks"]), count(b["goldEnd"])}, ""},
       {{"cash", money(b["cashStart"]), money(b["cashSources"]), money(b["cashSinks"]), money(b["cashEnd"])}, ""}});
  html += "<p>Summed over the players. Moments a bot found no way out of a pop: " +
          std::to_string(r.value("stuckMoments", 0)) + ".</p>\n";
  return HtmlPage::Document("tandory simulate: report", html);
}

}  // namespace sim
