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

}  // namespace orvane
