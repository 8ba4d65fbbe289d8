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

// A link at the lock's path (to a device, or to nowhere) locks nothing: the first
// launch replaces it with a lock file, saying so in one line, and a second
// launch is refused as on any held folder.
TEST_F(StoreFaultsTest, ASecondInstanceIsRefusedWhateverLinkLiesAtTheLockPath) {
  const std::filesystem::path lock = dataDir_ / "settings.lock";
  for (const std::filesystem::path& target :
       {std::filesystem::path("/dev/null"), std::filesystem::path("/dev/zero"), root_ / "nowhere"}) {
    SCOPED_TRACE(target.string());
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    std::filesystem::create_symlink(target, lock);
    DriverProcess first(Play());
    ASSERT_TRUE(first.started());
    ASSERT_EQ(first.Send(R"({"cmd":"call","op":"Add_Save_Gold","args":[100]})")["ok"], true);
    EXPECT_EQ(ReadText(logFile()).find("tandory: " + lock.string() + " was a symbolic link to " + target.string() +
                                       ", not a lock file; kept it as "),
              0u)
        << ReadText(logFile());
    DriverProcess second({{"play", "--headless", "--driver", "--data-dir", dataDir_.string()},
                          (root_ / "second.txt").string(),
                          std::nullopt});
    ASSERT_TRUE(second.started());
    EXPECT_EQ(second.Wait(), 2);
    EXPECT_NE(ReadText(root_ / "second.txt").find("is in use by another running tandory"), std::string::npos);
    EXPECT_EQ(first.Send(R"({"cmd":"quit"})")["ok"], true);
    EXPECT_EQ(first.Wait(), 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(lock)));
  }
  EXPECT_FALSE(std::filesystem::exists(root_ / "nowhere")) << "a link's target is never made";
}

// Rows the settings store cannot decode read as unset, each with one line that
// names the key and the stored value, and stay on disk as they were until the
// player's own write of that key replaces them; a read's default never does.
TEST_F(StoreFaultsTest, RowsTheStoreCannotDecodeAreNamedAndKeptUntilTheirKeyIsWritten) {
  SaveGold();
  const struct {
    const char* key;
    const char* value;  // SQL
    const char* named;  // in the line of the first read
  } rows[] = {
      {"TD_Gold", "4294967296", "integer 4294967296 of type int"},
      {"TD_WheelTicket", "'abc'", "text \"abc\" of type int"},
      {"TD_ScratchToken", "NULL", "NULL of type int"},
      {"TD_SlotsTotalPlayTimes", "x'0102'", "a blob of 2 bytes of type int"},
  };
  auto exec = [this](const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(database().c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
  };
  // The rows as stored: quote() shows their storage class, so a rewrite of the same number shows too.
  auto stored = [this](const std::string& key) {
    sqlite3* db = nullptr;
    std::string out = "(missing)";
    if (sqlite3_open(database().c_str(), &db) != SQLITE_OK) return out;
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT quote(value) FROM settings WHERE key = ?1", -1, &select, nullptr);
    sqlite3_bind_text(select, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(select) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    sqlite3_finalize(select);
    sqlite3_close(db);
    return out;
  };
  for (const auto& row : rows)
    exec(std::string("INSERT OR REPLACE INTO settings (key, type, value) VALUES ('") + row.key + "', 0, " + row.value +
         ")");
  std::vector<std::string> before;
  for (const auto& row : rows) before.push_back(stored(row.key));
  {
    DriverProcess game(Play());
    ASSERT_TRUE(game.started());
    EXPECT_EQ(Gold(game), 0);
    EXPECT_EQ(game.Send(R"({"cmd":"save","property":"WheelTickets"})")["value"], 15);
    EXPECT_EQ(game.Send(R"({"cmd":"save","property":"ScratchTickets"})")["value"], 20);
    EXPECT_EQ(game.Send(R"({"cmd":"save","property":"SlotsTotalPlayTimes"})")["value"], 0);
    const json entry = game.Send(R"({"cmd":"store_get","key":"TD_Gold"})");
    EXPECT_EQ(entry["unreadable"], "integer 4294967296 of type int") << entry.dump();
    // The menu and the games read these keys too, frame after frame.
    game.Send(R"({"cmd":"frames","n":30})");
    game.Send(R"({"cmd":"call","op":"ShowGamePanel","args":["WheelPanel"]})");
    game.Send(R"({"cmd":"frames","n":30})");
    EXPECT_EQ(game.Send(R"({"cmd":"quit"})")["ok"], true);
    EXPECT_EQ(game.Wait(), 0);
  }
  const std::string log = ReadText(logFile());
  for (const auto& row : rows) {
    const std::string line = std::string("Read ") + row.key + " Error : stored value " + row.named +
                             " cannot be read, read as unset; it stays as stored until the key is written.";
    size_t count = 0;
    for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++count;
    EXPECT_EQ(count, 1u) << line << "\n" << log;
  }
  for (size_t i = 0; i < std::size(rows); ++i) EXPECT_EQ(stored(rows[i].key), before[i]) << rows[i].key;

  DriverProcess game(Play());
  ASSERT_TRUE(game.started());
  EXPECT_EQ(game.Send(R"({"cmd":"call","op":"Add_Save_Gold","args":[5]})")["ok"], true);
  EXPECT_EQ(game.Send(R"({"cmd":"quit"})")["ok"], true);
  EXPECT_EQ(game.Wait(), 0);
  EXPECT_EQ(stored("TD_Gold"), "5") << "the player's write replaces the row";
  EXPECT_EQ(stored("TD_WheelTicket"), before[1]);
}

}  // namespace
