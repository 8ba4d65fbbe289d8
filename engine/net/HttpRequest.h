#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "engine/net/NameLookup.h"

namespace engine {

class HttpClient;

// One GET started by HttpClient::Get, polled for its result. The caller holds
// it through a shared_ptr; dropping the last one before the request is done
// cancels the transfer. Results appear only inside HttpClient::Poll (the frame
// loop's first step), never in the middle of a caller's own code.
//
// After done(): either error() is empty and status()/body() are the server's
// answer (a 3xx or 4xx too: only the transfer can fail, not the answer), or
// error() holds one line and status() is 0 and body() is empty, so a cut-off
// body is never mistaken for a whole one.
class HttpRequest {
 public:
  ~HttpRequest();
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  bool done() const { return done_; }
  // The response status code; 0 while pending and when no full response came.
  int status() const { return status_; }
  const std::string& body() const { return body_; }
  // Empty unless the transfer failed; one line saying why.
  const std::string& error() const { return error_; }
  // Done, without a transfer error, with a 2xx status.
  bool ok() const { return done_ && error_.empty() && status_ >= 200 && status_ < 300; }

 private:
  friend class HttpClient;
  HttpRequest(HttpClient* client, std::size_t maxBodyBytes) : client_(client), maxBodyBytes_(maxBodyBytes) {}

  static std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* self);

  void Succeed(int status);
  void Fail(std::string error);
  // Frees the transfer handle; the client has already taken it out of its multi handle.
  void ReleaseTransfer();
  // Neither a transfer nor a name lookup is running: a refusal waiting for the next Poll.
  bool idle() const { return !transfer_ && !lookup_; }

  HttpClient* client_;        // the client while the request is in its list, else null
  void* transfer_ = nullptr;  // the libcurl easy handle, kept opaque here
  void* resolved_ = nullptr;  // the libcurl list of looked-up addresses the transfer connects to
  // While the host name is looked up, before the transfer starts.
  std::unique_ptr<NameLookup> lookup_;
  std::string url_;
  std::string host_;
  long port_ = 0;
  std::chrono::steady_clock::time_point started_;
  std::size_t maxBodyBytes_;
  bool bodyTooLarge_ = false;
  std::string received_;               // the body as it arrives; becomes body_ only when whole
  std::string pendingError_;           // a refusal found in Get, reported at the next Poll
  std::array<char, 256> curlError_{};  // CURL_ERROR_SIZE bytes

  bool done_ = false;
  int status_ = 0;
  std::string body_;
  std::string error_;
};

}  // namespace engine
