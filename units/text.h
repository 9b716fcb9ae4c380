// Small text routines shared by the reader, the front end and the output: blank trimming, the
// dash replacement, whole logical lines with backslash continuation, and squeezed blanks.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace units {

// Removes trailing, then leading blanks (' ' only: a tab is not a blank here).
void trim_blanks(std::string& text);
std::string_view trimmed(std::string_view text);

// Each figure dash, en dash and minus sign becomes '-'; every other byte stays.
void replace_dashes(std::string& text);

// Bytes 0 to 31 and 127 become blanks; bytes of 128 and above are not control characters.
void blank_controls(std::string& text);

// The position in path after its last '/', not counting a '/' in the first position.
size_t after_last_slash(std::string_view path);

// The text with every run of blanks written as one blank.
std::string squeezed(std::string_view text);

// Reads one logical line: a line that ends in a backslash and a newline goes on with the next, and
// counter counts every physical line. Control characters, the line end among them, become blanks.
// A last line without a newline ends at the end of the stream, even after a backslash. Nothing at
// the end of the stream. Without keep_line_end the newline is dropped rather than made a blank.
std::optional<std::string> read_full_line(std::FILE* stream, int& counter, bool keep_line_end = true);

bool contains_any(std::string_view text, std::string_view characters);
bool starts_with_number_character(std::string_view text);

inline constexpr std::string_view number_characters = "0123456789.,";

}  // namespace units
