/*
 * Turns the program's arguments into an Invocation or into one line that refuses them, and draws
 * the help texts and option descriptions from the same definitions. ParseCommandLine binds a
 * CommandLineTable to a fresh Invocation; the table's constructor declares the modes and options,
 * whose callbacks write straight into that Invocation. Parse lets CLI11 read the line, then
 * refuses leftover words, and ModeProblem settles the mode and checks the options against one
 * another. The help and description functions build the same table over an Invocation they throw
 * away and never parse.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <functional>
#include <memory>

#include <CLI/CLI.hpp>

#include "app/HelpFormatter.h"
#include "app/OptionChecks.h"
#include "app/ShardFromEnvironment.h"
#include "app/ShardOption.h"
#include "engine/platform/ClosestName.h"
#include "engine/platform/FileLimits.h"
#include "engine/time/Culture.h"
#include "sim/PolicySchema.h"

namespace app {

namespace {

// More than a heading in the help: the constructor finds the root's common options by this group,
// and DescribeOptions marks an option as common by it.
constexpr const char* kCommonGroup = "Common options";

// ModeHelp puts the list of driver commands after this text when it is given one.
constexpr const char* kPlayFooter = R"(Without --headless the game opens a window (540x960, resizable); it needs a
display (DISPLAY or WAYLAND_DISPLAY) and exits with code 2 when there is none.
One instance runs per data folder: a launch on a folder another tandory is using
exits with code 2. A run whose settings cannot be saved (a read-only data folder)
says so, and its driver's quit exits 1.)";

// Reads a value's text into the invocation; returns the one line that refuses it, or empty.
// Puts a value CLI11 has checked and converted into the invocation.
template <typename T>
using Apply = std::function<void(const T& value)>;

// Read from a default GameWorldOptions, so the help follows when the default size changes.
std::string DefaultScreen() {
  host::GameWorldOptions defaults;
  return std::to_string(defaults.screenWidth) + "x" + std::to_string(defaults.screenHeight);
}

// Serves both the help text of --culture and its validator, so a refusal lists the same names as
// the help.
std::string CultureChoices() {
  const std::string fallback = host::GameWorldOptions().culture;
  std::string out;
  for (std::string_view name : engine::Culture::Names()) {
    if (!out.empty()) out += ", ";
    out += std::string(name) + (name == fallback ? " (default)" : "");
  }
  return out;
}

// The modes and options of the command line, bound to one invocation. CLI11
// checks each value with the option's validators and converts it into the
// invocation; a refusal is one line, and --help wins over a refused value.
class CommandLineTable {
 public:
  // The callbacks made here keep references into inv, so inv has to outlive the table.
  explicit CommandLineTable(Invocation& inv);

  // Reads the whole line; the refusal, or empty.
  std::string Parse(const std::vector<std::string>& args);
  // The mode whose help was asked for, after Parse met --help.
  std::string HelpTopic() const;

  const CLI::App& root() const { return root_; }
  // Replaces the whole footer, so the caller passes the standard text along with what it adds.
  void SetPlayFooter(const std::string& footer) { play_->footer(footer); }
  // Null when no mode has that name.
  const CLI::App* Find(const std::string& topic) const;
  std::vector<std::pair<std::string, const CLI::App*>> Modes() const;

 private:
  template <typename T>
  static CLI::Option* AddValue(CLI::App& mode, const std::string& name, const std::string& valueName,
                               const std::string& meaning, CLI::Validator check, Apply<T> apply);
  static CLI::Option* AddSwitch(CLI::App& mode, const std::string& name, bool& on, const std::string& meaning);
  void AddCommonOptions(CLI::App& mode);
  void AddReplayMode();
  void AddSimulateMode();
  std::string ExtraProblem(const CLI::App& app, const std::string& helpCommand) const;
  std::string OtherModesHint(const std::string& word) const;
  bool HelpGiven() const;
  std::string AskedForHelp();
  std::string ModeProblem();
  std::string BeforeModeProblem() const;
  std::string SimulateProblem();
  std::string ShardProblem();

  Invocation& inv_;
  CLI::App root_;
  // The modes, owned by root_ and so as long-lived as it.
  CLI::App* play_ = nullptr;
  CLI::App* screenshot_ = nullptr;
  CLI::App* simulate_ = nullptr;
  CLI::App* config_ = nullptr;
  // A subcommand of config_, while the other modes hang directly under root_.
  CLI::App* check_ = nullptr;
  CLI::App* replay_ = nullptr;
  CLI::App* help_ = nullptr;
  std::optional<std::string> configText_, replayText_;  // the positional FILEs, checked once the mode is known
  // Plain text as read; SimulateProblem copies both lists into the simulation options before it
  // checks them.
  std::vector<std::string> mergeFolders_, compareReports_;
  CLI::Option* shardOption_ = nullptr;  // --shard I/K|auto, checked while the line is read
  CLI::Option* shardsOption_ = nullptr;
  std::string shardText_;
  // Stays 0 without --shards; ShardProblem asks the option's count, not this value, whether it was
  // given.
  int32_t shards_ = 0;
  // Their counts tell BeforeModeProblem what was typed ahead of the mode.
  std::vector<const CLI::Option*> beforeMode_;  // the common options as the root takes them
};

CommandLineTable::CommandLineTable(Invocation& inv)
    : inv_(inv), root_("tandory: reward mini-games over a small match-3 host game", "tandory") {
  auto formatter = std::make_shared<HelpFormatter>();
  // The formatter and the help flag are set before the first mode is added, because a CLI11
  // subcommand copies them from its parent when it is made. HelpGiven relies on this: it reads the
  // help option of each mode without a null check.
  root_.formatter(formatter);
  root_.set_help_flag("-h,--help", "this help");
  // Unknown words before a mode are kept for ExtraProblem, which can suggest a close name.
  root_.allow_extras();

  play_ = root_.add_subcommand("play", "the game (headless with --headless; --driver reads commands on stdin)");
  AddSwitch(*play_, "--headless", inv_.headless, "no window and no sound");
  AddSwitch(*play_, "--driver", inv_.driver,
            "the automation driver: one JSON command per line on stdin, one JSON reply per line on stdout, "
            "logs on stderr (needs --headless)");
  // ModeProblem takes a count above 0 as the sign that the option was given, so the range starts
  // at 1.
  AddValue<int64_t>(*play_, "--bench-frames", "N",
                    "run N frames in the window as fast as they go, print the median and 99th percentile frame time, "
                    "and quit (not with --headless)",
                    WholeNumber(1, 10000000, "a number of frames from 1 to 10000000"),
                    [this](int64_t frames) { inv_.benchFrames = frames; });
  // Its ties to --config and --record are checked in ModeProblem, once the whole line is read, so
  // the options may come in any order.
  AddSwitch(*play_, "--watch", inv_.watch,
            "live tuning: take the --config FILE again whenever it changes and passes the configuration check; "
            "show its problems when it does not, keeping the configuration in use");
  // Each mode gets option objects of its own, but their callbacks write to the same fields of
  // inv_.world.
  AddCommonOptions(*play_);
  // Only a play session is recorded: the other modes do not take --record.
  AddValue<std::string>(*play_, "--record", "FILE",
                        "write the play session to FILE as JSON lines, for tandory replay FILE", FileToWrite(),
                        [this](const std::string& file) { inv_.recordFile = std::filesystem::path(file); });
  play_->footer(kPlayFooter);

  config_ = root_.add_subcommand("config", "check a configuration file: config check [FILE]");
  check_ = config_->add_subcommand("check", "check a configuration file (default: the shipped one)");
  check_->footer(
      "Reports every problem of the file, one per line, and exits 1 when there is one; a file that\n"
      "cannot be read is refused with exit code 2.");
  // Bound without a validator: ModeProblem checks the file, and without a FILE configText_ stays
  // empty and the shipped configuration is meant. The empty type name keeps CLI11's own label for
  // text out of the help.
  check_
      ->add_option("FILE", configText_, "the configuration file (default: the shipped TD_ConfigAssets/TD_Config.json)")
      ->type_name("");
  AddCommonOptions(*check_);

  screenshot_ = root_.add_subcommand("screenshot", "draw the screens to PNG files in DIR (no display needed)");
  screenshot_->footer(
      "Launches the game without a window and writes one PNG per screen into DIR (made when\n"
      "missing), drawn by the software renderer at the screen size (--screen). Unless given, the\n"
      "seed is 7, the clock starts at 2026-03-01T10:00:00 and the settings store lives in memory.");
  AddValue<std::string>(*screenshot_, "--out", "DIR", "the folder for the PNG files (made when missing)",
                        WritableFolder(), [this](const std::string& dir) { inv_.outDir = std::filesystem::path(dir); });
  AddCommonOptions(*screenshot_);

  AddReplayMode();
  AddSimulateMode();

  // ModeProblem assigns no mode for this one, so it leaves the Invocation's mode as it stands,
  // just as a line without a mode does.
  help_ = root_.add_subcommand("help", "this help (as tandory --help)");

  // Words no mode knows are kept, not thrown, so that Parse refuses them with a hint.
  for (CLI::App* mode : {play_, config_, check_, screenshot_, replay_, simulate_, help_})
    mode->allow_extras()->group("Modes");

  // The common options are taken before the mode too; the general help lists them.
  // CLI11 applies the root's options before the mode's, so the same option after the mode wins.
  AddCommonOptions(root_);
  // Picked by group because root_ also holds its help flag, which must not count as a common
  // option.
  for (const CLI::Option* option : root_.get_options())
    if (option->get_group() == kCommonGroup) beforeMode_.push_back(option);
  // Set after the modes are made: a CLI11 subcommand also copies its parent's footer, and config
  // and help, which set none, would otherwise show this line.
  root_.footer("Run \"tandory <mode> --help\" for the options of a mode.");
}

// Leaves out AddCommonOptions on purpose of meaning: the --seed and --config declared here fill
// the simulation options, not the world's, while --assets does fill inv_.world.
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
  // s names inv_.simulation itself, so the callbacks that capture it stay valid after this method
  // returns.
  sim::SimulationOptions& s = inv_.simulation;
  // SimulateProblem reads a value of 0 or less as not given, so the smallest number allowed here
  // is 1; --days works the same way.
  AddValue<int64_t>(*simulate_, "--players", "N", "how many players to simulate",
                    WholeNumber(1, 100000000, "a whole number from 1 to 100000000"),
                    [&s](int64_t players) { s.players = players; });
  AddValue<int32_t>(*simulate_, "--days", "D", "how many days each player plays",
                    WholeNumber(1, 3650, "a whole number from 1 to 3650"), [&s](int32_t days) { s.days = days; });
  AddValue<uint64_t>(*simulate_, "--seed", "S",
                     "seed of the run; each player's seed follows from it and the player's index",
                     WholeNumber(0, UINT64_MAX, "a whole number"), [&s](uint64_t seed) { s.seed = seed; });
  AddValue<std::string>(*simulate_, "--policy", "FILE",
                        "how the bots play (default: the shipped Simulation/DefaultPolicy.json)",
                        ReadableFile(engine::FileLimits::kPolicy),
                        [&s](const std::string& file) { s.policy = std::filesystem::path(file); });
  AddValue<std::string>(*simulate_, "--config", "FILE", "the configuration the players play (default: the shipped one)",
                        ReadableFile(engine::FileLimits::kJson),
                        [&s](const std::string& file) { s.config = std::filesystem::path(file); });
  AddValue<std::string>(*simulate_, "--report", "DIR", "the folder of report.json and report.html (made when missing)",
                        WritableFolder(), [&s](const std::string& dir) { s.report = std::filesystem::path(dir); });
  AddValue<int32_t>(*simulate_, "--jobs", "J", "players played side by side, one thread each (default: one per core)",
                    WholeNumber(1, 1024, "a whole number from 1 to 1024"), [&s](int32_t jobs) { s.jobs = jobs; });
  // Kept as text instead of being applied at once: auto may need the K of --shards, which can come
  // later on the line. ShardProblem resolves the two together.
  shardOption_ = simulate_
                     ->add_option("--shard", shardText_,
                                  "simulate only the I-th of K equal slices of the players; auto: the slice of this "
                                  "Slurm array task or Kubernetes Indexed Job pod")
                     ->type_name("I/K|auto")
                     ->check(ShardValidator())
                     ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  shardsOption_ = simulate_
                      ->add_option("--shards", shards_,
                                   "with --shard auto in a Kubernetes Indexed Job: the K of the slices, the Job's "
                                   "completions")
                      ->type_name("K")
                      ->check(ShardCountValidator())
                      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  AddValue<std::string>(*simulate_, "--assets", "DIR", "the assets folder (default: the one beside the binary)",
                        AssetsFolder(), [this](const std::string& dir) { inv_.world.assets = dir; });
  // Indexes count from 0, so the highest one, 99999999, belongs to the last player of the largest
  // run, 100000000.
  AddValue<int64_t>(
      *simulate_, "--player", "I", "play only player I of the run (from 0), alone, as the whole run plays it",
      WholeNumber(0, 99999999, "a player's index from 0 to 99999999"), [&s](int64_t player) { s.player = player; });
  AddValue<std::string>(
      *simulate_, "--record", "FILE",
      "with --player: record the world in which its first rule broke (else its last) for tandory replay FILE",
      FileToWrite(), [&s](const std::string& file) { s.record = std::filesystem::path(file); });
  AddSwitch(*simulate_, "--check", inv_.simulation.check, "exit with code 1 when any rule of the economy broke");
  // Takes the words that follow up to the next option, so --merge a b --report out gives the
  // folders a and b.
  simulate_->add_option("--merge", mergeFolders_, "join the reports in these folders (of --shard runs) into --report")
      ->type_name("DIR...")
      ->expected(1, 100000)
      ->check(NotAnOption());
  simulate_->add_option("--compare", compareReports_, "print the differences of two reports (folders or files)")
      ->type_name("A B")
      ->expected(1, 2)  // two, counted after the line is read, so the help shows "A B" alone
      ->check(NotAnOption());
  AddValue<std::string>(*simulate_, "--sweep", "FILE",
                        "run each named variant of the configuration in FILE with the same players, a report for each",
                        ReadableFile(engine::FileLimits::kJson),
                        [&s](const std::string& file) { s.sweep = std::filesystem::path(file); });
}

// NotAnOption is added ahead of the option's own check so that it judges the word first. With
// TakeLast a repeated option is no error: --seed 1 --seed 2 leaves 2.
template <typename T>
CLI::Option* CommandLineTable::AddValue(CLI::App& mode, const std::string& name, const std::string& valueName,
                                        const std::string& meaning, CLI::Validator check, Apply<T> apply) {
  // CLI11 hands the next word to an option that needs a value, even another option: NotAnOption refuses it.
  return mode.add_option_function<T>(name, std::move(apply), meaning)
      ->type_name(valueName)
      ->check(NotAnOption())
      ->check(std::move(check))
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

// CLI11 keeps a reference to on and writes it while parsing, so it has to be a field of the
// Invocation, not a local.
CLI::Option* CommandLineTable::AddSwitch(CLI::App& mode, const std::string& name, bool& on,
                                         const std::string& meaning) {
  return mode.add_flag(name, on, meaning)->check(NoValue())->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

// Called for play, config check, screenshot and the root. replay and simulate do without these
// options, and BeforeModeProblem refuses them ahead of those two modes.
void CommandLineTable::AddCommonOptions(CLI::App& mode) {
  host::GameWorldOptions& w = inv_.world;
  // This helper is used only while the method runs, so it may capture mode by reference. The
  // callbacks handed to it live on in the option, and they refer to inv_.world.
  auto common = [&mode](const std::string& name, const std::string& valueName, const std::string& meaning,
                        CLI::Validator check, Apply<std::string> apply) {
    AddValue<std::string>(mode, name, valueName, meaning, std::move(check), std::move(apply))->group(kCommonGroup);
  };
  common("--data-dir", "DIR",
         "where settings.sqlite3 lives (default $XDG_DATA_HOME/tandory, else ~/.local/share/tandory)", WritableFolder(),
         [&w](const std::string& dir) { w.dataDir = std::filesystem::path(dir); });
  AddValue<uint64_t>(mode, "--seed", "N", "seed of the random source, for a repeatable run",
                     WholeNumber(0, UINT64_MAX, "a whole number"), [&w](uint64_t seed) { w.seed = seed; })
      ->group(kCommonGroup);
  common("--clock", "ISO-LOCAL",
         "a fake wall clock that starts at this local time (such as 2026-03-01T10:00:00) and advances with the "
         "frame time of every frame",
         LocalTime(), [&w](const std::string& local) { w.clock = local; });
  common("--screen", "WxH",
         "screen size in pixels; the 1080-wide layout is scaled onto it (default " + DefaultScreen() + ")",
         ScreenSizeText(), [&w](const std::string& text) {
           const std::optional<ScreenSize> size = ScreenSizeOf(text);  // the validator let only a size through
           w.screenWidth = size->width;
           w.screenHeight = size->height;
         });
  common("--culture", "NAME", "date text culture of stored dates: " + CultureChoices(), CultureName(CultureChoices()),
         [&w](const std::string& name) { w.culture = name; });
  auto port = [&mode](const std::string& name, const std::string& meaning, std::optional<int>& field) {
    // field names a member of inv_.world, so the stored callback may refer to it after port has
    // returned. Without the option the optional stays empty.
    AddValue<int>(mode, name, "P", meaning, Port(), [&field](int port) { field = port; })->group(kCommonGroup);
  };
  common("--switch-host", "H", "host of the remote switch server (default 127.0.0.1)", HostName(),
         [&w](const std::string& host) { w.switchHost = host; });
  port("--switch-port", "port of the remote switch server (default 3636)", w.switchPort);
  common("--attribution-host", "H", "host of the attribution-check server (default 127.0.0.1)", HostName(),
         [&w](const std::string& host) { w.attributionHost = host; });
  port("--attribution-port", "port of the attribution-check server (default 3838)", w.attributionPort);
  AddSwitch(mode, "--no-ifa", w.noIfa, "the advertising identifier request never answers")->group(kCommonGroup);
  common("--assets", "DIR", "the assets folder (default: the one beside the binary)", AssetsFolder(),
         [&w](const std::string& dir) { w.assets = dir; });
  common("--config", "FILE", "load this configuration instead of the shipped TD_ConfigAssets/TD_Config.json",
         ReadableFile(engine::FileLimits::kJson),
         [&w](const std::string& file) { w.config = std::filesystem::path(file); });
}

// Takes none of the common options: the seed, the clock start and the options come from the
// recording.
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
  // Optional to CLI11 and unchecked here, so that ModeProblem can refuse a missing or unreadable
  // file in words that name the mode.
  replay_->add_option("FILE", replayText_, "the recording (JSON lines written by --record)")->type_name("");
  // Shares inv_.headless with play's switch of the same name.
  AddSwitch(*replay_, "--headless", inv_.headless,
            "no window, even with a display (without a display the replay runs without one anyway)");
  // Frames count from 1, and an empty optional means the option was not given, so no number has to
  // stand for that.
  auto frame = [this](const std::string& name, const std::string& meaning, std::optional<int64_t>& field) {
    AddValue<int64_t>(*replay_, name, "N", meaning, WholeNumber(1, 100000000, "a frame from 1 to 100000000"),
                      [&field](int64_t n) { field = n; });
  };
  frame("--until-frame", "stop after frame N", inv_.untilFrame);
  AddSwitch(*replay_, "--allow-incomplete", inv_.allowIncomplete,
            "a recording without its end line replays as far as it goes and exits 0");
  frame("--screenshot-at", "draw the screen after frame N into DIR/frame-N.png (needs --out)", inv_.screenshotAt);
  AddValue<std::string>(*replay_, "--out", "DIR", "the folder for --screenshot-at (made when missing)",
                        WritableFolder(), [this](const std::string& dir) { inv_.outDir = std::filesystem::path(dir); });
}

// Works in a fixed order: CLI11's own refusals, leftover words of the root, then of the mode, and
// last the rules between options. A misspelt option is thus reported before a missing one;
// simulate --player 5, for example, is first asked for --report.
std::string CommandLineTable::Parse(const std::vector<std::string>& args) {
  // CLI11 takes the first entry as the program's name and skips it. The other pointers lead into
  // args, which outlives the parse.
  std::vector<const char*> argv{"tandory"};
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  try {
    root_.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::CallForHelp&) {
    // CallForHelp is itself a ParseError, so its handler has to stand before the general one.
    return AskedForHelp();
  } catch (const CLI::ParseError& e) {
    // The values are checked before CLI11 looks for --help: help still wins.
    if (HelpGiven()) return AskedForHelp();
    // The line ended where the option's value was due.
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&e) && !args.empty() && args.back().starts_with("-"))
      return args.back() + ": needs a value";
    return e.what();
  }
  // remaining() names just the words that this one app left over, not those of its subcommands, so
  // the root and the parsed mode are asked in turn.
  if (std::string problem = ExtraProblem(root_, "tandory --help"); !problem.empty()) return problem;
  for (const auto& [name, mode] : Modes()) {
    if (!mode->parsed()) continue;
    if (std::string problem = ExtraProblem(*mode, "tandory " + name + " --help"); !problem.empty()) return problem;
  }
  // help is not among Modes(), so its leftovers are looked at separately.
  if (help_->parsed()) {
    if (std::string problem = ExtraProblem(*help_, "tandory --help"); !problem.empty()) return problem;
  }
  // config does nothing without check. A leftover word after it, such as a misspelt check, is
  // named first; the general line is for a bare config.
  if (config_->parsed() && !check_->parsed()) {
    if (std::string problem = ExtraProblem(*config_, "tandory config --help"); !problem.empty()) return problem;
    return "config: expected \"config check [FILE]\"";
  }
  return ModeProblem();
}

// Counts the help flags CLI11 has seen, which works even when a refused value ended the parse. A
// mode added to the constructor has to join this list too, or its --help would lose to a refused
// value.
bool CommandLineTable::HelpGiven() const {
  if (root_.get_help_ptr()->count() > 0) return true;
  for (const CLI::App* mode : {play_, config_, check_, screenshot_, replay_, simulate_, help_})
    if (mode->get_help_ptr()->count() > 0) return true;
  return false;
}

// Returns the empty text that stands for no problem, so ParseCommandLine hands back an Invocation
// in Help mode instead of an error.
std::string CommandLineTable::AskedForHelp() {
  inv_.mode = Invocation::Mode::Help;
  inv_.helpTopic = HelpTopic();
  return "";
}

// Goes down from the root through the parsed subcommands and joins their names: config check
// --help gives "config check", a bare --help gives "". Each round goes one level deeper, so the
// loop ends.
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
  // Modes() lists "config check" but not config alone, which can still be a help topic.
  if (topic == "config") return config_;
  for (const auto& [name, mode] : Modes())
    if (name == topic) return mode;
  return nullptr;
}

// The names are the words as typed, and they go into messages, hints and help lookups unchanged.
// config and help are left out, as they have no options besides the help flag.
std::vector<std::pair<std::string, const CLI::App*>> CommandLineTable::Modes() const {
  return {{"play", play_},
          {"screenshot", screenshot_},
          {"simulate", simulate_},
          {"config check", check_},
          {"replay", replay_}};
}

// Reports just the first leftover word. What it is compared with depends on its form and place: an
// option with the options of app, a plain word at the root with the modes, and a plain word after
// a mode with nothing. So tandory pley is refused as an unknown mode, with play among the known
// names.
std::string CommandLineTable::ExtraProblem(const CLI::App& app, const std::string& helpCommand) const {
  std::vector<std::string> extras = app.remaining();
  if (extras.empty()) return "";
  const std::string& first = extras.front();
  std::vector<std::string> names;
  if (first.starts_with("-")) {
    for (const CLI::Option* option : app.get_options())
      if (!option->get_positional()) names.push_back(option->get_name());
  } else if (&app == &root_) {
    // The empty filter makes CLI11 list every subcommand; called without an argument,
    // get_subcommands would give just the parsed ones.
    for (const CLI::App* mode : root_.get_subcommands({})) names.push_back(mode->get_name());
  }
  // The views point into names, which must not change from here on.
  std::vector<std::string_view> known(names.begin(), names.end());
  std::string what = first.starts_with("-") ? "option" : &app == &root_ ? "mode" : "argument";
  return engine::UnknownNameMessage(what, first, known) + OtherModesHint(first) + " (try " + helpCommand + ")";
}

// "; --record is an option of play" for an option that other modes take.
std::string CommandLineTable::OtherModesHint(const std::string& word) const {
  if (!word.starts_with("--")) return "";
  // Cuts off a value, so --record=a.jsonl is looked up as --record. Without an equals sign find
  // gives npos and the whole word stays.
  const std::string name = word.substr(0, word.find('='));
  std::vector<std::string> modes;
  for (const auto& [mode, app] : Modes()) {
    // The plain get_option throws for an unknown name; this one answers null, which is the usual
    // case here.
    const CLI::Option* option = app->get_option_no_throw(name);
    if (option && !option->get_positional()) modes.push_back(mode);
  }
  if (modes.empty()) return "";
  std::string list;
  // The last name is joined with "and", those between with commas. For --seed after replay the
  // four modes give "play, screenshot, simulate and config check"; for --headless after simulate
  // the two give "play and replay".
  for (size_t i = 0; i < modes.size(); ++i) list += (i == 0 ? "" : i + 1 == modes.size() ? " and " : ", ") + modes[i];
  return "; " + name + " is an option of " + list;
}

// The simulator's three uses each need their own options.
std::string CommandLineTable::SimulateProblem() {
  // Tells the three uses apart in order: --compare first, then --merge, and otherwise a run of
  // players. The first two return early, so the rules of a run do not reach them.
  sim::SimulationOptions& s = inv_.simulation;
  s.merge.assign(mergeFolders_.begin(), mergeFolders_.end());
  s.compare.assign(compareReports_.begin(), compareReports_.end());
  if (!s.compare.empty()) {
    // CLI11 lets one report through, so a lone --compare A is refused here.
    if (s.compare.size() != 2) return "simulate --compare needs two reports, A and B";
    if (!s.merge.empty() || s.players > 0 || !s.report.empty() || s.sweep)
      return "simulate --compare A B takes nothing else";
    return "";
  }
  // Stands after the --compare branch because merging and running write a report, while comparing
  // names its two by itself.
  if (s.report.empty()) return "simulate needs --report DIR";
  if (!s.merge.empty()) {
    if (s.players > 0 || s.days > 0 || s.sweep)
      return "simulate --merge joins reports: drop --players, --days and --sweep";
    return "";
  }
  if (s.players <= 0) return "simulate needs --players N";
  if (s.days <= 0) return "simulate needs --days D";
  // An empty player is tested as an optional, not as a number, since 0 is a real index.
  if (s.record && !s.player) return "simulate --record records one player: add --player I";
  // Has to come before the next test, which reads the shardCount that ShardProblem fills in.
  if (std::string problem = ShardProblem(); !problem.empty()) return problem;
  // A slice count of 1 is the whole run and passes.
  if (s.player && s.shardCount > 1) return "simulate --player I plays one player of the whole run: drop --shard";
  if (s.player && s.sweep) return "simulate --player I plays one player of one configuration: drop --sweep";
  return "";
}

// The slice of --shard I/K, or of --shard auto the one the scheduler's environment names.
std::string CommandLineTable::ShardProblem() {
  // With neither option the slice fields keep their defaults. --shards alone is refused, because
  // it only adds to --shard auto.
  const bool countGiven = shardsOption_->count() > 0;
  if (shardOption_->count() == 0) return countGiven ? "--shards K goes with --shard auto" : "";
  const std::optional<ShardRequest> request = ReadShardRequest(shardText_);  // its check passed
  if (!request) return "--shard needs I/K or auto, not " + shardText_;
  std::optional<ShardSlice> slice = request->slice;
  if (!request->fromEnvironment && countGiven) return "--shards K goes with --shard auto, not --shard " + shardText_;
  if (request->fromEnvironment) {
    std::string problem;
    // A count that was not given is passed as nullopt, not as the 0 that shards_ holds. When no
    // slice is found, Find's own problem text becomes the refusal.
    slice = ShardFromEnvironment::OfThisProcess().Find(countGiven ? std::optional(shards_) : std::nullopt, problem);
    if (!slice) return problem;
  }
  // Written at the very end, so a refused line leaves the slice fields untouched.
  inv_.simulation.shardIndex = slice->index;
  inv_.simulation.shardCount = slice->count;
  return "";
}

// Common options before the mode belong to a mode that takes them.
std::string CommandLineTable::BeforeModeProblem() const {
  // Finds the first one in the order the options were added, which need not be the order they were
  // typed in.
  const auto given = std::find_if(beforeMode_.begin(), beforeMode_.end(),
                                  [](const CLI::Option* option) { return option->count() > 0; });
  if (given == beforeMode_.end()) return "";
  const std::string name = (*given)->get_name();
  // Help mode here means that no working mode was named, so tandory --seed 5 is answered with "no
  // mode for --seed" and the form to use.
  if (inv_.mode == Invocation::Mode::Help)
    return "no mode for " + name + ": tandory <mode> " + name + " ... (try tandory --help)";
  // simulate has a --seed of its own for the run, while the root's fills inv_.world.seed.
  // Accepting --seed 5 simulate would therefore set a seed other than the one its position
  // suggests.
  if (inv_.mode == Invocation::Mode::Simulate || inv_.mode == Invocation::Mode::Replay) {
    const std::string mode = inv_.mode == Invocation::Mode::Simulate ? "simulate" : "replay";
    return mode + " takes none of the common options, so not " + name + " before it (try tandory " + mode + " --help)";
  }
  return "";
}

// The mode is set before the first check, because BeforeModeProblem and the rules below depend on
// it. The first broken rule is the one reported.
std::string CommandLineTable::ModeProblem() {
  if (play_->parsed()) inv_.mode = Invocation::Mode::Play;
  if (screenshot_->parsed()) inv_.mode = Invocation::Mode::Screenshot;
  if (check_->parsed()) inv_.mode = Invocation::Mode::ConfigCheck;
  if (replay_->parsed()) inv_.mode = Invocation::Mode::Replay;
  if (simulate_->parsed()) inv_.mode = Invocation::Mode::Simulate;
  if (std::string problem = BeforeModeProblem(); !problem.empty()) return problem;
  // Help needs no files, so it returns before the assets folder is looked for and works without
  // one.
  if (inv_.mode == Invocation::Mode::Help) return "";
  if (inv_.mode == Invocation::Mode::Simulate) {
    if (std::string problem = SimulateProblem(); !problem.empty()) return problem;
  }
  if (inv_.mode == Invocation::Mode::ConfigCheck && configText_) {
    // A positional FILE is checked here, where its mode can name it.
    if (std::string problem = ReadableFileProblem(*configText_, engine::FileLimits::kJson); !problem.empty())
      return "config check " + problem;
    inv_.configFile = *configText_;
  }
  if (inv_.mode == Invocation::Mode::Replay) {
    if (!replayText_) return "replay needs the FILE a session was recorded to";
    if (std::string problem = ReadableFileProblem(*replayText_, engine::FileLimits::kRecording); !problem.empty())
      return "replay " + problem;
    // Set after the file check has passed, so a replay's Invocation that gets through names a file
    // that could be read at that moment.
    inv_.replayFile = std::filesystem::path(*replayText_);
    if (inv_.screenshotAt && !inv_.outDir) return "--screenshot-at needs --out DIR";
  }
  // The switches tested from here to --bench-frames are taken by play, so the tests need not name
  // the mode: elsewhere their fields keep the defaults.
  if (inv_.driver && !inv_.headless) return "--driver needs --headless";
  if (inv_.watch && !inv_.world.config) return "--watch needs --config FILE, the configuration file to watch";
  // A replay reads the configuration once, at its start.
  if (inv_.watch && inv_.recordFile)
    return "--watch changes the configuration mid-session, which a replay cannot: drop --record or --watch";
  if (inv_.benchFrames > 0 && inv_.headless) return "--bench-frames times frames in the window: drop --headless";
  if (inv_.mode == Invocation::Mode::Screenshot && !inv_.outDir) return "screenshot needs --out DIR";
  // Checking a named configuration file is the one case that goes on without an assets folder;
  // config check without a FILE needs it for the shipped configuration.
  const bool readsAssets = inv_.mode != Invocation::Mode::ConfigCheck || !inv_.configFile;
  // --assets wins: the folder beside the binary is looked for only when no other was named.
  if (inv_.world.assets.empty() && readsAssets) {
    std::optional<std::filesystem::path> beside = AssetsBesideTheBinary();
    if (!beside) return "no assets folder beside the binary: name one with --assets DIR";
    inv_.world.assets = *beside;
  }
  return "";
}

}  // namespace

// The table needs an Invocation to bind to, but nothing is parsed, so unused is never filled.
std::string GeneralHelp() {
  Invocation unused;
  CommandLineTable table(unused);
  return table.root().help();
}

std::string ModeHelp(const std::string& mode, const std::string& driverCommands) {
  Invocation unused;
  CommandLineTable table(unused);
  // Newlines at the end of the list are cut off: for "a\n\n" the last other character is at 0, so
  // one character is kept. A list of nothing but newlines gives npos, and adding 1 wraps to 0,
  // which keeps none.
  if (mode == "play" && !driverCommands.empty())
    table.SetPlayFooter(std::string(kPlayFooter) + "\n\nDriver commands (one JSON object per line):\n" +
                        driverCommands.substr(0, driverCommands.find_last_not_of('\n') + 1));
  const CLI::App* app = table.Find(mode);
  // An unknown name falls back to the general help instead of failing.
  if (!app) return table.root().help();
  // CLI11 puts this text before the app's own name, and check_ is named just "check", so the usage
  // line needs "tandory config" in front to read in full.
  const std::string parents = mode == "config check" ? "tandory config" : "tandory";
  return app->help(parents);
}

// Gives one entry per option and mode, so a common option appears again for each mode that takes
// it. The root's own copies are not listed, since Modes() leaves the root out.
std::vector<OptionDescription> DescribeOptions() {
  Invocation unused;
  CommandLineTable table(unused);
  std::vector<OptionDescription> out;
  for (const auto& [name, mode] : table.Modes()) {
    for (const CLI::Option* option : mode->get_options()) {
      if (option == mode->get_help_ptr()) continue;
      // The reference holds until the next emplace_back may move the entries, so it is used within
      // this round only.
      OptionDescription& entry = out.emplace_back();
      entry.mode = name;
      entry.common = option->get_group() == kCommonGroup;
      entry.positional = option->get_positional();
      entry.name = option->get_name(entry.positional);
      // CLI11 gives a flag the type size 0: it takes no value, so it gets no value name.
      entry.valueName = option->get_type_size() == 0 ? "" : option->get_type_name();
      entry.meaning = option->get_description();
    }
  }
  return out;
}

// On success error is set to empty, also when help was asked for; on a refusal it holds the line
// to show and no Invocation is returned.
std::optional<Invocation> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
  Invocation inv;  // no assets folder yet: the one beside the binary unless --assets names one
  // Declared after inv so that it is destroyed first, as its callbacks refer to inv.
  CommandLineTable table(inv);
  error = table.Parse(args);
  if (!error.empty()) return std::nullopt;
  return inv;
}

}  // namespace app
