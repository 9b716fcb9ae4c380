/*
 * Checks how typed text travels from the editor's line buffer into the file. The buffer holds a
 * copy of the focus line, and committing it stores the text, marks the line, counts an alteration
 * and saves the old text for recovery. Moving the focus or opening a FileEdit commits the buffer
 * first, so typed text is not lost. The last test covers the recovery ring by itself.
 */
#include "editor/core/line_buffer.h"

#include <gtest/gtest.h>

#include "editor/core/editor.h"

namespace pux {
namespace {

// An editor holding one file of the given lines, its focus on line 1.
struct OneFile {
    Editor editor;
    explicit OneFile(std::initializer_list<const char*> lines) {
        auto file = std::make_unique<FileDescriptor>();
        for (const char* text : lines) file->lines.append(text);
        editor.ring.add_file(std::move(file), editor.view_defaults);
        editor.view()->current_line = 1;
        editor.view()->focus_line = 1;
        // Loading comes last because the buffer takes its text from the focus line set just above.
        load_line_buffer(editor);
    }
    FileDescriptor& file() { return *editor.file(); }
};

TEST(LineBuffer, CommittingAnUnchangedBufferChangesNothing) {
    OneFile one({"alpha", "beta"});
    EXPECT_EQ(commit_line_buffer(one.editor), rc::unchanged);
    EXPECT_EQ(one.file().alt_save, 0);
    EXPECT_FALSE(one.file().lines.find_line(1)->changed_flag);
    one.editor.buffer.text = "alphabet";
    EXPECT_EQ(commit_line_buffer(one.editor), rc::ok);
    EXPECT_EQ(one.file().lines.find_line(1)->text, "alphabet");
    EXPECT_TRUE(one.file().lines.find_line(1)->changed_flag);
    EXPECT_EQ(one.file().alt_save, 1);
    EXPECT_EQ(one.editor.recovery.recent(0), "alpha");
}

TEST(LineBuffer, MovingTheFocusStoresWhatWasTypedFirst) {
    OneFile one({"one", "two"});
    one.editor.buffer.text = "ONE";
    // The commit has to come before the load, or "two" would overwrite the typed "ONE" in the
    // buffer.
    set_focus_line(one.editor, 2);
    EXPECT_EQ(one.file().lines.find_line(1)->text, "ONE");
    EXPECT_EQ(one.editor.buffer.text, "two");
}

TEST(FileEdit, CountsOneAlterationForTheWholeCommandAndReloadsTheFocusLine) {
    OneFile one({"a", "b", "c"});
    one.editor.buffer.text = "typed";
    {
        FileEdit edit(one.editor);  // the typed text reaches the line first: one alteration
        for (LineNode* line = one.file().lines.find_line(1); line != one.file().lines.bottom(); line = line->next)
            edit.replace(*line, line->text + "!");
        edit.insert_after(3, "d");
        edit.erase(2, 2);
    }
    // One alteration is for the typed text and one for all the edits in the block together. The
    // checks wait for the end of the block, where the buffer is loaded again.
    EXPECT_EQ(one.file().alt_save, 2);
    EXPECT_EQ(one.file().lines.count(), 3);
    EXPECT_EQ(one.editor.buffer.text, "typed!");
    EXPECT_EQ(one.file().lines.find_line(3)->text, "d");
    EXPECT_TRUE(one.file().lines.find_line(3)->new_flag);
}

TEST(RecoveryRing, KeepsTheLastTwentyTextsNewestFirst) {
    RecoveryRing ring;
    for (int i = 1; i <= 25; ++i) ring.save(std::to_string(i));
    EXPECT_EQ(ring.count(), 20);
    EXPECT_EQ(ring.recent(0), "25");
    // Of 25 saved texts the ring keeps 6 to 25, so the oldest is 19 steps back.
    EXPECT_EQ(ring.recent(19), "6");
    EXPECT_EQ(ring.recent(20), "25") << "stepping back wraps through the saved slots";
}

}  // namespace
}  // namespace pux
