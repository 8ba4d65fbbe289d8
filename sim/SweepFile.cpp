/*
 * Turns a sweep file into a list of complete configurations, one per variant, base first. Read
 * works in stages: parse the file, check its shape and names, settle which variant is the base,
 * then apply each variant's changes to a copy of the base configuration and check the result. Each
 * stage gathers the problems it can find before giving up, so one run can show several mistakes,
 * and a later stage starts only when the earlier ones found none.
 */
#include "sim/SweepFile.h"

#include <set>

#include "Tandory/TD_ConfigReader.h"
#include "engine/json/JsonObject.h"
#include "engine/json/JsonParser.h"
#include "engine/platform/FileLimits.h"
#include "sim/ConfigPath.h"

namespace sim {

namespace {

using nlohmann::json;

// The largest number of variants a file may list; a base added by Read comes on top of it.
constexpr size_t kMaxVariants = 64;

// A variant's name is the folder of its report beside sweep.json and sweep.html: letters, digits,
// '-', '_' and '.', not only dots, and neither of those two files.
bool FolderName(const std::string& name) {
  // A name of dots alone, such as "..", would point at the report folder or its parent instead of
  // a new folder.
  if (name.empty() || name.size() > 64 || name.find_first_not_of('.') == std::string::npos) return false;
  if (name == "sweep.json" || name == "sweep.html") return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.') return false;
  // The cast above matters: isalnum is undefined for a negative char, which a byte outside ASCII
  // can be.
  return true;
}

}  // namespace

// The caller's `problems` is emptied first, so the later tests for an empty list speak of this
// file only.
std::optional<std::vector<SweepVariant>> SweepFile::Read(const std::filesystem::path& file, const json& baseConfig,
                                                         std::vector<std::string>& problems) {
  problems.clear();
  const std::string prefix = "--sweep " + file.string() + ": ";
  engine::JsonParseResult parsed = engine::JsonParser::ReadFile(file, {.maxBytes = engine::FileLimits::kJson});
  if (!parsed) {
    problems.push_back(prefix + (parsed.failure == engine::JsonParseResult::Failure::Unreadable ? "cannot be read"
                                 : parsed.failure == engine::JsonParseResult::Failure::Malformed
                                     ? "not valid JSON: " + parsed.error
                                     : parsed.error));
    return std::nullopt;
  }
  // The JSON readers add to `shape` as they go, and the loop carries on after a bad element.
  // Variants built from bad elements are never used, since any entry in `shape` ends the read
  // below.
  engine::JsonProblems shape;
  engine::JsonObject top(*parsed.value, "$", shape);
  std::vector<SweepVariant> variants;
  std::set<std::string> names;
  if (std::optional<engine::JsonField> list = top.Field("variants")) {
    if (std::optional<std::vector<engine::JsonField>> elements = list->Elements()) {
      if (elements->empty()) list->Problem("names no variant");
      if (elements->size() > kMaxVariants)
        list->Problem("holds " + std::to_string(elements->size()) + " variants; a sweep takes at most " +
                      std::to_string(kMaxVariants));
      for (const engine::JsonField& element : *elements) {
        engine::JsonObject v = element.Object();
        SweepVariant variant;
        if (std::optional<engine::JsonField> name = v.Field("name"))
          if (std::optional<std::string> text = name->String()) {
            if (!FolderName(*text))
              name->Problem("\"" + *text +
                            "\" is no folder name (letters, digits, '-', '_' and '.', at most 64, not only dots, nor "
                            "sweep.json or sweep.html)");
            else if (!names.insert(*text).second)
              name->Problem("\"" + *text + "\" names two variants");
            variant.name = *text;
          }
        if (std::optional<engine::JsonField> set = v.Field("set")) {
          if (set->value().is_object())
            variant.set = set->value();
          else
            set->Problem("must be an object of paths and values, found " + engine::JsonConvert::Describe(set->value()));
        }
        v.ReportUnknownKeys();
        variants.push_back(std::move(variant));
      }
    }
  }
  top.ReportUnknownKeys();
  for (const engine::JsonProblem& p : shape) problems.push_back(prefix + p.ToString());
  if (!problems.empty()) return std::nullopt;

  // The base first: the first variant without changes, or one made for it.
  auto base = std::find_if(variants.begin(), variants.end(), [](const SweepVariant& v) { return v.set.empty(); });
  if (base != variants.end()) {
    // Moves the base to the front and keeps the others in file order: A, B, base, C becomes base,
    // A, B, C. A second variant without changes stays an ordinary variant.
    std::rotate(variants.begin(), base, base + 1);
  } else if (names.contains(kBaseName)) {
    problems.push_back(prefix + "variant \"" + std::string(kBaseName) +
                       "\" changes the configuration; the base is the variant without changes");
    return std::nullopt;
  } else {
    variants.insert(variants.begin(), SweepVariant{kBaseName, json::object(), json(), true});
  }
  variants.front().base = true;

  // Each change, then the whole variant, as config check reads a file.
  for (SweepVariant& variant : variants) {
    const std::string where = prefix + "variant \"" + variant.name + "\": ";
    variant.config = baseConfig;
    bool changed = true;
    // The JSON object hands out its paths sorted, not in file order, so a path to a whole list is
    // set before a path to one of its elements.
    for (const auto& [text, value] : variant.set.items()) {
      std::string why;
      std::optional<ConfigPath> path = ConfigPath::Parse(text, why);
      if (!path || !path->Set(variant.config, value, why)) {
        problems.push_back(where + text + ": " + why);
        changed = false;
      }
    }
    // A variant with a failed change is only partly changed, and checking it would report problems
    // its author did not cause.
    if (!changed) continue;
    // The check runs after all changes, so changes that are valid only together pass.
    for (const auto& problem : Tandory::GameConfig::TD_ConfigReader::FromJson(variant.config).problems)
      problems.push_back(where + problem.ToString() + " (fails config check)");
  }
  if (!problems.empty()) return std::nullopt;
  return variants;
}

}  // namespace sim
