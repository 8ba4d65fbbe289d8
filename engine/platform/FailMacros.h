#pragma once
// The failure pattern of the engine: when a condition holds, log one fixed line
// and return the neutral value. Modelled on the ERR_FAIL_* family of mature
// engines, so every such path reads the same and none forgets its return.
//
//   ENGINE_FAIL_COND_V_MSG(!target, nullptr, "prefab " + label + ": no scene to instantiate into");
//   ENGINE_WARN_FAIL_COND_MSG(!clip_, "AudioSource on " + name + ": no clip to play");
//
// Code built on the engine may give these forms names of its own in a header
// that maps each onto the engine's.
//
// The ERR forms log an error, the WARN forms a warning. `msg` is anything that
// converts to std::string_view (a literal, a std::string built on the spot). It is
// only evaluated when the condition holds.
//
// Programmer errors (a broken invariant of our own code, not bad input or a
// missing asset) are no failure paths: they use ENGINE_ASSERT, which stops a debug
// build with the message and compiles to nothing in a release build.

#include <cassert>

#include "engine/platform/Debug.h"

#define ENGINE_FAIL_COND_MSG(cond, msg) \
  do {                                  \
    if (cond) [[unlikely]] {            \
      ::engine::Debug::LogError(msg);   \
      return;                           \
    }                                   \
  } while (false)

#define ENGINE_FAIL_COND_V_MSG(cond, retval, msg) \
  do {                                            \
    if (cond) [[unlikely]] {                      \
      ::engine::Debug::LogError(msg);             \
      return retval;                              \
    }                                             \
  } while (false)

#define ENGINE_WARN_FAIL_COND_MSG(cond, msg) \
  do {                                       \
    if (cond) [[unlikely]] {                 \
      ::engine::Debug::LogWarning(msg);      \
      return;                                \
    }                                        \
  } while (false)

#define ENGINE_WARN_FAIL_COND_V_MSG(cond, retval, msg) \
  do {                                                 \
    if (cond) [[unlikely]] {                           \
      ::engine::Debug::LogWarning(msg);                \
      return retval;                                   \
    }                                                  \
  } while (false)

// The argument forms: the condition is an argument out of its range (an index or a
// count), so the line is also a refusal of the call (Debug::RefuseWithError): the
// driver answers an operation that took this path with ok:false and the line.
#define ENGINE_FAIL_ARG_COND_MSG(cond, msg)  \
  do {                                       \
    if (cond) [[unlikely]] {                 \
      ::engine::Debug::RefuseWithError(msg); \
      return;                                \
    }                                        \
  } while (false)

#define ENGINE_FAIL_ARG_COND_V_MSG(cond, retval, msg) \
  do {                                                \
    if (cond) [[unlikely]] {                          \
      ::engine::Debug::RefuseWithError(msg);          \
      return retval;                                  \
    }                                                 \
  } while (false)

#define ENGINE_WARN_FAIL_ARG_COND_V_MSG(cond, retval, msg) \
  do {                                                     \
    if (cond) [[unlikely]] {                               \
      ::engine::Debug::RefuseWithWarning(msg);             \
      return retval;                                       \
    }                                                      \
  } while (false)

// The unconditional forms, for a path that is wrong by being reached at all,
// such as the default of a switch over every known value.
#define ENGINE_FAIL_MSG(msg)        \
  do {                              \
    ::engine::Debug::LogError(msg); \
    return;                         \
  } while (false)

#define ENGINE_FAIL_V_MSG(retval, msg) \
  do {                                 \
    ::engine::Debug::LogError(msg);    \
    return retval;                     \
  } while (false)

#define ENGINE_WARN_FAIL_V_MSG(retval, msg) \
  do {                                      \
    ::engine::Debug::LogWarning(msg);       \
    return retval;                          \
  } while (false)

// Inside a frame routine: log and end the routine.
#define ENGINE_FAIL_COND_CO_MSG(cond, msg) \
  do {                                     \
    if (cond) [[unlikely]] {               \
      ::engine::Debug::LogError(msg);      \
      co_return;                           \
    }                                      \
  } while (false)

#define ENGINE_ASSERT(cond, msg) assert((cond) && (msg))
