#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "DyingVfs.h"
#include "StoreFixture.h"

// A process that dies without its destructors running, as a crash or a kill
// from the system does. The child uses no test macros: it only writes the
// store and dies; the parent reopens the file and checks.
namespace {

class SqliteCrashTest : public StoreFixture {
 protected:
  // Runs `body` in a child process and returns its wait status.
  static int RunInChild(const std::function<void()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      body();
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
  }

  // A value large enough to span several database pages, so a torn write would show.
  static std::string Pattern(int n) {
    std::string out;
    while (out.size() < 6000) out += std::to_string(n) + "|";
    return out;
  }
};

TEST_F(SqliteCrashTest, DyingProcessKeepsFlushedWritesAndLosesTheRest) {
  struct Case {
    const char* name;
    void (*die)();
    bool killed;
  };
  const std::vector<Case> cases = {
      {"exit without cleanup", [] { ::_exit(0); }, false},
      {"killed", [] { ::raise(SIGKILL); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);

    const int status = RunInChild([&] {
      auto store = Open();
      store->SetInt("TD_Gold", 100);
      store->SetString("TD_SignDate", "03/01/2026 10:00:00");
      store->SetFloat("TD_Volume", 0.75f);
      store->Flush();
      store->SetInt("TD_Gold", 250);
      store->SetInt("TD_Unflushed", 1);
      store->DeleteKey("TD_SignDate");
      c.die();
    });
    ASSERT_EQ(WIFSIGNALED(status), c.killed);

    auto store = Open();
    EXPECT_EQ(store->GetInt("TD_Gold"), 100);
    EXPECT_EQ(store->GetString("TD_SignDate"), "03/01/2026 10:00:00");
    EXPECT_EQ(store->GetFloat("TD_Volume"), 0.75f);
    EXPECT_FALSE(store->HasKey("TD_Unflushed"));
    EXPECT_TRUE(Errors().empty()) << Errors()[0];
  }
}

// The child is killed at each write, truncate and sync of one flush in turn,
// until a round where the flush gets through. Whatever the kill point, the
// reopened store must hold every value of that flush or every value of the one
// before, each of them whole.
TEST_F(SqliteCrashTest, KillAtAnyStepOfAFlushLeavesTheOldOrTheNewFlushWhole) {
  auto writeRound = [](engine::SettingsStore& store, int n) {
    store.SetInt("n", n);
    store.SetString("s", Pattern(n));
    store.SetFloat("f", static_cast<float>(n) / 4.0f);
  };
  writeRound(*Open(), 1);

  int stored = 1;
  int killPoints = 0;
  bool flushGotThrough = false;
  for (int call = 1; call <= 200 && !flushGotThrough; ++call) {
    SCOPED_TRACE("killed at call " + std::to_string(call) + " of the flush");
    const int status = RunInChild([&] {
      DyingVfs::Install();
      auto store = Open();
      writeRound(*store, stored + 1);
      DyingVfs::DieAt(call);
      store->Flush();
      ::_exit(0);
    });
    flushGotThrough = !WIFSIGNALED(status);
    if (!flushGotThrough) ++killPoints;

    auto store = Open();
    const int n = store->GetInt("n");
    ASSERT_TRUE(n == stored || n == stored + 1) << "read n = " << n << " after a flush of " << stored + 1;
    EXPECT_TRUE(store->GetString("s") == Pattern(n)) << "the text does not belong to n = " << n;
    EXPECT_EQ(store->GetFloat("f"), static_cast<float>(n) / 4.0f);
    if (flushGotThrough) {
      EXPECT_EQ(n, stored + 1) << "a flush that returned must be kept";
    }
    stored = n;
  }
  EXPECT_TRUE(flushGotThrough);
  // A flush of a few pages takes several calls; fewer means the kills never reached it.
  EXPECT_GE(killPoints, 3);
  EXPECT_TRUE(Errors().empty());
}

}  // namespace
