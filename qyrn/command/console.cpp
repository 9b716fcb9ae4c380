// ECHO, REM, PAUSE, CLS, COLOR, TITLE, BREAK, CHCP and EXIT.
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "qyrn/command/commands.h"
#include "qyrn/core/arguments.h"
#include "qyrn/core/expansion.h"
#include "qyrn/core/messages.h"
#include "qyrn/libQyrn/file_search.h"

namespace qyrn {

int command_echo(Interpreter& interpreter, std::string& line) {
    char c = line.size() > 4 ? line[4] : '\0';
    if (c != '\0' && !is_blank(c) && !std::ispunct(static_cast<unsigned char>(c))) {
        report(interpreter, Error::not_recognized, line);
        return -1;
    }
    if (std::ispunct(static_cast<unsigned char>(c))) {
        interpreter.print(expand_text(interpreter, std::string_view(line).substr(5)) + "\n");
        return 0;
    }
    Words words(interpreter, line, 4);
    auto first = words.next();
    if (!first) {
        interpreter.print(interpreter.options.echo ? text::echo_on : text::echo_off);
        interpreter.print("\n");
        return 0;
    }
    bool alone = !words.more();
    if (alone && equals_ignore_case(*first, "OFF")) {
        interpreter.options.echo = false;
    } else if (alone && equals_ignore_case(*first, "ON")) {
        interpreter.options.echo = true;
    } else if (alone && *first == "/?") {
        show_help(interpreter, Help::echo);
    } else {
        interpreter.print(expand_text(interpreter, std::string_view(line).substr(5)) + "\n");
    }
    return 0;
}

int command_rem(Interpreter&, std::string&) {
    return 0;
}

int command_pause(Interpreter& interpreter, std::string& line) {
    if (line.size() > 6 && std::string_view(line).substr(6) == "/?") {
        show_help(interpreter, Help::pause);
        return 0;
    }
    interpreter.print(text::press_any_key);
    interpreter.print("\n");
    interpreter.flush();
    read_terminal_key();
    return 0;
}

int command_cls(Interpreter& interpreter, std::string& line) {
    Words words(interpreter, line, 3);
    auto word = words.next_cut(4);
    if (!word) {
        interpreter.print(clear_screen_sequence());
        return 0;
    }
    if (*word == "/?") {
        show_help(interpreter, Help::cls);
        return 0;
    }
    report(interpreter, Error::unexpected, *word);
    return -1;
}

int command_color(Interpreter& interpreter, std::string& line) {
    Words words(interpreter, line, 5);
    auto word = words.next_cut(4);
    if (word && *word == "/?") {
        show_help(interpreter, Help::color);
        return 0;
    }
    interpreter.colour = word ? static_cast<ColourWord>(std::strtol(word->c_str(), nullptr, 16)) : default_colours;
    interpreter.print(colour_sequence(interpreter.colour));
    interpreter.print(clear_screen_sequence());
    return 0;
}

int command_title(Interpreter& interpreter, std::string& line) {
    Words words(interpreter, line, 5);
    auto word = words.next_cut(3);
    if (!word) return -1;
    if (*word == "/?") {
        show_help(interpreter, Help::title);
        return 0;
    }
    interpreter.print(title_sequence(expand_text(interpreter, std::string_view(line).substr(5))));
    return 0;
}

int command_break(Interpreter& interpreter, std::string& line) {
    Words words(interpreter, line, 5);
    auto word = words.next_cut(4);
    if (word && *word == "/?") show_help(interpreter, Help::break_command);
    return 0;
}

int command_chcp(Interpreter& interpreter, std::string&) {
    interpreter.flush();
    (void)std::fputs("The CHCP command is not supported on platforms other than Windows\n", stderr);
    return -1;
}

int command_exit(Interpreter& interpreter, std::string& line) {
    // Room for a switch or a status of ten characters; longer words are cut.
    constexpr size_t word_buffer = 11;
    Words words(interpreter, line, 4);
    auto word = words.next_cut(word_buffer);
    if (!word) throw ExitProgram{0};
    if (*word == "/?") {
        show_help(interpreter, Help::exit);
        return 0;
    }
    if (equals_ignore_case(*word, "/b")) {
        auto code = words.next_cut(word_buffer);
        if (code) throw ExitProgram{std::atoi(code->c_str())};
        report(interpreter, Error::unexpected, "/b");
        return 1;
    }
    report(interpreter, Error::unexpected, *word);
    return 1;
}

}  // namespace qyrn
