#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/DriverProcess.h"
#include "support/PerTestDir.h"

using nlohmann::json;

namespace {

// The campaign: several players at once, each on a data folder of its own,
// play every mini-game through the driver and are killed with SIGKILL at random
// moments; each relaunch is compared with what the driver acknowledged.
constexpr int kPlayers = 8;
constexpr int kKillsPerPlayer = 25;   // 200 kill points in all
constexpr int kLongestLifeMs = 4000;  // a launch takes about 700 ms of it

// The stored values the model follows: each flushed by the write that changes it.
const std::vector<std::string> kTokens = {"Diamond", "Dollar", "Fruits", "Lucky777", "StarCoin"};
const std::vector<std::string> kCounters = {"TD_DiceTotalPlayTimes",     "TD_ScratchTotalPlayTimes",
                                            "TD_SlotsTotalPlayTimes",    "TD_WheelTotalPlayTimes",
                                            "TD_OutWheelTotalPlayTimes", "campaign.seq"};
const std::vector<std::string> kBalances = {"TD_Gold", "TD_RedDiamond", "TD_DiceLife", "TD_ScratchToken",
                                            "TD_WheelTicket"};
// A lock index and the play counter it may not pass.
const std::vector<std::pair<std::string, std::string>> kLocks = {
    {"TD_SlotsUnlockPlayTimes", "TD_SlotsTotalPlayTimes"},
    {"TD_ScratchUnlockPlayTimes", "TD_ScratchTotalPlayTimes"},
    {"TD_WheelLastLockTimeIndex", "TD_WheelTotalPlayTimes"},
};
// Flushed with the next write rather than their own, so a kill may take their last change.
const std::vector<std::string> kFlushedLater = {"TD_ScratchToken", "TD_WheelTicket"};

std::vector<std::string> ModelKeys() {
  std::vector<std::string> keys = kCounters;
  keys.insert(keys.end(), kBalances.begin(), kBalances.end());
  for (const auto& [index, counter] : kLocks) keys.push_back(index);
  for (const std::string& token : kTokens) {
    keys.push_back("TD_Current" + token);
    keys.push_back("TD_Total" + token);
  }
  return keys;
}

using Values = std::map<std::string, json>;

int64_t Int(const Values& values, const std::string& key) {
  auto it = values.find(key);
  return it != values.end() && it->second.is_number_integer() ? it->second.get<int64_t>() : 0;
}

// One step of play: a driver command, and whether it can write.
struct Step {
  json command;
  bool writes;
};

json Call(const std::string& op, json args = json::array(), const char* target = nullptr) {
  json c{{"cmd", "call"}, {"op", op}, {"args", std::move(args)}};
  if (target) c["target"] = target;
  return c;
}
json Wait(double seconds) { return {{"cmd", "wait"}, {"seconds", seconds}}; }

// The player's round through one mini-game, after a write of the campaign's own.
std::vector<Step> Round(int round, int64_t seq) {
  std::vector<Step> steps = {
      {{{"cmd", "store_set"}, {"key", "campaign.seq"}, {"int", seq}}, true},
      {Call("Add_Save_Gold", {400}), true},
      {Call("Add_Save_CurrentCash", {7}), true},
      {Call("Add_Save_CurrentDiamond", {3}), true},
      {Call("CloseTopPopPanelAsync"), true},
      {Wait(0.5), true},
  };
  auto game = [&](const char* panel, json play, double seconds) {
    steps.push_back({Call("ShowGamePanel", {panel}), true});
    steps.push_back({{{"cmd", "frames"}, {"n", 3}}, true});
    steps.push_back({std::move(play), true});
    steps.push_back({Wait(seconds), true});
    steps.push_back({{{"cmd", "state"}}, false});
    steps.push_back({Call("CloseTopPopPanelAsync"), true});
    steps.push_back({Wait(1), true});
  };
  switch (round % 5) {
    case 0:
      game("SlotsPanel", Call("OnSpinButtonClick", json::array(), "TD_GamePanel_Slots"), 3);
      break;
    case 1:
      game("DicePanel", Call("OnRollButtonClick", json::array(), "TD_GamePanel_Dice"), 3);
      break;
    case 2:
      game("WheelPanel", Call("OnSpinClick", json::array(), "TD_GamePanel_Wheel"), 5);
      break;
    case 3: {
      // A sweep over the cover's three rows, in screen pixels of the 1080x1920 canvas.
      json points = json::array();
      for (int y : {700, 900, 1100, 1300})
        for (int x : {250, 540, 830}) points.push_back({x, y});
      game("ScratchPanel", {{"cmd", "drag"}, {"points", points}}, 2);
      break;
    }
    default:
      steps.push_back({Call("ShowPopPanelAsync", {"ShopPanel"}), true});
      steps.push_back({Wait(1), true});
      steps.push_back({Call("OnGetButtonClick", {round % 4}, "TD_PopPanel_Shop"), true});
      steps.push_back({Wait(1), true});
      steps.push_back({Call("CloseTopPopPanelAsync"), true});
      steps.push_back({Wait(1), true});
      break;
  }
  return steps;
}

struct Figures {
  int kills = 0;
  int killsMidCommand = 0;  // the command had no reply yet
  int killsAtLaunch = 0;    // before the relaunched values were all read
  int64_t acknowledgedWrites = 0;
  int lost = 0;
  int invariantBreaks = 0;
  int unpersistedReplies = 0;
  std::map<std::string, int64_t> most;  // the highest acknowledged value of each counter
  std::vector<std::string> problems;

  void Add(const Figures& other) {
    kills += other.kills;
    killsMidCommand += other.killsMidCommand;
    killsAtLaunch += other.killsAtLaunch;
    acknowledgedWrites += other.acknowledgedWrites;
    lost += other.lost;
    invariantBreaks += other.invariantBreaks;
    unpersistedReplies += other.unpersistedReplies;
    problems.insert(problems.end(), other.problems.begin(), other.problems.end());
    for (const auto& [key, value] : other.most) most[key] = std::max(most[key], value);
  }
};

// Kills the game after a delay unless told to stand down first.
class Killer {
 public:
  Killer(const DriverProcess& game, std::chrono::milliseconds delay)
      : thread_([this, &game, delay] {
          std::unique_lock<std::mutex> lock(mutex_);
          if (!done_.wait_for(lock, delay, [this] { return standDown_; })) game.Kill();
        }) {}
  ~Killer() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      standDown_ = true;
    }
    done_.notify_all();
    thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable done_;
  bool standDown_ = false;
  std::thread thread_;
};

class Player {
 public:
  Player(int number, std::filesystem::path dataDir) : number_(number), dataDir_(std::move(dataDir)), random_(number) {}

  Figures Play() {
    for (int life = 0; life < kKillsPerPlayer; ++life) Live(life);
    return figures_;
  }

 private:
  DriverProcess::Options Launch(int life) const {
    // Each life starts ten minutes after the last one began, all on one day.
    const int minutes = 10 * life;
    char clock[32];
    std::snprintf(clock, sizeof clock, "2026-03-01T%02d:%02d:00", 9 + minutes / 60, minutes % 60);
    return {{"play", "--headless", "--driver", "--data-dir", dataDir_.string(), "--clock", clock, "--seed",
             std::to_string(number_ * 1000 + life), "--switch-port", "9"},
            "/dev/null",
            std::nullopt};
  }

  std::string Where(int life) const {
    return "player " + std::to_string(number_) + ", life " + std::to_string(life) + ": ";
  }

  // Reads every key of the model; false when the game died on the way.
  bool Read(DriverProcess& game, Values& into, const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
      const json reply = game.Send(json{{"cmd", "store_get"}, {"key", key}});
      if (reply.is_null()) return false;
      into[key] = reply.value("value", json());
    }
    return true;
  }

  void CheckInvariants(const Values& v, const std::string& where) {
    auto broken = [&](const std::string& what) {
      ++figures_.invariantBreaks;
      figures_.problems.push_back(where + what);
    };
    for (const std::string& key : kBalances)
      if (Int(v, key) < 0) broken(key + " is " + std::to_string(Int(v, key)));
    for (const std::string& key : kCounters)
      if (Int(v, key) < 0) broken(key + " is " + std::to_string(Int(v, key)));
    for (const std::string& token : kTokens) {
      const int64_t current = Int(v, "TD_Current" + token), total = Int(v, "TD_Total" + token);
      if (current < 0 || total < 0 || current > total)
        broken(token + " current " + std::to_string(current) + " against total " + std::to_string(total));
    }
    for (const auto& [index, counter] : kLocks)
      if (Int(v, index) > Int(v, counter))
        broken(index + " " + std::to_string(Int(v, index)) + " above " + counter + " " +
               std::to_string(Int(v, counter)));
  }

  // The relaunched values against what was acknowledged before the kill.
  void Compare(const Values& relaunched, int life) {
    for (const std::string& key : keys_) {
      if (std::find(kFlushedLater.begin(), kFlushedLater.end(), key) != kFlushedLater.end()) continue;
      const json& now = relaunched.at(key);
      const json before = acknowledged_.count(key) ? acknowledged_.at(key) : json();
      std::string problem;
      if (auto read = partial_.find(key); read != partial_.end()) {
        // Read back after the command's ok: exactly that.
        if (now != read->second) problem = "read " + read->second.dump() + " after the reply";
      } else if (!inFlight_.writes) {
        if (now != before) problem = "acknowledged " + before.dump();
      } else if (std::find(kCounters.begin(), kCounters.end(), key) != kCounters.end()) {
        // Whatever the command wrote, a counter only goes up.
        if (Int(relaunched, key) < Int(acknowledged_, key)) problem = "acknowledged at least " + before.dump();
      }
      if (key == "campaign.seq" && inFlight_.writes && inFlight_.command.value("key", "") == key) {
        // The campaign's own write: the old value, or the new one if it landed.
        const json sent = inFlight_.command["int"];
        problem = now == before || now == sent || (partial_.count(key) && now == partial_.at(key))
                      ? ""
                      : "sent " + sent.dump();
      }
      if (!problem.empty()) {
        ++figures_.lost;
        figures_.problems.push_back(Where(life) + key + " relaunched as " + now.dump() + ", " + problem +
                                    " (in flight: " + inFlight_.command.dump() + ")");
      }
    }
  }

  void Live(int life) {
    DriverProcess game(Launch(life));
    if (!game.started()) {
      figures_.problems.push_back(Where(life) + "did not start");
      return;
    }
    // The kill may come at any moment from the launch on, while the game starts too.
    // mt19937's words are the same on every standard library, a distribution's are not; the
    // remainder's slight lean to short lives is of no matter here.
    const auto lifetime = static_cast<int>(random_() % (kLongestLifeMs + 1));
    Killer killer(game, std::chrono::milliseconds(lifetime));
    Values relaunched;
    if (!Read(game, relaunched, keys_)) {
      // Nothing was acknowledged in this life: the next one is checked as this one would have been.
      ++figures_.killsAtLaunch;
      return Died(game, false, life);
    }
    if (life > 0) {
      CheckInvariants(relaunched, Where(life) + "relaunched with ");
      Compare(relaunched, life);
    }
    acknowledged_ = relaunched;
    partial_.clear();
    inFlight_ = {json{{"cmd", "set_dt"}, {"seconds", 0.03333}}, false};
    if (game.Send(inFlight_.command).is_null()) return Died(game, true, life);

    for (;;) {
      for (const Step& step : Round(round_, seq_ + 1)) {
        inFlight_ = step;
        inFlightAcknowledged_ = false;
        partial_.clear();
        const json reply = game.Send(step.command);
        if (reply.is_null()) return Died(game, true, life);
        if (step.command.value("key", "") == "campaign.seq" && reply.value("ok", false)) ++seq_;
        inFlightAcknowledged_ = true;
        const bool persisted = reply.value("persisted", true);
        if (!persisted) ++figures_.unpersistedReplies;
        Values after;
        bool complete = true;
        for (const std::string& key : keys_) {
          const json read = game.Send(json{{"cmd", "store_get"}, {"key", key}});
          if (read.is_null()) {
            complete = false;
            break;
          }
          after[key] = read.value("value", json());
          // A change read back after an ok reply that said nothing of persisted is acknowledged.
          if (persisted) partial_[key] = after[key];
        }
        if (!complete) return Died(game, false, life);
        for (const auto& [key, value] : after)
          if (persisted && value != acknowledged_[key]) ++figures_.acknowledgedWrites;
        CheckInvariants(after, Where(life) + "after " + step.command.dump() + ": ");
        if (persisted) acknowledged_ = after;
        partial_.clear();
      }
      ++round_;
    }
  }

  void Died(DriverProcess& game, bool midCommand, int life) {
    const int exitCode = game.Wait();
    if (exitCode != -1) {
      figures_.problems.push_back(Where(life) + "the game ended by itself with exit code " + std::to_string(exitCode));
      return;
    }
    ++figures_.kills;
    if (midCommand) ++figures_.killsMidCommand;
    for (const std::string& key : kCounters) figures_.most[key] = std::max(figures_.most[key], Int(acknowledged_, key));
  }

  const int number_;
  const std::filesystem::path dataDir_;
  std::mt19937 random_;
  const std::vector<std::string> keys_ = ModelKeys();
  int round_ = 0;
  int64_t seq_ = 0;
  Figures figures_;
  Values acknowledged_;  // every value as the last acknowledged step left it
  Values partial_;       // the values read back after the command in flight, so far
  Step inFlight_{json::object(), false};
  bool inFlightAcknowledged_ = false;
};

TEST(KillCampaignTest, NoAcknowledgedWriteIsLostToAKillAtAnyMoment) {
  // A write to a game that was just killed must not end the test.
  signal(SIGPIPE, SIG_IGN);
  const std::filesystem::path root = PerTestDir("tandory-kill");
  std::vector<Figures> results(kPlayers);
  std::vector<std::thread> players;
  for (int i = 0; i < kPlayers; ++i) {
    players.emplace_back([&results, &root, i] {
      std::filesystem::path dir = root / ("player-" + std::to_string(i));
      std::filesystem::create_directories(dir);
      results[i] = Player(i, dir).Play();
    });
  }
  for (std::thread& t : players) t.join();

  Figures all;
  for (const Figures& f : results) all.Add(f);
  std::printf(
      "kill campaign: %d kill points (%d in the middle of a command, %d while starting), %lld acknowledged writes, "
      "%d lost, %d invariant breaks, %d replies with persisted:false\n",
      all.kills, all.killsMidCommand, all.killsAtLaunch, static_cast<long long>(all.acknowledgedWrites), all.lost,
      all.invariantBreaks, all.unpersistedReplies);
  for (const auto& [key, value] : all.most)
    std::printf("  most %s of one player: %lld\n", key.c_str(), static_cast<long long>(value));
  for (size_t i = 0; i < all.problems.size() && i < 20; ++i) ADD_FAILURE() << all.problems[i];
  // Every mini-game was played, so every kind of write was in the way of a kill.
  for (const char* counter :
       {"TD_DiceTotalPlayTimes", "TD_ScratchTotalPlayTimes", "TD_SlotsTotalPlayTimes", "TD_WheelTotalPlayTimes"})
    EXPECT_GT(all.most[counter], 0) << counter;
  EXPECT_EQ(all.kills, kPlayers * kKillsPerPlayer);
  EXPECT_GT(all.acknowledgedWrites, 0);
  EXPECT_EQ(all.lost, 0);
  EXPECT_EQ(all.invariantBreaks, 0);
  EXPECT_EQ(all.unpersistedReplies, 0) << "a healthy disk keeps every write";
}

}  // namespace
