/*
 * Runs a blocking resolver on a detached thread and lets the owner poll for its answer. The two
 * sides meet only in a mutex-guarded block that both hold, while a process-wide counter limits how
 * many such threads run at once.
 */
#include "engine/net/NameLookup.h"

#include <atomic>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace engine {

namespace {
std::atomic<int> inFlight{0};
}  // namespace

// What the lookup thread and the lookup hold together; the last of them frees it.
struct NameLookup::Shared {
  mutable std::mutex mutex;
  bool finished = false;
  std::vector<std::string> addresses;
};

std::unique_ptr<NameLookup> NameLookup::Start(std::string host, NameResolver resolver) {
  // Adding first and testing the old value keeps two simultaneous starts from both taking the last
  // slot: an old value of 7 passes, 8 is undone and refused.
  if (inFlight.fetch_add(1) >= kMaxInFlight) {
    inFlight.fetch_sub(1);
    return nullptr;
  }
  auto shared = std::make_shared<Shared>();
  try {
    std::thread([shared, host = std::move(host), resolver = std::move(resolver)] {
      std::vector<std::string> addresses = resolver ? resolver(host) : std::vector<std::string>{};
      {
        std::lock_guard lock(shared->mutex);
        shared->addresses = std::move(addresses);
        shared->finished = true;
      }
      inFlight.fetch_sub(1);
    }).detach();
  } catch (const std::system_error&) {
    // No thread started that could give the slot back.
    inFlight.fetch_sub(1);
    return nullptr;
  }
  return std::unique_ptr<NameLookup>(new NameLookup(std::move(shared)));
}

NameLookup::~NameLookup() = default;

std::optional<std::vector<std::string>> NameLookup::Result() const {
  std::lock_guard lock(shared_->mutex);
  if (!shared_->finished) return std::nullopt;
  return shared_->addresses;
}

int NameLookup::InFlight() { return inFlight.load(); }

}  // namespace engine
