/*
 * Gives simulator tests a folder of their own, a fast policy file and helpers to run a command and
 * read its report. Options builds a valid run that a test may alter, Run executes it and keeps its
 * output, and ReportText or Report reads the result. A report name is a folder under dir_, so runs
 * with different names do not overwrite each other.
 */
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "sim/SimulateCommand.h"
#include "support/PerTestDir.h"

// Small runs of the simulator over the shipped assets: a short policy, each
// command's output kept, each report read back.
class SimFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = PerTestDir("sim");
    // Short sessions that still visit every game: two plays a visit, quick videos.
    policy_ = dir_ / "policy.json";
    std::ofstream(policy_) << R"({"sessionsPerDay": {"min": 2, "max": 2}, "sessionMinutes": {"min": 4, "max": 4},
                                  "playsPerVisit": {"min": 2, "max": 2}, "ads": {"videoSeconds": 1}})";
  }

  sim::SimulationOptions Options(int64_t players, int32_t days, const std::string& report) const {
    sim::SimulationOptions o;
    o.players = players;
    o.days = days;
    o.seed = 11;
    o.policy = policy_;
    o.report = dir_ / report;
    o.assets = TANDORY_ASSETS;
    return o;
  }

  int Run(const sim::SimulationOptions& o) {
    std::atomic<bool> stop{false};
    return Run(o, stop);
  }
  int Run(const sim::SimulationOptions& o, std::atomic<bool>& stop) {
    // Cleared before each command, so out_ and err_ hold the output of the latest run only.
    out_.str("");
    err_.str("");
    sim::SimulateCommand command(out_, err_, false);
    return command.Run(o, stop);
  }

  static std::string Read(const std::filesystem::path& file) {
    // Binary mode keeps the bytes as written, for tests that compare reports byte for byte.
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::string ReportText(const std::string& report) const { return Read(dir_ / report / "report.json"); }
  nlohmann::json Report(const std::string& report) const { return nlohmann::json::parse(ReportText(report)); }

  std::filesystem::path dir_;
  std::filesystem::path policy_;
  std::ostringstream out_, err_;
};
