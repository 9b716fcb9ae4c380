/*
 * Works out which directories to search for a macro and hands them to the lookup that takes a
 * directory list.
 */
#include "editor/core/macro_files.h"

#include <cstdlib>

#include "editor/core/editor.h"
#include "editor/core/start_up.h"

namespace pux {

std::vector<std::string> split_macro_path(std::string_view text) {
    std::vector<std::string> directories;
    size_t start = 0;
    // A start equal to the size is allowed and gives an empty last entry: "a;;b:" yields "a" and
    // "b".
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
    // A variable that is set but empty counts as unset, so the home directory and "." are used.
    if (const char* variable = std::getenv("PUX_MACRO_PATH"); variable && *variable) return split_macro_path(variable);
    return split_macro_path(home_directory() + ";.");
}

MacroLookup find_macro_file(const Editor& editor, std::string_view name, std::string_view extension) {
    return find_macro_file(name, macro_directories(editor), extension);
}

}  // namespace pux
