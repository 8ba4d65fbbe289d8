#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/FileWatcher.h"
#include "support/PerTestDir.h"

namespace {

using engine::FileWatcher;
using Event = FileWatcher::Event;

const char* NameOf(Event e) {
  switch (e) {
    case Event::None:
      return "None";
    case Event::Changed:
      return "Changed";
    case Event::Gone:
      return "Gone";
  }
  return "?";
}

class FileWatcherTest : public ::testing::Test {
 public:
  // Each write has a size of its own, so a change shows even where the file
  // system's clock is coarser than the test's steps.
  void Write(const std::string& text) { std::ofstream(file_, std::ios::binary | std::ios::trunc) << text; }
  void Append(const std::string& text) { std::ofstream(file_, std::ios::binary | std::ios::app) << text; }
  void Remove() { std::filesystem::remove(file_); }

  std::filesystem::path dir_ = PerTestDir("tandory-watch");
  std::filesystem::path file_ = dir_ / "watched.json";
};

// Each case is a run of steps: something done to the file (or nothing), then
// one look and the event it must tell.
TEST_F(FileWatcherTest, TellsEachSettledChangeOnce) {
  struct Step {
    std::function<void(FileWatcherTest&)> act;
    Event expected;
  };
  auto nothing = [](FileWatcherTest&) {};
  auto write = [](std::string text) { return [text](FileWatcherTest& t) { t.Write(text); }; };
  auto append = [](std::string text) { return [text](FileWatcherTest& t) { t.Append(text); }; };
  auto remove = [](FileWatcherTest& t) { t.Remove(); };
  const struct {
    const char* name;
    bool startsWithFile;
    std::vector<Step> steps;
  } cases[] = {
      {"an untouched file tells nothing", true, {{nothing, Event::None}, {nothing, Event::None}}},
      {"a change is told once it has settled, and once only",
       true,
       {{write("{\"a\":12}"), Event::None}, {nothing, Event::Changed}, {nothing, Event::None}}},
      {"a file still being written waits for its writer",
       true,
       {{write("{\"a\""), Event::None},
        {append(":1"), Event::None},
        {append("23}"), Event::None},
        {nothing, Event::Changed},
        {nothing, Event::None}}},
      {"a file that goes is told gone once; its return is a change",
       true,
       {{remove, Event::None},
        {nothing, Event::Gone},
        {nothing, Event::None},
        {write("{\"b\":2}"), Event::None},
        {nothing, Event::Changed}}},
      {"a file replaced by delete and write between two looks is a change, never gone",
       true,
       {{remove, Event::None}, {write("{}"), Event::None}, {nothing, Event::Changed}}},
      {"a file that was not there when watching began is a change when it comes",
       false,
       {{nothing, Event::None}, {write("{}"), Event::None}, {nothing, Event::Changed}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Remove();
    // The file at the start is the same one (content and time) in every case that has one.
    if (c.startsWithFile) {
      Write("{}");
      std::filesystem::last_write_time(file_, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    }
    FileWatcher watcher(file_, 1);
    for (size_t i = 0; i < c.steps.size(); ++i) {
      c.steps[i].act(*this);
      const Event told = watcher.Look();
      EXPECT_EQ(told, c.steps[i].expected)
          << "step " << i << ": told " << NameOf(told) << ", expected " << NameOf(c.steps[i].expected);
    }
  }
}

TEST_F(FileWatcherTest, LooksOnlyEveryFramesPerLookFrames) {
  Write("{}");
  FileWatcher watcher(file_, 3);
  Write("{\"changed\":true}");
  // The first look (frame 3) sees the change, the second (frame 6) finds it settled.
  std::vector<Event> told;
  for (int frame = 1; frame <= 9; ++frame) told.push_back(watcher.OnFrame());
  const std::vector<Event> expected{Event::None,    Event::None, Event::None, Event::None, Event::None,
                                    Event::Changed, Event::None, Event::None, Event::None};
  EXPECT_EQ(told, expected);
}

}  // namespace
