#include "qyrn/core/expansion.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <ctime>

#include <fmt/format.h>

#include "qyrn/core/interpreter.h"
#include "qyrn/core/messages.h"
#include "qyrn/libQyrn/dynamic_string.h"
#include "qyrn/libQyrn/scanners.h"

namespace qyrn {
namespace {

size_t find_unescaped(std::string_view text, char c, size_t from) {
    char set[2] = {c, '\0'};
    return find_first_of(text, std::string_view(set, 1), from);
}

std::string local_time_text(const char* format) {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    ::localtime_r(&now, &parts);
    char buffer[64];
    // A text too long for the buffer leaves it undefined: then it is empty.
    return {buffer, std::strftime(buffer, sizeof buffer, format, &parts)};
}

std::optional<std::string> special_value(Interpreter& interpreter, std::string_view name) {
    if (equals_ignore_case(name, "CD")) return interpreter.cwd();
    if (equals_ignore_case(name, "RANDOM")) return std::to_string(std::rand());
    if (equals_ignore_case(name, "DATE")) return local_time_text("%d/%m/%Y");
    if (equals_ignore_case(name, "TIME")) return local_time_text("%H:%M:%S,00");
    const std::string* value = interpreter.variables.find(name);
    if (!value) return std::nullopt;
    return *value;
}

// The modifiers d p n x z t a on a parameter's value.
std::string apply_modifiers(std::string_view value, std::string_view modifiers) {
    struct stat info;
    bool examined =
        modifiers.find_first_of("atz") != std::string_view::npos && ::stat(std::string(value).c_str(), &info) == 0;
    PathParts parts = break_path(value);
    std::string out;
    char previous = 0;
    for (char m : modifiers) {
        bool joined = (m == 'p' && previous == 'd') || (m == 'n' && previous == 'p') || (m == 'x' && previous == 'n');
        if (previous && !joined) out += '\t';
        switch (m) {
        case 'd': out += parts.drive; break;
        case 'p': out += parts.directory; break;
        case 'n': out += parts.name; break;
        case 'x': out += parts.extension; break;
        case 'z':
            if (examined) out += std::to_string(info.st_size);
            break;
        case 't':
            if (examined) {
                std::tm when{};
                ::localtime_r(&info.st_atime, &when);
                out += fmt::format("{:02}/{:02}/{:02} {:02}:{:02}", when.tm_mday, when.tm_mon + 1, when.tm_year + 1900,
                                   when.tm_hour, when.tm_min);
            }
            break;
        case 'a':
            if (examined) out += S_ISDIR(info.st_mode) ? "D      " : "       ";
            break;
        }
        previous = m;
    }
    return out;
}

bool is_modifier(char c) {
    return std::string_view("dnpxzta").find(c) != std::string_view::npos;
}

// The reference after a '%': its length and value, or none when it is no parameter reference.
std::optional<std::pair<size_t, std::string>> parameter_reference(Interpreter& interpreter, std::string_view text) {
    if (text.empty()) return std::nullopt;
    unsigned char c = static_cast<unsigned char>(text[0]);
    if (c == '\n' || c == ' ' || c == '\t') return std::nullopt;
    if (c < 0x21 || c > 0x7F) {
        report(interpreter, Error::invalid_special_character, std::string(1, static_cast<char>(c)));
        return std::nullopt;
    }
    size_t length = 1;
    std::string_view modifiers;
    const std::string* value = nullptr;
    if (c != '~') {
        value = interpreter.parameters.get(static_cast<char>(c));
        if (!value) return std::nullopt;
    } else {
        if (text.size() < 2) return std::nullopt;
        size_t n = 1;
        while (n < text.size() && n <= 16 && is_modifier(text[n])) ++n;
        const std::string* named = n < text.size() && n <= 16 ? interpreter.parameters.get(text[n]) : nullptr;
        if (named) {
            value = named;
            modifiers = text.substr(1, n - 1);
            length = n + 1;
        } else {
            size_t k = n;
            while (k > 1 && !interpreter.parameters.get(text[k - 1])) --k;
            if (k <= 1) return std::nullopt;
            value = interpreter.parameters.get(text[k - 1]);
            modifiers = text.substr(1, k - 2);
            length = k;
        }
    }
    std::string_view v = *value;
    if (!modifiers.empty() || c == '~') {
        if (!v.empty() && (v[0] == '"' || v[0] == '\'')) {
            size_t close = v.find_last_of(v[0]);
            v = close == 0 ? v.substr(1) : v.substr(1, close - 1);
        }
    }
    if (modifiers.empty()) return std::make_pair(length, std::string(v));
    return std::make_pair(length, apply_modifiers(v, modifiers));
}

}  // namespace

std::string substring(std::string_view value, long start, long length) {
    long size = static_cast<long>(value.size());
    long position = start >= 0 ? start : size + start;
    if (position < 0 || position > size) return std::string(value);
    if (length > 0) {
        if (length > size - position) return std::string(value);
        return std::string(value.substr(static_cast<size_t>(position), static_cast<size_t>(length)));
    }
    if (length < position - size) return std::string(value);
    return std::string(value.substr(static_cast<size_t>(position), static_cast<size_t>(size + length - position)));
}

std::optional<std::string> variable_value(Interpreter& interpreter, std::string_view reference) {
    size_t colon = reference.find(':');
    std::string_view name = reference.substr(0, colon);
    std::optional<std::string> value = special_value(interpreter, name);
    if (colon == npos) return value;
    std::string_view form = reference.substr(colon + 1);
    size_t equals = form.find('=');
    if (equals != npos) {
        if (!value) return std::nullopt;
        DynamicString text(*value);
        text.replace_all(form.substr(0, equals), form.substr(equals + 1));
        return text.take();
    }
    if (!form.empty() && form[0] == '~') {
        if (!value) return std::nullopt;
        std::string numbers(form.substr(1));
        char* end = nullptr;
        long start = std::strtol(numbers.c_str(), &end, 10);
        long length = 0;
        if (const char* comma = std::strchr(numbers.c_str(), ',')) length = std::strtol(comma + 1, nullptr, 10);
        return substring(*value, start, length);
    }
    if (!value) return std::string(form);
    return value;
}

std::string expand_variables(Interpreter& interpreter, std::string_view text, char d) {
    if (text.find(d) == npos) return std::string(text);
    std::string out;
    out.reserve(text.size());
    size_t position = 0;
    while (true) {
        size_t at = find_unescaped(text, d, position);
        if (at == npos) {
            out.append(text.substr(position));
            return out;
        }
        out.append(text.substr(position, at - position));
        if (at + 1 >= text.size()) return out;
        char c = text[at + 1];
        if (c == d) {
            out += d;
            position = at + 2;
        } else if ((c >= '0' && c <= '9') || c == '*' || c == '~') {
            out += d;
            out += c;
            position = at + 2;
        } else {
            size_t close = text.find(d, at + 1);
            if (close == npos) {
                position = at + 1;
            } else {
                if (auto value = variable_value(interpreter, text.substr(at + 1, close - at - 1))) out += *value;
                position = close + 1;
            }
        }
    }
}

std::string expand_parameters(Interpreter& interpreter, std::string_view text, bool keep_carets) {
    if (text.find('%') == npos) return std::string(text);
    std::string out;
    size_t position = 0;
    while (true) {
        size_t at = find_unescaped(text, '%', position);
        if (at == npos) {
            out.append(text.substr(position));
            return out;
        }
        out.append(text.substr(position, at - position));
        auto reference = parameter_reference(interpreter, text.substr(at + 1));
        if (reference) {
            // %* carries its own escapes (a caret before each quote); other values are taken as they are.
            if (keep_carets && text[at + 1] != '*') {
                for (char c : reference->second) {
                    if (c == '^') out += '^';
                    out += c;
                }
            } else {
                out += reference->second;
            }
            position = at + 1 + reference->first;
        } else {
            out += '%';
            position = at + 1;
        }
    }
}

std::string expand_delayed(Interpreter& interpreter, std::string_view text, bool keep_carets) {
    std::string out = expand_parameters(interpreter, text, keep_carets);
    if (interpreter.options.delayed_expansion) out = expand_variables(interpreter, out, '!');
    return out;
}

std::string expand_text(Interpreter& interpreter, std::string_view text) {
    std::string out = expand_delayed(interpreter, text, true);
    remove_escapes(out);
    return out;
}

PathParts break_path(std::string_view path) {
    PathParts parts;
    if (path.size() >= 3 && path[1] == ':' && path[2] == '\\') {
        parts.drive = std::string(path.substr(0, 1)) + ":\\";
        path.remove_prefix(3);
    }
    size_t separator = find_last_of(path, "\\/");
    if (separator != npos) {
        parts.directory = path.substr(0, separator + 1);
        path.remove_prefix(separator + 1);
    }
    size_t dot = find_last_of(path, ".");
    if (dot != npos) {
        parts.name = path.substr(0, dot);
        parts.extension = path.substr(dot);
    } else {
        parts.name = path;
    }
    return parts;
}

}  // namespace qyrn
