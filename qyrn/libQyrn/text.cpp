#include "qyrn/libQyrn/text.h"

#include <cctype>

#include <fmt/format.h>

namespace qyrn {

size_t fixed_prefix_length(std::string_view path) {
    size_t wildcard = path.find_first_of("*?");
    std::string_view before = path.substr(0, wildcard);
    size_t last = before.find_last_of("/\\");
    return last == std::string_view::npos ? 0 : last;
}

std::string_view file_name_part(std::string_view path) {
    size_t last = path.find_last_of("/\\");
    return last == std::string_view::npos ? path : path.substr(last + 1);
}

std::string join_path(std::string_view directory, std::string_view name) {
    if (directory.empty() || directory == ".") return std::string(name);
    std::string out(directory);
    if (!is_path_separator(out.back())) out += '/';
    out += name;
    return out;
}

WildcardSplit split_wildcard_path(std::string_view path) {
    size_t wildcard = path.find_first_of("*?");
    if (wildcard == std::string_view::npos) return {std::string(path), {}};
    size_t last = path.substr(0, wildcard).find_last_of("/\\");
    if (last == std::string_view::npos) return {{}, std::string(path)};
    // A leading '/' alone, and a drive prefix, stay whole.
    size_t keep = last == 0 ? 1 : (last == 2 && path[1] == ':') ? 3 : last;
    return {std::string(path.substr(0, keep)), std::string(path.substr(last + 1))};
}

std::string size_text(std::uint64_t bytes) {
    if (bytes == 0) return {};
    static const char* const units[] = {"o", "ko", "mo", "go", "to"};
    std::uint64_t value = bytes, rest = 0;
    int divisions = 0;
    while (value > 999) {
        rest = value % 1000;
        value /= 1000;
        ++divisions;
    }
    const char* unit = units[divisions < 5 ? divisions : 4];
    if (value > 99) return fmt::format(" {} {}", value, unit);
    if (value > 9) return fmt::format("  {} {}", value, unit);
    return fmt::format("{},{:02} {}", value, rest / 10, unit);
}

namespace {

bool same(char a, char b, bool ignore_case) {
    if (!ignore_case) return a == b;
    return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
}

bool ends_with(std::string_view name, std::string_view tail, bool ignore_case) {
    if (name.size() < tail.size()) return false;
    name = name.substr(name.size() - tail.size());
    for (size_t i = 0; i < tail.size(); ++i)
        if (!same(name[i], tail[i], ignore_case)) return false;
    return true;
}

bool match_from(std::string_view p, std::string_view n, bool ignore_case) {
    size_t i = 0, j = 0;
    while (true) {
        if (i == p.size()) return j == n.size();
        if (j == n.size()) return false;
        if (p[i] == '*') break;
        if (p[i] != '?' && !same(p[i], n[j], ignore_case)) return false;
        ++i;
        ++j;
    }
    while (i < p.size() && (p[i] == '*' || p[i] == '?')) ++i;
    if (i == p.size()) return true;
    size_t run_end = p.find_first_of("*?", i);
    std::string_view rest = n.substr(j);
    if (run_end == std::string_view::npos) return ends_with(rest, p.substr(i), ignore_case);
    std::string_view run = p.substr(i, run_end - i);
    for (size_t at = 0; at + run.size() <= rest.size(); ++at) {
        bool found = true;
        for (size_t k = 0; k < run.size() && found; ++k) found = same(rest[at + k], run[k], ignore_case);
        if (found && match_from(p.substr(run_end), rest.substr(at + run.size()), ignore_case)) return true;
    }
    return false;
}

}  // namespace

bool match_wildcard(std::string_view pattern, std::string_view name, bool ignore_case) {
    return match_from(pattern, name, ignore_case);
}

}  // namespace qyrn
