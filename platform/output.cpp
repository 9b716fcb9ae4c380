/*
 * Writes out the buffer and, after a first failure, reports it once and writes no more.
 */
#include "platform/output.h"

#include <unistd.h>

#include <cstdio>

#include "platform/files.h"

namespace platform {

void StandardOutput::flush() {
    if (!failed_ && !buffer_.empty()) {
        auto written = write_all(fd_, buffer_);
        if (!written) {
            failed_ = true;
            (void)std::fprintf(stderr, "%s: write error: %s\n", program_.c_str(),
                               written.error().code.message().c_str());
        }
    }
    // Emptied after a failure too, so that dropped output does not pile up in memory.
    buffer_.clear();
}

int StandardOutput::finish() {
    flush();
    return failed_ ? 1 : 0;
}

}  // namespace platform
