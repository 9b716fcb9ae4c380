// POPUP, DIALOG, ALERT and EDITV LIST on a terminal, run from a macro as a user meets them.
#include <gtest/gtest.h>

#include "tests/harness/run.h"
#include "tests/harness/screen.h"

namespace pux {
namespace {

using harness::ScratchDir;
using harness::Screen;
namespace keys = harness::keys;

// The editor on a file, with a macro `m.pux` to run from the command line.
Screen open(ScratchDir& dir, const std::string& macro) {
    // The caller declares `dir` before the Screen, so the directory is destroyed only after the
    // editor that runs in it. `macro` holds whole REXX lines, each with its own newline.
    dir.write("f.txt", "first\nsecond\n");
    dir.write("m.pux", "/* macro */\n" + macro);
    return Screen("pux", {.rows = 24, .cols = 80, .args = {"-n", "f.txt"}, .directory = dir.path()});
}

// "second" is the file's last line, so nothing is typed before the file has been drawn. A failed
// ASSERT returns from this helper only; the calling test still goes on to its own waits.
void run_macro(Screen& screen) {
    ASSERT_TRUE(screen.wait_for("second")) << screen.text();
    screen.send("macro m");
    screen.send(keys::enter);
}

// Both popups run in one macro, so the second appears only once the first has closed and its
// message line has run. The item numbers a macro sees count from 1 and include separators: banana
// is 3, after apple and the dash.
TEST(MacroDialogsOnScreen, PopupReturnsTheChosenItem) {
    ScratchDir dir;
    Screen screen = open(dir,
                         "'popup /apple/-/banana/cherry/'\n"
                         "'msg chose ['popup.1'] 'popup.2 popup.3 popup.4 popup.0\n"
                         "'popup keys F5 /one/two/'\n"
                         "'msg then ['popup.1'] 'popup.2 popup.3 popup.4\n");
    run_macro(screen);
    ASSERT_TRUE(screen.wait_for("cherry")) << screen.text();
    ASSERT_TRUE(screen.contains("banana"));
    // One Down goes from apple to banana, since the highlight skips the dash.
    screen.send(keys::down);
    screen.send(keys::enter);
    ASSERT_TRUE(screen.wait_for("two")) << screen.text();
    // F5 is the only key listed for this popup; q cancels without being listed. The macro then
    // gets an empty text and item 0, but popup.3 is still 1.
    screen.send("q");
    ASSERT_TRUE(screen.wait_for("then [] 0 1 0")) << screen.text();
    EXPECT_TRUE(screen.contains("chose [banana] 3 3 0 4")) << screen.text();
}

// A popup that is cut to the room below or above the cursor leaves the status line and the id
// line alone.
TEST(MacroDialogsOnScreen, PopupBelowAndAboveKeepOffTheStatusAndIdLines) {
    // Nine items do not fit on either side of the cursor on a 12-row screen, so both popups have
    // to be cut. `open` is not used because it fixes the height at 24.
    ScratchDir dir;
    dir.write("f.txt", "first\nsecond\n");
    dir.write("m.pux",
              "/* macro */\n'cursor screen 5 1'\n'popup below /a1/a2/a3/a4/a5/a6/a7/a8/a9/'\n"
              "'cursor screen 6 1'\n'popup above /b1/b2/b3/b4/b5/b6/b7/b8/b9/'\n'popup //'\n'msg rc='rc\n");
    Screen screen("pux", {.rows = 12, .cols = 80, .args = {"-n", "f.txt"}, .directory = dir.path()});
    run_macro(screen);
    ASSERT_TRUE(screen.wait_for("a1")) << screen.text();
    // Rows count from 0, so 11 is the bottom one.
    EXPECT_TRUE(screen.row(11).starts_with("PUX")) << screen.text();
    // Enter closes the first popup, which lets the macro move the cursor and open the second.
    screen.send(keys::enter);
    ASSERT_TRUE(screen.wait_for("b1")) << screen.text();
    EXPECT_TRUE(screen.row(0).starts_with(dir.path())) << screen.text();
    screen.send(keys::enter);
    ASSERT_TRUE(screen.wait_for("rc=5")) << screen.text();
    EXPECT_TRUE(screen.contains("Error 0001: Invalid operand: //")) << screen.text();
}

// In the field "Jo" becomes "Joe", Enter moves on to YES, Tab to NO, and the last Enter chooses.
// dialog.1 is the field's text and dialog.2 the button's.
TEST(MacroDialogsOnScreen, DialogReadsItsFieldAndTheButton) {
    ScratchDir dir;
    Screen screen = open(dir,
                         "'dialog /Your name?/ editfield /Jo/ title /Ask/ yesno'\n"
                         "'msg got ['dialog.1'] 'dialog.2 dialog.0 'rc='rc\n");
    run_macro(screen);
    ASSERT_TRUE(screen.wait_for(" NO ")) << screen.text();  // the last thing drawn
    ASSERT_TRUE(screen.contains("Your name?"));
    ASSERT_TRUE(screen.contains("Ask"));
    screen.send("e");
    screen.send(keys::enter);
    screen.send(keys::tab);
    screen.send(keys::enter);
    ASSERT_TRUE(screen.wait_for("got [Joe] NO 2 rc=101")) << screen.text();
}

// A dialog taller than the screen would have its buttons off it: it is not shown at all.
TEST(MacroDialogsOnScreen, ADialogTallerThanTheScreenIsRefused) {
    // A window needs the prompt's lines plus six: seven lines make at least 13 rows, too many for
    // 12, while four lines make 10.
    ScratchDir dir;
    dir.write("f.txt", "first\nsecond\n");
    dir.write("m.pux",
              "/* macro */\nnl = '0a'x\n"
              "'dialog /1'nl'2'nl'3'nl'4'nl'5'nl'6'nl'7/ editfield ok'\n'msg tall rc='rc\n"
              "'dialog /1'nl'2'nl'3'nl'4/ ok'\n'msg fits rc='rc dialog.2\n");
    Screen screen("pux", {.rows = 12, .cols = 80, .args = {"-n", "f.txt"}, .directory = dir.path()});
    run_macro(screen);
    // This button belongs to the second dialog. Had the first one opened, the macro would still be
    // waiting in it and "tall rc=94" could not be on the screen.
    ASSERT_TRUE(screen.wait_for(" OK ")) << screen.text();
    EXPECT_TRUE(screen.contains("Error 0030: Memory shortage")) << screen.text();
    EXPECT_TRUE(screen.contains("tall rc=94")) << screen.text();
    screen.send(keys::enter);
    ASSERT_TRUE(screen.wait_for("fits rc=0 OK")) << screen.text();
}

// An alert has no field here, so alert.1 comes back empty.
TEST(MacroDialogsOnScreen, AlertHasOneButton) {
    ScratchDir dir;
    Screen screen = open(dir, "'alert /Disk nearly full/'\n'msg alert ['alert.1'] 'alert.2 'rc='rc\n");
    run_macro(screen);
    ASSERT_TRUE(screen.wait_for(" OK ")) << screen.text();
    EXPECT_TRUE(screen.contains("Disk nearly full"));
    EXPECT_FALSE(screen.contains("CANCEL"));
    screen.send(keys::enter);
    ASSERT_TRUE(screen.wait_for("alert [] OK rc=0")) << screen.text();
}

TEST(MacroDialogsOnScreen, EditvListShowsEachVariableUntilAKey) {
    ScratchDir dir;
    Screen screen = open(dir, "'editv set colour red size 10'\n'editv list'\n'msg listed 'rc\n");
    run_macro(screen);
    ASSERT_TRUE(screen.wait_for("Hit any key to continue...")) << screen.text();
    EXPECT_EQ(screen.row(0), "COLOUR red");
    EXPECT_EQ(screen.row(1), "SIZE 10");
    // "COLOUR" fills columns 0 to 5 and a blank column 6, so the value starts at 7.
    harness::Cell name = screen.cell(0, 0), value = screen.cell(0, 7);
    // Either bold or colour may set the name apart, so the test does not depend on one colour
    // scheme.
    EXPECT_TRUE(name.bold != value.bold || name.foreground != value.foreground) << "the name stands out";
    screen.send("x");
    ASSERT_TRUE(screen.wait_for("listed 0")) << screen.text();
}

}  // namespace
}  // namespace pux
