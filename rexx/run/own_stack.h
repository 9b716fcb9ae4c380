// Runs a piece of work on a thread of its own with a stack of a chosen size, and waits for it.
// A REXX program may recurse two thousand routines deep and more, which the stack of the thread
// that starts it (an editor's, a test's) need not allow for.
#pragma once

#include <cstddef>
#include <functional>

namespace orvane {

// False when no such thread could be made; the work has not run then. An exception that leaves
// the work is thrown again here.
bool run_on_own_stack(size_t stack_size, const std::function<void()>& work);

// The lowest address that a recursion over a program's text or tree may reach on the stack of the
// calling thread, an eighth of it (at least half a megabyte) above its end; null when the thread
// cannot tell where its stack is.
const char* stack_floor();

// Where the caller's frame lies on its thread's stack, to compare with stack_floor. The address of
// a local will not do: the address sanitizer may keep locals in frames of its own, off the stack.
[[gnu::always_inline]] inline const char* stack_position() {
    return static_cast<const char*>(__builtin_frame_address(0));
}

}  // namespace orvane
