#include "engine/driver/Driver.h"

#include <algorithm>
#include <cstdlib>
#include <istream>
#include <ostream>

#include "engine/core/World.h"
#include "engine/driver/ClockCommands.h"
#include "engine/driver/DriverError.h"
#include "engine/driver/FrameCommands.h"
#include "engine/driver/LogCommands.h"
#include "engine/driver/PointerCommands.h"
#include "engine/driver/SceneCommands.h"
#include "engine/driver/StoreCommands.h"
#include "engine/driver/UntilCommand.h"
#include "engine/json/JsonParser.h"
#include "engine/platform/ClosestName.h"
#include "engine/platform/Debug.h"
#include "engine/platform/FailMacros.h"
#include "engine/store/SettingsStore.h"

namespace engine {

using nlohmann::json;

namespace {

constexpr const char* kNothingSaved =
    "driver: the settings store kept this run's changes in memory only; nothing of them was saved";

// Invalid UTF-8 (an object name, a log line) is replaced rather than thrown on.
std::string Dump(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return text.empty() ? "failed" : text;
}

// A handler's result as the fields of a reply: an object as it is, nothing as no
// fields, anything else under "value".
json ReplyFields(json result) {
  if (result.is_null()) return json::object();
  if (!result.is_object()) return json{{"value", std::move(result)}};
  return result;
}

// "ok" first, then the command's fields; the id, when given, comes back as sent.
std::string Success(json fields, const json* id) {
  fields = ReplyFields(std::move(fields));
  fields.erase("ok");
  if (id) fields["id"] = *id;
  std::string body = Dump(fields);
  return body.size() > 2 ? "{\"ok\":true," + body.substr(1) : "{\"ok\":true}";
}

std::string Failure(const std::string& error, const json* id) {
  json fields{{"error", OneLine(error)}};
  if (id) fields["id"] = *id;
  return "{\"ok\":false," + Dump(fields).substr(1);
}

std::string_view Trim(std::string_view s) {
  const char* space = " \t\r\n";
  size_t first = s.find_first_not_of(space);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(space) - first + 1);
}

// The words of `text` in lines of at most `width` characters (a longer word stands alone).
std::vector<std::string> WrapWords(const std::string& text, size_t width) {
  std::vector<std::string> lines;
  std::string line;
  size_t at = 0;
  while (at < text.size()) {
    const size_t start = text.find_first_not_of(' ', at);
    if (start == std::string::npos) break;
    const size_t stop = std::min(text.find(' ', start), text.size());
    const std::string word = text.substr(start, stop - start);
    if (!line.empty() && line.size() + 1 + word.size() > width) lines.push_back(std::move(line)), line.clear();
    line += (line.empty() ? "" : " ") + word;
    at = stop;
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

bool HoldsNul(const json& value) {
  if (value.is_string()) return value.get_ref<const std::string&>().find('\0') != std::string::npos;
  if (value.is_object()) {
    for (const auto& [key, element] : value.items())
      if (key.find('\0') != std::string::npos || HoldsNul(element)) return true;
  }
  if (value.is_array()) {
    for (const json& element : value)
      if (HoldsNul(element)) return true;
  }
  return false;
}

enum class LineRead { Line, TooLong, End };

// One line of at most `limit` bytes, without its '\n'. A longer line is read to
// its end and dropped, so that its tail is not taken for the next command.
LineRead ReadLine(std::istream& in, std::string& line, size_t limit) {
  line.clear();
  std::streambuf* buffer = in.rdbuf();
  if (!buffer) return LineRead::End;
  bool any = false;
  bool tooLong = false;
  for (;;) {
    const int c = buffer->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      in.setstate(std::ios::eofbit);
      if (!any) return LineRead::End;
      break;
    }
    any = true;
    if (c == '\n') break;
    if (line.size() < limit)
      line.push_back(static_cast<char>(c));
    else
      tooLong = true;
  }
  if (tooLong) line.clear();
  return tooLong ? LineRead::TooLong : LineRead::Line;
}

}  // namespace

Driver::Driver(World& world, std::istream& in, std::ostream& out) : world_(world), in_(in), out_(out), widgets_(world) {
  RegisterEngineCommands();
}

void Driver::Register(std::string name, CommandUsage usage, Handler handler) {
  auto [it, added] = commands_.try_emplace(std::move(name));
  if (added) it->second.order = commands_.size();
  it->second.handler = std::move(handler);
  it->second.usage = std::move(usage);
}

void Driver::Register(std::string name, Handler handler) {
  auto [it, added] = commands_.try_emplace(name);
  if (added) {
    it->second.order = commands_.size();
    it->second.usage.forms = {"{\"cmd\":\"" + name + "\"}"};
  }
  it->second.handler = std::move(handler);
}

bool Driver::Has(std::string_view name) const { return commands_.find(name) != commands_.end(); }

std::vector<const std::pair<const std::string, Driver::Command>*> Driver::InOrder() const {
  std::vector<const std::pair<const std::string, Command>*> ordered;
  for (const auto& entry : commands_) ordered.push_back(&entry);
  std::sort(ordered.begin(), ordered.end(), [](auto* a, auto* b) { return a->second.order < b->second.order; });
  return ordered;
}

json Driver::Help() const {
  json commands = json::array();
  for (const auto* entry : InOrder())
    commands.push_back(
        {{"name", entry->first}, {"forms", entry->second.usage.forms}, {"meaning", entry->second.usage.meaning}});
  return {{"commands", std::move(commands)}, {"widget", kWidgetUsage}};
}

std::string Driver::HelpTable() const {
  // Meanings run in a column of their own, beside the forms that leave room for it.
  constexpr size_t kMeaningColumn = 46;
  constexpr size_t kMeaningWidth = 54;
  std::string table;
  for (const auto* entry : InOrder()) {
    const CommandUsage& usage = entry->second.usage;
    std::vector<std::string> meaning = WrapWords(usage.meaning, kMeaningWidth);
    size_t form = 0, said = 0;
    while (form < usage.forms.size() || said < meaning.size()) {
      std::string line = form < usage.forms.size() ? "  " + usage.forms[form++] : "";
      if (line.size() < kMeaningColumn && said < meaning.size())
        line += std::string(kMeaningColumn - line.size(), ' ') + meaning[said++];
      table += line + "\n";
    }
  }
  return table + "  widget: " + kWidgetUsage + "\n";
}

void Driver::RunFrames(int64_t count) {
  for (int64_t i = 0; i < count && !stopped_; ++i) world_.RunFrame(frameTime_);
}

json Driver::State() const {
  if (!state_) throw DriverError("no state is available: nothing has registered a state provider");
  json state = state_();
  if (!state.is_object()) throw DriverError("the state provider did not answer a JSON object");
  return state;
}

int Driver::Run() {
  after_ = After::Continue;
  quitFlushFailed_ = false;
  std::string line;
  for (LineRead read;
       after_ == After::Continue && !stopped_ && (read = ReadLine(in_, line, kMaxLineBytes)) != LineRead::End;) {
    if (read == LineRead::Line && lineWatcher_ && !Trim(line).empty()) lineWatcher_(line);
    std::string reply = read == LineRead::TooLong
                            ? Failure("the line is longer than " + std::to_string(kMaxLineBytes >> 10) +
                                          " KiB; a command is one JSON object per line",
                                      nullptr)
                            : Answer(line);
    if (reply.empty()) continue;
    out_ << reply << '\n' << std::flush;
    if (after_ == After::Crash) std::_Exit(kCrashExitCode);
    if (!out_) {
      auto scope = world_.Enter();
      Debug::LogWarning("driver: the reply stream is closed; stopping");
      break;
    }
  }
  if (after_ == After::Quit) return quitFlushFailed_ ? 1 : 0;
  // The end of the input is a clean end, as quit is.
  auto scope = world_.Enter();
  ENGINE_FAIL_COND_V_MSG(!FlushStore(), 1, "driver: the settings store could not flush at the end of input");
  ENGINE_FAIL_COND_V_MSG(!world_.store().persistent(), 1, kNothingSaved);
  return 0;
}

std::string Driver::Answer(std::string_view line) {
  line = Trim(line);
  if (line.empty()) return {};
  JsonParseResult parsed = JsonParser::Parse(line);
  if (parsed.failure == JsonParseResult::Failure::Malformed) {
    return Failure("malformed JSON at byte " + std::to_string(parsed.byte) + ": a command is one JSON object per line",
                   nullptr);
  }
  if (!parsed) return Failure("refused line: " + parsed.error, nullptr);
  const json& command = *parsed.value;
  if (!command.is_object()) return Failure("a command is a JSON object such as {\"cmd\":\"frames\"}", nullptr);
  // A name or key cut short at a NUL would reach something other than what was sent.
  if (HoldsNul(command)) return Failure("refused line: a string holds a NUL character (\\u0000)", nullptr);
  auto idField = command.find("id");
  const json* id = idField != command.end() ? &*idField : nullptr;

  auto scope = world_.Enter();
  // Some writes of the layer leave their flush to a later write; a reply
  // acknowledges its command, so what the command wrote is flushed before it
  // goes, also when it is refused (an "until" that timed out ran frames).
  SettingsStore& store = world_.store();
  struct FlushWhatItWrote {
    SettingsStore& store;
    const uint64_t writesBefore;
    ~FlushWhatItWrote() {
      if (store.writeCount() != writesBefore && store.hasPendingWrites()) store.Flush();
    }
  } flushWhatItWrote{store, store.writeCount()};
  try {
    const uint64_t failedBefore = store.failedFlushCount();
    json reply = ReplyFields(Dispatch(command));
    if (store.writeCount() != flushWhatItWrote.writesBefore && store.hasPendingWrites()) store.Flush();
    // Whatever the command wrote through a flush that failed is not durable: say so.
    if (store.failedFlushCount() != failedBefore) reply["persisted"] = false;
    return Success(std::move(reply), id);
  } catch (const DriverError& e) {
    return Failure(e.what(), id);
  } catch (const json::exception& e) {
    // A handler read a field of the wrong kind.
    return Failure(std::string("bad argument: ") + e.what(), id);
  } catch (const std::exception& e) {
    Debug::LogError(std::string("driver: a command failed: ") + e.what());
    return Failure(e.what(), id);
  } catch (...) {
    Debug::LogError("driver: a command failed with an unknown exception");
    return Failure("the command failed with an unknown exception", id);
  }
}

json Driver::Dispatch(const json& command) {
  auto name = command.find("cmd");
  if (name == command.end() || !name->is_string()) throw DriverError("a command needs \"cmd\", its name as a string");
  auto found = commands_.find(name->get_ref<const std::string&>());
  if (found == commands_.end()) {
    const std::string& wanted = name->get_ref<const std::string&>();
    std::vector<std::string_view> known;
    known.reserve(commands_.size());
    for (const auto& entry : commands_) known.push_back(entry.first);
    std::string message = "unknown command \"" + wanted + "\"";
    if (auto closest = ClosestName(wanted, known)) message += "; did you mean \"" + std::string(*closest) + "\"?";
    throw DriverError(message);
  }
  // A copy: the handler may replace its own entry while it runs.
  Handler run = found->second.handler;
  return run(command);
}

bool Driver::FlushStore() { return world_.store().Flush(); }

void Driver::RegisterEngineCommands() {
  FrameCommands::Register(*this);
  UntilCommand::Register(*this);
  ClockCommands::Register(*this);
  SceneCommands::Register(*this);
  PointerCommands::Register(*this);
  StoreCommands::Register(*this);
  LogCommands::Register(*this);

  Register("help", {{R"({"cmd":"help"})"}, "every command with its fields, as this list"},
           [this](const json&) { return Help(); });
  Register("quit", {{R"({"cmd":"quit"})"}, "flush the settings store and exit 0"}, [this](const json&) {
    after_ = After::Quit;
    if (!FlushStore()) {
      quitFlushFailed_ = true;
      Debug::LogError("driver: the settings store could not flush at quit");
      throw DriverError("quit: the settings store could not flush; its pending writes are lost");
    }
    if (!world_.store().persistent()) {
      // Flushed as far as it goes, and still nothing of the run is on disk.
      quitFlushFailed_ = true;
      Debug::LogError(kNothingSaved);
      return json{{"persisted", false}};
    }
    return json::object();
  });
  // Ends the process at once, as a kill would, after the reply: nothing is flushed.
  Register("crash", {{R"({"cmd":"crash"})"}, "exit at once, as a kill would, without flushing"}, [this](const json&) {
    after_ = After::Crash;
    return json{{"exitCode", kCrashExitCode}};
  });
}

}  // namespace engine
