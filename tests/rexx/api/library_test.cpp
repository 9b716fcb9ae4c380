// The library as programs meet it: streams that keep their files whole, positions that answer as
// they are, and built-ins that answer, or refuse, every kind of argument.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "rexx/api/rexxsaa.h"
#include "tests/harness/run.h"

namespace {

// The one channel between the interpreter and the tests. The exit is registered as a plain
// function with no user data, so what it collects has to live at file scope. Every run clears it
// first, which means one program's text must be read before the next program starts, and two
// programs cannot be captured at the same time.
std::string said;

// Called by the interpreter for a system exit, with the block's layout decided by the two codes.
// Returning 0 means the output was dealt with here, so nothing reaches the real standard output.
// Returning 1 declines the event and leaves the interpreter to do its usual work, which is what
// happens to trace output and to interactive reads.
std::int32_t capture_say(std::int32_t code, std::int32_t subfunction, void* block) {
    if (code != RXSIO || subfunction != RXSIOSAY) return 1;
    // The cast holds only because the test above let nothing but SAY through; the other
    // subfunctions pass blocks of other types.
    auto* say = static_cast<RXSIOSAY_PARM*>(block);
    // The length comes from the RXSTRING and not from a terminator, so text with zero bytes in it
    // is kept whole. The newline is added here, one for each SAY. An expression that gives the
    // empty string therefore yields "\n", while a program that never reached its SAY yields "",
    // and the comparisons below can tell the two apart.
    said += std::string(say->line.strptr, say->line.strlength) + "\n";
    return 0;
}

// Makes an RXSTRING that borrows the string's characters and copies nothing. The string must stay
// alive and unchanged for as long as the result is used, so a temporary passed here would leave a
// dangling pointer once the full expression ends. The const_cast is there only because the field
// is a plain char pointer.
RXSTRING text(const std::string& s) {
    return {static_cast<std::uint32_t>(s.size()), const_cast<char*>(s.c_str())};
}

// The fixture gives each test a fresh scratch directory, but the interpreter runs inside the test
// process. The registered exit, the current directory, the environment and the standard
// descriptors are shared by all tests in this program, so a test that changes one of them for its
// own ends has to put it back.
class Library : public ::testing::Test {
protected:
    // Done once before the suite's first test. The name is the link to the exit list in run():
    // were the two to differ, SAY would not come to capture_say and the tests would see no text.
    static void SetUpTestSuite() { RexxRegisterExitExe("LIBRARY_SAY", capture_say, nullptr); }
    void SetUp() override { said.clear(); }

    // Runs the program with the scratch directory's path as its argument and returns what it said.
    std::string run(const std::string& source) {
        // A test may run many programs in a loop, so clearing in SetUp alone would let the output
        // of one case pile up in front of the next.
        said.clear();
        // Kept in a named local because the argument only points at its characters, which must
        // last until RexxStart returns.
        std::string folder = dir.path();
        RXSTRING argument = text(folder);
        // The first element is the source text. The second starts empty, and the interpreter may
        // fill it with its prepared image of the program.
        RXSTRING instore[2] = {text(source), {}};
        // The list names the handler for each exit code and ends at RXENDLST, the mark by which
        // the interpreter knows where to stop.
        RXSYSEXIT exits[] = {{"LIBRARY_SAY", RXSIO}, {nullptr, RXENDLST}};
        std::int16_t rc = 0;
        // The table of built-ins relies on this call: one argument is passed, so arg() answers 1,
        // and the environment named here is what address() answers. The return code and rc are not
        // looked at, and no result is asked for. An error the program does not trap therefore
        // shows itself only through the lines that were never said.
        RexxStart(1, &argument, "library", instore, "SYSTEM", RXCOMMAND, exits, &rc, nullptr);
        // An image handed back belongs to the caller and came from the interpreter's allocator, so
        // it has to go back through RexxFreeMemory and not through free or delete. The pointer
        // stays null when no image was made.
        if (instore[1].strptr) RexxFreeMemory(instore[1].strptr);
        // Returned as a copy, so the caller's text survives the clearing at the start of the next
        // run.
        return said;
    }
    // The program with f naming the file in the scratch directory, its errors shown, not fatal.
    std::string run_on(const std::string& file, const std::string& statements) {
        // For "file" the program's first clause becomes f = arg(1)'/file', the scratch path joined
        // to the name without a blank. The name sits inside a quoted Rexx literal, so it must not
        // hold a single quote. The exit keeps a normal end from falling into the label. SIGNAL
        // does not come back, so after a trapped error the rest of the statements are skipped and
        // the error's line is the last one said.
        return run("f = arg(1)'/" + file + "'; signal on syntax; " + statements +
                   "; exit\nsyntax: say condition('E') condition('D')");
    }

    // The same directory is seen from both sides: tests write and read files through this object,
    // and programs reach them through arg(1).
    harness::ScratchDir dir;
};

// What each case leaves in the file matters as much as what the program says.
// What a call sets and keeps: SIGL of each call, its arguments, and the variables of a procedure,
// reached by name and emptied at its end.
TEST_F(Library, RoutineCallsKeepSiglAndTheirVariablesByName) {
    struct Case {
        const char* name;
        // Line breaks matter here, since SIGL answers with line numbers: joining or splitting
        // lines of a source changes what it should say.
        const char* source;
        const char* said;
    };
    const Case cases[] = {
        {"SIGL is the caller's, not a procedure's",
         "say f(3) sigl\nsay f(4) f(1)\nsay sigl\nsay h(2) sigl\nexit\n"
         "f: procedure; parse arg n; if n < 1 then return symbol('SIGL'); return f(n - 1)\n"
         "h: parse arg n; if n < 1 then return sigl; return h(n - 1) sigl",
         "LIT 1\nLIT LIT\n2\n7 7 7 7\n"},
        {"a procedure's variables by name: DROP, SYMBOL, VALUE and INTERPRET",
         "call g; say 'back' k sigl\nexit\n"
         "g: procedure expose k; k = 1; n = 0; drop n; say symbol('N') symbol('K') symbol('SIGL')\n"
         "  call value 'n', 5; say n value('n', 6) n; interpret 'm = n * 2'; say m; k = m; return",
         "LIT VAR LIT\n5 5 6\n12\nback 12 1\n"},
        {"a function reads up to three arguments and more alike, omitted ones too",
         "say f() f(1) f(1, , 3) f(1, 2, 3, 4) f(, , , 4) f(f(1, 2, 3), , f(, 5))\nexit\n"
         "f: return '['arg() || arg(2, 'e') || arg(4, 'o') arg(1) || arg(3) || arg(4)']'",
         "[001 ] [101 1] [301 13] [410 134] [400 4] [301 [311 13][211 ]]\n"},
        {"a routine's values go with its end, whoever else holds their text",
         "do k = 1 to 3; say f(k); end\nexit\n"
         "f: procedure; parse arg n; s = symbol('A') symbol('B') symbol('C'); c = n; a = 'x' || n; b = a\n"
         "if n = 2 then return a; return s",
         "LIT LIT LIT\nx2\nLIT LIT LIT\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(run(c.source), c.said) << c.name << "\n" << c.source;
}

// A routine runs with its caller's NUMERIC, OPTIONS, TRACE and clock until it changes one; whatever
// it changed, at any depth and however it ends, its caller's come back whole when it returns.
TEST_F(Library, ARoutineRunsWithItsCallersSettingsAndGivesThemBack) {
    struct Case {
        const char* name;
        const char* source;
        const char* said;
    };
    // With 7 digits and fuzz 2, routine b compares at 5 digits, so 1234567 = 1234568 gives 1. Back
    // in a, the fuzz is 0 again and the same comparison gives 0. In the trapped-error case the
    // label is reached while r is still active, so digits() is 3 there; its RETURN ends r, and 12
    // digits are back. In the clock case the loop of 20000 spends time, so that a clock leaking
    // out of r would make the caller's first time('E') something other than .000000.
    const Case cases[] = {
        {"NUMERIC through two levels, each with its integer bounds",
         "numeric digits 5; call a; say digits() fuzz() form() 123456 + 1 (12345 = 12346)\nexit\n"
         "a: say 'a' digits() 123456 + 1; numeric digits 7; call b\n"
         "  say 'a' digits() fuzz() form() 123456 + 1 (1234567 = 1234568); return\n"
         "b: say 'b' digits() 123456 + 1; numeric fuzz 2; numeric form engineering\n"
         "  say 'b' digits() fuzz() form() (1234567 = 1234568) 1e7 * 10; return",
         "a 5 1.2346E+5\nb 7 123457\nb 7 2 ENGINEERING 1 100E+6\na 7 0 SCIENTIFIC 123457 0\n"
         "5 0 SCIENTIFIC 1.2346E+5 0\n"},
        {"a function called while NUMERIC DIGITS is evaluated changes only its own",
         "numeric digits f(); say digits()\nexit\nf: numeric digits 3; return 15", "15\n"},
        {"OPTIONS, set in a routine and in text it interprets",
         "t = '09'x; call r; say (t'a ' = 'a'); call s; say (t'a ' = 'a')\nexit\n"
         "r: options strict_white_space_comparisons; say (t'a ' = 'a'); return\n"
         "s: interpret 'options strict_white_space_comparisons'; say (t'a ' = 'a'); return",
         "0\n1\n0\n1\n"},
        {"a routine that only reads sees its caller's changes",
         "numeric digits 4; options strict_white_space_comparisons; call r; exit\n"
         "r: t = '09'x; say digits() (t'a ' = 'a') 1 / 3; return",
         "4 0 0.3333\n"},
        {"a routine whose error its caller's trap took inside it",
         "signal on syntax; numeric digits 12; call r; say digits() form() 1234567 * 10; exit\n"
         "r: numeric digits 3; numeric form engineering; x = 'a' + 1\n"
         "syntax: say 'trapped' digits() form() 1234567 * 10; return",
         "trapped 3 ENGINEERING 12.3E+6\n12 SCIENTIFIC 12345670\n"},
        {"a CALL ON handler's NUMERIC is its own",
         "call on error; numeric digits 6; 'exit 3'; say digits() 1 / 3\nexit\n"
         "error: numeric digits 3; say 'handler' digits() 1 / 3; return",
         "handler 3 0.333\n6 0.333333\n"},
        {"ADDRESS and SIGNAL ON stay the caller's",
         "address one; signal on syntax; call r; say address(); x = 1 + 'a'\nexit\n"
         "r: address two; signal off syntax; say address(); return\n"
         "syntax: say 'trapped'",
         "TWO\nONE\ntrapped\n"},
        {"the elapsed-time clock a routine starts is its own",
         "call r; do 20000; end; say time('E') (time('E') = 0)\nexit\n"
         "r: call time 'E'; return",
         ".000000 1\n"},
    };
    // Both the case's name and its source go into the failure message, since several sources span
    // many lines and the name alone would not show which line numbers SIGL refers to.
    for (const Case& c : cases) EXPECT_EQ(run(c.source), c.said) << c.name << "\n" << c.source;
}

TEST_F(Library, StreamsNeverLoseWhatTheFileHeld) {
    struct Case {
        const char* name;
        // The file's bytes before the program runs. Existing lines end in a bare newline while
        // written ones end in \r\n, so the expected contents show which bytes are old and which
        // are new.
        const char* before;
        const char* statements;
        // What the program says, with FILE wherever the message quotes the stream's full path,
        // which is known only at run time.
        const char* says;
        // The whole content afterwards, compared byte for byte, so a lost tail, a stray cut or a
        // write in the wrong place all show.
        const char* after;
    };
    // The second case shows the bytes at work: NEW\r\n is five bytes long and covers exactly
    // "keep1", so the old newline stays and makes an empty line before keep2. Two ways to append
    // are told apart. After the APPEND command a position is refused with 40.42. After OPEN WRITE
    // APPEND a position is accepted but the write still goes to the end: X sent to position 1 of
    // the five-byte "abcd\n" becomes byte 6, and the next write position is 7. Reading keeps its
    // own place, so charin goes on with "cd" after X was added.
    const Case cases[] = {
        {"a positioned line cuts the file off after it", "keep1\nkeep2\nkeep3\n",
         "call lineout f, 'NEW', 1; call lineout f", "", "NEW\r\n"},
        {"without LINEOUTTRUNC a positioned line overwrites only its own bytes", "keep1\nkeep2\nkeep3\n",
         "options nolineouttrunc; call lineout f, 'NEW', 1; call lineout f", "", "NEW\r\n\nkeep2\nkeep3\n"},
        {"an appending stream is transient and refuses a position", "abcd",
         "call stream f, 'C', 'APPEND'; say stream(f, 'C', 'QUERY STREAMTYPE'); say charout(f, 'X', 1)",
         "TRANSIENT\n40.42 Error 40.42: CHAROUT argument 1; cannot position on this stream; found \"FILE\"\n", "abcd"},
        {"an appending stream adds at the end, also after a line", "abcd",
         "call stream f, 'C', 'APPEND'; call charout f, 'X'; call lineout f, 'line'; call lineout f, 'more'", "",
         "abcdXline\r\nmore\r\n"},
        {"reading an appending stream leaves it transient and adding at the end", "abcd\n",
         "call stream f, 'C', 'APPEND'; say linein(f) stream(f, 'C', 'QUERY STREAMTYPE'); say lineout(f, 'Z', 1)",
         "abcd TRANSIENT\n40.42 Error 40.42: LINEOUT argument 1; cannot position on this stream; found \"FILE\"\n",
         "abcd\n"},
        {"an appending stream read by characters still writes at the end", "abcd\n",
         "call stream f, 'C', 'APPEND'; say charin(f, , 2); call charout f, 'X'; say charin(f, , 3); "
         "call lineout f, 'Y'; say stream(f, 'C', 'SEEK 1 READ')",
         "ab\ncd\n\n40.42 Error 40.42: STREAM argument 1; cannot position on this stream; found \"FILE\"\n",
         "abcd\nXY\r\n"},
        {"opened to append, every write lands at the end", "abcd\n",
         "call stream f, 'C', 'OPEN WRITE APPEND'; say charout(f, 'X', 1) stream(f, 'C', 'QUERY SEEK WRITE'); "
         "call charout f, 'Y'",
         "0 7\n", "abcd\nXY"},
        {"a line position on a write-append stream neither cuts nor overwrites", "abc\ndef\nghi\n",
         "call stream f, 'C', 'OPEN WRITE APPEND'; say lineout(f, , 3) stream(f, 'C', 'QUERY SEEK WRITE') "
         "stream(f, 'C', 'QUERY SEEK WRITE LINE'); call lineout f, 'W'",
         "0 9 3\n", "abc\ndef\nghi\nW\r\n"},
        {"a positioned line on a write-append stream goes to the end", "abc\ndef\nghi\n",
         "call stream f, 'C', 'OPEN WRITE APPEND'; call lineout f, 'W', 1", "", "abc\ndef\nghi\nW\r\n"},
        {"a positioned line on a both-append stream goes to the end", "abc\ndef\nghi\n",
         "call stream f, 'C', 'OPEN BOTH APPEND'; call lineout f, 'W', 2; say linein(f, 1)", "abc\n",
         "abc\ndef\nghi\nW\r\n"},
        {"a character position on an append stream does not cut the next line", "abc\ndef\nghi\n",
         "call stream f, 'C', 'OPEN WRITE APPEND'; say stream(f, 'C', 'SEEK 3 WRITE CHAR'); call lineout f, 'W'", "3\n",
         "abc\ndef\nghi\nW\r\n"},
        {"an append stream counts lines from either end", "abc\ndef\nghi\n",
         "call stream f, 'C', 'OPEN WRITE APPEND'; say stream(f, 'C', 'SEEK =2 WRITE LINE') "
         "stream(f, 'C', 'SEEK <1 WRITE LINE'); call lineout f, 'W'",
         "2 3\n", "abc\ndef\nghi\nW\r\n"},
        {"an append stream read and then positioned still writes at the end", "abc\ndef\n",
         "call stream f, 'C', 'OPEN WRITE APPEND'; say linein(f); call lineout f, 'W', 1; call lineout f, 'V'", "abc\n",
         "abc\ndef\nW\r\nV\r\n"},
        {"an append stream that gave up its descriptor still writes at the end", "abc\n",
         "call stream f, 'C', 'OPEN WRITE APPEND'; call lineout f, 'A'; call charout f; call lineout f, 'W'", "",
         "abc\nA\r\nW\r\n"},
        {"characters cannot be written beyond the end", "abcd", "say charout(f, 'XY', 10) stream(f) stream(f, 'D')",
         "2 ERROR Repositioning after EOF\n", "abcd"},
        {"characters may be written just after the end", "abcd", "say charout(f, 'X', 5) stream(f)", "0 READY\n",
         "abcdX"},
        {"characters cannot be read from the end on", "abcd", "say '[' || charin(f, 5) || ']' stream(f, 'D')",
         "[] Repositioning at or after EOF\n", "abcd"},
    };
    for (const Case& c : cases) {
        // Written anew for every case, because most cases change the file and each one states its
        // starting content in full.
        dir.write("file", c.before);
        std::string says = run_on("file", c.statements);
        // A copy, since the path has to be put in before comparing.
        std::string expected = c.says;
        // Each pass replaces one FILE and searches again from the start. The loop ends because the
        // path put in does not itself contain FILE in capitals; the file's own name is lower case
        // for that reason too. Cases without the mark leave the text as it is.
        for (std::size_t at; (at = expected.find("FILE")) != std::string::npos;) expected.replace(at, 4, dir / "file");
        EXPECT_EQ(says, expected) << c.name;
        // Read only after the program has ended. Many cases never close their stream, so this also
        // requires that everything written is in the file by the time RexxStart returns.
        EXPECT_EQ(dir.read("file"), c.after) << c.name;
    }
}

// Positions count from 1, and 0 means that a side has no place yet. Reading and writing keep
// separate places, and each is asked for both in characters and in lines, so the two counts have
// to agree with each other.
TEST_F(Library, PositionsAnswerAsTheyAre) {
    const std::pair<const char*, const char*> cases[] = {
        // Lines past the end reach the line after the last one.
        {"say stream(f, 'C', 'SEEK =9 READ LINE') stream(f, 'C', 'QUERY SEEK READ LINE')", "5 5"},
        {"call linein f, 9, 0; say stream(f, 'C', 'QUERY SEEK READ LINE') stream(f, 'C', 'QUERY SEEK READ')", "5 9"},
        {"call lineout f, 'x', 9; say stream(f, 'C', 'QUERY SEEK WRITE LINE') lines(f, 'C')", "6 5"},
        {"say stream(f, 'C', 'SEEK =2 READ LINE') linein(f)", "2 2"},
        // A side the stream was not opened for has no position yet.
        {"call stream f, 'C', 'OPEN READ'; say stream(f, 'C', 'QUERY SEEK WRITE') stream(f, 'C', 'QUERY SEEK READ')",
         "0 1"},
        {"call stream f, 'C', 'APPEND'; say stream(f, 'C', 'QUERY SEEK READ') stream(f, 'C', 'QUERY SEEK WRITE LINE')",
         "0 0"},
        {"call stream f, 'C', 'OPEN READ'; call lineout f, 'x'; say stream(f, 'C', 'QUERY SEEK WRITE')", "12"},
        // Appending: the write side's line is the one the end of the file is on, also after a
        // positioned line, which goes to the end.
        {"call stream f, 'C', 'OPEN WRITE APPEND'; say stream(f, 'C', 'QUERY SEEK WRITE LINE') "
         "stream(f, 'C', 'QUERY SEEK WRITE')",
         "5 9"},
        {"call stream f, 'C', 'OPEN WRITE APPEND'; call lineout f, 'x', 2; say stream(f, 'C', 'QUERY SEEK WRITE LINE') "
         "stream(f, 'C', 'QUERY SEEK WRITE')",
         "6 12"},
        {"call stream f, 'C', 'OPEN BOTH APPEND'; call lineout f, 'x', 2; say stream(f, 'C', 'QUERY SEEK WRITE LINE') "
         "stream(f, 'C', 'QUERY SEEK WRITE')",
         "6 12"},
        // A file opened to append is transient, and CHARS tells what is left of its size.
        {"call stream f, 'C', 'APPEND'; say chars(f); call charin f, , 3; say chars(f)", "8\n5"},
        // The default streams have no place until they are used (the instance keeps them from run
        // to run, so only sides no other test uses are asked before use).
        {"say stream('stdin', 'C', 'STATUS'); say stream('<stdin>', 'C', 'QUERY SEEK WRITE') "
         "stream('STDERR', 'C', 'QUERY SEEK READ') stream('stdout', 'C', 'QUERY SEEK READ LINE')",
         "READ READ: char=0 line=0 WRITE: char=0 line=0 TRANSIENT\n0 0 0"},
        {"call charout '<stderr>', 'ab'; say (stream('<stderr>', 'C', 'QUERY SEEK WRITE') > 2) "
         "stream('<stderr>', 'C', 'QUERY SEEK READ')",
         "1 0"},
        // STATUS shows a side with no place as 0 too; a new file's write line counts from 1.
        {"call stream f, 'C', 'OPEN READ'; say stream(f, 'C', 'STATUS')",
         "READ READ: char=1 line=1 WRITE: char=0 line=0 PERSISTENT"},
        {"call stream f, 'C', 'APPEND'; say stream(f, 'C', 'STATUS')",
         "WRITE READ: char=0 line=0 WRITE: char=0 line=0 TRANSIENT"},
        {"call stream f, 'C', 'CREATE'; call lineout f, 'a'; call lineout f, 'b'; say stream(f, 'C', 'STATUS')",
         "READ/WRITE READ: char=1 line=1 WRITE: char=7 line=3 PERSISTENT"},
        // Updating finds both places on first use.
        {"call stream f, 'C', 'UPDATE'; say stream(f, 'C', 'QUERY SEEK READ') stream(f, 'C', 'QUERY SEEK WRITE') "
         "stream(f, 'C', 'QUERY SEEK READ LINE') stream(f, 'C', 'QUERY SEEK WRITE LINE') stream(f, 'C', 'STATUS')",
         "0 0 0 0 READ/WRITE READ: char=0 line=0 WRITE: char=0 line=0 PERSISTENT"},
        {"call stream f, 'C', 'UPDATE'; say linein(f) stream(f, 'C', 'QUERY SEEK READ'); call lineout f, 'x'; "
         "say stream(f, 'C', 'QUERY SEEK WRITE')",
         "1 3\n12"},

        // A file that gave up its descriptor still answers.
        {"say linein(f); call charout f; say stream(f, 'C', 'QUERY SEEK READ LINE') stream(f, 'C', 'QUERY SEEK READ')",
         "1\n2 3"},
    };
    for (auto [statements, expected] : cases) {
        // Restored before each row, because rows that write would otherwise shift every position
        // in the rows after them.
        dir.write("lines", "1\n2\n3\n4\n");
        // The row leaves out the newline of its last SAY, which is added here; a row with two SAYs
        // holds the one between them itself.
        EXPECT_EQ(run_on("lines", statements), std::string(expected) + "\n") << statements;
    }

    // Past an unterminated last line is the line after it, however the place is asked for.
    const std::pair<const char*, const char*> unterminated[] = {
        {"say stream(f, 'C', 'SEEK =9 READ LINE') stream(f, 'C', 'QUERY SEEK READ LINE') lines(f)", "4 4 0"},
        {"say stream(f, 'C', 'SEEK <0 READ LINE') stream(f, 'C', 'SEEK =1 READ LINE') "
         "stream(f, 'C', 'SEEK +5 READ LINE')",
         "4 1 4"},
        {"call stream f, 'C', 'SEEK =3 READ LINE'; say linein(f) stream(f, 'C', 'QUERY SEEK READ LINE')", "ghi 4"},
    };
    for (auto [statements, expected] : unterminated) {
        dir.write("open", "abc\ndef\nghi");
        EXPECT_EQ(run_on("open", statements), std::string(expected) + "\n") << statements;
    }
}

// An open stream is its own file, wherever the current directory goes.
TEST_F(Library, AnOpenStreamExistsWhereItWasOpened) {
    // The subdirectory is what gives the relative name two meanings: the program opens it from the
    // scratch directory and then moves into "many".
    dir.write("many/f2.txt", "x\n");
    // After the second change of directory the name would stand for many/many/f2.txt, which does
    // not exist. While the stream is open it must still answer with the full path it was opened
    // under and still read its line, giving "1 x". After CLOSE the name is looked up afresh from
    // the new directory, and the answer is empty. The last call goes back to the directory the
    // program started in, since the current directory belongs to the whole process and outlives
    // the run.
    EXPECT_EQ(run("here = directory(); call directory arg(1); f = 'many/f2.txt'; call stream f, 'C', 'OPEN READ'\n"
                  "call directory 'many'; say (stream(f, 'C', 'QUERY EXISTS') == arg(1)'/many/f2.txt') linein(f)\n"
                  "call stream f, 'C', 'CLOSE'; say '[' || stream(f, 'C', 'QUERY EXISTS') || ']'; call directory here"),
              "1 x\n[]\n");
}

// A name longer than the system takes is no stream at all.
TEST_F(Library, ANameTooLongForTheSystemIsError40_27) {
    // The calls cover reading, writing, asking and opening, so that each way of reaching a stream
    // by name is held to the same answer. A single name of 300 characters is over the 255 bytes a
    // file name may have on common file systems.
    for (const char* call : {"LINEIN(n)", "LINEOUT(n, 'x')", "CHAROUT(n, 'x')", "CHARS(n)",
                             "STREAM(n, 'C', 'QUERY SIZE')", "STREAM(n, 'C', 'OPEN READ')"}) {
        // The message has the form "Error 40.27: LINEIN ...", so its third word is the name of the
        // built-in that refused. Comparing that word shows that the error is reported by the
        // function called and not by some shared helper.
        std::string says = run("n = copies('a', 300); call on notready; signal on syntax; say " + std::string(call) +
                               "; exit\nsyntax: say condition('E') word(condition('D'), 3)");
        // The expected name is cut from the call itself: strcspn counts the characters before the
        // first bracket, six for LINEIN(n), which leaves "LINEIN".
        EXPECT_EQ(says, "40.27 " + std::string(call).substr(0, std::strcspn(call, "(")) + "\n") << call;
    }
}

// Standard input that is a file has a size, and CHARS tells what is left of it.
TEST_F(Library, CharsOfAFileAsStandardInputIsItsSize) {
    dir.write("input", "hello world\n");
    // Keeps a second descriptor on the real standard input, because descriptor 0 is about to be
    // replaced for the whole process and later tests need it back.
    int saved = ::dup(STDIN_FILENO);
    int file = ::open((dir / "input").c_str(), O_RDONLY);
    // Checked before descriptor 0 is touched: a failed ASSERT leaves the test at once, and the
    // lines that restore standard input would not run.
    ASSERT_GE(file, 0);
    ::dup2(file, STDIN_FILENO);
    ::close(file);
    // The file holds twelve bytes, eleven characters and a newline, so the first chars() is 12.
    // Reading the line takes the newline too, which leaves 0. The result is kept and compared only
    // after standard input has been put back.
    std::string says = run("say chars(); say linein() chars()");
    ::dup2(saved, STDIN_FILENO);
    ::close(saved);
    EXPECT_EQ(says, "12\nhello world 0\n");
}

TEST_F(Library, WholeNumbersMayBeWrittenWithAPoint) {
    // A number counts as whole by its value and not by how it is written: 10/4*2 is 5.0, and 1e3
    // is 1000, hex 3E8. With a length, the result is filled to that width: 100.0 in four digits is
    // 0064, and -1.0 is FFFF in two's complement.
    EXPECT_EQ(run("say d2x(10/4*2) d2x(255.0) c2x(d2c(65.0)) d2x(100.0, 4) d2x(0.00) d2x(-1.0, 4) d2x(1e3)"),
              "5 FF 41 0064 0 FFFF 3E8\n");
    // The number has 13 digits, more than the default NUMERIC DIGITS of 9. Without strict_ansi it
    // is converted in full; with it, the same value no longer counts as a whole number. The trap
    // is set only after the first SAY, so an error there would not be mistaken for the expected
    // one.
    EXPECT_EQ(run("say d2x(1234567890123); options strict_ansi; signal on syntax; say d2x(1234567890123); exit\n"
                  "syntax: say condition('E') condition('D')"),
              "11F71FB04CB\n40.12 Error 40.12: D2X argument 1 must be a whole number; found \"1234567890123\"\n");
    // A fraction that is not zero is still refused, and the message quotes the argument as it was
    // given.
    EXPECT_EQ(run("signal on syntax; say d2c(2.5); exit\nsyntax: say condition('E') condition('D')"),
              "40.12 Error 40.12: D2C argument 1 must be a whole number; found \"2.5\"\n");
}

// A routine that is no program but a command gives its output as one line, and its RC.
TEST_F(Library, ACommandRunAsARoutineGivesItsLinesAndRc) {
    // Each newline inside the output becomes a blank and blanks at the end are dropped. For
    // printf, "a" is followed by its own two blanks and two more from the two newlines, which
    // makes four before "b", while the blanks and newline after "b" are gone. false writes
    // nothing, so its value is empty and only RC tells that it failed. With CALL the text arrives
    // in RESULT instead of in an expression.
    EXPECT_EQ(run("x = 'seq'(3); say '[' || x || ']' rc; x = 'false'(); say '[' || x || ']' rc;"
                  "call 'printf', '\"a  \\n\\nb  \\n\"'; say '[' || result || ']' rc"),
              "[1 2 3] 0\n[] 1\n[a    b] 0\n");
}

TEST_F(Library, CentreReportsItsErrorsAsCenter) {
    // One call for each kind of refusal: too few arguments, too many, a length that is no number,
    // and a pad of two characters.
    for (const char* call : {"centre('a')", "centre('a', 1, 2, 3)", "centre('a', 'x')", "centre('a', 2, 'xy')"}) {
        std::string says =
            run("signal on syntax; say " + std::string(call) + "; exit\nsyntax: say condition('E') condition('D')");
        // Two checks are needed: the first asks that the message names CENTER, the second that the
        // spelling used in the call appears nowhere in it. The whole message is added on failure,
        // since the search alone would not show what was said.
        EXPECT_NE(says.find("CENTER"), std::string::npos) << call << ": " << says;
        EXPECT_EQ(says.find("CENTRE"), std::string::npos) << call << ": " << says;
    }
}

// A result beyond the ceiling is refused before any memory is asked for, whichever built-in
// would make it: the editor is never killed for want of memory with its files unsaved.
TEST_F(Library, NoBuiltinMakesAStringBeyondTheCeiling) {
    // In the copies row, n % 2 is 1000000000, and three characters each make three thousand
    // million. In the last two rows neither number is enough by itself: 1e999999999 has a thousand
    // million digits before the point, and only the 500000000 places after it take the sum over
    // the ceiling. A check that looked at one of the two alone would let these rows pass.
    for (const char* call :
         {"left('abc', n)", "right('abc', n)", "center('abc', n)", "copies('abc', n % 2)", "substr('abc', 1, n)",
          "overlay('x', 'abc', 1, n)", "insert('x', 'abc', 1, n)", "space('a b', n)", "justify('a b', n)",
          "format(1, n)", "format(1, 1, n)", "d2c(1, n)", "d2x(1, n)", "trunc(1, n)",
          // A large exponent's zeros count with the places asked for after the point.
          "trunc(1e999999999, 500000000)", "format(1e999999999, , 500000000, 0)"}) {
        // Twelve digits are set because n and n % 2 have ten, one more than the default allows for
        // exact whole numbers. The call is wrapped in length() so that a built-in which wrongly
        // succeeded would say a short number and not pour its string into the captured text.
        std::string says = run("numeric digits 12; n = 2000000000; signal on syntax; say length(" + std::string(call) +
                               "); exit\nsyntax: say condition('E')");
        // Error 5 has no subcode here, so the answer is the bare number. Any other error, such as
        // 40.12 for a bad length, would mean that the argument was refused before the ceiling came
        // into play.
        EXPECT_EQ(says, "5\n") << call;
    }
    // The other side of the rule: results of a million characters are still made, by padding and
    // by repeating, so the ceiling cannot be met by refusing every long string.
    EXPECT_EQ(run("say length(left('abc', 1000000)) length(copies('ab', 500000))"), "1000000 1000000\n");
}

// Conversions and concatenation keep to the same ceiling; each case starts from the smallest
// input whose result would cross it.
TEST_F(Library, NoValueIsBuiltBeyondTheCeiling) {
#if defined(__SANITIZE_ADDRESS__)
    // The skip leaves the test function at this point, so none of the strings below is built in
    // such a build.
    GTEST_SKIP() << "under the sanitizers each of these gigabyte values takes the better part of a minute";
#endif
    // The ceiling is 2**30 characters, and every row goes just over it. space('a b', 2**30 - 1)
    // has two letters and that many blanks, 2**30 + 1 in all. c2x doubles its input, x2b gives
    // four digits for each one and c2b eight for each character, so their inputs start at 2**29 +
    // 1, 2**28 + 1 and 2**27 + 1. In the last row it is the blank between the two halves that
    // crosses the line.
    const std::pair<const char*, const char*> cases[] = {
        {"say length(space('a b', 2**30 - 1))", "5"},
        {"say length(c2x(copies('a', 2**29 + 1)))", "5"},
        {"say length(x2b(copies('f', 2**28 + 1)))", "5"},
        {"say length(c2b(copies('a', 2**27 + 1)))", "5"},
        {"x = copies('a', 2**29); say length(x || x || 'a')", "5"},
        {"x = copies('a', 2**29); say length(x x)", "5"},
    };
    for (auto [statements, expected] : cases) {
        // Twelve digits keep 2**30 - 1 exact; it is 1073741823, ten digits, and nine would round
        // it. The arexx_bifs option is on for the sake of c2b, an ARexx built-in.
        std::string says = run("options arexx_bifs; numeric digits 12; signal on syntax; " + std::string(statements) +
                               "; exit\nsyntax: say condition('E')");
        EXPECT_EQ(says, std::string(expected) + "\n") << statements;
    }
    // Appending in place to a variable is held to it too, and the variable keeps its value.
    EXPECT_EQ(run("x = copies('a', 2**29); y = x; x = x || 'b'; signal on syntax; x = x || y; exit\n"
                  "syntax: say condition('E') length(x)"),
              "5 536870913\n");
}

// A length or position is a whole number of 32 bits; only a start in a stream's characters may
// be larger.
TEST_F(Library, LengthsAndPositionsFitThirtyTwoBits) {
    dir.write("f4.txt", "1\n2\n3\n4\n");
    // 2147483648 is 2**31, one more than a signed 32-bit number holds, and is refused as an
    // argument with 40.12. 2147483647 does fit, so left() gets past that check and fails on the
    // ceiling with 5, while linein() finds no such line and gives an empty one. 4294967297 is
    // 2**32 + 1: cut to 32 bits it would turn into 1 and quietly read the start of the file.
    // linein must refuse it, and charin must take it at full size and report a place beyond the
    // end.
    const std::pair<const char*, const char*> cases[] = {
        {"left('a', 2147483648)", "40.12"},
        {"left('abc', 9999999999)", "40.12"},
        {"left('a', 2147483647)", "5"},
        {"substr('abc', 2147483648)", "40.12"},
        {"linein(f, 4294967297)", "40.12"},
        {"lineout(f, 'x', 2147483648)", "40.12"},
        {"linein(f, 2147483647)", ""},
        {"'['charin(f, 4294967297)']' stream(f, 'D')", "[] Repositioning at or after EOF"},
    };
    for (auto [expression, expected] : cases) {
        // The largest values here have ten digits, so the default of nine is raised to keep them
        // from being rounded before the built-in sees them.
        std::string says = run("f = arg(1)'/f4.txt'; numeric digits 12; signal on syntax; say " +
                               std::string(expression) + "; exit\nsyntax: say condition('E')");
        EXPECT_EQ(says, std::string(expected) + "\n") << expression;
    }
}

// Every built-in, called as a program would: with usual arguments, with one left out, with one
// too large, and with a wrong one. Each row is an expression and what it gives, or "E" and the
// error it raises. Four rows make one function's line.
TEST_F(Library, EveryBuiltinAnswersEveryKindOfArgument) {
    // Many rows work by bits. bitcomp('8001'x, '01'x) gives 15: bits count from the right, the
    // shorter string is filled with zeros, and the first difference is the top bit of the second
    // byte. b2c of 99 zeros fills up to 104 bits, 13 bytes, hence 26 hex digits. Rows that change
    // a setting undo it: trace(copies('o', 300)) answers the old N and sets O, then trace('N')
    // answers O and sets N again. 99999999999 is the usual "too large" value, as it does not fit
    // 32 bits.
    const std::pair<const char*, const char*> cases[] = {
        {"abbrev('print', 'pri')", "1"},
        {"abbrev('print')", "E 40.3"},
        {"abbrev('print', 'pri', 99999999999)", "E 40.12"},
        {"abbrev('print', 'pri', -1)", "E 40.13"},
        {"abs(-3.5)", "3.5"},
        {"abs()", "E 40.3"},
        {"abs(1e999999999)", "1E+999999999"},
        {"abs('x')", "E 40.11"},
        {"address()", "SYSTEM"},
        {"address(,)", "E 40.4"},
        {"address('IIIIIIIIIIIIIII')", "INPUT NORMAL"},
        {"address('X')", "E 40.28"},
        {"arg()", "1"},
        {"arg(,'E')", "E 40.5"},
        {"arg(99999999999)", "E 40.12"},
        {"arg(0)", "E 40.14"},
        {"b2c('01000001')", "A"},
        {"b2c()", "E 40.3"},
        {"c2x(b2c(copies('0', 99)))", "00000000000000000000000000"},
        {"b2c('2')", "E 40.24"},
        {"b2x('11110000')", "F0"},
        {"b2x()", "E 40.3"},
        {"b2x(copies('1', 64))", "FFFFFFFFFFFFFFFF"},
        {"b2x('12')", "E 40.24"},
        {"beep(440, 1)", ""},
        {"beep()", "E 40.3"},
        {"beep(99999999999)", "E 40.12"},
        {"beep('x')", "E 40.12"},
        {"c2x(bitand('F0F0'x, '0F'x))", "00F0"},
        {"bitand()", "E 40.3"},
        {"c2x(bitand('FF'x, , 'F0'x))", "F0"},
        {"bitand('a', 'b', 'xy')", "E 40.23"},
        {"c2x(bitchg('0000'x, 8))", "0100"},
        {"bitchg('00'x)", "E 40.3"},
        {"bitchg('00'x, 99999999999)", "E 40"},
        {"bitchg('00'x, 'x')", "E 40.11"},
        {"c2x(bitclr('FF'x, 0))", "FE"},
        {"bitclr('FF'x)", "E 40.3"},
        {"bitclr('FF'x, 8)", "E 40"},
        {"bitclr('FF'x, -1)", "E 40.13"},
        {"bitcomp('8001'x, '01'x)", "15"},
        {"bitcomp('01'x)", "E 40.3"},
        {"bitcomp('FF'x, 'FF'x, 'FF'x)", "-1"},
        {"bitcomp('01'x, '02'x, 'xy')", "0"},
        {"c2x(bitor('01'x, , '10'x))", "11"},
        {"bitor()", "E 40.3"},
        {"c2x(bitor('01'x, 'FFFF'x))", "FFFF"},
        {"bitor('a', 'b', '')", "E 40.23"},
        {"c2x(bitset('00'x, 7))", "80"},
        {"bitset('00'x)", "E 40.3"},
        {"bitset('00'x, 9)", "E 40"},
        {"bitset('00'x, 1.5)", "E 40.11"},
        {"bittst('01'x, 0)", "1"},
        {"bittst('01'x)", "E 40.3"},
        {"bittst('01'x, 8)", "E 40"},
        {"bittst('01'x, 'a')", "E 40.11"},
        {"c2x(bitxor('FF'x, 'FF00'x))", "0000"},
        {"bitxor()", "E 40.3"},
        {"c2x(bitxor('FF'x, , 'FF'x))", "00"},
        {"bitxor('a', 'b', 'xy')", "E 40.23"},
        {"buftype()", ""},
        {"buftype(1)", "E 40.4"},
        {"makebuf() dropbuf()", "1 0"},
        {"desbuf()", "0"},
        {"c2b('A')", "01000001"},
        {"c2b()", "E 40.3"},
        {"length(c2b(copies('A', 1000)))", "8000"},
        {"c2b('A', 'B')", "E 40.4"},
        {"c2d('FF'x, 1)", "-1"},
        {"c2d()", "E 40.3"},
        {"c2d(copies('FF'x, 20))", "1461501637330902918203684832716283019655932542975"},
        {"c2d('FF'x, -1)", "E 40.13"},
        {"c2x('0A'x)", "0A"},
        {"c2x()", "E 40.3"},
        {"length(c2x(copies('a', 100000)))", "200000"},
        {"c2x('a', 'b')", "E 40.4"},
        {"cd('.')", "0"},
        {"cd()", "E 40.3"},
        {"cd(copies('a', 300))", "1"},
        {"cd('/no/such/dir')", "1"},
        {"center('abc', 7, '*')", "**abc**"},
        {"center('abc')", "E 40.3"},
        {"center('abc', 99999999999)", "E 40.12"},
        {"center('abc', -1)", "E 40.13"},
        {"centre('abc', 1)", "b"},
        {"centre()", "E 40.3"},
        {"centre('abc', 99999999999)", "E 40.12"},
        {"centre('abc', 2, 'xy')", "E 40.23"},
        {"changestr('a', 'banana', 'o')", "bonono"},
        {"changestr('a', 'banana')", "E 40.3"},
        {"length(changestr('a', copies('a', 1000), copies('b', 1000)))", "1000000"},
        {"changestr()", "E 40.3"},
        {"charin('/no/such/file')", ""},
        {"charin(, , 0)", ""},
        {"charin('/no/such/file', 99999999999)", ""},
        {"charin('/no/such/file', 0)", "E 40.14"},
        {"charout('/dev/null', 'x')", "0"},
        {"charout()", "0"},
        {"charout('/dev/null', 'x', 99999999999)", "E 40.12"},
        {"charout('/dev/null', 'x', 0)", "E 40.14"},
        {"chars('/no/such/file')", "0"},
        {"chars()", "1"},
        {"chars('/no/such/file', 'C')", "0"},
        {"chars('/no/such/file', 'X')", "E 40.28"},
        {"chdir('.')", "0"},
        {"chdir()", "E 40.3"},
        {"chdir(copies('a', 300))", "1"},
        {"chdir('/no/such/dir')", "1"},
        {"close('/no/such/file')", "0"},
        {"close()", "E 40.3"},
        {"close('<stdout>')", "1"},
        {"close('a', 'b')", "E 40.4"},
        {"compare('abc', 'abd')", "3"},
        {"compare('abc')", "E 40.3"},
        {"compare('abc', 'ab', 'c')", "0"},
        {"compare('abc', 'ab', 'cd')", "E 40.23"},
        {"compress(' a b ')", "ab"},
        {"compress()", "E 40.3"},
        {"compress('abcabc', 'ab')", "cc"},
        {"compress('a', 'b', 'c')", "E 40.4"},
        {"condition()", ""},
        {"condition('I')", ""},
        {"condition('X')", "E 40.28"},
        {"condition('', 'x')", "E 40.4"},
        {"copies('ab', 3)", "ababab"},
        {"copies('ab')", "E 40.3"},
        {"copies('ab', 99999999999)", "E 40.12"},
        {"copies('ab', -1)", "E 40.13"},
        {"countstr('a', 'banana')", "3"},
        {"countstr('a')", "E 40.3"},
        {"countstr('', 'banana')", "0"},
        {"countstr('a', 'b', 'c')", "E 40.4"},
        {"length(crypt('secret', 'ab'))", "13"},
        {"crypt('secret')", "E 40.3"},
        {"crypt('secret', 'a')", "E 40.914"},
        {"crypt('a', 'b', 'c')", "E 40.4"},
        {"c2x(d2c(65))", "41"},
        {"d2c()", "E 40.3"},
        {"d2c(1, 99999999999)", "E 40.12"},
        {"d2c('x')", "E 40.12"},
        {"d2x(255)", "FF"},
        {"d2x()", "E 40.3"},
        {"d2x(1, 99999999999)", "E 40.12"},
        {"d2x(-1)", "E 40.13"},
        {"datatype('12')", "NUM"},
        {"datatype()", "E 40.3"},
        {"datatype('12', 'W')", "1"},
        {"datatype('12', 'Q')", "E 40.28"},
        {"date('S', '20240229', 'S')", "20240229"},
        {"date(, , ) == date()", "1"},
        {"date('S', '99999999', 'S')", "E 40.19"},
        {"date('Q')", "E 40.28"},
        {"delstr('abcde', 2, 2)", "ade"},
        {"delstr('abcde')", "E 40.3"},
        {"delstr('abcde', 99999999999)", "E 40.12"},
        {"delstr('abcde', 0)", "E 40.14"},
        {"delword('a b c', 2, 1)", "a c"},
        {"delword('a b c')", "E 40.3"},
        {"delword('a b c', 99999999999)", "E 40.12"},
        {"delword('a b c', 0)", "E 40.14"},
        {"digits()", "9"},
        {"digits(,)", "9"},
        {"digits(1)", "E 40.4"},
        {"digits('x')", "E 40.4"},
        {"directory() == directory(directory())", "1"},
        {"directory(,)", "E 40.4"},
        {"directory(copies('a', 300))", ""},
        {"directory('/no/such/dir')", ""},
        {"dropbuf()", "0"},
        {"dropbuf(,)", "E 40.4"},
        {"dropbuf(99999999999)", "-2"},
        {"dropbuf('x')", "E 26"},
        {"eof('<stdin>')", "E 40.4"},
        {"eof()", ""},
        {"eof(copies('a', 300))", "E 40.4"},
        {"eof('a', 'b')", "E 40.4"},
        {"errortext(40)", "Incorrect call to routine"},
        {"errortext()", "E 40.3"},
        {"errortext(99999999999)", "E 40.11"},
        {"errortext('x')", "E 40.11"},
        {"exists('/')", "1"},
        {"exists()", "E 40.3"},
        {"exists(copies('a', 300))", "0"},
        {"exists('a', 'b')", "E 40.4"},
        {"export(0, 'x')", "E 40"},
        {"export()", "E 40.3"},
        {"export(0, 'x', 99999999999)", "E 40"},
        {"export('x', 'y')", "E 40"},
        {"filespec('N', '/a/b.c')", "b.c"},
        {"filespec('N')", "E 40.3"},
        {"filespec('E', '/a/b.c')", "E 40.28"},
        {"filespec('Q', '/a/b.c')", "E 40.28"},
        {"find('a b c', 'b')", "2"},
        {"find('a b c')", "E 40.3"},
        {"find('a b c', 'b', 99999999999)", "E 40.12"},
        {"find('a b c', 'b', 0)", "E 40.14"},
        {"fork(1, 2)", "E 40.4"},
        {"fork(,)", "1"},
        {"fork(1)", "E 40.4"},
        {"fork('x')", "E 40.4"},
        {"form()", "SCIENTIFIC"},
        {"form(,)", "SCIENTIFIC"},
        {"form(1)", "E 40.4"},
        {"form('x')", "E 40.4"},
        {"format(1.5, 3, 2)", "  1.50"},
        {"format()", "E 40.3"},
        {"format(1, 99999999999)", "E 40.12"},
        {"format('x')", "E 40.11"},
        {"freespace(0, 1)", "E 40"},
        {"freespace()", "-1"},
        {"freespace(0, 99999999999)", "E 40"},
        {"freespace('x', 1)", "E 40"},
        {"fuzz()", "0"},
        {"fuzz(,)", "0"},
        {"fuzz(1)", "E 40.4"},
        {"fuzz('x')", "E 40.4"},
        {"words(getcallstack()) >= 0", "E 40.3"},
        {"getcallstack(1)", ""},
        {"getcallstack(1, 2)", "E 40.4"},
        {"getcallstack('x')", ""},
        {"getenv('HOME') \\= ''", "1"},
        {"getenv()", "E 40.3"},
        {"getenv(copies('a', 100000))", ""},
        {"getenv('A', 'B')", "E 40.4"},
        {"getpath() \\= ''", "0"},
        {"getpath(,)", ""},
        {"getpath(1, 2, 3)", ""},
        {"getpath('x')", ""},
        {"getpid() > 0", "1"},
        {"getpid(,) == getpid()", "1"},
        {"getpid(1)", "E 40.4"},
        {"getpid('x')", "E 40.4"},
        {"length(getspace(4))", "8"},
        {"getspace()", "E 40.3"},
        {"getspace(99999999999)", "E 5"},
        {"getspace('x')", "E 40.11"},
        {"gettid() > 0", "1"},
        {"gettid(,) > 0", "1"},
        {"gettid(1)", "E 40.4"},
        {"gettid('x')", "E 40.4"},
        {"hash('abc') >= 0", "1"},
        {"hash()", "E 40.3"},
        {"hash(copies('a', 1000)) >= 0", "1"},
        {"hash('a', 'b')", "E 40.4"},
        {"import(export(0, 'x'), 1)", "E 40"},
        {"import()", "E 40.3"},
        {"import('0000'x, 99999999999)", "E 40"},
        {"import('0000'x, 'x')", "E 40"},
        {"index('abcb', 'b', 3)", "4"},
        {"index('abcb')", "E 40.3"},
        {"index('abcb', 'b', 99999999999)", "E 40.12"},
        {"index('abcb', 'b', 0)", "E 40.14"},
        {"insert('x', 'abc', 1)", "axbc"},
        {"insert('x')", "E 40.3"},
        {"insert('x', 'abc', 99999999999)", "E 40.12"},
        {"insert('x', 'abc', -1)", "E 40.13"},
        {"justify('a b', 5)", "a   b"},
        {"justify('a b')", "E 40.3"},
        {"justify('a b', 99999999999)", "E 40.12"},
        {"justify('a b', -1)", "E 40.13"},
        {"lastpos('b', 'abcb')", "4"},
        {"lastpos('b')", "E 40.3"},
        {"lastpos('b', 'abcb', 99999999999)", "E 40.12"},
        {"lastpos('b', 'abcb', 0)", "E 40.14"},
        {"left('abc', 5, '.')", "abc.."},
        {"left('abc')", "E 40.3"},
        {"left('abc', 99999999999)", "E 40.12"},
        {"left('abc', 'x')", "E 40.12"},
        {"length('abc')", "3"},
        {"length()", "E 40.3"},
        {"length(copies('a', 100000))", "100000"},
        {"length('a', 'b')", "E 40.4"},
        {"linein('/no/such/file')", ""},
        {"linein(, , 0)", ""},
        {"linein('/no/such/file', 99999999999)", "E 40.12"},
        {"linein('/no/such/file', 1, 2)", "E 40.39"},
        {"lineout('/dev/null', 'x')", "0"},
        {"lineout()", "0"},
        {"lineout('/dev/null', 'x', 99999999999)", "E 40.12"},
        {"lineout('/dev/null', 'x', 0)", "E 40.14"},
        {"lines('/no/such/file')", "0"},
        {"lines()", "1"},
        {"lines('/no/such/file', 'C')", "0"},
        {"lines('/no/such/file', 'X')", "E 40.28"},
        {"lower('ABC')", "abc"},
        {"lower()", "E 40.3"},
        {"lower('ABC', 99999999999)", "E 40.12"},
        {"lower('ABC', 0)", "E 40.14"},
        {"makebuf() > 0 & dropbuf() >= 0", "1"},
        {"makebuf(,) > 0 & dropbuf() >= 0", "1"},
        {"makebuf(1)", "E 40.4"},
        {"makebuf('x')", "E 40.4"},
        {"max(1, 3, 2)", "3"},
        {"max()", "E 40.3"},
        {"max(1e999999999, 1)", "1E+999999999"},
        {"max('x')", "E 40.11"},
        {"min(1, 3, 2)", "1"},
        {"min()", "E 40.3"},
        {"min(-1e999999999, 1)", "-1E+999999999"},
        {"min('x')", "E 40.11"},
        {"open('/no/such/file')", "0"},
        {"open()", "E 40.3"},
        {"open(copies('a', 300))", "E 40.27"},
        {"open('a', 'X')", "E 40.28"},
        {"overlay('x', 'abc', 2)", "axc"},
        {"overlay('x')", "E 40.3"},
        {"overlay('x', 'abc', 99999999999)", "E 40.12"},
        {"overlay('x', 'abc', 0)", "E 40.14"},
        {"poolid() > 0", "1"},
        {"poolid(,)", "1"},
        {"poolid(1)", "E 40.4"},
        {"poolid('x')", "E 40.4"},
        {"popen('true')", "0"},
        {"popen()", "E 40.3"},
        {"popen('true', 99999999999)", "0"},
        {"popen('true', 'x')", "0"},
        {"pos('b', 'abc')", "2"},
        {"pos('b')", "E 40.3"},
        {"pos('b', 'abc', 99999999999)", "E 40.12"},
        {"pos('b', 'abc', 0)", "E 40.14"},
        {"putenv('ORVANE_LIB_T=1')", ""},
        {"putenv()", "E 40.3"},
        {"putenv(copies('a', 1000))", ""},
        {"putenv('a', 'b')", "E 40.4"},
        {"qualify('/a/./b')", "/a/b"},
        {"qualify()", "E 40.3"},
        {"length(qualify(copies('a', 1000))) > 1000", "1"},
        {"qualify('a', 'b')", "E 40.4"},
        {"queued()", "0"},
        {"queued(,)", "0"},
        {"queued(1)", "E 40.4"},
        {"queued('x')", "E 40.4"},
        {"random(1, 1)", "1"},
        {"datatype(random(, , ), 'W')", "1"},
        {"random(1, 99999999999)", "E 40.12"},
        {"random(2, 1)", "E 40.33"},
        {"randu(1) < 1", "1"},
        {"randu() < 1", "1"},
        {"randu(99999999999) < 1", "1"},
        {"randu('x')", "E 40.11"},
        {"readch('NOSUCH', 1)", "E 40.27"},
        {"readch()", "E 40.3"},
        {"readch('NOSUCH', 99999999999)", "E 40.27"},
        {"readch('NOSUCH', 'x')", "E 40.27"},
        {"readln('NOSUCH')", "E 40.27"},
        {"readln()", "E 40.3"},
        {"readln(copies('a', 300))", "E 40.27"},
        {"readln('a', 'b')", "E 40.4"},
        {"reverse('abc')", "cba"},
        {"reverse()", "E 40.3"},
        {"length(reverse(copies('ab', 100000)))", "200000"},
        {"reverse('a', 'b')", "E 40.4"},
        {"right('abc', 5, '.')", "..abc"},
        {"right('abc')", "E 40.3"},
        {"right('abc', 99999999999)", "E 40.12"},
        {"right('abc', -1)", "E 40.13"},
        {"rxfuncadd('F', 'nolib', 'f')", "60"},
        {"rxfuncadd()", "E 40.3"},
        {"rxfuncadd('F', copies('a', 300), 'f')", "60"},
        {"rxfuncadd('F')", "E 40.3"},
        {"rxfuncdrop('NOSUCH')", "30"},
        {"rxfuncdrop()", "E 40.3"},
        {"rxfuncdrop(copies('a', 300))", "30"},
        {"rxfuncdrop('a', 'b')", "E 40.4"},
        {"length(rxfuncerrmsg()) > 0", "1"},
        {"length(rxfuncerrmsg(,)) > 0", "1"},
        {"rxfuncerrmsg(1)", "E 40.4"},
        {"rxfuncerrmsg('x')", "E 40.4"},
        {"rxfuncquery('NOSUCH')", "1"},
        {"rxfuncquery()", "E 40.3"},
        {"rxfuncquery(copies('a', 300))", "1"},
        {"rxfuncquery('a', 'b')", "E 40.4"},
        {"rxqueue('G')", "SESSION"},
        {"rxqueue()", "E 40.3"},
        {"rxqueue('T', 99999999999)", "E 40.930"},
        {"rxqueue('X')", "E 40.28"},
        {"seek('NOSUCH', 0)", "E 40.27"},
        {"seek()", "E 40.3"},
        {"seek('NOSUCH', 99999999999)", "E 40.27"},
        {"seek('NOSUCH', 0, 'X')", "E 40.27"},
        {"show('L')", "E 40.28"},
        {"show()", "E 40.3"},
        {"show('L', copies('a', 300))", "E 40.28"},
        {"show('X')", "E 40.28"},
        {"sign(-3)", "-1"},
        {"sign()", "E 40.3"},
        {"sign(1e999999999)", "1"},
        {"sign('x')", "E 40.11"},
        {"sleep(0)", ""},
        {"sleep()", "E 40.3"},
        {"sleep(-1)", ""},
        {"sleep('x')", "E 41"},
        {"sourceline()", "2"},
        {"sourceline(,)", "E 40.4"},
        {"sourceline(99999999999)", "E 40.12"},
        {"sourceline('x')", "E 40.12"},
        {"space(' a  b ', 2, '.')", "a..b"},
        {"space()", "E 40.3"},
        {"space('a b', 99999999999)", "E 40.12"},
        {"space('a b', -1)", "E 40.13"},
        {"state('/')", "0"},
        {"state()", "E 40.3"},
        {"state(copies('a', 300))", "1"},
        {"state('a', 'b')", "E 40.4"},
        {"storage(, 1)", "E 40.21"},
        {"storage(,)", "E 40.21"},
        {"storage(, 99999999999)", "E 40.21"},
        {"storage('x')", "E 40"},
        {"stream('/no/such/file')", "UNKNOWN"},
        {"stream()", "E 40.5"},
        {"stream('/no/such/file', 'C', 'SEEK 99999999999')", "E 40.924"},
        {"stream('/no/such/file', 'X')", "E 40.28"},
        {"strip('  a  ')", "a"},
        {"strip()", "E 40.3"},
        {"strip('xxaxx', 'B', 'x')", "a"},
        {"strip('a', 'X')", "E 40.28"},
        {"substr('abc', 2)", "bc"},
        {"substr('abc')", "E 40.3"},
        {"substr('abc', 99999999999)", "E 40.12"},
        {"substr('abc', 0)", "E 40.14"},
        {"subword('a b c', 2)", "b c"},
        {"subword('a b c')", "E 40.3"},
        {"subword('a b c', 99999999999)", "E 40.12"},
        {"subword('a b c', 0)", "E 40.14"},
        {"symbol('a')", "LIT"},
        {"symbol()", "E 40.3"},
        {"symbol(copies('a', 1000))", "LIT"},
        {"symbol('a', 'b')", "E 40.4"},
        {"time('H', '13:00:00')", "13"},
        {"length(time(, , ))", "8"},
        {"time('H', '99:00:00')", "E 40.19"},
        {"time('Q')", "E 40.28"},
        {"trace()", "N"},
        {"trace(,)", "E 40.4"},
        {"trace(copies('o', 300)) trace('N')", "N O"},
        {"trace('X')", "E 40.28"},
        {"length(traceback()) >= 0", "1"},
        {"traceback(,)", ""},
        {"traceback(1)", ""},
        {"traceback('x')", ""},
        {"translate('abc')", "ABC"},
        {"translate()", "E 40.3"},
        {"translate('abc', copies('x', 1000), 'abc')", "xxx"},
        {"translate('abc', 'x', 'y', 'zz')", "E 40.23"},
        {"trim(' a ')", "a"},
        {"trim()", "E 40.3"},
        {"length(trim(copies(' ', 1000)))", "0"},
        {"trim('a', 'b')", "E 40.4"},
        {"trunc(1.567, 2)", "1.56"},
        {"trunc()", "E 40.3"},
        {"trunc(1, 99999999999)", "E 40.12"},
        {"trunc('x')", "E 40.11"},
        {"uname() \\= ''", "1"},
        {"uname(,)", "E 40.4"},
        {"uname(copies('a', 300)) == uname('A')", "1"},
        {"uname('X')", "E 40.28"},
        {"unixerror(2)", "No such file or directory"},
        {"unixerror()", "E 40.3"},
        {"unixerror(99999999999)", "E 40.12"},
        {"unixerror('x')", "E 40.12"},
        {"upper('abc')", "ABC"},
        {"upper()", "E 40.3"},
        {"upper('abc', 99999999999)", "E 40.12"},
        {"upper('abc', 0)", "E 40.14"},
        {"userid() \\= ''", "1"},
        {"userid(,) == userid()", "1"},
        {"userid(1)", "E 40.4"},
        {"userid('x')", "E 40.4"},
        {"value('V', 'new') value('V')", "V new"},
        {"value()", "E 40.3"},
        {"length(value(copies('a', 1000)))", "1000"},
        {"value('1x')", "E 40.26"},
        {"verify('abc', 'ab')", "3"},
        {"verify('abc')", "E 40.3"},
        {"verify('abc', 'ab', 'N', 99999999999)", "E 40.12"},
        {"verify('abc', 'ab', 'X')", "E 40.28"},
        {"word('a b c', 2)", "b"},
        {"word('a b c')", "E 40.3"},
        {"word('a b c', 99999999999)", "E 40.12"},
        {"word('a b c', 0)", "E 40.14"},
        {"wordindex('a b c', 2)", "3"},
        {"wordindex('a b c')", "E 40.3"},
        {"wordindex('a b c', 99999999999)", "E 40.12"},
        {"wordindex('a b c', 0)", "E 40.14"},
        {"wordlength('a bb c', 2)", "2"},
        {"wordlength('a b c')", "E 40.3"},
        {"wordlength('a b c', 99999999999)", "E 40.12"},
        {"wordlength('a b c', 0)", "E 40.14"},
        {"wordpos('b c', 'a b c')", "2"},
        {"wordpos('b')", "E 40.3"},
        {"wordpos('b', 'a b c', 99999999999)", "E 40.12"},
        {"wordpos('b', 'a b c', 0)", "E 40.14"},
        {"words('a b c')", "3"},
        {"words()", "E 40.3"},
        {"words(copies('a ', 100000))", "100000"},
        {"words('a', 'b')", "E 40.4"},
        {"writech('NOSUCH', 'x')", "E 40.27"},
        {"writech()", "E 40.3"},
        {"writech(copies('a', 300), 'x')", "E 40.27"},
        {"writech('a')", "E 40.3"},
        {"writeln('NOSUCH', 'x')", "E 40.27"},
        {"writeln()", "E 40.3"},
        {"writeln(copies('a', 300), 'x')", "E 40.27"},
        {"writeln('a')", "E 40.3"},
        {"x2b('A1')", "10100001"},
        {"x2b()", "E 40.3"},
        {"length(x2b(copies('F', 1000)))", "4000"},
        {"x2b('G')", "E 40.25"},
        {"c2x(x2c('a'))", "0A"},
        {"x2c()", "E 40.3"},
        {"length(x2c(copies('FF', 1000)))", "1000"},
        {"x2c('ab cde')", "E 40.25"},
        {"x2d('FF', 2)", "-1"},
        {"x2d()", "E 40.3"},
        {"x2d(copies('F', 100))",
         "2582249878086908589655919172003011874329705792829223512830659356540647622016841194629645353280137831435903171"
         "972747493375"},
        {"x2d('G')", "E 40.25"},
        {"xrange('a', 'c')", "abc"},
        {"length(xrange(, ))", "256"},
        {"xrange('a', 'bc')", "E 40.23"},
        {"xrange('ab')", "E 40.23"},
        {"desbuf()", "0"},
        {"desbuf(,)", "0"},
        {"desbuf(1)", "E 40.4"},
        {"desbuf('x')", "E 40.4"},
    };
    // Each row runs as a program of its own, so variables and NUMERIC settings do not pass from
    // row to row. What belongs to the process, such as the current directory and the environment,
    // does.
    for (auto [expression, expected] : cases) {
        // The expression is pasted into the source as it stands, so a row may use several calls or
        // operators. The program has exactly two lines, which is why sourceline() is expected to
        // answer 2; adding a line here would break that row. The handler puts E and a blank before
        // the code, so a raised error cannot be confused with a function that returns the same
        // digits.
        std::string says = run("options arexx_bifs; signal on syntax; say " + std::string(expression) +
                               "; exit\nsyntax: say 'E' condition('E')");
        // The expression itself labels a failure, and the loop goes on after one, so a single run
        // of the test lists every row that differs.
        EXPECT_EQ(says, std::string(expected) + "\n") << expression;
    }
}

}  // namespace
