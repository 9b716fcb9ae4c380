#include "platform/child_terminal.h"

namespace platform {

namespace {
const TerminalOwner* current_owner = nullptr;
}  // namespace

void set_terminal_owner(const TerminalOwner* owner) {
    current_owner = owner;
}

ChildTerminal::ChildTerminal() : owner_(current_owner) {
    if (owner_) owner_->release();
}

ChildTerminal::~ChildTerminal() {
    if (owner_) owner_->reclaim();
}

}  // namespace platform
