#include "sim/ReportPage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/platform/Markup.h"

namespace sim {

using engine::Markup;
using nlohmann::json;

namespace {

constexpr double kWidth = 640, kHeight = 260, kLeft = 64, kRight = 16, kTop = 28, kBottom = 36;
constexpr std::array<const char*, 6> kColours{"#2b6cb0", "#c05621", "#2f855a", "#6b46c1", "#b7791f", "#c53030"};

std::string Num(double v) {
  char text[32];
  std::snprintf(text, sizeof text, std::fabs(v) >= 1000 ? "%.0f" : "%.4g", v);
  return text;
}

std::string Coord(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

double Value(const json& v) { return v.is_number() ? v.get<double>() : 0.0; }

struct Series {
  std::string name;
  std::vector<double> values;
};

std::string Frame(const std::string& title, double top, const std::string& inside, const std::vector<Series>& legend) {
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Coord(kWidth) + "\" height=\"" +
                    Coord(kHeight) + "\" role=\"img\"><title>" + Markup::Escape(title) + "</title>";
  svg += "<text x=\"" + Coord(kLeft) + "\" y=\"18\" class=\"t\">" + Markup::Escape(title) + "</text>";
  const double plotHeight = kHeight - kTop - kBottom;
  for (int i = 0; i <= 4; ++i) {
    const double y = kTop + plotHeight * i / 4.0;
    svg += "<line x1=\"" + Coord(kLeft) + "\" y1=\"" + Coord(y) + "\" x2=\"" + Coord(kWidth - kRight) + "\" y2=\"" +
           Coord(y) + "\" class=\"g\"/>";
    svg += "<text x=\"" + Coord(kLeft - 6) + "\" y=\"" + Coord(y + 4) + "\" class=\"a\" text-anchor=\"end\">" +
           Num(top * (4 - i) / 4.0) + "</text>";
  }
  svg += inside;
  double x = kLeft;
  for (size_t s = 0; s < legend.size(); ++s) {
    svg += "<rect x=\"" + Coord(x) + "\" y=\"" + Coord(kHeight - 14) + "\" width=\"10\" height=\"10\" fill=\"" +
           kColours[s % kColours.size()] + "\"/>";
    svg += "<text x=\"" + Coord(x + 14) + "\" y=\"" + Coord(kHeight - 5) + "\" class=\"a\">" +
           Markup::Escape(legend[s].name) + "</text>";
    x += 24 + 7.0 * legend[s].name.size();
  }
  return svg + "</svg>\n";
}

double TopOf(const std::vector<Series>& series) {
  double top = 0;
  for (const Series& s : series)
    for (double v : s.values) top = std::max(top, v);
  return top > 0 ? top * 1.1 : 1.0;
}

// Lines over the days, one per series.
std::string LineChart(const std::string& title, const std::vector<Series>& series) {
  const double top = TopOf(series);
  const double plotWidth = kWidth - kLeft - kRight, plotHeight = kHeight - kTop - kBottom;
  std::string inside;
  for (size_t s = 0; s < series.size(); ++s) {
    const std::vector<double>& v = series[s].values;
    std::string points;
    for (size_t i = 0; i < v.size(); ++i) {
      const double x = kLeft + (v.size() == 1 ? plotWidth / 2 : plotWidth * i / (v.size() - 1));
      const double y = kTop + plotHeight * (1.0 - v[i] / top);
      points += (points.empty() ? "" : " ") + Coord(x) + "," + Coord(y);
      inside += "<circle cx=\"" + Coord(x) + "\" cy=\"" + Coord(y) + "\" r=\"2.5\" fill=\"" +
                kColours[s % kColours.size()] + "\"><title>" + Markup::Escape(series[s].name) + ", day " +
                std::to_string(i + 1) + ": " + Num(v[i]) + "</title></circle>";
    }
    if (s == 0) {
      // The days under the first series' points, thinned to about a dozen labels.
      const size_t every = std::max<size_t>(1, (v.size() + 11) / 12);
      for (size_t i = 0; i < v.size(); i += every) {
        const double x = kLeft + (v.size() == 1 ? plotWidth / 2 : plotWidth * i / (v.size() - 1));
        inside += "<text x=\"" + Coord(x) + "\" y=\"" + Coord(kTop + plotHeight + 14) +
                  "\" class=\"a\" text-anchor=\"middle\">day " + std::to_string(i + 1) + "</text>";
      }
    }
    inside += "<polyline fill=\"none\" stroke-width=\"2\" stroke=\"" + std::string(kColours[s % kColours.size()]) +
              "\" points=\"" + points + "\"/>";
  }
  return Frame(title, top, inside, series);
}

// Bars per label, the series side by side.
std::string BarChart(const std::string& title, const std::vector<std::string>& labels,
                     const std::vector<Series>& series) {
  const double top = TopOf(series);
  const double plotWidth = kWidth - kLeft - kRight, plotHeight = kHeight - kTop - kBottom;
  const double groupWidth = plotWidth / std::max<size_t>(labels.size(), 1);
  const double barWidth = groupWidth * 0.8 / std::max<size_t>(series.size(), 1);
  std::string inside;
  for (size_t l = 0; l < labels.size(); ++l) {
    const double groupX = kLeft + groupWidth * l + groupWidth * 0.1;
    for (size_t s = 0; s < series.size(); ++s) {
      const double v = l < series[s].values.size() ? series[s].values[l] : 0.0;
      const double h = plotHeight * v / top;
      inside += "<rect x=\"" + Coord(groupX + barWidth * s) + "\" y=\"" + Coord(kTop + plotHeight - h) + "\" width=\"" +
                Coord(barWidth) + "\" height=\"" + Coord(h) + "\" fill=\"" + kColours[s % kColours.size()] +
                "\"><title>" + Markup::Escape(labels[l] + ", " + series[s].name + ": " + Num(v)) + "</title></rect>";
    }
    inside += "<text x=\"" + Coord(groupX + groupWidth * 0.4) + "\" y=\"" + Coord(kTop + plotHeight + 14) +
              "\" class=\"a\" text-anchor=\"middle\">" + Markup::Escape(labels[l]) + "</text>";
  }
  return Frame(title, top, inside, series);
}

std::vector<double> DayValues(const json& report, const char* field) {
  std::vector<double> out;
  for (const json& day : report["perDay"]) out.push_back(Value(day[field]));
  return out;
}

std::string Cell(const json& v) {
  if (v.is_null()) return "<td>–</td>";
  if (v.is_number_float()) return "<td>" + Num(v.get<double>()) + "</td>";
  return "<td>" + Markup::Escape(v.is_string() ? v.get<std::string>() : v.dump()) + "</td>";
}

std::string Table(const std::vector<std::string>& heads, const std::vector<std::vector<json>>& rows) {
  std::string html = "<table><tr>";
  for (const std::string& h : heads) html += "<th>" + Markup::Escape(h) + "</th>";
  html += "</tr>\n";
  for (const std::vector<json>& row : rows) {
    html += "<tr>";
    for (const json& v : row) html += Cell(v);
    html += "</tr>\n";
  }
  return html + "</table>\n";
}

}  // namespace

std::string ReportPage::Html(const json& r) {
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>tandory simulate: report</title>\n"
      "<style>body{font:14px sans-serif;margin:24px;color:#1a202c}table{border-collapse:collapse;margin:8px 0 24px}"
      "td,th{border:1px solid #cbd5e0;padding:3px 8px;text-align:right}th{background:#edf2f7}"
      "td:first-child{text-align:left}svg{display:block;margin:8px 0 24px}.t{font:bold 14px sans-serif}"
      ".a{font:11px sans-serif;fill:#4a5568}.g{stroke:#e2e8f0}.partial{color:#c53030;font-weight:bold}</style>"
      "</head><body>\n";
  html += "<h1>Economy simulation</h1>\n";
  if (r.value("partial", false))
    html += "<p class=\"partial\">Partial: the run was interrupted; only the players finished are in.</p>\n";
  html += "<p>" + std::to_string(r.value("playersSimulated", 0)) + " players over " +
          std::to_string(r.value("days", 0)) + " days, seed " + std::to_string(r.value("seed", uint64_t{0})) +
          ". Configuration digest <code>" + Markup::Escape(r.value("configDigest", "")) +
          "</code>, policy digest <code>" + Markup::Escape(r.value("policyDigest", "")) + "</code>.</p>\n";

  html += "<h2>Games</h2>\n";
  std::vector<std::string> names;
  std::vector<std::vector<json>> rows;
  Series gold{"gold per play", {}}, spent{"gold spent per play", {}}, cash{"cash per play ($)", {}},
      hits{"hit frequency", {}};
  for (const auto& [name, g] : r["games"].items()) {
    names.push_back(name);
    rows.push_back({name, g["plays"], g["playsPerPlayer"], g["goldPerPlay"], g["goldSpentPerPlay"], g["cashPerPlay"],
                    g["hitFrequency"], g["goldVolatility"], g["cashVolatility"], g["goldPrize99"], g["cashPrize99"],
                    g["locksMet"], g["lockHoursHeld"]});
    gold.values.push_back(Value(g["goldPerPlay"]));
    spent.values.push_back(Value(g["goldSpentPerPlay"]));
    cash.values.push_back(Value(g["cashPerPlay"]));
    hits.values.push_back(Value(g["hitFrequency"]));
  }
  html += Table(
      {"game", "plays", "per player", "gold/play", "gold spent/play", "cash/play ($)", "hit frequency",
       "gold volatility", "cash volatility", "gold prize p99", "cash prize p99 ($)", "locks met", "lock held (h)"},
      rows);
  html += BarChart("Gold per play", names, {gold, spent});
  html += BarChart("Cash per play ($)", names, {cash});
  html += BarChart("Hit frequency", names, {hits});

  html += "<h2>Days</h2>\n";
  rows.clear();
  for (const json& d : r["perDay"])
    rows.push_back({d["day"], d["players"], d["goldSources"], d["goldSinks"], d["cashSources"], d["cashSinks"],
                    d["quotaUsed"], d["quotaFullShare"], d["rewardedWatched"], d["interstitialsShown"],
                    d["videosPerCash"]});
  const json& days = r["perDay"];
  const std::string quota = days.empty() ? "" : " (of " + std::to_string(days[0].value("quota", 0)) + ")";
  html += "<p>Figures per player.</p>\n";
  html += Table({"day", "players", "gold sources", "gold sinks", "cash sources ($)", "cash sinks ($)",
                 "quota used" + quota, "quota used up", "rewarded videos", "interstitials", "videos per $"},
                rows);
  html += LineChart("Gold sources and sinks per player",
                    {{"sources", DayValues(r, "goldSources")}, {"sinks", DayValues(r, "goldSinks")}});
  html += LineChart("Cash earned per player ($) against the daily quota used",
                    {{"cash earned", DayValues(r, "cashEarned")}, {"quota used", DayValues(r, "quotaUsed")}});
  html += LineChart("Ads per player", {{"rewarded videos", DayValues(r, "rewardedWatched")},
                                       {"interstitials", DayValues(r, "interstitialsShown")}});
  html += LineChart("Rewarded videos per $ of cash", {{"videos per $", DayValues(r, "videosPerCash")}});

  html += "<h2>Redeem shop</h2>\n";
  rows.clear();
  std::vector<Series> shares;
  for (const json& row : r["redeem"]) {
    rows.push_back({row["item"], row["needed"], row["shareByLastDay"]});
    Series s{row.value("item", ""), {}};
    for (const json& v : row["shareByDay"]) s.values.push_back(Value(v));
    shares.push_back(std::move(s));
  }
  html += Table({"row", "needed", "share able to afford it by the last day"}, rows);
  html += LineChart("Share of players able to afford each row", shares);

  const json& b = r["balances"];
  html += "<h2>Balances</h2>\n";
  html += Table({"currency", "start", "sources", "sinks", "end"},
                {{"gold", b["goldStart"], b["goldSources"], b["goldSinks"], b["goldEnd"]},
                 {"cash ($)", b["cashStart"], b["cashSources"], b["cashSinks"], b["cashEnd"]}});
  html += "<p>Summed over the players. Moments a bot found no way out of a pop: " +
          std::to_string(r.value("stuckMoments", 0)) + ".</p>\n";
  return html + "</body></html>\n";
}

}  // namespace sim
