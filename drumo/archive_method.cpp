/*
 * Chooses how an archive is handled from the end of its file name, then builds shell command lines
 * to list it or to write out one member. The programs to run come from the profile by keyword;
 * this code adds quoting, pipes and redirections around them. Listing takes a method already
 * chosen, while expanding works it out again from the archive name. Member names are prepared
 * differently for each archiver, because each reads special characters in its own way. Nothing is
 * run here: the caller gets text, or for a refused member a message.
 */
#include "drumo/archive_method.h"

#include "drumo/dialog.h"
#include "drumo/paths.h"
#include "platform/process.h"

namespace drumo {

namespace {

using platform::shell_quote;

struct Suffix {
    std::string_view suffix;
    ArchiveMethod method;
};

using M = ArchiveMethod;
// The first matching row wins, so longer suffixes must stand before the shorter ones they end in:
// "x.tap.Z" also ends in ".Z" and would otherwise be taken for a compressed tar. Case counts,
// since ".Z" and ".z" name different compressors.
constexpr Suffix extensions[] = {
    {".TAP", M::tape_listing},
    {".tap", M::tape_listing},
    {".TAP.F", M::frozen_tape_listing},
    {".tap.F", M::frozen_tape_listing},
    {".TAP.Z", M::compressed_tape_listing},
    {".tap.Z", M::compressed_tape_listing},
    {".TAP.z", M::gzip_tape_listing},
    {".tap.z", M::gzip_tape_listing},
    {".tap.gz", M::gzip_tape_listing},
    {".tap.bz2", M::bzip2_tape_listing},
    {".TAP.BZ2", M::bzip2_tape_listing},
    {".F", M::frozen_tar},
    {".TFR", M::frozen_tar},
    {".Faa", M::frozen_tar_volumes},
    {".Z", M::compressed_tar},
    {".TZ", M::compressed_tar},
    {".TZR", M::compressed_tar},
    {".Xaa", M::compressed_tar_volumes},
    {".bz2", M::bzip2_tar},
    {".z", M::gzip_tar},
    {".gz", M::gzip_tar},
    {".tz", M::gzip_tar},
    {".tzr", M::gzip_tar},
    {".tgz", M::gzip_tar},
    {".TGZ", M::gzip_tar},
    {".taz", M::gzip_tar},
    {".TAZ", M::gzip_tar},
    {".tpz", M::gzip_tar},
    {".TPZ", M::gzip_tar},
    {".xaa", M::gzip_tar_volumes},
    {".zoo", M::zoo},
    {".ZOO", M::zoo},
    {".lzh", M::lha},
    {".LZH", M::lha},
    {".arc", M::arc},
    {".ARC", M::arc},
    {".rar", M::rar},
    {".RAR", M::rar},
    {".jar", M::zip},
    {".zip", M::zip},
    {".ZIP", M::zip},
    {".JAR", M::zip},
    {".rpm", M::rpm},
    {".RPM", M::rpm},
    {".spm", M::rpm},
    {".SPM", M::rpm},
};

// The decompressor in front of tar for the compressed kinds.
std::string_view decompressor_keyword(ArchiveMethod method) {
    // CAT serves the kinds without compression, so a plain tape listing can use the same command
    // shape as a compressed one.
    switch (method) {
    case M::frozen_tar:
    case M::frozen_tar_volumes:
    case M::frozen_tape_listing: return "MELT";
    case M::compressed_tar:
    case M::compressed_tar_volumes:
    case M::compressed_tape_listing: return "UNCOMPRESS";
    case M::gzip_tar:
    case M::gzip_tar_volumes:
    case M::gzip_tape_listing: return "OKVUNZIP";
    case M::bzip2_tar:
    case M::bzip2_tape_listing: return "BUNZIP";
    default: return "CAT";
    }
}

// All volumes of a split archive: the path less its last two characters, then a bare '*'.
std::string volume_pattern(std::string_view archive) {
    // For "backup.xaa" this gives 'backup.x' followed by *. The star stays outside the quotes so
    // that the shell expands it, and the sorted expansion puts the volumes in order.
    std::string_view stem = archive.size() >= 2 ? archive.substr(0, archive.size() - 2) : archive;
    return shell_quote(stem) + "*";
}

// Backslashes are doubled so that tar, which unescapes them in member names, gets the name back:
// a\b is passed as a\\b. For a leading dash, "--" goes outside the quotes as a word of its own and
// ends the options.
std::string tar_member(std::string_view member) {
    std::string doubled;
    for (char c : member) {
        if (c == '\\') doubled += '\\';
        doubled += c;
    }
    std::string out = member.starts_with('-') ? "-- " : "";
    return out + shell_quote(doubled);
}

// The archiver matches members as patterns, so pattern characters are escaped to stand for
// themselves. A dash needs this only in first place: "-a*.txt" becomes "\-a\*.txt" before the
// shell quoting is added.
std::string zip_member(std::string_view member) {
    std::string out;
    for (size_t i = 0; i < member.size(); ++i) {
        char c = member[i];
        if (c == '\\' || c == '*' || c == '?' || c == '[' || (i == 0 && c == '-')) out += '\\';
        out += c;
    }
    return shell_quote(out);
}

// Unpacks the member into a temporary directory and prints it from there. The parentheses make it
// one command, so a suffix such as a pipe applies to the output of the whole sequence.
std::string rpm_builtin(std::string_view archive, std::string_view member, std::string_view suffix) {
    std::string_view relative = member;
    while (relative.starts_with('/')) relative.remove_prefix(1);
    // Leading slashes go and "./" comes in front, so "/usr/bin/x" is looked for as "./usr/bin/x".
    // The same text serves as cpio's pattern and as the path below the temporary directory.
    std::string inside = shell_quote(std::string("./") + std::string(relative));
    std::string command = "(TF=$(mktemp -d) || exit 1; ";
    // The outcome is kept in st so that the directory is removed after success and failure alike,
    // and the exit status still tells which it was.
    command += "if rpm2cpio " + shell_quote(archive) + " | (cd \"$TF\" && cpio --quiet --no-absolute-filenames -i -d " +
               inside + ") && cat \"$TF\"/" + inside + "; then st=0; else st=1; fi; rm -rf \"$TF\"; exit $st) ";
    command += suffix;
    return command;
}

}  // namespace

// The suffix must be shorter than the name, so a file called just ".zip" doesn't count as a zip
// archive. Names that match no row are treated as plain tar.
ArchiveMethod method_from_name(std::string_view name) {
    for (const Suffix& row : extensions)
        if (row.suffix.size() < name.size() && name.ends_with(row.suffix)) return row.method;
    return M::tar;
}

// Several methods share one log-in kind: the compressed and split tar forms all come out as tar
// through the default.
LoginMode mode_of(ArchiveMethod method) {
    switch (method) {
    case M::zoo: return LoginMode::zoo;
    case M::lha: return LoginMode::lha;
    case M::arc: return LoginMode::arc;
    case M::zip: return LoginMode::zip;
    case M::rpm: return LoginMode::rpm;
    case M::rar: return LoginMode::rar;
    case M::tape_listing:
    case M::frozen_tape_listing:
    case M::compressed_tape_listing:
    case M::gzip_tape_listing:
    case M::bzip2_tape_listing: return LoginMode::tape;
    default: return LoginMode::tar;
    }
}

std::string listing_command(const Profile& profile, ArchiveMethod method, std::string_view archive) {
    auto v = [&](std::string_view keyword) { return profile.value(keyword); };
    std::string path = shell_quote(archive);
    std::string command;
    switch (method) {
    case M::tar: command = v("TARLIST") + " < " + path; break;
    case M::frozen_tar:
    case M::compressed_tar:
    case M::gzip_tar:
    case M::bzip2_tar: command = v(decompressor_keyword(method)) + " < " + path + "  2>&1  | " + v("TARLIST"); break;
    case M::frozen_tar_volumes:
        command = v("CAT") + " " + volume_pattern(archive) + "  2>&1  | " + v("MELT") + " | " + v("TARLIST");
        break;
    case M::compressed_tar_volumes:
    case M::gzip_tar_volumes:
        command = v("CAT") + " " + volume_pattern(archive) + " | " + v(decompressor_keyword(method)) + "  2>&1  | " +
                  v("TARLIST");
        break;
    case M::zoo: command = v("ZOOLIST") + " " + path; break;
    case M::lha: command = v("LHALIST") + " " + path; break;
    case M::arc: command = v("ARCLIST") + " " + path; break;
    case M::zip: command = v("ZIPLIST") + " " + path; break;
    case M::rpm: command = v("RPMLIST") + " " + path; break;
    case M::rar: command = v("RARLIST") + " " + path; break;
    // For these kinds the archive file is itself the listing text, so it is only decompressed and
    // no lister follows.
    case M::tape_listing:
    case M::frozen_tape_listing:
    case M::compressed_tape_listing:
    case M::gzip_tape_listing:
    case M::bzip2_tape_listing: command = v(decompressor_keyword(method)) + " < " + path; break;
    }
    // In a pipeline this redirection binds to the last command only; messages of earlier stages go
    // where their own redirections send them.
    return command + " 2> /dev/null";
}

// The suffix is appended as it stands, so the caller must already have quoted any file name in it.
// An empty suffix adds nothing, not even a blank.
platform::Expected<std::string, std::string> expand_command(const Profile& profile, std::string_view archive,
                                                            std::string_view member, std::string_view suffix) {
    auto v = [&](std::string_view keyword) { return profile.value(keyword); };
    ArchiveMethod method = method_from_name(archive);
    std::string tail = suffix.empty() ? "" : " " + std::string(suffix);
    auto dash_refused = [&]() -> platform::Expected<std::string, std::string> {
        // A bare '*' separates the lines of a message, so the member name goes through field() to
        // keep its own stars from splitting it.
        return platform::unexpected("Can't expand member*\"" + field(member) + "\"*it begins with '-'");
    };
    switch (method) {
    case M::zoo:
    case M::lha:
    case M::arc:
    case M::rar: {
        // Quoting doesn't hide a leading dash from the program that is run, so these archivers
        // would read such a member as an option.
        if (member.starts_with('-')) return dash_refused();
        std::string_view keyword = method == M::zoo   ? "ZOOEXPAND"
                                   : method == M::lha ? "LHAEXPAND"
                                   : method == M::arc ? "ARCEXPAND"
                                                      : "RAREXPAND";
        return v(keyword) + " " + shell_quote(archive) + " " + shell_quote(member) + tail;
    }
    case M::zip: return v("ZIPEXPAND") + " " + shell_quote(archive) + " " + zip_member(member) + tail;
    case M::rpm:
        // Checked before either way of expanding, since the built-in one creates the member's path
        // on disk.
        if (has_dot_dot(member)) return platform::unexpected("Can't create path*\"" + field(member) + "\"");
        if (v("RPMEXPAND") == "builtin") return rpm_builtin(archive, member, suffix);
        // The check comes only after the built-in case, which puts "./" in front of the member and
        // so has no leading dash.
        if (member.starts_with('-')) return dash_refused();
        return v("RPMEXPAND") + " " + shell_quote(archive) + " " + shell_quote(member) + tail;
    case M::frozen_tar:
    case M::compressed_tar:
    case M::gzip_tar:
    case M::bzip2_tar:
        return v(decompressor_keyword(method)) + " < " + shell_quote(archive) + " | " + v("TAREXPAND") + " " +
               tar_member(member) + tail;
    case M::frozen_tar_volumes:
    case M::compressed_tar_volumes:
    case M::gzip_tar_volumes:
        return v("CAT") + " " + volume_pattern(archive) + " | " + v(decompressor_keyword(method)) + " | " +
               v("TAREXPAND") + " " + tar_member(member) + tail;
    default: return v("TAREXPAND") + " " + tar_member(member) + " < " + shell_quote(archive) + tail;
    }
}

}  // namespace drumo
