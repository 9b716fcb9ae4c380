#include "qyrn/core/external.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/process.h"
#include "qyrn/core/arguments.h"
#include "qyrn/core/child.h"
#include "qyrn/core/expansion.h"
#include "qyrn/core/interpreter.h"
#include "qyrn/core/messages.h"
#include "qyrn/core/reader.h"
#include "qyrn/core/startup.h"
#include "qyrn/libQyrn/scanners.h"

namespace qyrn {
namespace {

bool usable(const std::string& path, bool any_regular_file) {
    struct stat info;
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    return any_regular_file || is_batch_file(path) || ::access(path.c_str(), X_OK) == 0;
}

// A word whose own text (not a parameter, FOR variable or !name! value) holds '*' or '?'.
bool own_text_has_wildcard(std::string_view raw) {
    for (size_t i = 0; i < raw.size(); ++i) {
        char c = raw[i];
        if (c == '%' && i + 1 < raw.size()) {
            size_t j = i + 1;
            if (raw[j] == '~') {
                ++j;
                while (j + 1 < raw.size() && std::string_view("dnpxzta").find(raw[j]) != npos) ++j;
            }
            i = j;
            continue;
        }
        if (c == '^') {
            ++i;
            continue;
        }
        if (c == '*' || c == '?') return true;
    }
    return false;
}

bool is_lone_delayed_reference(std::string_view raw) {
    return raw.size() > 2 && raw.front() == '!' && raw.back() == '!' && raw.substr(1, raw.size() - 2).find('!') == npos;
}

// Splits at blanks and tabs outside double quotes, the quotes removed.
void split_value(std::string_view value, std::vector<std::string>& out) {
    std::string word;
    bool quoted = false, any = false;
    for (char c : value) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && is_blank(c)) {
            if (any || !word.empty()) out.push_back(std::move(word));
            word.clear();
            any = false;
        } else {
            word += c;
        }
    }
    if (any || !word.empty()) out.push_back(std::move(word));
}

bool sh_match(std::string_view p, std::string_view n) {
    if (p.empty()) return n.empty();
    if (p[0] == '*') {
        for (size_t k = 0; k <= n.size(); ++k)
            if (sh_match(p.substr(1), n.substr(k))) return true;
        return false;
    }
    if (n.empty()) return false;
    if (p[0] != '?' && p[0] != n[0]) return false;
    return sh_match(p.substr(1), n.substr(1));
}

void glob_level(const std::string& base, const std::vector<std::string>& parts, size_t level,
                std::vector<std::string>& out) {
    const std::string& part = parts[level];
    bool last = level + 1 == parts.size();
    auto next = [&](const std::string& path) {
        if (last)
            out.push_back(path);
        else
            glob_level(path, parts, level + 1, out);
    };
    auto join = [&](std::string_view name) {
        if (base.empty()) return std::string(name);
        return base == "/" ? "/" + std::string(name) : base + "/" + std::string(name);
    };
    if (part.find_first_of("*?") == npos) {
        std::string path = join(part);
        struct stat info;
        if (part.empty() ? !last : ::lstat(path.c_str(), &info) == 0) next(part.empty() ? base : path);
        return;
    }
    DIR* dir = ::opendir(base.empty() ? "." : base.c_str());
    if (!dir) return;
    std::vector<std::string> names;
    while (dirent* entry = ::readdir(dir)) {
        std::string_view name = entry->d_name;
        if (name[0] == '.' && part[0] != '.') continue;
        if (sh_match(part, name)) names.emplace_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        std::string path = join(name);
        if (!last) {
            struct stat info;
            if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) continue;
        }
        next(path);
    }
}

// Waits for a program; an interrupt meanwhile belongs to the program, not to the interpreter.
int wait_for(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return platform::decode_wait_status(status);
}

struct IgnoreInterrupts {
    struct sigaction saved {};
    IgnoreInterrupts() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGINT, &ignore, &saved);
    }
    ~IgnoreInterrupts() { ::sigaction(SIGINT, &saved, nullptr); }
};

}  // namespace

bool is_batch_file(std::string_view path) {
    std::string extension = break_path(path).extension;
    return equals_ignore_case(extension, ".bat") || equals_ignore_case(extension, ".cmd");
}

std::optional<std::string> search_path(Interpreter& interpreter, std::string_view name, bool any_regular_file) {
    if (name.empty()) return std::nullopt;
    std::string wanted(name);
    if (wanted[0] == '/') {
        if (usable(wanted, any_regular_file)) return wanted;
        return std::nullopt;
    }
    std::string here = interpreter.cwd() + "/" + wanted;
    if (usable(here, any_regular_file)) return here;
    const std::string* path = interpreter.variables.find("PATH");
    if (!path) return std::nullopt;
    size_t start = 0;
    while (start <= path->size()) {
        size_t end = path->find(':', start);
        if (end == std::string::npos) end = path->size();
        std::string element = path->substr(start, end - start);
        std::string candidate = element;
        if (!candidate.empty()) candidate += '/';
        candidate += wanted;
        if (usable(candidate, any_regular_file)) {
            if (candidate[0] != '/') candidate.insert(0, interpreter.cwd() + "/");
            return candidate;
        }
        start = end + 1;
    }
    return std::nullopt;
}

std::vector<std::string> expand_wildcards(std::string_view pattern) {
    std::vector<std::string> parts;
    size_t start = 0;
    std::string base;
    if (!pattern.empty() && pattern[0] == '/') {
        base = "/";
        start = 1;
    }
    while (true) {
        size_t end = pattern.find('/', start);
        parts.emplace_back(pattern.substr(start, end == npos ? npos : end - start));
        if (end == npos) break;
        start = end + 1;
    }
    std::vector<std::string> out;
    glob_level(base, parts, 0, out);
    return out;
}

std::vector<std::string> program_arguments(Interpreter& interpreter, std::string_view text, size_t from,
                                           bool wildcards) {
    std::vector<std::string> out;
    size_t position = from;
    while (auto extent = argument_extent(text, position)) {
        position = extent->end;
        std::string_view raw = text.substr(extent->start, extent->end - extent->start);
        bool quoted = raw.find('"') != npos;
        if (!quoted && (raw == "%*" || (interpreter.options.delayed_expansion && is_lone_delayed_reference(raw)))) {
            split_value(expand_text(interpreter, raw), out);
            continue;
        }
        std::string value = expand_text(interpreter, raw);
        std::erase(value, '"');
        if (!quoted && value.empty()) continue;
        if (wildcards && !quoted && own_text_has_wildcard(raw)) {
            std::vector<std::string> matches = expand_wildcards(value);
            if (!matches.empty()) {
                out.insert(out.end(), matches.begin(), matches.end());
                continue;
            }
        }
        out.push_back(std::move(value));
    }
    return out;
}

std::vector<char*> environment_block(std::vector<std::string>& strings) {
    std::vector<char*> block;
    block.reserve(strings.size() + 1);
    for (std::string& s : strings) block.push_back(s.data());
    block.push_back(nullptr);
    return block;
}

int run_program(Interpreter& interpreter, const std::string& path, const std::vector<std::string>& argv) {
    std::vector<std::string> environment = interpreter.variables.environment();
    std::vector<std::string> arguments = argv;
    IgnoreInterrupts quiet;
    pid_t pid = fork_child(interpreter, true, [&]() -> int {
        std::vector<char*> env = environment_block(environment);
        std::vector<char*> args = environment_block(arguments);
        ::execve(path.c_str(), args.data(), env.data());
        if (errno == ENOEXEC) {
            std::vector<std::string> shell = {"/bin/sh", path};
            shell.insert(shell.end(), arguments.begin() + 1, arguments.end());
            std::vector<char*> shell_args = environment_block(shell);
            ::execve("/bin/sh", shell_args.data(), env.data());
        }
        report(interpreter, Error::not_recognized, path, with_reason);
        return 127;
    });
    if (pid < 0) report(interpreter, Error::fork_failed, "core/Qyrn_Run/Qyrn_RunProgram()", with_reason, -1);
    return wait_for(pid);
}

int run_batch_file(Interpreter& interpreter, const std::string& path, const std::string& all_arguments,
                   const std::vector<std::string>& arguments) {
    IgnoreInterrupts quiet;
    pid_t pid = fork_child(interpreter, false, [&] {
        struct sigaction saved = quiet.saved;
        ::sigaction(SIGINT, &saved, nullptr);
        interpreter.streams.rebase();
        interpreter.parameters = ParameterTable();
        for (int i = 1; i <= 9; ++i)
            interpreter.parameters.set(static_cast<char>('0' + i), static_cast<size_t>(i) < arguments.size()
                                                                       ? arguments[static_cast<size_t>(i)]
                                                                       : "");
        interpreter.parameters.set('*', all_arguments);
        interpreter.parameters.set('0', path);
        interpreter.input = InputContext{path, 0, false};
        run_input(interpreter);
        return interpreter.last_result;
    });
    if (pid < 0) report(interpreter, Error::fork_failed, "core/Qyrn_Run/Qyrn_RunExternalFile()", with_reason, -1);
    return wait_for(pid);
}

int run_external_command(Interpreter& interpreter, std::string_view text) {
    auto first = argument_extent(text, 0);
    if (!first) return 0;
    std::string name = expand_text(interpreter, text.substr(first->start, first->end - first->start));
    std::erase(name, '"');
    if (name.empty()) return 0;
    auto path = search_path(interpreter, name);
    // HELP's script comes with the interpreter when none is found on the path.
    if (!path && equals_ignore_case(name, "hlp.bat")) {
        std::string installed = program_directory() + "/../share/qyrn/hlp.bat";
        if (::access(installed.c_str(), R_OK) == 0) path = installed;
    }
    if (!path) {
        report(interpreter, Error::not_recognized, name);
        return -1;
    }
    if (is_batch_file(*path)) {
        std::vector<std::string> arguments = {name};
        size_t position = first->end;
        while (auto word = next_argument(interpreter, text, position)) arguments.push_back(*word);
        return run_batch_file(interpreter, *path, expand_delayed(interpreter, text), arguments);
    }
    std::vector<std::string> argv = {name};
    std::vector<std::string> rest = program_arguments(interpreter, text, first->end, true);
    argv.insert(argv.end(), rest.begin(), rest.end());
    return run_program(interpreter, *path, argv);
}

}  // namespace qyrn
