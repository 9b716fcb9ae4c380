// The cursor and the shadow row that stands for hidden lines on the real terminal: what is typed or
// done at the cursor there never changes a line the user cannot see, and lines added after hidden
// ones take the cursor past their shadow.
#include <gtest/gtest.h>

#include <string>

#include "tests/editor/screen_editing.h"

namespace pux {
namespace {

using harness::Screen;
namespace keys = harness::keys;
using Editing = testing::ScreenEditing;

// r3 hidden behind a shadow row, with the cursor on that row at column 10.
constexpr const char* on_shadow_row =
    "rexx trace o; ':3'; 'set select 1 1'; 'set display 0 0'; 'set scope display'; ':2'; 'extract /curline/'; "
    "'cursor screen' curline.2 + 1 10;";
constexpr const char* eight_lines = "r1 alpha\nr2 bravo\nr3 (charlie)\nr4 delta\nr5 echo\nr6 fox\nr7 golf\nr8 hotel\n";

TEST(ShadowRows, CommandsAtTheCursorRefuseTheShadowRow) {
    struct Case {
        const char* command;
        const char* error;
        int result;
    } cases[] = {
        {"join cursor", "Error 0087", -3}, {"split cursor", "Error 0087", -3}, {"spltjoin", "Error 0087", -3},
        {"cinsert XYZ", "Error 0087", 5},  {"creplace ZZ", "Error 0087", 5},   {"coverlay Q_Q", "Error 0087", 5},
        {"cappend W", "Error 0087", 5},    {"cmatch", "Error 0087", 2},        {"mark line", "Error 0038", -3},
        {"mark box", "Error 0038", -3},    {"mark stream", "Error 0038", -3},  {"mark cua", "Error 0038", -3},
        {"replace NEW", "Error 0087", 5},
    };
    for (const Case& c : cases) {
        Editing editing(eight_lines);
        Screen& screen = editing.screen;
        ASSERT_TRUE(screen.wait_for("r8 hotel"));
        // A block that MARK made there would take r3 into a later DELETE BLOCK.
        editing.command(std::string(on_shadow_row) + " '" + c.command +
                        "'; r = rc; 'delete block'; 'msg rc='r; 'cursor cmdline'");
        EXPECT_TRUE(screen.wait_for("rc=" + std::to_string(c.result))) << c.command << "\n" << screen.text();
        EXPECT_TRUE(screen.contains(c.error)) << c.command << "\n" << screen.text();
        editing.command("ffile");
        EXPECT_EQ(screen.wait_exit(), 0) << c.command;
        EXPECT_EQ(editing.dir.read("f.txt"), eight_lines) << c.command;
    }
}

// The cursor's own row is shown, but the edit would reach the hidden line beside it: aligning or
// closing up text on the shadow row, or joining r4 onto the line above it, which is the hidden r3.
TEST(ShadowRows, EditsBesideTheShadowRowNeverReachTheHiddenLine) {
    struct Case {
        const char* place;  // the cursor's row from the current line's, and its screen column
        const char* command;
        const char* error;
        int result;
    } cases[] = {
        {"+ 1 10", "sos cursoradj", "Error 0038", -3},
        {"+ 1 9", "sos cursorshift", "Error 0038", -3},
        {"+ 2 7", "sos cuadelback", "Error 0087", 0},
        {"+ 0 20", "sos cuadelchar", "Error 0087", 0},
    };
    for (const Case& c : cases) {
        Editing editing(eight_lines);
        Screen& screen = editing.screen;
        ASSERT_TRUE(screen.wait_for("r8 hotel"));
        editing.command(
            std::string("rexx trace o; ':3'; 'set select 1 1'; 'set display 0 0'; 'set scope display'; ':2'; "
                        "'extract /curline/'; 'cursor screen' curline.2 ") +
            c.place + "; '" + c.command + "'; r = rc; 'msg rc='r; 'cursor cmdline'");
        EXPECT_TRUE(screen.wait_for("rc=" + std::to_string(c.result))) << c.command << "\n" << screen.text();
        EXPECT_TRUE(screen.contains(c.error)) << c.command << "\n" << screen.text();
        editing.command("ffile");
        EXPECT_EQ(screen.wait_exit(), 0) << c.command;
        EXPECT_EQ(editing.dir.read("f.txt"), eight_lines) << c.command;
    }
}

// A prefix move whose destination is the shadow row leaves the hidden line hidden: it keeps its
// shadow row and takes no typing.
TEST(ShadowRows, APrefixMoveOntoTheShadowRowKeepsTheHiddenLineHidden) {
    Editing editing(eight_lines);
    Screen& screen = editing.screen;
    ASSERT_TRUE(screen.wait_for("r8 hotel"));
    editing.command(
        "rexx ':3'; 'set select 1 1'; 'set display 0 0'; 'set scope display'; ':2'; "
        "'extract /curline/'; 'cursor screen' curline.2 1");
    ASSERT_TRUE(screen.wait_for("1 line(s) not displayed")) << screen.text();
    screen.send("m");
    screen.send(keys::down);
    screen.send("f");
    screen.send(keys::enter);
    ASSERT_TRUE(screen.wait_until([](const Screen& s) {
        for (int r = 1; r <= s.rows(); ++r)
            if (s.row(r).find("r2 bravo") != std::string::npos)
                return r > 1 && s.row(r - 1).find("not displayed") != std::string::npos;
        return false;
    })) << screen.text();
    EXPECT_FALSE(screen.contains("r3 (charlie)")) << screen.text();
    screen.send(keys::f3);
    EXPECT_EQ(screen.wait_exit(), 0);
    EXPECT_EQ(editing.dir.read("f.txt"),
              "r1 alpha\nr3 (charlie)\nr2 bravo\nr4 delta\nr5 echo\nr6 fox\nr7 golf\nr8 hotel\n");
}

TEST(ShadowRows, TextTypedOnTheShadowRowIsRefusedWithAMessage) {
    Editing editing(eight_lines);
    Screen& screen = editing.screen;
    ASSERT_TRUE(screen.wait_for("r8 hotel"));
    editing.command(on_shadow_row);
    ASSERT_TRUE(screen.wait_for("1 line(s) not displayed")) << screen.text();
    screen.send("abc");
    EXPECT_TRUE(screen.wait_for("Error 0087: Cursor line not in scope")) << screen.text();
    screen.send(keys::f3);
    EXPECT_EQ(screen.wait_exit(), 0);
    EXPECT_EQ(editing.dir.read("f.txt"), eight_lines);
}

TEST(ShadowRows, LinesAddedAfterHiddenOnesTakeTheCursorOntoTheFirstOfThem) {
    std::string ten;
    for (int i = 1; i <= 10; ++i) ten += "L" + std::to_string(i) + "\n";
    std::string hidden_run;
    for (int i = 2; i <= 9; ++i) hidden_run += "L" + std::to_string(i) + "\n";
    struct Case {
        const char* name;
        const char* place;  // where the cursor goes on L1
        const char* keys;   // typed there before Enter
        std::string after;
    } cases[] = {
        {"prefix i2", "'cursor file 1 1'; 'cursor prefix'", "i2", "L1\n" + hidden_run + "XYZ\n\nL10\n"},
        {"Enter in the file area", "'cursor file 1 3'", "", "L1\n" + hidden_run + "XYZ\nL10\n"},
    };
    for (const Case& c : cases) {
        Editing editing(ten);
        Screen& screen = editing.screen;
        ASSERT_TRUE(screen.wait_for("L10"));
        editing.command(std::string("rexx 'all /L1/'; ") + c.place);
        ASSERT_TRUE(screen.wait_for("8 line(s) not displayed")) << c.name << "\n" << screen.text();
        screen.send(c.keys);
        screen.send(keys::enter);
        screen.send("XYZ");
        ASSERT_TRUE(screen.wait_for("XYZ")) << c.name << "\n" << screen.text();
        EXPECT_FALSE(screen.contains("Error")) << c.name << "\n" << screen.text();
        screen.send(keys::f3);
        EXPECT_EQ(screen.wait_exit(), 0) << c.name;
        EXPECT_EQ(editing.dir.read("f.txt"), c.after) << c.name;
    }
}

TEST(ShadowRows, ABlockHalfTypedOnTheShadowRowWaitsWithItsPartner) {
    const char* six = "L1\nL2\nL3\nL4\nL5\nL6\n";
    struct Case {
        const char* on_shadow;
        const char* below;  // typed on L5
        const char* on_l6;
    } cases[] = {{"dd", "dd", ""}, {"cc", "cc", "f"}, {"mm", "mm", "f"}, {">>2", ">>", ""}};
    for (const Case& c : cases) {
        Editing editing(six);
        Screen& screen = editing.screen;
        ASSERT_TRUE(screen.wait_for("L6"));
        editing.command(
            "rexx ':2'; 'set select 1 3'; 'set display 0 0'; 'set scope display'; ':1'; 'extract /curline/'; "
            "'cursor screen' curline.2 + 1 1");
        ASSERT_TRUE(screen.wait_for("3 line(s) not displayed")) << c.on_shadow << "\n" << screen.text();
        screen.send(c.on_shadow);
        screen.send(keys::down);
        screen.send(c.below);
        screen.send(keys::down);
        screen.send(c.on_l6);
        screen.send(keys::enter);
        EXPECT_TRUE(screen.wait_for("pending...")) << c.on_shadow << "\n" << screen.text();
        screen.send(keys::f3);
        EXPECT_EQ(screen.wait_exit(), 0) << c.on_shadow;
        EXPECT_EQ(editing.dir.read("f.txt"), six) << c.on_shadow;
    }
}

TEST(ShadowRows, APendingHalfGoesWithItsDeletedLine) {
    // Puts the cursor in the prefix area of the row `below` rows under the one of line 1.
    auto to_prefix = [](int below) {
        return "rexx ':1'; 'extract /curline/'; 'cursor screen' curline.2 + " + std::to_string(below) + " 1";
    };
    const char* hide_l2_to_l4 = "rexx ':2'; 'set select 1 3'; 'set display 0 0'; 'set scope display'";
    struct Case {
        const char* name;
        const char* hide;     // run first, when not empty
        const char* typed;    // typed beside L3 (or the shadow row), then above it, before Enter
        const char* deletes;  // then run on the command line
        const char* after;
    } cases[] = {
        {"delete", "", "cc", "rexx ':3'; 'delete 1'", "L1\nL2\nL4\nL5\nL6\n"},
        {"prefix d", "", "cc\x1b[Ad2", "", "L1\nL4\nL5\nL6\n"},
        {"delete block", "", "cc", "rexx 'mark line 3 3'; 'delete block'", "L1\nL2\nL4\nL5\nL6\n"},
        {"move block", "", "cc", "rexx 'mark line 3 3'; 'cursor file 5 1'; 'move block'; 'cursor cmdline'",
         "L1\nL2\nL4\nL5\nL3\nL6\n"},
        {"putd", "", "cc", "rexx ':3'; 'putd 1 gone.txt'", "L1\nL2\nL4\nL5\nL6\n"},
        {"clipboard cut", "", "cc", "rexx 'mark line 3 3'; 'clipboard cut'", "L1\nL2\nL4\nL5\nL6\n"},
        {"shadow half", hide_l2_to_l4, "cc", "rexx 'set scope all'; 'mark line 2 4'; 'delete block'", "L1\nL5\nL6\n"},
    };
    for (const Case& c : cases) {
        Editing editing("L1\nL2\nL3\nL4\nL5\nL6\n");
        Screen& screen = editing.screen;
        ASSERT_TRUE(screen.wait_for("L6"));
        bool hidden = *c.hide != '\0';
        if (hidden) {
            editing.command(c.hide);
            ASSERT_TRUE(screen.wait_for("line(s) not displayed")) << c.name << "\n" << screen.text();
        }
        editing.command(to_prefix(hidden ? 1 : 2));
        screen.send(c.typed);
        screen.send(keys::enter);
        if (*c.deletes) {
            ASSERT_TRUE(screen.wait_for("'cc' pending...")) << c.name << "\n" << screen.text();
        }
        screen.send(keys::home);
        if (*c.deletes) editing.command(c.deletes);
        EXPECT_TRUE(
            screen.wait_until([](const Screen& s) { return !s.contains("pending..."); }, std::chrono::seconds(5)))
            << c.name << "\n"
            << screen.text();
        // A new pair is on its own: it copies L1 and L2 after the third line shown.
        editing.command("rexx 'reset block'; 'set display 0 255'; 'set scope all'");
        editing.command(to_prefix(0));
        screen.send("cc");
        screen.send(keys::down);
        screen.send("cc");
        screen.send(keys::down);
        screen.send("f");
        screen.send(keys::enter);
        std::string lines = c.after;
        size_t second = lines.find('\n') + 1;
        size_t third = lines.find('\n', second) + 1;
        size_t fourth = lines.find('\n', third) + 1;
        std::string expected = lines.substr(0, fourth) + lines.substr(0, third) + lines.substr(fourth);
        ASSERT_TRUE(screen.wait_until([](const Screen& s) { return !s.contains("pending..."); })) << c.name << "\n"
                                                                                                  << screen.text();
        screen.send(keys::f3);
        EXPECT_EQ(screen.wait_exit(), 0) << c.name;
        EXPECT_EQ(editing.dir.read("f.txt"), expected) << c.name;
    }
}

TEST(ShadowRows, LinesCopiedAboveTheCurrentLineLeaveTheHiddenOnesHidden) {
    // L2 to L4 hidden, L5 current: a copy above L5 moves the hidden L4 to L5's number, and the
    // screen must not show it as an ordinary line, in either SCOPE.
    const std::string hide = "rexx ':2'; 'set select 1 3'; 'set display 0 0'; ':5'; 'set scope ";
    struct Case {
        const char* name;
        bool by_prefix;      // c beside L1 and f on the shadow row, else a COPY command
        const char* copied;  // the copy's row
        const char* shadows;
        const char* after;
    } cases[] = {
        {"prefix copy", true, "000003L1", "2 line(s) not displayed", "L1\nL2\nL1\nL3\nL4\nL5\nL6\n"},
        {"COPY command", false, "000002L5", "3 line(s) not displayed", "L1\nL5\nL2\nL3\nL4\nL5\nL6\n"},
    };
    for (const Case& c : cases)
        for (const char* scope : {"all", "display"}) {
            Editing editing("L1\nL2\nL3\nL4\nL5\nL6\n");
            Screen& screen = editing.screen;
            ASSERT_TRUE(screen.wait_for("L6"));
            editing.command(hide + scope + "'");
            ASSERT_TRUE(screen.wait_for("3 line(s) not displayed")) << c.name << " " << scope << "\n" << screen.text();
            if (c.by_prefix) {
                editing.command("rexx 'extract /curline/'; 'cursor screen' curline.2 - 2 1");
                screen.send("c");
                screen.send(keys::down);
                screen.send("f");
                screen.send(keys::enter);
            } else {
                editing.command("copy 1 :1");
            }
            // The whole repaint, not a part of it: the copy and the shadow rows around it.
            EXPECT_TRUE(
                screen.wait_until([&](const Screen& s) { return s.contains(c.copied) && s.contains(c.shadows); },
                                  std::chrono::seconds(10)))
                << c.name << " " << scope << "\n"
                << screen.text();
            EXPECT_FALSE(screen.contains("L4")) << c.name << " " << scope << "\n" << screen.text();
            screen.send(keys::f3);
            EXPECT_EQ(screen.wait_exit(), 0) << c.name;
            EXPECT_EQ(editing.dir.read("f.txt"), c.after) << c.name;
        }
}

}  // namespace
}  // namespace pux
