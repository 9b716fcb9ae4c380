// How an archive is read and how one member is brought out of it, decided by the file name: the
// extension table, the listing command of each kind and the command that writes a member to
// standard output.
#pragma once

#include <string>
#include <string_view>

#include "drumo/profile.h"
#include "platform/expected.h"

namespace drumo {

enum class ArchiveMethod {
    tar = 0,
    frozen_tar = 1,
    frozen_tar_volumes = 2,
    compressed_tar = 3,
    compressed_tar_volumes = 4,
    gzip_tar = 5,
    bzip2_tar = 6,
    gzip_tar_volumes = 7,
    zoo = 8,
    lha = 9,
    arc = 10,
    zip = 11,
    rpm = 12,
    tape_listing = 13,
    frozen_tape_listing = 14,
    compressed_tape_listing = 15,
    gzip_tape_listing = 16,
    bzip2_tape_listing = 17,
    rar = 18,
};

// The log-in kinds: a disk directory (10 when the profile binds user commands), or an archive.
enum class LoginMode {
    disk = 0,
    tar = 2,
    zoo = 3,
    zip = 4,
    lha = 5,
    arc = 6,
    rpm = 7,
    rar = 8,
    tape = 9,
    user_disk = 10
};

inline bool is_disk(LoginMode mode) {
    return mode == LoginMode::disk || mode == LoginMode::user_disk;
}

ArchiveMethod method_from_name(std::string_view name);
LoginMode mode_of(ArchiveMethod method);

// The command whose standard output is the archive's listing.
std::string listing_command(const Profile& profile, ArchiveMethod method, std::string_view archive);

// The command that writes one member to standard output, followed by suffix (a pipe or a
// redirection the caller built). A member that the archiver would take for an option, or an
// RPM member that climbs out with "..", is refused with the message to show.
platform::Expected<std::string, std::string> expand_command(const Profile& profile, std::string_view archive,
                                                            std::string_view member, std::string_view suffix);

}  // namespace drumo
