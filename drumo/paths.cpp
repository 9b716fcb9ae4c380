#include "drumo/paths.h"

#include <ctime>
#include <cwchar>
#include <vector>

namespace drumo {

std::string normalize_path(std::string_view path) {
    bool absolute = !path.empty() && path.front() == '/';
    std::vector<std::string_view> parts;
    size_t ups = 0;  // leading ".." of a relative path
    size_t pos = 0;
    while (pos <= path.size()) {
        size_t end = path.find('/', pos);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(pos, end - pos);
        pos = end + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
            else if (!absolute)
                ++ups;
            continue;
        }
        parts.push_back(part);
    }
    std::string out = absolute ? "/" : "";
    for (size_t i = 0; i < ups; ++i) out += i + 1 < ups || !parts.empty() ? "../" : "..";
    for (size_t i = 0; i < parts.size(); ++i) {
        out += parts[i];
        if (i + 1 < parts.size()) out += '/';
    }
    return out.empty() ? "." : out;
}

std::string join_path(std::string_view dir, std::string_view name) {
    std::string out(dir);
    if (!out.empty() && out.back() != '/') out += '/';
    out += name;
    return out;
}

std::string_view last_component(std::string_view path) {
    size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string parent_path(std::string_view path) {
    size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return "";
    if (slash == 0) return "/";
    return std::string(path.substr(0, slash));
}

bool path_within(std::string_view path, std::string_view base) {
    if (base == "/") return !path.empty() && path.front() == '/';
    if (path.substr(0, base.size()) != base) return false;
    return path.size() == base.size() || path[base.size()] == '/';
}

std::string_view extension_of(std::string_view name) {
    size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
}

std::string apply_rename_pattern(std::string_view old_name, std::string_view pattern) {
    std::string out;
    for (char c : pattern) {
        if (c == '*')
            out += old_name;
        else
            out += c;
    }
    return out;
}

namespace {

// One character of text: its byte length and its display columns (unprintable: one column, '#').
struct Glyph {
    size_t bytes;
    int columns;
};

Glyph next_glyph(std::string_view text, size_t pos) {
    unsigned char c = text[pos];
    if (c < 0x80) return {1, 1};
    std::mbstate_t state{};
    wchar_t wc;
    size_t n = std::mbrtowc(&wc, text.data() + pos, text.size() - pos, &state);
    if (n == 0 || n > text.size() - pos) return {1, 1};
    int w = ::wcwidth(wc);
    return {n, w < 0 ? 1 : w};
}

}  // namespace

size_t display_width(std::string_view text) {
    size_t width = 0;
    for (size_t pos = 0; pos < text.size();) {
        Glyph g = next_glyph(text, pos);
        width += g.columns;
        pos += g.bytes;
    }
    return width;
}

std::string clip(std::string_view text, size_t width) {
    size_t used = 0, pos = 0;
    while (pos < text.size()) {
        Glyph g = next_glyph(text, pos);
        if (used + g.columns > width) break;
        used += g.columns;
        pos += g.bytes;
    }
    return std::string(text.substr(0, pos));
}

std::string pad_to(std::string_view text, size_t width) {
    std::string out = clip(text, width);
    out.append(width - display_width(out), ' ');
    return out;
}

std::string cut_right(std::string_view text, size_t width) {
    if (display_width(text) <= width) return std::string(text);
    if (width < 3) return clip("...", width);
    return clip(text, width - 3) + "...";
}

namespace {

// The longest tail of text that fits in width columns.
std::string_view tail_within(std::string_view text, size_t width) {
    size_t start = text.size();
    while (start > 0 && display_width(text.substr(start - 1)) <= width) --start;
    // Do not begin inside a multi-byte character.
    while (start < text.size() && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) ++start;
    return text.substr(start);
}

}  // namespace

std::string cut_left(std::string_view text, size_t width) {
    if (display_width(text) <= width) return std::string(text);
    if (width < 3) return clip("...", width);
    return "..." + std::string(tail_within(text, width - 3));
}

std::string shorten_path(std::string_view path, size_t width) {
    if (display_width(path) <= width) return std::string(path);
    if (width <= 4) return clip("/...", width);
    std::string_view tail = tail_within(path, width - 4);
    size_t slash = tail.find('/');
    if (slash == std::string_view::npos) return "/..." + clip(tail, width - 4);
    return "/..." + std::string(tail.substr(slash));
}

std::string format_file_time(int64_t time, int64_t now) {
    std::time_t t = static_cast<std::time_t>(time);
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return std::string(12, '?');
    char text[32];
    bool recent = time <= now && now - time <= 365LL * 86400;
    // A month name too long for the buffer leaves it undefined: then the field is blank.
    size_t length = std::strftime(text, sizeof text, recent ? "%b %e %H:%M" : "%b %e  %Y", &tm);
    std::string out(text, length);
    out.resize(12, ' ');
    return out;
}

bool has_dot_dot(std::string_view path) {
    size_t pos = 0;
    while (pos <= path.size()) {
        size_t end = path.find('/', pos);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(pos, end - pos) == "..") return true;
        pos = end + 1;
    }
    return false;
}

}  // namespace drumo
