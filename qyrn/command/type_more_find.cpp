// TYPE, MORE and FIND: printing, paging and searching text files or the standard input.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include <fmt/format.h>

#include "platform/files.h"
#include "qyrn/command/commands.h"
#include "qyrn/command/support.h"
#include "qyrn/core/arguments.h"
#include "qyrn/core/messages.h"
#include "qyrn/libQyrn/file_search.h"
#include "qyrn/libQyrn/text.h"

namespace qyrn {
namespace {

// The files of a list of names, directories left out; none after a reported error.
std::optional<std::vector<std::string>> files_of(Interpreter& interpreter, const std::vector<std::string>& names) {
    auto found = find_each(interpreter, names, 0, false);
    if (!found) return std::nullopt;
    std::vector<std::string> files;
    for (const FileListEntry& entry : *found)
        if (test_attributes(attribute::not_directory, entry)) files.push_back(entry.path);
    return files;
}

// Reads a whole input a line at a time: a file read whole, or the standard input.
class LineInput {
public:
    explicit LineInput(Interpreter& interpreter) : interpreter_(interpreter) {}
    bool open(const std::string& path) {
        auto text = platform::read_file(path);
        if (!text) {
            errno = text.error().code.value();
            return false;
        }
        text_ = std::move(*text);
        from_file_ = true;
        return true;
    }
    std::optional<std::string> next() {
        if (!from_file_) return read_input_line(interpreter_);
        if (position_ >= text_.size()) return std::nullopt;
        size_t lf = text_.find('\n', position_);
        size_t end = lf == std::string::npos ? text_.size() : lf + 1;
        std::string line = text_.substr(position_, end - position_);
        position_ = end;
        return line;
    }

private:
    Interpreter& interpreter_;
    std::string text_;
    size_t position_ = 0;
    bool from_file_ = false;
};

bool type_file(Interpreter& interpreter, const std::string& path) {
    auto fd = platform::open_file(path, O_RDONLY | O_CLOEXEC);
    if (!fd) {
        errno = fd.error().code.value();
        report(interpreter, Error::access_file, path, with_reason);
        return false;
    }
    char buffer[65536];
    while (true) {
        ssize_t n = ::read(fd->get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            report(interpreter, Error::access_file, path, with_reason);
            return false;
        }
        if (n == 0) return true;
        interpreter.print(std::string_view(buffer, static_cast<size_t>(n)));
    }
}

struct MoreSettings {
    bool clear = false, squeeze = false, utf8 = true, escapes = true;
    long tab = 8;
    long skip = 0;
};

constexpr int page_lines = 23;
constexpr int line_columns = 79;

// Pages text: breaks it into display lines and, on a terminal, stops after each page.
class Pager {
public:
    Pager(Interpreter& interpreter, MoreSettings settings) : interpreter_(interpreter), settings_(settings) {}

    // One display line from the input; false at its end.
    bool display_line(std::string& pending, LineInput& input, bool show) {
        int column = 0;
        std::string out;
        while (true) {
            if (pending.empty()) {
                auto line = input.next();
                if (!line) {
                    if (show) interpreter_.print(out);
                    return !out.empty();
                }
                pending = std::move(*line);
            }
            unsigned char c = static_cast<unsigned char>(pending[0]);
            pending.erase(0, 1);
            if (c == '\t') {
                long blanks = settings_.tab - column % settings_.tab;
                if (column + blanks > line_columns) {
                    out += '\n';
                    break;
                }
                out.append(static_cast<size_t>(blanks), ' ');
                column += static_cast<int>(blanks);
            } else if (c == 0x1B && settings_.escapes) {
                out += static_cast<char>(c);
                if (!pending.empty()) {
                    char next = pending[0];
                    pending.erase(0, 1);
                    out += next;
                    if (next == '[') {
                        while (!pending.empty()) {
                            char k = pending[0];
                            pending.erase(0, 1);
                            out += k;
                            if (k >= 0x40 && k <= 0x7e) break;
                        }
                    }
                }
            } else if (settings_.utf8 && (c & 0xC0) == 0x80) {
                out += static_cast<char>(c);
            } else if (c == '\n') {
                if (column == 0 && ((last_empty_ && settings_.squeeze) || wrapped_)) {
                    wrapped_ = false;
                    continue;
                }
                out += '\n';
                last_empty_ = column == 0;
                wrapped_ = false;
                break;
            } else {
                out += static_cast<char>(c);
                ++column;
            }
            if (column >= line_columns) {
                out += '\n';
                wrapped_ = true;
                break;
            }
        }
        if (show) interpreter_.print(out);
        return true;
    }

    // 0 at the end, 1 after Q.
    int page(LineInput& input) {
        std::string pending;
        long skip = settings_.skip;
        while (skip > 0 && display_line(pending, input, false)) --skip;
        if (!::isatty(1)) {
            while (display_line(pending, input, true)) {
            }
            return 0;
        }
        int count = page_lines;
        while (true) {
            if (settings_.clear) interpreter_.print(clear_screen_sequence());
            for (int i = 0; i < count; ++i)
                if (!display_line(pending, input, true)) return 0;
            interpreter_.print("-- More --");
            interpreter_.flush();
            while (true) {
                int key = read_terminal_key();
                if (key == '\n' || key == '\r') {
                    count = page_lines;
                    break;
                }
                if (key == ' ') {
                    count = 1;
                    break;
                }
                if (key == 'q' || key == 'Q' || key == 0) {
                    interpreter_.print(erase_line_sequence());
                    return 1;
                }
                if (key == 'f' || key == 'F') {
                    interpreter_.print(erase_line_sequence());
                    return 0;
                }
                if (key == 'p' || key == 'P' || key == 's' || key == 'S') {
                    int n = 0;
                    for (int d; (d = read_terminal_key()) >= '0' && d <= '9';) n = n * 10 + (d - '0');
                    if (key == 'p' || key == 'P') {
                        count = n;
                    } else {
                        for (int i = 0; i < n && display_line(pending, input, false); ++i) {
                        }
                        count = page_lines;
                    }
                    break;
                }
                if (key == '?') {
                    interpreter_.print(erase_line_sequence());
                    interpreter_.print("-- ? : Help    Q : Quit   Sn : Skip n lines    Pn : Print n lines --");
                    interpreter_.flush();
                    read_terminal_key();
                    interpreter_.print(erase_line_sequence());
                    interpreter_.print("-- More --");
                    interpreter_.flush();
                }
            }
            interpreter_.print(erase_line_sequence());
        }
    }

private:
    Interpreter& interpreter_;
    MoreSettings settings_;
    bool last_empty_ = false;
    bool wrapped_ = false;
};

// A number that must end the text; none when anything follows it.
std::optional<long> whole_number(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 0);
    if (*end != '\0') return std::nullopt;
    return value;
}

}  // namespace

int command_type(Interpreter& interpreter, std::string& line) {
    Words words(interpreter, line, 4);
    std::vector<std::string> names;
    while (auto word = words.next()) {
        if (*word == "/?") {
            show_help(interpreter, Help::type);
            return 0;
        }
        names.push_back(std::move(*word));
    }
    auto files = files_of(interpreter, names);
    if (!files) return -1;
    if (files->empty()) {
        report(interpreter, Error::no_valid_file, "TYPE");
        return -1;
    }
    bool ok = true;
    for (const std::string& path : *files) {
        if (files->size() > 1) interpreter.print(fmt::format("---------- {}\n", path));
        ok &= type_file(interpreter, path);
    }
    return ok ? 0 : -1;
}

int command_more(Interpreter& interpreter, std::string& line) {
    Words words(interpreter, line, 4);
    MoreSettings settings;
    std::vector<std::string> names;
    while (auto word = words.next()) {
        std::string w = *word;
        if (w == "/?") {
            show_help(interpreter, Help::more);
            return 0;
        }
        if (is_switch(w, "/E")) continue;
        if (is_switch(w, "/C"))
            settings.clear = true;
        else if (is_switch(w, "/P"))
            continue;
        else if (is_switch(w, "/S"))
            settings.squeeze = true;
        else if (is_switch(w, "/U"))
            settings.utf8 = false;
        else if (is_switch(w, "/A"))
            settings.escapes = false;
        else if (auto number = tab_switch(w)) {
            auto tab = whole_number(*number);
            if (!tab || *tab < 1) {
                report(interpreter, Error::invalid_number, w.substr(2));
                return -1;
            }
            settings.tab = *tab;
        } else if (w.size() > 1 && w[0] == '+') {
            auto skip = whole_number(w.substr(1));
            if (!skip) {
                report(interpreter, Error::invalid_number, w);
                return -1;
            }
            settings.skip = *skip;
        } else {
            names.push_back(std::move(w));
        }
    }
    Pager pager(interpreter, settings);
    if (names.empty()) {
        LineInput input(interpreter);
        pager.page(input);
        return 0;
    }
    auto files = files_of(interpreter, names);
    if (!files) return -1;
    if (files->empty()) {
        report(interpreter, Error::no_match, "(all)");
        return -1;
    }
    int result = 0;
    for (const std::string& path : *files) {
        LineInput input(interpreter);
        if (!input.open(path)) {
            report(interpreter, Error::access_file, path, with_reason);
            return -1;
        }
        result = pager.page(input);
        if (result != 0) break;
    }
    return result;
}

int command_find(Interpreter& interpreter, std::string& line) {
    Words words(interpreter, line, 4);
    enum { print, number, count } mode = print;
    bool ignore_case = false, whole = false, invert = false;
    std::optional<std::string> needle;
    std::vector<std::string> names;
    while (auto word = words.next()) {
        if (*word == "/?") {
            show_help(interpreter, Help::find);
            return 0;
        }
        if (is_switch(*word, "/C"))
            mode = count;
        else if (is_switch(*word, "/N"))
            mode = number;
        else if (is_switch(*word, "/I"))
            ignore_case = true;
        else if (is_switch(*word, "/E"))
            whole = true;
        else if (is_switch(*word, "/V"))
            invert = true;
        else if (!needle)
            needle = std::move(*word);
        else
            names.push_back(std::move(*word));
    }
    if (!needle) {
        report(interpreter, Error::expected_more, "find");
        return -1;
    }
    std::vector<std::string> files;
    if (!names.empty()) {
        auto found = files_of(interpreter, names);
        if (!found) return -1;
        for (const std::string& path : *found) files.push_back(map_device_name(path));
        if (files.empty()) {
            report(interpreter, Error::no_valid_file, "FIND");
            return -1;
        }
    }
    auto matches = [&](std::string_view text) {
        if (whole) return match_wildcard(*needle, text, ignore_case);
        if (!ignore_case) return text.find(*needle) != std::string_view::npos;
        return upper(text).find(upper(*needle)) != std::string::npos;
    };
    auto search = [&](LineInput& input) {
        long line_number = 0, selected = 0;
        std::string out;
        while (auto text = input.next()) {
            if (!text->empty() && text->back() == '\n') text->pop_back();
            ++line_number;
            if (matches(*text) == invert) continue;
            ++selected;
            if (mode == print)
                out += *text + "\n";
            else if (mode == number)
                out += fmt::format("[{}]{}\n", line_number, *text);
            if (out.size() > 65536) {
                interpreter.print(out);
                out.clear();
            }
        }
        if (mode == count) out += fmt::format("{}\n", selected);
        interpreter.print(out);
    };
    if (files.empty()) {
        LineInput input(interpreter);
        search(input);
        return 0;
    }
    bool ok = true;
    for (const std::string& path : files) {
        if (files.size() > 1) interpreter.print(fmt::format("---------- {}\n", path));
        LineInput input(interpreter);
        if (!input.open(path)) {
            report(interpreter, Error::access_file, path, with_reason);
            ok = false;
            continue;
        }
        search(input);
    }
    return ok ? 0 : -1;
}

}  // namespace qyrn
