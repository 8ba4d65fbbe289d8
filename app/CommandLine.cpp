#include "app/CommandLine.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>

#include <CLI/CLI.hpp>

#include "app/HelpFormatter.h"
#include "app/OptionChecks.h"
#include "engine/platform/ClosestName.h"
#include "engine/platform/FileLimits.h"
#include "engine/time/Culture.h"
#include "engine/time/DateTime.h"
#include "sim/PolicySchema.h"

namespace app {

namespace {

constexpr const char* kCommonGroup = "Common options";

constexpr const char* kPlayFooter = R"(Without --headless the game opens a window (540x960, resizable); it needs a
display (DISPLAY or WAYLAND_DISPLAY) and exits with code 2 when there is none.
One instance runs per data folder: a launch on a folder another tandory is using
exits with code 2. A run whose settings cannot be saved (a read-only data folder)
says so, and its driver's quit exits 1.)";

// Reads a value's text into the invocation; returns the one line that refuses it, or empty.
using ApplyValue = std::function<std::string(const std::string& text, Invocation& inv)>;

std::string DefaultScreen() {
  host::GameWorldOptions defaults;
  return std::to_string(defaults.screenWidth) + "x" + std::to_string(defaults.screenHeight);
}

std::string CultureChoices() {
  const std::string fallback = host::GameWorldOptions().culture;
  std::string out;
  for (std::string_view name : engine::Culture::Names()) {
    if (!out.empty()) out += ", ";
    out += std::string(name) + (name == fallback ? " (default)" : "");
  }
  return out;
}

// The modes and options of the command line, bound to one invocation. A value
// stays text while the line is read and is applied after it, in the order of
// the table, so that --help wins over a bad value and each refusal is one line.
class CommandLineTable {
 public:
  explicit CommandLineTable(Invocation& inv);

  // Reads the whole line; the refusal, or empty.
  std::string Parse(const std::vector<std::string>& args);
  // The mode whose help was asked for, after Parse met --help.
  std::string HelpTopic() const;

  const CLI::App& root() const { return root_; }
  void SetPlayFooter(const std::string& footer) { play_->footer(footer); }
  const CLI::App* Find(const std::string& topic) const;
  std::vector<std::pair<std::string, const CLI::App*>> Modes() const;

 private:
  struct Value {
    CLI::Option* option = nullptr;
    std::string text;
    ApplyValue apply;
    bool beforeMode = false;  // given before the mode: the same option after it wins
  };

  CLI::Option* AddValue(CLI::App& mode, const std::string& name, const std::string& valueName,
                        const std::string& meaning, ApplyValue apply);
  static CLI::Option* AddSwitch(CLI::App& mode, const std::string& name, bool& on, const std::string& meaning);
  void AddCommonOptions(CLI::App& mode);
  void AddReplayMode();
  void AddSimulateMode();
  std::string ExtraProblem(const CLI::App& app, const std::string& helpCommand) const;
  std::string OtherModesHint(const std::string& word) const;
  std::string ApplyValues();
  std::string ModeProblem();
  std::string BeforeModeProblem() const;
  std::string SimulateProblem();

  Invocation& inv_;
  CLI::App root_;
  // The modes, owned by root_ and so as long-lived as it.
  CLI::App* play_ = nullptr;
  CLI::App* screenshot_ = nullptr;
  CLI::App* simulate_ = nullptr;
  CLI::App* config_ = nullptr;
  CLI::App* check_ = nullptr;
  CLI::App* replay_ = nullptr;
  std::deque<Value> values_;  // a deque: the options hold the address of each text
  std::vector<std::string> mergeFolders_, compareReports_;
  std::vector<const CLI::Option*> beforeMode_;  // the common options as the root takes them
};

CommandLineTable::CommandLineTable(Invocation& inv)
    : inv_(inv), root_("tandory: reward mini-games over a small match-3 host game", "tandory") {
  auto formatter = std::make_shared<HelpFormatter>();
  root_.formatter(formatter);
  root_.set_help_flag("-h,--help", "this help");
  root_.allow_extras();

  play_ = root_.add_subcommand("play", "the game (headless with --headless; --driver reads commands on stdin)");
  AddSwitch(*play_, "--headless", inv_.headless, "no window and no sound");
  AddSwitch(*play_, "--driver", inv_.driver,
            "the automation driver: one JSON command per line on stdin, one JSON reply per line on stdout, "
            "logs on stderr (needs --headless)");
  AddValue(*play_, "--bench-frames", "N",
           "run N frames in the window as fast as they go, print the median and 99th percentile frame time, and "
           "quit (not with --headless)",
           [](const std::string& text, Invocation& inv) -> std::string {
             std::optional<uint64_t> frames = ReadWholeNumber(text);
             if (!frames || *frames < 1 || *frames > 10000000)
               return "--bench-frames needs a number of frames from 1 to 10000000, not " + text;
             inv.benchFrames = static_cast<int64_t>(*frames);
             return "";
           });
  AddCommonOptions(*play_);
  // Only a play session is recorded: the other modes do not take --record.
  AddValue(*play_, "--record", "FILE", "write the play session to FILE as JSON lines, for tandory replay FILE",
           [](const std::string& text, Invocation& inv) -> std::string {
             if (text.empty()) return "--record needs a file, not an empty text";
             std::error_code ec;
             if (std::filesystem::is_directory(text, ec)) return "--record " + text + ": a folder, not a file";
             inv.recordFile = std::filesystem::path(text);
             return "";
           });
  play_->footer(kPlayFooter);

  config_ = root_.add_subcommand("config", "check a configuration file: config check [FILE]");
  check_ = config_->add_subcommand("check", "check a configuration file (default: the shipped one)");
  check_->footer(
      "Reports every problem of the file, one per line, and exits 1 when there is one; a file that\n"
      "cannot be read is refused with exit code 2.");
  AddValue(*check_, "FILE", "", "the configuration file (default: the shipped TD_ConfigAssets/TD_Config.json)",
           [](const std::string& text, Invocation& inv) {
             std::string problem = ReadableFileProblem("config check", text, engine::FileLimits::kJson);
             if (problem.empty()) inv.configFile = text;
             return problem;
           });
  AddCommonOptions(*check_);

  screenshot_ = root_.add_subcommand("screenshot", "draw the screens to PNG files in DIR (no display needed)");
  screenshot_->footer(
      "Launches the game without a window and writes one PNG per screen into DIR (made when\n"
      "missing), drawn by the software renderer at the screen size (--screen). Unless given, the\n"
      "seed is 7, the clock starts at 2026-03-01T10:00:00 and the settings store lives in memory.");
  AddValue(*screenshot_, "--out", "DIR", "the folder for the PNG files (made when missing)",
           [](const std::string& text, Invocation& inv) {
             std::string problem = WritableFolderProblem("--out", text);
             if (problem.empty()) inv.outDir = std::filesystem::path(text);
             return problem;
           });
  AddCommonOptions(*screenshot_);

  AddReplayMode();
  AddSimulateMode();

  // Words no mode knows are kept, not thrown, so that Parse refuses them with a hint.
  for (CLI::App* mode : {play_, config_, check_, screenshot_, replay_, simulate_}) mode->allow_extras()->group("Modes");

  // The common options are taken before the mode too; the general help lists them.
  const size_t modeValues = values_.size();
  AddCommonOptions(root_);
  for (size_t i = modeValues; i < values_.size(); ++i) {
    values_[i].beforeMode = true;
    beforeMode_.push_back(values_[i].option);
  }
  beforeMode_.push_back(root_.get_option("--no-ifa"));
  root_.footer("Run \"tandory <mode> --help\" for the options of a mode.");
}

void CommandLineTable::AddSimulateMode() {
  simulate_ = root_.add_subcommand("simulate", "bot players play the game headless at accelerated time; a report");
  simulate_->footer(
      std::string(
          "Each player plays in a game world of its own (settings in memory, a fake clock that jumps\n"
          "between sessions, no network) through taps and ad moments, on --jobs threads. DIR gets\n"
          "report.json and report.html. The same seed, policy and configuration give the same\n"
          "report.json whatever --jobs is; --merge of the --shard reports gives it too. Ctrl-C writes\n"
          "the report of the players finished so far, marked partial (exit code 130).\n"
          "Every rule of the economy is checked after every frame of every player; report.json lists\n"
          "the breaks, --check makes any break exit 1, and --player I --record FILE plays player I\n"
          "alone and records the world where its first break came, for tandory replay FILE.\n"
          "  tandory simulate --merge DIR... --report DIR    join the slices' reports\n"
          "  tandory simulate --compare A B                  the figures that differ (exit 1 when some do),\n"
          "                                                  each significant or within noise; B/compare.html\n"
          "  tandory simulate --sweep FILE --players N ...   a run per variant of the configuration:\n"
          "      {\"variants\": [{\"name\": \"more-gold\", \"set\": {\"$.TD_Slots_Configs[0].weight\": 600}}]}\n"
          "      (paths as config check prints them); DIR/NAME/ per variant, DIR/sweep.json and sweep.html\n\n") +
      sim::PolicySchema);
  auto count = [](const char* option, int64_t low, int64_t high, auto field) {
    return [option, low, high, field](const std::string& text, Invocation& inv) -> std::string {
      std::optional<uint64_t> n = ReadWholeNumber(text);
      if (!n || *n < static_cast<uint64_t>(low) || *n > static_cast<uint64_t>(high))
        return std::string(option) + " needs a whole number from " + std::to_string(low) + " to " +
               std::to_string(high) + ", not " + text;
      inv.simulation.*field = static_cast<std::remove_reference_t<decltype(inv.simulation.*field)>>(*n);
      return "";
    };
  };
  AddValue(*simulate_, "--players", "N", "how many players to simulate",
           count("--players", 1, 100000000, &sim::SimulationOptions::players));
  AddValue(*simulate_, "--days", "D", "how many days each player plays",
           count("--days", 1, 3650, &sim::SimulationOptions::days));
  AddValue(*simulate_, "--seed", "S", "seed of the run; each player's seed follows from it and the player's index",
           [](const std::string& text, Invocation& inv) -> std::string {
             std::optional<uint64_t> seed = ReadWholeNumber(text);
             if (!seed) return "--seed needs a whole number, not " + text;
             inv.simulation.seed = *seed;
             return "";
           });
  AddValue(*simulate_, "--policy", "FILE", "how the bots play (default: the shipped Simulation/DefaultPolicy.json)",
           [](const std::string& text, Invocation& inv) {
             std::string problem = ReadableFileProblem("--policy", text, engine::FileLimits::kPolicy);
             if (problem.empty()) inv.simulation.policy = std::filesystem::path(text);
             return problem;
           });
  AddValue(*simulate_, "--config", "FILE", "the configuration the players play (default: the shipped one)",
           [](const std::string& text, Invocation& inv) {
             std::string problem = ReadableFileProblem("--config", text, engine::FileLimits::kJson);
             if (problem.empty()) inv.simulation.config = std::filesystem::path(text);
             return problem;
           });
  AddValue(*simulate_, "--report", "DIR", "the folder of report.json and report.html (made when missing)",
           [](const std::string& text, Invocation& inv) {
             std::string problem = WritableFolderProblem("--report", text);
             if (problem.empty()) inv.simulation.report = std::filesystem::path(text);
             return problem;
           });
  AddValue(*simulate_, "--jobs", "J", "players played side by side, one thread each (default: one per core)",
           count("--jobs", 1, 1024, &sim::SimulationOptions::jobs));
  AddValue(
      *simulate_, "--shard", "I/K", "simulate only the I-th of K equal slices of the players",
      [](const std::string& text, Invocation& inv) -> std::string {
        const size_t slash = text.find('/');
        std::optional<uint64_t> i = slash == std::string::npos ? std::nullopt : ReadWholeNumber(text.substr(0, slash));
        std::optional<uint64_t> k = slash == std::string::npos ? std::nullopt : ReadWholeNumber(text.substr(slash + 1));
        if (!i || !k || *k < 1 || *k > 100000 || *i < 1 || *i > *k)
          return "--shard needs I/K with 1 <= I <= K <= 100000, such as 2/8, not " + text;
        inv.simulation.shardIndex = static_cast<int32_t>(*i);
        inv.simulation.shardCount = static_cast<int32_t>(*k);
        return "";
      });
  AddValue(*simulate_, "--assets", "DIR", "the assets folder (default: the one beside the binary)",
           [](const std::string& text, Invocation& inv) {
             std::string problem = AssetsFolderProblem("--assets", text);
             if (problem.empty()) inv.world.assets = text;
             return problem;
           });
  AddValue(*simulate_, "--player", "I", "play only player I of the run (from 0), alone, as the whole run plays it",
           [](const std::string& text, Invocation& inv) -> std::string {
             std::optional<uint64_t> i = ReadWholeNumber(text);
             if (!i || *i >= 100000000) return "--player needs a player's index from 0 to 99999999, not " + text;
             inv.simulation.player = static_cast<int64_t>(*i);
             return "";
           });
  AddValue(*simulate_, "--record", "FILE",
           "with --player: record the world in which its first rule broke (else its last) for tandory replay FILE",
           [](const std::string& text, Invocation& inv) -> std::string {
             if (text.empty()) return "--record needs a file, not an empty text";
             std::error_code ec;
             if (std::filesystem::is_directory(text, ec)) return "--record " + text + ": a folder, not a file";
             inv.simulation.record = std::filesystem::path(text);
             return "";
           });
  AddSwitch(*simulate_, "--check", inv_.simulation.check, "exit with code 1 when any rule of the economy broke");
  simulate_->add_option("--merge", mergeFolders_, "join the reports in these folders (of --shard runs) into --report")
      ->type_name("DIR...")
      ->expected(1, 100000);
  simulate_->add_option("--compare", compareReports_, "print the differences of two reports (folders or files)")
      ->type_name("A B")
      ->expected(1, 2);  // two, counted after the line is read, so the help shows "A B" alone
  AddValue(*simulate_, "--sweep", "FILE",
           "run each named variant of the configuration in FILE with the same players, a report for each",
           [](const std::string& text, Invocation& inv) -> std::string {
             if (text.empty()) return "--sweep needs a file, not an empty text";
             inv.simulation.sweep = std::filesystem::path(text);
             return "";
           });
}

CLI::Option* CommandLineTable::AddValue(CLI::App& mode, const std::string& name, const std::string& valueName,
                                        const std::string& meaning, ApplyValue apply) {
  Value& value = values_.emplace_back();
  value.apply = std::move(apply);
  value.option = mode.add_option(name, value.text, meaning)
                     ->type_name(valueName)
                     ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  return value.option;
}

CLI::Option* CommandLineTable::AddSwitch(CLI::App& mode, const std::string& name, bool& on,
                                         const std::string& meaning) {
  // "--headless=3" is refused rather than read as on.
  return mode.add_flag(name, on, meaning)
      ->disable_flag_override()
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

void CommandLineTable::AddCommonOptions(CLI::App& mode) {
  auto common = [&](const std::string& name, const std::string& valueName, const std::string& meaning,
                    ApplyValue apply) {
    AddValue(mode, name, valueName, meaning, std::move(apply))->group(kCommonGroup);
  };
  common("--data-dir", "DIR",
         "where settings.sqlite3 lives (default $XDG_DATA_HOME/tandory, else ~/.local/share/tandory)",
         [](const std::string& text, Invocation& inv) {
           std::string problem = WritableFolderProblem("--data-dir", text);
           if (problem.empty()) inv.world.dataDir = std::filesystem::path(text);
           return problem;
         });
  common("--seed", "N", "seed of the random source, for a repeatable run",
         [](const std::string& text, Invocation& inv) -> std::string {
           std::optional<uint64_t> seed = ReadWholeNumber(text);
           if (!seed) return "--seed needs a whole number, not " + text;
           inv.world.seed = *seed;
           return "";
         });
  common("--clock", "ISO-LOCAL",
         "a fake wall clock that starts at this local time (such as 2026-03-01T10:00:00) and advances with the "
         "frame time of every frame",
         [](const std::string& text, Invocation& inv) -> std::string {
           if (!engine::DateTime::ParseIso(text))
             return "--clock needs a local date and time like 2026-03-01T10:00:00, not " + text;
           inv.world.clock = text;
           return "";
         });
  common("--screen", "WxH",
         "screen size in pixels; the 1080-wide layout is scaled onto it (default " + DefaultScreen() + ")",
         [](const std::string& text, Invocation& inv) -> std::string {
           std::optional<ScreenSize> size = ReadScreenSize(text);
           if (!size) return "--screen needs WIDTHxHEIGHT from 16x16 to 16384x16384, such as 1080x1920, not " + text;
           inv.world.screenWidth = size->width;
           inv.world.screenHeight = size->height;
           return "";
         });
  common("--culture", "NAME", "date text culture of stored dates: " + CultureChoices(),
         [](const std::string& text, Invocation& inv) -> std::string {
           if (!engine::Culture::Find(text))
             return "--culture: " + engine::UnknownNameMessage("culture", text, engine::Culture::Names()) +
                    "; the cultures are " + CultureChoices();
           inv.world.culture = text;
           return "";
         });
  auto host = [](std::optional<std::string> host::GameWorldOptions::*field, const char* option) {
    return [field, option](const std::string& text, Invocation& inv) -> std::string {
      if (text.empty()) return std::string(option) + " needs a host name, not an empty text";
      inv.world.*field = text;
      return "";
    };
  };
  auto port = [](std::optional<int> host::GameWorldOptions::*field, const char* option) {
    return [field, option](const std::string& text, Invocation& inv) -> std::string {
      std::optional<int> port = ReadPort(text);
      if (!port) return std::string(option) + " needs a port number from 1 to 65535, not " + text;
      inv.world.*field = *port;
      return "";
    };
  };
  common("--switch-host", "H", "host of the remote switch server (default 127.0.0.1)",
         host(&host::GameWorldOptions::switchHost, "--switch-host"));
  common("--switch-port", "P", "port of the remote switch server (default 3636)",
         port(&host::GameWorldOptions::switchPort, "--switch-port"));
  common("--attribution-host", "H", "host of the attribution-check server (default 127.0.0.1)",
         host(&host::GameWorldOptions::attributionHost, "--attribution-host"));
  common("--attribution-port", "P", "port of the attribution-check server (default 3838)",
         port(&host::GameWorldOptions::attributionPort, "--attribution-port"));
  AddSwitch(mode, "--no-ifa", inv_.world.noIfa, "the advertising identifier request never answers")
      ->group(kCommonGroup);
  common("--assets", "DIR", "the assets folder (default: the one beside the binary)",
         [](const std::string& text, Invocation& inv) {
           std::string problem = AssetsFolderProblem("--assets", text);
           if (problem.empty()) inv.world.assets = text;
           return problem;
         });
  common("--config", "FILE", "load this configuration instead of the shipped TD_ConfigAssets/TD_Config.json",
         [](const std::string& text, Invocation& inv) {
           std::string problem = ReadableFileProblem("--config", text, engine::FileLimits::kJson);
           if (problem.empty()) inv.world.config = std::filesystem::path(text);
           return problem;
         });
}

void CommandLineTable::AddReplayMode() {
  replay_ = root_.add_subcommand("replay", "run a --record FILE session again and check that it runs the same");
  replay_->footer(
      "Runs the recorded session again (a session played in the window too) in a window that only\n"
      "shows it, at its recorded pace, or without one (--headless, or no display), on the recorded\n"
      "seed, clock start, options and settings store, each frame at its recorded time, and checks\n"
      "every digest of the state the recording holds. Exit code 0 when every digest is equal, 1 at\n"
      "the first divergence (the line names the first frame that went another way, the last input\n"
      "before it, the part and key that differs and both values), 2 when the recording is refused:\n"
      "another version or configuration, or unreadable; 3 when it lacks the line a session ends\n"
      "with (a killed session): \"incomplete: N frames replayed equal, no end\".");
  AddValue(*replay_, "FILE", "", "the recording (JSON lines written by --record)",
           [](const std::string& text, Invocation& inv) {
             std::string problem = ReadableFileProblem("replay", text, engine::FileLimits::kRecording);
             if (problem.empty()) inv.replayFile = std::filesystem::path(text);
             return problem;
           });
  AddSwitch(*replay_, "--headless", inv_.headless,
            "no window, even with a display (without a display the replay runs without one anyway)");
  auto frame = [](const char* option, std::optional<int64_t> Invocation::*field) {
    return [option, field](const std::string& text, Invocation& inv) -> std::string {
      std::optional<uint64_t> n = ReadWholeNumber(text);
      if (!n || *n < 1 || *n > 100000000)
        return std::string(option) + " needs a frame from 1 to 100000000, not " + text;
      inv.*field = static_cast<int64_t>(*n);
      return "";
    };
  };
  AddValue(*replay_, "--until-frame", "N", "stop after frame N", frame("--until-frame", &Invocation::untilFrame));
  AddSwitch(*replay_, "--allow-incomplete", inv_.allowIncomplete,
            "a recording without its end line replays as far as it goes and exits 0");
  AddValue(*replay_, "--screenshot-at", "N", "draw the screen after frame N into DIR/frame-N.png (needs --out)",
           frame("--screenshot-at", &Invocation::screenshotAt));
  AddValue(*replay_, "--out", "DIR", "the folder for --screenshot-at (made when missing)",
           [](const std::string& text, Invocation& inv) {
             std::string problem = WritableFolderProblem("--out", text);
             if (problem.empty()) inv.outDir = std::filesystem::path(text);
             return problem;
           });
}

std::string CommandLineTable::Parse(const std::vector<std::string>& args) {
  try {
    root_.parse(std::vector<std::string>(args.rbegin(), args.rend()));  // CLI11 takes the words last first
  } catch (const CLI::CallForHelp&) {
    inv_.mode = Invocation::Mode::Help;
    inv_.helpTopic = HelpTopic();
    return "";
  } catch (const CLI::ArgumentMismatch& e) {
    // "--seed: 1 required N missing": the option ended the line or was followed by another option.
    std::string what = e.what();
    size_t colon = what.find(": ");
    if (colon != std::string::npos && what.ends_with(" missing")) return what.substr(0, colon) + " needs a value";
    // "headless was given a disallowed flag override": a value given to a switch.
    if (what.ends_with(" flag override")) {
      std::string name = what.substr(0, what.find(' '));
      return (name.starts_with("-") ? name : "--" + name) + " takes no value";
    }
    return what;
  } catch (const CLI::ParseError& e) {
    return e.what();
  }
  if (std::string problem = ExtraProblem(root_, "tandory --help"); !problem.empty()) return problem;
  for (const auto& [name, mode] : Modes()) {
    if (!mode->parsed()) continue;
    if (std::string problem = ExtraProblem(*mode, "tandory " + name + " --help"); !problem.empty()) return problem;
  }
  if (config_->parsed() && !check_->parsed()) {
    if (std::string problem = ExtraProblem(*config_, "tandory config --help"); !problem.empty()) return problem;
    return "config: expected \"config check [FILE]\"";
  }
  if (std::string problem = ApplyValues(); !problem.empty()) return problem;
  return ModeProblem();
}

std::string CommandLineTable::HelpTopic() const {
  std::string topic;
  for (const CLI::App* app = &root_;;) {
    std::vector<const CLI::App*> parsed = app->get_subcommands([](const CLI::App* sub) { return sub->parsed(); });
    if (parsed.empty()) return topic;
    app = parsed.front();
    topic += (topic.empty() ? "" : " ") + app->get_name();
  }
}

const CLI::App* CommandLineTable::Find(const std::string& topic) const {
  if (topic == "config") return config_;
  for (const auto& [name, mode] : Modes())
    if (name == topic) return mode;
  return nullptr;
}

std::vector<std::pair<std::string, const CLI::App*>> CommandLineTable::Modes() const {
  return {{"play", play_},
          {"screenshot", screenshot_},
          {"simulate", simulate_},
          {"config check", check_},
          {"replay", replay_}};
}

std::string CommandLineTable::ExtraProblem(const CLI::App& app, const std::string& helpCommand) const {
  std::vector<std::string> extras = app.remaining();
  if (extras.empty()) return "";
  const std::string& first = extras.front();
  std::vector<std::string> names;
  if (first.starts_with("-")) {
    for (const CLI::Option* option : app.get_options())
      if (!option->get_positional()) names.push_back(option->get_name());
  } else if (&app == &root_) {
    names = {"play", "screenshot", "simulate", "config", "replay"};
  }
  std::vector<std::string_view> known(names.begin(), names.end());
  std::string what = first.starts_with("-") ? "option" : &app == &root_ ? "mode" : "argument";
  return engine::UnknownNameMessage(what, first, known) + OtherModesHint(first) + " (try " + helpCommand + ")";
}

// "; --record is an option of play" for an option that other modes take.
std::string CommandLineTable::OtherModesHint(const std::string& word) const {
  if (!word.starts_with("--")) return "";
  const std::string name = word.substr(0, word.find('='));
  std::vector<std::string> modes;
  for (const auto& [mode, app] : Modes()) {
    const CLI::Option* option = app->get_option_no_throw(name);
    if (option && !option->get_positional()) modes.push_back(mode);
  }
  if (modes.empty()) return "";
  std::string list;
  for (size_t i = 0; i < modes.size(); ++i) list += (i == 0 ? "" : i + 1 == modes.size() ? " and " : ", ") + modes[i];
  return "; " + name + " is an option of " + list;
}

// The values before the mode first, so that the same option after it wins.
std::string CommandLineTable::ApplyValues() {
  for (bool beforeMode : {true, false}) {
    for (Value& value : values_) {
      if (value.beforeMode != beforeMode || value.option->count() == 0) continue;
      // CLI11 hands the next word to an option that needs a value, even another option.
      if (value.text.starts_with("--"))
        return value.option->get_name() + " needs a value, not the option " + value.text;
      if (std::string problem = value.apply(value.text, inv_); !problem.empty()) return problem;
    }
  }
  return "";
}

// The simulator's three uses each need their own options.
std::string CommandLineTable::SimulateProblem() {
  for (const std::string& word : mergeFolders_)
    if (word.starts_with("--")) return "--merge needs report folders, not the option " + word;
  for (const std::string& word : compareReports_)
    if (word.starts_with("--")) return "--compare needs two reports, not the option " + word;
  sim::SimulationOptions& s = inv_.simulation;
  s.merge.assign(mergeFolders_.begin(), mergeFolders_.end());
  s.compare.assign(compareReports_.begin(), compareReports_.end());
  if (!s.compare.empty()) {
    if (s.compare.size() != 2) return "simulate --compare needs two reports, A and B";
    if (!s.merge.empty() || s.players > 0 || !s.report.empty() || s.sweep)
      return "simulate --compare A B takes nothing else";
    return "";
  }
  if (s.report.empty()) return "simulate needs --report DIR";
  if (!s.merge.empty()) {
    if (s.players > 0 || s.days > 0 || s.sweep)
      return "simulate --merge joins reports: drop --players, --days and --sweep";
    return "";
  }
  if (s.players <= 0) return "simulate needs --players N";
  if (s.days <= 0) return "simulate needs --days D";
  if (s.record && !s.player) return "simulate --record records one player: add --player I";
  if (s.player && s.shardCount > 1) return "simulate --player I plays one player of the whole run: drop --shard";
  if (s.player && s.sweep) return "simulate --player I plays one player of one configuration: drop --sweep";
  return "";
}

// Common options before the mode belong to a mode that takes them.
std::string CommandLineTable::BeforeModeProblem() const {
  const auto given = std::find_if(beforeMode_.begin(), beforeMode_.end(),
                                  [](const CLI::Option* option) { return option->count() > 0; });
  if (given == beforeMode_.end()) return "";
  const std::string name = (*given)->get_name();
  if (inv_.mode == Invocation::Mode::Help)
    return "no mode for " + name + ": tandory <mode> " + name + " ... (try tandory --help)";
  if (inv_.mode == Invocation::Mode::Simulate || inv_.mode == Invocation::Mode::Replay) {
    const std::string mode = inv_.mode == Invocation::Mode::Simulate ? "simulate" : "replay";
    return mode + " takes none of the common options, so not " + name + " before it (try tandory " + mode + " --help)";
  }
  return "";
}

std::string CommandLineTable::ModeProblem() {
  if (play_->parsed()) inv_.mode = Invocation::Mode::Play;
  if (screenshot_->parsed()) inv_.mode = Invocation::Mode::Screenshot;
  if (check_->parsed()) inv_.mode = Invocation::Mode::ConfigCheck;
  if (replay_->parsed()) inv_.mode = Invocation::Mode::Replay;
  if (simulate_->parsed()) inv_.mode = Invocation::Mode::Simulate;
  if (std::string problem = BeforeModeProblem(); !problem.empty()) return problem;
  if (inv_.mode == Invocation::Mode::Help) return "";
  if (inv_.mode == Invocation::Mode::Simulate) {
    if (std::string problem = SimulateProblem(); !problem.empty()) return problem;
  }
  if (inv_.mode == Invocation::Mode::Replay) {
    if (!inv_.replayFile) return "replay needs the FILE a session was recorded to";
    if (inv_.screenshotAt && !inv_.outDir) return "--screenshot-at needs --out DIR";
  }
  if (inv_.driver && !inv_.headless) return "--driver needs --headless";
  if (inv_.benchFrames > 0 && inv_.headless) return "--bench-frames times frames in the window: drop --headless";
  if (inv_.mode == Invocation::Mode::Screenshot && !inv_.outDir) return "screenshot needs --out DIR";
  const bool readsAssets = inv_.mode != Invocation::Mode::ConfigCheck || !inv_.configFile;
  if (inv_.world.assets.empty() && readsAssets) {
    std::optional<std::filesystem::path> beside = AssetsBesideTheBinary();
    if (!beside) return "no assets folder beside the binary: name one with --assets DIR";
    inv_.world.assets = *beside;
  }
  return "";
}

}  // namespace

std::string GeneralHelp() {
  Invocation unused;
  CommandLineTable table(unused);
  return table.root().help();
}

std::string ModeHelp(const std::string& mode, const std::string& driverCommands) {
  Invocation unused;
  CommandLineTable table(unused);
  if (mode == "play" && !driverCommands.empty())
    table.SetPlayFooter(std::string(kPlayFooter) + "\n\nDriver commands (one JSON object per line):\n" +
                        driverCommands.substr(0, driverCommands.find_last_not_of('\n') + 1));
  const CLI::App* app = table.Find(mode);
  if (!app) return table.root().help();
  const std::string parents = mode == "config check" ? "tandory config" : "tandory";
  return app->help(parents);
}

std::vector<OptionDescription> DescribeOptions() {
  Invocation unused;
  CommandLineTable table(unused);
  std::vector<OptionDescription> out;
  for (const auto& [name, mode] : table.Modes()) {
    for (const CLI::Option* option : mode->get_options()) {
      if (option == mode->get_help_ptr()) continue;
      OptionDescription& entry = out.emplace_back();
      entry.mode = name;
      entry.common = option->get_group() == kCommonGroup;
      entry.positional = option->get_positional();
      entry.name = option->get_name(entry.positional);
      entry.valueName = option->get_type_size() == 0 ? "" : option->get_type_name();
      entry.meaning = option->get_description();
    }
  }
  return out;
}

std::optional<Invocation> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
  Invocation inv;  // no assets folder yet: the one beside the binary unless --assets names one
  if (args.empty() || args.front() == "help") return inv;
  CommandLineTable table(inv);
  error = table.Parse(args);
  if (!error.empty()) return std::nullopt;
  return inv;
}

}  // namespace app
