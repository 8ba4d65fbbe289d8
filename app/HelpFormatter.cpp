/*
 * Shapes CLI11's help output: descriptions are re-flowed at word boundaries to fixed widths, and
 * runs of blank lines are squeezed afterwards.
 */
#include "app/HelpFormatter.h"

#include <sstream>

namespace app {

HelpFormatter::HelpFormatter() {
  column_width(kNameColumn);
  label("OPTIONS", "options");
  label("SUBCOMMAND", "MODE");
}

std::string HelpFormatter::make_help(const CLI::App* app, std::string name, CLI::AppFormatMode mode) const {
  std::string help = CLI::Formatter::make_help(app, std::move(name), mode);
  // A pass drops one newline and searches again, so four in a row shrink to two in two passes.
  for (size_t blank; (blank = help.find("\n\n\n")) != std::string::npos;) help.erase(blank, 1);
  return help;
}

std::string HelpFormatter::make_option_desc(const CLI::Option* option) const {
  return Wrap(option->get_description(), kWidth - kNameColumn);
}

std::string HelpFormatter::make_description(const CLI::App* app) const {
  const std::string& description = app->get_description();
  return description.empty() ? description : Wrap(description, kWidth) + "\n\n";
}

std::string HelpFormatter::Wrap(const std::string& text, size_t width) {
  std::istringstream words(text);
  std::string word, out;
  size_t lineLength = 0;
  while (words >> word) {
    // The 1 is the joining space: at width 10, "seed of" plus "the" is 7 + 1 + 3 = 11, so the line
    // breaks. A word longer than the width stays whole on its own line.
    if (lineLength > 0 && lineLength + 1 + word.size() > width) {
      out += '\n';
      lineLength = 0;
    } else if (lineLength > 0) {
      out += ' ';
      ++lineLength;
    }
    out += word;
    lineLength += word.size();
  }
  return out;
}

}  // namespace app
