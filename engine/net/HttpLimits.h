#pragma once

#include <chrono>
#include <cstddef>

namespace engine {

// Bounds every GET of one HttpClient is held to. A slow or hostile server can
// cost at most `total` of waiting and `maxBodyBytes` of memory per request.
struct HttpLimits {
  std::chrono::milliseconds connect{3000};  // until the connection is up
  std::chrono::milliseconds total{10000};   // the whole transfer, connecting included
  std::size_t maxBodyBytes = 64 * 1024;     // a larger body ends the transfer with an error
};

}  // namespace engine
