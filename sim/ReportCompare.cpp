/*
 * Walks two JSON reports side by side and collects a line for each place where they differ. The
 * path grows on the way down, as in "perDay[0].players", and becomes the start of the line. A key
 * or element that one side lacks is compared as null.
 */
#include "sim/ReportCompare.h"

#include <cmath>
#include <cstdio>

namespace sim {

using nlohmann::json;

namespace {

std::string Text(const json& v) {
  // Null also stands for a missing value, so a field that only one report has reads "none" on the
  // other side.
  if (v.is_null()) return "none";
  if (v.is_number_float()) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", v.get<double>());
    return text;
  }
  return v.dump();
}

void Walk(const std::string& path, const json& a, const json& b, std::vector<std::string>& out) {
  if (a.is_object() && b.is_object()) {
    for (const auto& [key, value] : a.items()) {
      if (path.empty() && key == "tally") continue;
      Walk(path.empty() ? key : path + "." + key, value, b.contains(key) ? b[key] : json(), out);
    }
    for (const auto& [key, value] : b.items())
      if (!a.contains(key) && !(path.empty() && key == "tally"))
        Walk(path.empty() ? key : path + "." + key, json(), value, out);
    return;
  }
  if (a.is_array() && b.is_array()) {
    const size_t n = std::max(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
      Walk(path + "[" + std::to_string(i) + "]", i < a.size() ? a[i] : json(), i < b.size() ? b[i] : json(), out);
    return;
  }
  if (a == b) return;
  std::string line = path + ": " + Text(a) + " -> " + Text(b);
  // A change from 0 has no percentage. Dividing by the size of `a` keeps the sign right: -10 to -5
  // is +50%.
  if (a.is_number() && b.is_number() && a.get<double>() != 0.0) {
    char change[32];
    std::snprintf(change, sizeof change, " (%+.2f%%)",
                  100.0 * (b.get<double>() - a.get<double>()) / std::fabs(a.get<double>()));
    line += change;
  }
  out.push_back(line);
}

}  // namespace

std::vector<std::string> ReportCompare::Differences(const json& a, const json& b) {
  std::vector<std::string> out;
  Walk("", a, b, out);
  return out;
}

}  // namespace sim
