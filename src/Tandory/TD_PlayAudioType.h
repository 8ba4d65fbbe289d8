#pragma once
// TD_PlayAudioType: the sound effects of the layer.

#include "Tandory/TD_EnumNames.h"

namespace Tandory::Audio {

#define TD_PLAY_AUDIO_TYPE_VALUES(X) \
  X(Button, 0)    /* once */         \
  X(SpinDice, 1)  /* once */         \
  X(SpinSlots, 2) /* looping */      \
  X(Fly, 3)       /* once */
TD_ENUM(TD_PlayAudioType, TD_PLAY_AUDIO_TYPE_VALUES);
#undef TD_PLAY_AUDIO_TYPE_VALUES

}  // namespace Tandory::Audio
