#pragma once

#include <filesystem>
#include <optional>

namespace engine {

// Moves a damaged database file out of the way, never deleting it, so a fresh
// one can take its place and the old one stays for whoever wants to look at it.
// The file becomes "<name>.corrupt-YYYYMMDD-HHMMSS" (local time, with "-2",
// "-3", ... when that name is taken) and its "-wal", "-shm" and "-journal"
// companions move with it under the same new name, so the copy can still be
// opened as it was. Returns the new path of the file, or nothing when a move
// failed; then every file that had moved is moved back.
std::optional<std::filesystem::path> KeepDamagedFileAside(const std::filesystem::path& file);

// Moves one file (or whatever is at the path) aside under the same kind of name,
// alone: for a companion that does not belong to its database. Returns the new
// path, or nothing when the move failed and the file stayed where it was.
std::optional<std::filesystem::path> KeepStrayFileAside(const std::filesystem::path& file);

}  // namespace engine
