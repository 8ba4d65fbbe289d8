#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/FileWriter.h"
#include "support/PerTestDir.h"

namespace {

using engine::FileWriter;

TEST(FileWriter, WritesTheWholeFileOrSaysWhyNot) {
  const std::filesystem::path dir = PerTestDir("tandory-writer");
  std::string error;
  EXPECT_TRUE(FileWriter::WriteAll(dir / "ok", std::string(5000, 'x'), error)) << error;
  EXPECT_EQ(std::filesystem::file_size(dir / "ok"), 5000u);

  EXPECT_FALSE(FileWriter::WriteAll(dir / "missing" / "file", "x", error));
  EXPECT_EQ(error, "cannot write " + (dir / "missing" / "file").string() + ": No such file or directory");

  // A pipe that nobody reads is refused at once, never waited on.
  ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
  EXPECT_FALSE(FileWriter::WriteAll(dir / "pipe", "x", error));
  EXPECT_EQ(error, "cannot write " + (dir / "pipe").string() + ": No such device or address");
}

// A disk that fills up halfway through the file, as a file size limit makes it:
// the failure is reported and the short file is gone.
TEST(FileWriter, AWriteThatStopsHalfwayIsReportedAndLeavesNoShortFile) {
  const std::filesystem::path dir = PerTestDir("tandory-writer");
  const std::filesystem::path file = dir / "big";
  const pid_t child = fork();
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(10);
    std::string error;
    if (FileWriter::WriteAll(file, std::string(100000, 'x'), error)) _exit(11);
    if (error != "cannot write " + file.string() + ": File too large") _exit(12);
    _exit(std::filesystem::exists(file) ? 13 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10: no limit, 11: taken for written, 12: another line, 13: a short file left";
}

}  // namespace
