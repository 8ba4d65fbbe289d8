#include "engine/platform/FileWatcher.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace engine {

FileWatcher::FileWatcher(std::filesystem::path file, int32_t framesPerLook)
    : file_(std::move(file)), framesPerLook_(std::max<int32_t>(1, framesPerLook)) {
  told_ = seen_ = StampOf(file_);
}

FileWatcher::Event FileWatcher::OnFrame() {
  if (++framesSinceLook_ < framesPerLook_) return Event::None;
  framesSinceLook_ = 0;
  return Look();
}

FileWatcher::Event FileWatcher::Look() {
  const Stamp now = StampOf(file_);
  const bool settled = now == seen_;
  seen_ = now;
  if (!settled || now == told_) return Event::None;
  told_ = now;
  return now.exists ? Event::Changed : Event::Gone;
}

FileWatcher::Stamp FileWatcher::StampOf(const std::filesystem::path& file) {
  std::error_code ec;
  Stamp stamp;
  const std::filesystem::file_status status = std::filesystem::status(file, ec);
  if (ec || !std::filesystem::exists(status)) return stamp;
  stamp.exists = true;
  // Something that is not a regular file (a folder, a pipe) has no size worth
  // reading; its time still tells when it was replaced.
  if (std::filesystem::is_regular_file(status)) {
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (!ec) stamp.size = size;
  }
  const std::filesystem::file_time_type written = std::filesystem::last_write_time(file, ec);
  if (!ec) stamp.written = written;
  return stamp;
}

}  // namespace engine
