/*
 * Damages the settings database in several ways, opens the store on it and checks both sides of
 * the recovery: the store works and starts empty, and the damaged bytes survive unchanged under
 * another name beside it. The log is checked too, with one error expected for each damaged file.
 * Every test writes its damage while no store is open, because opening is what triggers the
 * recovery.
 */
#include <sqlite3.h>

#include <regex>
#include <string>
#include <vector>

#include "StoreFixture.h"

namespace {

class DamagedDatabaseTest : public StoreFixture {
 public:
  // A healthy database of about the layer's size, closed cleanly so the main file holds everything.
  void WriteFilledDatabase() {
    // Destroyed on return, which closes the database before the caller starts to damage the file.
    auto store = Open();
    // Sixty values of 200 characters make 12,000 bytes of text alone, so the table spreads over
    // several pages.
    for (int i = 0; i < 60; ++i) store->SetString("TD_Key" + std::to_string(i), std::string(200, 'a' + i % 26));
  }

  void Truncate(uintmax_t size) { std::filesystem::resize_file(file(), size); }

  // Damaged copies kept beside the database, companions (-wal, -shm) left out.
  std::vector<std::filesystem::path> KeptCopies() const {
    std::vector<std::filesystem::path> out;
    // The whole name must match, and the optional last part takes digits only:
    // corrupt-12345678-123456-2 is a copy, while the same name with -wal added is not.
    static const std::regex name(R"(settings\.sqlite3\.corrupt-\d{8}-\d{6}(-\d+)?)");
    for (const auto& path : FilesStartingWith("settings.sqlite3.corrupt-"))
      if (std::regex_match(path.filename().string(), name)) out.push_back(path);
    return out;
  }
};

TEST_F(DamagedDatabaseTest, DamagedFileIsKeptAsideAndTheStoreStartsFresh) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas capture nothing and get the fixture as an argument.
    void (*damage)(DamagedDatabaseTest& test);
  };
  const std::vector<Case> cases = {
      {"not a database",
       [](DamagedDatabaseTest& t) {
         std::string garbage;
         for (int i = 0; i < 200; ++i) garbage += "this is not a settings database\n";
         // 200 lines of 32 characters make 6,400 bytes, more than one page of 4096.
         WriteBytes(t.file(), garbage);
       }},
      {"empty", [](DamagedDatabaseTest& t) { WriteBytes(t.file(), ""); }},
      {"truncated inside the header",
       [](DamagedDatabaseTest& t) {
         t.WriteFilledDatabase();
         // An SQLite header takes 100 bytes, so this cuts it in the middle.
         t.Truncate(50);
       }},
      {"truncated after the first page",
       [](DamagedDatabaseTest& t) {
         t.WriteFilledDatabase();
         // 4096 + 100: the first page stays whole and only a stump of the second is left.
         t.Truncate(4196);
       }},
      {"truncated to half",
       [](DamagedDatabaseTest& t) {
         t.WriteFilledDatabase();
         t.Truncate(std::filesystem::file_size(t.file()) / 2);
       }},
      {"a page overwritten",
       [](DamagedDatabaseTest& t) {
         t.WriteFilledDatabase();
         std::string bytes = ReadBytes(t.file());
         // A failed ASSERT leaves only this lambda, so the loop below checks HasFatalFailure()
         // after the damage is done.
         ASSERT_GT(bytes.size(), 3 * 4096u);
         // Overwrites bytes 8192 to 12287, the third page. The header and the first two pages stay
         // intact, so the start of the file still looks healthy.
         std::fill(bytes.begin() + 2 * 4096, bytes.begin() + 3 * 4096, '\xA5');
         WriteBytes(t.file(), bytes);
       }},
      {"settings table of another shape",
       [](DamagedDatabaseTest& t) {
         sqlite3* db = nullptr;
         sqlite3_open(t.file().c_str(), &db);
         // This file is a sound SQLite database; only the columns of its table are not the
         // store's.
         sqlite3_exec(db, "CREATE TABLE settings (name TEXT, amount REAL); INSERT INTO settings VALUES ('gold', 1)",
                      nullptr, nullptr, nullptr);
         sqlite3_close(db);
       }},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty directory for each case keeps the expected number of copies at one.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    c.damage(*this);
    ASSERT_FALSE(HasFatalFailure());
    // Read before Open(), which moves the file away.
    const std::string damagedBytes = ReadBytes(file());
    // Drops whatever earlier cases and the damage step logged, so the error count below belongs to
    // this open.
    log_.Clear();

    auto store = Open();
    EXPECT_TRUE(store->persistent());
    EXPECT_FALSE(store->HasKey("TD_Key0"));

    const auto kept = KeptCopies();
    ASSERT_EQ(kept.size(), 1u);
    const std::string keptBytes = ReadBytes(kept[0]);
    // Compared inside EXPECT_TRUE so that a failure prints two sizes and not thousands of raw
    // bytes.
    EXPECT_TRUE(keptBytes == damagedBytes) << "the damaged file must be kept as it was: " << damagedBytes.size()
                                           << " bytes before, " << keptBytes.size() << " kept";
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(file().string() + " is damaged"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("kept it as " + kept[0].string()), std::string::npos) << errors[0];

    // The fresh database works and a later open finds nothing wrong with it.
    store->SetInt("TD_Gold", 7);
    ASSERT_TRUE(store->Flush());
    // Closes the first store before the second opens; assigning directly would have both open on
    // the file for a moment.
    store.reset();
    store = Open();
    EXPECT_EQ(store->GetInt("TD_Gold"), 7);
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_EQ(KeptCopies().size(), 1u);
  }
}

TEST_F(DamagedDatabaseTest, LogFilesMoveWithTheDamagedFile) {
  WriteBytes(file(), std::string(4096, 'x'));
  WriteBytes(file().string() + "-wal", "old log");
  WriteBytes(file().string() + "-shm", "old index");

  auto store = Open();
  ASSERT_TRUE(store->persistent());
  const auto kept = KeptCopies();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_TRUE(ReadBytes(kept[0].string() + "-wal") == "old log") << "the log must be kept as it was";
  // The index is rebuilt from the log by whoever opens it, so only its presence matters.
  EXPECT_TRUE(std::filesystem::exists(kept[0].string() + "-shm"));
  // The new database has its own log, if any, never the old one.
  EXPECT_TRUE(ReadBytes(file().string() + "-wal") != "old log");
}

TEST_F(DamagedDatabaseTest, EveryDamagedCopyIsKeptUnderItsOwnName) {
  const std::vector<std::string> garbage = {std::string(5000, 'x'), std::string(5000, 'y'), std::string(5000, 'z')};
  for (const std::string& bytes : garbage) {
    WriteBytes(file(), bytes);
    // Companions of the previous round's database must not lie beside the new garbage. Removing a
    // file that does not exist is no error here.
    std::filesystem::remove(file().string() + "-wal");
    std::filesystem::remove(file().string() + "-shm");
    // The temporary store is closed at the end of this statement, so the next round overwrites a
    // file nobody has open.
    ASSERT_TRUE(Open()->persistent());
  }
  // All three were damaged within the same second or two, so the names must still differ.
  const auto kept = KeptCopies();
  ASSERT_EQ(kept.size(), garbage.size());
  std::vector<std::string> contents;
  for (const auto& path : kept) contents.push_back(ReadBytes(path));
  // The listing need not follow the order of writing; garbage is already in sorted order.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, garbage);
  EXPECT_EQ(Errors().size(), garbage.size());
}

}  // namespace
