// Script control: CALL, GOTO, SHIFT, ALIAS and the block command "(".
#include <cstdlib>
#include <utility>

#include "qyrn/command/commands.h"
#include "qyrn/command/support.h"
#include "qyrn/core/arguments.h"
#include "qyrn/core/expansion.h"
#include "qyrn/core/external.h"
#include "qyrn/core/messages.h"
#include "qyrn/core/reader.h"
#include "qyrn/core/runner.h"
#include "qyrn/core/startup.h"

namespace qyrn {
namespace {

// The caller's script position and parameters come back however the nested script ends.
class NestedScript {
public:
    explicit NestedScript(Interpreter& interpreter)
        : interpreter_(interpreter),
          input_(interpreter.input),
          parameters_(std::move(interpreter.parameters)),
          pinned_(interpreter.streams) {
        interpreter.parameters = ParameterTable();
    }
    ~NestedScript() {
        interpreter_.input = std::move(input_);
        interpreter_.parameters = std::move(parameters_);
        interpreter_.jump = 0;
    }
    NestedScript(const NestedScript&) = delete;
    NestedScript& operator=(const NestedScript&) = delete;

private:
    Interpreter& interpreter_;
    InputContext input_;
    ParameterTable parameters_;
    PinnedLevel pinned_;
};

int call_file(Interpreter& interpreter, const std::string& file, const std::string& parameter_text,
              const std::string& label, std::string_view arguments) {
    if (stack_nearly_full()) {
        report(interpreter, Error::overflow);
        return -1;
    }
    std::string all = expand_delayed(interpreter, parameter_text);
    std::vector<std::string> words;
    size_t position = 0;
    while (words.size() < 9)
        if (auto word = next_argument(interpreter, arguments, position))
            words.push_back(*word);
        else
            break;
    NestedScript nested(interpreter);
    if (!label.empty()) {
        if (!seek_label(interpreter, label, file)) {
            report(interpreter, Error::find_label, label);
            return -1;
        }
    } else {
        auto path = search_path(interpreter, file, true);
        if (!path) {
            report(interpreter, Error::access_file, file);
            return -1;
        }
        interpreter.input = InputContext{*path, 0, false};
    }
    ParameterTable& table = interpreter.parameters;
    table.set('0', label.empty() ? file : label);
    for (size_t i = 1; i <= 9; ++i) table.set(static_cast<char>('0' + i), i <= words.size() ? words[i - 1] : "");
    table.set('*', all);
    run_input(interpreter);
    return 0;
}

}  // namespace

int command_call(Interpreter& interpreter, std::string& line) {
    std::string_view text = line;
    size_t start = skip_delimiters(text, 4);
    std::string parameter_text(text.substr(start));
    bool extension = false;
    std::string file, label;
    size_t position = start, after = start;
    int targets = 0;
    while (auto word = next_argument(interpreter, text, position)) {
        if (targets == 0 && is_switch(*word, "/E")) {
            if (interpreter.options.compatible) {
                report(interpreter, Error::extension_in_compatible_mode);
                return -1;
            }
            extension = true;
            after = position;
            continue;
        }
        if (*word == "/?") {
            show_help(interpreter, Help::call);
            return -1;
        }
        if ((*word)[0] == ':') {
            if (label.empty()) label = *word;
        } else if (file.empty()) {
            file = *word;
        }
        after = position;
        if (++targets == (extension ? 2 : 1)) break;
    }
    if (file.empty() && label.empty()) {
        report(interpreter, Error::expected_more, "CALL");
        return -1;
    }
    std::string_view arguments = text.substr(after);
    if (!label.empty() || is_batch_file(file)) return call_file(interpreter, file, parameter_text, label, arguments);
    std::string command = join_command(file, expand_text(interpreter, arguments));
    exec_block(interpreter, expand_percent_variables(interpreter, command));
    return 0;
}

int command_goto(Interpreter& interpreter, std::string& line) {
    std::string_view text = line;
    size_t start = text.find_first_not_of(" \t", 4);
    if (start == npos) {
        interpreter.jump = 1;
        return 0;
    }
    std::string labelled = text[start] == ':' ? std::string(text.substr(start)) : ":" + std::string(text.substr(start));
    Words words(interpreter, labelled);
    auto label = words.next();
    if (!label) {
        interpreter.jump = 1;
        return 0;
    }
    if (*label == ":/?") {
        show_help(interpreter, Help::go_to);
        return 0;
    }
    bool quiet_off = false;
    auto file = words.next();
    if (file && is_switch(*file, "/Q")) {
        quiet_off = true;
        file = words.next();
    }
    if (file && interpreter.options.compatible) {
        report(interpreter, Error::extension_in_compatible_mode);
        return -1;
    }
    if (equals_ignore_case(*label, ":EOF")) {
        interpreter.jump = -1;
        return 0;
    }
    if (seek_label(interpreter, *label, file ? *file : std::string())) {
        interpreter.jump = 1;
        return 0;
    }
    if (quiet_off) report(interpreter, Error::find_label, *label);
    return -1;
}

int command_shift(Interpreter& interpreter, std::string& line) {
    int first = 0, displacement = 1;
    Words words(interpreter, line, 5);
    while (auto word = words.next()) {
        if (*word == "/?") {
            show_help(interpreter, Help::shift);
            return -1;
        }
        std::string_view w = *word;
        if (w.size() < 2 || w[0] != '/') {
            report(interpreter, Error::unexpected, w);
            return -1;
        }
        if (w[1] >= '0' && w[1] <= '9') {
            first = w[1] - '0';
            continue;
        }
        char letter = static_cast<char>(w[1] | 0x20);
        if (letter != 's' && letter != 'd') {
            report(interpreter, Error::unexpected, w.substr(1));
            return -1;
        }
        std::string_view digits = w.substr(2);
        if (!digits.empty() && digits[0] == ':') digits.remove_prefix(1);
        if (digits.size() != 1 || digits[0] < '0' || digits[0] > '9') {
            report(interpreter, Error::unexpected, digits);
            return -1;
        }
        (letter == 's' ? first : displacement) = digits[0] - '0';
    }
    ParameterTable& table = interpreter.parameters;
    int i = first;
    for (; i + displacement <= 9; ++i) {
        const std::string* value = table.get(static_cast<char>('0' + i + displacement));
        table.set(static_cast<char>('0' + i), value ? std::optional<std::string>(*value) : std::nullopt);
    }
    for (; i <= 9; ++i) table.set(static_cast<char>('0' + i), "");
    return 0;
}

int command_alias(Interpreter& interpreter, std::string& line) {
    Words words(interpreter, line, 5);
    bool force = false;
    std::optional<std::string> word;
    while ((word = words.next())) {
        if (*word == "/?") {
            show_help(interpreter, Help::alias);
            return 0;
        }
        if (!is_switch(*word, "/f")) break;
        force = true;
    }
    if (!word) {
        report(interpreter, Error::expected_more, "ALIAS");
        return -1;
    }
    std::string definition = expand_text(interpreter, std::string_view(line).substr(words.word_start()));
    definition.erase(0, definition.find_first_not_of(" \t"));
    size_t equals = definition.find('=');
    if (equals == std::string::npos || equals == 0) {
        report(interpreter, Error::unexpected, definition);
        return -1;
    }
    CommandRow<Handler> row{.name = definition.substr(0, equals),
                            .alias = definition.substr(equals + 1),
                            .separator_after = static_cast<int>(equals),
                            .is_alias = true};
    if (!interpreter.commands.contains(row.name)) {
        interpreter.commands.add(std::move(row));
        return 0;
    }
    if (!force) {
        report(interpreter, Error::command_in_use, row.name);
        return -1;
    }
    interpreter.commands.replace(row);
    return 0;
}

int command_block(Interpreter& interpreter, std::string& line) {
    std::string_view text = line;
    Block block = block_extent(text, text.find_first_not_of(" \t"));
    if (!block.parenthesised || text.find_first_not_of(" \t,;\n", block.after) != npos) {
        report(interpreter, Error::invalid_top_level_block, line);
        return -1;
    }
    exec_block(interpreter, text.substr(block.start, block.end - block.start));
    return interpreter.last_result;
}

}  // namespace qyrn
