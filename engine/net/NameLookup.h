#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/NameResolver.h"

namespace engine {

// One host-name lookup on a thread of its own, so a resolver that hangs never
// holds up the frame. The thread is never joined: dropping the lookup before
// it has finished lets it run on to its end and free what it shares with the
// lookup there. A bounded number may be in flight at once, so a resolver that
// never answers cannot pile up threads.
class NameLookup {
 public:
  static constexpr int kMaxInFlight = 8;

  // Starts looking `host` up; null when kMaxInFlight lookups are still running
  // or no thread could be started.
  static std::unique_ptr<NameLookup> Start(std::string host, NameResolver resolver);

  ~NameLookup();
  NameLookup(const NameLookup&) = delete;
  NameLookup& operator=(const NameLookup&) = delete;

  // The addresses once the resolver has answered (empty: the name has none);
  // none while it is still running. Never waits.
  std::optional<std::vector<std::string>> Result() const;

  // Lookups whose threads have not finished yet, dropped ones included.
  static int InFlight();

 private:
  struct Shared;
  explicit NameLookup(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}

  std::shared_ptr<Shared> shared_;
};

}  // namespace engine
