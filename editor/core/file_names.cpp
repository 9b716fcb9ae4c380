/*
 * Works on names as text, asking the file system only where a specification is resolved.
 * resolve_file_spec turns a specification into a real directory and a name, so different spellings
 * of one directory compare equal. expand_equivchar cuts both the specification and the current
 * file's name with split_name_parts and joins the chosen parts. make_suffixed_name derives a
 * sibling name and has its own rule for where the extension starts.
 */
#include "editor/core/file_names.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <optional>

#include "editor/core/return_codes.h"

namespace pux {

namespace {

// "a//b" becomes "a/b", while "//a//b" becomes "//a/b".
std::string collapse_slashes(std::string text) {
    std::string out;
    out.reserve(text.size());
    size_t leading = text.find_first_not_of('/');
    if (leading == std::string::npos) leading = text.size();
    out.append(text, 0, leading);  // a run at the very start stays as it is
    for (size_t i = leading; i < text.size(); ++i) {
        if (text[i] == '/' && !out.empty() && out.back() == '/') continue;
        out += text[i];
    }
    return out;
}

bool exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

bool is_directory(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Gives an empty string when realpath fails, which the caller turns into not_found. realpath
// allocates the result, so it is released with free. The root already ends in '/' and gets no
// second one.
std::string real_directory(const std::string& directory) {
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(directory.c_str(), nullptr), &std::free);
    if (!real) return {};
    std::string result = real.get();
    if (result.back() != '/') result += '/';
    return result;
}

}  // namespace

platform::Expected<ResolvedName, int> resolve_file_spec(std::string_view spec, NameOrigin origin) {
    std::string text(spec);
    if (origin == NameOrigin::typed && !exists(text)) {
        for (char& c : text)
            if (c == '\\') c = '/';
    }
    text = collapse_slashes(text);
    if (text.empty()) text = ".";
    if (is_directory(text)) {
        std::string directory = real_directory(text);
        if (directory.empty()) return platform::unexpected(rc::not_found);
        return ResolvedName{directory, ""};
    }
    // Only the directory has to exist, so "docs/new.txt" resolves before new.txt is created. The
    // name is not passed through realpath, so a link keeps its own name.
    size_t slash = text.rfind('/');
    std::string directory = slash == std::string::npos ? "." : text.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? text : text.substr(slash + 1);
    std::string resolved = real_directory(directory);
    if (resolved.empty()) return platform::unexpected(rc::not_found);
    return ResolvedName{resolved, name};
}

namespace {

// A specification cut into its directory (before the last '/', without it), its name and its
// extension (after the name's last '.'; leading dots belong to the name, so .profile has none).
struct NameParts {
    // Absent and empty differ: "/x" has an empty directory, the root, while "x" has none.
    std::optional<std::string> directory;
    std::string name;
    std::optional<std::string> extension;
};

NameParts split_name_parts(std::string_view text) {
    NameParts parts;
    size_t slash = text.rfind('/');
    if (slash != std::string_view::npos) {
        parts.directory = std::string(text.substr(0, slash));
        text.remove_prefix(slash + 1);
    }
    // The last dot must lie beyond the leading ones: "a.tar.gz" gives "a.tar" and "gz", and a name
    // of dots alone has no extension.
    size_t leading = text.find_first_not_of('.');
    size_t dot = leading == std::string_view::npos ? std::string_view::npos : text.rfind('.');
    if (dot != std::string_view::npos && dot > leading) {
        parts.extension = std::string(text.substr(dot + 1));
        text = text.substr(0, dot);
    }
    parts.name = text;
    return parts;
}

}  // namespace

std::string expand_equivchar(std::string_view spec, char equivchar, std::string_view current_full_name) {
    if (current_full_name.empty() || spec.find(equivchar) == std::string_view::npos) return std::string(spec);
    std::string text;
    for (char c : spec) {
        if (c == '\\') c = '/';
        if (c == equivchar && !text.empty() && text.back() == equivchar) continue;
        text += c;
    }
    const std::string lone(1, equivchar);
    NameParts given = split_name_parts(text);
    bool stands_for_current = given.directory == lone || given.name == lone || given.extension == lone;
    // The untouched specification goes back, not the copy with slashes changed and runs folded, so
    // a name containing '\' can still be looked up as typed.
    if (!stands_for_current) return std::string(spec);

    NameParts current = split_name_parts(current_full_name);
    // With '=' and the current file /src/prog.c, "=.h" has no directory and takes /src, takes the
    // name prog and keeps its own h, giving /src/prog.h.
    std::string result =
        given.directory && *given.directory != lone ? *given.directory : current.directory.value_or("");
    result += '/';
    result += given.name.empty() || given.name == lone ? current.name : given.name;
    if (given.extension && *given.extension != lone)
        result += '.' + *given.extension;
    else if (current.extension)
        result += '.' + *current.extension;
    return result;
}

// Cuts at the first dot after the leading ones, unlike split_name_parts, so "a.tar.gz" with ".bak"
// gives "a.bak". The directory is joined as it stands and must already end in '/'.
std::string make_suffixed_name(std::string_view directory, std::string_view name, std::string_view suffix) {
    size_t leading = name.find_first_not_of('.');
    size_t dot = leading == std::string_view::npos ? std::string_view::npos : name.find('.', leading);
    std::string derived(name.substr(0, dot));
    derived += suffix;
    if (derived == name) {
        derived = name;
        derived += suffix;
    }
    return std::string(directory) + derived;
}

}  // namespace pux
