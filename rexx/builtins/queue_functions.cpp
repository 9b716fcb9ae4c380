// Handlers of the queue and buffer functions.
#include "rexx/builtins/arguments.h"
#include "rexx/builtins/families.h"
#include "rexx/builtins/library.h"
#include "rexx/messages/errors.h"
#include "rexx/options/options.h"

namespace orvane::builtins {

// Finds the library state behind a run and works its queues and buffers. library_state takes the
// state of the run's own library services, or else one static state shared by the plain runs of
// the process. The buffer functions and RXQUEUE reach the queue stack through it, so what one call
// changes there is in place for the next. QUEUED asks the run's services instead.
LibraryServices* library_services(Interpreter& interpreter) {
    return interpreter.services().library_services();
}

LibraryState& library_state(Interpreter& interpreter) {
    if (auto* services = interpreter.services().library_services()) return services->library();
    // Built on first use and kept until the process ends, so the references handed out stay valid.
    static LibraryState shared;
    return shared;
}

namespace {

queue::QueueStack& queues(FunctionCall& call) {
    return library_state(call.interpreter).queues;
}

}  // namespace

Result builtin_queued(FunctionCall& call) {
    // A negative count from the services is reported as 0.
    return number(std::max<std::int64_t>(call.interpreter.services().queued(), 0));
}

Result builtin_makebuf(FunctionCall& call) {
    return number(queues(call).make_buffer());
}

Result builtin_dropbuf(FunctionCall& call) {
    Arguments args(call);
    // -1 stands for an omitted argument, which keeps DROPBUF() apart from DROPBUF(0); DESBUF
    // passes that 0 itself.
    Count n = -1;
    if (args.exists(1)) {
        auto value = whole_number(args.text(1));
        if (!value) raise_error(26, 0);
        n = *value;
    }
    return number(queues(call).drop_buffers(n));
}

Result builtin_desbuf(FunctionCall& call) {
    return number(queues(call).drop_buffers(0));
}

Result builtin_buftype(FunctionCall& call) {
    std::string listing = queues(call).listing();
    // The listing goes to standard error, and the function's own result is empty.
    std::fwrite(listing.data(), 1, listing.size(), stderr);
    std::fflush(stderr);
    return Value();
}

Result builtin_rxqueue(FunctionCall& call) {
    Arguments args(call);
    auto& stack = queues(call);
    // Set again at every call, before the command runs, so a changed option takes effect at once.
    // internal_queues wins when both options are on.
    stack.naming = call.interpreter.option(internal_queues) ? queue::QueueNaming::all_internal
                   : call.interpreter.option(queues_301)    ? queue::QueueNaming::all_external
                                                            : queue::QueueNaming::by_at_sign;
    switch (args.option(1, "CDGS", "T")) {
    case 'C': {
        auto created = stack.create(args.optional_text(2));
        if (created.status == queue::QueueStatus::not_allowed) raise_error(94, 104, {args.text(2)});
        if (created.status != queue::QueueStatus::ok)
            raise_error(94, 99, {static_cast<int>(created.status), "Creating from stack"});
        return Value(created.name);
    }
    case 'D':
        if (!args.exists(2)) raise_error(40, 5, {"RXQUEUE", 2});
        // The result is the numeric status of the removal, so a failure is returned and not
        // raised.
        return number(static_cast<int>(stack.remove(args.text(2))));
    case 'G':
        if (args.exists(2)) raise_error(40, 4, {"RXQUEUE", 1});
        return Value(stack.current_name());
    case 'S':
        if (!args.exists(2)) raise_error(40, 5, {"RXQUEUE", 2});
        return Value(stack.set_current(args.text(2)));
    default: {
        if (!args.exists(2)) raise_error(40, 5, {"RXQUEUE", 2});
        auto seconds = whole_number(args.text(2));
        if (!seconds || *seconds < 0 || *seconds > 999999999) raise_error(40, 930, {999999999, args.text(2)});
        return number(static_cast<int>(stack.set_timeout(*seconds)));
    }
    }
}

}  // namespace orvane::builtins
