#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <CLI/CLI.hpp>

namespace app {

// The checks of command-line values as CLI11 validators. A validator answers
// the words that refuse a value, which CLI11 puts after the option's name
// ("--days: needs a whole number from 1 to 3650, not 0"), or nothing when the
// value will do; CLI11 then converts it into the option's field. They carry
// no description, so the help shows each option's value name alone.

// A value that is the next option instead ("--seed --headless"): the option had none.
CLI::Validator NotAnOption();
// For a switch: "--headless=3" is refused rather than read as on.
CLI::Validator NoValue();
// Decimal digits only, from `low` to `high`; `need` says what the option wants.
CLI::Validator WholeNumber(uint64_t low, uint64_t high, const std::string& need);
CLI::Validator Port();            // 1 to 65535
CLI::Validator ScreenSizeText();  // WIDTHxHEIGHT, 16 to 16384 each
CLI::Validator LocalTime();       // 2026-03-01T10:00:00
// The refusal of an unknown name ends with `choices`, the cultures there are.
CLI::Validator CultureName(const std::string& choices);
CLI::Validator HostName();  // any text but an empty one
// A folder the game writes into: it may be missing (it is made), but the text
// may not be empty and the path may not be a file.
CLI::Validator WritableFolder();
// A folder of game assets: it must hold the entry scene.
CLI::Validator AssetsFolder();
// A file the game reads: see ReadableFileProblem.
CLI::Validator ReadableFile(size_t limit);
// A file the game writes: the text may not be empty and the path may not be a folder.
CLI::Validator FileToWrite();

bool PortAllowed(int64_t port);
bool ScreenSideAllowed(int64_t side);
struct ScreenSize {
  int width = 0;
  int height = 0;
};
// "540x960" as its two sides, converted by CLI11; none for any other text.
std::optional<ScreenSize> ScreenSizeOf(const std::string& text);

// The --shard reader's own number reading, until --shard has a validator of its own.
std::optional<uint64_t> ReadWholeNumber(std::string_view text);

// A file the game reads: it must exist, be a regular file no larger than `limit`
// and open for reading. The problem names the path ("x.json: no such file"), or is empty.
std::string ReadableFileProblem(const std::string& text, size_t limit);

// The assets folder beside the binary (or above it, as in the build tree); none when there is none.
std::optional<std::filesystem::path> AssetsBesideTheBinary();

}  // namespace app
