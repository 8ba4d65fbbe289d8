#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// A running hash of 64-bit words, one multiplication each, with the bytes of a
// text taken eight at a time: the same on every machine and library, for
// fingerprints taken often (not a secure hash).
class WordHash {
 public:
  void Add(uint64_t word) {
    hash_ = (hash_ ^ word) * 0x9e3779b97f4a7c15ull;
    hash_ ^= hash_ >> 29;
  }
  void Add(std::string_view bytes) {
    Add(bytes.size());
    size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8) Add(Chunk(bytes.substr(at, 8)));
    if (at < bytes.size()) Add(Chunk(bytes.substr(at)));
  }
  uint64_t value() const { return hash_ ^ (hash_ >> 32); }

 private:
  // Up to eight bytes, the first lowest, whatever the machine's byte order.
  static uint64_t Chunk(std::string_view bytes) {
    uint64_t word = 0;
    for (size_t i = 0; i < bytes.size(); ++i)
      word |= static_cast<uint64_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
    return word;
  }
  uint64_t hash_ = 0x243f6a8885a308d3ull;
};

}  // namespace engine
