/*
 * Gives a test a directory of its own under the test temp path, named after the running suite and
 * test, so tests with different names never share files. It must be constructed while a test is
 * running, because current_test_info() is null otherwise.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

// A fresh assets folder for one test, removed afterwards.
class AssetFolder {
 public:
  AssetFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = std::filesystem::path(::testing::TempDir()) /
            ("engine_gfx_" + std::string(info->test_suite_name()) + "_" + info->name());
    // A run that was killed may have left its folder behind, so old contents go before the folder
    // is made.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
  }
  ~AssetFolder() { std::filesystem::remove_all(root_); }

  void Write(const std::string& relative, const std::string& text) const {
    std::filesystem::path file = root_ / relative;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before a loader can open it.
    std::ofstream(file) << text;
  }
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};
