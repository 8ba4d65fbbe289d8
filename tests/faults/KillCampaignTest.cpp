#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <random>
#include <set>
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

// The stored values whose invariants are checked; the losses are counted over
// every key the store holds, whichever code wrote it and however it flushes.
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

// Each stored key with its entry as store_get gives it: {"type", "value"}.
using Values = std::map<std::string, json>;

int64_t Int(const Values& values, const std::string& key) {
  auto it = values.find(key);
  if (it == values.end()) return 0;
  const json& value = it->second.value("value", json());
  return value.is_number_integer() ? value.get<int64_t>() : 0;
}

json EntryOf(const Values& values, const std::string& key) {
  auto it = values.find(key);
  return it != values.end() ? it->second : json{{"type", nullptr}, {"value", nullptr}};
}

// Floats compare as floats: the database keeps them widened to doubles.
bool SameEntry(const json& a, const json& b) {
  if (a.value("type", json()) == "float" && b.value("type", json()) == "float")
    return a["value"].get<float>() == b["value"].get<float>();
  return a == b;
}

// What a relaunch would read: the database in the data folder, read without
// writing (no checkpoint), after the game is gone.
std::optional<Values> ValuesOnDisk(const std::filesystem::path& dataDir) {
  // Killed before the game made its database: nothing was kept, and nothing acknowledged.
  if (!std::filesystem::exists(dataDir / "settings.sqlite3")) return Values();
  const std::string uri = "file:" + (dataDir / "settings.sqlite3").string() + "?mode=ro";
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return std::nullopt;
  }
  std::optional<Values> values = Values();
  sqlite3_stmt* select = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM settings", -1, &select, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    // A database the game never got to make its table in holds nothing.
    return values;
  }
  int rc;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    const std::string key(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)));
    switch (sqlite3_column_int(select, 1)) {
      case 0:
        (*values)[key] = {{"type", "int"}, {"value", sqlite3_column_int64(select, 2)}};
        break;
      case 1:
        (*values)[key] = {{"type", "float"}, {"value", sqlite3_column_double(select, 2)}};
        break;
      default:
        (*values)[key] = {{"type", "string"},
                          {"value", std::string(reinterpret_cast<const char*>(sqlite3_column_text(select, 2)))}};
    }
  }
  if (rc != SQLITE_DONE) values.reset();
  sqlite3_finalize(select);
  sqlite3_close(db);
  return values;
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

// Of one stored key: how many acknowledged replies changed it, and how many of
// those changes a kill took.
struct KeyFigures {
  int64_t acknowledgedWrites = 0;
  int lost = 0;
};

struct Figures {
  int kills = 0;
  int killsMidCommand = 0;  // the command had no reply yet
  int killsAtLaunch = 0;    // before the relaunched values were all read
  int64_t acknowledgedWrites = 0;
  int lost = 0;
  int invariantBreaks = 0;
  int unpersistedReplies = 0;
  std::map<std::string, int64_t> most;  // the highest acknowledged value of each counter
  std::map<std::string, KeyFigures> keys;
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
    for (const auto& [key, figures] : other.keys) {
      keys[key].acknowledgedWrites += figures.acknowledgedWrites;
      keys[key].lost += figures.lost;
    }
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

  // Reads every stored key; false when the game died on the way.
  static bool Read(DriverProcess& game, Values& into) {
    const json reply = game.Send(json{{"cmd", "store_entries"}});
    if (reply.is_null() || !reply.value("ok", false)) return false;
    into = reply["entries"].get<Values>();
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

  // What the kill left on disk against what was acknowledged before it. The
  // command in flight (or the launch, killed before its first reply) may have
  // written anything, but a counter only goes up; a value read back after its
  // command's reply is acknowledged as read.
  void Compare(const Values& onDisk, int life) {
    std::set<std::string> keys;
    for (const Values* values :
         {&onDisk, static_cast<const Values*>(&acknowledged_), static_cast<const Values*>(&partial_)})
      for (const auto& [key, entry] : *values) keys.insert(key);
    for (const std::string& key : keys) {
      const json now = EntryOf(onDisk, key);
      const json before = EntryOf(acknowledged_, key);
      std::string problem;
      if (auto read = partial_.find(key); read != partial_.end()) {
        if (!SameEntry(now, read->second)) problem = "read " + read->second.dump() + " after the reply";
      } else if (!inFlight_.writes) {
        if (!SameEntry(now, before)) problem = "acknowledged " + before.dump();
      } else if (std::find(kCounters.begin(), kCounters.end(), key) != kCounters.end()) {
        if (Int(onDisk, key) < Int(acknowledged_, key)) problem = "acknowledged at least " + before.dump();
      }
      if (!problem.empty()) {
        ++figures_.lost;
        ++figures_.keys[key].lost;
        figures_.problems.push_back(Where(life) + key + " kept " + now.dump() + ", " + problem +
                                    " (in flight: " + inFlight_.command.dump() + ")");
      }
    }
  }

  void Live(int life) {
    // Until its first reply the launch itself is in flight: it may write.
    inFlight_ = {json{{"launch", life}}, true};
    partial_.clear();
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
    if (!Read(game, relaunched)) {
      ++figures_.killsAtLaunch;
      return Died(game, false, life);
    }
    CheckInvariants(relaunched, Where(life) + "relaunched with ");
    acknowledged_ = relaunched;
    inFlight_ = {json{{"cmd", "set_dt"}, {"seconds", 0.03333}}, false};
    if (game.Send(inFlight_.command).is_null()) return Died(game, true, life);

    for (;;) {
      for (const Step& step : Round(round_, seq_ + 1)) {
        inFlight_ = step;
        partial_.clear();
        const json reply = game.Send(step.command);
        if (reply.is_null()) return Died(game, true, life);
        if (step.command.value("key", "") == "campaign.seq" && reply.value("ok", false)) ++seq_;
        const bool persisted = reply.value("persisted", true);
        if (!persisted) ++figures_.unpersistedReplies;
        Values after;
        if (!Read(game, after)) return Died(game, false, life);
        // What an ok reply that said nothing of persisted changed is acknowledged.
        if (persisted) partial_ = after;
        std::set<std::string> keys;
        for (const Values* values : {static_cast<const Values*>(&after), static_cast<const Values*>(&acknowledged_)})
          for (const auto& [key, entry] : *values) keys.insert(key);
        for (const std::string& key : keys) {
          if (!persisted || SameEntry(EntryOf(after, key), EntryOf(acknowledged_, key))) continue;
          ++figures_.acknowledgedWrites;
          ++figures_.keys[key].acknowledgedWrites;
        }
        CheckInvariants(after, Where(life) + "after " + step.command.dump() + ": ");
        if (persisted) acknowledged_ = after;
        // The reply and its read-back are in: nothing is in flight until the next step is sent.
        inFlight_ = {step.command, false};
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
    const std::optional<Values> onDisk = ValuesOnDisk(dataDir_);
    if (!onDisk) {
      figures_.problems.push_back(Where(life) + "the settings database could not be read after the kill");
      return;
    }
    Compare(*onDisk, life);
  }

  const int number_;
  const std::filesystem::path dataDir_;
  std::mt19937 random_;
  int round_ = 0;
  int64_t seq_ = 0;
  Figures figures_;
  Values acknowledged_;  // every stored entry as the last acknowledged step left it
  Values partial_;       // the entries read back after the command in flight
  Step inFlight_{json::object(), false};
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
  std::printf("  per stored key: acknowledged writes, lost\n");
  for (const auto& [key, figures] : all.keys)
    std::printf("    %-32s %8lld %4d\n", key.c_str(), static_cast<long long>(figures.acknowledgedWrites), figures.lost);
  for (size_t i = 0; i < all.problems.size() && i < 20; ++i) ADD_FAILURE() << all.problems[i];
  // Every mini-game was played, so every kind of write was in the way of a kill.
  for (const char* counter :
       {"TD_DiceTotalPlayTimes", "TD_ScratchTotalPlayTimes", "TD_SlotsTotalPlayTimes", "TD_WheelTotalPlayTimes"})
    EXPECT_GT(all.most[counter], 0) << counter;
  EXPECT_EQ(all.kills, kPlayers * kKillsPerPlayer);
  EXPECT_GT(all.acknowledgedWrites, 0);
  // Among them the tickets, whose writes leave their flush to a later write.
  for (const char* key : {"TD_ScratchToken", "TD_WheelTicket", "TD_Gold"})
    EXPECT_GT(all.keys[key].acknowledgedWrites, 0) << key;
  EXPECT_EQ(all.lost, 0);
  EXPECT_EQ(all.invariantBreaks, 0);
  EXPECT_EQ(all.unpersistedReplies, 0) << "a healthy disk keeps every write";
}

}  // namespace
