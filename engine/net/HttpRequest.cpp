#include "engine/net/HttpRequest.h"

#include <curl/curl.h>

#include <utility>

#include "engine/net/HttpClient.h"

namespace engine {

static_assert(CURL_ERROR_SIZE <= 256, "HttpRequest::curlError_ must hold CURL_ERROR_SIZE bytes");

HttpRequest::~HttpRequest() {
  // Out of the multi handle first, so libcurl never calls WriteBody on freed memory.
  if (client_) client_->Detach(*this);
  ReleaseTransfer();
}

std::size_t HttpRequest::WriteBody(char* data, std::size_t size, std::size_t count, void* self) {
  auto* request = static_cast<HttpRequest*>(self);
  const std::size_t bytes = size * count;
  if (bytes > request->maxBodyBytes_ - request->received_.size()) {
    request->bodyTooLarge_ = true;
    return 0;  // anything but `bytes` makes libcurl abort the transfer
  }
  request->received_.append(data, bytes);
  return bytes;
}

void HttpRequest::Succeed(int status) {
  done_ = true;
  status_ = status;
  body_ = std::move(received_);
  received_.clear();
  error_.clear();
}

void HttpRequest::Fail(std::string error) {
  done_ = true;
  status_ = 0;
  body_.clear();
  received_.clear();
  error_ = error.empty() ? std::string("request failed") : std::move(error);
}

void HttpRequest::ReleaseTransfer() {
  // A lookup still running is let go, never waited for.
  lookup_.reset();
  if (transfer_) curl_easy_cleanup(static_cast<CURL*>(transfer_));
  transfer_ = nullptr;
  // After the handle: libcurl may read the list until the transfer is freed.
  curl_slist_free_all(static_cast<curl_slist*>(resolved_));
  resolved_ = nullptr;
}

}  // namespace engine
