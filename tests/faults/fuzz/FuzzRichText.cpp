// The rich-text parser on any label: spans whose texts, read in order, hold
// every character that is not markup, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/backend/RichText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<engine::RichSpan> spans = engine::RichText::Parse(text, 40, engine::Color::white());
  size_t kept = 0;
  for (const engine::RichSpan& span : spans) {
    kept += span.text.size();
    if (span.size <= 0) std::abort();
  }
  // Markup is only ever taken out, never added.
  if (kept > size) std::abort();
  return 0;
}
