#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

// A temporary folder of this test case alone: CTest runs test cases side by side
// in separate processes, so a fixed folder name would be shared between them.
inline std::filesystem::path PerTestDir(const std::string& prefix) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = prefix + "-" + (info ? std::string(info->test_suite_name()) + "-" + info->name() : "") + "-" +
                     std::to_string(getpid());
  for (char& c : name)
    if (c == '/') c = '_';
  std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / name;
  std::filesystem::create_directories(dir);
  return dir;
}
