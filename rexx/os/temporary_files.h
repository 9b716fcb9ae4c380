// The private files through which a host command's input and output travel.
#pragma once

#include <string>

#include "platform/files.h"

namespace orvane::os {

// The directory for them: TMP, else TEMP, else TMPDIR, else /tmp.
std::string temporary_directory();

// A new file there that only this user can read, already removed from its directory, so that
// nothing is left behind whatever becomes of the program; closed when the descriptor goes.
platform::Result<platform::UniqueFd> open_temporary_redirection_file();

}  // namespace orvane::os
