// RECORD, HIT and HELP: recording keys into a macro, pressing a key by name, and the help file.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "editor/commands/command_handlers.h"
#include "editor/core/command_line.h"
#include "editor/core/command_table.h"
#include "editor/core/editor.h"
#include "editor/core/key_names.h"
#include "editor/core/main_loop.h"
#include "editor/core/mouse_keys.h"
#include "editor/core/operands.h"
#include "editor/core/recording.h"
#include "editor/core/start_up.h"
#include "editor/core/views.h"
#include "platform/data_dir.h"

namespace pux {

namespace {

using namespace std::literals;

// A key named in full wins over one whose name only begins with the word.
int key_code_of(std::string_view word) {
    int code = find_key_code(word);
    return code >= 0 ? code : find_key_code_by_prefix(word);
}

bool exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

std::string help_file_name() {
    if (const char* variable = std::getenv("PUX_HELP_FILE"); variable && *variable)
        return normalise_separators(variable);
    std::string in_home = home_directory() + "PUX_Help.txt";
    if (exists(in_home) || std::getenv("PUX_HOME_DIR")) return in_home;
    return platform::program_data_directory("pux") + "/PUX_Help.txt";
}

}  // namespace

int command_record(Editor& editor, std::string_view operands) {
    if (editor.recording) {
        editor.display_error(Message::already_recording);
        return rc::invalid_operand;
    }
    std::vector<std::string> words =
        split_operands_quoted(operands, 3, " \t", {Strip::both, Strip::both, Strip::both}, "\"\0\0"sv);
    if (words.size() < 2) {
        editor.display_error(Message::too_few_operands);
        return rc::invalid_operand;
    }
    if (words.size() > 2) {
        editor.display_error(Message::too_many_operands);
        return rc::invalid_operand;
    }
    int key = -1;
    if (words[1].front() == '\\') {
        std::string digits = words[1].substr(1);
        if (!digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos && digits.size() < 9)
            key = std::atoi(digits.c_str());
        if (key <= 0) return rc::invalid_operand;
    } else {
        key = find_key_code(words[1]);
        if (key < 0) {
            editor.display_error(Message::invalid_key_name, words[1]);
            return rc::invalid_operand;
        }
    }
    std::FILE* stream = std::fopen(words[0].c_str(), "w");
    if (!stream) {
        editor.display_error(Message::invalid_or_protected_file, words[0]);
        return rc::invalid_operand;
    }
    editor.recording.emplace();
    editor.recording->stream.reset(stream);
    editor.recording->end_key = key;
    editor.recording->status = "Recording macro. " + words[1] + " to stop.";
    if (!write_to_recording(editor, "/* Recording of macro started " + recording_time() + " */\n"))
        return rc::write_error;
    editor.display_error(Message::text_only, editor.recording->status, true);
    return rc::ok;
}

int command_hit(Editor& editor, std::string_view operands) {
    std::vector<std::string> words = split_words(operands, 4);
    int key = 0;
    bool mouse = false;
    if (words.size() == 1) {
        key = key_code_of(words[0]);
        if (key < 0) {
            editor.display_error(Message::invalid_key_name, operands);
            return rc::invalid_operand;
        }
    } else if (words.size() == 3) {
        if (!match_abbreviation("in", words[1], 2)) {
            editor.display_error(Message::invalid_operand, words[1]);
            return rc::invalid_operand;
        }
        key = parse_mouse_key_definition(editor, words[0], words[2]);
        if (key < 0) return rc::invalid_operand;
        mouse = true;
    } else {
        // Any other count of words names no key, and code 0 would type a NUL.
        return rc::ok;
    }
    {
        // A key whose definition presses itself ends here, not on the stack's end.
        NestingGuard nesting(editor.command_depth);
        if (nesting.too_deep()) {
            editor.display_error(Message::text_only, "Command nesting too deep");
            return editor.last_rc = rc::refused;
        }
        ScopedFlag outside_macro(editor.in_macro, false);
        process_key(editor, key, mouse);
    }
    return editor.ring.empty() ? rc::refused : editor.last_rc;
}

int command_help(Editor& editor, std::string_view operands) {
    if (!operands.empty()) {
        editor.display_error(Message::invalid_operand, operands);
        return rc::invalid_operand;
    }
    if (editor.help_file.empty()) editor.help_file = help_file_name();
    if (!exists(editor.help_file)) {
        editor.display_error(Message::help_file_not_found, editor.help_file);
        return rc::not_found;
    }
    return edit_file(editor, editor.help_file, false, NameOrigin::literal);
}

}  // namespace pux
