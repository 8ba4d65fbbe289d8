#include "engine/platform/ClosestName.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Edit distance, case-insensitive, where swapping two neighbouring letters is one
// edit ("Glod" is one edit from "Gold"): typing slips are mostly of that kind.
size_t Distance(std::string_view a, std::string_view b) {
  std::vector<size_t> beforePrevious(b.size() + 1), previous(b.size() + 1), current(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) previous[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    current[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const bool same = Lower(a[i - 1]) == Lower(b[j - 1]);
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (same ? 0 : 1)});
      if (i > 1 && j > 1 && Lower(a[i - 1]) == Lower(b[j - 2]) && Lower(a[i - 2]) == Lower(b[j - 1]))
        current[j] = std::min(current[j], beforePrevious[j - 2] + 1);
    }
    std::swap(beforePrevious, previous);
    std::swap(previous, current);
  }
  return previous[b.size()];
}

}  // namespace

std::optional<std::string_view> ClosestName(std::string_view wanted, const std::vector<std::string_view>& known) {
  std::optional<std::string_view> best;
  size_t bestDistance = 0;
  for (std::string_view name : known) {
    const size_t d = Distance(wanted, name);
    if (!best || d < bestDistance) {
      best = name;
      bestDistance = d;
    }
  }
  // Close means at most a third of the longer name differs (and at least one edit is allowed).
  if (!best) return std::nullopt;
  const size_t longer = std::max(wanted.size(), best->size());
  if (bestDistance > std::max<size_t>(1, longer / 3)) return std::nullopt;
  return best;
}

std::string UnknownNameMessage(std::string_view what, std::string_view wanted,
                               const std::vector<std::string_view>& known) {
  std::string message = "unknown " + std::string(what) + " '" + std::string(wanted) + "'";
  if (auto closest = ClosestName(wanted, known)) message += "; did you mean '" + std::string(*closest) + "'?";
  return message;
}

}  // namespace engine
