// The feels on a pseudo-terminal: the cursor keys and field tabbing as a person meets them.
#include <gtest/gtest.h>

#include "tests/harness/run.h"
#include "tests/harness/screen.h"

namespace {

using harness::CursorPosition;
using harness::ScratchDir;
using harness::Screen;
namespace keys = harness::keys;

// The directory is declared before the screen because members are built in that order: start
// writes the file and the profile into it before the editor is launched there.
struct InFeel {
    ScratchDir dir;
    Screen screen;
    explicit InFeel(std::string_view mode) : dir(), screen(start(dir, mode)) {}
    static Screen start(ScratchDir& dir, std::string_view mode) {
        std::string text;
        for (int i = 1; i <= 60; ++i) text += "line " + std::to_string(i) + "\n";
        dir.write("f.txt", text);
        // The profile is a one-line REXX program that runs SET COMPAT with the same mode for all
        // three operands.
        dir.write("feel.pux",
                  "'set compat " + std::string(mode) + " " + std::string(mode) + " " + std::string(mode) + "'\n");
        return Screen("pux", {.rows = 24, .cols = 80, .args = {"-p", "feel.pux", "f.txt"}, .directory = dir.path()});
    }
    // Waits for the position rather than reading it once, since the editor answers a key in its
    // own time. Rows and columns count from 0.
    bool cursor_at(int row, int column) {
        return screen.wait_until([&](const Screen& s) { return s.cursor() == CursorPosition{row, column}; });
    }
};

TEST(FeelsOnScreen, TheDesktopFeelWrapsTheCursorLeftToTheEndOfTheRow) {
    InFeel feel("kedit");
    Screen& screen = feel.screen;
    // Keys are sent only after the first line is drawn, so that none arrives before the editor is
    // up.
    ASSERT_TRUE(screen.wait_for("line 1")) << screen.text();
    screen.send(keys::home);
    screen.send(keys::down);
    ASSERT_TRUE(feel.cursor_at(11, 0)) << screen.text();
    screen.send(keys::left);
    // Column 79 is the last of the 80, on the same row: the cursor wraps round its row and does
    // not go up to the line above.
    EXPECT_TRUE(feel.cursor_at(11, 79)) << screen.cursor().row << "," << screen.cursor().col;
}

TEST(FeelsOnScreen, PageDownKeepsTheCursorOnItsRow) {
    InFeel feel("pux");
    Screen& screen = feel.screen;
    ASSERT_TRUE(screen.wait_for("line 1")) << screen.text();
    screen.send(keys::home);
    screen.send(keys::down);
    screen.send(keys::down);
    // The blank after the 2 matters: without it the text would also match "Line=22 ", which is
    // waited for below.
    ASSERT_TRUE(screen.wait_for("Line=2 ")) << screen.text();
    ASSERT_TRUE(feel.cursor_at(12, 6)) << screen.text();
    screen.send(keys::page_down);
    // The page moves by the 21 rows of the file area less one; the row's new line takes the cursor.
    ASSERT_TRUE(screen.wait_for("Line=22 ")) << screen.text();
    EXPECT_TRUE(feel.cursor_at(12, 6)) << screen.cursor().row << "," << screen.cursor().col;
}

TEST(FeelsOnScreen, ThePanelKeysTabFromFieldToField) {
    InFeel feel("ispf");
    Screen& screen = feel.screen;
    ASSERT_TRUE(screen.wait_for("line 1")) << screen.text();
    ASSERT_TRUE(feel.cursor_at(1, 7)) << screen.text();  // the command line, on top in this look
    screen.send(keys::tab);                              // the prefix area of the top-of-file row
    // A row has two fields, the prefix at column 0 and the file area at column 7, and the tab goes
    // through both before the next row. The file area of the top-of-file row counts as a field
    // here as well.
    EXPECT_TRUE(feel.cursor_at(11, 0)) << screen.cursor().row << "," << screen.cursor().col;
    screen.send(keys::tab);
    EXPECT_TRUE(feel.cursor_at(11, 7)) << screen.cursor().row << "," << screen.cursor().col;
    screen.send(keys::tab);
    EXPECT_TRUE(feel.cursor_at(12, 0)) << screen.cursor().row << "," << screen.cursor().col;
}

}  // namespace
