#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/DriverProcess.h"
#include "support/PerTestDir.h"

using nlohmann::json;

namespace {

std::vector<std::string> Arguments(const std::filesystem::path& dataDir) {
  return {"play",   "--headless", "--driver",      "--data-dir", dataDir.string(), "--clock", "2026-03-01T10:00:00",
          "--seed", "5",          "--switch-port", "9"};
}

// From the launch to the scratch cards, as a player goes.
void OpenScratchCards(DriverProcess& game) {
  ASSERT_TRUE(game.started());
  EXPECT_EQ(game.Send(R"({"cmd":"wait","seconds":1})")["ok"], true);
  // The out-wheel pop the menu offers at start-up goes first.
  game.Send(R"({"cmd":"call","op":"CloseTopPopPanelAsync"})");
  EXPECT_EQ(game.Send(R"({"cmd":"until","top":null,"seconds":3})")["ok"], true);
  // Off the stack at once, its exit animation still plays over the menu for a moment.
  EXPECT_EQ(game.Send(R"({"cmd":"wait","seconds":1})")["ok"], true);
  // Into the layer by a slots entry (its dice board is not in this build), then the ticket button.
  game.Send(R"({"cmd":"tap","name":"btn_SlotsOut2"})");
  EXPECT_EQ(game.Send(R"({"cmd":"wait","seconds":1})")["ok"], true);
  json tap = game.Send(R"({"cmd":"tap","name":"btn_Scratch","strict":true})");
  ASSERT_EQ(tap["ok"], true) << tap.dump();
  EXPECT_EQ(game.Send(R"({"cmd":"state"})")["currentGamePanel"], "TD_GamePanel_Scratch");
}

// The scratch cards through the driver: the strip's ticket button opens them,
// a drag over the cover finishes the card, its prize pop pays, a ticket is
// used, and closing the pop deals the next card under a whole cover.
TEST(ScratchEndToEndTest, ADragOverTheCoverWinsThePrizeAndDealsTheNextCard) {
  std::filesystem::path dataDir = PerTestDir("scratch-e2e");
  DriverProcess game(Arguments(dataDir));
  ASSERT_NO_FATAL_FAILURE(OpenScratchCards(game));
  EXPECT_EQ(game.Send(R"({"cmd":"get","name":"text_ScratchTicketNum"})")["text"], "20");
  const json card = game.Send(R"({"cmd":"store_get","key":"TD_ScratchCardIndexs"})")["value"];

  // A zigzag through the three rows, one frame per point.
  json points = json::array();
  for (int row = 0; row < 3; ++row) {
    for (int col : {0, 1, 2}) {
      const int cell = row * 3 + (row % 2 ? 2 - col : col);
      json at = game.Send(R"({"cmd":"get","name":"img_Cards_)" + std::to_string(cell) + R"("})")["worldPosition"];
      points.push_back({at[0], at[1]});
    }
  }
  json drag = game.Send(json{{"cmd", "drag"}, {"points", points}}.dump());
  ASSERT_EQ(drag["ok"], true) << drag.dump();
  // Seven cells reached before the drag ends: the cover is already fading.
  EXPECT_LT(game.Send(R"({"cmd":"get","name":"img_Mask"})")["material"]["floats"]["_Alpha"], 1.0);

  EXPECT_EQ(game.Send(R"({"cmd":"wait","seconds":2})")["ok"], true);
  json state = game.Send(R"({"cmd":"state"})");
  ASSERT_EQ(state["popStack"].size(), 1u) << state.dump();
  const std::string pop = state["popStack"][0];
  EXPECT_TRUE(pop == "TD_PopPanel_Reward" || pop == "TD_PopPanel_CashReward") << pop;
  EXPECT_EQ(game.Send(R"({"cmd":"get","name":"img_Mask"})")["material"]["floats"]["_Alpha"], 0.0);
  EXPECT_EQ(game.Send(R"({"cmd":"save","property":"ScratchTickets"})")["value"], 19);
  EXPECT_EQ(game.Send(R"({"cmd":"save","property":"ScratchTotalPlayTimes"})")["value"], 1);

  game.Send(R"({"cmd":"call","op":"CloseTopPopPanelAsync"})");
  EXPECT_EQ(game.Send(R"({"cmd":"until","top":null,"seconds":3})")["ok"], true);
  EXPECT_EQ(game.Send(R"({"cmd":"wait","seconds":3})")["ok"], true);
  EXPECT_EQ(game.Send(R"({"cmd":"get","name":"img_Mask"})")["material"]["floats"]["_Alpha"], 1.0);
  EXPECT_NE(game.Send(R"({"cmd":"store_get","key":"TD_ScratchCardIndexs"})")["value"], card) << "a new card";
  EXPECT_EQ(game.Send(R"({"cmd":"get","name":"text_ScratchTicketNum"})")["text"], "19");
  EXPECT_EQ(game.Send(R"({"cmd":"quit"})")["ok"], true);
  EXPECT_EQ(game.Wait(), 0);
  std::filesystem::remove_all(dataDir);
}

// A finger that stays on the card after it finished, rubbing for 3.6 s in
// one drag: the card finishes once, one ticket is used and one pop opens.
TEST(ScratchEndToEndTest, ADragThatStaysOnTheCardFinishesItOnce) {
  std::filesystem::path dataDir = PerTestDir("scratch-e2e-rub");
  DriverProcess game(Arguments(dataDir));
  ASSERT_NO_FATAL_FAILURE(OpenScratchCards(game));

  json cells = json::array();
  for (int cell = 0; cell < 9; ++cell)
    cells.push_back(game.Send(R"({"cmd":"get","name":"img_Cards_)" + std::to_string(cell) + R"("})")["worldPosition"]);
  json points = json::array();
  for (const json& at : cells) points.push_back({at[0], at[1]});
  for (int frame = 0; frame < 216; ++frame)
    points.push_back({cells[frame % 2 ? 0 : 8][0], cells[frame % 2 ? 0 : 8][1]});
  json drag = game.Send(json{{"cmd", "drag"}, {"points", points}}.dump());
  ASSERT_EQ(drag["ok"], true) << drag.dump();
  EXPECT_EQ(game.Send(R"({"cmd":"wait","seconds":2})")["ok"], true);

  EXPECT_EQ(game.Send(R"({"cmd":"save","property":"ScratchTickets"})")["value"], 19);
  EXPECT_EQ(game.Send(R"({"cmd":"save","property":"ScratchTotalPlayTimes"})")["value"], 1);
  json state = game.Send(R"({"cmd":"state"})");
  EXPECT_EQ(state["popStack"].size(), 1u) << state.dump();
  EXPECT_EQ(game.Send(R"({"cmd":"quit"})")["ok"], true);
  EXPECT_EQ(game.Wait(), 0);
  std::filesystem::remove_all(dataDir);
}

}  // namespace
