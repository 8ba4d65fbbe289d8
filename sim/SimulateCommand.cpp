/*
 * Turns the parsed options into one simulation, sweep, merge or comparison and hands back the exit
 * code. The playing modes check their inputs and try the report folder first, then run a slice of
 * the players through a pool and build reports from the tallies it returns. Merging goes the other
 * way: it reads those reports back, proves that their slices belong together, and builds one
 * report from the summed tallies. Both ways cut slices with the same ShardOf arithmetic, so a
 * change to it makes earlier slice reports unmergeable. One stop flag is passed by reference from
 * Run down to whatever plays.
 */
#include "sim/SimulateCommand.h"

#include <csignal>
#include <fstream>
#include <map>
#include <sstream>

#include "Tandory/TD_ConfigReader.h"
#include "engine/json/JsonParser.h"
#include "engine/platform/BoundedFile.h"
#include "engine/platform/Digest.h"
#include "engine/platform/FileLimits.h"
#include "sim/BotPlayer.h"
#include "sim/PlayRecorder.h"
#include "sim/PlayerPool.h"
#include "sim/Policy.h"
#include "sim/ProgressMeter.h"
#include "sim/Report.h"
#include "sim/ReportCompare.h"
#include "sim/ReportPage.h"
#include "sim/SweepFile.h"

namespace sim {

namespace {

// A signal handler is given no context, so it finds the flag of the current run here. Null when no
// run has its handlers installed.
std::atomic<bool>* signalledStop = nullptr;
// Only raises the flag, as very little else may be done inside a signal handler; the play that was
// handed the same flag ends itself.
void OnStopSignal(int) {
  if (signalledStop) signalledStop->store(true);
}

// The reader's own error text is dropped: callers see only an empty result and word the refusal
// with the option's name.
std::optional<std::string> ReadText(const std::filesystem::path& file, size_t limit) {
  std::string error;
  return engine::BoundedFile::Read(file, limit, error);
}

// A folder the reports go into: made when missing, and tried with a file.
std::string FolderProblem(const std::filesystem::path& folder) {
  // With an error code passed in, a failing filesystem call becomes a refusal line instead of an
  // exception.
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec || !std::filesystem::is_directory(folder, ec))
    return "--report " + folder.string() + ": the folder cannot be made";
  // A folder can exist and still refuse new files, so one is really written; better to learn that
  // now than after the play.
  const std::filesystem::path probe = folder / ".tandory-write-check";
  {
    // The inner scope closes the stream before the probe is removed, since some platforms will not
    // delete an open file.
    std::ofstream out(probe, std::ios::binary);
    if (!out || !(out << "x")) return "--report " + folder.string() + ": the folder cannot be written";
  }
  std::filesystem::remove(probe, ec);
  // Empty means no problem; callers test for that and pass anything else to Refuse.
  return "";
}

// What a run was asked for and plays with, before any player plays.
RunInfo RunOf(const SimulationOptions& o, const Policy& policy, std::string configDigest) {
  // The partial mark and the slice are left for the caller, who knows them later. The two digests
  // are what Merge compares to tell whether reports come from the same policy and configuration.
  RunInfo run;
  run.seed = o.seed;
  run.players = o.players;
  run.days = o.days;
  run.policy = policy.ToJson();
  run.policyDigest = policy.Digest();
  run.configDigest = std::move(configDigest);
  return run;
}

// The players [first, end) that slice I of K cuts from a run of `players`.
RunInfo::Slice ShardOf(int64_t players, int32_t index, int32_t count) {
  // Multiplying before dividing makes each slice's end the next one's first, with no gap or
  // overlap, and spreads the remainder. 10 players in 3 slices give 0 to 3, 3 to 6 and 6 to 10.
  // With fewer players than slices some are empty: 2 players in 3 slices give 0 to 0, 0 to 1 and 1
  // to 2. The count must not be zero.
  return {index, count, players * (index - 1) / count, players * index / count};
}
RunInfo::Slice ShardOf(const SimulationOptions& o) { return ShardOf(o.players, o.shardIndex, o.shardCount); }

// A slice's index lies within its count and its players are the ones that index cuts.
bool IsSliceOf(const RunInfo::Slice& slice, int64_t players) {
  // This test must come first: an index from 1 up to the count also means a count of at least 1,
  // so ShardOf cannot divide by zero on figures read from a file.
  if (slice.index < 1 || slice.index > slice.count) return false;
  // Slice 2 of 3 from 10 players has to claim 3 to 6; a report claiming 3 to 7 fails here.
  const RunInfo::Slice cut = ShardOf(players, slice.index, slice.count);
  return slice.first == cut.first && slice.end == cut.end;
}

// Plays the shard's players on the pool, the meter following them; none, after
// saying why on `err`, when the pool could not play them.
std::optional<PlayerPool::Outcome> PlayShard(PlayerPool& pool, const RunInfo::Slice& shard, int32_t jobs,
                                             std::atomic<bool>& stop, ProgressMeter& meter, std::ostream& err) {
  PlayerPool::Outcome outcome = pool.Run(shard.first, shard.end, jobs, stop, [&](int64_t done) { meter.Update(done); });
  // The meter is closed on failure too, and before the error line is printed.
  meter.Finish(outcome.finished);
  // An interrupted play is no error here: it returns an outcome with `stopped` set, and the caller
  // marks the report partial.
  if (!outcome.error.empty()) {
    err << "tandory: " << outcome.error << "\n";
    return std::nullopt;
  }
  return outcome;
}

}  // namespace

// Both streams are kept by reference, so they must outlive the command.
SimulateCommand::SimulateCommand(std::ostream& out, std::ostream& err, bool terminal)
    : out_(out), err_(err), terminal_(terminal) {}

const char* SimulateCommand::PolicyHelp() { return Policy::SchemaText(); }

// A refusal may hold several problems, one per line; each line gets the prefix.
int SimulateCommand::Refuse(const std::string& lines) {
  // Returning the bad-input code from here lets callers write `return Refuse(...)` in one step.
  std::istringstream each(lines);
  for (std::string line; std::getline(each, line);) err_ << "tandory: " << line << "\n";
  return 2;
}

int SimulateCommand::Run(const SimulationOptions& options) {
  std::atomic<bool> stop{false};
  // The pointer is set before the handlers go in and cleared after the old ones are back, so a
  // signal cannot reach a flag that has gone out of scope. As the pointer is shared by the
  // process, only one such run may go on at a time.
  signalledStop = &stop;
  auto previousInt = std::signal(SIGINT, OnStopSignal);
  auto previousTerm = std::signal(SIGTERM, OnStopSignal);
  const int code = Run(options, stop);
  std::signal(SIGINT, previousInt);
  std::signal(SIGTERM, previousTerm);
  signalledStop = nullptr;
  return code;
}

int SimulateCommand::Run(const SimulationOptions& options, std::atomic<bool>& stop) {
  // The order decides when several modes are asked for: comparison wins over merge, and merge over
  // playing. A sweep branches off inside Simulate.
  if (options.compare.size() == 2) return Compare(options);
  if (!options.merge.empty()) return Merge(options);
  return Simulate(options, stop);
}

bool SimulateCommand::WriteReport(const std::filesystem::path& folder, const nlohmann::json& report) {
  // The page is drawn from the same JSON object that is written as text, so the two files agree.
  return WriteFiles(folder, {{"report.json", Report::Text(report)}, {"report.html", ReportPage::Html(report)}});
}

bool SimulateCommand::WriteFiles(const std::filesystem::path& folder,
                                 const std::vector<std::pair<const char*, std::string>>& files) {
  for (const auto& [name, text] : files) {
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    // The flush brings out errors that buffering would hide until the stream is destroyed, such as
    // a full disk. The first failure ends the loop, leaving files already written in place.
    if (!out || !(out << text) || !out.flush()) {
      err_ << "tandory: " << (folder / name).string() << ": cannot be written\n";
      return false;
    }
  }
  return true;
}

std::optional<Policy> SimulateCommand::ReadPolicy(const SimulationOptions& o, std::string& error) {
  // Without --policy the shipped default plays; an assets folder without it plays the same defaults.
  const std::filesystem::path shipped = o.assets / "Simulation" / "DefaultPolicy.json";
  std::error_code ec;
  // A policy file that was asked for but cannot be read does not fall back to the shipped one; the
  // empty result makes the caller refuse.
  return o.policy                               ? Policy::Read(*o.policy, error)
         : std::filesystem::exists(shipped, ec) ? Policy::Read(shipped, error)
                                                : std::optional<Policy>(Policy{});
}

int SimulateCommand::Simulate(const SimulationOptions& o, std::atomic<bool>& stop) {
  if (o.sweep) return Sweep(o, stop);
  // Every input is read and checked before the first player starts.
  std::string error;
  std::optional<Policy> policy = ReadPolicy(o, error);
  if (!policy) return Refuse(error);
  const std::filesystem::path config = o.config ? *o.config : o.assets / "TD_ConfigAssets" / "TD_Config.json";
  // The text is read here for its digest; the worlds are given the path, not this text.
  std::optional<std::string> configText = ReadText(config, engine::FileLimits::kJson);
  if (!configText) return Refuse("--config " + config.string() + ": cannot be read");
  // Only a configuration named by --config goes through this check. The refusal quotes the first
  // problem and counts the rest, so three problems end in "; 2 more".
  if (o.config) {
    const std::vector<std::string> problems = Tandory::GameConfig::TD_ConfigReader::CheckFile(config);
    if (!problems.empty())
      return Refuse("--config " + config.string() + " fails the configuration check (" + problems.front() +
                    (problems.size() > 1 ? "; " + std::to_string(problems.size() - 1) + " more" : "") +
                    "; see tandory config check)");
  }
  if (std::string problem = FolderProblem(o.report); !problem.empty()) return Refuse(problem);

  RunInfo run = RunOf(o, *policy, engine::Digest::Of(*configText));
  // Players count from 0, so a run of 100 accepts 0 to 99.
  if (o.player && *o.player >= o.players)
    return Refuse("--player " + std::to_string(*o.player) + ": the run has players 0 to " +
                  std::to_string(o.players - 1));
  // A single player leaves before any slice is cut; SimulateOne fills in a slice of its own.
  if (o.player) return SimulateOne(o, run, *policy, stop);
  const RunInfo::Slice shard = ShardOf(o);
  // An unsliced run carries no slice in its report, which Merge reads as slice 1 of 1.
  if (o.shardCount > 1) run.slice = shard;

  host::GameWorldOptions world;
  world.assets = o.assets;
  world.config = o.config;
  PlayerPool pool(world, *policy, o.days, o.seed);
  // The meter's total is the slice's share of the players, not the whole run's.
  ProgressMeter meter(out_, terminal_, shard.end - shard.first, o.days);
  std::optional<PlayerPool::Outcome> outcome = PlayShard(pool, shard, o.jobs, stop, meter, err_);
  if (!outcome) return 1;
  // Whether the run was cut short is known only now, and must be set before the report is built:
  // Merge refuses reports that carry this mark.
  run.partial = outcome->stopped;
  if (!WriteReport(o.report, Report::Build(run, outcome->tally))) return 1;
  out_ << (run.partial ? "simulate: interrupted; the report of the " + std::to_string(outcome->finished) +
                             " players finished is in "
                       : "simulate: report written to ")
       << o.report.string() << "\n";
  const int checked = SayBreaks(o, outcome->tally);
  // An interruption outranks broken rules, so a partial run gives 130 even when --check found a
  // break.
  return run.partial ? 130 : checked;
}

// Each variant of the sweep file, checked first, then all played by the same
// players on one set of threads; a report per variant in its own folder, then
// sweep.json and sweep.html beside them.
int SimulateCommand::Sweep(const SimulationOptions& o, std::atomic<bool>& stop) {
  std::string error;
  std::optional<Policy> policy = ReadPolicy(o, error);
  if (!policy) return Refuse(error);
  const std::filesystem::path config = o.config ? *o.config : o.assets / "TD_ConfigAssets" / "TD_Config.json";
  std::optional<std::string> configText = ReadText(config, engine::FileLimits::kJson);
  // The parsed form is needed besides the text because the sweep file is read against it. An
  // unreadable file and malformed JSON end in the same refusal.
  engine::JsonParseResult baseConfig = engine::JsonParser::Parse(configText.value_or(""));
  if (!configText || !baseConfig) return Refuse("--config " + config.string() + ": cannot be read as JSON");
  std::vector<std::string> problems;
  std::optional<std::vector<SweepVariant>> variants = SweepFile::Read(*o.sweep, *baseConfig.value, problems);
  if (!variants) {
    for (const std::string& line : problems) err_ << "tandory: " << line << "\n";
    return 2;
  }
  if (std::string problem = FolderProblem(o.report); !problem.empty()) return Refuse(problem);

  // The base plays the file it was given; each changed variant the configuration written into its folder.
  std::vector<host::GameWorldOptions> worlds;
  // Worlds, digests and the pool's tallies all line up with the variants by index, so the loops
  // must keep the variants' order and skip none.
  std::vector<std::string> digests;
  for (const SweepVariant& v : *variants) {
    const std::filesystem::path folder = o.report / v.name;
    if (std::string problem = FolderProblem(folder); !problem.empty()) return Refuse(problem);
    // This reference holds only until the next emplace_back may move the vector, so it must not
    // outlive one turn of the loop.
    host::GameWorldOptions& world = worlds.emplace_back();
    world.assets = o.assets;
    world.config = o.config;
    std::string text = *configText;
    // An unchanged variant keeps the original bytes, so its digest equals that of a plain run on
    // the same file. A changed one is dumped afresh, and its digest covers exactly the text
    // written out.
    if (!v.set.empty()) {
      text = v.config.dump(2) + "\n";
      world.config = folder / "TD_Config.json";
    }
    // The base's folder gets a copy too, though the base plays the original file; MergeSweep later
    // takes each variant's configuration from its folder.
    std::ofstream out(folder / "TD_Config.json", std::ios::binary | std::ios::trunc);
    if (!out || !(out << text) || !out.flush())
      return Refuse((folder / "TD_Config.json").string() + ": cannot be written");
    digests.push_back(engine::Digest::Of(text));
  }

  const RunInfo::Slice shard = ShardOf(o);
  PlayerPool pool(worlds, *policy, o.days, o.seed);
  // Each player plays once per variant, so 100 players over 3 variants count as 300 player runs.
  ProgressMeter meter(out_, terminal_, (shard.end - shard.first) * static_cast<int64_t>(worlds.size()), o.days,
                      "player runs");
  std::optional<PlayerPool::Outcome> outcome = PlayShard(pool, shard, o.jobs, stop, meter, err_);
  if (!outcome) return 1;
  std::vector<SweepReport::Run> runs;
  int checked = 0;
  for (size_t i = 0; i < variants->size(); ++i) {
    // Each variant's report carries its own configuration digest, which lets Merge refuse slices
    // of a variant whose configurations differ.
    RunInfo run = RunOf(o, *policy, digests[i]);
    run.partial = outcome->stopped;
    if (o.shardCount > 1) run.slice = shard;
    const SweepVariant& v = (*variants)[i];
    runs.push_back({v.name, v.set, Report::Build(run, outcome->tallies[i])});
    if (!WriteReport(o.report / v.name, runs.back().report)) return 1;
    const Tally& tally = outcome->tallies[i];
    if (!tally.breaks.empty())
      out_ << "simulate: variant " << v.name << ": " << tally.breaks.size() << " breaks of the economy's rules; see "
           << (o.report / v.name / "report.json").string() << "\n";
    // One variant with a break is enough for exit code 1, but the other variants' reports are
    // still written.
    if (o.check && !tally.breaks.empty()) checked = 1;
  }
  // The sweep files come last, so a failed variant report leaves no new sweep.json. Its presence
  // is what makes Merge treat a folder as a sweep.
  if (!WriteSweep(o.report, runs)) return 1;
  out_ << (outcome->stopped ? "simulate: interrupted; the sweep of the players finished is in "
                            : "simulate: sweep of " + std::to_string(runs.size()) + " variants written to ")
       << o.report.string() << "\n";
  return outcome->stopped ? 130 : checked;
}

bool SimulateCommand::WriteSweep(const std::filesystem::path& folder, const std::vector<SweepReport::Run>& runs) {
  const nlohmann::json sweep = SweepReport::Json(runs);
  return WriteFiles(folder, {{"sweep.json", sweep.dump(2) + "\n"}, {"sweep.html", SweepReport::Html(sweep)}});
}

int SimulateCommand::SayBreaks(const SimulationOptions& o, const Tally& tally) {
  for (const Break& b : tally.breaks)
    out_ << "simulate: break of " << b.rule << ": player " << b.player << ", world " << b.world << ", day " << b.day
         << ", session " << b.session << ", frame " << b.frame << ": " << b.values.dump() << "\n";
  // The hint is left out when a single player was already being replayed.
  if (!tally.breaks.empty() && !o.player)
    out_ << "simulate: replay one with: tandory simulate <the same options> --player I --record FILE, then tandory "
            "replay FILE\n";
  // Breaks are printed either way; without --check they do not change the exit code.
  return o.check && !tally.breaks.empty() ? 1 : 0;
}

// One player of the run alone, as the whole run played it; with --record, the
// world in which its first break came (or its last world) goes to FILE, and
// the play ends at that break.
int SimulateCommand::SimulateOne(const SimulationOptions& o, RunInfo run, const Policy& policy,
                                 std::atomic<bool>& stop) {
  // Declared before the player, which gets only a raw pointer to it, so the recorder is destroyed
  // after the player.
  std::unique_ptr<PlayRecorder> recorder;
  if (o.record) {
    std::string error;
    // Recording works only when SetRecorderFactory was called first; calling an empty factory
    // would throw.
    if (!recorders_) return Refuse("--record: this build cannot record a simulated player");
    if (!(recorder = recorders_(*o.record, error))) return Refuse(error);
  }
  host::GameWorldOptions world;
  world.assets = o.assets;
  world.config = o.config;
  // The seed comes from the run's seed and the player's index alone, so slices and thread count
  // play no part in it.
  BotPlayer player(world, policy, o.days, BotPlayer::PlayerSeed(o.seed, *o.player));
  player.SetIndex(*o.player);
  player.SetRecorder(recorder.get(), true);
  std::string error;
  std::optional<Tally> played = player.Play(stop, error);
  std::optional<Tally> tally;
  if (played) tally.emplace().AddPlayer(*played);
  if (!tally) {
    // An empty result has two meanings: with an error text the player could not play, without one
    // the stop flag ended it. Neither writes a report.
    if (!error.empty()) {
      err_ << "tandory: player " << *o.player << ": " << error << "\n";
      return 1;
    }
    out_ << "simulate: interrupted\n";
    return 130;
  }
  // The range is this player alone, labelled slice 1 of 1. For player 7 of 100 that claims 7 to 8
  // where ShardOf cuts 0 to 100, so Merge refuses such a report as a slice of the run.
  run.slice = RunInfo::Slice{1, 1, *o.player, *o.player + 1};
  if (!WriteReport(o.report, Report::Build(run, *tally))) return 1;
  out_ << "simulate: player " << *o.player << " alone: report written to " << o.report.string() << "\n";
  const int checked = SayBreaks(o, *tally);
  if (o.record) {
    if (tally->breaks.empty())
      out_ << "simulate: no rule broke; " << o.record->string() << " holds the player's last world\n";
    else
      out_ << "simulate: " << o.record->string() << " holds world " << tally->breaks.front().world << ", where "
           << tally->breaks.front().rule << " broke at frame " << tally->breaks.front().frame << "; tandory replay "
           << o.record->string() << " reaches it\n";
  }
  return checked;
}

// Slices of a sweep: each variant merged from its folder in every slice, then the sweep of the merged reports.
int SimulateCommand::MergeSweep(const SimulationOptions& o) {
  std::vector<std::string> names;
  for (const std::filesystem::path& folder : o.merge) {
    const std::filesystem::path file = folder / "sweep.json";
    engine::JsonParseResult parsed = engine::JsonParser::ReadFile(file, {.maxBytes = engine::FileLimits::kReport});
    if (!parsed) return Refuse("--merge " + file.string() + ": " + parsed.error);
    std::vector<std::string> these;
    const nlohmann::json& variants = parsed.value->value("variants", nlohmann::json::array());
    for (const nlohmann::json& v : variants)
      if (v.is_object() && v.contains("name") && v["name"].is_string()) these.push_back(v["name"]);
    if (these.empty()) return Refuse("--merge " + file.string() + ": a sweep of no variants");
    // The comparison covers order as well as names: slices listing the same variants in another
    // order are refused.
    if (!names.empty() && these != names) return Refuse("--merge " + file.string() + ": the slice of another sweep");
    names = these;
  }
  // The target folder is touched only after the sweep.json of each slice has been accepted.
  if (std::string problem = FolderProblem(o.report); !problem.empty()) return Refuse(problem);
  std::vector<SweepReport::Run> runs;
  int code = 0;
  for (const std::string& name : names) {
    SimulationOptions one = o;
    // Each variant becomes an ordinary merge: the copied options point at its subfolder in each
    // slice. Sweep puts no sweep.json in those subfolders, so Merge does not come back here.
    one.merge.clear();
    for (const std::filesystem::path& folder : o.merge) one.merge.push_back(folder / name);
    one.report = o.report / name;
    if (const int merged = Merge(one); merged != 0) {
      // Without --check, broken rules give 0, so a 1 is then a failed write and ends the merge, as
      // does a refusal.
      if (merged != 1 || !o.check) return merged;
      code = 1;  // a rule broke; the merge still goes on
    }
    std::error_code ec;
    // The first slice's copy serves for all, since Merge has just found the same configuration
    // digest in each slice. The target folder exists because Merge made it.
    std::filesystem::copy_file(o.merge.front() / name / "TD_Config.json", one.report / "TD_Config.json",
                               std::filesystem::copy_options::overwrite_existing, ec);
    // Merge returns only an exit code, so the report it wrote is read back for the combined sweep.
    engine::JsonParseResult report =
        engine::JsonParser::ReadFile(one.report / "report.json", {.maxBytes = engine::FileLimits::kReport});
    const nlohmann::json sweep =
        engine::JsonParser::ReadFile(o.merge.front() / "sweep.json", {.maxBytes = engine::FileLimits::kReport})
            .value.value_or(nlohmann::json::object());
    // The variant's settings come from the first slice's sweep.json, matched by name; they stay an
    // empty object when it lists none.
    nlohmann::json set = nlohmann::json::object();
    for (const nlohmann::json& v : sweep.value("variants", nlohmann::json::array()))
      if (v.value("name", "") == name) set = v.value("set", nlohmann::json::object());
    if (!report) return Refuse((one.report / "report.json").string() + ": " + report.error);
    runs.push_back({name, set, std::move(*report.value)});
  }
  if (!WriteSweep(o.report, runs)) return 1;
  out_ << "simulate: merged the sweep of " << names.size() << " variants into " << o.report.string() << "\n";
  return code;
}

int SimulateCommand::Merge(const SimulationOptions& o) {
  std::error_code ec;
  // The first folder alone decides between a sweep and a plain merge.
  if (!o.merge.empty() && std::filesystem::exists(o.merge.front() / "sweep.json", ec)) return MergeSweep(o);
  std::optional<RunInfo> whole;
  Tally sum;
  std::map<int32_t, RunInfo::Slice> slices;  // by index
  for (const std::filesystem::path& folder : o.merge) {
    const std::filesystem::path file = folder / "report.json";
    std::optional<std::string> text = ReadText(file, engine::FileLimits::kReport);
    if (!text) return Refuse("--merge " + file.string() + ": cannot be read");
    RunInfo run;
    Tally tally;
    std::string error;
    if (!Report::Read(*text, run, tally, error)) return Refuse("--merge " + file.string() + ": " + error);
    if (run.partial) return Refuse("--merge " + file.string() + ": a partial report (the run was interrupted)");
    // A report without a slice stands for the whole run, players 0 to the last.
    const RunInfo::Slice slice = run.slice.value_or(RunInfo::Slice{1, 1, 0, run.players});
    if (!IsSliceOf(slice, run.players))
      return Refuse("--merge " + file.string() + ": slice " + std::to_string(slice.index) + " of " +
                    std::to_string(slice.count) + " is no slice of a run of " + std::to_string(run.players) +
                    " players");
    // Each report is held against the first one accepted. `whole` is set only after a slice has
    // been stored, so testing it first keeps slices.begin() valid.
    if (whole && (whole->seed != run.seed || whole->players != run.players || whole->days != run.days ||
                  whole->policyDigest != run.policyDigest || whole->configDigest != run.configDigest ||
                  slices.begin()->second.count != slice.count))
      return Refuse("--merge " + file.string() +
                    ": another run (seed, players, days, policy, configuration or slice count differ)");
    // emplace leaves an index that is already present alone and says so; adding that tally again
    // would count its players twice.
    if (!slices.emplace(slice.index, slice).second)
      return Refuse("--merge " + file.string() + ": the same slice twice");
    if (!whole) whole = run;
    sum.Add(tally);
  }
  // Slices are cut from the player count alone, so every index present is every player covered.
  const int32_t count = slices.begin()->second.count;
  // With slices 1 and 3 of 3 given, the loop stops at 2 and names it as missing.
  for (int32_t i = 1; i <= count; ++i)
    if (!slices.count(i))
      return Refuse("--merge: slice " + std::to_string(i) + " of " + std::to_string(count) + " is missing");
  if (std::string problem = FolderProblem(o.report); !problem.empty()) return Refuse(problem);
  // The sum covers all players, so the first report's slice must go or the result would pass for a
  // part.
  whole->slice.reset();
  if (!WriteReport(o.report, Report::Build(*whole, sum))) return 1;
  out_ << "simulate: merged " << o.merge.size() << " reports into " << o.report.string() << "\n";
  return SayBreaks(o, sum);
}

int SimulateCommand::Compare(const SimulationOptions& o) {
  nlohmann::json reports[2];
  for (int i = 0; i < 2; ++i) {
    // Either a folder holding report.json or a report file under any name is accepted.
    const std::filesystem::path file =
        std::filesystem::is_directory(o.compare[i]) ? o.compare[i] / "report.json" : o.compare[i];
    engine::JsonParseResult parsed = engine::JsonParser::ReadFile(file, {.maxBytes = engine::FileLimits::kReport});
    if (parsed.failure == engine::JsonParseResult::Failure::Unreadable)
      return Refuse("--compare " + file.string() + ": cannot be read");
    // The order matters: the value exists only after a successful parse, and looking up a key in
    // JSON that is not an object throws. The parser's message is added only when parsing itself
    // failed.
    if (!parsed || !parsed.value->is_object() || parsed.value->value("tool", nlohmann::json()) != "tandory simulate")
      return Refuse("--compare " + file.string() + ": not a report of tandory simulate" +
                    (parsed ? "" : " (" + parsed.error + ")"));
    reports[i] = std::move(*parsed.value);
  }
  const std::vector<std::string> differences = ReportCompare::Differences(reports[0], reports[1]);
  for (const std::string& line : differences) out_ << line << "\n";
  if (differences.empty()) out_ << "no differences\n";
  // The page goes beside B, the run weighed against A.
  const std::filesystem::path page =
      (std::filesystem::is_directory(o.compare[1]) ? o.compare[1] : o.compare[1].parent_path()) / "compare.html";
  std::ofstream html(page, std::ios::binary | std::ios::trunc);
  // The page is written even when nothing differs, and with the reports in the order given, A then
  // B.
  if (!html || !(html << ReportCompare::Html(reports[0], reports[1], o.compare[0].string(), o.compare[1].string())) ||
      !html.flush()) {
    err_ << "tandory: " << page.string() << ": cannot be written\n";
    return 1;
  }
  out_ << "compare: the two runs side by side in " << page.string() << "\n";
  // Differences give 1, so a script can tell from the exit code alone whether the runs match.
  return differences.empty() ? 0 : 1;
}

}  // namespace sim
