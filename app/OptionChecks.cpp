#include "app/OptionChecks.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <utility>

#include "engine/platform/BoundedFile.h"
#include "engine/platform/ClosestName.h"
#include "engine/time/Culture.h"
#include "engine/time/DateTime.h"

namespace app {

namespace {

constexpr std::string_view kEntryScene = "scenes/Entry.json";

// A validator from a check of the text; no description, so the help is unchanged.
CLI::Validator Checking(std::function<std::string(const std::string&)> problem) {
  return CLI::Validator([problem = std::move(problem)](std::string& text) { return problem(text); }, "");
}

std::string Named(const std::string& text, std::string_view problem) { return text + ": " + std::string(problem); }

bool AllDigits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

CLI::Validator NotAnOption() {
  return Checking([](const std::string& text) -> std::string {
    return text.starts_with("--") ? "needs a value, not the option " + text : "";
  });
}

CLI::Validator NoValue() {
  // A switch given alone reads as "true"; anything else came after "=".
  return Checking([](const std::string& text) -> std::string { return text == "true" ? "" : "takes no value"; });
}

CLI::Validator WholeNumber(uint64_t low, uint64_t high, const std::string& need) {
  // CLI11 reads the number; the digits come first so that "-1" and "0x10" are no numbers here.
  const CLI::Validator range = CLI::Range(low, high);
  return Checking([range, need](const std::string& text) -> std::string {
    return AllDigits(text) && range(text).empty() ? "" : "needs " + need + ", not " + text;
  });
}

std::optional<uint64_t> ReadWholeNumber(std::string_view text) {
  uint64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool PortAllowed(int64_t port) { return port >= 1 && port <= 65535; }
bool ScreenSideAllowed(int64_t side) { return side >= 16 && side <= 16384; }

CLI::Validator Port() { return WholeNumber(1, 65535, "a port number from 1 to 65535"); }

std::optional<ScreenSize> ScreenSizeOf(const std::string& text) {
  const std::vector<std::string> sides = CLI::detail::split(text, 'x');
  ScreenSize size;
  if (sides.size() != 2 || !AllDigits(sides[0]) || !AllDigits(sides[1]) ||
      !CLI::detail::lexical_cast(sides[0], size.width) || !CLI::detail::lexical_cast(sides[1], size.height) ||
      !ScreenSideAllowed(size.width) || !ScreenSideAllowed(size.height))
    return std::nullopt;
  return size;
}

CLI::Validator ScreenSizeText() {
  return Checking([](const std::string& text) -> std::string {
    return ScreenSizeOf(text) ? "" : "needs WIDTHxHEIGHT from 16x16 to 16384x16384, such as 1080x1920, not " + text;
  });
}

CLI::Validator LocalTime() {
  return Checking([](const std::string& text) -> std::string {
    return engine::DateTime::ParseIso(text) ? "" : "needs a local date and time like 2026-03-01T10:00:00, not " + text;
  });
}

CLI::Validator CultureName(const std::string& choices) {
  return Checking([choices](const std::string& text) -> std::string {
    if (engine::Culture::Find(text)) return "";
    return engine::UnknownNameMessage("culture", text, engine::Culture::Names()) + "; the cultures are " + choices;
  });
}

CLI::Validator HostName() {
  return Checking([](const std::string& text) -> std::string {
    return text.empty() ? "needs a host name, not an empty text" : "";
  });
}

CLI::Validator WritableFolder() {
  return Checking([](const std::string& text) -> std::string {
    if (text.empty()) return "needs a folder, not an empty text";
    std::error_code ec;
    if (std::filesystem::exists(text, ec) && !std::filesystem::is_directory(text, ec))
      return Named(text, "not a folder");
    return "";
  });
}

CLI::Validator AssetsFolder() {
  return Checking([](const std::string& text) -> std::string {
    if (text.empty()) return "needs a folder, not an empty text";
    std::error_code ec;
    if (!std::filesystem::exists(text, ec)) return Named(text, "no such folder");
    if (!std::filesystem::is_directory(text, ec)) return Named(text, "not a folder");
    if (!std::filesystem::is_regular_file(std::filesystem::path(text) / kEntryScene, ec))
      return Named(text, "no game assets in it (" + std::string(kEntryScene) + " is missing)");
    return "";
  });
}

CLI::Validator ReadableFile(size_t limit) {
  return Checking([limit](const std::string& text) { return ReadableFileProblem(text, limit); });
}

CLI::Validator FileToWrite() {
  return Checking([](const std::string& text) -> std::string {
    if (text.empty()) return "needs a file, not an empty text";
    std::error_code ec;
    if (std::filesystem::is_directory(text, ec)) return Named(text, "a folder, not a file");
    return "";
  });
}

std::string ReadableFileProblem(const std::string& text, size_t limit) {
  if (text.empty()) return "needs a file, not an empty text";
  std::error_code ec;
  if (!std::filesystem::exists(text, ec)) return Named(text, "no such file");
  if (std::filesystem::is_directory(text, ec)) return Named(text, "a folder, not a file");
  // Opened without waiting and never read here: a pipe or a device is refused at once.
  std::string why;
  if (!engine::BoundedFile::Check(text, limit, why)) return Named(text, "cannot read the file: " + why);
  return "";
}

std::optional<std::filesystem::path> AssetsBesideTheBinary() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::nullopt;
  // Climbs one folder at a time and takes the nearest match: for /a/bin/game it tries /a/bin, /a
  // and then /.
  for (std::filesystem::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
    if (std::filesystem::is_regular_file(dir / "assets" / kEntryScene, ec)) return dir / "assets";
    // The parent of the root is the root itself, so without this stop the loop would never end.
    if (dir == dir.root_path()) break;
  }
  return std::nullopt;
}

}  // namespace app
