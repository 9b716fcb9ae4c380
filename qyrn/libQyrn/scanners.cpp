#include "qyrn/libQyrn/scanners.h"

#include <cctype>

namespace qyrn {
namespace {

// The sets searched for are a few characters long: a plain loop beats a call per character.
inline bool in_set(char c, std::string_view set) {
    for (char s : set)
        if (s == c) return true;
    return false;
}

inline int fold(unsigned char c) {
    return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c;
}

}  // namespace

size_t skip_delimiters(std::string_view text, size_t from) {
    size_t i = text.find_first_not_of(" \t\n,;", from);
    if (i == npos) return text.size();
    if (text[i] == '^') ++i;
    return i;
}

size_t skip_command_blanks(std::string_view text, size_t from) {
    size_t i = text.find_first_not_of(" \t\n,;@", from);
    return i == npos ? text.size() : i;
}

void remove_escapes(std::string& text) {
    size_t out = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '^') {
            ++i;
            if (i >= text.size()) break;
            if (text[i] == '\n') {
                ++i;
                if (i >= text.size()) break;
            }
        }
        text[out++] = text[i];
    }
    text.resize(out);
}

size_t find_first_of(std::string_view text, std::string_view set, size_t from) {
    for (size_t i = from; i < text.size(); ++i) {
        if (in_set(text[i], set)) return i;
        if (text[i] == '^') ++i;
    }
    return npos;
}

size_t find_last_of(std::string_view text, std::string_view set) {
    size_t last = npos;
    for (size_t i = 0; i < text.size(); ++i) {
        if (in_set(text[i], set)) last = i;
        if (text[i] == '^') ++i;
    }
    return last;
}

size_t find_first_of_unquoted(std::string_view text, std::string_view set, size_t from) {
    bool quoted = false;
    for (size_t i = from; i < text.size(); ++i) {
        char c = text[i];
        if (!quoted && in_set(c, set)) return i;
        if (c == '^') {
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        }
    }
    return npos;
}

bool equals_ignore_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (fold(static_cast<unsigned char>(a[i])) != fold(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

bool starts_with_ignore_case(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && equals_ignore_case(text.substr(0, prefix.size()), prefix);
}

int compare_ignore_case(std::string_view a, std::string_view b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        int x = fold(static_cast<unsigned char>(a[i]));
        int y = fold(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string trim_right(std::string_view text) {
    size_t end = text.find_last_not_of(" \t");
    return std::string(end == npos ? std::string_view() : text.substr(0, end + 1));
}

}  // namespace qyrn
