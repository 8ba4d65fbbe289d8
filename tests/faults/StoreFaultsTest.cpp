#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "support/DriverProcess.h"
#include "support/PerTestDir.h"

using nlohmann::json;

namespace {

constexpr uid_t kNobody = 65534;
constexpr const char* kNotSavedTip = "Your progress can't be saved on this device right now.";

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The binary on one data folder, under the driver; what it logs goes to a file.
class StoreFaultsTest : public ::testing::Test {
 public:
  void SetUp() override {
    root_ = PerTestDir("tandory-faults");
    dataDir_ = root_ / "data";
    std::filesystem::create_directories(dataDir_);
  }
  void TearDown() override { chmod(dataDir_.c_str(), 0755); }

  std::filesystem::path database() const { return dataDir_ / "settings.sqlite3"; }
  std::filesystem::path logFile() const { return root_ / "stderr.txt"; }

  DriverProcess::Options Play(std::optional<uid_t> user = std::nullopt) const {
    return {{"play", "--headless", "--driver", "--data-dir", dataDir_.string(), "--clock", "2026-03-01T10:00:00",
             "--seed", "1", "--switch-port", "9"},
            logFile().string(),
            user};
  }

  // A first run that saves 500 gold and quits cleanly.
  void SaveGold() {
    DriverProcess game(Play());
    ASSERT_TRUE(game.started());
    ASSERT_EQ(game.Send(R"({"cmd":"save","property":"Gold","set":500})")["ok"], true);
    ASSERT_EQ(game.Send(R"({"cmd":"quit"})")["ok"], true);
    ASSERT_EQ(game.Wait(), 0);
  }

  json Gold(DriverProcess& game) { return game.Send(R"({"cmd":"save","property":"Gold"})")["value"]; }

  std::vector<std::filesystem::path> Aside(const std::string& prefix) const {
    std::vector<std::filesystem::path> out;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir_))
      if (entry.path().filename().string().rfind(prefix, 0) == 0) out.push_back(entry.path());
    return out;
  }

  std::filesystem::path root_;
  std::filesystem::path dataDir_;
};

// Each case spoils the data folder in its own way after 500 gold were saved (or
// instead). The game always starts; a write it cannot keep is answered with
// persisted:false and quit exits 1, and what was on disk never reads as 0.
TEST_F(StoreFaultsTest, ADataFolderThatCannotKeepWritesSaysSoAndLosesNothingStored) {
  struct Case {
    const char* name;
    bool savedFirst;
    std::function<void(StoreFaultsTest&)> spoil;
    bool asNobody;       // file modes only hold for a user other than root
    json goldRead;       // what the spoiled launch reads
    bool persisted;      // whether its writes are kept
    const char* logged;  // a part of the store's line
    json goldAfter;      // what a launch on the mended folder reads
  };
  const std::vector<Case> cases = {
      {"a read-only data folder", true, [](StoreFaultsTest& t) { chmod(t.dataDir_.c_str(), 0555); }, true, 500, false,
       "its settings were read", 500},
      {"the database held by another process", true, nullptr, false, 500, false, "database is locked", 500},
      {"a stray journal full of garbage", true,
       [](StoreFaultsTest& t) {
         std::ofstream(t.dataDir_ / "settings.sqlite3-journal", std::ios::binary) << std::string(3000, '\x77');
       },
       false, 500, true, "does not belong to the database", 600},
      {"a stray journal in a read-only data folder", true,
       [](StoreFaultsTest& t) {
         std::ofstream(t.dataDir_ / "settings.sqlite3-journal", std::ios::binary) << std::string(3000, '\x77');
         chmod(t.dataDir_.c_str(), 0555);
       },
       true, 500, false, "could not be moved aside", 500},
      {"a pipe at the database's path", false,
       [](StoreFaultsTest& t) { ASSERT_EQ(mkfifo(t.database().c_str(), 0600), 0); }, false, 0, false,
       "not a regular file", nullptr},
      {"a zero-length database file", false, [](StoreFaultsTest& t) { std::ofstream(t.database()); }, false, 0, true,
       "the file is empty", 600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    if (c.savedFirst) SaveGold();
    sqlite3* holder = nullptr;
    if (!c.spoil) {
      // An exclusive lock held for the whole run: nobody else reads or writes the file.
      ASSERT_EQ(sqlite3_open(database().c_str(), &holder), SQLITE_OK);
      ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
                SQLITE_OK);
    } else {
      c.spoil(*this);
    }
    const bool dropUser = c.asNobody && geteuid() == 0;
    {
      DriverProcess game(Play(dropUser ? std::optional<uid_t>(kNobody) : std::nullopt));
      ASSERT_TRUE(game.started());
      EXPECT_EQ(Gold(game), c.goldRead);
      const json set = game.Send(R"({"cmd":"save","property":"Gold","set":600})");
      EXPECT_EQ(set["ok"], true) << set.dump();
      EXPECT_EQ(set.contains("persisted"), !c.persisted) << set.dump();
      // The player is told in the tips toast when nothing can be saved.
      game.Send(R"({"cmd":"frames","n":3})");
      const json tip = game.Send(R"({"cmd":"get","name":"text_content","under":"TD_PopPanel_Tips"})");
      EXPECT_EQ(tip["text"] == kNotSavedTip, !c.persisted) << tip.dump();
      const json quit = game.Send(R"({"cmd":"quit"})");
      EXPECT_EQ(quit["ok"], true) << quit.dump();
      EXPECT_EQ(game.Wait(), c.persisted ? 0 : 1);
    }
    const std::string log = ReadText(logFile());
    EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    if (holder) sqlite3_close(holder);

    chmod(dataDir_.c_str(), 0755);
    if (c.goldAfter.is_null()) continue;
    DriverProcess again(Play());
    ASSERT_TRUE(again.started());
    EXPECT_EQ(Gold(again), c.goldAfter) << "what the folder keeps after the run";
    EXPECT_EQ(again.Send(R"({"cmd":"quit"})")["ok"], true);
    EXPECT_EQ(again.Wait(), 0);
  }
}

TEST_F(StoreFaultsTest, AStrayJournalOrAnEmptyFileIsKeptAsideNotDeleted) {
  SaveGold();
  std::ofstream(dataDir_ / "settings.sqlite3-journal", std::ios::binary) << std::string(3000, '\x77');
  {
    DriverProcess game(Play());
    ASSERT_TRUE(game.started());
    EXPECT_EQ(Gold(game), 500);
    EXPECT_EQ(game.Send(R"({"cmd":"quit"})")["ok"], true);
    EXPECT_EQ(game.Wait(), 0);
  }
  ASSERT_EQ(Aside("settings.sqlite3-journal.corrupt-").size(), 1u);
  EXPECT_EQ(ReadText(Aside("settings.sqlite3-journal.corrupt-")[0]), std::string(3000, '\x77'));
  EXPECT_FALSE(std::filesystem::exists(dataDir_ / "settings.sqlite3-journal"));
}

// Two instances on one folder would each write over the other's changes: the
// second is refused before it starts, with one line naming the folder.
TEST_F(StoreFaultsTest, ASecondInstanceOnTheSameDataFolderIsRefused) {
  DriverProcess first(Play());
  ASSERT_TRUE(first.started());
  ASSERT_EQ(first.Send(R"({"cmd":"call","op":"Add_Save_Gold","args":[3000]})")["ok"], true);

  const std::string dir = dataDir_.string();
  const std::vector<std::vector<std::string>> launches = {
      {"play", "--headless", "--driver", "--data-dir", dir},
      {"play", "--headless", "--data-dir", dir},
      {"screenshot", "--out", (root_ / "shots").string(), "--data-dir", dir},
  };
  for (const auto& args : launches) {
    SCOPED_TRACE(args[0] + " " + args[1]);
    DriverProcess second({args, logFile().string(), std::nullopt});
    ASSERT_TRUE(second.started());
    EXPECT_EQ(second.Wait(), 2);
    const std::string log = ReadText(logFile());
    EXPECT_EQ(log, "tandory: the data folder " + dir +
                       " is in use by another running tandory; one instance runs per data folder\n");
  }
  EXPECT_EQ(first.Send(R"({"cmd":"save","property":"Gold"})")["value"], 3000) << "the first goes on";
  EXPECT_EQ(first.Send(R"({"cmd":"quit"})")["ok"], true);
  EXPECT_EQ(first.Wait(), 0);

  DriverProcess next(Play());
  ASSERT_TRUE(next.started());
  EXPECT_EQ(next.Send(R"({"cmd":"call","op":"Add_Save_Gold","args":[3000]})")["ok"], true)
      << "the folder is free once the first has ended";
  EXPECT_EQ(next.Send(R"({"cmd":"save","property":"Gold"})")["value"], 6000) << "no update was lost";
  EXPECT_EQ(next.Send(R"({"cmd":"quit"})")["ok"], true);
  EXPECT_EQ(next.Wait(), 0);
}

}  // namespace
