// File names as the editor builds them: a specification resolved to a directory and a name, and
// the backup and autosave names derived from a file's own.
#pragma once

#include <string>
#include <string_view>

#include "platform/expected.h"

namespace pux {

struct ResolvedName {
    std::string directory;  // absolute, ending in '/'
    std::string name;       // empty when the specification names a directory
};

// Resolves a typed file specification against the current directory. '\' is taken as '/' unless the
// name exists exactly as typed; runs of '/' become one. Fails when the directory does not exist.
platform::Expected<ResolvedName, int> resolve_file_spec(std::string_view spec);

// The directory, the name cut before its first '.' (leading dots do not count), and the suffix:
// prog.c gives prog.bak, .profile gives .profile.bak. When that is the file's own name, the suffix
// goes after the whole name instead (x.bak gives x.bak.bak), so a backup never replaces its file.
std::string make_suffixed_name(std::string_view directory, std::string_view name, std::string_view suffix);

}  // namespace pux
