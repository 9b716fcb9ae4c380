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

std::string said;

std::int32_t capture_say(std::int32_t code, std::int32_t subfunction, void* block) {
    if (code != RXSIO || subfunction != RXSIOSAY) return 1;
    auto* say = static_cast<RXSIOSAY_PARM*>(block);
    said += std::string(say->line.strptr, say->line.strlength) + "\n";
    return 0;
}

RXSTRING text(const std::string& s) {
    return {static_cast<std::uint32_t>(s.size()), const_cast<char*>(s.c_str())};
}

class Library : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RexxRegisterExitExe("LIBRARY_SAY", capture_say, nullptr); }
    void SetUp() override { said.clear(); }

    // Runs the program with the scratch directory's path as its argument and returns what it said.
    std::string run(const std::string& source) {
        said.clear();
        std::string folder = dir.path();
        RXSTRING argument = text(folder);
        RXSTRING instore[2] = {text(source), {}};
        RXSYSEXIT exits[] = {{"LIBRARY_SAY", RXSIO}, {nullptr, RXENDLST}};
        std::int16_t rc = 0;
        RexxStart(1, &argument, "library", instore, "SYSTEM", RXCOMMAND, exits, &rc, nullptr);
        if (instore[1].strptr) RexxFreeMemory(instore[1].strptr);
        return said;
    }
    // The program with f naming the file in the scratch directory, its errors shown, not fatal.
    std::string run_on(const std::string& file, const std::string& statements) {
        return run("f = arg(1)'/" + file + "'; signal on syntax; " + statements +
                   "; exit\nsyntax: say condition('E') condition('D')");
    }

    harness::ScratchDir dir;
};

// What each case leaves in the file matters as much as what the program says.
TEST_F(Library, StreamsNeverLoseWhatTheFileHeld) {
    struct Case {
        const char* name;
        const char* before;
        const char* statements;
        const char* says;
        const char* after;
    };
    const Case cases[] = {
        {"a positioned line cuts the file off after it", "keep1\nkeep2\nkeep3\n",
         "call lineout f, 'NEW', 1; call lineout f", "", "NEW\r\n"},
        {"without LINEOUTTRUNC a positioned line overwrites only its own bytes", "keep1\nkeep2\nkeep3\n",
         "options nolineouttrunc; call lineout f, 'NEW', 1; call lineout f", "", "NEW\r\n\nkeep2\nkeep3\n"},
        {"an appending stream is transient and refuses a position", "abcd",
         "call stream f, 'C', 'APPEND'; say stream(f, 'C', 'QUERY STREAMTYPE'); say charout(f, 'X', 1)",
         "TRANSIENT\n40.42 CHAROUT argument 1; cannot position on this stream; found \"FILE\"\n", "abcd"},
        {"an appending stream adds at the end, also after a line", "abcd",
         "call stream f, 'C', 'APPEND'; call charout f, 'X'; call lineout f, 'line'; call lineout f, 'more'", "",
         "abcdXline\r\nmore\r\n"},
        {"characters cannot be written beyond the end", "abcd", "say charout(f, 'XY', 10) stream(f) stream(f, 'D')",
         "2 ERROR Repositioning after EOF\n", "abcd"},
        {"characters may be written just after the end", "abcd", "say charout(f, 'X', 5) stream(f)", "0 READY\n",
         "abcdX"},
        {"characters cannot be read from the end on", "abcd", "say '[' || charin(f, 5) || ']' stream(f, 'D')",
         "[] Repositioning at or after EOF\n", "abcd"},
    };
    for (const Case& c : cases) {
        dir.write("file", c.before);
        std::string says = run_on("file", c.statements);
        std::string expected = c.says;
        for (std::size_t at; (at = expected.find("FILE")) != std::string::npos;) expected.replace(at, 4, dir / "file");
        EXPECT_EQ(says, expected) << c.name;
        EXPECT_EQ(dir.read("file"), c.after) << c.name;
    }
}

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
        // A file that gave up its descriptor still answers.
        {"say linein(f); call charout f; say stream(f, 'C', 'QUERY SEEK READ LINE') stream(f, 'C', 'QUERY SEEK READ')",
         "1\n2 3"},
    };
    for (auto [statements, expected] : cases) {
        dir.write("lines", "1\n2\n3\n4\n");
        EXPECT_EQ(run_on("lines", statements), std::string(expected) + "\n") << statements;
    }
}

// A name longer than the system takes is no stream at all.
TEST_F(Library, ANameTooLongForTheSystemIsError40_27) {
    for (const char* call : {"LINEIN(n)", "LINEOUT(n, 'x')", "CHAROUT(n, 'x')", "CHARS(n)",
                             "STREAM(n, 'C', 'QUERY SIZE')", "STREAM(n, 'C', 'OPEN READ')"}) {
        std::string says = run("n = copies('a', 300); call on notready; signal on syntax; say " + std::string(call) +
                               "; exit\nsyntax: say condition('E') word(condition('D'), 1)");
        EXPECT_EQ(says, "40.27 " + std::string(call).substr(0, std::strcspn(call, "(")) + "\n") << call;
    }
}

// Standard input that is a file has a size, and CHARS tells what is left of it.
TEST_F(Library, CharsOfAFileAsStandardInputIsItsSize) {
    dir.write("input", "hello world\n");
    int saved = ::dup(STDIN_FILENO);
    int file = ::open((dir / "input").c_str(), O_RDONLY);
    ASSERT_GE(file, 0);
    ::dup2(file, STDIN_FILENO);
    ::close(file);
    std::string says = run("say chars(); say linein() chars()");
    ::dup2(saved, STDIN_FILENO);
    ::close(saved);
    EXPECT_EQ(says, "12\nhello world 0\n");
}

TEST_F(Library, WholeNumbersMayBeWrittenWithAPoint) {
    EXPECT_EQ(run("say d2x(10/4*2) d2x(255.0) c2x(d2c(65.0)) d2x(100.0, 4) d2x(0.00) d2x(-1.0, 4) d2x(1e3)"),
              "5 FF 41 0064 0 FFFF 3E8\n");
    EXPECT_EQ(run("say d2x(1234567890123); options strict_ansi; signal on syntax; say d2x(1234567890123); exit\n"
                  "syntax: say condition('E') condition('D')"),
              "11F71FB04CB\n40.12 D2X argument 1 must be a whole number; found \"1234567890123\"\n");
    EXPECT_EQ(run("signal on syntax; say d2c(2.5); exit\nsyntax: say condition('E') condition('D')"),
              "40.12 D2C argument 1 must be a whole number; found \"2.5\"\n");
}

// A routine that is no program but a command gives its output as one line, and its RC.
TEST_F(Library, ACommandRunAsARoutineGivesItsLinesAndRc) {
    EXPECT_EQ(run("x = 'seq'(3); say '[' || x || ']' rc; x = 'false'(); say '[' || x || ']' rc;"
                  "call 'printf', '\"a  \\n\\nb  \\n\"'; say '[' || result || ']' rc"),
              "[1 2 3] 0\n[] 1\n[a    b] 0\n");
}

TEST_F(Library, CentreReportsItsErrorsAsCenter) {
    for (const char* call : {"centre('a')", "centre('a', 1, 2, 3)", "centre('a', 'x')", "centre('a', 2, 'xy')"}) {
        std::string says =
            run("signal on syntax; say " + std::string(call) + "; exit\nsyntax: say condition('E') condition('D')");
        EXPECT_NE(says.find("CENTER"), std::string::npos) << call << ": " << says;
        EXPECT_EQ(says.find("CENTRE"), std::string::npos) << call << ": " << says;
    }
}

// A result beyond the ceiling is refused before any memory is asked for, whichever built-in
// would make it: the editor is never killed for want of memory with its files unsaved.
TEST_F(Library, NoBuiltinMakesAStringBeyondTheCeiling) {
    for (const char* call :
         {"left('abc', n)", "right('abc', n)", "center('abc', n)", "copies('abc', n % 2)", "substr('abc', 1, n)",
          "overlay('x', 'abc', 1, n)", "insert('x', 'abc', 1, n)", "space('a b', n)", "justify('a b', n)",
          "format(1, n)", "format(1, 1, n)", "d2c(1, n)", "d2x(1, n)", "trunc(1, n)"}) {
        std::string says = run("numeric digits 12; n = 9999999999; signal on syntax; say length(" + std::string(call) +
                               "); exit\nsyntax: say condition('E')");
        EXPECT_EQ(says, "5\n") << call;
    }
    EXPECT_EQ(run("say length(left('abc', 1000000)) length(copies('ab', 500000))"), "1000000 1000000\n");
}

}  // namespace
