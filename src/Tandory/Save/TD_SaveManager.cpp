/*
 * Moves the saved values between callers and the settings store. Simple accessors hand over to one
 * descriptor, which applies its rule. The others join several keys: daily quotas weigh a day stamp
 * against the current time, lock indexes are checked against play counters, and a sign-in date
 * advances a day count. These read what they need before changing a stamp or count, put all parts
 * in the store, and flush at the end, so the order of their steps matters.
 */
#include "Tandory/Save/TD_SaveManager.h"

#include <algorithm>
#include <limits>

#include "Tandory/Save/TD_SaveStore.h"
#include "Tandory/TD_FailMacros.h"

namespace Tandory::Save {

using engine::DateTime;

namespace {

// Dates are compared by calendar day only: year, then month, then day.
bool IsLaterDay(const DateTime& a, const DateTime& b) {
  // The first day of a year counts as later than the last day of the year before, although its
  // month and day are smaller, because the year decides first.
  if (a.year() != b.year()) return a.year() > b.year();
  if (a.month() != b.month()) return a.month() > b.month();
  return a.day() > b.day();
}

// Tests equality only, so an earlier day differs just as a later one does, unlike IsLaterDay.
bool IsSameDay(const DateTime& a, const DateTime& b) {
  return a.year() == b.year() && a.month() == b.month() && a.day() == b.day();
}

}  // namespace

// ---- currencies and tokens ----------------------------------------------------

int32_t TD_SaveManager::Gold() { return Save_Gold.Read(); }
// The rule clamps at 0, so overspending by 5 stores 0 and not -5.
void TD_SaveManager::Gold(int32_t value) { Save_Gold.Write(value); }

int32_t TD_SaveManager::RedDiamond() { return Save_RedDiamond.Read(); }
void TD_SaveManager::RedDiamond(int32_t value) { Save_RedDiamond.Write(value); }

// Copies the shared descriptor and swaps only the key, so each balance keeps the same floor of 0.
// The key is a view, so its text must outlive the returned property.
TD_IntProperty TD_SaveManager::TokenProperty(std::string_view key) {
  TD_IntProperty token = Save_Token;
  token.key = key;
  return token;
}

int32_t TD_SaveManager::Get_Token_Num(TD_Shop_ItemType _tokenType, bool isTotal) {
  // The kind's number is an offset from the first key of its group: kind 2 gives 2 + 2 = 4 for the
  // current balance and 7 + 2 = 9 for the total.
  const std::optional<TD_SaveKey> key = TokenKey(_tokenType, isTotal);
  TD_FAIL_COND_V_MSG(!key, 0, "Get TD_TokenNum Error : token type is not a token.");
  return TokenProperty(Name(*key)).Read();
}

void TD_SaveManager::Set_Token_Num(TD_Shop_ItemType _tokenType, bool isTotal, int32_t value) {
  const std::optional<TD_SaveKey> key = TokenKey(_tokenType, isTotal);
  // Has to stay ahead of the dereference below, because TokenKey returns an empty optional for a
  // number that is no token.
  TD_FAIL_COND_MSG(!key, "Set TD_TokenNum Error : token type is not a token.");
  // One call changes one balance. A caller that changes current and total together can hold the
  // flushes back with a TD_SaveBatch.
  TokenProperty(Name(*key)).Write(value);
}

// ---- settings and flags -------------------------------------------------------

bool TD_SaveManager::MusicOn() { return Save_MusicOn.Read(); }
void TD_SaveManager::MusicOn(bool value) { Save_MusicOn.Write(value); }

bool TD_SaveManager::SoundOn() { return Save_SoundOn.Read(); }
void TD_SaveManager::SoundOn(bool value) { Save_SoundOn.Write(value); }

// Every install runs the paid-install behaviour; the stored flag is written but never read back.
bool TD_SaveManager::PackB() { return true; }
void TD_SaveManager::PackB(bool value) { Save_PackB.Write(value); }

bool TD_SaveManager::HasRateus() { return Save_Rateus.Read(); }
void TD_SaveManager::HasRateus(bool value) { Save_Rateus.Write(value); }

bool TD_SaveManager::GuidDice() { return Save_GuidDice.Read(); }
void TD_SaveManager::GuidDice(bool value) { Save_GuidDice.Write(value); }

bool TD_SaveManager::GuidScratch() { return Save_GuidScratch.Read(); }
void TD_SaveManager::GuidScratch(bool value) { Save_GuidScratch.Write(value); }

bool TD_SaveManager::GuidSlots() { return Save_GuidSlots.Read(); }
void TD_SaveManager::GuidSlots(bool value) { Save_GuidSlots.Write(value); }

bool TD_SaveManager::FirstCome() { return Save_FirstCome.Read(); }
void TD_SaveManager::FirstCome(bool value) { Save_FirstCome.Write(value); }

int32_t TD_SaveManager::Current_GamePanel() { return Save_CurrentGamePanel.Read(); }
// The descriptor's rule spans the whole int32 range, so -1 passes and an unknown panel number is
// not caught here.
void TD_SaveManager::Current_GamePanel(int32_t value) { Save_CurrentGamePanel.Write(value); }

int32_t TD_SaveManager::CurrentBgIndex() { return Save_CurrentBgIndex.Read(); }
// A caller may pass the current index plus one without wrapping it: after 3 comes 4, which is
// stored as 0.
void TD_SaveManager::CurrentBgIndex(int32_t value) { Save_CurrentBgIndex.Write(value); }

// ---- dice board ---------------------------------------------------------------

int32_t TD_SaveManager::DiceCurrentStep() { return Save_DiceStep.Read(); }
// Here running past the end is an error, not a cycle: 26 logs a line and stores 0, so wrap the
// step before passing it.
void TD_SaveManager::DiceCurrentStep(int32_t value) { Save_DiceStep.Write(value); }

int32_t TD_SaveManager::DiceLife() { return Save_DiceLife.Read(); }
// Both ends clamp: 23 is stored as 20 and -1 as 0, so a caller may add or subtract energy without
// checking the limits.
void TD_SaveManager::DiceLife(int32_t value) { Save_DiceLife.Write(value); }

int32_t TD_SaveManager::DiceNextGiftTime() { return Save_DiceNextGiftTime.Read(); }
void TD_SaveManager::DiceNextGiftTime(int32_t value) { Save_DiceNextGiftTime.Write(value); }

std::optional<std::vector<int32_t>> TD_SaveManager::DiceRewardEveryBrick() { return Save_DiceRewardEveryBrick.Read(); }
void TD_SaveManager::DiceRewardEveryBrick(const std::optional<std::vector<int32_t>>& value) {
  Save_DiceRewardEveryBrick.Write(value);
}

DateTime TD_SaveManager::LastRevertEnergyDate() { return Save_DiceLastRevertEnergyDate.Read(); }
void TD_SaveManager::LastRevertEnergyDate(DateTime value) { Save_DiceLastRevertEnergyDate.Write(value); }

// ---- daily quotas ---------------------------------------------------------------

bool TD_SaveManager::Tomorrow() {
  // A missing stamp must be told apart from a real one, as it counts as a new day. A stamp ahead
  // of the clock gives false, so turning the clock back opens no new day. Extra rewards and
  // scratch tickets ask about the same stamp, so moving it for one closes the new day for the
  // other.
  const std::optional<DateTime> stamp = Save_LastGetExtraDate.Stored();
  return !stamp || IsLaterDay(TD_SaveStore::Now(), *stamp);
}

int32_t TD_SaveManager::TodayExtraRewardTimes() {
  const int32_t read = Save_TodayExtraRewardTimes.Read();
  if (!Tomorrow()) return read;
  // The refill leaves the day stamp alone: only spending or a scratch-ticket access moves it.
  // A count that already reads as full is left as stored.
  if (read != DayMaxExtraRewardTimes) {
    // A stored 12 becomes 50 on a new day. The next read finds 50 and skips this write, even
    // though Tomorrow is still true.
    Save_TodayExtraRewardTimes.Store(DayMaxExtraRewardTimes);
    TD_SaveStore::Flush();
  }
  return DayMaxExtraRewardTimes;
}
void TD_SaveManager::TodayExtraRewardTimes(int32_t value) {
  // The getter refills first, so the value is compared with today's count: with 3 left from
  // yesterday, 49 is below 50 and gets stored. Against the old 3 it would be dropped.
  if (value >= TodayExtraRewardTimes()) return;  // only spending is stored
  Save_TodayExtraRewardTimes.Write(value);
  // Must follow the comparison above: with the stamp already on today, the getter would give
  // yesterday's remainder instead of the refill.
  Save_LastGetExtraDate.Store(TD_SaveStore::Now());
  TD_SaveStore::Flush();
}

// Any access stamps the day, so the five extra tickets come once per new day.
// The count is stored only when the bonus changed it: a stored value that reads
// within bounds (a negative count reads as 0) stays as it was.
int32_t TD_SaveManager::ScratchTickets() {
  const int32_t read = Save_ScratchTicket.Read();
  // The limit of 15 keeps the bonus from passing 20: 15 becomes 20, while 16 stays 16. Tomorrow
  // has to be asked before the stamp moves below, or it would be false.
  const int32_t count = Tomorrow() && read <= 15 ? read + 5 : read;
  if (count != read) Save_ScratchTicket.Store(count);
  Save_LastGetExtraDate.Store(TD_SaveStore::Now());
  // Flushed like every other write: a kill must not take back the day's bonus or its stamp.
  TD_SaveStore::Flush();
  return count;
}
// On a new day, read the tickets before setting them: this stamps the day without adding the
// bonus, so a later read that day adds none.
void TD_SaveManager::ScratchTickets(int32_t value) {
  Save_ScratchTicket.Write(value);
  Save_LastGetExtraDate.Store(TD_SaveStore::Now());
  TD_SaveStore::Flush();
}

// The stamp moves only when a ticket is spent, so on a later day every read gives
// the daily tickets until one is spent on that day.
int32_t TD_SaveManager::WheelTickets() {
  // Taken once, so a call that runs across midnight stamps and compares with the same day.
  const DateTime now = TD_SaveStore::Now();
  std::optional<DateTime> stamp = Save_WheelLastUseDate.Stored();
  if (!stamp) {
    // Without a stamp the tickets count as used today, so the stored count is returned without a
    // refill. A stamp that is present but unreadable is left in place, and today stands in for it
    // during this call only.
    if (!TD_SaveStore::HoldsUnreadable(Save_WheelLastUseDate.key)) Save_WheelLastUseDate.Store(now);
    stamp = now;
  }
  const int32_t read = Save_WheelTicket.Read();
  // The daily amount replaces the count instead of adding to it: on another day both 4 and 18
  // become 15.
  const int32_t count = IsSameDay(*stamp, now) ? read : Wheel_DefaultTickets;
  // Stored when the day's tickets replace the count; a count that reads within bounds stays as stored.
  if (count != read) Save_WheelTicket.Store(count);
  TD_SaveStore::Flush();
  return count;
}
void TD_SaveManager::WheelTickets(int32_t value) {
  // Applies the rule up front, so the comparison and the store below see the same number: -1 is 0
  // in both.
  value = Save_WheelTicket.Kept(value).value_or(value);
  // Spending is measured against today's refilled count: with 3 left from yesterday, 14 is below
  // 15 and moves the stamp. If the stamp stayed behind, the next read would put 15 back.
  if (value < WheelTickets()) Save_WheelLastUseDate.Store(TD_SaveStore::Now());
  // Comes after the getter call, which may itself store 15 and would overwrite the new count.
  Save_WheelTicket.Store(value);
  // Flushed like every other write: a kill must not give back a spent ticket.
  TD_SaveStore::Flush();
}

// ---- daily sign-in ----------------------------------------------------------------

int32_t TD_SaveManager::LastSignDay() { return Save_CurrentSignDay.Read(); }

// Yesterday when never written, so that today's sign-in is open; that default
// counts no sign-in day.
DateTime TD_SaveManager::LastSignDate() { return Save_LastSignDate.Read(); }
// Each call counts a sign-in day, even for a date already stored, so call it once per sign-in.
void TD_SaveManager::LastSignDate(DateTime value) {
  Save_LastSignDate.Write(value);
  const int32_t day = LastSignDay();
  // Stays at the int32 maximum, because adding 1 there would be signed overflow.
  Save_CurrentSignDay.Store(day < std::numeric_limits<int32_t>::max() ? day + 1 : day);
  TD_SaveStore::Flush();
}

std::string TD_SaveManager::SignState() { return Save_SignState.Read(); }
void TD_SaveManager::SignState(std::string_view value) { Save_SignState.Write(value); }

// ---- scratch cards ---------------------------------------------------------------

int32_t TD_SaveManager::ScratchedTimes() { return Save_ScratchTimes.Read(); }
// A floor at 0 with no comparison to the stored count, so this one can be set back to 0, unlike
// ScratchTotalPlayTimes.
void TD_SaveManager::ScratchedTimes(int32_t value) { Save_ScratchTimes.Write(value); }

int32_t TD_SaveManager::ScratchRewardCashAsTimeIndex() { return Save_ScratchRewardCashNeedTime.Read(); }
// A negative value stores 2, the same as a key never written reads, and not 0.
void TD_SaveManager::ScratchRewardCashAsTimeIndex(int32_t value) { Save_ScratchRewardCashNeedTime.Write(value); }

std::optional<std::vector<int32_t>> TD_SaveManager::ScratchCardIndexs() { return Save_ScratchCardIndexs.Read(); }
void TD_SaveManager::ScratchCardIndexs(const std::optional<std::vector<int32_t>>& value) {
  Save_ScratchCardIndexs.Write(value);
}

int32_t TD_SaveManager::ScratchTargetCardIndex() { return Save_ScratchTargetCardIndex.Read(); }
// A negative index is dropped and the earlier one stays, where a clamping rule would have stored
// 0.
void TD_SaveManager::ScratchTargetCardIndex(int32_t value) { Save_ScratchTargetCardIndex.Write(value); }

int32_t TD_SaveManager::ScratchCardRewardNum() { return Save_ScratchCardRewardNum.Read(); }
void TD_SaveManager::ScratchCardRewardNum(int32_t value) { Save_ScratchCardRewardNum.Write(value); }

int32_t TD_SaveManager::ScratchCardRewardType() { return Save_ScratchCardRewardType.Read(); }
void TD_SaveManager::ScratchCardRewardType(int32_t value) { Save_ScratchCardRewardType.Write(value); }

int32_t TD_SaveManager::ScratchBigPrizeNum() { return Save_ScratchBigPrizeNum.Read(); }
void TD_SaveManager::ScratchBigPrizeNum(int32_t value) { Save_ScratchBigPrizeNum.Write(value); }

int32_t TD_SaveManager::ScratchLockPlayTimesIndex() { return Save_ScratchUnlockPlayTimes.Read(); }
void TD_SaveManager::ScratchLockPlayTimesIndex(int32_t value) {
  // Checked here because a rule sees only its own key. A value above the count is dropped, not
  // lowered to it: with 10 plays, 10 is stored and 11 is not. Raise the play count first, then the
  // lock index.
  if (value > ScratchTotalPlayTimes()) return;
  Save_ScratchUnlockPlayTimes.Write(value);
}

DateTime TD_SaveManager::ScratchLockDate() { return Save_ScratchLockDate.Read(); }
void TD_SaveManager::ScratchLockDate(DateTime value) { Save_ScratchLockDate.Write(value); }

// ---- slots and wheel locks ----------------------------------------------------------

int32_t TD_SaveManager::SlotsLockPlayTimeIndex() { return Save_SlotsUnlockPlayTimes.Read(); }
void TD_SaveManager::SlotsLockPlayTimeIndex(int32_t value) {
  // The same cap against the slots counter. The getter does not repeat it, so the limit is kept by
  // writing through this setter.
  if (value > SlotsTotalPlayTimes()) return;
  Save_SlotsUnlockPlayTimes.Write(value);
}

DateTime TD_SaveManager::SlotsLockDate() { return Save_SlotsLockDate.Read(); }
void TD_SaveManager::SlotsLockDate(DateTime value) { Save_SlotsLockDate.Write(value); }

DateTime TD_SaveManager::WheelLastLockDate() { return Save_WheelLockDate.Read(); }
void TD_SaveManager::WheelLastLockDate(DateTime value) { Save_WheelLockDate.Write(value); }

int32_t TD_SaveManager::WheelLockTimeIndex() { return Save_WheelLastLockTimeIndex.Read(); }
// 0, 3 and 6 are stored, while 4 logs an error and leaves the old index. The default -1 is no
// multiple of 3 either, so it cannot be written back once an index is stored.
void TD_SaveManager::WheelLockTimeIndex(int32_t value) { Save_WheelLastLockTimeIndex.Write(value); }

// ---- play and collection counters ------------------------------------------------

int32_t TD_SaveManager::DiceTotalPlayTimes() { return Save_DiceTotalPlayTimes.Read(); }
// Takes the new total, not an increment: with 8 stored, passing 1 changes nothing and 9 is kept.
void TD_SaveManager::DiceTotalPlayTimes(int32_t value) { Save_DiceTotalPlayTimes.Write(value); }

int32_t TD_SaveManager::ScratchTotalPlayTimes() { return Save_ScratchTotalPlayTimes.Read(); }
void TD_SaveManager::ScratchTotalPlayTimes(int32_t value) { Save_ScratchTotalPlayTimes.Write(value); }

int32_t TD_SaveManager::SlotsTotalPlayTimes() { return Save_SlotsTotalPlayTimes.Read(); }
void TD_SaveManager::SlotsTotalPlayTimes(int32_t value) { Save_SlotsTotalPlayTimes.Write(value); }

int32_t TD_SaveManager::WheelTotalPlayTimes() { return Save_WheelTotalPlayTimes.Read(); }
void TD_SaveManager::WheelTotalPlayTimes(int32_t value) { Save_WheelTotalPlayTimes.Write(value); }

int32_t TD_SaveManager::OutWheelTotalPlayTimes() { return Save_OutWheelTotalPlayTimes.Read(); }
void TD_SaveManager::OutWheelTotalPlayTimes(int32_t value) { Save_OutWheelTotalPlayTimes.Write(value); }

int32_t TD_SaveManager::TotalPlayTimes() {
  // Widening the first operand makes the whole left-to-right sum 64-bit, so large counters cannot
  // overflow while being added.
  const int64_t sum = static_cast<int64_t>(DiceTotalPlayTimes()) + ScratchTotalPlayTimes() + WheelTotalPlayTimes() +
                      SlotsTotalPlayTimes();
  // Caps before narrowing: 2000000000 + 1000000000 plays give 2147483647 and not a wrapped
  // negative number.
  return static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
}

int32_t TD_SaveManager::Get777Times() { return Save_Get777Times.Read(); }
// A floor of 1 applies here instead of the raise-only rule, so 0 stores nothing and the stored
// count is not consulted.
void TD_SaveManager::Get777Times(int32_t value) { Save_Get777Times.Write(value); }

int32_t TD_SaveManager::GetFruitsTimes() { return Save_GetFruitsTimes.Read(); }
void TD_SaveManager::GetFruitsTimes(int32_t value) { Save_GetFruitsTimes.Write(value); }

int32_t TD_SaveManager::GetStarcoinTimes() { return Save_GetAmazonTimes.Read(); }
// The stored key is spelled differently from the property. Keep it, since saved counts are found
// by that text.
void TD_SaveManager::GetStarcoinTimes(int32_t value) { Save_GetAmazonTimes.Write(value); }

}  // namespace Tandory::Save
