/*
 * Gives store tests a private folder, a log they can read back and helpers to compare and print
 * values. The constructor ties the log to a context that is in scope for the fixture's whole life,
 * so what a store reports during a test can be read through Errors(). SetUp makes the folder and
 * TearDown removes it, while Open() may be called repeatedly on the same file to see what an
 * earlier store left there.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Context.h"
#include "engine/platform/Log.h"
#include "engine/store/SqliteSettingsStore.h"

// A fresh folder for one test's database and a world log that records what the store reports.
class StoreFixture : public ::testing::Test {
 public:
  using Value = engine::SettingsStore::Value;

  StoreFixture() { context_.log = &log_; }

  void SetUp() override {
    // A parameterised test has a slash in its name, which would turn into nested folders:
    // "Reads/0" becomes "Reads_0". The process id keeps test runs going on at the same time apart,
    // and the removal clears what an earlier process with the same id may have left.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    dir_ = std::filesystem::temp_directory_path() / ("tandory-store-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }

  void TearDown() override {
    // With an error code the removal does not throw, so a folder that cannot be deleted does not
    // fail the test.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  std::filesystem::path file() const { return dir_ / "settings.sqlite3"; }
  // Each call makes a new store that the caller owns. Two may be open on the file at once, which
  // is how a test looks at the disk past the first store's memory.
  std::unique_ptr<engine::SqliteSettingsStore> Open() const { return engine::SqliteSettingsStore::Open(file()); }

  std::vector<std::string> LinesOf(engine::Log::Level level) const {
    std::vector<std::string> out;
    for (const auto& line : log_.lines())
      if (line.level == level) out.push_back(line.text);
    return out;
  }
  std::vector<std::string> Errors() const { return LinesOf(engine::Log::Level::Error); }

  // Files in the test folder whose name starts with `prefix`, sorted.
  std::vector<std::filesystem::path> FilesStartingWith(const std::string& prefix) const {
    std::vector<std::filesystem::path> out;
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
      if (entry.path().filename().string().rfind(prefix, 0) == 0) out.push_back(entry.path());
    // Directory iteration has no fixed order.
    std::sort(out.begin(), out.end());
    return out;
  }

  // A file that cannot be opened reads as an empty string, the same as an empty file.
  static std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
  }

  // Equal as stored values: same type, floats bit for bit (so -0 stays -0), any NaN equals any NaN.
  static bool SameValue(const Value& a, const Value& b) {
    // An int 3 and a float 3.0 differ here, before their values are looked at.
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
      const float fb = std::get<float>(b);
      if (std::isnan(*fa) || std::isnan(fb)) return std::isnan(*fa) && std::isnan(fb);
      return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(fb);
    }
    return a == b;
  }

  // Text for failure messages only. Strings are cut to 40 bytes after their full size, and floats
  // print with the stream's default six digits, so two floats that SameValue tells apart can look
  // alike.
  static std::string Describe(const std::optional<Value>& v) {
    if (!v) return "(unset)";
    std::ostringstream out;
    if (const int32_t* i = std::get_if<int32_t>(&*v))
      out << "int " << *i;
    else if (const float* f = std::get_if<float>(&*v))
      out << "float " << *f;
    else {
      const std::string& s = std::get<std::string>(*v);
      out << "string(" << s.size() << ") \"" << s.substr(0, 40) << (s.size() > 40 ? "..." : "") << "\"";
    }
    return out.str();
  }

  std::filesystem::path dir_;
  engine::Log log_{false};
  engine::Context context_;
  // Must stay declared after context_, which it is built from, and after log_: members are
  // destroyed in reverse order, so the scope ends while both still exist.
  engine::ContextScope scope_{context_};
};
