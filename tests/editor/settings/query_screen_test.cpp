// QUERY and MODIFY on a pseudo-terminal: the values in the message area, and a SET command with
// them on the command line.
#include <gtest/gtest.h>

#include "tests/editor/screen_editing.h"
#include "tests/harness/run.h"
#include "tests/harness/screen.h"

namespace {

using harness::ScratchDir;
using harness::Screen;
namespace keys = harness::keys;

using Editing = pux::testing::ScreenEditing;

TEST(QueryScreen, QueryShowsTheItemAndItsValues) {
    Editing editing;
    Screen& screen = editing.screen;
    ASSERT_TRUE(screen.wait_for("two")) << screen.text();
    editing.command("set zone 3 50");
    editing.command("query zo");
    ASSERT_TRUE(editing.wait_for_message("zone 3 50")) << screen.text();
    editing.command("query nosuch");
    ASSERT_TRUE(editing.wait_for_message("Error 0001: Invalid operand: nosuch")) << screen.text();
    editing.command("query lastmsg");  // EXTRACT only
    ASSERT_TRUE(editing.wait_for_message("Error 0001: Invalid operand: lastmsg")) << screen.text();
}

TEST(QueryScreen, AnAnswerOfSeveralLinesIsShownWhole) {
    Editing editing;
    Screen& screen = editing.screen;
    ASSERT_TRUE(screen.wait_for("two")) << screen.text();
    editing.command("query header");  // twelve lines, more than the message area's five
    // The message area grows for the answer at once: the twelve lines fill the rows below the file
    // name, and nothing waits for a key on the way.
    EXPECT_TRUE(screen.wait_until([](const Screen& s) { return s.row(12).starts_with("DIRECTORY "); }))
        << screen.text();
    EXPECT_TRUE(screen.row(1).starts_with("NUMBER ")) << screen.text();
    EXPECT_EQ(screen.text().find("Press any key"), std::string::npos) << screen.text();
    // An answer longer than the screen waits only when the screen is full: the 21 AUTOCOLOUR
    // associations fit on these 24 rows.
    editing.command("query autocolour");
    EXPECT_TRUE(screen.wait_until([](const Screen& s) { return s.row(21).starts_with("autocolour zsh SH MAGIC"); }))
        << screen.text();
    EXPECT_TRUE(screen.row(1).starts_with("autocolour *.c C")) << screen.text();
    EXPECT_EQ(screen.text().find("Press any key"), std::string::npos) << screen.text();
}

// A file on neither screen is listed at its current line when its cursor was on the command line;
// the file on the screen where the cursor is. A list item shows one message per entry, each named.
TEST(QueryScreen, RingAndStatoptListOneEntryOnEachRow) {
    ScratchDir dir;
    dir.write("a.txt", "a1\na2\na3\na4\n");
    dir.write("b.txt", "b1\nb2\nb3\nb4\n");
    Screen screen("pux", {.args = {"-n", "a.txt", "b.txt"}, .directory = dir.path()});
    ASSERT_TRUE(screen.wait_for("b1")) << screen.text();
    for (const char* command : {":3", "edit a.txt"}) {
        screen.send(command);
        screen.send(keys::enter);
    }
    ASSERT_TRUE(screen.wait_for("a1")) << screen.text();
    for (const char* command : {":2", "query ring"}) {
        screen.send(command);
        screen.send(keys::enter);
    }
    ASSERT_TRUE(screen.wait_until([](const Screen& s) {
        return s.row(2).find("b.txt Line=3 Col=1") != std::string::npos;
    })) << screen.text();
    EXPECT_NE(screen.row(1).find("a.txt Line=2 Col=1 Size=4"), std::string::npos) << screen.text();
    screen.send("query statopt");
    screen.send(keys::enter);
    ASSERT_TRUE(screen.wait_until([](const Screen& s) { return s.row(2) == "statopt ON WIDTH.1 23 0 Width="; }))
        << screen.text();
    EXPECT_EQ(screen.row(1), "statopt ON NBFILE.1 13 0 Files=") << screen.text();
}

// The message lines must fit in the file area, not merely in the terminal.
TEST(QueryScreen, MsglineFitsItsLinesInTheFileArea) {
    Editing editing("one\ntwo\n", 7);
    Screen& screen = editing.screen;
    ASSERT_TRUE(screen.wait_for("two")) << screen.text();
    editing.command("set msgline on -1 5");
    ASSERT_TRUE(editing.wait_for_message("Error 0006: Numeric operand too large 5")) << screen.text();
    editing.command("set msgline on -1 4");
    editing.command("query msgline");
    ASSERT_TRUE(screen.wait_for("msgline ON -1 4")) << screen.text();
}

// CURSOR's values 5 to 8 keep where the cursor was when the macro started.
TEST(QueryScreen, CursorKeepsThePositionAMacroStartedFrom) {
    Editing editing("abc\ndefgh\n");
    Screen& screen = editing.screen;
    ASSERT_TRUE(screen.wait_for("defgh")) << screen.text();
    editing.command("define F12 rexx 'cursor file 2 4'; 'extract /cursor/'; 'msg' cursor.3 cursor.4 cursor.7 cursor.8");
    editing.command("cursor file 1 2");
    screen.send(keys::f12);
    ASSERT_TRUE(editing.wait_for_message("2 4 1 2")) << screen.text();
}

// In the host feel the current line is the view's, wherever the cursor is; in the editor's own
// feel it is the line under the cursor. The host feel upper-cases what is typed.
TEST(QueryScreen, TheHostFeelActsOnTheViewsCurrentLine) {
    for (const auto& [compat, expected] :
         {std::pair{"xedit xedit xedit", "LINE 2 NAMED 2 .X"}, std::pair{"pux pux pux", "line 4 named 4 .x"}}) {
        Editing editing("1\n2\n3\n4\n5\n");
        Screen& screen = editing.screen;
        ASSERT_TRUE(screen.wait_for("5")) << screen.text();
        editing.command(std::string("set compat ") + compat);
        editing.command("define F12 rexx 'set point .x'; 'msg line' line.1() 'named' point.1()");
        editing.command(":2");
        editing.command("cursor file 4 1");
        screen.send(keys::f12);
        ASSERT_TRUE(editing.wait_for_message(expected)) << compat << "\n" << screen.text();
    }
}

TEST(QueryScreen, ModifyPutsASetCommandOnTheCommandLine) {
    Editing editing;
    Screen& screen = editing.screen;
    ASSERT_TRUE(screen.wait_for("two")) << screen.text();
    editing.command("modify margins");
    ASSERT_TRUE(screen.wait_for("====> set margins 1 72 +0")) << screen.text();
    // The command line can be changed and run like any other.
    screen.send(keys::backspace);
    screen.send("5");
    screen.send(keys::enter);
    editing.command("query margins");
    ASSERT_TRUE(editing.wait_for_message("margins 1 72 +5")) << screen.text();
}

TEST(QueryScreen, MessagesWaitForTheClearErrorKey) {
    Editing editing;
    Screen& screen = editing.screen;
    ASSERT_TRUE(screen.wait_for("two")) << screen.text();
    editing.command("set clearerrorkey f5");
    editing.command("query width");
    ASSERT_TRUE(editing.wait_for_message("width 1000")) << screen.text();
    screen.send("x");
    ASSERT_TRUE(screen.wait_for("====> x")) << screen.text();
    EXPECT_TRUE(editing.wait_for_message("width 1000")) << "another key leaves the message";
    screen.send(keys::f5);
    ASSERT_TRUE(screen.wait_until([](const Screen& s) { return !s.contains("width 1000"); })) << screen.text();
}

TEST(QueryScreen, StatusShowsEverySettingAPageAtATime) {
    Editing editing;
    Screen& screen = editing.screen;
    ASSERT_TRUE(screen.wait_for("two")) << screen.text();
    editing.command("status");
    ASSERT_TRUE(screen.wait_for("Hit any key to continue...")) << screen.text();
    // Six columns of 14 on 80: the items stand at the stops where they fit.
    EXPECT_EQ(screen.row(0).substr(0, 28), "alt 0 0       arbchar OFF $ ") << screen.text();
    EXPECT_EQ(screen.row(22), "Hit any key to continue...") << screen.text();
    EXPECT_FALSE(screen.contains("zone 1 1000")) << "the last items are on the next page";
    // The tab stops pass the screen's width and go on over the next row.
    bool all_stops_shown = screen.contains("233 241 249");
    screen.send(" ");
    ASSERT_TRUE(screen.wait_for("zone 1 1000")) << screen.text();
    all_stops_shown = all_stops_shown || screen.contains("233 241 249");
    EXPECT_TRUE(all_stops_shown) << screen.text();
    EXPECT_FALSE(screen.contains("alt 0 0")) << "the next page starts on a cleared screen";
    screen.send(" ");
    ASSERT_TRUE(screen.wait_for("*** Top of File ***")) << screen.text();
    EXPECT_FALSE(screen.contains("Hit any key")) << screen.text();
}

// READV KEY waits for a key with the macro's changes on the screen, and describes the key.
TEST(QueryScreen, ReadvKeyWaitsForAKeyAndDescribesIt) {
    Editing editing;
    Screen& screen = editing.screen;
    editing.dir.write("key.pux",
                      "/* */\n'msg press a key'\n'readv key'\n"
                      "'msg got' rc readv.0 readv.1 readv.3 readv.4\n");
    ASSERT_TRUE(screen.wait_for("two")) << screen.text();
    editing.command("macro key");
    ASSERT_TRUE(editing.wait_for_message("press a key")) << screen.text();
    EXPECT_FALSE(screen.contains("got")) << "the macro waits";
    screen.send(keys::f5);
    ASSERT_TRUE(editing.wait_for_message("got 0 4 F5 269 00000000")) << screen.text();
}

TEST(QueryScreen, ReadvCmdlineReadsALineTypedOnTheCommandLine) {
    Editing editing;
    Screen& screen = editing.screen;
    editing.dir.write("ask.pux",
                      "/* ask twice */\n"
                      "trace off\n"  // the read ends with 101, which would be traced
                      "'define F4 sos addline'\n"
                      "'readv cmdline hello'\n"
                      "first = readv.1; first_rc = rc\n"
                      "'sos current'\n"
                      "'readv cmdline'\n"
                      "'msg got ['first'] 'first_rc '['readv.1'] 'rc readv.0\n");
    ASSERT_TRUE(screen.wait_for("two")) << screen.text();
    editing.command("macro ask");
    ASSERT_TRUE(screen.wait_for("====> hello")) << screen.text();
    screen.send(" worlds");
    screen.send(keys::backspace);  // SOS DELBACK may run while the line is read
    screen.send(keys::f3);         // FILE may not: the reading goes on
    screen.send(keys::f4);         // nor may the SOS subcommand ADDLINE
    screen.send(keys::enter);
    ASSERT_TRUE(screen.wait_until([](const Screen& s) { return !s.contains("hello"); })) << screen.text();
    screen.send("x");
    screen.send(keys::tab);  // TAB ends the line too
    ASSERT_TRUE(editing.wait_for_message("got [hello world] 101 [x] 101 1")) << screen.text();
    EXPECT_TRUE(screen.contains("Size=2")) << "the file is still being edited, no line added";
}

}  // namespace
