#pragma once

#include <string>

#include <CLI/CLI.hpp>

namespace app {

// CLI11's help layout with the option meanings wrapped to the width of a
// terminal, so that a meaning can be one sentence in the option table.
class HelpFormatter : public CLI::Formatter {
 public:
  static constexpr size_t kWidth = 100;
  static constexpr size_t kNameColumn = 30;

  HelpFormatter();
  // CLI11's text with at most one blank line between its parts.
  std::string make_help(const CLI::App* app, std::string name, CLI::AppFormatMode mode) const override;
  std::string make_option_desc(const CLI::Option* option) const override;
  // The description wrapped, and a blank line before the usage.
  std::string make_description(const CLI::App* app) const override;

  // `text` broken at spaces into lines of at most `width` characters.
  static std::string Wrap(const std::string& text, size_t width);
};

}  // namespace app
