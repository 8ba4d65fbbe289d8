/*
 * Sends each message to the log of the current context, or to standard error when that context has
 * none. The public functions differ only in the level and the refusal flag they pass to Write.
 */
#include "engine/platform/Debug.h"

#include <cstdio>

#include "engine/platform/Context.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {
void Write(Log::Level level, std::string_view text, bool refusal = false) {
  if (Log* log = Context::Current().log) {
    refusal ? log->WriteRefusal(level, text) : log->Write(level, text);
    return;
  }
  // The text need not end in a NUL, so its length is passed as the precision.
  std::fprintf(stderr, "[%s] %.*s\n", Log::LevelName(level).data(), static_cast<int>(text.size()), text.data());
}
}  // namespace

void Debug::LogError(std::string_view text) { Write(Log::Level::Error, text); }
void Debug::LogWarning(std::string_view text) { Write(Log::Level::Warning, text); }
void Debug::Log(std::string_view text) { Write(Log::Level::Info, text); }
void Debug::RefuseWithError(std::string_view text) { Write(Log::Level::Error, text, true); }
void Debug::RefuseWithWarning(std::string_view text) { Write(Log::Level::Warning, text, true); }

}  // namespace engine
