#include "app/FrameTrace.h"

#include <bit>
#include <charconv>
#include <cstdio>
#include <variant>

#include "engine/core/World.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/WallClock.h"

namespace app {

namespace {

// A 64-bit FNV-1a fold of whole words: the same on every machine, a few steps per word.
class WordHash {
 public:
  void Add(uint64_t word) {
    for (int shift = 0; shift < 64; shift += 8) {
      hash_ ^= (word >> shift) & 0xff;
      hash_ *= 1099511628211ull;
    }
  }
  void Add(std::string_view bytes) {
    Add(bytes.size());
    for (unsigned char c : bytes) {
      hash_ ^= c;
      hash_ *= 1099511628211ull;
    }
  }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 14695981039346656037ull;
};

uint64_t StoreHash(const engine::SettingsStore& store) {
  WordHash hash;
  for (const auto& [key, value] : store.Entries()) {
    hash.Add(key);
    hash.Add(value.index());
    if (const int32_t* i = std::get_if<int32_t>(&value))
      hash.Add(static_cast<uint64_t>(static_cast<uint32_t>(*i)));
    else if (const float* f = std::get_if<float>(&value))
      hash.Add(std::bit_cast<uint32_t>(*f));
    else
      hash.Add(std::get<std::string>(value));
  }
  return hash.value();
}

}  // namespace

uint32_t FrameTrace::Take(engine::World& world) {
  const engine::SettingsStore& store = world.store();
  if (!storeHashed_ || store.changeCount() != storeChanges_) {
    storeHash_ = StoreHash(store);
    storeChanges_ = store.changeCount();
    storeHashed_ = true;
  }
  const engine::FrameTime& time = world.time();
  WordHash hash;
  hash.Add(static_cast<uint64_t>(time.frameCount()));
  hash.Add(std::bit_cast<uint64_t>(time.realtimeSinceStartup()));
  hash.Add(std::bit_cast<uint64_t>(time.time()));
  hash.Add(std::bit_cast<uint32_t>(time.timeScale()));
  hash.Add(static_cast<uint64_t>((world.clock().Now() - engine::DateTime()).TotalMicroseconds()));
  for (uint64_t word : world.random().bits().state()) hash.Add(word);
  hash.Add(world.scheduler().startedCount());
  hash.Add(world.scheduler().runningCount());
  hash.Add(storeHash_);
  const uint64_t h = hash.value();
  return static_cast<uint32_t>(h ^ (h >> 32));
}

void FrameTrace::Append(std::string& trace, uint32_t fingerprint) {
  char hex[kDigits + 1];
  std::snprintf(hex, sizeof hex, "%08x", fingerprint);
  trace.append(hex, kDigits);
}

std::optional<uint32_t> FrameTrace::At(std::string_view trace, size_t index) {
  if ((index + 1) * kDigits > trace.size()) return std::nullopt;
  const char* first = trace.data() + index * kDigits;
  uint32_t value = 0;
  const auto [end, problem] = std::from_chars(first, first + kDigits, value, 16);
  if (problem != std::errc{} || end != first + kDigits) return std::nullopt;
  return value;
}

}  // namespace app
