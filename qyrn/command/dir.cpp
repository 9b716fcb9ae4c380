// DIR: lists the files that match a pattern, long or bare, recursively with /S, filtered with /A.
#include <ctime>
#include <mutex>

#include <fmt/format.h>

#include "qyrn/command/commands.h"
#include "qyrn/core/arguments.h"
#include "qyrn/core/messages.h"
#include "qyrn/libQyrn/file_search.h"
#include "qyrn/libQyrn/text.h"

namespace qyrn {

int command_dir(Interpreter& interpreter, std::string& line) {
    Words words(interpreter, line, 3);
    std::optional<std::string> pattern;
    unsigned filter = 0, flags = search::dir_contents;
    bool bare = false, filtered = false;
    while (auto word = words.next()) {
        if (*word == "/?") {
            show_help(interpreter, Help::dir);
            return 0;
        }
        if (is_switch(*word, "/b")) {
            bare = true;
            flags |= search::no_dots;
            if (!filtered) flags |= search::no_stat;
        } else if (is_switch(*word, "/s")) {
            flags |= search::recursive;
        } else if (auto letters = attribute_switch(*word)) {
            filter = read_attribute_letters(*letters);
            filtered = true;
            flags &= ~search::no_stat;
        } else if (pattern) {
            report(interpreter, Error::unexpected, *word);
            return -1;
        } else {
            pattern = std::move(*word);
        }
    }
    if (!pattern) pattern = "*";
    size_t files = 0, folders = 0;
    if (!bare) interpreter.print(std::string(text::dir_header) + "\n");
    interpreter.flush();
    // The listing is written by the search's worker; the counts are read once it has ended.
    std::string out;
    size_t found = for_each_match_file(*pattern, flags, [&](const FileListEntry& entry) {
        if (!test_attributes(filter, entry)) return;
        if (bare) {
            out += entry.path;
            out += '\n';
        } else {
            std::tm when{};
            ::localtime_r(&entry.info.st_mtime, &when);
            bool directory = test_attributes(attribute::directory, entry);
            std::string size = directory
                                   ? "<REP>\t"
                                   : "       " + size_text(static_cast<std::uint64_t>(entry.info.st_size)).substr(0, 7);
            out += fmt::format("{:02}/{:02}/{:02} {:02}:{:02} {}\t{}\t{}\n", when.tm_mday, when.tm_mon + 1,
                               when.tm_year + 1900, when.tm_hour, when.tm_min, size, directory ? "D      " : "       ",
                               entry.path);
            ++(directory ? folders : files);
        }
        if (out.size() >= 65536) {
            interpreter.print(out);
            out.clear();
        }
    });
    interpreter.print(out);
    if (found == 0) {
        if (bare) return 0;
        interpreter.print(std::string(text::no_files) + "\n");
    }
    if (!bare) interpreter.print(fmt::format("\t\t\t\t\t\t{} Files\n\t\t\t\t\t\t{} Folders\n", files, folders));
    return 0;
}

}  // namespace qyrn
