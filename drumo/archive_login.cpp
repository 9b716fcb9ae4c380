/*
 * Runs a lister command in a shell, collects all its output, and turns that text line by line into
 * nodes of a tree. Control passes from running the command to splitting the text, and from there
 * to placing each entry. One ListingContext goes to the parser with every line, in listing order.
 * Once the last line is placed, the top of the tree is folded.
 */
#include "drumo/archive_login.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "drumo/archive_tree.h"
#include "platform/files.h"
#include "platform/process.h"

namespace drumo {

namespace {

// A rejected line is reported and reading goes on, so one bad line doesn't cost the rest of the
// archive.
void take_line(Tree& tree, std::string_view line, ListingFormat format, ListingContext& context,
               ListingObserver& observer) {
    ListingLine parsed = parse_listing_line(format, line, context);
    if (parsed.kind == ListingLine::Kind::skip) return;
    if (parsed.kind == ListingLine::Kind::rejected) {
        observer.rejected(rejected_message(format, line));
        return;
    }
    observer.poll();
    InsertResult inserted;
    // A name that ends in '/' only makes its directory, whatever the format.
    if (parsed.kind == ListingLine::Kind::directory || parsed.name.ends_with('/')) {
        std::string path = parsed.name.ends_with('/') ? parsed.name : parsed.name + "/";
        // Only the type bits are replaced: a regular-file mode of 0644 becomes a directory mode of
        // 0644.
        parsed.status.mode = (parsed.status.mode & ~S_IFMT) | S_IFDIR;
        inserted = insert_archive_directory_path(tree, path, parsed.status);
        observer.progress();
    } else {
        inserted = insert_archive_file(tree, parsed.name, parsed.status);
    }
    if (!inserted) observer.internal_error(inserted.error());
}

}  // namespace

void read_listing(Tree& tree, std::string_view text, ListingFormat format, ListingContext& context,
                  ListingObserver& observer) {
    // The lookup of directories skips nodes without a name, so an unnamed root stands for the
    // empty path alone.
    tree.root().name.clear();
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline is still taken; it leaves the remaining text empty, which
        // ends the loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        take_line(tree, line, format, context, observer);
    }
    tree.root().status = FileStatus{};
    tree.root().status.mode = S_IFDIR;
    compact_archive_tree(tree);
}

int read_archive(Tree& tree, const std::string& command, ListingFormat format, ListingContext& context,
                 ListingObserver& observer) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return -1;
    platform::UniqueFd read_end(fds[0]), write_end(fds[1]);
    pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        dup2(write_end.get(), 1);
        // Listers speak the C locale, so that their listings read the same everywhere.
        setenv("LC_ALL", "C", 1);
        (void)signal(SIGPIPE, SIG_DFL);
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // The parent must drop its write end before reading, or the pipe would never report end of
    // file.
    write_end = platform::UniqueFd();
    auto text = platform::read_all(read_end.get());
    int status = 0;
    // A signal that interrupts the wait only repeats it, so the child is still reaped.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    read_listing(tree, text ? std::string_view(*text) : std::string_view{}, format, context, observer);
    return platform::decode_wait_status(status);
}

}  // namespace drumo
