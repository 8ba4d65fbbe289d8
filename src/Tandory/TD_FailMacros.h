#pragma once
// The layer's names for the engine's failure pattern (engine/platform/FailMacros.h):
// when a condition holds, log one fixed line and return the neutral value. The
// layer, its host and its tools write TD_FAIL_*; each form is the engine's own.

#include "engine/platform/FailMacros.h"

#define TD_FAIL_COND_MSG ENGINE_FAIL_COND_MSG
#define TD_FAIL_COND_V_MSG ENGINE_FAIL_COND_V_MSG
#define TD_WARN_FAIL_COND_MSG ENGINE_WARN_FAIL_COND_MSG
#define TD_WARN_FAIL_COND_V_MSG ENGINE_WARN_FAIL_COND_V_MSG
#define TD_FAIL_ARG_COND_MSG ENGINE_FAIL_ARG_COND_MSG
#define TD_FAIL_ARG_COND_V_MSG ENGINE_FAIL_ARG_COND_V_MSG
#define TD_WARN_FAIL_ARG_COND_V_MSG ENGINE_WARN_FAIL_ARG_COND_V_MSG
#define TD_FAIL_MSG ENGINE_FAIL_MSG
#define TD_FAIL_V_MSG ENGINE_FAIL_V_MSG
#define TD_FAIL_COND_CO_MSG ENGINE_FAIL_COND_CO_MSG
#define TD_ASSERT ENGINE_ASSERT
