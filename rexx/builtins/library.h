// What the built-in library keeps between calls: the queues (and later the streams) of the
// process. An application's services hand over their own; plain runs share one of the process.
#pragma once

#include "rexx/queue/queue_stack.h"
#include "rexx/run/interpreter.h"

namespace orvane::builtins {

struct LibraryState {
    queue::QueueStack queues;
};

// Implemented by run services that keep a library state of their own.
class LibraryServices {
public:
    virtual ~LibraryServices() = default;
    virtual LibraryState& library() = 0;
};

LibraryState& library_state(Interpreter& interpreter);

}  // namespace orvane::builtins
