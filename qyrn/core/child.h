// Starting a child copy of the interpreter: output is flushed first so nothing is written twice,
// and the child ends with _exit after flushing its own, whatever its body throws.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "qyrn/core/interpreter.h"
#include "qyrn/core/messages.h"

namespace qyrn {

template <typename Body>
pid_t fork_child(Interpreter& interpreter, bool default_interrupt, Body&& body) {
    interpreter.flush();
    (void)std::fflush(stderr);
    pid_t pid = ::fork();
    if (pid != 0) {
        interpreter.scripts.files_may_have_changed();
        return pid;
    }
    interpreter.in_child = true;
    interpreter.unwaited.clear();
    interpreter.output.start_clean();
    // A child's %RANDOM% is not its parent's sequence again.
    std::srand(static_cast<unsigned>(std::time(nullptr)) ^ static_cast<unsigned>(::getpid()));
    if (default_interrupt) (void)std::signal(SIGINT, SIG_DFL);
    int status = 0;
    try {
        status = body();
    } catch (const ExitProgram& exit) {
        status = exit.status;
    } catch (const FatalExit& fatal) {
        interpreter.print(text::closing);
        status = fatal.status;
    } catch (...) {
        status = 255;
    }
    status = interpreter.ending_status(status);
    (void)std::fflush(stderr);
    ::_exit(status & 0xFF);
}

}  // namespace qyrn
