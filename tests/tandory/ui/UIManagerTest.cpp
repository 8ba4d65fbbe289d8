/*
 * Tests the UI manager's queue of pop requests, its stack of open pops, its current game panel and
 * its tables of prefabs and atlases. Small test panels replace the real prefabs and write each
 * call they receive to a shared trace, so most tests compare that trace with the exact order
 * expected. Requests ending in Async are worked off one after another by a task routine, which the
 * fixture runs until it is idle, while the other forms act at once. The later tests destroy panels
 * or reload the scene midway and then check that the queue is still served.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../manager/GameWorldFixture.h"
#include "Tandory/Save/TD_SaveManager.h"
#include "Tandory/UI/TD_PopAnimations.h"
#include "Tandory/UI/TD_UIBase.h"
#include "Tandory/UI/TD_UIManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "support/PerTestDir.h"

using Tandory::UI::TD_GamePanelType;
using Tandory::UI::TD_PopAnimations;
using Tandory::UI::TD_PopPanelType;
using Tandory::UI::TD_UIBase;
using Tandory::UI::TD_UIManager;

namespace {

// Panels are created from prefabs by the manager and cannot be given the test's list, so they
// reach it through this pointer. While it is null, nothing is recorded.
std::vector<std::string>* gTrace = nullptr;
// An entry reads like "TD_PopPanel_Shop.enter": the object's name tells which prefab was opened,
// as several of them share one test class.
void Note(const TD_UIBase& panel, const std::string& what) {
  if (gTrace) gTrace->push_back(panel.gameObject().name() + "." + what);
}

// A pop that records its calls and animates with the shared scale pop.
class TestPop : public TD_UIBase {
 public:
  // Marks both ends of the animation. A pop destroyed while it animates leaves the first mark
  // without the second, which is how the tests tell a broken-off animation from a finished one.
  engine::Routine OnEnter() override {
    Note(*this, "enter");
    co_await TD_PopAnimations::ScalePopEnter(*this);
    Note(*this, "entered");
  }
  engine::Routine OnExit() override {
    Note(*this, "exit");
    co_await TD_PopAnimations::ScalePopExit(*this);
    Note(*this, "exited");
  }
  void OnPause() override { Note(*this, "pause"); }
  void OnResume() override { Note(*this, "resume"); }
};

// A game panel that shows and hides at once.
class TestGamePanel : public TD_UIBase {
 public:
  engine::Routine OnEnter() override {
    Note(*this, "enter");
    co_await TD_PopAnimations::InstantShow(*this);
  }
  engine::Routine OnExit() override {
    Note(*this, "exit");
    co_await TD_PopAnimations::InstantHide(*this);
  }
  void OnPause() override { Note(*this, "pause"); }
  void OnResume() override { Note(*this, "resume"); }
};

// The panel starts invisible and lets input through, so any later visibility comes from its enter
// routine. The order of the children matters: the scale test reads "content" as child 1.
std::string PrefabJson(const std::string& name, const std::string& type) {
  return R"({"name":")" + name +
         R"(","components":[{"type":"CanvasGroup","alpha":0,"blocksRaycasts":false},{"type":")" + type +
         R"("}],"children":[{"name":"bg"},{"name":"content"}]})";
}

class UIManagerTest : public GameWorldFixture {
 protected:
  void SetUp() override {
    // Set before the launch so that panels shown at start-up have somewhere to write; their
    // entries are then cleared to give each test an empty trace.
    gTrace = &trace_;
    Launch();
    trace_.clear();
  }
  void TearDown() override {
    // The world goes first, because panels may still be called while it is taken down, and only
    // then is the pointer to this object's list dropped.
    GameWorldFixture::TearDown();
    gTrace = nullptr;
  }

  void BeforeLaunch(engine::World& world) override {
    auto& registry = world.resources().components();
    // The prefabs below name these classes as text, so both must be registered before one of those
    // prefabs is loaded.
    registry.RegisterPlain<TestPop>("TestPop");
    registry.RegisterPlain<TestGamePanel>("TestGamePanel");
    LeaveOutOutWheelPop(world);
    dir_ = PerTestDir("ui-manager");
    Serve(world, "TD_Prefabs/TD_PopPanels/TD_PopPanel_Shop", PrefabJson("TD_PopPanel_Shop", "TestPop"));
    Serve(world, "TD_Prefabs/TD_PopPanels/TD_PopPanel_Rateus", PrefabJson("TD_PopPanel_Rateus", "TestPop"));
    Serve(world, "TD_Prefabs/TD_PopPanels/TD_PopPanel_Setting", PrefabJson("TD_PopPanel_Setting", "TestPop"));
    // Deliberately not valid JSON, for the test in which a pop fails to load between two other
    // requests.
    Serve(world, "TD_Prefabs/TD_PopPanels/TD_PopPanel_Gift", "{ broken");
    Serve(world, "TD_Prefabs/TD_GamePanels/TD_GamePanel_Slots", PrefabJson("TD_GamePanel_Slots", "TestGamePanel"));
    Serve(world, "TD_Prefabs/TD_GamePanels/TD_GamePanel_Dice", PrefabJson("TD_GamePanel_Dice", "TestGamePanel"));
    // A game panel whose prefab is missing.
    world.resources().Override("TD_Prefabs/TD_GamePanels/TD_GamePanel_Wheel", "/nonexistent/TD_GamePanel_Wheel.json");
  }
  void Serve(engine::World& world, const std::string& path, const std::string& json) {
    // Only the last part of the resource path names the file, so ".../TD_PopPanel_Shop" becomes
    // TD_PopPanel_Shop.json in the test's folder. Two paths with the same ending would overwrite
    // each other.
    std::filesystem::path file = dir_ / (std::filesystem::path(path).filename().string() + ".json");
    std::ofstream(file) << json;
    world.resources().Override(path, file);
  }

  TD_UIManager& UI() { return *TD_UIManager::Instance; }
  bool Warned(const std::string& text) { return Logged(engine::Log::Level::Warning, text); }
  // Frames until the task routine is idle (at most two seconds).
  void Settle() {
    // The limit lets a queue that never becomes idle show up as a failed check and not as a
    // hanging test.
    for (int i = 0; i < 120 && UI().taskRoutineRunning(); ++i) Frames(1);
  }

  // Destroyed the way the game does it, at the end of a frame.
  void Destroy(int key) {
    world_->Destroy(UI().Get_UIPanel(key)->gameObject());
    // The object goes only at the end of the frame, so one frame must pass before the manager can
    // be checked without it.
    Frames(1);
  }
  // The manager still works its queue: a pop opens and closes.
  void ExpectTheQueueIsServed() {
    trace_.clear();
    UI().ShowPopPanelAsync(TD_PopPanelType::SettingPanel);
    UI().ClosePopPanelAsync(TD_PopPanelType::SettingPanel);
    Settle();
    // Keeps only the setting pop's entries, since opening and closing it may also pause and resume
    // a game panel lying below.
    std::erase_if(trace_, [](const std::string& e) { return e.rfind("TD_PopPanel_Setting.", 0) != 0; });
    EXPECT_EQ(trace_, (std::vector<std::string>{"TD_PopPanel_Setting.enter", "TD_PopPanel_Setting.entered",
                                                "TD_PopPanel_Setting.exit", "TD_PopPanel_Setting.exited"}));
    EXPECT_TRUE(UI().PopStackNames().empty());
    EXPECT_FALSE(UI().taskRoutineRunning());
    EXPECT_EQ(UI().queuedTaskCount(), 0u);
  }
  void OpenShopThenRateus() {
    UI().ShowPopPanelAsync(TD_PopPanelType::ShopPanel);
    UI().ShowPopPanelAsync(TD_PopPanelType::Rateus);
    Settle();
    ASSERT_EQ(UI().PopStackNames(), (std::vector<std::string>{"TD_PopPanel_Shop", "TD_PopPanel_Rateus"}));
    // Forgets the opening calls, so a test that begins here sees only what its own steps cause.
    trace_.clear();
  }

  // The manager keeps panels under plain integers, so the enumeration value is converted once here
  // for the lookups by key.
  static constexpr int kShop = static_cast<int>(TD_PopPanelType::ShopPanel);
  static constexpr int kRateus = static_cast<int>(TD_PopPanelType::Rateus);

  std::vector<std::string> trace_;
  std::filesystem::path dir_;
};

TEST_F(UIManagerTest, TheSamePopAskedTwiceShowsOnceAndWarnsOnce) {
  UI().ShowPopPanelAsync(TD_PopPanelType::ShopPanel);
  // Queued behind the first request, so it is handled when the pop is already showing and must
  // leave no second "enter" in the trace.
  UI().ShowPopPanelAsync(TD_PopPanelType::ShopPanel);
  Settle();
  EXPECT_EQ(UI().PopStackNames(), std::vector<std::string>{"TD_PopPanel_Shop"});
  EXPECT_TRUE(Warned("Show TD_PopPanel-ShopPanel Error : panel has showed."));
  EXPECT_EQ(trace_, (std::vector<std::string>{"TD_PopPanel_Shop.enter", "TD_PopPanel_Shop.entered"}));
  EXPECT_FALSE(UI().taskRoutineRunning());
}

TEST_F(UIManagerTest, ClosingAPopThatIsNotOpenWarns) {
  UI().ClosePopPanelAsync(TD_PopPanelType::ShopPanel);
  // A pop that was never loaded gets this wording; one that was loaded and has since closed gets
  // the shorter one checked further down.
  EXPECT_TRUE(Warned("Close TD_PopPanel-ShopPanel Error : panel has not loaded or show."));
  UI().ShowPopPanelAsync(TD_PopPanelType::ShopPanel);
  UI().ClosePopPanelAsync(TD_PopPanelType::ShopPanel);
  // By the time this third request is reached the pop has already closed, so it has nothing to
  // close and only warns.
  UI().ClosePopPanelAsync(TD_PopPanelType::ShopPanel);
  Settle();
  EXPECT_TRUE(Warned("Close TD_PopPanel-ShopPanel Error : panel has not show."));
  // Shown, then closed: the pop entered fully, then exited fully.
  EXPECT_EQ(trace_, (std::vector<std::string>{"TD_PopPanel_Shop.enter", "TD_PopPanel_Shop.entered",
                                              "TD_PopPanel_Shop.exit", "TD_PopPanel_Shop.exited"}));
  const TD_UIBase* shop = UI().Get_UIPanel(static_cast<int>(TD_PopPanelType::ShopPanel));
  EXPECT_FLOAT_EQ(shop->canvasGroup->alpha, 0.0f);
  EXPECT_FALSE(shop->canvasGroup->blocksRaycasts);
}

TEST_F(UIManagerTest, ClosingTheLowerOfTwoPopsClosesBothFrontFirst) {
  ASSERT_TRUE(UI().ShowGamePanel(TD_GamePanelType::SlotsPanel));
  Frames(2);
  UI().ShowPopPanelAsync(TD_PopPanelType::ShopPanel);
  UI().ShowPopPanelAsync(TD_PopPanelType::Rateus);
  Settle();
  trace_.clear();
  // The shop lies under the rating pop, and a pop can only leave from the front of the stack, so
  // closing it takes the other along.
  UI().ClosePopPanelAsync(TD_PopPanelType::ShopPanel);
  Settle();
  // The front pop finishes its exit before the shop is resumed, and the shop finishes before the
  // game panel is resumed. Running the two exits together would mix these entries.
  EXPECT_EQ(trace_, (std::vector<std::string>{"TD_PopPanel_Rateus.exit", "TD_PopPanel_Rateus.exited",
                                              "TD_PopPanel_Shop.resume", "TD_PopPanel_Shop.exit",
                                              "TD_PopPanel_Shop.exited", "TD_GamePanel_Slots.resume"}));
  EXPECT_TRUE(UI().PopStackNames().empty());
}

TEST_F(UIManagerTest, ShowingOverPopsPausesOnlyWhatIsCovered) {
  ASSERT_TRUE(UI().ShowGamePanel(TD_GamePanelType::SlotsPanel));
  trace_.clear();
  UI().ShowPopPanelAsync(TD_PopPanelType::ShopPanel);
  UI().ShowPopPanelAsync(TD_PopPanelType::Rateus);
  Settle();
  // The game panel is paused once, by the first pop. The second covers only the shop, so the game
  // panel gets no further call.
  EXPECT_EQ(trace_, (std::vector<std::string>{"TD_GamePanel_Slots.pause", "TD_PopPanel_Shop.enter",
                                              "TD_PopPanel_Shop.entered", "TD_PopPanel_Shop.pause",
                                              "TD_PopPanel_Rateus.enter", "TD_PopPanel_Rateus.entered"}));
  EXPECT_EQ(UI().PopStackNames(), (std::vector<std::string>{"TD_PopPanel_Shop", "TD_PopPanel_Rateus"}));
  // Drawn in front of the pops before it.
  EXPECT_GT(UI().Get_UIPanel(10)->gameObject().siblingIndex(), UI().Get_UIPanel(7)->gameObject().siblingIndex());
}

TEST_F(UIManagerTest, AGuideHoldsTheShowAndEveryTaskBehindIt) {
  // While this flag is set, the show at the head of the queue waits, and the close must not
  // overtake it.
  Manager().isGuid = true;
  UI().ShowPopPanelAsync(TD_PopPanelType::ShopPanel);
  UI().ClosePopPanelAsync(TD_PopPanelType::ShopPanel);
  Frames(30);
  EXPECT_TRUE(trace_.empty());
  EXPECT_GE(UI().queuedTaskCount(), 1u);  // the close, and whatever the menu queued since
  Manager().isGuid = false;
  // One frame is enough for the waiting show to notice that the guide has ended and to start
  // entering.
  Frames(1);
  ASSERT_FALSE(trace_.empty());
  EXPECT_EQ(trace_.front(), "TD_PopPanel_Shop.enter");
  Settle();
  EXPECT_EQ(trace_.back(), "TD_PopPanel_Shop.exited");
}

TEST_F(UIManagerTest, FailuresWarnAndTheQueueGoesOn) {
  // This type has no row in the path table, so the failure is known at once and the warning is
  // there before a frame runs.
  UI().ShowPopPanelAsync(TD_PopPanelType::ExchangePanel);
  EXPECT_TRUE(Warned("Show TD_PopPanel-ExchangePanel Error : panelPathDic content is null or empty."));
  // Nothing waited, so the routine ended inside the call and its handle is clear.
  EXPECT_FALSE(UI().taskRoutineRunning());
  UI().ShowPopPanelAsync(TD_PopPanelType::GiftPanel);  // its prefab is broken
  UI().ShowPopPanelAsync(TD_PopPanelType::ShopPanel);
  Settle();
  EXPECT_EQ(UI().PopStackNames(), std::vector<std::string>{"TD_PopPanel_Shop"});
  EXPECT_FALSE(UI().HasShow_PopPanel(TD_PopPanelType::GiftPanel));
  // No atlas is listed under 4, so the answer is null with a warning, matching how a pop without a
  // path is treated.
  EXPECT_EQ(UI().GetSpriteAtlas(4), nullptr);
  EXPECT_TRUE(Warned("Get TD_SpriteAtlas-4 Error : SAPathDic content is null or empty."));
  UI().UpdateWheelTicketText();
  EXPECT_TRUE(Warned("Get TD_UIPanel Error : panel has not show."));
}

TEST_F(UIManagerTest, GamePanelSwitching) {
  ASSERT_TRUE(UI().ShowGamePanel(TD_GamePanelType::SlotsPanel));
  EXPECT_EQ(Tandory::Save::TD_SaveManager::Current_GamePanel(), 2);
  // Overwrites the 2 just saved, because otherwise the repeated call below could skip its write
  // without being noticed.
  Tandory::Save::TD_SaveManager::Current_GamePanel(0);
  trace_.clear();
  // The current panel: no animation, but the key is written all the same.
  EXPECT_FALSE(UI().ShowGamePanel(TD_GamePanelType::SlotsPanel));
  EXPECT_TRUE(trace_.empty());
  EXPECT_EQ(Tandory::Save::TD_SaveManager::Current_GamePanel(), 2);
  // Switching starts the old panel's exit and the new one's enter together.
  ASSERT_TRUE(UI().ShowGamePanel(TD_GamePanelType::DicePanel));
  // Both entries are there although no frame has run since the call: the new panel does not wait
  // for the old one to finish hiding.
  EXPECT_EQ(trace_, (std::vector<std::string>{"TD_GamePanel_Slots.exit", "TD_GamePanel_Dice.enter"}));
  UI().CloseCurrentGamePanel();
  EXPECT_EQ(Tandory::Save::TD_SaveManager::Current_GamePanel(), -1);
  EXPECT_EQ(UI().Current_GamePanel, nullptr);
  trace_.clear();
  ASSERT_TRUE(UI().ShowGamePanel(TD_GamePanelType::DicePanel));
  // Only "enter" appears, because closing left no current panel that would have to exit first.
  EXPECT_EQ(trace_, std::vector<std::string>{"TD_GamePanel_Dice.enter"});
  // A game panel whose prefab is missing does not open.
  EXPECT_TRUE(UI().ShowGamePanel(TD_GamePanelType::WheelPanel) == false);
}

TEST_F(UIManagerTest, ImmediateFormsSkipTheQueue) {
  EXPECT_TRUE(UI().ShowPopPanel(TD_PopPanelType::ShopPanel));
  EXPECT_TRUE(UI().HasShow_PopPanel(TD_PopPanelType::ShopPanel));
  // Refused although no frame has run since the first show: the pop counts as showing from the
  // moment it starts to enter.
  EXPECT_FALSE(UI().ShowPopPanel(TD_PopPanelType::ShopPanel));
  EXPECT_TRUE(Warned("Show TD_PopPanel-ShopPanel Error : panel has showed."));
  EXPECT_TRUE(UI().ClosePopPanel(TD_PopPanelType::ShopPanel));
  EXPECT_FALSE(UI().ClosePopPanel(TD_PopPanelType::ShopPanel));
  EXPECT_TRUE(Warned("Close TD_PopPanel-ShopPanel Error : panel has not show."));
  // Nothing is open any more, so there is no top pop to queue a close for and the call says so.
  EXPECT_FALSE(UI().CloseTopPopPanelAsync());
}

TEST_F(UIManagerTest, AStaleEntryWarnsAndStays) {
  UI().ShowPopPanelAsync(TD_PopPanelType::ShopPanel);
  Settle();
  UI().ClosePopPanelAsync(TD_PopPanelType::ShopPanel);
  Settle();
  // The pop is closed first, so it is off the stack and only its entry in the table of loaded
  // panels is left pointing at nothing.
  world_->DestroyImmediate(UI().Get_UIPanel(7)->gameObject());
  UI().ShowPopPanelAsync(TD_PopPanelType::ShopPanel);
  EXPECT_TRUE(Warned("Show TD_PopPanel-ShopPanel Error : loadedDic has key , but content is null."));
  // The dead entry is neither dropped nor loaded again, so this pop stays unavailable in this
  // manager; atlases behave differently.
  EXPECT_EQ(UI().LoadedPanel_Dic.size(), 1u);
}

TEST_F(UIManagerTest, TheScalePopRunsOnUnscaledTime) {
  // An animation on scaled time would stand still now, and the final values below would not be
  // reached before the wait gives up.
  engine::Time::SetTimeScale(0.0f);
  UI().ShowPopPanelAsync(TD_PopPanelType::ShopPanel);
  TD_UIBase* shop = UI().Get_UIPanel(7);
  ASSERT_NE(shop, nullptr);
  engine::RectTransform& content = shop->gameObject().GetChild(1)->transform();
  // The starting values are set inside the show call itself: size and alpha both begin at 0.8 and
  // grow to 1.
  EXPECT_FLOAT_EQ(content.localScale().x, 0.8f);
  EXPECT_FLOAT_EQ(shop->canvasGroup->alpha, 0.8f);
  // Input to whatever lies behind is blocked from the first moment, not only once the animation is
  // over.
  EXPECT_TRUE(shop->canvasGroup->blocksRaycasts);
  Settle();
  EXPECT_FLOAT_EQ(content.localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(shop->canvasGroup->alpha, 1.0f);
  EXPECT_TRUE(shop->canvasGroup->interactable);
}

// Written by the enumerations' names, the tables must keep the numbers (and
// the order) that stored keys and callers use.
TEST_F(UIManagerTest, ThePathTablesKeepTheirKeysAndOrder) {
  using Rows = std::vector<std::pair<int, std::string>>;
  // Takes either table and keeps its own iteration order, so comparing the rows also catches
  // entries that were moved, not only changed numbers or paths.
  auto numbered = [](const auto& table) {
    Rows rows;
    for (const auto& [key, path] : table) rows.emplace_back(key.value(), path);
    return rows;
  };
  const std::string panels = "TD_Prefabs/TD_GamePanels/", pops = "TD_Prefabs/TD_PopPanels/";
  EXPECT_EQ(numbered(UI().Type_Path_Dic), (Rows{{1, panels + "TD_GamePanel_Dice"},
                                                {0, panels + "TD_GamePanel_Scratch"},
                                                {2, panels + "TD_GamePanel_Slots"},
                                                {6, pops + "TD_PopPanel_ExtraReward"},
                                                {9, pops + "TD_PopPanel_DiceBuyEnergy"},
                                                {5, pops + "TD_PopPanel_DiceSlots"},
                                                {7, pops + "TD_PopPanel_Shop"},
                                                {10, pops + "TD_PopPanel_Rateus"},
                                                {3, panels + "TD_GamePanel_Wheel"},
                                                {11, pops + "TD_PopPanel_Reward"},
                                                {12, pops + "TD_PopPanel_CashReward"},
                                                {13, pops + "TD_PopPanel_Gift"},
                                                {15, pops + "TD_PopPanel_Setting"},
                                                {16, pops + "TD_PopPanel_OutWheel"},
                                                {17, pops + "TD_PopPanel_OutWheel_f"}}));
  const std::string atlases = "TD_SpriteAltas/";
  // An atlas uses the same number as the panel it belongs to, such as 2 for slots and 7 for the
  // shop, so one key serves both tables.
  EXPECT_EQ(numbered(UI().Type_SAPath_Dic), (Rows{{1, atlases + "TD_GamePanel_Dice"},
                                                  {7, atlases + "TD_PopPanel_Shop"},
                                                  {8, atlases + "TD_PopPanel_Random"},
                                                  {0, atlases + "TD_GamePanel_Scratch"},
                                                  {3, atlases + "TD_GamePanel_Wheel"},
                                                  {2, atlases + "TD_GamePanel_Slots"},
                                                  {11, atlases + "TD_PopPanel_Reward"},
                                                  {12, atlases + "TD_PopPanel_CashReward"}}));
}

TEST_F(UIManagerTest, AnAtlasIsServedFromTheResourcesAtEveryRequest) {
  const engine::SpriteAtlas* shop = UI().GetSpriteAtlas(static_cast<int>(TD_PopPanelType::ShopPanel));
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(UI().GetSpriteAtlas(7), shop);
  EXPECT_EQ(shop, world_->resources().LoadAtlas("TD_SpriteAltas/TD_PopPanel_Shop"));
  EXPECT_EQ(UI().GetMenuSpriteAtlas(), world_->resources().LoadAtlas(TD_UIManager::MenuAtlasPath));
  // An atlas that failed to load: the next request finds the stale entry and
  // drops it, the one after loads again.
  const int random = static_cast<int>(TD_PopPanelType::Random);
  const size_t cached = UI().LoadedSpriteAtlas_Dic.size();
  // The failed load is remembered as an empty entry, so the count goes up by one, and the
  // stale-entry warning is not given yet.
  EXPECT_EQ(UI().GetSpriteAtlas(random), nullptr);
  EXPECT_EQ(UI().LoadedSpriteAtlas_Dic.size(), cached + 1);
  EXPECT_FALSE(Warned("Get TD_SpriteAtlas-8 Error : loadedDic has key , but content is null."));
  EXPECT_EQ(UI().GetSpriteAtlas(random), nullptr);
  EXPECT_TRUE(Warned("Get TD_SpriteAtlas-8 Error : loadedDic has key , but content is null."));
  EXPECT_EQ(UI().LoadedSpriteAtlas_Dic.size(), cached);
  // With the stale entry gone this is a first request again: it tries to load, fails and leaves a
  // new empty entry.
  EXPECT_EQ(UI().GetSpriteAtlas(random), nullptr);
  EXPECT_EQ(UI().LoadedSpriteAtlas_Dic.size(), cached + 1);
}

// ---- panels destroyed behind the manager's back ------------------------------

TEST_F(UIManagerTest, APopDestroyedWhileOpenLeavesTheStackAndUncoversTheOneBelow) {
  ASSERT_TRUE(UI().ShowGamePanel(TD_GamePanelType::SlotsPanel));
  OpenShopThenRateus();
  Destroy(kRateus);
  EXPECT_EQ(UI().PopStackNames(), std::vector<std::string>{"TD_PopPanel_Shop"});
  EXPECT_FALSE(UI().HasShow_PopPanel(TD_PopPanelType::Rateus));
  // Asking for it again finds only its stale entry.
  UI().ShowPopPanelAsync(TD_PopPanelType::Rateus);
  EXPECT_TRUE(Warned("Show TD_PopPanel-Rateus Error : loadedDic has key , but content is null."));
  // The top is now the shop, as the destroyed pop no longer takes a place on the stack.
  EXPECT_TRUE(UI().CloseTopPopPanelAsync());
  Settle();
  // The shop is resumed once, when the pop above it vanishes, and closing it does not resume it a
  // second time. The game panel is resumed only after the last pop has gone.
  EXPECT_EQ(trace_, (std::vector<std::string>{"TD_PopPanel_Shop.resume", "TD_PopPanel_Shop.exit",
                                              "TD_PopPanel_Shop.exited", "TD_GamePanel_Slots.resume"}));
  ExpectTheQueueIsServed();
}

TEST_F(UIManagerTest, AFrontPopDestroyedDuringItsExitEndsTheWaitAndTheCloseGoesOn) {
  OpenShopThenRateus();
  UI().ClosePopPanelAsync(TD_PopPanelType::ShopPanel);
  // Two frames are well inside the exit animation, so the front pop has started to leave but has
  // not finished, as the next check confirms.
  Frames(2);
  ASSERT_EQ(trace_, std::vector<std::string>{"TD_PopPanel_Rateus.exit"});
  Destroy(kRateus);
  Settle();
  // There is no "exited" for the front pop, since its routine ended with it. The close must not
  // wait for that mark and goes on to the shop.
  EXPECT_EQ(trace_, (std::vector<std::string>{"TD_PopPanel_Rateus.exit", "TD_PopPanel_Shop.resume",
                                              "TD_PopPanel_Shop.exit", "TD_PopPanel_Shop.exited"}));
  ExpectTheQueueIsServed();
}

TEST_F(UIManagerTest, ThePopBeingClosedDestroyedWhileOneInFrontExitsStopsTheClose) {
  OpenShopThenRateus();
  UI().ClosePopPanelAsync(TD_PopPanelType::ShopPanel);
  Frames(2);
  // The close was asked for this very pop, which now disappears while the manager is still waiting
  // for the one in front of it.
  Destroy(kShop);
  Settle();
  // The front one finishes its exit; nothing below the gone pop is closed.
  EXPECT_EQ(trace_, (std::vector<std::string>{"TD_PopPanel_Rateus.exit", "TD_PopPanel_Rateus.exited"}));
  EXPECT_TRUE(UI().PopStackNames().empty());
  ExpectTheQueueIsServed();
}

TEST_F(UIManagerTest, AGamePanelDestroyedWhileCurrentIsLetGo) {
  ASSERT_TRUE(UI().ShowGamePanel(TD_GamePanelType::SlotsPanel));
  Frames(2);
  Destroy(static_cast<int>(TD_GamePanelType::SlotsPanel));
  // The reference reads as empty once the object is destroyed, so callers that test it do not
  // reach a dead panel.
  EXPECT_FALSE(UI().Current_GamePanel.get());
  ExpectTheQueueIsServed();  // nothing pauses or resumes the gone panel
  trace_.clear();
  ASSERT_TRUE(UI().ShowGamePanel(TD_GamePanelType::DicePanel));
  // No exit is recorded for the destroyed panel; the new one opens as if nothing had been current.
  EXPECT_EQ(trace_, std::vector<std::string>{"TD_GamePanel_Dice.enter"});
  // Game panels keep a dead entry just as pops do, so showing this one again fails with a warning.
  EXPECT_FALSE(UI().ShowGamePanel(TD_GamePanelType::SlotsPanel));
  EXPECT_TRUE(Warned("Show TD_GamePanel-SlotsPanel Error : loadedDic has key , but content is null."));
}

TEST_F(UIManagerTest, ASceneReloadWithPopsOpenAndAnimatingLeavesAWorkingManager) {
  OpenShopThenRateus();
  UI().ClosePopPanelAsync(TD_PopPanelType::ShopPanel);
  UI().ShowPopPanelAsync(TD_PopPanelType::SettingPanel);
  Frames(2);  // the front pop is half way out, a show waits behind the close
  // The reload happens with one close half done and one show still queued, and neither may carry
  // over to the next manager.
  world_->LoadSceneNow(1);
  Frames(2);
  ASSERT_NE(TD_UIManager::Instance, nullptr);
  // The scene's new manager, which has loaded none of the old pops.
  EXPECT_FALSE(UI().HasShow_PopPanel(TD_PopPanelType::ShopPanel));
  EXPECT_TRUE(UI().PopStackNames().empty());
  // The accessor reads the instance afresh at each call, so this queues its pop on the manager of
  // the new scene.
  ExpectTheQueueIsServed();
}

}  // namespace
