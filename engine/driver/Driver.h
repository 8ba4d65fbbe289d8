#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/driver/CommandUsage.h"
#include "engine/driver/WidgetLocator.h"
#include "engine/driver/WidgetProperties.h"

namespace engine {

class World;

// The automation driver: reads one JSON command per line, runs it against the
// world and writes one JSON reply per line, in order, flushing each. Between
// commands no frame runs; frames run only inside the commands that ask for them.
// A reply is {"ok":true, ...fields} or {"ok":false,"error":"one line"}: a line
// that is not a JSON object, an unknown command, a bad argument or a missing
// widget is refused without changing anything, and the loop goes on. Blank
// lines are skipped without a reply. A command's "id", when given, comes back
// in its reply. Hostile lines are refused the same way: a line over
// kMaxLineBytes is skipped to its end unread, and the JSON reader's limits on
// depth and numbers hold for every line.
//
// The engine's own commands are registered at construction; the layer and the
// app add theirs with Register and supply the state that "until" reads with
// SetStateProvider. Each command is registered with its usage, from which
// "help" (and `play --help`) lists every command with its fields. The driver
// does not own the world or the streams.
class Driver {
 public:
  // Runs one command and returns the reply's fields; throws DriverError (or
  // any exception) to refuse it.
  using Handler = std::function<nlohmann::json(const nlohmann::json& command)>;
  // The layer's state object; "until" with "state" compares one of its fields,
  // "until" with "top" the last element of its "popStack" list.
  using StateProvider = std::function<nlohmann::json()>;

  static constexpr float kDefaultFrameTime = 1.0f / 60.0f;
  // Far above any real command; a longer line is refused without being kept.
  static constexpr size_t kMaxLineBytes = size_t{256} << 10;
  // The exit code of the "crash" command.
  static constexpr int kCrashExitCode = 3;

  Driver(World& world, std::istream& in, std::ostream& out);
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  // A widget in a command's usage.
  static constexpr const char* kWidgetUsage =
      R"("path":P (names joined by "/" from a scene root) or "name":N[,"under":U] (the first match))";

  // Adds a command with its usage, or replaces the one of that name.
  void Register(std::string name, CommandUsage usage, Handler handler);
  // Replaces the handler of a registered command and keeps its usage; a
  // command first added this way is listed by its name alone.
  void Register(std::string name, Handler handler);
  bool Has(std::string_view name) const;
  // Every command in the order registered, with its usage: the "help" reply,
  // {"commands":[{"name","forms","meaning"}...],"widget":kWidgetUsage}.
  nlohmann::json Help() const;
  // The same as lines of text, one per form, the meaning beside the first.
  std::string HelpTable() const;
  void SetStateProvider(StateProvider provider) { state_ = std::move(provider); }

  // Answers commands until "quit" or the end of the input, then flushes the
  // settings store. Returns the exit code: 0, or 1 when the store could not flush
  // or keeps its values in memory only (then nothing of the run was saved).
  int Run();
  // Answers one line as Run does (the reply line; empty for a blank line),
  // for whoever feeds the commands itself.
  std::string Execute(std::string_view line) { return Answer(line); }
  // Hears every command line before it runs (a recording of the session).
  void SetLineWatcher(std::function<void(std::string_view line)> watcher) { lineWatcher_ = std::move(watcher); }
  // From now on no frame runs and Run ends after the command under way.
  void Stop() { stopped_ = true; }
  bool stopped() const { return stopped_; }
  // A quit or crash command has been answered.
  bool ended() const { return after_ != After::Continue; }

  // For command handlers.
  World& world() { return world_; }
  float frameTime() const { return frameTime_; }
  void SetFrameTime(float seconds) { frameTime_ = seconds; }
  // Runs frames at the driver's frame time.
  void RunFrames(int64_t count);
  const WidgetLocator& widgets() const { return widgets_; }
  WidgetProperties& properties() { return properties_; }
  const WidgetProperties& properties() const { return properties_; }
  // The layer's state; throws DriverError when nothing supplies it.
  nlohmann::json State() const;

 private:
  enum class After { Continue, Quit, Crash };

  // The reply line to one input line; empty for a blank line.
  std::string Answer(std::string_view line);
  nlohmann::json Dispatch(const nlohmann::json& command);
  bool FlushStore();
  void RegisterEngineCommands();

  World& world_;
  std::istream& in_;
  std::ostream& out_;
  struct Command {
    Handler handler;
    CommandUsage usage;
    size_t order = 0;  // of registration, for the help
  };
  std::vector<const std::pair<const std::string, Command>*> InOrder() const;

  std::map<std::string, Command, std::less<>> commands_;
  StateProvider state_;
  WidgetLocator widgets_;
  WidgetProperties properties_;
  float frameTime_ = kDefaultFrameTime;
  After after_ = After::Continue;
  bool quitFlushFailed_ = false;
  bool stopped_ = false;
  std::function<void(std::string_view)> lineWatcher_;
};

}  // namespace engine
