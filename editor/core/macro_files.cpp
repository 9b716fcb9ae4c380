#include "editor/core/macro_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "editor/core/editor.h"
#include "editor/core/start_up.h"

namespace pux {

namespace {

bool is_readable_file(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode) && ::access(path.c_str(), R_OK) == 0;
}

bool exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

MacroLookup readable_or_not(std::string path) {
    if (!is_readable_file(path)) return {rc::cannot_edit, Message::invalid_or_protected_file, std::move(path)};
    return {rc::ok, Message::text_only, std::move(path)};
}

}  // namespace

std::vector<std::string> split_macro_path(std::string_view text) {
    std::vector<std::string> directories;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find_first_of(";:", start);
        std::string_view entry =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!entry.empty()) directories.push_back(normalise_separators(std::string(entry)));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return directories;
}

std::vector<std::string> macro_directories(const Editor& editor) {
    if (!editor.settings.macropath_directories.empty()) return editor.settings.macropath_directories;
    if (const char* variable = std::getenv("PUX_MACRO_PATH"); variable && *variable) return split_macro_path(variable);
    return split_macro_path(home_directory() + ";.");
}

MacroLookup find_macro_file(const Editor& editor, std::string_view name, std::string_view extension) {
    std::string file = normalise_separators(std::string(name));
    if (file.find('/') != std::string::npos) {
        if (!exists(file)) return {rc::not_found, Message::file_not_found, file};
        return readable_or_not(file);
    }
    if (!extension.empty() && !file.ends_with(extension)) file += extension;
    for (const std::string& directory : macro_directories(editor)) {
        std::string path = directory;
        if (!path.empty() && path.back() != '/') path += '/';
        path += file;
        if (exists(path)) return readable_or_not(std::move(path));
    }
    return {rc::not_found, Message::macro_not_found_in_path, file};
}

}  // namespace pux
