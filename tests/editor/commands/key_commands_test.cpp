// RECORD, HIT and HELP: a recording replays what was typed, keys are pressed by their names, and
// HELP finds its file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "editor/core/key_definitions.h"
#include "editor/core/keys.h"
#include "editor/core/main_loop.h"
#include "editor/core/recording.h"
#include "rexx/api/rexxsaa.h"
#include "tests/editor/commands/session.h"
#include "tests/editor/screen_editing.h"
#include "tests/harness/run.h"
#include "tests/harness/screen.h"

namespace pux {
namespace {

using harness::ScratchDir;
using testing::Session;

TEST(RecordCommand, WritesWhatKeysDoAsAMacroThatReplaysIt) {
    ScratchDir dir;
    std::string path = dir.path() + "/m.pux";
    Session session({"abc"});
    session.on_command_line();
    ASSERT_EQ(session.run("record " + path + " F3"), rc::ok);
    EXPECT_EQ(session.run("record other F3"), rc::invalid_operand);  // one recording at a time
    session.cursor_at(1, 4);
    for (int key : {'x', ' ', 'y', '"'}) process_key(session.editor, key);
    process_key(session.editor, key::cursor_left);  // a bound key is recorded as what it runs
    process_key(session.editor, key::end);          // a SOS row as the SOS command
    process_key(session.editor, key::function(3));  // ends the recording, and does nothing else
    EXPECT_FALSE(session.editor.recording);
    ASSERT_EQ(session.editor.ring.view_count(), 1u);
    std::string recorded = dir.read("m.pux");
    EXPECT_TRUE(recorded.starts_with("/* Recording of macro started ")) << recorded;
    EXPECT_NE(recorded.find("\"TEXT x\"\n\"TEXT  \"\n\"TEXT y\"\n\"TEXT \"\"\"\n\"cursor left\"\n\"sos startendchar\"\n"
                            "/* Recording of macro ended "),
              std::string::npos)
        << recorded;

    // Replayed from the command line, the blank is typed too.
    Session replay({"abc"});
    replay.cursor_at(1, 4);
    for (const char* line : {"text x", "text  ", "text y"}) replay.run(line);
    EXPECT_EQ(replay.text(), "abcx y\n");
}

// A recording the disk does not take ends at once and says so, at its start or at any later line.
TEST(RecordCommand, ARecordingTheDiskRefusesEndsAndSaysSo) {
    Session refused({"abc"});
    EXPECT_EQ(refused.run("record /dev/full F3"), rc::write_error);
    EXPECT_FALSE(refused.editor.recording);
    EXPECT_NE(refused.messages().find("Error 0057: Disk full error"), std::string::npos) << refused.messages();

    ScratchDir dir;
    Session later({"abc"});
    later.on_command_line();
    ASSERT_EQ(later.run("record " + dir.path() + "/m.pux F3"), rc::ok);
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    later.editor.recording->stream.reset(full);  // the disk fills up while the user records
    process_key(later.editor, key::cursor_left);
    EXPECT_FALSE(later.editor.recording);
    EXPECT_NE(later.messages().find("Error 0057: Disk full error"), std::string::npos) << later.messages();
}

TEST(KeyResults, OnlyAnUnboundKeyAndTheTypingCommandsType) {
    Session session({"abc"});
    session.cursor_at(1, 1);
    process_key(session.editor, 'x');  // bound to nothing: typed
    session.editor.rexx_support = true;
    ASSERT_EQ(session.run("define f5 rexx exit 321"), rc::ok);
    ASSERT_EQ(session.run("define f6 rexx exit 128"), rc::ok);
    process_key(session.editor, key::function(5));  // a macro's result is never turned into text
    process_key(session.editor, key::function(6));
    EXPECT_EQ(session.editor.buffer.text, "xbc");
}

// The tokenised image the interpreter makes of a program text, as the editor would keep it.
std::string image_of(std::string text) {
    char tokenise_only[] = "//T";
    RXSTRING argument{3, tokenise_only};
    RXSTRING instore[2] = {{static_cast<std::uint32_t>(text.size()), text.data()}, {0, nullptr}};
    std::int16_t rc = 0;
    EXPECT_EQ(RexxStart(1, &argument, "image", instore, "PUX", RXCOMMAND, nullptr, &rc, nullptr), 0);
    std::string image = instore[1].strptr ? std::string(instore[1].strptr, instore[1].strlength) : "";
    if (instore[1].strptr) RexxFreeMemory(instore[1].strptr);
    return image;
}

TEST(KeyResults, AKeysRexxTextIsTokenisedOnceAndThenRunsFromItsImage) {
    Session session({"abc"});
    session.editor.rexx_support = true;
    int f5 = key::function(5);
    // The program is named after its key: it returns the number in its name.
    ASSERT_EQ(session.run("define f5 rexx parse source . . name; exit substr(name, 8)"), rc::ok);
    EXPECT_EQ(process_key_definitions(session.editor, f5), f5);
    ASSERT_EQ(session.editor.key_definitions.size(), 1u);
    EXPECT_FALSE(session.editor.key_definitions[0].image.empty());
    // Another image in its place shows that the next press runs the kept image, not the text.
    session.editor.key_definitions[0].image = image_of("exit 7");
    ASSERT_FALSE(session.editor.key_definitions[0].image.empty());
    EXPECT_EQ(process_key_definitions(session.editor, f5), 7);
    // A key defined anew starts without an image.
    ASSERT_EQ(session.run("define f5 rexx exit 9"), rc::ok);
    EXPECT_TRUE(session.editor.key_definitions[0].image.empty());
    EXPECT_EQ(process_key_definitions(session.editor, f5), 9);
}

TEST(DefineCommand, AnUnknownCommandIsNamedByItsFirstWordAndNothingIsBound) {
    struct Case {
        const char* definition;
        const char* named;
    } cases[] = {
        {"frob 3", "frob"},
        {":3 down", ":3"},
        {"top#frob 2", "frob"},
        {"/abc/ 5", "/abc/"},
    };
    for (const Case& c : cases) {
        Session session({"a"});
        ASSERT_EQ(session.run("set linend on #"), rc::ok);
        EXPECT_EQ(session.run(std::string("define f5 ") + c.definition), rc::invalid_operand) << c.definition;
        EXPECT_TRUE(session.messages().ends_with(std::string("\nError 0021: Invalid command: ") + c.named + "\n"))
            << c.definition << "\n"
            << session.messages();
        EXPECT_TRUE(session.editor.key_definitions.empty()) << c.definition;
    }
}

TEST(RecordCommand, RefusesBadOperands) {
    struct Case {
        const char* command;
        int result;
    } cases[] = {
        {"record", rc::invalid_operand},        {"record f", rc::invalid_operand},
        {"record f F3 x", rc::invalid_operand}, {"record f NOSUCHKEY", rc::invalid_operand},
        {"record f \\0", rc::invalid_operand},  {"record /nonexistent/f F3", rc::invalid_operand},
    };
    for (const Case& c : cases) {
        Session session({"a"});
        EXPECT_EQ(session.run(c.command), c.result) << c.command;
        EXPECT_FALSE(session.editor.recording) << c.command;
    }
}

TEST(HitCommand, AWholeKeyNameWinsOverALongerOneItBegins) {
    Session session({"1", "2", "3"}, 3);
    session.on_command_line();
    EXPECT_EQ(session.run("hit c-p"), rc::ok);  // not C-PGUP, which would go to the top
    EXPECT_EQ(session.editor.view()->current_line, 3);
    EXPECT_EQ(session.run("hit c-pgu"), rc::ok);  // a prefix still presses the key it begins
    EXPECT_EQ(session.editor.view()->current_line, 0);
    EXPECT_EQ(session.run("hit"), rc::ok);  // no key: nothing is pressed, no NUL typed
    EXPECT_EQ(session.run("hit a b"), rc::ok);
    EXPECT_EQ(session.editor.screen.command_line.text, "");
    EXPECT_EQ(session.run("hit nosuchkey"), rc::invalid_operand);
    EXPECT_NE(session.messages().find("Error 0013"), std::string::npos);
}

// A key that presses itself ends after a fixed depth with a plain message; the editor, its
// terminal and the unsaved text all live on.
TEST(HitCommand, AKeyThatPressesItselfStopsAndTheEditorGoesOn) {
    testing::ScreenEditing editing("kept\n");
    harness::Screen& screen = editing.screen;
    ASSERT_TRUE(screen.wait_for("kept")) << screen.text();
    editing.command("define F12 hit F12");
    editing.command("input unsaved");
    ASSERT_TRUE(screen.wait_for("unsaved")) << screen.text();
    screen.send(harness::keys::f12);
    ASSERT_TRUE(editing.wait_for_message("Command nesting too deep")) << screen.text();
    EXPECT_EQ(screen.row(1), "Command nesting too deep");
    // Through a macro the depth shows as the return code -3.
    editing.command("rexx trace off; 'hit F12'; 'input rc='rc");
    ASSERT_TRUE(screen.wait_for("rc=-3")) << screen.text();
    editing.command("file");
    EXPECT_EQ(screen.wait_exit(), 0);
    EXPECT_EQ(editing.dir.read("f.txt"), "unsaved\nrc=-3\nkept\n");
}

TEST(HelpCommand, EditsTheHelpFileOrSaysWhereItLooked) {
    ScratchDir dir;
    dir.write("help.txt", "how to quit\n");
    setenv("PUX_HELP_FILE", (dir.path() + "/missing.txt").c_str(), 1);
    {
        Session session({"a"});
        EXPECT_EQ(session.run("help"), rc::not_found);
        EXPECT_NE(session.messages().find("Error 0023"), std::string::npos) << session.messages();
        // The name is found once; a later change to the variable does not move it.
        setenv("PUX_HELP_FILE", (dir.path() + "/help.txt").c_str(), 1);
        EXPECT_EQ(session.run("help"), rc::not_found);
    }
    Session session({"a"});
    EXPECT_EQ(session.run("help"), rc::ok);
    EXPECT_EQ(session.text(), "how to quit\n");
    EXPECT_EQ(session.run("help me"), rc::invalid_operand);
    unsetenv("PUX_HELP_FILE");
}

}  // namespace
}  // namespace pux
