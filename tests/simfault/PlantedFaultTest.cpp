// A fault planted in this test program only (a finished scratch card takes a
// second ticket): the simulator's check finds it, names its rule, and hands a
// recording that `tandory replay` plays to the break.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <sstream>

#include "app/SessionReplay.h"
#include "app/SimulationRecorder.h"
#include "engine/core/World.h"
#include "engine/store/SettingsStore.h"
#include "sim/BotPlayer.h"
#include "support/PerTestDir.h"

namespace {

// The planted fault: when a card is finished, one more ticket goes, and no play is counted for it.
void PlantSecondTicket(engine::World& world) {
  auto cards = std::make_shared<int32_t>(-1);
  world.AddFrameEndHandler([&world, cards] {
    engine::SettingsStore& store = world.store();
    const int32_t now = store.GetInt("TD_ScratchTotalPlayTimes");
    if (*cards >= 0 && now > *cards) {
      store.SetInt("TD_ScratchToken", store.GetInt("TD_ScratchToken", 20) - 1);
      store.Flush();
    }
    *cards = now;
  });
}

class PlantedFaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = PerTestDir("planted");
    world_.assets = TANDORY_ASSETS;
    // Scratch cards only, one short session.
    policy_.sessionsPerDay = {1, 1};
    policy_.sessionMinutes = {3, 3};
    policy_.gameWeights = {0, 1, 0, 0};
    policy_.videoSeconds = 1;
  }

  std::optional<sim::Tally> Play(bool planted, sim::PlayRecorder* recorder) {
    sim::BotPlayer player(world_, policy_, 1, sim::BotPlayer::PlayerSeed(5, 3));
    player.SetIndex(3);
    if (planted) player.SetWorldHook(PlantSecondTicket);
    if (recorder) player.SetRecorder(recorder, true);
    std::atomic<bool> stop{false};
    std::string error;
    std::optional<sim::Tally> tally = player.Play(stop, error);
    EXPECT_TRUE(tally) << error;
    return tally;
  }

  int Replay(bool planted, std::string& out) {
    app::ReplayRequest request;
    request.recording = dir_ / "break.jsonl";
    request.assets = TANDORY_ASSETS;
    if (planted) request.show = PlantSecondTicket;
    std::ostringstream said, err;
    const int code = app::RunReplay(request, said, err);
    out = said.str() + err.str();
    return code;
  }

  std::filesystem::path dir_;
  host::GameWorldOptions world_;
  sim::Policy policy_;
};

TEST_F(PlantedFaultTest, TheCheckNamesTheRuleAndItsRecordingReplaysToTheBreak) {
  std::string error;
  std::unique_ptr<app::SimulationRecorder> recorder = app::SimulationRecorder::Open(dir_ / "break.jsonl", error);
  ASSERT_TRUE(recorder) << error;
  std::optional<sim::Tally> faulty = Play(true, recorder.get());
  ASSERT_TRUE(faulty);
  ASSERT_FALSE(faulty->breaks.empty());
  const sim::Break& found = faulty->breaks.front();
  EXPECT_EQ(found.rule, "scratch-card-uses-one-ticket");
  EXPECT_EQ(found.player, 3);
  EXPECT_EQ(found.values["cardsFinished"], 1);
  EXPECT_EQ(found.values["ticketsBefore"].get<int>() - found.values["ticketsAfter"].get<int>(), 2) << found.values;
  EXPECT_FALSE(found.lastInputs.empty());

  std::string said;
  EXPECT_EQ(Replay(true, said), 0) << said;
  EXPECT_NE(said.find("replay: frame " + std::to_string(found.frame) +
                      " reached, where the recording found scratch-card-uses-one-ticket broken"),
            std::string::npos)
      << said;
  // Without the fault the same inputs play another game: the replay says where it parts.
  EXPECT_EQ(Replay(false, said), 1) << said;
  EXPECT_NE(said.find("diverged"), std::string::npos) << said;
}

// The same player without the fault finishes its cards, none of them with two tickets.
TEST_F(PlantedFaultTest, WithoutTheFaultNoCardTakesTwoTickets) {
  std::optional<sim::Tally> healthy = Play(false, nullptr);
  ASSERT_TRUE(healthy);
  EXPECT_GT(healthy->games[static_cast<size_t>(sim::Game::Scratch)].plays, 1);
  for (const sim::Break& b : healthy->breaks) {
    if (b.rule != "scratch-card-uses-one-ticket") continue;
    EXPECT_NE(b.values["ticketsBefore"].get<int>() - b.values["ticketsAfter"].get<int>(), 2) << b.values;
  }
}

}  // namespace
