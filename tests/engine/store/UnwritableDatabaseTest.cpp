#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "StoreFixture.h"
#include "engine/store/DataFolderLock.h"

namespace {

class UnwritableDatabaseTest : public StoreFixture {
 public:
  // A database that writes ahead, holding TD_Gold, closed cleanly.
  void SaveGold(int32_t gold = 77) {
    auto store = Open();
    ASSERT_TRUE(store->persistent());
    store->SetInt("TD_Gold", gold);
    ASSERT_TRUE(store->Flush());
  }

  // Runs `check` in a child process that cannot write what root made: as root the
  // child becomes "nobody", for whom file modes hold (root writes through them).
  // The child's exit code is the number of the first check that failed, 0 when all held.
  static int AsUnprivileged(const std::function<int()>& check) {
    const pid_t pid = fork();
    if (pid == 0) {
      if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
      _exit(check());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
  }

  // The checks of a store over a database it can read but not write: what was
  // saved reads back, one line says so, and every write counts as not durable.
  int ReadsButCannotWrite() {
    log_.Clear();
    auto store = Open();
    if (store->persistent()) return 1;
    if (store->GetInt("TD_Gold") != 77) return 2;
    const auto errors = Errors();
    if (errors.size() != 1) return 3;
    if (errors[0].find("cannot write") == std::string::npos) return 4;
    if (errors[0].find("were read") == std::string::npos) return 5;
    store->SetInt("TD_Gold", 5);
    store->Flush();
    if (store->failedFlushCount() != 1) return 6;
    if (store->GetInt("TD_Gold") != 5) return 7;  // the run goes on with its own changes
    return 0;
  }

  sqlite3* held_ = nullptr;  // a connection that keeps its write-ahead log in place
};

TEST_F(UnwritableDatabaseTest, AStoredDatabaseThatCannotBeWrittenIsStillRead) {
  struct Case {
    const char* name;
    int32_t savedGold;
    std::function<void(UnwritableDatabaseTest&)> prepare;
  };
  const std::vector<Case> cases = {
      {"a read-only folder, the database closed cleanly", 77,
       [](UnwritableDatabaseTest& t) { chmod(t.dir_.c_str(), 0555); }},
      {"a read-only folder, the last write only in a write-ahead log left by a killed run", 70,
       [](UnwritableDatabaseTest& t) {
         // An open connection keeps its log and shared index beside the database.
         sqlite3* db = nullptr;
         sqlite3_open(t.file().c_str(), &db);
         sqlite3_exec(db, "UPDATE settings SET value = 77 WHERE key = 'TD_Gold'", nullptr, nullptr, nullptr);
         t.held_ = db;
         chmod(t.dir_.c_str(), 0555);
       }},
      {"a read-only database file in a writable folder", 77,
       [](UnwritableDatabaseTest& t) {
         chmod(t.dir_.c_str(), 0777);
         chmod(t.file().c_str(), 0444);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    SaveGold(c.savedGold);
    c.prepare(*this);
    EXPECT_EQ(AsUnprivileged([this] { return ReadsButCannotWrite(); }), 0)
        << "the number of the first check of ReadsButCannotWrite that failed";
    if (held_) sqlite3_close(std::exchange(held_, nullptr));
    chmod(dir_.c_str(), 0755);
    // Nothing was destroyed: the database reads as it was, and takes writes again.
    auto store = Open();
    EXPECT_TRUE(store->persistent());
    EXPECT_EQ(store->GetInt("TD_Gold"), 77);
  }
}

TEST_F(UnwritableDatabaseTest, AStoreInMemoryCountsEveryFlushOfAWriteAsFailed) {
  std::filesystem::create_directories(file());  // a folder where the database should be
  auto store = Open();
  ASSERT_FALSE(store->persistent());
  EXPECT_TRUE(store->Flush());
  EXPECT_EQ(store->failedFlushCount(), 0u) << "nothing was pending";
  store->SetInt("TD_Gold", 3);
  EXPECT_TRUE(store->Flush()) << "nothing more could be done, so nothing is left pending";
  EXPECT_EQ(store->failedFlushCount(), 1u);
  EXPECT_FALSE(store->hasPendingWrites());
  EXPECT_EQ(store->GetInt("TD_Gold"), 3);
}

TEST_F(UnwritableDatabaseTest, AStrayJournalIsKeptAsideAndTheDatabaseOpened) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path& journal)> make;
  };
  const std::vector<Case> cases = {
      {"garbage in a journal file", [](const auto& journal) { WriteBytes(journal, std::string(2000, '\x5a')); }},
      {"a journal that looks like one",
       [](const auto& journal) {
         // The journal's magic and a header: a rollback journal of some other database.
         WriteBytes(journal, std::string("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8) + std::string(4088, '\x01'));
       }},
      {"a folder at the journal's path", [](const auto& journal) { std::filesystem::create_directories(journal); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    SaveGold();
    std::filesystem::path journal = file();
    journal += "-journal";
    c.make(journal);
    log_.Clear();
    {
      auto store = Open();
      ASSERT_TRUE(store->persistent());
      EXPECT_EQ(store->GetInt("TD_Gold"), 77) << "the data on disk reads back intact";
      const auto errors = Errors();
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_NE(errors[0].find("does not belong"), std::string::npos) << errors[0];
      EXPECT_NE(errors[0].find("opened the database"), std::string::npos) << errors[0];
      EXPECT_EQ(FilesStartingWith("settings.sqlite3-journal.corrupt").size(), 1u) << "kept, not deleted";
      store->SetInt("TD_Gold", 78);
      EXPECT_TRUE(store->Flush());
    }
    log_.Clear();
    auto store = Open();
    EXPECT_TRUE(store->persistent()) << "the next launch is not kept in memory";
    EXPECT_EQ(store->GetInt("TD_Gold"), 78);
    EXPECT_TRUE(Errors().empty());
  }
}

// Opened for reading, a pipe waits for a writer forever: neither the database's
// path nor the lock's is ever opened that way, whatever lies beside them.
TEST_F(UnwritableDatabaseTest, APipeAtTheDatabaseOrTheLockNeverHoldsTheLaunch) {
  ASSERT_EQ(mkfifo(file().c_str(), 0600), 0);
  std::filesystem::path journal = file();
  journal += "-journal";
  WriteBytes(journal, std::string(100, 'j'));
  auto store = Open();
  EXPECT_FALSE(store->persistent());

  ASSERT_EQ(mkfifo((dir_ / engine::DataFolderLock::kFileName).c_str(), 0600), 0);
  engine::DataFolderLock lock(dir_);
  engine::DataFolderLock second(dir_);
  EXPECT_NE(second.state(), engine::DataFolderLock::State::Held);
}

TEST_F(UnwritableDatabaseTest, OneLockHoldsADataFolderAtATime) {
  using State = engine::DataFolderLock::State;
  {
    engine::DataFolderLock first(dir_ / "data");
    EXPECT_EQ(first.state(), State::Held) << "the missing folder is made and locked";
    engine::DataFolderLock second(dir_ / "data");
    EXPECT_EQ(second.state(), State::HeldElsewhere);
    engine::DataFolderLock other(dir_ / "other");
    EXPECT_EQ(other.state(), State::Held) << "another folder is another lock";
  }
  engine::DataFolderLock again(dir_ / "data");
  EXPECT_EQ(again.state(), State::Held) << "the lock ends with its holder";

  WriteBytes(dir_ / "a-file", "x");
  engine::DataFolderLock notAFolder(dir_ / "a-file");
  EXPECT_EQ(notAFolder.state(), State::Unavailable);
}

}  // namespace
