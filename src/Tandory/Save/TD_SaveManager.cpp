#include "Tandory/Save/TD_SaveManager.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "engine/platform/Context.h"
#include "engine/platform/Debug.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/Culture.h"
#include "engine/time/SystemClock.h"
#include "engine/time/WallClock.h"

namespace Tandory::Save {

using engine::DateTime;

namespace {
constexpr size_t kBrickCount = 26;
constexpr size_t kScratchCardCount = 9;

engine::SettingsStore* Store() { return engine::Context::Current().store; }

const engine::Culture& CurrentCulture() {
  const engine::Culture* culture = engine::Context::Current().culture;
  return culture ? *culture : engine::Culture::Invariant();
}

// Dates are compared by calendar day only: year, then month, then day.
bool IsLaterDay(const DateTime& a, const DateTime& b) {
  if (a.year() != b.year()) return a.year() > b.year();
  if (a.month() != b.month()) return a.month() > b.month();
  return a.day() > b.day();
}

bool IsSameDay(const DateTime& a, const DateTime& b) {
  return a.year() == b.year() && a.month() == b.month() && a.day() == b.day();
}

// The value as the store keeps it: its date text has whole seconds.
DateTime WholeSeconds(const DateTime& value) { return value.AddMilliseconds(-value.millisecond()); }

std::optional<int32_t> ParseInt(std::string_view text) {
  int32_t value = 0;
  const char* end = text.data() + text.size();
  auto [next, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || next != end) return std::nullopt;
  return value;
}
}  // namespace

// ---- store access ------------------------------------------------------------

bool TD_SaveManager::HasKey(std::string_view key) {
  engine::SettingsStore* store = Store();
  return store && store->HasKey(key);
}

int32_t TD_SaveManager::GetInt(std::string_view key, int32_t defaultValue) {
  engine::SettingsStore* store = Store();
  if (!store) {
    engine::Debug::LogError("Read TD_SaveManager Error : no settings store.");
    return defaultValue;
  }
  return store->GetInt(key, defaultValue);
}

void TD_SaveManager::SetInt(std::string_view key, int32_t value) {
  engine::SettingsStore* store = Store();
  if (!store) {
    engine::Debug::LogError("Save TD_SaveManager Error : no settings store.");
    return;
  }
  store->SetInt(key, value);
}

std::string TD_SaveManager::GetString(std::string_view key, std::string_view defaultValue) {
  engine::SettingsStore* store = Store();
  if (!store) {
    engine::Debug::LogError("Read TD_SaveManager Error : no settings store.");
    return std::string(defaultValue);
  }
  return store->GetString(key, defaultValue);
}

void TD_SaveManager::SetString(std::string_view key, std::string_view value) {
  engine::SettingsStore* store = Store();
  if (!store) {
    engine::Debug::LogError("Save TD_SaveManager Error : no settings store.");
    return;
  }
  store->SetString(key, value);
}

// Booleans are stored as 1 and 0; only a stored 1 reads as true.
bool TD_SaveManager::GetBool(std::string_view key, bool defaultValue) { return GetInt(key, defaultValue ? 1 : 0) == 1; }

void TD_SaveManager::SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

void TD_SaveManager::Flush() {
  // A failed flush is reported by the store, which keeps the writes pending.
  if (engine::SettingsStore* store = Store()) store->Flush();
}

std::optional<DateTime> TD_SaveManager::GetDate(std::string_view key) {
  if (!HasKey(key)) return std::nullopt;
  const std::string text = GetString(key, "");
  // A text the current culture cannot read (the device's region changed, or the
  // value is damaged) counts as a missing key, so the property falls back to its
  // default instead of reading a wrong date.
  auto value = CurrentCulture().ParseGeneral(text);
  if (!value) engine::Debug::LogError("Read " + std::string(key) + " Error : date text is not of the current culture.");
  return value;
}

void TD_SaveManager::SetDate(std::string_view key, DateTime value) {
  SetString(key, CurrentCulture().FormatGeneral(value));
}

DateTime TD_SaveManager::Now() {
  if (engine::WallClock* clock = engine::Context::Current().clock) return clock->Now();
  engine::Debug::LogError("Read TD_SaveManager Error : no wall clock, the system clock is used.");
  engine::SystemClock system;
  return system.Now();
}

void TD_SaveManager::RaiseCounter(std::string_view key, int32_t value) {
  if (value <= GetInt(key, 0)) return;
  SetInt(key, value);
  Flush();
}

// ---- currencies and tokens ----------------------------------------------------

int32_t TD_SaveManager::Gold() { return GetInt(Save_Gold_Key, 0); }
void TD_SaveManager::Gold(int32_t value) {
  SetInt(Save_Gold_Key, std::max(value, 0));
  Flush();
}

int32_t TD_SaveManager::RedDiamond() { return GetInt(Save_RedDiamond_Key, 0); }
void TD_SaveManager::RedDiamond(int32_t value) {
  SetInt(Save_RedDiamond_Key, std::max(value, 0));
  Flush();
}

// "" for a value that names no token (TypeNum, or a number outside the enumeration).
std::string TD_SaveManager::TokenKey(TD_Shop_ItemType tokenType, bool isTotal) {
  const int32_t number = static_cast<int32_t>(tokenType);
  if (number < 0 || number >= static_cast<int32_t>(TD_Shop_ItemType::TypeNum)) return {};
  return std::string("TD_") + (isTotal ? "Total" : "Current") + std::string(Name(tokenType));
}

int32_t TD_SaveManager::Get_Token_Num(TD_Shop_ItemType _tokenType, bool isTotal) {
  const std::string key = TokenKey(_tokenType, isTotal);
  if (key.empty()) {
    engine::Debug::LogError("Get TD_TokenNum Error : token type is not a token.");
    return 0;
  }
  return GetInt(key, 0);
}

void TD_SaveManager::Set_Token_Num(TD_Shop_ItemType _tokenType, bool isTotal, int32_t value) {
  const std::string key = TokenKey(_tokenType, isTotal);
  if (key.empty()) {
    engine::Debug::LogError("Set TD_TokenNum Error : token type is not a token.");
    return;
  }
  SetInt(key, std::max(value, 0));
  Flush();
}

// ---- settings and flags -------------------------------------------------------

bool TD_SaveManager::MusicOn() { return GetBool(Save_MusicOn_Key, true); }
void TD_SaveManager::MusicOn(bool value) {
  SetBool(Save_MusicOn_Key, value);
  Flush();
}

bool TD_SaveManager::SoundOn() { return GetBool(Save_SoundOn_Key, true); }
void TD_SaveManager::SoundOn(bool value) {
  SetBool(Save_SoundOn_Key, value);
  Flush();
}

// Every install runs the paid-install behaviour; the stored flag is written but never read back.
bool TD_SaveManager::PackB() { return true; }
void TD_SaveManager::PackB(bool value) {
  SetBool(Save_PackB_Key, value);
  Flush();
}

bool TD_SaveManager::HasRateus() { return GetBool(Save_Rateus_Key, false); }
void TD_SaveManager::HasRateus(bool value) {
  SetBool(Save_Rateus_Key, value);
  Flush();
}

bool TD_SaveManager::GuidDice() { return GetBool(Save_GuidDice_Key, false); }
void TD_SaveManager::GuidDice(bool value) {
  if (!value) return;
  SetBool(Save_GuidDice_Key, true);
  Flush();
}

bool TD_SaveManager::GuidScratch() { return GetBool(Save_GuidScratch_Key, false); }
void TD_SaveManager::GuidScratch(bool value) {
  if (!value) return;
  SetBool(Save_GuidScratch_Key, true);
  Flush();
}

bool TD_SaveManager::GuidSlots() { return GetBool(Save_GuidSlots_Key, false); }
void TD_SaveManager::GuidSlots(bool value) {
  if (!value) return;
  SetBool(Save_GuidSlots_Key, true);
  Flush();
}

bool TD_SaveManager::FirstCome() { return GetBool(Save_FirstCome_Key, true); }
void TD_SaveManager::FirstCome(bool value) {
  if (value) return;
  SetBool(Save_FirstCome_Key, false);
  Flush();
}

int32_t TD_SaveManager::Current_GamePanel() { return GetInt(Save_CurrentGamePanel_Key, 1); }
void TD_SaveManager::Current_GamePanel(int32_t value) {
  SetInt(Save_CurrentGamePanel_Key, value);
  Flush();
}

int32_t TD_SaveManager::CurrentBgIndex() { return GetInt(Save_CurrentBgIndex_Key, 0); }
void TD_SaveManager::CurrentBgIndex(int32_t value) {
  // Past the last background the cycle starts again; a negative index names no
  // background either, so it starts again too.
  SetInt(Save_CurrentBgIndex_Key, value > BgMaxIndex || value < 0 ? 0 : value);
  Flush();
}

// ---- dice board ---------------------------------------------------------------

int32_t TD_SaveManager::DiceCurrentStep() { return GetInt(Save_DiceStep_Key, 0); }
void TD_SaveManager::DiceCurrentStep(int32_t value) {
  if (value < 0 || value > DiceMaxBrickIndex) {
    engine::Debug::LogError("Set TD_DiceCurrentStep Error : value is out of index.");
    value = 0;
  }
  SetInt(Save_DiceStep_Key, value);
  Flush();
}

int32_t TD_SaveManager::DiceLife() { return GetInt(Save_DiceLife_Key, DiceMaxLife); }
void TD_SaveManager::DiceLife(int32_t value) {
  SetInt(Save_DiceLife_Key, std::clamp(value, 0, DiceMaxLife));
  Flush();
}

int32_t TD_SaveManager::DiceNextGiftTime() { return GetInt(Save_DiceNextGiftTime_Key, 2); }
void TD_SaveManager::DiceNextGiftTime(int32_t value) {
  SetInt(Save_DiceNextGiftTime_Key, std::max(value, 0));
  Flush();
}

std::optional<std::vector<int32_t>> TD_SaveManager::DiceRewardEveryBrick() {
  const std::string text = GetString(Save_DiceRewardEveryBrick_Key, "");
  if (text.empty()) return std::nullopt;
  // A character that is not a digit is damage as much as a wrong length is.
  const bool allDigits = std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (text.size() != kBrickCount || !allDigits) {
    engine::Debug::LogError("Read TD_SaveDiceBrickReward Error : lose data.");
    return std::nullopt;
  }
  std::vector<int32_t> bricks;
  bricks.reserve(kBrickCount);
  for (char c : text) bricks.push_back(c - '0');
  return bricks;
}

void TD_SaveManager::DiceRewardEveryBrick(const std::optional<std::vector<int32_t>>& value) {
  // One digit per position: a value outside 0..9 would make a text that reads
  // back as damaged, so it is refused like a wrong length and the old board stays.
  const bool storable = value && value->size() == kBrickCount &&
                        std::all_of(value->begin(), value->end(), [](int32_t v) { return v >= 0 && v <= 9; });
  if (!storable) {
    engine::Debug::LogError("Save TD_SaveDiceBrickReward Error : lose data.");
    return;
  }
  std::string text;
  for (int32_t brick : *value) text += static_cast<char>('0' + brick);
  SetString(Save_DiceRewardEveryBrick_Key, text);
  Flush();
}

DateTime TD_SaveManager::LastRevertEnergyDate() {
  if (auto stored = GetDate(Save_DiceLastRevertEnergyDate_Key)) return *stored;
  const DateTime now = WholeSeconds(Now());
  SetDate(Save_DiceLastRevertEnergyDate_Key, now);
  Flush();
  return now;
}
void TD_SaveManager::LastRevertEnergyDate(DateTime value) {
  SetDate(Save_DiceLastRevertEnergyDate_Key, value);
  Flush();
}

// ---- daily quotas ---------------------------------------------------------------

bool TD_SaveManager::Tomorrow() {
  const std::optional<DateTime> stamp = GetDate(Save_LastGetExtraDate_Key);
  return !stamp || IsLaterDay(Now(), *stamp);
}

int32_t TD_SaveManager::TodayExtraRewardTimes() {
  int32_t count = GetInt(Save_TodayExtraRewardTimes, DayMaxExtraRewardTimes);
  if (Tomorrow()) {
    // The refill leaves the day stamp alone: only spending or a scratch-ticket access moves it.
    count = DayMaxExtraRewardTimes;
    SetInt(Save_TodayExtraRewardTimes, count);
    Flush();
  }
  return count;
}
void TD_SaveManager::TodayExtraRewardTimes(int32_t value) {
  if (value >= TodayExtraRewardTimes()) return;
  SetInt(Save_TodayExtraRewardTimes, std::clamp(value, 0, DayMaxExtraRewardTimes));
  SetDate(Save_LastGetExtraDate_Key, Now());
  Flush();
}

int32_t TD_SaveManager::ScratchTickets() {
  int32_t count = GetInt(Save_ScratchTicket_Key, Scratch_DefaultTickets);
  if (Tomorrow() && count <= 15) count += 5;
  SetInt(Save_ScratchTicket_Key, count);
  SetDate(Save_LastGetExtraDate_Key, Now());
  return count;
}
void TD_SaveManager::ScratchTickets(int32_t value) {
  SetInt(Save_ScratchTicket_Key, std::max(value, 0));
  SetDate(Save_LastGetExtraDate_Key, Now());
  Flush();
}

int32_t TD_SaveManager::WheelTickets() {
  const DateTime now = Now();
  std::optional<DateTime> stamp = GetDate(Save_WheelLastUseDate_Key);
  if (!stamp) {
    SetDate(Save_WheelLastUseDate_Key, now);
    stamp = now;
  }
  int32_t count = GetInt(Save_WheelTicket_Key, Wheel_DefaultTickets);
  if (!IsSameDay(*stamp, now)) count = Wheel_DefaultTickets;
  SetInt(Save_WheelTicket_Key, count);
  Flush();
  return count;
}
void TD_SaveManager::WheelTickets(int32_t value) {
  value = std::max(value, 0);
  if (value < WheelTickets()) SetDate(Save_WheelLastUseDate_Key, Now());
  SetInt(Save_WheelTicket_Key, value);
}

// ---- daily sign-in ----------------------------------------------------------------

int32_t TD_SaveManager::LastSignDay() { return GetInt(Save_CurrentSignDay_Key, 0); }

DateTime TD_SaveManager::LastSignDate() {
  if (auto stored = GetDate(Save_LastSignDate)) return *stored;
  // Yesterday, so that today's sign-in is open. Written as the plain default:
  // no sign-in day is counted for it.
  const DateTime yesterday = WholeSeconds(Now().AddDays(-1));
  SetDate(Save_LastSignDate, yesterday);
  Flush();
  return yesterday;
}
void TD_SaveManager::LastSignDate(DateTime value) {
  SetDate(Save_LastSignDate, value);
  const int32_t day = LastSignDay();
  SetInt(Save_CurrentSignDay_Key, day < std::numeric_limits<int32_t>::max() ? day + 1 : day);
  Flush();
}

std::string TD_SaveManager::SignState() { return GetString(Save_SignState_Key, "0000000"); }
void TD_SaveManager::SignState(std::string_view value) {
  SetString(Save_SignState_Key, value);
  Flush();
}

// ---- scratch cards ---------------------------------------------------------------

int32_t TD_SaveManager::ScratchedTimes() { return GetInt(Save_ScratchTimes_Key, 0); }
void TD_SaveManager::ScratchedTimes(int32_t value) {
  SetInt(Save_ScratchTimes_Key, std::max(value, 0));
  Flush();
}

int32_t TD_SaveManager::ScratchRewardCashAsTimeIndex() { return GetInt(Save_ScratchRewardCashNeedTime_Key, 2); }
void TD_SaveManager::ScratchRewardCashAsTimeIndex(int32_t value) {
  SetInt(Save_ScratchRewardCashNeedTime_Key, value < 0 ? 2 : value);  // no flush
}

std::optional<std::vector<int32_t>> TD_SaveManager::ScratchCardIndexs() {
  const std::string text = GetString(Save_ScratchCardIndexs_Key, "");
  if (text.empty()) return std::nullopt;
  // Fewer than nine fields, or a field that is not a whole number, is damage:
  // read as no card, so the panel draws a new one.
  std::vector<int32_t> cards;
  cards.reserve(kScratchCardCount);
  std::string_view rest = text;
  while (cards.size() < kScratchCardCount) {
    const size_t comma = rest.find(',');
    const auto field = ParseInt(rest.substr(0, comma));
    if (!field) break;
    cards.push_back(*field);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  if (cards.size() < kScratchCardCount) {
    engine::Debug::LogError("Read TD_ScratchCardIndex Error : lose data.");
    return std::nullopt;
  }
  return cards;
}

void TD_SaveManager::ScratchCardIndexs(const std::optional<std::vector<int32_t>>& value) {
  if (!value || value->size() < kScratchCardCount) {
    engine::Debug::LogError("Save TD_ScratchCardIndex Error : saveValue is null or not enough length.");
    return;
  }
  std::string text;
  for (size_t i = 0; i < kScratchCardCount; ++i) {
    if (i > 0) text += ',';
    text += std::to_string((*value)[i]);
  }
  SetString(Save_ScratchCardIndexs_Key, text);
  Flush();
}

int32_t TD_SaveManager::ScratchTargetCardIndex() { return GetInt(Save_ScratchTargetCardIndex_Key, 0); }
void TD_SaveManager::ScratchTargetCardIndex(int32_t value) {
  if (value < 0) return;
  SetInt(Save_ScratchTargetCardIndex_Key, value);
  Flush();
}

int32_t TD_SaveManager::ScratchCardRewardNum() { return GetInt(Save_ScratchCardRewardNum_Key, 200); }
void TD_SaveManager::ScratchCardRewardNum(int32_t value) {
  if (value < 0) return;
  SetInt(Save_ScratchCardRewardNum_Key, value);
  Flush();
}

int32_t TD_SaveManager::ScratchCardRewardType() { return GetInt(Save_ScratchCardRewardType_Key, -1); }
void TD_SaveManager::ScratchCardRewardType(int32_t value) {
  SetInt(Save_ScratchCardRewardType_Key, value);
  Flush();
}

int32_t TD_SaveManager::ScratchBigPrizeNum() { return GetInt(Save_ScratchBigPrizeNum_Key, 0); }
void TD_SaveManager::ScratchBigPrizeNum(int32_t value) {
  if (value < 0) return;
  SetInt(Save_ScratchBigPrizeNum_Key, value);
  Flush();
}

int32_t TD_SaveManager::ScratchLockPlayTimesIndex() { return GetInt(Save_ScratchUnlockPlayTimes_Key, 0); }
void TD_SaveManager::ScratchLockPlayTimesIndex(int32_t value) {
  if (value > ScratchTotalPlayTimes()) return;
  SetInt(Save_ScratchUnlockPlayTimes_Key, value);
  Flush();
}

DateTime TD_SaveManager::ScratchLockDate() { return GetDate(Save_ScratchLockDate_Key).value_or(Now()); }
void TD_SaveManager::ScratchLockDate(DateTime value) {
  SetDate(Save_ScratchLockDate_Key, value);
  Flush();
}

// ---- slots and wheel locks ----------------------------------------------------------

int32_t TD_SaveManager::SlotsLockPlayTimeIndex() { return GetInt(Save_SlotsUnlockPlayTimes_Key, 0); }
void TD_SaveManager::SlotsLockPlayTimeIndex(int32_t value) {
  if (value > SlotsTotalPlayTimes()) return;
  SetInt(Save_SlotsUnlockPlayTimes_Key, value);
  Flush();
}

DateTime TD_SaveManager::SlotsLockDate() { return GetDate(Save_SlotsLockDate_Key).value_or(Now()); }
void TD_SaveManager::SlotsLockDate(DateTime value) {
  SetDate(Save_SlotsLockDate_Key, value);
  Flush();
}

DateTime TD_SaveManager::WheelLastLockDate() { return GetDate(Save_WheelLockDate_Key).value_or(Now()); }
void TD_SaveManager::WheelLastLockDate(DateTime value) {
  SetDate(Save_WheelLockDate_Key, value);
  Flush();
}

int32_t TD_SaveManager::WheelLockTimeIndex() { return GetInt(Save_WheelLastLockTimeIndex_Key, -1); }
void TD_SaveManager::WheelLockTimeIndex(int32_t value) {
  if (value % 3 != 0) {
    engine::Debug::LogError("Set TD_WheelLockIndex Error : index is not 3's mutiple.");
    return;
  }
  SetInt(Save_WheelLastLockTimeIndex_Key, value);
  Flush();
}

// ---- play and collection counters ------------------------------------------------

int32_t TD_SaveManager::DiceTotalPlayTimes() { return GetInt(Save_DiceTotalPlayTimes_Key, 0); }
void TD_SaveManager::DiceTotalPlayTimes(int32_t value) { RaiseCounter(Save_DiceTotalPlayTimes_Key, value); }

int32_t TD_SaveManager::ScratchTotalPlayTimes() { return GetInt(Save_ScratchTotalPlayTimes_Key, 0); }
void TD_SaveManager::ScratchTotalPlayTimes(int32_t value) { RaiseCounter(Save_ScratchTotalPlayTimes_Key, value); }

int32_t TD_SaveManager::SlotsTotalPlayTimes() { return GetInt(Save_SlotsTotalPlayTimes_Key, 0); }
void TD_SaveManager::SlotsTotalPlayTimes(int32_t value) { RaiseCounter(Save_SlotsTotalPlayTimes_Key, value); }

int32_t TD_SaveManager::WheelTotalPlayTimes() { return GetInt(Save_WheelTotalPlayTimes_Key, 0); }
void TD_SaveManager::WheelTotalPlayTimes(int32_t value) { RaiseCounter(Save_WheelTotalPlayTimes_Key, value); }

int32_t TD_SaveManager::OutWheelTotalPlayTimes() { return GetInt(Save_OutWheelTotalPlayTimes_Key, 0); }
void TD_SaveManager::OutWheelTotalPlayTimes(int32_t value) { RaiseCounter(Save_OutWheelTotalPlayTimes_Key, value); }

int32_t TD_SaveManager::TotalPlayTimes() {
  const int64_t sum = static_cast<int64_t>(DiceTotalPlayTimes()) + ScratchTotalPlayTimes() + WheelTotalPlayTimes() +
                      SlotsTotalPlayTimes();
  return static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
}

int32_t TD_SaveManager::Get777Times() { return GetInt(Save_Get777Times_Key, 0); }
void TD_SaveManager::Get777Times(int32_t value) {
  if (value < 1) return;
  SetInt(Save_Get777Times_Key, value);
  Flush();
}

int32_t TD_SaveManager::GetFruitsTimes() { return GetInt(Save_GetFruitsTimes_Key, 0); }
void TD_SaveManager::GetFruitsTimes(int32_t value) {
  if (value < 1) return;
  SetInt(Save_GetFruitsTimes_Key, value);
  Flush();
}

int32_t TD_SaveManager::GetStarcoinTimes() { return GetInt(Save_GetAmazonTimes_Key, 0); }
void TD_SaveManager::GetStarcoinTimes(int32_t value) {
  if (value < 1) return;
  SetInt(Save_GetAmazonTimes_Key, value);
  Flush();
}

}  // namespace Tandory::Save
