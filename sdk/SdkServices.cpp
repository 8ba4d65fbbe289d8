#include "sdk/SdkServices.h"

#include <map>
#include <mutex>

#include "engine/core/World.h"
#include "engine/platform/Context.h"
#include "sdk/AdMediation.h"
#include "sdk/Attribution.h"

namespace sdk {

namespace {

// Worlds may run on several threads; each finds its own SDKs here. The world
// owns them (through its frame-start handler), so an entry expires with it.
struct Registry {
  std::mutex mutex;
  std::map<const engine::World*, std::weak_ptr<SdkServices>> byWorld;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

SdkServices::SdkServices(std::unique_ptr<AdMediation> ads, std::unique_ptr<Attribution> attribution)
    : ads_(std::move(ads)), attribution_(std::move(attribution)) {}

SdkServices::~SdkServices() = default;

SdkServices& SdkServices::Install(engine::World& world, std::unique_ptr<AdMediation> ads,
                                  std::unique_ptr<Attribution> attribution) {
  auto services = std::make_shared<SdkServices>(std::move(ads), std::move(attribution));
  {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    for (auto it = registry.byWorld.begin(); it != registry.byWorld.end();)
      it = it->second.expired() ? registry.byWorld.erase(it) : std::next(it);
    registry.byWorld[&world] = services;
  }
  engine::World* owner = &world;
  world.AddFrameStartHandler([services, owner] { services->DeliverEvents(owner->time().unscaledDeltaTime()); });
  return *services;
}

SdkServices* SdkServices::Current() {
  const engine::World* world = engine::Context::Current().world;
  if (!world) return nullptr;
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  auto it = registry.byWorld.find(world);
  if (it == registry.byWorld.end()) return nullptr;
  // The world holds the other reference for as long as it lives.
  return it->second.lock().get();
}

void SdkServices::DeliverEvents(float unscaledDeltaTime) {
  if (ads_) ads_->DeliverEvents(unscaledDeltaTime);
  if (attribution_) attribution_->DeliverEvents(unscaledDeltaTime);
}

}  // namespace sdk
