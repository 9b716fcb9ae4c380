// A named stream: a descriptor with separate read and write positions and a read buffer, and the
// table of all streams a run has used. Failures and the end of data are reported to a condition
// sink, which raises NOTREADY in the program when it is trapped.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/standard_input.h"

namespace orvane::streams {

using Offset = std::int64_t;

class Stream;

// Told of each failure or end of data; answers whether a CALL ON trap took it (then further
// operations on a failed stream stay quiet).
class ConditionSink {
public:
    virtual ~ConditionSink() = default;
    virtual bool notready(const Stream& stream) = 0;
};

enum class StreamState { ready, notready, error };

enum class OpenMode {
    read,              // an existing file, from its start
    both,              // read from the start, write at the end; created when missing
    update,            // an existing file, read from the start and written at its end
    append,            // write only, from the end
    append_transient,  // write only, always at the end, never positioned
    replace,           // created or emptied, read and write
};

class Stream {
public:
    Stream(std::string name, int standard_fd);  // one of the default streams
    explicit Stream(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    bool is_default() const { return standard_fd_ >= 0; }
    bool persistent() const { return persistent_; }
    bool readable() const { return readable_; }
    bool writable() const { return writable_; }
    StreamState state() const;
    const std::string& error_text() const { return error_text_; }
    int error_number() const { return error_number_; }
    // The run depth at which the stream was first opened: a run closes only its own.
    int depth = 0;
    // When the stream was last used, for choosing which one gives up its descriptor.
    std::uint64_t last_use = 0;
    // Asked to free a descriptor when the process has none left; false when it cannot.
    std::function<bool(const Stream&)> make_room;

    // Gives up the descriptor of a file until the next use, which reopens it where it was.
    bool can_swap_out() const { return !is_default() && persistent_ && fd_ && !swapped_; }
    void swap_out();
    // Takes back the descriptor of a swapped-out file; false (and the error state) when it cannot.
    bool swap_in(ConditionSink& sink) { return ensure_open(&sink); }
    bool can_swap_in() const { return swapped_; }

    // Opens the file; on failure the stream is in the error state (and the sink is told).
    bool open(OpenMode mode, ConditionSink& sink);
    // Opens an existing stream for both directions, keeping its positions.
    bool reopen_for_both(ConditionSink& sink);
    void close();

    // The next line without its end (LF, CR or CR LF); at the end of data NOTREADY.
    std::string read_line(ConditionSink& sink);
    // Up to count characters; fewer at the end of data, with NOTREADY.
    std::string read_chars(Offset count, ConditionSink& sink);
    // Writes the text and CR LF: true when written. A line written after positioning or after other
    // work on the file cuts the file off at the write position, unless told to keep what follows.
    bool write_line(std::string_view text, ConditionSink& sink, bool cut_after = true);
    // The number of characters written.
    Offset write_chars(std::string_view text, ConditionSink& sink);

    // What is left to read. Lines: exact, or only whether there is any.
    Offset chars_left();
    Offset lines_left(bool exact);

    // STREAM SEEK and POSITION: moves one side or both, by characters or lines, absolute, relative
    // or counted from the end. The new 1-based position or line; 0 when it cannot be had, -1 for
    // a relative line move from an unknown line.
    enum class Side { read, write, both };
    enum class From { start, current, end };
    Offset seek_chars(Side side, Offset offset, From from, ConditionSink& sink);
    Offset seek_lines(Side side, Offset offset, From from, ConditionSink& sink);
    // The line the write side is on, counted when not known.
    Offset write_line_number();
    // The write side's line as far as it is known without counting: 0 when not known.
    Offset known_write_line() const { return write_line_; }
    int descriptor() const { return fd(); }

    // Positioning, 1-based; false when the position cannot be had.
    bool seek_read_char(Offset position, ConditionSink& sink);
    bool seek_write_char(Offset position, ConditionSink& sink);
    bool seek_read_line(Offset line, ConditionSink& sink);
    bool seek_write_line(Offset line, ConditionSink& sink);
    void write_at_end();
    Offset read_position() const { return read_position_; }
    Offset write_position() const { return write_position_; }
    // A side the open mode gave no place yet (the write side of a file opened for reading, both
    // sides of one opened to append) has none until the stream is opened for both directions.
    bool read_side_placed() const { return read_placed_; }
    bool write_side_placed() const { return write_placed_; }
    Offset read_line_number() const { return read_line_; }
    std::optional<Offset> size() const;

    // Brings what was written to the device; false, and the error state, when the device refuses.
    // Writes are not held back, so a handle that cannot be synced (a terminal, a pipe) is flushed.
    bool flush(ConditionSink& sink);

    // Leaves the error state (STREAM RESET, a trap that has run).
    void reset();
    // Leaves the error state only: what was read and the failure's text stay.
    void leave_error_state() { failed_ = failure_delivered_ = false; }
    // A trap took the failure reported later by someone else: further operations stay quiet.
    void failure_taken() { failure_delivered_ = true; }

private:
    int fd() const { return standard_fd_ >= 0 ? standard_fd_ : fd_.get(); }
    // Opens the path, freeing a descriptor of another stream when the process has none left.
    int open_path(int flags);
    // Reopens a swapped-out file; false (and the error state) when it cannot.
    bool ensure_open(ConditionSink* sink);
    void fail(int error_number, std::string text, ConditionSink& sink);
    void end_of_data(std::string text, ConditionSink& sink);
    // In the error state: tells the sink again unless a trap already took it.
    void repeat_failure(ConditionSink& sink);
    // The byte at the read position, filling the buffer; none at the end of data.
    std::optional<char> peek();
    // The default input streams read the process's one standard-input buffer.
    bool shares_standard_input() const { return standard_fd_ == STDIN_FILENO; }
    // The bytes read ahead and not yet taken.
    std::string_view unread() const {
        return shares_standard_input() ? platform::standard_input().buffered()
                                       : std::string_view(buffer_).substr(buffer_used_);
    }
    void advance(std::size_t n) {
        read_position_ += static_cast<Offset>(n);
        if (shares_standard_input())
            platform::standard_input().take(n);
        else
            buffer_used_ += n;
    }
    void drop_buffer() {
        buffer_.clear();
        buffer_used_ = 0;
        buffer_start_ = read_position_;
    }
    // The number of bytes written; fewer only when the device failed.
    Offset write_bytes(std::string_view bytes, ConditionSink& sink);
    // A file opened to append is read from its start, while every write still lands at its end and
    // the stream stays one that cannot be positioned.
    bool reopen_appending_for_reading(ConditionSink& sink);
    // Files are read at the stream's own read position; other streams as their data comes.
    bool reads_at_offset() const { return persistent_ || appending_file_; }
    Offset count_lines_from_read_position();

    std::string name_;
    std::string path_;  // absolute, taken at the first open, so a change of directory does not matter
    platform::UniqueFd fd_;
    int standard_fd_ = -1;
    bool persistent_ = false;
    bool appending_file_ = false;  // a file opened to append, transient: every write goes to its end
    bool appends_ = false;         // the descriptor puts every write at the end of the file
    bool readable_ = false;
    bool writable_ = false;

    Offset read_position_ = 0;
    Offset write_position_ = 0;
    Offset read_line_ = 1;
    Offset write_line_ = 0;             // 0: not known
    std::optional<Offset> lines_left_;  // what LINES found, kept while nothing changes the data
    bool line_written_last_ = false;    // consecutive line writes do not cut the file
    bool write_side_at_end_ = true;
    bool read_placed_ = true;
    bool write_placed_ = true;

    bool at_end_ = false;  // reading has reached the end of the data
    bool read_past_end_ = false;
    bool failed_ = false;
    bool failure_delivered_ = false;
    int error_number_ = 0;
    std::string error_text_;

    // Bytes read ahead: buffer_ holds the data from buffer_start_; buffer_used_ of them are taken.
    std::string buffer_;
    Offset buffer_start_ = 0;
    std::size_t buffer_used_ = 0;
    bool input_ended_ = false;  // a transient input has met its end
    bool swapped_ = false;
    bool write_follows_end_ = false;  // swapped out with the write side at the end of the file
};

class StreamTable {
public:
    StreamTable();

    // The stream of that name, or null. Only the six default names match in any case.
    Stream* find(std::string_view name);
    // The stream, opened for input or output when it has no record yet (or reopened for both
    // directions when it lacks the one needed).
    Stream& for_input(std::string_view name, ConditionSink& sink);
    Stream& for_output(std::string_view name, ConditionSink& sink);
    // A new record, opened in that mode (an old record of the name is closed first).
    Stream& open(std::string_view name, OpenMode mode, ConditionSink& sink);
    // Closes and forgets a stream; false when it had no record. Default streams stay.
    bool close(std::string_view name);
    // Every stream, default or not, leaves the error state (STREAM RESET).
    void leave_error_states();

    // Before a host command: files give up their descriptors, so that the next use finds the file
    // of that name as the command left it. Transient streams keep theirs and what was read ahead.
    void release_files();

    // A run begins and ends: streams first opened during a run go when it ends; the outermost
    // run's end resets the table.
    void begin_run() { ++depth_; }
    void end_run();

private:
    std::string_view key_of(std::string_view name) const;
    Stream& make(std::string_view name);
    bool swap_out_least_recent(const Stream& keep);

    std::map<std::string, std::unique_ptr<Stream>, std::less<>> streams_;
    int depth_ = 0;
    std::uint64_t uses_ = 0;
};

}  // namespace orvane::streams
