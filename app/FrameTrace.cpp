/*
 * Boils the world's state at a frame's end down to 32 bits and keeps it as fixed-width hex text,
 * so two traces can be compared frame by frame. Take makes the number, Append writes it and At
 * reads it back. Take remembers the store's hash between calls, so one FrameTrace should follow
 * one world.
 */
#include "app/FrameTrace.h"

#include <bit>
#include <charconv>
#include <variant>

#include "engine/core/World.h"
#include "engine/platform/WordHash.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/WallClock.h"

namespace app {

namespace {

uint64_t StoreHash(const engine::SettingsStore& store) {
  engine::WordHash hash;
  for (const auto& [key, value] : store.Entries()) {
    hash.Add(key);
    // The type goes in before the value: int 0 and float 0.0 have the same bits and would
    // otherwise hash alike.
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
  if (!storeHashed_ || store.writeCount() != storeChanges_) {
    storeHash_ = StoreHash(store);
    storeChanges_ = store.writeCount();
    storeHashed_ = true;
  }
  const engine::FrameTime& time = world.time();
  engine::WordHash hash;
  hash.Add(static_cast<uint64_t>(time.frameCount()));
  hash.Add(std::bit_cast<uint64_t>(time.realtimeSinceStartup()));
  hash.Add(std::bit_cast<uint64_t>(time.time()));
  hash.Add(std::bit_cast<uint32_t>(time.timeScale()));
  hash.Add(static_cast<uint64_t>((world.clock().Now() - engine::DateTime()).TotalMicroseconds()));
  for (uint64_t word : world.random().bits().state()) hash.Add(word);
  hash.Add(world.scheduler().startedCount());
  hash.Add(world.scheduler().runningCount());
  hash.Add(storeHash_);
  return static_cast<uint32_t>(hash.value());
}

void FrameTrace::Append(std::string& trace, uint32_t fingerprint) {
  static constexpr char kHex[] = "0123456789abcdef";
  // Highest digit first with zeros kept: 0x2a becomes 0000002a, the fixed width At and Length
  // count on.
  for (int shift = 28; shift >= 0; shift -= 4) trace += kHex[(fingerprint >> shift) & 0xf];
}

std::optional<uint32_t> FrameTrace::At(std::string_view trace, size_t index) {
  if ((index + 1) * kDigits > trace.size()) return std::nullopt;
  const char* first = trace.data() + index * kDigits;
  uint32_t value = 0;
  const auto [end, problem] = std::from_chars(first, first + kDigits, value, 16);
  // Parsing stops at the first character that is not hex, so "12g45678" ends after two digits and
  // is refused.
  if (problem != std::errc{} || end != first + kDigits) return std::nullopt;
  return value;
}

}  // namespace app
