// The file specification: a short pattern that decides which files are shown and counted. '*' is
// any run of characters, '?' one character, '\' makes the next character stand for itself; the
// pattern must match the whole name, case counting.
#pragma once

#include <string>
#include <string_view>

#include "drumo/tree.h"

namespace drumo {

inline constexpr size_t file_spec_limit = 13;

bool match_file_spec(std::string_view spec, std::string_view name);

// Sets every file's matches flag from spec, over the whole tree.
void apply_file_spec(Tree& tree, std::string_view spec);
// The same below (and in) one directory only.
void apply_file_spec(Tree& tree, DirNode& dir, std::string_view spec);

}  // namespace drumo
