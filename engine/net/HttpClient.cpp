/*
 * Runs HTTP GET requests side by side from a loop that calls Poll. Get checks the URL and either
 * hands the transfer to libcurl's multi handle or, for a host name, starts a lookup first. Poll
 * then delivers refusals, turns finished lookups into transfers, drives libcurl and completes what
 * has ended. The list of unfinished requests is shared by all these steps, and a request leaves it
 * once its outcome is known. Destroying the client fails whatever is still listed.
 */
#include "engine/net/HttpClient.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <utility>

#include "engine/net/HttpRequest.h"
#include "engine/platform/Debug.h"
#include "engine/platform/FailMacros.h"

namespace engine {

namespace {

constexpr const char* kProtocols = "http,https";

void EnsureCurlInitialised() {
  // libcurl's global setup has to come before its other calls; the flag makes several clients,
  // even on different threads, share one run of it.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CURLM* AsMulti(void* multi) { return static_cast<CURLM*>(multi); }
CURL* AsEasy(void* easy) { return static_cast<CURL*>(easy); }

// libcurl's messages may end in a line break; callers get one line.
std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  std::replace(text.begin(), text.end(), '\r', ' ');
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// libcurl reads 0 as "no limit"; a bound of zero must still be a bound.
long AtLeastOneMs(std::chrono::milliseconds value) { return static_cast<long>(std::max<long long>(value.count(), 1)); }

// The steady clock ignores changes to the wall clock, so a bound cannot jump; part milliseconds
// are dropped.
std::chrono::milliseconds Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
}

// A host written as an address ("127.0.0.1", "[::1]") needs no lookup.
bool IsAddress(const std::string& host) {
  // URL parsing leaves an IPv6 host in its brackets, so the first character settles that case.
  // inet_pton returns 1 only for a full dotted IPv4 address.
  in_addr v4{};
  return (!host.empty() && host.front() == '[') || ::inet_pton(AF_INET, host.c_str(), &v4) == 1;
}

// libcurl's pre-resolved entry "host:port:addr,[v6addr]": the transfer connects there without a lookup of its own.
std::string ResolvedEntry(const std::string& host, long port, const std::vector<std::string>& addresses) {
  std::string entry = host + ":" + std::to_string(port) + ":";
  for (size_t i = 0; i < addresses.size(); ++i) {
    // Only IPv6 addresses contain a colon. They go in brackets because colons also separate the
    // fields of the entry.
    const bool v6 = addresses[i].find(':') != std::string::npos;
    entry += (i ? "," : "") + (v6 ? "[" + addresses[i] + "]" : addresses[i]);
  }
  return entry;
}

}  // namespace

HttpClient::HttpClient(HttpLimits limits, NameResolver resolver) : limits_(limits), resolver_(std::move(resolver)) {
  EnsureCurlInitialised();
  multi_ = curl_multi_init();
  // The client stays usable as an object: Get then refuses each request, and Poll delivers those
  // refusals.
  if (!multi_) Debug::LogError("HttpClient Error : could not create the libcurl multi handle.");
}

HttpClient::~HttpClient() {
  std::vector<HttpRequest*> pending;
  // Emptying the member first means the loop walks a list that nothing reached from Fail can
  // change.
  pending.swap(requests_);
  for (HttpRequest* request : pending) {
    request->lookup_.reset();
    // An easy handle has to leave the multi handle before it is freed, so this comes before
    // ReleaseTransfer, and the multi handle itself goes last.
    if (request->transfer_ && multi_) curl_multi_remove_handle(AsMulti(multi_), AsEasy(request->transfer_));
    request->client_ = nullptr;
    request->ReleaseTransfer();
    // A request refused by Get but not yet polled keeps its own reason instead of the general one.
    request->Fail(request->pendingError_.empty() ? "request cancelled: the HTTP client was destroyed"
                                                 : request->pendingError_);
  }
  if (multi_) curl_multi_cleanup(AsMulti(multi_));
}

std::shared_ptr<HttpRequest> HttpClient::Get(std::string url) {
  std::shared_ptr<HttpRequest> request(new HttpRequest(this, limits_.maxBodyBytes));
  // Listed before any check, because Poll finds refused requests through this list. The caller
  // gets a request object even when the URL is bad.
  requests_.push_back(request.get());
  if (!multi_) {
    Refuse(*request, "HTTP client unavailable", "HttpClient Get Error : no libcurl multi handle.");
    return request;
  }
  // c_str() would end at the NUL, so libcurl would fetch a shorter URL than the one given.
  if (url.find('\0') != std::string::npos) {
    Refuse(*request, "malformed URL: embedded NUL byte", "HttpClient Get Error : malformed URL.");
    return request;
  }

  // Parse first, accepting any scheme, so that "ftp:" or "file:" is refused by
  // name rather than reported as a parse error or, worse, fetched.
  CURLU* parsed = curl_url();
  CURLUcode rc =
      parsed ? curl_url_set(parsed, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) : CURLUE_OUT_OF_MEMORY;
  std::string scheme;
  if (rc == CURLUE_OK) {
    char* part = nullptr;
    rc = curl_url_get(parsed, CURLUPART_SCHEME, &part, 0);
    if (rc == CURLUE_OK && part) scheme = part;
    curl_free(part);
  }

  if (rc != CURLUE_OK) {
    Refuse(*request, std::string("malformed URL: ") + curl_url_strerror(rc), "HttpClient Get Error : malformed URL.");
  } else if (scheme != "http" && scheme != "https") {
    Refuse(*request, "URL scheme \"" + scheme + "\" refused: only http and https are fetched",
           "HttpClient Get Error : only http and https URLs are fetched.");
  } else if (!Begin(*request, url, parsed)) {
    Refuse(*request, "could not start the transfer", "HttpClient Get Error : could not start the transfer.");
  }
  curl_url_cleanup(parsed);
  return request;
}

// Chooses between starting at once and looking the name up first. The parsed URL is only borrowed;
// Get frees it after this returns. False means nothing was started, and Get turns that into a
// refusal.
bool HttpClient::Begin(HttpRequest& request, const std::string& url, void* parsedUrl) {
  auto* parsed = static_cast<CURLU*>(parsedUrl);
  char* host = nullptr;
  char* port = nullptr;
  const bool hasHost = curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK && host;
  // The flag fills in the scheme's port when the URL names none, 80 for http and 443 for https.
  // The pre-resolved entry needs a real number to match the connection.
  const bool hasPort = curl_url_get(parsed, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK && port;
  request.host_ = hasHost ? host : "";
  request.port_ = hasPort ? std::strtol(port, nullptr, 10) : 0;
  curl_free(host);
  curl_free(port);
  // Set before the lookup begins, so that the lookup and the transfer are measured from the same
  // moment.
  request.started_ = std::chrono::steady_clock::now();
  if (!hasHost || !hasPort || IsAddress(request.host_)) return Start(request, url, nullptr);

  // Kept in the request because the transfer starts in a later Poll, when Get's own string is
  // gone.
  request.url_ = url;
  request.lookup_ = NameLookup::Start(request.host_, resolver_);
  ENGINE_WARN_FAIL_COND_V_MSG(!request.lookup_, false, "HttpClient Get Error : too many host name lookups in flight.");
  return true;
}

// Only stores the reason; the request is not finished here. Poll passes the text to Fail later, or
// the destructor does if no Poll comes.
void HttpClient::Refuse(HttpRequest& request, std::string error, const char* logLine) {
  Debug::LogWarning(logLine);
  request.pendingError_ = std::move(error);
}

// Sets up one transfer and adds it to the multi handle; `addresses` is null when no lookup was
// made. With a connect bound of 5000 ms and a lookup that took 1200, libcurl gets the remaining
// 3800. After a lookup of 6000 the rest would be -1000, which is raised to 1.
bool HttpClient::Start(HttpRequest& request, const std::string& url, const std::vector<std::string>* addresses) {
  CURL* easy = curl_easy_init();
  if (!easy) return false;
  request.transfer_ = easy;
  // The time the lookup took counts against both bounds.
  const std::chrono::milliseconds spent = Since(request.started_);

  CURLcode rc = CURLE_OK;
  // The first error sticks and skips the options after it, so one test at the end covers them all.
  // setopt is variadic and reads the exact type each option expects, which is why the numbers
  // below are written as long and the pointers are cast.
  auto set = [&](CURLoption option, auto value) {
    if (rc == CURLE_OK) rc = curl_easy_setopt(easy, option, value);
  };
  set(CURLOPT_URL, url.c_str());
  set(CURLOPT_HTTPGET, 1L);
  set(CURLOPT_PRIVATE, static_cast<void*>(&request));
  set(CURLOPT_WRITEFUNCTION, &HttpRequest::WriteBody);
  set(CURLOPT_WRITEDATA, static_cast<void*>(&request));
  set(CURLOPT_ERRORBUFFER, request.curlError_.data());
  set(CURLOPT_NOSIGNAL, 1L);  // timeouts must not raise signals in the frame loop's process
  set(CURLOPT_FOLLOWLOCATION, 0L);
  set(CURLOPT_PROTOCOLS_STR, kProtocols);
  set(CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
  set(CURLOPT_CONNECTTIMEOUT_MS, AtLeastOneMs(limits_.connect - spent));
  set(CURLOPT_TIMEOUT_MS, AtLeastOneMs(limits_.total - spent));
  if (addresses) {
    curl_slist* resolved = curl_slist_append(nullptr, ResolvedEntry(request.host_, request.port_, *addresses).c_str());
    // libcurl does not copy this list, so the request holds it for as long as the transfer needs
    // it. The entry's text is copied by the append, so the temporary string may go.
    request.resolved_ = resolved;
    if (!resolved) rc = CURLE_OUT_OF_MEMORY;
    set(CURLOPT_RESOLVE, resolved);
  }
#if LIBCURL_VERSION_NUM >= 0x075700
  // Any lookup libcurl still makes itself (a proxy's name) is let go rather than
  // waited for when the transfer ends early.
  set(CURLOPT_QUICK_EXIT, 1L);
#endif
  // A declared length over the bound fails before any body byte is read; WriteBody
  // still counts, for bodies sent without a length.
  if (limits_.maxBodyBytes > 0) set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.maxBodyBytes));
  if (!userAgent_.empty()) set(CURLOPT_USERAGENT, userAgent_.c_str());

  // Adding the handle sends nothing yet; the next curl_multi_perform in Poll does the first work.
  if (rc != CURLE_OK || curl_multi_add_handle(AsMulti(multi_), easy) != CURLM_OK) {
    request.ReleaseTransfer();
    return false;
  }
  return true;
}

void HttpClient::Poll() {
  // Refusals from Get complete here, like every other result, so a caller that
  // waits for done() always sees at least one frame go by.
  std::erase_if(requests_, [](HttpRequest* request) {
    if (!request->idle()) return false;
    request->client_ = nullptr;
    request->Fail(request->pendingError_);
    return true;
  });
  // Without a multi handle Get has refused every request, so there is no lookup or transfer to
  // drive.
  if (!multi_) return;
  // Runs before the perform call, so a transfer whose lookup has just finished makes its first
  // progress in this same Poll.
  AdvanceLookups();

  int running = 0;
  if (curl_multi_perform(AsMulti(multi_), &running) != CURLM_OK)
    Debug::LogError("HttpClient Poll Error : curl_multi_perform failed.");

  int queued = 0;
  // One perform call can finish several transfers, so the queue is read until it is empty. The
  // count of running transfers is not needed for this.
  while (CURLMsg* message = curl_multi_info_read(AsMulti(multi_), &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    // The message dies with its handle, so take what Complete needs first.
    Complete(message->easy_handle, static_cast<int>(message->data.result));
  }
}

void HttpClient::AdvanceLookups() {
  // The lookup may use up only the tighter bound: with connect at 5000 ms and total at 3000, it
  // times out after 3000.
  const std::chrono::milliseconds bound = std::min(limits_.connect, limits_.total);
  // Works on a copy, since Detach erases from requests_ and would break a loop running over it.
  std::vector<HttpRequest*> looking;
  for (HttpRequest* request : requests_)
    if (request->lookup_) looking.push_back(request);
  for (HttpRequest* request : looking) {
    // Three outcomes: no value means still looking, an empty list means the name was not found,
    // and a filled list starts the transfer. An answer is used even if it arrives after the bound,
    // because the time is checked last.
    std::optional<std::vector<std::string>> addresses = request->lookup_->Result();
    if (addresses && !addresses->empty()) {
      // Cleared before the start so the next Poll does not pick this request up again; the
      // addresses are held in the local value.
      request->lookup_.reset();
      if (Start(*request, request->url_, &*addresses)) continue;
      Debug::LogWarning("HttpClient Get Error : could not start the transfer.");
      Detach(*request);
      request->ReleaseTransfer();
      request->Fail("could not start the transfer");
    } else if (addresses) {
      Detach(*request);
      request->ReleaseTransfer();
      request->Fail("Could not resolve host: " + request->host_);
    } else if (Since(request->started_) >= bound) {
      Detach(*request);
      request->ReleaseTransfer();  // the lookup runs on by itself and is forgotten
      request->Fail("Resolving timed out after " + std::to_string(bound.count()) + " milliseconds");
    }
  }
}

void HttpClient::Complete(void* transfer, int result) {
  CURL* easy = AsEasy(transfer);
  char* owner = nullptr;
  curl_easy_getinfo(easy, CURLINFO_PRIVATE, &owner);
  // The pointer is the one Start stored with CURLOPT_PRIVATE, and it leads from libcurl's handle
  // back to the request.
  auto* request = reinterpret_cast<HttpRequest*>(owner);
  // With no request to release the handle, it is removed and freed here.
  if (!request) {
    curl_multi_remove_handle(AsMulti(multi_), easy);
    curl_easy_cleanup(easy);
    return;
  }

  long status = 0;
  // Read while the handle still exists; ReleaseTransfer comes at the end.
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  Detach(*request);

  const auto code = static_cast<CURLcode>(result);
  // Tested ahead of the general error branch, so a declared length over the bound and a body found
  // too long while arriving give the same message.
  if (request->bodyTooLarge_ || code == CURLE_FILESIZE_EXCEEDED) {
    request->Fail("response body larger than " + std::to_string(request->maxBodyBytes_) + " bytes");
  } else if (code != CURLE_OK) {
    // The error buffer holds the more specific text when libcurl wrote one; otherwise the general
    // text for the code is used.
    const char* detail = request->curlError_[0] ? request->curlError_.data() : curl_easy_strerror(code);
    request->Fail(OneLine(detail));
  } else if (status <= 0) {
    request->Fail("no HTTP response");
  } else {
    // Any status counts as a success of the transfer, so a 404 or an unfollowed 301 arrives here
    // and is the caller's to judge.
    request->Succeed(static_cast<int>(status));
  }
  request->ReleaseTransfer();
}

// Takes the request out of libcurl and out of the list, but does not free the handle; callers
// follow with ReleaseTransfer. It also serves a request still in its lookup, which has no transfer
// to remove.
void HttpClient::Detach(HttpRequest& request) {
  if (request.transfer_ && multi_) curl_multi_remove_handle(AsMulti(multi_), AsEasy(request.transfer_));
  requests_.erase(std::remove(requests_.begin(), requests_.end(), &request), requests_.end());
  request.client_ = nullptr;
}

}  // namespace engine
