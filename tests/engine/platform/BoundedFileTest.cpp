/*
 * Checks a file reader that is bounded twice, by a limit on the whole file and by one on each
 * line. Opening already sets a problem and an error text, the static Read must agree with them,
 * and NextLine then hands out lines with a kind for each. The files are made in a directory of the
 * test's own.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/BoundedFile.h"
#include "support/PerTestDir.h"

namespace {

using engine::BoundedFile;

class BoundedFileTest : public ::testing::Test {
 protected:
  std::filesystem::path Write(const std::string& name, const std::string& bytes) {
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before a reader opens it.
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
    return dir_ / name;
  }
  std::filesystem::path dir_ = PerTestDir("tandory-bounded");
};

TEST_F(BoundedFileTest, OnlyARegularFileWithinTheLimitIsRead) {
  // Opening a pipe for reading normally blocks until a writer comes, and none does here, so a
  // reader that simply opened it would hang the test.
  const std::filesystem::path fifo = dir_ / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // The limit is inclusive: three bytes pass a limit of 3, four do not. /dev/zero never ends, so
  // it has to be refused by its kind.
  const struct {
    std::filesystem::path file;
    size_t limit;
    BoundedFile::Problem problem;
    const char* error;
  } cases[] = {
      {Write("small", "abc"), 3, BoundedFile::Problem::None, ""},
      {Write("large", "abcd"), 3, BoundedFile::Problem::TooLarge, "it is larger than the limit of 3 bytes"},
      {"/dev/zero", 1 << 20, BoundedFile::Problem::NotRegularFile, "it is not a regular file"},
      {fifo, 1 << 20, BoundedFile::Problem::NotRegularFile, "it is not a regular file"},
      {dir_, 1 << 20, BoundedFile::Problem::Unreadable, "it is a folder, not a file"},
      {dir_ / "missing", 1 << 20, BoundedFile::Problem::Unreadable, "cannot read it (No such file or directory)"},
  };
  for (const auto& c : cases) {
    BoundedFile reader(c.file, c.limit);
    EXPECT_EQ(reader.problem(), c.problem) << c.file;
    EXPECT_EQ(reader.error(), c.error) << c.file;
    std::string error;
    EXPECT_EQ(BoundedFile::Read(c.file, c.limit, error).has_value(), c.problem == BoundedFile::Problem::None) << c.file;
    EXPECT_EQ(error, c.error) << c.file;
  }
}

// Lines one at a time, each within its bound; a line over it is skipped to its
// end, and a last line without a newline is told apart.
TEST_F(BoundedFileTest, LinesAreReadOneAtATimeEachWithinItsBound) {
  const std::string longLine(100000, 'x');
  BoundedFile reader(Write("lines", "one\n\n" + longLine + "\nfour\nunfin"), 1 << 20);
  std::vector<std::pair<BoundedFile::Line, std::string>> read;
  std::string line;
  // Stops at the unfinished line without asking for End after it. The line bound is 10, so the
  // 100000 characters come back as TooLong with an empty text and "four" is still read after them.
  for (BoundedFile::Line kind; (kind = reader.NextLine(line, 10)) != BoundedFile::Line::End;) {
    read.emplace_back(kind, line);
    if (kind == BoundedFile::Line::Unfinished) break;
  }
  using L = BoundedFile::Line;
  const std::vector<std::pair<L, std::string>> expected = {
      {L::Read, "one"}, {L::Read, ""}, {L::TooLong, ""}, {L::Read, "four"}, {L::Unfinished, "unfin"}};
  EXPECT_EQ(read, expected);
}

TEST_F(BoundedFileTest, AFileThatGrowsPastTheLimitWhileReadIsRefused) {
  // The size at opening is within the limit; what the reads bring is counted too.
  const std::filesystem::path file = Write("growing", "0123456789\n");
  BoundedFile reader(file, 16);
  // The file grows from 11 to 22 bytes, past the limit of 16. The line bound of 100 is not
  // reached, so the failure can only come from the file limit.
  std::ofstream(file, std::ios::app) << "0123456789\n";
  std::string line;
  EXPECT_EQ(reader.NextLine(line, 100), BoundedFile::Line::Failed);
  EXPECT_EQ(reader.problem(), BoundedFile::Problem::TooLarge);
}

}  // namespace
