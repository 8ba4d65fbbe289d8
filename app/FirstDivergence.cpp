#include "app/FirstDivergence.h"

#include <algorithm>

#include "engine/core/World.h"

namespace app {

using nlohmann::json;

void FirstDivergence::OnInput(int64_t frame, const json& line) { inputs_.push_back({frame, &line}); }

void FirstDivergence::OnFrameEnd(engine::World& world) {
  if (fingerprints_.empty()) firstFrame_ = world.time().frameCount();
  FrameTrace::Append(fingerprints_, trace_.Take(world));
}

FirstDivergence::Finding FirstDivergence::Compare(const json& digestLine) {
  Finding finding;
  finding.frame = digestLine.value("frame", int64_t{0});
  const json& recorded = digestLine.value("trace", json(""));
  if (recorded.is_string()) {
    const std::string& trace = recorded.get_ref<const std::string&>();
    const size_t frames = std::min(FrameTrace::Length(trace), FrameTrace::Length(fingerprints_));
    for (size_t i = 0; i < frames; ++i) {
      const std::optional<uint32_t> mine = FrameTrace::At(fingerprints_, i);
      const std::optional<uint32_t> theirs = FrameTrace::At(trace, i);
      if (!theirs) break;  // a trace edited by hand says nothing from here on
      if (*mine == *theirs) continue;
      finding.framesDiffer = true;
      finding.frame = firstFrame_ + static_cast<int64_t>(i);
      break;
    }
  }
  // Inputs fed after a frame ended reach the next one; those after the digest's frame reach neither.
  finding.input = LastInputBefore(finding.framesDiffer ? finding.frame - 1 : finding.frame);

  fingerprints_.clear();
  // The next stretch may go back to the inputs of the last frame that had some.
  if (!inputs_.empty()) {
    const int64_t last = inputs_.back().frame;
    inputs_.erase(inputs_.begin(), std::find_if(inputs_.begin(), inputs_.end(),
                                                [last](const Input& input) { return input.frame == last; }));
  }
  return finding;
}

std::string FirstDivergence::LastInputBefore(int64_t frame) const {
  auto last =
      std::find_if(inputs_.rbegin(), inputs_.rend(), [frame](const Input& input) { return input.frame <= frame; });
  if (last == inputs_.rend()) return "";
  // Every input of that frame, in order: the one that made the difference may be followed by
  // one that only runs frames.
  std::string shown;
  size_t count = 0;
  for (const Input& input : inputs_) {
    if (input.frame != last->frame) continue;
    json line = *input.line;
    line.erase("frame");
    shown += (count++ == 0 ? "" : ", then ") + line.dump();
  }
  return (count == 1 ? "the input at frame " : "the inputs at frame ") + std::to_string(last->frame) + ": " + shown;
}

}  // namespace app
