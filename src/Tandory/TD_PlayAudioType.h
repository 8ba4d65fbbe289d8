#pragma once
// TD_PlayAudioType: the sound effects of the layer.

#include "Tandory/TD_EnumNames.h"

namespace Tandory::Audio {

enum class TD_PlayAudioType : int32_t {
  Button = 0,     // once
  SpinDice = 1,   // once
  SpinSlots = 2,  // looping
  Fly = 3,        // once
};

}  // namespace Tandory::Audio

namespace Tandory {

template <>
struct EnumTraits<Tandory::Audio::TD_PlayAudioType> {
  static constexpr std::string_view typeName = "TD_PlayAudioType";
  static constexpr std::array<EnumEntry<Tandory::Audio::TD_PlayAudioType>, 4> entries{{
      {Tandory::Audio::TD_PlayAudioType::Button, "Button"},
      {Tandory::Audio::TD_PlayAudioType::SpinDice, "SpinDice"},
      {Tandory::Audio::TD_PlayAudioType::SpinSlots, "SpinSlots"},
      {Tandory::Audio::TD_PlayAudioType::Fly, "Fly"},
  }};
};
static_assert(EnumTableIsSound(EnumTraits<Tandory::Audio::TD_PlayAudioType>::entries));

}  // namespace Tandory

namespace Tandory::Audio {

constexpr std::string_view Name(TD_PlayAudioType value) { return Tandory::EnumName(value); }

}  // namespace Tandory::Audio
