/*
 * Turns a definitions file into database records, line by line. The run method strips comments and
 * sends a line either to directive, which keeps the block flags and may read another file, or to
 * definition, which picks the record builder by the shape of the name. Errors are printed and
 * remembered in error_ while reading goes on. An include calls readunits again with a new
 * FileReader, so a block opened in one file does not reach into another.
 */
#include "units/reader.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <vector>

#include "units/text.h"

namespace units {

namespace {

// Depth counts from 0 for the outermost file. The limit also ends a file that includes itself.
constexpr int max_include_depth = 5;

struct FileCloser {
    void operator()(std::FILE* file) const { (void)std::fclose(file); }
};

// The next blank-separated word of text from at, and the position just after it.
std::string_view next_word(std::string_view text, size_t& at) {
    while (at < text.size() && text[at] == ' ') ++at;
    // The word is a view into text, so text must outlive it; an empty word means that only blanks
    // were left. From 0 in ' m  100' the word is 'm' and at becomes 2.
    size_t start = at;
    while (at < text.size() && text[at] != ' ') ++at;
    return text.substr(start, at - start);
}

// Reads one file; the block state and the error flag are its own.
class FileReader {
public:
    FileReader(Calculator& calc, const std::string& name, int depth)
        : calc_(calc), d_(calc.diagnostics), name_(name), depth_(depth) {}

    ReadResult run(std::FILE* stream, Counts& counts) {
        file_ = calc_.database.remember_file(name_);
        int line_number = 0;
        while (auto line = read_full_line(stream, line_number)) {
            line_ = line_number;
            std::string text = std::move(*line);
            // Three blanks take the place of the UTF-8 byte order mark, so that its bytes do not
            // become part of the first name; next_word skips the blanks.
            if (line_ == 1 && text.starts_with("\xEF\xBB\xBF")) text.replace(0, 3, "   ");
            // The comment goes before the line is classified, so a directive may carry one as
            // well.
            if (size_t hash = text.find('#'); hash != std::string::npos) text.erase(hash);
            replace_dashes(text);
            // Directives are looked at even inside a skipped block, since its end would otherwise
            // go unnoticed.
            if (!text.empty() && text.front() == '!') {
                if (directive(std::string_view(text).substr(1), counts) == ReadResult::memory)
                    return ReadResult::memory;
                continue;
            }
            // in_utf8_ has no separate skip flag: definitions in a utf8 block are passed over in
            // every case.
            if (in_utf8_ || skip_var_ || skip_locale_) continue;
            if (definition(text) == BuildResult::memory) return ReadResult::memory;
        }
        // Counts are gathered locally until the whole file is read, so a memory result adds none
        // of this file's own. Files it included have added theirs by then.
        counts.units += local_.units;
        counts.prefixes += local_.prefixes;
        counts.functions += local_.functions;
        return error_ ? ReadResult::had_errors : ReadResult::ok;
    }

private:
    DefinitionSite site() const { return {.file = file_, .line = line_}; }

    void fail(std::string_view message) {
        fmt::print(d_.stream, "{}: {}", d_.program, message);
        error_ = true;
    }

    // The first word is the name and the trimmed rest is the value, which may contain blanks. A
    // line without a name is blank and no error.
    BuildResult definition(const std::string& text) {
        size_t at = 0;
        std::string name(next_word(text, at));
        if (name.empty()) return BuildResult::ok;
        std::string value(trimmed(std::string_view(text).substr(at)));
        if (value.empty()) {
            fail(fmt::format("unit '{}' lacks a definition at line {} of '{}'\n", name, line_, *file_));
            return BuildResult::error;
        }
        Database& db = calc_.database;
        BuildResult result;
        // The order of the tests decides the kind: a final '-' comes first, then '[', then '('.
        // The name is passed on with its marks, so 'kilo- 1000' reaches newprefix as 'kilo-' and
        // '1000'.
        if (name.back() == '-')
            result = db.newprefix(name, value, local_.prefixes, site(), d_);
        else if (name.find('[') != std::string::npos)
            result = db.newtable(name, value, local_.functions, site(), d_);
        else if (name.find('(') != std::string::npos)
            result = db.newfunction(name, value, local_.functions, site(), d_);
        else
            result = db.newunit(name, value, local_.units, site(), d_);
        if (result != BuildResult::ok) error_ = true;
        return result;
    }

    ReadResult directive(std::string_view text, Counts& counts) {
        size_t at = 0;
        std::string_view word = next_word(text, at);
        // What follows the blank that ends the word, unchanged.
        std::string_view rest = at < text.size() ? text.substr(at + 1) : std::string_view{};
        // Block directives are handled ahead of the test on this value, so they act inside skipped
        // text too; the other directives do nothing there.
        bool skipping = in_utf8_ || skip_var_ || skip_locale_;
        if (word == "var" || word == "varnot") {
            variable_block(word == "var", text, at);
        } else if (word == "endvar") {
            if (!in_var_) fail(fmt::format("unmatched !endvar on line {} of '{}'\n", line_, *file_));
            in_var_ = skip_var_ = false;
        } else if (word == "locale") {
            std::string_view locale = next_word(text, at);
            if (locale.empty()) {
                fail(fmt::format("no locale specified on line {} of '{}'\n", line_, *file_));
            } else if (in_locale_) {
                fail(fmt::format("nested locales not allowed, line {} of '{}'\n", line_, *file_));
            } else {
                // An inner locale does not get here, so the outer one stays in force, and the
                // first !endlocale ends it.
                in_locale_ = true;
                skip_locale_ = locale != calc_.settings.locale;
            }
        } else if (word == "endlocale") {
            if (!in_locale_) fail(fmt::format("unmatched !endlocale on line {} of '{}'\n", line_, *file_));
            in_locale_ = skip_locale_ = false;
        } else if (word == "utf8") {
            if (in_utf8_) fail(fmt::format("nested utf8 not allowed, line {} of '{}'\n", line_, *file_));
            in_utf8_ = true;
        } else if (word == "endutf8") {
            if (!in_utf8_) fail(fmt::format("unmatched !endutf8 on line {} of '{}'\n", line_, *file_));
            in_utf8_ = false;
        } else if (skipping) {
        } else if (word == "message") {
            if (!calc_.settings.quiet && !rest.empty()) calc_.echo.screen(fmt::format("{}\n", rest));
        } else if (word == "set") {
            // setenv gets 0 as its last argument, so a variable already in the environment keeps
            // its value and the file merely supplies a default.
            std::string name(next_word(text, at));
            std::string value(next_word(text, at));
            if (name.empty())
                fail(fmt::format("no variable name specified on line {} of '{}'\n", line_, *file_));
            else if (value.empty())
                fail(fmt::format("no value specified on line {} of '{}'\n", line_, *file_));
            else
                ::setenv(name.c_str(), value.c_str(), 0);
        } else if (word == "unitlist") {
            std::string name(next_word(text, at));
            std::string list(trimmed(text.substr(std::min(at, text.size()))));
            if (name.empty() || list.empty())
                fail(fmt::format("error in units file '{}' line {}\n", *file_, line_));
            else if (calc_.database.newalias(name, list, site(), d_) != BuildResult::ok)
                error_ = true;
        } else if (word == "include") {
            return include(next_word(text, at), counts);
        } else {
            fail(fmt::format("error in units file '{}' line {}\n", *file_, line_));
        }
        return ReadResult::ok;
    }

    void variable_block(bool wanted, std::string_view text, size_t at) {
        std::string name(next_word(text, at));
        std::string_view values = at < text.size() ? text.substr(at + 1) : std::string_view{};
        if (name.empty()) {
            fail(fmt::format("no variable name specified on line {} of '{}'\n", line_, *file_));
            return;
        }
        if (trimmed(values).empty()) {
            fail(fmt::format("no value specified on line {} of '{}'\n", line_, *file_));
            return;
        }
        if (in_var_) {
            fail(fmt::format("nested var statements not allowed, line {} of '{}'\n", line_, *file_));
            return;
        }
        const char* value = std::getenv(name.c_str());
        if (!value) {
            fail(fmt::format("environment variable {} not set at line {} of '{}'\n", name, line_, *file_));
            // With the variable unset there is nothing to compare, so the block is skipped for var
            // and varnot alike. in_var_ is still set so that the !endvar finds its match.
            in_var_ = skip_var_ = true;
            return;
        }
        in_var_ = true;
        bool found = false;
        size_t position = 0;
        for (std::string_view word = next_word(values, position); !word.empty(); word = next_word(values, position))
            if (word == value) found = true;
        // With V set to 'b', '!var V a b' reads its block and '!varnot V a b' skips it.
        skip_var_ = wanted ? !found : found;
    }

    ReadResult include(std::string_view file, Counts& counts) {
        if (file.empty()) {
            fail(fmt::format("missing include filename on line {} of '{}'\n", line_, *file_));
            return ReadResult::ok;
        }
        if (depth_ > max_include_depth) {
            fail(fmt::format("max include depth of {} exceeded in file '{}' line {}\n", max_include_depth, *file_,
                             line_));
            return ReadResult::ok;
        }
        // A relative name is joined to the leading part of this file's own name, so it does not
        // depend on the working directory alone; an absolute one is used as it stands.
        std::string joined =
            file.front() == '/' ? std::string(file) : name_.substr(0, after_last_slash(name_)) + std::string(file);
        // The included file adds to the caller's counts itself, so nothing goes into local_ here.
        ReadResult result = readunits(calc_, joined, counts, depth_ + 1);
        if (result == ReadResult::memory) return result;
        if (result == ReadResult::cannot_open)
            fail(fmt::format("cannot open included file '{}' at line {} of file '{}\n", joined, line_, *file_));
        // An error in an included file marks this one too, and so on outwards, but reading
        // continues after the !include line.
        if (result == ReadResult::had_errors) error_ = true;
        return ReadResult::ok;
    }

    Calculator& calc_;
    Diagnostics& d_;
    // Refers to the caller's string, which must outlive the reader. For an include that is joined,
    // alive until readunits returns.
    const std::string& name_;
    int depth_;
    // Set by run before the first line is handled. Definition sites keep this pointer, so it
    // refers to the string the database remembers and not to name_.
    const std::string* file_ = nullptr;
    int line_ = 0;
    Counts local_;
    bool error_ = false;
    bool in_var_ = false, skip_var_ = false;
    bool in_locale_ = false, skip_locale_ = false;
    bool in_utf8_ = false;
};

}  // namespace

ReadResult readunits(Calculator& calc, const std::string& file, Counts& counts, int depth) {
    std::unique_ptr<std::FILE, FileCloser> stream(std::fopen(file.c_str(), "r"));
    if (!stream) return ReadResult::cannot_open;
    struct stat status;
    // fopen can succeed on a directory in read mode, so the type is checked here and errno set as
    // for a failed open.
    if (::fstat(::fileno(stream.get()), &status) == 0 && S_ISDIR(status.st_mode)) {
        errno = EISDIR;
        return ReadResult::cannot_open;
    }
    return FileReader(calc, file, depth).run(stream.get(), counts);
}

}  // namespace units
