// Messages: where the message area lies and when it waits, and where messages go besides the
// screen (standard error, the REXX output file, the bell), on a terminal and in the model.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "editor/core/editor.h"
#include "editor/screen/message_area.h"
#include "tests/editor/screen_editing.h"
#include "tests/harness/run.h"
#include "tests/harness/screen.h"

namespace {

using harness::ScratchDir;
using harness::Screen;
using pux::MessageArea;
using pux::RowAnchor;
namespace keys = harness::keys;

// Calls the layout function alone, without a screen. The area is worked out from the number of
// messages so far, and whether it pauses depends on that same number.
TEST(MessageArea, LiesAtTheMessageLineAndPausesEachTimeItFillsAnew) {
    struct Case {
        const char* name;
        pux::RowPosition msgline;
        // This is the height asked for; 0 sets no height of its own and leaves the room on the
        // screen as the limit.
        int msgline_rows;
        int count;
        // The values are first row, rows and limit. The first row counts from 0 while the message
        // line counts from 1, so a message line of 2 gives first row 1.
        MessageArea area;
        bool pauses;
        int answer_rows = 0;  // the lines of a QUERY answer being shown
    };
    const Case cases[] = {
        {"a few messages take a row each", {RowAnchor::top, 2}, 5, 3, {1, 3, 3}, false},
        {"a full area shows the newest", {RowAnchor::top, 2}, 5, 5, {1, 5, 5}, false},
        {"the sixth pushes the first out", {RowAnchor::top, 2}, 5, 6, {1, 5, 5}, true},
        {"the seventh does not wait again", {RowAnchor::top, 2}, 5, 7, {1, 5, 5}, false},
        {"the eleventh waits again", {RowAnchor::top, 2}, 5, 11, {1, 5, 5}, true},
        {"from the bottom it grows upward", {RowAnchor::bottom, -1}, 5, 3, {19, 3, 3}, false},
        {"rows 0 take all the room below", {RowAnchor::top, 2}, 0, 30, {1, 21, 21}, false},
        {"too little room never waits", {RowAnchor::top, 20}, 5, 6, {19, 3, 5}, false},
        {"an answer takes the rows it needs", {RowAnchor::top, 2}, 5, 12, {1, 12, 12}, false, 12},
        {"a long answer starts higher up", {RowAnchor::top, 2}, 5, 21, {0, 21, 21}, false, 21},
        {"an answer being written grows without waiting", {RowAnchor::top, 2}, 5, 6, {1, 6, 6}, false, 1000},
        {"an answer waits when the screen is full", {RowAnchor::top, 2}, 5, 22, {0, 21, 21}, true, 1000},
        {"messages within the area are not an answer's", {RowAnchor::top, 2}, 5, 3, {1, 3, 3}, false, 12},
    };
    for (const Case& c : cases) {
        // The 22 is the number of screen rows, so the last usable row is 21.
        MessageArea area = pux::message_area(c.msgline, c.msgline_rows, c.answer_rows, 22, c.count);
        EXPECT_EQ(area.first_row, c.area.first_row) << c.name;
        EXPECT_EQ(area.rows, c.area.rows) << c.name;
        EXPECT_EQ(area.limit, c.area.limit) << c.name;
        EXPECT_EQ(area.pauses(c.count), c.pauses) << c.name;
    }
}

// Runs the same two errors with the setting off and on. Only the copy to the stream may differ;
// the list kept for the screen gets both messages each time.
TEST(Messages, ErrorOutputCopiesEachMessageToStandardErrorOnTheScreen) {
    for (bool copied : {false, true}) {
        pux::Editor editor;
        editor.curses_running = true;  // nothing is drawn without a terminal
        std::FILE* stream = std::tmpfile();
        ASSERT_NE(stream, nullptr);
        // A temporary file takes the place of standard error so that the test can read back what
        // was written.
        editor.messages.error_stream = stream;
        editor.settings.erroroutput = copied;
        editor.display_error(pux::Message::file_not_found, "x");
        editor.display_error(pux::Message::text_only, "plain");
        // C requires repositioning between writing to a stream and reading from it, and the
        // reading has to start at the first byte.
        std::rewind(stream);
        std::string written(100, '\0');
        // The 100 bytes are only room to read into; the string is then cut to the number of bytes
        // that came back.
        written.resize(std::fread(written.data(), 1, written.size(), stream));
        std::fclose(stream);
        EXPECT_EQ(written, copied ? "Error 0009: File not found x\nplain\n" : "") << copied;
        EXPECT_EQ(editor.screen.messages.size(), 2u) << "the screen shows them either way";
    }
}

using Editing = pux::testing::ScreenEditing;

// The pause line of a running macro, which names SPACE as the key that stops it. Outside a macro
// the editor shows a different line.
constexpr std::string_view macro_pause = "Press SPACE to terminate macro or any other key to continue...";

TEST(MessagesScreen, AMacroWaitsWhenItsMessagesFillTheAreaAnewAndSpaceStopsIt) {
    Editing editing;
    Screen& screen = editing.screen;
    ASSERT_TRUE(screen.wait_for("two")) << screen.text();
    // The file is written only after the loop has ended, so its existence shows that the macro got
    // past both pauses.
    editing.command("rexx do i = 1 to 12; 'msg line' i; end; call lineout 'after', 'done'");
    ASSERT_TRUE(screen.wait_for(macro_pause)) << screen.text();
    EXPECT_TRUE(editing.wait_for_area("line 2\nline 3\nline 4\nline 5\n" + std::string(macro_pause) + "\n"))
        << screen.text();
    screen.send("x");
    ASSERT_TRUE(screen.wait_for("line 10")) << screen.text();
    ASSERT_TRUE(screen.wait_for(macro_pause)) << screen.text();
    EXPECT_TRUE(editing.wait_for_area("line 7\nline 8\nline 9\nline 10\n" + std::string(macro_pause) + "\n"))
        << screen.text();
    screen.send("x");
    ASSERT_TRUE(screen.wait_until([&](const Screen&) { return editing.dir.exists("after"); })) << screen.text();
    EXPECT_TRUE(editing.wait_for_area("line 8\nline 9\nline 10\nline 11\nline 12\n")) << screen.text();

    editing.command("rexx do i = 1 to 12; 'msg again' i; end; call lineout 'second', 'done'");
    ASSERT_TRUE(screen.wait_for(macro_pause)) << screen.text();
    // SPACE at the first pause halts the macro, whereas the x above let it go on.
    screen.send(" ");
    ASSERT_TRUE(screen.wait_for("Hit any key to continue...")) << "the interpreter tells of the halt\n"
                                                               << screen.text();
    // The halt is reported on a plain terminal screen. A key brings the editor back, and its
    // command line arrow shows that it has been redrawn.
    screen.send("x");
    ASSERT_TRUE(screen.wait_for("====>")) << screen.text();
    EXPECT_FALSE(editing.dir.exists("second")) << "the macro stopped at the pause";
    EXPECT_FALSE(screen.contains("again 7")) << screen.text();
}

// Commands typed by the user pause by the same count as a macro, but with the other prompt, and
// any key goes on.
TEST(MessagesScreen, ACommandsOwnMessagesWaitForAnyKey) {
    Editing editing;
    Screen& screen = editing.screen;
    ASSERT_TRUE(screen.wait_for("two")) << screen.text();
    // This has to come first, since the next line relies on # to be split into ten commands.
    editing.command("set linend on #");
    editing.command("msg m1#msg m2#msg m3#msg m4#msg m5#msg m6#msg m7#msg m8#msg m9#msg m10");
    ASSERT_TRUE(screen.wait_for("Press any key to continue...")) << screen.text();
    EXPECT_FALSE(screen.contains("terminate macro")) << screen.text();
    // The pause comes at m6, with the prompt in the fifth row. Ten messages fill the area exactly
    // twice, so there is no second pause; that would take an eleventh.
    EXPECT_TRUE(editing.wait_for_area("m2\nm3\nm4\nm5\nPress any key to continue...\n")) << screen.text();
    screen.send("x");
    // Then the newest messages stay, and the key typed nothing.
    EXPECT_TRUE(editing.wait_for_area("m6\nm7\nm8\nm9\nm10\n")) << screen.text();
    // The row may or may not be shown with a blank after the arrow, and both forms mean an empty
    // command line. An x left there would match neither.
    EXPECT_TRUE(screen.wait_until([](const Screen& s) { return s.contains("====> \n") || s.contains("====>\n"); }))
        << screen.text();
}

TEST(MessagesScreen, UnderRexxOutputFileAMacrosMessagesJoinItsOutput) {
    Editing editing;
    Screen& screen = editing.screen;
    ASSERT_TRUE(screen.wait_for("two")) << screen.text();
    editing.command("set rexxoutput file 10");
    editing.command("rexx say 'said'; 'locate /nosuch/'; say 'after'");
    // The REXX output file shows the said lines with the message between them.
    auto in_order = [](const Screen& s) {
        // The heading shows that the view is the output file, and the six-digit line numbers stand
        // directly before the text.
        return s.contains("Output from: REXX") &&
               s.contains("000001said\n000002Error 0017: Target not found /nosuch/\n000003after\n");
    };
    EXPECT_TRUE(screen.wait_until(in_order)) << screen.text();
}

// The bell count is a running total over the whole session, so the two failed searches made after
// BEEP is turned on bring it to 1 and then to 2.
TEST(MessagesScreen, BeepRingsTheBellForAMessageThatAsksForIt) {
    Editing editing;
    Screen& screen = editing.screen;
    ASSERT_TRUE(screen.wait_for("two")) << screen.text();
    editing.command("locate /nosuch/");
    // The message has to be visible before the count is read, or a count of 0 would only mean that
    // the command had not run yet.
    ASSERT_TRUE(screen.wait_for("Error 0017")) << screen.text();
    EXPECT_EQ(screen.bells(), 0) << "BEEP starts OFF";
    editing.command("set beep on");
    editing.command("locate /nosuch/");
    ASSERT_TRUE(screen.wait_until([](const Screen& s) { return s.bells() == 1; })) << screen.bells();
    editing.command("edit new.txt");  // "New file:" is shown without a beep
    ASSERT_TRUE(screen.wait_for("New file:")) << screen.text();
    editing.command("locate /nosuch/");
    ASSERT_TRUE(screen.wait_until([](const Screen& s) { return s.bells() == 2; })) << screen.bells();
}

}  // namespace
