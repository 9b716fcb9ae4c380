// Path and text helpers of the file manager: lexical normalisation, cutting names and paths to a
// width, the rename pattern, file extensions and the twelve-character file date.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace drumo {

// Ordinary lexical normalisation: runs of '/' collapse, "." parts go, ".." removes the part before
// it ("/.." is "/", a relative path keeps leading ".." parts), no trailing '/', empty gives ".".
std::string normalize_path(std::string_view path);

// dir + '/' + name, without doubling the '/' of the root.
std::string join_path(std::string_view dir, std::string_view name);

// The text after the last '/', and the text up to it ("/" for "/x", "" when there is no '/').
std::string_view last_component(std::string_view path);
std::string parent_path(std::string_view path);

// Whether path is base or lies below it, compared by whole components.
bool path_within(std::string_view path, std::string_view base);

// Text after the last '.', empty without one.
std::string_view extension_of(std::string_view name);

// Every '*' of the pattern becomes the old name.
std::string apply_rename_pattern(std::string_view old_name, std::string_view pattern);

// Cutting to a display width: "abc..." at the right, "...xyz" at the left. Widths count bytes of
// ASCII text and columns of wide text alike through display_width.
size_t display_width(std::string_view text);
std::string cut_right(std::string_view text, size_t width);
std::string cut_left(std::string_view text, size_t width);
// A long path becomes "/..." and its tail from a '/', never wider than width.
std::string shorten_path(std::string_view path, size_t width);
// Clips to width columns, without an ellipsis.
std::string clip(std::string_view text, size_t width);
// Pads with blanks (or clips) to exactly width columns.
std::string pad_to(std::string_view text, size_t width);

// "Mon dd hh:mm" for a time within the last 365 days, else "Mon dd  yyyy".
std::string format_file_time(int64_t time, int64_t now);

// Whether a path has a ".." component.
bool has_dot_dot(std::string_view path);

}  // namespace drumo
