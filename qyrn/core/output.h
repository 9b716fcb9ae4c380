// The interpreter's standard output: buffered, line by line on a terminal, and a write that fails
// is kept with its reason until the command it belongs to has been told, so that output lost on a
// full disk is never taken for success.
#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace qyrn {

// Used by one thread at a time: a file search prints from its worker while the caller waits.
class Output {
public:
    Output();
    ~Output();
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    void write(std::string_view text) {
        if (failure_) return;
        buffer_ += text;
        if (buffer_.size() >= flush_size || (terminal_ && text.find('\n') != std::string_view::npos)) flush();
    }
    // Writes out what is buffered. After a failure the rest is dropped until the failure is taken,
    // so that nothing meant for a file that refused it turns up later elsewhere.
    void flush();
    // The reason of the write that failed since the last call, if one did; the output goes on.
    std::optional<std::error_code> take_failure();
    // Whether a write of this copy of the interpreter has failed since it began.
    bool lost_here() const { return lost_here_; }
    // Whether a write has failed here or in any child copy started from here, so that a script
    // run in a child cannot lose output unnoticed by the program the user started.
    bool lost_anywhere() const { return lost_here_ || (lost_in_family_ && lost_in_family_->load()); }
    // Descriptor 1 names another file now (what was buffered went out before the change): lines
    // go out one by one when it is a terminal.
    void follow_descriptor();
    // A child reports its own failures only; what was lost before it began is its parent's.
    void start_clean() {
        failure_.reset();
        lost_here_ = false;
    }

private:
    static constexpr size_t flush_size = size_t{64} * 1024;
    std::string buffer_;
    bool terminal_ = false;
    std::optional<std::error_code> failure_;
    bool lost_here_ = false;
    // A flag in memory that child processes share with this copy; none if it could not be had.
    std::atomic<bool>* lost_in_family_ = nullptr;
};

}  // namespace qyrn
