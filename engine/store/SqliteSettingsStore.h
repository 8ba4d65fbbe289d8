#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/store/SettingsStore.h"
#include "engine/store/SqliteStatement.h"

struct sqlite3;

namespace engine {

// The settings store of a real run: one SQLite database file. Every value is
// read into memory when the store opens, so reads never touch the disk; a
// write changes the memory copy and marks its key pending, and Flush() writes
// all pending keys in one transaction. The store is used from one thread.
//
// Opening never fails. A damaged file is moved aside (see KeepDamagedFileAside)
// and a fresh database started; so is a rollback journal beside a database that
// writes ahead, which can only be a stray. When the database cannot be written
// (a read-only folder or file, a lock held elsewhere) its values are still read
// when that is possible; then, or when no database can be used at all, the store
// keeps its values in memory for this run and persistent() is false.
class SqliteSettingsStore final : public SettingsStore {
 public:
  // Creates the missing parent folders, opens or creates the database and loads it.
  static std::unique_ptr<SqliteSettingsStore> Open(const std::filesystem::path& file);
  // Flushes what is still pending, so a clean quit keeps every write.
  ~SqliteSettingsStore() override;

  SqliteSettingsStore(const SqliteSettingsStore&) = delete;
  SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

  bool HasKey(std::string_view key) const override;
  std::optional<Value> Get(std::string_view key) const override;
  void Set(std::string_view key, Value value) override;
  void DeleteKey(std::string_view key) override;
  bool Flush() override;
  std::map<std::string, Value, std::less<>> Entries() const override { return values_; }

  // False when the store could not use its file and keeps values for this run
  // only; Flush() then returns true, as there is nothing more it could do, and
  // counts as failed whenever it had something to write.
  bool persistent() const override { return db_ != nullptr; }
  bool hasPendingWrites() const override { return !pending_.empty(); }
  std::optional<std::string> Unreadable(std::string_view key) const override;
  const std::filesystem::path& file() const { return file_; }

 private:
  enum class OpenResult { Ready, Damaged, Failed };

  explicit SqliteSettingsStore(std::filesystem::path file);

  // Opens the file and loads every value; on failure `reason` says why and nothing stays open.
  OpenResult TryOpen(std::string& reason);
  // Checks an existing file without changing it: Damaged when it cannot be one of ours.
  OpenResult Inspect(std::string& reason) const;
  OpenResult Configure(std::string& reason);
  OpenResult PrepareStatements(std::string& reason);
  OpenResult LoadValues(std::string& reason);
  OpenResult Fail(int code, std::string& reason, std::string_view what);
  // Reads every value through a connection that never writes, for a file that
  // cannot be written; true when that worked. Nothing stays open.
  bool LoadReadOnly(std::string& reason);
  // A rollback journal beside a database that writes ahead, or something other
  // than a file at the journal's path, is moved aside with one line.
  void KeepStrayJournalAside();
  bool WritePending();
  void Close();

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  // Kept for the store's life; declared after db_ and finalized in Close() before it.
  SqliteStatement begin_;
  SqliteStatement commit_;
  SqliteStatement rollback_;
  SqliteStatement upsert_;
  SqliteStatement erase_;

  std::map<std::string, Value, std::less<>> values_;
  // Keys written or deleted since the last successful flush; values_ says which.
  std::set<std::string, std::less<>> pending_;
  // Rows whose value could not be decoded, described; left on disk until written or deleted.
  std::map<std::string, std::string, std::less<>> unreadable_;
};

}  // namespace engine
