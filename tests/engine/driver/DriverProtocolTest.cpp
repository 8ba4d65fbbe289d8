/*
 * Sends JSON command lines to an engine::Driver and checks both the reply lines and the state of
 * the world behind them. DriverRig joins the lines into an input stream, runs the driver until it
 * stops reading, and returns what it wrote. The first tests cover refusals, number rules and input
 * limits; later ones cover registered handlers, help, flushing of settings, and how a run ends. A
 * refused line must yield one error reply and leave frames, settings and time as they were, which
 * is why many tests also check the probe's update count or the store.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "DriverRig.h"
#include "engine/driver/DriverError.h"
#include "engine/platform/Debug.h"
#include "engine/store/MemorySettingsStore.h"

namespace drivertest {
namespace {

// Gives access to the flush controls and counters of the in-memory store. The cast to a reference
// throws std::bad_cast if the world holds another kind of store, so a wrong setup fails the test
// at once.
engine::MemorySettingsStore& Store(DriverRig& rig) {
  return dynamic_cast<engine::MemorySettingsStore&>(rig.world.store());
}

// One line to send and a fragment its error must contain. Matching a fragment leaves the rest of
// the wording free to change.
struct Refusal {
  const char* line;
  const char* errorHas;  // a piece of the error text
};

TEST(DriverProtocol, RefusesBadLinesWithOneLineErrorAndChangesNothing) {
  // The groups go from broken JSON through missing or mistyped fields to lines that are ambiguous.
  // The fragments mostly name the offending field, so a refusal for some other reason does not
  // pass.
  const Refusal cases[] = {
      {"not json", "malformed JSON"},
      {"{\"cmd\":\"frames\"", "malformed JSON"},
      {"[1,2]", "JSON object"},
      {"{\"frames\":1}", "\"cmd\""},
      {"{\"cmd\":7}", "\"cmd\""},
      {"{\"cmd\":\"dance\"}", "unknown command \"dance\""},
      {"{\"cmd\":\"get\",\"path\":\"Canvas/Nope\"}", "no widget with path Canvas/Nope"},
      {"{\"cmd\":\"get\",\"name\":\"btn_Spin\",\"under\":\"Nowhere\"}", "no widget with name btn_Spin under Nowhere"},
      {"{\"cmd\":\"get\"}", "names no widget"},
      {"{\"cmd\":\"get\",\"path\":\"Canvas\",\"name\":\"Other\"}", "not both"},
      {"{\"cmd\":\"frames\",\"n\":-1}", "\"n\""},
      {"{\"cmd\":\"frames\",\"n\":\"3\"}", "\"n\" must be a whole number"},
      {"{\"cmd\":\"frames\",\"n\":2.5}", "\"n\" must be a whole number"},
      {"{\"cmd\":\"wait\"}", "wait: needs \"seconds\""},
      {"{\"cmd\":\"wait\",\"seconds\":-1}", "negative"},
      {"{\"cmd\":\"set_dt\",\"seconds\":0}", "set_dt"},
      {"{\"cmd\":\"time_scale\",\"value\":-2}", "time_scale"},
      {"{\"cmd\":\"store_set\",\"key\":\"k\"}", "exactly one"},
      {"{\"cmd\":\"store_set\",\"key\":\"k\",\"int\":1,\"string\":\"x\"}", "exactly one"},
      {"{\"cmd\":\"store_set\",\"key\":\"k\",\"int\":3000000000}", "32 bits"},
      {"{\"cmd\":\"store_set\",\"key\":\"\",\"int\":1}", "\"key\""},
      {"{\"cmd\":\"until\",\"name\":\"Panel\",\"property\":\"colour\",\"equals\":1}", "unknown property \"colour\""},
      {"{\"cmd\":\"until\",\"name\":\"Panel\",\"property\":\"active\"}", "\"equals\""},
      {"{\"cmd\":\"until\",\"state\":\"hasGift\",\"equals\":true}", "state provider"},
      {"{\"cmd\":\"find\"}", "\"name\""},
      {"{\"cmd\":\"tree\",\"under\":\"Nowhere\"}", "no object with name Nowhere"},
      {"{\"cmd\":\"tap\",\"path\":\"Canvas/Nope\"}", "no widget with path Canvas/Nope"},
      {"{\"cmd\":\"tap\",\"name\":\"Other\",\"strict\":1}", "\"strict\" must be true or false"},
      {"{\"cmd\":\"press\"}", "names no widget"},
      {"{\"cmd\":\"release\",\"name\":\"Ghost\"}", "no widget with name Ghost"},
      {"{\"cmd\":\"tap_at\",\"x\":10}", "tap_at: needs \"y\""},
      {"{\"cmd\":\"tap_at\",\"x\":\"10\",\"y\":5}", "\"x\" must be a number"},
      {"{\"cmd\":\"tap_at\",\"x\":1e300,\"y\":5}", "\"x\" must be a finite number"},
      {"{\"cmd\":\"drag\"}", "drag: needs \"points\""},
      {"{\"cmd\":\"drag\",\"points\":[]}", "at least one"},
      {"{\"cmd\":\"drag\",\"points\":[1,2]}", "point 0 must be [x, y]"},
      {"{\"cmd\":\"drag\",\"points\":[[1,2],[3]]}", "point 1 must be [x, y]"},
      {"{\"cmd\":\"drag\",\"points\":[[1,2],[3,null]]}", "point 1 y must be a number"},
      // A key given twice: neither value is taken for the one meant.
      {R"({"cmd":"frames","cmd":"quit"})", "refused line: the key \"cmd\" appears twice in one object"},
      {R"({"cmd":"frames","n":1,"n":200})", "the key \"n\" appears twice"},
      {R"({"cmd":"drag","points":[[1,2]],"more":{"a":1,"a":2}})", "the key \"a\" appears twice"},
      // A NUL would cut a key or a name short.
      {R"({"cmd":"store_set","key":"k\u0000x","int":1})", "a string holds a NUL character"},
      {R"({"cmd":"find","name":"Panel\u0000"})", "NUL"},
      // One condition per until.
      {R"({"cmd":"until","state":"updates","top":"X","equals":1})", "give one condition"},
      {R"({"cmd":"until","name":"Panel","property":"active","state":"updates","equals":true})",
       "not a widget and \"state\""},
      {R"({"cmd":"until","path":"Canvas/Panel","property":"active","top":null,"equals":true})", "give one condition"},
      {R"({"cmd":"until","state":"updates","property":"active","equals":1})", "\"property\" belongs to a widget's"},
      {R"({"cmd":"until","top":"X","equals":"Y"})", "takes no \"equals\""},
  };
  // One rig serves every case, so the checks after the loop cover the combined effect of all the
  // lines.
  DriverRig rig;
  for (const Refusal& c : cases) {
    // One() returns a stand-by error, "expected one reply", when the count is wrong, so a missing
    // or extra reply fails the text check below.
    json reply = rig.One(c.line);
    EXPECT_EQ(reply["ok"], false) << c.line;
    std::string error = reply.value("error", "");
    EXPECT_NE(error.find(c.errorHas), std::string::npos) << c.line << "\n  error: " << error;
    // Replies are separated by line breaks, so an error text containing one would be read as two
    // replies.
    EXPECT_EQ(error.find('\n'), std::string::npos) << c.line;
  }
  EXPECT_EQ(rig.probe->updates, 0);
  EXPECT_FALSE(rig.world.store().HasKey("k"));
  EXPECT_EQ(rig.exitCode, 0) << "no line quit";
  // A NUL byte in the line itself is refused as well.
  const std::vector<std::string> raw = rig.SendRaw({std::string("{\"cmd\":\"frames\"\0}", 17)});
  // The line above is built with an explicit length of 17: 15 characters up to the closing quote
  // of "frames", then the NUL and the brace. Without the length, the string would end at the NUL
  // and the case would test plain truncated JSON.
  ASSERT_EQ(raw.size(), 1u);
  EXPECT_EQ(json::parse(raw[0])["ok"], false) << raw[0];
  // The table contains refused set_dt and time_scale commands; unchanged values show that neither
  // was partly applied.
  EXPECT_EQ(rig.driver.frameTime(), engine::Driver::kDefaultFrameTime);
  EXPECT_EQ(rig.world.time().timeScale(), 1.0f);
}

// Builds balanced arrays, so the text is valid JSON at any depth: Nested(2) gives [[]].
std::string Nested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Input that once stopped the driver (an exception out of the parser, an
// exhausted stack, a line read without end): each gets one refusal, and the
// command after it is answered as if nothing had happened.
TEST(DriverProtocol, RefusesHostileLinesAndAnswersTheNextCommand) {
  // Holds a std::string rather than a pointer, because some lines are assembled at run time.
  struct Hostile {
    std::string line;
    const char* errorHas;
  };
  // The values sit just past particular limits. 1e400 exceeds a double, 18446744073709551615 is
  // 2^64 - 1 and exceeds a signed 64-bit integer, 4294967295 exceeds a signed 32-bit one, and
  // -1e39 lies outside the float range. Nested(70'000) is 140,000 characters, below 256 KiB
  // (262,144), so depth is what gets it refused; the padded lines of 1 MiB and 3 MiB are refused
  // for length.
  const Hostile cases[] = {
      {R"({"cmd":"wait","seconds":1e400})", "number 1e400 at line 1, column 25 is out of range"},
      {R"({"cmd":"frames","id":1e309})", "number 1e309"},
      {R"({"cmd":"frames","n":-1e999})", "out of range"},
      {R"({"cmd":"frames","n":18446744073709551615})", "\"n\" must be a whole number that fits in 64 bits"},
      {R"({"cmd":"frames","n":1e300})", "\"n\" must be a whole number that fits in 64 bits"},
      {R"({"cmd":"wait","seconds":1e300})", "\"seconds\" asks for more than"},
      {R"({"cmd":"set_dt","seconds":1e-400})", "set_dt"},
      {R"({"cmd":"set_dt","seconds":1e-300})", "\"seconds\" must be from 0.0001 to 3600"},
      {R"({"cmd":"until","top":"X","seconds":1e300})", "\"seconds\" asks for more than 100000000 frames"},
      {R"({"cmd":"store_set","key":"k","int":4294967295})", "\"int\" must be a whole number that fits in 32 bits"},
      {R"({"cmd":"store_set","key":"k","float":1e300})", "\"float\" must be a finite number within the float range"},
      {R"({"cmd":"tap_at","x":5,"y":-1e39})", "\"y\" must be a finite number"},
      {"{\"cmd\":\"frames\",\"deep\":" + Nested(70'000) + "}", "nested deeper than the limit of 128 levels"},
      {Nested(70'000), "nested deeper"},
      {"{\"cmd\":\"frames\",\"pad\":\"" + std::string(1 << 20, 'x') + "\"}", "the line is longer than 256 KiB"},
      {std::string(3 << 20, '['), "the line is longer than 256 KiB"},
      {R"({"cmd":"frmaes"})", "unknown command \"frmaes\"; did you mean \"frames\"?"},
      {R"({"cmd":"tree_"})", "did you mean \"tree\"?"},
      {R"({"cmd":"hepl"})", "did you mean \"help\"?"},
  };
  DriverRig rig;
  for (const Hostile& c : cases) {
    // Each hostile line is followed by a valid command in the same run, so a driver that lost its
    // place in the input would miss or garble the second reply.
    std::vector<std::string> replies = rig.SendRaw({c.line, R"({"cmd":"frames","id":"next"})"});
    // Some lines are megabytes long, so failure messages show the first 60 characters only.
    const std::string label = c.line.substr(0, 60);
    ASSERT_EQ(replies.size(), 2u) << label;
    json reply = json::parse(replies[0]);
    EXPECT_EQ(reply["ok"], false) << label;
    const std::string error = reply.value("error", "");
    EXPECT_NE(error.find(c.errorHas), std::string::npos) << label << "\n  error: " << error;
    // Keeps the error from echoing the input back, which matters for the megabyte lines.
    EXPECT_LT(replies[0].size(), 300u) << label;
    // The good command advances the shared world by one frame per case, so the expected count is
    // read from the world. Comparing raw text also fixes the order of the fields, with the id
    // last.
    EXPECT_EQ(replies[1], R"({"ok":true,"frameCount":)" + std::to_string(rig.world.time().frameCount()) +
                              R"(,"frames":1,"id":"next"})")
        << label;
  }
  EXPECT_FALSE(rig.world.store().HasKey("k"));
  EXPECT_EQ(rig.driver.frameTime(), engine::Driver::kDefaultFrameTime);
}

// One rule for whole numbers in every command: 3.0 is 3, 3.5 is refused.
TEST(DriverProtocol, WholeNumbersWrittenWithAZeroFractionCountEverywhere) {
  // A zero fraction is accepted and converted: 2.0 runs two frames and 7.0 is stored as the
  // integer 7. The value 7.5 is refused rather than rounded.
  DriverRig rig;
  std::vector<json> replies = rig.Send({
      R"({"cmd":"frames","n":2.0})",
      R"({"cmd":"store_set","key":"k","int":7.0})",
      R"({"cmd":"store_set","key":"k2","int":7.5})",
  });
  ASSERT_EQ(replies.size(), 3u);
  EXPECT_EQ(replies[0]["frames"], 2);
  EXPECT_EQ(replies[1]["ok"], true) << replies[1];
  EXPECT_EQ(rig.world.store().GetInt("k", 0), 7);
  EXPECT_EQ(replies[2]["ok"], false);
  EXPECT_NE(replies[2].value("error", "").find("\"int\" must be a whole number, found 7.5"), std::string::npos)
      << replies[2];
}

TEST(DriverProtocol, AnswersEveryLineInOrderAndGoesOnAfterAFailure) {
  DriverRig rig;
  std::vector<std::string> replies = rig.SendRaw({
      "{\"cmd\":\"frames\",\"n\":2,\"id\":\"a\"}",
      "garbage",
      "",  // blank lines are skipped without a reply
      "{\"cmd\":\"dance\",\"id\":7}",
      "  {\"cmd\":\"frames\"}\r",
  });
  // Five lines give four replies because the blank one is skipped, so from there on reply indexes
  // are one behind the line indexes.
  ASSERT_EQ(replies.size(), 4u);
  EXPECT_EQ(replies[0], "{\"ok\":true,\"frameCount\":2,\"frames\":2,\"id\":\"a\"}");
  // rfind with position 0 matches only at the start of the string, so this is a prefix test.
  EXPECT_EQ(replies[1].rfind("{\"ok\":false,\"error\":\"malformed JSON", 0), 0u) << replies[1];
  // The id comes back on a failed command too, and keeps its type: the number 7 is not turned into
  // a string.
  EXPECT_EQ(json::parse(replies[2])["id"], 7);
  EXPECT_EQ(json::parse(replies[3])["frames"], 1);
  // Two frames from the first command and one from the last, where "n" is left out and counts as
  // 1. The refused lines add none.
  EXPECT_EQ(rig.probe->updates, 3);
  EXPECT_EQ(rig.exitCode, 0);
}

// The probe's count and the world's frame count are both checked, so neither an update nor a frame
// may slip in while state is being read or a setting changed.
TEST(DriverProtocol, CommandsThatRunNoFramesRunNone) {
  DriverRig rig;
  std::vector<json> replies = rig.Send({
      "{\"cmd\":\"get\",\"path\":\"Canvas/Other\"}",
      "{\"cmd\":\"find\",\"name\":\"btn_Spin\"}",
      "{\"cmd\":\"tree\"}",
      "{\"cmd\":\"store_set\",\"key\":\"k\",\"int\":1}",
      "{\"cmd\":\"set_dt\",\"seconds\":0.5}",
      "{\"cmd\":\"log\"}",
      "{\"cmd\":\"urls\"}",
      "{\"cmd\":\"sounds\"}",
  });
  for (const json& r : replies) EXPECT_EQ(r["ok"], true) << r;
  EXPECT_EQ(rig.probe->updates, 0);
  EXPECT_EQ(rig.world.time().frameCount(), 0);
}

TEST(DriverProtocol, RegisteredCommandsAnswerOrRefuse) {
  DriverRig rig;
  // The handler returns "ok" as false on purpose; the driver's own value must win in the reply.
  rig.driver.Register("echo", [](const json& c) { return json{{"said", c.at("text")}, {"ok", false}}; });
  // The return type is spelled out because a lambda that only throws would be deduced as returning
  // void.
  rig.driver.Register("refuse", [](const json&) -> json { throw engine::DriverError("refused: no reason"); });
  rig.driver.Register("broken", [](const json&) -> json { throw std::logic_error("something broke"); });
  // A null result adds no field to the reply, while a result that is not an object, such as 42, is
  // placed under "value".
  rig.driver.Register("nothing", [](const json&) { return json(); });
  rig.driver.Register("number", [](const json&) { return json(42); });

  std::vector<json> replies = rig.Send({
      "{\"cmd\":\"echo\",\"text\":\"hi\"}",
      "{\"cmd\":\"echo\"}",  // the handler's own failed read of a field
      "{\"cmd\":\"refuse\"}",
      "{\"cmd\":\"broken\"}",
      "{\"cmd\":\"nothing\"}",
      "{\"cmd\":\"number\"}",
  });
  // Ends the test if a reply is missing, before the indexed reads below.
  ASSERT_EQ(replies.size(), 6u);
  EXPECT_EQ(replies[0], (json{{"ok", true}, {"said", "hi"}}));  // a handler cannot turn ok off
  EXPECT_EQ(replies[1]["ok"], false);
  // The handler's exception text becomes the error as it stands, both for a DriverError and for a
  // standard exception.
  EXPECT_EQ(replies[2], (json{{"ok", false}, {"error", "refused: no reason"}}));
  EXPECT_EQ(replies[3], (json{{"ok", false}, {"error", "something broke"}}));
  EXPECT_EQ(replies[4], (json{{"ok", true}}));
  EXPECT_EQ(replies[5], (json{{"ok", true}, {"value", 42}}));
}

// "help" lists every command in the order registered, each with its forms and
// meaning; a handler replaced later keeps its command's usage.
TEST(DriverProtocol, HelpListsEveryRegisteredCommandWithItsUsage) {
  DriverRig rig;
  // Registers usage along with the handler: first the list of forms, then the meaning.
  rig.driver.Register("echo", {{R"({"cmd":"echo","text":T})"}, "answers the text"}, [](const json& c) {
    return json{{"said", c.at("text")}};
  });
  rig.driver.Register("bare", [](const json&) { return json(); });
  // Replaces the handler without giving any usage. The forms and meaning from the first
  // registration must stay, and so must the command's place in the list.
  rig.driver.Register("echo", [](const json&) { return json{{"said", "replaced"}}; });

  const json help = rig.Send({R"({"cmd":"help"})"}).at(0);
  ASSERT_EQ(help["ok"], true) << help;
  std::vector<std::string> names;
  for (const json& command : help["commands"]) {
    names.push_back(command["name"]);
    EXPECT_FALSE(command["forms"].empty()) << command;
    EXPECT_NE(command["forms"][0].get<std::string>().find("\"cmd\":\"" + names.back() + "\""), std::string::npos)
        << "each form is written with its own name: " << command;
  }
  // The engine's commands first, as registered, then the two added here.
  ASSERT_GE(names.size(), 3u);
  EXPECT_EQ(names.front(), "frames");
  // Echo still comes before bare although its handler was registered again after bare.
  EXPECT_EQ(std::vector<std::string>(names.end() - 2, names.end()), (std::vector<std::string>{"echo", "bare"}));
  for (const char* engine : {"wait", "until", "tree", "get", "tap", "drag", "store_set", "log", "help", "quit"})
    EXPECT_NE(std::find(names.begin(), names.end(), engine), names.end()) << engine;
  // Bare was registered without usage, so it has no meaning to check; its form is made up from the
  // command name alone.
  for (const json& command : help["commands"])
    if (command["name"] != "bare") {
      EXPECT_FALSE(command["meaning"].get<std::string>().empty()) << command;
    }
  const json& echo = help["commands"][names.size() - 2];
  EXPECT_EQ(echo["forms"], json::array({R"({"cmd":"echo","text":T})"}));
  EXPECT_EQ(echo["meaning"], "answers the text");
  EXPECT_EQ(help["commands"].back()["forms"], json::array({R"({"cmd":"bare"})"}));
  // Sends the command for real, to show that the new handler answers even though help still shows
  // the old usage.
  EXPECT_EQ(rig.Send({R"({"cmd":"echo","text":"x"})"}).at(0)["said"], "replaced");

  // The text table: one line per form, meanings wrapped in their column.
  const std::string table = rig.driver.HelpTable();
  EXPECT_NE(table.find("\n  {\"cmd\":\"echo\",\"text\":T}"), std::string::npos) << table;
  EXPECT_NE(table.find("  answers the text\n"), std::string::npos) << table;
  std::istringstream lines(table);
  // The width limit of 100 applies to lines without a command form. Lines that carry a form are
  // left out, as a form takes one line whatever its length.
  for (std::string line; std::getline(lines, line);)
    if (line.find("{\"cmd\"") == std::string::npos) {
      EXPECT_LE(line.size(), 100u) << line;
    }
}

TEST(DriverProtocol, AWriteWhoseFlushFailedSaysItIsNotPersisted) {
  DriverRig rig;
  // A layer operation as the call command reaches one: it writes and flushes on its own.
  rig.driver.Register("add_gold", [&rig](const json&) {
    rig.world.store().SetInt("TD_Gold", rig.world.store().GetInt("TD_Gold") + 5);
    rig.world.store().Flush();
    return json{{"result", nullptr}};
  });
  rig.driver.Register("count", [](const json&) { return json(7); });
  // From here on flushes fail, yet written values stay readable in the store.
  Store(rig).SetFlushesFail(true);
  std::vector<json> replies = rig.Send({
      R"({"cmd":"add_gold"})",
      R"({"cmd":"count"})",
      R"({"cmd":"store_set","key":"K","int":1})",
  });
  ASSERT_EQ(replies.size(), 3u);
  // The handler's own result is kept and the command still succeeds; the driver adds "persisted"
  // as false because a flush failed while the command ran.
  EXPECT_EQ(replies[0], (json{{"ok", true}, {"result", nullptr}, {"persisted", false}}));
  EXPECT_EQ(replies[1], (json{{"ok", true}, {"value", 7}})) << "a command that flushed nothing says nothing";
  EXPECT_EQ(replies[2]["ok"], false) << "store_set still refuses when its own flush fails";

  Store(rig).SetFlushesFail(false);
  EXPECT_EQ(rig.Send({R"({"cmd":"add_gold"})"})[0], (json{{"ok", true}, {"result", nullptr}}));
  // The first add_gold left 5 in the store without reaching the flushed copy. The second adds 5 to
  // it, so the flush that succeeds writes 10.
  EXPECT_EQ(Store(rig).flushed().at("TD_Gold"), engine::SettingsStore::Value(10)) << "the pending write went out";
}

TEST(DriverProtocol, QuitFlushesAndStopsReading) {
  DriverRig rig;
  std::vector<json> replies = rig.Send({
      "{\"cmd\":\"frames\"}",
      "{\"cmd\":\"quit\"}",
      "{\"cmd\":\"frames\"}",
  });
  // The third line gets no reply and its frame is not run, since nothing is read after quit.
  ASSERT_EQ(replies.size(), 2u);
  EXPECT_EQ(replies[1], (json{{"ok", true}}));
  EXPECT_EQ(rig.exitCode, 0);
  EXPECT_EQ(rig.probe->updates, 1);
  // Exactly one flush: leaving Run after quit does not add a second one.
  EXPECT_EQ(Store(rig).flushCount(), 1);
}

TEST(DriverProtocol, EndOfInputFlushesPendingWrites) {
  DriverRig rig;
  {
    // The scope covers the write alone and is closed before the driver runs.
    auto scope = rig.world.Enter();
    rig.world.store().SetInt("Gold", 5);
  }
  // Makes sure a write is pending, otherwise the last check would pass without any flush.
  ASSERT_TRUE(Store(rig).hasPendingWrites());
  // No lines at all, so Run meets the end of input at once and has nothing to answer.
  EXPECT_TRUE(rig.Send({}).empty());
  EXPECT_EQ(rig.exitCode, 0);
  EXPECT_FALSE(Store(rig).hasPendingWrites());
}

TEST(DriverProtocol, CommandsRunInsideTheWorld) {
  DriverRig rig;
  // LogWarning names no world and the test opens no scope, so the message reaches this world's log
  // only if the driver enters the world around the handler.
  rig.driver.Register("say", [](const json&) {
    engine::Debug::LogWarning("said inside");
    return json::object();
  });
  rig.Send({"{\"cmd\":\"say\"}"});
  EXPECT_TRUE(rig.world.log().Contains(engine::Log::Level::Warning, "said inside"));
}

using DriverProtocolDeathTest = ::testing::Test;

TEST_F(DriverProtocolDeathTest, CrashEndsTheProcessAtOnceWithCodeThree) {
  // In this style the child process runs the test binary again from the start instead of
  // continuing from a fork, which avoids trouble with threads that are already running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The statement runs in the child process. If the crash command returned, either quit or the
  // exit below would end the child with code 0, and the expected code would not match.
  EXPECT_EXIT(
      {
        DriverRig rig;
        rig.Send({"{\"cmd\":\"crash\"}", "{\"cmd\":\"quit\"}"});
        std::exit(0);  // not reached
      },
      ::testing::ExitedWithCode(engine::Driver::kCrashExitCode), "");
}

// A recording hears each command line before it runs, with the frames run so
// far; blank lines and lines too long to read are not commands and are not heard.
TEST(DriverProtocol, TheLineWatcherHearsEveryCommandBeforeItRuns) {
  DriverRig rig;
  std::vector<std::pair<std::string, int64_t>> heard;
  // Copies the line into a string, because a string_view does not own its text, and pairs it with
  // the frame count at that moment.
  rig.driver.SetLineWatcher(
      [&](std::string_view line) { heard.emplace_back(std::string(line), rig.world.time().frameCount()); });
  rig.Send({R"({"cmd":"frames","n":3})", "", "   ", std::string(engine::Driver::kMaxLineBytes + 1, 'x'), "not json",
            R"({"cmd":"frames","n":2})"});
  // The first command is heard at frame 0, before its three frames run. The malformed line is
  // heard at 3 and runs no frames, so the last command is heard at 3 as well. The line one byte
  // over the limit is absent.
  EXPECT_EQ(heard, (std::vector<std::pair<std::string, int64_t>>{
                       {R"({"cmd":"frames","n":3})", 0}, {"not json", 3}, {R"({"cmd":"frames","n":2})", 3}}));
}

// A replay feeds lines itself and stops the driver in the middle of a command:
// no frame runs after the stop, and Run ends before the next line.
TEST(DriverProtocol, ExecuteAnswersAsRunDoesAndStopEndsTheFrames) {
  DriverRig rig;
  // Execute returns the reply as a string without going through the streams, and a blank line
  // gives an empty reply.
  EXPECT_EQ(rig.driver.Execute(R"({"cmd":"frames","n":2,"id":7})"), R"({"ok":true,"frameCount":2,"frames":2,"id":7})");
  EXPECT_EQ(rig.driver.Execute("  "), "");
  // Two frames have already run, so update 5 is the third of the ten frames requested next.
  rig.probe->at.push_back({5, [&] { rig.driver.Stop(); }});
  std::vector<json> replies = rig.Send({R"({"cmd":"frames","n":10})", R"({"cmd":"frames","n":10})"});
  // The interrupted command is still answered, while the second one is left unread.
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(rig.world.time().frameCount(), 5);
  EXPECT_TRUE(rig.driver.stopped());
  // Stopping and ending are separate states. Execute still takes commands after a stop, and it is
  // quit that marks the driver as ended.
  EXPECT_FALSE(rig.driver.ended());
  rig.driver.Execute(R"({"cmd":"quit"})");
  EXPECT_TRUE(rig.driver.ended());
}

}  // namespace
}  // namespace drivertest
