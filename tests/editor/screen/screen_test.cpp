// The editor on a pseudo-terminal, driven as a person would: keys in, the screen and the disk out.
#include <gtest/gtest.h>

#include "tests/editor/screen_editing.h"
#include "tests/harness/run.h"
#include "tests/harness/screen.h"

namespace {

using harness::ScratchDir;
using harness::Screen;
namespace keys = harness::keys;

std::string numbered_lines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + "\n";
    return text;
}

using Editing = pux::testing::ScreenEditing;

TEST(EditorScreen, ShowsTheFileWithItsLinesAndLines) {
    Editing editing(numbered_lines(3));
    Screen& screen = editing.screen;
    ASSERT_TRUE(screen.wait_for("PUX 1.0.00")) << screen.text();
    EXPECT_NE(screen.row(0).find("f.txt"), std::string::npos) << screen.text();
    EXPECT_NE(screen.row(0).find("Line=0"), std::string::npos) << screen.text();
    EXPECT_NE(screen.row(0).find("Size=3"), std::string::npos) << screen.text();
    EXPECT_EQ(screen.row(10), "000000*** Top of File ***");
    EXPECT_EQ(screen.row(11), "000001line 1");
    EXPECT_EQ(screen.row(22), "====>");
    EXPECT_EQ(screen.row(23).substr(0, 10), "PUX 1.0.00");
    EXPECT_EQ(screen.cursor(), (harness::CursorPosition{22, 6}));
}

TEST(EditorScreen, CommandsTypedOnTheCommandLineRun) {
    Editing editing(numbered_lines(30));
    Screen& screen = editing.screen;
    ASSERT_TRUE(screen.wait_for("line 1"));
    editing.command("down 5");
    ASSERT_TRUE(screen.wait_for("Line=5 ")) << screen.text();
    EXPECT_EQ(screen.row(10), "000005line 5");
    // A word that is no command goes to the shell, which has the terminal until a key is pressed.
    editing.command("frobnicate");
    ASSERT_TRUE(screen.wait_for("Hit any key to continue...")) << screen.text();
    EXPECT_TRUE(screen.contains("frobnicate")) << screen.text();
    screen.send("x");
    ASSERT_TRUE(screen.wait_for("000005line 5")) << screen.text();
    EXPECT_FALSE(screen.contains("Hit any key")) << screen.text();
}

// Each OS command starts on a cleared screen, on its second row: nothing an earlier command
// wrote is left among its output.
TEST(EditorScreen, EachOsCommandStartsOnAClearedScreen) {
    Editing editing(numbered_lines(30));
    Screen& screen = editing.screen;
    ASSERT_TRUE(screen.wait_for("line 1"));
    editing.command("os echo the first command wrote this");
    ASSERT_TRUE(screen.wait_for("Hit any key to continue...")) << screen.text();
    EXPECT_EQ(screen.row(1), "the first command wrote this") << screen.text();
    screen.send("x");
    ASSERT_TRUE(screen.wait_for("000001line 1")) << screen.text();
    editing.command("os echo second");
    // The terminal may show its own screen of before for a moment, until the command clears it.
    ASSERT_TRUE(screen.wait_until([](const Screen& s) {
        return s.row(1) == "second" && s.contains("Hit any key to continue...");
    })) << screen.text();
    EXPECT_FALSE(screen.contains("first command")) << screen.text();
    // A key that sends a sequence of bytes is one key: none of it is left on the command line.
    for (std::string_view key : {harness::keys::f5, harness::keys::up, harness::keys::f1}) {
        screen.send(key);
        ASSERT_TRUE(screen.wait_for("000001line 1")) << screen.text();
        EXPECT_EQ(screen.row(22).find_first_of("[~OP"), std::string::npos) << screen.text();
        if (key != harness::keys::f1) {
            editing.command("os true");
            ASSERT_TRUE(screen.wait_until([](const Screen& s) {
                return !s.contains("second") && s.contains("Hit any key to continue...");
            })) << screen.text();
        }
    }
}

// A line that begins with '&' runs without it and stays on the command line, whether it was typed
// there or sent by a macro.
TEST(EditorScreen, ALineBeginningWithAnAmpersandRunsAndStaysOnTheCommandLine) {
    Editing editing(numbered_lines(30));
    Screen& screen = editing.screen;
    ASSERT_TRUE(screen.wait_for("line 1"));
    auto ran_to = [&](std::string_view line) {
        return screen.wait_until([&](const Screen& s) { return s.contains(line) && s.row(22) == "====> &down 4"; });
    };
    editing.command("rexx '&down 4'");
    EXPECT_TRUE(ran_to("Line=4 ")) << screen.text();
    EXPECT_FALSE(screen.contains("unexpected")) << screen.text();
    screen.send(keys::enter);  // what stayed runs again, and stays again
    EXPECT_TRUE(ran_to("Line=8 ")) << screen.text();
}

TEST(EditorScreen, TypingInTheFileAreaAndFilingKeepsTheText) {
    Editing editing(numbered_lines(3));
    Screen& screen = editing.screen;
    ASSERT_TRUE(screen.wait_for("line 3"));
    screen.send(keys::home);  // to the file area, on the focus line (the top of the file)
    screen.send(keys::down);
    screen.send("AB");
    ASSERT_TRUE(screen.wait_for("ABne 1")) << screen.text();
    screen.send(keys::down);
    screen.send(keys::insert);
    ASSERT_TRUE(screen.wait_for(" Ins")) << screen.text();
    screen.send("++");  // the cursor kept its column on the way down
    screen.send(keys::backspace);
    ASSERT_TRUE(screen.wait_for("li+ne 2")) << screen.text();
    screen.send(keys::f3);
    EXPECT_EQ(screen.wait_exit(), 0);
    EXPECT_EQ(editing.dir.read("f.txt"), "ABne 1\nli+ne 2\nline 3\n");
}

TEST(EditorScreen, WordwrapMovesTheWordTypedPastTheRightMargin) {
    Editing editing("\naaaa bbbb cccc dddd\nzz\n");
    Screen& screen = editing.screen;
    ASSERT_TRUE(screen.wait_for("zz"));
    editing.command("set wordwrap on");
    editing.command("margins 1 20");
    editing.command("define F5 text ee");
    screen.send(keys::home);
    screen.send(keys::down);
    // Typing: the word goes to a new line, and the cursor with it.
    screen.send("the quick brown fox jumps");
    ASSERT_TRUE(screen.wait_for("000002jumps")) << screen.text();
    EXPECT_EQ(screen.row(11), "000001the quick brown fox") << screen.text();
    // TEXT: the word goes in front of a next line that starts at the left margin.
    screen.send(keys::down);
    screen.send(keys::end);
    screen.send(keys::insert);
    screen.send(keys::f5);
    screen.send("f");
    ASSERT_TRUE(screen.wait_for("000004ddddeef zz")) << screen.text();
    EXPECT_EQ(screen.row(13), "000003aaaa bbbb cccc") << screen.text();
    screen.send(keys::f3);
    EXPECT_EQ(screen.wait_exit(), 0);
    EXPECT_EQ(editing.dir.read("f.txt"), "the quick brown fox\njumps\naaaa bbbb cccc\nddddeef zz\n");
}

TEST(EditorScreen, UnderHexTextTypesTheBytesANotationStandsFor) {
    Editing editing("one\n");
    Screen& screen = editing.screen;
    ASSERT_TRUE(screen.wait_for("one"));
    editing.command("set hex on");
    editing.command("define F5 text x'41 42'");
    editing.command("define F6 text d'67'");
    editing.command("define F7 text x'4G'");
    screen.send(keys::home);
    screen.send(keys::down);
    screen.send(keys::f5);
    screen.send(keys::f6);
    ASSERT_TRUE(screen.wait_for("000001ABC")) << screen.text();
    screen.send(keys::f7);
    ASSERT_TRUE(screen.wait_for("Invalid hexadecimal or decimal value: x'4G'")) << screen.text();
    EXPECT_EQ(screen.row(11), "000001ABC") << screen.text();
}

TEST(EditorScreen, InsertModeShowsAFullBlockCursor) {
    using Shape = Screen::CursorShape;
    Editing editing("one\n");
    Screen& screen = editing.screen;
    ASSERT_TRUE(screen.wait_for("one"));
    EXPECT_EQ(screen.cursor_shape(), Shape::underline);
    screen.send(keys::insert);
    ASSERT_TRUE(screen.wait_until([](const Screen& s) { return s.cursor_shape() == Shape::block; })) << screen.text();
    editing.command("set insertmode off");
    ASSERT_TRUE(screen.wait_until([](const Screen& s) { return s.cursor_shape() == Shape::underline; }))
        << screen.text();
    editing.command("set insertmode toggle");
    ASSERT_TRUE(screen.wait_until([](const Screen& s) { return s.cursor_shape() == Shape::block; })) << screen.text();
}

// On a terminal that keeps what full-screen programs drew, CLEARSCREEN decides what stays.
TEST(EditorScreen, ClearscreenDecidesWhatStaysWhenTheEditorEnds) {
    for (bool clear : {false, true}) {
        ScratchDir dir;
        dir.write("f.txt", "one\n");
        dir.write("p", std::string("/* */\n'set clearscreen ") + (clear ? "on" : "off") + "'\n");
        Screen screen("pux", {.args = {"-p", "p", "f.txt"}, .directory = dir.path(), .term = "vt100"});
        ASSERT_TRUE(screen.wait_for("one")) << screen.text();
        screen.send("qquit");
        screen.send(keys::enter);
        EXPECT_EQ(screen.wait_exit(), 0);
        if (clear) {
            EXPECT_EQ(screen.text().find_first_not_of(" \n"), std::string::npos) << screen.text();
        } else {
            EXPECT_TRUE(screen.contains("000001one")) << screen.text();
            EXPECT_NE(screen.text().find("PUX - END   Files=1"), std::string::npos) << screen.text();
        }
    }
}

TEST(EditorScreen, LinesAddedFromTheCommandLineTakeTheTyping) {
    Editing editing("one\n");
    Screen& screen = editing.screen;
    ASSERT_TRUE(screen.wait_for("one"));
    editing.command("add 2");
    ASSERT_TRUE(screen.wait_for("Size=3 ")) << screen.text();
    screen.send("new");
    ASSERT_TRUE(screen.wait_for("000001new")) << screen.text();
    EXPECT_EQ(screen.row(22), "====>") << screen.text();
    screen.send(keys::f3);
    EXPECT_EQ(screen.wait_exit(), 0);
    EXPECT_EQ(editing.dir.read("f.txt"), "new\n\none\n");
}

TEST(EditorScreen, QuitRefusesAChangedFileAndQquitLeavesItUnwritten) {
    Editing editing("one\n");
    Screen& screen = editing.screen;
    ASSERT_TRUE(screen.wait_for("one"));
    screen.send(keys::home);
    screen.send(keys::down);
    screen.send("X");
    screen.send(keys::home);
    editing.command("quit");
    ASSERT_TRUE(screen.wait_for("QQUIT")) << screen.text();
    editing.command("qquit");
    EXPECT_EQ(screen.wait_exit(), 0);
    EXPECT_EQ(editing.dir.read("f.txt"), "one\n");
}

TEST(EditorScreen, TwoScreensSideBySideShowTwoViewsOfTheFile) {
    Editing editing(numbered_lines(40));
    Screen& screen = editing.screen;
    ASSERT_TRUE(screen.wait_for("line 1"));
    editing.command("set screen 2 vertical");
    ASSERT_TRUE(screen.wait_until([](const Screen& s) { return s.row(0).find("S=40") != s.row(0).rfind("S=40"); }))
        << screen.text();
    EXPECT_TRUE(screen.wait_until([](const Screen& s) { return s.cell(5, 39).glyph == "\u2502"; })) << screen.text();
    editing.command("down 5");
    screen.send(keys::f2);  // to the other screen, which did not move
    editing.command("down 2");
    ASSERT_TRUE(screen.wait_for("L=2 ")) << screen.text();
    EXPECT_NE(screen.row(0).find("L=5 "), std::string::npos) << screen.text();
    // The cursor is on the command line of the right-hand screen.
    EXPECT_TRUE(screen.wait_until([](const Screen& s) {
        return s.cursor() == harness::CursorPosition{22, 47};
    })) << screen.cursor().row
        << "," << screen.cursor().col;
    editing.command("set screen 1");
    ASSERT_TRUE(screen.wait_for("Line=2 ")) << screen.text();
    editing.command("qquit");
    EXPECT_EQ(screen.wait_exit(), 0);
}

TEST(EditorScreen, TwoScreensOfAChosenSize) {
    Editing editing(numbered_lines(40));
    Screen& screen = editing.screen;
    ASSERT_TRUE(screen.wait_for("line 1"));
    // 23 rows above the status line: 10 for the first screen, the rest for the second.
    // A frame can reach the terminal in pieces: each wait is for the whole of what it checks.
    editing.command("set screen size 10 *");
    EXPECT_TRUE(screen.wait_until([](const Screen& s) {
        return s.row(10).find("Size=40") != std::string::npos && s.row(9) == "====>" && s.row(22) == "====>";
    })) << screen.text();
    editing.command("set screen width * 50");
    EXPECT_TRUE(screen.wait_until([](const Screen& s) {
        return s.cell(5, 30).glyph == "\u2502" && s.cell(5, 31).glyph == "\u2502";
    })) << screen.text();
    // Fixed sizes that no longer fit give way to an even share.
    screen.resize(12, 30);
    ASSERT_TRUE(screen.wait_until([](const Screen& s) { return s.cell(5, 14).glyph == "\u2502"; })) << screen.text();
    screen.resize(24, 80);
    ASSERT_TRUE(screen.wait_until([](const Screen& s) { return s.cell(5, 30).glyph == "\u2502"; })) << screen.text();
    struct Refused {
        const char* command;
        const char* message;
    };
    const Refused refused[] = {
        {"set screen size 2 *", "Error 0005"},   {"set screen size 10 10", "Error 0005"},
        {"set screen size 21 *", "Error 0006"},  {"set screen size 20 10", "Error 0006"},
        {"set screen width 75 *", "Error 0006"}, {"set screen width * *", "Error 0001"},
        {"set screen 3", "Error 0006"},          {"set screen 2 diagonal", "Error 0001"},
        {"set screen 0", "Error 0005"},          {"set screen size x 10", "Error 0001"},
    };
    for (const Refused& r : refused) {
        editing.command(r.command);
        EXPECT_TRUE(screen.wait_for(r.message)) << r.command << "\n" << screen.text();
        editing.command("msg ok");
        ASSERT_TRUE(screen.wait_until([](const Screen& s) { return !s.contains("Error"); })) << screen.text();
    }
    // A refused size changes nothing.
    EXPECT_EQ(screen.cell(5, 30).glyph, "\u2502") << screen.text();
    editing.command("set screen 1");
    editing.command("qquit");
    EXPECT_EQ(screen.wait_exit(), 0);
}

TEST(EditorScreen, ACommandLineOneColumnWideTakesWholeCommands) {
    // Seven columns leave one beside the arrow: the text scrolls by a column as it is typed.
    Editing editing(numbered_lines(3), 10, 7);
    Screen& screen = editing.screen;
    ASSERT_TRUE(screen.wait_for("000001l")) << screen.text();
    editing.command("msg hello");
    EXPECT_TRUE(screen.wait_for("hello")) << screen.text();
    EXPECT_EQ(screen.row(4), "000001l") << screen.text();
    EXPECT_EQ(screen.row(5), "000002l") << screen.text();
}

TEST(EditorScreen, PagesAndResizes) {
    Editing editing(numbered_lines(100));
    Screen& screen = editing.screen;
    ASSERT_TRUE(screen.wait_for("line 1"));
    screen.send(keys::page_down);
    // A page is the file area's rows less one, so that a line of the old page stays in sight.
    ASSERT_TRUE(screen.wait_for("Line=20 ")) << screen.text();
    screen.resize(10, 40);
    ASSERT_TRUE(screen.wait_until([](const Screen& s) { return s.row(9).starts_with("PUX"); })) << screen.text();
    EXPECT_EQ(screen.row(3), "000020line 20") << screen.text();
    screen.resize(1, 1);
    screen.resize(24, 80);
    ASSERT_TRUE(screen.wait_until([](const Screen& s) { return s.row(23).starts_with("PUX"); })) << screen.text();
    editing.command("qquit");
    EXPECT_EQ(screen.wait_exit(), 0);
}

TEST(EditorScreen, ACFileIsShownInItsSyntaxColours) {
    ScratchDir dir;
    dir.write("m.c", "/* note\n   more */\nint main(void) { return x; }\n");
    Screen screen("pux", {.rows = 24, .cols = 80, .args = {"m.c"}, .directory = dir.path()});
    ASSERT_TRUE(screen.wait_for("int main")) << screen.text();
    int row = 0;
    while (row < screen.rows() && screen.row(row).find("int main") == std::string::npos) ++row;
    int column = static_cast<int>(screen.row(row).find("int main"));
    // On blue, comments are green, keywords cyan and other words the file area's grey.
    constexpr int green = 2, cyan = 6, grey = 7, blue = 4;
    EXPECT_EQ(screen.cell(row, column).foreground, cyan);
    EXPECT_EQ(screen.cell(row, column + 4).foreground, grey);
    EXPECT_EQ(screen.cell(row, column).background, blue);
    EXPECT_EQ(screen.cell(row - 1, column + 3).foreground, green) << "inside a comment of two rows";
    EXPECT_EQ(screen.cell(row - 2, column).foreground, green);
    // Turned off, the line is shown in the file area's colour alone.
    screen.send("set colouring off");
    screen.send(keys::enter);
    ASSERT_TRUE(screen.wait_until([&](const Screen& s) { return s.cell(row, column).foreground == grey; }))
        << screen.text();
    EXPECT_EQ(screen.cell(row - 2, column).foreground, grey);
}

TEST(EditorScreen, AMalformedParserDefinitionIsReportedAndTheEditorGoesOn) {
    ScratchDir dir;
    dir.write("m.c", "int main(void) { return 0; }\n");
    dir.write("header.pld", "* bad\n:case\n:casex\n");
    dir.write("pattern.pld", "* bad\n:identifier\n\\( [a-z]\n");
    dir.write("alternate.pld", "* bad\n:keyword\nint\nif alt 12\n");
    Screen screen("pux", {.rows = 24, .cols = 80, .args = {"m.c"}, .directory = dir.path()});
    ASSERT_TRUE(screen.wait_for("int main")) << screen.text();
    int row = 0;
    while (row < screen.rows() && screen.row(row).find("int main") == std::string::npos) ++row;
    int column = static_cast<int>(screen.row(row).find("int main"));
    constexpr int cyan = 6;
    screen.send("set macropath .");
    screen.send(keys::enter);
    const struct {
        std::string_view file;
        std::string_view message;
    } cases[] = {
        {"header", "Error 0216: PLD error: Invalid header ':casex', line 3"},
        {"pattern", "Error 0216: PLD error: Unmatched ( or \\( in \\([a-z]*"},
        {"alternate", "Error 0216: PLD error: ALTernate must be followed by a single character, line 4"},
    };
    for (const auto& c : cases) {
        screen.send("set parser c " + std::string(c.file));
        screen.send(keys::enter);
        EXPECT_TRUE(screen.wait_for(c.message)) << screen.text();
        // The file keeps the parser it had, and the editor takes the next command.
        EXPECT_EQ(screen.cell(row, column).foreground, cyan) << c.file;
    }
    screen.send("qquit");
    screen.send(keys::enter);
    EXPECT_EQ(screen.wait_exit(), 0);
}

TEST(EditorScreen, PrefixCommandsTypedBesideLinesRunOnEnter) {
    Editing editing("a\nb\nc\nd\ne\n");
    Screen& screen = editing.screen;
    ASSERT_TRUE(screen.wait_for("000005e"));
    screen.send(keys::home);
    screen.send(keys::f12);  // into the prefix area of the top-of-file line
    screen.send(keys::down);
    screen.send("cc");
    screen.send(keys::down);
    screen.send(keys::down);
    screen.send("cc");
    screen.send(keys::enter);
    // Two halves and no destination: both wait, and the status line says so.
    EXPECT_TRUE(screen.wait_until([](const Screen& s) {
        return s.contains("'cc' pending...") && s.row(11) == "cc    a" && s.row(13) == "cc    c";
    })) << screen.text();
    // The cursor stays where it was; two lines down a destination completes the copy.
    screen.send(keys::down);
    screen.send(keys::down);
    screen.send("f");
    screen.send(keys::enter);
    EXPECT_TRUE(screen.wait_until([](const Screen& s) {
        return s.row(15) == "000005e" && s.row(16) == "000006a" && s.row(18) == "000008c" && !s.contains("pending...");
    })) << screen.text();
}

// A move into its own lines is refused on the destination, which shows '?' until the next Enter.
TEST(EditorScreen, AMoveIntoItsOwnLinesMarksTheDestination) {
    Editing editing("a\nb\nc\nd\ne\n");
    Screen& screen = editing.screen;
    ASSERT_TRUE(screen.wait_for("000005e"));
    screen.send(keys::home);
    screen.send(keys::f12);
    screen.send(keys::down);
    screen.send("m3");
    screen.send(keys::down);
    screen.send("f");
    screen.send(keys::enter);
    EXPECT_TRUE(screen.wait_until([](const Screen& s) {
        return s.row(11) == "m3    a" && s.row(12) == "?f    b" && s.row(13) == "000003c";
    })) << screen.text();
    EXPECT_TRUE(screen.contains("Prefix \"f\" is invalid for the line on which is was entered")) << screen.text();
    screen.send(keys::enter);
    EXPECT_TRUE(screen.wait_until([](const Screen& s) { return s.row(12) == "000002b"; })) << screen.text();
    EXPECT_EQ(screen.row(11), "m3    a") << screen.text();
}

TEST(EditorScreen, UnderTheHostKeysEnterRunsThePendingPrefixCommandsAndThenTheCommandLine) {
    Editing editing("a\nb\n");
    Screen& screen = editing.screen;
    ASSERT_TRUE(screen.wait_for("000002b"));
    editing.command("set compat xedit xedit xedit");
    editing.command(":1");
    editing.command("set pending on d");
    ASSERT_TRUE(screen.wait_for("D     a")) << screen.text();
    editing.command("input new");
    EXPECT_TRUE(screen.wait_until([](const Screen& s) {
        return s.row(9) == "===== b" && s.row(10) == "===== NEW" && !s.contains(" a\n");
    })) << screen.text();
}

TEST(EditorScreen, ShowkeyNamesEachKeyPressedUntilTheSpaceBar) {
    Editing editing("a\n");
    Screen& screen = editing.screen;
    ASSERT_TRUE(screen.wait_for("000001a"));
    editing.command("define f5 top");
    editing.command(":1");
    editing.command("showkey");
    ASSERT_TRUE(screen.wait_for("Press the key to be translated...spacebar to exit")) << screen.text();
    screen.send(keys::f1);
    ASSERT_TRUE(screen.wait_for("Key: F1  - assigned to \"help\"")) << screen.text();
    screen.send(keys::f5);
    ASSERT_TRUE(screen.wait_for("Key: F5  - assigned to \"top\"")) << screen.text();
    screen.send(" ");
    ASSERT_TRUE(screen.wait_until([](const Screen& s) { return !s.contains("Key: F5"); })) << screen.text();
    editing.command("input b");  // the keys shown ran nothing: the line goes after line 1
    ASSERT_TRUE(screen.wait_for("000002b")) << screen.text();
}

TEST(EditorScreen, EtmodeAndNondispApplyToEveryTextOnTheScreen) {
    Editing editing("one\n");
    Screen& screen = editing.screen;
    ASSERT_TRUE(screen.wait_for("000001one"));
    // Stars and digits are not shown as themselves: the top of the file, the prefix area, the id
    // line and the status line show them as '#' like the file's own text.
    editing.command("set nondisp #");
    editing.command("set etmode off 32-41 43-47 58-126");
    EXPECT_TRUE(screen.wait_for("######### Top of File ###")) << screen.text();
    EXPECT_TRUE(screen.wait_for("######one")) << screen.text();
    EXPECT_TRUE(screen.wait_until([](const Screen& s) { return s.row(0).find("Size=#") != std::string::npos; }))
        << screen.text();
    EXPECT_TRUE(screen.wait_until([](const Screen& s) { return s.row(23).starts_with("PUX #.#.##"); }))
        << screen.text();
}

// SEARCH from the file area starts at the cursor and takes the cursor to each match in turn.
TEST(EditorScreen, SearchFromTheFileAreaTakesTheCursorToEachMatch) {
    Editing editing("abc abc abc\nlast\n");
    Screen& screen = editing.screen;
    ASSERT_TRUE(screen.wait_for("000001abc abc abc"));
    editing.command("define F12 search /abc/");
    editing.command("cursor file 1 2");
    auto cursor_at = [&](int column) {
        return screen.wait_until([&](const Screen& s) { return s.cursor() == harness::CursorPosition{11, column}; });
    };
    ASSERT_TRUE(cursor_at(7)) << screen.cursor().col;
    screen.send(keys::f12);
    EXPECT_TRUE(cursor_at(10)) << screen.cursor().col;
    screen.send(keys::f12);
    EXPECT_TRUE(cursor_at(14)) << screen.cursor().col;
}

// Deleting a CUA selection leaves the cursor where the selection began, where the next typing goes.
TEST(EditorScreen, DeletingACuaSelectionLeavesTheCursorAtItsStart) {
    Editing editing("0123456789\n");
    Screen& screen = editing.screen;
    ASSERT_TRUE(screen.wait_for("0000010123456789"));
    editing.command("set interface cua");
    editing.command("define F12 mark cua right");
    editing.command("cursor file 1 3");
    ASSERT_TRUE(screen.wait_until([](const Screen& s) { return s.cursor() == harness::CursorPosition{11, 8}; }));
    screen.send(keys::f12);
    screen.send(keys::f12);
    ASSERT_TRUE(screen.wait_until([](const Screen& s) { return s.cursor() == harness::CursorPosition{11, 10}; }));
    screen.send(keys::del);
    ASSERT_TRUE(screen.wait_for("0000010156789")) << screen.text();
    screen.send(keys::insert);
    screen.send("X");
    EXPECT_TRUE(screen.wait_for("00000101X56789")) << screen.text();
}

TEST(EditorScreen, TypingPastWidthIsRefusedWhereTheTextCannotGoIn) {
    // WIDTH 20: the command line and a line hold 20 characters; what is typed after them is
    // refused with a message, never typed over the last one.
    const std::string letters = "abcdefghijklmnopqrstuvwxyz";
    for (bool file_area : {false, true}) {
        ScratchDir dir;
        dir.write("f.txt", "one\n");
        Screen screen("pux", {.args = {"-n", "-w", "20", "f.txt"}, .directory = dir.path()});
        ASSERT_TRUE(screen.wait_for("000001one")) << screen.text();
        if (file_area) {
            screen.send("cursor file 1 1");
            screen.send(keys::enter);
        }
        screen.send(letters);
        const char* shown = file_area ? "000001abcdefghijklmnopqrst\n" : "====> abcdefghijklmnopqrst\n";
        ASSERT_TRUE(screen.wait_for(shown)) << file_area << "\n" << screen.text();
        EXPECT_TRUE(screen.wait_for("Truncated")) << file_area << "\n" << screen.text();
        // What is there can still be typed over.
        screen.send(keys::backspace);
        screen.send("Y");
        shown = file_area ? "000001abcdefghijklmnopqrsY\n" : "====> abcdefghijklmnopqrsY\n";
        ASSERT_TRUE(screen.wait_for(shown)) << file_area << "\n" << screen.text();
        if (!file_area) continue;
        screen.send(keys::f3);
        EXPECT_EQ(screen.wait_exit(), 0);
        EXPECT_EQ(dir.read("f.txt"), "abcdefghijklmnopqrsY\n");
    }
}

TEST(EditorScreen, TypingPastThePrefixFieldTypesOverItsLastColumn) {
    // The prefix field of line 2 holds six characters and the cursor stops on the last: typed
    // over, each character after the sixth takes its place, and the message for an invalid entry
    // names all six.
    {
        Editing editing("a\nb\nc\n");
        Screen& screen = editing.screen;
        ASSERT_TRUE(screen.wait_for("000003c")) << screen.text();
        editing.command("cursor screen 13 1");
        screen.send("abcdefgh");
        EXPECT_TRUE(screen.wait_until([](const Screen& s) { return s.row(12) == "abcdehb" && s.cursor().col == 5; }))
            << screen.text();
        EXPECT_FALSE(screen.contains("Truncated")) << screen.text();
        screen.send(keys::enter);
        EXPECT_TRUE(screen.wait_until([](const Screen& s) {
            return s.row(12) == "?abcdeb" && s.contains("Invalid prefix subcommand: abcdeh\n");
        })) << screen.text();
    }
    {
        // SOS ENDCHAR on a full field stops on its last column, where the next character goes.
        Editing editing("a\nb\nc\n");
        Screen& screen = editing.screen;
        ASSERT_TRUE(screen.wait_for("000003c")) << screen.text();
        editing.command("define F11 sos endchar");
        editing.command("cursor screen 13 1");
        screen.send("a12345");
        screen.send(keys::left);
        screen.send(keys::left);
        screen.send(keys::f11);
        screen.send("9");
        EXPECT_TRUE(screen.wait_until([](const Screen& s) { return s.row(12) == "a12349b"; })) << screen.text();
        screen.send(keys::enter);
        EXPECT_TRUE(screen.wait_for("Size=12352")) << screen.text();
    }
}

TEST(EditorScreen, JoinAtTheCursorKeepsTheTextAfterIt) {
    // The next line goes in at the cursor, and what stood from there on follows it.
    Editing editing("abcdefghijklmn\nXYZ\nthird\n");
    Screen& screen = editing.screen;
    ASSERT_TRUE(screen.wait_for("000003third")) << screen.text();
    editing.command("define F12 join cursor");
    editing.command("cursor file 1 5");
    screen.send(keys::f12);
    ASSERT_TRUE(screen.wait_for("000001abcdXYZefghijklmn\n000002third")) << screen.text();
    screen.send(keys::f3);
    EXPECT_EQ(screen.wait_exit(), 0);
    EXPECT_EQ(editing.dir.read("f.txt"), "abcdXYZefghijklmn\nthird\n");
}

TEST(EditorScreen, ThePrefixGapTakesNoTyping) {
    // The field holds its width less the gap, and the cursor stops on its last column. Typed over,
    // a full field takes a character there in place of the one under the cursor; inserted into a
    // full field, a character is refused, as on a full line. The gap stays blank.
    struct Case {
        const char* prefix;
        bool insert;
        const char* typed;  // then End and "Z"
        const char* row;    // line 2's row, trailing blanks left off; null for a prefix on the right
        int cursor;         // the cursor's screen column after typing
        bool truncated;
    } cases[] = {
        {"left 7 2", false, "abcde", "abcdZ  b", 4, false},
        {"left 6 0", false, "abcdefg", "abcdeZb", 5, false},  // g took f's place, Z g's
        {"left 6 1", true, "12345", "12345 b", 4, true},
        {"left 7 2", true, "1234567", "12345  b", 4, true},
        {"right 6 1", false, "1234567", nullptr, 79, false},  // the gap at column 75, the field after it
    };
    for (const Case& c : cases) {
        Editing editing("a\nb\nc\n");
        Screen& screen = editing.screen;
        editing.command(std::string("set prefix on ") + c.prefix);
        if (c.insert) editing.command("set insertmode on");
        editing.command(c.row ? "cursor screen 13 1" : "cursor screen 13 76");
        ASSERT_TRUE(screen.wait_until([](const Screen& s) { return s.cursor().row == 12; })) << screen.text();
        screen.send(c.typed);
        screen.send(keys::end);
        screen.send("Z");
        std::string row = c.row ? c.row : "b" + std::string(73, ' ') + " 1234Z";
        EXPECT_TRUE(screen.wait_until([&](const Screen& s) {
            return s.row(12) == row && s.cursor().col == c.cursor && s.contains("Truncated") == c.truncated;
        })) << c.prefix
            << " " << c.typed << "\n"
            << screen.text();
    }
}

TEST(EditorScreen, EndOnAFullLineGoesPastItsLastCharacter) {
    // WIDTH 20: on a line or a command line of 20 characters End stands where typing stands after
    // the last one, so what is typed next is refused, not typed over the last character.
    for (bool file_area : {false, true}) {
        ScratchDir dir;
        dir.write("f.txt", "abcdefghijklmnopqrst\n");
        Screen screen("pux", {.args = {"-n", "-w", "20", "f.txt"}, .directory = dir.path()});
        ASSERT_TRUE(screen.wait_for("000001abcdefghijklmnopqrst")) << screen.text();
        if (file_area) {
            screen.send("cursor file 1 1");
            screen.send(keys::enter);
        } else {
            screen.send("ABCDEFGHIJKLMNOPQRST");
            screen.send(keys::left);
            screen.send(keys::left);
        }
        screen.send(keys::end);
        screen.send("K");
        EXPECT_TRUE(screen.wait_for("Truncated")) << file_area << "\n" << screen.text();
        const char* shown = file_area ? "000001abcdefghijklmnopqrst\n" : "====> ABCDEFGHIJKLMNOPQRST\n";
        EXPECT_TRUE(screen.wait_for(shown)) << file_area << "\n" << screen.text();
        if (!file_area) continue;
        screen.send(keys::f3);
        EXPECT_EQ(screen.wait_exit(), 0);
        EXPECT_EQ(dir.read("f.txt"), "abcdefghijklmnopqrst\n");
    }
}

}  // namespace
