/*
 * Keeps the registered owner and watcher in two pointers that a ChildTerminal consults when it is
 * made.
 */
#include "platform/child_terminal.h"

namespace platform {

namespace {
const TerminalOwner* current_owner = nullptr;
void (*program_watcher)() = nullptr;
}  // namespace

void set_terminal_owner(const TerminalOwner* owner) {
    current_owner = owner;
}

void set_program_watcher(void (*before_program)()) {
    program_watcher = before_program;
}

// The owner is remembered, so the destructor reclaims through the one that released, whoever is
// registered by then.
ChildTerminal::ChildTerminal(Use use) : owner_(current_owner) {
    if (owner_ && use == Use::output && program_watcher) program_watcher();
    if (owner_) owner_->release();
}

ChildTerminal::~ChildTerminal() {
    if (owner_) owner_->reclaim();
}

}  // namespace platform
