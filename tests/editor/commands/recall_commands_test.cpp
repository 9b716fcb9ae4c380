// `=`, `?`, REPEAT, TABPRE and TABFILE: earlier commands brought back and the file tabs.
#include <gtest/gtest.h>

#include "editor/core/command_memory.h"
#include "tests/editor/commands/session.h"

namespace pux {
namespace {

using testing::Session;

TEST(Reexecute, RunsTheLastCommandAgainAndEndsOneThatRunsItself) {
    Session session({"a", "b", "a", "b"}, 0);
    session.on_command_line();
    EXPECT_EQ(session.run("/b/"), rc::ok);
    EXPECT_EQ(session.run("= x"), rc::invalid_operand);
    EXPECT_EQ(session.run("="), rc::ok) << "= x is not what = repeats";
    EXPECT_EQ(session.editor.view()->current_line, 4);
    EXPECT_EQ(session.run("nomsg ="), rc::target_not_found) << "no b after the last";
    EXPECT_EQ(session.run("="), rc::refused) << "NOMSG = remembered runs itself until the nesting limit";
}

TEST(Retrieve, PutsACommandOfTheHistoryOnTheCommandLine) {
    Session session({"a"});
    // The commands go straight into the history without being run, so it does not matter that they
    // are not real ones.
    for (const char* command : {"one", "two", "three"}) add_to_command_history(session.editor, command);
    // A reference, so that each step below compares the text as the command has just left it.
    const std::string& line = session.editor.screen.command_line.text;
    struct Step {
        const char* command;
        const char* shown;
    } steps[] = {{"?", "three"},
                 {"??", "three"},
                 {"?-", "two"},
                 {"?"
                  "?-",
                  "three"},
                 {"?+", "one"}};
    for (const Step& step : steps) {
        EXPECT_EQ(session.run(step.command), rc::ok) << step.command;
        EXPECT_EQ(line, step.shown) << step.command;
        EXPECT_EQ(session.editor.screen.command_line.cursor, static_cast<int>(line.size()));
    }
    EXPECT_EQ(session.run("? x"), rc::invalid_operand);
    EXPECT_NE(session.messages().find("Error 0001: Invalid operand: x"), std::string::npos);
}

TEST(Repeat, MovesTheLinePointerAndRepeatsTheLastCommandTyped) {
    Session session({"a", "a", "a", "a", "a"}, 1);
    session.on_command_line();
    EXPECT_EQ(session.run("change /a/b/"), rc::ok);
    EXPECT_EQ(session.run("repeat 2"), rc::ok);
    EXPECT_EQ(session.text(), "b\nb\nb\na\na\n");
    EXPECT_EQ(session.run("repeat"), rc::ok);
    EXPECT_EQ(session.text(), "b\nb\nb\nb\na\n");
    EXPECT_EQ(session.run("repeat -2"), rc::unchanged) << "the change finds nothing on line 3";
    EXPECT_EQ(session.editor.view()->current_line, 3);
    EXPECT_EQ(session.run("repeat /zz/"), rc::target_not_found);
}

TEST(Tabfile, EditsTheFirstTabbedFileAndScrollsTheTabs) {
    Session session({"first"});
    // Each file is named right after it is added, since adding a file makes it the current one.
    // The ring ends up as one, two, three with three current.
    session.editor.file()->name = "one";
    session.add_file({"second"});
    session.editor.file()->name = "two";
    session.add_file({"third"});
    session.editor.file()->name = "three";
    EXPECT_EQ(session.run("tabfile"), rc::ok);
    EXPECT_EQ(session.editor.file()->name, "three") << "without file tabs nothing happens";
    session.editor.settings.filetabs = true;
    // The tabs show "one | two" at first: each step moves their start past the current file.
    for (const char* first : {"two", "one"}) {
        EXPECT_EQ(session.run("tabfile +"), rc::ok);
        // An assertion, because the next line goes through the pointer.
        ASSERT_NE(session.editor.screen.filetabs_first, nullptr);
        EXPECT_EQ(session.editor.screen.filetabs_first->file->name, first) << "the tabs begin one further on";
    }
    EXPECT_EQ(session.run("tabfile -"), rc::ok);
    EXPECT_EQ(session.editor.screen.filetabs_first->file->name, "two") << "and back, wrapping past the current file";
    // Without an operand the file edited is the one the tabs begin with, here two, where TABFILE -
    // has just left them.
    EXPECT_EQ(session.run("tabfile"), rc::ok);
    EXPECT_EQ(session.editor.file()->name, "two");
    EXPECT_EQ(session.run("tabfile sideways"), rc::invalid_operand);
}

}  // namespace
}  // namespace pux
