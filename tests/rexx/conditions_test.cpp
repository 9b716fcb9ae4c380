// Conditions that come from outside the program: the halt request and the signals behind it, and
// what a run leaves of the signal handlers.
#include <gtest/gtest.h>

#include <csignal>

#include "rexx/run/interpreter.h"
#include "tests/rexx/run_rexx.h"

namespace orvane {
namespace {

// A command "halt" stands for the user pressing the interrupt key while the command runs.
class HaltingServices : public testing::CapturingServices {
public:
    CommandOutcome command(std::string_view environment, std::string_view command) override {
        if (command == "halt") std::raise(SIGINT);
        if (command == "hangup") std::raise(SIGHUP);
        return CapturingServices::command(environment, command);
    }
    // So does an external function HALTNOW, which returns 0.
    ExternalOutcome call_external(std::string_view name, const std::vector<std::optional<std::string>>& arguments,
                                  CallType type, std::string_view environment) override {
        if (name != "HALTNOW") return CapturingServices::call_external(name, arguments, type, environment);
        std::raise(SIGINT);
        return {.status = 0, .result = "0"};
    }
};

testing::Outcome run_halting(const std::string& source) {
    HaltingServices services;
    RunRequest request{.name = "test", .source = source, .services = &services};
    RunResult result = run_program(request);
    return {services.said, services.traced, result.status, result.result, services.commands};
}

TEST(Conditions, AnInterruptIsTheHaltCondition) {
    auto trapped = run_halting("call on halt\n'halt'\nsay 'back'\nexit\nhalt: say 'halted at' sigl; return\n");
    EXPECT_EQ(trapped.said, "halted at 2\nback\n");
    EXPECT_EQ(trapped.status, 0);

    auto signalled = run_halting("signal on halt\n'halt'\nsay 'not here'\nhalt: say 'halted'\n");
    EXPECT_EQ(signalled.said, "halted\n");

    // A halt while its handler runs waits for the handler to return.
    auto again = run_halting(
        "call on halt\n'halt'\nsay 'end'\nexit\n"
        "halt: say 'h'; if n \\= 1 then do; n = 1; 'halt'; end; say 'h done'; return\n");
    EXPECT_EQ(again.said, "h\nh done\nend\nh\nh done\n");

    auto untrapped = run_halting("'halt'\nsay 'not here'\n");
    EXPECT_EQ(untrapped.status, -4);
    EXPECT_EQ(untrapped.said, "");

    // A halt that comes while a loop ends its pass is handled before the next pass, after the
    // step, and the pass is not lost.
    auto in_loop =
        run_halting("call on halt\ndo i = 1 to 3 until haltnow()\nsay i\nend\nexit\nhalt: say 'handler' i; return\n");
    EXPECT_EQ(in_loop.said, "1\nhandler 2\n2\nhandler 3\n3\nhandler 4\n");

    // A hangup stops the program at the next clause too, never inside the handler.
    EXPECT_EQ(run_halting("'hangup'\nsay 'not here'\n").status, -4);
}

TEST(Conditions, TheEarlierSignalActionsComeBackAfterARun) {
    struct sigaction before {};
    sigaction(SIGTERM, nullptr, &before);
    testing::run_rexx("say 1");
    struct sigaction after {};
    sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
    // A signal between runs is not carried into the next run.
    Interpreter::request_halt(SIGINT);
    EXPECT_EQ(testing::run_rexx("say 1").status, 0);
}

// An external routine that calls itself runs each level as a nested run on the same stack.
class RecursiveServices : public testing::CapturingServices {
public:
    ExternalOutcome call_external(std::string_view name, const std::vector<std::optional<std::string>>&, CallType,
                                  std::string_view) override {
        if (name != "DEEP") return {};
        ++depth;
        RunRequest request{.name = "deep", .source = "call deep\nreturn 1", .services = this};
        RunResult result = run_program(request);
        if (result.status != 0) failed_at = depth;
        return {.status = result.status, .result = result.result};
    }
    int depth = 0;
    int failed_at = 0;
};

TEST(Conditions, RunawayExternalRecursionStopsWithError11) {
    RecursiveServices services;
    RunRequest request{.name = "test", .source = "call deep\nsay 'survived'", .services = &services};
    RunResult result = run_program(request);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(services.said, "survived\n");
    EXPECT_GT(services.failed_at, 100);
    EXPECT_NE(services.traced.find("Error 11 running \"deep\""), std::string::npos);
}

// A SYNTAX handler for error 11 runs where the stack ran short and can still call functions there;
// once the stack has unwound, a second runaway recursion is caught the same way.
TEST(Conditions, ASyntaxHandlerForError11CanCallFunctions) {
    auto outcome = testing::run_rexx(
        "do pass = 1 to 2\n"
        "  signal on syntax name caught\n"
        "  say pass inf(0)\n"
        "end\n"
        "exit\n"
        "inf: procedure; arg d; return inf(d + 1)\n"
        "caught: return 'caught' rc sigl twice(3)\n"
        "twice: procedure; parse arg n; return n * 2\n");
    EXPECT_EQ(outcome.status, 0) << outcome.traced;
    EXPECT_EQ(outcome.said, "1 caught 11 6 6\n2 caught 11 6 6\n");
}

// An external routine BAD that ends with error 42.
class FailingExternalServices : public testing::CapturingServices {
public:
    ExternalOutcome call_external(std::string_view name, const std::vector<std::optional<std::string>>& arguments,
                                  CallType type, std::string_view environment) override {
        if (name == "BAD") return {.status = -42};
        return CapturingServices::call_external(name, arguments, type, environment);
    }
};

// The error number of an external routine that failed is its return code, as a command's would be.
TEST(Conditions, AFailedExternalRoutineSetsRcAndRaisesError) {
    FailingExternalServices services;
    RunRequest request{.name = "test",
                       .source =
                           "call bad; say rc\ncall on error name h; call bad; say 'back'; exit\n"
                           "h: say 'h' rc; return",
                       .services = &services};
    RunResult result = run_program(request);
    EXPECT_EQ(result.status, 0) << services.traced;
    EXPECT_EQ(services.said, "42\nh 42\nback\n");
    EXPECT_EQ(services.traced,
              "     1 *-* call bad\n       +++ RC=42 +++\n     2 *-* call bad\n       +++ RC=42 +++\n");
}

// An external routine records the environment it is started in.
class EnvironmentRecordingServices : public testing::CapturingServices {
public:
    ExternalOutcome call_external(std::string_view, const std::vector<std::optional<std::string>>&, CallType,
                                  std::string_view environment) override {
        started_in.emplace_back(environment);
        return {.status = 0, .result = "1"};
    }
    std::vector<std::string> started_in;
};

// An external routine starts in the run's own environment, whatever ADDRESS the caller chose.
TEST(Conditions, AnExternalRoutineStartsInTheRunsEnvironment) {
    EnvironmentRecordingServices services;
    RunRequest request{.name = "test",
                       .source = "call ext\naddress other\ncall ext\nx = ext()",
                       .environment = "HOST",
                       .services = &services};
    RunResult result = run_program(request);
    EXPECT_EQ(result.status, 0) << services.traced;
    EXPECT_EQ(services.started_in, (std::vector<std::string>{"HOST", "HOST", "HOST"}));
}

// A CALL ON trap is taken before the next clause is chosen: at the end of a loop's body before the
// control variable is stepped, and after the program's last clause before the program ends.
TEST(Conditions, ACallOnTrapIsTakenBeforeTheNextClause) {
    EXPECT_EQ(testing::run_rexx("call on error name h; do i = 1 to 2; 'fail'; end; exit\nh: say 'h' i; return").said,
              "h 1\nh 2\n");
    EXPECT_EQ(testing::run_rexx("call on error name h; signal go\nh: say 'h' sigl; return\ngo: 'fail'").said, "h 3\n");
    EXPECT_EQ(testing::run_rexx("call on error name h; if 1 then 'fail'; say 'after'; exit\nh: say 'h'; return").said,
              "h\nafter\n");
}

TEST(Conditions, TrapsBelongToTheirRoutine) {
    const char* source =
        "call r\n'fail'\nsay 'caller goes on'\nexit\n"
        "r: signal on error\nreturn\n"
        "error: say 'not the caller'\n";
    EXPECT_EQ(testing::run_rexx(source).said, "caller goes on\n");
    // A SIGNAL ON trap turns itself off when it fires.
    auto twice = testing::run_rexx("signal on syntax\nx = 1 + 'a'\nsyntax: say 'caught'\ny = 1 + 'b'\n");
    EXPECT_EQ(twice.said, "caught\n");
    EXPECT_EQ(twice.status, -41);
    // An ERROR raised while its CALL ON handler runs is dropped.
    auto nested = testing::run_rexx("call on error\n'fail 1'\nexit\nerror: say 'handler'; 'fail 2'; return\n");
    EXPECT_EQ(nested.said, "handler\n");
}

}  // namespace
}  // namespace orvane
