#include <gtest/gtest.h>

#include <memory>

#include "Tandory/UI/TD_UIManager.h"
#include "engine/core/World.h"
#include "engine/net/HttpClient.h"
#include "host/GameWorld.h"
#include "sim/BotHand.h"

namespace {

// The bot's finger goes through the event system: what a pop covers cannot be pressed.
TEST(BotHandTest, APopInFrontTakesTheTouchAndItsOwnButtonsWork) {
  host::GameWorldOptions options;
  options.assets = TANDORY_ASSETS;
  options.clock = "2026-03-02T09:00:00";
  options.seed = 3;
  std::string error;
  std::unique_ptr<engine::World> world = host::MakeGameWorld(options, error);
  ASSERT_TRUE(world) << error;
  engine::ContextScope scope(world->context());
  world->log().SetEcho(false);
  world->SetHttp(nullptr);
  world->Launch(0);
  sim::BotHand hand(*world, [&] { world->RunFrame(1.0f / 30.0f); });
  for (int i = 0; i < 60; ++i) world->RunFrame(1.0f / 30.0f);

  // The out-wheel pop opens at start-up over the layer's strip.
  Tandory::UI::TD_UIManager* ui = Tandory::UI::TD_UIManager::Instance;
  ASSERT_TRUE(ui);
  ASSERT_EQ(ui->PopStackNames(), std::vector<std::string>{"TD_PopPanel_OutWheel"});
  ASSERT_TRUE(hand.Shown("btn_SlotsOut", "TD_MenuPanel"));
  EXPECT_FALSE(hand.Reachable("btn_SlotsOut", "TD_MenuPanel")) << "shown, yet under the pop";
  EXPECT_FALSE(hand.Tap("btn_SlotsOut", "TD_MenuPanel"));
  EXPECT_EQ(ui->Current_GamePanel.get(), nullptr);
  EXPECT_FALSE(hand.Tap("no_such_widget", "TD_PopPanel_OutWheel"));

  // Its close button fades in; once it takes the touch the pop goes and the strip is free.
  bool closed = false;
  for (int look = 0; look < 40 && !closed; ++look) {
    closed = hand.Tap("btn_Close", "TD_PopPanel_OutWheel");
    for (int i = 0; i < 15; ++i) world->RunFrame(1.0f / 30.0f);
  }
  ASSERT_TRUE(closed);
  for (int i = 0; i < 60; ++i) world->RunFrame(1.0f / 30.0f);
  EXPECT_TRUE(ui->PopStackNames().empty());
  EXPECT_TRUE(hand.Reachable("btn_SlotsOut", "TD_MenuPanel"));
  EXPECT_TRUE(hand.Tap("btn_SlotsOut", "TD_MenuPanel"));
  for (int i = 0; i < 30; ++i) world->RunFrame(1.0f / 30.0f);
  EXPECT_NE(ui->Current_GamePanel.get(), nullptr);
}

}  // namespace
