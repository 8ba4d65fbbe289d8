/*
 * Plays the match-3 board inside the whole running game and compares three things after each
 * input: the board model, the widgets on screen and the saved progress. A typical test loads a
 * known grid with Put, sends pointer events with Drag or Tap, and lets the animation finish with
 * Settle before it looks at the screen. The order matters because the model changes at once while
 * the view catches up over later frames. Tests that need a clean or restarted world tear it down
 * and launch again, and progress carries over when both launches use the same data directory.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "Ads/Ads.h"
#include "BoardRows.h"
#include "Tandory/TD_PopPanelType.h"
#include "Tandory/UI/PopPanels/TD_PopPanel_Tips.h"
#include "Tandory/UI/TD_MenuPanel.h"
#include "Tandory/UI/TD_UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/driver/Driver.h"
#include "engine/gfx/Sprite.h"
#include "engine/platform/Screen.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "host/HostGame.h"
#include "host/HostProgress.h"
#include "host/Match3View.h"
#include "sdk/SdkServices.h"
#include "sdk/SimulatedAdNetwork.h"
#include "support/PerTestDir.h"
#include "tandory/manager/GameWorldFixture.h"

namespace {

using boardrows::Cell;
using boardrows::Grid;
using boardrows::Rows;
using host::HostGame;
using host::Match3Board;
using host::Match3View;
using State = Match3Board::State;

// Row 7 gets three zeros when (6,2) and (7,2) swap; 30 points.
const Grid kThreeInARow = Rows({"..0.....", "001....."});

// The game world from the shipped assets with the board on the host's root,
// past its first frames, ads ready and watched to the end at once.
class Match3ViewTest : public GameWorldFixture {
 protected:
  // Some tests call this again after TearDown to get a fresh world for each case. Launch has to
  // come first, because Network() looks up the ad service that the running world provides. The
  // empty settings stand for ads that fill and are watched to the end.
  void SetUp() override {
    Launch();
    Frames(2);
    Network().Apply({});
  }

  // The out-wheel pop opens at start-up and would stand in front, taking touches meant for the
  // widgets under test.
  void BeforeLaunch(engine::World& world) override { LeaveOutOutWheelPop(world); }

  // Requires the current ad service to be the simulated one. It is looked up on every call, so it
  // still points at the right network after a relaunch within a test.
  sdk::SimulatedAdNetwork& Network() {
    return *dynamic_cast<sdk::SimulatedAdNetwork*>(sdk::SdkServices::Current()->ads());
  }
  // This accessor and the two below it go through the live instance each time. A reference kept
  // across TearDown would belong to the old world, so tests call them again instead of storing the
  // result.
  HostGame& Game() { return *HostGame::Instance; }
  Match3View& View() { return *Game().gameObject().GetComponent<Match3View>(); }
  Match3Board& Board() { return View().board(); }

  // Load changes only the model, so ShowBoard has to follow or the images would still show the
  // former gems. The move and target numbers choose the outcome of the 30-point swap: target 30
  // wins at once, one move with target 1000 runs out. A failed ASSERT here leaves this helper but
  // not the calling test.
  void Put(const Grid& gems, int32_t moves, int32_t target) {
    ASSERT_TRUE(Board().Load(gems, moves, target));
    View().ShowBoard();
  }

  engine::Vector2 Centre(const engine::GameObject& object) { return object.transform().screenRect().center(); }
  engine::Vector2 Centre(Cell cell) { return Centre(*View().GemObject(cell)); }

  // Press, drag and release each get their own frame, so the board sees a real drag between them.
  // Both centres are read before the press, since a swap that has begun moves the gems and would
  // shift the release point.
  void Drag(Cell from, Cell to) {
    engine::EventSystem& events = world_->eventSystem();
    engine::Vector2 a = Centre(from), b = Centre(to);
    events.QueuePointerDown(a.x, a.y);
    Frames(1);
    events.QueueDrag(b.x, b.y);
    Frames(1);
    events.QueuePointerUp(b.x, b.y);
    Frames(1);
  }
  // The tap is only queued; the frame after it delivers it. Whatever is in front at that point
  // receives it, which may not be the widget whose centre was used.
  void TapAt(engine::Vector2 p) {
    world_->eventSystem().QueueTap(p.x, p.y);
    Frames(1);
  }
  void Tap(Cell cell) { TapAt(Centre(cell)); }
  void Tap(const engine::Component& widget) { TapAt(Centre(widget.gameObject())); }

  // Runs frames until the move on screen has played out.
  void Settle() {
    // The limit of 600 frames turns an animation that never ends into a failed check instead of a
    // hanging test.
    for (int i = 0; i < 600 && View().busy(); ++i) Frames(1);
    ASSERT_FALSE(View().busy());
  }

  // Every gem image shows the model's kind, in its own cell, at full size.
  void ExpectScreenShowsTheBoard() {
    // Call it when the board is at rest and no pop is up: gems in motion are out of place, and the
    // raycast below would hit the pop instead of the gem.
    for (int32_t r = 0; r < Match3Board::Size; ++r)
      for (int32_t c = 0; c < Match3Board::Size; ++c) {
        SCOPED_TRACE(testing::Message() << "gem " << r << "," << c);
        engine::GameObject& gem = *View().GemObject({r, c});
        EXPECT_EQ(gem.name(), "gem_" + std::to_string(r) + "_" + std::to_string(c));
        const engine::Sprite* sprite = gem.GetComponent<engine::Image>()->sprite;
        // The sprite is dereferenced on the next line, so a missing one ends the whole check here.
        ASSERT_NE(sprite, nullptr);
        // The underscore after the number keeps kinds apart: a sprite of kind 10 would begin with
        // "gem_1" but does not begin with "gem_1_".
        EXPECT_TRUE(sprite->name.starts_with("gem_" + std::to_string(Board().gem({r, c})) + "_")) << sprite->name;
        EXPECT_EQ(gem.transform().localScale(), engine::Vector3::one());
        // Goes the way a touch goes, from a screen point through the raycast to a cell, so it also
        // proves that the gem can be pressed where it is seen.
        EXPECT_EQ(View().CellOf(world_->eventSystem().Raycast(Centre(gem))), (Cell{r, c}));
      }
  }

  // A new run of the game on the settings kept in `dir`, as a relaunch of the app.
  void Relaunch(const std::filesystem::path& dir) {
    // The old world goes down before the new one opens the same directory. The steps then repeat
    // SetUp with options, and the ad settings are applied again because they belong to the world
    // that has just gone.
    TearDown();
    host::GameWorldOptions options;
    options.dataDir = dir;
    Launch(options);
    Frames(2);
    Network().Apply({});
  }

  // One move and a target of 1000: the swap scores 30 and leaves 0 moves, so the level ends short
  // of its target and the out-of-moves pop opens once the move has played out.
  void RunOutOfMoves() {
    Put(kThreeInARow, 1, 1000);
    Drag({6, 2}, {7, 2});
    Settle();
  }
};

TEST_F(Match3ViewTest, TheBoardIsDrawnUnderTheLayersMenu) {
  ExpectScreenShowsTheBoard();
  // The deal itself must not hold a ready-made run.
  EXPECT_FALSE(Board().HasRun());
  EXPECT_EQ(View().text_Level->text, "Level 1");
  EXPECT_EQ(View().text_Target->text, std::to_string(Match3Board::TargetFor(1)));
  EXPECT_EQ(View().text_Moves->text, std::to_string(Match3Board::MovesPerLevel));
  // The layer's menu draws over the host: the first root is the host's.
  EXPECT_EQ(world_->activeScene()->roots().front().get(), &Game().gameObject());
}

// The host's rows hang under the layer's top bar on every phone, the tall
// ones whose bar moves down included, the coin shop row stays on screen, and
// the layer's toast keeps below them.
TEST_F(Match3ViewTest, TheHostsRowsStayUnderTheLayersTopBarOnAnyPhone) {
  struct Case {
    int32_t width, height;
  };
  // The first two screens share the 9:16 shape at different sizes; the other two are taller, at
  // 1:2 and 6:13.
  for (const Case& c : {Case{1080, 1920}, Case{720, 1280}, Case{1080, 2160}, Case{1440, 3120}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    host::GameWorldOptions options;
    options.screenWidth = c.width;
    options.screenHeight = c.height;
    // The scope refers to the world's context, so it is released before the world it points into.
    scope_.reset();
    world_.reset();
    Launch(options);
    Frames(2);
    const auto* menu =
        Tandory::UI::TD_UIManager::Instance ? Tandory::UI::TD_UIManager::Instance->MenuPanel.get() : nullptr;
    ASSERT_NE(menu, nullptr);
    // A rect's y is its lower edge and y grows upward. The top of a row is therefore y + height,
    // and "under the bar" means that this sum does not pass the bar's own y.
    const engine::Rect bar = menu->rect_Top->screenRect();
    const engine::Rect hud = View().text_Level->transform().parent()->screenRect();
    EXPECT_LE(hud.y + hud.height, bar.y + 1.0f) << "the score row is under the top bar";
    const engine::Rect shop = View().btn_FreeCoins->transform().parent()->screenRect();
    EXPECT_GE(shop.y, 0.0f) << "the coin shop row is on screen";
    // A taller screen's extra height is shared out: the board keeps the same
    // room above and below it, and the space under the shop row stays as the design has it.
    const engine::Rect board = View().go_Gems->transform().parent()->screenRect();
    // Compares the gap between score row and board with the gap between board and shop row. They
    // have to match within one unit on each screen, whatever the height.
    EXPECT_NEAR(hud.y - (board.y + board.height), board.y - (shop.y + shop.height), 1.0f) << "the board in the middle";
    // The same figure is expected for all four screens, so a taller one may not add space here.
    EXPECT_NEAR(shop.y, 501.0f, 1.0f) << "no more empty space under the shop row than in the design";

    // The no-video toast sits below the host's rows, over none of them.
    Manager().Show_PopTipsPanel("No Video is ready , please try again later.", 1.0f);
    // The toast gets a frame to appear and be laid out before its rect is read.
    Frames(1);
    ASSERT_NE(Manager()._Tips.get(), nullptr);
    const engine::Rect toast = Manager()._Tips->transform().screenRect();
    EXPECT_LE(toast.y + toast.height, shop.y) << "under the coin shop row";
    EXPECT_GE(toast.y, 0.0f);
  }
}

TEST_F(Match3ViewTest, TheSameSeedDealsTheSameBoard) {
  const Grid first = Board().gems();
  TearDown();
  Launch();
  // No frame has run since Launch, so the gems compared are the deal itself and not the result of
  // a move.
  EXPECT_EQ(Board().gems(), first);
  TearDown();
  host::GameWorldOptions other;
  other.seed = 8;
  Launch(other);
  // Guards the check above: a deal that ignored the seed would pass the first comparison but fail
  // this one.
  EXPECT_NE(Board().gems(), first);
}

// The three ways differ in the events sent. DragOnto has a drag event between press and release,
// PressAndLetGoOver has none and fits into one frame, and TapThenTap relies on the selection kept
// between two taps.
enum class Gesture { DragOnto, TapThenTap, PressAndLetGoOver };

struct GestureCase {
  const char* what;
  Gesture gesture;
  Cell from, to;
  // False means that the swap makes no run, so the gems go back and the move is not charged.
  bool swaps;
};

TEST_F(Match3ViewTest, AGestureBetweenNeighboursSwapsThemOrPutsThemBack) {
  // In the fifth case (7,0) and (7,1) both hold 0, so the swap changes nothing. In the last, the 0
  // moves from (6,2) to (6,1), where it has only the 0 at (7,1) below it: two in a column, not
  // three.
  const GestureCase cases[] = {
      {"drag down onto the neighbour", Gesture::DragOnto, {6, 2}, {7, 2}, true},
      {"drag up from below", Gesture::DragOnto, {7, 2}, {6, 2}, true},
      {"tap one, then the other", Gesture::TapThenTap, {6, 2}, {7, 2}, true},
      {"press one, let go over the other", Gesture::PressAndLetGoOver, {7, 2}, {6, 2}, true},
      {"drag that makes no run", Gesture::DragOnto, {7, 0}, {7, 1}, false},
      {"tap two that make no run", Gesture::TapThenTap, {6, 1}, {6, 2}, false},
  };
  for (const GestureCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Reloading also puts the score back to 0, which is why 30 points and 9 moves hold for each
    // swapping case and not just the first.
    Put(kThreeInARow, 10, 1000);
    switch (c.gesture) {
      case Gesture::DragOnto:
        Drag(c.from, c.to);
        break;
      case Gesture::TapThenTap:
        Tap(c.from);
        // The first tap only marks the gem; the second tap decides about the swap.
        EXPECT_TRUE(View().img_Selection->activeSelf());
        Tap(c.to);
        break;
      case Gesture::PressAndLetGoOver: {
        engine::Vector2 a = Centre(c.from), b = Centre(c.to);
        world_->eventSystem().QueuePointerDown(a.x, a.y);
        world_->eventSystem().QueuePointerUp(b.x, b.y);
        Frames(1);
        break;
      }
    }
    // Holds for the cases without a run as well, since the gems are seen going over and coming
    // back.
    EXPECT_TRUE(View().busy()) << "the move plays out over a few frames";
    Settle();
    EXPECT_FALSE(View().img_Selection->activeSelf());
    if (c.swaps) {
      EXPECT_EQ(Board().movesLeft(), 9);
      EXPECT_EQ(Board().score(), 30);
      EXPECT_EQ(View().text_Score->text, "30");
      EXPECT_EQ(View().text_Moves->text, "9");
    } else {
      // The model must be exactly the loaded grid again, not merely one without runs.
      EXPECT_EQ(Board().gems(), kThreeInARow);
      EXPECT_EQ(Board().movesLeft(), 10);
      EXPECT_EQ(View().text_Score->text, "0");
    }
    ExpectScreenShowsTheBoard();
  }
}

TEST_F(Match3ViewTest, TheScoreOnScreenFollowsTheMoveAsItPlaysOut) {
  Put(kThreeInARow, 10, 1000);
  Drag({6, 2}, {7, 2});
  // The model has scored at once; the screen shows it once the run has gone.
  EXPECT_EQ(Board().score(), 30);
  // Drag has run three frames by now, too few for the run to have left the screen.
  EXPECT_EQ(View().text_Score->text, "0");
  Settle();
  EXPECT_EQ(View().text_Score->text, "30");
}

TEST_F(Match3ViewTest, ADriverDragBetweenTwoGemObjectsSwapsThem) {
  Put(kThreeInARow, 10, 1000);
  std::stringstream in, out;
  engine::Driver driver(*world_, in, out);
  // Each call feeds one command line and returns its reply. The former Run read the input to its
  // end, so the stream's state is cleared before new text goes in, and the output is emptied so
  // that only the new reply is parsed.
  auto send = [&](const std::string& line) {
    in.clear();
    in.str(line + "\n");
    out.str("");
    driver.Run();
    return nlohmann::json::parse(out.str());
  };
  nlohmann::json from = send(R"({"cmd":"get","name":"gem_6_2"})");
  nlohmann::json to = send(R"({"cmd":"get","name":"gem_7_2"})");
  ASSERT_TRUE(from["ok"]) << from.dump();
  // The driver gives a rect as x, y, width, height. A rect of 100, 200, 40, 60 has its centre at
  // 120, 230.
  auto centre = [](const nlohmann::json& rect) {
    return nlohmann::json::array(
        {rect[0].get<float>() + rect[2].get<float>() / 2, rect[1].get<float>() + rect[3].get<float>() / 2});
  };
  nlohmann::json drag = {{"cmd", "drag"}, {"points", {centre(from["screenRect"]), centre(to["screenRect"])}}};
  nlohmann::json reply = send(drag.dump());
  ASSERT_TRUE(reply["ok"]) << reply.dump();
  // The press must have landed on the gem itself and not on something drawn over it.
  EXPECT_EQ(reply["hit"], from["path"]);
  // Frames are asked for through the driver too, enough of them for the move to play out.
  send(R"({"cmd":"frames","n":60})");
  EXPECT_EQ(Board().score(), 30);
  EXPECT_EQ(Board().movesLeft(), 9);
  ExpectScreenShowsTheBoard();
}

TEST_F(Match3ViewTest, TheOutOfMovesPopAppearsWhenTheMovesRunOut) {
  Put(kThreeInARow, 1, 1000);
  EXPECT_FALSE(View().go_OutOfMovesPop->activeSelf());
  Drag({6, 2}, {7, 2});
  // Not before the move has played out.
  EXPECT_FALSE(View().go_OutOfMovesPop->activeSelf());
  Settle();
  EXPECT_EQ(Board().state(), State::OutOfMoves);
  EXPECT_TRUE(View().go_OutOfMovesPop->activeSelf());
  EXPECT_TRUE(Game().outOfMovesPopOpen);
  EXPECT_EQ(View().text_OutScore->text, "Score 30 of 1000");
  EXPECT_EQ(View().text_Moves->text, "0");
  // The pop covers the board: a drag does nothing.
  const Grid stopped = Board().gems();
  // The gems keep their rects under the pop, so the pointer goes to the same points as before; the
  // pop in front is what stops it.
  Drag({0, 0}, {0, 1});
  EXPECT_FALSE(View().busy());
  EXPECT_EQ(Board().gems(), stopped);
}

struct PlayOnCase {
  const char* what;
  // Left at its defaults, the network has a video and the viewer watches it to the end; each
  // failing case changes one of the two.
  sdk::SimulatedAdSettings network;
  bool continues;
};

TEST_F(Match3ViewTest, PlayOnByVideoAddsMovesAndTheLevelGoesOn) {
  const PlayOnCase cases[] = {
      {"the video is watched", {}, true},
      {"no video to show", {.rewarded = sdk::SimulatedAdSettings::Fill::None}, false},
      {"the video is closed early", {.watch = sdk::SimulatedAdSettings::Viewer::CloseEarly}, false},
  };
  for (const PlayOnCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new world for each case, so the click and continue counters start from 0 and no pop is
    // left from the case before.
    TearDown();
    SetUp();
    // Has to come after SetUp, which applies the default ad settings, and before the tap that asks
    // for the video.
    Network().Apply(c.network);
    RunOutOfMoves();
    ASSERT_TRUE(View().go_OutOfMovesPop->activeSelf());
    Tap(*View().btn_PlayOn);
    Frames(120);
    // The counter stands at 1 after a tap that brought no reward and at 0 once the level has been
    // continued.
    EXPECT_EQ(Game().playOnClickTime, c.continues ? 0 : 1);
    if (!c.continues) {
      EXPECT_TRUE(View().go_OutOfMovesPop->activeSelf());
      EXPECT_EQ(Board().movesLeft(), 0);
      EXPECT_EQ(Game().continues, 0);
      continue;
    }
    EXPECT_FALSE(View().go_OutOfMovesPop->activeSelf());
    EXPECT_FALSE(Game().outOfMovesPopOpen);
    EXPECT_EQ(Game().continues, 1);
    EXPECT_EQ(Board().state(), State::Playing);
    // The level had 0 moves left, so the total is exactly what one continue grants.
    EXPECT_EQ(Board().movesLeft(), Match3View::MovesPerContinue);
    EXPECT_EQ(Board().score(), 30);  // the level goes on where it stopped
    // And the board takes moves again.
    ASSERT_TRUE(Board().Load(kThreeInARow, Board().movesLeft(), 1000));
    // The known grid replaces whatever fell in after the first run, while the moves just granted
    // are handed back to Load unchanged. One more swap must then leave one less than a continue
    // grants.
    View().ShowBoard();
    Drag({6, 2}, {7, 2});
    Settle();
    EXPECT_EQ(Board().movesLeft(), Match3View::MovesPerContinue - 1);
  }
}

TEST_F(Match3ViewTest, TryAgainRestartsTheLevelWithoutAVideo) {
  RunOutOfMoves();
  Tap(*View().btn_Retry);
  // Tap runs a single frame, so the restart happens at once, with no ad in between.
  EXPECT_FALSE(View().go_OutOfMovesPop->activeSelf());
  EXPECT_FALSE(Game().outOfMovesPopOpen);
  EXPECT_EQ(Board().level(), 1);
  EXPECT_EQ(Board().score(), 0);
  EXPECT_EQ(Board().movesLeft(), Match3Board::MovesPerLevel);
  EXPECT_EQ(Game().playOnClickTime, 0);
  ExpectScreenShowsTheBoard();
}

// An end pop has the screen to itself: the layer's menu entries beside it
// slide away while it is up (nothing next to it stays bright or takes taps)
// and come back when it goes, whichever way it goes.
TEST_F(Match3ViewTest, TheLayersMenuMakesWayWhileAnEndPopIsUp) {
  // Only the horizontal position is tested, because the entry leaves sideways; one that is still
  // partly visible counts as on screen. The panel is looked up on each call, as the cases below
  // rebuild the world.
  auto entryOnScreen = [this] {
    const engine::Rect r = Tandory::UI::TD_UIManager::Instance->MenuPanel->btn_SlotsOut2->transform().screenRect();
    return r.x < engine::Screen::width() && r.x + r.width > 0;
  };
  struct Case {
    const char* how;
    // A function and not a widget, so the button is looked up when the case runs, in the world
    // that SetUp has just built.
    std::function<void()> end;
  };
  const Case cases[] = {
      {"try again", [this] { Tap(*View().btn_Retry); }},
      {"play on", [this] { Tap(*View().btn_PlayOn); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    TearDown();
    SetUp();
    // Gives the menu time to arrive. Without the check that follows, an entry that never showed
    // would pass for one that slid away.
    Frames(120);
    ASSERT_TRUE(entryOnScreen());
    RunOutOfMoves();
    Frames(90);
    EXPECT_FALSE(entryOnScreen());
    c.end();
    // The wait covers the video of the play-on case as well as the slide back.
    Frames(90);
    EXPECT_FALSE(View().go_OutOfMovesPop->activeSelf());
    EXPECT_TRUE(entryOnScreen());
  }
  // The level-complete pop too, until the next level starts.
  Put(kThreeInARow, 5, 30);
  // The target of 30 equals what this swap scores, so a single move completes the level with moves
  // to spare.
  Drag({6, 2}, {7, 2});
  Settle();
  ASSERT_TRUE(View().go_LevelWonPop->activeSelf());
  Frames(90);
  EXPECT_FALSE(entryOnScreen());
  Tap(*View().btn_Next);
  // A longer wait than for the other pops, since an interstitial runs before the next level
  // begins.
  Frames(150);
  EXPECT_FALSE(View().go_LevelWonPop->activeSelf());
  EXPECT_TRUE(entryOnScreen());
}

TEST_F(Match3ViewTest, TheLevelWonPopLeadsThroughAnInterstitialToTheNextLevel) {
  Put(kThreeInARow, 5, 30);
  Drag({6, 2}, {7, 2});
  Settle();
  ASSERT_TRUE(View().go_LevelWonPop->activeSelf());
  EXPECT_EQ(View().text_WonScore->text, "Score 30");
  Tap(*View().btn_Next);
  Frames(60);
  EXPECT_EQ(Game().transitions, 1);
  EXPECT_FALSE(View().go_LevelWonPop->activeSelf());
  EXPECT_EQ(Board().level(), 2);
  EXPECT_EQ(Board().target(), Match3Board::TargetFor(2));
  // Without this, the check above could pass even if the target had stayed as it was on level 1.
  EXPECT_GT(Board().target(), Match3Board::TargetFor(1));
  EXPECT_EQ(Board().score(), 0);
  EXPECT_EQ(View().text_Level->text, "Level 2");
  ExpectScreenShowsTheBoard();
  // The interstitial was asked for through the layer's ad facade.
  int requests = 0;
  // Counted by kind and description together, so other entries in the history do not disturb the
  // result. Exactly one is wanted: none would mean the ad bypassed the facade, two that it was
  // asked for twice.
  for (const AdHistoryEntry& e : Ads::_instance->history().entries())
    if (e.kind == "interstitial_request" && e.description == "BackToChangeGame") ++requests;
  EXPECT_EQ(requests, 1);
}

TEST_F(Match3ViewTest, TheCoinShopRowEarnsAHundredCoinsByVideo) {
  EXPECT_EQ(View().text_Coins->text, "0");
  Tap(*View().btn_FreeCoins);
  Frames(30);
  EXPECT_EQ(Game().coins, HostGame::CoinsPerVideo);
  // The label pins the amount at 100, which the comparison with the constant alone would not.
  EXPECT_EQ(View().text_Coins->text, "100");
}

TEST_F(Match3ViewTest, TheLevelItsScoreMovesTargetAndTheCoinsSurviveARelaunch) {
  const std::filesystem::path dir = PerTestDir("host-progress");
  // Moves the game onto the kept directory before anything is played, so the moves and coins below
  // are stored where the later launches look.
  Relaunch(dir);
  Put(kThreeInARow, 10, 1000);
  Drag({6, 2}, {7, 2});
  Settle();
  Tap(*View().btn_FreeCoins);
  Frames(30);
  ASSERT_EQ(Game().coins, HostGame::CoinsPerVideo);

  Relaunch(dir);
  EXPECT_EQ(Board().level(), 1);
  EXPECT_EQ(Board().score(), 30);
  EXPECT_EQ(Board().movesLeft(), 9);
  // The target of 1000 came from Put and is not the level's usual one, so it can only have come
  // from the store.
  EXPECT_EQ(Board().target(), 1000);
  EXPECT_EQ(Board().state(), State::Playing);
  EXPECT_EQ(Game().coins, HostGame::CoinsPerVideo);
  EXPECT_EQ(View().text_Score->text, "30");
  EXPECT_EQ(View().text_Coins->text, "100");
  EXPECT_FALSE(Board().HasRun()) << "a fresh deal of the same level";
  // The host's own keys, beside the layer's.
  EXPECT_EQ(world_->store().GetInt(host::HostProgress::LevelKey), 1);
  // The key names are spelled out because progress already stored is found under them; renaming
  // one would lose it.
  EXPECT_EQ(std::string(host::HostProgress::LevelKey), "host.level");
  EXPECT_EQ(std::string(host::HostProgress::CoinsKey), "host.coins");

  // A level won and left for the next one: the next run starts on that one.
  Put(kThreeInARow, 5, 30);
  Drag({6, 2}, {7, 2});
  Settle();
  Tap(*View().btn_Next);
  Frames(60);
  ASSERT_EQ(Board().level(), 2);
  Relaunch(dir);
  EXPECT_EQ(Board().level(), 2);
  EXPECT_EQ(Board().score(), 0);
  // Moves and score of the finished level must not leak into the new one.
  EXPECT_EQ(Board().movesLeft(), Match3Board::MovesPerLevel);
  EXPECT_EQ(Board().target(), Match3Board::TargetFor(2));
  EXPECT_EQ(View().text_Level->text, "Level 2");

  // Out of moves when the app closed: the pop is there again, and play-on still works.
  RunOutOfMoves();
  // The stored state is now 0 moves and 30 of 1000 points on level 2.
  Relaunch(dir);
  EXPECT_EQ(Board().state(), State::OutOfMoves);
  EXPECT_TRUE(View().go_OutOfMovesPop->activeSelf());
  EXPECT_TRUE(Game().outOfMovesPopOpen);
}

TEST_F(Match3ViewTest, ASavedLevelOutOfRangeStartsLevelOneAfresh) {
  const std::filesystem::path dir = PerTestDir("host-progress");
  Relaunch(dir);
  world_->store().SetInt(host::HostProgress::LevelKey, 3);
  // A count of moves below zero cannot be played. The record is then dropped as a whole, so level
  // 3 is not kept with its moves repaired.
  world_->store().SetInt(host::HostProgress::MovesKey, -4);
  world_->store().SetInt(host::HostProgress::TargetKey, 500);
  // Writes the values out, so the next launch reads them from the directory.
  ASSERT_TRUE(world_->store().Flush());
  Relaunch(dir);
  EXPECT_EQ(Board().level(), 1);
  EXPECT_EQ(Board().movesLeft(), Match3Board::MovesPerLevel);
  EXPECT_TRUE(Logged(engine::Log::Level::Warning,
                     "Load HostProgress Error : the saved level is out of range; level 1 starts afresh."));
}

TEST_F(Match3ViewTest, NewGemsFallInsideTheBoardNeverAboveItsTopEdge) {
  Put(kThreeInARow, 10, 1000);
  const float boardTop = View().go_Gems->transform().screenRect().max().y;
  Drag({6, 2}, {7, 2});
  int framesWithNewGemsShowing = 0;
  // The loop of Settle written out, because each frame has to be examined and not just the last
  // one.
  for (int i = 0; i < 600 && View().busy(); ++i) {
    Frames(1);
    bool newGemShowing = false;
    for (int32_t r = 0; r < Match3Board::Size; ++r)
      for (int32_t c = 0; c < Match3Board::Size; ++c) {
        const engine::GameObject& gem = *View().GemObject({r, c});
        const engine::Rect rect = gem.transform().screenRect();
        // Applies to gems that are still fully transparent too; the small margin allows for
        // rounding.
        ASSERT_LE(rect.max().y, boardTop + 0.01f) << "gem " << r << "," << c << " in frame " << i;
        const float alpha = gem.GetComponent<engine::Image>()->color.a;
        // An alpha strictly between 0 and 1 is taken as a gem fading in. Gems at rest have 1, and
        // those not yet visible have 0.
        if (alpha > 0.0f && alpha < 1.0f) newGemShowing = true;
      }
    if (newGemShowing) ++framesWithNewGemsShowing;
  }
  // Gems that appeared in one step would satisfy the position check above without ever being seen
  // to fall.
  EXPECT_GT(framesWithNewGemsShowing, 2) << "the new gems are seen coming in";
  ExpectScreenShowsTheBoard();
}

TEST_F(Match3ViewTest, TheLevelWonPopOffersOneSpinOfTheLayersRewardWheel) {
  using Tandory::UI::TD_PopPanelType;
  using Tandory::UI::TD_UIManager;
  Put(kThreeInARow, 5, 30);
  Drag({6, 2}, {7, 2});
  Settle();
  ASSERT_TRUE(View().go_LevelWonPop->activeSelf());
  ASSERT_TRUE(View().btn_RewardWheel->interactable);
  Tap(*View().btn_RewardWheel);
  Frames(60);
  // The wheel belongs to the layer, so the layer's own manager is asked whether it is up.
  EXPECT_TRUE(TD_UIManager::Instance->HasShow_PopPanel(TD_PopPanelType::OutWheel_F_Panel));
  EXPECT_FALSE(View().btn_RewardWheel->interactable) << "one spin per level won";
  EXPECT_EQ(Game().transitions, 0) << "the next level waits for its own button";
}

}  // namespace
