/*
 * Writes settings through one store object and reads them back through another opened on the same
 * file, so the checks see what reached the disk and not what the first object still had in memory.
 * Destroying a store counts as a clean close that writes what is pending, and several tests leave
 * out the flush to rely on it. Where the right answer depends on a series of operations, a
 * MemorySettingsStore is given the same ones and serves as the reference. The captured log shows
 * that trouble is reported once.
 */
#include <sqlite3.h>
#include <sys/stat.h>

#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "StoreFixture.h"
#include "engine/store/MemorySettingsStore.h"

namespace {

using engine::SettingsStore;
using Value = SettingsStore::Value;

class SqliteSettingsStoreTest : public StoreFixture {};

// The case names double as keys, so each must be unique, or a later case would overwrite an
// earlier one before the read.
TEST_F(SqliteSettingsStoreTest, ValuesKeepTypeAndExactValueAcrossReopen) {
  struct Case {
    const char* name;
    Value value;
  };
  // Plain == on floats would not do for these: -0.0f equals 0.0f, and a NaN does not equal itself,
  // so SameValue decides. The type of each literal picks the alternative of Value, and the NUL
  // case passes its length 3 because construction from a C string would stop after "a".
  const std::vector<Case> cases = {
      {"int zero", 0},
      {"int lowest", std::numeric_limits<int32_t>::min()},
      {"int highest", std::numeric_limits<int32_t>::max()},
      {"int negative", -42},
      {"float whole", 3.0f},
      {"float fraction", 0.1f},
      {"float negative zero", -0.0f},
      {"float highest", std::numeric_limits<float>::max()},
      {"float smallest denormal", std::numeric_limits<float>::denorm_min()},
      {"float minus infinity", -std::numeric_limits<float>::infinity()},
      {"float nan", std::numeric_limits<float>::quiet_NaN()},
      {"string empty", std::string()},
      {"string that looks like a number", std::string("42")},
      {"string date", std::string("03/01/2026 10:00:00")},
      {"string utf-8", std::string("Z\xC3\xBCrich \xE2\x9C\x93")},
      {"string with a NUL byte", std::string("a\0b", 3)},
      {"string of 100000 bytes", std::string(100000, 'x')},
  };

  {
    auto store = Open();
    // A store that fell back to memory would lose everything at the end of this block, and every
    // case below would then fail for a reason that has nothing to do with its value.
    ASSERT_TRUE(store->persistent());
    for (const Case& c : cases) store->Set(c.name, c.value);
    ASSERT_TRUE(store->Flush());
  }
  auto store = Open();
  for (const Case& c : cases) {
    const auto read = store->Get(c.name);
    EXPECT_TRUE(read && SameValue(*read, c.value))
        << c.name << ": wrote " << Describe(c.value) << ", read " << Describe(read);
  }
  EXPECT_TRUE(Errors().empty());
}

// Each case runs a few operations, reopening where it says so, and then checks
// that a reopened store holds exactly what an in-memory model of the same
// operations holds.
TEST_F(SqliteSettingsStoreTest, ReopenedStoreHoldsTheLastWriteOfEveryKey) {
  enum class Op { Set, Delete, Flush, Reopen };
  // The defaults let steps without a key or value be written as just {Op::Flush} or {Op::Reopen}.
  struct Step {
    Op op;
    const char* key = "";
    Value value = 0;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  // Several cases end without a flush, so their last steps reach the disk only through the close
  // after the loop. In "delete then set again", the file holds a = 1 when the store is closed, and
  // the close has to turn that into the string "x".
  const std::vector<Case> cases = {
      {"delete after flush", {{Op::Set, "a", 1}, {Op::Flush}, {Op::Delete, "a"}, {Op::Flush}}},
      {"delete then set again", {{Op::Set, "a", 1}, {Op::Flush}, {Op::Delete, "a"}, {Op::Set, "a", std::string("x")}}},
      {"type changes", {{Op::Set, "a", 1}, {Op::Flush}, {Op::Set, "a", 2.5f}, {Op::Flush}}},
      {"set and delete before any flush", {{Op::Set, "a", 1}, {Op::Delete, "a"}, {Op::Set, "b", 2}}},
      {"delete of a stored key left to the clean close", {{Op::Set, "a", 1}, {Op::Reopen}, {Op::Delete, "a"}}},
      {"same value again after reopen", {{Op::Set, "a", 1}, {Op::Reopen}, {Op::Set, "a", 1}, {Op::Set, "b", 2}}},
      {"set back to the stored value before flush",
       {{Op::Set, "a", 1}, {Op::Flush}, {Op::Set, "a", 2}, {Op::Set, "a", 1}, {Op::Reopen}}},
      {"delete of a missing key", {{Op::Delete, "a"}, {Op::Set, "b", 3}, {Op::Flush}}},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The log and shared index that SQLite keeps beside the file go too, so that no content of the
    // previous case can come back. That case's store is already destroyed here, as it lives inside
    // the loop body.
    std::filesystem::remove(file());
    std::filesystem::remove(file().string() + "-wal");
    std::filesystem::remove(file().string() + "-shm");
    // The model is neither flushed nor reopened: its Get gives the current value, which is what
    // the disk must hold once the store is closed.
    engine::MemorySettingsStore model;
    auto store = Open();
    for (const Step& step : c.steps) {
      switch (step.op) {
        case Op::Set:
          store->Set(step.key, step.value);
          model.Set(step.key, step.value);
          break;
        case Op::Delete:
          store->DeleteKey(step.key);
          model.DeleteKey(step.key);
          break;
        case Op::Flush:
          ASSERT_TRUE(store->Flush());
          break;
        case Op::Reopen:
          // The old store must be gone before the new one opens. With the assignment alone, Open()
          // would run first and read the file before the pending writes of the old store were in
          // it.
          store.reset();
          store = Open();
          break;
      }
    }
    store.reset();
    store = Open();
    for (const char* key : {"a", "b"}) {
      const auto expected = model.Get(key);
      const auto read = store->Get(key);
      // A key the model lacks must be missing from the store as well; a default or leftover value
      // there is a failure.
      EXPECT_TRUE(expected ? read && SameValue(*read, *expected) : !read)
          << "key " << key << ": expected " << Describe(expected) << ", read " << Describe(read);
    }
  }
  EXPECT_TRUE(Errors().empty());
}

TEST_F(SqliteSettingsStoreTest, ReadOfAnotherTypeGivesTheDefaultAfterReopen) {
  struct Case {
    const char* name;
    std::optional<Value> stored;
    // Each default differs from what a conversion would give: the stored 7.0f read as int must
    // yield -1, and a 7 would show that the type was ignored.
    Value defaultValue;  // also says which typed read is used
    Value expected;
  };
  const std::vector<Case> cases = {
      {"int read as int", 7, -1, 7},
      {"int read as float", 7, -1.0f, -1.0f},
      {"int read as string", 7, std::string("none"), std::string("none")},
      {"whole float read as int", 7.0f, -1, -1},
      {"float read as string", 7.5f, std::string("none"), std::string("none")},
      {"numeric string read as int", std::string("7"), -1, -1},
      {"numeric string read as float", std::string("7.5"), -1.0f, -1.0f},
      {"missing key read as int", std::nullopt, 5, 5},
  };
  {
    auto store = Open();
    // The case with no stored value is skipped, so its key stays missing. Nothing flushes here;
    // the end of the block closes the store and writes the values.
    for (const Case& c : cases)
      if (c.stored) store->Set(c.name, *c.stored);
  }
  auto store = Open();
  for (const Case& c : cases) {
    Value read;
    if (auto* i = std::get_if<int32_t>(&c.defaultValue))
      read = store->GetInt(c.name, *i);
    else if (auto* f = std::get_if<float>(&c.defaultValue))
      read = store->GetFloat(c.name, *f);
    else
      read = store->GetString(c.name, std::get<std::string>(c.defaultValue));
    EXPECT_TRUE(SameValue(read, c.expected))
        << c.name << ": expected " << Describe(c.expected) << ", read " << Describe(read);
  }
}

TEST_F(SqliteSettingsStoreTest, FlushBlockedByAnotherWriterKeepsWritesPendingUntilTheNextFlush) {
  auto store = Open();
  store->SetInt("TD_Gold", 10);
  ASSERT_TRUE(store->Flush());

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
  // The second connection takes the write lock at once and holds it until its COMMIT, so the
  // store's flush cannot begin to write.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

  store->SetInt("TD_Gold", 25);
  store->DeleteKey("TD_Missing");  // deleting what is not there adds nothing to write
  EXPECT_FALSE(store->Flush());
  EXPECT_TRUE(store->hasPendingWrites());
  EXPECT_EQ(store->GetInt("TD_Gold"), 25) << "a failed flush must not undo the write in memory";
  // The failed flush accounts for the single line. The count is asserted because the next check
  // indexes the list.
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("flush to " + file().string() + " failed"), std::string::npos) << Errors()[0];

  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  // The value is not set again before this retry: the 25 that the failed flush left pending is
  // what gets written.
  EXPECT_TRUE(store->Flush());
  EXPECT_FALSE(store->hasPendingWrites());

  // Reopening while the first store is still open shows what is on disk, not its memory.
  EXPECT_EQ(Open()->GetInt("TD_Gold"), 25);
  // The retry that worked and the second open add no error lines.
  EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(SqliteSettingsStoreTest, UnusablePlaceFallsBackToMemoryWithOneErrorLine) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing; the folder comes in
    // as the argument, and the path to open comes back.
    std::filesystem::path (*prepare)(const std::filesystem::path& dir);
    const char* lineNames;  // a part of the path that the error line must name
  };
  const std::vector<Case> cases = {
      {"parent folder is a file",
       [](const std::filesystem::path& dir) {
         WriteBytes(dir / "blocker", "a file where a folder should be");
         return dir / "blocker" / "data" / "settings.sqlite3";
       },
       "blocker"},
      {"database path is a folder",
       [](const std::filesystem::path& dir) {
         // The inner folder makes the one at the database path non-empty, so a simple remove could
         // not clear it out of the way.
         std::filesystem::create_directories(dir / "settings.sqlite3" / "inside");
         return dir / "settings.sqlite3";
       },
       "settings.sqlite3"},
      {"database path is a pipe",
       [](const std::filesystem::path& dir) {
         // Opened for reading, a pipe would wait for a writer forever.
         EXPECT_EQ(mkfifo((dir / "settings.sqlite3").c_str(), 0600), 0);
         return dir / "settings.sqlite3";
       },
       "not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case leaves something different at or above the same path, so the folder and the log
    // start afresh; the error counts below are per case.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    log_.Clear();
    const auto path = c.prepare(dir_);
    // Where the parent is a file, nothing exists at the path and the type is not_found, so the
    // later comparison also proves that nothing was created. The other two cases expect a folder
    // and a pipe to remain.
    const auto typeBefore = std::filesystem::symlink_status(path).type();
    auto store = engine::SqliteSettingsStore::Open(path);
    EXPECT_FALSE(store->persistent());

    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.lineNames), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("in memory"), std::string::npos) << errors[0];

    // The game still runs on the memory copy.
    store->SetInt("TD_Gold", 3);
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(store->GetInt("TD_Gold"), 3);
    // Closing the store with its value held only in memory must not log a second line.
    store.reset();
    EXPECT_EQ(Errors().size(), 1u) << "only the open reports the problem";
    EXPECT_TRUE(FilesStartingWith("settings.sqlite3.corrupt").empty()) << "nothing damaged was moved aside";
    EXPECT_EQ(std::filesystem::symlink_status(path).type(), typeBefore) << "what is at the path is left alone";
  }
}

TEST_F(SqliteSettingsStoreTest, OpenCreatesMissingParentFolders) {
  const auto path = dir_ / "a" / "b" / "settings.sqlite3";
  // The temporary store is destroyed at the end of this statement, which writes the value before
  // the next line opens the same path.
  engine::SqliteSettingsStore::Open(path)->SetString("TD_Name", "x");
  auto store = engine::SqliteSettingsStore::Open(path);
  EXPECT_TRUE(store->persistent());
  EXPECT_EQ(store->GetString("TD_Name"), "x");
}

// Both stores list what a read would give: pending writes in, deleted keys out,
// the last type of a key, in key order; the database's after a reopen too.
TEST_F(SqliteSettingsStoreTest, EntriesListTheCurrentValueOfEveryKey) {
  const std::map<std::string, Value, std::less<>> expected{{"a", 2.5f}, {"b", std::string("x")}, {"c", 3}};
  // Keys are set out of order, and the flush splits the work: c = 1, gone = 9 and b = 7 are
  // flushed, then each is changed or deleted while still pending. A listing taken from the flushed
  // values alone would show all three wrongly.
  auto fill = [](SettingsStore& store, bool flushHalfway) {
    store.Set("c", 1);
    store.Set("gone", 9);
    store.Set("b", 7);
    if (flushHalfway) store.Flush();
    store.Set("b", std::string("x"));
    store.DeleteKey("gone");
    store.Set("a", 2.5f);
    store.Set("c", 3);
  };
  engine::MemorySettingsStore memory;
  fill(memory, true);
  EXPECT_EQ(memory.Entries(), expected);
  {
    std::unique_ptr<engine::SqliteSettingsStore> sqlite = Open();
    fill(*sqlite, true);
    EXPECT_EQ(sqlite->Entries(), expected);
  }
  EXPECT_EQ(Open()->Entries(), expected);
}

// A replay tells a frame that changed the store by its change count alone, on
// a store in memory where the session had one on disk: both count a change of
// the contents, and only that.
TEST_F(SqliteSettingsStoreTest, BothStoresCountTheSameChanges) {
  auto disk = Open();
  engine::MemorySettingsStore memory;
  struct Step {
    const char* what;
    std::function<void(engine::SettingsStore&)> apply;
    // A running total, not the step's own share: setting 5 twice leaves it at 1, and going from
    // the int 6 to the float 6.0f raises it from 2 to 3, since a new type is a change.
    uint64_t changes;  // after the step
  };
  const std::vector<Step> steps{
      {"a new key", [](engine::SettingsStore& s) { s.SetInt("TD_Gold", 5); }, 1},
      {"the same value", [](engine::SettingsStore& s) { s.SetInt("TD_Gold", 5); }, 1},
      {"another value", [](engine::SettingsStore& s) { s.SetInt("TD_Gold", 6); }, 2},
      {"another type", [](engine::SettingsStore& s) { s.SetFloat("TD_Gold", 6.0f); }, 3},
      {"a missing key deleted", [](engine::SettingsStore& s) { s.DeleteKey("TD_None"); }, 3},
      {"a key deleted", [](engine::SettingsStore& s) { s.DeleteKey("TD_Gold"); }, 4},
      {"a flush", [](engine::SettingsStore& s) { s.Flush(); }, 4},
  };
  for (const Step& step : steps) {
    // Both stores take each step before the next one begins, so the first difference is reported
    // at the step that caused it. The casts give the list one common pointer type.
    for (engine::SettingsStore* store :
         {static_cast<engine::SettingsStore*>(disk.get()), static_cast<engine::SettingsStore*>(&memory)}) {
      step.apply(*store);
      EXPECT_EQ(store->writeCount(), step.changes) << step.what << (store == disk.get() ? " on disk" : " in memory");
    }
  }
}

}  // namespace
