// The file commands, each run only inside its own scratch directory.
#include <sys/stat.h>
#include <unistd.h>

#include "tests/qyrn/run_script.h"

namespace {

using qyrn_test::run_script;

// Gives the permission bits as a decimal string, so callers compare it with std::to_string of an
// octal constant: a file with mode 0640 gives "416". A name that stat cannot reach gives
// "missing", which equals no mode.
std::string mode_of(const std::string& path) {
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) return "missing";
    return std::to_string(info.st_mode & 0777);
}

TEST(Files, CdMdAndRd) {
    harness::ScratchDir dir;
    // The folder name in CD is not quoted, yet "sub dir" is taken as one name up to the end of the
    // line. The failing CD comes last, so the -1 that is echoed is its own.
    auto outcome = run_script(dir, "md a/b/c \"sub dir\"\ncd /d sub dir\ncd\ncd ..\ncd missing\necho %errorlevel%\n");
    EXPECT_EQ(outcome.out, dir.path() + "/sub dir\n-1\n");
    EXPECT_EQ(outcome.err, "Error : Unable to find folder \"missing\".\n");
    EXPECT_TRUE(dir.exists("a/b/c"));
    auto absolute = run_script(dir, "md " + dir.path() + "/x/y\necho %errorlevel%\n");
    EXPECT_EQ(absolute.out, "0\n");
    EXPECT_TRUE(dir.exists("x/y"));
    // The question goes to standard error and the answer "y" comes from standard input, so the
    // whole of err is the prompt.
    EXPECT_EQ(run_script(dir, "rd a/b/c\n", {}, "y\n").err,
              "Are you sure you want to remove \"a/b/c\" directory ? (yes/No/all) ");
    EXPECT_FALSE(dir.exists("a/b/c"));
    // This relies on the step above having emptied a/b. The first RD then succeeds with 0, and the
    // second finds nothing left to remove and gives -1.
    EXPECT_EQ(run_script(dir, "rd /q a/b\necho %errorlevel%\nrd /q a/b\necho %errorlevel%\n").out, "0\n-1\n");
}

TEST(Files, MdGivesTheReasonTheFolderCouldNotBeMade) {
    // A folder its user may not write; the administrator may write anything, so MD runs as a user.
    harness::ScratchDir dir;
    ::mkdir((dir / "ro").c_str(), 0755);
    // The script must be written before the folder's mode drops to 0555, since a folder without
    // write permission takes no new entries from its user.
    dir.write("ro/t.bat", "@echo off\nmd newd\nmd newd/x/y\necho %errorlevel%\n");
    dir.hand_to_unprivileged_user();
    ::chmod((dir / "ro").c_str(), 0555);
    auto outcome = harness::run("qyrn", {.args = {"t.bat"}, .directory = dir / "ro", .unprivileged = true});
    ::chmod((dir / "ro").c_str(), 0755);
    EXPECT_EQ(outcome.out, "-1\n");
    // The two commands word the failure differently. For newd/x/y the message names "newd", the
    // first level that could not be made, and not the whole path asked for.
    EXPECT_EQ(outcome.err,
              "Error : Unable to create folder \"newd\".\n\tReason: Permission denied\n"
              "Error : Unable to create directory \"newd\".\n\tReason: Permission denied\n");
}

TEST(Files, RdSRemovesATreeButNeverFollowsALink) {
    // The link's target lives in a scratch directory of its own, so only a removal that went
    // through the link could touch precious.txt.
    harness::ScratchDir dir, outside;
    outside.write("precious.txt", "keep");
    dir.write("tree/a.txt", "");
    dir.write("tree/sub/b.txt", "");
    ASSERT_EQ(::symlink(outside.path().c_str(), (dir / "tree/link").c_str()), 0);
    auto outcome = run_script(dir, "rd /s /q tree\necho %errorlevel%\n");
    EXPECT_EQ(outcome.out, "0\n");
    EXPECT_FALSE(dir.exists("tree"));
    EXPECT_TRUE(outside.exists("precious.txt"));
}

TEST(Files, ALinkNamedAsTheOperandIsRemovedItselfWithOrWithoutATrailingSeparator) {
    for (std::string line : {"del /s /q lnk/", "rd /s /q lnk/", "del /s /q lnk", "rd /s /q lnk", "del /s /q lnk//",
                             "del /q lnk/", "rd /s /q tree/lnk/"}) {
        // Both directories are made anew for each line, because a run that succeeds removes the
        // link the next one needs.
        harness::ScratchDir dir, outside;
        outside.write("precious.txt", "keep");
        outside.write("sub/deep.txt", "keep");
        ::mkdir((dir / "tree").c_str(), 0755);
        ASSERT_EQ(::symlink(outside.path().c_str(), (dir / "tree/lnk").c_str()), 0);
        // Operands without "tree/" are run from inside tree, where lnk is. The others reach the
        // same link from the directory above, so both ways of naming it are covered. The longer
        // line is also what a failure message shows.
        if (line.find("tree/") == std::string::npos) line = "cd tree\n" + line;
        auto outcome = run_script(dir, line + "\necho %errorlevel%\n");
        EXPECT_EQ(outcome.out, "0\n") << line;
        EXPECT_EQ(outcome.err, "") << line;
        struct stat info;
        // lstat looks at the link and not at what it points to, so an error here means that the
        // directory entry itself is gone.
        EXPECT_NE(::lstat((dir / "tree/lnk").c_str(), &info), 0) << line << ": the link is gone";
        EXPECT_TRUE(outside.exists("precious.txt") && outside.exists("sub/deep.txt")) << line;
    }
}

// Returns the text stored in a link, without resolving it. A name that is missing or is no link
// gives an empty string, so a comparison with an expected target fails instead of crashing.
std::string link_text(const harness::ScratchDir& dir, const std::string& name) {
    std::string text(4096, '\0');
    ssize_t n = ::readlink((dir / name).c_str(), text.data(), text.size());
    // readlink adds no terminating null and returns the length, or -1 on failure, so the buffer
    // has to be cut to size here.
    text.resize(n < 0 ? 0 : static_cast<size_t>(n));
    return text;
}

TEST(Files, MoveRMovesEveryLinkItselfAndNeverWhatItPointsTo) {
    harness::ScratchDir dir;
    dir.write("ext/e", "E");
    dir.write("target.txt", "T");
    ::mkdir((dir / "src").c_str(), 0755);
    // A relative target is resolved from the folder that holds the link. After the move to
    // moved/src, "../target.txt" would mean moved/target.txt, which does not exist, so the checks
    // below compare the link's text and do not open it.
    ASSERT_EQ(::symlink("../target.txt", (dir / "src/flink").c_str()), 0);
    // This target never existed, so a move that tried to open or copy what the link points to
    // would fail here.
    ASSERT_EQ(::symlink("../nowhere", (dir / "src/dangling").c_str()), 0);
    ASSERT_EQ(::symlink("../ext", (dir / "src/dlink").c_str()), 0);
    auto tree = run_script(dir, "move /r src moved\necho %errorlevel%\n");
    EXPECT_EQ(tree.out, "0\n");
    EXPECT_EQ(tree.err, "");
    EXPECT_FALSE(dir.exists("src"));
    EXPECT_EQ(link_text(dir, "moved/src/flink"), "../target.txt");
    EXPECT_EQ(link_text(dir, "moved/src/dangling"), "../nowhere");
    EXPECT_EQ(link_text(dir, "moved/src/dlink"), "../ext");
    EXPECT_EQ(dir.read("ext/e"), "E");
    EXPECT_EQ(dir.read("target.txt"), "T");

    // The link named as the operand moves as a folder would, with or without a trailing separator.
    for (const char* operand : {"lnk/", "lnk"}) {
        ASSERT_EQ(::symlink("ext", (dir / "lnk").c_str()), 0);
        auto named = run_script(dir, std::string("move /r ") + operand + " dest\necho %errorlevel%\n");
        EXPECT_EQ(named.out, "0\n") << operand;
        EXPECT_EQ(named.err, "") << operand;
        EXPECT_EQ(link_text(dir, "dest/lnk"), "ext") << operand;
        // A file e directly in dest would mean that the contents of ext had been moved in place of
        // the link.
        EXPECT_FALSE(dir.exists("dest/e")) << operand;
        EXPECT_EQ(dir.read("ext/e"), "E") << operand;
        // The link is taken away again so that the second operand finds dest/lnk free and meets
        // the same conditions as the first.
        ASSERT_EQ(::unlink((dir / "dest/lnk").c_str()), 0);
    }

    // A rename that fails is the move's own error, and the link stays.
    ASSERT_EQ(::symlink("ext", (dir / "lnk").c_str()), 0);
    // Both busy/lnk and busy/lnk/lnk become folders with something in them, and a rename cannot
    // put a link in the place of a folder.
    dir.write("busy/lnk/lnk/inside", "");
    auto refused = run_script(dir, "move /r lnk busy\necho %errorlevel%\n");
    EXPECT_EQ(refused.out, "-1\n");
    // rfind with position 0 tests only whether the text starts this way; the system's reason after
    // it is left open.
    EXPECT_EQ(refused.err.rfind("Error : Unable to move file \"lnk\".\n\tReason: ", 0), 0u) << refused.err;
    EXPECT_EQ(link_text(dir, "lnk"), "ext");
}

TEST(Files, RdWithoutSKeepsFiles) {
    harness::ScratchDir dir;
    dir.write("file.txt", "x");
    ::mkdir((dir / "empty").c_str(), 0755);
    // One operand that fails does not stop the other: the empty folder goes, the file stays, and
    // the errorlevel is still -1.
    auto outcome = run_script(dir, "rd /q empty file.txt\necho %errorlevel%\n");
    EXPECT_EQ(outcome.out, "-1\n");
    EXPECT_EQ(outcome.err, "Error : Unable to delete directory \"file.txt\".\n\tReason: Not a directory\n");
    EXPECT_TRUE(dir.exists("file.txt"));
    EXPECT_FALSE(dir.exists("empty"));
}

TEST(Files, Ren) {
    harness::ScratchDir dir;
    dir.write("dir/a.txt", "a");
    dir.write("dir/b.txt", "b");
    // The new name is taken within the file's own folder, so c.txt arrives as dir/c.txt. The
    // second REN would land on the existing b.txt and is refused, which leaves both contents as
    // they were. A new name with a separator in it is rejected.
    auto outcome = run_script(dir, "ren dir/a.txt c.txt\nren dir/c.txt b.txt\necho %errorlevel%\nren dir/b.txt x/y\n");
    EXPECT_EQ(outcome.out, "-1\n");
    EXPECT_EQ(outcome.err,
              "Error : Unable to rename \"dir/c.txt\".\n\tReason: File exists\n"
              "Error : \"x/y\" is a relative path, RENAME (or REN) do not handles relative path. If you want to move "
              "the file and rename it at the same time, you should use MOVE command.\n");
    EXPECT_EQ(dir.read("dir/c.txt"), "a");
    EXPECT_EQ(dir.read("dir/b.txt"), "b");
}

TEST(Files, Del) {
    harness::ScratchDir dir;
    dir.write("a.tmp", "");
    dir.write("b.tmp", "");
    dir.write("keep.txt", "");
    // A name that matches nothing stops the whole command before it deletes, so a.tmp survives
    // although it is named first.
    EXPECT_EQ(run_script(dir, "del a.tmp missing.txt\n").err,
              "Error : Pathspec \"missing.txt\" does not match any file.\n");
    EXPECT_TRUE(dir.exists("a.tmp"));
    auto asked = run_script(dir, "del *.tmp\n", {}, "n\ny\n");
    EXPECT_EQ(asked.err.find("Are you sure you want to delete file \""), 0u);
    // The order in which the wildcard yields the two files is not assumed. One "n" and one "y"
    // must leave exactly one of them, whichever it is; the bools add up to 1.
    EXPECT_EQ(dir.exists("a.tmp") + dir.exists("b.tmp"), 1);
    run_script(dir, "del /q *.tmp\n");
    EXPECT_FALSE(dir.exists("a.tmp") || dir.exists("b.tmp"));
    // An empty answer counts as No, the choice written with a capital in the prompt.
    auto prompted = run_script(dir, "del /p keep.txt\n", {}, "\n");
    EXPECT_EQ(prompted.err, "Are you sure you want to delete file \"keep.txt\" ? (yes/No/all) ");
    EXPECT_TRUE(dir.exists("keep.txt"));
    ::mkdir((dir / "sub").c_str(), 0755);
    // Without an attribute switch DEL passes over a folder; /a:d below selects folders, and the
    // empty one is then removed.
    run_script(dir, "del sub\n");
    EXPECT_TRUE(dir.exists("sub"));
    run_script(dir, "del /a:d sub\n");
    EXPECT_FALSE(dir.exists("sub"));
}

TEST(Files, DelWildcardsNeverReachOutsideTheTree) {
    harness::ScratchDir dir;
    dir.write("inner/x/a.log", "");
    dir.write("inner/b.log", "");
    dir.write("outer.log", "");
    // If the first * matched "..", outer.log would be deleted, and if it matched ".", b.log would
    // be. Only x/a.log, one real folder down, may go.
    auto outcome = harness::run("qyrn", {.args = {"/A:Q", "/C", "del /q */*.log"}, .directory = dir / "inner"});
    EXPECT_EQ(outcome.err, "");
    EXPECT_FALSE(dir.exists("inner/x/a.log"));
    EXPECT_TRUE(dir.exists("inner/b.log"));
    EXPECT_TRUE(dir.exists("outer.log"));
    // A ".." that is typed out is still followed. The folder x has to exist for this path to
    // resolve, and it does, as only the file in it was deleted above.
    auto literal = harness::run("qyrn", {.args = {"/A:Q", "/C", "del /q x/../b.log"}, .directory = dir / "inner"});
    EXPECT_FALSE(dir.exists("inner/b.log"));
}

TEST(Files, DelAndMoveActOnALinkItself) {
    harness::ScratchDir dir, outside;
    outside.write("f.txt", "keep");
    ASSERT_EQ(::symlink((outside / "f.txt").c_str(), (dir / "link.txt").c_str()), 0);
    run_script(dir, "del link.txt\n");
    EXPECT_TRUE(outside.exists("f.txt"));
    // access follows the link, and the file outside is still there, so success would mean that the
    // link had stayed.
    EXPECT_FALSE(dir.exists("link.txt") || ::access((dir / "link.txt").c_str(), F_OK) == 0);

    ASSERT_EQ(::symlink((outside / "f.txt").c_str(), (dir / "link.txt").c_str()), 0);
    run_script(dir, "move link.txt moved.txt\n");
    struct stat info {};
    ASSERT_EQ(::lstat((dir / "moved.txt").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode)) << "the link itself moved";
    EXPECT_EQ(outside.read("f.txt"), "keep");
    EXPECT_NE(::lstat((dir / "link.txt").c_str(), &info), 0);
}

TEST(Files, APipeAfterAFailedConditionDeletesNothing) {
    harness::ScratchDir dir;
    dir.write("keep.txt", "x");
    // The pipe belongs to the right side of &&, so the failed CD has to hold back "del /q * |
    // more" as a whole. The * would match the script too, which is why t.bat is checked as well.
    auto outcome = run_script(dir, "cd nodir 2>nul && del /q * | more\n");
    EXPECT_TRUE(dir.exists("keep.txt"));
    EXPECT_TRUE(dir.exists("t.bat"));
}

TEST(Files, LongPathsWorkWhole) {
    harness::ScratchDir dir;
    std::string deep;
    // Twelve names of 30 letters and 11 separators make a path of 371 characters, while each
    // single name stays well below the usual limit of 255 bytes.
    for (int i = 0; i < 12; ++i) deep += (i ? "/" : "") + std::string(30, static_cast<char>('a' + i));
    auto outcome = run_script(dir, "md " + deep + "\necho long>" + deep + "/f.txt\ncopy " + deep + "/f.txt " + deep +
                                       "/g.txt\ntype " + deep + "/g.txt\nren " + deep + "/g.txt h.txt\ndel " + deep +
                                       "/f.txt\ndir /b " + deep + "\n");
    EXPECT_EQ(outcome.err, "");
    // TYPE prints the copy, and DIR then shows only h.txt, since g.txt was renamed and f.txt
    // deleted. The listed path must come out uncut.
    EXPECT_EQ(outcome.out, "long\n" + deep + "/h.txt\n");
}

TEST(Files, CopyFollowsALinkToAFileAndRefusesOneToADirectoryInATree) {
    harness::ScratchDir dir;
    dir.write("real.txt", "content");
    dir.write("tree/plain.txt", "p");
    ::mkdir((dir / "elsewhere").c_str(), 0755);
    ASSERT_EQ(::symlink("real.txt", (dir / "link.txt").c_str()), 0);
    ASSERT_EQ(::symlink("../elsewhere", (dir / "tree/dirlink").c_str()), 0);
    run_script(dir, "copy link.txt copied.txt\n");
    EXPECT_EQ(dir.read("copied.txt"), "content");
    auto tree = run_script(dir, "copy /r tree out\necho %errorlevel%\n");
    EXPECT_EQ(tree.out, "-1\n");
    // The link to a folder is reported as an error of its own, and the rest of the tree is copied
    // all the same.
    EXPECT_EQ(tree.err, "Error : Unable to copy file \"tree/dirlink\".\n\tReason: Too many levels of symbolic links\n");
    EXPECT_EQ(dir.read("out/tree/plain.txt"), "p");
}

TEST(Files, CopyAndMove) {
    harness::ScratchDir dir;
    dir.write("a.txt", "new");
    dir.write("b.txt", "older and longer");
    ::mkdir((dir / "d").c_str(), 0755);
    // The empty answer declines the replacement. That is a choice and not a failure, so the
    // errorlevel is 0.
    auto declined = run_script(dir, "copy a.txt b.txt\necho %errorlevel%\n", {}, "\n");
    EXPECT_EQ(declined.err, "File \"b.txt\" already exists, replace it by \"a.txt\" ? (yes/No/all) ");
    EXPECT_EQ(declined.out, "0\n");
    EXPECT_EQ(dir.read("b.txt"), "older and longer");
    run_script(dir, "copy /-y a.txt b.txt\n");
    EXPECT_EQ(dir.read("b.txt"), "new");
    // With /y the question is asked, while /-y above replaces the file without one.
    EXPECT_EQ(run_script(dir, "copy /y a.txt b.txt\n", {}, "n\n").err.find("File \"b.txt\" already exists"), 0u);
    // COPY must run before MOVE, as a.txt is gone afterwards. Both files hold "new" by then,
    // because b.txt was replaced above.
    run_script(dir, "copy *.txt d\nmove a.txt d/moved.txt\n");
    EXPECT_EQ(dir.read("d/a.txt"), "new");
    EXPECT_EQ(dir.read("d/b.txt"), "new");
    EXPECT_EQ(dir.read("d/moved.txt"), "new");
    EXPECT_FALSE(dir.exists("a.txt"));
    auto missing = run_script(dir, "copy missing.txt x\necho %errorlevel%\ncopy b.txt\necho %errorlevel%\n");
    EXPECT_EQ(missing.out, "-1\n0\n");
    EXPECT_EQ(missing.err,
              "Error : Pathspec \"missing.txt\" does not match any file.\nError : \"COPY\" expected more arguments.\n");
}

TEST(Files, CopyNeverLosesTheTarget) {
    harness::ScratchDir dir;
    dir.write("a.txt", "data");
    ::chmod((dir / "a.txt").c_str(), 0640);
    // The target "." resolves to a.txt itself. Opening it for writing would empty the source
    // before it was read, so the copy has to be refused first.
    auto self = run_script(dir, "copy a.txt .\necho %errorlevel%\n");
    EXPECT_EQ(self.out, "-1\n");
    EXPECT_EQ(self.err, "Error : Unable to copy file \"a.txt\".\n\tReason: Invalid argument\n");
    EXPECT_EQ(dir.read("a.txt"), "data");
    auto moved_onto_itself = run_script(dir, "move a.txt .\n");
    EXPECT_EQ(moved_onto_itself.err, "Error : Unable to move file \"a.txt\".\n\tReason: Invalid argument\n");
    EXPECT_EQ(dir.read("a.txt"), "data");
    dir.write("target.txt", "old");
    ::chmod((dir / "target.txt").c_str(), 0604);
    run_script(dir, "copy /-y a.txt target.txt\n");
    EXPECT_EQ(dir.read("target.txt"), "data");
    // A file that is replaced keeps its own mode, 0604, and takes only the contents of the source.
    EXPECT_EQ(mode_of(dir / "target.txt"), std::to_string(0604));
    // This makes sure that new.txt does not exist yet, so that the copy below creates it and the
    // mode seen, 0640, comes from the source.
    EXPECT_EQ(mode_of(dir / "new.txt"), "missing");
    run_script(dir, "copy a.txt new.txt\n");
    EXPECT_EQ(mode_of(dir / "new.txt"), std::to_string(0640));
    // /dev/full can be opened but refuses writes, so the failure shows only once data is written.
    auto full = run_script(dir, "copy /-y a.txt /dev/full\necho %errorlevel%\n");
    EXPECT_EQ(full.out, "-1\n");
}

TEST(Files, SeveralFilesNeedADirectory) {
    harness::ScratchDir dir;
    dir.write("a.txt", "a");
    dir.write("b.txt", "b");
    // The wildcard matches two files, and moving both to one name would lose the first. The
    // command is refused before either file moves.
    auto outcome = run_script(dir, "move *.txt one.txt\necho %errorlevel%\n");
    EXPECT_EQ(outcome.out, "-1\n");
    EXPECT_EQ(outcome.err, "Error : Unable to find folder \"one.txt\".\n");
    EXPECT_TRUE(dir.exists("a.txt") && dir.exists("b.txt") && !dir.exists("one.txt"));
    ::mkdir((dir / "sub").c_str(), 0755);
    // Without /r a folder is not taken as something to move, so no operand is left and the command
    // fails.
    auto nothing = run_script(dir, "move sub new\necho %errorlevel%\n");
    EXPECT_EQ(nothing.out, "-1\n");
    EXPECT_EQ(nothing.err, "Error : MOVE does not recieved any valid file to process.\n");
}

TEST(Files, CopyAndMoveWholeTrees) {
    harness::ScratchDir dir;
    dir.write("src/a.txt", "a");
    dir.write("src/deep/er/b.txt", "b");
    auto outcome = run_script(dir, "copy /r src dst\necho %errorlevel%\n");
    EXPECT_EQ(outcome.out, "0\n") << outcome.err;
    EXPECT_EQ(dir.read("dst/src/a.txt"), "a");
    EXPECT_EQ(dir.read("dst/src/deep/er/b.txt"), "b");
    run_script(dir, "copy /r /a:-d src/* flat\n");
    EXPECT_EQ(dir.read("flat/deep/er/b.txt"), "b");
    run_script(dir, "move /r src moved\n");
    EXPECT_EQ(dir.read("moved/src/deep/er/b.txt"), "b");
    EXPECT_FALSE(dir.exists("src"));
    auto absolute = run_script(dir, "copy /r moved " + dir.path() + "/abs\necho %errorlevel%\n");
    EXPECT_EQ(absolute.out, "0\n") << absolute.err;
}

TEST(Files, Dir) {
    harness::ScratchDir dir;
    dir.write("one.txt", "12345");
    ::mkdir((dir / "sub").c_str(), 0755);
    dir.write("sub/two.txt", "");
    auto bare = run_script(dir, "dir /b /s /a:-d *.txt\ndir /b none*\n");
    // The order of the entries is not assumed, so each name is searched for on its own.
    EXPECT_EQ(bare.out.find("one.txt\n") != std::string::npos && bare.out.find("sub/two.txt\n") != std::string::npos,
              true)
        << bare.out;
    auto listing = run_script(dir, "dir sub\n");
    EXPECT_NE(listing.out.find("\nLast change\t\tSize\tAttr.\tName\n"), std::string::npos);
    EXPECT_NE(listing.out.find(" <REP>\t\tD      \tsub/.\n"), std::string::npos) << listing.out;
    // The folder holds one file, and the two folders counted are its "." and ".." entries.
    EXPECT_NE(listing.out.find("\t\t\t\t\t\t1 Files\n\t\t\t\t\t\t2 Folders\n"), std::string::npos);
    auto none = run_script(dir, "dir none*\n");
    EXPECT_NE(none.out.find("\tNo files found\n\n\t\t\t\t\t\t0 Files\n"), std::string::npos);
    EXPECT_EQ(run_script(dir, "dir *.txt *.doc\n").err, "Error : \"*.doc\" was unexpected.\n");
    // No byte of a name ends the list early.
    dir.write("\x01first", "");
    auto odd = run_script(dir, "dir /b /a:-d *\n");
    EXPECT_NE(odd.out.find("\x01first\n"), std::string::npos);
    EXPECT_NE(odd.out.find("one.txt\n"), std::string::npos);
}

TEST(Files, TypeAndFind) {
    harness::ScratchDir dir;
    // The explicit length keeps the bytes after the first null, which a plain literal would lose.
    // TYPE has to pass nulls through unchanged.
    dir.write("a.txt", std::string("x1\nX2\ny3\0z\n", 12));
    dir.write("b.txt", "xb\n");
    auto typed = run_script(dir, "type a.txt\ntype a.txt b.txt\ntype\necho %errorlevel%\n");
    // One operand is printed bare; with two, a header line with the name comes before each file.
    EXPECT_EQ(typed.out, std::string("x1\nX2\ny3\0z\n", 12) + "---------- a.txt\n" +
                             std::string("x1\nX2\ny3\0z\n", 12) + "---------- b.txt\nxb\n-1\n");
    EXPECT_EQ(typed.err, "Error : TYPE does not recieved any valid file to process.\n");
    dir.write("c.txt", "x1\nX2\ny3\n");
    auto found =
        run_script(dir, "find x c.txt\nfind /i x c.txt\nfind /c /v x c.txt\nfind /e x? c.txt\nfind /n y < c.txt\n");
    // In order: x matches x1; /i adds X2; /c /v counts the two lines without a small x; in "x?"
    // the ? stands for one character, so only x1 matches; /n puts the line number before y3, read
    // from standard input.
    EXPECT_EQ(found.out, "x1\nx1\nX2\n2\nx1\n[3]y3\n");
    // A file its user may not read; the administrator may read anything, so the script runs as a user.
    ::chmod((dir / "b.txt").c_str(), 0);
    dir.write("t.bat", "@echo off\ntype b.txt\necho %errorlevel%\n");
    dir.hand_to_unprivileged_user();
    EXPECT_EQ(harness::run("qyrn", {.args = {"t.bat"}, .directory = dir.path(), .unprivileged = true}).out, "-1\n");
}

TEST(Files, More) {
    harness::ScratchDir dir;
    dir.write("f", "1\n2\n\tx\n" + std::string(100, 'w') + "\n");
    auto outcome = run_script(dir, "more /T4 +2 f\n");
    // Output starts after the first two lines, /T4 turns the tab into four spaces, and the 100
    // letters are broken after 79, which leaves 21 for the next line.
    EXPECT_EQ(outcome.out, "    x\n" + std::string(79, 'w') + "\n" + std::string(21, 'w') + "\n");
    // The value has to be a number as a whole, so "4x" is not read as 4, and a tab width of 0 is
    // refused too.
    EXPECT_EQ(run_script(dir, "more /T4x f\nmore /T0 f\n").err,
              "Error : \"4x\" is not a valid number.\nError : \"0\" is not a valid number.\n");
    // An absolute path under /tmp is a path, not the /T switch.
    dir.write("page", "paged\n");
    EXPECT_EQ(run_script(dir, "more " + (dir / "page") + "\n").out, "paged\n");
}

}  // namespace
