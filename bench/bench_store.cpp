// Cost of one settings write made durable, two ways, on a real file:
//  (a) SqliteSettingsStore: SetInt + Flush with about 60 keys in the store, as
//      the layer writes one key and flushes at once;
//  (b) the way small preference files are usually saved on phones: the whole
//      map of the same keys rewritten as XML to a temporary file, fsync'd and
//      renamed over the old file.
// Prints each median in microseconds and their ratio.
//
//   bench_store [--dir DIR] [--samples N] [--rewrite-samples N]
//
// The default folder lies beside the executable (in the build tree), not in
// /tmp, which is often a memory file system where fsync costs nothing.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/Markup.h"
#include "engine/store/SqliteSettingsStore.h"

namespace {

using Value = engine::SettingsStore::Value;
using Clock = std::chrono::steady_clock;

// About the keys the layer keeps: counters and balances, a few floats, dates and small arrays as text.
std::vector<std::pair<std::string, Value>> LayerLikeSettings() {
  // Insertion order is the order in which the keys enter the store and the XML, and both
  // measurements start from this same list: 40 ints, 5 floats, 10 dates and 5 arrays, 60 keys in
  // all. The int TD_Gold has to stay in it, because MeasureWholeFileRewrite looks it up and writes
  // through the result.
  std::vector<std::pair<std::string, Value>> out;
  const char* ints[] = {"TD_Gold",
                        "TD_RedDiamond",
                        "TD_CurrentDiamond",
                        "TD_TotalDiamond",
                        "TD_CurrentDollar",
                        "TD_TotalDollar",
                        "TD_CurrentFruits",
                        "TD_TotalFruits",
                        "TD_CurrentLucky777",
                        "TD_TotalLucky777",
                        "TD_CurrentStarCoin",
                        "TD_TotalStarCoin",
                        "TD_MusicOn",
                        "TD_SoundOn",
                        "TD_PackB",
                        "TD_Rateus",
                        "TD_DiceLife",
                        "TD_DiceBrickIndex",
                        "TD_ScratchTickets",
                        "TD_WheelTickets",
                        "TD_BgIndex",
                        "TD_SlotsTotalPlayTimes",
                        "TD_ScratchTotalPlayTimes",
                        "TD_WheelTotalPlayTimes",
                        "TD_DiceTotalPlayTimes",
                        "TD_SlotsLockIndex",
                        "TD_ScratchLockIndex",
                        "TD_WheelLockIndex",
                        "TD_TodayExtraRewardTimes",
                        "TD_GuidStep",
                        "TD_SignDays",
                        "TD_HasGetFirstReward",
                        "TD_OutWheelTimes",
                        "TD_FreeWheelIndex",
                        "TD_RewardCount",
                        "TD_InterstitialCount",
                        "TD_RewardedCount",
                        "TD_RedeemCount",
                        "TD_NextGuidType",
                        "TD_Version"};
  // The counter steps inside the expression, so each key gets its own value: 100, 137, 174 and so
  // on up to 1543 for the fortieth.
  for (int i = 0; const char* key : ints) out.emplace_back(key, Value(int32_t{100 + 37 * i++}));
  const char* floats[] = {"TD_MusicVolume", "TD_SoundVolume", "TD_LastMutiple", "TD_CashRate", "TD_Progress"};
  // The same scheme in floats: 0.25, 0.75, 1.25, 1.75, 2.25.
  for (int i = 0; const char* key : floats) out.emplace_back(key, Value(0.25f + 0.5f * static_cast<float>(i++)));
  const char* dates[] = {"TD_SlotsLockDate",    "TD_ScratchLockDate", "TD_WheelLockDate", "TD_DiceLifeDate",
                         "TD_WheelTicketsDate", "TD_ExtraRewardDate", "TD_SignDate",      "TD_FirstOpenDate",
                         "TD_OutWheelDate",     "TD_RateusDate"};
  for (const char* key : dates) out.emplace_back(key, Value(std::string("03/01/2026 10:00:00")));
  const char* arrays[] = {"TD_SignState", "TD_DiceBricks", "TD_ScratchCards", "TD_WheelSlots", "TD_GuidDone"};
  for (const char* key : arrays) out.emplace_back(key, Value(std::string("1,0,1,1,0,0,1,0,2,5")));
  return out;
}

// Sorts its own copy, so the caller's samples keep their order. An even count averages the two
// middle values: 10, 20, 30, 40 gives 25. The samples must not be empty; PositiveArg sees to that
// by refusing counts below one.
double MedianMicros(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  const size_t n = samples.size();
  return n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2.0;
}

// Takes the sample at the truncated index p * n of the sorted copy, without interpolating: 300
// samples at 0.9 give index 270. The clamp to the last index keeps p = 1 inside the vector. Needs
// at least one sample.
double PercentileMicros(std::vector<double> samples, double p) {
  std::sort(samples.begin(), samples.end());
  return samples[std::min(samples.size() - 1, static_cast<size_t>(p * static_cast<double>(samples.size())))];
}

double MicrosSince(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// (a) one key written and flushed, the way the layer saves.
std::vector<double> MeasureStore(const std::filesystem::path& dir, int samples) {
  auto store = engine::SqliteSettingsStore::Open(dir / "settings.sqlite3");
  // Without a usable file the timings would not show the cost of a durable write, so the whole
  // program ends here.
  if (!store->persistent()) {
    std::fprintf(stderr, "bench_store: the settings store could not use %s\n", dir.c_str());
    std::exit(1);
  }
  for (const auto& [key, value] : LayerLikeSettings()) store->Set(key, value);
  // The filling is flushed before the clock starts, so that the timed flushes don't carry the
  // other keys' first write.
  store->Flush();

  std::vector<double> out;
  out.reserve(samples);
  // The first rounds run like the rest but are not recorded: 150 of them for the default 3000
  // samples, and at least 20 for a small count.
  const int warmup = std::max(20, samples / 20);
  for (int i = 0; i < warmup + samples; ++i) {
    const auto start = Clock::now();
    // The value changes with every round, so no round writes what is already stored.
    store->SetInt("TD_Gold", 1000 + i);
    const bool ok = store->Flush();
    const double micros = MicrosSince(start);
    benchmark::DoNotOptimize(ok);
    if (i >= warmup) out.push_back(micros);
  }
  return out;
}

// Builds the whole document in memory, one element per key in list order. Only string values are
// escaped; keys go in as they are, so they must hold no XML special characters.
std::string ToXml(const std::vector<std::pair<std::string, Value>>& settings) {
  std::string out = "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n<map>\n";
  char number[32];
  for (const auto& [key, value] : settings) {
    if (const auto* i = std::get_if<int32_t>(&value)) {
      // to_chars writes no terminating null, so the string is cut at the returned end pointer. It
      // ignores the locale, and for floats it gives the shortest text that reads back as the same
      // value.
      auto end = std::to_chars(number, number + sizeof number, *i).ptr;
      out += "    <int name=\"" + key + "\" value=\"" + std::string(number, end) + "\" />\n";
    } else if (const auto* f = std::get_if<float>(&value)) {
      auto end = std::to_chars(number, number + sizeof number, *f).ptr;
      out += "    <float name=\"" + key + "\" value=\"" + std::string(number, end) + "\" />\n";
    } else {
      out += "    <string name=\"" + key + "\">";
      engine::Markup::AppendEscaped(out, std::get<std::string>(value));
      out += "</string>\n";
    }
  }
  out += "</map>\n";
  return out;
}

// Replaces the file in one step: a failure before the rename leaves the old file as it was, though
// the temporary one may remain. Both paths must lie on the same file system, or rename fails.
bool WriteWholeFile(const std::filesystem::path& temp, const std::filesystem::path& file, const std::string& bytes) {
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    // A write may take fewer bytes than asked, so the loop goes on from where the last one
    // stopped.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) {
      ::close(fd);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  // The data must reach the disk before the rename; otherwise a crash could leave the final name
  // on an incomplete file.
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced && ::rename(temp.c_str(), file.c_str()) == 0;
}

// (b) the whole map serialized, written to a temporary file, fsync'd and renamed over the old file.
std::vector<double> MeasureWholeFileRewrite(const std::filesystem::path& dir, int samples) {
  auto settings = LayerLikeSettings();
  // The iterator stays valid through all the rounds because the vector is never resized after
  // this.
  auto gold = std::find_if(settings.begin(), settings.end(), [](const auto& kv) { return kv.first == "TD_Gold"; });
  const auto file = dir / "prefs.xml";
  const auto temp = dir / "prefs.xml.tmp";

  std::vector<double> out;
  out.reserve(samples);
  const int warmup = std::max(5, samples / 20);
  for (int i = 0; i < warmup + samples; ++i) {
    const auto start = Clock::now();
    gold->second = int32_t{1000 + i};
    // ToXml runs inside the timed span, so building the text counts towards the cost along with
    // the write, the fsync and the rename.
    const bool ok = WriteWholeFile(temp, file, ToXml(settings));
    const double micros = MicrosSince(start);
    if (!ok) {
      std::fprintf(stderr, "bench_store: could not rewrite %s\n", file.c_str());
      std::exit(1);
    }
    if (i >= warmup) out.push_back(micros);
  }
  return out;
}

std::filesystem::path DefaultDir() {
  std::error_code ec;
  // The error code overload does not throw; if the link can't be read, the current folder is used
  // instead.
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (ec ? std::filesystem::current_path() : exe.parent_path()) / "bench_store_data";
}

int PositiveArg(const char* text, const char* name) {
  // atoi gives 0 for text that is not a number, so the one test below turns away both words and
  // counts under one. Trailing characters are ignored: "12x" counts as 12.
  const int n = std::atoi(text);
  if (n <= 0) {
    std::fprintf(stderr, "bench_store: %s needs a positive number, not \"%s\"\n", name, text);
    std::exit(2);
  }
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path dir = DefaultDir();
  int storeSamples = 3000;
  int rewriteSamples = 300;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // An option given last, without its value, fails this bound check in each branch and ends in
    // the usage message.
    if (arg == "--dir" && i + 1 < argc)
      dir = argv[++i];
    else if (arg == "--samples" && i + 1 < argc)
      storeSamples = PositiveArg(argv[++i], "--samples");
    else if (arg == "--rewrite-samples" && i + 1 < argc)
      rewriteSamples = PositiveArg(argv[++i], "--rewrite-samples");
    else {
      std::fprintf(stderr, "usage: bench_store [--dir DIR] [--samples N] [--rewrite-samples N]\n");
      return 2;
    }
  }

  std::error_code ec;
  // The folder and everything in it is deleted here and again after the measurements, also when
  // --dir names it. The store thus starts without keys from an earlier run. Only the error of
  // create_directories is checked, since it overwrites this one.
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "bench_store: cannot create %s (%s)\n", dir.c_str(), ec.message().c_str());
    return 1;
  }
  struct statfs fs {};
  // Only a note: the run goes on, and a failing statfs just leaves the note out.
  if (::statfs(dir.c_str(), &fs) == 0 && fs.f_type == TMPFS_MAGIC) {
    std::printf("note: %s is on tmpfs, where fsync costs nothing; pass --dir on a disk\n", dir.c_str());
  }
  std::printf("folder: %s, %zu keys, %d + %d samples\n", dir.c_str(), LayerLikeSettings().size(), storeSamples,
              rewriteSamples);

  const auto store = MeasureStore(dir, storeSamples);
  const auto rewrite = MeasureWholeFileRewrite(dir, rewriteSamples);
  std::filesystem::remove_all(dir, ec);

  const double storeMedian = MedianMicros(store);
  const double rewriteMedian = MedianMicros(rewrite);
  const double ratio = rewriteMedian / storeMedian;
  std::printf("settings write+flush: median %.1f us\n", storeMedian);
  std::printf("whole-file rewrite+fsync: median %.1f us\n", rewriteMedian);
  std::printf("ratio: %.0fx (goal: >= 10x, median <= 30 us)\n", ratio);
  // Both conditions must hold: medians of 40 and 800 us give 20x but still miss, as 40 is over 30.
  // The test uses the unrounded ratio, so 9.6 is printed as 10x and yet misses.
  std::printf("goal %s\n", ratio >= 10.0 && storeMedian <= 30.0 ? "met" : "missed");
  std::printf("tails: write+flush p90 %.1f us, p99 %.1f us; rewrite+fsync p90 %.1f us, p99 %.1f us\n",
              PercentileMicros(store, 0.9), PercentileMicros(store, 0.99), PercentileMicros(rewrite, 0.9),
              PercentileMicros(rewrite, 0.99));
  // A missed goal also exits with 0; a script has to read the printed line.
  return 0;
}
