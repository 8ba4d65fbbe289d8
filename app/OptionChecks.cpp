#include "app/OptionChecks.h"

#include <charconv>
#include <fstream>

#include "engine/platform/BoundedFile.h"

namespace app {

namespace {

constexpr std::string_view kEntryScene = "scenes/Entry.json";

template <typename T>
std::optional<T> ReadNumber(std::string_view text) {
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string Named(std::string_view option, const std::string& text, std::string_view problem) {
  return std::string(option) + " " + text + ": " + std::string(problem);
}

}  // namespace

std::optional<uint64_t> ReadWholeNumber(std::string_view text) { return ReadNumber<uint64_t>(text); }

bool PortAllowed(int64_t port) { return port >= 1 && port <= 65535; }
bool ScreenSideAllowed(int64_t side) { return side >= 16 && side <= 16384; }

std::optional<int> ReadPort(std::string_view text) {
  std::optional<int> port = ReadNumber<int>(text);
  if (!port || !PortAllowed(*port)) return std::nullopt;
  return port;
}

std::optional<ScreenSize> ReadScreenSize(std::string_view text) {
  size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  std::optional<int> width = ReadNumber<int>(text.substr(0, x));
  std::optional<int> height = ReadNumber<int>(text.substr(x + 1));
  auto fits = [](std::optional<int> side) { return side && ScreenSideAllowed(*side); };
  if (!fits(width) || !fits(height)) return std::nullopt;
  return ScreenSize{*width, *height};
}

std::string WritableFolderProblem(std::string_view option, const std::string& text) {
  if (text.empty()) return std::string(option) + " needs a folder, not an empty text";
  std::error_code ec;
  if (std::filesystem::exists(text, ec) && !std::filesystem::is_directory(text, ec))
    return Named(option, text, "not a folder");
  return "";
}

std::string AssetsFolderProblem(std::string_view option, const std::string& text) {
  if (text.empty()) return std::string(option) + " needs a folder, not an empty text";
  std::error_code ec;
  if (!std::filesystem::exists(text, ec)) return Named(option, text, "no such folder");
  if (!std::filesystem::is_directory(text, ec)) return Named(option, text, "not a folder");
  if (!std::filesystem::is_regular_file(std::filesystem::path(text) / kEntryScene, ec))
    return Named(option, text, "no game assets in it (" + std::string(kEntryScene) + " is missing)");
  return "";
}

std::string ReadableFileProblem(std::string_view option, const std::string& text, size_t limit) {
  if (text.empty()) return std::string(option) + " needs a file, not an empty text";
  std::error_code ec;
  if (!std::filesystem::exists(text, ec)) return Named(option, text, "no such file");
  if (std::filesystem::is_directory(text, ec)) return Named(option, text, "a folder, not a file");
  // Opened without waiting and never read here: a pipe or a device is refused at once.
  std::string why;
  if (!engine::BoundedFile::Check(text, limit, why)) return Named(option, text, "cannot read the file: " + why);
  return "";
}

std::optional<std::filesystem::path> AssetsBesideTheBinary() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::nullopt;
  for (std::filesystem::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
    if (std::filesystem::is_regular_file(dir / "assets" / kEntryScene, ec)) return dir / "assets";
    if (dir == dir.root_path()) break;
  }
  return std::nullopt;
}

}  // namespace app
