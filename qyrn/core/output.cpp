#include "qyrn/core/output.h"

#include <sys/mman.h>
#include <unistd.h>

#include <new>
#include <utility>

#include "platform/files.h"

namespace qyrn {

Output::Output() {
    void* page = ::mmap(nullptr, sizeof(std::atomic<bool>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (page != MAP_FAILED) lost_in_family_ = new (page) std::atomic<bool>(false);
}

Output::~Output() {
    if (lost_in_family_) ::munmap(lost_in_family_, sizeof(std::atomic<bool>));
}

void Output::flush() {
    if (buffer_.empty()) return;
    if (!failure_) {
        if (auto written = platform::write_all(1, buffer_); !written) {
            failure_ = written.error().code;
            lost_here_ = true;
            if (lost_in_family_) lost_in_family_->store(true);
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
