#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <utility>

#include "engine/net/HttpRequest.h"
#include "engine/platform/Debug.h"

namespace engine {

namespace {

constexpr const char* kProtocols = "http,https";

void EnsureCurlInitialised() {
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

}  // namespace

HttpClient::HttpClient(HttpLimits limits) : limits_(limits) {
  EnsureCurlInitialised();
  multi_ = curl_multi_init();
  if (!multi_) Debug::LogError("HttpClient Error : could not create the libcurl multi handle.");
}

HttpClient::~HttpClient() {
  std::vector<HttpRequest*> pending;
  pending.swap(requests_);
  for (HttpRequest* request : pending) {
    if (request->transfer_ && multi_) curl_multi_remove_handle(AsMulti(multi_), AsEasy(request->transfer_));
    request->client_ = nullptr;
    request->ReleaseTransfer();
    request->Fail(request->pendingError_.empty() ? "request cancelled: the HTTP client was destroyed"
                                                 : request->pendingError_);
  }
  if (multi_) curl_multi_cleanup(AsMulti(multi_));
}

std::shared_ptr<HttpRequest> HttpClient::Get(std::string url) {
  std::shared_ptr<HttpRequest> request(new HttpRequest(this, limits_.maxBodyBytes));
  requests_.push_back(request.get());
  if (!multi_) {
    Refuse(*request, "HTTP client unavailable", "HttpClient Get Error : no libcurl multi handle.");
    return request;
  }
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
  curl_url_cleanup(parsed);

  if (rc != CURLUE_OK) {
    Refuse(*request, std::string("malformed URL: ") + curl_url_strerror(rc), "HttpClient Get Error : malformed URL.");
  } else if (scheme != "http" && scheme != "https") {
    Refuse(*request, "URL scheme \"" + scheme + "\" refused: only http and https are fetched",
           "HttpClient Get Error : only http and https URLs are fetched.");
  } else if (!Start(*request, url)) {
    Refuse(*request, "could not start the transfer", "HttpClient Get Error : could not start the transfer.");
  }
  return request;
}

void HttpClient::Refuse(HttpRequest& request, std::string error, const char* logLine) {
  Debug::LogWarning(logLine);
  request.pendingError_ = std::move(error);
}

bool HttpClient::Start(HttpRequest& request, const std::string& url) {
  CURL* easy = curl_easy_init();
  if (!easy) return false;
  request.transfer_ = easy;

  CURLcode rc = CURLE_OK;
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
  set(CURLOPT_CONNECTTIMEOUT_MS, AtLeastOneMs(limits_.connect));
  set(CURLOPT_TIMEOUT_MS, AtLeastOneMs(limits_.total));
  // A declared length over the bound fails before any body byte is read; WriteBody
  // still counts, for bodies sent without a length.
  if (limits_.maxBodyBytes > 0) set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.maxBodyBytes));
  set(CURLOPT_USERAGENT, "tandory");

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
    if (request->transfer_) return false;
    request->client_ = nullptr;
    request->Fail(request->pendingError_);
    return true;
  });
  if (!multi_) return;

  int running = 0;
  if (curl_multi_perform(AsMulti(multi_), &running) != CURLM_OK)
    Debug::LogError("HttpClient Poll Error : curl_multi_perform failed.");

  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(AsMulti(multi_), &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    // The message dies with its handle, so take what Complete needs first.
    Complete(message->easy_handle, static_cast<int>(message->data.result));
  }
}

void HttpClient::Complete(void* transfer, int result) {
  CURL* easy = AsEasy(transfer);
  char* owner = nullptr;
  curl_easy_getinfo(easy, CURLINFO_PRIVATE, &owner);
  auto* request = reinterpret_cast<HttpRequest*>(owner);
  if (!request) {
    curl_multi_remove_handle(AsMulti(multi_), easy);
    curl_easy_cleanup(easy);
    return;
  }

  long status = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  Detach(*request);

  const auto code = static_cast<CURLcode>(result);
  if (request->bodyTooLarge_ || code == CURLE_FILESIZE_EXCEEDED) {
    request->Fail("response body larger than " + std::to_string(request->maxBodyBytes_) + " bytes");
  } else if (code != CURLE_OK) {
    const char* detail = request->curlError_[0] ? request->curlError_.data() : curl_easy_strerror(code);
    request->Fail(OneLine(detail));
  } else if (status <= 0) {
    request->Fail("no HTTP response");
  } else {
    request->Succeed(static_cast<int>(status));
  }
  request->ReleaseTransfer();
}

void HttpClient::Detach(HttpRequest& request) {
  if (request.transfer_ && multi_) curl_multi_remove_handle(AsMulti(multi_), AsEasy(request.transfer_));
  requests_.erase(std::remove(requests_.begin(), requests_.end(), &request), requests_.end());
  request.client_ = nullptr;
}

}  // namespace engine
