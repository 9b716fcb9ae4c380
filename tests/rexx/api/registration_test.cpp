/*
 * Registers small handlers for subcommands, exits and external functions, then checks what the
 * interface reports and how a handler's answer reaches its caller. Registration goes through the
 * Rexx C functions, while lookups and calls go straight to the registry in instance(),
 * run_subcommand and call_external_function. That registry is shared by the tests, and several
 * names are left registered, so a new test should pick an unused name or deregister its own.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "rexx/api/exits.h"
#include "rexx/api/function_lookup.h"
#include "rexx/api/instance.h"
#include "rexx/api/rexxsaa.h"
#include "rexx/messages/errors.h"

using namespace orvane;
using namespace orvane::api;

namespace {

// Flags of 0 report success, and the answer is written into the buffer the caller offers.
std::uint32_t answer_twelve(RXSTRING*, std::uint16_t* flags, RXSTRING* return_string, const unsigned char*) {
    *flags = 0;
    // No terminator is written, because strlength alone marks the end.
    std::memcpy(return_string->strptr, "12", 2);
    return_string->strlength = 2;
    return 0;
}

// Reports an error through the flags with an empty answer, so the caller has to supply the return
// code itself.
std::uint32_t fail_quietly(RXSTRING*, std::uint16_t* flags, RXSTRING* return_string, const unsigned char*) {
    *flags = 1;
    return_string->strlength = 0;
    return 0;
}

// Answers with more than the offered buffer holds, in a block of its own.
std::uint32_t answer_long(RXSTRING* command, std::uint16_t*, RXSTRING* return_string, const unsigned char*) {
    std::string text(1000, 'x');
    text.append(command->strptr, command->strlength);
    // The block passes to the caller along with the answer, so it has to come from the interface's
    // own allocator and not from new or a local buffer.
    return_string->strptr = static_cast<char*>(RexxAllocateMemory(static_cast<std::uint32_t>(text.size())));
    std::memcpy(return_string->strptr, text.data(), text.size());
    return_string->strlength = static_cast<std::uint32_t>(text.size());
    return 0;
}

// Declines whatever it is asked. The tests here need only its address, as no program is run with
// it.
std::int32_t ignore_exit(std::int32_t, std::int32_t, void*) {
    return 1;
}

// Writes out the name and arguments as received, so a test can see both. A null pointer marks an
// omitted argument and shows as "-", which keeps it apart from an empty string.
std::uint32_t join_arguments(const char* name, std::uint32_t argc, RXSTRING argv[], const char*, RXSTRING* result) {
    std::string text = name;
    for (std::uint32_t i = 0; i < argc; ++i)
        text += "," + (argv[i].strptr ? std::string(argv[i].strptr, argv[i].strlength) : std::string("-"));
    std::memcpy(result->strptr, text.data(), text.size());
    result->strlength = static_cast<std::uint32_t>(text.size());
    return 0;
}

// A nonzero result tells the caller that the call itself failed, whatever the result string holds.
std::uint32_t refuse_call(const char*, std::uint32_t, RXSTRING[], const char*, RXSTRING*) {
    return 1;
}

TEST(Registration, NamesAreOneWhateverTheirCase) {
    EXPECT_EQ(RexxRegisterSubcomExe("pux_test", answer_twelve, nullptr), RX_OK);
    EXPECT_EQ(RexxRegisterSubcomExe("PUX_TEST", answer_twelve, nullptr), RX_NAME_REGISTERED);
    // This also makes the name the last one found, which the check after deregistration relies on.
    EXPECT_NE(instance().registry.subcom("PUX_Test"), nullptr);
    // The handler was registered by address, not from a library, so naming a library does not
    // match and the entry stays. RX_NAME_REGISTERED is also the answer for a name that is not
    // there.
    EXPECT_EQ(RexxDeregisterSubcom("PUX_TEST", "library"), RX_NAME_REGISTERED);
    EXPECT_EQ(RexxDeregisterSubcom("Pux_Test", nullptr), RX_OK);
    EXPECT_EQ(instance().registry.subcom("PUX_Test"), nullptr) << "the last one found is forgotten with it";
    EXPECT_EQ(RexxDeregisterSubcom("Pux_Test", nullptr), RX_NAME_REGISTERED);
    EXPECT_EQ(RexxRegisterSubcomExe(nullptr, answer_twelve, nullptr), RX_NULL_NAME_OR_HANDLER);

    EXPECT_EQ(RexxRegisterExitExe("my_exit", ignore_exit, nullptr), RX_OK);
    EXPECT_EQ(RexxRegisterExitExe("MY_EXIT", ignore_exit, nullptr), RX_NAME_REGISTERED);
    EXPECT_EQ(RexxDeregisterExit("my_exit", nullptr), RX_OK);
    EXPECT_EQ(RexxRegisterExitExe("x", nullptr, nullptr), RX_NULL_NAME_OR_HANDLER);

    EXPECT_EQ(RexxRegisterFunctionExe("twice", join_arguments), RX_OK);
    EXPECT_EQ(RexxRegisterFunctionExe("TWICE", refuse_call), RX_FUNCTION_REGISTERED);
    // The refused second registration must leave the first handler in place.
    EXPECT_EQ(instance().registry.function("twice")->handler, join_arguments);
    EXPECT_EQ(RexxDeregisterFunction("twice"), RX_OK);
    EXPECT_EQ(RexxDeregisterFunction("never_registered"), RX_NAME_REGISTERED);
    // A null function name gives RX_INVALID_CALL, where subcommands and exits give
    // RX_NULL_NAME_OR_HANDLER.
    EXPECT_EQ(RexxRegisterFunctionExe(nullptr, join_arguments), RX_INVALID_CALL);
}

TEST(Registration, MemoryBlocksComeBackThroughTheInterface) {
    void* block = RexxAllocateMemory(10);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(RexxFreeMemory(block), RX_OK);
    // Unlike free, releasing null is reported as an invalid call.
    EXPECT_EQ(RexxFreeMemory(nullptr), RX_INVALID_CALL);
}

TEST(Registration, NoProgramMeansNoVariablePool) {
    SHVBLOCK block{.shvcode = RXSHV_PRIV};
    // No program is running in either call, so the differing answers show that a null block is
    // noticed before the missing program.
    EXPECT_EQ(RexxVariablePool(nullptr), std::uint32_t{RX_INVALID_CALL});
    EXPECT_EQ(RexxVariablePool(&block), std::uint32_t{RX_NO_PROGRAM});
}

TEST(Subcommands, TheHandlerAnswerBecomesTheReturnCode) {
    RexxRegisterSubcomExe("T12", answer_twelve, nullptr);
    RexxRegisterSubcomExe("TQUIET", fail_quietly, nullptr);
    RexxRegisterSubcomExe("TLONG", answer_long, nullptr);
    // Registered as T12 and found as t12: the lookup ignores case here too.
    auto twelve = run_subcommand(instance(), "t12", "anything");
    EXPECT_EQ(twelve.status, SubcommandOutcome::ok);
    EXPECT_EQ(twelve.return_code, "12");
    auto quiet = run_subcommand(instance(), "TQUIET", "x");
    EXPECT_EQ(quiet.status, SubcommandOutcome::error);
    // An empty answer becomes "0", even when the handler flags an error.
    EXPECT_EQ(quiet.return_code, "0");
    // The answer is 1003 characters, 1000 of filler and "end", so it arrives whole only if the
    // handler's own block is used.
    EXPECT_EQ(run_subcommand(instance(), "TLONG", "end").return_code, std::string(1000, 'x') + "end");
    auto nobody = run_subcommand(instance(), "NOBODY", "x");
    EXPECT_EQ(nobody.status, SubcommandOutcome::no_handler);
}

// Omitted arguments at the end are not counted: "1" and two gaps reach the handler as one
// argument. A gap before a given argument keeps its place, so the second call yields "-" and then
// 2.
TEST(ExternalFunctions, TrailingOmittedArgumentsAreDropped) {
    RexxRegisterFunctionExe("joined", join_arguments);
    auto* registration = instance().registry.function("JOINED");
    EXPECT_EQ(
        call_external_function(instance(), registration, "joined", {"1", std::nullopt, std::nullopt}, false, "SESSION"),
        "JOINED,1");
    EXPECT_EQ(call_external_function(instance(), registration, "joined", {std::nullopt, "2"}, false, "SESSION"),
              "JOINED,-,2");
}

TEST(ExternalFunctions, RegisteredFunctionsComeBeforeBuiltins) {
    ASSERT_NE(find_function_for_application("LENGTH"), nullptr);
    // Keeps the built-in's handler to compare with, both while the name is overridden and after.
    auto* builtin = find_function_for_application("LENGTH")->handler;
    RexxRegisterFunctionExe("LENGTH", join_arguments);
    EXPECT_NE(find_function_for_application("LENGTH")->handler, builtin);
    // Without this the override would stay in the shared registry and hide the built-in LENGTH
    // from later tests.
    RexxDeregisterFunction("LENGTH");
    EXPECT_EQ(find_function_for_application("LENGTH")->handler, builtin);
    EXPECT_EQ(find_function_for_application("NO_SUCH_FUNCTION"), nullptr);
}

TEST(ExternalFunctions, AFailedCallIsError40) {
    RexxRegisterFunctionExe("refusing", refuse_call);
    try {
        call_external_function(instance(), instance().registry.function("REFUSING"), "refusing", {}, false, "");
        // Reached only if nothing was thrown. FAIL records the failure and returns from the test,
        // so the catch below cannot swallow it.
        FAIL() << "no error";
    } catch (const RexxError& error) {
        EXPECT_EQ(error.number, 40);
    }
    try {
        // A null registration stands for a function that was not found. That is error 43.1,
        // distinct from error 40 for one that was found but failed.
        call_external_function(instance(), nullptr, "gone", {}, false, "");
        FAIL() << "no error";
    } catch (const RexxError& error) {
        EXPECT_EQ(error.number, 43);
        EXPECT_EQ(error.subcode, 1);
    }
}

}  // namespace
