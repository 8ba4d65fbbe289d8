#pragma once

// The interface is part of the public surface a host embeds; it lives there.
#include "tandory/AdEvent.h"
