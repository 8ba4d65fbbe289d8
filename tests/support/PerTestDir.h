#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

// Removes the folders PerTestDir made for a test once that test has ended (after
// its fixture is gone, so nothing holds a file in them any more). It installs
// itself with the test program's listeners the first time a folder is made.
class PerTestDirCleanup : public ::testing::EmptyTestEventListener {
 public:
  static PerTestDirCleanup& Installed() {
    static PerTestDirCleanup* const self = [] {
      auto* listener = new PerTestDirCleanup;  // the listener list owns it
      ::testing::UnitTest::GetInstance()->listeners().Append(listener);
      return listener;
    }();
    return *self;
  }

  void Add(const std::filesystem::path& dir) { dirs_.push_back(dir); }

  void OnTestEnd(const ::testing::TestInfo&) override {
    for (const auto& dir : dirs_) {
      std::error_code ignored;
      std::filesystem::remove_all(dir, ignored);
    }
    dirs_.clear();
  }

 private:
  std::vector<std::filesystem::path> dirs_;
};

// A temporary folder of this test case alone: CTest runs test cases side by side
// in separate processes, so a fixed folder name would be shared between them.
// It is removed when the test ends.
inline std::filesystem::path PerTestDir(const std::string& prefix) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = prefix + "-" + (info ? std::string(info->test_suite_name()) + "-" + info->name() : "") + "-" +
                     std::to_string(getpid());
  for (char& c : name)
    if (c == '/') c = '_';
  std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / name;
  std::filesystem::create_directories(dir);
  PerTestDirCleanup::Installed().Add(dir);
  return dir;
}
