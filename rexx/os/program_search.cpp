/*
 * Looks for a program by building candidate paths out of directories, spellings and suffixes, and
 * gives back the first that is a readable regular file. The environment is read into a
 * SearchPlaces first; the search itself works only from that value and the disk.
 */
#include "rexx/os/program_search.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "rexx/values/characters.h"

namespace orvane::os {

namespace {

// Empty pieces are dropped, so "a::b" gives a and b, and an empty text gives no parts.
std::vector<std::string> split(std::string_view text, std::string_view separators) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of(separators, start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) parts.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// What parts the words of a suffix list: ',', '.', ';' and white space.
constexpr std::string_view suffix_separators = ",.; \t\n\v\f\r";

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// A regular file that can be read; a directory is never a hit.
bool readable_file(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), R_OK) == 0;
}

// Tidies "." and ".." by text alone, without following symbolic links; if the current directory
// cannot be had, the path comes back as it was.
std::string absolute(const std::string& path) {
    std::error_code error;
    auto full = std::filesystem::absolute(path, error);
    return error ? path : full.lexically_normal().string();
}

bool ends_with_suffix(std::string_view path, std::string_view suffix) {
    // The size test comes first, because the index of the point would otherwise wrap below zero.
    if (path.size() <= suffix.size() || path[path.size() - suffix.size() - 1] != '.') return false;
    return equal_caseless(path.substr(path.size() - suffix.size()), suffix);
}

// One directory of the search (none: the name as it stands).
std::optional<std::string> try_place(const std::string& directory, std::string_view name,
                                     const std::vector<std::string>& suffixes, bool try_bare_name) {
    std::string path = directory.empty()          ? std::string(name)
                       : directory.ends_with('/') ? directory + std::string(name)
                                                  : directory + "/" + std::string(name);
    if (try_bare_name && readable_file(path)) return absolute(path);
    for (const auto& suffix : suffixes) {
        // A name that already ends in a known suffix gets no second one: a.rexx is not tried as
        // a.rexx.rexx. If the bare name was allowed, it has already failed above.
        if (ends_with_suffix(path, suffix)) {
            if (try_bare_name) return std::nullopt;
            return readable_file(path) ? std::optional(absolute(path)) : std::nullopt;
        }
    }
    for (const auto& suffix : suffixes) {
        std::string candidate = path;
        candidate.append(".").append(suffix);
        if (readable_file(candidate)) return absolute(candidate);
    }
    return std::nullopt;
}

}  // namespace

SearchPlaces search_places_from_environment() {
    return {.macro_directories = split(environment("ORVANE_MACROS"), ":;"),
            .path_directories = split(environment("PATH"), ":"),
            .extra_suffixes = split(environment("ORVANE_SUFFIXES"), suffix_separators)};
}

std::optional<std::string> find_program_file(std::string_view name, const SearchPlaces& places) {
    std::vector<std::string> suffixes = places.extra_suffixes;
    // The built-in suffixes go last, so a file with an extra suffix wins over a.rexx in the same
    // directory.
    for (const char* builtin : {"rexx", "rex", "cmd", "rx"}) suffixes.emplace_back(builtin);

    if (name.find('/') != std::string_view::npos) return try_place("", name, suffixes, true);

    // An unquoted routine name arrives upper-cased; files on this host are mostly lower case.
    std::vector<std::string> spellings{std::string(name)};
    if (lower_case(name) != name) spellings.push_back(lower_case(name));
    auto in = [&](const std::string& directory, bool bare) -> std::optional<std::string> {
        // Both spellings are tried with all suffixes in one directory before the next directory
        // gets its turn: FOO, FOO.rexx and so on, then foo, foo.rexx.
        for (const auto& spelling : spellings)
            if (auto found = try_place(directory, spelling, suffixes, bare)) return found;
        return std::nullopt;
    };
    for (const auto& directory : places.macro_directories)
        if (auto found = in(directory, true)) return found;
    if (auto found = in(".", true)) return found;
    // On PATH the name counts only with a suffix, so a command file called just "foo" is not taken
    // for a program.
    for (const auto& directory : places.path_directories)
        if (auto found = in(directory, false)) return found;
    return std::nullopt;
}

}  // namespace orvane::os
