/*
 * Checks a bounded history that is stepped through by position, and the two texts kept for running
 * a command again. The history is tested alone, the texts through an editor that executes command
 * lines. Order matters in both, as earlier calls set the position or text that later ones read.
 */
#include "editor/core/command_memory.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "editor/core/command_line.h"
#include "editor/core/editor.h"

namespace pux {
namespace {

TEST(CommandHistory, StepsBackAndForthThroughTheLastTwenty) {
    CommandHistory history;
    EXPECT_EQ(history.retrieve(1, 1), nullptr);
    // Of 22 entries the oldest two drop out, leaving c3 to c22.
    for (int i = 1; i <= 22; ++i) history.add("c" + std::to_string(i));
    history.add("c22");  // the same text again adds nothing
    EXPECT_EQ(history.count(), 20);
    // Asking with 0 does not use up the first step back: the next call still gives c22. From there
    // the position moves to c21, two further back to c19, then one forward to c20.
    EXPECT_EQ(*history.retrieve(0, 1), "c22");
    EXPECT_EQ(*history.retrieve(1, 1), "c22");
    EXPECT_EQ(*history.retrieve(1, 1), "c21");
    EXPECT_EQ(*history.retrieve(1, 2), "c19");
    EXPECT_EQ(*history.retrieve(-1, 1), "c20");
    EXPECT_EQ(history.retrieve(5, 1), nullptr);
}

TEST(CommandMemory, RemembersWhatRanForEqualsAndTypedCommandsForRepeat) {
    Editor editor;
    editor.messages.error_stream = std::tmpfile();
    auto file = std::make_unique<FileDescriptor>();
    file->lines.append("a");
    editor.ring.add_file(std::move(file), editor.view_defaults);
    // The flag for typed entry is not yet set, so this run fills only the text for "=".
    execute_command_line(editor, "top");
    EXPECT_EQ(editor.command_memory.reexecute, "top");
    EXPECT_EQ(editor.command_memory.repeat, "");  // bound to a key, not typed
    editor.command_memory.command_line_entry = true;
    execute_command_line(editor, ":1");
    // Neither "=" nor "?" may replace the remembered text, or "=" would next time repeat itself
    // instead of ":1".
    execute_command_line(editor, "=");
    execute_command_line(editor, "?");
    EXPECT_EQ(editor.command_memory.reexecute, ":1");
    EXPECT_EQ(editor.command_memory.repeat, ":1");
    std::fclose(editor.messages.error_stream);
}

}  // namespace
}  // namespace pux
