// Settings set and read back through a real REXX macro in batch mode: each case runs its commands,
// then SAYs values read with the implied functions, and its output is compared whole.
#include <gtest/gtest.h>

#include <span>

#include "editor/settings/query_items.h"
#include "tests/harness/run.h"

namespace {

using harness::run;
using harness::ScratchDir;

// One row of a table test. Rows are built by position, so a new field belongs at the end, with a
// default. `name` appears only in failure messages, except in ImpliedFunctionsReadTheState, which
// also tests how it starts.
struct MacroCase {
    const char* name;
    std::string macro;  // REXX clauses after the comment line
    std::string out;    // what SAY printed, one value a line
    // The two blanks after "two" are meant: a case reads the line back as `curline.3()` and
    // expects them to be kept, with `length.1()` giving 5 rather than 3. Cases that expect a size
    // of 3 count on these three lines as well.
    std::string file = "one\ntwo  \nthree\n";
};

// Runs the macro as the profile of `pux -b` on the file f.txt in a scratch directory.
harness::Outcome run_macro(const ScratchDir& dir, const std::string& macro, const std::string& file = "one\n",
                           const harness::Invocation& extra = {}) {
    // Both files are written anew on each call, so a test can call this twice with one ScratchDir
    // and the second run sees only its own macro and text.
    dir.write("f.txt", file);
    // `macro` must end with a line end. Without it the closing 'qquit' would join the last clause,
    // and "say rc" would print rc with "qquit" stuck to it instead of leaving the editor. The
    // 'qquit' closes one file, so a macro that opens more has to close the others itself.
    dir.write("m", "/* macro */\n" + macro + "'qquit'\n");
    // The copy comes first and the arguments and directory are set over it, so `extra` can add to
    // the environment or unset parts of it, but any arguments or directory it carries are lost.
    harness::Invocation invocation = extra;
    invocation.args = {"-b", "-p", "m", "f.txt"};
    invocation.directory = dir.path();
    return run("pux", invocation);
}

// What SAY printed. The first line of a macro's output, on either stream, starts on a fresh line,
// so standard output starts with a line end unless an error was shown first.
std::string said(std::string_view out) {
    // One line end at most is taken off, so an empty first value stays visible: "\n\nx\n" becomes
    // "\nx\n". Blank lines further on, such as those ahead of the output of a macro run from
    // within the macro, stay and must be in the expected text.
    if (out.starts_with('\n')) out.remove_prefix(1);
    return std::string(out);
}

// Runs each row in a scratch directory and an editor of its own, so settings and files left by one
// row can't reach the next.
void check_cases(std::span<const MacroCase> cases) {
    for (const MacroCase& c : cases) {
        ScratchDir dir;
        auto outcome = run_macro(dir, c.macro, c.file);
        // The editor must end with 0 even where a row provokes refusals: those reach the macro as
        // rc, not the caller as an exit status. EXPECT rather than ASSERT lets the remaining rows
        // run after a failure, and the editor's error output goes into the message because a REXX
        // error shows up there.
        EXPECT_EQ(outcome.status, 0) << c.name << "\n" << outcome.err;
        EXPECT_EQ(said(outcome.out), c.out) << c.name << "\n" << outcome.err;
    }
}

// Has a loop of its own instead of using `check_cases`, since its rows need two environment
// variables and one of them needs a file name without an extension.
TEST(SettingsItems, ImpliedFunctionsReadTheState) {
    const MacroCase cases[] = {
        {"the file's size and the current line",
         "say size.1() line.1() tof.1() eof.1()\n'next 2'\nsay curline.3() line.1() length.1()\n'down 5'\n"
         "say eof.1() nbfile.1()\n",
         "3 0 ON OFF\ntwo   2 5\nON 1\n"},
        {"the value count is value 0", "say curline.0() zone.0() highlight.0()\n", "6 2 1\n"},
        {"a value past the count is empty, not an earlier request's",
         "say zone.2() '['highlight.2()']' '['cmdline.3()']'\n", "1000 [] []\n"},
        {"names of a file without an extension", "say '['fext.1()']' fname.1() filename.1()\n", "[] noext noext\n"},
        {"the yes/no functions in batch mode",
         "say batch() incommand() inprefix() after() before() end() inblock() insertmode()\n"
         "'set insertmode on'\nsay insertmode() inprefix()\n",
         "1 1 0 0 0 0 0 0\n1 0\n"},
        {"the environment, by the name as given and then upper-cased",
         "say getenv.1('pux_item_test') getenv.1('pux_upper_test') getenv.1('no_such_variable_here')\n",
         "lower UPPER ***invalid***\n"},
        {"a target's place", "say valid_target(':2') valid_target('/thr/') valid_target('/zzz/') valid_target()\n",
         "0 2 0 3 NOTFOUND ERROR\n"},
        {"the ring has one function per file, also for files edited by the macro",
         "say ring.0() (pos('f.txt Line=0 Col=1 Size=3 Alt=0,0', ring.1()) > 0)\n'edit g.txt'\n"
         "say ring.0() (pos('g.txt Line=0', ring.1()) > 0) (pos('f.txt', ring.2()) > 0)\n'qquit'\n",
         "1 1\n2 1 1\n"},
        {"version and drive", "say version.1() version.3() fmode.1() utf8.1() terminal.1()\n", "PUX DOS / OFF DOS\n"},
    };
    for (const MacroCase& c : cases) {
        ScratchDir dir;
        // The row is picked by the first word of its label, so rewording "names of a file..."
        // would quietly make it run on f.txt with the default text and fail.
        std::string file = std::string(c.name).starts_with("names") ? "x\n" : c.file;
        std::string name = std::string(c.name).starts_with("names") ? "noext" : "f.txt";
        dir.write(name, file);
        // The same framing as in `run_macro`, which can't serve here because it always edits
        // f.txt.
        dir.write("m", "/* macro */\n" + c.macro + "'qquit'\n");
        // One variable is set in lower case and the other in upper case, while the macro asks for
        // both in lower case. The first is found as given and the second only after upper-casing,
        // so the two steps of the lookup are told apart. The third name must not exist in the
        // environment the tests run in.
        auto outcome = run("pux", {.args = {"-b", "-p", "m", name},
                                   .env = {{"pux_item_test", "lower"}, {"PUX_UPPER_TEST", "UPPER"}},
                                   .directory = dir.path()});
        EXPECT_EQ(outcome.status, 0) << c.name << "\n" << outcome.err;
        EXPECT_EQ(said(outcome.out), c.out) << c.name << "\n" << outcome.err;
    }
}

// Checks that what SET stores is what the implied functions return, in the form the editor reports
// it: keywords in upper case and abbreviations written out, as with `size desc` read back as SIZE
// DESCENDING.
TEST(SettingsItems, SetItemsAreReadBack) {
    const MacroCase cases[] = {
        {"switches of the view, the file and the editor",
         "'set hex on'\n'set number off'\n'set undoing off'\n'set beep on'\n'set wordwrap on'\n"
         "say hex.1() number.1() undoing.1() beep.1() wordwrap.1() timecheck.1()\n",
         "ON OFF OFF ON ON ON\n"},
        {"SET SELECT moves the current line off the lines it hides, as SET DISPLAY does",
         "':2'\n'set select 3 2'\nsay line.1()\n'set display 3'\nsay line.1()\n", "4\n6\n",
         "one\ntwo\nthree\nfour\nfive\n"},
        {"keyword items",
         "'set inputmode full'\n'set interface cua'\n'set cmdarrows tab'\n'set newlines left'\n"
         "'set readonly force'\n'set defsort size desc'\n'set backup temp .old'\n'set trailing single'\n"
         "say inputmode.1() interface.1() cmdarrows.1() newlines.1() readonly.1() defsort.1() defsort.2() "
         "backup.1() backup.2() trailing.1()\n",
         "FULL CUA TAB LEFT FORCE SIZE DESCENDING TEMP .old SINGLE\n"},
        {"numbers are kept as given",
         "'set autosave 300'\n'set autoscroll 300'\n'set alt 0 65536'\n'set rexxhalt function 5000'\n"
         "say autosave.1() autoscroll.1() alt.1() alt.2() rexxhalt.1() rexxhalt.2()\n",
         "300 300 0 65536 OFF 5000\n"},
        {"columns and margins",
         "'set margins 10 70 +5'\n'set verify 5 60'\n'set tabsin on 4'\n'set tabsout on 3'\n"
         "'set tabkey character ='\n"
         "say margins.1() margins.2() margins.3() verify.1() tabsin.1() tabsin.2() tabsout.1() tabsout.2() "
         "tabkey.1() tabkey.2()\n",
         "10 70 +5 5 60 ON 4 ON 3 CHARACTER CHARACTER\n"},
        {"a zone end given as * follows WIDTH; a fixed one is only cut to it",
         "'set zone 3 *'\n'set width 500'\nsay zone.1() zone.2() verify.1()\n'set zone 3 80'\n'set width 600'\n"
         "say zone.2()\n'set width 50'\nsay zone.1() zone.2()\n",
         "3 500 1 500\n80\n3 50\n"},
        {"fixed rows",
         "'set curline 5'\n'set scale on 7'\n'set msgline on 3 * overlay'\n'set hexshow on 10'\n"
         "say curline.1() scale.1() msgline.2() msgline.3() hexshow.1() hexshow.2()\n"
         "'set scale off'\n'set scale on 5'\nsay rc scale.1()\n",
         "5 ON 3 * ON 10\n-3 OFF\n"},
        {"ETMODE names the codes shown as themselves, in runs",
         "say etmode.1() etmode.2()\n'set etmode on 1 31 +30 128-255'\nsay etmode.1() etmode.2()\n"
         "'set etmode off'\nsay etmode.1() etmode.2()\n'set etmode on 0-0'\n'set etmode off 7'\n"
         "say etmode.2()\n",
         "ON \nON  1-1 30-31 128-255\nON  32-126\n 7-7\n"},
        {"keys by name",
         "'set clearerrorkey f5'\nsay clearerrorkey.1()\n'set clearerrorkey *'\nsay clearerrorkey.1()\n", "F5\n*\n"},
        {"paths and programs",
         "'set macropath /a;;/b;'\n'set macroext rexx'\n'set printer lp0'\n'set xterminal xterm -e'\n"
         "say macropath.1() macroext.1() printer.1() xterminal.1()\n",
         "/a;/b rexx lp0 xterm -e\n"},
        {"renaming keeps the full name in step",
         "'set fname b'\nsay filename.1() substr(efileid.1(), lastpos('/', efileid.1()) + 1)\n"
         "'set fext c'\nsay filename.1()\n'set filename =txt'\nsay filename.1()\n'set filename a='\n"
         "say filename.1()\n'set fext'\nsay filename.1()\n'set fname A'\nsay filename.1()\n",
         "b.txt b.txt\nb.c\nb.txt\na.txt\na\nA\n"},
        {"compatibility modes lay their defaults over the current view and file",
         "'set compat xedit kedit ='\nsay compat.1() compat.2() compat.3()\n'set alt 3 4'\n'set compat = xedit'\n"
         "say case.1() left(tabs.1(), 6) linend.1() stay.1() number.1() scale.1() backup.1() alt.1() alt.2() "
         "cmdarrows.1()\n'set compat ispf pux'\nsay cmdline.1() prefix.3() prefix.4() case.1() stay.1()\n",
         "XEDIT KEDIT PUX\nUPPER 1 4 7  ON OFF OFF ON OFF 3 4 TAB\nTOP 7 1 MIXED ON\n"},
        {"EXTRACT gets the id line's text too",
         "'extract /idline/'\nsay idline.0 idline.1 word(idline.2, 2) word(idline.2, 4)\n", "2 ON Line=0 Size=3\n"},
        {"a file loaded from another takes over its colours, name display, TRAILING and reserved lines",
         "'set colour filearea red on white'\n'set fullfname off'\n'set trailing single'\n'set reserved 3 hello'\n"
         "'x g.txt'\nsay fname.1() colour.1() fullfname.1() trailing.1() reserved.1()\n"
         "'set compat = xedit'\n'set reserved 4 only here'\n'x h.txt'\nsay fname.1() reserved.1()\n'qquit'\n'qquit'\n",
         "g FILEAREA red on grey  OFF SINGLE 3 \nh \n"},
    };
    // Where a row loads further files, its own 'qquit' commands close those, and the one added by
    // `run_macro` closes f.txt. The last row opens g.txt and h.txt and so has two.
    check_cases(cases);
}

// Two kinds of refusal are kept apart here: rc 5 for an operand that can't be used, and -3 for a
// valid row that is already taken. Either way the value read next must be the one from before the
// command.
TEST(SettingsItems, FixedRowsKeepOffTheCurrentLinesRow) {
    // HEXSHOW covers the row given and the one below it, so with HEXSHOW on 8 CURLINE 9 is
    // refused, and with CURLINE 7 HEXSHOW can't go on 6. The check is made from both sides,
    // whichever setting comes second. Turning HEXSHOW off with row 6 is accepted, because nothing
    // is then shown there.
    const MacroCase cases[] = {
        {"CURLINE takes a position, with or without ON; off the screen it is the middle",
         "'set curline on m-3'\nsay rc curline.1()\n'set curline 50'\nsay rc curline.1()\n'set curline -2'\n"
         "say rc curline.1()\n'set curline off 3'\nsay rc curline.1()\n'set curline off'\nsay rc\n",
         "0 M-3\n0 M\n0 -2\n5 -2\n5\n"},
        {"CURLINE refuses a row another fixed row has",
         "'set scale on 5'\n'set curline 5'\nsay rc curline.1()\n'set hexshow on 8'\n'set curline 9'\n"
         "say rc curline.1()\n'set reserved 3 x'\n'set curline 3'\nsay rc curline.1()\n",
         "-3 M\n-3 M\n-3 M\n"},
        {"SCALE, TABLINE and HEXSHOW refuse the current line's row; HEXSHOW takes two rows",
         "'set curline 7'\n'set scale on 7'\nsay rc scale.1()\n'set tabline on 7'\nsay rc tabline.1()\n"
         "'set hexshow on 6'\nsay rc hexshow.1()\n'set hexshow off 6'\nsay rc hexshow.1()\n'set scale'\nsay rc\n",
         "-3 OFF\n-3 OFF\n-3 OFF\n0 OFF\n5\n"},
    };
    check_cases(cases);
}

// A refused SET shows its message, changes nothing and returns its failure code.
TEST(SettingsItems, RefusedSetsChangeNothing) {
    // Several rows sit just past a limit: 2000000001 for AUTOSCROLL, 200-256 for character codes
    // that end at 255. 3000000000 is beyond a signed 32-bit integer, so it would also expose a
    // conversion that wraps round. An indent of -11 with a left margin of 10 would start before
    // column 1.
    struct Case {
        const char* command;
        const char* check;  // REXX expression whose value must be the same before and after
        // The code REXX finds in rc after the command. It differs between rows, as with 24 for
        // FMODE D, so it is compared exactly and not just as non-zero.
        int rc;
    } cases[] = {
        {"set width 3", "width.1()", 5},
        {"set width 12", "width.1()", 5},  // below the longest line of the ring
        {"set autosave 3000000000", "autosave.1()", 5},
        {"set alt 1 3000000000", "alt.1() alt.2()", 5},
        {"set autoscroll 2000000001", "autoscroll.1()", 5},
        {"set tabsout on 40", "tabsout.1() tabsout.2()", 5},
        {"set tabsout maybe", "tabsout.1()", 5},
        {"set tabsin on 0", "tabsin.1() tabsin.2()", 5},
        {"set tabkey tab tick", "tabkey.1() tabkey.2()", 5},
        {"set msgline on 2 0", "msgline.3()", 5},
        {"set msgline on 2 3 under", "msgline.3()", 5},
        {"set msgline off 2", "msgline.2()", 5},
        {"set filename a=b", "filename.1()", 5},
        {"set filename ==x", "filename.1()", 5},
        {"set filename .", "filename.1()", 5},
        {"set fext /tmp", "filename.1() fpath.1()", 5},
        {"set fext sub/x", "filename.1() fpath.1()", 5},
        {"set statopt on nbfile.1 3000000000", "statopt.0() statopt.1()", 5},
        {"set fmode DD", "fmode.1()", 5},
        {"set fmode D", "fpath.1()", 24},
        {"set margins 10 70 -11", "margins.1() margins.3()", 5},
        {"set margins 10 70 -0", "margins.3()", 5},
        {"set verify 0", "verify.1()", 5},
        {"set interface xyz", "interface.1()", 5},
        {"set equivchar ab", "equivchar.1()", 5},
        {"set curline on", "curline.1()", 5},
        {"set compat foo", "compat.1()", 5},
        {"set linend on ##", "linend.1() linend.2()", 5},
        {"set clearerrorkey nokey", "clearerrorkey.1()", 5},
        {"set etmode", "etmode.2()", 5},
        {"set etmode maybe", "etmode.2()", 5},
        {"set etmode on 300", "etmode.2()", 5},
        {"set etmode on 20-10", "etmode.2()", 5},
        {"set etmode on 1-2-3", "etmode.2()", 5},
        {"set etmode on 5-x", "etmode.2()", 5},
        {"set etmode on 200-256", "etmode.2()", 5},
        {"set etmode on 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21", "etmode.2()", 5},
    };
    for (const Case& c : cases) {
        ScratchDir dir;
        // In REXX, joining values with a blank binds tighter than `==`, so `say a == alt.1()
        // alt.2()` compares `a` with both values joined and needs no brackets. `==` is the strict
        // comparison: it doesn't ignore blanks or treat 5 and 05 as equal. rc is printed first,
        // directly after the command it belongs to.
        std::string macro = std::string("a = ") + c.check + "\n'" + c.command + "'\nsay rc\nsay a == " + c.check + "\n";
        // The file's one line is 17 characters long, which is what makes a WIDTH of 12 too small.
        // A shorter text here would take the reason for that refusal away.
        auto outcome = run_macro(dir, macro, "a line of sixteen\n");
        // The first line is the return code and the second the result of the comparison, where
        // REXX prints 1 for true. A refused `set width 12` therefore gives "5\n1\n".
        EXPECT_EQ(said(outcome.out), std::to_string(c.rc) + "\n1\n") << c.command << "\n" << outcome.err;
        // Message numbers have four digits, so this prefix accepts any number below 0100. The
        // exact numbers are the business of OperandErrorsHaveTheirNumbers.
        EXPECT_NE(outcome.err.find("Error 00"), std::string::npos) << c.command << " shows no message";
    }
}

// Blanks before and after an operand must not become part of it, or `lf  ` would not be recognised
// as a keyword and `#  ` would not be a single character.
TEST(SettingsItems, OperandsAreReadWithoutTheBlanksAroundThem) {
    // DIRINCLUDE is the odd one out: its operand comes back in lower case, as typed, while the
    // other keywords are reported in upper case.
    const MacroCase cases[] = {
        {"keyword items",
         "'set eolout   lf  '\n'set word   alphanum'\n'set insertmode   on'\n'set trailing   single'\n"
         "'set scope   all'\n'set regexp   awk  '\n'set dirinclude   normal'\n"
         "say eolout.1() word.1() insertmode.1() trailing.1() scope.1() regexp.1() dirinclude.1()\n",
         "LF ALPHANUM ON SINGLE ALL AWK normal\n"},
        {"a character item", "'set nondisp   #  '\nsay rc nondisp.1()\n", "0 #\n"},
    };
    check_cases(cases);
}

// Every command here fails with rc 5, so the code alone can't tell one mistake from another. The
// test looks for the message text on standard error instead.
TEST(SettingsItems, OperandErrorsHaveTheirNumbers) {
    const struct {
        const char* command;
        // Part of the message, found anywhere in the error output. The AUTOSAVE row leaves out the
        // limit and matches on the beginning only. For TABS with 33 stops the text quotes the last
        // two together, "32 33", so that grouping is part of what is expected.
        const char* error;
    } cases[] = {
        {"set dirinclude", "Error 0003: Too few operands"},
        // A macro path of separators only names no directory.
        {"set macropath ;", "Error 0003: Too few operands"},
        {"set macropath ;;", "Error 0003: Too few operands"},
        {"set macropath ;;;", "Error 0003: Too few operands"},
        {"set tabs 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32 33",
         "Error 0004: Invalid number: 32 33"},
        // Numbers past the largest a setting holds are refused, not cut down to it.
        {"set tabs 1 99999999999", "Error 0006: Numeric operand too large - MUST be <= 2000000000"},
        {"set rexxhalt command 2000000001", "Error 0006: Numeric operand too large - MUST be <= 2000000000"},
        {"set rexxoutput display 99999999999", "Error 0006: Numeric operand too large - MUST be <= 2000000000"},
        {"set autosave 99999999999", "Error 0006: Numeric operand too large"},
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        auto outcome = run_macro(dir, std::string("'") + c.command + "'\nsay rc\n");
        EXPECT_EQ(said(outcome.out), "5\n") << c.command << "\n" << outcome.err;
        EXPECT_NE(outcome.err.find(c.error), std::string::npos) << c.command << "\n" << outcome.err;
    }
}

// The shape of the RING answer depends on the compatibility mode. In the editor's own mode
// `ring.1` is already the first file. After XEDIT is set for all three parts, `ring.1` holds the
// number of files, the file moves to `ring.2`, and `ring.0` is 2 for the same single file. Size
// and line also change places within the text.
TEST(SettingsItems, RingFollowsTheCompatibilityLookAndFeel) {
    const MacroCase cases[] = {
        {"the editor's own look and feel", "'extract /ring/'\nsay ring.0 word(ring.1, 2) word(ring.1, 4)\n",
         "1 Line=0 Size=3\n"},
        {"the host look puts the size first and its feel the number of files",
         "'set compat xedit xedit xedit'\n'extract /ring/'\nsay ring.0 ring.1 word(ring.2, 2) word(ring.2, 3)\n",
         "2 1 Size=3 Line=0\n"},
    };
    check_cases(cases);
}

// Two REXX habits explain some expected values. A variable that was never set prints as its own
// name in upper case, so OUT.0 after a refused `run_os` shows that the output stem was not filled.
// And output of a macro started from within the macro, by a synonym or HIT, begins on a fresh
// line, which gives the blank lines before "said", "clicked" and "five".
TEST(SettingsItems, ExtractSetsTheItemsVariables) {
    // The plain DEFINE list holds default keys such as CURR along with the two defined here, which
    // come last at 57 and 58, so a change to the default bindings can shift these numbers.
    // FIELDWORD's 10 is the column where "baz" starts: seven characters of "foo.bar", two blanks,
    // then column 10. `run_os` returns the command's own code, as with `exit 3`, but 1005 when one
    // stem is named for both input and output or a stem lacks its dot, and 1099 when the input
    // stem is incomplete.
    const MacroCase cases[] = {
        {"several items at once, value 0 the count",
         "'extract /size/curline/zone/fname/'\nsay rc size.0 size.1 curline.0 curline.1 curline.3 zone.0 zone.2 "
         "fname.1\n",
         "0 1 3 6 M *** Top of File *** 2 1000 f\n"},
        {"the closing delimiter may be left off, any character delimits",
         "'extract ,alt,nbfile'\nsay rc alt.0 nbfile.1\n", "0 2 1\n"},
        {"an item with operands",
         "'set lastop change /a/b/'\n'extract /lastop ch/'\nsay rc lastop.0 lastop.1 lastop.2\n", "0 2 change /a/b/\n"},
        {"call-dependent values: more for EXTRACT than QUERY would show",
         "'extract /cmdline/'\nsay rc cmdline.0 cmdline.1\n", "0 3 BOTTOM\n"},
        {"a list item", "'extract /ring/'\nsay rc ring.0 (pos('f.txt Line=0 Col=1 Size=3 Alt=0,0', ring.1) > 0)\n",
         "0 1 1\n"},
        {"items that set their own variables",
         "'extract /point */'\nsay rc point.0\n'extract /header/'\nsay header.0 header.1\n", "0 0\n12 NUMBER ON\n"},
        {"unknown items, items EXTRACT may not read and empty lists of items",
         "'extract /nosuch/'\nsay rc\n'extract /readv/'\nsay rc\n'extract /'\nsay rc\n'extract //'\nsay rc\n",
         "5\n5\n5\n5\n"},
        {"reserved lines",
         "say '['reserved.1()']'\n'set reserved 2 Hello there'\n'set reserved -1 red Bye'\n"
         "say reserved.1()\n'extract /reserved */'\nsay reserved.0 reserved.1\nsay reserved.2\n",
         "[]\n2 -1 \n2 2 grey on black Hello there\n-1 red on black Bye\n"},
        {"key definitions",
         "'define f5 top'\n'define f6 next 2'\n'extract /define/'\nsay rc define.0 define.1\n"
         "say define.57\nsay define.58\n'extract /define c-f12/'\nsay rc define.0 define.1\n"
         "'define plb in cmdline top'\n'extract /define mouse/'\nsay define.0 define.1\n",
         "0 58 Key: CURR  - assigned to \"cursor right\"\nKey: F5  - assigned to \"top\"\n"
         "Key: F6  - assigned to \"next 2\"\n0 1 Key: C-F12  - assigned to \"locate .a\"\n"
         "1 Key: PLB in CMDLINE  - assigned to \"top\"\n"},
        {"the commands a key runs, one variable each",
         "'set linend on #'\n'define f5 top#next 2'\n'define a-q rexx say 1'\n"
         "'extract /showkey f5/'\nsay rc showkey.0 showkey.1'|'showkey.2\n'extract /showkey a-q/'\nsay showkey.1\n"
         "'extract /showkey f1/'\nsay showkey.0 showkey.1\n'extract /showkey f20/'\nsay showkey.0\n"
         "'extract /showkey nokey/'\nsay showkey.0 showkey.1\n",
         "0 2 top |next 2\nsay 1\n1 help\n0\n1 INVALID KEY\n"},
        {"synonyms",
         "'set synonym LINEND # TT 2 top#down 2'\n'extract /synonym tt/'\n"
         "say synonym.0 synonym.1 synonym.2 synonym.3 synonym.4\n"
         "'set synonym SAYIT rexx say \"said\"'\n'sayit'\n'extract /synonym */'\nsay synonym.0 synonym.2\n"
         "'extract /synonym zz/'\nsay synonym.1 synonym.2 synonym.3 '['synonym.4']'\n",
         "4 TT 2 top#down 2 #\n\nsaid\n2 SAYIT 5 REXX say \"said\"\nzz 2 zz []\n"},
        {"prefix synonyms and pending prefix commands",
         "'set prefix synonym kill d'\n'extract /prefix synonym kill/'\nsay prefix.0 prefix.1\n"
         "'extract /prefix synonym */'\nsay prefix.0 prefix.1\n':2'\n'set pending on kill3'\n"
         "'extract /pending */'\nsay pending.0 pending.1 pending.2 pending.3 '['pending.4']' pending.5\n"
         "'extract /pending oldname d/'\nsay pending.0 pending.1\n'extract /pending block */'\nsay pending.0\n"
         "'extract /pending * :3 :4/'\nsay pending.0\n'set pending block cc'\n'extract /pending block cc/'\n"
         "say pending.0 pending.4\n'set pending off'\n'extract /pending */'\nsay pending.0\n",
         "1 d\n1 kill d\n7 2 kill d [] 3\n7 2\n0\n0\n7 BLOCK\n0\n"},
        {"mouse keys and REXX keys run through HIT",
         "'define PLB IN CMDLINE bottom'\n'hit PLB in cmdline'\n'extract /line/'\nsay line.1\n"
         "'define PLB IN CMDLINE'\n'extract /define mouse/'\nsay define.0\n"
         "'define S-2RB in prefix rexx say \"clicked\"'\n'hit s-2rb in prefix'\n"
         "'define F5 rexx say \"five\"'\n'hit F5'\n",
         "3\n0\n\nclicked\n\nfive\n", "a\nb\nc\n"},
        {"a key set loads when KEYS changes, and its resets bring the built-in bindings back",
         "'set compat = = ispf'\n'extract /define f7/define f8/define curd/'\nsay define.1\n"
         "'set compat = = xedit'\n'extract /define f7/'\nsay define.1\n'define f7 top'\n'set compat xedit'\n"
         "'extract /define f7/'\nsay define.1\n'set compat = = pux'\n'extract /define f7/'\nsay define.1\n",
         "Key: CURD  - assigned to \"cursor screen down\"\nKey: F7  - assigned to \"backward\"\n"
         "Key: F7  - assigned to \"top\"\nKey: F7  - assigned to \"cmatch\"\n"},
        {"READV KEY in batch mode reads no key", "'readv key'\nsay rc readv.0 readv.1\n", "0 1 0\n"},
        {"run_os fills the output and error stems",
         "x = run_os('echo one; echo two; echo bad >&2', , 'out.', 'err.')\nsay x out.0 out.1 out.2 err.0 err.1\n"
         "say run_os('exit 3') run_os('true', 'in.', 'in.') run_os('true', 'nodot')\n",
         "0 2 one two 1 bad\n3 1005 1005\n"},
        {"run_os feeds the input stem to the command",
         "in.0 = 2; in.1 = 'b'; in.2 = 'a'\nsay run_os('sort', 'in.', 'out.') out.0 out.1 out.2\n", "0 2 a b\n"},
        {"FIELDWORD takes the word nearest the cursor when it stands past the text, and none in a blank field",
         "'cmsg foo.bar  baz'\n'extract /fieldword/'\nsay fieldword.0 fieldword.1 fieldword.2 fieldword.3\n"
         "'cmsg    '\n'extract /fieldword/'\nsay '['fieldword.1']['fieldword.2']' fieldword.3\n",
         "3 baz baz 10\n[][] 0\n"},
        {"run_os refuses an input stem with an element or the count unset, and runs nothing",
         "in.0 = 2; in.1 = 'b'\nsay run_os('echo ran', 'in.', 'out.') out.0\n"
         "say run_os('echo ran', 'none.', 'out.') out.0\n",
         "1099 OUT.0\n1099 OUT.0\n"},
    };
    // The `run_os` rows call sort, echo and true through a shell, so they need those programs on
    // the machine that runs the tests.
    check_cases(cases);
}

// TRAILING OFF takes blanks off the ends of lines, yet doing so on the line in focus must not
// count as an alteration. `alt.2()` therefore has to be 0 right after the setting, although the
// saved file does come out stripped.
TEST(SettingsItems, TrailingOffLeavesTheFocusLineUnchanged) {
    ScratchDir dir;
    dir.write("f.txt", "a  \nb \n");
    // 'next 1' puts the focus on "a  ", a line that does have blanks to lose; on the top-of-file
    // line there would be nothing to test. The macro ends with 'file' because the result is read
    // from disk, which is why `run_macro` with its 'qquit' is not used.
    dir.write("m", "/* macro */\n'next 1'\n'set trailing off'\nsay alt.2()\n'file'\n");
    auto outcome = run("pux", {.args = {"-b", "-p", "m", "f.txt"}, .directory = dir.path()});
    EXPECT_EQ(said(outcome.out), "0\n") << outcome.err;
    EXPECT_EQ(dir.read("f.txt"), "a\nb\n");
}

// Covers three ways for text to arrive: f.txt, already read when the macro sets TABSIN; g.txt,
// opened afterwards; and h.txt, brought into g.txt with GET.
TEST(SettingsItems, TabsinExpandsTheFileJustReadAndEveryFileReadLater) {
    ScratchDir dir;
    // Chosen to land on the edge of the default WIDTH of 1000. With its tab kept, the line is 998
    // + 1 + 1 = 1000 characters and just fits. With a stop every 4 columns the tab would run up to
    // column 1000 and push "z" to 1001, so this line can't be expanded.
    std::string wide(998, 'x');
    dir.write("f.txt", "a\tb\n" + wide + "\tz\n");
    dir.write("g.txt", "\tg\n");
    dir.write("h.txt", "h\tx\n");
    // 'bottom' makes GET add h.txt after the line of g.txt. The first 'file' saves and closes
    // g.txt, the second f.txt, so both can be read back below.
    dir.write("m",
              "/* macro */\n'set tabsin on 4'\nsay tabsin.1() tabsin.2()\n'edit g.txt'\n'bottom'\n"
              "'get h.txt'\n'file'\n'file'\n");
    auto outcome = run("pux", {.args = {"-b", "-p", "m", "f.txt"}, .directory = dir.path()});
    EXPECT_EQ(said(outcome.out), "ON 4\n") << outcome.err;
    // The line that would pass WIDTH keeps its tab and its end.
    EXPECT_EQ(dir.read("f.txt"), "a   b\n" + wide + "\tz\n");
    // The leading tab becomes four blanks, while the one after "h" at column 1 fills only up to
    // column 4, which gives three.
    EXPECT_EQ(dir.read("g.txt"), "    g\nh   x\n");
}

TEST(SettingsItems, RexxhaltStopsAMacro) {
    // SET REXXHALT counts as a command itself: with a limit of 3, the SET and the two 'top'
    // commands use it up, so 3 is never printed. With a limit of two function calls the second
    // value still appears before the macro stops.
    const MacroCase cases[] = {
        {"after its n-th command", "'set rexxhalt command 3'\nsay 1\n'top'\nsay 2\n'top'\nsay 3\n", "1\n2\n"},
        {"after its n-th function call", "'set rexxhalt function 2'\nsay size.1()\nsay size.1()\nsay 'not reached'\n",
         "3\n3\n"},
    };
    // The halt also skips the 'qquit' that `run_macro` adds, so these rows show as well that the
    // editor ends by itself, with status 0, when its profile is stopped in batch mode.
    check_cases(cases);
}

// While the output of a macro is being gathered into a file, switching REXXOUTPUT to the display
// must be refused; otherwise the rest of the output would go somewhere else halfway through.
TEST(SettingsItems, RexxoutputStaysWhileAMacrosOutputIsCollected) {
    ScratchDir dir;
    dir.write("f", "x\n");
    // The inner macro tries the change after two lines are already collected. Its third line then
    // shows both facts at once: rc is 5, and the line itself still arrives in the file.
    dir.write("m.pux", "/* */\nsay 'one'\nsay 'two'\n'set rexxoutput display 100'\nsay 'rc=' rc\n");
    // 'ssave out' writes the collected output, which is the current file once the macro has ended,
    // to a file the test can read. EOLOUT LF fixes the line ends so that the text can be compared
    // byte for byte.
    dir.write("prof", "/* */\n'set rexxoutput file 100'\n'macro m'\n'set eolout lf'\n'ssave out'\n");
    // PUX_HOME_DIR points at the scratch directory so that 'macro m' finds m.pux there through the
    // default macro path.
    auto outcome =
        run("pux", {.args = {"-b", "-p", "prof", "f"}, .env = {{"PUX_HOME_DIR", dir.path()}}, .directory = dir.path()});
    EXPECT_EQ(dir.read("out"), "one\ntwo\nrc= 5\n") << outcome.err;
    EXPECT_NE(outcome.err.find("Error: Unable to alter REXXOUTPUT settings"), std::string::npos) << outcome.err;
}

// The operand `path` stands for the value of the PATH variable. With PATH unset there is no
// directory to take, and the command fails just as if its operand had been left out.
TEST(SettingsItems, MacropathPathNeedsPath) {
    ScratchDir dir;
    auto unset = run_macro(dir, "'set macropath path'\nsay rc\n", "x\n", {.unset = {"PATH"}});
    EXPECT_EQ(said(unset.out), "5\n") << unset.err;
    EXPECT_NE(unset.err.find("Error 0003"), std::string::npos) << unset.err;
    // The value is read back exactly as PATH had it, colon included.
    auto set = run_macro(dir, "'set macropath path'\nsay rc macropath.1()\n", "x\n", {.env = {{"PATH", "/p1:/p2"}}});
    EXPECT_EQ(said(set.out), "0 /p1:/p2\n") << set.err;
}

// Checks where the macro path comes from before any SET MACROPATH: PUX_MACRO_PATH if it is given,
// otherwise the home directory followed by the current one.
TEST(SettingsItems, TheMacroPathStartsFromTheEnvironmentOrTheHomeDirectory) {
    ScratchDir dir;
    // The macro lies in a subdirectory, so it is found through the macro path and not by chance in
    // the directory the editor runs in. It prints the path too, which shows the search and the
    // reported value in one line.
    dir.write("macros/hello.pux", "say 'hello from' macropath.1()\n");
    auto given =
        run_macro(dir, "'macro hello'\n", "x\n", {.env = {{"PUX_MACRO_PATH", dir.path() + "/macros;/elsewhere"}}});
    EXPECT_EQ(said(given.out), "hello from " + dir.path() + "/macros;/elsewhere\n") << given.err;
    // Parted at a colon too, as paths are on this system.
    auto colon =
        run_macro(dir, "'macro hello'\n", "x\n", {.env = {{"PUX_MACRO_PATH", "/elsewhere:" + dir.path() + "/macros"}}});
    EXPECT_EQ(said(colon.out), "hello from /elsewhere:" + dir.path() + "/macros\n") << colon.err;
    // PUX_MACRO_PATH is unset explicitly, as a value in the environment of whoever runs the tests
    // would otherwise decide the result. The home directory need not exist, because the path is
    // only read back and no macro is looked up.
    auto home = run_macro(dir, "say macropath.1()\n", "x\n",
                          {.env = {{"PUX_HOME_DIR", "/home/someone"}}, .unset = {"PUX_MACRO_PATH"}});
    EXPECT_EQ(said(home.out), "/home/someone/;.\n") << home.err;
}

TEST(SettingsItems, FunctionsThatNeedAFileFailOnAnEmptyRing) {
    ScratchDir dir;
    dir.write("f.txt", "x\n");
    // Closing the only file first leaves the macro running with an empty ring. BATCH, NBFILE and
    // WIDTH belong to the editor and still answer; SIZE belongs to a file, and its failure is a
    // REXX error that ends the macro, so the last SAY must not print.
    dir.write("m", "/* macro */\n'qquit'\nsay batch() nbfile.1() width.1()\nsay size.1()\nsay 'not reached'\n");
    auto outcome = run("pux", {.args = {"-b", "-p", "m", "f.txt"}, .directory = dir.path()});
    EXPECT_EQ(said(outcome.out), "1 0 1000\n") << outcome.err;
    EXPECT_NE(outcome.err.find("Error 0083"), std::string::npos) << outcome.err;
    // Every item that reads a view or a file refuses alike.
    for (const char* item : {"scope", "shadow", "stay", "tabs", "tabsout", "timecheck", "readonly", "header"}) {
        // One editor run per item, since the first failing function ends the macro and a second in
        // the same macro would never be called.
        dir.write("m", std::string("/* macro */\n'qquit'\nsay ") + item + ".1()\n");
        auto each = run("pux", {.args = {"-b", "-p", "m", "f.txt"}, .directory = dir.path()});
        EXPECT_NE(each.err.find("Error 0083"), std::string::npos) << item << "\n" << each.err;
    }
}

// Every function of every item, called with a file in the ring and with none: with a file each
// answers; with an empty ring only the editor-wide ones do, and the others fail with error 83.
TEST(SettingsItems, EveryFunctionAnswersOrFailsCleanly) {
    using pux::ItemLevel;
    // The three strings grow together, one line per function, so the n-th call in the macro
    // matches the n-th line of both expected outputs.
    std::string calls;
    std::string with_file;
    std::string without_file;
    // Takes the expectation from the item's level in the table. An item added there is covered
    // without a change here, and one entered with the wrong level shows up as a difference in the
    // run with the empty ring.
    auto add = [&](const std::string& function, ItemLevel level) {
        calls += "call try '" + function + "'\n";
        with_file += function + " ok\n";
        without_file += function + (level == ItemLevel::editor ? " ok\n" : " failed\n");
    };
    // The upper bound is included because the functions start at .0, the count: a row whose
    // `function_count` is 2 gives .0, .1 and .2.
    for (const pux::QueryItem& row : pux::query_items())
        for (int i = 0; i <= row.function_count; ++i) add(std::string(row.name) + "." + std::to_string(i), row.level);
    // `run_os` is left out because the functions are called here without arguments, and it needs a
    // command to run.
    for (const pux::QueryItem& row : pux::boolean_items())
        if (row.name != "run_os") add(std::string(row.name), row.level);
    // REXX code shared by both macros. 'exit' keeps the main part from running on into the
    // subroutine. Each call of `try` sets its own trap, and a failure jumps to `failed` while
    // still inside that call, so `name` can still be read and `return` goes on with the next
    // function. The result is assigned to `x` because a bare expression would be sent to the
    // editor as a command.
    const std::string procedure =
        "exit\ntry: procedure\n  parse arg name\n  signal on syntax name failed\n"
        "  interpret 'x =' name'()'\n  say name 'ok'\n  return\n"
        "failed:\n  say name 'failed'\n  return\n";
    ScratchDir dir;
    dir.write("f.txt", "one\ntwo\n");
    // 'next 1' moves onto a real line, so the functions that look at the current line have one.
    // The subroutine goes last, behind the 'qquit', as its leading 'exit' ends the main part.
    dir.write("m", "/* macro */\n'next 1'\n" + calls + "'qquit'\n" + procedure);
    auto loaded = run("pux", {.args = {"-b", "-p", "m", "f.txt"}, .directory = dir.path()});
    EXPECT_EQ(loaded.status, 0) << loaded.err;
    EXPECT_EQ(said(loaded.out), with_file) << loaded.err;
    // The same calls with 'qquit' moved in front of them, so the ring is empty throughout.
    // Failures are caught inside the macro, which is why the status must be 0 here too.
    dir.write("m", "/* macro */\n'qquit'\n" + calls + procedure);
    auto empty = run("pux", {.args = {"-b", "-p", "m", "f.txt"}, .directory = dir.path()});
    EXPECT_EQ(empty.status, 0) << empty.err;
    EXPECT_EQ(said(empty.out), without_file) << empty.err;
}

// A round trip: one editor writes its settings with STATUS, the text is checked, and a second
// editor runs it and must report the same values.
TEST(SettingsItems, StatusFileIsAMacroThatRestoresTheSettings) {
    ScratchDir dir;
    // The apostrophe is there for the quoting: inside a REXX string in single quotes it has to be
    // written twice, or the SET FILENAME line would end the string early and the whole status file
    // would not run.
    dir.write("it's.txt", "one\n");
    // COMPAT is set first because it lays its defaults over other settings and would undo those
    // made before it. The second 'status st' finds the file of the first and must fail with 5
    // instead of replacing it.
    dir.write("m",
              "/* macro */\n'set compat xedit'\n'set arbchar on * ?'\n'set zone 3 *'\n'set margins 5 60 +3'\n"
              "'set scale on M+2'\n'set tabs off'\n'set hex on'\nsay arbchar.2() arbchar.3()\n'status st'\nsay rc\n"
              "'status st'\nsay rc\n'qquit'\n");
    auto first = run("pux", {.args = {"-b", "-p", "m", "it's.txt"}, .directory = dir.path()});
    EXPECT_EQ(said(first.out), "* ?\n0\n5\n") << "the multiple wildcard first, as SET takes them\n" << first.err;
    EXPECT_NE(first.err.find("Error 0008"), std::string::npos) << "an existing file is not overwritten";
    std::string status = dir.read("st");
    EXPECT_TRUE(status.starts_with("/* This file generated by STATUS command of PUX ")) << status;
    EXPECT_NE(status.find("\n'set compat XEDIT PUX PUX'\n"), std::string::npos) << status;
    // The order matters when the file is run: a COMPAT line after the others would reset values,
    // such as the scale and number settings, that had just been restored.
    EXPECT_LT(status.find("set compat"), status.find("set alt")) << "COMPAT comes before what it resets";
    EXPECT_NE(status.find("'set filename it''s.txt'"), std::string::npos) << "apostrophes are doubled";
    EXPECT_NE(status.find("'set coloring ON AUTO'"), std::string::npos) << "colouring keeps two values";
    EXPECT_NE(status.find("'set tabs OFF'"), std::string::npos) << status;
    EXPECT_NE(status.find("'set scale ON M+2'"), std::string::npos) << status;
    EXPECT_EQ(status.find("set rexx "), std::string::npos) << "only items that MODIFY can set";

    // The file, run in a fresh editor after other settings, brings the same values back.
    const std::string check =
        "say arbchar.1() arbchar.2() arbchar.3() zone.1() zone.2() margins.1() margins.3() scale.1() "
        "'['tabs.1()']' compat.1() hex.1()\n";
    // The status text loses its first line, the comment, since this macro brings its own. ARBCHAR
    // and ZONE are changed beforehand so that the values printed at the end have to come from the
    // status lines and not from what was set here or by default.
    dir.write("m2", "/* macro */\n'set arbchar off'\n'set zone 1 *'\n" + status.substr(status.find('\n') + 1) + check +
                        "'qquit'\n");
    auto second = run("pux", {.args = {"-b", "-p", "m2", "it's.txt"}, .directory = dir.path()});
    // The zone end was given as `*` and comes back as the default width, 1000. TABS was turned
    // off, so its list is empty between the brackets.
    EXPECT_EQ(said(second.out), "ON * ? 3 1000 5 +3 ON [] XEDIT ON\n") << second.err;
}

TEST(SettingsItems, StatusFileLeavesOutValuesWithLineEnds) {
    ScratchDir dir;
    dir.write("f.txt", "x\n");
    // `'0a'x` is a REXX hexadecimal string, here a line feed, so the printer's name becomes "a", a
    // line end and "b". Between quotes in the status file it would split the command over two
    // lines, and a REXX string can't run across a line end.
    dir.write("m", "/* macro */\n'set printer a' || '0a'x || 'b'\n'status st'\n'qquit'\n");
    auto outcome = run("pux", {.args = {"-b", "-p", "m", "f.txt"}, .directory = dir.path()});
    std::string status = dir.read("st");
    EXPECT_EQ(status.find("set printer"), std::string::npos) << status;
    // Shows that only the value with the line end is dropped and that the file still holds other
    // settings.
    EXPECT_NE(status.find("'set xterminal N/A'"), std::string::npos) << status;
}

}  // namespace

// Stands after the unnamed namespace is closed, but still uses its `MacroCase` and `check_cases`,
// which stay visible throughout this source file.
TEST(SettingsItems, LookItemsAreSetAndReadBack) {
    // The closing '|' makes trailing blanks visible. White and yellow text read back as bold grey
    // and bold brown. The loop over control characters defines codes 33 to 96, which is 64 of
    // them; `~`, code 126, would be the 65th and is refused, while `A`, code 65, is already
    // defined and can be changed. In the PREFIX row `nulls left 6 6` has valid first words but
    // must leave ON RIGHT 7 1 whole, and `r = rc` saves the code before the next EXTRACT sets rc
    // again.
    const MacroCase cases[] = {
        {"the status line starts with the count of files and the width, in batch mode too",
         "'extract /statopt/'\nsay statopt.0 statopt.1\nsay statopt.2'|'\n",
         "2 ON NBFILE.1 13 0 Files=\nON WIDTH.1 23 0 Width=|\n"},
        {"status-line values: added, replaced, removed, and refused without the value number or left of the "
         "message",
         "'set statopt on nbfile.1 13 0 Files='\n'set statopt on width.1 30 5'\n'extract /statopt/'\n"
         "say statopt.0 statopt.1\nsay statopt.2'|'\n'set statopt on NBFILE.1 40'\n'extract /statopt/'\n"
         "say statopt.0 statopt.2'|'\n'set statopt off nbfile.1'\n'extract /statopt/'\nsay statopt.0 statopt.1'|'\n"
         "'extract /statopt nbfile.1/'\nsay statopt.1\n'set statopt on nbfile 13'\nsay rc\n"
         "'set statopt on nbfile.1 10'\nsay rc\n'set statopt on nosuch.1 20'\nsay rc\n'set statopt off nbfile.1'\n"
         "say rc\n'set statopt off *'\nsay statopt.0()\n",
         "2 ON NBFILE.1 13 0 Files=\nON WIDTH.1 30 5 |\n2 ON NBFILE.1 40 0 |\n1 ON WIDTH.1 30 5 |\nOFF NBFILE.1\n"
         "5\n5\n5\n5\n0\n"},
        {"control characters: the escape, a colour each, and the refusals",
         "say ctlchar.1()\n'set ctlchar ! escape'\n'set ctlchar R noprotect bold red on black'\n"
         "'set ctlchar G protect green'\n'set ctlchar N off'\n'extract /ctlchar/'\n"
         "say ctlchar.0 ctlchar.1 ctlchar.2 ctlchar.3\n'extract /ctlchar G/'\nsay ctlchar.1 ctlchar.2'|'\n"
         "'set ctlchar R protect blue'\n'extract /ctlchar/'\nsay ctlchar.3\n'extract /ctlchar R/'\n"
         "say ctlchar.1 ctlchar.2'|'\n"
         "'set ctlchar !! escape'\nsay rc\n'set ctlchar G protect'\nsay rc\n'set ctlchar G sideways'\nsay rc\n"
         "'set ctlchar off'\nsay ctlchar.1()\n",
         "OFF\n3 ON ! R G N\nPROTECT green on black |\nR G N\nPROTECT blue on black |\n5\n5\n5\nOFF\n"},
        {"at most 64 control characters",
         "do i = 1 to 64\n  'set ctlchar' d2c(i + 32) 'noprotect red'\n  if rc <> 0 then say i rc\nend\n"
         "'set ctlchar ~ noprotect red'\nsay rc\n'set ctlchar A noprotect blue'\nsay rc\n",
         "5\n0\n"},
        {"each look brings its colours; the panel look keeps those of the open file",
         "'extract /colour idline/colour block/'\nsay colour.1'|'\n'set compat xedit'\n'extract /colour idline/'\n"
         "say colour.1'|'\n'set compat ispf'\n'extract /colour idline/'\nsay colour.1'|'\n'set compat kedit'\n"
         "'extract /colour filearea/'\nsay colour.1'|'\n'set compat keditw'\n'extract /colour curline/'\n"
         "say colour.1'|'\n'set compat pux'\n'extract /colour thighlight/'\nsay colour.1'|'\n",
         "BLOCK blue on grey |\nIDLINE cyan on black |\nIDLINE cyan on black |\nFILEAREA bold cyan on blue |\n"
         "CURLINE backbold bold black on grey |\nTHIGHLIGHT bold grey on red |\n"},
        {"attribute words added and taken away, a colour redefined, syntax colours",
         "'set colour filearea bold on'\n'extract /colour filearea/'\nsay colour.1'|'\n'set colour * bold off'\n"
         "'extract /colour curline/'\nsay colour.1'|'\n'set colour c white on black'\n'extract /colour cmdline/'\n"
         "say colour.1'|'\n'set colour red 1000 0 0'\nsay rc\n'set colour filearea'\nsay rc\n"
         "'set ecolour A yellow'\n'extract /ecolour a/'\nsay ecolour.0 ecolour.1'|'\n'set ecolour * bold on'\n"
         "'extract /ecolour b/'\nsay ecolour.1'|'\n'set ecolour 0 red'\nsay rc\n'set ecolour * yellow'\nsay rc\n"
         "'extract /ecolour ab/'\nsay rc\n",
         "FILEAREA bold grey on blue |\nCURLINE grey on blue |\nCMDLINE bold grey on black |\n-3\n5\n"
         "1 A bold brown on blue |\nB bold brown on blue |\n5\n5\n5\n"},
        {"which lines are highlighted, and where the status line is",
         "'set highlight select 2 5'\nsay highlight.1() highlight.2() highlight.3()\n'set highlight altered'\n"
         "say highlight.1()\n'set highlight select'\nsay rc highlight.1()\n'set statusline top'\n"
         "say statusline.1()\n'set statusline sideways'\nsay rc statusline.1()\n",
         "SELECT 2 5\nALTERED\n5 ALTERED\nTOP\n5 TOP\n"},
        {"the codes shown as themselves",
         "say etmode.1() '['etmode.2()']'\n'set etmode off'\nsay etmode.1() '['etmode.2()']'\n"
         "'set etmode on 0-31 200'\nsay '['etmode.2()']'\n'set etmode on 300'\nsay rc '['etmode.2()']'\n",
         "ON []\nON [ 32-126]\n[ 0-31 200-200]\n5 [ 0-31 200-200]\n"},
        {"the prefix area's side, width and gap, all checked before any is stored",
         "'set prefix on right 7 1'\nsay prefix.1() prefix.2() prefix.3() prefix.4()\n'set prefix on left 1'\nsay rc\n"
         "'set prefix nulls left 6 6'\nsay rc prefix.1() prefix.2() prefix.3() prefix.4()\n'set prefix on 7'\nsay rc\n"
         "'set prefix on left 5 1 2'\nsay rc\n'set prefix off left'\nsay rc\n'set prefix nulls'\n"
         "say prefix.1() prefix.2() prefix.3() prefix.4()\n'set prefix off'\nsay prefix.1()\n'set prefix'\nr = rc\n"
         "'extract /lastmsg/'\nsay r strip(lastmsg.1)\n",
         "ON RIGHT 7 1\n5\n5 ON RIGHT 7 1\n5\n5\n5\nNULLS LEFT 7 1\nOFF\n5 Error 0003: Too few operands\n"},
        {"soft labels need -k",
         "'extract /slk/'\nsay slk.1 slk.2\n'set slk 1 Help'\nsay rc\n'extract /slk 1/'\nsay rc\n",
         "UNAVAILABLE 0\n5\n5\n"},
    };
    check_cases(cases);
}
