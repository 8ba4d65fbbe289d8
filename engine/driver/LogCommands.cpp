#include "engine/driver/LogCommands.h"

#include "engine/audio/AudioBackend.h"
#include "engine/core/World.h"
#include "engine/driver/CommandArgs.h"
#include "engine/driver/Driver.h"

namespace engine {

using nlohmann::json;

namespace {

json LogSince(Driver& driver, const json& command) {
  CommandArgs args(command);
  int64_t since = args.Integer("since", 0);
  const Log& log = driver.world().log();
  json lines = json::array();
  for (const Log::Line& line : log.LinesAfter(since))
    lines.push_back({{"n", line.n}, {"level", Log::LevelName(line.level)}, {"text", line.text}});
  // "last" is the number to pass as "since" next time.
  return {{"lines", std::move(lines)}, {"last", log.lastNumber()}};
}

json Urls(Driver& driver, const json&) { return {{"urls", driver.world().application().openedUrls()}}; }

// Loop and mute as the playing call left them in its frame (a looped play shows loop true).
// Only the latest plays are kept; "dropped" counts the earlier ones no longer listed.
json Sounds(Driver& driver, const json&) {
  const AudioBackend& audio = driver.world().audio();
  json sounds = json::array();
  for (const AudioBackend::PlayRecord& play : audio.plays())
    sounds.push_back({{"clip", play.clip}, {"loop", play.loop}, {"muted", play.muted}});
  return {{"sounds", std::move(sounds)}, {"dropped", audio.droppedPlays()}};
}

}  // namespace

void LogCommands::Register(Driver& driver) {
  driver.Register("log", {{R"({"cmd":"log"[,"since":N]})"}, "the log lines after line N"},
                  [&driver](const json& c) { return LogSince(driver, c); });
  driver.Register("urls", {{R"({"cmd":"urls"})"}, "every URL opened so far"},
                  [&driver](const json& c) { return Urls(driver, c); });
  driver.Register("sounds",
                  {{R"({"cmd":"sounds"})"}, "the latest sounds played (clip, loop, muted), and how many were dropped"},
                  [&driver](const json& c) { return Sounds(driver, c); });
}

}  // namespace engine
