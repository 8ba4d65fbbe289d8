#include "app/CommandLine.h"

#include <charconv>
#include <filesystem>

#include <unistd.h>

namespace app {

namespace {

const char* kCommonOptions = R"(Common options:
  --data-dir DIR         where the settings store lives (default $XDG_DATA_HOME/tandory,
                         else ~/.local/share/tandory)
  --seed N               seed of the random source, for a repeatable run
  --clock ISO-LOCAL      start a fake wall clock at this local time (2026-03-01T10:00:00);
                         it advances with the frame time of every frame
  --screen WxH           canvas size in pixels (default 1080x1920)
  --culture NAME         date text culture: invariant (default), en-US, de-DE
  --switch-host H        host of the switch server (default 127.0.0.1)
  --switch-port P        port of the switch server (default 3636)
  --attribution-host H   host of the attribution-check server (default 127.0.0.1)
  --attribution-port P   port of the attribution-check server (default 3838)
  --no-ifa               the advertising identifier request never answers
  --assets DIR           the assets folder (default: the one beside the binary)
  --config FILE          load this configuration file instead of the shipped one
)";

template <typename T>
bool ParseNumber(const std::string& text, T& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

bool ParsePort(const std::string& text, int& out) { return ParseNumber(text, out) && out > 0 && out < 65536; }

std::filesystem::path DefaultAssets() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    for (std::filesystem::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
      if (std::filesystem::is_directory(dir / "assets" / "scenes", ec)) return dir / "assets";
      if (dir == dir.root_path()) break;
    }
  }
  return "assets";
}

}  // namespace

std::string GeneralHelp() {
  return std::string(R"(tandory: reward mini-games over a small match-3 host game

Usage: tandory <mode> [options]

Modes:
  play                     the game (headless with --headless; --driver reads commands on stdin)
  config check [FILE]      check a configuration file (default: the shipped one)
  screenshot --out DIR     draw the screens to PNG files in DIR (no display needed)

Run "tandory <mode> --help" for the options of a mode.

)") + kCommonOptions;
}

std::string ModeHelp(const std::string& mode) {
  if (mode == "play") {
    return std::string(R"(Usage: tandory play [--headless] [--driver] [--bench-frames N] [options]

  --headless        no window and no sound
  --driver          the automation driver: one JSON command per line on stdin, one JSON
                    reply per line on stdout, logs on stderr (needs --headless)
  --bench-frames N  run N frames in the window as fast as they go, print the median
                    and 99th percentile frame time, and quit (not with --headless)

Without --headless the game opens a window (540x960, resizable); it needs a
display (DISPLAY or WAYLAND_DISPLAY) and exits with code 2 when there is none.

Driver commands (one JSON object per line):
  {"cmd":"frames","n":N}                      run N frames (default 1)
  {"cmd":"wait","seconds":S[,"paced":true]}   run frames for S seconds of unscaled time
  {"cmd":"set_dt","seconds":S}                frame time of later frames (default 1/60)
  {"cmd":"time_scale","value":V}              the game's time scale
  {"cmd":"clock_set","local":"2026-03-02T00:00:05"}, {"cmd":"clock_advance","seconds":S}
  {"cmd":"tree"[,"under":NAME]}               the object hierarchy
  {"cmd":"find","name":N[,"under":U]}         paths of every object with that name
  {"cmd":"get","path":P} or {"cmd":"get","name":N[,"under":U]}   a widget's properties
  {"cmd":"until", widget,"property":P,"equals":V,"seconds":S}    run frames until it holds
  {"cmd":"until","state":F,"equals":V,"seconds":S}, {"cmd":"until","top":ROOT,"seconds":S}
  {"cmd":"tap", widget[,"strict":true]}, {"cmd":"tap_at","x":X,"y":Y}   pointer down and up in one frame
  {"cmd":"press", widget}, {"cmd":"release", widget}, {"cmd":"drag","points":[[x,y],...]}
  {"cmd":"sounds"}                            every sound played so far
  {"cmd":"ads","rewarded":"ready"|"none"|{"after":S},"interstitial":"ready"|"none",
   "watch":"complete"|"close_early"|"fail"|"reward_after_close","video_seconds":S}
  {"cmd":"ad_log"}, {"cmd":"attribution","network":NAME}
  {"cmd":"host","action":"buy_gold"|"play_on"|"level_won"|"reward_wheel"|"hide_menu"|"show_menu"|"none"}
  {"cmd":"screenshot","file":F}               write a PNG of the current frame
  {"cmd":"store_get","key":K}, {"cmd":"store_set","key":K,"int":V}, {"cmd":"store_delete","key":K}
  {"cmd":"save","property":P[,"set":V]}       a save-store property through its getter/setter
  {"cmd":"call","op":O,"args":[...]}          an operation of TD_Manager or TD_UIManager
  {"cmd":"state"}, {"cmd":"set","field":F,"value":V}
  {"cmd":"log","since":N}, {"cmd":"urls"}, {"cmd":"quit"}, {"cmd":"crash"}

)") + kCommonOptions;
  }
  if (mode == "screenshot") {
    return std::string(R"(Usage: tandory screenshot --out DIR [options]

Launches the game without a window and writes one PNG per screen into DIR
(created when missing), drawn by the software renderer at the canvas size
(--screen). Unless given, the seed is 7, the clock starts at
2026-03-01T10:00:00 and the settings store lives in memory.

  --out DIR    the folder for the PNG files

)") + kCommonOptions;
  }
  if (mode == "config") {
    return std::string(R"(Usage: tandory config check [FILE] [options]

Reports every problem of a configuration file (default: the shipped
TD_ConfigAssets/TD_Config.json), one per line, and exits 1 when there is one.

)") + kCommonOptions;
  }
  return GeneralHelp();
}

std::optional<Invocation> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
  Invocation inv;
  inv.world.assets = DefaultAssets();
  inv.world.dataDir = std::nullopt;
  bool dataDirSet = false;
  if (args.empty()) return inv;

  size_t i = 0;
  const std::string& mode = args[i++];
  if (mode == "--help" || mode == "-h" || mode == "help") return inv;
  if (mode == "play") {
    inv.mode = Invocation::Mode::Play;
  } else if (mode == "config") {
    if (i < args.size() && (args[i] == "--help" || args[i] == "-h")) {
      inv.helpTopic = "config";
      return inv;
    }
    if (i >= args.size() || args[i] != "check") {
      error = "config: expected \"config check [FILE]\"";
      return std::nullopt;
    }
    ++i;
    inv.mode = Invocation::Mode::ConfigCheck;
    if (i < args.size() && args[i].rfind("--", 0) != 0) inv.configFile = args[i++];
  } else if (mode == "screenshot") {
    inv.mode = Invocation::Mode::Screenshot;
  } else if (mode == "simulate") {
    error = mode + ": this mode is not part of this build yet";
    return std::nullopt;
  } else {
    error = "unknown mode " + mode + " (try tandory --help)";
    return std::nullopt;
  }

  auto value = [&](const std::string& option) -> std::optional<std::string> {
    if (i >= args.size()) {
      error = option + " needs a value";
      return std::nullopt;
    }
    return args[i++];
  };

  while (i < args.size()) {
    std::string option = args[i++];
    host::GameWorldOptions& w = inv.world;
    if (option == "--help" || option == "-h") {
      inv.mode = Invocation::Mode::Help;
      inv.helpTopic = mode;
      return inv;
    } else if (option == "--headless" && inv.mode == Invocation::Mode::Play) {
      inv.headless = true;
    } else if (option == "--driver" && inv.mode == Invocation::Mode::Play) {
      inv.driver = true;
    } else if (option == "--bench-frames" && inv.mode == Invocation::Mode::Play) {
      auto v = value(option);
      if (!v) return std::nullopt;
      if (!ParseNumber(*v, inv.benchFrames) || inv.benchFrames < 1 || inv.benchFrames > 10000000) {
        error = "--bench-frames needs a number of frames from 1 to 10000000, not " + *v;
        return std::nullopt;
      }
    } else if (option == "--out" && inv.mode == Invocation::Mode::Screenshot) {
      auto v = value(option);
      if (!v) return std::nullopt;
      inv.outDir = std::filesystem::path(*v);
    } else if (option == "--no-ifa") {
      w.noIfa = true;
    } else {
      auto v = value(option);
      if (!v) return std::nullopt;
      if (option == "--data-dir") {
        w.dataDir = std::filesystem::path(*v);
        dataDirSet = true;
      } else if (option == "--seed") {
        uint64_t seed = 0;
        if (!ParseNumber(*v, seed)) {
          error = "--seed needs a whole number, not " + *v;
          return std::nullopt;
        }
        w.seed = seed;
      } else if (option == "--clock") {
        w.clock = *v;
      } else if (option == "--screen") {
        size_t x = v->find('x');
        int width = 0, height = 0;
        if (x == std::string::npos || !ParseNumber(v->substr(0, x), width) || !ParseNumber(v->substr(x + 1), height) ||
            width < 16 || height < 16 || width > 16384 || height > 16384) {
          error = "--screen needs WIDTHxHEIGHT, such as 1080x1920";
          return std::nullopt;
        }
        w.screenWidth = width, w.screenHeight = height;
      } else if (option == "--culture") {
        w.culture = *v;
      } else if (option == "--switch-host") {
        w.switchHost = *v;
      } else if (option == "--attribution-host") {
        w.attributionHost = *v;
      } else if (option == "--switch-port" || option == "--attribution-port") {
        int port = 0;
        if (!ParsePort(*v, port)) {
          error = option + " needs a port number from 1 to 65535, not " + *v;
          return std::nullopt;
        }
        (option == "--switch-port" ? w.switchPort : w.attributionPort) = port;
      } else if (option == "--assets") {
        w.assets = *v;
      } else if (option == "--config") {
        w.config = std::filesystem::path(*v);
      } else {
        error = "unknown option " + option + " (try tandory " + mode + " --help)";
        return std::nullopt;
      }
    }
  }
  if (inv.driver && !inv.headless) {
    error = "--driver needs --headless";
    return std::nullopt;
  }
  if (inv.benchFrames > 0 && inv.headless) {
    error = "--bench-frames times frames in the window: drop --headless";
    return std::nullopt;
  }
  if (inv.mode == Invocation::Mode::Screenshot && !inv.outDir) {
    error = "screenshot needs --out DIR";
    return std::nullopt;
  }
  (void)dataDirSet;
  return inv;
}

}  // namespace app
