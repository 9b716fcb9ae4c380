#include "rexx/streams/stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/child_terminal.h"
#include "rexx/values/characters.h"

namespace orvane::streams {

namespace {

// Where the first CR or LF is, or npos: two byte searches, each no longer than the line.
std::size_t line_end_in(std::string_view text) {
    const char* begin = text.data();
    const void* lf = std::memchr(begin, '\n', text.size());
    std::size_t limit = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - begin) : text.size();
    if (const void* cr = std::memchr(begin, '\r', limit))
        return static_cast<std::size_t>(static_cast<const char*>(cr) - begin);
    return lf ? limit : std::string_view::npos;
}

constexpr std::size_t read_ahead = std::size_t{64} * 1024;

int open_flags(OpenMode mode) {
    switch (mode) {
    case OpenMode::read: return O_RDONLY;
    case OpenMode::both: return O_RDWR | O_CREAT;
    case OpenMode::update: return O_RDWR;
    // Appending opens for reading as well where it may, so that lines can be counted; the mode,
    // not the descriptor, says whether the program may read.
    case OpenMode::append:
    case OpenMode::append_transient: return O_RDWR | O_CREAT | O_APPEND;
    case OpenMode::replace: break;
    }
    return O_RDWR | O_CREAT | O_TRUNC;
}

std::string absolute_path(std::string_view name) {
    std::error_code error;
    auto path = std::filesystem::absolute(std::filesystem::path(name), error);
    return error ? std::string(name) : path.lexically_normal().string();
}

}  // namespace

Stream::Stream(std::string name, int standard_fd) : name_(std::move(name)), standard_fd_(standard_fd) {
    readable_ = standard_fd == STDIN_FILENO;
    writable_ = !readable_;
    // Neither side has a place until the stream is used.
    read_placed_ = write_placed_ = false;
}

StreamState Stream::state() const {
    if (failed_) return StreamState::error;
    return read_past_end_ ? StreamState::notready : StreamState::ready;
}

void Stream::fail(int error_number, std::string text, ConditionSink& sink) {
    failed_ = true;
    failure_delivered_ = false;
    error_number_ = error_number;
    error_text_ = std::move(text);
    if (sink.notready(*this)) failure_delivered_ = true;
}

void Stream::repeat_failure(ConditionSink& sink) {
    if (!failure_delivered_ && sink.notready(*this)) failure_delivered_ = true;
}

void Stream::end_of_data(std::string text, ConditionSink& sink) {
    if (at_end_) read_past_end_ = true;
    error_text_ = std::move(text);
    sink.notready(*this);
}

int Stream::open_path(int flags) {
    while (true) {
        int fd = ::open(path_.c_str(), flags, 0666);
        if (fd >= 0 || errno != EMFILE || !make_room || !make_room(*this)) return fd;
    }
}

void Stream::swap_out() {
    // A write side at the end of the file stays at its end, wherever that is at the next use.
    auto end = size();
    write_follows_end_ = writable_ && end && write_position_ >= *end;
    fd_ = platform::UniqueFd();
    swapped_ = true;
    // Whoever has the file meanwhile may change it: nothing read ahead or counted still holds.
    drop_buffer();
    lines_left_.reset();
}

bool Stream::ensure_open(ConditionSink* sink) {
    if (!swapped_) return true;
    // A file only written to is made again when it has gone meanwhile; one opened to append still
    // takes every write at its end.
    int access = readable_ && writable_ ? O_RDWR : writable_ ? O_WRONLY | O_CREAT : O_RDONLY;
    int appending = appends_ ? O_APPEND : 0;
    int fd = appends_ && access != O_RDONLY ? open_path(O_RDWR | O_CREAT | appending | O_CLOEXEC) : -1;
    if (fd < 0) fd = open_path(access | appending | O_CLOEXEC);
    if (fd < 0) {
        if (sink) fail(errno, std::strerror(errno), *sink);
        return false;
    }
    fd_ = platform::UniqueFd(fd);
    swapped_ = false;
    drop_buffer();
    if (write_follows_end_) {
        if (auto end = size()) write_position_ = *end;
    }
    return true;
}

bool Stream::open(OpenMode mode, ConditionSink& sink) {
    if (is_default()) {
        fail(0, "Can't open a default stream", sink);
        return false;
    }
    if (path_.empty()) path_ = absolute_path(name_);
    swapped_ = false;
    int flags = open_flags(mode) | O_CLOEXEC;
    int fd = open_path(flags);
    // A file that may be written but not read is still a stream for writing.
    bool may_write_only = mode == OpenMode::both || mode == OpenMode::append || mode == OpenMode::append_transient;
    if (fd < 0 && may_write_only && errno == EACCES) {
        flags = (flags & ~O_ACCMODE) | O_WRONLY;
        fd = open_path(flags);
    }
    if (fd < 0) {
        fail(errno, std::strerror(errno), sink);
        return false;
    }
    fd_ = platform::UniqueFd(fd);
    struct stat info {};
    ::fstat(fd, &info);
    if (S_ISDIR(info.st_mode)) {
        fd_ = platform::UniqueFd();
        fail(EISDIR, std::strerror(EISDIR), sink);
        return false;
    }
    // An append-only stream adds at the end whatever else writes to the file, so it has no place
    // of its own to go back to.
    persistent_ = S_ISREG(info.st_mode) && mode != OpenMode::append_transient;
    appending_file_ = S_ISREG(info.st_mode) && mode == OpenMode::append_transient;
    appends_ = (flags & O_APPEND) != 0;
    int access = flags & O_ACCMODE;
    readable_ = access != O_WRONLY && mode != OpenMode::append && mode != OpenMode::append_transient;
    writable_ = access != O_RDONLY;
    read_position_ = 0;
    read_line_ = 1;
    write_position_ = S_ISREG(info.st_mode) ? info.st_size : 0;
    write_side_at_end_ = mode == OpenMode::append || mode == OpenMode::append_transient;
    write_line_ = mode == OpenMode::replace ? 1 : 0;
    // Updating finds both places on first use; reading has no write side yet, appending no read side.
    read_placed_ = mode != OpenMode::append_transient && mode != OpenMode::update;
    write_placed_ = mode != OpenMode::read && mode != OpenMode::append_transient && mode != OpenMode::update;
    at_end_ = mode == OpenMode::replace;
    read_past_end_ = failed_ = failure_delivered_ = false;
    lines_left_.reset();
    drop_buffer();
    return true;
}

bool Stream::reopen_for_both(ConditionSink& sink) {
    if (is_default()) {
        fail(0, "Invalid operation on default stream", sink);
        return false;
    }
    if (appending_file_) return reopen_appending_for_reading(sink);
    bool was_readable = readable_;
    bool was_writable = writable_;
    Offset read_position = read_position_, read_line = read_line_, write_position = write_position_;
    bool read_placed = read_placed_, write_placed = write_placed_;
    bool appending = appends_;
    if (!open(OpenMode::update, sink)) return false;
    // A stream opened to append keeps every write at the end of the file once it is read too.
    if (appending) {
        int status = ::fcntl(fd(), F_GETFL);
        if (status < 0 || ::fcntl(fd(), F_SETFL, status | O_APPEND) != 0) {
            fail(errno, std::strerror(errno), sink);
            return false;
        }
        appends_ = write_side_at_end_ = true;
    }
    if (was_readable) {
        read_position_ = read_position;
        read_line_ = read_line;
        drop_buffer();
    }
    if (was_writable) write_position_ = write_position;
    read_placed_ = was_readable ? read_placed : true;
    write_placed_ = was_writable ? write_placed : true;
    return true;
}

bool Stream::reopen_appending_for_reading(ConditionSink& sink) {
    int fd = open_path(O_RDWR | O_APPEND | O_CLOEXEC);
    if (fd < 0) {
        fail(errno, std::strerror(errno), sink);
        return false;
    }
    fd_ = platform::UniqueFd(fd);
    readable_ = writable_ = true;
    read_position_ = 0;
    read_line_ = 1;
    read_placed_ = true;
    at_end_ = false;
    drop_buffer();
    return true;
}

void Stream::close() {
    fd_ = platform::UniqueFd();
    readable_ = writable_ = false;
    drop_buffer();
}

std::optional<Offset> Stream::size() const {
    struct stat info {};
    if (fd() < 0 || ::fstat(fd(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return info.st_size;
}

std::optional<char> Stream::peek() {
    if (buffer_used_ < buffer_.size()) return buffer_[buffer_used_];
    // A default output stream has nothing to read, even where its handle is a terminal.
    if (!readable_) return std::nullopt;
    if (input_ended_ && !reads_at_offset()) return std::nullopt;
    if (shares_standard_input()) {
        std::string_view bytes = platform::standard_input().available();
        if (bytes.empty()) {
            input_ended_ = true;
            return std::nullopt;
        }
        return bytes[0];
    }
    buffer_.resize(read_ahead);
    // A line typed at the terminal is typed in its normal mode, even while a screen owns it.
    std::optional<platform::ChildTerminal> typed;
    if (!persistent_ && ::isatty(fd())) typed.emplace(platform::ChildTerminal::Use::input);
    ssize_t got;
    do {
        got = reads_at_offset() ? ::pread(fd(), buffer_.data(), read_ahead, read_position_)
                                : ::read(fd(), buffer_.data(), read_ahead);
    } while (got < 0 && errno == EINTR);
    buffer_.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    buffer_start_ = read_position_;
    buffer_used_ = 0;
    if (got <= 0) {
        if (!reads_at_offset()) input_ended_ = true;
        return std::nullopt;
    }
    return buffer_[0];
}

std::string Stream::read_line(ConditionSink& sink) {
    if (failed_) {
        repeat_failure(sink);
        return {};
    }
    if (!ensure_open(&sink)) return {};
    bool told = false;
    // The end was met, unless another program has added to the file since.
    if (at_end_ && !(reads_at_offset() && peek())) {
        end_of_data("EOF on line input", sink);
        told = true;
    }
    at_end_ = false;
    line_written_last_ = false;
    read_placed_ = true;
    std::string line;
    bool any = false;
    bool terminated = false;
    while (true) {
        if (!peek()) {
            at_end_ = true;
            break;
        }
        any = true;
        // Take the run of ordinary bytes in the buffer at once.
        std::string_view rest = unread();
        std::size_t end = line_end_in(rest);
        line.append(rest.substr(0, end));
        advance(end == std::string_view::npos ? rest.size() : end);
        if (end == std::string_view::npos) continue;
        char terminator = rest[end];
        advance(1);
        if (terminator == '\r' && peek() == '\n') advance(1);
        terminated = true;
        break;
    }
    if (!any && !told) {
        // A read that meets the end before any byte is no line at all.
        at_end_ = true;
        end_of_data("EOF on line input", sink);
        return line;
    }
    if (any) {
        if (read_line_ > 0) ++read_line_;
        if (lines_left_ && *lines_left_ > 0) --*lines_left_;
    }
    // Reading the last line of a file sets the end at once; the next read reports it.
    if (terminated && reads_at_offset() && !peek()) at_end_ = true;
    return line;
}

std::string Stream::read_chars(Offset count, ConditionSink& sink) {
    if (failed_) {
        repeat_failure(sink);
        return {};
    }
    if (!ensure_open(&sink)) return {};
    line_written_last_ = false;
    read_placed_ = true;
    std::string text;
    while (static_cast<Offset>(text.size()) < count && peek()) {
        std::string_view available = unread();
        std::size_t wanted = static_cast<std::size_t>(count - static_cast<Offset>(text.size()));
        std::size_t taken = std::min(available.size(), wanted);
        text.append(available.substr(0, taken));
        advance(taken);
    }
    read_line_ = 0;
    lines_left_.reset();
    if (static_cast<Offset>(text.size()) < count) {
        end_of_data("EOF on char input", sink);
        at_end_ = true;
    } else {
        at_end_ = read_past_end_ = false;
    }
    return text;
}

Offset Stream::write_bytes(std::string_view bytes, ConditionSink& sink) {
    std::string_view rest = bytes;
    // A file opened to append takes every write at its end, wherever the write side was put; the
    // line the side was put on is then not the one written.
    if (appends_ && persistent_) {
        Offset end = size().value_or(write_position_);
        if (end != write_position_) write_line_ = 0;
        write_position_ = end;
    }
    while (!rest.empty()) {
        ssize_t written = persistent_ && !appends_ ? ::pwrite(fd(), rest.data(), rest.size(), write_position_)
                                                   : ::write(fd(), rest.data(), rest.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            fail(written < 0 ? errno : ENOSPC, std::strerror(written < 0 ? errno : ENOSPC), sink);
            return static_cast<Offset>(bytes.size() - rest.size());
        }
        write_position_ += written;
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
    // What was read ahead may be stale now, and the count of lines left is.
    if (reads_at_offset()) drop_buffer();
    if (persistent_ || is_default()) write_placed_ = true;
    lines_left_.reset();
    at_end_ = read_past_end_ = false;
    return static_cast<Offset>(bytes.size());
}

bool Stream::write_line(std::string_view text, ConditionSink& sink, bool cut_after) {
    if (failed_) {
        repeat_failure(sink);
        return false;
    }
    if (!ensure_open(&sink)) return false;
    // A line written after positioning, or after other work on the file, ends the file there.
    // A stream opened to append never cuts: its writes go to the end, whatever was positioned.
    if (cut_after && persistent_ && !appends_ && !line_written_last_ && !write_side_at_end_) {
        if (::ftruncate(fd(), write_position_) != 0) {
            fail(errno, std::strerror(errno), sink);
            return false;
        }
        if (read_position_ > write_position_) {
            read_position_ = write_position_;
            read_line_ = 0;
            drop_buffer();
        }
    }
    std::string line;
    line.reserve(text.size() + 2);
    line.append(text).append("\r\n");
    if (write_bytes(line, sink) != static_cast<Offset>(line.size())) return false;
    if (write_line_ > 0) ++write_line_;
    line_written_last_ = true;
    write_side_at_end_ = true;
    return true;
}

Offset Stream::write_chars(std::string_view text, ConditionSink& sink) {
    if (failed_) {
        repeat_failure(sink);
        return 0;
    }
    if (!ensure_open(&sink)) return 0;
    Offset written = write_bytes(text, sink);
    line_written_last_ = false;
    write_line_ = 0;
    return persistent_ ? written : (failed_ ? 0 : written);
}

Offset Stream::chars_left() {
    if (!readable_) return 0;
    if (!ensure_open(nullptr)) return 0;
    if (shares_standard_input()) {
        // A file given as standard input has a size: what is left is what the system has not
        // handed over yet and what is waiting in the buffer.
        struct stat info {};
        if (::fstat(STDIN_FILENO, &info) == 0 && S_ISREG(info.st_mode)) {
            off_t handed = ::lseek(STDIN_FILENO, 0, SEEK_CUR);
            if (handed >= 0) return std::max<Offset>(info.st_size - handed, 0) + static_cast<Offset>(unread().size());
        }
        // Anything else is known to be at its end only after a read has met it.
        return input_ended_ && unread().empty() ? 0 : 1;
    }
    auto total = size();
    // A file opened to append is transient, yet its size is known: what lies past the read position.
    if (appending_file_) return total && *total > read_position_ ? *total - read_position_ : 0;
    if (!persistent_) return peek() ? 1 : 0;
    return total && *total > read_position_ ? *total - read_position_ : 0;
}

Offset Stream::count_lines_from_read_position() {
    // Lines end as line input ends them: at LF, CR LF or a lone CR.
    Offset lines = 0;
    std::array<char, read_ahead> chunk;
    Offset at = read_position_;
    char last = '\n';
    while (true) {
        ssize_t got = ::pread(fd(), chunk.data(), chunk.size(), at);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        for (ssize_t i = 0; i < got; ++i) {
            char c = chunk[static_cast<std::size_t>(i)];
            lines += c == '\n' || (last == '\r' && c != '\n');
            last = c;
        }
        at += got;
    }
    // A last line without its end counts too, and so does a CR at the very end.
    return lines + (at > read_position_ && last != '\n' ? 1 : 0);
}

Offset Stream::lines_left(bool exact) {
    if (failed_ || !ensure_open(nullptr)) return 0;
    // Bytes read ahead and not yet taken answer without asking the system.
    if (!exact && !unread().empty()) return 1;
    if (!persistent_ || !exact) return chars_left() > 0 ? 1 : 0;
    if (!lines_left_) lines_left_ = count_lines_from_read_position();
    return *lines_left_;
}

bool Stream::seek_read_char(Offset position, ConditionSink& sink) {
    return seek_chars(Side::read, position, From::start, sink) > 0;
}

bool Stream::seek_write_char(Offset position, ConditionSink& sink) {
    return seek_chars(Side::write, position, From::start, sink) > 0;
}

namespace {

// Where line n starts (lines end at LF). When the data ends first, the end of the data, which is
// where the line after the last one would start.
struct LineStart {
    Offset offset = 0;
    Offset line = 1;
};

LineStart line_start(int fd, Offset line) {
    std::array<char, read_ahead> chunk;
    LineStart at;
    char last = '\n';
    while (at.line < line) {
        ssize_t got = ::pread(fd, chunk.data(), chunk.size(), at.offset);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        for (ssize_t i = 0; i < got; ++i)
            if (chunk[static_cast<std::size_t>(i)] == '\n' && ++at.line == line) return {at.offset + i + 1, line};
        last = chunk[static_cast<std::size_t>(got - 1)];
        at.offset += got;
    }
    // The data ended first: the end of an unterminated last line is where the line after it starts.
    if (last != '\n') ++at.line;
    return at;
}

}  // namespace

bool Stream::seek_read_line(Offset line, ConditionSink& sink) {
    return seek_lines(Side::read, line, From::start, sink) > 0;
}

bool Stream::seek_write_line(Offset line, ConditionSink& sink) {
    return seek_lines(Side::write, line, From::start, sink) > 0;
}

Offset Stream::seek_chars(Side side, Offset offset, From from, ConditionSink& sink) {
    if (failed_) {
        repeat_failure(sink);
        return 0;
    }
    if (!ensure_open(&sink)) return 0;
    if (!persistent_) {
        fail(0, "Cannot position on transient stream", sink);
        return 0;
    }
    Offset total = size().value_or(0);
    bool read_side = side != Side::write, write_side = side != Side::read;
    // The read side counts back from the last character, the write side from the end of the data.
    Offset read = from == From::current ? read_position_ + 1 + offset : from == From::end ? total - offset : offset;
    Offset write = from == From::current ? write_position_ + 1 + offset
                   : from == From::end   ? total - offset + 1
                                         : offset;
    if (read_side && read < 1) return fail(0, "Repositioning before start of file", sink), 0;
    if (read_side && read > total) return fail(0, "Repositioning at or after EOF", sink), 0;
    if (write_side && write < 1) return fail(0, "Repositioning before start of file", sink), 0;
    if (write_side && write > total + 1) return fail(0, "Repositioning after EOF", sink), 0;
    if (write_side) {
        write_position_ = write - 1;
        write_line_ = 0;
        write_placed_ = true;
        write_side_at_end_ = line_written_last_ = false;
    }
    if (read_side) {
        read_position_ = read - 1;
        read_line_ = 0;
        read_placed_ = true;
        lines_left_.reset();
        drop_buffer();
        at_end_ = read_past_end_ = false;
        return read;
    }
    return write;
}

Offset Stream::seek_lines(Side side, Offset offset, From from, ConditionSink& sink) {
    if (failed_) {
        repeat_failure(sink);
        return 0;
    }
    if (!ensure_open(&sink)) return 0;
    if (!persistent_) {
        fail(0, "Cannot position on transient stream", sink);
        return 0;
    }
    bool read_side = side != Side::write, write_side = side != Side::read;
    Offset target = offset;
    if (from == From::current) {
        Offset current = read_side ? read_line_ : write_line_;
        if (current <= 0) {
            fail(ERANGE, std::strerror(ERANGE), sink);
            return -1;
        }
        target = current + offset;
    } else if (from == From::end) {
        // Counting only LF, with an unterminated last line as a line.
        Offset total = 0;
        Offset length = size().value_or(0);
        std::array<char, read_ahead> chunk;
        char last = '\n';
        for (Offset at = 0; at < length;) {
            ssize_t got = ::pread(fd(), chunk.data(), chunk.size(), at);
            if (got <= 0) break;
            for (ssize_t i = 0; i < got; ++i) total += chunk[static_cast<std::size_t>(i)] == '\n';
            last = chunk[static_cast<std::size_t>(got - 1)];
            at += got;
        }
        if (last != '\n') ++total;
        target = total - offset + 1;
    }
    // Before the first line is the first line.
    if (target < 1) target = 1;
    auto [start, reached] = line_start(fd(), target);
    target = reached;
    if (write_side) {
        write_position_ = start;
        write_line_ = target;
        write_placed_ = true;
        write_side_at_end_ = line_written_last_ = false;
    }
    if (read_side) {
        read_position_ = start;
        read_line_ = target;
        read_placed_ = true;
        lines_left_.reset();
        drop_buffer();
        at_end_ = read_past_end_ = false;
    }
    return target;
}

Offset Stream::write_line_number() {
    if (write_line_ > 0) return write_line_;
    if (write_position_ <= 0 || !persistent_) return 1;
    Offset lines = 1;
    std::array<char, read_ahead> chunk;
    for (Offset at = 0; at < write_position_;) {
        auto wanted = static_cast<std::size_t>(std::min<Offset>(write_position_ - at, read_ahead));
        ssize_t got = ::pread(fd(), chunk.data(), wanted, at);
        if (got <= 0) break;
        for (ssize_t i = 0; i < got; ++i) lines += chunk[static_cast<std::size_t>(i)] == '\n';
        at += got;
    }
    return lines;
}

void Stream::write_at_end() {
    if (!ensure_open(nullptr)) return;
    write_position_ = persistent_ ? size().value_or(write_position_) : 0;
    write_line_ = 0;
    write_side_at_end_ = true;
}

bool Stream::flush(ConditionSink& sink) {
    if (fd() < 0) return false;
    if (::fsync(fd()) == 0 || errno == EINVAL || errno == EROFS) return true;
    fail(errno, std::strerror(errno), sink);
    return false;
}

void Stream::reset() {
    failed_ = failure_delivered_ = read_past_end_ = false;
    at_end_ = false;
    error_number_ = 0;
    error_text_.clear();
}

StreamTable::StreamTable() {
    const std::pair<const char*, int> defaults[] = {{"<stdin>", STDIN_FILENO},   {"<stdout>", STDOUT_FILENO},
                                                    {"<stderr>", STDERR_FILENO}, {"stdin", STDIN_FILENO},
                                                    {"stdout", STDOUT_FILENO},   {"stderr", STDERR_FILENO}};
    for (auto [name, fd] : defaults) streams_.emplace(name, std::make_unique<Stream>(name, fd));
}

// The six default names match in any case; every other name exactly as given.
std::string_view StreamTable::key_of(std::string_view name) const {
    static constexpr std::string_view defaults[] = {"<stdin>", "<stdout>", "<stderr>", "stdin", "stdout", "stderr"};
    if (name.size() > 8) return name;
    for (std::string_view standard : defaults) {
        if (equal_caseless(name, standard)) return standard;
    }
    return name;
}

Stream* StreamTable::find(std::string_view name) {
    auto found = streams_.find(key_of(name));
    if (found == streams_.end()) return nullptr;
    found->second->last_use = ++uses_;
    return found->second.get();
}

bool StreamTable::swap_out_least_recent(const Stream& keep) {
    Stream* oldest = nullptr;
    for (auto& [key, stream] : streams_)
        if (stream.get() != &keep && stream->can_swap_out() && (!oldest || stream->last_use < oldest->last_use))
            oldest = stream.get();
    if (!oldest) return false;
    oldest->swap_out();
    return true;
}

Stream& StreamTable::make(std::string_view name) {
    auto& slot = streams_[std::string(key_of(name))];
    slot = std::make_unique<Stream>(std::string(name));
    slot->depth = depth_;
    slot->last_use = ++uses_;
    // A program may use more files than the process may hold open: the least recently used one
    // gives up its descriptor and is reopened where it was on its next use.
    slot->make_room = [this](const Stream& keep) { return swap_out_least_recent(keep); };
    return *slot;
}

Stream& StreamTable::for_input(std::string_view name, ConditionSink& sink) {
    if (name.empty()) name = "<stdin>";
    if (Stream* stream = find(name)) {
        if (!stream->readable() && !stream->is_default() && stream->state() != StreamState::error)
            stream->reopen_for_both(sink);
        return *stream;
    }
    Stream& stream = make(name);
    stream.open(OpenMode::read, sink);
    return stream;
}

Stream& StreamTable::for_output(std::string_view name, ConditionSink& sink) {
    if (name.empty()) name = "<stdout>";
    if (Stream* stream = find(name)) {
        if (!stream->writable() && !stream->is_default() && stream->state() != StreamState::error)
            stream->reopen_for_both(sink);
        return *stream;
    }
    Stream& stream = make(name);
    stream.open(OpenMode::both, sink);
    return stream;
}

Stream& StreamTable::open(std::string_view name, OpenMode mode, ConditionSink& sink) {
    // A default name stays bound to its standard stream: it is never replaced by a file.
    Stream* existing = find(name);
    Stream& stream = existing && existing->is_default() ? *existing : make(name);
    stream.open(mode, sink);
    return stream;
}

bool StreamTable::close(std::string_view name) {
    auto found = streams_.find(key_of(name));
    if (found == streams_.end()) return false;
    if (!found->second->is_default()) streams_.erase(found);
    return true;
}

void StreamTable::leave_error_states() {
    for (auto& [key, stream] : streams_) stream->leave_error_state();
}

void StreamTable::release_files() {
    for (auto& [key, stream] : streams_)
        if (stream->can_swap_out()) stream->swap_out();
}

void StreamTable::end_run() {
    for (auto it = streams_.begin(); it != streams_.end();) {
        if (!it->second->is_default() && it->second->depth >= depth_)
            it = streams_.erase(it);
        else
            ++it;
    }
    if (depth_ > 0) --depth_;
}

}  // namespace orvane::streams
