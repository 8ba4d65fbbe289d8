#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {

// Plays clips of a set length in unscaled frame time, counted from the frame
// after the one it started in. When a clip reaches its end, the animator
// raises the clip's event on every IAnimationEventReceiver of its object.
// A clip may be bound to a bool parameter: it starts when the parameter turns
// true while the animator is enabled (or when it is enabled with the
// parameter already turned true). Disabling the animator stops its clip
// without the event.
class Animator final : public Behaviour {
 public:
  void SetBool(std::string_view name, bool value);
  // False for a parameter never set.
  bool GetBool(std::string_view name) const;

  // A clip that starts when `whenTrue` turns true; an empty name binds none.
  void AddClip(std::string name, float length, std::string endEvent, std::string whenTrue = {});
  // Plays a clip now, replacing the one playing; its end raises `endEvent` (none when empty).
  void Play(std::string_view clipName, float length, std::string_view endEvent);
  // Plays a clip added before; false when there is none of that name.
  bool Play(std::string_view clipName);

  bool isPlaying() const { return playing_; }
  // The clip playing or last played; empty before any.
  const std::string& currentClip() const { return current_.name; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct Clip {
    std::string name;
    float length = 0.0f;
    std::string endEvent;
    std::string whenTrue;
    bool armed = false;  // its parameter turned true, it has not started since
  };

  void StartArmed();
  void Finish();

  std::map<std::string, bool, std::less<>> bools_;
  std::vector<Clip> clips_;
  Clip current_;
  bool playing_ = false;
  double elapsed_ = 0.0;
  int64_t startFrame_ = 0;
};

}  // namespace engine
