#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/net/HttpLimits.h"
#include "engine/net/NameResolver.h"

namespace engine {

class HttpRequest;

// Asynchronous HTTP GET on one libcurl multi handle, driven by Poll() from the
// frame loop; nothing here blocks. A host name is looked up on a NameLookup
// thread before the transfer starts, and the transfer connects to the addresses
// found, so a lookup that hangs ends the request at the connect limit without
// the frame ever waiting for it. Only http and https are fetched, redirects are
// never followed (a 3xx is the answer), and every transfer is bounded by the
// client's HttpLimits, its lookup included.
//
// The client does not own its requests: callers hold them. A dropped request
// leaves the client at once; destroying the client ends every request still in
// flight with an error, and those requests stay safe to read and to drop.
class HttpClient {
 public:
  explicit HttpClient(HttpLimits limits = {}, NameResolver resolver = ResolveWithSystem);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts a GET at once. A URL that does not parse or is not http/https is
  // refused: the request is still returned and ends with an error at the next Poll.
  std::shared_ptr<HttpRequest> Get(std::string url);

  // Moves every transfer on and completes the finished ones. Once per frame.
  void Poll();

  // Applies to requests started from now on.
  void SetLimits(HttpLimits limits) { limits_ = limits; }
  const HttpLimits& limits() const { return limits_; }
  // The User-Agent header of requests started from now on; the application
  // names itself here. Empty (the default) sends none.
  void SetUserAgent(std::string agent) { userAgent_ = std::move(agent); }

  // Requests started and not yet completed or dropped.
  std::size_t pendingCount() const { return requests_.size(); }

 private:
  friend class HttpRequest;

  void Refuse(HttpRequest& request, std::string error, const char* logLine);
  // Looks the URL's host name up first, unless it is an address already.
  bool Begin(HttpRequest& request, const std::string& url, void* parsedUrl);
  // Starts the transfer; `addresses`, when given, are where the host name leads.
  bool Start(HttpRequest& request, const std::string& url, const std::vector<std::string>* addresses);
  // Starts the transfers whose lookups have answered, ends those that failed or ran out of time.
  void AdvanceLookups();
  void Complete(void* transfer, int result);
  // Takes the request out of the multi handle and out of the list; it never hears from the client again.
  void Detach(HttpRequest& request);

  HttpLimits limits_;
  std::string userAgent_;
  NameResolver resolver_;
  void* multi_ = nullptr;  // the libcurl multi handle, kept opaque here
  std::vector<HttpRequest*> requests_;
};

}  // namespace engine
