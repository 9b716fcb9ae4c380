#include "editor/core/file_names.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <memory>

namespace pux {

namespace {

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

std::string real_directory(const std::string& directory) {
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(directory.c_str(), nullptr), &std::free);
    if (!real) return {};
    std::string result = real.get();
    if (result.back() != '/') result += '/';
    return result;
}

}  // namespace

platform::Expected<ResolvedName, int> resolve_file_spec(std::string_view spec) {
    std::string text(spec);
    if (!exists(text)) {
        for (char& c : text)
            if (c == '\\') c = '/';
    }
    text = collapse_slashes(text);
    if (text.empty()) text = ".";
    if (is_directory(text)) {
        std::string directory = real_directory(text);
        if (directory.empty()) return platform::unexpected(10);
        return ResolvedName{directory, ""};
    }
    size_t slash = text.rfind('/');
    std::string directory = slash == std::string::npos ? "." : text.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? text : text.substr(slash + 1);
    std::string resolved = real_directory(directory);
    if (resolved.empty()) return platform::unexpected(10);
    return ResolvedName{resolved, name};
}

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
