// Two screens, and moving between files: what each screen shows while a line is typed on, what
// leaving a file shown on both does, and what stays of the command line.
#include <gtest/gtest.h>

#include <string>

#include "tests/editor/screen_editing.h"
#include "tests/harness/run.h"
#include "tests/harness/screen.h"

namespace {

using harness::Screen;
namespace keys = harness::keys;
using Editing = pux::testing::ScreenEditing;

// Counts places where the part starts, overlapping ones included, since the search resumes one
// byte further on: "aa" is found twice in "aaa". The tests below mostly split the screen over one
// file and wait for a count of two, one for each screen, so a screen that was not repainted shows
// up as a count of one. The later ones move between files or type a long command and read single
// rows instead. The part must not be empty, as that matches at every position.
size_t count_of(const std::string& text, std::string_view part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST(TwoScreens, WhatIsTypedOnALineShowsOnBothScreensOfTheFile) {
    Editing editing("alpha\nbeta\n");
    Screen& screen = editing.screen;
    ASSERT_TRUE(screen.wait_for("beta"));
    editing.command("set screen 2");
    // Both screens must show the line before typing starts, or the later count could not tell a
    // missed update from a late split.
    ASSERT_TRUE(screen.wait_until([](const Screen& s) { return count_of(s.text(), "alpha") == 2; })) << screen.text();
    screen.send(keys::home);
    screen.send(keys::down);
    screen.send("XYZ");
    // Typing replaces the first three characters, so alpha becomes XYZha.
    EXPECT_TRUE(screen.wait_until([](const Screen& s) { return count_of(s.text(), "XYZha") == 2; })) << screen.text();
}

TEST(TwoScreens, TheRowsOfTheCurrentLinesBytesShowWhatIsTypedOnBothScreens) {
    Editing editing("alpha\nbeta\n");
    Screen& screen = editing.screen;
    ASSERT_TRUE(screen.wait_for("beta"));
    editing.command("set hexshow on 3");
    editing.command("set screen 2");
    editing.command(":1");
    // Each screen keeps its own current line, so :1 is given once on each, with F2 crossing over
    // and then back.
    screen.send(keys::f2);  // the other screen's current line is line 1 too
    editing.command(":1");
    screen.send(keys::f2);
    editing.command("cursor file 1 1");
    screen.send("XYZ");
    ASSERT_TRUE(screen.wait_until([](const Screen& s) { return count_of(s.text(), "XYZha") == 2; })) << screen.text();
    // X, Y and Z are 58, 59 and 5A; h and a are 68 and 61.
    EXPECT_TRUE(screen.wait_until([](const Screen& s) {
        // Each byte is written downwards, first digit above second: 58 59 5A 68 61 gives 55566
        // over 89A81.
        return count_of(s.text(), "      55566") == 2 && count_of(s.text(), "      89A81") == 2;
    })) << screen.text();
}

TEST(TwoScreens, LeavingTheOnlyFileShownOnBothScreensEmptiesTheRing) {
    for (const char* leave : {"file", "qquit"}) {
        Editing editing("a\nb\nc\n");
        Screen& screen = editing.screen;
        ASSERT_TRUE(screen.wait_for("000003c"));
        editing.command("set screen 2");
        editing.command(":1");
        // The change gives the two ways of leaving different results on disk: FILE writes Z, QQUIT
        // drops it and keeps a.
        editing.command("c/a/Z/");
        ASSERT_TRUE(screen.wait_until([](const Screen& s) { return count_of(s.text(), "000001Z") == 2; }))
            << screen.text();
        editing.command(leave);
        // One command has to end the editor although two screens show the file; if the second
        // screen kept it in the ring, this wait would fail.
        EXPECT_EQ(screen.wait_exit(), 0) << leave;
        EXPECT_EQ(editing.dir.read("f.txt"), std::string(leave) == "file" ? "Z\nb\nc\n" : "a\nb\nc\n") << leave;
    }
}

TEST(TwoScreens, SwitchingFilesLeavesAHalfTypedCommandBehind) {
    struct Way {
        const char* name;
        const char* definition;  // bound to F6 before typing; none: F2 moves on
        const char* shown;       // the id line of the file moved to names it
    };
    // a.txt is already in the ring, while five.txt does not exist in the directory, so the last
    // way has to create an entry.
    for (Way way : {Way{"F2", nullptr, "/a.txt "}, Way{"a key editing a file in the ring", "edit a.txt", "/a.txt "},
                    Way{"a key editing a new file", "edit five.txt", "/five.txt "}}) {
        harness::ScratchDir dir;
        dir.write("a.txt", "first file\n");
        dir.write("b.txt", "second file\n");
        Screen screen("pux", {.args = {"-n", "a.txt", "b.txt"}, .directory = dir.path()});
        // The file named last on the command line is the one shown first, so every way starts from
        // b.txt.
        ASSERT_TRUE(screen.wait_for("second file")) << screen.text();
        // The definition is itself typed on the command line, so it has to be entered before the
        // half-typed text.
        if (way.definition) {
            screen.send("define F6 " + std::string(way.definition));
            screen.send(keys::enter);
        }
        screen.send("input typed");
        ASSERT_TRUE(screen.wait_for("====> input typed")) << screen.text();
        screen.send(way.definition ? keys::f6 : keys::f2);
        // The file moved to is shown with an empty command line.
        ASSERT_TRUE(screen.wait_until([&](const Screen& s) {
            // Comparing the whole row, not searching in it, proves that nothing follows the arrow.
            return s.row(0).find(way.shown) != std::string::npos && s.row(22) == "====>";
        })) << way.name
            << "\n"
            << screen.text();
        // Enter on the seemingly empty line would run any text still held there; QQUIT then leaves
        // this file and brings b.txt back.
        screen.send(keys::enter);
        screen.send("qquit");
        screen.send(keys::enter);
        ASSERT_TRUE(screen.wait_for("second file")) << way.name << "\n" << screen.text();
        // The text must not come back with the file it was typed on either.
        EXPECT_FALSE(screen.contains("typed")) << way.name << "\n" << screen.text();
    }
}

TEST(TwoScreens, TheIdLineCountsColumnsOfACommandLineScrolledSideways) {
    Editing editing("one\n");
    Screen& screen = editing.screen;
    ASSERT_TRUE(screen.wait_for("000001one"));
    screen.send(std::string(100, 'x'));
    // After 100 characters the cursor stands at column 101 of the command, counted from the start
    // of the text and not from the edge of the screen.
    EXPECT_TRUE(screen.wait_for("Col=101 ")) << screen.text();
}

}  // namespace
