#include "qyrn/core/output.h"

#include <unistd.h>

#include <utility>

#include "platform/files.h"

namespace qyrn {

void Output::flush() {
    if (buffer_.empty()) return;
    if (!failure_) {
        if (auto written = platform::write_all(1, buffer_); !written) {
            failure_ = written.error().code;
            lost_any_ = true;
        }
    }
    buffer_.clear();
}

std::optional<std::error_code> Output::take_failure() {
    flush();
    return std::exchange(failure_, std::nullopt);
}

void Output::follow_descriptor() {
    terminal_ = ::isatty(1) != 0;
}

}  // namespace qyrn
