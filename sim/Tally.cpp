#include "sim/Tally.h"

#include <algorithm>

#include "sim/FigureTable.h"

namespace sim {

using nlohmann::json;

namespace {

void AddHistogram(std::map<int64_t, int64_t>& into, const std::map<int64_t, int64_t>& from) {
  for (const auto& [prize, count] : from) into[prize] += count;
}

// [[prize, plays], ...] in ascending prize order.
json HistogramJson(const std::map<int64_t, int64_t>& histogram) {
  json out = json::array();
  for (const auto& [prize, count] : histogram) out.push_back({prize, count});
  return out;
}

bool ReadHistogram(const json& from, std::map<int64_t, int64_t>& into) {
  if (!from.is_array()) return false;
  for (const json& pair : from) {
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number_integer() || !pair[1].is_number_integer())
      return false;
    into[pair[0].get<int64_t>()] += pair[1].get<int64_t>();
  }
  return true;
}

// The whole-number fields of each record, named once for writing, reading and adding. The visitor is
// called with the field of each record given, so Add walks two records side by side.
template <typename Visit, typename... Records>
void GameFields(Visit&& visit, Records&... g) {
  visit("plays", g.plays...);
  visit("hits", g.hits...);
  visit("goldWon", g.goldWon...);
  visit("cashWon", g.cashWon...);
  visit("goldSpent", g.goldSpent...);
  visit("locksMet", g.locksMet...);
  visit("lockSeconds", g.lockSeconds...);
}

template <typename Visit, typename... Records>
void DayFields(Visit&& visit, Records&... d) {
  visit("players", d.players...);
  visit("goldSources", d.goldSources...);
  visit("goldSinks", d.goldSinks...);
  visit("cashSources", d.cashSources...);
  visit("cashSinks", d.cashSinks...);
  visit("quotaUsed", d.quotaUsed...);
  visit("quotaFull", d.quotaFull...);
  visit("rewardedWatched", d.rewardedWatched...);
  visit("interstitialsShown", d.interstitialsShown...);
  visit("sessions", d.sessions...);
  visit("playSeconds", d.playSeconds...);
}

template <typename Visit, typename... Records>
void TallyFields(Visit&& visit, Records&... t) {
  visit("players", t.players...);
  visit("goldStart", t.goldStart...);
  visit("goldEnd", t.goldEnd...);
  visit("cashStart", t.cashStart...);
  visit("cashEnd", t.cashEnd...);
  visit("frames", t.frames...);
  visit("stuckSteps", t.stuckSteps...);
  visit("worlds", t.worlds...);
  visit("quits", t.quits...);
  visit("kills", t.kills...);
  visit("clockJumps", t.clockJumps...);
}

void AddField(const char*, int64_t& into, const int64_t& from) { into += from; }
void SubtractField(const char*, int64_t& into, const int64_t& part) { into -= part; }

// The count a visitor names `name`, of one record; none when it names none.
template <typename Fields, typename Record>
std::optional<int64_t> NamedCount(Fields fields, const Record& record, std::string_view name) {
  std::optional<int64_t> found;
  fields(
      [&](const char* key, const int64_t& v) {
        if (key == name) found = v;
      },
      record);
  return found;
}

int64_t SquaresOf(const std::map<int64_t, int64_t>& prizes) {
  int64_t sum = 0;
  for (const auto& [prize, count] : prizes) sum += prize * prize * count;
  return sum;
}

void Subtract(std::map<int64_t, int64_t>& from, const std::map<int64_t, int64_t>& part) {
  for (const auto& [prize, count] : part)
    if ((from[prize] -= count) == 0) from.erase(prize);
}

// Every product of two of `names` under `prefix`.
template <typename Record>
void SetProducts(PlayerMoments& m, const std::string& prefix, const Record& record,
                 const std::vector<std::string_view>& names) {
  for (size_t i = 0; i < names.size(); ++i)
    for (size_t j = i; j < names.size(); ++j)
      m.SetProduct(PlayerMoments::Key(prefix, names[i], names[j]), record.Count(names[i]), record.Count(names[j]));
}

void GameProducts(PlayerMoments& m, const std::string& prefix, const GameTally& g) {
  for (const RatioFigure& f : GameRatios) SetProducts(m, prefix, g, {f.numerator, f.denominator});
  for (const SpreadFigure& f : GameSpreads) SetProducts(m, prefix, g, {f.squares, f.sum, "plays"});
}

// Reads the fields a visitor names; false at the first one missing or not a whole number.
class IntReader {
 public:
  explicit IntReader(const json& from) : from_(from) {}
  void operator()(const char* key, int64_t& value) {
    if (!ok_) return;
    if (!from_.is_object() || !from_.contains(key) || !from_[key].is_number_integer()) {
      ok_ = false;
      missing_ = key;
      return;
    }
    value = from_[key].get<int64_t>();
  }
  bool ok() const { return ok_; }
  const std::string& missing() const { return missing_; }

 private:
  const json& from_;
  bool ok_ = true;
  std::string missing_;
};

}  // namespace

void VideoTally::Add(const VideoTally& o) {
  offered += o.offered;
  taken += o.taken;
  watched += o.watched;
}

void GameTally::Add(const GameTally& o) {
  GameFields(AddField, *this, o);
  AddHistogram(goldPrizes, o.goldPrizes);
  AddHistogram(cashPrizes, o.cashPrizes);
}

GameTally GameTally::Without(const GameTally& part) const {
  GameTally rest = *this;
  GameFields(SubtractField, rest, part);
  Subtract(rest.goldPrizes, part.goldPrizes);
  Subtract(rest.cashPrizes, part.cashPrizes);
  return rest;
}

int64_t GameTally::Count(std::string_view name) const {
  if (name.empty()) return 1;
  if (name == "goldSquares") return SquaresOf(goldPrizes);
  if (name == "cashSquares") return SquaresOf(cashPrizes);
  return NamedCount([](auto&& visit, const GameTally& g) { GameFields(visit, g); }, *this, name).value_or(0);
}

void DayTally::Add(const DayTally& o) {
  DayFields(AddField, *this, o);
  for (size_t i = 0; i < redeemAffordable.size(); ++i) redeemAffordable[i] += o.redeemAffordable[i];
  for (size_t i = 0; i < redeemTrades.size(); ++i) redeemTrades[i] += o.redeemTrades[i];
  AddHistogram(goldBalances, o.goldBalances);
  AddHistogram(cashBalances, o.cashBalances);
}

int64_t DayTally::Count(std::string_view name) const {
  if (name.empty()) return 1;
  for (size_t i = 0; i < redeemAffordable.size(); ++i)
    if (name == "redeemAffordable[" + std::to_string(i) + "]") return redeemAffordable[i];
  return NamedCount([](auto&& visit, const DayTally& d) { DayFields(visit, d); }, *this, name).value_or(0);
}

void Tally::Add(const Tally& o) {
  TallyFields(AddField, *this, o);
  for (size_t i = 0; i < games.size(); ++i) games[i].Add(o.games[i]);
  for (size_t i = 0; i < scripted.size(); ++i) scripted[i].Add(o.scripted[i]);
  for (size_t i = 0; i < firstAffordableDay.size(); ++i) AddHistogram(firstAffordableDay[i], o.firstAffordableDay[i]);
  for (size_t i = 0; i < firstTradeDay.size(); ++i) AddHistogram(firstTradeDay[i], o.firstTradeDay[i]);
  moments.Add(o.moments);
  if (days.size() < o.days.size()) days.resize(o.days.size());
  for (size_t i = 0; i < o.days.size(); ++i) days[i].Add(o.days[i]);
  for (const auto& [kind, v] : o.videos) videos[kind].Add(v);
  breaks.insert(breaks.end(), o.breaks.begin(), o.breaks.end());
  // Player order whatever order the tallies come in, so that any --jobs and any merge give the same list.
  std::stable_sort(breaks.begin(), breaks.end(), [](const Break& a, const Break& b) {
    return a.player != b.player ? a.player < b.player : a.playerFrame < b.playerFrame;
  });
  for (const auto& [rule, n] : o.breakCounts) breakCounts[rule] += n;
}

void Tally::AddPlayer(const Tally& one) {
  Tally own = one;
  for (int32_t g = 0; g < GameCount; ++g) {
    const std::string name = GameName(static_cast<Game>(g));
    GameProducts(own.moments, name, one.games[g]);
    GameProducts(own.moments, name + ".steady", one.games[g].Without(one.scripted[g]));
    GameProducts(own.moments, name + ".scripted", one.scripted[g]);
  }
  int64_t gold = one.goldStart, cash = one.cashStart;
  for (size_t d = 0; d < own.days.size(); ++d) {
    DayTally& day = own.days[d];
    gold += day.goldSources - day.goldSinks;
    cash += day.cashSources - day.cashSinks;
    if (day.players == 0) continue;
    ++day.goldBalances[gold];
    ++day.cashBalances[cash];
    const std::string prefix = "day" + std::to_string(d + 1);
    for (const RatioFigure& f : DayRatios) SetProducts(own.moments, prefix, day, {f.numerator, f.denominator});
    for (int32_t row = 0; row < RedeemRowCount; ++row)
      SetProducts(own.moments, prefix, day, {"redeemAffordable[" + std::to_string(row) + "]", "players"});
  }
  // The day (from 1) of the player's first day that `counts`, 0 for none.
  auto firstDay = [&own](auto counts) {
    auto first = std::find_if(own.days.begin(), own.days.end(), counts);
    return first == own.days.end() ? int64_t{0} : static_cast<int64_t>(first - own.days.begin() + 1);
  };
  for (int32_t row = 0; row < RedeemRowCount; ++row) {
    ++own.firstAffordableDay[row][firstDay([row](const DayTally& d) { return d.redeemAffordable[row] > 0; })];
    ++own.firstTradeDay[row][firstDay([row](const DayTally& d) { return d.redeemTrades[row] > 0; })];
  }
  Add(own);
}

json Tally::ToJson() const {
  json out = json::object();
  TallyFields([&](const char* key, const int64_t& v) { out[key] = v; }, *this);
  json byName = json::object();
  for (int32_t i = 0; i < GameCount; ++i) {
    json g = json::object();
    GameFields([&](const char* key, const int64_t& v) { g[key] = v; }, games[i]);
    g["goldPrizes"] = HistogramJson(games[i].goldPrizes);
    g["cashPrizes"] = HistogramJson(games[i].cashPrizes);
    byName[GameName(static_cast<Game>(i))] = g;
  }
  out["games"] = byName;
  json scriptedByName = json::object();
  for (int32_t i = 0; i < GameCount; ++i) {
    json g = json::object();
    GameFields([&](const char* key, const int64_t& v) { g[key] = v; }, scripted[i]);
    g["goldPrizes"] = HistogramJson(scripted[i].goldPrizes);
    g["cashPrizes"] = HistogramJson(scripted[i].cashPrizes);
    scriptedByName[GameName(static_cast<Game>(i))] = g;
  }
  out["scripted"] = scriptedByName;
  json dayList = json::array();
  for (const DayTally& d : days) {
    json day = json::object();
    DayFields([&](const char* key, const int64_t& v) { day[key] = v; }, d);
    day["redeemAffordable"] = d.redeemAffordable;
    day["redeemTrades"] = d.redeemTrades;
    day["goldBalances"] = HistogramJson(d.goldBalances);
    day["cashBalances"] = HistogramJson(d.cashBalances);
    dayList.push_back(day);
  }
  out["days"] = dayList;
  json videoList = json::object();
  for (const auto& [kind, v] : videos)
    videoList[kind] = {{"offered", v.offered}, {"taken", v.taken}, {"watched", v.watched}};
  out["videos"] = videoList;
  json breakList = json::array();
  for (const Break& b : breaks) breakList.push_back(b.ToJson());
  out["breaks"] = breakList;
  out["breakCounts"] = breakCounts;
  for (const auto& [key, rows] :
       {std::pair{"firstAffordableDay", &firstAffordableDay}, std::pair{"firstTradeDay", &firstTradeDay}}) {
    json firstDays = json::array();
    for (const auto& byDay : *rows) firstDays.push_back(HistogramJson(byDay));
    out[key] = firstDays;
  }
  out["moments"] = moments.ToJson();
  return out;
}

std::optional<Tally> Tally::FromJson(const json& from, std::string& error) {
  Tally t;
  IntReader top(from);
  TallyFields(top, t);
  if (!top.ok()) {
    error = "the tally has no whole number \"" + top.missing() + "\"";
    return std::nullopt;
  }
  if (!from.contains("games") || !from["games"].is_object() || !from.contains("days") || !from["days"].is_array()) {
    error = "the tally has no \"games\" or \"days\"";
    return std::nullopt;
  }
  if (!from.contains("scripted") || !from["scripted"].is_object()) {
    error = "the tally has no \"scripted\"";
    return std::nullopt;
  }
  for (const char* part : {"games", "scripted"}) {
    const bool scripted = part == std::string_view("scripted");
    std::array<GameTally, GameCount>& into = scripted ? t.scripted : t.games;
    for (int32_t i = 0; i < GameCount; ++i) {
      const char* name = GameName(static_cast<Game>(i));
      const json& g = from[part].contains(name) ? from[part][name] : json();
      IntReader reader(g);
      GameFields(reader, into[i]);
      if (!reader.ok() || !g.is_object() || !ReadHistogram(g.value("goldPrizes", json()), into[i].goldPrizes) ||
          !ReadHistogram(g.value("cashPrizes", json()), into[i].cashPrizes)) {
        error = std::string("the tally of ") + (scripted ? "the scripted plays of " : "") + name + " is incomplete";
        return std::nullopt;
      }
    }
  }
  for (const json& d : from["days"]) {
    DayTally& day = t.days.emplace_back();
    IntReader reader(d);
    DayFields(reader, day);
    // A count per redeem row, each a whole number.
    auto rows = [&d](const char* key, std::array<int64_t, RedeemRowCount>& into) {
      const json& counts = d.is_object() ? d.value(key, json()) : json();
      if (!counts.is_array() || counts.size() != into.size()) return false;
      for (size_t i = 0; i < into.size(); ++i) {
        if (!counts[i].is_number_integer()) return false;
        into[i] = counts[i].get<int64_t>();
      }
      return true;
    };
    if (!reader.ok() || !rows("redeemAffordable", day.redeemAffordable) || !rows("redeemTrades", day.redeemTrades) ||
        !ReadHistogram(d.value("goldBalances", json()), day.goldBalances) ||
        !ReadHistogram(d.value("cashBalances", json()), day.cashBalances)) {
      error = "the tally of day " + std::to_string(t.days.size()) + " is incomplete";
      return std::nullopt;
    }
  }
  const json& videoList = from.contains("videos") ? from["videos"] : json();
  const json& breakList = from.contains("breaks") ? from["breaks"] : json();
  const json& counts = from.contains("breakCounts") ? from["breakCounts"] : json();
  if (!videoList.is_object() || !breakList.is_array() || !counts.is_object()) {
    error = "the tally has no \"videos\", \"breaks\" or \"breakCounts\"";
    return std::nullopt;
  }
  for (const auto& [kind, v] : videoList.items()) {
    IntReader reader(v);
    VideoTally& into = t.videos[kind];
    reader("offered", into.offered);
    reader("taken", into.taken);
    reader("watched", into.watched);
    if (!reader.ok()) {
      error = "the tally of the videos of " + kind + " is incomplete";
      return std::nullopt;
    }
  }
  for (const json& b : breakList) {
    std::optional<Break> read = Break::FromJson(b);
    if (!read) {
      error = "the tally holds a break that is incomplete";
      return std::nullopt;
    }
    t.breaks.push_back(std::move(*read));
  }
  for (const auto& [rule, n] : counts.items()) {
    if (!n.is_number_integer()) {
      error = "the tally's count of breaks of " + rule + " is no whole number";
      return std::nullopt;
    }
    t.breakCounts[rule] = n.get<int64_t>();
  }
  for (const auto& [key, rows] :
       {std::pair{"firstAffordableDay", &t.firstAffordableDay}, std::pair{"firstTradeDay", &t.firstTradeDay}}) {
    const json& firstDays = from.contains(key) ? from[key] : json();
    bool read = firstDays.is_array() && firstDays.size() == rows->size();
    for (size_t row = 0; read && row < rows->size(); ++row) read = ReadHistogram(firstDays[row], (*rows)[row]);
    if (!read) {
      error = std::string("the tally has no \"") + key + "\" per redeem row";
      return std::nullopt;
    }
  }
  std::optional<PlayerMoments> read =
      PlayerMoments::FromJson(from.contains("moments") ? from["moments"] : json(), error);
  if (!read) return std::nullopt;
  t.moments = std::move(*read);
  return t;
}

}  // namespace sim
