// Where a program named in a call or handed to RexxStart is looked for on the disk: the directories
// of ORVANE_MACROS, the current directory, then PATH, each with the known suffixes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::os {

struct SearchPlaces {
    std::vector<std::string> macro_directories;  // ORVANE_MACROS, split at ':' or ';'
    std::vector<std::string> path_directories;   // PATH, split at ':'
    std::vector<std::string> extra_suffixes;     // ORVANE_SUFFIXES, before the built-in ones
};

// The places as the environment names them now.
SearchPlaces search_places_from_environment();

// The absolute path of the program file, or nothing. A name holding '/' is tried only as given.
std::optional<std::string> find_program_file(std::string_view name, const SearchPlaces& places);

}  // namespace orvane::os
