#pragma once

// The host's switches are part of the public surface a host embeds; they live there.
#include "tandory/HostSound.h"

namespace sdk {
using HostGameSound = tandory::HostSound;
}  // namespace sdk
