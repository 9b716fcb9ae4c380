/*
 * Runs REXX programs through the C interface, mostly by handing in-store text to RexxStart, and
 * checks the status, return code, result, SAY output and commands that come back. The exits and
 * handlers are plain functions without a context pointer, so they record what they see in
 * namespace-level strings and vectors, which a test compares after the run. The suite's set-up
 * registers the handlers by name, and a test then refers to them by that name in its exit list or
 * as the environment. Most tests go through run(), while those that need another program name,
 * exit list or result buffer call RexxStart themselves. Nested programs start inside edit_handler,
 * while the outer RexxStart is still waiting for its command to finish.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <cstring>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "rexx/api/rexxsaa.h"
#include "tests/harness/loopback.h"
#include "tests/harness/run.h"

namespace {

// Each SAY adds its line and a newline, so two lines a and b leave "a\nb\n". Nested runs add to
// the same string. A test that runs several programs therefore clears it between them or expects
// the joined text.
std::string said;
// Holds the command lines that edit_handler received, in order of arrival and before any of them
// is acted on, so a line that the handler has no branch for is recorded as well.
std::vector<std::string> commands;

// Returning 1 tells the interpreter that the exit did not handle the event, so error and trace
// lines never reach said. Tests that want an error's text trap the condition and SAY it. The line
// is copied by its length, because an RXSTRING need not end in a null byte.
std::int32_t capture_say(std::int32_t code, std::int32_t subfunction, void* block) {
    if (code != RXSIO || subfunction != RXSIOSAY) return 1;
    auto* say = static_cast<RXSIOSAY_PARM*>(block);
    said += std::string(say->line.strptr, say->line.strlength) + "\n";
    return 0;
}

// SAY and the error lines both, in the order written.
std::string written;

// Both kinds of line are read through the SAY block's type. That holds only as long as the trace
// block keeps its line member at the same place.
std::int32_t capture_all_output(std::int32_t code, std::int32_t subfunction, void* block) {
    if (code != RXSIO || (subfunction != RXSIOSAY && subfunction != RXSIOTRC)) return 1;
    const RXSTRING& line = static_cast<RXSIOSAY_PARM*>(block)->line;
    written += std::string(line.strptr, line.strlength) + "\n";
    return 0;
}

// An RXSTRING over text that outlives it.
RXSTRING text(const std::string& s) {
    // The cast is there because the strptr field is a char*; the bytes are still the caller's. The
    // RXSTRING points into s, so changing or destroying s invalidates it. The length comes from
    // size(), so embedded null bytes are kept, whereas the const char* overload stops at the first
    // one.
    return {static_cast<std::uint32_t>(s.size()), const_cast<char*>(s.c_str())};
}
RXSTRING text(const char* s) {
    return {static_cast<std::uint32_t>(std::strlen(s)), const_cast<char*>(s)};
}
// Deleted so that a temporary, such as the result of joining two strings, does not compile here:
// it would be gone before RexxStart read the pointer. A literal still picks the const char*
// overload, and its storage lasts for the whole program.
RXSTRING text(std::string&&) = delete;

// Keeps apart the three ways a run can answer. A program ending in "exit 7" gives status 0, rc 7
// and result "7". One that ends with an error has a negative status, such as -35 for error 35. The
// result stays nullopt when no string was handed back, which is different from an empty string.
struct Run {
    std::int32_t status = 0;
    std::int16_t rc = 0;
    std::optional<std::string> result;
};

// Runs in-store text with "EDIT" as environment and SAY captured.
Run run(const std::string& source, std::vector<std::optional<std::string>> arguments = {},
        std::int32_t call_type = RXCOMMAND) {
    std::vector<RXSTRING> argv;
    // A nullopt entry becomes an RXSTRING with a null pointer, the form for an omitted argument,
    // while an empty string keeps a non-null pointer and length 0. The pointers lead into
    // arguments, which is taken by value and so lives until RexxStart has returned.
    for (const auto& a : arguments) argv.push_back(a ? text(*a) : RXSTRING{});
    // The first element is the source text and the second receives the tokenised image. It must
    // start out null, since a filled second element would be taken as an image to run.
    RXSTRING instore[2] = {text(source), {}};
    RXSYSEXIT exits[] = {{"TEST_SAY", RXSIO}, {nullptr, RXENDLST}};
    Run outcome;
    // Starting with a null pointer leaves the allocation to the interpreter, which is why the
    // string is copied and then released with RexxFreeMemory below. A caller that supplies its own
    // buffer has to compare pointers before freeing.
    RXSTRING result{};
    outcome.status = RexxStart(static_cast<std::int32_t>(argv.size()), argv.data(), "test", instore, "EDIT", call_type,
                               exits, &outcome.rc, &result);
    if (result.strptr) {
        outcome.result = std::string(result.strptr, result.strlength);
        RexxFreeMemory(result.strptr);
    }
    // The image is not used again here, but it belongs to the caller and would leak on each run.
    // It stays null when the text does not parse, hence the test.
    if (instore[1].strptr) RexxFreeMemory(instore[1].strptr);
    return outcome;
}

// Works on the variables of the program that is running at the moment, so it has to be called from
// a handler or an exit during a run. The other fields of the block are zeroed by the initialiser,
// so shvnext is null and the chain is this one request.
void set_variable(const std::string& name, const std::string& value) {
    SHVBLOCK block{.shvname = text(name), .shvvalue = text(value), .shvcode = RXSHV_SET};
    RexxVariablePool(&block);
}

// The names that the "next" command's single next-variable requests handed out.
std::vector<std::string> walked;

void next_variable_name() {
    // Name and value start as null pointers, so the interpreter allocates both and both are freed
    // here. The name has to be copied into walked before that. A null name means that the walk has
    // no more variables, and it is recorded as "(end)".
    SHVBLOCK block{.shvcode = RXSHV_NEXTV};
    RexxVariablePool(&block);
    walked.emplace_back(block.shvname.strptr ? std::string(block.shvname.strptr, block.shvname.strlength) : "(end)");
    if (block.shvname.strptr) RexxFreeMemory(block.shvname.strptr);
    if (block.shvvalue.strptr) RexxFreeMemory(block.shvvalue.strptr);
}

// Makes the same request as the "next" command, but from a function handler, so that a test can
// place a different handler between two commands. Setting the length to 0 returns an empty string
// in the buffer that the interpreter supplied.
std::uint32_t walk_one(const char*, std::uint32_t, RXSTRING[], const char*, RXSTRING* result) {
    next_variable_name();
    result->strlength = 0;
    return 0;
}

// What the "pool" command saw: each request's return flags, then the values fetched.
std::vector<int> pool_flags;
std::vector<std::string> pool_values;

// Leaves five flags, two from the sets and three from the fetches, and three values. The same name
// is set twice so that the first answer can report a new variable and the second an existing one.
// The names are passed in mixed case to show which part of a compound name is upper-cased.
void direct_requests() {
    for (const char* value : {"first", "second"}) {
        SHVBLOCK block{.shvname = text("a.i"), .shvvalue = text(value), .shvcode = RXSHV_SET};
        RexxVariablePool(&block);
        pool_flags.push_back(block.shvret);
    }
    for (const char* name : {"a.i", "A.I", "a.nope"}) {
        // No buffer is supplied for the value, so the interpreter allocates one for each fetch. It
        // is copied into pool_values and then freed before the next name is asked for.
        SHVBLOCK block{.shvname = text(name), .shvcode = RXSHV_FETCH};
        RexxVariablePool(&block);
        pool_flags.push_back(block.shvret);
        pool_values.emplace_back(block.shvvalue.strptr ? std::string(block.shvvalue.strptr, block.shvvalue.strlength)
                                                       : "(none)");
        if (block.shvvalue.strptr) RexxFreeMemory(block.shvvalue.strptr);
    }
}

// Chains of sets, as the editor's EXTRACT makes. The second sets the same stem in either case,
// a name that is no symbol, another stem, and the first one again.
void chained_sets(int round) {
    std::vector<std::pair<std::string, std::string>> sets = {{"s.1", "12"}, {"s.2", "5"}, {"s.3", "1.5"}};
    if (round == 2)
        sets = {{"s.1", "30"},  {"S.1", "41"},  {"s.2", "7"},   {"s.3", "2.5"},
                {"s.a b", "x"}, {"t.1", "tee"}, {"s.4", "four"}};
    // Sized once, before any address is taken: the shvnext pointers lead into this vector, and
    // growing it by push_back could move the blocks and break the chain. The names and values
    // likewise point into sets, which must not change until the request has been served.
    std::vector<SHVBLOCK> blocks(sets.size());
    for (size_t i = 0; i < sets.size(); ++i) {
        blocks[i] = {.shvname = text(sets[i].first), .shvvalue = text(sets[i].second), .shvcode = RXSHV_SET};
        // Assigning a block resets its shvnext to null, so the link is written into the previous
        // block, which is already complete. The last block keeps its null pointer and so ends the
        // chain.
        if (i > 0) blocks[i - 1].shvnext = &blocks[i];
    }
    // One call serves the whole chain from its first block. The outcome of each set is then read
    // from its own shvret, because a request may fail while its neighbours succeed.
    RexxVariablePool(blocks.data());
    for (const SHVBLOCK& block : blocks) pool_flags.push_back(block.shvret);
}

// Returning 1 reports a failed call when there is not exactly one argument. The doubled text is
// written into the buffer that the interpreter supplies in result, so it has to fit there; the
// tests pass "ab", which makes the four bytes "abab".
std::uint32_t double_it(const char*, std::uint32_t argc, RXSTRING argv[], const char*, RXSTRING* result) {
    if (argc != 1) return 1;
    std::string value(argv[0].strptr, argv[0].strlength);
    value += value;
    std::memcpy(result->strptr, value.data(), value.size());
    result->strlength = static_cast<std::uint32_t>(value.size());
    return 0;
}

// Plays the editor: the text of the command selects a scripted action, and the string handed back
// becomes RC. A line without a branch of its own answers "0" with no flag, which is what a plain
// successful command looks like. The macro and restricted branches start another program before
// returning, so the calling program is suspended in its command meanwhile.
std::uint32_t edit_handler(RXSTRING* command, std::uint16_t* flags, RXSTRING* return_string, const unsigned char*) {
    std::string line(command->strptr, command->strlength);
    commands.push_back(line);
    std::string rc = "0";
    // The same two variables are set whatever the command asks for, so "extract /size/" and
    // "extract /x/" fill CURLINE. as well.
    if (line.starts_with("extract")) {
        set_variable("CURLINE.0", "1");
        set_variable("CURLINE.1", "the current line");
    } else if (line.starts_with("macro ")) {
        // Skips the six characters of "macro " and runs the rest as a program of its own. Its
        // status becomes the caller's RC: "macro say * 1" ends with error 35, so the caller sees
        // -35.
        rc = std::to_string(run(line.substr(6)).status);
    } else if (line == "pool") {
        direct_requests();
    } else if (line.starts_with("chain ")) {
        chained_sets(std::stoi(line.substr(6)));
    } else if (line.starts_with("restricted ")) {
        // A nested run under another name and restricted, as a macro of another kind would be.
        std::string source = line.substr(11);
        // Built by hand rather than through run(), which fixes the program name as "test"; the
        // caller's test looks at the name. The source needs a named variable, because text()
        // refuses a temporary.
        RXSTRING instore[2] = {text(source), {}};
        RXSYSEXIT exits[] = {{"TEST_SAY", RXSIO}, {nullptr, RXENDLST}};
        rc = std::to_string(
            RexxStart(0, nullptr, "inner", instore, "EDIT", RXCOMMAND | RXRESTRICTED, exits, nullptr, nullptr));
        if (instore[1].strptr) RexxFreeMemory(instore[1].strptr);
    } else if (line == "register length") {
        // Registers over a built-in function while the calling program is still running. The
        // registration's own return code becomes RC.
        rc = std::to_string(RexxRegisterFunctionExe("LENGTH", double_it));
    } else if (line == "bad") {
        // Code and flag are set to disagree with a reading by sign. "bad" is negative but flagged
        // 1, an error; "broken" is positive but flagged 2, a failure; "warn" returns 5 with no
        // flag and raises nothing. "word" shows that RC may be text that is no number.
        rc = "-1";
        *flags = 1;
    } else if (line == "next") {
        next_variable_name();
    } else if (line == "warn") {
        rc = "5";
    } else if (line == "broken") {
        rc = "7";
        *flags = 2;
    } else if (line == "word") {
        rc = "abc";
    }
    std::memcpy(return_string->strptr, rc.data(), rc.size());
    return_string->strlength = static_cast<std::uint32_t>(rc.size());
    return 0;
}

// Registration happens in the static set-up, which googletest runs once for each suite, so the
// derived Streams suite registers the same names again. The return codes are not looked at, so a
// repeated registration does not fail the suite.
class ProgramStart : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RexxRegisterExitExe("TEST_SAY", capture_say, nullptr);
        RexxRegisterExitExe("TEST_OUTPUT", capture_all_output, nullptr);
        RexxRegisterSubcomExe("EDIT", edit_handler, nullptr);
        RexxRegisterFunctionExe("DOUBLE_IT", double_it);
        RexxRegisterFunctionExe("WALK_ONE", walk_one);
    }
    void SetUp() override {
        // Clears what nearly every test reads. The lists walked, pool_flags and pool_values are
        // not touched here, so the tests that use them clear them first.
        said.clear();
        commands.clear();
    }
};

TEST_F(ProgramStart, SayGoesToTheExitAndTheResultComesBack) {
    auto outcome = run("say 'hello' arg(1); exit 7", {"there"});
    EXPECT_EQ(said, "hello there\n");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.rc, 7);
    EXPECT_EQ(outcome.result, "7");
}

// A loop that did not look for the halt would hang this test rather than fail it. None of the
// three loops ever meets an end condition by itself: the second counts up from 1 and waits for a
// negative number.
TEST_F(ProgramStart, AHaltStopsEvenALoopWithoutClauses) {
    for (const char* source : {"do forever; end", "do i = 1 until i < 0; end", "do while 1; end"}) {
        std::atomic<bool> done = false;
        std::thread halter([&done] {
            while (!done) {
                // The request is repeated every 20 milliseconds, since one that arrives before the
                // program is under way might have no effect. The flag is set before the join, so
                // the thread leaves its loop, and it has ended before the next source starts.
                RexxSetHalt(::getpid(), 0);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
        auto outcome = run(source);
        done = true;
        halter.join();
        EXPECT_NE(outcome.status, 0) << source;
    }
}

TEST_F(ProgramStart, CommandsReachTheRegisteredEnvironment) {
    // A clause that is only an expression is a command, so the value of copies() is sent as one
    // too, and its 200 characters must arrive uncut. The first SAY shows both RC and the variables
    // that the handler set during the command.
    run("'extract /curline/'; say rc curline.0 curline.1; 'bad'; say rc; copies('x', 200)");
    EXPECT_EQ(commands, (std::vector<std::string>{"extract /curline/", "bad", std::string(200, 'x')}));
    EXPECT_EQ(said, "0 1 the current line\n-1\n");
}

TEST_F(ProgramStart, DirectNamesTakeTheirTailLiterally) {
    pool_flags.clear();
    pool_values.clear();
    run("i = 3; a.3 = 'three'; 'pool'; t = 'i'; say a.3 a.t");
    EXPECT_EQ(said, "three second\n") << "the tail i is neither I's value nor upper-cased";
    EXPECT_EQ(pool_flags, (std::vector<int>{RXSHV_NEWV, RXSHV_OK, RXSHV_OK, RXSHV_NEWV, RXSHV_NEWV}));
    EXPECT_EQ(pool_values, (std::vector<std::string>{"second", "A.I", "A.nope"}))
        << "an unset variable gives its name, the stem upper-cased";
}

// A value set again in place forgets the number it was read as, and a value still held by
// another variable is left to it.
TEST_F(ProgramStart, AChainOfSetsOnOneStemSetsEachTail) {
    pool_flags.clear();
    // The two additions between the chains make S.2 and S.3 be read as numbers, and KEEP shares
    // the first value of S.1. The second chain sets s.1 to 30 and then S.1 to 41, one variable, so
    // 41 stays while KEEP is still 12. Then 7 + 1 gives 8 and 2.5 * 2 gives 5.0. The name with a
    // blank is refused with RXSHV_BADN, yet T.1 and S.4 after it are set.
    run("'chain 1'; keep = s.1; n = s.2 + 1; n = s.3 * 2; 'chain 2'; say keep s.1 s.2 + 1 s.3 * 2 t.1 s.4");
    EXPECT_EQ(said, "12 41 8 5.0 tee four\n");
    EXPECT_EQ(pool_flags, (std::vector<int>{RXSHV_NEWV, RXSHV_NEWV, RXSHV_NEWV, RXSHV_OK, RXSHV_OK, RXSHV_OK, RXSHV_OK,
                                            RXSHV_BADN, RXSHV_NEWV, RXSHV_NEWV}));
}

// A walk of the variables that one handler leaves unfinished is not continued by the next.
TEST_F(ProgramStart, EachHandlerStartsItsOwnWalkOfTheVariables) {
    walked.clear();
    // RC and X get values first, so that the commands and the function call later change existing
    // variables and add none, which could alter the walk's order. Each handler call makes a single
    // request, so all four must receive the same first name; which name that is stays open.
    run("rc = 0; x = 0; a = 1; 'next'; 'next'; x = walk_one(); 'next'");
    ASSERT_EQ(walked.size(), 4u);
    EXPECT_NE(walked[0], "(end)");
    EXPECT_EQ(walked[1], walked[0]);
    EXPECT_EQ(walked[2], walked[0]);
    EXPECT_EQ(walked[3], walked[0]);
}

// The handler's flags, not the sign of its code, say whether a command raises ERROR; a FAILURE
// flag is an ERROR too.
TEST_F(ProgramStart, TheHandlersFlagsDecideTheCondition) {
    // "warn" and "word" carry no flag, so no trap runs and .RS is 0. "bad" and "broken" both
    // arrive in the ERROR routine, and .RS is 1 for either. The FAIL routine is never entered,
    // although a trap for FAILURE is set.
    run("call on error; call on failure name fail\n"
        "'warn'; say rc .rs; 'word'; say rc .rs; 'bad'; say rc .rs; 'broken'; say rc .rs; exit\n"
        "error: say 'error' condition('D') condition('E'); return\n"
        "fail: say 'failure'; return");
    EXPECT_EQ(said, "5 0\nabc 0\nerror bad -1\n-1 1\nerror broken 7\n7 1\n");
}

// CONDITION('D') of a syntax error is its secondary line as shown, or its main text without one;
// LOSTDIGITS names the operand as written.
TEST_F(ProgramStart, ConditionDescriptionsOfSyntaxAndLostDigits) {
    // A SIGNAL trap is switched off when it fires, so each part sets a new one with its own label.
    // BIG has 13 digits against the default 9, so using it in arithmetic loses digits. The
    // description is then BIG, S.K or the literal, depending on how the operand was written, and
    // not the tail's value in S.7.
    run("signal on syntax; numeric digits 'x'\nsyntax: say condition('D')\n"
        "signal on syntax name s2; say 'a' + 1\ns2: say condition('D')\n"
        "big = 1234567890123; s.7 = big; k = 7\n"
        "signal on lostdigits name l1; x = big + 1\nl1: say condition('D')\n"
        "signal on lostdigits name l2; x = 1 * s.k\nl2: say condition('D')\n"
        "signal on lostdigits name l3; x = 1234567890123 - 1\nl3: say condition('D')");
    EXPECT_EQ(said,
              "Error 26.5: NUMERIC DIGITS value must be zero or a positive whole number; found \"x\"\n"
              "Bad arithmetic conversion\nBIG\nS.K\n1234567890123\n");
}

// A loop's step is an addition: the control variable and the BY value lose digits as its operands.
TEST_F(ProgramStart, ALoopsStepLosesDigitsAsAnAddition) {
    const std::pair<const char*, const char*> cases[] = {
        {"do i = 1234 to 1236; say i; end", "1234\nld I 2\n"},
        {"do i = 1 to 2 by 1.2345; say i; end", "1\nld 1.2345 2\n"},
        {"do s.1 = 1234 to 1236; say s.1; end", "1234\nld S.1 2\n"},
        {"do i = 997 to 999; end; do j = 1 to 2 by 0.5; end; say i j", "1.00E+3 2.5\n"},
    };
    for (auto [loop, expected] : cases) {
        said.clear();
        run(std::string("signal on lostdigits; numeric digits 3\n") + loop +
            "\nexit\nlostdigits: say 'ld' condition('D') sigl");
        EXPECT_EQ(said, expected) << loop;
    }
}

TEST_F(ProgramStart, RegisteredFunctionsAreCalled) {
    run("say double_it('ab') length('abc')");
    EXPECT_EQ(said, "abab 3\n");
}

// A registration made while a program runs is seen at call sites that resolved the name before,
// and a dropped one gives the built-in back.
TEST_F(ProgramStart, ARegistrationReplacesABuiltinAtEveryCallSite) {
    // The same call site runs three times. The first pass prints 2 and then registers double_it as
    // LENGTH, the second prints "abab" and drops it, and the third prints 2 again. A call site
    // that kept its first finding would print 2 each time.
    run("do i = 1 to 3; say length('ab'); if i = 1 then 'register length'; if i = 2 then call rxfuncdrop 'length';"
        "end");
    EXPECT_EQ(said, "2\nabab\n2\n");
}

// A gated built-in is looked up again at each call, unless OPTIONS CACHEEXT keeps what a call site found.
TEST_F(ProgramStart, CacheextKeepsAGatedBuiltinAtItsCallSite) {
    // The option that hides UPPER is set after the first call, so just the second pass can fail,
    // with 43.1. Both runs use the same text, and the prefix "options cacheext" alone accounts for
    // the second one printing A twice.
    const std::string loop =
        "signal on syntax; do i = 1 to 2; say upper('a'); options noorvane_bifs; end; exit\n"
        "syntax: say condition('E')";
    run(loop);
    run("options cacheext; " + loop);
    EXPECT_EQ(said, "A\n43.1\nA\nA\n");
}

TEST_F(ProgramStart, ACommandThatNobodyServesSetsRc30) {
    run("address NOBODY 'hello'; say rc");
    EXPECT_EQ(said, "30\n");
}

TEST_F(ProgramStart, HostCommandsRunInTheSystemEnvironment) {
    run("address SYSTEM 'exit 3'; say rc");
    EXPECT_EQ(said, "3\n");
}

TEST_F(ProgramStart, ARestrictedProgramRunsNoHostCommand) {
    harness::ScratchDir dir;
    std::string marker = dir / "ran";
    // The condition is trapped, so the program itself ends normally and the status is 0. The
    // marker file is a second witness: it would exist if the command had run in spite of the
    // error.
    auto outcome = run("signal on syntax; address SYSTEM 'touch " + marker + "'; exit\nsyntax: say condition('E')", {},
                       RXCOMMAND | RXRESTRICTED);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(said, "95.5\n");
    EXPECT_FALSE(dir.exists("ran"));
}

// LINEOUT and CHAROUT, even to the console, and OPEN for writing in both of its forms.
TEST_F(ProgramStart, ARestrictedProgramWritesNoFile) {
    harness::ScratchDir dir;
    std::string file = dir / "written";
    const std::string calls[] = {"call lineout '" + file + "', 'x'", "call lineout , 'x'",
                                 "call charout '" + file + "', 'x'", "call open '" + file + "', 'W'",
                                 "options arexx_bifs arexx_semantics; call open 'f', '" + file + "', 'A'"};
    // The condition's number may differ between the functions, so just the 95 is compared. The
    // last entry turns on options under which OPEN takes a logical name before the file name.
    for (const std::string& call : calls) {
        said.clear();
        run("signal on syntax; " + call + "; say 'ran'; exit\nsyntax: say condition('E')", {},
            RXCOMMAND | RXRESTRICTED);
        EXPECT_TRUE(said.starts_with("95.")) << call << ": " << said;
        EXPECT_FALSE(dir.exists("written")) << call;
    }
    said.clear();
    // The same path is written without the restriction, which shows that the earlier absence of
    // the file was not caused by an unusable path. The second LINEOUT has no data and so closes
    // the file.
    run("call lineout '" + file + "', 'x'; call lineout '" + file + "'; say 'ran'");
    EXPECT_EQ(said, "ran\n");
    EXPECT_TRUE(dir.exists("written"));
}

TEST_F(ProgramStart, ANestedRunIsItsOwnRecoveryPoint) {
    // The first nested program fails with error 35, which reaches the caller as RC -35 rather than
    // ending it. The caller's argument is still "mine" afterwards, and the next nested program
    // runs normally.
    auto outcome = run("'macro say * 1'; say 'outer goes on, rc' rc arg(1); 'macro say ''inner'''; exit 5", {"mine"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.result, "5");
    EXPECT_EQ(said, "outer goes on, rc -35 mine\ninner\n");
    // The caller's name and freedom to run host commands come back after a nested run.
    said.clear();
    // PARSE SOURCE gives the program's name as its third word: "inner" inside the nested run,
    // "test" again after it. The nested host command is refused, so the SAY that follows it prints
    // nothing, while the same kind of command from the outer program returns 3.
    run("'restricted parse source . . n; say n; address SYSTEM ''exit 2''; say rc'\n"
        "parse source . . n; say n; address SYSTEM 'exit 3'; say rc");
    EXPECT_EQ(said, "inner\ntest\n3\n");
}

TEST_F(ProgramStart, AnUntrappedErrorEndsTheRunWithItsNumber) {
    auto outcome = run("say 'before'; x = 1 +; say 'after'");
    EXPECT_LT(outcome.status, 0);
    EXPECT_EQ(outcome.result, std::nullopt);
}

TEST_F(ProgramStart, MemoryShortageIsError5LikeAnyOther) {
    said.clear();
    auto outcome =
        run("signal on syntax\nx = copies('ab', 2000000000)\nsyntax: say rc sigl condition('C')\n"
            "call r\nexit\nr: x = copies('ab', 2000000000)\n");
    EXPECT_EQ(said, "5 2 SYNTAX\n");
    EXPECT_EQ(outcome.status, -5);
}

// Runs in-store text as the editor runs a typed REXX command, with every line it writes captured;
// tells whether an image came back.
std::int32_t run_typed(const std::string& source, bool& image_made) {
    RXSTRING instore[2] = {text(source), {}};
    RXSYSEXIT exits[] = {{"TEST_OUTPUT", RXSIO}, {nullptr, RXENDLST}};
    // Cleared here and not in the fixture, so each call starts with an empty record, including the
    // call that runs in a child process.
    written.clear();
    std::int32_t status = RexxStart(0, nullptr, "typed", instore, "EDIT", RXCOMMAND, exits, nullptr, nullptr);
    image_made = instore[1].strptr != nullptr;
    if (instore[1].strptr) RexxFreeMemory(instore[1].strptr);
    return status;
}

TEST_F(ProgramStart, InStoreTextThatDoesNotParseShowsItsError) {
    bool image_made = true;
    // The variable starts as true, so the false checked below must come from run_typed. The first
    // clause is valid, but its "before" is absent from the written lines: text that does not parse
    // runs no clause at all.
    EXPECT_EQ(run_typed("say 'before'\nsay \"abc", image_made), -6);
    EXPECT_EQ(written,
              "Error 6 running \"typed\", line 2: Unmatched \"/*\" or quote\n"
              "Error 6.3: Unmatched double quote (\")\n");
    EXPECT_FALSE(image_made);
}

// Runs work in a child process whose address space has only the given room left beyond what it
// already uses, and expects it to answer true.
[[maybe_unused]] void expect_with_little_memory(rlim_t room, bool (*work)()) {
    // The limit is set in a child because a lowered hard limit cannot in general be raised again,
    // and it would bind all later tests. The child reports by exit code alone: 0 for true, 1 for
    // false, 2 when the limit could not be set. What work() stores in globals is lost with the
    // child, so it must do its own comparing.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        long pages = 0;
        if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
            // The first field of statm is the size of the whole address space in pages, which is
            // also what RLIMIT_AS limits. With 10000 pages of 4096 bytes and a room of 64 MiB, the
            // limit becomes 40960000 + 67108864 = 108069, 864 bytes in all.
            if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
            (void)std::fclose(statm);
        }
        rlim_t total = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + room;
        rlimit limit{.rlim_cur = total, .rlim_max = total};
        // A page count of 0 means that the size could not be read; the limit would then be the
        // room alone, less than the process already uses. Leaving by _exit skips the exit handlers
        // and buffered output that the child inherited from the test program.
        if (pages == 0 || ::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(2);
        ::_exit(work() ? 0 : 1);
    }
    int child_status = 0;
    ASSERT_EQ(::waitpid(child, &child_status, 0), child);
    EXPECT_TRUE(WIFEXITED(child_status)) << "the child ended by signal " << WTERMSIG(child_status);
    EXPECT_EQ(WEXITSTATUS(child_status), 0);
}

// Memory that runs out while in-store text is parsed, before any run of its own has begun, is
// error 5 with its message, never an exception through the caller.
TEST_F(ProgramStart, MemoryShortageBeforeTheRunIsError5) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than a limit would leave";
#else
    // Static, so that the lambda can use it without a capture; a capturing lambda would not
    // convert to the plain function pointer that the helper takes. The text is 4000000 times 6
    // bytes, about 24 MB, and is built before the fork, so it counts as memory in use and not
    // against the 256 MiB of room.
    static std::string source;
    for (int i = 0; i < 4'000'000; ++i) source += "x = 1\n";
    expect_with_little_memory(256u << 20, [] {
        bool image_made = false;
        std::int32_t status = run_typed(source, image_made);
        return status == -5 && !image_made && written.find("System resources exhausted") != std::string::npos;
    });
    // Swapping with an empty temporary gives the memory back, which clear() need not do. The
    // string is static and would otherwise keep its storage until the program ends.
    std::string().swap(source);
#endif
}

// A variable-pool request that memory cannot serve fails alone, with its flag; the requests after
// it in the chain are still done.
TEST_F(ProgramStart, MemoryShortageFailsOnlyThePoolRequestThatNeedsIt) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than a limit would leave";
#else
    // The value is larger than the room the child gets, 128 MiB against 64 MiB, so storing a copy
    // of it cannot succeed. It exists before the fork and so does not use up that room itself.
    static std::string huge(128u << 20, 'x');
    static std::uint8_t flags[2];
    expect_with_little_memory(64u << 20, [] {
        auto handler = [](RXSTRING*, std::uint16_t*, RXSTRING* return_string, const unsigned char*) -> std::uint32_t {
            SHVBLOCK small{.shvname = text("SMALL"), .shvvalue = text("fits"), .shvcode = RXSHV_SET};
            // The large request comes first in the chain and the small one second, so the test
            // sees whether the chain goes on after a failure. SMALL must be declared first,
            // because this block holds its address.
            SHVBLOCK big{.shvnext = &small, .shvname = text("BIG"), .shvvalue = text(huge), .shvcode = RXSHV_SET};
            RexxVariablePool(&big);
            flags[0] = big.shvret;
            flags[1] = small.shvret;
            return_string->strlength = 0;
            return 0;
        };
        RexxRegisterSubcomExe("LOW", handler, nullptr);
        said.clear();
        RXSTRING instore[2] = {text("address low 'set'; say symbol('BIG') small"), {}};
        RXSYSEXIT exits[] = {{"TEST_SAY", RXSIO}, {nullptr, RXENDLST}};
        std::int32_t status = RexxStart(0, nullptr, "low", instore, "LOW", RXCOMMAND, exits, nullptr, nullptr);
        // The memory flag is tested as a bit, so other bits may accompany it. SYMBOL answers LIT
        // for a name without a value, which shows that nothing was left behind in BIG, while SMALL
        // holds "fits". All this is compared in the child, where the flags were written.
        return status == 0 && (flags[0] & RXSHV_MEMFL) && flags[1] == RXSHV_NEWV && said == "LIT fits\n";
    });
    std::string().swap(huge);
#endif
}

TEST_F(ProgramStart, ArgumentsAreChecked) {
    RXSTRING two[2] = {text("a"), text("b")};
    RXSTRING instore[2] = {text("nop"), {}};
    // The calls down to the exit list with an empty name must be refused: a negative count, a
    // missing program name, two bad call types, then too many arguments. A command may not have
    // two arguments, though other call types may have several; 33 are too many even for a
    // subroutine.
    EXPECT_EQ(RexxStart(-1, nullptr, "x", instore, nullptr, RXCOMMAND, nullptr, nullptr, nullptr), RX_INVALID_CALL);
    EXPECT_EQ(RexxStart(0, nullptr, nullptr, instore, nullptr, RXCOMMAND, nullptr, nullptr, nullptr), RX_INVALID_CALL);
    EXPECT_EQ(RexxStart(0, nullptr, "x", instore, nullptr, 3, nullptr, nullptr, nullptr), RX_INVALID_CALL);
    EXPECT_EQ(RexxStart(0, nullptr, "x", instore, nullptr, 0x103, nullptr, nullptr, nullptr), RX_INVALID_CALL);
    EXPECT_EQ(RexxStart(2, two, "x", instore, nullptr, RXCOMMAND, nullptr, nullptr, nullptr), RX_TOO_MANY_ARGUMENTS);
    std::vector<RXSTRING> many(33, text("a"));
    EXPECT_EQ(RexxStart(33, many.data(), "x", instore, nullptr, RXSUBROUTINE, nullptr, nullptr, nullptr),
              RX_TOO_MANY_ARGUMENTS);
    // This image has a pointer but no length, so it is neither absent nor usable. It must be
    // refused, even though valid source text stands beside it.
    RXSTRING bad_image[2] = {text("nop"), {0, const_cast<char*>("")}};
    EXPECT_EQ(RexxStart(0, nullptr, "x", bad_image, nullptr, RXCOMMAND, nullptr, nullptr, nullptr),
              RX_BAD_INSTORE_OR_EXITS);
    RXSYSEXIT unnamed[] = {{"", RXSIO}, {nullptr, RXENDLST}};
    EXPECT_EQ(RexxStart(0, nullptr, "x", instore, nullptr, RXCOMMAND, unnamed, nullptr, nullptr),
              RX_BAD_INSTORE_OR_EXITS);
    RXSYSEXIT unregistered[] = {{"NOT_REGISTERED", RXSIO}, {nullptr, RXENDLST}};
    // An exit name that nobody registered is no error, and the program runs. This is the accepted
    // call of the test, so it fills in the image that is freed below.
    EXPECT_EQ(RexxStart(0, nullptr, "x", instore, nullptr, RXCOMMAND, unregistered, nullptr, nullptr), 0);
    RexxFreeMemory(instore[1].strptr);
}

TEST_F(ProgramStart, TheImageHandedBackRunsTheSameProgram) {
    std::string source = "say 'from the image'";
    RXSTRING instore[2] = {text(source), {}};
    RXSYSEXIT exits[] = {{"TEST_SAY", RXSIO}, {nullptr, RXENDLST}};
    ASSERT_EQ(RexxStart(0, nullptr, "x", instore, nullptr, RXCOMMAND, exits, nullptr, nullptr), 0);
    ASSERT_NE(instore[1].strptr, nullptr);
    // The source element is left empty, so the second run can work from nothing but the image. The
    // image still belongs to the test while it is used, and it is freed once, after that run.
    RXSTRING from_image[2] = {{}, instore[1]};
    ASSERT_EQ(RexxStart(0, nullptr, "x", from_image, nullptr, RXCOMMAND, exits, nullptr, nullptr), 0);
    EXPECT_EQ(said, "from the image\nfrom the image\n");
    RexxFreeMemory(instore[1].strptr);

    // "//T" only tokenises: an image comes back and nothing runs.
    RXSTRING only_tokenise = text("//T");
    RXSTRING again[2] = {text(source), {}};
    ASSERT_EQ(RexxStart(1, &only_tokenise, "x", again, nullptr, RXCOMMAND, exits, nullptr, nullptr), 0);
    EXPECT_NE(again[1].strptr, nullptr);
    EXPECT_EQ(said, "from the image\nfrom the image\n");
    RexxFreeMemory(again[1].strptr);
    // Text that does not parse gives no image, and its error is told through the exit as any other.
    static std::string errors;
    errors.clear();
    RexxRegisterExitExe(
        "TEST_ERRORS",
        [](std::int32_t code, std::int32_t subfunction, void* block) -> std::int32_t {
            if (code != RXSIO || subfunction != RXSIOTRC) return 1;
            auto* line = static_cast<RXSIOTRC_PARM*>(block);
            errors += std::string(line->line.strptr, line->line.strlength) + "\n";
            return 0;
        },
        nullptr);
    RXSYSEXIT error_exits[] = {{"TEST_ERRORS", RXSIO}, {nullptr, RXENDLST}};
    RXSTRING broken[2] = {text("nop\nsay * 1"), {}};
    EXPECT_EQ(RexxStart(0, nullptr, "x", broken, nullptr, RXCOMMAND, error_exits, nullptr, nullptr), -35);
    EXPECT_EQ(broken[1].strptr, nullptr);
    EXPECT_TRUE(errors.starts_with("Error 35 running \"x\", line 2: Invalid expression\n")) << errors;
    RexxDeregisterExit("TEST_ERRORS", nullptr);
}

TEST_F(ProgramStart, AResultFitsTheCallersBufferWhenItCan) {
    std::vector<char> buffer(260);
    RXSTRING instore[2] = {text("return copies('x', 259)"), {}};
    // Offers a buffer of 260 bytes. A result of 259 bytes is written into it and the pointer stays
    // the same; one of 260 no longer fits, and the interpreter puts its own memory in the pointer.
    // Only in the second case may the result be given to RexxFreeMemory, since the first buffer
    // belongs to the vector.
    RXSTRING result{260, buffer.data()};
    ASSERT_EQ(RexxStart(0, nullptr, "x", instore, nullptr, RXFUNCTION, nullptr, nullptr, &result), 0);
    EXPECT_EQ(result.strptr, buffer.data());
    EXPECT_EQ(result.strlength, 259u);
    RexxFreeMemory(instore[1].strptr);
    RXSTRING longer[2] = {text("return copies('x', 260)"), {}};
    // Both fields are set again, because the first call left its result's length of 259 where the
    // buffer's capacity belongs.
    result = {260, buffer.data()};
    ASSERT_EQ(RexxStart(0, nullptr, "x", longer, nullptr, RXFUNCTION, nullptr, nullptr, &result), 0);
    EXPECT_NE(result.strptr, buffer.data());
    EXPECT_EQ(result.strlength, 260u);
    RexxFreeMemory(result.strptr);
    RexxFreeMemory(longer[1].strptr);
}

// "<stdin>" is the program that standard input holds; other names are found without their blanks.
TEST_F(ProgramStart, AnExternalRoutineMayComeFromStandardInputOrANameWithBlanks) {
    harness::ScratchDir dir;
    dir.write("macros/twice.rexx", "return arg(1) * 2");
    dir.write("input", "parse arg a; return 'stdin got' a\n");
    setenv("ORVANE_MACROS", (dir / "macros").c_str(), 1);
    // A duplicate keeps the real standard input reachable while descriptor 0 points at the file.
    // Without putting it back, later tests would read from this file's end. The file's own
    // descriptor can be closed at once, because descriptor 0 refers to the same open file.
    int saved = dup(STDIN_FILENO);
    int input = open((dir / "input").c_str(), O_RDONLY);
    ASSERT_GE(input, 0);
    dup2(input, STDIN_FILENO);
    close(input);
    // A quoted name directly before a parenthesis is a function call, so ' twice ' is looked up
    // without its blanks in the macro directory and returns 4 * 2.
    auto outcome = run("call '<stdin>' 'x'; say result; say ' twice '(4)");
    dup2(saved, STDIN_FILENO);
    close(saved);
    unsetenv("ORVANE_MACROS");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(said, "stdin got x\n8\n");
}

// Each run, an external routine's too, starts and ends through the exits once.
TEST_F(ProgramStart, AnExternalRoutineStartsAndEndsThroughTheExits) {
    static std::string heard;
    heard.clear();
    RexxRegisterExitExe(
        "TEST_RUNS",
        [](std::int32_t code, std::int32_t, void*) -> std::int32_t {
            heard += code == RXINI ? "start " : "end ";
            return 0;
        },
        nullptr);
    harness::ScratchDir dir;
    dir.write("macros/inner.rexx", "say 'inner'");
    dir.write("macros/broken.rexx", "say 1 +");
    setenv("ORVANE_MACROS", (dir / "macros").c_str(), 1);
    // The exits are given for the outer program alone, so what the exit hears from the routines
    // shows that they run under their caller's exits. One function serves both events and tells
    // them apart by the code.
    RXSTRING instore[2] = {text("call inner; call broken; say 'after'"), {}};
    RXSYSEXIT exits[] = {{"TEST_RUNS", RXINI}, {"TEST_RUNS", RXTER}, {nullptr, RXENDLST}};
    EXPECT_EQ(RexxStart(0, nullptr, "outer", instore, nullptr, RXCOMMAND, exits, nullptr, nullptr), 0);
    unsetenv("ORVANE_MACROS");
    RexxFreeMemory(instore[1].strptr);
    RexxDeregisterExit("TEST_RUNS", nullptr);
    // A program that does not parse never starts, but its run ends.
    EXPECT_EQ(heard, "start start end end end ");
}

// The initialisation exit sets the program's variables before its first clause; the termination
// exit reads them after its last.
TEST_F(ProgramStart, TheExitsAroundARunReachItsVariables) {
    static std::string fetched;
    fetched.clear();
    RexxRegisterExitExe(
        "TEST_VARIABLES",
        [](std::int32_t code, std::int32_t, void*) -> std::int32_t {
            if (code == RXINI) {
                set_variable("GIVEN", "from the exit");
                return 0;
            }
            std::vector<char> buffer(100);
            SHVBLOCK block{
                .shvname = text("LEFT"), .shvvalue = {100, buffer.data()}, .shvvaluelen = 100, .shvcode = RXSHV_FETCH};
            if (RexxVariablePool(&block) == RXSHV_OK) fetched.assign(block.shvvalue.strptr, block.shvvalue.strlength);
            return 0;
        },
        nullptr);
    RXSTRING instore[2] = {text("say given; left = 'by the program'"), {}};
    RXSYSEXIT exits[] = {
        {"TEST_VARIABLES", RXINI}, {"TEST_VARIABLES", RXTER}, {"TEST_SAY", RXSIO}, {nullptr, RXENDLST}};
    EXPECT_EQ(RexxStart(0, nullptr, "x", instore, nullptr, RXCOMMAND, exits, nullptr, nullptr), 0);
    RexxFreeMemory(instore[1].strptr);
    RexxDeregisterExit("TEST_VARIABLES", nullptr);
    EXPECT_EQ(said, "from the exit\n");
    EXPECT_EQ(fetched, "by the program");
}

TEST_F(ProgramStart, ProgramFilesAreFoundAndTheirExtensionIsTheEnvironment) {
    harness::ScratchDir dir;
    dir.write("macros/hello.edit", "say 'file says' arg(1); 'extract /x/'");
    setenv("ORVANE_MACROS", (dir / "macros").c_str(), 1);
    RXSTRING argument = text("hi");
    RXSYSEXIT exits[] = {{"TEST_SAY", RXSIO}, {nullptr, RXENDLST}};
    std::int16_t rc = -1;
    // Without in-store text the program is looked for by name, and without an environment name the
    // extension "edit" chooses EDIT. That is why the EXTRACT command arrives at edit_handler.
    EXPECT_EQ(RexxStart(1, &argument, "hello.edit", nullptr, nullptr, RXCOMMAND, exits, &rc, nullptr), 0);
    EXPECT_EQ(said, "file says hi\n");
    // Compared before the next successful run, which executes the same file and adds a second
    // EXTRACT to the list.
    EXPECT_EQ(commands, std::vector<std::string>{"extract /x/"});
    EXPECT_LT(RexxStart(0, nullptr, "no_such_macro", nullptr, nullptr, RXCOMMAND, exits, &rc, nullptr), 0);
    // The program itself may be named with blanks around it, or be standard input.
    EXPECT_EQ(RexxStart(1, &argument, " hello.edit ", nullptr, nullptr, RXCOMMAND, exits, &rc, nullptr), 0);
    dir.write("input", "say 'stdin says' arg(1)\n");
    int saved = dup(STDIN_FILENO);
    int input = open((dir / "input").c_str(), O_RDONLY);
    ASSERT_GE(input, 0);
    dup2(input, STDIN_FILENO);
    close(input);
    // Standard input has no extension to take an environment from, so EDIT is passed explicitly.
    // Descriptor 0 is replaced and restored around the call, as for the external routine read from
    // standard input.
    EXPECT_EQ(RexxStart(1, &argument, "<stdin>", nullptr, "EDIT", RXCOMMAND, exits, &rc, nullptr), 0);
    dup2(saved, STDIN_FILENO);
    close(saved);
    EXPECT_EQ(said, "file says hi\nfile says hi\nstdin says hi\n");
    unsetenv("ORVANE_MACROS");
}

TEST_F(ProgramStart, ThePoolAnswersPrivateValues) {
    static std::vector<std::string> answers;
    // Runs as the termination exit, while the program's variable pool can still be asked. The two
    // private names are requested in this order, so answers[0] is the version and answers[1] the
    // source, matching the order of the program's SAY lines.
    auto version_exit = [](std::int32_t, std::int32_t, void*) -> std::int32_t {
        for (const char* name : {"VERSION", "SOURCE"}) {
            std::vector<char> buffer(1000);
            SHVBLOCK block{
                .shvname = text(name), .shvvalue = {1000, buffer.data()}, .shvvaluelen = 1000, .shvcode = RXSHV_PRIV};
            RexxVariablePool(&block);
            answers.emplace_back(block.shvvalue.strptr, block.shvvalue.strlength);
        }
        return 0;
    };
    RexxRegisterExitExe("TEST_VERSION", version_exit, nullptr);
    RXSTRING instore[2] = {text("parse version v; parse source s; say v; say s"), {}};
    RXSYSEXIT exits[] = {{"TEST_VERSION", RXTER}, {"TEST_SAY", RXSIO}, {nullptr, RXENDLST}};
    EXPECT_EQ(RexxStart(0, nullptr, "instore", instore, "ver", RXCOMMAND, exits, nullptr, nullptr), 0);
    EXPECT_EQ(answers, (std::vector<std::string>{"REXX-Orvane_1.0 5.00 26 Dec 2026", "DOS COMMAND instore"}));
    EXPECT_EQ(said, answers[0] + "\n" + answers[1] + "\n") << "PARSE VERSION and SOURCE give the same texts";
    RexxFreeMemory(instore[1].strptr);
}

}  // namespace

namespace {

TEST_F(ProgramStart, TheQueueIsSharedByRunsAndItsFunctions) {
    // The loop first drains what earlier tests may have left, since the queue outlives a run. A
    // and B make two lines; C goes into a new buffer, which is read first, so PULL gives C before
    // A. Dropping the empty buffer leaves the two older lines.
    run("do queued(); pull; end; push a; queue b; say queued() makebuf(); queue c; say queued(); pull x; say x; say "
        "dropbuf() queued()");
    run("pull y; say y rxqueue('G') rxqueue('C', 'mine'); call rxqueue 'S', 'mine'; queue z; say rxqueue('G') "
        "queued()");
    // The new queue holds Z and the session queue still holds B, so both counts are 1. Deleting
    // MINE gives 0 the first time and 9 the second, when it no longer exists.
    run("say queued(); call rxqueue 'S', 'SESSION'; say queued(); say rxqueue('D', 'MINE') rxqueue('D', 'MINE')");
    EXPECT_EQ(said, "2 1\n3\nC\n0 2\nA SESSION MINE\nMINE 1\n1\n1\n0 9\n");
}

}  // namespace

namespace {

// Gives each test a scratch directory of its own, and file() turns a name into a path there, to be
// passed as the program's argument. The registrations and the clearing of said are inherited from
// ProgramStart.
class Streams : public ProgramStart {
protected:
    harness::ScratchDir dir;
    std::string file(const std::string& name) { return dir / name; }
};

TEST_F(Streams, LinesAreCopiedFromFileToFile) {
    dir.write("in.txt", "one\ntwo\r\nthree");
    run("in = arg(1); out = arg(2); do while lines(in) > 0; call lineout out, linein(in); end; say lines(in, 'C')",
        {file("in.txt")});
    // A second argument needs a subroutine call.
    auto outcome =
        run("parse arg in; out = in'.out'; do while lines(in, 'C') > 0; call lineout out, linein(in); end;"
            "say stream(in, 'S') linein(in) stream(in, 'S')",
            {file("in.txt")});
    EXPECT_EQ(outcome.status, 0);
    // The three input lines end in LF, in CR LF and in nothing, yet each is written with CR LF.
    // The blank pair in the SAY line below comes from the empty LINEIN at the end of the file,
    // between READY and NOTREADY.
    EXPECT_EQ(dir.read("in.txt.out"), "one\r\ntwo\r\nthree\r\n");
    EXPECT_EQ(said, "0\nREADY  NOTREADY\n");
    // LINES ends lines where LINEIN does: at LF, CR LF and a lone CR.
    said.clear();
    dir.write("mixed", "a\rb\nc\r\nd\r");
    // CR LF ends one line, not two, and the final CR ends the line d without beginning a fifth, so
    // the count starts at 4 and falls by one with each line read.
    run("f = arg(1); say lines(f, 'C'); do while lines(f, 'C') > 0; say linein(f) lines(f, 'C'); end", {file("mixed")});
    EXPECT_EQ(said, "4\na 3\nb 2\nc 1\nd 0\n");
}

TEST_F(Streams, AnEmptyFileGivesNoLineButNotready) {
    dir.write("empty", "");
    // CALL ON runs its routine when the clause is finished, so "trapped" is printed before the
    // brackets. The condition's description is the name of the stream, and the state is still
    // NOTREADY afterwards.
    run("f = arg(1); call on notready; x = linein(f); say '[' || x || ']' stream(f, 'S'); return\n"
        "notready: say 'trapped' (condition('D') == f); return",
        {file("empty")});
    EXPECT_EQ(said, "trapped 1\n[] NOTREADY\n");
}

TEST_F(Streams, ANestedRunLeavesItsCallersStreamsWhereTheyWere) {
    dir.write("data", "a\nb\nc\n");
    dir.write("other", "x\ny\n");
    // The path is quoted twice over, since it is a string inside a program that is itself a quoted
    // command. The nested run reads "x" both times, because its own stream starts afresh, while
    // the caller goes on with b and c.
    std::string inner = "'macro say linein(''" + file("other") + "'')'";
    run("f = arg(1); say linein(f); " + inner + "; say linein(f); " + inner + "; say linein(f)", {file("data")});
    EXPECT_EQ(said, "a\nx\nb\nx\nc\n");
}

TEST_F(Streams, UpdatingAFileReadsFromItsStartAndWritesAtItsEnd) {
    dir.write("log", "first\n");
    // Reading and writing have separate positions. After "first" is read, the new line goes to the
    // end of the file and is then the one line left to read.
    run("f = arg(1); say stream(f, 'C', 'OPEN BOTH'); say linein(f); call lineout f, 'second'; say lines(f, 'C')",
        {file("log")});
    EXPECT_EQ(said, "READY:\nfirst\n1\n");
    EXPECT_EQ(dir.read("log"), "first\nsecond\r\n");
}

TEST_F(Streams, CharactersAndPositions) {
    dir.write("chars", "abcdef");
    // Reading bcd from position 2 moves on to 5, so the next CHARIN gives e and one character
    // remains. CHAROUT then overwrites positions 2 and 3 in place, and reading from position 1
    // shows aXYdef.
    run("f = arg(1); say charin(f, 2, 3) charin(f) chars(f); call charout f, 'XY', 2; say charin(f, 1, 6)",
        {file("chars")});
    EXPECT_EQ(said, "bcd e 1\naXYdef\n");
}

TEST_F(Streams, AWriteAfterTheEndIsReadAgain) {
    dir.write("grow", "x\n");
    run("f = arg(1); say linein(f); call lineout f, 'y'; say linein(f) lines(f)", {file("grow")});
    EXPECT_EQ(said, "x\ny 0\n");
}

// The six default names stay bound to the standard streams: opening one makes no file of that name.
TEST_F(Streams, ADefaultNameIsNeverOpenedAsAFile) {
    // The program moves into the empty scratch directory first, so a file wrongly made under one
    // of these names would be found by the check below. It returns to its old directory itself,
    // since the working directory belongs to the whole process.
    run("back = directory(); call directory arg(1);"
        "say stream('stdout', 'C', 'OPEN WRITE') stream('stdout', 'D');"
        "say open('<stdin>', 'R') stream('STDERR', 'C', 'WRITE') stream('<stdout>', 'C', 'OPEN READ');"
        "call directory back; say stream('stdout', 'C', 'RESET') stream('<stdin>') stream('STDERR')",
        {dir.path()});
    EXPECT_EQ(said, "ERROR:0 Can't open a default stream\n0  ERROR:0\nREADY READY READY\n");
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(Streams, ADirectoryIsNoStream) {
    run("call on notready; say linein(arg(1)) stream(arg(1), 'S')", {dir.path()});
    EXPECT_EQ(said, " ERROR\n");
}

}  // namespace

namespace {

TEST_F(ProgramStart, MacrosCallOneAnother) {
    harness::ScratchDir dir;
    dir.write("macros/twice.rexx", "parse arg n; 'extract /size/'; return n * 2");
    dir.write("macros/hello.rexx", "say 'hello from' arg(1)");
    setenv("ORVANE_MACROS", (dir / "macros").c_str(), 1);
    // HELLO returns no value, so RESULT is dropped after the CALL and prints as its own name. The
    // EXTRACT inside TWICE reaches EDIT, so an external routine starts with its caller's command
    // environment.
    run("say twice(21); call hello 'outer'; say result");
    unsetenv("ORVANE_MACROS");
    EXPECT_EQ(said, "42\nhello from outer\nRESULT\n");
    EXPECT_EQ(commands, std::vector<std::string>{"extract /size/"});
}

TEST_F(ProgramStart, AMisspeltFunctionRunsNothing) {
    harness::ScratchDir dir;
    std::string marker = dir / "ran";
    // An unknown function written as a plain symbol raises error 43, and its argument is not run
    // as a command. A quoted name that matches no function, as in the next run, is tried as a host
    // command with its output as the value.
    auto outcome = run("signal on syntax; x = lenght('touch " + marker + "'); exit 0\nsyntax: say condition('C') rc");
    EXPECT_EQ(said, "SYNTAX 43\n");
    EXPECT_FALSE(dir.exists("ran"));
    run("say 'echo'('out', 'put')");
    EXPECT_EQ(said, "SYNTAX 43\nout put\n");
}

// A command's output taken as a function's value is its lines joined by blanks, whichever of CR,
// LF, CR LF and LF CR ends them.
TEST_F(ProgramStart, ACommandsOutputAsAValueIsItsLinesJoined) {
    // The doubled backslashes reach printf unchanged, and it makes the line ends from them. The
    // input holds CR LF, LF CR, a lone CR and LF in turn. The blanks after e and the empty line at
    // the end are dropped, which leaves five letters and four blanks, 9 in all.
    run("x = 'printf'(\"'a\\r\\nb\\n\\rc\\rd\\ne  \\n\\n'\"); say '[' || x || ']' length(x)");
    EXPECT_EQ(said, "[a b c d e] 9\n");
}

}  // namespace

namespace {

TEST_F(ProgramStart, DateAndTimeThroughThePrograms) {
    // The first TIME('E') starts the clock and so gives zero. Base day 3652058 is the last day of
    // the year 9999, and the next number up raises error 40.
    run("say time('E') date('B', '1 Jan 1970') date('S', 3652058, 'B'); signal on syntax\n"
        "x = date('S', 3652059, 'B')\nsyntax: say condition('C') rc; say errortext(40.18)");
    EXPECT_EQ(said,
              ".000000 719162 99991231\nSYNTAX 40\n<bif> conversion must have a year in the range 0001 to 9999\n");
}

// No input format reaches a year 0.
TEST_F(ProgramStart, YearZeroIsOutsideTheCalendarInEveryFormat) {
    for (const char* call : {"date('B', '31 Dec 0000')", "date('W', '1 Jan 0000')", "date('B', '0000-12-31', 'I')",
                             "date('B', '00001231', 'S')", "date('S', '-1', 'B')", "date('S', '-999999', 'B')",
                             "date('S', '-999999999', 'D')"}) {
        said.clear();
        run(std::string("signal on syntax; say ") + call + "; exit\nsyntax: say condition('E')");
        EXPECT_EQ(said, "40.18\n") << call;
    }
    said.clear();
    // The other side of the limit: day 0 is the first of January of year 1, a Monday, and is
    // accepted, whereas -1 is not. The year is padded with blanks to four places.
    run("say date('B', '1 Jan 0001') date('W', '1 Jan 0001') date('N', 0, 'B')");
    EXPECT_EQ(said, "0 Monday 1 Jan    1\n");
}

}  // namespace

namespace {

TEST_F(ProgramStart, NumbersAndTheirConversions) {
    struct Case {
        const char* expression;
        const char* expected;
    };
    // Widths decide the sign: 'FF'x is -1 in one byte but 255 in two, and x2d('81', 1) keeps just
    // the digit 1. RANDOM is compared with itself under one seed, since the number it picks is not
    // fixed here. Each row runs as a program of its own, so no setting carries over.
    const Case cases[] = {
        {"datatype('')", "CHAR"},
        {"datatype(' 12 ')", "NUM"},
        {"datatype('12a')", "CHAR"},
        {"datatype('', 'B') datatype('', 'X') datatype('', 'A')", "1 1 0"},
        {"datatype('1 0000 1111', 'B') datatype('101 0000', 'B') datatype('10 101', 'B') datatype(' 1', 'B')",
         "1 1 0 0"},
        {"datatype('ab cde', 'X') datatype('a bc', 'X') datatype('ab  cd', 'X')", "0 1 1"},
        {"datatype('Hello', 'M') datatype('Hello', 'U') datatype('a.b', 'S') datatype('a b', 'S')", "1 0 1 0"},
        {"datatype('1.0', 'W') datatype('1.5', 'W')", "1 0"},
        {"min(5, 3, 4) min(3) max(-1, 2.50, 2.5)", "3 3 2.50"},
        {"random(7, 7)", "7"},
        {"random(1, 100, 42) = random(1, 100, 42)", "1"},
        {"c2d('FF'x) c2d('FF'x, 1) c2d('FF'x, 2) c2d('', 1)", "255 -1 255 0"},
        {"x2d('FF') x2d('FF', 2) x2d('F', 1) x2d('81', 1) x2d('', 3)", "255 -1 -1 1 0"},
        {"d2x(10) d2x(255) d2x(256) d2x(-1, 3) '['d2x(5, 0)']'", "A FF 100 FFF []"},
        {"c2x(d2c(65)) c2x(d2c(-1, 2))", "41 FFFF"},
        {"abs(-2.5) sign(-3) trunc(2.789, 2) format(3.14159, 2, 2)", "2.5 -1 2.78  3.14"},
    };
    for (const auto& c : cases) {
        said.clear();
        run(std::string("say ") + c.expression);
        EXPECT_EQ(said, std::string(c.expected) + "\n") << c.expression;
    }
    said.clear();
    // Outside strict mode MAX hands its argument back as written, even with more digits than
    // NUMERIC DIGITS allows. The next test shows the strict counterpart.
    run("numeric digits 3; say max(1.23456)");
    EXPECT_EQ(said, "1.23456\n");
    // The error names the argument that is no number.
    for (auto [call, secondary] : {std::pair{"max(1, 'a')", "MAX argument 2 must be a number; found \"a\""},
                                   std::pair{"min(1, 2, 'x')", "MIN argument 3 must be a number; found \"x\""},
                                   std::pair{"max('y', 2)", "MAX argument 1 must be a number; found \"y\""}}) {
        said.clear();
        run(std::string("signal on syntax; say ") + call + "; exit\nsyntax: say condition('D')");
        EXPECT_EQ(said, std::string("Error 40.11: ") + secondary + "\n") << call;
    }
}

// Strictly, MAX and MIN round their arguments, and a rounding that loses digits is LOSTDIGITS.
TEST_F(ProgramStart, StrictMaxAndMinRoundTheirArguments) {
    run("numeric digits 3; say max(1.23456, 1) min(5, 1.23401)");
    run("options strict_ansi; numeric digits 3; say max(1.23456, 1) min(5, 1.20)");
    // The strict run before this one has no trap, so the lost digits pass unnoticed and 1.23 is
    // shown. With the trap set, the same rounding is reported, with the argument as it was
    // written.
    run("options strict_ansi; numeric digits 3; signal on lostdigits; say max(1, 1.23456); exit\n"
        "lostdigits: say condition('C') condition('D')");
    EXPECT_EQ(said, "1.23456 1.23401\n1.23 1.20\nLOSTDIGITS 1.23456\n");
}

TEST_F(ProgramStart, BadNumberArgumentsGiveTheirErrors) {
    const char* cases[][2] = {
        {"max(1, , 2)", "minimum expected is 3"},
        {"random(100001)", "must not exceed 100000"},
        {"random(5, 1)", "less than or equal to argument 2"},
        {"random(0, 100001)", "RANDOM"},
        {"d2x(-1)", "must be zero or positive"},
        {"d2x(1.5)", "must be a whole number"},
        {"x2d('ab cde')", "must be a hexadecimal string"},
    };
    // Just a part of the description is compared, along with the error number at its start. Within
    // the loop the name text means that part and hides the helper function.
    for (auto [expression, text] : cases) {
        said.clear();
        run(std::string("signal on syntax; say ") + expression + "; exit\nsyntax: say rc condition('D')");
        EXPECT_TRUE(said.starts_with("40 ")) << expression << ": " << said;
        EXPECT_NE(said.find(text), std::string::npos) << expression << ": " << said;
    }
}

}  // namespace

namespace {

TEST_F(ProgramStart, SystemFunctions) {
    harness::ScratchDir dir;
    // DIRECTORY changes the working directory of the whole process, so the old one is kept here
    // and put back after the loop, before other tests use relative paths.
    std::string here = std::filesystem::current_path().string();
    // PUTENV answers with the earlier value, empty at first, and without "=" it just asks. The
    // POPEN rows count the queue's lines before and after, because earlier programs may have left
    // some. Without a stem the lines are stacked, so "two" is pulled before "one". An empty or
    // negative SLEEP returns, while text that is no number is error 41.
    const std::pair<std::string, std::string> cases[] = {
        {"say putenv('ORVANE_TEST_FOO=bar') getenv('ORVANE_TEST_FOO') putenv('ORVANE_TEST_FOO')", " bar bar"},
        {"say filespec('N', 'dir/file.txt') filespec('P', 'dir/file.txt') '['filespec('D', 'dir/f')']'",
         "file.txt dir/ []"},
        {"say fork() getpath(1, 2, 3) '['cd('no-such-dir')']' '['directory('no-such-dir')']'", "1  [1] []"},
        {"say directory('" + dir.path() + "') state('.') state('no-such-file')", dir.path() + " 0 1"},
        {"say rxfuncquery('x') rxfuncadd('x', 'lib') rxfuncdrop('never_registered')", "1 60 30"},
        {"q = queued(); call popen 'printf ''one\\ntwo\\n''', 'out.'; say out.0 out.1 out.2 (queued() - q)",
         "2 one two 0"},
        {"q = queued(); call popen 'printf ''one\\ntwo\\n'''; parse pull a; parse pull b; say a b (queued() - q)",
         "two one 0"},
        {"say popen('exit 3')", "3"},
        {"say length(crypt('secret', 'ab')) left(crypt('secret', 'ab'), 2)", "13 ab"},
        {"say uname('S') unixerror(2)", "Linux No such file or directory"},
        {"call sleep 0.01; call sleep -1; call sleep ''; call sleep '  '; call sleep ' 1e-2 '; say 'slept'", "slept"},
        {"signal on syntax; call sleep '0.01s'; exit; syntax: say rc sigl", "41 1"},
        {"signal on syntax; call sleep '-'; exit; syntax: say rc sigl", "41 1"},
        {"say gettid() gettid()", "1 1"},
        {"say trace('R') trace()", "N R"},
    };
    for (const auto& [program, expected] : cases) {
        said.clear();
        run(program);
        EXPECT_EQ(said, expected + "\n") << program;
    }
    std::filesystem::current_path(here);
    unsetenv("ORVANE_TEST_FOO");
    said.clear();
    // A salt of one character and a salt with a character outside the permitted set are both
    // refused with error 40.
    run("signal on syntax; say crypt('secret', 'a'); exit\nsyntax: say rc");
    run("signal on syntax; say crypt('secret', 'a!'); exit\nsyntax: say rc");
    EXPECT_EQ(said, "40\n40\n");
}

}  // namespace

namespace {

TEST_F(ProgramStart, ExtensionFunctions) {
    harness::ScratchDir dir;
    // The order of the rows matters: out.txt is written by one row and read back by the next. HASH
    // adds up the byte values modulo 256, so 'AB' gives 65 + 66 = 131 and two FF bytes give 510 -
    // 256 = 254. A null byte inside a line counts like any other, and at the end of a file READCH
    // gives FF.
    const std::pair<std::string, std::string> cases[] = {
        {"options arexx_bifs; say hash('') hash('AB') hash(copies('FF'x, 2)) freespace()", "0 131 254 -1"},
        {"options arexx_bifs; a = getspace(4); say export(a, 'xy', 4, '*') import(a, 4) storage(a, 'z', 1) "
         "import(a, 4) import(a); say freespace(a)",
         "4 xy** x zy** zy**\n"},
        {"options arexx_bifs; a = getspace(2); call export a, 'ab'; say import(a)", "ab"},
        {"options arexx_bifs arexx_semantics; f = '" + (dir / "out.txt") +
             "'; say open('f', f, 'W') open('f', f) writeln('f', 'a'||'00'x||'c') close('f') close('g') "
             "show('F', 'STDIN') show('F', 'stdin')",
         "1 0 4 1 0 1 0"},
        {"options arexx_bifs arexx_semantics; say open('r', '" + (dir / "out.txt") +
             "', 'R') c2x(readln('r')) c2x(readch('r')) seek('r', 0, 'B') c2x(readch('r', 2)); call close 'r'",
         "1 610063 FF 0 6100"},
        {"options arexx_bifs arexx_semantics; f = '" + (dir / "nul.bin") +
             "'; say open('w', f, 'W') writech('w', '00'x || 'b') close('w') open('r', f, 'R') c2x(readch('r')) "
             "c2x(readch('r')) c2x(readch('r')); call close 'r'",
         "1 2 1 1 00 62 FF"},
        {"say eof() open('" + (dir / "out.txt") + "') close('" + (dir / "out.txt") + "')", " 1 1"},
        // A write the device refuses counts no bytes as written.
        {"options arexx_bifs arexx_semantics; say open('w', '/dev/full', 'W') writeln('w', 'abc') writech('w', 'x'); "
         "call close 'w'",
         "1 0 0"},
    };
    for (const auto& [program, expected] : cases) {
        said.clear();
        run(program);
        EXPECT_EQ(said, expected + "\n") << program;
    }
    // An argument that is no address of the right length, an address that was never handed out,
    // and a read of 3 bytes from a block of 2 are all refused with error 40.
    const char* errors[] = {"freespace('abc')", "import('12345678')", "import(getspace(2), 3)"};
    for (const char* expression : errors) {
        said.clear();
        run(std::string("options arexx_bifs; signal on syntax; say ") + expression + "; exit\nsyntax: say rc");
        EXPECT_EQ(said, "40\n") << expression;
    }
}

}  // namespace

namespace {

// Answers one variable and the working directory, and returns 1 for other names so that the real
// environment is used. The values are copied into the interpreter's buffers without a terminator,
// so each length must match its text: 10 for "exit value" and 9 for "/exit/dir". A change of
// directory is reported as done, but nothing is changed.
std::int32_t environment_exit(std::int32_t code, std::int32_t subfunction, void* block) {
    if (code == RXSIO) return capture_say(code, subfunction, block);
    if (code != RXENV) return 1;
    if (subfunction == RXENVGET) {
        auto* get = static_cast<RXENVGET_PARM*>(block);
        if (std::string(get->name.strptr, get->name.strlength) != "FROM_EXIT") return 1;
        std::memcpy(get->value.strptr, "exit value", 10);
        get->value.strlength = 10;
        return 0;
    }
    if (subfunction == RXCWDGET) {
        auto* cwd = static_cast<RXCWD_PARM*>(block);
        std::memcpy(cwd->directory.strptr, "/exit/dir", 9);
        cwd->directory.strlength = 9;
        return 0;
    }
    return subfunction == RXCWDSET ? 0 : 1;
}

TEST_F(ProgramStart, TheEnvironmentExitIsAskedFirst) {
    RexxRegisterExitExe("TEST_ENV", environment_exit, nullptr);
    std::string source =
        "say getenv('FROM_EXIT') value('ORVANE_TEST_V', 'x', 'ENVIRONMENT') value('ORVANE_TEST_V', , 'ENVIRONMENT')"
        " cd('/no/such/dir') directory()";
    RXSTRING instore[2] = {text(source), {}};
    RXSYSEXIT exits[] = {{"TEST_ENV", RXENV}, {"TEST_ENV", RXSIO}, {nullptr, RXENDLST}};
    EXPECT_EQ(RexxStart(0, nullptr, "x", instore, nullptr, RXCOMMAND, exits, nullptr, nullptr), 0);
    // The double blank is the old, empty value that the first VALUE returns while setting x. CD to
    // a directory that does not exist gives 0, because the exit accepted it. The variable itself
    // went to the real environment and is removed below.
    EXPECT_EQ(said, "exit value  x 0 /exit/dir\n");
    RexxFreeMemory(instore[1].strptr);
    unsetenv("ORVANE_TEST_V");
    said.clear();
    run("signal on syntax; say value('x', , 99); exit\nsyntax: say rc");
    EXPECT_EQ(said, "40\n");
}

}  // namespace

namespace {

TEST_F(Streams, AFailedWriteIsNeverReportedAsWritten) {
    std::string nowhere = file("no-such-dir/out");
    // LINEOUT answers with the lines it did not write and CHAROUT with the characters, hence 1 and
    // 3. The trap runs after the whole SAY clause, so its line comes second.
    run("f = arg(1); call on notready name failed; say lineout(f, 'x') charout(f, 'abc') stream(f, 'S'); exit\n"
        "failed: say 'notready' (condition('D') == f); return",
        {nowhere});
    EXPECT_EQ(said, "1 3 ERROR\nnotready 1\n");
}

}  // namespace

namespace {

TEST_F(Streams, SeekAndQueryCommands) {
    dir.write("lines", "one\ntwo\nthree\n");
    const std::pair<std::string, std::string> cases[] = {
        {"say stream(f, 'C', 'SEEK 2 READ LINE') linein(f) stream(f, 'C', 'QUERY POSITION READ LINE')", "2 two 3"},
        {"say stream(f, 'C', 'SEEK <1 READ LINE') linein(f)", "3 three"},
        {"say stream(f, 'C', 'SEEK <9 READ LINE') linein(f)", "1 one"},
        {"say stream(f, 'C', 'SEEK =5 READ') charin(f, , 3) stream(f, 'C', 'QUERY SEEK READ')", "5 two 8"},
        {"call stream f, 'C', 'SEEK =6 READ'; say stream(f, 'C', 'SEEK -2 READ') c2x(charin(f, , 2))", "4 0A74"},
        {"call on notready; say stream(f, 'C', 'SEEK -2 READ') stream(f, 'S')", "0 ERROR"},
        {"say stream(f, 'C', 'QUERY SIZE') stream(f, 'C', 'QUERY STREAMTYPE') stream(f, 'C', 'READABLE')",
         "14 PERSISTENT 1"},
        {"call stream f, 'C', 'OPEN READ'; say stream(f, 'C', 'STATUS')",
         "READ READ: char=1 line=1 WRITE: char=0 line=0 PERSISTENT"},
        {"call stream f, 'C', 'OPEN WRITE'; say stream(f, 'C', 'STATUS') stream(f, 'C', 'QUERY SEEK WRITE LINE')",
         "READ/WRITE READ: char=1 line=1 WRITE: char=15 line=0 PERSISTENT 4"},
        {"say '['stream('<stdin>', 'C', 'QUERY HANDLE')']' stream('<stdout>', 'C', 'QUERY HANDLE')", "[] 1"},
        {"say (stream(f, 'C', 'QUERY HANDLE') > 2) stream(f, 'C', 'FSTAT')", ""},
    };
    for (const auto& [program, expected] : cases) {
        said.clear();
        run("f = arg(1); " + program, {file("lines")});
        // An empty expectation marks a row whose text depends on the machine. It is checked after
        // the loop, from what said still holds, so that row has to stay the last one in the table.
        if (!expected.empty()) {
            EXPECT_EQ(said, expected + "\n") << program;
        }
    }
    EXPECT_NE(said.find("USER GROUP 14 RegularFile"), std::string::npos) << said;
    said.clear();
    run("signal on syntax; say stream(arg(1), 'C', 'SEEK x'); exit\nsyntax: say rc", {file("lines")});
    run("signal on syntax; say stream(arg(1), 'C', 'LIST'); exit\nsyntax: say rc", {file("lines")});
    EXPECT_EQ(said, "40\n93\n");
    // Only files can be positioned.
    for (const char* call :
         {"charin('<stdin>', 1)", "linein(, 2)", "stream('<stdout>', 'C', 'SEEK 1')", "lineout('<stdout>', 'x', 1)"}) {
        said.clear();
        run(std::string("signal on syntax; say ") + call + "; exit\nsyntax: say condition('E') condition('D')");
        EXPECT_TRUE(said.starts_with("40.42 ") && said.find("cannot position on this stream") != std::string::npos)
            << call << ": " << said;
    }
}

}  // namespace

namespace {

// Each case: the expression, then the error it raises (as "rc.subcode description") or its value.
// What a program says of one expression: its value, or the error it raises with the description.
std::string said_of(const std::string& expression, const std::string& before = "") {
    // The prefix goes before the program text directly, so it has to end with its own semicolon.
    said.clear();
    // The description's "Error n.n: " is left out, so that a row shows only the text.
    run(before + "signal on syntax; say " + expression +
        "; exit\nsyntax: e = condition('E'); d = condition('D')\n"
        "if left(d, length(e) + 7) == 'Error' e || ':' then d = substr(d, length(e) + 9); say e d");
    return said;
}

TEST_F(ProgramStart, RequiredArgumentsMustHaveValues) {
    const std::pair<const char*, const char*> cases[] = {
        {"left(, 2)", "40.3 Not enough arguments in invocation of \"LEFT\"; minimum expected is 2"},
        {"substr('abc', , 1)", "40.3 Not enough arguments in invocation of \"SUBSTR\"; minimum expected is 2"},
        {"digits(, 1) > 0", "1"},
        {"digits(1)", "40.4 Too many arguments in invocation of \"DIGITS\"; maximum expected is 0"},
        {"left('a', 1, , '.')", "40.4 Too many arguments in invocation of \"LEFT\"; maximum expected is 3"},
        {"left('a', 1, , )", "40.4 Too many arguments in invocation of \"LEFT\"; maximum expected is 3"},
        {"(random(, , ) < 1000) digits(,)", "1 9"},
        {"stream()", "40.5 Missing argument in invocation of \"STREAM\"; argument 1 is required"},
        {"stream(, 'S')", "40.5 Missing argument in invocation of \"STREAM\"; argument 1 is required"},
        {"stream('never-opened', 'D') == ''", "1"},
        {"errortext(91) == ''", "1"},
        {"errortext(40, 'S') == errortext(40)", "1"},
    };
    for (auto [expression, expected] : cases)
        EXPECT_EQ(said_of(expression), std::string(expected) + "\n") << expression;
    // The same call that gives an empty string by default becomes an error under strict_ansi.
    EXPECT_EQ(said_of("errortext(91)", "options strict_ansi; "),
              "40.17 ERRORTEXT argument 1, must have an integer part in the range 0:90 and a decimal part no larger "
              "than .9; found \"91\"\n");
}

// A result longer than memory can hold is error 5 at once, however it would be built; a long one
// that can be had is made in one pass.
TEST_F(ProgramStart, ResultsThatCannotBeHadAreError5) {
    // Each of the first five rows asks for about two billion characters. The last two build real
    // results: a negative number is filled on the left with FF bytes, and a width too small keeps
    // the low bytes, so 256 in one byte is 00 and -129 in two is FF7F.
    const std::pair<const char*, const char*> cases[] = {
        {"trunc(1, 2000000000)", "5 System resources exhausted"},
        {"format(1, 1, 2000000000)", "5 System resources exhausted"},
        {"format(1e5, , , 2000000000, 1)", "5 System resources exhausted"},
        {"d2c(1, 2000000000)", "5 System resources exhausted"},
        {"d2x(1, 2000000000)", "5 System resources exhausted"},
        {"errortext(1000000000000)", "40.11 ERRORTEXT argument 1 must be a number; found \"1000000000000\""},
        {"length(d2c(1, 1000000)) c2x(right(d2c(-1, 1000000), 2))", "1000000 FFFF"},
        {"c2x(d2c(-129, 2)) c2x(d2c(-128, 2)) c2x(d2c(0)) c2x(d2c(256, 1)) c2x(d2c(128))", "FF7F FF80 00 00 80"},
    };
    for (auto [expression, expected] : cases)
        EXPECT_EQ(said_of(expression, "numeric digits 20; "), std::string(expected) + "\n") << expression;
}

TEST_F(ProgramStart, OptionLettersAndTheirExtensions) {
    // The message lists the letters that are allowed and quotes the option exactly as given, in
    // lower case too.
    const std::pair<const char*, const char*> cases[] = {
        {"strip('x', 'q')", "40 Error 40.28: STRIP argument 2, option must start with one of \"LTB\"; found \"q\""},
        {"rxqueue('Q')", "40 Error 40.28: RXQUEUE argument 1, option must start with one of \"CDGST\"; found \"Q\""},
        {"date('X')", "40 Error 40.28: DATE argument 1, option must start with one of \"BDEMNOSUWCIT\"; found \"X\""},
        {"stream('f', 'x')", "40 Error 40.28: STREAM argument 2, option must start with one of \"CSD\"; found \"x\""},
    };
    for (auto [expression, expected] : cases) {
        said.clear();
        run(std::string("signal on syntax; say ") + expression + "; exit\nsyntax: say rc condition('D')");
        EXPECT_EQ(said, std::string(expected) + "\n") << expression;
    }
    said.clear();
    // Under strict_ansi an extension is reported as 90.1, and it stays 90.1 when the extensions
    // are also switched off. Without strict_ansi, switching them off gives 43.1, an unknown
    // routine.
    run("options strict_ansi; signal on syntax; say upper('a'); exit\nsyntax: say condition('E') condition('D')");
    run("options strict_ansi noorvane_bifs; signal on syntax; say upper('a'); exit\nsyntax: say condition('E')");
    EXPECT_EQ(said, "90.1 Error 90.1: [UPPER is a Orvane extension BIF]\n90.1\n");
    said.clear();
    run("options strict_ansi; signal on syntax; say length(date('I')); exit\nsyntax: say rc");
    run("say length(date('I'))");
    EXPECT_EQ(said, "90\n10\n");
}

}  // namespace

namespace {

// More files than the process may hold open: the least recently used give up their descriptors
// and carry on where they were.
TEST_F(Streams, MoreFilesThanDescriptors) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers' own checks need descriptors that this test uses up";
#endif
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    int open_now = 0;
    // Counts the descriptors already in use, so that the limit leaves about eight more. The thirty
    // files cannot then be open together. Just the soft limit is lowered, which is why it can be
    // raised again.
    for (int fd = 0; fd < 1024; ++fd) open_now += fcntl(fd, F_GETFD) != -1;
    rlimit tight = saved;
    tight.rlim_cur = static_cast<rlim_t>(open_now + 8);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
    run("d = arg(1); do round = 1 to 3; do i = 1 to 30; call lineout d'/f'i, 'line' round 'of' i; end; end;"
        "do i = 1 to 30 by 29; say linein(d'/f'i) linein(d'/f'i) linein(d'/f'i) lines(d'/f'i); end",
        {dir.path()});
    // Put back before the checks, since reading a file back needs a descriptor too. The program
    // goes round all files three times, so a file that lost its place when it was closed would
    // show lines missing or out of order.
    setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_EQ(said, "line 1 of 1 line 2 of 1 line 3 of 1 0\nline 1 of 30 line 2 of 30 line 3 of 30 0\n");
    EXPECT_EQ(dir.read("f17"), "line 1 of 17\r\nline 2 of 17\r\nline 3 of 17\r\n");
}

}  // namespace

namespace {

TEST_F(ProgramStart, OneClauseDescribesOneInstant) {
    // The routine sleeps inside the clause: both times are still the clause's own.
    run("parse value time('L') pause() time('L') with before . after; say before == after; exit\n"
        "pause: call sleep 0.02; return 'paused'");
    // A loop's clauses and each WHILE test read the clock again.
    run("do 2; t.i = time('L'); call sleep 0.002; i = 1; end; say t.0 == t.1\n"
        "t = time('L'); call sleep 0.002; do while time('L') == t; end; say 'moved on'");
    // The first program's template drops the middle word, "paused", and compares the two times
    // around it. The last loop ends only if TIME is read anew for each WHILE test; with a clock
    // that stood still it would never end.
    EXPECT_EQ(said, "1\n0\nmoved on\n");
}

TEST_F(ProgramStart, EachRoutineStartsWithItsCallersElapsedClock) {
    // The first routine starts a clock of its own; the second, called later, has none yet.
    run("call first; call sleep 0.02; call second; exit\n"
        "first: say time('E'); return\n"
        "second: say time('E'); return");
    // The main program never asks for elapsed time, so it has no clock to hand down. The clock
    // that the first routine starts ends with it, and the second one begins at zero again,
    // although 0.02 seconds have passed.
    EXPECT_EQ(said, ".000000\n.000000\n");
}

TEST_F(ProgramStart, TheCallStackAndTheLevelsOfTheRun) {
    run("x = 'top'; call a\n"
        "exit\n"
        "a: procedure; x = 'inner'; call b 1\n"
        "return\n"
        "b: call getcallstack 'where'; do i = 1 to where.0; say where.i; end\n"
        "say poolid() value('x', , 1) value('x', 'new', 1) value('x', , 1) value('x', , 2); return");
    EXPECT_EQ(said, "3 B\n1 A\n3 top top new inner\n");
    said.clear();
    run("signal on syntax; say value('x', , 2); exit\nsyntax: say condition('E')");
    run("signal on syntax; x = left('abc'); exit\nsyntax: say condition('E')");
    run("call on error; address SYSTEM 'exit 3'; exit\nerror: say condition('E')");
    EXPECT_EQ(said, "40.37\n40.3\n3\n");
}

TEST_F(ProgramStart, AnExternalRoutineIsALevelBelowItsCaller) {
    harness::ScratchDir dir;
    dir.write("macros/inner.rexx",
              "call getcallstack 's'; say poolid() value('n', , 1) s.0 s.1; say value('n', 'changed', 1)");
    setenv("ORVANE_MACROS", (dir / "macros").c_str(), 1);
    run("n = 'outer'\ncall inner\nsay n");
    unsetenv("ORVANE_MACROS");
    EXPECT_EQ(said, "2 outer 1 2 INNER\nouter\nchanged\n");
}

}  // namespace

namespace {

// Positioning a stream the program has not used yet opens it: for reading, or for both
// directions when the write side is named, a missing file then made.
TEST_F(Streams, PositioningOpensAStreamNotYetUsed) {
    dir.write("lines", "one\ntwo\nthree\n");
    run("f = arg(1); say stream(f, 'C', 'SEEK <0 WRITE') stream(f, 'C', 'SEEK 2 WRITE LINE')\n"
        "call lineout f, 'TWO'; say linein(f) linein(f) lines(f)\n"
        "g = f'.new'; say stream(g, 'C', 'SEEK =1 WRITE') stream(g, 'S'); call charout g, 'made'\n"
        "h = f'.none'; call on notready; say stream(h, 'C', 'SEEK =1 READ') stream(h, 'S')",
        {file("lines")});
    EXPECT_EQ(said, "15 2\none TWO 0\n1 READY\n0 ERROR\n");
    EXPECT_EQ(dir.read("lines"), "one\nTWO\r\n");
    EXPECT_EQ(dir.read("lines.new"), "made");
    EXPECT_FALSE(dir.exists("lines.none"));
}

}  // namespace

namespace {

TEST_F(Streams, AnUpdatedFileIsReadFromItsStartAndWrittenAtItsEnd) {
    dir.write("log", "first\nsecond\n");
    run("f = arg(1); say stream(f, 'C', 'UPDATE') stream(f, 'C', 'STATUS'); say linein(f)\n"
        "call lineout f, 'third'; say linein(f) stream(f, 'C', 'QUERY SIZE')",
        {file("log")});
    // The read position is not moved by the write, so "second" follows "first" although "third"
    // was added in between. The size is 6 + 7 + 7 = 20 bytes, the last line ending in CR LF.
    EXPECT_EQ(said, " READ/WRITE READ: char=0 line=0 WRITE: char=0 line=0 PERSISTENT\nfirst\nsecond 20\n");
    EXPECT_EQ(dir.read("log"), "first\nsecond\nthird\r\n");
}

// A stream named relatively stays the file it first was when the directory changes.
TEST_F(Streams, AStreamKeepsItsFileAcrossAChangeOfDirectory) {
    // The program changes the directory of the whole process, so it is restored right after the
    // run and before anything is compared.
    std::string here = std::filesystem::current_path();
    dir.write("data", "a\nb\n");
    dir.write("sub/data", "other\n");
    run("call directory arg(1); say linein('data'); call directory 'sub'\n"
        "say linein('data'); call lineout 'data', 'c'; call lineout 'new', 'made here'",
        {dir.path()});
    std::filesystem::current_path(here);
    // After the change of directory the name "data" still reads b from the first file and adds c
    // to it. The name "new" is first used in the subdirectory, so its file is made there.
    EXPECT_EQ(said, "a\nb\n");
    EXPECT_EQ(dir.read("data"), "a\nb\nc\r\n");
    EXPECT_EQ(dir.read("sub/data"), "other\n");
    EXPECT_EQ(dir.read("sub/new"), "made here\r\n");
}

// LINEOUT and CHAROUT without data give the file up; whether the stream's place is kept, and
// what LINES counts by default, depends on the options.
TEST_F(Streams, WritingNothingClosesAndLinesFollowsItsOption) {
    dir.write("lines", "one\ntwo\nthree\n");
    // By default a LINEOUT without data makes the next read start again at the first line;
    // strictly, the reading goes on at the second. CHAROUT without data keeps the place in either
    // row shown. LINES tells 1 for "some left" until the option makes it count.
    const std::pair<const char*, const char*> cases[] = {
        {"say linein(f); call lineout f; say linein(f)", "one\none"},
        {"options strict_ansi; say linein(f); call lineout f; say linein(f)", "one\ntwo"},
        {"say linein(f); call charout f; say linein(f) stream(f, 'S')", "one\ntwo READY"},
        {"say lines(f); options nofast_lines_bif_default; say lines(f) linein(f) lines(f)", "1\n3 one 2"},
    };
    for (const auto& [program, expected] : cases) {
        said.clear();
        run(std::string("f = arg(1); ") + program, {file("lines")});
        EXPECT_EQ(said, std::string(expected) + "\n") << program;
    }
    EXPECT_EQ(dir.read("lines"), "one\ntwo\nthree\n");
}

// After a host command a stream reads what the command left under its name: lines it added, or
// another file put in its place, read on from the same position.
TEST_F(Streams, AHostCommandMayChangeAStreamsFile) {
    dir.write("grow", "a\n");
    // After a and b the stream stands behind 4 bytes. The file put in its place begins with "one"
    // and its line end, also 4 bytes, so the next line read is "two" and two lines are left.
    run("f = arg(1); say linein(f) lines(f, 'C'); address SYSTEM 'echo b >>' f\n"
        "say lines(f, 'C') linein(f) lines(f, 'C') stream(f, 'S')\n"
        "address SYSTEM 'printf ''one\\ntwo\\nthree\\n'' >' f'.new; mv' f'.new' f\n"
        "say lines(f, 'C') linein(f) linein(f) lines(f, 'C'); call lineout f, 'four'",
        {file("grow")});
    EXPECT_EQ(said, "a 0\n1 b 0 READY\n2 two three 0\n");
    EXPECT_EQ(dir.read("grow"), "one\ntwo\nthree\nfour\r\n");
    // A stream written at the end of its file goes on after what the command added.
    run("f = arg(1); call lineout f, 'one'; address SYSTEM 'echo two >>' f; call lineout f, 'three'", {file("log")});
    EXPECT_EQ(dir.read("log"), "one\r\ntwo\nthree\r\n");
}

TEST_F(ProgramStart, ClosingAStandardNameLeavesTheStreamOpen) {
    // The first CLOSE answers whether the name was in the list of open files, so it is compared
    // with what SHOW said before. After that the name is gone and a second CLOSE gives 0, but the
    // process's own descriptor must still be open.
    run("options arexx_bifs arexx_semantics; in_pool = show('F', 'STDOUT')\n"
        "say (close('STDOUT') = in_pool) show('F', 'STDOUT') close('STDOUT')");
    EXPECT_EQ(said, "1 0 0\n");
    EXPECT_NE(fcntl(STDOUT_FILENO, F_GETFD), -1);
}

TEST_F(ProgramStart, SleepWaitsSecondsAndTimeIsNeverRounded) {
    // The upper limit of 5 seconds is wide, so a slow machine does not fail the test. The loop
    // prints only when the short time differs from the first 8 characters of the long one, as it
    // would if the seconds were rounded up.
    run("call time 'R'; call sleep 0.25; say (time('E') >= 0.25) (time('E') < 5)\n"
        "do 20; parse value time('N') time('L') with n l; if n \\== left(l, 8) then say n l; end");
    EXPECT_EQ(said, "1 1\n");
}

}  // namespace

namespace {

// A queue server that answers the first requests of each connection and then hangs up.
class HangingUpServer {
public:
    explicit HangingUpServer(int answered) : listener_(4) {
        // The thread takes one connection at a time until accept fails. The count of answers
        // starts anew with each connection, and a short read also ends it.
        thread_ = std::thread([this, answered] {
            while (true) {
                int fd = ::accept(listener_.fd(), nullptr, nullptr);
                if (fd < 0) return;
                char header[7];
                for (int i = 0; i < answered && ::recv(fd, header, 7, MSG_WAITALL) == 7; ++i) {
                    // A request is one letter and six hexadecimal digits that give the length of
                    // the data after it: "000001" means that one byte follows.
                    std::size_t length = std::stoul(std::string(header + 1, 6), nullptr, 16);
                    std::string data(length, '\0');
                    if (length) ::recv(fd, data.data(), length, MSG_WAITALL);
                    // A reply has the same shape, with the digit 0 in place of the letter. A G
                    // request is answered with the one-byte name Q, and the others get their own
                    // data back.
                    std::string reply = header[0] == 'G' ? "0000001Q" : "0" + std::string(header + 1, 6) + data;
                    ::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
                }
                ::close(fd);
            }
        });
    }
    // Shutting the socket down makes the blocked accept fail, so the thread returns; without it
    // the join would wait for ever.
    ~HangingUpServer() {
        ::shutdown(listener_.fd(), SHUT_RDWR);
        thread_.join();
    }
    std::string name() const { return "Q@127.0.0.1:" + std::to_string(listener_.port()); }

private:
    // Declared before the thread, so the socket exists before the thread uses it and is destroyed
    // after the thread has been joined.
    harness::LoopbackListener listener_;
    std::thread thread_;
};

TEST_F(ProgramStart, AQueueServerThatHangsUpLosesNoLineInSilence) {
    for (const char* statement : {"push 'x'", "queue 'x'", "pull x", "x = queued()"}) {
        // A new server for each statement. Its two answers let the queue be selected, and the
        // statement is then the one to meet the closed connection. The program goes back to the
        // session queue in its trap, so later tests do not use a queue whose server is gone.
        HangingUpServer server(2);
        said.clear();
        run("call rxqueue 'S', '" + server.name() + "'; signal on syntax; " + statement +
            "; say 'no error'; exit\nsyntax: say condition('E'); call rxqueue 'S', 'SESSION'");
        EXPECT_EQ(said, "94.99\n") << statement;
    }
    // With no answers at all the connection is closed at once. RXQUEUE reports this as the return
    // value 100 and raises no condition.
    HangingUpServer server(0);
    said.clear();
    run("say rxqueue('D', '" + server.name() + "')");
    EXPECT_EQ(said, "100\n");
}

}  // namespace

namespace {

TEST_F(ProgramStart, TraceReadsItsSettingAsAnOptionWord) {
    run("say trace('?r') trace() trace('o'); signal on syntax; x = trace('?' || '?'); exit\n"
        "syntax: say condition('E') trace()");
    run("signal on syntax; x = trace('x'); exit\nsyntax: say condition('E') trace()");
    EXPECT_EQ(said, "N ?R ?R\n40.21 O\n40.28 N\n");
}

}  // namespace
