#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// A flat key-value store of typed values (int, float, string) that persists
// between runs. Writes are pending until Flush() makes them durable; reads
// always see the latest write, flushed or not. A read of a key that holds a
// value of another type returns the default, as a missing key does.
class SettingsStore {
 public:
  enum class ValueType : int32_t { Int, Float, String };
  using Value = std::variant<int32_t, float, std::string>;

  virtual ~SettingsStore() = default;

  virtual bool HasKey(std::string_view key) const = 0;
  virtual std::optional<Value> Get(std::string_view key) const = 0;
  virtual void Set(std::string_view key, Value value) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  // Makes every write since the last flush durable. False when that failed;
  // the writes stay pending and are tried again at the next flush.
  virtual bool Flush() = 0;
  // Every key with its current value (pending writes included), in key order.
  virtual std::map<std::string, Value, std::less<>> Entries() const = 0;
  // True while some write or delete waits for a flush.
  virtual bool hasPendingWrites() const = 0;
  // A stored value that the store could not decode (an integer beyond 32 bits,
  // a text under a number's type, a NULL, a blob), described for a log line. Such
  // a key reads as missing, yet its value stays as stored until the key is
  // written or deleted. Nullopt for every other key.
  virtual std::optional<std::string> Unreadable(std::string_view key) const {
    static_cast<void>(key);
    return std::nullopt;
  }

  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  void SetInt(std::string_view key, int32_t value) { Set(key, value); }
  void SetFloat(std::string_view key, float value) { Set(key, value); }
  void SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
  std::optional<ValueType> TypeOf(std::string_view key) const;

  // False when writes can only be kept for this run (the store could not use its
  // file, or can only read it): every flush with something pending then counts as failed.
  virtual bool persistent() const { return true; }

  // How many flushes have failed to make their writes durable since the store was
  // made (a store in memory only counts each one that had a write), so that whoever
  // asked for a write (the automation driver's client) can be told it is not durable.
  uint64_t failedFlushCount() const { return failedFlushes_; }
  // How many writes and deletes changed something since the store was made, so
  // that whoever runs a piece of code can tell whether it wrote.
  uint64_t writeCount() const { return writes_; }

  // True the first time a reader reports that the value under `key` is not one it
  // can use, so such a value is logged once per run however often it is read.
  bool FirstBadReadOf(std::string_view key) const { return badReads_.emplace(key).second; }

 protected:
  void CountFailedFlush() { ++failedFlushes_; }
  void CountWrite() { ++writes_; }

 private:
  uint64_t failedFlushes_ = 0;
  uint64_t writes_ = 0;
  mutable std::set<std::string, std::less<>> badReads_;
};

}  // namespace engine
