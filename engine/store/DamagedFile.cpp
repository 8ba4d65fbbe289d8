/*
 * Moves files aside by renaming them to a name that was found free. For a database the file and
 * its companions move as a group: each successful rename is recorded, and a failure replays the
 * record backwards.
 */
#include "engine/store/DamagedFile.h"

#include <array>
#include <ctime>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {

namespace {

constexpr std::array<std::string_view, 3> kCompanions = {"-wal", "-shm", "-journal"};

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
  // Appends to the name itself, so "a.db" gives "a.db-wal"; operator/ would make a child path.
  std::filesystem::path out = file;
  out += std::string(suffix);
  return out;
}

std::string LocalStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

bool Exists(const std::filesystem::path& path) {
  std::error_code ec;
  // Looks at the link and not its target, so a dangling link counts as present too.
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// A name free for the file and all its companions, so nothing is overwritten.
std::optional<std::filesystem::path> FreeName(const std::filesystem::path& file) {
  const std::string base = file.string() + ".corrupt-" + LocalStamp();
  // The first try has no number: with the plain name and "-2" taken, n = 3 yields "-3". After 999
  // names it gives up and returns nothing.
  for (int n = 1; n < 1000; ++n) {
    std::filesystem::path candidate = n == 1 ? base : base + "-" + std::to_string(n);
    bool taken = Exists(candidate);
    for (std::string_view companion : kCompanions) taken = taken || Exists(WithSuffix(candidate, companion));
    if (!taken) return candidate;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> KeepDamagedFileAside(const std::filesystem::path& file) {
  auto target = FreeName(file);
  if (!target) return std::nullopt;

  std::vector<std::pair<std::filesystem::path, std::filesystem::path>> moved;
  auto move = [&](const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code ec;
    // A POSIX rename replaces an existing target without complaint, which is why the name is
    // checked for being free first.
    std::filesystem::rename(from, to, ec);
    if (ec) return false;
    moved.emplace_back(from, to);
    return true;
  };

  // The main file goes first; if it cannot move, no companion is touched.
  bool ok = move(file, *target);
  // A stale journal left beside a fresh database would be replayed into it, so a
  // companion that cannot be moved makes the whole move fail.
  for (std::string_view companion : kCompanions) {
    if (!ok) break;
    auto from = WithSuffix(file, companion);
    // A missing companion is normal and leaves ok as it was.
    if (Exists(from)) ok = move(from, WithSuffix(*target, companion));
  }
  if (ok) return target;

  // Undoes the renames newest first, so the main file returns last.
  for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
    std::error_code ec;
    std::filesystem::rename(it->second, it->first, ec);
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> KeepStrayFileAside(const std::filesystem::path& file) {
  auto target = FreeName(file);
  if (!target) return std::nullopt;
  std::error_code ec;
  std::filesystem::rename(file, *target, ec);
  if (ec) return std::nullopt;
  return target;
}

}  // namespace engine
