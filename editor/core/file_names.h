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

// How a name reached the resolver: typed by the user or a macro, or built by the editor itself (a
// file of the ring, an autosave name, a listing entry), which is always taken as it stands.
enum class NameOrigin : bool { typed, literal };

// Resolves a file specification against the current directory. In a typed name '\' is taken as
// '/' unless the name exists exactly as typed; runs of '/' become one. Fails with 28 when the
// directory does not exist.
platform::Expected<ResolvedName, int> resolve_file_spec(std::string_view spec, NameOrigin origin = NameOrigin::typed);

// Fills in the parts of a typed specification that are the EQUIVCHAR from the current file's full
// name: =.h is the current file with the extension h, new.= a file new with its extension, and a
// lone = the current file itself. Only a whole directory, name or extension part stands for the
// current file's (a run of EQUIVCHARs counts as one); any other specification is returned as it is,
// and so is every one when there is no current file.
std::string expand_equivchar(std::string_view spec, char equivchar, std::string_view current_full_name);

// The directory, the name cut before its first '.' (leading dots do not count), and the suffix:
// prog.c gives prog.bak, .profile gives .profile.bak. When that is the file's own name, the suffix
// goes after the whole name instead (x.bak gives x.bak.bak), so a backup never replaces its file.
std::string make_suffixed_name(std::string_view directory, std::string_view name, std::string_view suffix);

}  // namespace pux
