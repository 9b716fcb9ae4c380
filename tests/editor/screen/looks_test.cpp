// The looks of the screen on a pseudo-terminal: the id line and the status line of each
// compatibility look, the marked block and the found target in their colours, and reserved lines
// coloured by control characters.
#include <gtest/gtest.h>

#include "tests/editor/profile.h"
#include "tests/harness/run.h"
#include "tests/harness/screen.h"

namespace {

using harness::ScratchDir;
using harness::Screen;

// The terminal's numbers of the PC colours the looks use (the bright ones are 8 more).
constexpr int black = 0, red = 1, brown = 3, blue = 4, cyan = 6, grey = 7, bright = 8;

struct Session {
    ScratchDir dir;
    Screen screen;
    Session(const std::string& contents, const std::string& commands, int rows = 24, int columns = 80,
            const std::string& name = "f.txt")
        : dir(), screen(start(dir, contents, commands, rows, columns, name)) {}
    static Screen start(ScratchDir& dir, const std::string& contents, const std::string& commands, int rows,
                        int columns, const std::string& name) {
        dir.write(name, contents);
        dir.write("p.pux", pux::testing::profile(commands));
        return Screen("pux", {.rows = rows, .cols = columns, .args = {"-p", "p.pux", name}, .directory = dir.path()});
    }
    // The row that shows the text, or -1.
    int row_of(std::string_view text) const {
        for (int r = 0; r < 24; ++r)
            if (screen.row(r).find(text) != std::string::npos) return r;
        return -1;
    }
};

std::string colours_of(const harness::Cell& cell) {
    return std::to_string(cell.foreground) + " on " + std::to_string(cell.background);
}

std::string colours(int foreground, int background) {
    return std::to_string(foreground) + " on " + std::to_string(background);
}

TEST(Looks, IdLineAndStatusLineOfEachLook) {
    struct Case {
        const char* commands;
        const char* position;  // what the id line shows after the file's name
        bool clock;
        bool hexdisplay;
        std::string idline_colours;
    };
    const Case cases[] = {
        {"set compat pux", " Line=0      Col=1    Size=3     Alt=0,0", true, true, colours(blue, grey)},
        {"set compat xedit", " Size=3      Line=0      Col=1   Alt=0,0", false, false, colours(cyan, black)},
        {"set compat kedit", " Line=0      Col=1    Size=3     Alt=0,0", true, false, colours(brown + bright, blue)},
        {"set compat keditw", " Line=0      Col=1    Size=3     Alt=0,0", true, false, colours(blue, grey)},
        // The panel look has no colours of its own: the file keeps the ones it had.
        {"set compat ispf", " Size=3      Line=0      Col=1   Alt=0,0", false, false, colours(blue, grey)},
        {"set compat xedit\nset position off", " Size=3                          Alt=0,0", false, false,
         colours(cyan, black)},
        {"set position off", " Size=3     Alt=0,0", true, true, colours(blue, grey)},
        {"set screen 2 v\nset compat xedit", " S=3 L=0 C=1 A=0,0", false, false, colours(cyan, black)},
        {"set screen 2 v", " L=0 C=1 S=3 A=0,0", true, true, colours(blue, grey)},
    };
    for (const Case& c : cases) {
        Session session("one\ntwo\nthree\n", c.commands);
        Screen& screen = session.screen;
        ASSERT_TRUE(screen.wait_for("PUX 1.0.00")) << c.commands << "\n" << screen.text();
        // The first key ends the start-up notice, which stands where the values are shown.
        screen.send("x");
        screen.send(harness::keys::backspace);
        ASSERT_TRUE(screen.wait_for("Files=1")) << c.commands << "\n" << screen.text();
        EXPECT_TRUE(screen.wait_for(c.position)) << c.commands << "\n" << screen.text();
        int idline = session.row_of("f.txt");
        ASSERT_GE(idline, 0) << c.commands << "\n" << screen.text();
        std::string line = screen.row(idline);
        std::string_view expected = c.position;
        // Side by side the screen ends where the divider begins.
        std::string_view shown = std::string_view(line).substr(0, line.find("│"));
        EXPECT_TRUE(shown.ends_with(expected)) << c.commands << "\n[" << line << "]";
        EXPECT_EQ(colours_of(screen.cell(idline, 0)), c.idline_colours) << c.commands;
        std::string status = screen.row(23);
        status.resize(80, ' ');
        EXPECT_EQ(status.substr(0, 10), "PUX 1.0.00") << c.commands;
        EXPECT_EQ(status.substr(12, 7), "Files=1") << c.commands << "\n" << status;
        EXPECT_EQ(status.substr(22, 10), "Width=1000") << c.commands << "\n" << status;
        EXPECT_EQ(status.substr(55, 1) == ":" || status.substr(54, 1) == ":", c.clock) << c.commands << "\n" << status;
        EXPECT_EQ(status.substr(61, 10), c.hexdisplay ? "' '=20/032" : std::string(10, ' ')) << c.commands;
        EXPECT_EQ(status.substr(73, 1), "C") << c.commands;
    }
}

TEST(Looks, BlinkShowsAsABrightBackground) {
    // The windowed desktop look draws its file area in blink black on grey.
    Session session("one\n", "set compat keditw");
    Screen& screen = session.screen;
    ASSERT_TRUE(screen.wait_until([](const Screen& s) { return s.row(23).starts_with("PUX"); })) << screen.text();
    ASSERT_TRUE(screen.wait_until([](const Screen& s) { return s.cell(1, 10).background == grey + bright; }))
        << colours_of(screen.cell(1, 10));
    EXPECT_EQ(colours_of(screen.cell(1, 10)), colours(black, grey + bright));
}

TEST(Looks, MarkedBlocksShowInTheBlockColour) {
    // Lines 1 to 4 stand on rows 11 to 14, after a prefix area of six columns.
    const std::string file = "abcdefghij\nabcdefghij\nabc\nabcdefghij\n";
    constexpr int first_row = 11, prefix = 6;
    const std::string block = colours(blue, grey), text = colours(grey, blue);
    struct Case {
        const char* mark;
        int line;
        std::string expected;  // the colour of file columns 1 to 12 of the line: B block, . text
    };
    const Case cases[] = {
        {"mark box 2 3 3 5", 2, "..BBB......."},
        {"mark box 2 3 3 5", 3, "..BBB......."},  // blanks beyond the line's end too
        {"mark box 2 3 3 5", 4, "............"},
        {"mark stream 1 5 3 2", 1, "....BBBBBBBB"},
        {"mark stream 1 5 3 2", 2, "BBBBBBBBBBBB"},
        {"mark stream 1 5 3 2", 3, "BB.........."},
        {"mark line 2 3", 3, "BBBBBBBBBBBB"},
        {"mark line 2 3", 1, "............"},
    };
    for (const Case& c : cases) {
        Session session(file, c.mark);
        Screen& screen = session.screen;
        ASSERT_TRUE(screen.wait_until([](const Screen& s) {
            return s.row(14) == "000004abcdefghij" && s.row(23).starts_with("PUX");
        })) << screen.text();
        int row = first_row + c.line - 1;
        std::string seen;
        for (int column = 0; column < 12; ++column) {
            std::string found = colours_of(screen.cell(row, prefix + column));
            seen += found == block ? 'B' : found == text ? '.' : '?';
        }
        EXPECT_EQ(seen, c.expected) << c.mark << " line " << c.line;
    }
}

TEST(Looks, ABlockPartCoversTheSyntaxColours) {
    // Line 1 stands on row 11 after a prefix area of six columns; "int" is a keyword.
    const std::string block = colours(blue, grey), keyword = colours(cyan, blue), text = colours(grey, blue);
    struct Case {
        const char* mark;
        std::string expected;  // the colours of "int x;": K keyword, B block, . text
    };
    const Case cases[] = {
        {"", "KKK..."},
        {"mark box 1 2 1 3", "KBB..."},
        {"mark line 1 1", "BBBBBB"},  // a whole line in the block has no syntax colours
    };
    for (const Case& c : cases) {
        Session session("int x;\n", c.mark, 24, 80, "f.c");
        Screen& screen = session.screen;
        ASSERT_TRUE(screen.wait_until([](const Screen& s) {
            return s.row(11) == "000001int x;" && s.row(23).starts_with("PUX");
        })) << screen.text();
        std::string seen;
        for (int column = 0; column < 6; ++column) {
            std::string found = colours_of(screen.cell(11, 6 + column));
            seen += found == block ? 'B' : found == keyword ? 'K' : found == text ? '.' : '?';
        }
        EXPECT_EQ(seen, c.expected) << c.mark;
    }
}

TEST(Looks, TheFoundStringShowsInTheTargetColour) {
    Session session("abcdefghij\nxyz def\n", "set compat pux");
    Screen& screen = session.screen;
    ASSERT_TRUE(screen.wait_for("000002xyz def")) << screen.text();
    screen.send("/def/");
    screen.send(harness::keys::enter);
    // Line 1 is now the current line, on the middle row; its "def" is columns 4 to 6.
    const std::string target = colours(grey + bright, red), current = colours(grey + bright, blue);
    ASSERT_TRUE(screen.wait_until([&](const Screen& s) {
        return colours_of(s.cell(10, 6 + 7)) == current && colours_of(s.cell(10, 6 + 3)) == target;
    })) << screen.text();
    std::string seen;
    for (int column = 0; column < 8; ++column) {
        std::string found = colours_of(screen.cell(10, 6 + column));
        seen += found == target ? 'T' : found == current ? '.' : '?';
    }
    EXPECT_EQ(seen, "...TTT..");
}

TEST(Looks, ControlCharactersColourReservedLines) {
    Session session("one\n",
                    "set ctlchar ! escape\nset ctlchar R noprotect red on black\nset ctlchar N off\n"
                    "set reserved 3 a!Rbc!Nde\nset reserved 4 x!Ry!R\nset reserved 5 p!Qq\n");
    Screen& screen = session.screen;
    ASSERT_TRUE(screen.wait_until([](const Screen& s) { return s.row(5) == "pQq"; })) << screen.text();
    // The file area starts on row 1, below the id line.
    EXPECT_EQ(screen.row(3), "abcde");
    const std::string own = colours(grey, black), control = colours(red, black);
    EXPECT_EQ(colours_of(screen.cell(3, 0)), own);
    EXPECT_EQ(colours_of(screen.cell(3, 1)), control);
    EXPECT_EQ(colours_of(screen.cell(3, 2)), control);
    EXPECT_EQ(colours_of(screen.cell(3, 3)), own);  // N goes back to the line's own colour
    // A control character at the end of the line has nothing after it to show.
    EXPECT_EQ(screen.row(4), "xy");
    EXPECT_EQ(colours_of(screen.cell(4, 1)), control);
    // An escape before a character that is no control character shows it, and the next one too.
    EXPECT_EQ(screen.row(5), "pQq");
}

TEST(Looks, SoftLabelsTakeTheLastRows) {
    ScratchDir dir;
    dir.write("f.txt", "one\n");
    dir.write("p.pux", pux::testing::profile("set slk 1 Help\nset slk 2 Save it\nset slk 9 Nine\n"));
    Screen screen("pux", {.rows = 24, .cols = 80, .args = {"-k", "-p", "p.pux", "f.txt"}, .directory = dir.path()});
    // Twelve labels in three groups of four, their key numbers on the row above them.
    ASSERT_TRUE(screen.wait_until([](const Screen& s) { return s.row(23).find("Nine") != std::string::npos; }))
        << screen.text();
    EXPECT_TRUE(screen.row(21).starts_with("PUX 1.0.00")) << screen.text();
    EXPECT_TRUE(screen.row(22).starts_with(" F1    F2    F3")) << screen.text();
    EXPECT_TRUE(screen.row(23).starts_with("Help  Save ")) << screen.text();
    screen.send("set slk off");
    screen.send(harness::keys::enter);
    ASSERT_TRUE(screen.wait_until([](const Screen& s) { return s.row(23).empty(); })) << screen.text();
    screen.send("set slk 13 x");
    screen.send(harness::keys::enter);
    EXPECT_TRUE(screen.wait_for("Error 0006")) << screen.text();
}

TEST(Looks, ShowkeyDescribesKeysUntilTheSpaceBarAndListsThemAll) {
    Session session("one\n", "define f5 top");
    Screen& screen = session.screen;
    ASSERT_TRUE(screen.wait_for("PUX 1.0.00")) << screen.text();
    screen.send("showkey");
    screen.send(harness::keys::enter);
    ASSERT_TRUE(screen.wait_for("Press the key to be translated...spacebar to exit")) << screen.text();
    screen.send(harness::keys::f5);
    EXPECT_TRUE(screen.wait_for("Key: F5  - assigned to \"top\"")) << screen.text();
    screen.send(harness::keys::f3);  // described, not run
    EXPECT_TRUE(screen.wait_for("Key: F3  - assigned to \"file\"")) << screen.text();
    screen.send(" ");
    ASSERT_TRUE(screen.wait_until([](const Screen& s) { return !s.contains("Key: F3"); })) << screen.text();
    screen.send("showkey all");
    screen.send(harness::keys::enter);
    ASSERT_TRUE(screen.wait_for("Key definitions:")) << screen.text();
    EXPECT_TRUE(screen.wait_for("\"define CURR  cursor right\"")) << screen.text();
    screen.send("bottom");  // DEFINE's keys are at the end of the list
    screen.send(harness::keys::enter);
    EXPECT_TRUE(screen.wait_for("\"define F5  top\"")) << screen.text();
}

}  // namespace
