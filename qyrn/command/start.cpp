// START: runs a program as a separate process, its output discarded, waiting for it or not.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files.h"
#include "qyrn/command/commands.h"
#include "qyrn/core/arguments.h"
#include "qyrn/core/child.h"
#include "qyrn/core/external.h"
#include "qyrn/core/messages.h"

namespace qyrn {
namespace {

// What a file found for START is to it: a program it runs, a batch file it refuses (only the
// interpreter reads those), or a file it cannot execute.
enum class Found { nothing, program, batch_file, not_executable };

Found classify(const std::string& path) {
    struct stat info;
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return Found::nothing;
    if (is_batch_file(path)) return Found::batch_file;
    return ::access(path.c_str(), X_OK) == 0 ? Found::program : Found::not_executable;
}

// The program as execvp in the folder it runs in would find it (none: here): a name with '/' and a
// relative PATH element count from that folder. The path is returned as the child, once it has
// changed to the folder, uses it; the test before it starts looks at the same file from here.
// When there is none, errno holds the reason that is true of what was found: a batch file,
// looked for in the folder too as the interpreter's own search would, is ENOEXEC; a file that
// cannot be executed is EACCES, as execvp reports it.
std::optional<std::string> find_program(Interpreter& interpreter, const std::string& name,
                                        const std::optional<std::string>& folder) {
    std::vector<std::string> candidates;
    if (name.find('/') != std::string::npos) {
        candidates.push_back(name);
    } else {
        if (is_batch_file(name)) candidates.push_back(name);
        const std::string* path = interpreter.variables.find("PATH");
        std::string list = path ? *path : "/usr/local/bin:/usr/bin:/bin";
        size_t start = 0;
        while (start <= list.size()) {
            size_t end = list.find(':', start);
            if (end == std::string::npos) end = list.size();
            std::string element = list.substr(start, end - start);
            candidates.push_back((element.empty() ? "." : element) + "/" + name);
            start = end + 1;
        }
    }
    bool denied = false;
    for (const std::string& candidate : candidates) {
        switch (classify(candidate.front() == '/' || !folder ? candidate : *folder + "/" + candidate)) {
        case Found::program: return candidate;
        case Found::batch_file: errno = ENOEXEC; return std::nullopt;
        case Found::not_executable: denied = true; break;
        case Found::nothing: break;
        }
    }
    errno = denied ? EACCES : ENOENT;
    return std::nullopt;
}

// What the child sends back when it cannot become the program: the step that failed and errno.
// The pipe closes on a successful exec, so an empty read means the program runs.
struct StartFailure {
    enum class Step { folder, program } step;
    int error;
};

struct Launch {
    const std::string& path;  // as seen from the folder
    const std::vector<std::string>& argv;
    const std::string* folder;  // where it runs, or none for here
};

constexpr pid_t start_failed = -2;

// Starts the program with its output discarded. When the child cannot change to the folder or
// become the program, that is reported here (error 1 or 2 with the child's reason) and start_failed
// is returned; -1 when no child could be made.
pid_t start_file(Interpreter& interpreter, const Launch& launch) {
    std::vector<std::string> environment = interpreter.variables.environment();
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return -1;
    platform::UniqueFd failure_in(fds[0]), failure_out(fds[1]);
    pid_t pid = fork_child(interpreter, true, [&]() -> int {
        failure_in = platform::UniqueFd();
        auto fail = [&](StartFailure::Step step) {
            StartFailure failure{step, errno};
            (void)!::write(failure_out.get(), &failure, sizeof failure);
            return 127;
        };
        int null = ::open("/dev/null", O_RDWR);
        if (null >= 0) {
            ::dup2(null, 1);
            ::dup2(null, 2);
        }
        if (launch.folder && ::chdir(launch.folder->c_str()) != 0) return fail(StartFailure::Step::folder);
        std::vector<std::string> argv = launch.argv;
        std::vector<char*> args = environment_block(argv), env = environment_block(environment);
        ::execve(launch.path.c_str(), args.data(), env.data());
        if (errno == ENOEXEC) {
            std::vector<std::string> shell = {"/bin/sh", launch.path};
            shell.insert(shell.end(), argv.begin() + 1, argv.end());
            std::vector<char*> shell_args = environment_block(shell);
            ::execve("/bin/sh", shell_args.data(), env.data());
        }
        return fail(StartFailure::Step::program);
    });
    if (pid < 0) return -1;
    failure_out = platform::UniqueFd();
    StartFailure failure{};
    ssize_t got;
    while ((got = ::read(failure_in.get(), &failure, sizeof failure)) < 0 && errno == EINTR) {
    }
    if (got != static_cast<ssize_t>(sizeof failure)) return pid;
    int status;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    errno = failure.error;
    if (failure.step == StartFailure::Step::folder)
        report(interpreter, Error::find_folder, *launch.folder, with_reason);
    else
        report(interpreter, Error::not_recognized, launch.argv[0], with_reason);
    return start_failed;
}

}  // namespace

int command_start(Interpreter& interpreter, std::string& line) {
    std::string_view text = line;
    size_t position = 5;
    bool wait = false;
    std::optional<std::string> directory, program;
    size_t program_end = position;
    while (auto word = next_argument(interpreter, text, position)) {
        if (is_switch(*word, "/wait"))
            wait = true;
        else if (is_switch(*word, "/min") || is_switch(*word, "/max"))
            continue;
        else if (is_switch(*word, "/d")) {
            auto next = next_argument(interpreter, text, position);
            if (!next || directory) {
                report(interpreter, Error::unexpected, "/d");
                return -1;
            }
            directory = *next;
        } else {
            program = *word;
            program_end = position;
            break;
        }
    }
    if (!program) {
        report(interpreter, Error::expected_more, "START");
        return -1;
    }
    if (directory) {
        struct stat info;
        bool exists = ::stat(directory->c_str(), &info) == 0;
        if (!exists || !S_ISDIR(info.st_mode)) {
            if (exists) errno = ENOTDIR;
            report(interpreter, Error::find_folder, *directory, with_reason);
            return -1;
        }
    }
    auto path = find_program(interpreter, *program, directory);
    if (!path) {
        report(interpreter, Error::not_recognized, *program, with_reason);
        return -1;
    }
    std::vector<std::string> argv = {*program};
    std::vector<std::string> rest = program_arguments(interpreter, text, program_end, false);
    argv.insert(argv.end(), rest.begin(), rest.end());
    pid_t pid = start_file(interpreter, {.path = *path, .argv = argv, .folder = directory ? &*directory : nullptr});
    if (pid < 0) {
        if (pid == start_failed) return -1;
        report(interpreter, Error::fork_failed, "command/Qyrn_Start.c/Qyrn_StartFile()", with_reason);
        return -1;
    }
    if (wait) {
        int status;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    } else {
        interpreter.unwaited.push_back(pid);
    }
    return 0;
}

}  // namespace qyrn
