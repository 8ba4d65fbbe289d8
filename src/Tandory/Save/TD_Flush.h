#pragma once

namespace Tandory::Save {

// Whether a property's write flushes the settings store at once, or leaves the
// flush to a later write (some writes are flushed by the caller after a second
// key, some never).
enum class TD_Flush : bool { Later = false, AtOnce = true };

}  // namespace Tandory::Save
