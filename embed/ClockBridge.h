#pragma once

#include <memory>

#include "engine/time/DateTime.h"
#include "engine/time/WallClock.h"
#include "tandory/Clock.h"

namespace embed {

// A host's wall clock as the layer's. A date the host gives that does not
// exist is logged and the last good one kept, so no rule of the layer ever
// reads a made-up date.
class ClockBridge final : public engine::WallClock {
 public:
  explicit ClockBridge(std::unique_ptr<tandory::Clock> host);

  engine::DateTime Now() override;
  void Advance(double seconds) override { host_->Advance(seconds); }

 private:
  std::unique_ptr<tandory::Clock> host_;
  engine::DateTime last_;
  bool badDate_ = false;
};

}  // namespace embed
