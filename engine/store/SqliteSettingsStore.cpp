#include "engine/store/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <cstdint>
#include <fstream>
#include <limits>
#include <system_error>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/platform/Debug.h"
#include "engine/store/DamagedFile.h"

namespace engine {

namespace {

// How long a flush waits for another process that holds the write lock before
// it gives up and leaves the writes pending for the next flush.
constexpr int kBusyTimeoutMs = 250;

// Types are stored as the index of the value's alternative (ValueType), so a
// float that happens to be whole stays a float.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings ("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, type, value FROM settings";
constexpr const char* kUpsert =
    "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kErase = "DELETE FROM settings WHERE key = ?1";

constexpr const char* kMemoryOnly = "; settings are kept in memory for this run only";

void LogStoreError(const std::string& text) { Debug::LogError("settings store: " + text); }

// The connection's message when it has one for this failure, else the code's own text.
std::string ErrorText(sqlite3* db, int code) {
  if (db && sqlite3_errcode(db) != SQLITE_OK) return sqlite3_errmsg(db);
  return sqlite3_errstr(code);
}

// A database file as an SQLite URI: the characters a URI reserves are escaped.
std::string SqliteFileUri(const std::filesystem::path& file) {
  std::string uri = "file:";
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(file, ec);
  for (const char c : (ec ? file : absolute).string()) {
    if (c == '?' || c == '#' || c == '%') {
      constexpr const char* hex = "0123456789ABCDEF";
      uri += '%';
      uri += hex[(static_cast<unsigned char>(c) >> 4) & 15];
      uri += hex[static_cast<unsigned char>(c) & 15];
    } else {
      uri += c;
    }
  }
  return uri;
}

// Whether the file's header says it writes ahead (bytes 18 and 19 are 2); such a
// database never has a rollback journal of its own.
bool WritesAhead(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  char header[20] = {};
  if (!in.read(header, sizeof header)) return false;
  return header[18] == 2 && header[19] == 2;
}

bool IsDamage(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Runs a statement to its end. `firstText` receives the first column of the first row, if any.
int Exec(sqlite3* db, std::string_view sql, std::string* firstText = nullptr) {
  SqliteStatement statement;
  int rc = statement.Prepare(db, sql);
  if (rc != SQLITE_OK) return rc;
  bool first = true;
  while ((rc = statement.Step()) == SQLITE_ROW) {
    if (first && firstText) *firstText = std::string(statement.ColumnText(0));
    first = false;
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// A stored row as a value, or nothing when the row does not hold one of ours.
std::optional<SettingsStore::Value> ReadValue(const SqliteStatement& row) {
  const int64_t type = row.ColumnInt(1);
  if (row.ColumnType(1) != SQLITE_INTEGER || type < 0 || type > 2) return std::nullopt;
  const int storage = row.ColumnType(2);
  switch (static_cast<SettingsStore::ValueType>(type)) {
    case SettingsStore::ValueType::Int: {
      if (storage != SQLITE_INTEGER) return std::nullopt;
      const int64_t v = row.ColumnInt(2);
      if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return std::nullopt;
      return SettingsStore::Value(static_cast<int32_t>(v));
    }
    case SettingsStore::ValueType::Float:
      // SQLite keeps no NaN: binding one stores NULL, so NULL reads back as NaN.
      if (storage == SQLITE_NULL) return SettingsStore::Value(std::numeric_limits<float>::quiet_NaN());
      if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) return std::nullopt;
      return SettingsStore::Value(static_cast<float>(row.ColumnDouble(2)));
    case SettingsStore::ValueType::String:
      if (storage != SQLITE_TEXT && storage != SQLITE_BLOB) return std::nullopt;
      return SettingsStore::Value(std::string(row.ColumnText(2)));
  }
  return std::nullopt;
}

// A row that ReadValue refused, as one short text: what the value column holds
// and the type the row declares.
std::string DescribeRow(const SqliteStatement& row) {
  constexpr size_t kLongestText = 40;
  std::string value;
  switch (row.ColumnType(2)) {
    case SQLITE_NULL:
      value = "NULL";
      break;
    case SQLITE_INTEGER:
      value = "integer " + std::to_string(row.ColumnInt(2));
      break;
    case SQLITE_FLOAT:
      value = "real " + std::to_string(row.ColumnDouble(2));
      break;
    case SQLITE_TEXT: {
      std::string text(row.ColumnText(2));
      if (text.size() > kLongestText) text = text.substr(0, kLongestText - 3) + "...";
      value = "text \"" + text + "\"";
      break;
    }
    default:
      value = "a blob of " + std::to_string(row.ColumnText(2).size()) + " bytes";
      break;
  }
  static constexpr const char* kTypes[] = {"int", "float", "string"};
  const int64_t type = row.ColumnInt(1);
  const std::string declared = row.ColumnType(1) == SQLITE_INTEGER && type >= 0 && type <= 2
                                   ? kTypes[type]
                                   : "unknown (" + std::string(row.ColumnText(1)) + ")";
  return value + " of type " + declared;
}

}  // namespace

SqliteSettingsStore::SqliteSettingsStore(std::filesystem::path file) : file_(std::move(file)) {}

SqliteSettingsStore::~SqliteSettingsStore() {
  if (!pending_.empty()) Flush();
  Close();
}

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::Open(const std::filesystem::path& file) {
  std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore(file));

  if (file.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
      LogStoreError("cannot create the folder " + file.parent_path().string() + " (" + ec.message() + ")" +
                    kMemoryOnly);
      return store;
    }
  }

  store->KeepStrayJournalAside();
  std::string reason;
  const OpenResult result = store->TryOpen(reason);
  if (result == OpenResult::Ready) return store;
  if (result == OpenResult::Failed) {
    // What was saved still reads as saved; only this run's changes are lost.
    std::string readReason;
    if (store->LoadReadOnly(readReason)) {
      LogStoreError("cannot write " + file.string() + " (" + reason + "); its settings were read, and changes" +
                    kMemoryOnly);
      return store;
    }
    LogStoreError("cannot use " + file.string() + " (" + reason + ")" + kMemoryOnly);
    return store;
  }

  const std::string damaged = file.string() + " is damaged (" + reason + ")";
  const auto aside = KeepDamagedFileAside(file);
  if (!aside) {
    LogStoreError(damaged + " and could not be moved aside" + kMemoryOnly);
    return store;
  }
  std::string freshReason;
  if (store->TryOpen(freshReason) != OpenResult::Ready) {
    LogStoreError(damaged + "; kept it as " + aside->string() + ", but a new database could not be created (" +
                  freshReason + ")" + kMemoryOnly);
    return store;
  }
  LogStoreError(damaged + "; kept it as " + aside->string() + " and started with empty settings");
  return store;
}

SqliteSettingsStore::OpenResult SqliteSettingsStore::TryOpen(std::string& reason) {
  std::error_code ec;
  if (file_.empty()) {
    // SQLite would open a private temporary database, which looks persistent but is not.
    reason = "no file name";
    return OpenResult::Failed;
  }
  if (std::filesystem::is_directory(file_, ec)) {
    reason = "it is a folder";
    return OpenResult::Failed;
  }
  const std::filesystem::file_status status = std::filesystem::status(file_, ec);
  if (std::filesystem::exists(status)) {
    if (!std::filesystem::is_regular_file(status)) {
      // A pipe, socket or device: opening it could wait forever for a writer.
      reason = "it is not a regular file";
      return OpenResult::Failed;
    }
    if (std::filesystem::file_size(file_, ec) == 0 && !ec) {
      // SQLite would silently take it for a new database. Ours holds its header
      // from the first open on, so an empty file was cut short by something
      // else: it is kept aside, with its line, like any damaged one.
      reason = "the file is empty";
      return OpenResult::Damaged;
    }
    const OpenResult inspected = Inspect(reason);
    if (inspected != OpenResult::Ready) return inspected;
  }

  const int rc =
      sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE, nullptr);
  if (rc != SQLITE_OK) return Fail(rc, reason, "open");
  if (sqlite3_db_readonly(db_, "main") == 1) {
    // SQLite quietly opens a write-protected file for reading only; every flush would fail.
    reason = "open: the file is read-only";
    Close();
    return OpenResult::Failed;
  }
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);

  OpenResult result = Configure(reason);
  if (result == OpenResult::Ready) result = PrepareStatements(reason);
  if (result == OpenResult::Ready) result = LoadValues(reason);
  return result;
}

SqliteSettingsStore::OpenResult SqliteSettingsStore::Inspect(std::string& reason) const {
  // Read-only, so that a damaged file and its log stay exactly as they were
  // for the copy kept aside: this connection never writes, checkpoints or
  // deletes a log when it closes.
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_EXRESCODE, nullptr);
  std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close_v2);
  auto failed = [&](int code, std::string_view what) {
    // A database with a rollback journal left by a killed writer: only a writing
    // connection may roll it back, which the real open does.
    if (code == SQLITE_READONLY_ROLLBACK) return OpenResult::Ready;
    reason = std::string(what) + ": " + ErrorText(db.get(), code);
    return IsDamage(code) ? OpenResult::Damaged : OpenResult::Failed;
  };
  if (rc != SQLITE_OK) return failed(rc, "open");
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);

  // The first read also recovers a write-ahead log left by a killed process.
  std::string check;
  rc = Exec(db.get(), "PRAGMA quick_check", &check);
  if (rc != SQLITE_OK) return failed(rc, "quick check");
  if (check != "ok") {
    reason = "quick check: " + check;
    return OpenResult::Damaged;
  }

  std::string tables;
  rc = Exec(db.get(), "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'settings'", &tables);
  if (rc != SQLITE_OK) return failed(rc, "read schema");
  if (tables == "0") return OpenResult::Ready;  // created on the way in
  // Preparing writes nothing, yet it proves the table has the shape our statements need.
  for (const char* sql : {kSelectAll, kUpsert, kErase}) {
    SqliteStatement statement;
    rc = statement.Prepare(db.get(), sql);
    if (rc == SQLITE_OK) continue;
    // The file passed its check, so a plain error here means a table of another shape.
    if ((rc & 0xff) == SQLITE_ERROR) {
      reason = std::string("unusable settings table: ") + sqlite3_errmsg(db.get());
      return OpenResult::Damaged;
    }
    return failed(rc, "read schema");
  }
  return OpenResult::Ready;
}

SqliteSettingsStore::OpenResult SqliteSettingsStore::Configure(std::string& reason) {
  // Write-ahead log with synchronous=NORMAL: a commit appends to the log
  // without waiting for fsync. The bytes are in the kernel once COMMIT
  // returns, so a killed process never loses a flushed write; only a power
  // cut can drop the last commits, and never leaves a half-written one,
  // because the log's checksums make recovery stop before a torn frame.
  // A reader sees a value as a whole commit left it or not at all. FULL would
  // add an fsync to every flush, about the cost of rewriting a whole file.
  std::string mode;
  int rc = Exec(db_, "PRAGMA journal_mode=WAL", &mode);
  if (rc != SQLITE_OK) return Fail(rc, reason, "journal mode");
  if (mode != "wal") {
    // Still atomic with a rollback journal, only slower.
    Debug::LogWarning("settings store: " + file_.string() + " cannot use a write-ahead log; journal mode is " + mode);
  }
  rc = Exec(db_, "PRAGMA synchronous=NORMAL");
  if (rc != SQLITE_OK) return Fail(rc, reason, "synchronous");
  rc = Exec(db_, kCreateTable);
  if (rc != SQLITE_OK) return Fail(rc, reason, "create table");
  return OpenResult::Ready;
}

SqliteSettingsStore::OpenResult SqliteSettingsStore::PrepareStatements(std::string& reason) {
  const std::pair<SqliteStatement*, const char*> statements[] = {
      {&begin_, "BEGIN IMMEDIATE"}, {&commit_, "COMMIT"}, {&rollback_, "ROLLBACK"},
      {&upsert_, kUpsert},          {&erase_, kErase},
  };
  for (const auto& [statement, sql] : statements) {
    const int rc = statement->Prepare(db_, sql);
    if (rc != SQLITE_OK) return Fail(rc, reason, "prepare");
  }
  return OpenResult::Ready;
}

SqliteSettingsStore::OpenResult SqliteSettingsStore::LoadValues(std::string& reason) {
  SqliteStatement select;
  int rc = select.Prepare(db_, kSelectAll);
  if (rc != SQLITE_OK) return Fail(rc, reason, "read");

  std::map<std::string, Value, std::less<>> loaded;
  std::map<std::string, std::string, std::less<>> unreadable;
  int skipped = 0;
  while ((rc = select.Step()) == SQLITE_ROW) {
    if (select.ColumnType(0) != SQLITE_TEXT) {
      ++skipped;  // no key any reader could ask for
      continue;
    }
    std::string key(select.ColumnText(0));
    if (auto value = ReadValue(select)) {
      loaded.insert_or_assign(std::move(key), std::move(*value));
    } else {
      // Left on disk as it is: whoever reads the key names it, and only a write replaces it.
      unreadable.insert_or_assign(std::move(key), DescribeRow(select));
    }
  }
  if (rc != SQLITE_DONE) {
    select.Finalize();
    return Fail(rc, reason, "read");
  }
  if (skipped > 0) {
    Debug::LogWarning("settings store: skipped " + std::to_string(skipped) + " rows without a text key in " +
                      file_.string());
  }
  values_ = std::move(loaded);
  unreadable_ = std::move(unreadable);
  pending_.clear();
  return OpenResult::Ready;
}

SqliteSettingsStore::OpenResult SqliteSettingsStore::Fail(int code, std::string& reason, std::string_view what) {
  reason = std::string(what) + ": " + ErrorText(db_, code);
  Close();
  return IsDamage(code) ? OpenResult::Damaged : OpenResult::Failed;
}

bool SqliteSettingsStore::LoadReadOnly(std::string& reason) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file_, ec) || std::filesystem::file_size(file_, ec) == 0 || ec) {
    reason = "no database to read";
    return false;
  }
  // Read-only first, which still sees a write-ahead log; "immutable" when even
  // that needs a file the folder cannot take (the log's shared index).
  for (const char* parameters : {"?mode=ro", "?immutable=1"}) {
    const std::string uri = SqliteFileUri(file_) + parameters;
    const int rc =
        sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_EXRESCODE, nullptr);
    if (rc != SQLITE_OK) {
      Fail(rc, reason, "open for reading");
      continue;
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    const bool loaded = LoadValues(reason) == OpenResult::Ready;
    Close();
    if (loaded) return true;
  }
  return false;
}

void SqliteSettingsStore::KeepStrayJournalAside() {
  std::filesystem::path journal = file_;
  journal += "-journal";
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::symlink_status(journal, ec);
  if (!std::filesystem::exists(status)) return;
  std::string why;
  if (!std::filesystem::is_regular_file(status)) {
    why = "it is not a regular file";
  } else if (std::filesystem::is_regular_file(file_, ec) && WritesAhead(file_)) {  // never opens a pipe
    why = "the database writes ahead and keeps no rollback journal";
  } else {
    return;  // a rollback journal of its own, which SQLite plays back
  }
  const auto aside = KeepStrayFileAside(journal);
  if (!aside) {
    LogStoreError(journal.string() + " does not belong to the database (" + why + ") and could not be moved aside");
    return;
  }
  LogStoreError(journal.string() + " does not belong to the database (" + why + "); kept it as " + aside->string() +
                " and opened the database");
}

void SqliteSettingsStore::Close() {
  begin_.Finalize();
  commit_.Finalize();
  rollback_.Finalize();
  upsert_.Finalize();
  erase_.Finalize();
  if (db_) sqlite3_close_v2(std::exchange(db_, nullptr));
}

bool SqliteSettingsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::optional<SettingsStore::Value> SqliteSettingsStore::Get(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::optional<std::string> SqliteSettingsStore::Unreadable(std::string_view key) const {
  auto it = unreadable_.find(key);
  if (it == unreadable_.end()) return std::nullopt;
  return it->second;
}

void SqliteSettingsStore::Set(std::string_view key, Value value) {
  if (auto bad = unreadable_.find(key); bad != unreadable_.end()) unreadable_.erase(bad);
  auto it = values_.find(key);
  if (it != values_.end()) {
    // The same value again changes nothing on disk, so it needs no write.
    if (it->second == value) return;
    it->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
  pending_.emplace(key);
  CountWrite();
}

void SqliteSettingsStore::DeleteKey(std::string_view key) {
  if (auto bad = unreadable_.find(key); bad != unreadable_.end()) {
    unreadable_.erase(bad);
    pending_.emplace(key);
    CountWrite();
  }
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  pending_.emplace(key);
  CountWrite();
}

bool SqliteSettingsStore::Flush() {
  if (pending_.empty()) return true;
  if (!db_) {
    // Nothing can be made durable; the reason was logged once when the store opened,
    // and whoever asked for these writes learns it from the failed count.
    pending_.clear();
    CountFailedFlush();
    return true;
  }
  if (!WritePending()) {
    CountFailedFlush();
    return false;
  }
  pending_.clear();
  return true;
}

bool SqliteSettingsStore::WritePending() {
  std::string reason;
  // Runs one reusable statement and keeps the error text before Reset() can replace it.
  auto run = [&](SqliteStatement& statement) {
    const int rc = statement.Step();
    if (rc != SQLITE_DONE) reason = ErrorText(db_, rc);
    statement.Reset();
    return rc == SQLITE_DONE;
  };
  auto failed = [&] {
    if (!sqlite3_get_autocommit(db_)) {
      rollback_.Step();
      rollback_.Reset();
    }
    LogStoreError("flush to " + file_.string() + " failed (" + reason + "); " + std::to_string(pending_.size()) +
                  " changed keys stay pending for the next flush");
    return false;
  };

  if (!run(begin_)) return failed();
  for (const std::string& key : pending_) {
    auto it = values_.find(key);
    SqliteStatement& statement = it != values_.end() ? upsert_ : erase_;
    statement.BindText(1, key);
    if (it != values_.end()) {
      statement.BindInt(2, static_cast<int64_t>(it->second.index()));
      std::visit(
          [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int32_t>)
              statement.BindInt(3, v);
            else if constexpr (std::is_same_v<T, float>)
              statement.BindDouble(3, static_cast<double>(v));
            else
              statement.BindText(3, v);
          },
          it->second);
    }
    if (!run(statement)) return failed();
  }
  if (!run(commit_)) return failed();
  return true;
}

}  // namespace engine
