/*
 * Checks that a data folder can be locked by one holder at a time, whatever already lies at the
 * lock's path. Each case puts an entry there, takes a first lock, tries a second while the first
 * is alive, and then looks at what is left on disk and in the locks' notes.
 */
#include <sys/stat.h>

#include <functional>
#include <string>

#include "StoreFixture.h"
#include "engine/store/DataFolderLock.h"

namespace {

using State = engine::DataFolderLock::State;

class DataFolderLockTest : public StoreFixture {
 public:
  std::filesystem::path lockFile() const { return dir_ / engine::DataFolderLock::kFileName; }
};

// Whatever is put at the lock's path that is not a lock file, a second launch
// on the folder is still refused: the first moves it aside (one line) and locks
// a regular file of the folder's own. What a link points to is never touched.
TEST_F(DataFolderLockTest, ALockPathThatIsNoRegularFileIsReplacedAndStillLocks) {
  const struct {
    const char* name;
    std::function<void(const std::filesystem::path& at, const std::filesystem::path& dir)> make;
    const char* noteSays;
  } cases[] = {
      {"a link to /dev/null", [](auto& at, auto&) { std::filesystem::create_symlink("/dev/null", at); },
       "a symbolic link to /dev/null"},
      {"a link to /dev/zero", [](auto& at, auto&) { std::filesystem::create_symlink("/dev/zero", at); },
       "a symbolic link to /dev/zero"},
      {"a dangling link", [](auto& at, auto& dir) { std::filesystem::create_symlink(dir / "nowhere", at); },
       "a symbolic link to"},
      {"a link to a folder", [](auto& at, auto& dir) { std::filesystem::create_symlink(dir, at); },
       "a symbolic link to"},
      {"a pipe", [](auto& at, auto&) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); }, "a pipe"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Removing the folder deletes links themselves and does not follow them, so the link to the
    // folder itself cannot lead it in circles.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    c.make(lockFile(), dir_);
    {
      engine::DataFolderLock first(dir_);
      EXPECT_EQ(first.state(), State::Held);
      EXPECT_NE(first.note().find(c.noteSays), std::string::npos) << first.note();
      EXPECT_NE(first.note().find("kept it as"), std::string::npos) << first.note();
      // symlink_status() looks at the entry itself; status() would follow a link and could accept
      // one that points to a regular file.
      EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(lockFile())));
      EXPECT_EQ(FilesStartingWith("settings.lock.corrupt-").size(), 1u) << "the old entry is kept aside";

      engine::DataFolderLock second(dir_);
      EXPECT_EQ(second.state(), State::HeldElsewhere);
      EXPECT_TRUE(second.note().empty()) << second.note();
    }
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir_ / "nowhere")))
        << "a link's target is never made";
  }
  struct stat null {};
  ASSERT_EQ(stat("/dev/null", &null), 0);
  EXPECT_TRUE(S_ISCHR(null.st_mode)) << "/dev/null is left as it was";
}

TEST_F(DataFolderLockTest, ARegularLockFileIsKeptAsItIs) {
  // An empty file is enough to count as a lock file: it is locked in place, with no note and
  // nothing set aside.
  WriteBytes(lockFile(), "");
  engine::DataFolderLock lock(dir_);
  EXPECT_EQ(lock.state(), State::Held);
  EXPECT_TRUE(lock.note().empty());
  EXPECT_TRUE(FilesStartingWith("settings.lock.corrupt-").empty());
}

}  // namespace
