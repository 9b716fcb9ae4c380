/*
 * Switches descriptors 0, 1 and 2 by dup2 from descriptors held in a stack of levels. A new level
 * copies the numbers in force below it without owning them; redirect and set_descriptor then
 * change the top level, and pop puts back the streams that differ. Since a level may use
 * descriptors owned further down, levels have to go in stack order. The bottom level holds copies
 * of the streams as they were at construction or at the last rebase.
 */
#include "qyrn/core/streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "qyrn/core/interpreter.h"
#include "qyrn/core/messages.h"
#include "qyrn/libQyrn/scanners.h"

namespace qyrn {

std::string map_device_name(const std::string& name) {
    if (equals_ignore_case(name, "NUL")) return "/dev/null";
    if (equals_ignore_case(name, "CON")) return "/dev/tty";
    if (equals_ignore_case(name, "PRN")) return "/dev/lpt0";
    bool lpt = starts_with_ignore_case(name, "LPT"), com = starts_with_ignore_case(name, "COM");
    // LPT1 becomes /dev/lpt0 and COM11 becomes /dev/ttyS10, while COM0 and COM12 stay file names.
    // At most two digits get through, so atoi cannot overflow.
    if ((lpt || com) && name.size() > 3 && name.size() <= 5) {
        std::string digits = name.substr(3);
        if (digits.find_first_not_of("0123456789") == std::string::npos) {
            int n = std::atoi(digits.c_str());
            if (n >= 1 && n <= 11) return (lpt ? "/dev/lpt" : "/dev/ttyS") + std::to_string(n - 1);
        }
    }
    return name;
}

namespace {

bool is_device_path(const std::string& mapped, const std::string& name) {
    return mapped != name;
}

}  // namespace

StreamStack::StreamStack(Interpreter& interpreter) : interpreter_(interpreter) {
    rebase();
}

void StreamStack::rebase() {
    // Closes what the old levels owned. Descriptors 0 to 2 are copies made by dup2 and stay open,
    // so the new base is taken from them.
    levels_.clear();
    Level base;
    for (int i = 0; i < 3; ++i) {
        // Numbers from 3 up keep these copies out of the way of later dup2 calls onto 0 to 2. A
        // stream that is closed gives EBADF and is recorded as -1, which put_in_force passes over.
        int fd = ::fcntl(i, F_DUPFD_CLOEXEC, 3);
        if (fd < 0 && errno != EBADF)
            report(interpreter_, Error::duplicate_descriptor, std::to_string(i), with_reason, 1);
        base.in_force[static_cast<size_t>(i)] = fd;
        base.owned[static_cast<size_t>(i)] = platform::UniqueFd(fd);
    }
    base.pinned = true;
    levels_.push_back(std::move(base));
}

void StreamStack::put_in_force(int fd, int stream) {
    if (fd < 0) return;
    // Text still buffered belongs to the old target, so it has to leave before dup2 changes where
    // the stream leads.
    interpreter_.flush();
    if (::dup2(fd, stream) < 0)
        report(interpreter_, Error::duplicate_descriptor, std::to_string(stream), with_reason, 1);
    if (stream == 1) interpreter_.output.follow_descriptor();
}

void StreamStack::push() {
    Level level;
    level.in_force = levels_.back().in_force;
    level.output_name = levels_.back().output_name;
    levels_.push_back(std::move(level));
}

void StreamStack::pop() {
    if (levels_.size() <= 1 || levels_.back().pinned) return;
    interpreter_.flush();
    (void)std::fflush(stderr);
    std::array<int, 3> before = levels_.back().in_force;
    levels_.pop_back();
    Level& top = levels_.back();
    // A level that redirected output alone has the same numbers as the one below for streams 0 and
    // 2, so just stream 1 is switched back.
    for (int i = 0; i < 3; ++i)
        if (before[static_cast<size_t>(i)] != top.in_force[static_cast<size_t>(i)])
            put_in_force(top.in_force[static_cast<size_t>(i)], i);
}

bool StreamStack::redirect(const std::string& name, Stream stream, bool create) {
    if (name.empty()) {
        errno = ENOENT;
        return false;
    }
    std::string path = map_device_name(name);
    bool device = is_device_path(path, name);
    int flags = O_CLOEXEC;
    if (stream == Stream::input) {
        flags |= O_RDONLY;
    } else {
        // O_APPEND is set even when the file is emptied first, so several writers to one file add
        // to its end and do not overwrite each other.
        flags |= O_WRONLY | O_APPEND;
        // A device is opened as it is: never made as a file, never emptied.
        if (!device) flags |= O_CREAT | (create ? O_TRUNC : 0);
    }
    int fd = ::open(path.c_str(), flags, 0600);
    if (fd < 0) return false;
    // Opening alone may have emptied or created a script, so cached texts must be checked again.
    if (stream != Stream::input) interpreter_.scripts.files_may_have_changed();
    Level& top = levels_.back();
    // For output_and_error, slot 1 owns the one descriptor and slot 2 merely shares its number, so
    // it is closed once.
    int index = stream == Stream::output_and_error ? 1 : static_cast<int>(stream);
    // Closes the file an earlier redirection of this stream opened on the same level; the last one
    // wins.
    top.owned[static_cast<size_t>(index)] = platform::UniqueFd(fd);
    top.in_force[static_cast<size_t>(index)] = fd;
    if (index == 1) top.output_name = name;
    put_in_force(fd, index);
    if (stream == Stream::output_and_error) {
        top.in_force[2] = fd;
        put_in_force(fd, 2);
    }
    return true;
}

void StreamStack::set_descriptor(platform::UniqueFd fd, int stream) {
    Level& top = levels_.back();
    // Read before the move, which takes the descriptor out of fd.
    int raw = fd.get();
    top.owned[static_cast<size_t>(stream)] = std::move(fd);
    top.in_force[static_cast<size_t>(stream)] = raw;
    if (stream == 1) top.output_name = standard_output_name;
    put_in_force(raw, stream);
}

void StreamStack::begin_pipe() {
    // Later stages of a chain reuse the level the first pipe pushed, so a single end_pipe undoes
    // them all.
    if (!levels_.back().pipe) push();
    levels_.back().pipe = true;
}

void StreamStack::end_pipe() {
    if (levels_.size() > 1 && levels_.back().pipe) pop();
}

}  // namespace qyrn
