/*
 * Starts a program with its standard streams on pipes, feeds and drains them until they close,
 * then reaps it and returns its status and output. run makes the pipes and forks; the child
 * applies the Invocation in start_child and never returns from it, while the parent loops in
 * exchange and waits only afterwards. ScratchDir supplies the files such a program works on and
 * can be handed to the user that start_child switches to. run leaves SIGPIPE ignored in the test
 * process, and start_child restores its default for the program.
 */
#include "tests/harness/run.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "platform/files.h"
#include "platform/process.h"

namespace fs = std::filesystem;

namespace harness {

std::string program_path(std::string_view program) {
    return std::string(SUITE_BIN_DIR) + "/" + std::string(program);
}

ScratchDir::ScratchDir() {
    // mkdtemp replaces the six X in place, so it needs this writable buffer.
    std::string pattern = platform::temporary_directory() + "/suite-test-XXXXXX";
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch directory");
    // Links are resolved so that path() equals what a program learns from getcwd, even where the
    // temporary directory is reached through a link.
    path_ = fs::canonical(pattern).string();
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    // A test may leave directories without write permission; give them back before removing.
    for (auto it = fs::recursive_directory_iterator(path_, ignored); it != fs::recursive_directory_iterator();
         it.increment(ignored)) {
        // The iterator enters a directory only when it is incremented, so the rights given here
        // are in place by then. Links are left out because permissions would follow them to a
        // target that may lie outside the scratch directory.
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(path_, ignored);
}

bool running_as_root() {
    return ::geteuid() == 0;
}

bool become_unprivileged() {
    if (!running_as_root()) return true;
    // The group first: once the user is given up, the group can no longer be changed.
    return ::setgroups(0, nullptr) == 0 && ::setgid(unprivileged_id) == 0 && ::setuid(unprivileged_id) == 0;
}

// Call this after the last write: files that root makes later belong to root again. lchown changes
// a link itself and not what it points to.
void ScratchDir::hand_to_unprivileged_user() const {
    if (!running_as_root()) return;
    auto hand_over = [](const fs::path& path) {
        if (::lchown(path.c_str(), unprivileged_id, unprivileged_id) != 0)
            throw std::runtime_error("cannot hand " + path.string() + " to the unprivileged user");
    };
    hand_over(path_);
    for (const auto& entry : fs::recursive_directory_iterator(path_)) hand_over(entry.path());
}

// With root /tmp/x, "sub/a" gives /tmp/x/sub/a while "/dev/full" stays as it is; ScratchDir's
// operator/ puts its path in front of either.
static std::string inside(const std::string& root, std::string_view name) {
    return !name.empty() && name.front() == '/' ? std::string(name) : root + "/" + std::string(name);
}

void ScratchDir::write(std::string_view name, std::string_view contents) const {
    std::string path = inside(path_, name);
    fs::create_directories(fs::path(path).parent_path());
    auto fd = platform::open_file(path, O_WRONLY | O_CREAT | O_TRUNC);
    if (!fd || !platform::write_all(fd->get(), contents)) throw std::runtime_error("cannot write " + path);
}

std::string ScratchDir::read(std::string_view name) const {
    auto text = platform::read_file(inside(path_, name));
    if (!text) throw std::runtime_error(text.error().message());
    return *text;
}

bool ScratchDir::exists(std::string_view name) const {
    return fs::exists(inside(path_, name));
}

namespace {

// Exit code 126 means that the setup failed, 127 that the exec did. The order of the steps
// matters, since each one meets the rights, directory and limits left by those before it.
[[noreturn]] void start_child(const std::string& path, const Invocation& invocation, int in, int out, int err) {
    ::dup2(in, 0);
    // Opened before the change of user and directory, so a relative path counts from the test's
    // directory and the test's rights apply.
    if (!invocation.stdout_path.empty()) {
        int fd = ::open(invocation.stdout_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (fd < 0) ::_exit(126);
        ::dup2(fd, 1);
    } else {
        ::dup2(out, 1);
    }
    ::dup2(err, 2);
    if (invocation.stdout_closed) ::close(1);
    // A name that is in both lists ends up unset, because the removals come second.
    for (const auto& [name, value] : invocation.env) ::setenv(name.c_str(), value.c_str(), 1);
    for (const auto& name : invocation.unset) ::unsetenv(name.c_str());
    // The program is opened while the test's own rights hold, so that the user it then runs as
    // needs no way through the folders of the build to it.
    int program = -1;
    if (invocation.unprivileged) {
        program = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (program < 0 || !become_unprivileged()) ::_exit(126);
    }
    // The directory is entered with the rights of the user the program runs as. A ScratchDir is
    // made by mkdtemp for its owner alone, so without hand_to_unprivileged_user this step ends in
    // 126.
    if (!invocation.directory.empty() && ::chdir(invocation.directory.c_str()) != 0) ::_exit(126);
    ::signal(SIGPIPE, SIG_DFL);
    if (invocation.file_size_limit >= 0) {
        // The signal keeps its usual effect: a program that writes files must ready itself for it.
        ::signal(SIGXFSZ, SIG_DFL);
        // Soft and hard limit are the same, so an ordinary program cannot raise it again. It
        // counts for regular files and not for pipes, so captured output is not cut.
        rlimit limit{static_cast<rlim_t>(invocation.file_size_limit), static_cast<rlim_t>(invocation.file_size_limit)};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (invocation.address_space_limit >= 0) {
        rlimit limit{static_cast<rlim_t>(invocation.address_space_limit),
                     static_cast<rlim_t>(invocation.address_space_limit)};
        ::setrlimit(RLIMIT_AS, &limit);
    }
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (const auto& arg : invocation.args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    if (program >= 0)
        ::fexecve(program, argv.data(), environ);
    else
        ::execv(path.c_str(), argv.data());
    ::_exit(127);
}

// Feeds the input and collects both outputs at once, so that neither side blocks the other.
void exchange(int to_child, int from_out, int from_err, std::string_view input, Outcome& outcome) {
    // Closing at once gives the child its end of file; exchange also sets to_child to -1, which
    // keeps it out of the poll list.
    if (input.empty()) ::close(std::exchange(to_child, -1));
    std::vector<pollfd> fds;
    for (;;) {
        fds.clear();
        if (to_child >= 0) fds.push_back({to_child, POLLOUT, 0});
        if (from_out >= 0) fds.push_back({from_out, POLLIN, 0});
        if (from_err >= 0) fds.push_back({from_err, POLLIN, 0});
        // An output ends when the last holder of its write end closes it, so a process the program
        // left running with that output keeps the loop going.
        if (fds.empty()) return;
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error("poll failed");
        }
        for (const pollfd& p : fds) {
            // A hang-up counts too: the read below then returns 0 and the descriptor is retired.
            if (!p.revents) continue;
            if (p.fd == to_child) {
                ssize_t n = ::write(to_child, input.data(), input.size());
                if (n > 0) input.remove_prefix(static_cast<size_t>(n));
                // A failed write, such as EPIPE from a child that exited without reading, ends the
                // feeding and drops the rest of the input without failing the run.
                if (n < 0 || input.empty()) ::close(std::exchange(to_child, -1));
                continue;
            }
            char buffer[65536];
            ssize_t n = ::read(p.fd, buffer, sizeof buffer);
            if (n > 0) {
                (p.fd == from_out ? outcome.out : outcome.err).append(buffer, static_cast<size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                ::close(p.fd);
                (p.fd == from_out ? from_out : from_err) = -1;
            }
        }
    }
}

}  // namespace

Outcome run(std::string_view program, const Invocation& invocation) {
    std::string path = program_path(program);
    int in[2], out[2], err[2];
    // dup2 gives the child copies that survive the exec, while close-on-exec drops these
    // originals. A write end left open in the program would hold back the end of file that
    // exchange waits for.
    if (::pipe2(in, O_CLOEXEC) || ::pipe2(out, O_CLOEXEC) || ::pipe2(err, O_CLOEXEC))
        throw std::runtime_error("cannot make pipes");
    // The harness writes to the child's input; a child that exits early must not kill the test.
    ::signal(SIGPIPE, SIG_IGN);
    pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("cannot fork");
    // Only the parent gets past this line. It must close its copies of the child's ends, or its
    // own open write ends would keep the outputs from ever ending.
    if (pid == 0) start_child(path, invocation, in[0], out[1], err[1]);
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    Outcome outcome;
    // Draining comes before waiting, since a child stuck on a full pipe would never exit.
    exchange(in[1], out[0], err[0], invocation.input, outcome);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    outcome.status = platform::decode_wait_status(status);
    return outcome;
}

}  // namespace harness
