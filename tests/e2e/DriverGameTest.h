#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/DriverProcess.h"
#include "support/PerTestDir.h"

// A test that talks to the tandory binary under the driver, on a data folder of
// its own (the test's name and the process id, so parallel runs never share one)
// that is removed afterwards. The game starts on a fixed clock and seed, with the
// switch server on a closed port.
class DriverGameTest : public ::testing::Test {
 protected:
  void SetUp() override { dataDir_ = PerTestDir("tandory-e2e"); }
  void TearDown() override { std::filesystem::remove_all(dataDir_); }

  DriverProcess Start(std::vector<std::string> extra = {}) const {
    std::vector<std::string> args{"play",    "--headless",          "--driver", "--data-dir", dataDir_.string(),
                                  "--clock", "2026-03-01T10:00:00", "--seed",   "1",          "--switch-port",
                                  "9"};
    args.insert(args.end(), extra.begin(), extra.end());
    return DriverProcess(std::move(args));
  }

  std::filesystem::path dataDir_;
};
