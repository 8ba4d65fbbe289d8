/*
 * Runs a whole engine world on behalf of a host program: Create checks the options, builds the
 * world and launches it, and later calls forward to it. Pointer queues the host's input, Update
 * advances the world by a frame and Draw renders it through a bridge onto the host's renderer.
 * Touches and drawing use the same letterbox fit, so a touch lands on what is seen under it. Flush
 * and the Show calls enter the world's scope before they reach the store or the manager. World,
 * bridge, drawer and folder lock share one State, and the order in which they are torn down
 * matters.
 */
#include "tandory/Layer.h"

#include <optional>
#include <utility>

#include "Tandory/TD_Manager.h"
#include "embed/ClockBridge.h"
#include "embed/RendererBridge.h"
#include "embed/StoreBridge.h"
#include "engine/backend/SceneDrawer.h"
#include "engine/core/World.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Log.h"
#include "engine/store/DataFolderLock.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/EventSystem.h"
#include "host/GameWorld.h"
#include "sdk/AdOverlay.h"
#include "sdk/SdkServices.h"

namespace tandory {

const char* Version() { return TANDORY_VERSION; }

// The world that runs the layer, and what draws it onto the host's renderer.
// The drawer lives as long as the layer, since it times the particle bursts;
// it is made again only when the host draws with another renderer.
struct Layer::State {
  // Declared first, so that reverse destruction releases it after the world.
  std::optional<engine::DataFolderLock> lock;  // held while the world may write the folder
  std::unique_ptr<engine::World> world;
  // Not owned and never dereferenced: Draw only compares its address to notice a change of
  // renderer.
  Renderer* drawnWith = nullptr;
  // The drawer draws through this bridge, so the bridge must outlive it.
  std::unique_ptr<embed::RendererBridge> bridge;
  std::unique_ptr<engine::SceneDrawer> drawer;

  // Screen pixels (top left, y down) to the canvas the layer lays out on.
  engine::Vector2 ToCanvas(Point p) const {
    // Read from the screen on each call, so a point that arrives after a Resize is already mapped
    // with the new size.
    const engine::Screen& screen = world->screen();
    return embed::RendererBridge::Fit(screen.widthValue(), screen.heightValue(), screen.pixelWidth(),
                                      screen.pixelHeight())
        .ToCanvas({p.x, p.y});
  }

  // Returns null after logging, with the name of the call, when there is no manager; callers must
  // test the result.
  Tandory::TD_Manager* Manager(const char* call) const {
    if (!Tandory::TD_Manager::Instance)
      engine::Debug::LogError(std::string("Layer ") + call + " Error : the layer's scene has not loaded.");
    return Tandory::TD_Manager::Instance;
  }
};

// Returns null with a reason in error when an option is refused. The cheap checks come first, so a
// refused size or a second layer never creates or locks the data folder.
std::unique_ptr<Layer> Layer::Create(LayerOptions options, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_directory(options.assets, ec)) {
    error = "the assets folder " + options.assets.string() + " is not a folder";
    return nullptr;
  }
  if (options.screenWidth <= 0 || options.screenHeight <= 0) {
    error = "the screen size needs a positive width and height, not " + std::to_string(options.screenWidth) + "x" +
            std::to_string(options.screenHeight);
    return nullptr;
  }
  // The layer's singletons belong to the thread: a second layer beside the first would take them over.
  if (Tandory::TD_Manager::Instance) {
    error = "another layer runs on this thread; one layer runs per thread at a time";
    return nullptr;
  }
  auto state = std::make_unique<State>();
  host::GameWorldOptions world;
  world.assets = options.assets;
  world.seed = options.seed;
  world.screenWidth = options.screenWidth;
  world.screenHeight = options.screenHeight;
  world.offline = options.offline;
  world.hostGame = false;
  if (!options.dataFolder.empty()) {
    std::filesystem::create_directories(options.dataFolder, ec);
    state->lock.emplace(options.dataFolder);
    // Returning here destroys state, and the lock object with it, before any world exists.
    if (state->lock->state() == engine::DataFolderLock::State::HeldElsewhere) {
      error = "the data folder " + options.dataFolder.string() + " is in use by another layer";
      return nullptr;
    }
    world.dataDir = options.dataFolder;
  }
  host::GameWorldParts parts;
  // The data folder wins: when one is given, the host's store is not used.
  if (!world.dataDir && options.store) parts.store = std::make_unique<embed::StoreBridge>(std::move(options.store));
  if (options.clock) parts.clock = std::make_unique<embed::ClockBridge>(std::move(options.clock));
  // Noted before the move below, which can leave options.ads empty.
  const bool simulatedAds = !options.ads;
  parts.ads = std::move(options.ads);
  parts.attribution = std::move(options.attribution);

  state->world = host::MakeGameWorld(world, error, std::move(parts));
  if (!state->world) return nullptr;
  {
    // Echo and sound are set before Launch, so start-up already follows the host's choices.
    auto scope = state->world->Enter();
    state->world->log().SetEcho(options.logToStderr);
    sdk::SdkServices* services = sdk::SdkServices::Current();
    if (services && options.hostSound) services->SetHostSound(options.hostSound);
  }
  state->world->Launch(0);
  // Without the host's SDK the stand-in's videos are drawn by the layer, waiting for a person to close them.
  if (simulatedAds) sdk::AdOverlay::Install(*state->world);
  return std::unique_ptr<Layer>(new Layer(std::move(state)));
}

// The methods use the world without a null check, so the state handed over must hold one; Create
// returns early when building it failed.
Layer::Layer(std::unique_ptr<State> state) : state_(std::move(state)) {}

Layer::~Layer() {
  {
    auto scope = state_->world->Enter();
    // Unsaved settings are written while the world and its folder lock still exist. The result is
    // dropped, so a host that needs to know whether the save worked calls Flush first.
    state_->world->store().Flush();
    // Drops the host's sound callback before the world is torn down.
    if (sdk::SdkServices* services = sdk::SdkServices::Current()) services->SetHostSound(nullptr);
  }
  // The drawer goes before the world it draws.
  state_->drawer.reset();
  state_->world.reset();  // before the lock on its folder goes
}

// Events are only queued here, already in canvas units, rather than dispatched during the call.
void Layer::Pointer(const PointerEvent& event) {
  const engine::Vector2 at = state_->ToCanvas(event.position);
  engine::EventSystem& events = state_->world->eventSystem();
  switch (event.kind) {
    case PointerEvent::Kind::Down:
      events.QueuePointerDown(at.x, at.y);
      break;
    case PointerEvent::Kind::Move:
      events.QueueDrag(at.x, at.y);
      break;
    case PointerEvent::Kind::Up:
      events.QueuePointerUp(at.x, at.y);
      break;
  }
}

// Tells the host whether a point hits something in the layer, so it can keep other touches for
// itself. It queues nothing.
bool Layer::Covers(Point position) {
  auto scope = state_->world->Enter();
  return state_->world->eventSystem().Raycast(state_->ToCanvas(position)) != nullptr;
}

void Layer::Update(float seconds) { state_->world->RunFrame(seconds); }

void Layer::Draw(Renderer& renderer) {
  engine::World& world = *state_->world;
  auto scope = world.Enter();
  const engine::Screen& screen = world.screen();
  if (state_->drawnWith != &renderer || !state_->bridge) {
    // Another renderer knows none of the pictures the drawer remembers.
    state_->drawer.reset();
    state_->bridge = std::make_unique<embed::RendererBridge>(renderer, screen.pixelWidth(), screen.pixelHeight());
    state_->drawer = std::make_unique<engine::SceneDrawer>(*state_->bridge);
    state_->drawnWith = &renderer;
  }
  // Resize changes only the world's screen, so the bridge is told the current size before every
  // draw.
  state_->bridge->SetScreen(screen.pixelWidth(), screen.pixelHeight());
  state_->drawer->Draw(world);
}

// A zero or negative size is logged and ignored, and the previous size stays in force.
void Layer::Resize(int32_t screenWidth, int32_t screenHeight) {
  if (screenWidth <= 0 || screenHeight <= 0) {
    auto scope = state_->world->Enter();
    engine::Debug::LogError("Layer Resize Error : the screen needs a positive width and height, not " +
                            std::to_string(screenWidth) + "x" + std::to_string(screenHeight) + ".");
    return;
  }
  state_->world->screen().Resize(screenWidth, screenHeight);
}

void Layer::Pause(bool paused) { state_->world->SetApplicationPaused(paused); }

// Passes on the store's own result, unlike the destructor.
bool Layer::Flush() {
  auto scope = state_->world->Enter();
  return state_->world->store().Flush();
}

bool Layer::ShowRewardedVideo(std::string_view placement, int32_t clickTime, std::function<void()> onPaid) {
  auto scope = state_->world->Enter();
  // The placement is copied into a string, so the caller's text need not outlive the call.
  return Tandory::TD_Manager::ShowRV(std::move(onPaid), clickTime, std::string(placement), nullptr);
}

void Layer::ShowInterstitial(std::string_view placement, std::function<void()> onDone) {
  auto scope = state_->world->Enter();
  Tandory::TD_Manager::ShowIV(std::move(onDone), std::string(placement));
}

void Layer::ShowRewardWheel() {
  auto scope = state_->world->Enter();
  // Without a manager the call logs an error and does nothing else.
  if (Tandory::TD_Manager* manager = state_->Manager("ShowRewardWheel")) manager->OnYourGameRewardWheel();
}

void Layer::ShowMenu(bool shown) {
  auto scope = state_->world->Enter();
  if (Tandory::TD_Manager* manager = state_->Manager("ShowMenu")) manager->HideOrShowTDMenu(shown);
}

// Builds one text from the log, a line per entry with its level in front: an Info entry "ready"
// becomes "info: ready" and a line break.
std::string Layer::LogText() const {
  std::string text;
  for (const engine::Log::Line& line : state_->world->log().LinesAfter(0)) {
    switch (line.level) {
      case engine::Log::Level::Error:
        text += "error: ";
        break;
      case engine::Log::Level::Warning:
        text += "warning: ";
        break;
      case engine::Log::Level::Info:
        text += "info: ";
        break;
    }
    text += line.text + "\n";
  }
  return text;
}

}  // namespace tandory
