// The commands that find and change lines, run as a user runs them: batch profiles over real
// files, and, for the commands that batch mode refuses, command lines given to an editor in
// this process.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "editor/commands/change.h"
#include "editor/core/command_line.h"
#include "editor/core/editor.h"
#include "tests/editor/batch_cases.h"
#include "tests/editor/commands/session.h"
#include "tests/editor/profile.h"
#include "tests/harness/run.h"

namespace pux {
namespace {

using harness::run;
using harness::ScratchDir;

using testing::BatchCase;

// Each case files f at the end.
void run_batch_cases(std::initializer_list<BatchCase> cases) {
    // The ending is one string shared by the whole table, so the rows list only the commands under
    // test. A row gives its name, the text of f, the profile commands and the text expected
    // afterwards, then, where needed, a piece of the expected messages and extra program arguments
    // such as -w 10.
    testing::run_batch_cases(cases, {.ending = "file\n"});
}

// Most rows move the current line and then run a CHANGE without a target, which touches the first
// occurrence on the current line alone. The capital letter in the result therefore shows where the
// move ended: after :3, c/t/T/ gives Three and leaves two as it was.
TEST(TargetCommands, TargetsTypedAsCommandsAndLocateMoveTheCurrentLine) {
    const std::string five = "one\ntwo\nthree\nfour\nfive\n";
    run_batch_cases({
        {"a line number", five, ":3\nc/t/T/\n", "one\ntwo\nThree\nfour\nfive\n"},
        {"a string below", five, "/f/\nc/f/F/\n", "one\ntwo\nthree\nFour\nfive\n"},
        {"a string above", five, ":5\n-/t/\nc/t/T/\n", "one\ntwo\nThree\nfour\nfive\n"},
        {"LOCATE takes the same targets", five, "locate /v/\nc/v/V/\n", "one\ntwo\nthree\nfour\nfiVe\n"},
        {"TOP takes no operand and stays put", five, ":2\ntop 3\nc/t/T/\n", "one\nTwo\nthree\nfour\nfive\n",
         "Error 0001: Invalid operand: 3"},
        {"BOTTOM likewise", five, ":2\nbottom x\nc/t/T/\n", "one\nTwo\nthree\nfour\nfive\n",
         "Error 0001: Invalid operand: x"},
        {"a macro's LOCATE is not remembered", five, "l /o/\nl\n", five, "Error 0039: No remembered operand"},
        {"a command after the target runs on the line found", five, "/three/ c/e/E/\n",
         "one\ntwo\nthrEe\nfour\nfive\n"},
        {"a target that is not found stops nothing else", five, "/zzz/\n:2\nc/t/T/\n", "one\nTwo\nthree\nfour\nfive\n",
         "Error 0017: Target not found /zzz/"},
        {"WRAP ON goes round the end of the file", five, ":4\nset wrap on\n/two/\nc/w/W/\n",
         "one\ntWo\nthree\nfour\nfive\n", "Wrapped..."},
        {"a line number past 32 bits is the end, not line 2", five, ":4294967298\n-1\nc/e/E/\n",
         "one\ntwo\nthree\nfour\nfivE\n"},
        {"FIND looks at the start of lines, blanks match anything", "ab cd\nax cd\nzz\n", "find ax\nc/a/A/\n",
         "ab cd\nAx cd\nzz\n"},
        {"FIND's underscore is a blank and its settings come back", "a c\naxc\n", "find a_c\nc/ /_/\n", "a_c\naxc\n"},
        {"NFIND finds the first line that does not begin so", "aa\nab\nba\n", "nfind a\nc/b/B/\n", "aa\nab\nBa\n"},
        {"FINDUP searches up", "ab\ncd\nab\n", ":3\nfup ab\nc/a/A/\n", "Ab\ncd\nab\n"},
        {"a missed FIND says so", "ab\n", "find zz\n", "ab\n", "Error 0034: Line not found"},
    });
}

TEST(ChangeCommand, ChangesOccurrencesInTheLinesOfATarget) {
    // Three equal lines of three equal letters make both directions visible: which lines were
    // reached and which occurrences in them. With c/a/b/ 2 2 the result is bba twice and aaa once,
    // hence 4 occurrences on 2 lines.
    const std::string three = "aaa\naaa\naaa\n";
    // Columns past a line's end count as blanks inside the zone. With zone 5 6 on ab, columns 3
    // and 4 are filled with blanks and the two Zs land on 5 and 6. A third occurrence would be
    // column 7, outside the zone, so asking for it changes nothing and must not leave the line
    // longer. For the insertion at WIDTH 20, 17 Xs fill the line that held abc, and the 18th
    // pushes the c off, which is why that row expects Truncated.
    run_batch_cases({
        {"the first occurrence of the current line", three, ":1\nchange /a/b/\n", "baa\naaa\naaa\n"},
        {"every occurrence to the end", three, "c /a/b/ * *\n", "bbb\nbbb\nbbb\n"},
        {"from the second occurrence on, in two lines", three, ":1\nc/a/b/ 2 * 2\n", "abb\nabb\naaa\n"},
        {"an empty old string inserts at the zone start", "abc\n", ":1\nc//x/\n", "xabc\n"},
        {"a blank old string past the line's end lengthens the line to reach the zone", "ab\n",
         ":1\nzone 5 8\nc/ /Z/\n", "ab  Z\n"},
        {"an empty one too, up to where the new text goes", "ab\n", ":1\nzone 4 8\nc//Z/\n", "ab Z\n"},
        {"an empty one further on", "ab\n", ":1\nzone 5 8\nc//Y/\n", "ab  Y\n"},
        {"an empty one at the line's end", "ab\n", ":1\nzone 3 8\nc//Y/\n", "abY\n"},
        {"an empty one inside the zone and the line", "abcdef\n", ":1\nzone 3 8\nc//Y/\n", "abYcdef\n"},
        {"an empty one past the line, every time up to the zone's end", "ab\n", ":1\nzone 5 6\nc//Z/ 1 *\n",
         "ab  ZZ\n"},
        {"but not past the zone's end", "ab\n", ":1\nzone 5 6\nc/ /Z/ 1 *\n", "ab  ZZ\n"},
        {"an occurrence past the zone's end leaves the line as it was", "ab\n", ":1\nzone 5 6\nc/ /Z/ 1 1 3\n", "ab\n",
         "Error 0036: No lines changed"},
        {"removing the blank after a line's text changes nothing", "ab\ncd\n", ":1\nc/ // *\n", "ab\ncd\n",
         "Error 0036: No lines changed"},
        {"however often it is asked for", "ab\ncd\n", ":1\nc/ // 2 *\n", "ab\ncd\n", "Error 0036: No lines changed"},
        {"a real blank is removed and counted once", "a b\ncd\n", ":1\nc/ // 1 *\n", "ab\ncd\n",
         "1 occurrence(s) changed on 1 line(s)"},
        {"a blank removed past the line's end does not lengthen it", "abc\n",
         ":1\nset trailing on\nzone 10 20\nc/ //\n", "abc\n", "Error 0036: No lines changed"},
        {"nor from a later occurrence", "abc\n", ":1\nset trailing on\nzone 6 10\nc/ // 1 * 2\n", "abc\n",
         "Error 0036: No lines changed"},
        {"nor an empty old string with nothing to insert", "abc\n", ":1\nset trailing on\nzone 10 20\nc///\n", "abc\n",
         "Error 0036: No lines changed"},
        {"a trailing blank the line holds is removed", "ab \n", ":1\nset trailing on\nc/  //\n", "ab\n"},
        {"the zone shields the first column", three, ":1\nzone 2 *\nchange /a/b/ 1 *\n", "abb\naaa\naaa\n"},
        {"zone 0 counts as column 1", three, ":1\nzone 0 1\nc/a/b/ 1 *\n", "baa\naaa\naaa\n"},
        {"case ignored for CHANGE", "AaA\n", ":1\nset case m r i\nc/a/x/ 1 *\n", "xxx\n"},
        {"arbitrary characters", "abbbc\n", ":1\nset arbchar on\nc/a$c/X/\n", "X\n"},
        {"a growing line still has every occurrence changed", "aaaa\n", ":1\nc/a/aa/ 1 *\n", "aaaaaaaa\n"},
        {"a change that passes WIDTH is cut at WIDTH",
         "ab\n",
         ":1\nc/b/0123456789/\n",
         "a012345678\n",
         "Truncated",
         {"-w", "10"}},
        {"an empty old string inserted up to WIDTH",
         "abc\n",
         ":1\nc//X/ 1 * 1\n",
         "XXXXXXXXXXXXXXXXXXab\n",
         "Truncated\n18 occurrence(s) changed on 1 line(s)",
         {"-w", "20"}},
        {"a blank for the blank past the line's end changes nothing", "abc\n", ":1\nset trailing on\nc/ / /\n", "abc\n",
         "Error 0036: No lines changed"},
        {"blanks for blanks count only those in the text", "a b\nab \nxy\n", ":1\nset trailing on\nc/ / / 2 *\n",
         "a b\nab \nxy\n", "2 occurrence(s) changed on 2 line(s)"},
        {"a repeated CHANGE repeats the last one", three, ":1\nc/a/b/\n:2\nc\n", "baa\nbaa\naaa\n"},
        {"nothing to change", three, ":1\nc/x/y/\n", three, "Error 0036: No lines changed"},
        {"a bad target is named as it was typed", three, ":1\nc/a/b/  x\n", three, "Error 0001: Invalid operand: x\n"},
        {"a missing target too", three, ":1\nc/a/b/ /zz/\n", three, "Error 0017: Target not found /zz/\n"},
        {"a count of eleven digits is too large, zeros and all", three, ":1\nc/a/b/ 1 00000000001\n", three,
         "Error 0006: Numeric operand too large - MUST be <= 2000000000"},
        {"HEX operands", "AB\n", ":1\nset hex on\nc/x'41'/x'7a'/\n", "zB\n"},
        {"the count reports occurrences and lines", three, ":1\nc/a/b/ 2 2\n", "bba\nbba\naaa\n",
         "4 occurrence(s) changed on 2 line(s)"},
        {"in the panel feel, no target goes on to the first line that changes", "x\nab\na\n",
         ":1\nset compat = ispf\nc/a/b/\n", "x\nbb\na\n", "1 occurrence(s) changed on 1 line(s)"},
        {"in the panel feel, a typed target is kept", "x\nab\n", ":1\nset compat = ispf\nc/a/b/ 1\n", "x\nab\n",
         "Error 0036: No lines changed"},
        {"in the panel feel, nothing to change anywhere", "x\ny\n", ":1\nset compat = ispf\nc/a/b/\n", "x\ny\n",
         "Error 0036: No lines changed"},
    });
}

// With WIDTH 20 the blanks after a line's text are changed up to column 20, so ab takes 20 - 2 =
// 18 Xs. In the three-line stream the first line adds 19 and the middle one 18, which makes 37;
// the last line is marked only in column 1, where there is a d and no blank.
TEST(ChangeCommand, ABlockTargetStopsAtWidthAsTheZoneDoes) {
    struct Case {
        const char* name;
        // The array behind this list lives as long as the table because the struct is an aggregate
        // filled from nested braces. Giving the struct a constructor would end that lifetime with
        // the declaration and leave the loop reading a dead array.
        std::initializer_list<const char*> lines;
        const char* mark;  // or another command that places the target
        const char* change;
        const char* after;
        const char* count;
        // Filling blanks up to WIDTH loses no text, so the default is false. The last row sets it:
        // 19 characters plus 2 make 21, and the s at the end is lost.
        bool truncated = false;
    } cases[] = {
        {"a line block", {"ab"}, "mark line 1 1", "c/ /X/ block *", "abXXXXXXXXXXXXXXXXXX\n", "18 occurrence(s)"},
        {"a plain target, the same", {"ab"}, ":1", "c/ /X/ 1 *", "abXXXXXXXXXXXXXXXXXX\n", "18 occurrence(s)"},
        {"a stream's first line",
         {"ab", "cd"},
         "mark stream 1 1 2 1",
         "c/ /X/ block *",
         "abXXXXXXXXXXXXXXXXXX\ncd\n",
         "18 occurrence(s)"},
        {"a stream's middle line",
         {"a", "bc", "d"},
         "mark stream 1 1 3 1",
         "c/ /X/ block *",
         "aXXXXXXXXXXXXXXXXXXX\nbcXXXXXXXXXXXXXXXXXX\nd\n",
         "37 occurrence(s)"},
        {"text really cut is reported",
         {"abcdefghijklmnopqrs"},
         "mark line 1 1",
         "c/a/XYZ/ block",
         "XYZbcdefghijklmnopqr\n",
         "1 occurrence(s)",
         true},
    };
    for (const Case& c : cases) {
        // The qualified name selects the shared helper. The Session declared further down in this
        // file is another type, which takes a current line as well and has no run, messages or
        // cursor_at.
        testing::Session session(c.lines);
        session.editor.settings.width = 20;
        session.on_command_line();
        // A failed mark would make the checks after it meaningless, so this one stops the whole
        // test, including the rows still to come.
        ASSERT_EQ(session.run(c.mark), rc::ok) << c.name;
        EXPECT_EQ(session.run(c.change), rc::ok) << c.name;
        EXPECT_EQ(session.text(), c.after) << c.name;
        std::string messages = session.messages();
        EXPECT_NE(messages.find(c.count), std::string::npos) << c.name << "\n" << messages;
        // Comparing the two truth values checks both directions: the message must appear where
        // text is lost and must be absent where it is not.
        EXPECT_EQ(messages.find("Truncated") != std::string::npos, c.truncated) << c.name << "\n" << messages;
    }
}

TEST(LineCommands, AddDuplicateAndInputInBatch) {
    run_batch_cases({
        {"ADD after the current line", "a\nb\n", ":1\nadd 2\n", "a\n\n\nb\n"},
        {"ADD at the bottom line adds at the end", "a\n", "bottom\nnext\nadd 3\n", "a\n\n\n\n"},
        {"ADD passes over the hidden lines below", "a\nb\nc\nd\n", ":2\nset select 1 2\nset display 0 0\n:1\nadd\n",
         "a\nb\nc\n\nd\n"},
        {"ADD refuses a second operand", "a\n", ":1\nadd 1 2\n", "a\n", "Error 0001: Invalid operand: 2"},
        {"INPUT keeps its blanks", "a\n", ":1\ninput  two  words \n", "a\n two  words \n"},
        {"DUPLICATE copies after the line", "a\nb\n", ":1\ndup 3\n", "a\na\na\na\nb\n"},
        {"DUPLICATE of a target", "a\nb\nc\n", ":1\ndup 2 2\n", "a\nb\na\nb\na\nb\nc\n"},
        {"duplicates go after the last line copied, past hidden ones", "a\nb\nc\n",
         ":2\nset select 1 1\nset display 0 0\n:1\ndup 1 2\n", "a\nb\nc\na\nc\n"},
        {"DUPLICATE 0 is refused", "a\n", ":1\ndup 0\n", "a\n", "Error 0006"},
        {"DELETE is refused in batch", "a\n", ":1\ndelete\n", "a\n",
         "Error 0024: Invalid command while running in batch: delete"},
    });
}

// Most rows first choose the visible lines, then change text from the top to the end, so the lines
// left unchanged are the ones the commands did not see. TOP is needed in between because the
// change starts at the current line, and lines above it would otherwise look hidden.
TEST(SelectionCommands, AllTagAndScopeChooseTheLinesCommandsSee) {
    const std::string nine = "a1\na2\na3\na4\na5\na6\na7\na8\na9\n";
    run_batch_cases({
        {"ALL shows only matching lines, CHANGE then sees only those", "ax\nb\nax\n", "all /x/\ntop\nc/a/A/ * *\n",
         "Ax\nb\nAx\n"},
        {"ALL alone shows every line again", "ax\nb\n", "all /x/\nall\ntop\nc/b/B/ * *\n", "ax\nB\n"},
        {"ALL 3 takes every third line, even from the last line", nine, "bottom\nall 3\ntop\nc/a/b/ * *\n",
         "a1\na2\nb3\na4\na5\nb6\na7\na8\nb9\n"},
        {"ALL of a missing string leaves the display as it was", "ab\ncd\n", "all /zz/\ntop\nc/a/A/ * *\n", "Ab\ncd\n",
         "Error 0017: Target not found /zz/"},
        {"TAG marks lines that a later target finds", "ax\nb\nax\n", "tag /x/\nall tagged\ntop\nc/a/T/ * *\n",
         "Tx\nb\nTx\n"},
        {"TAG LESS untags", "ax\nbx\n", "tag /x/\ntag less /b/\nall tagged\ntop\nc/x/Y/ * *\n", "aY\nbx\n"},
        {"TAG MORE alone needs a target", "a\n", "tag more\n", "a\n", "Error 0003: Too few operands"},
        {"SCOPE ALL lets commands see hidden lines", "ax\nb\n", "all /x/\nset scope all\ntop\nc/b/B/ * *\n", "ax\nB\n"},
        {"SCOPE ALL takes a target to its hidden line, forward and back", "1\n2\n3\n4\n",
         ":2\nset select 1 1\nset display 0 0\nset scope all\n:1\n:2\nc/2/x/\n:4\n:2\nc/x/y/\nnext\nc/3/z/\n",
         "1\ny\nz\n4\n"},
        {"SET SELECT relative levels stay within 0 to 255", "a\nb\n",
         ":1\nset select +300 1\nset display 255\n:0\nc/a/A/ * *\nc/b/B/ * *\n", "A\nb\n",
         "Error 0036: No lines changed"},
        {"LINEFLAG marks lines as new", "a\nb\nc\n", ":1\nset lineflag new 2\nall new\ntop\nc/c/C/ * *\n", "a\nb\nc\n",
         "Error 0036"},
        // The lines a target spans, as for CHANGE: from the top, :3 takes lines 1 and 2.
        {"LINEFLAG of a line-number target stops before that line", "x1\nx2\nx3\nx4\n",
         ":0\nset lineflag tag new :3\nall tagged\ntop\nc/x/y/ * *\n", "y1\ny2\nx3\nx4\n"},
    });
}

// The column pointer can stand on column 0, which CL -* reaches. In ab ab, /b/ searched from there
// finds column 2, and CL 4 from there lands on column 4, which gives aX Yb. The editing commands
// treat column 0 as column 1: cinsert xyz gives xyzabc, creplace Q gives Qyzabc, and the
// underscore of COVERLAY then blanks the Q.
TEST(ColumnCommands, MoveTheColumnPointerAndEditAtIt) {
    // A column target is exclusive for CDELETE: from column 3 to :6 it removes columns 3 to 5 of
    // 0123456789 and keeps the 5. The row with # shows that a failed command stops the rest of its
    // line: X is not written, and the next line writes Y at column 1, where the pointer stayed.
    run_batch_cases({
        {"CINSERT at the column pointer", "xy\n", ":1\ncl :2\ncinsert abc\n", "xabcy\n"},
        {"CREPLACE overwrites", "xyz\n", ":1\ncl :2\ncreplace abc\n", "xabc\n"},
        {"COVERLAY keeps the line under blanks and writes blanks for underscores", "xyzw\n",
         ":1\ncoverlay a_c\n:1\ncoverlay a c\n", "a cw\n"},
        {"CLOCATE finds a string right of the column pointer", "abcabc\n", ":1\ncl :2\ncl /a/\ncreplace X\n",
         "abcXbc\n"},
        {"CLOCATE backward", "abcabc\n", ":1\ncl :6\ncl -/b/\ncreplace X\n", "abcaXc\n"},
        {"CLOCATE without operands repeats the last one", "a.b.c\n", ":1\ncl /./\ncl\ncreplace X\n", "a.bXc\n"},
        {"CLOCATE past the zone stops just after it", "abcdefgh\n", ":1\nzone 1 4\ncl 500\nzone 1 *\ncreplace X\n",
         "abcdXfgh\n"},
        {"CLOCATE goes forward again from column 0, before the first column", "ab ab\n",
         ":1\ncl :4\ncl -*\ncl /b/\ncreplace X\ncl -*\ncl 4\ncreplace Y\n", "aX Yb\n"},
        {"at column 0, before the first column, the column commands work at the first", "abc\n",
         ":1\ncl -*\ncinsert xyz\ncl -*\ncreplace Q\ncl -*\ncoverlay _\n", " yzabc\n"},
        {"CDELETE to a column", "0123456789\n", ":1\ncl :3\ncdelete :6\n", "0156789\n"},
        {"CDELETE a count", "0123456789\n", ":1\ncdelete 3\n", "3456789\n"},
        {"a missed CLOCATE fails the line and leaves the column pointer", "abc\n",
         ":1\nset linend on\ncl /z/#creplace X\ncreplace Y\n", "Ybc\n", "Error 0017: Target not found /z/"},
        {"CDELETE on the top line changes nothing", "ab\n", ":0\ncdelete 1\n", "ab\n", "Error 0036: No lines changed"},
        {"CFIRST and CLAST go to the zone's edges", "abcdefgh\n",
         ":1\nzone 3 5\nclast\ncreplace X\ncfirst\ncreplace Y\n", "abYdXfgh\n"},
        {"CAPPEND never passes WIDTH", "0123456789\n", ":1\ncappend abc\n", "0123456789\n", "", {"-w", "10"}},
        {"CAPPEND up to WIDTH", "01234567\n", ":1\ncappend abc\n", "01234567ab\n", "", {"-w", "10"}},
        {"CINSERT never passes WIDTH", "01234567\n", ":1\ncinsert abc\n", "abc0123456\n", "", {"-w", "10"}},
        {"CMATCH finds the closing bracket across lines", "a(b(c)\nd)e\n", ":1\ncl :2\ncmatch\ncreplace X\n",
         "a(b(c)\ndXe\n"},
        {"CMATCH needs a bracket", "abc\n", ":1\ncmatch\n", "abc\n", "Error 0067"},
    });
}

// A cut is reported only when something other than blanks is lost. Inserting XYZ at column 18 of a
// 19-character line pushes r and s past column 20, which is a loss; with two blanks in their place
// the same command stays silent.
TEST(WidthCut, TextPushedPastWidthIsReported) {
    // WIDTH 20; the column pointer on column 18 of the line, two columns from the end.
    const struct {
        const char* name;
        const char* line;
        const char* command;
        const char* after;
        // For COVERLAY an underscore stands for a blank, so underscores that fall past column 20
        // are no loss, while the last Q of QQ_Q is one.
        bool truncated;
    } cases[] = {
        {"CINSERT pushes the line's end off", "abcdefghijklmnopqrs", "cinsert XYZ", "abcdefghijklmnopqXYZ", true},
        {"CINSERT pushes its own text off", "abcdefghijklmnopq", "cinsert XYZW", "abcdefghijklmnopqXYZ", true},
        {"pushed blanks are no loss", "abcdefghijklmnopq  ", "cinsert XYZ", "abcdefghijklmnopqXYZ", false},
        {"CINSERT that fits", "abcdefghijklmnopq", "cinsert XYZ", "abcdefghijklmnopqXYZ", false},
        {"CAPPEND", "abcdefghijklmnopqrs", "cappend QQ", "abcdefghijklmnopqrsQ", true},
        {"CREPLACE", "abcdefghijklmnopqrs", "creplace QQQQ", "abcdefghijklmnopqQQQ", true},
        {"CREPLACE ending in blanks", "abcdefghijklmnopqrs", "creplace QQQ  ", "abcdefghijklmnopqQQQ", false},
        {"COVERLAY", "abcdefghijklmnopqrs", "coverlay QQ_Q", "abcdefghijklmnopqQQ ", true},
        {"COVERLAY's blanks and underscores", "abcdefghijklmnopqrs", "coverlay QQ _ _", "abcdefghijklmnopqQQ ", false},
        {"CHANGE", "0123456789012345678", "change /0/XXX/", "XXX12345678901234567", true},
        {"CHANGE pushing blanks off", "0123456789abcdefg  ", "change /0/XXX/", "XXX123456789abcdefg ", false},
        {"REPLACE", "abc", "replace 0123456789012345678901", "01234567890123456789", true},
        {"REPLACE ending in blanks", "abc", "replace 0123456789012345678   ", "0123456789012345678 ", false},
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        dir.write("f", std::string(c.line) + "\n");
        // SET TRAILING ON and the column pointer must be in place before the command under test,
        // because some expected lines end in blanks and the column commands start at column 18.
        // FILE comes last so that the result reaches the disk, where the test reads it.
        dir.write("prof", testing::profile(std::string(":1\nset trailing on\ncl :18\n") + c.command + "\nfile\n"));
        // The program runs inside the scratch directory, so the plain names prof and f refer to
        // the files just written.
        auto outcome = run("pux", {.args = {"-b", "-w", "20", "-p", "prof", "f"}, .directory = dir.path()});
        // A cut line is a warning and not a failure: the exit status is 0 in the truncated rows
        // too.
        EXPECT_EQ(outcome.status, 0) << c.name << "\n" << outcome.err;
        EXPECT_EQ(dir.read("f"), std::string(c.after) + "\n") << c.name;
        EXPECT_EQ(outcome.err.find("Truncated") != std::string::npos, c.truncated) << c.name << "\n" << outcome.err;
    }
}

// From the file area the column commands work at the cursor, wherever the column pointer is; the
// cursor follows the column pointer that CLOCATE, CDELETE and CAPPEND leave.
TEST(ColumnCommands, FromTheFileAreaWorkAtTheCursor) {
    const struct {
        const char* name;
        const char* line;
        // Keeping it different from 6 shows which of the two positions a command used: CINSERT
        // with the cursor on 3 gives abXYcdefgh, not text inserted at column 6.
        int cursor;  // the cursor's file column; the column pointer is on column 6
        const char* command;
        const char* after;
        // A 6 here means that the command left the column pointer alone, as CINSERT, CREPLACE and
        // COVERLAY do.
        std::int64_t column_pointer;
        // CAPPEND puts both positions on the first appended character: the line has 8 characters,
        // so that is column 9.
        std::int64_t cursor_after;
    } cases[] = {
        {"CDELETE deletes from the cursor", "abcdefgh", 2, "cdelete 2", "adefgh", 2, 2},
        {"CLOCATE counts from the cursor", "abcdefgh", 2, "clocate 3", "abcdefgh", 5, 5},
        {"CLOCATE finds a string right of the cursor", "abcabc", 1, "clocate /b/", "abcabc", 2, 2},
        {"CINSERT inserts at the cursor", "abcdefgh", 3, "cinsert XY", "abXYcdefgh", 6, 3},
        {"CREPLACE overwrites at the cursor", "abcdefgh", 3, "creplace XY", "abXYefgh", 6, 3},
        {"COVERLAY writes at the cursor", "abcdefgh", 1, "coverlay X_", "X cdefgh", 6, 1},
        {"CAPPEND ends the line, the cursor after it", "abcdefgh", 1, "cappend XY", "abcdefghXY", 9, 9},
    };
    for (const auto& c : cases) {
        testing::Session session({c.line});
        session.on_command_line();
        // This must run while the command line is current. Once the cursor is in the file area,
        // CLOCATE would start from the cursor and take it along, and the two positions could no
        // longer differ.
        session.run("clocate :6");
        session.cursor_at(1, c.cursor);
        EXPECT_EQ(session.run(c.command), rc::ok) << c.name << "\n" << session.messages();
        EXPECT_EQ(session.text(), std::string(c.after) + "\n") << c.name;
        const ViewDetails& view = *session.editor.view();
        EXPECT_EQ(view.current_column, c.column_pointer) << c.name;
        // The view keeps the cursor's column relative to what is displayed, so the offset is added
        // to get the column in the file.
        EXPECT_EQ(view.cursor_column + view.verify_offset, c.cursor_after) << c.name << ": the cursor";
    }
}

// The bracket under the cursor, column 2 of the first line, closes on column 2 of the second line,
// so both the line and the column of the cursor are checked after the command.
TEST(ColumnCommands, CmatchInTheFileAreaMovesTheCursorToTheMatch) {
    testing::Session session({"x(a", "b)c"});
    session.on_command_line();
    // The column pointer is parked on column 3, away from the bracket, so a CMATCH that started
    // there, on the letter a, would fail.
    session.run("clocate :3");
    session.cursor_at(1, 2);
    EXPECT_EQ(session.run("cmatch"), rc::ok) << session.messages();
    const ViewDetails& view = *session.editor.view();
    EXPECT_EQ(view.focus_line, 2);
    EXPECT_EQ(view.cursor_column + view.verify_offset, 2);
    EXPECT_EQ(view.current_column, 3) << "the column pointer stays";
    // Column 3 of the first line holds an a. Without a bracket under the cursor the command is
    // refused.
    session.cursor_at(1, 3);
    EXPECT_EQ(session.run("cmatch"), rc::invalid_operand);
}

// The zone bounds what each command may touch. With zone 3 * on a line of two blanks and ab, SHIFT
// LEFT 4 removes the two letters and keeps the blanks in front of the zone. SHIFT RIGHT 4 makes 12
// columns of 8, so WIDTH 10 cuts off gh.
TEST(RewritingCommands, CaseShiftAndTabsWorkWithinTheZone) {
    // The string with the two bytes above ASCII is split on purpose: a hexadecimal escape takes
    // every hex digit that follows, so an a written directly after \xa9 would become part of the
    // escape.
    run_batch_cases({
        {"UPPERCASE within the zone", "abcdefghijkl\nabcdefghijkl\nabc\n", ":1\nzone 5 10\nupper 3\n",
         "abcdEFGHIJkl\nabcdEFGHIJkl\nabc\n"},
        {"case folding leaves other bytes alone",
         "\xc3\xa9"
         "a\n",
         ":1\nupper\n",
         "\xc3\xa9"
         "A\n"},
        {"SHIFT RIGHT inserts blanks at the zone start", "abc\n", ":1\nshift right 2\n", "  abc\n"},
        {"SHIFT LEFT removes what there is", "  ab\n", ":1\nzone 3 *\nshift left 4\n", "  \n"},
        {"SHIFT RIGHT cuts at WIDTH", "abcdefgh\n", ":1\nshift right 4\n", "    abcdef\n", "Truncated", {"-w", "10"}},
        {"SHIFT needs a direction", "a\n", ":1\nshift up\n", "a\n", "Error 0001: Invalid operand: up"},
        {"EXPAND to the tab stops", "a\tb\n", ":1\nexpand\n", "a       b\n"},
        {"COMPRESS one tab per stop, so EXPAND gives the line back", "a               b\n",
         ":1\ncompress\nssave copy\nexpand\n", "a               b\n"},
        {"EXPAND on a line without tabs changes nothing", "ab\n", ":1\nexpand\nquit\n", "ab\n"},
    });
    // The round trip in the table would also pass if COMPRESS and EXPAND both did nothing, so the
    // compressed form is checked here by itself. With tab stops on columns 9 and 17, the 15 blanks
    // between a and b become two tabs.
    ScratchDir dir;
    dir.write("f", "a               b\n");
    dir.write("prof", testing::profile(":1\ncompress\nfile\n"));
    run("pux", {.args = {"-b", "-p", "prof", "f"}, .directory = dir.path()});
    EXPECT_EQ(dir.read("f"), "a\t\tb\n");
}

TEST(SearchSettings, ItemsChangeWhatTargetsAndCommandsDo) {
    const std::string five = "one\ntwo\nthree\nfour\nfive\n";
    run_batch_cases({
        {"UNTAA makes a bare number a line number", five, ":1\nset untaa on\n4\nc/f/F/\n",
         "one\ntwo\nthree\nFour\nfive\n"},
        {"STAY OFF leaves the current line on the last line changed", five, ":1\nset stay off\nc/o/0/ 3\nc/e/E/\n",
         "0ne\ntw0\nthrEe\nfour\nfive\n"},
        {"the regular expression syntax decides what + means", "a+b\naab\n",
         ":0\nset regexp posix_basic\nlocate r /a+b/\nc/a/Y/\n:0\nset regexp posix_extended\nl r /a+b/\nc/a/X/\n",
         "Y+b\nXab\n"},
        {"an unknown syntax is refused", "a\n", "set regexp perl\n", "a\n", "Error 0001: Invalid operand: perl"},
        {"CASE RESPECT for targets", "abc\nABC\n", ":0\nset case m r\n/ABC/\nc/A/x/\n", "abc\nxBC\n"},
        {"TABS choose where EXPAND puts text", "\ta\tb\n", ":1\nset tabs 3 6\nexpand\n", "  a  b\n"},
        {"TABS must ascend", "\ta\n", ":1\nset tabs 6 3\nexpand\n", "        a\n", "Error 0005"},
        {"ARBCHAR with its own characters", "abc\n", ":1\nset arbchar on * %\nc/a*c/X/\n", "X\n"},
        {"DISPLAY hides lines from later commands", "a1\na2\n",
         ":1\nset select 1 1\nset display 1 1\ntop\nc/a/b/ * *\n", "b1\na2\n"},
        {"SCOPE takes ALL or DISPLAY only", "a\n", "set scope some\n", "a\n", "Error 0001: Invalid operand: some"},
        {"LINEND splits command lines", "a\nb\n", "set linend on +\n:2+c/b/B/\n", "a\nB\n"},
        {"a longer LINEND character is refused whole: the switch stays off", "a\nb\n", "set linend on ++\n:2#c/b/B/\n",
         "a\nb\n", "Error 0001: Invalid operand: ++"},
        {"SET POINT names a line that a target then finds", "a\nb\nc\n", ":2\nset point .here\n:3\n.here\nc/b/B/\n",
         "a\nB\nc\n"},
        {"SET POINT OFF takes the name away", "a\nb\n", ":2\nset point .x\nset point .x off\n:1\n.x\n", "a\nb\n",
         "Error 0017: Target not found .x"},
        {"a line name begins with a dot and a letter or digit", "a\n", "set point x\n", "a\n",
         "Error 0018: Invalid line name x"},
        {"ZONE's last column below the first is refused", "a\n", "zone 5 3\n", "a\n", "Error 0006"},
    });
}

// An editor with one file and a screen-less command line, for commands that batch mode refuses.
struct Session {
    Editor editor;
    // The steps build on each other: the message stream is set before anything can report, the
    // file joins the ring before the view is used, and the line buffer is loaded last because it
    // takes the text of the focus line. A current line of 0 is the top-of-file line.
    explicit Session(std::initializer_list<const char*> lines, LineNumber current) {
        editor.messages.error_stream = std::tmpfile();
        auto file = std::make_unique<FileDescriptor>();
        for (const char* text : lines) file->lines.append(text);
        // The ring takes ownership here, so the local pointer is empty afterwards and the file is
        // reached through the editor.
        editor.ring.add_file(std::move(file), editor.view_defaults);
        editor.view()->current_line = editor.view()->focus_line = current;
        load_line_buffer(editor);
    }
    // The session opened the temporary stream and closes it itself, which also removes the
    // temporary file.
    ~Session() { std::fclose(editor.messages.error_stream); }
    // Collects the stored lines, each with a newline. An edit that is still in the line buffer
    // does not show here until commit_line_buffer has stored it.
    std::string text() {
        std::string all;
        const LineList& lines = editor.file()->lines;
        // The top and bottom nodes are markers and not lines of the file, so the walk starts after
        // one and stops at the other. A file without lines gives an empty string.
        for (LineNode* line = lines.top()->next; line != lines.bottom(); line = line->next) all += line->text + "\n";
        return all;
    }
};

TEST(DeleteCommand, RemovesTheTargetsLinesInScope) {
    struct Case {
        const char* name;
        LineNumber current;
        const char* commands;
        const char* after;
        int result;
        LineNumber current_after;
    } cases[] = {
        {"the current line alone", 2, "delete", "1\n3\n4\n5\n", rc::ok, 2},
        {"two lines up keeps the current line's number", 4, "delete -2", "1\n2\n5\n", rc::at_edge, 4},
        {"to the end", 3, "delete *", "1\n2\n", rc::at_edge, 3},
        {"the last line leaves the bottom line current", 5, "delete", "1\n2\n3\n4\n", rc::at_edge, 5},
        {"to a string", 1, "delete /4/", "4\n5\n", rc::ok, 1},
        {"every line", 1, "delete all", "", rc::at_edge, 0},
        {"hidden lines are left", 2, "set select 1 2#set display 0 0#:1#delete 2", "2\n3\n5\n", rc::ok, 3},
        {"a target that is not found deletes nothing", 1, "delete /x/", "1\n2\n3\n4\n5\n", rc::target_not_found, 1},
    };
    for (const Case& c : cases) {
        Session session({"1", "2", "3", "4", "5"}, c.current);
        // One row joins four commands with #. Without this switch its text would be read as a
        // single command.
        session.editor.view()->settings.linend_on = true;
        int result = execute_command_line(session.editor, c.commands);
        EXPECT_EQ(session.text(), c.after) << c.name;
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(session.editor.view()->current_line, c.current_after) << c.name;
    }
}

TEST(TargetCommands, LocateWithoutOperandsRepeatsTheLastTarget) {
    Session session({"one", "two", "three"}, 0);
    EXPECT_EQ(execute_command_line(session.editor, "locate /o/"), rc::ok);
    EXPECT_EQ(execute_command_line(session.editor, "locate"), rc::ok);
    EXPECT_EQ(session.editor.view()->current_line, 2);
    EXPECT_EQ(execute_command_line(session.editor, "/three/"), rc::ok);
    EXPECT_EQ(execute_command_line(session.editor, "l"), rc::target_not_found);
    EXPECT_EQ(session.editor.last_operations.get(LastOp::locate), "/three/");
}

TEST(TargetCommands, AFoundTargetIsRememberedForHighlighting) {
    Session session({"one", "two", "a three"}, 0);
    EXPECT_EQ(execute_command_line(session.editor, "/thr/"), rc::ok);
    // The reference is taken once and read again after later commands, so the last check sees the
    // view's new state.
    const ViewDetails& view = *session.editor.view();
    EXPECT_TRUE(view.target_highlighted);
    EXPECT_EQ(view.highlight_target.line, 3);
    // The column counts from 0: in a three, the t is at position 2.
    EXPECT_EQ(view.highlight_target.column, 2);
    EXPECT_EQ(view.highlight_target.length, 3);
    // Turning the setting off does not itself have to clear the mark; the check comes after the
    // next target command has run.
    session.editor.view()->settings.thighlight = false;
    EXPECT_EQ(execute_command_line(session.editor, ":1"), rc::ok);
    EXPECT_FALSE(view.target_highlighted);
}

// A command typed or run as a SOS subcommand ends the highlight as a key bound to it does.
TEST(TargetCommands, CommandsThatChangeTextEndTheHighlight) {
    struct Case {
        const char* command;
        LineNumber focus;  // the focus line when the command runs
        bool still_highlighted;
    } cases[] = {
        {"top", 3, true},        {"add", 3, false},      {"sos addline", 3, false},
        {"cinsert x", 3, false}, {"cinsert x", 1, true},  // only a change on the highlighted line ends it
    };
    for (const Case& c : cases) {
        Session session({"one", "two", "a three"}, 0);
        session.editor.view()->current_area = Area::command;
        ASSERT_EQ(execute_command_line(session.editor, "/thr/"), rc::ok);
        // Without a highlight to begin with, the rows that expect it to be gone would pass for no
        // reason.
        ASSERT_TRUE(session.editor.view()->target_highlighted);
        // The focus is set after the search so that the row's own line is in force, whatever the
        // target command did to it.
        set_focus_line(session.editor, c.focus);
        execute_command_line(session.editor, c.command);
        EXPECT_EQ(session.editor.view()->target_highlighted, c.still_highlighted) << c.command << " on " << c.focus;
    }
}

TEST(DeleteCommand, KeepsTheMarkedBlockOnItsLines) {
    Session session({"1", "2", "3", "4", "5"}, 1);
    ViewDetails& view = *session.editor.view();
    view.block_type = BlockType::line;
    view.block_start_line = 3;
    view.block_end_line = 4;
    EXPECT_EQ(execute_command_line(session.editor, "delete"), rc::ok);
    EXPECT_EQ(view.block_start_line, 2);
    EXPECT_EQ(view.block_end_line, 3);
    EXPECT_EQ(execute_command_line(session.editor, ":2"), rc::ok);
    EXPECT_EQ(execute_command_line(session.editor, "delete 2"), rc::ok);
    // This DELETE removes both lines of the block, and a block without lines is dropped rather
    // than left pointing at the lines that moved up.
    EXPECT_EQ(view.block_type, BlockType::none);
    EXPECT_EQ(session.text(), "2\n5\n");
    // Index 0 is the text deleted last, so the lines of one DELETE are saved from top to bottom.
    EXPECT_EQ(session.editor.recovery.recent(0), "4");
}

TEST(RecoverCommand, PutsBackTheNewestLinesAndKeepsThemForAgain) {
    Session session({"1", "2", "3", "4", "5"}, 2);
    // With nothing saved, RECOVER succeeds and leaves the file as it is.
    EXPECT_EQ(execute_command_line(session.editor, "recover"), rc::ok) << "nothing saved yet";
    EXPECT_EQ(session.text(), "1\n2\n3\n4\n5\n");
    EXPECT_EQ(execute_command_line(session.editor, "delete 3"), rc::ok);
    EXPECT_EQ(session.text(), "1\n5\n");
    EXPECT_EQ(execute_command_line(session.editor, ":1"), rc::ok);
    // The two newest texts come back after the current line, the newest first in the ring.
    EXPECT_EQ(execute_command_line(session.editor, "recover 2"), rc::ok);
    EXPECT_EQ(session.text(), "1\n3\n4\n5\n");
    // The ring goes on from where it stopped, wrapping to the newest, and gives at most the three kept.
    EXPECT_EQ(execute_command_line(session.editor, "recover *"), rc::ok);
    EXPECT_EQ(session.text(), "1\n3\n4\n2\n3\n4\n5\n");
    EXPECT_EQ(session.editor.file()->alt_save, 3);
    for (const char* bad : {"x", "-1", "1 2"})
        EXPECT_EQ(execute_command_line(session.editor, std::string("recover ") + bad), rc::invalid_operand) << bad;
    EXPECT_EQ(execute_command_line(session.editor, "nop"), rc::ok);
    EXPECT_EQ(execute_command_line(session.editor, "nop x"), rc::invalid_operand);
}

TEST(RecoverCommand, PutsTheLinesBackAsOneRunInTheOrderTheyWereDeleted) {
    struct Case {
        const char* name;
        std::vector<const char*> moves;
        bool in_file_area;
        const char* expected;
        LineNumber first_of_run = 0;  // where the cursor goes in the file area
    };
    const Case cases[] = {
        {"the current line at the top of file", {"top"}, false, "r2\nr3\nr4\nr1\nr5\nr6\n"},
        {"the current line on the last line", {"bottom"}, false, "r1\nr5\nr6\nr2\nr3\nr4\n"},
        {"the current line on the bottom-of-file line", {"bottom", "next"}, false, "r1\nr5\nr6\nr2\nr3\nr4\n"},
        {"the cursor on a line of the file area", {":1"}, true, "r1\nr2\nr3\nr4\nr5\nr6\n", 2},
        {"the cursor on the bottom-of-file row", {"bottom", "next"}, true, "r1\nr5\nr6\nr2\nr3\nr4\n", 4},
    };
    for (const Case& c : cases) {
        Session session({"r1", "r2", "r3", "r4", "r5", "r6"}, 2);
        session.editor.view()->current_area = Area::command;
        ASSERT_EQ(execute_command_line(session.editor, "delete 3"), rc::ok) << c.name;
        // The results are not checked, because a move to the wrong place would show up in the
        // expected text.
        for (const char* move : c.moves) execute_command_line(session.editor, move);
        if (c.in_file_area) {
            // The focus line is moved before the file area becomes current, so that the cursor
            // stands on the line which the moves chose and RECOVER works from there.
            set_focus_line(session.editor, session.editor.view()->current_line);
            session.editor.view()->current_area = Area::file;
        }
        EXPECT_EQ(execute_command_line(session.editor, "recover 3"), rc::ok) << c.name;
        if (c.in_file_area) {
            EXPECT_EQ(session.editor.view()->focus_line, c.first_of_run) << c.name;
            // The line being edited is the one under the cursor, so storing it changes nothing.
            EXPECT_EQ(session.editor.buffer.text, "r2") << c.name;
            // Storing the buffer before the text is compared would expose one that still held the
            // line the cursor was on earlier.
            commit_line_buffer(session.editor);
        }
        EXPECT_EQ(session.text(), c.expected) << c.name;
    }
}

// Answers SCHANGE's question from a script of keys, and records what it was shown.
class ScriptedAnswers : public ChangeQuestion {
public:
    explicit ScriptedAnswers(std::vector<ChangeAnswer> answers) : answers_(std::move(answers)) {}
    // Each question is recorded before it is answered. A script that runs out answers quit, so a
    // change that asks more often than expected still ends.
    ChangeAnswer ask(LineNumber line, std::int64_t column, std::int64_t length, bool changed) override {
        asked.push_back({line, column, length, changed});
        return next_ < answers_.size() ? answers_[next_++] : ChangeAnswer::quit;
    }
    struct Asked {
        LineNumber line;
        std::int64_t column;
        std::int64_t length;
        bool changed;
        // The defaulted comparison lets a whole list of questions be checked in one expectation,
        // order included.
        bool operator==(const Asked&) const = default;
    };
    std::vector<Asked> asked;

private:
    std::vector<ChangeAnswer> answers_;
    // Index of the next answer; it stops at the end of the script.
    size_t next_ = 0;
};

// A toggle does not move on: the same occurrence is asked about again with its state reversed,
// until next or quit. That is why two toggles need a further next before the second line is
// reached.
TEST(SelectiveChange, KeepsOnlyTheChangesTheUserLeaves) {
    using enum ChangeAnswer;
    struct Case {
        const char* name;
        std::vector<ChangeAnswer> answers;
        const char* after;
    } cases[] = {
        {"C then C undoes the change", {toggle, toggle, next, next, next}, "xax\nxax\n"},
        {"N after C keeps it", {toggle, next, next, next}, "xbbx\nxax\n"},
        {"Q after C keeps it and stops", {toggle, quit}, "xbbx\nxax\n"},
        {"every occurrence", {toggle, next, toggle, next}, "xbbx\nxbbx\n"},
    };
    for (const Case& c : cases) {
        Session session({"xax", "xax"}, 1);
        ScriptedAnswers answers(c.answers);
        change_text(session.editor, "/a/bb/ * *", LastOp::schange, &answers);
        EXPECT_EQ(session.text(), c.after) << c.name;
    }
    Session session({"xax"}, 1);
    ScriptedAnswers answers({toggle, toggle, next});
    // A change that was made and undone counts as no change, in the result code as in the text.
    EXPECT_EQ(change_text(session.editor, "/a/bb/", LastOp::schange, &answers), rc::unchanged);
    using Asked = ScriptedAnswers::Asked;
    // The columns count from 0. While the change is in place the question covers the 2 characters
    // of bb; undone, it covers the single a again.
    EXPECT_EQ(answers.asked, (std::vector<Asked>{{1, 1, 1, false}, {1, 1, 2, true}, {1, 1, 1, false}}));
}

TEST(SelectiveChange, ALineIsCutAtWidthEvenWhenTheUserQuits) {
    using enum ChangeAnswer;
    Session session({"01234567890123456789"}, 1);
    // The line fills WIDTH exactly, so the one extra character of XX has to push the final 9 off.
    session.editor.settings.width = 20;
    ScriptedAnswers answers({toggle, quit});
    EXPECT_EQ(change_text(session.editor, "/0/XX/", LastOp::schange, &answers), rc::ok);
    EXPECT_EQ(session.text(), "XX123456789012345678\n");
}

TEST(SelectiveChange, BlanksPastTheLineEndAreNeverLeftBehind) {
    using enum ChangeAnswer;
    using Asked = ScriptedAnswers::Asked;
    {
        // Nothing to remove past the end: nothing is asked and nothing changes.
        Session session({"abc"}, 1);
        // The zone starts on column 6, beyond the 3 characters of the line, so the blanks it could
        // match are not in the text.
        ASSERT_EQ(execute_command_line(session.editor, "set zone 6 20"), rc::ok);
        // Had a question been asked, the toggle would have accepted the change, so a wrongly
        // offered blank would show in the checks below.
        ScriptedAnswers answers({toggle, quit});
        EXPECT_EQ(change_text(session.editor, "/ //", LastOp::schange, &answers), rc::unchanged);
        EXPECT_TRUE(answers.asked.empty());
        EXPECT_EQ(session.text(), "abc\n");
    }
    {
        // A declined occurrence past the end takes back the blanks that reached it.
        Session session({"a bc"}, 1);
        ScriptedAnswers answers({toggle, next, next, quit});
        EXPECT_EQ(change_text(session.editor, "/ /X/ 1 2", LastOp::schange, &answers), rc::ok);
        // The line has 4 characters, so positions 4 and 5 lie past its end. The question at 5
        // comes although the count is 2, since the declined occurrence at 4 does not use up the
        // count.
        EXPECT_EQ(answers.asked,
                  (std::vector<Asked>{{1, 1, 1, false}, {1, 1, 1, true}, {1, 4, 1, false}, {1, 5, 1, false}}));
        // One X stands, and the blanks added to reach positions 4 and 5 are gone even though the
        // user left with quit.
        EXPECT_EQ(session.text(), "aXbc\n");
    }
}

}  // namespace
}  // namespace pux
