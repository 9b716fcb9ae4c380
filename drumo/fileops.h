// The file and directory operations of the file manager. Each changes the disk first and the tree
// after, asks its questions through a Dialog and reports its failures there; none of them leaves a
// partial file behind or removes anything before the new copy is safely in place.
#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "drumo/dialog.h"
#include "drumo/tree.h"
#include "platform/expected.h"

namespace drumo {

// Why a file of this type is neither copied nor read as an archive, or nothing for a regular file:
// reading a FIFO, a socket or a device would wait for a writer, or never end.
std::optional<std::string> not_regular_file(mode_t mode);

// Deletes a file (a link itself, never what it points to); a file without write permission is
// deleted only after the "overriding mode" question.
bool delete_file(Tree& tree, FileNode& file, Dialog& dialog);

// Gives a file a new name in its directory; an existing name is never replaced. Returns the node.
FileNode* rename_file(Tree& tree, FileNode& file, std::string_view new_name, Dialog& dialog);
bool rename_directory(Tree& tree, DirNode& dir, std::string_view new_name, Dialog& dialog);

// Makes a subdirectory; a name with '/' makes it further down, with a node where it lands.
bool make_directory(Tree& tree, DirNode& parent, std::string_view name, Dialog& dialog);
// Removes an empty directory, or after the PRUNE question everything below it.
bool delete_directory(Tree& tree, DirNode& dir, Dialog& dialog, const std::function<void(DirNode&)>& read_whole);

// Where a target directory text leads: the absolute path, the node when it is shown in the tree.
struct ResolvedDirectory {
    enum class Result { found, missing, failed } result = Result::failed;
    std::string path;
    DirNode* node = nullptr;
};
// Resolves text against base (a directory's path); an empty text is base itself.
ResolvedDirectory resolve_directory(Tree* tree, std::string_view base, std::string_view text);
// The node of a path within the tree, when there is one.
DirNode* find_dir_node(Tree& tree, std::string_view path);

// Makes every missing directory of path; the node of the last one when it lies in the tree.
struct CreatedPath {
    bool ok = false;
    DirNode* node = nullptr;
};
CreatedPath create_directory_path(Tree* tree, std::string_view path, Dialog& dialog);

// One copy: from a disk file, or (when source_command is given) from the output of an archive's
// expand command, which receives the suffix that sends it to the target.
struct CopyRequest {
    Tree* receiving = nullptr;  // the disk tree that gets the new file, if any
    std::string source_path;    // the file, or the member within the archive
    std::string source_dir;     // its directory
    std::string archive;        // the archive, for a copy out of one
    bool ask_before_overwriting = true;
    std::string new_name;
    std::string target_dir;  // absolute
    bool keep_path = false;
    mode_t source_mode = 0644;  // for a member; a disk file gives its own
    // For a member of an ARC archive, its size in the listing: the archiver's print command ends
    // what it writes with a page break, so one form feed just past this size is not the member's.
    std::optional<int64_t> arc_member_size;
};
// Builds the command that writes a member to a file (the archive's expand command with "> FILE").
using ExpandBuilder =
    std::function<platform::Expected<std::string, std::string>(const std::string& member, const std::string& target)>;
using CommandRunner = std::function<int(const std::string& command)>;

// refused: the source is not a file whose bytes can be read to an end (a FIFO, a device); nothing
// was asked or changed, and a walk over tagged files goes on with the next.
enum class CopyOutcome { copied, kept, refused, failed };
struct CopyResult {
    CopyOutcome outcome = CopyOutcome::failed;
    DirNode* target_node = nullptr;
    bool made_directories = false;
};
CopyResult copy_file(const CopyRequest& request, Dialog& dialog, const ExpandBuilder* expand = nullptr,
                     const CommandRunner* run = nullptr);

struct MoveResult {
    bool ok = false;
    FileNode* node = nullptr;  // the file's node at its new place, none when it left the tree
};
MoveResult move_file(Tree& tree, FileNode& file, bool ask_before_overwriting, std::string_view new_name,
                     const std::string& target_dir, Dialog& dialog);

// Mode, owner and group of one path; the node's status is read again afterwards.
bool change_mode(const std::string& path, FileStatus& status, std::string_view mode_string, Dialog& dialog);
bool change_owner(const std::string& path, FileStatus& status, uid_t uid, Dialog& dialog);
bool change_group(const std::string& path, FileStatus& status, gid_t gid, Dialog& dialog);

}  // namespace drumo
