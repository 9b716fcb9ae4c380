// Host commands with their standard streams redirected to the program's stems, streams and
// queues, run as real processes.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "rexx/api/rexxsaa.h"
#include "tests/harness/run.h"

namespace {

// Collects each SAY line with a newline after it. A program's exit is a plain function with
// nowhere else to put its text, so this is shared by the whole file. It keeps growing across runs,
// so a test that starts a second program either clears it or expects both outputs joined.
std::string said;

// Answering 1 declines the call and leaves it to the interpreter; 0 says the line has been dealt
// with, so it is not printed as well.
std::int32_t capture_say(std::int32_t code, std::int32_t subfunction, void* block) {
    if (code != RXSIO || subfunction != RXSIOSAY) return 1;
    auto* say = static_cast<RXSIOSAY_PARM*>(block);
    // The line is counted, not terminated, so its length has to be passed along.
    said += std::string(say->line.strptr, say->line.strlength) + "\n";
    return 0;
}

// Runs in-store text with SYSTEM as its environment and SAY captured; the run's status.
std::int32_t run(const std::string& source) {
    // The first entry borrows the caller's text, which must outlive the call. The second starts
    // empty and is where RexxStart may put a translated image.
    RXSTRING instore[2] = {{static_cast<std::uint32_t>(source.size()), const_cast<char*>(source.c_str())}, {}};
    // The name must be the one SetUpTestSuite registers, and RXENDLST closes the list.
    RXSYSEXIT exits[] = {{"REDIRECT_SAY", RXSIO}, {nullptr, RXENDLST}};
    std::int32_t status = RexxStart(0, nullptr, "test", instore, "SYSTEM", RXCOMMAND, exits, nullptr, nullptr);
    // An image that was handed back belongs to the caller and is released here.
    if (instore[1].strptr) RexxFreeMemory(instore[1].strptr);
    return status;
}

// Each test works in its own scratch directory, so relative names mean the same files to the Rexx
// program, to the processes it starts and to the checks made afterwards. TearDown leaves the
// directory before the member that owns it is destroyed.
class Redirection : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RexxRegisterExitExe("REDIRECT_SAY", capture_say, nullptr); }
    void SetUp() override {
        said.clear();
        here_ = std::filesystem::current_path();
        std::filesystem::current_path(dir.path());
    }
    void TearDown() override { std::filesystem::current_path(here_); }
    harness::ScratchDir dir;

private:
    std::filesystem::path here_;
};

TEST_F(Redirection, StemsFeedAndTakeCommandLines) {
    // The printf text x CR LF y CR z has three lines: CR LF counts as one line end, a lone CR also
    // ends a line, and the last needs none. Appended after three sorted lines they become out.4 to
    // out.6. Without APPEND the stem starts again at 1. A count of 'many' cannot be appended to,
    // hence error 54.1.
    run("in.0 = 3; in.1 = 'pear'; in.2 = 'apple'; in.3 = 'fig'\n"
        "address COMMAND 'sort' with input stem in. output stem out.\n"
        "say rc out.0 out.1 out.2 out.3\n"
        "address SYSTEM 'printf ''x\\r\\ny\\rz''' with output append stem out.\n"
        "say out.0 out.4 out.5 out.6\n"
        "address SYSTEM 'printf ''one\\n''' with output stem out.; say out.0 out.1\n"
        "out.0 = 'many'; signal on syntax; address SYSTEM 'true' with output append stem out.; exit\n"
        "syntax: say condition('E')");
    EXPECT_EQ(said, "0 3 apple fig pear\n6 x y z\n1 one\n54.1\n");
}

TEST_F(Redirection, StreamsGetTheBytesAsWritten) {
    // Unquoted f stands for its value, out.txt. The first command leaves b without a line end, so
    // the appended c joins it and the second line read is bc. CHARS then counts the 6 bytes of the
    // replaced file, although LINEIN had already read from the old one.
    run("f = 'out.txt'\n"
        "address SYSTEM 'printf ''a\\r\\nb''' with output stream f\n"
        "address SYSTEM 'printf ''c''' with output append stream 'out.txt'\n"
        "say linein(f) linein(f)\n"
        "address SYSTEM 'printf ''fresh\\n''' with output replace stream f\n"
        "say chars(f)");
    EXPECT_EQ(dir.read("out.txt"), "fresh\n");
    EXPECT_EQ(said, "a bc\n6\n");
}

TEST_F(Redirection, OutputAndErrorToOneFileShareIt) {
    dir.write("old", "previous\n");
    std::string absolute = dir / "both";
    // One file is named in two ways, relative and absolute. Opened separately, the two outputs
    // would each start at offset 0 and could overwrite one another; the expected text has all
    // three lines in the order written.
    run("address SYSTEM 'echo out; echo err >&2; echo out2' with output append stream 'both' error stream '" +
        absolute + "'\naddress SYSTEM 'echo again >&2' with error append stream 'old'");
    EXPECT_EQ(dir.read("both"), "out\nerr\nout2\n");
    EXPECT_EQ(dir.read("old"), "previous\nagain\n");
}

TEST_F(Redirection, ACommandThatReadsAndWritesOneFileGetsItsOldContents) {
    dir.write("list", "b\nc\na\n");
    // Emptying the output file before sort has read it would leave nothing to sort.
    run("address COMMAND 'sort' with input stream 'list' output stream 'list'");
    EXPECT_EQ(dir.read("list"), "a\nb\nc\n");
}

TEST_F(Redirection, QueuesFeedAndTakeCommandLines) {
    // The counts are exact, so the queue is drained first. Without APPEND, output replaces what is
    // queued: 'kept' and 'gone' never come back. The queue then holds 3, and adding 'first', 4 and
    // 5 makes the four lines that cat takes, leaving 0. LIFO output reads back as 2, 1. An empty
    // name means the current queue, and output to 'other' works with no earlier step to create it.
    run("do queued(); pull; end; queue 'kept'; address SYSTEM 'printf ''1\\n2\\n''' with output lifo ''; do queued(); "
        "pull x; say x; end\n"
        "queue 'gone'; address SYSTEM 'printf ''3\\n''' with output fifo ''; say queued()\n"
        "queue 'first'; address SYSTEM 'printf ''4\\n5\\n''' with output append fifo ''; say queued()\n"
        "address SYSTEM 'cat' with input fifo '' output stem got.; say got.0 got.1 got.4 queued()\n"
        "address SYSTEM 'printf ''6\\n''' with output fifo 'other'; call rxqueue 'S', 'other'; pull y; say y\n"
        "call rxqueue 'S', 'SESSION'");
    EXPECT_EQ(said, "2\n1\n1\n4\n4 3 5 0\n6\n");
}

// Input from a named queue that does not exist is an error, and the command does not run.
TEST_F(Redirection, InputFromAQueueThatIsNotThereIsAnError) {
    for (const char* order : {"fifo", "lifo"}) {
        said.clear();
        // The touch leaves a file behind if the command runs at all, which is what the later check
        // looks for.
        run(std::string("signal on syntax; address SYSTEM 'touch ran' with input ") + order +
            " 'NOSUCHQ' output stem o.; say 'went on'; exit\nsyntax: say condition('E') rc");
        EXPECT_EQ(said, "94.109 94\n") << order;
        EXPECT_FALSE(std::filesystem::exists("ran")) << order;
    }
}

// A stream that refuses the command's output is left failed, as LINEOUT leaves it, and NOTREADY
// follows once RC holds the command's own code.
TEST_F(Redirection, OutputThatCannotBeWrittenLeavesTheStreamFailed) {
    // /dev/full can be opened but refuses every write, so echo itself ends with 0 while the stream
    // fails. In the trapped run RC is already 3 when the handler starts, and 'went on' is skipped.
    run("address SYSTEM 'echo hi' with output stream '/dev/full'; say rc stream('/dev/full', 's') "
        "stream('/dev/full', 'd')\n"
        "signal on notready; address SYSTEM 'echo hi; exit 3' with output stream '/dev/full'; say 'went on'; exit\n"
        "notready: say rc condition('D') stream('/dev/full', 's')");
    EXPECT_EQ(said, "0 ERROR No space left on device\n3 /dev/full ERROR\n");
    said.clear();
    // A directory cannot be opened for writing, yet the command still runs and gives 0. The
    // handler has no RETURN: reaching the end of the text takes it back to the SAY after the
    // command, which the second expected line depends on.
    run("call on notready name lost; address SYSTEM 'echo hi >&2' with error stream '.'; say rc stream('.', 'd'); "
        "exit\nlost: say 'notready' condition('D')");
    EXPECT_EQ(said, "notready .\n0 Is a directory\n");
}

// A stream that cannot be opened for the command's input stops the command: it does not run on
// empty input, RC is that of a command that could not run, and the stream shows why.
TEST_F(Redirection, InputFromAStreamThatIsNotThereStopsTheCommand) {
    run("call on notready\n"
        "address SYSTEM 'touch ran; cat' with input stream 'nosuch.txt' output stem o.\n"
        "say rc o.0 stream('nosuch.txt', 's') stream('nosuch.txt', 'd'); exit\n"
        "notready: say 'notready' condition('D'); return");
    // O.0 is the name of a variable never set: the stem is left untouched when the command is
    // stopped.
    EXPECT_EQ(said, "notready nosuch.txt\n-1000 O.0 ERROR No such file or directory\n");
    EXPECT_FALSE(std::filesystem::exists("ran"));
}

TEST_F(Redirection, TheCommandTextCanNameTheQueue) {
    // Redirection written inside the command adds to the queue instead of replacing it: a and b,
    // then c, then d pushed in front, makes 4. 'lifo>' feeds those lines to cat, which queues them
    // again in the same order. The word rxqueuex is not RXQUEUE, so the last command is left
    // alone.
    run("do queued(); pull; end; 'printf ''a\\nb\\n''>fifo'; 'printf ''c\\n'' | rxqueue'; 'printf ''d\\n''>lifo'; say "
        "queued()\n"
        "'lifo>cat >fifo'; say queued(); do queued(); parse pull x; say x; end\n"
        "'echo rxqueuex | cat >/dev/null'; say rc queued()");
    EXPECT_EQ(said, "4\n4\nd\na\nb\nc\n0 0\n");
}

// Under INTERNAL_QUEUES a pipe into RXQUEUE names the queue the command uses, RXQUEUE the
// default one, and /CLEAR empties it afterwards; without the option both are ignored.
TEST_F(Redirection, InternalQueuesChooseTheCommandsQueue) {
    setenv("RXQUEUE", "fromenv", 1);
    // Line a goes to cmdq, so SESSION stays empty and current. Line b goes to fromenv, named by
    // the environment. /CLEAR then empties fromenv, b and c alike, while 'x' stays in SESSION.
    // With the option off, d joins 'x' there, giving 2.
    run("do queued(); pull; end; options internal_queues\n"
        "'printf ''a\\n'' | rxqueue cmdq'; say queued() rxqueue('G')\n"
        "'printf ''b\\n''>fifo'; call rxqueue 'S', 'fromenv'; say queued(); call rxqueue 'S', 'cmdq'; pull x; say x\n"
        "call rxqueue 'S', 'SESSION'; queue 'x'; 'printf ''c\\n'' | rxqueue /clear'; say queued()\n"
        "call rxqueue 'S', 'fromenv'; say queued(); call rxqueue 'S', 'SESSION'\n"
        "options nointernal_queues; 'printf ''d\\n'' | rxqueue /clear'; say queued(); pull y; say y\n"
        "do queued(); pull; end; call rxqueue 'D', 'cmdq'; call rxqueue 'D', 'fromenv'");
    unsetenv("RXQUEUE");
    EXPECT_EQ(said, "0 SESSION\n1\nA\n1\n0\n2\nX\n");
}

TEST_F(Redirection, WhatAddressWithKeepsLastsUntilTheRunReturns) {
    // ADDRESS WITH and no command sets the redirection for later commands; given with a command it
    // holds for that one alone, so 'once' never reaches the log.
    run("say address('O'); address SYSTEM with output append stream 'log' error stem err.\n"
        "say address('O') '|' address('E') '|' address('I')\n"
        "'echo kept; echo oops >&2'; say err.0 err.1\n"
        "address SYSTEM 'echo once' with output stem once.; say once.1");
    // A new run starts from the defaults. This echo writes to the real standard output, which the
    // SAY exit does not see.
    run("say address('O'); 'echo not kept'");
    EXPECT_EQ(dir.read("log"), "kept\n");
    EXPECT_EQ(said,
              "REPLACE NORMAL\nAPPEND STREAM log | REPLACE STEM ERR. | INPUT NORMAL\n1 oops\nonce\nREPLACE NORMAL\n");
}

TEST_F(Redirection, ACommandThatCannotStartIsAFailure) {
    // Only the FAILURE handler may run, not the ERROR one. Here the output stem is set, to zero
    // lines, unlike when the input cannot be opened.
    run("call on failure; call on error name wrong\n"
        "address COMMAND 'no-such-program-here' with output stem out.; say rc .rs out.0; exit\n"
        "failure: say 'failure' condition('E'); return\nwrong: say 'not an error'; return");
    EXPECT_EQ(said, "failure -1000\n-1000 -1 0\n");
}

}  // namespace
