#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace app {

// Readers and checks of command-line values. A check returns the one line that
// refuses the value, naming the option and the path, or an empty string when
// the value will do.

std::optional<uint64_t> ReadWholeNumber(std::string_view text);
std::optional<int> ReadPort(std::string_view text);  // 1 to 65535
bool PortAllowed(int64_t port);
struct ScreenSize {
  int width = 0;
  int height = 0;
};
std::optional<ScreenSize> ReadScreenSize(std::string_view text);  // WIDTHxHEIGHT, 16 to 16384 each
bool ScreenSideAllowed(int64_t side);

// A folder the game writes into: it may be missing (it is made), but the text
// may not be empty and the path may not be a file.
std::string WritableFolderProblem(std::string_view option, const std::string& text);
// A folder of game assets: it must hold the entry scene.
std::string AssetsFolderProblem(std::string_view option, const std::string& text);
// A file the game reads: it must exist, be a regular file no larger than `limit`
// and open for reading.
std::string ReadableFileProblem(std::string_view option, const std::string& text, size_t limit);

// The assets folder beside the binary (or above it, as in the build tree); none when there is none.
std::optional<std::filesystem::path> AssetsBesideTheBinary();

}  // namespace app
