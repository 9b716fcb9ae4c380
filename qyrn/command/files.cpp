// CD, MD, RD, REN and DEL.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <fmt/format.h>

#include "qyrn/command/commands.h"
#include "qyrn/command/support.h"
#include "qyrn/core/arguments.h"
#include "qyrn/core/expansion.h"
#include "qyrn/core/messages.h"

namespace qyrn {
namespace {

// Asking, the answer "all" once given, and the question for one entry.
struct Confirmation {
    bool asking = false;
    int state = choice::all;  // 0: ask; all: act without asking

    bool approve(Interpreter& interpreter, const std::string& question) {
        if (state == choice::all) return true;
        if (!asking) return false;
        int answer = ask_choice(interpreter, choice::default_no | choice::offer_all | choice::ask_again, question);
        if (answer == choice::all) state = choice::all;
        return answer == choice::yes || answer == choice::all;
    }
};

bool delete_file(Interpreter& interpreter, const FileListEntry& entry, Confirmation& confirmation) {
    if (!confirmation.approve(interpreter, fmt::format(text::confirm_delete, entry.path))) return true;
    if (::unlink(entry.path.c_str()) == 0) return true;
    report(interpreter, Error::delete_file, entry.path, with_reason);
    return false;
}

bool remove_directory(Interpreter& interpreter, const FileListEntry& entry, Confirmation& confirmation) {
    if (!confirmation.approve(interpreter, fmt::format(text::confirm_remove, entry.path))) return true;
    if (::rmdir(entry.path.c_str()) == 0) return true;
    report(interpreter, Error::delete_directory, entry.path, with_reason);
    return false;
}

}  // namespace

int command_cd(Interpreter& interpreter, std::string& line) {
    std::string_view text = line;
    size_t name = after_name(text, {"CHDIR", "CD"});
    if (name < text.size() && !is_separator(text[name])) {
        report(interpreter, Error::invalid_command_line, "CD");
        return -1;
    }
    Words words(interpreter, text, name);
    auto word = words.next();
    if (!word) {
        interpreter.print(interpreter.cwd() + "\n");
        return 0;
    }
    if (*word == "/?") {
        show_help(interpreter, Help::cd);
        return -1;
    }
    size_t from = words.word_start();
    if (is_switch(*word, "/d")) {
        if (!words.more()) return 0;
        words.next();
        from = words.word_start();
    }
    std::string path = expand_text(interpreter, text.substr(from));
    path.erase(0, path.find_first_not_of(" \t"));
    path = trim_right(path);
    if (!interpreter.change_directory(path)) {
        report(interpreter, Error::find_folder, path);
        return -1;
    }
    return 0;
}

int command_md(Interpreter& interpreter, std::string& line) {
    Words words(interpreter, line);
    words.next();
    while (auto word = words.next()) {
        if (*word == "/?") {
            show_help(interpreter, Help::md);
            return 0;
        }
        if (!make_directory(interpreter, *word)) return -1;
    }
    return 0;
}

int command_rd(Interpreter& interpreter, std::string& line) {
    Words words(interpreter, line, after_name(line, {"RMDIR", "RD"}));
    bool recursive = false;
    Confirmation confirmation{.asking = true, .state = 0};
    std::vector<std::string> names;
    while (auto word = words.next()) {
        if (*word == "/?") {
            show_help(interpreter, Help::rd);
            return 0;
        }
        if (is_switch(*word, "/S"))
            recursive = true;
        else if (is_switch(*word, "/Q"))
            confirmation = {.asking = false, .state = choice::all};
        else
            names.push_back(std::move(*word));
    }
    if (names.empty()) {
        report(interpreter, Error::expected_more, "RD/RMDIR");
        return -1;
    }
    if (!recursive && names.size() == 1) {
        FileListEntry entry{.path = names[0]};
        return remove_directory(interpreter, entry, confirmation) ? 0 : -1;
    }
    auto found = find_each(interpreter, names, search::no_dots | (recursive ? search::recursive : 0));
    if (!found) return -1;
    std::vector<FileListEntry> directories, files;
    for (FileListEntry& entry : *found) (is_directory_entry(entry) ? directories : files).push_back(std::move(entry));
    bool ok = true;
    for (const FileListEntry& entry : files) {
        if (!recursive) {
            errno = ENOTDIR;
            report(interpreter, Error::delete_directory, entry.path, with_reason);
            ok = false;
            continue;
        }
        ok &= delete_file(interpreter, entry, confirmation);
    }
    for (const FileListEntry& entry : directories) ok &= remove_directory(interpreter, entry, confirmation);
    return ok ? 0 : -1;
}

int command_ren(Interpreter& interpreter, std::string& line) {
    Words words(interpreter, line, after_name(line, {"RENAME", "REN"}));
    auto source = words.next();
    auto name = words.next();
    if (!source || !name) {
        report(interpreter, Error::expected_more, "REN / RENAME");
        return -1;
    }
    if (name->find_first_of("/\\") != std::string::npos) {
        report(interpreter, Error::relative_rename, *name);
        return -1;
    }
    size_t separator = source->find_last_of("/\\");
    std::string target = separator == std::string::npos ? *name : source->substr(0, separator + 1) + *name;
    int done = ::renameat2(AT_FDCWD, source->c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
    if (done != 0 && errno == EINVAL) {
        // The file system cannot refuse to replace by itself.
        struct stat info;
        if (::lstat(target.c_str(), &info) == 0)
            errno = EEXIST;
        else
            done = ::rename(source->c_str(), target.c_str());
    }
    if (done != 0) {
        report(interpreter, Error::rename_failed, *source, with_reason);
        return -1;
    }
    return 0;
}

int command_del(Interpreter& interpreter, std::string& line) {
    Words words(interpreter, line, after_name(line, {"ERASE", "DEL"}));
    bool prompt = false, force = false, recursive = false, quiet = false;
    std::optional<std::string> letters;
    std::vector<std::string> names;
    while (auto word = words.next()) {
        if (*word == "/?") {
            show_help(interpreter, Help::del);
            return -1;
        }
        if (is_switch(*word, "/P"))
            prompt = true;
        else if (is_switch(*word, "/F"))
            force = true;
        else if (is_switch(*word, "/S"))
            recursive = true;
        else if (is_switch(*word, "/Q"))
            quiet = true;
        else if (auto attributes = attribute_switch(*word))
            letters = *attributes;
        else
            names.push_back(std::move(*word));
    }
    if (names.empty()) {
        report(interpreter, Error::expected_more, "DEL/ERASE");
        return -1;
    }
    auto found = find_each(interpreter, names, search::no_dots | (recursive ? search::recursive : 0));
    if (!found) return -1;
    bool wildcard = false;
    for (const std::string& name : names) wildcard |= name.find_first_of("*?") != std::string::npos;
    Confirmation confirmation;
    if ((wildcard && !quiet) || prompt) confirmation = {.asking = true, .state = 0};
    unsigned filter = attribute::not_directory;
    if (letters) {
        filter = read_attribute_letters(*letters);
        if (filter == 0) {
            if (!force) filter |= attribute::read_only | (attribute::read_only << 1);
            if (!recursive) filter |= attribute::not_directory;
        }
    }
    auto [kept, dropped] = split_file_list(filter, std::move(*found));
    bool ok = true;
    std::vector<FileListEntry> directories;
    for (FileListEntry& entry : kept) {
        if (is_directory_entry(entry))
            directories.push_back(std::move(entry));
        else
            ok &= delete_file(interpreter, entry, confirmation);
    }
    for (const FileListEntry& entry : directories) ok &= remove_directory(interpreter, entry, confirmation);
    return ok ? 0 : -1;
}

}  // namespace qyrn
