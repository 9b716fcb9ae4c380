/*
 * Runs deleting, renaming, copying, moving and the resolving of directories on real scratch
 * folders, and compares what is on disk, what the in-memory tree holds and what the user was asked
 * or told. A typical test writes its files, scans them into the tree and then runs an operation
 * with a ScriptedDialog, whose answers are used up in order. Comparing totals() with recount()
 * shows whether the sums the tree keeps still match its nodes. Archive copies get their bytes from
 * small shell commands, and tests that depend on permission bits run in a child process without
 * root's rights.
 */
#include "drumo/fileops.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "drumo/paths.h"
#include "drumo/scan.h"
#include "platform/files.h"
#include "platform/process.h"
#include "tests/drumo/scratch_tree.h"
#include "tests/harness/failed_writes.h"
#include "tests/harness/run.h"

namespace {

using namespace drumo;

// Answers questions from a script and keeps every message.
class ScriptedDialog : public Dialog {
public:
    explicit ScriptedDialog(std::deque<int> answers = {}) : answers_(std::move(answers)) {}
    // The question is recorded before the script is consulted, so one that finds no answer left
    // still shows up in questions. It then gets key_escape, which lets a test with an empty script
    // end instead of waiting for a key.
    int ask(std::string_view question, std::string_view) override {
        questions.emplace_back(question);
        if (answers_.empty()) return key_escape;
        int answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    // All three kinds of message go into one list in order of arrival, so a check on messages
    // covers errors and warnings alike but cannot tell them apart.
    void error(const std::string& m) override { messages.push_back(m); }
    void warning(const std::string& m) override { messages.push_back(m); }
    void internal_error(const std::string& m) override { messages.push_back(m); }
    std::vector<std::string> questions, messages;

private:
    std::deque<int> answers_;
};

class Quiet : public ScanObserver {};

using Fixture = drumo::testing::ScratchTree;

TEST(DeleteFile, ActsOnLinksThemselves) {
    Fixture f;
    f.dir.write("target/keep.txt", "keep");
    symlink((f.dir / "target").c_str(), (f.dir / "link").c_str());
    symlink("/no/such/file", (f.dir / "dangling").c_str());
    f.scan();
    ScriptedDialog dialog;
    // Each delete has to act on the link itself: following "dangling" would find no file at all,
    // and following "link" would reach a folder that still holds keep.txt.
    EXPECT_TRUE(delete_file(f.tree, f.file("dangling"), dialog));
    EXPECT_TRUE(delete_file(f.tree, f.file("link"), dialog));
    EXPECT_TRUE(f.dir.exists("target/keep.txt"));
    EXPECT_EQ(f.tree.totals(), f.tree.recount());
    EXPECT_TRUE(dialog.messages.empty());
}

// Runs body as an ordinary user when the tests run as root, who may write every file; the
// child's exit status says whether the body's checks held.
void as_ordinary_user(const harness::ScratchDir& dir, const std::function<void()>& body) {
    // The folder changes hands before the child starts, because the body creates, changes and
    // deletes entries in it with ordinary rights.
    dir.hand_to_unprivileged_user();
    harness::in_child({.unprivileged = true}, body);
}

TEST(DeleteFile, AReadOnlyFileNeedsTheOverridingAnswer) {
    harness::ScratchDir dir;
    // The tree is built inside the body, since changes a child process makes in memory do not
    // reach its parent.
    as_ordinary_user(dir, [&] {
        Tree tree;
        tree.root().name = dir.path();
        // The mode governs later opens, not the one that creates the file, so this descriptor may
        // be writable although the file is 0444.
        int fd = open((dir / "ro").c_str(), O_CREAT | O_WRONLY, 0444);
        ASSERT_GE(fd, 0);
        close(fd);
        Quiet quiet;
        read_tree(tree, tree.root(), dir.path(), 0, quiet);
        ASSERT_EQ(tree.root().files.size(), 1u);
        ScriptedDialog refuse({'N'});
        EXPECT_FALSE(delete_file(tree, *tree.root().files[0], refuse));
        ASSERT_EQ(refuse.questions.size(), 1u);
        EXPECT_EQ(refuse.questions[0], "overriding mode 0444 for \"ro\" (Y/N) ? ");
        EXPECT_EQ(access((dir / "ro").c_str(), F_OK), 0);
        ScriptedDialog allow({'Y'});
        EXPECT_TRUE(delete_file(tree, *tree.root().files[0], allow));
        // The same node is deleted this time: the refusal above had to leave both the file and its
        // node in place.
        EXPECT_NE(access((dir / "ro").c_str(), F_OK), 0);
        EXPECT_EQ(tree.totals().total.files, 0);
    });
}

// A folder that cannot be written is kept, whether it is empty or would be pruned, though its
// parent would let it go.
TEST(DeleteDirectory, AFolderThatCannotBeWrittenIsKept) {
    for (bool empty : {true, false}) {
        SCOPED_TRACE(empty ? "empty" : "pruned");
        harness::ScratchDir dir;
        if (!empty) dir.write("ro/inner", "x");
        // Makes the folder in the empty case; in the other, write has already made it and this
        // call changes nothing.
        std::filesystem::create_directories(dir / "ro");
        as_ordinary_user(dir, [&] {
            // The write permission goes last, as inner could not be created by an ordinary user
            // once the folder is 0555.
            ASSERT_EQ(chmod((dir / "ro").c_str(), 0555), 0);
            Tree tree;
            tree.root().name = dir.path();
            Quiet quiet;
            read_tree(tree, tree.root(), dir.path(), 99, quiet);
            ASSERT_EQ(tree.root().subdirs.size(), 1u);
            ASSERT_EQ(tree.root().subdirs[0]->files.size(), empty ? 0u : 1u);
            ScriptedDialog dialog({'Y'});
            // rmdir asks for write permission on the parent, not on the folder being removed, so
            // for the empty folder the system call alone would succeed. The refusal therefore has
            // to come from a look at the folder's own permissions.
            EXPECT_FALSE(delete_directory(tree, *tree.root().subdirs[0], dialog, [](DirNode&) {}));
            EXPECT_EQ(dialog.messages,
                      std::vector<std::string>{"Can't delete directory*\"" + dir / "ro" + "\"*Permission denied"});
            EXPECT_TRUE(dir.exists("ro"));
            EXPECT_EQ(tree.root().subdirs.size(), 1u);
        });
    }
}

TEST(DeleteDirectory, PruneReadsTheSubtreeAndNeverFollowsLinks) {
    Fixture f;
    f.dir.write("outside/precious", "p");
    f.dir.write("doomed/a/b/c.txt", "c");
    symlink((f.dir / "outside").c_str(), (f.dir / "doomed/a/link").c_str());
    f.scan();
    ScriptedDialog dialog({'Y'});
    bool read = false;
    // The callback merely notes that it was called and adds no nodes; the folder still has to be
    // gone afterwards.
    EXPECT_TRUE(delete_directory(f.tree, f.directory("doomed"), dialog, [&](DirNode&) { read = true; }));
    EXPECT_TRUE(read);
    EXPECT_FALSE(f.dir.exists("doomed"));
    // A prune that went through doomed/a/link would have deleted this file, which lies outside the
    // doomed folder.
    EXPECT_TRUE(f.dir.exists("outside/precious"));
    EXPECT_EQ(f.tree.totals(), f.tree.recount());
}

TEST(RenameFile, NeverReplacesAnExistingName) {
    Fixture f;
    f.dir.write("a", "a");
    f.dir.write("b", "b");
    f.scan();
    ScriptedDialog dialog;
    // A plain rename() would silently replace b. The wording "Can't link" shows that the new name
    // is made with a link, which fails when the name is taken, and a stays where it was for the
    // second attempt.
    EXPECT_EQ(rename_file(f.tree, f.file("a"), "b", dialog), nullptr);
    EXPECT_EQ(f.dir.read("b"), "b");
    ASSERT_EQ(dialog.messages.size(), 1u);
    EXPECT_TRUE(dialog.messages[0].starts_with("Can't link"));
    FileNode* renamed = rename_file(f.tree, f.file("a"), "c", dialog);
    ASSERT_NE(renamed, nullptr);
    EXPECT_EQ(renamed->name, "c");
    EXPECT_EQ(f.dir.read("c"), "a");
}

TEST(RenameDirectory, RenamesInOneStepAndResorts) {
    Fixture f;
    f.dir.write("m/file", "x");
    f.dir.write("z/file", "x");
    f.scan();
    ScriptedDialog dialog;
    EXPECT_TRUE(rename_directory(f.tree, f.directory("m"), "zz", dialog));
    // "zz" belongs after "z", so the renamed folder has to move from the front of the list to its
    // end.
    EXPECT_EQ(f.tree.root().subdirs.back()->name, "zz");
    EXPECT_EQ(f.dir.read("zz/file"), "x");
    // The root of the tree is refused, whatever the new name.
    EXPECT_FALSE(rename_directory(f.tree, f.tree.root(), "x", dialog));
}

// Builds the request most copy tests start from. The source is given relative to the scratch
// folder, but target_dir is taken as written, so that tests can pass odd spellings or other
// places. The request points at the fixture's tree and must not outlive the fixture.
CopyRequest request(Fixture& f, const std::string& source, const std::string& target_dir, const std::string& name) {
    CopyRequest copy;
    copy.receiving = &f.tree;
    copy.source_path = f.dir / source;
    copy.source_dir = parent_path(f.dir / source);
    copy.new_name = name;
    copy.target_dir = target_dir;
    return copy;
}

TEST(CopyFile, IntoItselfIsRefusedHoweverTheTargetIsWritten) {
    Fixture f;
    f.dir.write("d/a", "data");
    symlink((f.dir / "d").c_str(), (f.dir / "alias").c_str());
    f.scan();
    // Four spellings of one folder: as it is, with a trailing slash, with "/." and through a
    // symbolic link. Comparing path strings would not catch the alias; the files themselves have
    // to be compared.
    for (std::string target : {f.dir / "d", f.dir / "d/", f.dir / "d/.", f.dir / "alias"}) {
        // Two yes answers are ready, so a copy that wrongly asked would be told to go on, and the
        // damage would show in d/a.
        ScriptedDialog dialog({'Y', 'Y'});
        CopyResult result = copy_file(request(f, "d/a", target, "a"), dialog);
        EXPECT_EQ(result.outcome, CopyOutcome::failed) << target;
        ASSERT_EQ(dialog.messages.size(), 1u) << target;
        EXPECT_EQ(dialog.messages[0], "Can't copy file into itself");
        EXPECT_TRUE(dialog.questions.empty()) << target;
        EXPECT_EQ(f.dir.read("d/a"), "data");
    }
}

TEST(CopyFile, AddsTheNewFileAndAsksBeforeOverwriting) {
    Fixture f;
    f.dir.write("a", "new");
    f.dir.write("t/a", "old");
    f.scan();
    ScriptedDialog keep({'N'});
    // A no is reported as kept, not failed, so a caller can tell the user's choice from an error.
    EXPECT_EQ(copy_file(request(f, "a", f.dir / "t", "a"), keep).outcome, CopyOutcome::kept);
    EXPECT_EQ(f.dir.read("t/a"), "old");
    ScriptedDialog replace({'Y'});
    EXPECT_EQ(copy_file(request(f, "a", f.dir / "t", "a"), replace).outcome, CopyOutcome::copied);
    EXPECT_EQ(f.dir.read("t/a"), "new");
    // Overwriting must not leave two nodes named a in the folder.
    EXPECT_EQ(f.directory("t").files.size(), 1u);
    ScriptedDialog silent;
    EXPECT_EQ(copy_file(request(f, "a", f.dir.path(), "b"), silent).outcome, CopyOutcome::copied);
    // The new node stands at the front although "a" sorts before "b": the copy does not put the
    // list back in order.
    EXPECT_EQ(f.tree.root().files.front()->name, "b");
    EXPECT_EQ(f.tree.totals(), f.tree.recount());
}

TEST(CopyFile, AFailedCopyLeavesTheOldTargetWhole) {
    Fixture f;
    f.dir.write("t/a", "old");
    f.scan();
    ExpandBuilder expand = [](const std::string&, const std::string& target) {
        // The command writes something and then fails, which is the hard case: had it been given
        // t/a itself, the old content would be lost before the exit status was known.
        return platform::Expected<std::string, std::string>("echo partial > '" + target + "'; exit 3");
    };
    // A shell that could not be run counts as status 1, so it is treated like a failed command.
    CommandRunner run = [](const std::string& command) { return platform::run_shell(command).value_or(1); };
    CopyRequest copy = request(f, "member", f.dir / "t", "a");
    // With an archive set, the bytes come from the expand command, so no file called "member" has
    // to exist on disk.
    copy.archive = f.dir / "archive.tar";
    ScriptedDialog dialog({'Y'});
    EXPECT_EQ(copy_file(copy, dialog, &expand, &run).outcome, CopyOutcome::failed);
    EXPECT_EQ(f.dir.read("t/a"), "old");
    // The one entry is t/a; whatever the command had written under another name must be cleared
    // away.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(f.dir / "t"), {}), 1);
}

// The ARC print command follows each member with a form feed: the copy drops that one byte when
// it is just past the listed size, and keeps whatever else the command wrote.
TEST(CopyFile, AnArcMemberIsCopiedWithoutThePrintersPageBreak) {
    struct Case {
        const char* name;
        const char* output;  // what the expand command writes, as printf's format
        std::optional<int64_t> listed;
        std::string expected;
    };
    // In the first case 7 bytes are written against 6 listed: there is one byte too many and it is
    // a form feed, so it goes. In the second the same cut leaves the form feed that belongs to the
    // member. With 5 listed the form feed is the second byte past the size, so nothing is cut, and
    // without a listed size nothing is ever cut.
    const Case cases[] = {
        {"the page break goes", "alpha\\n\\f", 6, "alpha\n"},
        {"a member that ends in a form feed keeps it", "alpha\\f\\f", 6, "alpha\f"},
        {"an empty member", "\\f", 0, ""},
        {"no page break", "alpha\\n", 6, "alpha\n"},
        {"another last byte", "alpha\\nX", 6, "alpha\nX"},
        {"a size that does not fit", "alpha\\n\\f", 5, "alpha\n\f"},
        {"not an ARC member", "alpha\\n\\f", std::nullopt, "alpha\n\f"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.scan();
        ExpandBuilder expand = [&](const std::string&, const std::string& target) {
            // The single quotes keep the shell from touching the backslashes, so that printf turns
            // them into the newline and form feed bytes.
            return platform::Expected<std::string, std::string>(std::string("printf '") + c.output + "' > '" + target +
                                                                "'");
        };
        CommandRunner run = [](const std::string& command) { return platform::run_shell(command).value_or(1); };
        CopyRequest copy = request(f, "member", f.dir.path(), "out");
        copy.archive = f.dir / "t.arc";
        copy.arc_member_size = c.listed;
        ScriptedDialog dialog;
        EXPECT_EQ(copy_file(copy, dialog, &expand, &run).outcome, CopyOutcome::copied);
        EXPECT_EQ(f.dir.read("out"), c.expected);
    }
}

TEST(CopyFile, PathCopyJoinsTheMemberDirectoryAndRefusesDotDot) {
    Fixture f;
    f.scan();
    ExpandBuilder expand = [](const std::string&, const std::string& target) {
        return platform::Expected<std::string, std::string>("echo member > '" + target + "'");
    };
    CommandRunner run = [](const std::string& command) { return platform::run_shell(command).value_or(1); };
    CopyRequest copy;
    copy.source_path = "top/x";
    copy.source_dir = "top";
    copy.archive = "/no/archive";
    copy.new_name = "x";
    // This folder does not exist yet; with keep_path the copy makes it, together with the member's
    // own "top" below it.
    copy.target_dir = f.dir / "out";
    copy.keep_path = true;
    ScriptedDialog dialog;
    EXPECT_EQ(copy_file(copy, dialog, &expand, &run).outcome, CopyOutcome::copied);
    EXPECT_EQ(f.dir.read("out/top/x"), "member\n");
    // Joined to out, this would land in the scratch folder beside out, which is where the last
    // check looks for it.
    copy.source_dir = "../escape";
    EXPECT_EQ(copy_file(copy, dialog, &expand, &run).outcome, CopyOutcome::failed);
    EXPECT_FALSE(f.dir.exists("escape"));
}

// A '/' in the new name takes the file further down: its node is in the folder where it lands,
// never a node with a slash in its name; copy and move agree.
TEST(CopyFile, ANameWithASlashLandsInItsFolderAsMoveDoes) {
    struct Case {
        const char* name;
        const char* lands_in;  // "" for the folder copied into
        const char* leaf;
    };
    for (bool move : {false, true})
        for (Case c : {Case{"sub/g", "sub", "g"}, Case{"sub/../h", "", "h"}, Case{"./sub/deep/../i", "sub", "i"}}) {
            SCOPED_TRACE(std::string(move ? "move " : "copy ") + c.name);
            Fixture f;
            f.dir.write("f", "data\n");
            // The .keep files are there to create sub and sub/deep, which the scan then turns into
            // nodes. deep must be on disk too, as "./sub/deep/../i" passes through it before
            // ending in sub.
            f.dir.write("sub/.keep", "");
            f.dir.write("sub/deep/.keep", "");
            f.scan();
            ScriptedDialog dialog;
            if (move)
                ASSERT_TRUE(move_file(f.tree, f.file("f"), true, c.name, f.dir.path(), dialog).ok);
            else
                ASSERT_EQ(copy_file(request(f, "f", f.dir.path(), c.name), dialog).outcome, CopyOutcome::copied);
            // The text after << is evaluated only when the check fails, so front() is not called
            // on an empty list.
            EXPECT_TRUE(dialog.messages.empty()) << dialog.messages.front();
            std::string lands = *c.lands_in ? f.dir / c.lands_in : f.dir.path();
            EXPECT_EQ(platform::read_file(lands + "/" + c.leaf).value_or(""), "data\n");
            DirNode& landing = *c.lands_in ? f.directory(c.lands_in) : f.tree.root();
            EXPECT_TRUE(std::any_of(landing.files.begin(), landing.files.end(),
                                    [&](const auto& file) { return file->name == c.leaf; }));
            // Looks at the root in every case, because a node named "sub/g" would have been added
            // there if the name had been taken whole.
            for (const auto& file : f.tree.root().files) EXPECT_EQ(file->name.find('/'), std::string::npos);
            EXPECT_EQ(f.tree.totals(), f.tree.recount());
        }
}

TEST(MoveFile, MovesAcrossFileSystemsAndKeepsTheTreeInStep) {
    Fixture f;
    f.dir.write("a", "moving");
    f.dir.write("t/keep", "k");
    f.scan();
    ScriptedDialog dialog;
    MoveResult moved = move_file(f.tree, f.file("a"), true, "b", f.dir / "t", dialog);
    ASSERT_TRUE(moved.ok) << (dialog.messages.empty() ? "" : dialog.messages[0]);
    ASSERT_NE(moved.node, nullptr);
    EXPECT_EQ(f.dir.read("t/b"), "moving");
    EXPECT_FALSE(f.dir.exists("a"));
    EXPECT_EQ(f.tree.totals(), f.tree.recount());
    // Without a writable /dev/shm the part that crosses file systems is left out and the test ends
    // here.
    if (access("/dev/shm", W_OK) != 0) return;
    harness::ScratchDir other;  // the same file system; /dev/shm is another
    // The process id keeps test processes that run at the same time out of each other's folder.
    std::string away = "/dev/shm/drumo-move-" + std::to_string(getpid());
    mkdir(away.c_str(), 0700);
    // Neither a link nor a rename can reach another file system, so here the content has to be
    // copied and the source removed.
    MoveResult across = move_file(f.tree, *moved.node, true, "c", away, dialog);
    EXPECT_TRUE(across.ok);
    // The target folder is not in the tree, so there is no node to return, and the moved file
    // drops out of the totals.
    EXPECT_EQ(across.node, nullptr);
    EXPECT_FALSE(f.dir.exists("t/b"));
    EXPECT_EQ(platform::read_file(away + "/c").value_or(""), "moving");
    std::filesystem::remove_all(away);
    EXPECT_EQ(f.tree.totals(), f.tree.recount());
}

// An emptied name, or the name of a folder, names no file to overwrite: nothing is asked, the file
// stays, and only the failure is shown, on this file system or another.
TEST(MoveFile, OntoAFolderAsksNothingAndFailsToLink) {
    Fixture f;
    f.dir.write("a", "stays");
    f.dir.write("t/sub/.keep", "");
    f.scan();
    std::string away = "/dev/shm/drumo-move-" + std::to_string(getpid());
    // The flag also stays false when the folder cannot be made, and then the loop below skips that
    // place.
    bool other_device = access("/dev/shm", W_OK) == 0 && mkdir(away.c_str(), 0700) == 0;
    if (other_device) mkdir((away + "/sub").c_str(), 0700);
    for (const std::string& dir : {f.dir / "t", away}) {
        if (dir == away && !other_device) continue;
        for (std::string name : {"", "sub"}) {
            SCOPED_TRACE(dir + " as '" + name + "'");
            ScriptedDialog dialog({'Y'});
            // The yes that is ready must stay unused: if a question were asked, it would allow
            // overwriting. Both places must give "File exists", so a taken name is reported before
            // the fact that the target is on another file system.
            EXPECT_FALSE(move_file(f.tree, f.file("a"), true, name, dir, dialog).ok);
            EXPECT_TRUE(dialog.questions.empty());
            ASSERT_EQ(dialog.messages.size(), 1u);
            EXPECT_EQ(dialog.messages[0],
                      "Can't link \"" + f.dir / "a" + "\"*to \"" + join_path(dir, name) + "\"*File exists");
            EXPECT_EQ(f.dir.read("a"), "stays");
        }
    }
    if (other_device) std::filesystem::remove_all(away);
    ScriptedDialog copying({'Y'});
    // Copying opens its target instead of linking to it, so the emptied name fails differently:
    // the path ends in "t/", and a folder cannot be opened for writing.
    EXPECT_EQ(copy_file(request(f, "a", f.dir / "t", ""), copying).outcome, CopyOutcome::failed);
    EXPECT_TRUE(copying.questions.empty());
    EXPECT_EQ(copying.messages, std::vector<std::string>{"Can't open file*\"" + f.dir / "t/" + "\"*Is a directory"});
    EXPECT_EQ(f.tree.totals(), f.tree.recount());
}

TEST(ResolveDirectory, WorksWithoutChangingDirectory) {
    Fixture f;
    f.dir.write("d/e/file", "x");
    f.scan();
    // The current directory belongs to the whole process, so a resolver that changed it, even for
    // a moment, could mislead other code that uses relative paths.
    std::string before = std::filesystem::current_path();
    auto empty = resolve_directory(&f.tree, f.dir / "d", "");
    EXPECT_EQ(empty.path, f.dir / "d");
    EXPECT_EQ(empty.node, &f.directory("d"));
    // The detour through ".." is folded away, and the result is the very node the scan made for
    // d/e.
    auto relative = resolve_directory(&f.tree, f.dir / "d", "e/../e");
    EXPECT_EQ(relative.node, &f.directory("d/e"));
    EXPECT_EQ(resolve_directory(&f.tree, f.dir / "d", "nothing").result, ResolvedDirectory::Result::missing);
    EXPECT_EQ(std::filesystem::current_path(), before);
}

}  // namespace

namespace {

// Reading a FIFO waits for a writer and a device may never end: such a source is refused before
// anything is asked or made, even when a link leads to it.
TEST(CopyFile, ASourceThatIsNotARegularFileIsRefused) {
    Fixture f;
    f.dir.write("t/.keep", "");
    ASSERT_EQ(mkfifo((f.dir / "fifo").c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/zero", (f.dir / "zero").c_str()), 0);
    // Binding the socket creates its name on disk; the descriptor is held until the test ends.
    platform::UniqueFd listener(socket(AF_UNIX, SOCK_STREAM, 0));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string socket_path = f.dir / "sock";
    // The path must be shorter than sun_path, not equal to it: copy() writes no closing zero, and
    // the one that ends the path comes from the zeroed address.
    ASSERT_LT(socket_path.size(), sizeof address.sun_path);
    socket_path.copy(address.sun_path, socket_path.size());
    ASSERT_EQ(bind(listener.get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    f.scan();
    struct Case {
        const char* name;
        const char* reason;
    };
    for (Case c : {Case{"fifo", "a FIFO"}, Case{"sock", "a socket"}, Case{"zero", "a device"}}) {
        for (std::string target : {f.dir / "t", f.dir / "missing"}) {
            ScriptedDialog dialog({'Y', 'Y'});
            CopyRequest copy = request(f, c.name, target, c.name);
            // With keep_path the missing folder would be created for the copy, so this case shows
            // that the source is checked before any folder is made.
            copy.keep_path = target.ends_with("missing");
            EXPECT_EQ(copy_file(copy, dialog).outcome, CopyOutcome::refused) << c.name;
            EXPECT_EQ(dialog.messages, std::vector<std::string>{"Can't copy file*\"" + field(f.dir / c.name) +
                                                                "\"*Not a regular file: " + c.reason});
            EXPECT_TRUE(dialog.questions.empty()) << c.name;
        }
    }
    // Just .keep may be left: an empty output or a temporary file would show up here.
    EXPECT_EQ(harness::files_below(f.dir / "t"), (std::map<std::string, std::string>{{".keep", ""}}));
    EXPECT_FALSE(f.dir.exists("missing"));
}

TEST(CopyFile, AFifoTargetIsWrittenInPlaceAndNeverReplaced) {
    Fixture f;
    f.dir.write("a", "through the pipe");
    ASSERT_EQ(mkfifo((f.dir / "fifo").c_str(), 0600), 0);
    f.scan();
    std::string received;
    // Opening a FIFO for writing waits until someone reads it, so the reader must be running
    // before the copy starts.
    std::thread reader([&] { received = platform::read_file(f.dir / "fifo").value_or("failed"); });
    ScriptedDialog dialog({'Y'});
    EXPECT_EQ(copy_file(request(f, "a", f.dir.path(), "fifo"), dialog).outcome, CopyOutcome::copied);
    struct stat st;
    // The check comes before join(), because a reader left on a replaced FIFO would never finish
    // and the test would hang.
    if (lstat((f.dir / "fifo").c_str(), &st) != 0 || !S_ISFIFO(st.st_mode)) {
        reader.detach();  // it waits on the FIFO that was replaced
        FAIL() << "the FIFO was replaced";
    }
    reader.join();
    EXPECT_EQ(received, "through the pipe");
}

}  // namespace
