/*
 * Compares two reports figure by figure and tells which differences stand out from the noise.
 * Compare walks both JSON trees side by side and collects each unequal leaf with its path and the
 * standard error each report gives it. From those errors a difference gets its distance and
 * verdict, by which the list is sorted; Differences writes it as text lines and Html as a page.
 * Error fields are kept out of the walk and serve only to judge the figures beside them.
 */
#include "sim/ReportCompare.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/platform/Markup.h"
#include "sim/FigureText.h"
#include "sim/HtmlPage.h"

namespace sim {

using nlohmann::json;

namespace {

// Null stands both for a figure without a value and for one that a report lacks, as the walk
// passes null for a missing side. Floats get six digits, so 1234567.8 becomes 1.23457e+06, while
// integers are written in full.
std::string Text(const json& v) {
  if (v.is_null()) return "none";
  if (v.is_number_float()) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", v.get<double>());
    return text;
  }
  return v.dump();
}

// Relative to the size of `a`, so the sign gives the direction for negative values too: -4 to -3
// is +25.00%. A start of 0 has no relative change and gives an empty text.
std::string Change(const json& a, const json& b) {
  if (!a.is_number() || !b.is_number() || a.get<double>() == 0.0) return "";
  char change[32];
  std::snprintf(change, sizeof change, "%+.2f%%",
                100.0 * (b.get<double>() - a.get<double>()) / std::fabs(a.get<double>()));
  return change;
}

// Fields that are the errors of their neighbours, or what the figures are made of.
bool Skipped(const std::string& path, const std::string& key) {
  return (path.empty() && key == "tally") || key == "standardError" || key == "shareByDayError";
}

// The error a report gives the figure `key` of `parent`: its "standardError"
// beside it; a redeem row's shares by day have theirs in "shareByDayError".
std::optional<double> ErrorOf(const json& parent, const std::string& key, std::optional<size_t> index) {
  const json* e = nullptr;
  if (!parent.is_object()) return std::nullopt;
  // An index means the figure is an array element and `parent` the object that holds the array.
  // Only shareByDay has errors per element; elements of other arrays end without one, as the later
  // branches want no index.
  if (index && key == "shareByDay" && parent.contains("shareByDayError")) {
    const json& errors = parent["shareByDayError"];
    if (*index < errors.size()) e = &errors[*index];
  } else if (!index && key == "shareByLastDay" && parent.contains("shareByDayError") &&
             !parent["shareByDayError"].empty()) {
    e = &parent["shareByDayError"].back();
  } else if (!index && parent.contains("standardError") && parent["standardError"].contains(key)) {
    e = &parent["standardError"][key];
  }
  return e && e->is_number() ? std::optional<double>(e->get<double>()) : std::nullopt;
}

struct Walker {
  std::vector<ReportDifference> out;

  // The parents stay the same through an array, since the errors lie beside it and not in it. An
  // object or array that one side lacks is met with null and so recorded as one difference, not
  // field by field.
  void Walk(const std::string& path, const json& a, const json& b, const json& parentA, const json& parentB,
            const std::string& key, std::optional<size_t> index) {
    if (a.is_object() && b.is_object()) {
      for (const auto& [k, value] : a.items())
        if (!Skipped(path, k)) Walk(Join(path, k), value, b.contains(k) ? b[k] : json(), a, b, k, std::nullopt);
      for (const auto& [k, value] : b.items())
        if (!a.contains(k) && !Skipped(path, k)) Walk(Join(path, k), json(), value, a, b, k, std::nullopt);
      return;
    }
    if (a.is_array() && b.is_array()) {
      // The longer array decides, so a run of 5 days against one of 7 shows days 6 and 7 against
      // null.
      const size_t n = std::max(a.size(), b.size());
      for (size_t i = 0; i < n; ++i)
        Walk(path + "[" + std::to_string(i) + "]", i < a.size() ? a[i] : json(), i < b.size() ? b[i] : json(), parentA,
             parentB, key, i);
      return;
    }
    if (a == b) return;
    out.push_back({path, a, b, ErrorOf(parentA, key, index), ErrorOf(parentB, key, index)});
  }
  static std::string Join(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
  }
};

const char* VerdictText(ReportDifference::Verdict v) {
  switch (v) {
    case ReportDifference::Verdict::Significant:
      return "significant";
    case ReportDifference::Verdict::WithinNoise:
      return "within noise";
    case ReportDifference::Verdict::Unmeasured:
      break;
  }
  return "";
}

std::string DistanceText(const ReportDifference& d) {
  const std::optional<double> distance = d.Distance();
  if (!distance) return "";
  if (std::isinf(*distance)) return "no spread";
  char text[48];
  std::snprintf(text, sizeof text, "%.1f combined standard errors", *distance);
  return text;
}

std::string RunText(const json& r) {
  return std::to_string(r.value("playersSimulated", int64_t{0})) + " players, " + std::to_string(r.value("days", 0)) +
         " days, seed " + std::to_string(r.value("seed", uint64_t{0})) + ", configuration " +
         r.value("configDigest", std::string()) + ", policy " + r.value("policyDigest", std::string());
}

}  // namespace

std::optional<double> ReportDifference::Distance() const {
  if (!errorA || !errorB || !a.is_number() || !b.is_number()) return std::nullopt;
  const double gap = std::fabs(b.get<double>() - a.get<double>());
  // Errors of independent runs add in squares: 10 against 11 with errors 0.3 and 0.4 are 1 / 0.5 =
  // 2 apart.
  const double combined = std::sqrt(*errorA * *errorA + *errorB * *errorB);
  // With no spread on either side a gap is infinitely far, which verdict() takes as significant
  // and DistanceText writes as "no spread".
  if (combined == 0) return gap == 0 ? 0.0 : HUGE_VAL;
  return gap / combined;
}

ReportDifference::Verdict ReportDifference::verdict() const {
  const std::optional<double> distance = Distance();
  if (!distance) return Verdict::Unmeasured;
  // Strictly beyond, so exactly three combined errors still count as noise.
  return *distance > ReportCompare::kSignificant ? Verdict::Significant : Verdict::WithinNoise;
}

std::string ReportDifference::Line() const {
  std::string line = path + ": " + Text(a) + " -> " + Text(b);
  if (const std::string change = Change(a, b); !change.empty()) line += " (" + change + ")";
  if (verdict() != Verdict::Unmeasured)
    line += ", " + std::string(VerdictText(verdict())) + " (" + DistanceText(*this) + ")";
  return line;
}

Unit ReportDifference::UnitOf(const std::string& path) {
  // Without a dot find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is taken.
  const std::string last = path.substr(path.find_last_of('.') + 1);
  // Balances end in p10, p50 or p90, so only the middle of the path tells cash from gold:
  // perDay[2].cashBalance.p50 is money.
  if (last.starts_with("cash") || path.find(".cashBalance.") != std::string::npos) return Unit::Money;
  if (last.find("Share") != std::string::npos || last.starts_with("share") || last == "hitFrequency" ||
      last.ends_with("Rate"))
    return Unit::Share;
  return Unit::Number;
}

std::vector<ReportDifference> ReportCompare::Compare(const json& a, const json& b) {
  Walker walker;
  walker.Walk("", a, b, json(), json(), "", std::nullopt);
  // Sorts by the order of the enumerators, so reordering Verdict reorders the list. The stable
  // sort keeps the walk's order inside a group.
  std::stable_sort(walker.out.begin(), walker.out.end(), [](const ReportDifference& x, const ReportDifference& y) {
    return static_cast<int>(x.verdict()) < static_cast<int>(y.verdict());
  });
  return walker.out;
}

std::vector<std::string> ReportCompare::Differences(const json& a, const json& b) {
  std::vector<std::string> lines;
  for (const ReportDifference& d : Compare(a, b)) lines.push_back(d.Line());
  return lines;
}

std::string ReportCompare::Html(const json& a, const json& b, const std::string& nameA, const std::string& nameB) {
  using engine::Markup;
  std::string html = "<h1>Two simulation runs compared</h1>\n<p>A: <code>" + Markup::Escape(nameA) + "</code>, " +
                     Markup::Escape(RunText(a)) + "<br>B: <code>" + Markup::Escape(nameB) + "</code>, " +
                     Markup::Escape(RunText(b)) + "</p>\n";
  html +=
      "<p>A difference is significant beyond three combined standard errors (the square root of the sum of "
      "both squared errors); figures with their 95% intervals. Significant differences come first.</p>\n";
  std::vector<HtmlPage::Row> rows;
  size_t significant = 0;
  for (const ReportDifference& d : Compare(a, b)) {
    const Unit unit = ReportDifference::UnitOf(d.path);
    // A value that is not a number, such as a digest or null, goes through Text, without unit or
    // interval.
    auto side = [unit](const json& v, std::optional<double> e) {
      return v.is_number() ? FigureText::WithInterval(v.get<double>(), e, unit) : Text(v);
    };
    const ReportDifference::Verdict verdict = d.verdict();
    if (verdict == ReportDifference::Verdict::Significant) ++significant;
    rows.push_back({{d.path, side(d.a, d.errorA), side(d.b, d.errorB), Change(d.a, d.b),
                     verdict == ReportDifference::Verdict::Unmeasured
                         ? "no error"
                         : VerdictText(verdict) + std::string(" (") + DistanceText(d) + ")"},
                    verdict == ReportDifference::Verdict::Significant ? "significant" : ""});
  }
  html += "<p>" + std::to_string(rows.size()) + " figures differ, " + std::to_string(significant) +
          " of them significantly.</p>\n";
  html += HtmlPage::Table({"figure", "A", "B", "change", "verdict"}, rows);
  return HtmlPage::Document("tandory simulate: comparison", html);
}

}  // namespace sim
