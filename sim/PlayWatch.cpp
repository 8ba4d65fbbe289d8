/*
 * Tallies a player's plays, prizes and spending by reading the save's counters and balances after
 * each frame and comparing them with the last reading. A risen play counter opens a play, and
 * later gains are credited to it until another play starts or ClosePlay is called, so the last
 * play is added only by a final ClosePlay. Only net changes per frame are seen: a bet of 5000 and
 * a win of 2000 in one frame count as 3000 spent.
 */
#include "sim/PlayWatch.h"

#include "Tandory/Save/TD_SaveManager.h"
#include "Tandory/TD_Manager.h"
#include "Tandory/TD_Shop_ItemType.h"

namespace sim {

namespace {

using Tandory::Save::TD_SaveManager;

int32_t PlayCount(Game game) {
  switch (game) {
    case Game::Dice:
      return TD_SaveManager::DiceTotalPlayTimes();
    case Game::Scratch:
      return TD_SaveManager::ScratchTotalPlayTimes();
    case Game::Slots:
      return TD_SaveManager::SlotsTotalPlayTimes();
    case Game::Wheel:
      return TD_SaveManager::WheelTotalPlayTimes();
    case Game::OutWheel:
      return TD_SaveManager::OutWheelTotalPlayTimes();
  }
  // A game without a case here would stay at 0 and never show a play.
  return 0;
}

}  // namespace

int64_t PlayWatch::Gold() { return TD_SaveManager::Gold(); }
int64_t PlayWatch::Cash() { return TD_SaveManager::Get_Token_Num(TD_Shop_ItemType::Dollar, false); }
int64_t PlayWatch::Tokens(int32_t row) {
  return TD_SaveManager::Get_Token_Num(static_cast<TD_Shop_ItemType>(row), false);
}

PlayWatch::PlayWatch(Tally& tally) : tally_(tally), gold_(Gold()), cash_(Cash()) {
  for (int32_t g = 0; g < GameCount; ++g) playCounts_[g] = PlayCount(static_cast<Game>(g));
  tally_.goldStart = gold_;
  tally_.cashStart = cash_;
  redDiamonds_ = TD_SaveManager::RedDiamond();
  for (int32_t row = 0; row < RedeemRowCount; ++row) tokens_[row] = Tokens(row);
  const Tandory::TD_Manager* manager = Tandory::TD_Manager::Instance;
  // Without a config the scripted sets stay empty, and plays are tallied as unscripted.
  if (!manager || !manager->TD_Config) return;
  const Tandory::GameConfig::TD_Config& config = *manager->TD_Config;
  for (const auto& row : config.TD_Slots_Configs)
    scriptedPlays_[static_cast<size_t>(Game::Slots)].insert(row.rewardThisWhereIndex.begin(),
                                                            row.rewardThisWhereIndex.end());
  for (const auto& row : config.TD_Wheel_Configs)
    if (row.rewardThisWhereIndex > 0) scriptedPlays_[static_cast<size_t>(Game::Wheel)].insert(row.rewardThisWhereIndex);
  for (const auto& row : config.TD_OutWheel_Configs)
    if (row.rewardThisWhereIndex > 0)
      scriptedPlays_[static_cast<size_t>(Game::OutWheel)].insert(row.rewardThisWhereIndex);
}

void PlayWatch::AfterFrame(DayTally* day) {
  // Counters come before balances, so a bet taken in the frame its counter rises belongs to the
  // new play and not to the one just closed.
  for (int32_t g = 0; g < GameCount; ++g) {
    const int32_t count = PlayCount(static_cast<Game>(g));
    if (count > playCounts_[g]) {
      ClosePlay();
      play_.game = g;
      tally_.games[g].plays += count - playCounts_[g];
      const std::set<int32_t>& scripted = scriptedPlays_[g];
      // Counts the scripted plays passed since the last frame: with 3, 7 and 12 scripted, going
      // from 2 to 7 gives 2.
      const auto forced = std::distance(scripted.upper_bound(playCounts_[g]), scripted.upper_bound(count));
      tally_.scripted[g].plays += forced;
      play_.scripted = scripted.contains(count);
    }
    playCounts_[g] = count;
  }
  const int64_t redDiamonds = TD_SaveManager::RedDiamond();
  for (int32_t row = 0; row < RedeemRowCount; ++row) {
    const int64_t held = Tokens(row);
    // A trade shows as red diamonds rising in the same frame as a token balance falls.
    if (day && redDiamonds > redDiamonds_ && held < tokens_[row]) ++day->redeemTrades[row];
    tokens_[row] = held;
  }
  redDiamonds_ = redDiamonds;
  const int64_t gold = Gold();
  const int64_t cash = Cash();
  const int64_t dg = gold - gold_, dc = cash - cash_;
  gold_ = gold;
  cash_ = cash;
  // The baselines have already moved, so changes in a frame without a day are dropped, not charged
  // to the next day.
  if (!day) return;
  if (dg > 0) day->goldSources += dg;
  if (dg < 0) day->goldSinks -= dg;
  if (dc > 0) day->cashSources += dc;
  if (dc < 0) day->cashSinks -= dc;
  if (play_.game < 0) return;
  if (dg > 0) play_.gold += dg;
  if (dc > 0) play_.cash += dc;
  if (dg < 0) tally_.games[play_.game].goldSpent -= dg;
  if (dg < 0 && play_.scripted) tally_.scripted[play_.game].goldSpent -= dg;
}

void PlayWatch::ClosePlay() {
  if (play_.game < 0) return;
  auto count = [this](GameTally& game) {
    game.goldWon += play_.gold;
    game.cashWon += play_.cash;
    game.hits += play_.gold > 0 || play_.cash > 0 ? 1 : 0;
    // Plays that won nothing are counted under prize 0.
    ++game.goldPrizes[play_.gold];
    ++game.cashPrizes[play_.cash];
  };
  count(tally_.games[play_.game]);
  // Scripted plays are tallied a second time, as a subset of the game's total.
  if (play_.scripted) count(tally_.scripted[play_.game]);
  play_ = {};
}

}  // namespace sim
