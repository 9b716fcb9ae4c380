// The file manager driven on a pseudo-terminal as a person uses it.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/process.h"
#include "tests/harness/failed_writes.h"
#include "tests/harness/run.h"
#include "tests/harness/screen.h"

namespace {

using namespace harness;
namespace k = harness::keys;

// A home directory without profile or history, and a work directory to manage.
struct Session {
    ScratchDir dir;
    std::string home() const { return dir / "home"; }
    std::string work() const { return dir / "work"; }
    // The file has no use but to make the home folder exist before drumo starts; the work folder
    // comes from the files that each test writes.
    Session() { dir.write("home/.keep", ""); }

    std::unique_ptr<Screen> start(std::vector<std::string> args = {}, int rows = 25, int cols = 80) {
        // Without arguments drumo opens the work folder. A test that passes its own arguments has
        // to name the start folder or archive itself.
        if (args.empty()) args = {work()};
        ScreenOptions options;
        options.rows = rows;
        options.cols = cols;
        options.args = args;
        // HOME lies in the scratch directory, so the history is written there. The UTF-8 locale is
        // needed for the line glyphs that the tests compare, and "cat" and "true" end without
        // waiting for a key.
        options.env = {
            {"HOME", home()}, {"LANG", "C.UTF-8"}, {"LC_ALL", "C.UTF-8"}, {"PAGER", "cat"}, {"EDITOR", "true"}};
        options.directory = dir.path();
        return std::make_unique<Screen>("drumo", options);
    }
};

// Leaves drumo from a window where "q" asks for confirmation, and checks for a clean exit status.
// A failed ASSERT returns from this helper only, not from the test that called it, so the helper
// comes last or just before checks of the disk.
void quit(Screen& screen) {
    screen.send("q");
    ASSERT_TRUE(screen.wait_for("quit drumo (Y/N) ?"));
    screen.send("y");
    EXPECT_EQ(screen.wait_exit(), 0);
}

TEST(DrumoScreen, ShowsTheTreeNavigatesAndQuits) {
    Session s;
    s.dir.write("work/alpha/one.txt", "1");
    s.dir.write("work/beta/deep/two.txt", "22");
    s.dir.write("work/top.txt", "333");
    auto screen = s.start();
    ASSERT_TRUE(screen->wait_for("alpha")) << screen->text();
    EXPECT_TRUE(screen->wait_for("beta/"));  // its subdirectory is not read yet
    EXPECT_TRUE(screen->wait_for("top.txt"));
    EXPECT_TRUE(screen->wait_for("DIR       Attribute"));
    // From the root, work, the cursor goes to alpha, the first folder by name, and the file window
    // follows with its files.
    screen->send(k::down);
    ASSERT_TRUE(screen->wait_for("one.txt"));
    EXPECT_TRUE(screen->wait_for("Path: " + s.work() + "/alpha"));
    screen->send(k::down);
    // The cursor is on beta now; "+" reads the level below it, which brings up deep.
    screen->send("+");
    ASSERT_TRUE(screen->wait_for("deep")) << screen->text();
    screen->send("q");
    ASSERT_TRUE(screen->wait_for("quit drumo (Y/N) ?"));
    // Answering "n" has to leave the cursor where it was: one step up from beta is alpha, and its
    // one.txt shows again.
    screen->send("n");
    screen->send(k::up);
    ASSERT_TRUE(screen->wait_for("one.txt"));
    quit(*screen);
}

TEST(DrumoScreen, CtrlQWritesTheChangeDirectoryLineOnlyIntoTheWrappersFile) {
    Session s;
    // The blank and the apostrophe in the name make the written line useless to a shell unless it
    // is quoted properly.
    s.dir.write("work/it's here/f", "x");
    // The number is this test process's own id, not drumo's: the test stands in for the wrapper
    // that starts it.
    std::string chdir_file = s.home() + "/.drumo-" + std::to_string(getpid()) + ".chdir";
    s.dir.write(chdir_file, "placeholder\n");
    auto screen = s.start();
    ASSERT_TRUE(screen->wait_for("it's here"));
    screen->send(k::down);
    ASSERT_TRUE(screen->wait_for("Path: " + s.work() + "/it's here"));
    screen->send(k::ctrl('q'));
    ASSERT_TRUE(screen->wait_for("quit drumo (Y/N) ?"));
    // A refused Ctrl-Q must leave drumo running and able to ask again.
    screen->send("n");
    screen->send(k::ctrl('q'));
    ASSERT_TRUE(screen->wait_for("quit drumo (Y/N) ?"));
    screen->send("y");
    EXPECT_EQ(screen->wait_exit(), 0);
    std::string line = s.dir.read(chdir_file);
    // The last character, the line's newline, is cut off so that "&& pwd" continues the same
    // command. Running the line in a real shell tests its quoting by effect, whatever style of
    // quotes it uses.
    auto status =
        platform::run_shell(line.substr(0, line.size() - 1) + " && pwd > " + platform::shell_quote(s.dir / "pwd"));
    // An empty status means that the shell gave no result at all, so it is tested before the exit
    // code is read.
    ASSERT_TRUE(status && *status == 0) << line;
    EXPECT_EQ(s.dir.read("pwd"), s.work() + "/it's here\n");
}

TEST(DrumoScreen, WithoutTheWrappersFileNothingIsCreated) {
    Session s;
    s.dir.write("work/f", "x");
    auto screen = s.start();
    ASSERT_TRUE(screen->wait_for("f"));
    screen->send(k::ctrl('q'));
    ASSERT_TRUE(screen->wait_for("quit drumo (Y/N) ?"));
    screen->send("y");
    EXPECT_EQ(screen->wait_exit(), 0);
    // The same name as in the test before, but with no file made beforehand: Ctrl-Q fills a file
    // that exists and must not make one.
    EXPECT_FALSE(s.dir.exists("home/.drumo-" + std::to_string(getpid()) + ".chdir"));
}

TEST(DrumoScreen, ABadOptionPrintsTheUsage) {
    Invocation invocation;
    invocation.args = {"-x"};
    // No screen is needed here: the usage goes to standard output and the program ends at once.
    auto outcome = harness::run("drumo", invocation);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.out.find("[-p profile_file] [-h hist_file] [initial_dir]"), std::string::npos);
}

TEST(DrumoScreen, CopiesTagsAndDeletesInTheFileWindow) {
    Session s;
    s.dir.write("work/src/a.txt", "alpha");
    s.dir.write("work/src/b.txt", "beta");
    s.dir.write("work/dest/.keep", "");
    auto screen = s.start();
    ASSERT_TRUE(screen->wait_for("dest"));
    // Folders stand in order of name, so two steps from work pass dest and reach src.
    screen->send(k::down);
    screen->send(k::down);
    ASSERT_TRUE(screen->wait_for("Path: " + s.work() + "/src"));
    screen->send(k::enter);
    ASSERT_TRUE(screen->wait_for("Current File"));
    screen->send("c");
    ASSERT_TRUE(screen->wait_for("COPY a.txt"));
    screen->send(k::enter);
    ASSERT_TRUE(screen->wait_for("TO"));
    // A relative target counts from the folder shown, work/src, and so names work/dest.
    screen->send("../dest");
    screen->send(k::enter);
    // The test waits for the file on disk, since the screen need not show that a copy is finished.
    ASSERT_TRUE(screen->wait_until([&](const Screen&) { return s.dir.exists("work/dest/a.txt"); }));
    EXPECT_EQ(s.dir.read("work/dest/a.txt"), "alpha");
    // The copy left the cursor on a.txt, so this deletes the source; the copy in dest is not
    // touched.
    screen->send("d");
    ASSERT_TRUE(screen->wait_for("Delete this file (Y/N) ?"));
    screen->send("y");
    ASSERT_TRUE(screen->wait_until([&](const Screen&) { return !s.dir.exists("work/src/a.txt"); }));
    screen->send("t");  // b.txt, now the only entry
    ASSERT_TRUE(screen->wait_for("*"));
    screen->send(k::escape);
    screen->send(k::ctrl('s'));
    ASSERT_TRUE(screen->wait_for("b.txt"));
    screen->send(k::escape);
    quit(*screen);
    // Tagging a file and looking at the tagged ones changes nothing on disk.
    EXPECT_TRUE(s.dir.exists("work/src/b.txt"));
}

TEST(DrumoScreen, OpensATarGzAndCopiesAMemberOut) {
    Session s;
    s.dir.write("src/docs/readme.txt", "read me\n");
    s.dir.write("work/out/.keep", "");
    // tar runs inside src so that the member names begin with docs. If the shell cannot be run,
    // value_or turns the empty result into a failure.
    ASSERT_EQ(platform::run_shell("tar czf ../work/pack.tar.gz docs", {.directory = s.dir / "src"}).value_or(1), 0);
    auto screen = s.start({s.work() + "/pack.tar.gz"});
    ASSERT_TRUE(screen->wait_for("TAR")) << screen->text();
    // The archive holds one folder, which becomes the root of the tree, so its file shows without
    // a step down.
    ASSERT_TRUE(screen->wait_for("readme.txt")) << screen->text();
    screen->send(k::enter);
    ASSERT_TRUE(screen->wait_for("Current File"));
    screen->send("c");
    ASSERT_TRUE(screen->wait_for("COPY readme.txt"));
    screen->send(k::enter);
    // An absolute path names a folder on the disk, as the tree on the screen is the archive's.
    screen->send(s.work() + "/out");
    screen->send(k::enter);
    ASSERT_TRUE(screen->wait_until([&](const Screen&) { return s.dir.exists("work/out/readme.txt"); }));
    EXPECT_EQ(s.dir.read("work/out/readme.txt"), "read me\n");
    screen->send("d");  // no deleting inside an archive
    screen->send(k::escape);
    quit(*screen);
}

TEST(DrumoScreen, HexEditorWritesOnlyHexDigits) {
    Session s;
    s.dir.write("work/bytes.bin", std::string("\x12\x34", 2));
    auto screen = s.start();
    ASSERT_TRUE(screen->wait_for("bytes.bin"));
    screen->send(k::enter);
    ASSERT_TRUE(screen->wait_for("Current File")) << screen->text();
    screen->send("h");
    ASSERT_TRUE(screen->wait_for("View file in hexadecimal mode"));
    EXPECT_TRUE(screen->contains("12 34"));
    screen->send("e");
    ASSERT_TRUE(screen->wait_for("Edit file in hexadecimal mode"));
    screen->send("g");     // not a digit: nothing written
    screen->send(k::del);  // nor a key without a byte
    // A digit replaces half a byte: at the first half of 0x12 it gives 0xA2. Had "g" or the delete
    // key moved the cursor, the digit would have landed elsewhere and "A2 34" would not appear.
    screen->send("A");
    ASSERT_TRUE(screen->wait_for("A2 34"));
    // The file is read while the editor is still open: a digit goes to the disk as it is typed,
    // without a separate save.
    EXPECT_EQ(s.dir.read("work/bytes.bin"), std::string("\xA2\x34", 2));
    screen->send(k::escape);
    // Escape ended the editing; this "q" leaves the viewer and returns to the file window.
    screen->send("q");
    ASSERT_TRUE(screen->wait_for("Current File"));
    // The path line shows the directory again, not the file the viewer showed.
    EXPECT_TRUE(screen->wait_until([&](const Screen& now) { return now.row(0) == "Path: " + s.work(); }))
        << screen->row(0);
    screen->send(k::escape);
    quit(*screen);
}

TEST(DrumoScreen, HistoryIsKeptBetweenRuns) {
    Session s;
    s.dir.write("work/x/f", "x");
    {
        auto screen = s.start();
        ASSERT_TRUE(screen->wait_for("x"));
        screen->send("f");
        ASSERT_TRUE(screen->wait_for("New filespec:"));
        // The field opens holding "*", so one backspace empties it before the new pattern is
        // typed.
        screen->send(std::string(k::backspace) + "*.c");
        screen->send(k::enter);
        ASSERT_TRUE(screen->wait_for("*.c"));
        quit(*screen);
    }
    // The history is read after drumo has ended and holds the typed pattern alone, without the
    // answer to the quit question.
    EXPECT_EQ(s.dir.read("home/_dru-hst"), "*.c\n");
}

TEST(DrumoScreen, SurvivesATinyTerminalAndAResize) {
    Session s;
    s.dir.write("work/dir/file", "x");
    // At 10 rows by 30 columns there is little room for the frame, so the test asks for no more
    // than the path line before it enlarges the terminal.
    auto screen = s.start({}, 10, 30);
    ASSERT_TRUE(screen->wait_for("Path"));
    screen->resize(30, 100);
    ASSERT_TRUE(screen->wait_for("dir")) << screen->text();
    screen->send(k::down);
    screen->send(k::enter);
    ASSERT_TRUE(screen->wait_for("Current File"));
    screen->resize(12, 40);
    // Sent right after the resize, without a wait, so that the key may arrive while the new size
    // is still being taken up; it must not be lost.
    screen->send(k::escape);
    screen->resize(25, 80);
    // This heading belongs to the directory window's panel, where the file window's has "DIR
    // Statistics", so it shows that the Escape was acted on.
    ASSERT_TRUE(screen->wait_for("DISK Statistics"));
    quit(*screen);
}

}  // namespace

namespace {

TEST(DrumoScreen, UserKeysThatLeadToEachOtherRunOnce) {
    Session s;
    s.dir.write("work/f", "x");
    // The two FILEMAP entries make a ring. Key a runs its command and leads to b, b runs its own
    // and leads back to a, and there the chain has to stop. "%s" stands for the file, so both
    // commands append to f.log.
    s.dir.write("profile", "[FILECMD]\na=printf A >> %s.log\nb=printf B >> %s.log\n[FILEMAP]\na=b\nb=a\n");
    auto screen = s.start({"-p", s.dir / "profile", s.work()});
    ASSERT_TRUE(screen->wait_for("f"));
    // The keys are defined for files, so the file window has to be open before "a" is pressed.
    screen->send(keys::enter);
    ASSERT_TRUE(screen->wait_for("Current File"));
    screen->send("a");
    // The log exists as soon as the first command has opened it, so its text is compared later,
    // when drumo has ended.
    ASSERT_TRUE(screen->wait_until([&](const Screen&) { return s.dir.exists("work/f.log"); }));
    screen->send(keys::escape);
    ASSERT_TRUE(screen->wait_for("Current Directory"));
    quit(*screen);
    // "A" alone would mean that the mapping was not followed, "ABA" that the ring was entered
    // again.
    EXPECT_EQ(s.dir.read("work/f.log"), "AB");
    EXPECT_FALSE(s.dir.exists("home/_dru-hst"));  // -p without -h writes no history
}

}  // namespace

namespace {

TEST(DrumoScreen, TheFrameOfAn80By25Terminal) {
    Session s;
    s.dir.write("work/f", "x");
    auto screen = s.start();
    ASSERT_TRUE(screen->wait_for("time "));  // the clock on the top border
    ASSERT_TRUE(screen->wait_for("COMMANDS")) << screen->text();
    std::string top = screen->row(1);
    // Positions here are bytes: the glyph takes three of them in UTF-8, so its size is added to
    // reach the place just after it.
    EXPECT_EQ(top.find("time "), top.find("┤") + std::string("┤").size()) << top;
    // With 25 rows the separator is at 25 * 8 / 14 + 1 = 15, in whole numbers.
    EXPECT_TRUE(screen->row(15).starts_with("├")) << screen->row(15);  // the separator
    EXPECT_TRUE(screen->row(21).starts_with("└")) << screen->row(21);  // the bottom border
    EXPECT_TRUE(screen->row(23).starts_with("DIR       Attribute")) << screen->row(23);
    EXPECT_TRUE(screen->row(24).starts_with("COMMANDS  Owner")) << screen->row(24);
    // The panel's left edge is 25 columns from the right end, 80 - 25 = 55, and its right edge is
    // in the last column.
    EXPECT_EQ(screen->cell(2, 55).glyph, "│");
    EXPECT_EQ(screen->cell(2, 79).glyph, "│");
    EXPECT_EQ(screen->cell(21, 55).glyph, "┴") << "the panel's edge meets the bottom border";
    EXPECT_EQ(screen->cell(21, 79).glyph, "┘") << screen->row(21);
    // Column 10 is the "A" of "Attribute" and column 11 the letter after it. Reverse video or a
    // colour of its own is accepted, as either sets the key apart.
    EXPECT_TRUE(screen->cell(23, 10).reverse || screen->cell(23, 10).foreground != screen->cell(23, 11).foreground)
        << "the hot key stands out";
    quit(*screen);
}

TEST(DrumoScreen, TheInitialDirectoryOpensItsFileWindow) {
    Session s;
    s.dir.write("home/src/inside.c", "x");
    s.dir.write("home/other/f", "x");
    // "~" has to become the HOME given to drumo, which makes the folder home/src.
    s.dir.write("profile", "[GLOBAL]\nINITIALDIR=~/src\n");
    auto screen = s.start({"-p", s.dir / "profile", s.home()});
    // No key has been sent yet: the setting alone moves to src and opens its file window.
    ASSERT_TRUE(screen->wait_for("Current File")) << screen->text();
    EXPECT_TRUE(screen->wait_for("inside.c"));
    EXPECT_TRUE(screen->wait_for("Path: " + s.home() + "/src"));
    // One Escape is enough to get from the file window back to the directory window, where quit
    // can ask its question.
    screen->send(keys::escape);
    quit(*screen);
}

}  // namespace

namespace {

// The move of s/a replaces t/a, which the walk over the tagged files would reach next.
TEST(DrumoScreen, ATaggedMoveThatReplacesALaterEntryGoesOn) {
    Session s;
    // Both files have the same name, so moving the first into t replaces the second, and their
    // different texts tell which one is left.
    s.dir.write("work/s/a", "from s");
    s.dir.write("work/t/a", "from t");
    auto screen = s.start();
    ASSERT_TRUE(screen->wait_for("COMMANDS"));
    screen->send(keys::ctrl('t'));
    // The wait lasts until the panel's figure in row 15 is 2, one file from each folder, before
    // the next key is sent.
    ASSERT_TRUE(screen->wait_until(
        [](const Screen& sc) { return sc.row(15).find("Files:              2") != std::string::npos; }));
    // The window opened here lists the files of both folders together, so that one walk meets s/a
    // and then t/a.
    screen->send("s");
    ASSERT_TRUE(screen->wait_for("FILE      Attribute"));
    screen->send(keys::ctrl('n'));
    ASSERT_TRUE(screen->wait_for("MOVE TAGGED FILES"));
    screen->send(keys::enter);
    ASSERT_TRUE(screen->wait_for("TO"));
    screen->send(s.work() + "/t");
    screen->send(keys::enter);
    ASSERT_TRUE(screen->wait_for("Confirm overwrite existing files (Y/N) ?"));
    // "n" declines a question for every single file, so the replacement happens without a further
    // prompt.
    screen->send("n");
    ASSERT_TRUE(screen->wait_until([&](const Screen&) { return !s.dir.exists("work/s/a"); }));
    // Whatever the walk does at the entry that was replaced, the file has to be there with the
    // text of s/a.
    EXPECT_EQ(s.dir.read("work/t/a"), "from s");
    screen->send(keys::escape);
    ASSERT_TRUE(screen->wait_for("DIR       Attribute"));
    quit(*screen);
}

// A copy that the file-size limit cuts short is reported in the error window; the old target is
// still there whole, and the file manager goes on.
TEST(DrumoScreen, ACopyPastTheFileSizeLimitIsAWriteErrorAndKeepsTheOldTarget) {
    Session s;
    std::string big;
    // The numbers 0 to 2999 with their newlines come to 20 + 270 + 3600 + 10000 = 13890 bytes,
    // well over the limit of 4096, so the copy breaks off in the middle.
    for (int i = 0; i < 3000; ++i) big += std::to_string(i) + "\n";
    s.dir.write("work/src/a.txt", big);
    s.dir.write("work/dest/a.txt", "old\n");
    // Session::start has no parameter for a file size limit, so the options are put together here.
    ScreenOptions options;
    options.rows = 25;
    options.args = {s.work()};
    options.env = {{"HOME", s.home()}, {"LANG", "C.UTF-8"}, {"LC_ALL", "C.UTF-8"}, {"PAGER", "cat"}};
    options.directory = s.dir.path();
    options.file_size_limit = 4096;
    Screen screen("drumo", options);
    ASSERT_TRUE(screen.wait_for("dest"));
    screen.send(k::down);
    screen.send(k::down);
    ASSERT_TRUE(screen.wait_for("Path: " + s.work() + "/src"));
    screen.send(k::enter);
    ASSERT_TRUE(screen.wait_for("Current File"));
    screen.send("c");
    ASSERT_TRUE(screen.wait_for("COPY a.txt"));
    screen.send(k::enter);
    ASSERT_TRUE(screen.wait_for("TO"));
    screen.send("../dest");
    screen.send(k::enter);
    ASSERT_TRUE(screen.wait_for("file exist; overwrite (Y/N) ?"));
    screen.send("y");
    ASSERT_TRUE(screen.wait_for("Write-Error!")) << screen.text();
    // The system's own wording for a write past the limit, shown in addition to drumo's message.
    EXPECT_TRUE(screen.wait_for("File too large"));
    // The old text is still whole, which rules out that the copy was written straight over the
    // target.
    EXPECT_EQ(s.dir.read("work/dest/a.txt"), "old\n");
    // Enter closes the error window; the Escape after it leaves the file window.
    screen.send(k::enter);
    screen.send(k::escape);
    ASSERT_TRUE(screen.wait_for("DIR       Attribute"));
    quit(screen);
    // One entry in the folder means that no half-written file was left beside the old target.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(s.dir / "work/dest"), {}), 1);
}

}  // namespace

namespace {

// The directory window's two menu lines come back after each command that prompts on them, both
// when the prompt is answered and when it is left with ESC.
TEST(DrumoScreen, TheMenuLinesComeBackAfterTheAttributePrompts) {
    struct Case {
        const char* key;
        const char* prompt;
    };
    // The three commands differ in key and prompt only; each gets a session of its own, so that
    // one cannot spoil the screen for the next.
    for (Case c : {Case{"a", "New Filemodus:"}, Case{"o", "New Owner:"}, Case{"g", "New Group:"}}) {
        SCOPED_TRACE(c.key);
        Session s;
        s.dir.write("work/sub/f", "x");
        auto screen = s.start();
        ASSERT_TRUE(screen->wait_for("COMMANDS  Owner"));
        // Escape comes first and Enter second in the same session, so the second round also shows
        // that the window still takes the command after a cancelled prompt.
        for (std::string_view end : {k::escape, k::enter}) {
            screen->send(c.key);
            ASSERT_TRUE(screen->wait_for(c.prompt)) << screen->text();
            screen->send(end);
            // Both lines are tested on the same state of the screen. Two waits in a row could each
            // succeed at a different moment, with one line already overwritten again.
            EXPECT_TRUE(screen->wait_until([](const Screen& now) {
                return now.row(23).starts_with("DIR       Attribute") && now.row(24).starts_with("COMMANDS  Owner");
            })) << screen->text();
        }
        quit(*screen);
    }
}

// Started on an archive, drumo has no disk tree: a path copy makes the target's path as typed,
// below the absolute target, and asks nothing.
TEST(DrumoScreen, APathCopyOutOfTheStartArchiveMakesThePathBelowTheTarget) {
    Session s;
    s.dir.write("src/d/inner.txt", "hi\n");
    s.dir.write("work/out/.keep", "");
    // Packing "." gives member names that begin with "./", so the archive has a top folder with d
    // below it.
    ASSERT_EQ(platform::run_shell("tar cf ../work/a.tar -C . .", {.directory = s.dir / "src"}).value_or(1), 0);
    auto screen = s.start({s.work() + "/a.tar"});
    ASSERT_TRUE(screen->wait_for("TAR")) << screen->text();
    // The cursor starts on the archive's top folder, which has no files of its own; d is one step
    // down.
    screen->send(k::down);
    ASSERT_TRUE(screen->wait_for("inner.txt")) << screen->text();
    screen->send(k::enter);
    ASSERT_TRUE(screen->wait_for("Current File"));
    // "y" is the path copy, which keeps the member's folder d, where "c" would copy the file
    // alone.
    screen->send("y");
    ASSERT_TRUE(screen->wait_for("PATHCOPY inner.txt"));
    screen->send(k::enter);
    ASSERT_TRUE(screen->wait_for("TO"));
    screen->send(s.work() + "/out");
    screen->send(k::enter);
    // The folder out/d did not exist before: the copy has to make it on the way.
    ASSERT_TRUE(screen->wait_until([&](const Screen&) { return s.dir.exists("work/out/d/inner.txt"); }))
        << screen->text();
    EXPECT_EQ(s.dir.read("work/out/d/inner.txt"), "hi\n");
    EXPECT_FALSE(screen->contains("Directory does not exist"));
    EXPECT_EQ(harness::files_below(s.dir.path()).count("work/out/d/inner.txt"), 1u);
    // Looks through the whole scratch directory, which is also the directory drumo was started in,
    // for a file put outside the three known folders, such as a d/inner.txt beside them.
    for (const auto& [name, text] : harness::files_below(s.dir.path()))
        EXPECT_TRUE(name.starts_with("src/") || name.starts_with("work/") || name.starts_with("home/")) << name;
    screen->send(k::escape);
    quit(*screen);
}

// Logged in to an archive from the disk, a copy goes into the disk tree kept from before, and only
// to a folder that is there: one that is missing sounds the bell, and nothing is asked or made.
TEST(DrumoScreen, ACopyOutOfAnArchiveToAMissingFolderOnlyRingsTheBell) {
    Session s;
    s.dir.write("src/docs/readme.txt", "read me\n");
    s.dir.write("work/out/.keep", "");
    ASSERT_EQ(platform::run_shell("tar cf ../work/pack.tar docs", {.directory = s.dir / "src"}).value_or(1), 0);
    auto screen = s.start();
    ASSERT_TRUE(screen->wait_for("pack.tar")) << screen->text();
    screen->send(k::enter);
    ASSERT_TRUE(screen->wait_for("Current File"));
    // The prompt offers the file under the cursor, pack.tar, so the path need not be typed.
    screen->send("l");
    ASSERT_TRUE(screen->wait_for("NEW LOGIN-PATH: " + s.work() + "/pack.tar"));
    screen->send(k::enter);
    ASSERT_TRUE(screen->wait_for("DIR   Filespec Log")) << screen->text();
    screen->send(k::enter);
    ASSERT_TRUE(screen->wait_for("readme.txt"));
    // The missing folder comes first because the copy to out succeeds and ends the loop. It also
    // shows that a refused copy leaves the file window ready for another.
    for (const char* to : {"nowhere", "out"}) {
        SCOPED_TRACE(to);
        screen->send("c");
        ASSERT_TRUE(screen->wait_for("COPY readme.txt"));
        screen->send(k::enter);
        ASSERT_TRUE(screen->wait_for("TO"));
        // The backspaces clear whatever the field holds from before; the second round would
        // otherwise add "out" to the earlier target.
        screen->send(std::string(40, k::backspace[0]) + to);
        // The "_" after the name is the field's empty part, so this waits until the old text is
        // gone and the new one is complete.
        ASSERT_TRUE(screen->wait_for(std::string("TO   ") + to + "_"));
        // Counted only now, when the typing has been dealt with, so that a bell rung by a
        // backspace too many is not taken for the one that refuses the copy.
        int bells = screen->bells();
        screen->send(k::enter);
        if (std::string_view(to) == "out") break;
        ASSERT_TRUE(screen->wait_until([&](const Screen& now) { return now.bells() > bells; })) << screen->text();
        ASSERT_TRUE(
            screen->wait_until([](const Screen& now) { return now.row(23).find("FILE  Copy") != std::string::npos; }));
        EXPECT_FALSE(screen->contains("Directory does not exist"));
    }
    ASSERT_TRUE(screen->wait_until([&](const Screen&) { return s.dir.exists("work/out/readme.txt"); }));
    EXPECT_EQ(s.dir.read("work/out/readme.txt"), "read me\n");
    // The name could have been taken from the work folder or from the directory drumo was started
    // in, so both places are checked.
    EXPECT_FALSE(s.dir.exists("work/nowhere"));
    EXPECT_FALSE(s.dir.exists("nowhere"));
    screen->send(k::escape);
    quit(*screen);
}

// The command for every tagged file starts empty, not with the one run for a single file (which
// may be that file itself), and "{}" stands for each file.
TEST(DrumoScreen, TheCommandForTheTaggedFilesStartsEmpty) {
    Session s;
    s.dir.write("work/b", "x");
    // The script writes to "../ran.log", and the test finds the log directly in the scratch
    // directory: the command has to run in the work folder.
    s.dir.write("work/run me", "#!/bin/sh\necho ran >> ../ran.log\n");
    ASSERT_EQ(chmod((s.dir / "work/run me").c_str(), 0755), 0);
    auto screen = s.start();
    ASSERT_TRUE(screen->wait_for("run me"));
    screen->send(k::enter);
    ASSERT_TRUE(screen->wait_for("Current File"));
    // "b" comes before "run me", so the script is the second entry.
    screen->send(k::down);
    screen->send("x");
    // The offered command has its blank escaped for the shell, and the "_" after it shows that
    // nothing follows the name.
    ASSERT_TRUE(screen->wait_for("Command: ./run\\ me_"));
    screen->send(k::enter);
    ASSERT_TRUE(screen->wait_until([&](const Screen&) { return s.dir.exists("ran.log"); }));
    ASSERT_TRUE(screen->wait_for("[Hit return to continue]"));
    screen->send(k::enter);
    ASSERT_TRUE(screen->wait_for("Current File"));
    screen->send(k::ctrl('t'));
    screen->send(k::ctrl('x'));
    ASSERT_TRUE(screen->wait_for("Command: _"));
    // The prompt takes 10 columns and the empty field 80 - 11 = 69, which leaves the last column
    // free. The whole row is compared so that no rest of the earlier command can hide in it.
    EXPECT_EQ(screen->row(23), " Command: " + std::string(80 - 11, '_'));
    // printf writes one ";" for each argument it gets, so a file name split at its blank would
    // show as two entries.
    screen->send("printf '%s;' {} >> " + s.dir / "each.log");
    screen->send(k::enter);
    std::string each = s.work() + "/b;" + s.work() + "/run me;";
    // The command runs once for each file and appends, so the file exists before its text is
    // complete; the wait is for both results.
    ASSERT_TRUE(
        screen->wait_until([&](const Screen&) { return s.dir.exists("each.log") && s.dir.read("each.log") == each; }));
    screen->send(k::enter);
    ASSERT_TRUE(screen->wait_for("Current File"));
    // Still one line: the script ran for the single command and was not started again by the
    // tagged one.
    EXPECT_EQ(s.dir.read("ran.log"), "ran\n");
    screen->send(k::escape);
    quit(*screen);
}

// Reading a FIFO would wait for a writer for ever: it is refused, and a tagged copy goes on with
// the next file.
TEST(DrumoScreen, AFifoIsNotCopiedAndTheTaggedCopyGoesOn) {
    Session s;
    // The plain file is q and the FIFO p, so a copy in order of name meets the FIFO first and has
    // to get past it.
    s.dir.write("work/d/q", "plain\n");
    s.dir.write("work/out/.keep", "");
    ASSERT_EQ(mkfifo((s.dir / "work/d/p").c_str(), 0644), 0);
    auto screen = s.start({s.work() + "/d"});
    ASSERT_TRUE(screen->wait_for("COMMANDS"));
    screen->send(k::enter);
    ASSERT_TRUE(screen->wait_for("Current File"));
    screen->send("c");
    ASSERT_TRUE(screen->wait_for("COPY p"));
    screen->send(k::enter);
    ASSERT_TRUE(screen->wait_for("TO"));
    screen->send("../out");
    screen->send(k::enter);
    ASSERT_TRUE(screen->wait_for("Not a regular file: a FIFO")) << screen->text();
    EXPECT_TRUE(screen->contains("Can't copy file"));
    // The warning waits for a key and has to be closed before the window takes the tagging keys.
    screen->send(k::enter);
    screen->send(k::ctrl('t'));
    screen->send(k::ctrl('c'));
    ASSERT_TRUE(screen->wait_for("COPY TAGGED FILES"));
    screen->send(k::enter);
    ASSERT_TRUE(screen->wait_for("TO"));
    screen->send(k::enter);  // the target typed last
    ASSERT_TRUE(screen->wait_for("Confirm overwrite existing files (Y/N) ?"));
    screen->send("y");
    // The first warning was closed, so this is a new one, given by the tagged copy when it reaches
    // p.
    ASSERT_TRUE(screen->wait_for("Not a regular file: a FIFO")) << screen->text();
    screen->send(k::enter);
    // q comes after the refused file, so its copy proves that the walk went on.
    ASSERT_TRUE(screen->wait_until([&](const Screen&) { return s.dir.exists("work/out/q"); })) << screen->text();
    EXPECT_EQ(s.dir.read("work/out/q"), "plain\n");
    EXPECT_FALSE(s.dir.exists("work/out/p"));
    screen->send(k::escape);
    quit(*screen);
}

// A hang-up or SIGTERM while a copy's warning waits for its key ends drumo as a lost terminal
// does, and the copy's temporary file beside the target goes with it.
TEST(DrumoScreen, AnEndingSignalDuringACopyLeavesNoTemporaryFile) {
    for (bool hang_up : {true, false}) {
        SCOPED_TRACE(hang_up ? "hang-up" : "SIGTERM");
        Session s;
        s.dir.write("src/docs/readme.txt", "read me\n");
        s.dir.write("work/out/.keep", "");
        // With this setting the copy out of the archive fails and stops at a warning, which holds
        // drumo in the middle of the copy until the signal is sent.
        s.dir.write("profile", "[GLOBAL]\nTAREXPAND=false\n");
        ASSERT_EQ(platform::run_shell("tar cf ../work/pack.tar docs", {.directory = s.dir / "src"}).value_or(1), 0);
        auto screen = s.start({"-p", s.dir / "profile", s.work() + "/pack.tar"});
        ASSERT_TRUE(screen->wait_for("readme.txt")) << screen->text();
        screen->send(k::enter);
        ASSERT_TRUE(screen->wait_for("Current File"));
        screen->send("c");
        ASSERT_TRUE(screen->wait_for("COPY readme.txt"));
        screen->send(k::enter);
        ASSERT_TRUE(screen->wait_for("TO"));
        screen->send(s.work() + "/out");
        screen->send(k::enter);
        ASSERT_TRUE(screen->wait_for("can't copy file")) << screen->text();
        // The two files are .keep and the temporary one. Without this check the test would pass
        // even if the copy had not yet made anything.
        ASSERT_EQ(harness::files_below(s.dir / "work/out").size(), 2u) << "the temporary file is there";
        if (hang_up)
            screen->hang_up();
        else
            screen->signal(SIGTERM);
        // Either ending gives status 1, unlike the 0 of a confirmed quit.
        EXPECT_EQ(screen->wait_exit(), 1);
        // The whole content of the folder is compared, names and texts, so a leftover under an
        // unexpected name would show too.
        EXPECT_EQ(harness::files_below(s.dir / "work/out"), (std::map<std::string, std::string>{{".keep", ""}}));
    }
}

// What a user without rights meets. The administrator may read and write anywhere, so these run
// as a user.
struct UserSession : Session {
    std::unique_ptr<Screen> start_as_user(std::vector<std::string> args) {
        // Handed over just before the start, so a test writes its files and sets their modes
        // first, while they still belong to the one that runs it.
        dir.hand_to_unprivileged_user();
        ScreenOptions options;
        options.rows = 25;
        options.args = std::move(args);
        options.env = {{"HOME", home()}, {"LANG", "C.UTF-8"}, {"LC_ALL", "C.UTF-8"}, {"PAGER", "cat"}};
        options.directory = dir.path();
        options.unprivileged = true;
        return std::make_unique<Screen>("drumo", options);
    }
};

TEST(DrumoScreen, AStartFolderThatCannotBeReadEndsWithStatus1) {
    UserSession s;
    s.dir.write("work/nr/f", "x");
    // Mode 0 keeps even the folder's owner from reading it, but not the administrator, for whom
    // this start would succeed.
    ASSERT_EQ(chmod((s.dir / "work/nr").c_str(), 0), 0);
    auto screen = s.start_as_user({s.work() + "/nr"});
    ASSERT_TRUE(screen->wait_for("INTERNAL ERROR")) << screen->text();
    EXPECT_TRUE(screen->wait_for("ReadTree Failed"));
    EXPECT_TRUE(screen->wait_for("In Module"));
    // The message waits for a key. With no tree to show there is nothing to return to, so drumo
    // ends after it.
    screen->send(k::enter);
    EXPECT_EQ(screen->wait_exit(), 1);
}

TEST(DrumoScreen, ACopyIntoAFolderThatCannotBeWrittenGivesTheSystemsReason) {
    UserSession s;
    s.dir.write("work/src/a.txt", "alpha");
    s.dir.write("work/ro/.keep", "");
    // Mode 0555 lets the folder be entered and listed, so the target is found, but no file can be
    // made in it.
    ASSERT_EQ(chmod((s.dir / "work/ro").c_str(), 0555), 0);
    auto screen = s.start_as_user({s.work() + "/src"});
    ASSERT_TRUE(screen->wait_for("a.txt"));
    screen->send(k::enter);
    ASSERT_TRUE(screen->wait_for("Current File"));
    screen->send("c");
    ASSERT_TRUE(screen->wait_for("COPY a.txt"));
    screen->send(k::enter);
    ASSERT_TRUE(screen->wait_for("TO"));
    screen->send("../ro");
    screen->send(k::enter);
    ASSERT_TRUE(screen->wait_for("Can't open file")) << screen->text();
    EXPECT_TRUE(screen->wait_for("Permission denied")) << screen->text();
    // The message names the file that could not be made, not just the folder that was typed.
    EXPECT_TRUE(screen->contains("ro/a.txt")) << screen->text();
    screen->send(k::enter);
    screen->send(k::escape);
    quit(*screen);
    // The failed copy must leave the folder as it was, without an empty target or a temporary
    // file.
    EXPECT_EQ(harness::files_below(s.dir / "work/ro"), (std::map<std::string, std::string>{{".keep", ""}}));
}

TEST(DrumoScreen, AHexEditOfAReadOnlyFileIsAnInternalError) {
    UserSession s;
    s.dir.write("work/bytes.bin", std::string("\x12\x34", 2));
    // Reading stays allowed, so the viewer opens as usual and the refusal comes with the step to
    // editing.
    ASSERT_EQ(chmod((s.dir / "work/bytes.bin").c_str(), 0444), 0);
    auto screen = s.start_as_user({s.work()});
    ASSERT_TRUE(screen->wait_for("bytes.bin"));
    screen->send(k::enter);
    ASSERT_TRUE(screen->wait_for("Current File"));
    screen->send("h");
    ASSERT_TRUE(screen->wait_for("View file in hexadecimal mode"));
    screen->send("e");
    // The error appears on "e" itself, before a digit is typed, so no change is shown that could
    // not be written.
    ASSERT_TRUE(screen->wait_for("INTERNAL ERROR")) << screen->text();
    EXPECT_TRUE(screen->wait_for("Permission denied"));
    EXPECT_TRUE(screen->wait_for("In Module"));
    screen->send(k::enter);
    // Here Enter leads back to the viewer: the same kind of error box that ends drumo at the start
    // is no reason to end it later.
    ASSERT_TRUE(screen->wait_for("View file in hexadecimal mode"));
    screen->send("q");
    ASSERT_TRUE(screen->wait_for("Current File"));
    screen->send(k::escape);
    quit(*screen);
    EXPECT_EQ(s.dir.read("work/bytes.bin"), std::string("\x12\x34", 2));
}

}  // namespace

namespace {

// A field holds as many characters as it is wide: the whole text shows from the field's column and
// the cursor stands in the cell after it, whether the text is typed a key at a time or pasted.
TEST(DrumoScreen, AFullFieldShowsAllItsTextWithTheCursorAfterIt) {
    Session s;
    s.dir.write("work/f", "x");
    auto screen = s.start();
    ASSERT_TRUE(screen->wait_for("COMMANDS"));
    screen->send("f");
    ASSERT_TRUE(screen->wait_for("New filespec: *"));
    screen->send(k::backspace);
    std::string typed;
    // Thirteen letters, a to m, fill the field. Waiting after each one makes drumo draw the field
    // at every length, which a paste would skip.
    for (char c = 'a'; c <= 'm'; ++c) {
        typed += c;
        screen->send(std::string(1, c));
        ASSERT_TRUE(screen->wait_for("New filespec: " + typed)) << screen->row(23);
    }
    // The prompt fills columns 0 to 14 and the text columns 15 to 27, so the cursor belongs in
    // column 28.
    ASSERT_TRUE(screen->wait_until([](const Screen& sc) { return sc.cursor().col == 28; })) << screen->cursor().col;
    EXPECT_EQ(screen->row(23), " New filespec: abcdefghijklm");
    EXPECT_EQ(screen->cursor(), (CursorPosition{23, 28}));
    int bells = screen->bells();
    // A fourteenth letter has no room: it rings the bell and leaves the text as it was.
    screen->send("n");
    ASSERT_TRUE(screen->wait_until([&](const Screen& sc) { return sc.bells() > bells; }));
    EXPECT_EQ(screen->row(23), " New filespec: abcdefghijklm");
    screen->send(k::enter);
    // The window shows the pattern that was taken over, again with its thirteen letters.
    ASSERT_TRUE(screen->wait_for("FILE: abcdefghijklm"));

    // The new folder's field (COLS - 21 wide) ends before the last column; a paste stops at its width.
    std::string name;
    // The field is 80 - 21 = 59 wide, so the last 6 of the 65 letters must be dropped.
    for (int i = 0; i < 65; ++i) name += static_cast<char>('a' + i % 26);
    screen->send("m");
    ASSERT_TRUE(screen->wait_for("Make Subdirectory: _"));
    screen->send(name);
    ASSERT_TRUE(screen->wait_for("Make Subdirectory: " + name.substr(0, 59))) << screen->row(23);
    // The prompt's 20 columns and 59 letters end at column 78, which leaves the cursor the last
    // one, 79.
    ASSERT_TRUE(screen->wait_until([](const Screen& sc) { return sc.cursor().col == 79; })) << screen->cursor().col;
    screen->send(k::enter);
    // The folder's name shows what the field really held: 59 letters, without the rest of the
    // paste.
    ASSERT_TRUE(screen->wait_until([&](const Screen&) { return s.dir.exists("work/" + name.substr(0, 59)); }));
    quit(*screen);
}

}  // namespace

namespace {

// A field that ends in the last column, with a text that fills it: the whole text shows, and the
// cursor, with no cell after the field, stands on its last character.
TEST(DrumoScreen, AFullFieldAtTheScreensEdgeShowsAllItsText) {
    Session s;
    std::string name;
    // The prompt " AS   " takes 6 columns, and 6 + 94 = 100 fills the row to its end.
    for (int i = 0; i < 94; ++i) name += static_cast<char>('a' + i % 26);
    s.dir.write("work/" + name, "x");
    auto screen = s.start({}, 25, 100);
    ASSERT_TRUE(screen->wait_for("COMMANDS"));
    screen->send(k::enter);
    ASSERT_TRUE(screen->wait_for("Current File"));
    screen->send("c");
    ASSERT_TRUE(screen->wait_for("COPY " + name.substr(0, 20)));
    // The whole row is compared, as a field that scrolled by one character to make room for the
    // cursor would lose the first letter.
    ASSERT_TRUE(screen->wait_until([&](const Screen& now) { return now.row(23) == " AS   " + name; }))
        << screen->row(23);
    EXPECT_EQ(screen->cursor(), (CursorPosition{23, 99}));
    screen->send(k::escape);
    quit(*screen);
}

}  // namespace

namespace {

// After a resize the hex viewer stands whole at the new size and the next key is acted on; so does
// the file window the viewer returns to.
TEST(DrumoScreen, TheHexViewerAndItsFileWindowRedrawWholeAfterAResize) {
    Session s;
    // Each byte is "x", 0x78, so the lines differ in their offsets alone, and it is these that the
    // checks look at.
    s.dir.write("work/bytes.bin", std::string(1000, 'x'));
    auto screen = s.start();
    ASSERT_TRUE(screen->wait_for("bytes.bin"));
    screen->send(k::enter);
    ASSERT_TRUE(screen->wait_for("Current File"));
    screen->send("h");
    ASSERT_TRUE(screen->wait_for("View file in hexadecimal mode"));
    screen->resize(30, 100);
    // 21 bytes a line on 100 columns: the second line starts at 0x15. The frame has R + 2 rows.
    auto whole = [&](const Screen& now) {
        // All parts are tested on one state of the screen, so a redraw that is only half done does
        // not pass. Row 1 is the upper border and row 2 the first line of bytes, which makes row 3
        // the second line.
        return now.row(0) == "File: " + s.work() + "/bytes.bin" && now.row(1).starts_with("┌") &&
               now.cell(1, 99).glyph == "┐" && now.row(3).starts_with("│0000000015  78 78") &&
               now.row(25).starts_with("│") && now.row(26).starts_with("└") &&
               now.row(27).starts_with("View file in hexadecimal mode") && now.row(28).starts_with("Quit") &&
               now.row(29).starts_with("NEXT");
    };
    ASSERT_TRUE(screen->wait_until(whole)) << screen->text();
    // One step down scrolls by one line, so the line at 0x15 moves up to the first row.
    screen->send(k::down);
    ASSERT_TRUE(screen->wait_until([](const Screen& now) { return now.row(2).starts_with("│0000000015"); }))
        << screen->text();
    screen->resize(25, 80);  // the first line shown holds the byte shown first before: 0x15
    // On 80 columns a line holds 16 bytes. 0x15 is 21, which lies in the line of bytes 16 to 31;
    // that line comes first, and the one below it starts at 32, or 0x20.
    ASSERT_TRUE(screen->wait_until([](const Screen& now) { return now.row(3).starts_with("│0000000020"); }))
        << screen->text();
    screen->send("q");
    // Both resizes came while the viewer was in front, so the file window has to be drawn anew
    // with its panel and menu. Row 16 is the first line of the list, just below the separator, and
    // row 18 names the file in the panel.
    auto file_window = [&](const Screen& now) {
        return now.row(0) == "Path: " + s.work() && now.row(2).find("FILE: *") != std::string::npos &&
               now.row(4).find("DISK: LINUX") != std::string::npos && now.row(5).find("Avail") != std::string::npos &&
               now.row(16).find("bytes.bin") != std::string::npos &&
               now.row(18).find("bytes.bin") != std::string::npos && now.row(23).starts_with("FILE      Attribute");
    };
    ASSERT_TRUE(screen->wait_until(file_window)) << screen->text();
    screen->send(k::escape);
    ASSERT_TRUE(screen->wait_for("Current Directory"));
    quit(*screen);
}

}  // namespace

namespace {

// A resize in the file window draws the whole panel again, and in the big window plain vertical
// lines where the separator between the two small windows was.
TEST(DrumoScreen, AResizeInTheFileWindowRedrawsThePanelAndTheFrame) {
    Session s;
    s.dir.write("work/sub/f", "x");
    s.dir.write("work/g", "yy");
    auto screen = s.start();
    ASSERT_TRUE(screen->wait_for("sub"));
    screen->send(k::enter);
    ASSERT_TRUE(screen->wait_for("Current File"));
    // Makes the check for a given width, since the frame's right corner stands in the last column.
    // With 30 rows, row 18 is the separator's own row, so the "g" found there is in the panel and
    // not in the list.
    auto panel = [](int cols) {
        return [cols](const Screen& now) {
            return now.row(2).find("FILE: *") != std::string::npos &&
                   now.row(4).find("DISK: LINUX") != std::string::npos &&
                   now.row(5).find_first_of("0123456789") != std::string::npos &&
                   now.row(7).find("DIR Statistics") != std::string::npos &&
                   now.row(18).find("  g    ") != std::string::npos && now.cell(1, cols - 1).glyph == "┐";
        };
    };
    for (bool big : {false, true}) {
        SCOPED_TRACE(big ? "big window" : "small window");
        // The session starts at 25 by 80, goes to 30 by 100 for the small window and back for the
        // big one, so each round is a real change of size.
        int rows = big ? 25 : 30, cols = big ? 80 : 100;
        screen->resize(rows, cols);
        ASSERT_TRUE(screen->wait_until(panel(cols))) << screen->text();
        // In whole numbers this is 18 for 30 rows and 15 for 25.
        int separator = rows * 8 / 14 + 1;
        EXPECT_TRUE(screen->wait_until([&](const Screen& now) {
            bool lines = now.cell(separator, 0).glyph == "│" && now.cell(separator, cols - 25).glyph == "│";
            // The small window keeps the separator, whose ends are tees on the frame and on the
            // panel's edge, 25 columns from the right. The big window covers both areas, so plain
            // lines run through the same cells.
            bool tees = now.cell(separator, 0).glyph == "├" && now.cell(separator, cols - 25).glyph == "┤";
            return big ? lines : tees;
        })) << screen->text();
        if (!big) {
            screen->send(k::enter);
            // Enter turned the small window into the big one. The wait makes sure of that before
            // the next round resizes, so the resize meets the big window.
            ASSERT_TRUE(screen->wait_until([&](const Screen& now) { return now.cell(separator, 0).glyph == "│"; }));
        }
    }
    screen->send(k::enter);
    ASSERT_TRUE(screen->wait_for("Current Directory"));
    quit(*screen);
}

}  // namespace

// Ctrl-C while a command runs ends the command as a shell would end it, not drumo, and at
// "[Hit return to continue]" it is the key that continues.
TEST(DrumoScreen, CtrlCEndsTheCommandAndNotDrumo) {
    Session s;
    s.dir.write("work/reg", "1\n");
    auto screen = s.start();
    ASSERT_TRUE(screen->wait_for("reg"));
    screen->send("x");
    ASSERT_TRUE(screen->wait_for("Command: _"));
    // The line has a command after the sleep, so that ending the sleep alone would show: the shell
    // would go on and write after.log.
    screen->send("echo go > ../go.log; sleep 30; echo after > ../after.log");
    screen->send(k::enter);
    // The first log proves that the command is running, so the Ctrl-C cannot reach drumo's own
    // prompt instead.
    ASSERT_TRUE(screen->wait_until([&](const Screen&) { return s.dir.exists("go.log"); }));
    screen->send(k::ctrl('c'));
    // Ten seconds are less than the 30 of the sleep: the line can appear in time only if the
    // command was cut short.
    ASSERT_TRUE(screen->wait_for("[Hit return to continue]", 10s)) << screen->text();
    // The same key is now plain input to drumo, which takes it as the key to go on.
    screen->send(k::ctrl('c'));
    ASSERT_TRUE(screen->wait_for("COMMANDS")) << screen->text();
    EXPECT_FALSE(s.dir.exists("after.log"));
    quit(*screen);
    // The history is written when drumo ends in the usual way, so it also shows that neither
    // Ctrl-C had stopped the program.
    EXPECT_TRUE(s.dir.exists("home/_dru-hst"));
}

// A log-in reads its path as an archive unless it is a folder: a FIFO would wait for a writer for
// ever and a device might never end, so both are refused and the tree shown stays.
TEST(DrumoScreen, ALogInToAFifoOrADeviceIsRefused) {
    Session s;
    s.dir.write("work/reg", "1\n");
    // The name looks like an archive's, so the refusal has to come from the kind of file and not
    // from its ending.
    ASSERT_EQ(mkfifo((s.dir / "work/p.tar").c_str(), 0644), 0);
    auto screen = s.start();
    ASSERT_TRUE(screen->wait_for("COMMANDS"));
    for (auto [path, reason] : {std::pair{s.work() + "/p.tar", "a FIFO"}, {"/dev/null", "a device"}}) {
        SCOPED_TRACE(path);
        screen->send("l");
        ASSERT_TRUE(screen->wait_for("NEW LOGIN-PATH:"));
        // The prompt opens with a path already in it. The folder's length and 20 more are enough
        // to clear it, for "/p.tar" adds only 6.
        screen->send(std::string(s.work().size() + 20, k::backspace[0]) + path);
        screen->send(k::enter);
        ASSERT_TRUE(screen->wait_for(std::string("Not a regular file: ") + reason)) << screen->text();
        EXPECT_TRUE(screen->contains("Can't access"));
        screen->send(k::enter);
        // After the message the old tree is on the screen again, and the next round starts from
        // it.
        ASSERT_TRUE(screen->wait_for("Path: " + s.work())) << screen->text();
    }
    quit(*screen);
}

// A copy out of an ARC archive holds the member's bytes, without the page break that the
// archiver's print command writes after it.
TEST(DrumoScreen, ACopyOutOfAnArcArchiveIsByteExact) {
    Session s;
    s.dir.write("src/a.txt", "alpha\n");
    s.dir.write("work/out/.keep", "");
    // The archiver runs inside src so that the member is plain a.txt, and its own messages are
    // thrown away.
    ASSERT_EQ(platform::run_shell("arc a ../work/t.arc a.txt > /dev/null", {.directory = s.dir / "src"}).value_or(1),
              0);
    auto screen = s.start({s.work() + "/t.arc"});
    ASSERT_TRUE(screen->wait_for("ARC")) << screen->text();
    screen->send(k::enter);
    ASSERT_TRUE(screen->wait_for("a.txt"));
    screen->send("c");
    ASSERT_TRUE(screen->wait_for("COPY a.txt"));
    screen->send(k::enter);
    ASSERT_TRUE(screen->wait_for("TO"));
    screen->send(std::string(s.work().size() + 20, k::backspace[0]) + s.work() + "/out");
    screen->send(k::enter);
    ASSERT_TRUE(screen->wait_until([&](const Screen&) { return s.dir.exists("work/out/a.txt"); })) << screen->text();
    // The archive's window has to be back before keys are sent again.
    ASSERT_TRUE(screen->wait_for("ARC"));
    // Compared as a whole, so that one byte too many at the end would fail the test.
    EXPECT_EQ(s.dir.read("work/out/a.txt"), "alpha\n");
    screen->send(k::escape);
    quit(*screen);
}
