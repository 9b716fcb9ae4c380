// Macros without REXX, which run when the interpreter is not there: each line is a command line.
#include "editor/core/macro_runner.h"

#include <gtest/gtest.h>

#include "editor/core/line_buffer.h"

namespace pux {
namespace {

// An editor with the lines "a", "b" and "c", and the current line at 0, above the first. It owns
// the temporary file that takes the messages and closes it at the end.
struct Editing {
    Editor editor;
    Editing() {
        auto file = std::make_unique<FileDescriptor>();
        for (const char* text : {"a", "b", "c"}) file->lines.append(text);
        editor.ring.add_file(std::move(file), editor.view_defaults);
        editor.messages.error_stream = std::tmpfile();
    }
    ~Editing() { std::fclose(editor.messages.error_stream); }
    LineNumber current() { return editor.view()->current_line; }
};

TEST(NonRexxMacro, RunsEachLineAfterTheMarkerAsACommandLine) {
    struct Case {
        const char* name;
        const char* text;
        int result;
        LineNumber current;
    } cases[] = {
        {"commands run in order", "/*NOREXX*/\nbottom\nup 1\n", rc::ok, 2},
        {"comment lines are skipped", "/*NOREXX*/\n/* top */\nnext 2\n", rc::ok, 2},
        {"quotes around a line are taken off", "/*NOREXX*/\n'next 1'\n\"next 1\"\n", rc::ok, 2},
        {"a CR before the LF is dropped", "/*NOREXX*/\r\nnext 3\r\n", rc::ok, 3},
        {"a last line without a line end is not run", "/*NOREXX*/\nnext 1\nnext 1", rc::ok, 1},
        {"the marker must open the first line", "/* NOREXX*/\nnext 1\n", not_a_non_rexx_macro, 0},
        {"the result is the last command's", "/*NOREXX*/\nnext 9\n", rc::at_edge, 4},
    };
    for (const Case& c : cases) {
        // Every case needs a new editor, since the expected line is counted from 0.
        Editing editing;
        EXPECT_EQ(run_non_rexx_macro(editing.editor, c.text), c.result) << c.name;
        EXPECT_EQ(editing.current(), c.current) << c.name;
    }
}

// QQUIT removes the one file, so "next 1" has nothing to act on and is not run. The result is
// still that of QQUIT, rc::ok.
TEST(NonRexxMacro, StopsWhenTheRingIsEmpty) {
    Editing editing;
    EXPECT_EQ(run_non_rexx_macro(editing.editor, "/*NOREXX*/\nqquit\nnext 1\n"), rc::ok);
    EXPECT_TRUE(editing.editor.ring.empty());
}

}  // namespace
}  // namespace pux
