/*
 * Runs frames one at a time until a single condition holds or the frame limit is used up. Until
 * turns the time limit into a frame count, and MakeCondition picks one of three builders, each of
 * which checks its arguments and returns a Condition. The loop then knows nothing of widgets or
 * state: it calls the condition's reader and compares the result with the expected value. Success
 * replies with the time and frames spent; running out throws a DriverError that tells the last
 * value read.
 */
#include "engine/driver/UntilCommand.h"

#include <functional>
#include <optional>
#include <string>

#include "engine/driver/CommandArgs.h"
#include "engine/driver/Driver.h"
#include "engine/driver/DriverError.h"
#include "engine/driver/FrameCommands.h"
#include "engine/driver/JsonValues.h"

namespace engine {

using nlohmann::json;

namespace {

constexpr double kDefaultLimitSeconds = 10.0;

// Strict dumping throws on invalid UTF-8; replacing the bad bytes keeps a broken string from
// hiding the message it is quoted in.
std::string Text(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

// What is being waited for: its current value (nullopt while it does not
// exist) and how to name it in a message.
struct Condition {
  // Called before the first frame and again after each one, so it has to look its value up afresh
  // every time.
  std::function<std::optional<json>()> read;
  std::string subject;
  std::string missing;  // what a reply says while the value does not exist
  // Compared with JSON equality: 1 matches 1.0, but there is no tolerance for nearly equal
  // fractions.
  json expected;
};

Condition WidgetCondition(Driver& driver, const CommandArgs& args, const json& command) {
  std::string property = args.String("property");
  // Read gives null for an unknown property, so without this check a misspelt name would wait out
  // the whole limit, or match "equals":null at once.
  if (!driver.properties().Has(property)) args.Fail("unknown property \"" + property + "\"");
  // Resolve the widget now, so that a badly named one is refused at once.
  driver.widgets().Find(command);
  std::string who = WidgetLocator::Describe(command);
  // Captures the command and property by value, because the reader outlives this call. The widget
  // is found again at each read, so it may appear, vanish or be replaced during the wait. A
  // missing widget gives nullopt, which is not the same as a property that reads as JSON null:
  // "equals":null can match only the latter.
  return Condition{[&driver, command, property]() -> std::optional<json> {
                     GameObject* widget = driver.widgets().Find(command);
                     if (!widget) return std::nullopt;
                     return driver.properties().Read(*widget, property);
                   },
                   property + " of the widget with " + who, "there is no widget with " + who, args.Value("equals")};
}

Condition StateCondition(Driver& driver, const CommandArgs& args) {
  std::string field = args.String("state");
  // Unlike a widget, which may turn up later, a state field must exist when the command starts. If
  // it goes away during the wait, the reader gives nullopt and the wait continues.
  if (!driver.State().contains(field)) args.Fail("the state has no field \"" + field + "\"");
  return Condition{[&driver, field]() -> std::optional<json> {
                     json state = driver.State();
                     auto it = state.find(field);
                     if (it == state.end()) return std::nullopt;
                     return *it;
                   },
                   "state " + field, "the state has no field " + field, args.Value("equals")};
}

Condition TopCondition(Driver& driver, const CommandArgs& args) {
  const json& root = args.Value("top");
  if (!root.is_string() && !root.is_null()) args.Fail("\"top\" must be a pop's root name, or null for no pop");
  // The front pop is the last element: ["A","B"] reads as "B". An empty stack reads as JSON null,
  // which is how "top":null waits for no pop.
  auto read = [&driver]() -> std::optional<json> {
    json state = driver.State();
    auto stack = state.find("popStack");
    if (stack == state.end() || !stack->is_array()) return std::nullopt;
    return stack->empty() ? json(nullptr) : stack->back();
  };
  // Tests whether the optional is filled, not what it holds, so an empty stack passes and only a
  // missing or non-list popStack is refused.
  if (!read()) args.Fail("the state has no \"popStack\" list");
  return Condition{read, "the front pop", "the state has no popStack", root};
}

// One condition per command: with two, which one ends the wait would be a guess.
void RefuseConflicts(const CommandArgs& args, const json& command) {
  std::string given;
  int count = 0;
  // Counts the conditions present and joins their names for the message: with state and top, count
  // ends at 2 and the text is "state" and "top", each in quotes.
  auto note = [&](bool present, const char* what) {
    if (!present) return;
    given += (count++ ? " and " : "") + std::string(what);
  };
  const bool widget = WidgetLocator::NamesWidget(command);
  note(widget, "a widget");
  note(args.Has("state"), "\"state\"");
  note(args.Has("top"), "\"top\"");
  if (count > 1) args.Fail("give one condition (a widget with \"property\", or \"state\", or \"top\"), not " + given);
  // Otherwise a property given beside "state" or "top" would be silently ignored.
  if (args.Has("property") && !widget) args.Fail("\"property\" belongs to a widget's condition");
  if (args.Has("top") && args.Has("equals")) args.Fail("\"top\" is the root it waits for; it takes no \"equals\"");
}

// Conflicts are refused first, so at most one of the tests below can match and their order does
// not matter. The closing Fail must not return, as no value follows it.
Condition MakeCondition(Driver& driver, const CommandArgs& args, const json& command) {
  RefuseConflicts(args, command);
  if (args.Has("state")) return StateCondition(driver, args);
  if (args.Has("top")) return TopCondition(driver, args);
  if (WidgetLocator::NamesWidget(command)) return WidgetCondition(driver, args, command);
  args.Fail("give a widget with \"property\", or \"state\", or \"top\"");
}

json Until(Driver& driver, const json& command) {
  CommandArgs args(command);
  double limit = args.Number("seconds", kDefaultLimitSeconds);
  if (limit < 0) args.Fail("\"seconds\" must not be negative");
  int64_t maxFrames = FrameCommands::FramesFor(limit, driver.frameTime());
  if (maxFrames > FrameCommands::kMaxFrames)
    args.Fail("\"seconds\" asks for more than " + std::to_string(FrameCommands::kMaxFrames) + " frames");
  // Made after the limit is checked and before any frame runs, so a refused command does not
  // advance the game.
  Condition condition = MakeCondition(driver, args, command);

  int64_t frames = 0;
  double elapsed = 0.0;
  // A condition that already holds is answered with 0 frames.
  std::optional<json> now = condition.read();
  // An absent value never matches, so the wait goes on until it exists. If the condition turns
  // true after the second frame, the loop stops with frames at 2.
  while (!(now && *now == condition.expected) && frames < maxFrames) {
    driver.RunFrames(1);
    ++frames;
    elapsed += driver.frameTime();
    now = condition.read();
  }
  // Tested again because the loop also ends at the limit, and the last frame allowed may be the
  // one that met the condition.
  if (now && *now == condition.expected) return {{"seconds", JsonValues::Seconds(elapsed)}, {"frames", frames}};

  std::string after = "until: after " + Text(JsonValues::Seconds(elapsed)) + " s, ";
  // Only the last read decides the message: a value that existed earlier but is gone now is
  // reported as missing.
  if (!now) throw DriverError(after + condition.missing);
  throw DriverError(after + condition.subject + " is " + Text(*now) + ", not " + Text(condition.expected));
}

}  // namespace

void UntilCommand::Register(Driver& driver) {
  driver.Register(
      "until",
      {{R"({"cmd":"until", widget,"property":P,"equals":V[,"seconds":S]})",
        R"({"cmd":"until","state":F,"equals":V[,"seconds":S]})", R"({"cmd":"until","top":ROOT[,"seconds":S]})"},
       "run frames until the widget's property, the state's field or the front pop is that, checked "
       "after every frame, for at most S seconds of frame time"},
      [&driver](const json& c) { return Until(driver, c); });
}

}  // namespace engine
