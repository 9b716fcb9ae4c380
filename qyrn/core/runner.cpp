#include "qyrn/core/runner.h"

#include <fcntl.h>
#include <unistd.h>

#include <set>

#include "qyrn/core/arguments.h"
#include "qyrn/core/blocks.h"
#include "qyrn/core/child.h"
#include "qyrn/core/external.h"
#include "qyrn/core/interpreter.h"
#include "qyrn/core/messages.h"
#include "qyrn/core/parser.h"
#include "qyrn/core/startup.h"
#include "qyrn/libQyrn/scanners.h"

namespace qyrn {
namespace {

// Starts the command as the left-hand stage of a pipe; the interpreter goes on reading its output.
void start_pipe_stage(Interpreter& interpreter, std::string_view text) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        report(interpreter, Error::create_pipe, "core/Qyrn_Run/Qyrn_ExecOperators()", with_reason, -1);
    platform::UniqueFd read_end(fds[0]), write_end(fds[1]);
    pid_t pid = fork_child(interpreter, true, [&] {
        read_end = platform::UniqueFd();
        interpreter.streams.push();
        interpreter.streams.set_descriptor(std::move(write_end), 1);
        exec_command(interpreter, text);
        return interpreter.last_result;
    });
    if (pid < 0) report(interpreter, Error::fork_failed, "core/Qyrn_Run/Qyrn_ExecOperators()", with_reason, -1);
    interpreter.unwaited.push_back(pid);
    write_end = platform::UniqueFd();
    interpreter.streams.begin_pipe();
    interpreter.streams.set_descriptor(std::move(read_end), 0);
}

void run_chain(Interpreter& interpreter, const std::vector<Link>& chain) {
    for (size_t i = 0; i < chain.size(); ++i) {
        const Link& link = chain[i];
        if (link.joint != Joint::pipe) {
            interpreter.streams.end_pipe();
            if (link.joint == Joint::and_then && interpreter.last_result != 0) break;
            if (link.joint == Joint::or_else && interpreter.last_result == 0) break;
        }
        while (i + 1 < chain.size() && chain[i + 1].joint == Joint::pipe) {
            start_pipe_stage(interpreter, chain[i].text);
            ++i;
        }
        exec_command(interpreter, chain[i].text);
        if (interpreter.jump != 0) break;
    }
    interpreter.streams.end_pipe();
}

}  // namespace

void exec_line(Interpreter& interpreter, std::string line) {
    interpreter.check_interrupt();
    if (!line.empty() && line.back() == '\n') line.pop_back();
    auto parsed = parse_line(interpreter, std::move(line));
    if (!parsed) return;
    if (!parsed->output && !parsed->input) {
        run_chain(interpreter, parsed->chain);
    } else {
        StreamLevelScope level(interpreter.streams);
        auto open = [&](const std::string& name, Stream stream, bool create) {
            if (interpreter.streams.redirect(name, stream, create)) return true;
            report(interpreter, Error::access_file, name, with_reason);
            interpreter.set_result(-1);
            return false;
        };
        if (parsed->output) {
            Stream stream = parsed->redirect_error
                                ? (parsed->redirect_output ? Stream::output_and_error : Stream::error)
                                : Stream::output;
            if (!open(*parsed->output, stream, parsed->create)) return;
        }
        if (parsed->input && !open(*parsed->input, Stream::input, false)) return;
        run_chain(interpreter, parsed->chain);
    }
    interpreter.reap_children();
}

void exec_command(Interpreter& interpreter, std::string_view text) {
    std::string command(text);
    std::set<std::string> used_aliases;
    while (true) {
        size_t start = skip_command_blanks(command);
        std::string_view word = std::string_view(command).substr(start);
        auto match = interpreter.commands.lookup(word);
        if (match && match->row->is_alias) {
            std::string name = upper(match->row->name);
            if (used_aliases.insert(name).second) {
                command = join_command(match->row->alias, word.substr(match->name_length));
                continue;
            }
            match.reset();
        }
        std::string line(word);
        if (!match || !match->row->writes_no_files) interpreter.scripts.files_may_have_changed();
        int result = match ? match->row->handler(interpreter, line) : run_external_command(interpreter, line);
        // Output that never reached its file makes the command a failure, whatever it returned.
        if (!interpreter.deliver_output()) result = -1;
        interpreter.set_result(result);
        return;
    }
}

namespace {

// Blocks, IF and FOR bodies nest on the native stack: a line that nests too deeply is refused
// before the stack runs out.
bool refuse_deeper_block(Interpreter& interpreter) {
    if (!stack_nearly_full()) return false;
    report(interpreter, Error::overflow);
    interpreter.set_result(-1);
    return true;
}

}  // namespace

void exec_block_lines(Interpreter& interpreter, const std::vector<std::string>& lines) {
    if (refuse_deeper_block(interpreter)) return;
    PinnedLevel pinned(interpreter.streams);
    for (const std::string& line : lines) {
        exec_line(interpreter, line);
        if (interpreter.jump != 0) break;
    }
}

void exec_block(Interpreter& interpreter, std::string_view text) {
    if (refuse_deeper_block(interpreter)) return;
    exec_block_lines(interpreter, split_block_lines(text));
}

bool seek_label(Interpreter& interpreter, std::string_view label, const std::string& file) {
    std::string path = file.empty() ? interpreter.input.name : file;
    if (!file.empty() && file[0] != '/') path = interpreter.cwd() + "/" + file;
    if (path.empty()) return false;
    const ScriptText* script = interpreter.scripts.labels_of(path, path == interpreter.input.name);
    if (!script) return false;
    auto position = find_label(*script, label);
    if (!position) return false;
    interpreter.input.name = path;
    interpreter.input.position = *position;
    interpreter.input.at_end = *position >= script->text.size();
    return true;
}

}  // namespace qyrn
