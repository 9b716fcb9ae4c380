/*
 * Starts programs by fork and exec and turns the way they end into one number. In run_program the
 * child arranges its descriptors and directory and then calls exec, while the parent first reads
 * the report pipe and then waits. run_shell goes the same way through /bin/sh, and shell_quote
 * makes a word fit to stand in such a command.
 */
#include "platform/process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace platform {

// Exit status 3 gives 3, and death by signal 9 gives 137, as a shell reports it.
int decode_wait_status(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return status;
}

void restore_default_signals() {
    (void)::signal(SIGXFSZ, SIG_DFL);
    (void)::signal(SIGPIPE, SIG_DFL);
}

namespace {

void ignore_signal(int) {}

}  // namespace

InterruptShield::InterruptShield() {
    struct sigaction action {};
    // A handler is used instead of SIG_IGN because exec resets caught signals to their default but
    // leaves ignored ones ignored.
    action.sa_handler = ignore_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, &old_interrupt_);
    ::sigaction(SIGQUIT, &action, &old_quit_);
}

InterruptShield::~InterruptShield() {
    ::sigaction(SIGINT, &old_interrupt_, nullptr);
    ::sigaction(SIGQUIT, &old_quit_, nullptr);
}

namespace {

// The child writes its errno to this pipe when exec fails; the pipe closes at a successful exec,
// so the parent can tell "could not start" from "started and failed".
[[noreturn]] void exec_child(const std::vector<std::string>& argv, const StartOptions& options, int report_fd) {
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    // Signals ignored here would stay ignored in the new program.
    restore_default_signals();
    const int wanted[] = {options.input_fd, options.output_fd, options.error_fd};
    // A negative entry leaves the inherited descriptor alone. dup2 clears close-on-exec on the
    // copy, so the copy survives exec.
    for (int target = 0; target < 3; ++target)
        if (wanted[target] >= 0 && wanted[target] != target && ::dup2(wanted[target], target) < 0) {
            int error = errno;
            (void)!::write(report_fd, &error, sizeof error);
            ::_exit(127);
        }
    // A descriptor given as it already stands must still reach the program.
    for (int target = 0; target < 3; ++target)
        if (wanted[target] == target) ::fcntl(target, F_SETFD, 0);
    if (options.directory.empty() || ::chdir(options.directory.c_str()) == 0) ::execvp(args[0], args.data());
    // Reached only when chdir or execvp failed. _exit avoids flushing stdio buffers copied from
    // the parent.
    int error = errno;
    (void)!::write(report_fd, &error, sizeof error);
    ::_exit(127);
}

Result<int> wait_for(pid_t pid, std::string_view name) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return unexpected(last_error("wait for", name));
    }
    return decode_wait_status(status);
}

}  // namespace

Result<int> run_program(const std::vector<std::string>& argv, const StartOptions& options) {
    if (argv.empty()) return unexpected(SystemError{std::make_error_code(std::errc::invalid_argument), "run", ""});
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return unexpected(last_error("run", argv[0]));
    UniqueFd read_end(report[0]), write_end(report[1]);

    pid_t pid = ::fork();
    if (pid < 0) return unexpected(last_error("run", argv[0]));
    if (pid == 0) exec_child(argv, options, write_end.get());

    // The parent's own write end must be closed, or the read below would never see the end of the
    // pipe.
    write_end = UniqueFd();
    int child_error = 0;
    ssize_t got;
    do got = ::read(read_end.get(), &child_error, sizeof child_error);
    while (got < 0 && errno == EINTR);
    // The child is waited for even when exec failed, so that no zombie stays behind.
    auto status = wait_for(pid, argv[0]);
    // A whole int means the program never started; a successful exec closes the pipe and the read
    // gives 0.
    if (got == sizeof child_error) {
        std::string_view action = options.directory.empty() ? "run" : "run (or enter the directory for)";
        return unexpected(
            SystemError{std::error_code(child_error, std::generic_category()), std::string(action), argv[0]});
    }
    return status;
}

Result<int> run_shell(std::string_view command, const StartOptions& options) {
    return run_program({"/bin/sh", "-c", std::string(command)}, options);
}

std::string shell_quote(std::string_view word) {
    std::string quoted = "'";
    for (char c : word) {
        // A single quote cannot stand inside single quotes, so they are closed, an escaped quote
        // is added and they open again: it's becomes 'it'\''s'.
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

}  // namespace platform
