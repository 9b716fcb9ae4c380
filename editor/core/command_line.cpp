#include "editor/core/command_line.h"

#include <cctype>

#include "editor/core/command_table.h"

namespace pux {

namespace {

// Command lines run inside commands (macros, keys, synonyms, "="), so a definition that runs itself
// must end before the stack does.
constexpr int max_nesting = 100;
constexpr size_t max_commands_per_line = 10;

bool is_letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string_view strip(std::string_view text) {
    size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// The line's first word, of at most six letters, abbreviates DEFINE: its definition is one command.
bool is_define_command(std::string_view line) {
    CommandWord split = split_command_word(line);
    if (split.word.size() > 6) return false;
    const CommandDefinition* row = find_command(split.word, Lookup::command_line);
    return row && row->name == "define";
}

// Counts one level of nesting while a command line runs.
class NestingGuard {
public:
    explicit NestingGuard(int& depth) : depth_(depth) { ++depth_; }
    ~NestingGuard() { --depth_; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;
    bool too_deep() const { return depth_ > max_nesting; }

private:
    int& depth_;
};

int run_row(Editor& editor, const CommandDefinition& row, std::string_view operands) {
    if (!row.handler) {
        editor.display_error(Message::feature_not_supported, row.name);
        return rc::invalid_command;
    }
    return row.handler(editor, operands);
}

}  // namespace

CommandWord split_command_word(std::string_view text) {
    size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) return {};
    text.remove_prefix(start);
    if (text.front() == '?' || text.front() == '=') return {std::string(1, text.front()), std::string(text.substr(1))};
    if (!is_letter(text.front())) return {std::string(text), ""};
    size_t end = 0;
    while (end < text.size() && is_letter(text[end])) ++end;
    CommandWord split{std::string(text.substr(0, end)), ""};
    std::string_view rest = text.substr(end);
    if (rest.find_first_not_of(' ') == std::string_view::npos) return split;
    if (rest.front() == ' ') rest.remove_prefix(1);
    split.operands = rest;
    return split;
}

std::vector<std::string> split_at_delimiter(std::string_view text, char delimiter, size_t most) {
    std::vector<std::string> pieces;
    size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && text[at] == delimiter) ++at;
        if (at >= text.size()) break;
        if (pieces.size() + 1 == most) {
            pieces.emplace_back(text.substr(at));
            break;
        }
        size_t end = text.find(delimiter, at);
        if (end == std::string_view::npos) end = text.size();
        pieces.emplace_back(text.substr(at, end - at));
        at = end;
    }
    return pieces;
}

int execute_command_line(Editor& editor, std::string_view line) {
    NestingGuard nesting(editor.command_depth);
    if (nesting.too_deep()) {
        editor.display_error(Message::text_only, "Command nesting too deep");
        return rc::refused;
    }
    if (strip(line).empty()) return rc::ok;

    bool linend_on = editor.settings.linend_on;
    char linend = editor.settings.linend_char;
    if (const ViewDetails* view = editor.view()) {
        linend_on = view->settings.linend_on;
        linend = view->settings.linend_char;
    }
    std::vector<std::string> commands;
    if (!linend_on || is_define_command(line))
        commands.emplace_back(line);
    else
        commands = split_at_delimiter(line, linend, max_commands_per_line);

    int result = rc::ok;
    for (const std::string& command : commands) {
        CommandWord split = split_command_word(command);
        std::string_view word = strip(split.word);
        const CommandDefinition* row = find_command(word, Lookup::command_line);
        if (!row) {
            if (editor.ring.empty()) continue;
            editor.display_error(Message::invalid_command, strip(command));
            editor.last_rc = result = rc::invalid_command;
            break;
        }
        if (editor.options.batch_mode && row->has(not_in_batch)) {
            editor.display_error(Message::invalid_in_batch, row->name);
            editor.last_rc = result = rc::refused;
            break;
        }
        std::string_view operands = row->has(keep_blanks) ? std::string_view(split.operands) : strip(split.operands);
        if (editor.ring.empty() && !row->has(empty_ring_ok)) continue;
        if (row->has(changes_file) && editor.is_readonly()) {
            editor.display_error(Message::readonly_action);
            editor.last_rc = result = rc::refused;
            break;
        }
        editor.last_rc = result = run_row(editor, *row, operands);
        if (!rc::continues(result)) break;
    }
    return result;
}

int execute_set_or_sos_command(Editor& editor, std::string_view text, bool is_set) {
    std::string_view rest = text.substr(std::min(text.size(), text.find_first_not_of(" \t")));
    size_t end = rest.find_first_of(" \t");
    std::string_view word = rest.substr(0, end);
    std::string_view operands = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    if (word.empty()) {
        editor.display_error(Message::invalid_operand);
        return rc::invalid_operand;
    }
    const CommandDefinition* row = find_command(word, is_set ? Lookup::set : Lookup::sos);
    if (!row) {
        editor.display_error(is_set ? Message::invalid_set_command : Message::invalid_sos_command, word);
        return rc::invalid_operand;
    }
    return run_row(editor, *row, operands);
}

}  // namespace pux
