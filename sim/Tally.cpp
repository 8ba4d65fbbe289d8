/*
 * Gathers play counts into tallies, merges them, and writes them to JSON and reads them back. The
 * three visitor templates name each plain count once, and adding, subtracting, writing, reading
 * and lookup by name run through them; histograms, arrays and lists are handled by hand in Add,
 * ToJson and FromJson, which must stay in step. AddPlayer takes one player's tally, derives what
 * can only be known of a player alone, and passes the result to Add. FromJson collects problems
 * while it reads and returns a tally only when there were none.
 */
#include "sim/Tally.h"

#include <algorithm>

#include "engine/json/JsonObject.h"
#include "sim/FigureTable.h"

namespace sim {

using nlohmann::json;

namespace {

// A prize not yet in `into` starts at 0, so {5: 2} plus {5: 1, 9: 4} gives {5: 3, 9: 4}.
void AddHistogram(std::map<int64_t, int64_t>& into, const std::map<int64_t, int64_t>& from) {
  for (const auto& [prize, count] : from) into[prize] += count;
}

// [[prize, plays], ...] in ascending prize order.
json HistogramJson(const std::map<int64_t, int64_t>& histogram) {
  // Made an array at once, so that an empty histogram is written as [] and not as null, which a
  // default json would be.
  json out = json::array();
  for (const auto& [prize, count] : histogram) out.push_back({prize, count});
  return out;
}

// [[prize, plays], ...]; each pair adds to `into`.
void ReadHistogram(std::optional<engine::JsonField> field, std::map<int64_t, int64_t>& into) {
  if (!field) return;
  std::optional<std::vector<engine::JsonField>> pairs = field->Elements();
  if (!pairs) return;
  for (const engine::JsonField& pair : *pairs) {
    std::optional<std::vector<engine::JsonField>> both = pair.Elements();
    if (!both) continue;
    if (both->size() != 2) {
      pair.Problem("must be a pair [value, count]");
      continue;
    }
    std::optional<int64_t> value = (*both)[0].Int64(), count = (*both)[1].Int64();
    // Adding rather than assigning means a value listed twice is summed: [[5, 2], [5, 1]] reads as
    // 5 -> 3.
    if (value && count) into[*value] += *count;
  }
}

// The whole-number fields of each record, named once for writing, reading and adding. The visitor is
// called with the field of each record given, so Add walks two records side by side.
template <typename Visit, typename... Records>
void GameFields(Visit&& visit, Records&... g) {
  // With two records this expands to visit("plays", a.plays, b.plays), with one to visit("plays",
  // a.plays). The strings are also the JSON keys and the names Count answers to, so renaming one
  // changes the written format and breaks lookups that still use the old name.
  visit("plays", g.plays...);
  visit("hits", g.hits...);
  visit("goldWon", g.goldWon...);
  visit("cashWon", g.cashWon...);
  visit("goldSpent", g.goldSpent...);
  visit("locksMet", g.locksMet...);
  visit("lockSeconds", g.lockSeconds...);
}

// Covers the plain counts only. The per-row arrays and the balance histograms of a day are not
// visited, so a new one needs its own line in DayTally::Add, ToJson and FromJson.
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

// Visitors for two records side by side: the first is changed, the second only read, and the
// field's name is not needed.
void AddField(const char*, int64_t& into, const int64_t& from) { into += from; }
void SubtractField(const char*, int64_t& into, const int64_t& part) { into -= part; }

// The count a visitor names `name`, of one record; none when it names none.
template <typename Fields, typename Record>
std::optional<int64_t> NamedCount(Fields fields, const Record& record, std::string_view name) {
  std::optional<int64_t> found;
  fields(
      [&](const char* key, const int64_t& v) {
        // `name` is a string_view, so this compares the characters and not the addresses of the
        // two strings.
        if (key == name) found = v;
      },
      record);
  return found;
}

// Rebuilds the sum of squares from the histogram, so no separate count has to be kept: {10: 3, 20:
// 1} gives 10*10*3 + 20*20*1 = 700.
int64_t SquaresOf(const std::map<int64_t, int64_t>& prizes) {
  int64_t sum = 0;
  for (const auto& [prize, count] : prizes) sum += prize * prize * count;
  return sum;
}

// Needs `part` to be contained in `from`; otherwise a count would go below zero. Entries that
// reach 0 are erased, so the rest looks as if those plays had never been added: {5: 3, 9: 1}
// without {5: 1, 9: 1} is {5: 2}.
void Subtract(std::map<int64_t, int64_t>& from, const std::map<int64_t, int64_t>& part) {
  for (const auto& [prize, count] : part)
    if ((from[prize] -= count) == 0) from.erase(prize);
}

// Every product of two of `names` under `prefix`.
template <typename Record>
void SetProducts(PlayerMoments& m, const std::string& prefix, const Record& record,
                 const std::vector<std::string_view>& names) {
  // `j` starts at `i`, so each name is also paired with itself and no pair comes twice: names a, b
  // give a*a, a*b and b*b, and three names give six products.
  for (size_t i = 0; i < names.size(); ++i)
    for (size_t j = i; j < names.size(); ++j)
      m.SetProduct(PlayerMoments::Key(prefix, names[i], names[j]), record.Count(names[i]), record.Count(names[j]));
}

void GameProducts(PlayerMoments& m, const std::string& prefix, const GameTally& g) {
  // A ratio needs the products of its numerator and denominator, a spread those of its squares,
  // its sum and the plays. Figures that share a pair set the same key to the same value again.
  for (const RatioFigure& f : GameRatios) SetProducts(m, prefix, g, {f.numerator, f.denominator});
  for (const SpreadFigure& f : GameSpreads) SetProducts(m, prefix, g, {f.squares, f.sum, "plays"});
}

// Reads the whole numbers a visitor names from one object, each a required field.
class CountReader {
 public:
  explicit CountReader(engine::JsonObject& from) : from_(from) {}
  void operator()(const char* key, int64_t& value) {
    // A field that can't be read leaves `value` as it was and the walk goes on, so one pass can
    // report several bad fields.
    if (std::optional<engine::JsonField> field = from_.Field(key))
      if (std::optional<int64_t> n = field->Int64()) value = *n;
  }

 private:
  // Held by reference, so the object must outlive the reader; FromJson keeps both in the same
  // scope.
  engine::JsonObject& from_;
};

// A count per redeem row: an array of whole numbers, one per row.
void ReadRows(std::optional<engine::JsonField> field, std::array<int64_t, RedeemRowCount>& into) {
  if (!field) return;
  std::optional<std::vector<engine::JsonField>> counts = field->Elements();
  if (!counts) return;
  // Rows are matched by position alone, so an array of another length is refused as a whole
  // instead of filling some rows.
  if (counts->size() != into.size()) return field->Problem("must hold a count per redeem row");
  for (size_t i = 0; i < into.size(); ++i)
    if (std::optional<int64_t> n = (*counts)[i].Int64()) into[i] = *n;
}

// The fields of an object whose keys are names of their own (kinds, rules).
template <typename Read>
void EachNamed(std::optional<engine::JsonField> field, Read read) {
  if (!field) return;
  if (!field->value().is_object()) return field->Problem("must be an object");
  // Each value gets a path ending in its own key and the parent's problem list, so what goes wrong
  // inside it still reaches the final check in FromJson.
  for (const auto& [key, value] : field->value().items())
    read(key, engine::JsonField(value, engine::JsonObject::KeyPath(field->path(), key), field->problems()));
}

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

// Works on a copy and leaves both operands alone. AddPlayer uses it to split off the scripted
// plays: 10 plays of which 3 are scripted leave 7.
GameTally GameTally::Without(const GameTally& part) const {
  GameTally rest = *this;
  GameFields(SubtractField, rest, part);
  Subtract(rest.goldPrizes, part.goldPrizes);
  Subtract(rest.cashPrizes, part.cashPrizes);
  return rest;
}

int64_t GameTally::Count(std::string_view name) const {
  // The empty name stands for the constant 1, so a product of "" and a count is the count itself.
  if (name.empty()) return 1;
  if (name == "goldSquares") return SquaresOf(goldPrizes);
  if (name == "cashSquares") return SquaresOf(cashPrizes);
  // An unknown name gives 0 and no error, so names in the figure tables must match the visitor's
  // strings exactly. The lambda is there because a function template can't be passed as an
  // argument by itself.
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
  // Only this array can be looked up by row; "redeemTrades[0]" falls through to the visitor, which
  // doesn't know it, and gives 0.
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
  // Tallies may cover different numbers of days: 3 days plus 5 days gives 5, the last two starting
  // from zeros. Without the resize the loop below would write past the end.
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

// Must be given exactly one player, because products have to be taken before players are summed:
// counts of 2 and 3 give squares of 4 + 9 = 13, while the pooled count would give 25. The derived
// entries go into a copy, so the caller's tally stays as it was.
void Tally::AddPlayer(const Tally& one) {
  Tally own = one;
  for (int32_t g = 0; g < GameCount; ++g) {
    const std::string name = GameName(static_cast<Game>(g));
    GameProducts(own.moments, name, one.games[g]);
    // The steady plays are those left once the scripted ones are taken out, so `scripted` must
    // hold only plays also counted in `games`.
    GameProducts(own.moments, name + ".steady", one.games[g].Without(one.scripted[g]));
    GameProducts(own.moments, name + ".scripted", one.scripted[g]);
  }
  // The balance is carried from day to day: from 100, a day of +50 and -20 ends at 130, and a next
  // day of -30 at 100.
  int64_t gold = one.goldStart, cash = one.cashStart;
  for (size_t d = 0; d < own.days.size(); ++d) {
    DayTally& day = own.days[d];
    gold += day.goldSources - day.goldSinks;
    cash += day.cashSources - day.cashSinks;
    // Comes after the balance is moved, so a day the player didn't play adds no balance entry or
    // products but still carries its sources and sinks forward.
    if (day.players == 0) continue;
    ++day.goldBalances[gold];
    ++day.cashBalances[cash];
    const std::string prefix = "day" + std::to_string(d + 1);
    for (const RatioFigure& f : DayRatios) SetProducts(own.moments, prefix, day, {f.numerator, f.denominator});
    // The row's name is a temporary string seen through a string_view; it lives until the
    // SetProducts call has ended, which is as long as the view is used.
    for (int32_t row = 0; row < RedeemRowCount; ++row)
      SetProducts(own.moments, prefix, day, {"redeemAffordable[" + std::to_string(row) + "]", "players"});
  }
  // The day (from 1) of the player's first day that `counts`, 0 for none.
  auto firstDay = [&own](auto counts) {
    auto first = std::find_if(own.days.begin(), own.days.end(), counts);
    // Index 0 becomes day 1, which keeps 0 free to mean that no day matched.
    return first == own.days.end() ? int64_t{0} : static_cast<int64_t>(first - own.days.begin() + 1);
  };
  // Each row gets one entry per player, day 0 included, so those who never got there stay in the
  // total. A row first affordable on the third day adds 1 under key 3.
  for (int32_t row = 0; row < RedeemRowCount; ++row) {
    ++own.firstAffordableDay[row][firstDay([row](const DayTally& d) { return d.redeemAffordable[row] > 0; })];
    ++own.firstTradeDay[row][firstDay([row](const DayTally& d) { return d.redeemTrades[row] > 0; })];
  }
  Add(own);
}

json Tally::ToJson() const {
  json out = json::object();
  TallyFields([&](const char* key, const int64_t& v) { out[key] = v; }, *this);
  // Both arrays have the same shape, so one loop writes them. Games are keyed by name and not by
  // index, and FromJson looks them up the same way.
  for (auto [part, from] : {std::pair{"games", &games}, std::pair{"scripted", &scripted}}) {
    json byName = json::object();
    for (int32_t i = 0; i < GameCount; ++i) {
      json g = json::object();
      GameFields([&](const char* key, const int64_t& v) { g[key] = v; }, (*from)[i]);
      g["goldPrizes"] = HistogramJson((*from)[i].goldPrizes);
      g["cashPrizes"] = HistogramJson((*from)[i].cashPrizes);
      byName[GameName(static_cast<Game>(i))] = g;
    }
    out[part] = byName;
  }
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
  engine::JsonProblems problems;
  engine::JsonObject top(from, "$.tally", problems);
  CountReader counts(top);
  TallyFields(counts, t);
  for (auto [part, into] : {std::pair{"games", &t.games}, std::pair{"scripted", &t.scripted}}) {
    std::optional<engine::JsonField> games = top.Field(part);
    if (!games) continue;
    engine::JsonObject byName = games->Object();
    for (int32_t i = 0; i < GameCount; ++i) {
      std::optional<engine::JsonField> game = byName.Field(GameName(static_cast<Game>(i)));
      if (!game) continue;
      engine::JsonObject g = game->Object();
      CountReader gameCounts(g);
      GameFields(gameCounts, (*into)[i]);
      ReadHistogram(g.Field("goldPrizes"), (*into)[i].goldPrizes);
      ReadHistogram(g.Field("cashPrizes"), (*into)[i].cashPrizes);
    }
  }
  if (std::optional<engine::JsonField> days = top.Field("days"))
    if (std::optional<std::vector<engine::JsonField>> each = days->Elements())
      for (const engine::JsonField& d : *each) {
        // Appended before its fields are read, so days keep their positions. The reference is good
        // only until the next emplace_back, and each round takes a new one.
        DayTally& day = t.days.emplace_back();
        engine::JsonObject fields = d.Object();
        CountReader dayCounts(fields);
        DayFields(dayCounts, day);
        ReadRows(fields.Field("redeemAffordable"), day.redeemAffordable);
        ReadRows(fields.Field("redeemTrades"), day.redeemTrades);
        ReadHistogram(fields.Field("goldBalances"), day.goldBalances);
        ReadHistogram(fields.Field("cashBalances"), day.cashBalances);
      }
  EachNamed(top.Field("videos"), [&t](const std::string& kind, const engine::JsonField& field) {
    engine::JsonObject v = field.Object();
    VideoTally& into = t.videos[kind];
    CountReader videoCounts(v);
    videoCounts("offered", into.offered);
    videoCounts("taken", into.taken);
    videoCounts("watched", into.watched);
  });
  if (std::optional<engine::JsonField> breaks = top.Field("breaks"))
    if (std::optional<std::vector<engine::JsonField>> each = breaks->Elements())
      for (const engine::JsonField& b : *each) {
        if (std::optional<Break> read = Break::FromJson(b.value()))
          t.breaks.push_back(std::move(*read));
        else
          b.Problem("is no whole break");
      }
  EachNamed(top.Field("breakCounts"), [&t](const std::string& rule, const engine::JsonField& field) {
    if (std::optional<int64_t> n = field.Int64()) t.breakCounts[rule] = *n;
  });
  for (auto [key, rows] :
       {std::pair{"firstAffordableDay", &t.firstAffordableDay}, std::pair{"firstTradeDay", &t.firstTradeDay}}) {
    std::optional<engine::JsonField> field = top.Field(key);
    if (!field) continue;
    std::optional<std::vector<engine::JsonField>> byRow = field->Elements();
    if (!byRow) continue;
    if (byRow->size() != rows->size()) {
      field->Problem("must hold a histogram per redeem row");
      continue;
    }
    for (size_t row = 0; row < rows->size(); ++row) ReadHistogram((*byRow)[row], (*rows)[row]);
  }
  // Dereferenced further down without a test of its own, so this relies on Field listing a problem
  // whenever it returns nothing.
  std::optional<engine::JsonField> moments = top.Field("moments");
  if (!problems.empty()) {
    // Names the first problem and counts the others: three problems end in "(and 2 more)".
    error = "the tally is incomplete: " + problems.front().ToString() +
            (problems.size() > 1 ? " (and " + std::to_string(problems.size() - 1) + " more)" : "");
    return std::nullopt;
  }
  std::optional<PlayerMoments> read = PlayerMoments::FromJson(moments->value(), error);
  if (!read) return std::nullopt;
  t.moments = std::move(*read);
  return t;
}

}  // namespace sim
