/*
 * Sends JSON command lines to a driver and compares the JSON replies, for commands on the settings
 * store, the clock, the log, opened URLs and played sounds. Each test builds its own rig, and the
 * command tables of the store and clock tests build one for every case, so nothing carries over
 * between them. Where a reply alone is not proof, a test also looks at the rig's world: what the
 * store has flushed, or what time its clock shows. The log, URL and sound tests go the other way,
 * acting on the world inside an Enter() scope first and then asking the driver what happened.
 */
#include <gtest/gtest.h>

#include "DriverRig.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/driver/DriverError.h"
#include "engine/platform/Debug.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/time/DateTime.h"
#include "engine/time/FakeClock.h"

namespace drivertest {
namespace {

// The fragment in `set` is spliced into the command as it stands, so its key names the type:
// `"int":7` gives {"cmd":"store_set","key":"K","int":7}. `type` and `value` are what the reply
// must hold.
struct StoreCase {
  const char* set;  // the value field of store_set
  json type;
  json value;
};

TEST(StoreCommands, WriteFlushReadAndDeleteEachType) {
  const StoreCase cases[] = {
      {R"("int":7)", "int", 7},
      {R"("int":-2147483648)", "int", -2147483648LL},
      {R"("float":0.1)", "float", 0.1},  // as written, not as the float widened
      {R"("string":"héllo")", "string", "héllo"},
      {R"("string":"")", "string", ""},
  };
  for (const StoreCase& c : cases) {
    DriverRig rig;
    // The cast to a reference throws if the world has another kind of store, so the test fails
    // here instead of going on without a flushed() to look at.
    auto& store = dynamic_cast<engine::MemorySettingsStore&>(rig.world.store());
    json set = rig.One(std::string(R"({"cmd":"store_set","key":"K",)") + c.set + "}");
    EXPECT_EQ(set, (json{{"ok", true}, {"type", c.type}, {"value", c.value}})) << c.set;
    EXPECT_EQ(store.flushed().count("K"), 1u) << c.set << ": the write is flushed";
    // The read must give the whole reply of the write again, so both commands answer in one shape.
    EXPECT_EQ(rig.One(R"({"cmd":"store_get","key":"K"})"), set) << c.set;

    EXPECT_EQ(rig.One(R"({"cmd":"store_delete","key":"K"})")["existed"], true) << c.set;
    EXPECT_EQ(store.flushed().count("K"), 0u) << c.set << ": the delete is flushed";
    // An absent key is no error: the reply is ok with a null type and value. That keeps it apart
    // from the stored empty string above, which reads back as type "string" and value "".
    EXPECT_EQ(rig.One(R"({"cmd":"store_get","key":"K"})"), (json{{"ok", true}, {"type", nullptr}, {"value", nullptr}}));
  }
}

// A reply acknowledges what its command wrote, also a write that its code
// leaves for a later flush: that write is durable when the reply is read.
TEST(StoreCommands, AWriteLeftPendingByACommandIsFlushedBeforeItsReply) {
  DriverRig rig;
  auto& store = dynamic_cast<engine::MemorySettingsStore&>(rig.world.store());
  rig.driver.Register("write_later", [&](const json&) {
    // Adding one makes each run change the value, so the last run below, whose flush fails, is not
    // a repeat of a value already flushed.
    store.SetInt("K", store.GetInt("K") + 1);
    return json::object();
  });
  // The return type has to be spelled out: the body has no return statement, so it would be
  // deduced as void.
  rig.driver.Register("write_then_refuse", [&](const json&) -> json {
    store.SetInt("R", 6);
    throw engine::DriverError("refused");
  });
  EXPECT_EQ(json::parse(rig.driver.Execute(R"({"cmd":"write_later"})")), (json{{"ok", true}}));
  EXPECT_EQ(store.flushed().count("K"), 1u);
  EXPECT_EQ(json::parse(rig.driver.Execute(R"({"cmd":"write_then_refuse"})"))["ok"], false);
  EXPECT_EQ(store.flushed().count("R"), 1u) << "a refused command's frames may have written too";

  // Counted after the two writing commands, so that only a flush caused by the read can change it.
  const int flushes = store.flushCount();
  rig.driver.Execute(R"({"cmd":"store_get","key":"K"})");
  EXPECT_EQ(store.flushCount(), flushes) << "a command that wrote nothing flushes nothing";

  // A failed flush does not turn the command into a failure: the reply stays ok and gains
  // "persisted": false, which the earlier replies, compared whole, do not have.
  store.SetFlushesFail(true);
  EXPECT_EQ(json::parse(rig.driver.Execute(R"({"cmd":"write_later"})")), (json{{"ok", true}, {"persisted", false}}));
}

TEST(StoreCommands, EntriesListEveryKeyWithItsTypeAndValue) {
  DriverRig rig;
  rig.Send({R"({"cmd":"store_set","key":"B","string":"x"})", R"({"cmd":"store_set","key":"A","int":5})"});
  EXPECT_EQ(rig.One(R"({"cmd":"store_entries"})"),
            (json{{"ok", true},
                  {"entries", {{"A", {{"type", "int"}, {"value", 5}}}, {"B", {{"type", "string"}, {"value", "x"}}}}}}));
}

TEST(StoreCommands, WriteReplacesAValueOfAnotherType) {
  DriverRig rig;
  // The text "5" and the number 5 look alike, so the type in the reply is what tells which write
  // is left.
  rig.Send({R"({"cmd":"store_set","key":"K","string":"5"})", R"({"cmd":"store_set","key":"K","int":5})"});
  EXPECT_EQ(rig.One(R"({"cmd":"store_get","key":"K"})")["type"], "int");
}

struct ClockCase {
  const char* command;
  const char* expectedLocal;  // nullptr: refused
};

TEST(ClockCommands, MoveAFakeClockWithoutRunningFrames) {
  // The advances start from 10:00:00 on 1 March: 65 s gives 10:01:05, 86400 s the same time a day
  // later, -60 s 09:59:00. Refused are 29 February in 2026, which is no leap year, a space in
  // place of the T, a missing field, seconds given as text, and jumps as far as 1e300 s or -4e9 s,
  // the latter about 127 years back.
  const ClockCase cases[] = {
      {R"({"cmd":"clock_set","local":"2026-03-02T00:00:05"})", "2026-03-02T00:00:05"},
      {R"({"cmd":"clock_advance","seconds":65})", "2026-03-01T10:01:05"},
      {R"({"cmd":"clock_advance","seconds":86400})", "2026-03-02T10:00:00"},
      {R"({"cmd":"clock_advance","seconds":-60})", "2026-03-01T09:59:00"},
      {R"({"cmd":"clock_set","local":"2026-02-29T00:00:00"})", nullptr},
      {R"({"cmd":"clock_set","local":"2026-03-02 00:00:05"})", nullptr},
      {R"({"cmd":"clock_set"})", nullptr},
      {R"({"cmd":"clock_advance","seconds":"1"})", nullptr},
      {R"({"cmd":"clock_advance","seconds":1e300})", nullptr},
      {R"({"cmd":"clock_advance","seconds":-4e9})", nullptr},
  };
  for (const ClockCase& c : cases) {
    // A new rig and clock for each case, so that the moves do not add up.
    DriverRig rig;
    rig.world.SetClock(std::make_unique<engine::FakeClock>(*engine::DateTime::Create(2026, 3, 1, 10, 0, 0)));
    json reply = rig.One(c.command);
    if (c.expectedLocal) {
      EXPECT_EQ(reply, (json{{"ok", true}, {"local", c.expectedLocal}})) << c.command;
    } else {
      EXPECT_EQ(reply["ok"], false) << c.command;
      // A refused command must leave the clock exactly where it was.
      EXPECT_EQ(rig.world.clock().Now().FormatIso(), "2026-03-01T10:00:00") << c.command;
    }
    EXPECT_EQ(rig.probe->updates, 0) << c.command;
  }
}

TEST(ClockCommands, RefuseToMoveTheSystemClock) {
  // No SetClock here: the rig keeps the clock it starts with, and both commands refuse to move it.
  DriverRig rig;
  for (const char* line :
       {R"({"cmd":"clock_set","local":"2026-03-02T00:00:05"})", R"({"cmd":"clock_advance","seconds":5})"}) {
    json reply = rig.One(line);
    EXPECT_EQ(reply["ok"], false) << line;
    EXPECT_NE(reply["error"].get<std::string>().find("fake clock"), std::string::npos) << reply;
  }
}

TEST(LogCommands, LogReturnsTheLinesAfterTheGivenNumber) {
  DriverRig rig;
  {
    auto scope = rig.world.Enter();
    engine::Debug::Log("one");
    engine::Debug::LogWarning("two");
    engine::Debug::LogError("three");
  }
  json reply = rig.One(R"({"cmd":"log","since":1})");
  EXPECT_EQ(reply["lines"], json::parse(R"([{"n":2,"level":"warning","text":"two"},
                                            {"n":3,"level":"error","text":"three"}])"));
  EXPECT_EQ(reply["last"], 3);
  EXPECT_EQ(rig.One(R"({"cmd":"log"})")["lines"].size(), 3u);
  EXPECT_EQ(rig.One(R"({"cmd":"log","since":3})")["lines"], json::array());
}

TEST(LogCommands, UrlsListsEveryOpenedUrlInOrder) {
  DriverRig rig;
  auto scope = rig.world.Enter();
  rig.world.application().Open("https://example.com/a");
  rig.world.application().Open("file:///etc/passwd");  // refused, so not opened
  rig.world.application().Open("http://example.com/b");
  EXPECT_EQ(rig.One(R"({"cmd":"urls"})")["urls"], (json{"https://example.com/a", "http://example.com/b"}));
}

TEST(LogCommands, SoundsListsEveryPlayWithLoopAndMuteAsItsCallLeftThem) {
  DriverRig rig;
  EXPECT_EQ(rig.One(R"({"cmd":"sounds"})")["sounds"], json::array());
  engine::AudioClip spin("TD_AudioClips/spin", "spin.wav", 2.0f, 44100, 1);
  engine::AudioClip click("TD_AudioClips/click", "click.wav", 0.1f, 44100, 1);
  {
    auto scope = rig.world.Enter();
    auto& music = rig.driver.widgets().ByPath("Canvas/Row")->AddComponent<engine::AudioSource>();
    music.SetClip(&spin);
    music.Play();
    music.SetLoop(true);  // a looped play turns loop on right after the start
    auto& effect = rig.driver.widgets().ByPath("Canvas/Counter")->AddComponent<engine::AudioSource>();
    effect.SetClip(&click);
    effect.SetMute(true);
    effect.Play();
    effect.Play();
  }
  // Each Play() is an entry of its own, in call order, so the effect is listed twice, muted or
  // not. The loop flag is true although it was set after Play(), so an entry must not be fixed at
  // the moment the play starts.
  EXPECT_EQ(rig.One(R"({"cmd":"sounds"})")["sounds"], json::parse(R"([
      {"clip":"TD_AudioClips/spin","loop":true,"muted":false},
      {"clip":"TD_AudioClips/click","loop":false,"muted":true},
      {"clip":"TD_AudioClips/click","loop":false,"muted":true}])"));
}

}  // namespace
}  // namespace drivertest
