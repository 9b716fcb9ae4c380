#include "qyrn/command/support.h"

#include <sys/stat.h>

#include <cstdio>

#include "qyrn/core/interpreter.h"
#include "qyrn/core/messages.h"
#include "qyrn/libQyrn/scanners.h"

namespace qyrn {

int ask_choice(Interpreter& interpreter, int flags, const std::string& question) {
    using namespace choice;
    if (!(flags & offer_all) && (flags & default_all)) return invalid;
    while (true) {
        std::string prompt = question;
        if (flags & offer_all) {
            prompt += (flags & default_yes)   ? " (Yes/no/all) "
                      : (flags & default_no)  ? " (yes/No/all) "
                      : (flags & default_all) ? " (yes/no/All) "
                                              : " (yes/no/all) ";
        } else {
            prompt += (flags & default_yes) ? " (Yes/no) " : (flags & default_no) ? " (yes/No) " : " (yes/no) ";
        }
        interpreter.flush();
        (void)std::fputs(prompt.c_str(), stderr);
        (void)std::fflush(stderr);
        auto line = read_input_line(interpreter);
        std::string answer = line ? *line : "";
        if (size_t lf = answer.find('\n'); lf != std::string::npos) answer.resize(lf);
        if (equals_ignore_case(answer, "YES") || equals_ignore_case(answer, "Y")) return yes;
        if (equals_ignore_case(answer, "NO") || equals_ignore_case(answer, "N")) return no;
        if ((flags & offer_all) && (equals_ignore_case(answer, "ALL") || equals_ignore_case(answer, "A"))) return all;
        if ((flags & (default_yes | default_no | default_all)) && answer.empty()) {
            return (flags & default_yes) ? yes : (flags & default_no) ? no : all;
        }
        // At the end of input no answer will come: take the default, or none.
        if (!line || !(flags & ask_again)) return invalid;
        (void)std::fputs(text::bad_choice, stderr);
    }
}

size_t after_name(std::string_view line, std::initializer_list<std::string_view> names) {
    size_t best = 0;
    for (std::string_view name : names)
        if (name.size() > best && starts_with_ignore_case(line, name)) best = name.size();
    return best;
}

}  // namespace qyrn

namespace qyrn {

bool make_directory(Interpreter& interpreter, const std::string& path) {
    auto is_directory = [](const std::string& p) {
        struct stat info;
        return ::stat(p.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    };
    for (size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        std::string prefix = path.substr(0, slash);
        if (prefix.empty() || is_directory(prefix)) continue;
        if (::mkdir(prefix.c_str(), 0777) == 0) continue;
        int reason = errno;
        // Another process may have made it in the meantime; otherwise the reason is mkdir's own.
        if (is_directory(prefix)) continue;
        errno = reason;
        report(interpreter, Error::create_directory, prefix, with_reason);
        return false;
    }
    if (is_directory(path)) return true;
    if (::mkdir(path.c_str(), 0777) != 0) {
        report(interpreter, Error::create_folder, path, with_reason);
        return false;
    }
    return true;
}

std::string link_itself(const std::string& name) {
    auto is_link = [](const std::string& path) {
        struct stat own;
        return ::lstat(path.c_str(), &own) == 0 && S_ISLNK(own.st_mode);
    };
    size_t end = name.find_last_not_of("/\\");
    if (end == std::string::npos || end + 1 == name.size()) return name;
    std::string bare = name.substr(0, end + 1);
    return is_link(bare) ? bare : name;
}

std::optional<std::vector<FileListEntry>> find_each(Interpreter& interpreter, const std::vector<std::string>& names,
                                                    unsigned flags, bool describe_links) {
    std::vector<FileListEntry> all;
    for (const std::string& name : names) {
        std::vector<FileListEntry> found = find_matching_files(describe_links ? link_itself(name) : name, flags);
        if (found.empty()) {
            report(interpreter, Error::no_match, name);
            return std::nullopt;
        }
        for (FileListEntry& entry : found) {
            if (describe_links) {
                struct stat own;
                if (::lstat(entry.path.c_str(), &own) == 0 && S_ISLNK(own.st_mode)) {
                    entry.info = own;
                    entry.has_info = true;
                }
            }
            all.push_back(std::move(entry));
        }
    }
    return all;
}

bool is_directory_entry(const FileListEntry& entry) {
    return S_ISDIR(entry.info.st_mode);
}

}  // namespace qyrn
