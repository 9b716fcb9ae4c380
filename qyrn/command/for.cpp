// FOR: loops over the words of a text, a range of integers, the lines of files, texts and command
// output split into tokens, and over the files or directories of a tree.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/files.h"
#include "qyrn/command/commands.h"
#include "qyrn/core/arguments.h"
#include "qyrn/core/blocks.h"
#include "qyrn/core/child.h"
#include "qyrn/core/expansion.h"
#include "qyrn/core/messages.h"
#include "qyrn/core/runner.h"
#include "qyrn/libQyrn/file_search.h"

namespace qyrn {
namespace {

// Runs a body of commands once per item, with the item placed in a one-character variable of the
// interpreter's parameter table. command_for reads the header, expands the text between the
// parentheses, splits the body into lines and picks one loop function by form. The plain, range
// and tree loops hold the variable through VariableBinding, which puts back the earlier content.
// The /F loop takes its settings from parse_options, gets lines through open_source and
// LineSource, and lets split_tokens fill one variable per token entry before each pass. A non-zero
// interpreter.jump after a pass ends the loop.
enum class Form { plain, tree_files, lines, tree_directories, range };

// Binds a FOR variable while the loop runs and puts the slot back however the loop ends.
class VariableBinding {
public:
    VariableBinding(Interpreter& interpreter, char variable) : interpreter_(interpreter), variable_(variable) {
        if (const std::string* old = interpreter.parameters.get(variable)) saved_ = *old;
    }
    // An empty saved_ is written back as well, so a variable that did not exist before the loop
    // does not exist after it.
    ~VariableBinding() { interpreter_.parameters.set(variable_, saved_); }
    VariableBinding(const VariableBinding&) = delete;
    VariableBinding& operator=(const VariableBinding&) = delete;
    bool set(std::string value) { return interpreter_.parameters.set(variable_, std::move(value)); }

private:
    Interpreter& interpreter_;
    char variable_;
    std::optional<std::string> saved_;
};

// Token numbers count from 1 and both ends belong to the range. One entry fills one variable,
// however many tokens it spans: on the line a b c d the entry {2, 3} gives the single text b c.
struct TokenRange {
    int first;
    int last;  // 0xffff: to the end of the line
};
constexpr int to_end = 0xffff;
constexpr size_t max_tokens = 96;

struct ForOptions {
    std::string delimiters = " ";
    std::string end_of_line = ";";
    long skip = 0;
    bool backquote = false;
    std::vector<TokenRange> tokens = {{1, 1}};
};

// Entry k goes to the k-th character after the loop variable, and past 127 the count goes on from
// 33. With %z, which is 122, entry 5 lands on 127 and entry 6 on 128 - 95 = 33, the exclamation
// mark.
char token_variable(char first, size_t k) {
    int c = static_cast<unsigned char>(first) + static_cast<int>(k);
    while (c > 127) c -= 95;
    return static_cast<char>(c);
}

// For 1,3-5 the first pass pushes {1, 1} at the comma, the second keeps 3 as range_first at the
// hyphen, and the third meets the end of the text with 5 and pushes {3, 5}. False means the error
// is already reported, and options.tokens may then be partly filled.
bool parse_tokens(Interpreter& interpreter, const std::string& specifier, ForOptions& options) {
    options.tokens.clear();
    const char* p = specifier.c_str();
    // The first token of a range whose '-' has been read; a plain flag and value, which the
    // optimiser follows through the loop where it loses track of an optional.
    bool in_range = false;
    int range_first = 0;
    while (true) {
        char* end = nullptr;
        // Base 0 lets C prefixes through, so 010 is token 8; with no digits n is 0 and end stays
        // at p.
        long n = std::strtol(p, &end, 0);
        bool digits = end != p;
        p = end;
        char c = *p;
        if (c == '\0') {
            if (in_range) {
                if (n == 0) {
                    report(interpreter, Error::invalid_token_specifier, specifier);
                    return false;
                }
                options.tokens.push_back({range_first, static_cast<int>(n)});
            } else if (digits) {
                // Token 0 (or below) is an entry too: its variable receives the empty text.
                options.tokens.push_back({static_cast<int>(n), static_cast<int>(n)});
            } else if (options.tokens.empty()) {
                options.tokens.push_back({1, 1});
            }
            return true;
        }
        if (c == '*') {
            int previous = options.tokens.empty() ? 0 : options.tokens.back().last;
            // The rest of the line starts at the open range, at the number before the asterisk, or
            // just after the last entry: 2-* and 2* both give {2, to_end}, and 1,* gives {1, 1}
            // and {2, to_end}.
            int first = in_range ? range_first : digits ? static_cast<int>(n) : previous + 1;
            options.tokens.push_back({first, to_end});
            in_range = false;
            ++p;
            if (*p == ',') {
                ++p;
            } else if (*p != '\0') {
                report(interpreter, Error::invalid_token_specifier, p);
                return false;
            } else {
                // An asterisk or a comma at the very end adds an entry for token 0, so one more
                // variable is set, to the empty text.
                options.tokens.push_back({0, 0});
                return true;
            }
        } else if (c == ',') {
            options.tokens.push_back({in_range ? range_first : static_cast<int>(n), static_cast<int>(n)});
            in_range = false;
            ++p;
            if (*p == '\0') {
                options.tokens.push_back({0, 0});
                return true;
            }
        } else if (c == '-') {
            if (in_range) {
                report(interpreter, Error::invalid_token_specifier, specifier);
                return false;
            }
            in_range = true;
            range_first = static_cast<int>(n);
            ++p;
        } else {
            report(interpreter, Error::unexpected, p);
            return false;
        }
        if (options.tokens.size() > max_tokens) {
            report(interpreter, Error::too_many_tokens, std::to_string(max_tokens));
            return false;
        }
    }
}

bool parse_options(Interpreter& interpreter, const std::string& text, ForOptions& options) {
    size_t position = 0;
    while (position < text.size()) {
        size_t start = text.find_first_not_of(' ', position);
        if (start == std::string::npos) break;
        size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        std::string piece = text.substr(start, end - start);
        position = end;
        size_t equals = piece.find('=');
        std::string name = piece.substr(0, equals);
        std::string value = equals == std::string::npos ? "" : piece.substr(equals + 1);
        if (equals == std::string::npos) {
            if (equals_ignore_case(piece, "usebackq")) {
                options.backquote = true;
                continue;
            }
            report(interpreter, Error::unexpected, piece);
            return false;
        }
        if (equals_ignore_case(name, "delims")) {
            // A last delims= takes the rest of the text, blanks too.
            size_t rest = start + equals + 1;
            // Delimiters may contain blanks, so value, cut at the first blank, can be too short.
            // From tokens=2 delims=, followed by a blank, the tail is the comma and the blank and
            // both become delimiters; in delims=, tokens=2 the tail holds another option, so only
            // the comma in value is used.
            std::string tail = text.substr(rest);
            bool last = true;
            for (std::string_view other : {"eol=", "skip=", "tokens=", "usebackq"}) {
                size_t at = tail.find(other);
                if (at != std::string::npos && (at == 0 || tail[at - 1] == ' ')) last = false;
            }
            if (last) {
                options.delimiters = tail;
                return true;
            }
            options.delimiters = value;
        } else if (equals_ignore_case(name, "eol")) {
            options.end_of_line = value;
        } else if (equals_ignore_case(name, "skip")) {
            options.skip = std::strtol(value.c_str(), nullptr, 0);
        } else if (equals_ignore_case(name, "tokens")) {
            if (!parse_tokens(interpreter, value, options)) return false;
        } else {
            report(interpreter, Error::unexpected, name);
            return false;
        }
    }
    return true;
}

// The lines of one /F loop: a text, files read whole, or the output of a command in a child.
class LineSource {
public:
    // A text that ends in a newline gives no extra empty line, while empty lines between others
    // are returned: a, newline, newline, b gives three lines. Once text_ is used up, refill is
    // asked for more.
    bool next(std::string& line) {
        while (true) {
            if (position_ < text_.size()) {
                size_t lf = text_.find('\n', position_);
                size_t end = lf == std::string::npos ? text_.size() : lf;
                line = text_.substr(position_, end - position_);
                if (!line.empty() && line.back() == '\r') line.pop_back();
                position_ = end + 1;
                return true;
            }
            if (!refill()) return false;
        }
    }
    // open_source fills these members before the first call of next(); interpreter_ has to be set
    // because refill uses it for interrupts and error messages.
    std::string text_;
    size_t position_ = 0;
    std::vector<std::string> files_;
    size_t next_file_ = 0;
    Interpreter* interpreter_ = nullptr;
    platform::UniqueFd pipe_;

private:
    // Takes input from the pipe first, then what it left in carry_, then the files in turn; false
    // means nothing is left or a file could not be read.
    bool refill() {
        text_.clear();
        position_ = 0;
        if (pipe_) {
            char chunk[65536];
            while (true) {
                ssize_t n = ::read(pipe_.get(), chunk, sizeof chunk);
                if (n < 0 && errno == EINTR) {
                    interpreter_->check_interrupt();
                    continue;
                }
                if (n <= 0) {
                    pipe_ = platform::UniqueFd();
                    break;
                }
                // Whole lines only; the rest waits for the next read.
                carry_.append(chunk, static_cast<size_t>(n));
                // If a chunk holds ab, newline, cd, then text_ gets ab with its newline and cd
                // stays in carry_ until a later chunk brings the rest. A chunk without a newline
                // only lengthens carry_.
                size_t last_lf = carry_.rfind('\n');
                if (last_lf != std::string::npos) {
                    text_ = carry_.substr(0, last_lf + 1);
                    carry_.erase(0, last_lf + 1);
                    return true;
                }
            }
        }
        if (!carry_.empty()) {
            text_ = std::move(carry_);
            carry_.clear();
            return true;
        }
        while (next_file_ < files_.size()) {
            const std::string& name = files_[next_file_++];
            auto contents = platform::read_file(name);
            if (!contents) {
                errno = contents.error().code.value();
                report(*interpreter_, Error::access_file, name, with_reason);
                // One unreadable file ends the whole list, though the body has already run for the
                // lines before it.
                next_file_ = files_.size();
                return false;
            }
            text_ = std::move(*contents);
            if (!text_.empty()) return true;
        }
        return false;
    }
    std::string carry_;
};

// The first character of the set decides the source. Single quotes mean a command, or a text under
// usebackq; backquotes mean a command and need usebackq; double quotes mean a text, or file names
// under usebackq; anything else is a list of file names. False makes for_lines return -1 before
// any pass.
bool open_source(Interpreter& interpreter, std::string_view set, const ForOptions& options, LineSource& source) {
    source.interpreter_ = &interpreter;
    char q = set.empty() ? '\0' : set[0];
    enum { files, text, command } kind = files;
    if (q == '\'')
        kind = options.backquote ? text : command;
    else if (q == '`') {
        if (!options.backquote) {
            report(interpreter, Error::usebackq_syntax, "`");
            return false;
        }
        kind = command;
    } else if (q == '"' && !options.backquote) {
        kind = text;
    }
    if (kind == files) {
        size_t position = 0;
        while (auto word = next_argument(interpreter, set, position)) source.files_.push_back(*word);
        if (source.files_.empty()) return false;
        source.files_[0] = map_device_name(source.files_[0]);
        auto first = platform::read_file(source.files_[0]);
        if (!first) {
            errno = first.error().code.value();
            report(interpreter, Error::access_file, set, with_reason);
            return false;
        }
        source.text_ = std::move(*first);
        source.next_file_ = 1;
        return true;
    }
    // The last matching quote closes the text, so quotes of the same kind may stand inside it. A
    // position of 0 means that only the opening quote is there.
    size_t close = set.rfind(q);
    if (close == 0 || close == std::string_view::npos) {
        report(interpreter, Error::token_rules, set);
        return false;
    }
    std::string inner(set.substr(1, close - 1));
    if (kind == text) {
        source.text_ = inner;
        return true;
    }
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        report(interpreter, Error::for_pipe, "command/Qyrn_For.c/Qyrn_MakeInputInfo()", with_reason);
        return false;
    }
    // Owning objects close the descriptors on every way out. The parent's write_end has to go when
    // this function returns, or its own copy would keep the pipe open and refill would wait for
    // ever.
    platform::UniqueFd read_end(fds[0]), write_end(fds[1]);
    pid_t pid = fork_child(interpreter, true, [&] {
        read_end = platform::UniqueFd();
        interpreter.streams.push();
        interpreter.streams.set_descriptor(std::move(write_end), 1);
        exec_block(interpreter, inner);
        return interpreter.last_result;
    });
    if (pid < 0) {
        report(interpreter, Error::run_subprocess, inner, with_reason);
        return false;
    }
    interpreter.unwaited.push_back(pid);
    source.pipe_ = std::move(read_end);
    return true;
}

void split_tokens(Interpreter& interpreter, std::string line, const ForOptions& options, char variable) {
    // Any character of end_of_line cuts the line wherever it stands: with the default, a b;c
    // becomes a b.
    size_t cut = line.find_first_of(options.end_of_line);
    if (!options.end_of_line.empty() && cut != std::string::npos) line.resize(cut);
    const std::string& d = options.delimiters;
    // The bounds of every token of the line.
    std::vector<std::pair<size_t, size_t>> tokens;
    size_t at = 0;
    while (true) {
        // Delimiters in a row part two tokens only once, so a,,b has two tokens with a comma as
        // delimiter. Without delimiters the whole line is one token.
        at = d.empty() ? at : line.find_first_not_of(d, at);
        if (at == std::string::npos || at >= line.size()) break;
        size_t end = d.empty() ? line.size() : line.find_first_of(d, at);
        if (end == std::string::npos) end = line.size();
        tokens.emplace_back(at, end);
        at = end;
    }
    for (size_t k = 0; k < options.tokens.size(); ++k) {
        const TokenRange& range = options.tokens[k];
        std::string value;
        if (range.first >= 1 && static_cast<size_t>(range.first) <= tokens.size()) {
            size_t start = tokens[static_cast<size_t>(range.first) - 1].first;
            // A range that reaches the last token or goes beyond it runs to the end of the line,
            // with the delimiters that follow the token.
            size_t end = range.last == to_end || static_cast<size_t>(range.last) >= tokens.size()
                             ? line.size()
                             : tokens[static_cast<size_t>(range.last) - 1].second;
            value = line.substr(start, end - start);
        }
        interpreter.parameters.set(token_variable(variable, k), value);
    }
}

int for_lines(Interpreter& interpreter, std::string_view set, const std::vector<std::string>& body, ForOptions options,
              char variable) {
    // These variables are cleared after the loop and not restored, so each must be free at the
    // start.
    for (size_t k = 0; k < options.tokens.size(); ++k) {
        if (interpreter.parameters.get(token_variable(variable, k))) {
            report(interpreter, Error::for_variable_in_use, std::string(1, variable));
            return -1;
        }
    }
    LineSource source;
    if (!open_source(interpreter, set, options, source)) return -1;
    // Clears the token variables however the loop is left. It stands after open_source, so a
    // source that fails has nothing to clear, and it relies on the token list staying unchanged.
    struct Unset {
        Interpreter& interpreter;
        const ForOptions& options;
        char variable;
        ~Unset() {
            for (size_t k = 0; k < options.tokens.size(); ++k)
                interpreter.parameters.set(token_variable(variable, k), std::nullopt);
        }
    } unset{interpreter, options, variable};
    std::string line;
    while (source.next(line)) {
        interpreter.check_interrupt();
        // This test comes before skip, so in compatible mode blank lines do not use up the count.
        if (interpreter.options.compatible && line.find_first_not_of(" " + options.delimiters) == std::string::npos)
            continue;
        // The count runs over the whole source, not per file: skip=2 with two files drops two
        // lines in all.
        if (options.skip > 0) {
            --options.skip;
            continue;
        }
        split_tokens(interpreter, line, options, variable);
        exec_block_lines(interpreter, body);
        if (interpreter.jump != 0) break;
    }
    interpreter.reap_children();
    return 0;
}

// The items are cut from the set as command_for expanded it once, so changes the body makes to
// variables do not alter the list.
int for_list(Interpreter& interpreter, std::string_view set, const std::vector<std::string>& body, char variable) {
    VariableBinding binding(interpreter, variable);
    constexpr std::string_view delimiters = " ,:;\n\t\"";
    size_t position = 0;
    while (auto extent = argument_extent(set, position, delimiters)) {
        position = extent->end;
        interpreter.check_interrupt();
        if (!binding.set(std::string(set.substr(extent->start, extent->end - extent->start)))) return -1;
        exec_block_lines(interpreter, body);
        if (interpreter.jump != 0) break;
    }
    return 0;
}

// The words are start, step and last: 1,2,6 gives 1, 3 and 5. Missing words count as 0, so a set
// of just 1 has last 0, below start, and runs no pass.
int for_range(Interpreter& interpreter, std::string_view set, const std::vector<std::string>& body, char variable) {
    long long bounds[3] = {0, 0, 0};
    size_t position = 0, count = 0;
    while (auto word = next_argument(interpreter, set, position)) {
        char* end = nullptr;
        long long value = std::strtoll(word->c_str(), &end, 0);
        if (count == 3 || *end != '\0' || word->empty()) {
            report(interpreter, Error::token_rules, set);
            return -1;
        }
        bounds[count++] = value;
    }
    auto [start, step, last] = bounds;
    // An empty range has to leave here, because the loop compares with last only after a pass has
    // run.
    if (last < start) return 0;
    VariableBinding binding(interpreter, variable);
    for (long long v = start;;) {
        interpreter.check_interrupt();
        binding.set(std::to_string(v));
        exec_block_lines(interpreter, body);
        // A count that would pass the ends of a 64-bit number has nowhere further to go.
        if (interpreter.jump != 0 || __builtin_add_overflow(v, step, &v) || v > last) break;
    }
    return 0;
}

int for_tree(Interpreter& interpreter, std::string_view set, const std::string& root, bool directories,
             const std::vector<std::string>& body, char variable) {
    size_t position = 0;
    auto pattern = next_argument(interpreter, set, position);
    if (!pattern) return 0;
    if (auto second = next_argument(interpreter, set, position)) {
        report(interpreter, Error::unexpected, *second);
        return -1;
    }
    std::string full = root.empty() ? *pattern : root + "/" + *pattern;
    unsigned filter = directories ? attribute::directory : attribute::not_directory;
    std::vector<std::string> paths;
    // All paths are gathered before the first pass, so files the body creates or deletes do not
    // disturb the search.
    for_each_match_file(full, search::dir_contents | search::recursive | search::no_dots, [&](const FileListEntry& e) {
        if (test_attributes(filter, e)) paths.push_back(e.path);
    });
    VariableBinding binding(interpreter, variable);
    for (std::string& path : paths) {
        interpreter.check_interrupt();
        binding.set(std::move(path));
        exec_block_lines(interpreter, body);
        if (interpreter.jump != 0) break;
    }
    return 0;
}

}  // namespace

int command_for(Interpreter& interpreter, std::string& line) {
    std::string_view text = line;
    size_t position = 3;
    Form form = Form::plain;
    std::optional<char> variable;
    std::string root;
    ForOptions options;
    auto missing = [&] {
        report(interpreter, Error::expected_more, "FOR");
        return -1;
    };
    while (!variable) {
        auto extent = argument_extent(text, position);
        if (!extent) return missing();
        std::string_view raw = text.substr(extent->start, extent->end - extent->start);
        if (!raw.empty() && raw[0] == '%') {
            // Both %x and %%x name the variable x; characters after the first are ignored.
            size_t at = raw.size() > 1 && raw[1] == '%' ? 2 : 1;
            if (at >= raw.size()) return missing();
            variable = raw[at];
            position = extent->end;
            break;
        }
        auto word = next_argument(interpreter, text, position);
        // Order matters: option words and a root are accepted only after their switch, and of
        // several switches the last decides the form.
        if (is_switch(*word, "/F"))
            form = Form::lines;
        else if (is_switch(*word, "/L"))
            form = Form::range;
        else if (is_switch(*word, "/R"))
            form = Form::tree_files;
        else if (is_switch(*word, "/D"))
            form = Form::tree_directories;
        else if (*word == "/?") {
            show_help(interpreter, Help::for_command);
            return -1;
        } else if (form == Form::lines) {
            if (!parse_options(interpreter, *word, options)) return -1;
        } else if ((form == Form::tree_files || form == Form::tree_directories) && root.empty()) {
            root = *word;
        } else {
            report(interpreter, Error::unexpected, *word);
            return -1;
        }
    }
    auto in = next_argument(interpreter, text, position);
    if (!in || !equals_ignore_case(*in, "IN")) return missing();
    size_t open = text.find_first_not_of(" \t", position);
    if (open == npos || text[open] != '(') {
        report(interpreter, Error::invalid_block, open == npos ? "" : text.substr(open));
        return -1;
    }
    size_t close = find_block_end(text, open);
    if (close == npos) {
        report(interpreter, Error::invalid_block, text.substr(open));
        return -1;
    }
    // The closing parenthesis was found in the raw text, so one that expansion brings in cannot
    // end the set early.
    std::string set = expand_text(interpreter, text.substr(open + 1, close - open - 1));
    position = close + 1;
    auto do_word = next_argument(interpreter, text, position);
    if (!do_word) return missing();
    if (!equals_ignore_case(*do_word, "DO")) {
        report(interpreter, Error::unexpected, *do_word);
        return -1;
    }
    Block body = block_extent(text, position);
    if (body.parenthesised && text.find_first_not_of(" \t", body.after) != npos) {
        report(interpreter, Error::unexpected, "DO");
        return -1;
    }
    // Only a byte of the parameter table's range can hold the items; any other is refused before
    // the loop binds anything, so that no form runs its body without its variable.
    if (!ParameterTable::names_slot(*variable)) {
        report(interpreter, Error::invalid_special_character, std::string(1, *variable));
        return -1;
    }
    // The lines are taken unexpanded, since each pass has its own value of the variable to put in.
    std::vector<std::string> lines = split_block_lines(text.substr(body.start, body.end - body.start));
    switch (form) {
    case Form::plain: return for_list(interpreter, set, lines, *variable);
    case Form::range: return for_range(interpreter, set, lines, *variable);
    case Form::lines: return for_lines(interpreter, set, lines, options, *variable);
    case Form::tree_files: return for_tree(interpreter, set, root, false, lines, *variable);
    case Form::tree_directories: return for_tree(interpreter, set, root, true, lines, *variable);
    }
    return 0;
}

}  // namespace qyrn
