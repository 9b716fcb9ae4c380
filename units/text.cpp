/*
 * Cleans and reads text as bytes: trimming, dash and control character replacement, and assembling
 * logical lines from a stream. The routines keep no state between calls.
 */
#include "units/text.h"

#include <array>

namespace units {

void trim_blanks(std::string& text) {
    size_t end = text.find_last_not_of(' ');
    if (end == std::string::npos) {
        text.clear();
        return;
    }
    text.erase(end + 1);
    // A character other than ' ' is known to exist here, so the search cannot fail.
    text.erase(0, text.find_first_not_of(' '));
}

// The result points into the caller's text and is valid only as long as that is.
std::string_view trimmed(std::string_view text) {
    size_t end = text.find_last_not_of(' ');
    if (end == std::string_view::npos) return {};
    text = text.substr(0, end + 1);
    return text.substr(text.find_first_not_of(' '));
}

void replace_dashes(std::string& text) {
    static constexpr std::array<std::string_view, 3> dashes = {"\xE2\x80\x92", "\xE2\x80\x93", "\xE2\x88\x92"};
    for (std::string_view dash : dashes) {
        if (text.find(dash) == std::string::npos) continue;
        std::string replaced;
        // A view into text, so text must stay unchanged until the loop is done and is replaced
        // only afterwards.
        std::string_view rest = text;
        for (size_t at; (at = rest.find(dash)) != std::string_view::npos; rest.remove_prefix(at + dash.size())) {
            replaced += rest.substr(0, at);
            replaced += '-';
        }
        replaced += rest;
        text = std::move(replaced);
    }
}

void blank_controls(std::string& text) {
    for (char& c : text) {
        // Where char is signed, bytes from 128 up would be negative, pass the test below 32 and be
        // blanked.
        auto byte = static_cast<unsigned char>(c);
        if (byte < 32 || byte == 127) c = ' ';
    }
}

// "/usr/lib/a" gives 9, while "/a" and "a" both give 0.
size_t after_last_slash(std::string_view path) {
    size_t slash = path.rfind('/');
    return slash == std::string_view::npos || slash == 0 ? 0 : slash + 1;
}

std::string squeezed(std::string_view text) {
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        result += text[i];
        if (text[i] == ' ')
            while (i + 1 < text.size() && text[i + 1] == ' ') ++i;
    }
    return result;
}

std::optional<std::string> read_full_line(std::FILE* stream, int& counter, bool keep_line_end) {
    std::string line;
    // Tells an empty line, returned as text, from the end of the stream, returned as nothing.
    bool any = false;
    bool partial = false;  // bytes read since the last newline
    for (;;) {
        int c = std::getc(stream);
        if (c == EOF) break;
        any = true;
        if (c != '\n') {
            line += static_cast<char>(c);
            partial = true;
            continue;
        }
        partial = false;
        ++counter;
        // "a\" followed by "b" gives "ab" and adds 2 to counter.
        if (!line.empty() && line.back() == '\\') {
            line.pop_back();
            continue;
        }
        // blank_controls then turns this newline into a trailing blank.
        if (keep_line_end) line += '\n';
        blank_controls(line);
        return line;
    }
    if (!any) return std::nullopt;
    // The stream ended inside a line: count it, and end it here rather than wait for more.
    if (partial) ++counter;
    blank_controls(line);
    return line;
}

bool contains_any(std::string_view text, std::string_view characters) {
    return text.find_first_of(characters) != std::string_view::npos;
}

bool starts_with_number_character(std::string_view text) {
    // The empty test must come first, since front() needs a character.
    return !text.empty() && number_characters.find(text.front()) != std::string_view::npos;
}

}  // namespace units
