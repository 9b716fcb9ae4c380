// REDIT: a file read afresh from the disk, keeping how its view looked; GET: lines read in where
// the command acts.
#include <gtest/gtest.h>

#include <string>

#include "editor/screen/highlighting/parser_choice.h"
#include "editor/screen/highlighting/parser_definition.h"
#include "tests/editor/commands/session.h"
#include "tests/harness/run.h"

namespace {

using pux::testing::Session;

TEST(Redit, ReadsTheFileAgainAndKeepsTheViewsSettings) {
    harness::ScratchDir dir;
    dir.write("f", "1\n2\n3\n4\n5\n");
    Session session({"scratch"});
    ASSERT_EQ(session.run("edit " + (dir / "f")), 0);
    for (const char* command : {"change /3/x/ * *", "set zone 2 7", "top", "next 4"})
        ASSERT_LE(session.run(command), 1);
    ASSERT_EQ(session.text(), "1\n2\nx\n4\n5\n");
    dir.write("f", "1\n2\n");  // shortened on the disk meanwhile
    EXPECT_EQ(session.run("redit"), 0);
    EXPECT_EQ(session.text(), "1\n2\n") << "every change is dropped";
    const pux::ViewDetails& view = *session.editor.view();
    EXPECT_EQ(view.file->alt_save, 0);
    EXPECT_EQ(view.settings.zone.start, 2);
    EXPECT_EQ(view.settings.zone.end, 7);
    EXPECT_EQ(view.current_line, 2) << "the current line stays within the file";
    // These are scratch and the reread f: REDIT puts the new copy in place of the old one and adds
    // no third file.
    EXPECT_EQ(session.editor.ring.file_count(), 2u);
}

TEST(Redit, RefusesOperandsAndRestoresNothingWhenTheFileCannotBeRead) {
    harness::ScratchDir dir;
    dir.write("f", "a\n");
    Session session({"scratch"});
    ASSERT_EQ(session.run("edit " + (dir / "f")), 0);
    EXPECT_EQ(session.run("redit now"), 5);
    dir.write("f", std::string(1001, 'x') + "\n");  // wider than WIDTH now
    // Set on f, so that a REDIT that carried its settings over to the file left behind would show
    // there as a zone start of 3 instead of 1.
    ASSERT_EQ(session.run("set zone 3 4"), 0);
    EXPECT_EQ(session.run("redit"), 12);
    // Once REDIT has failed to read f, the old f is gone from the ring too, so scratch is the one
    // file left and the current one.
    ASSERT_EQ(session.editor.ring.file_count(), 1u);
    EXPECT_EQ(session.text(), "scratch\n");
    EXPECT_EQ(session.editor.view()->settings.zone.start, 1) << "the other file keeps its own settings";
}

TEST(PreserveRestore, BringBackTheFilesColoursAndParserAndTheViewsPlace) {
    Session session({"a"});
    load_default_parsers(session.editor.syntax);
    ASSERT_EQ(session.run("set colouring on c"), 0);
    const pux::FileDescriptor& file = *session.editor.file();
    // These are copies, whereas file refers to the live descriptor, so the last checks compare
    // what RESTORE leaves with the state before PRESERVE.
    const pux::ColourScheme colours = file.colours;
    const pux::SyntaxColours ecolours = file.ecolours;
    session.editor.view()->verify_offset = 7;
    ASSERT_EQ(session.run("preserve"), 0);
    for (const char* command :
         {"set colour filearea red on white", "set ecolour a green on red", "set colouring on rexx"})
        ASSERT_EQ(session.run(command), 0) << command;
    session.editor.view()->verify_offset = 1;
    // Shows that the commands really altered both; otherwise the checks after RESTORE would pass
    // even if it did nothing.
    ASSERT_NE(file.colours, colours);
    ASSERT_NE(file.ecolours, ecolours);
    ASSERT_EQ(session.run("restore"), 0);
    EXPECT_EQ(file.colours, colours);
    EXPECT_EQ(file.ecolours, ecolours);
    ASSERT_NE(file.parser, nullptr);
    EXPECT_EQ(file.parser->name, "C");
    EXPECT_EQ(session.editor.view()->verify_offset, 7) << "the first column shown comes back";
}

TEST(PreserveRestore, EachViewRestoresOnlyWhatWasPreservedInIt) {
    Session session({"a"});
    for (const char* command : {"set zone 3 9", "preserve", "set screen 2", "nextwindow", "set zone 4 8"})
        ASSERT_EQ(session.run(command), 0) << command;
    // PRESERVE ran in the first view before the split, and the second view gets no share in what
    // was saved. The refused RESTORE leaves its zone start at 4.
    EXPECT_EQ(session.run("restore"), 5) << "the second view of the file has nothing preserved";
    EXPECT_NE(session.messages().find("Error 0051: No preserved settings to restore"), std::string::npos);
    EXPECT_EQ(session.editor.view()->settings.zone.start, 4);
    ASSERT_EQ(session.run("nextwindow"), 0);
    ASSERT_EQ(session.run("set zone 5 6"), 0);
    EXPECT_EQ(session.run("restore"), 0);
    EXPECT_EQ(session.editor.view()->settings.zone.start, 3);
    EXPECT_EQ(session.editor.view()->settings.zone.end, 9);
}

TEST(Directory, TheNewListingKeepsTheLookOfTheOldOne) {
    harness::ScratchDir dir;
    dir.write("f", "x\n");
    Session session({"scratch"});
    ASSERT_EQ(session.run("directory " + dir.path() + "/"), 0);
    for (const char* command : {"set colour filearea red on white", "set zone 3 9", "set prefix off"})
        ASSERT_EQ(session.run(command), 0) << command;
    const pux::ColourScheme colours = session.editor.file()->colours;
    // Makes f the current file, so the second DIRECTORY is not run from the listing whose look it
    // has to keep.
    ASSERT_EQ(session.run("edit " + (dir / "f")), 0);
    ASSERT_EQ(session.run("directory " + dir.path() + "/"), 0);
    ASSERT_EQ(session.editor.file()->pseudo_kind, pux::PseudoKind::directory);
    EXPECT_EQ(session.editor.file()->colours, colours);
    EXPECT_EQ(session.editor.view()->settings.zone.start, 3);
    EXPECT_FALSE(session.editor.view()->settings.prefix_on);
}

TEST(Get, ReadsTheLinesInAfterTheLineTheCommandActsOn) {
    harness::ScratchDir dir;
    dir.write("g", "new\n");
    Session session({"1", "2", "3"}, 1);
    session.cursor_at(3, 1);  // from a key: the cursor's line, not the current line
    ASSERT_EQ(session.run("get " + (dir / "g")), 0);
    EXPECT_EQ(session.text(), "1\n2\n3\nnew\n");
    // The current line is still 1, so this second copy lands between 1 and 2 while the first stays
    // at the end.
    session.on_command_line();  // from the command line: after the current line
    ASSERT_EQ(session.run("get " + (dir / "g")), 0);
    EXPECT_EQ(session.text(), "1\nnew\n2\n3\nnew\n");
}

TEST(Get, ReadsTheClipboardAsLines) {
    Session session({"1", "2", "3"}, 1);
    ASSERT_EQ(session.run("put 2 clip:"), 0);
    session.editor.view()->current_line = 3;
    ASSERT_EQ(session.run("get clip:"), 0);
    EXPECT_EQ(session.text(), "1\n2\n3\n1\n2\n");
    session.editor.clipboard = "a\r\nlast";  // a CR before the LF goes with it; the text after the last LF is a line
    ASSERT_EQ(session.run("get clip: box"), 0);
    EXPECT_EQ(session.text(), "1\n2\n3\na\nlast\n1\n2\n");
}

TEST(Get, RefusesWhatItCannotRead) {
    harness::ScratchDir dir;
    struct Case {
        std::string command;
        int result;
        std::string message;
    } cases[] = {
        {"get clip: lines", -3, "Error 0001: Invalid operand: lines"},
        {"get clip: line x", -3, "Error 0002: Too many operands"},
        {"get clip:", 12, "Error 0187: No text in clipboard"},
        {"get " + (dir / "missing"), 12, "Error 0008: Invalid or protected file " + (dir / "missing")},
        {"get " + dir.path(), 12, "Error 0008: Invalid or protected file"},
    };
    // A session for each row keeps the messages of one command from satisfying the search for
    // another. The message may be just a part of the text, so the last row can leave out the
    // directory's name.
    for (const Case& c : cases) {
        Session session({"1"});
        EXPECT_EQ(session.run(c.command), c.result) << c.command;
        EXPECT_NE(session.messages().find(c.message), std::string::npos) << c.command << "\n" << session.messages();
        EXPECT_EQ(session.text(), "1\n") << c.command;
    }
}

TEST(FileNames, ADirectoryThatDoesNotExistIsPathNotFoundWithReturnCode28) {
    harness::ScratchDir dir;
    std::string missing = dir / "nodir/x.txt";
    // The / that joins paths binds tighter than +, so the last entry is "set fpath " followed by
    // the whole path. All five need nodir, which is never made; a GET of a file missing from an
    // existing directory gives 12 instead of 28.
    for (const std::string& command :
         {"save " + missing, "file " + missing, "edit " + missing, "get " + missing, "set fpath " + dir / "nodir/"}) {
        Session session({"1"});
        EXPECT_EQ(session.run(command), 28) << command;
        EXPECT_NE(session.messages().find("Error 0010: Path not found"), std::string::npos) << command << "\n"
                                                                                            << session.messages();
        EXPECT_EQ(session.text(), "1\n") << command;
    }
}

TEST(Cancel, LeavesTheChangedFilesOnOneScreen) {
    Session session({"kept"});
    session.add_file({"changed"});
    ASSERT_EQ(session.run("set screen 2"), 0);
    ASSERT_EQ(session.run("change /changed/x/"), 0);
    // The file "changed" has been altered and "kept" has not, so CANCEL drops "kept" alone, and
    // with one file left the two screens go back to one.
    session.run("cancel");
    EXPECT_EQ(session.editor.ring.file_count(), 1u);
    EXPECT_EQ(session.text(), "x\n");
    EXPECT_EQ(session.editor.settings.screen_count, 1);
}

}  // namespace
