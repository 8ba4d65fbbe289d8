/*
 * Runs the HTTP client against a real server on the loopback address and checks what a request
 * object holds once it is done. Get hands back a shared request that is still unfinished, and
 * Poll, called from the test's thread, fills in its status, body or error. The server runs on a
 * thread of its own, so tests wait by polling until a condition holds and read results after that.
 * A request that failed has status 0 and an error text, while an HTTP error status counts as an
 * answer. Refused URLs also leave a warning in the fixture's log.
 */
#include "engine/net/HttpClient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "LocalHttpServer.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/Url.h"
#include "engine/platform/Context.h"
#include "engine/platform/Log.h"

namespace {

using namespace std::chrono_literals;
using engine::HttpClient;
using engine::HttpLimits;
using engine::HttpRequest;
using testing::HasSubstr;

// Polls like the frame loop does until `done` holds, giving up after a few seconds.
template <typename Done>
bool PollUntil(HttpClient& client, Done done) {
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  // The condition is tested before the first Poll and again after each one, so a condition that
  // already holds costs no Poll. The steady clock keeps the deadline right if the system time is
  // changed.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    client.Poll();
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

bool PollUntilDone(HttpClient& client, const HttpRequest& request) {
  return PollUntil(client, [&] { return request.done(); });
}

// A port on 127.0.0.1 that nothing listens on: bound once to learn a free number, then closed.
int ClosedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // The zeroed address leaves sin_port at 0, which asks bind for a free port. getsockname then
  // writes the chosen one back in network byte order, hence the ntohs at the end.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

// Members are destroyed in reverse order: the scope goes first, then the context and the log it
// points to, and the server last. Clients are locals of the test bodies, so they are gone before
// any of these.
class HttpClientTest : public testing::Test {
 protected:
  void SetUp() override {
    // The server's constructor stops waiting after 500 sleeps of 2 ms, so it can return without a
    // running server. Failing here keeps that from looking like a client error.
    ASSERT_TRUE(server_.running());
    context_.log = &log_;
  }

  LocalHttpServer server_;
  engine::Log log_{false};
  engine::Context context_;
  engine::ContextScope scope_{context_};
};

struct AnswerCase {
  const char* name;
  std::string target;
  HttpLimits limits;
  int status;
  std::string body;
  std::string error;  // a part of the expected error, empty for none
};

TEST_F(HttpClientTest, ReportsWhatTheServerAnsweredWithinTheLimits) {
  // The third value bounds the body in bytes. Both sides of it are tried: 64 bytes pass, 65 end
  // with status 0 and an empty body. A chunked answer declares no length, so its excess shows only
  // as bytes arrive: in pieces of 16, the fifth brings the total to 80. The default limit is
  // probed with 65537, one more than 64 * 1024.
  const HttpLimits small{1000ms, 5000ms, 64};
  const AnswerCase cases[] = {
      {"exact body", "/event/switch", {}, 200, "{\"store_review\": true}", ""},
      {"error status is an answer", "/missing", {}, 404, "missing", ""},
      {"redirect is not followed", "/moved", {}, 302, "moved", ""},
      {"body at the limit", "/size?n=64", small, 200, std::string(64, 'x'), ""},
      {"declared body over the limit", "/size?n=65", small, 0, "", "response body larger than 64 bytes"},
      {"chunked body at the limit", "/chunked?n=64", small, 200, std::string(64, 'y'), ""},
      {"chunked body over the limit", "/chunked?n=200", small, 0, "", "response body larger than 64 bytes"},
      {"default limit is 64 KiB", "/size?n=65537", {}, 0, "", "response body larger than 65536 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HttpClient client(c.limits);
    auto request = client.Get(server_.Url(c.target));
    // An assertion, because the checks below mean nothing on a request that is not done.
    ASSERT_TRUE(PollUntilDone(client, *request));
    EXPECT_EQ(request->status(), c.status);
    EXPECT_EQ(request->body(), c.body);
    if (c.error.empty()) {
      EXPECT_EQ(request->error(), "");
    } else {
      EXPECT_EQ(request->error(), c.error);
    }
    // An empty error does not imply ok(): the 404 and 302 rows have no error and are still not ok.
    EXPECT_EQ(request->ok(), c.status == 200);
    // The finished request is still held here, yet it no longer counts as pending.
    EXPECT_EQ(client.pendingCount(), 0u);
  }
  EXPECT_TRUE(log_.lines().empty()) << "answers and transfer failures are results, not log lines";
}

TEST_F(HttpClientTest, CompletesManyRequestsInFlightEachWithItsOwnAnswer) {
  HttpClient client;
  std::vector<std::shared_ptr<HttpRequest>> requests;
  // The vector keeps the requests alive; letting go of an unfinished one would cancel it. Each
  // sends its own index, so answers handed to the wrong request would show in the body.
  for (int i = 0; i < 5; ++i) requests.push_back(client.Get(server_.Url("/echo?v=" + std::to_string(i))));
  ASSERT_TRUE(PollUntil(client, [&] { return client.pendingCount() == 0; }));
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(requests[i]->ok());
    EXPECT_EQ(requests[i]->body(), std::to_string(i));
  }
}

TEST_F(HttpClientTest, EncodedQueryValueReachesTheServerUnchanged) {
  // Put into the URL as it is, this value would be cut at '&' or '#', and a server may read '+' as
  // a space. The /echo route returns the decoded value, so equality covers the whole way there.
  const std::string outside = "Pellino & Co=1#top +100% /\xC3\xA9?";
  HttpClient client;
  auto request = client.Get(server_.Url("/echo?v=" + engine::Url::Encode(outside)));
  ASSERT_TRUE(PollUntilDone(client, *request));
  EXPECT_TRUE(request->ok()) << request->error();
  EXPECT_EQ(request->body(), outside);
}

TEST_F(HttpClientTest, SendsTheUserAgentItWasGivenAndNoneOfItsOwn) {
  const struct {
    const char* name;
    std::optional<std::string> agent;
    std::string received;
  } cases[] = {
      {"not given", std::nullopt, "(none)"},
      {"given", "tandory", "tandory"},
      {"with a version", "someapp/2.3.1", "someapp/2.3.1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HttpClient client;
    // Without a value the setter is not called at all. The /agent route then answers "(none)", so
    // a default header added by the client would fail the first row.
    if (c.agent) client.SetUserAgent(*c.agent);
    auto request = client.Get(server_.Url("/agent"));
    ASSERT_TRUE(PollUntilDone(client, *request));
    EXPECT_EQ(request->status(), 200);
    EXPECT_EQ(request->body(), c.received);
  }
}

TEST_F(HttpClientTest, UpperCaseSchemeIsStillHttp) {
  HttpClient client;
  // Built by hand because the server's Url() writes the scheme in lower case. Schemes are
  // case-insensitive.
  auto request = client.Get("HTTP://127.0.0.1:" + std::to_string(server_.port()) + "/event/switch");
  ASSERT_TRUE(PollUntilDone(client, *request));
  EXPECT_EQ(request->status(), 200) << request->error();
}

TEST_F(HttpClientTest, ServerThatNeverAnswersEndsAtTheTotalTimeout) {
  // The 300 ms total is far below both the 10 seconds the /hang route may hold its answer and the
  // 5 seconds PollUntil allows, so a finished request was ended by the client's own timeout.
  HttpClient client(HttpLimits{1000ms, 300ms, 1024});
  auto request = client.Get(server_.Url("/hang"));
  ASSERT_TRUE(PollUntilDone(client, *request));
  EXPECT_EQ(server_.hangingCalls(), 1) << "the request did reach the server";
  EXPECT_EQ(request->status(), 0);
  EXPECT_EQ(request->body(), "");
  EXPECT_THAT(request->error(), HasSubstr("timed out"));
}

TEST_F(HttpClientTest, RefusedConnectionEndsWithAnError) {
  HttpClient client;
  auto request = client.Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/event/switch");
  ASSERT_TRUE(PollUntilDone(client, *request));
  EXPECT_EQ(request->status(), 0);
  EXPECT_FALSE(request->error().empty());
  // The error has to stay on one line.
  EXPECT_EQ(request->error().find('\n'), std::string::npos);
}

// The error is matched as a part of the request's text and names the scheme; the log line is more
// general and leaves the URL out.
struct RefusedCase {
  std::string url;
  std::string error;
  std::string logLine;
};

TEST_F(HttpClientTest, RefusesOtherSchemesAndMalformedUrlsWithoutFetching) {
  const std::string onlyHttp = "HttpClient Get Error : only http and https URLs are fetched.";
  const std::string malformed = "HttpClient Get Error : malformed URL.";
  // The last URL needs its explicit length: 17 characters up to the slash, the NUL and "tail" make
  // 22. Without it the string would end at the NUL and be a well-formed URL.
  const RefusedCase cases[] = {
      {"ftp://127.0.0.1/file", "URL scheme \"ftp\" refused: only http and https are fetched", onlyHttp},
      {"file:///etc/passwd", "URL scheme \"file\" refused: only http and https are fetched", onlyHttp},
      {"gopher://127.0.0.1:70/", "URL scheme \"gopher\" refused: only http and https are fetched", onlyHttp},
      {"", "malformed URL", malformed},
      {"127.0.0.1/no-scheme", "malformed URL", malformed},
      {"http://", "malformed URL", malformed},
      {"http://bad host/", "malformed URL", malformed},
      {std::string("http://127.0.0.1/\0tail", 22), "malformed URL", malformed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("url: " + c.url);
    // The log is shared by the rows, so a line left from an earlier one would satisfy the check
    // below.
    log_.Clear();
    HttpClient client;
    auto request = client.Get(c.url);
    EXPECT_FALSE(request->done()) << "results arrive in Poll, so a waiting routine sees a frame pass";
    EXPECT_TRUE(log_.Contains(engine::Log::Level::Warning, c.logLine));
    // One Poll must be enough, since a refused URL has no transfer to wait for.
    client.Poll();
    ASSERT_TRUE(request->done());
    EXPECT_EQ(request->status(), 0);
    EXPECT_THAT(request->error(), HasSubstr(c.error));
    EXPECT_EQ(client.pendingCount(), 0u);
  }
}

TEST_F(HttpClientTest, DroppingAnUnfinishedRequestCancelsIt) {
  HttpClient client;
  auto dropped = client.Get(server_.Url("/hang"));
  // Waiting until the server is inside /hang makes sure the request is dropped in mid-transfer,
  // not before it was sent.
  ASSERT_TRUE(PollUntil(client, [&] { return server_.hangingCalls() == 1; }));
  dropped.reset();
  // The count falls without a Poll in between: releasing the caller's pointer is enough to cancel.
  EXPECT_EQ(client.pendingCount(), 0u);

  // The server now answers the dropped transfer; a later request on the same
  // client runs to its end, and nothing writes into the freed request meanwhile.
  server_.ReleaseHanging();
  auto next = client.Get(server_.Url("/event/switch"));
  ASSERT_TRUE(PollUntilDone(client, *next));
  EXPECT_TRUE(next->ok()) << next->error();
}

TEST_F(HttpClientTest, DestroyingTheClientEndsRequestsInFlight) {
  auto client = std::make_unique<HttpClient>();
  auto inFlight = client->Get(server_.Url("/hang"));
  auto refused = client->Get("ftp://127.0.0.1/file");
  ASSERT_TRUE(PollUntil(*client, [&] { return server_.hangingCalls() == 1; }));
  // Added after the polling loop, so its refusal is still waiting to be delivered when the client
  // goes.
  auto notPolled = client->Get("file:///etc/passwd");
  client.reset();

  ASSERT_TRUE(inFlight->done());
  EXPECT_EQ(inFlight->status(), 0);
  EXPECT_EQ(inFlight->error(), "request cancelled: the HTTP client was destroyed");
  ASSERT_TRUE(notPolled->done());
  // A request that was already refused keeps its own reason and does not get the cancellation
  // text.
  EXPECT_THAT(notPolled->error(), HasSubstr("\"file\" refused"));
  EXPECT_TRUE(refused->done());
}

}  // namespace
