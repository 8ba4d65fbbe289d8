/*
 * Checks that the HTTP client never makes the frame loop wait for a host name lookup, by giving it
 * resolvers the test controls and timing the calls a frame would make. HangingResolver blocks its
 * lookups behind a gate, and TimedFrames keeps the longest time that one timed step took. The
 * fixture joins both with a local server, and the host switch.test resolves to that server's
 * address. A typical test starts a request, polls until the lookup has entered the resolver, drops
 * or destroys something while it hangs, and then compares the longest step with kFrameBudget.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "LocalHttpServer.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/NameLookup.h"
#include "engine/platform/Context.h"
#include "engine/platform/Log.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using engine::HttpClient;
using engine::HttpLimits;
using engine::HttpRequest;
using engine::NameLookup;
using testing::HasSubstr;

// A resolver that hangs like a DNS server that never answers: each lookup
// blocks until the test opens the gate, or for `longest` at most. A client that
// waited on a hanging lookup would lose that much time in one frame.
class HangingResolver {
 public:
  explicit HangingResolver(std::chrono::milliseconds longest) : gate_(std::make_shared<Gate>()), longest_(longest) {}
  ~HangingResolver() { Open(); }

  // The returned function holds its own reference to the gate and a copy of the limit, so a lookup
  // still blocked when the HangingResolver is destroyed goes on using a live mutex and condition.
  engine::NameResolver resolver() const {
    return [gate = gate_, longest = longest_](const std::string& host) {
      std::unique_lock lock(gate->mutex);
      ++gate->entered;
      gate->changed.notify_all();
      gate->changed.wait_for(lock, longest, [&] { return gate->open; });
      // Counted whether the gate opened or the wait ran out. The count rises just before the
      // function returns, so a finished lookup may still have its thread running for a moment.
      ++gate->finished;
      gate->changed.notify_all();
      // A host other than switch.test gets a list holding one empty string, which is not the same
      // as an empty list.
      return std::vector<std::string>{host == "switch.test" ? "127.0.0.1" : ""};
    };
  }
  // The gate never closes again, so lookups that enter after this return without blocking.
  void Open() {
    std::lock_guard lock(gate_->mutex);
    gate_->open = true;
    gate_->changed.notify_all();
  }
  // Counts finished lookups since construction, not since the last call; gives false if fewer than
  // `count` have finished after five seconds.
  bool WaitUntilFinished(int count) {
    std::unique_lock lock(gate_->mutex);
    return gate_->changed.wait_for(lock, 5s, [&] { return gate_->finished >= count; });
  }
  int entered() const {
    std::lock_guard lock(gate_->mutex);
    return gate_->entered;
  }

 private:
  struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    int entered = 0;
    int finished = 0;
  };
  std::shared_ptr<Gate> gate_;
  std::chrono::milliseconds longest_;
};

// The frame loop's view of the client: every Poll and every drop is timed, and
// the longest is what a frame could have lost.
class TimedFrames {
 public:
  // Keeps a running maximum, so a single slow step is still seen after many quick ones.
  template <typename Step>
  void Run(Step step) {
    const auto start = Clock::now();
    step();
    longest_ = std::max(longest_, Clock::now() - start);
  }
  // Polls until `done` holds or `limit` has passed.
  template <typename Done>
  bool PollUntil(HttpClient& client, Done done, Clock::duration limit = 5s) {
    // `done` is checked before the first Poll and again before each look at the deadline. The
    // pause of 1 ms lies outside Run, so it does not count towards the longest step.
    const auto deadline = Clock::now() + limit;
    while (!done()) {
      if (Clock::now() > deadline) return false;
      Run([&] { client.Poll(); });
      std::this_thread::sleep_for(1ms);
    }
    return true;
  }
  std::chrono::milliseconds longest() const { return std::chrono::duration_cast<std::chrono::milliseconds>(longest_); }

 private:
  Clock::duration longest_{};
};

// Far below the resolver's hang, far above any honest Poll on a loaded machine.
constexpr auto kFrameBudget = 250ms;
// Twelve times the frame budget, so a step that waited out a lookup cannot pass for a slow
// machine.
constexpr auto kHang = 3000ms;

// Members are destroyed in reverse order, so hanging_ opens its gate while the context scope, the
// log and the server still exist. Clients are locals of the test bodies and are gone before that.
class NameLookupTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server_.running());
    context_.log = &log_;
  }

  LocalHttpServer server_;
  engine::Log log_{false};
  engine::Context context_;
  engine::ContextScope scope_{context_};
  HangingResolver hanging_{kHang};
  TimedFrames frames_;
};

TEST_F(NameLookupTest, DroppingARequestWhoseLookupHangsNeverWaitsForIt) {
  HttpClient client(HttpLimits{}, hanging_.resolver());
  auto request = client.Get("http://switch.test:" + std::to_string(server_.port()) + "/event/switch");
  // The drop must come while the lookup is blocked inside the resolver; without this wait it could
  // come before the resolver was even called.
  ASSERT_TRUE(frames_.PollUntil(client, [&] { return hanging_.entered() == 1; }));
  frames_.Run([&] { request.reset(); });
  EXPECT_EQ(client.pendingCount(), 0u);
  frames_.Run([&] { client.Poll(); });
  EXPECT_LT(frames_.longest(), kFrameBudget);

  // The lookup finishes after its request is gone, with nothing left to tell.
  hanging_.Open();
  EXPECT_TRUE(hanging_.WaitUntilFinished(1));
  client.Poll();
}

TEST_F(NameLookupTest, ALookupThatOutlastsTheConnectLimitEndsTheRequestWithoutHoldingAFrame) {
  // The connect limit of 200 ms is far below the 3000 ms hang. Polling stops after 2 s, also
  // before the resolver would answer, so only the limit can end the request in time.
  HttpClient client(HttpLimits{200ms, 5000ms, 1024}, hanging_.resolver());
  auto request = client.Get("http://switch.test:" + std::to_string(server_.port()) + "/event/switch");
  ASSERT_TRUE(frames_.PollUntil(
      client, [&] { return request->done(); }, 2s));
  EXPECT_EQ(request->status(), 0);
  EXPECT_THAT(request->error(), HasSubstr("Resolving timed out"));
  EXPECT_EQ(client.pendingCount(), 0u);
  EXPECT_LT(frames_.longest(), kFrameBudget);
}

TEST_F(NameLookupTest, DestroyingTheClientWhileALookupHangsEndsTheRequestAtOnce) {
  auto client = std::make_unique<HttpClient>(HttpLimits{}, hanging_.resolver());
  auto request = client->Get("http://switch.test:" + std::to_string(server_.port()) + "/event/switch");
  // Makes sure that the client is destroyed with its lookup blocked, not before the lookup has
  // begun.
  ASSERT_TRUE(frames_.PollUntil(*client, [&] { return hanging_.entered() == 1; }));
  frames_.Run([&] { client.reset(); });
  EXPECT_LT(frames_.longest(), kFrameBudget);
  ASSERT_TRUE(request->done());
  EXPECT_EQ(request->error(), "request cancelled: the HTTP client was destroyed");
}

struct AnsweredCase {
  const char* name;
  std::vector<std::string> addresses;
  int status;
  std::string error;  // a part of the expected error, empty for none
};

TEST_F(NameLookupTest, TheTransferConnectsWhereTheLookupLeads) {
  const AnsweredCase cases[] = {
      {"one address", {"127.0.0.1"}, 200, ""},
      {"the first does not listen, the next does", {"127.0.0.2", "127.0.0.1"}, 200, ""},
      {"no address", {}, 0, "Could not resolve host: switch.test"},
  };
  for (const AnsweredCase& c : cases) {
    SCOPED_TRACE(c.name);
    HttpClient client(HttpLimits{}, [&c](const std::string&) { return c.addresses; });
    auto request = client.Get("http://switch.test:" + std::to_string(server_.port()) + "/event/switch");
    ASSERT_TRUE(frames_.PollUntil(client, [&] { return request->done(); }));
    EXPECT_EQ(request->status(), c.status) << request->error();
    if (c.error.empty())
      EXPECT_EQ(request->error(), "");
    else
      EXPECT_THAT(request->error(), HasSubstr(c.error));
  }
}

// Lookups of earlier tests finish a moment after their gates open.
bool WaitUntilNoLookupRuns() {
  const auto deadline = Clock::now() + 5s;
  while (NameLookup::InFlight() > 0 && Clock::now() < deadline) std::this_thread::sleep_for(1ms);
  return NameLookup::InFlight() == 0;
}

TEST_F(NameLookupTest, LookupsInFlightAreBoundedSoAHangingResolverCannotPileUpThreads) {
  // The number in flight is shared by all clients in the process, so a lookup left over from an
  // earlier test would take one of the places counted here.
  ASSERT_TRUE(WaitUntilNoLookupRuns());
  HttpClient client(HttpLimits{}, hanging_.resolver());
  std::vector<std::shared_ptr<HttpRequest>> requests;
  // Two more than the bound: the resolver lets no lookup finish, so the last two requests find no
  // free place.
  for (int i = 0; i < NameLookup::kMaxInFlight + 2; ++i)
    requests.push_back(client.Get("http://switch.test:" + std::to_string(server_.port()) + "/hang"));
  EXPECT_LE(NameLookup::InFlight(), NameLookup::kMaxInFlight);
  EXPECT_TRUE(
      log_.Contains(engine::Log::Level::Warning, "HttpClient Get Error : too many host name lookups in flight."));
  client.Poll();
  ASSERT_TRUE(requests.back()->done());
  EXPECT_EQ(requests.back()->error(), "could not start the transfer");

  // The requests go before the gate opens, so the lookups end with nobody waiting for their
  // answers.
  requests.clear();
  hanging_.Open();
  ASSERT_TRUE(hanging_.WaitUntilFinished(NameLookup::kMaxInFlight));
  EXPECT_TRUE(WaitUntilNoLookupRuns()) << "every thread ends once its resolver answers";
}

}  // namespace
