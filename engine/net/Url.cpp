#include "engine/net/Url.h"

#include <curl/curl.h>

#include <climits>

#include "engine/platform/FailMacros.h"

namespace engine {

std::string Url::Encode(std::string_view text) {
  // curl_easy_escape reads a length of 0 as "up to the first NUL", so empty text never reaches it.
  if (text.empty()) return {};
  ENGINE_WARN_FAIL_COND_V_MSG(text.size() > static_cast<size_t>(INT_MAX), {},
                              "Url Encode Error : text too long to encode, left empty.");
  // libcurl keeps exactly the unreserved set and writes upper-case hex; no handle is needed.
  char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
  ENGINE_WARN_FAIL_COND_V_MSG(escaped == nullptr, {},
                              "Url Encode Error : libcurl could not encode the text, left empty.");
  std::string out(escaped);
  curl_free(escaped);
  return out;
}

}  // namespace engine
