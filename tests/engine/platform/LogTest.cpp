/*
 * Checks that a line kept off stderr is still stored in the log, while the other lines are both
 * stored and echoed.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Log.h"

namespace {

using engine::Log;

TEST(LogTest, ALineKeptOffStderrIsStillInTheBufferAndOthersAreEchoed) {
  Log log;
  log.KeepOffStderr("by design");
  testing::internal::CaptureStderr();
  log.Warning("by design");
  // Starts with the kept-off text but is still echoed: a matching prefix is not enough.
  log.Warning("by design, and more");
  log.Error("a real problem");
  const std::string echoed = testing::internal::GetCapturedStderr();
  EXPECT_EQ(echoed, "[warning] by design, and more\n[error] a real problem\n");
  EXPECT_TRUE(log.Contains(Log::Level::Warning, "by design"));
  EXPECT_EQ(log.lines().size(), 3u);
}

}  // namespace
