/*
 * Keeps one current context pointer per thread. Nested scopes must end in reverse order, since
 * each restores the pointer it found.
 */
#include "engine/platform/Context.h"

namespace engine {

namespace {
thread_local Context* current = nullptr;
thread_local Context empty;
}  // namespace

Context& Context::Current() { return current ? *current : empty; }
bool Context::HasCurrent() { return current != nullptr; }

ContextScope::ContextScope(Context& context) : previous_(current) { current = &context; }
ContextScope::~ContextScope() { current = previous_; }

}  // namespace engine
