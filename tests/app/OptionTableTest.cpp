// The README's command-line section, the help and the parser come from one
// option table; these tests fail when one of them says something the table does not.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "support/PerTestDir.h"

namespace {

using app::OptionDescription;

// Reads the whole README and cuts out one section: from its heading up to the next line that
// starts with two hashes and a space, so a "### " subheading stays inside. A README that cannot be
// opened leaves the text empty, and the result is then the same empty string as for a missing
// heading; callers treat that as "no section".
std::string ReadmeCommandLineSection() {
  std::ifstream in(TANDORY_README);
  std::stringstream text;
  text << in.rdbuf();
  const std::string all = text.str();
  size_t begin = all.find("## The command line");
  if (begin == std::string::npos) return "";
  size_t end = all.find("\n## ", begin + 1);
  // With no later heading the section runs to the end of the file.
  return all.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

std::string WithoutBackticks(std::string text) {
  std::erase(text, '`');
  return text;
}

// Strips spaces only, not tabs or line ends. "  a b " has its first other character at 2 and its
// last at 4, so three characters are kept: "a b". Text of nothing but spaces gives "", and the
// test on begin keeps npos out of substr.
std::string Trimmed(const std::string& text) {
  size_t begin = text.find_first_not_of(' ');
  size_t end = text.find_last_not_of(' ');
  return begin == std::string::npos ? "" : text.substr(begin, end - begin + 1);
}

// "--seed N" -> the meaning, from the rows of the "Common options" table.
std::map<std::string, std::string> ReadmeCommonOptions(const std::string& section) {
  // Stays empty when the heading or the table is not found, and the caller then reports each
  // option as a missing row.
  std::map<std::string, std::string> rows;
  size_t at = section.find("Common options");
  if (at == std::string::npos) return rows;
  std::istringstream lines(section.substr(at));
  std::string line;
  std::getline(lines, line);  // the heading
  bool inTable = false;
  while (std::getline(lines, line)) {
    // Blank lines are skipped only between the heading and the table. After the first row a blank
    // line ends the table, and ordinary text before it ends the search with no rows.
    if (line.empty() && !inTable) continue;
    if (!line.starts_with("|")) break;
    inTable = true;
    // | `--seed N` | seed of the random source |
    size_t bar = line.find('|', 1);
    if (bar == std::string::npos) continue;
    // The first bar is at 0 and the second at bar, so the cell between them has bar - 1
    // characters: " `--seed N` " becomes "--seed N", the same form Shown() gives.
    std::string option = Trimmed(WithoutBackticks(line.substr(1, bar - 1)));
    std::string meaning = line.substr(bar + 1);
    // The row's closing bar has to go before the trim, or it would count as part of the meaning
    // and no row would equal the parser's text.
    if (!meaning.empty() && meaning.back() == '|') meaning.pop_back();
    meaning = Trimmed(WithoutBackticks(meaning));
    // Real options start with two dashes and a name, so three dashes mark the rule under the
    // header.
    if (option == "option" || option.starts_with("---")) continue;  // the header and its rule
    rows[option] = meaning;
  }
  return rows;
}

// The form in which the README and the help write an option: name and placeholder, as in "--seed
// N", or the bare name for a switch. The tests use it both as a map key and as the text to search
// for, so a change here changes what they all look for.
std::string Shown(const OptionDescription& option) {
  return option.valueName.empty() ? option.name : option.name + " " + option.valueName;
}

// Compares both ways: each common option needs a row with exactly its meaning, and each row needs
// an option. Only play's entries are read, since the next test holds the other modes to the same
// set.
TEST(OptionTableTest, TheReadmeTableHasARowForEachCommonOptionWithItsMeaning) {
  const std::string section = ReadmeCommandLineSection();
  ASSERT_FALSE(section.empty()) << "README.md has no command-line section";
  std::map<std::string, std::string> readme = ReadmeCommonOptions(section);
  std::map<std::string, std::string> parser;
  for (const OptionDescription& option : app::DescribeOptions())
    if (option.common && option.mode == "play") parser[Shown(option)] = option.meaning;
  // An empty table would let the first loop pass without comparing anything.
  ASSERT_FALSE(parser.empty());
  // Compared row by row, so that a failure names the option.
  for (const auto& [option, meaning] : parser) {
    auto row = readme.find(option);
    if (row == readme.end()) {
      ADD_FAILURE() << "README.md's Common options table has no row `" << option << "` | " << meaning << " |";
      // Without a row there is no meaning to compare, and row must not be dereferenced at the end
      // of the map.
      continue;
    }
    EXPECT_EQ(row->second, meaning) << "the meaning of " << option << " in README.md and in the parser";
  }
  for (const auto& [option, meaning] : readme)
    EXPECT_TRUE(parser.count(option)) << "README.md lists " << option << ", which the parser does not take";
}

TEST(OptionTableTest, EveryModeTakesTheSameCommonOptions) {
  std::map<std::string, std::set<std::string>> commonByMode;
  for (const OptionDescription& option : app::DescribeOptions())
    if (option.common) commonByMode[option.mode].insert(Shown(option));
  // A mode without common options never gets an entry, so this counts only the modes that have
  // some. A new mode that takes them has to raise the number.
  ASSERT_EQ(commonByMode.size(), 3u);
  // Play is the yardstick, so its own turn compares a set with itself.
  for (const auto& [mode, options] : commonByMode) EXPECT_EQ(options, commonByMode["play"]) << mode;
}

TEST(OptionTableTest, TheReadmeAndTheHelpShowEveryOptionOfEveryMode) {
  const std::string section = ReadmeCommandLineSection();
  const std::string general = app::GeneralHelp();
  for (const char* mode : {"play", "screenshot", "config check"}) {
    // The general help is searched for the first word only, so "config check" is looked up as
    // "config". The line break and two spaces before the name ask for an entry in the list, not a
    // mention in a sentence.
    EXPECT_NE(general.find(std::string("\n  ") + (mode == std::string("config check") ? "config" : mode)),
              std::string::npos)
        << mode;
  }
  for (const OptionDescription& option : app::DescribeOptions()) {
    const std::string help = app::ModeHelp(option.mode);
    EXPECT_NE(help.find(Shown(option)), std::string::npos) << option.mode << " --help lacks " << Shown(option);
    // The help wraps a meaning; its first words start the entry's text.
    const std::string firstWords = option.meaning.substr(0, option.meaning.find(' ', 20));
    // The cut is at the first space from position 20 on, so no word is split. "seed of the random
    // source" has no space that late and is searched for whole.
    EXPECT_NE(help.find(firstWords), std::string::npos)
        << option.mode << " --help lacks the meaning of " << option.name;
    // Common options must also be in the general help. A mode's own options must be in the README
    // section instead, anywhere in its text and not only in a table.
    if (option.common) {
      EXPECT_NE(general.find(Shown(option)), std::string::npos) << "tandory --help lacks " << Shown(option);
    } else {
      EXPECT_NE(section.find(Shown(option)), std::string::npos)
          << "README.md's command-line section does not show " << option.mode << " " << Shown(option);
    }
  }
}

// A mode's help shows the options that mode takes and no other: each option its
// help lists is taken by that mode on the command line.
TEST(OptionTableTest, EachModesHelpListsExactlyTheOptionsItTakes) {
  const std::filesystem::path dir = PerTestDir("tandory-option-table");
  const std::string file = (dir / "session.jsonl").string();
  // The replay line needs a file that exists, because the parser checks the path.
  std::ofstream(file) << "{}\n";
  const std::string config = std::string(TANDORY_ASSETS) + "/TD_ConfigAssets/TD_Config.json";
  // The words that give an option a value it takes; a switch alone otherwise.
  const std::map<std::string, std::vector<std::string>> given = {
      {"--driver", {"--headless", "--driver"}},
      {"--watch", {"--config", config, "--watch"}},
      {"--screenshot-at", {"--screenshot-at", "5", "--out", (dir / "shots").string()}},
  };
  // Keyed by the placeholder the table shows. A new placeholder needs an entry here, or
  // values.at() below throws std::out_of_range.
  const std::map<std::string, std::string> values = {{"DIR", (dir / "out").string()},
                                                     {"N", "5"},
                                                     {"ISO-LOCAL", "2026-03-01T10:00:00"},
                                                     {"WxH", "540x960"},
                                                     {"NAME", "en-US"},
                                                     {"H", "host.test"},
                                                     {"P", "9"},
                                                     {"FILE", file}};
  // The words each mode needs before an option can be tried: screenshot requires --out, and replay
  // requires its file.
  const std::map<std::string, std::vector<std::string>> modes = {
      {"play", {"play"}},
      {"screenshot", {"screenshot", "--out", (dir / "shots").string()}},
      {"config check", {"config", "check"}},
      {"replay", {"replay", file}}};
  for (const auto& [mode, start] : modes) {
    std::set<std::string> described;
    for (const OptionDescription& option : app::DescribeOptions()) {
      // Positional arguments are left out because the help lines collected below are those that
      // start with two dashes.
      if (option.mode != mode || option.positional) continue;
      described.insert(option.name);
      std::vector<std::string> args = start;
      if (auto words = given.find(option.name); words != given.end()) {
        args.insert(args.end(), words->second.begin(), words->second.end());
      } else {
        args.push_back(option.name);
        if (!option.valueName.empty()) {
          // These two need a real assets folder and a real config file, which a value chosen by
          // placeholder alone would not give.
          std::string value = option.name == "--assets"   ? std::string(TANDORY_ASSETS)
                              : option.name == "--config" ? config
                                                          : values.at(option.valueName);
          args.push_back(value);
        }
      }
      std::string error;
      // Each option is parsed on a line of its own, so a failure points at one option.
      EXPECT_TRUE(app::ParseCommandLine(args, error)) << mode << " " << option.name << ": " << error;
    }
    std::set<std::string> shown;
    std::istringstream lines(app::ModeHelp(mode));
    for (std::string line; std::getline(lines, line);) {
      if (!line.starts_with("  --")) continue;
      // Takes the name from "  --seed N ...": the next space is at 8, so six characters from 2
      // give "--seed". When no space follows, the count is huge and substr stops at the end of the
      // line.
      shown.insert(line.substr(2, line.find(' ', 2) - 2));
    }
    EXPECT_EQ(shown, described) << mode;
  }
  std::filesystem::remove_all(dir);
}

// The driver's table is the driver's own (its commands bring their lines); the
// play help ends with the one it is given, and no other mode shows it.
TEST(OptionTableTest, ThePlayHelpEndsWithTheDriversCommandTable) {
  const std::string table = "  {\"cmd\":\"frames\"[,\"n\":N]}    run N frames\n  widget: \"path\":P\n";
  const std::string help = app::ModeHelp("play", table);
  // The heading and the table are searched for as one string, so the table must follow its heading
  // directly and unchanged.
  EXPECT_NE(help.find("Driver commands (one JSON object per line):\n" + table), std::string::npos) << help;
  EXPECT_EQ(app::ModeHelp("screenshot", table).find("{\"cmd\""), std::string::npos);
  EXPECT_EQ(app::GeneralHelp().find("{\"cmd\""), std::string::npos);
}

TEST(OptionTableTest, HelpLinesFitATerminal) {
  for (const char* mode : {"", "play", "screenshot", "config", "config check"}) {
    // The empty name stands for the general help.
    std::istringstream lines(*mode ? app::ModeHelp(mode) : app::GeneralHelp());
    std::string line;
    while (std::getline(lines, line)) {
      if (line.find("{\"cmd\"") != std::string::npos) continue;  // the driver's command list is laid out by hand
      // size() counts bytes, so a character outside ASCII uses up more than one of the 100.
      EXPECT_LE(line.size(), 100u) << (*mode ? mode : "general") << ": " << line;
    }
  }
}

}  // namespace
