// PRINT: what reaches the printer file, and what happens when it cannot.
#include <gtest/gtest.h>

#include "tests/editor/commands/session.h"
#include "tests/editor/profile.h"
#include "tests/harness/run.h"

namespace pux {
namespace {

using harness::run;
using harness::ScratchDir;

// Every profile ends in QQUIT and only the first closes the printer, so the other cases also show
// that PRINT's text reaches LPT1 without PRINT CLOSE. LPT1 is looked for in the directory the run
// works in.
TEST(PrintCommand, WritesLinesTextAndFormFeedsToThePrinterFile) {
    struct Case {
        const char* name;
        const char* profile;
        std::string printed;
    } cases[] = {
        {"a line of text ends LF CR", "print line hello\nprint close", "hello\n\r"},
        {"a string has no line end", "print string ab\nprint strin cd", "abcd"},
        {"the target's lines with a page length", ":1\nprint 3 2", "abc\n\rdef\n\r\fghi\n\r"},
        {"the zone's columns only", "zone 2 3\n:1\nprint 2", "bc\n\ref\n\r"},
        {"a form feed", "print form", "\f"},
        {"hidden lines become one shadow line", ":2\nset select 1 2\nset display 0 0\n:1\nprint 3",
         "abc\n\r" + std::string(27, '-') + " 2 line(s) not displayed " + std::string(28, '-') + "\n\rjkl\n\r"},
    };
    for (const Case& c : cases) {
        ScratchDir dir;
        dir.write("f", "abc\ndef\nghi\njkl\n");
        dir.write("prof", testing::profile(std::string(c.profile) + "\nqquit"));
        auto outcome = run("pux", {.args = {"-b", "-p", "prof", "f"}, .directory = dir.path()});
        EXPECT_EQ(dir.read("LPT1"), c.printed) << c.name << "\n" << outcome.err;
    }
}

TEST(PrintCommand, APrinterThatCannotBeOpenedIsReportedAndStaysClosed) {
    testing::Session session({"abc"});
    session.editor.settings.printer = "/nonexistent/printer";
    EXPECT_EQ(session.run("print line x"), rc::cannot_edit);
    EXPECT_FALSE(session.editor.printer.is_open());
    EXPECT_NE(session.messages().find("Error 0078: Printing error:"), std::string::npos) << session.messages();
    EXPECT_NE(session.messages().find("/nonexistent/printer"), std::string::npos) << session.messages();
    // The printer still cannot be opened here, yet the result is the operand error, so a bad
    // operand is what the caller hears of.
    EXPECT_EQ(session.run("print formfeed x"), rc::invalid_operand);
    EXPECT_EQ(session.run("print 1 x"), rc::invalid_operand);
}

TEST(PrintCommand, WithStayOffABackwardPrintEndsOnTheLastLinePrinted) {
    // Declared before the session, so it is destroyed after it and outlives the editor that prints
    // into it.
    ScratchDir dir;
    testing::Session session({"1", "2", "3", "4", "5"}, 4);
    session.editor.settings.printer = dir.path() + "/p";
    session.editor.view()->settings.stay = false;
    EXPECT_EQ(session.run("print -3"), rc::ok);
    EXPECT_EQ(dir.read("p"), "4\n\r3\n\r2\n\r");
    EXPECT_EQ(session.editor.view()->current_line, 2);
    EXPECT_EQ(session.editor.view()->focus_line, 2);
    EXPECT_EQ(session.run("print 2"), rc::ok);
    EXPECT_EQ(session.editor.view()->current_line, 3);
}

}  // namespace
}  // namespace pux
