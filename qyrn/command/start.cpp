// START: runs a program as a separate process, its output discarded, waiting for it or not.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "qyrn/command/commands.h"
#include "qyrn/core/arguments.h"
#include "qyrn/core/child.h"
#include "qyrn/core/external.h"
#include "qyrn/core/messages.h"

namespace qyrn {
namespace {

// The program as execvp would find it, along the store's PATH.
std::optional<std::string> find_program(Interpreter& interpreter, const std::string& name) {
    auto executable = [](const std::string& path) {
        struct stat info;
        return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
    };
    if (name.find('/') != std::string::npos) {
        if (executable(name)) return name;
        errno = ENOENT;
        return std::nullopt;
    }
    const std::string* path = interpreter.variables.find("PATH");
    std::string list = path ? *path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        std::string element = list.substr(start, end - start);
        std::string candidate = (element.empty() ? "." : element) + "/" + name;
        if (executable(candidate)) return candidate;
        start = end + 1;
    }
    errno = ENOENT;
    return std::nullopt;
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
    std::string wanted = *program;
    if (directory && wanted.find('/') != std::string::npos && wanted[0] != '/') wanted = *directory + "/" + wanted;
    auto path = find_program(interpreter, wanted);
    if (!path || is_batch_file(*path)) {
        if (path) errno = ENOEXEC;
        report(interpreter, Error::not_recognized, *program, with_reason);
        return -1;
    }
    std::vector<std::string> argv = {*program};
    std::vector<std::string> rest = program_arguments(interpreter, text, program_end, false);
    argv.insert(argv.end(), rest.begin(), rest.end());
    std::vector<std::string> environment = interpreter.variables.environment();
    pid_t pid = fork_child(interpreter, true, [&]() -> int {
        int null = ::open("/dev/null", O_RDWR);
        if (null >= 0) {
            ::dup2(null, 1);
            ::dup2(null, 2);
        }
        if (directory && ::chdir(directory->c_str()) != 0) return 255;
        std::vector<char*> args = environment_block(argv), env = environment_block(environment);
        ::execve(path->c_str(), args.data(), env.data());
        return 127;
    });
    if (pid < 0) {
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
