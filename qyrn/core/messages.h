// The interpreter's numbered messages, its fixed interface texts and the commands' help texts, and
// the one reporter through which every error is written.
#pragma once

#include <string>
#include <string_view>

namespace qyrn {

class Interpreter;

enum class Error : int {
    access_file = 0,
    find_folder = 1,
    not_recognized = 2,
    unexpected = 3,
    invalid_command_line = 4,
    find_label = 5,
    extension_in_compatible_mode = 6,
    expected_more = 7,
    incompatible = 8,
    rename_failed = 9,
    overflow = 10,
    divide_by_zero = 11,
    create_folder = 12,
    delete_folder = 13,
    stream_module = 14,
    invalid_special_character = 15,
    invalid_block = 16,
    invalid_token_specifier = 17,
    too_many_tokens = 18,
    usebackq_syntax = 19,
    memory = 20,
    create_pipe = 21,
    run_subprocess = 22,
    token_rules = 23,
    for_variable_in_use = 24,
    invalid_expression = 25,
    invalid_top_level_block = 26,
    duplicate_descriptor = 27,
    for_pipe = 28,
    set_environment = 29,
    invalid_redirection = 30,
    redirection_repeated = 31,
    malformed_blocks = 32,
    unclosed_blocks = 33,
    add_command = 34,
    remap_commands = 35,
    command_in_use = 36,
    redefine_command = 37,
    static_option = 38,
    comparison_forbids_strings = 39,
    fork_failed = 40,
    no_match = 41,
    no_valid_file = 42,
    invalid_number = 43,
    too_many_arguments = 44,
    invalid_if_expression = 45,
    move_file = 46,
    copy_file = 47,
    delete_file = 48,
    create_directory = 49,
    delete_directory = 50,
    relative_rename = 51,
    invalid_codepage = 52,
};

// Adds the system's text for errno as a second line.
inline constexpr bool with_reason = true;

// Thrown by a fatal error once its message is out: the program ends with status.
struct FatalExit {
    int status;
};

std::string error_text(Error code, std::string_view argument);
// Writes the message (and the reason) to standard error; with a non-zero exit status it is fatal.
void report(Interpreter& interpreter, Error code, std::string_view argument = {}, bool reason = false,
            int exit_status = 0);

enum class Help : int {
    echo = 0,
    set = 1,
    go_to = 2,
    if_command = 3,
    cd = 4,
    rd = 5,
    md = 6,
    del = 7,
    copy = 8,
    call = 10,
    for_command = 11,
    setlocal = 12,
    dir = 14,
    cls = 16,
    title = 17,
    rem = 18,
    type = 19,
    pause = 20,
    color = 21,
    exit = 22,
    alias = 23,
    shift = 24,
    find = 25,
    more = 26,
    break_command = 27,
    chcp = 28,
};
void show_help(Interpreter& interpreter, Help entry);

namespace text {
inline constexpr const char* echo_on = "Echo command enabled";
inline constexpr const char* echo_off = "Echo command disabled";
inline constexpr const char* press_any_key = "Press any key to continue...";
inline constexpr const char* no_files = "\tNo files found\n";
inline constexpr const char* dir_header = "\nLast change\t\tSize\tAttr.\tName\n";
inline constexpr const char* confirm_delete = "Are you sure you want to delete file \"{}\" ?";
inline constexpr const char* confirm_remove = "Are you sure you want to remove \"{}\" directory ?";
inline constexpr const char* confirm_replace = "File \"{}\" already exists, replace it by \"{}\" ?";
inline constexpr const char* bad_choice = "Please enter a correct choice (or type enter to choose default) !\n";
inline constexpr const char* closing = "\nAborting current command, press any key to end Qyrn.\n";
inline constexpr const char* version = "1.0.0";
extern const char* const usage;
extern const char* const banner;
}  // namespace text

}  // namespace qyrn
