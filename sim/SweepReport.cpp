/*
 * Condenses the full reports of a sweep's runs into one comparison. Json picks the same headline
 * figures from every run, gives each an interval where it has an error, and judges the variants
 * against the first run, which must therefore be the base. Html draws its page from that JSON
 * alone, so the page and the file cannot disagree. Lookups go through At, so a report without some
 * section yields nulls rather than a failure.
 */
#include "sim/SweepReport.h"

#include <cmath>

#include "engine/platform/Markup.h"
#include "sim/FigureText.h"
#include "sim/HtmlPage.h"
#include "sim/ReportCompare.h"

namespace sim {

using nlohmann::json;

namespace {

// A headline figure: where it is in a report, and where its error is.
struct Headline {
  // The path doubles as the figure's identity: Json compares two figures only when their paths are
  // equal.
  std::string path;
  json value;
  json error;
};

// Gives null for a missing key or a node that is no object, so calls can be nested without checks
// between them. The result refers into `node`, which must outlive it; the shared null lives for
// the whole run.
const json& At(const json& node, const std::string& key) {
  static const json none;
  return node.is_object() && node.contains(key) ? node[key] : none;
}

// Per game the prize per play and the hit frequency; of the last day the cash
// earned, the gold sources and sinks and the day-end balances' medians; per
// redeem row the share able to afford it by the last day.
std::vector<Headline> Headlines(const json& r) {
  std::vector<Headline> out;
  for (const auto& [name, g] : At(r, "games").items())
    for (const char* figure : {"goldPerPlay", "cashPerPlay", "hitFrequency", "playsPerPlayer"})
      out.push_back({"games." + name + "." + figure, At(g, figure), At(At(g, "standardError"), figure)});
  const json& days = At(r, "perDay");
  if (days.is_array() && !days.empty()) {
    const json& last = days.back();
    // The last day's index is part of the path: a run of 30 days gives "perDay[29].cashEarned".
    const std::string day = "perDay[" + std::to_string(days.size() - 1) + "].";
    for (const char* figure : {"cashEarned", "goldSources", "goldSinks", "quotaUsed", "rewardedWatched"})
      out.push_back({day + figure, At(last, figure), At(At(last, "standardError"), figure)});
    // The medians are listed without a standard error, so they get no interval.
    out.push_back({day + "goldBalance.p50", At(At(last, "goldBalance"), "p50"), nullptr});
    out.push_back({day + "cashBalance.p50", At(At(last, "cashBalance"), "p50"), nullptr});
  }
  const json& redeem = At(r, "redeem");
  for (size_t i = 0; redeem.is_array() && i < redeem.size(); ++i) {
    const json& errors = At(redeem[i], "shareByDayError");
    // The error of the last day is the last entry of the list by day; a missing or empty list
    // leaves it null.
    out.push_back({"redeem[" + std::to_string(i) + "].shareByLastDay", At(redeem[i], "shareByLastDay"),
                   errors.is_array() && !errors.empty() ? errors.back() : json()});
  }
  return out;
}

std::optional<double> Number(const json& v) {
  return v.is_number() ? std::optional<double>(v.get<double>()) : std::nullopt;
}

}  // namespace

// Without runs the result holds only the tool and version. Otherwise seed, players, days and
// policy digest come from the first report and stand for all variants.
json SweepReport::Json(const std::vector<Run>& runs) {
  json sweep = json::object();
  sweep["tool"] = "tandory simulate --sweep";
  sweep["version"] = 1;
  if (runs.empty()) return sweep;
  const json& base = runs.front().report;
  for (const char* key : {"seed", "players", "days", "policyDigest"}) sweep[key] = At(base, key);
  sweep["base"] = runs.front().name;
  const std::vector<Headline> baseFigures = Headlines(base);
  json variants = json::array();
  for (const Run& run : runs) {
    json figures = json::array();
    const std::vector<Headline> mine = Headlines(run.report);
    for (size_t i = 0; i < mine.size(); ++i) {
      const Headline& h = mine[i];
      json f = {{"figure", h.path}, {"value", h.value}, {"standardError", h.error}};
      const std::optional<double> v = Number(h.value), e = Number(h.error);
      // Six decimals, so 0.12345678 is written as 0.123457.
      auto rounded = [](double x) { return std::round(x * 1e6) / 1e6; };
      f["interval95"] =
          v && e ? json::array({rounded(*v - FigureText::kInterval95 * *e), rounded(*v + FigureText::kInterval95 * *e)})
                 : json(nullptr);
      // The base is recognised by its address, which works because the loop takes runs by
      // reference; it gets no comparison with itself. Position and path must both match, so a
      // redeem row that only the variant has stays uncompared.
      if (&run != &runs.front() && i < baseFigures.size() && baseFigures[i].path == h.path) {
        const ReportDifference d{h.path, baseFigures[i].value, h.value, Number(baseFigures[i].error), e};
        // Equality is tested before the verdict, so an unchanged figure reads "same" even when it
        // has no standard error.
        f["againstBase"] = d.a == d.b                                              ? json("same")
                           : d.verdict() == ReportDifference::Verdict::Significant ? json("significant")
                           : d.verdict() == ReportDifference::Verdict::WithinNoise ? json("within noise")
                                                                                   : json("no error");
        // JSON has no infinity, so a distance that is not finite is left out.
        if (const std::optional<double> distance = d.Distance(); distance && std::isfinite(*distance))
          f["standardErrorsFromBase"] = std::round(*distance * 100) / 100;
      }
      figures.push_back(std::move(f));
    }
    variants.push_back({{"name", run.name},
                        {"set", run.set},
                        {"report", run.name + "/report.json"},
                        {"configDigest", At(run.report, "configDigest")},
                        {"partial", At(run.report, "partial")},
                        {"figures", figures}});
  }
  sweep["variants"] = variants;
  return sweep;
}

// Two tables: first what each variant changes and where its report lies, then one row per figure
// with a column per variant.
std::string SweepReport::Html(const json& sweep) {
  using engine::Markup;
  const json& variants = At(sweep, "variants");
  std::string html = "<h1>Configuration sweep</h1>\n<p>" +
                     std::to_string(At(sweep, "players").is_number() ? At(sweep, "players").get<int64_t>() : 0) +
                     " players over " + std::to_string(sweep.value("days", 0)) + " days, seed " +
                     std::to_string(sweep.value("seed", uint64_t{0})) +
                     ", the same players in every variant. Figures with their 95% intervals; a figure marked "
                     "<b>*</b> differs from the base beyond three combined standard errors.</p>\n";
  std::vector<HtmlPage::Row> rows;
  for (const json& v : variants) {
    std::string changes;
    for (const auto& [path, value] : At(v, "set").items())
      changes += (changes.empty() ? "" : ", ") + path + " = " + value.dump();
    rows.push_back({{v.value("name", ""), changes.empty() ? "(the base)" : changes, v.value("report", "")}, ""});
  }
  html += HtmlPage::Table({"variant", "changes", "report"}, rows);
  rows.clear();
  std::vector<std::string> heads{"figure"};
  for (const json& v : variants) heads.push_back(v.value("name", ""));
  // The first variant, the base, decides the rows; the other variants' figures are matched to them
  // by position.
  const size_t figures = variants.empty() ? 0 : At(variants[0], "figures").size();
  for (size_t i = 0; i < figures; ++i) {
    const std::string path = At(variants[0], "figures")[i].value("figure", "");
    const Unit unit = ReportDifference::UnitOf(path);
    HtmlPage::Row row{{path}, ""};
    for (const json& v : variants) {
      const json& fs = At(v, "figures");
      // Past the end of a shorter list this is an empty object, whose missing value prints as a
      // dash. The reference keeps the temporary alive for the rest of the loop body.
      const json& f = i < fs.size() ? fs[i] : json::object();
      const std::optional<double> value = Number(At(f, "value"));
      std::string cell = value ? FigureText::WithInterval(*value, Number(At(f, "standardError")), unit) : "–";
      // One significant variant is enough to highlight the whole row; the star shows which cell it
      // was. The base has no "againstBase" and so never gets a star.
      if (At(f, "againstBase") == "significant") {
        cell += " *";
        row.style = "significant";
      }
      row.cells.push_back(cell);
    }
    rows.push_back(std::move(row));
  }
  html += HtmlPage::Table(heads, rows);
  return HtmlPage::Document("tandory simulate: sweep", html);
}

}  // namespace sim
