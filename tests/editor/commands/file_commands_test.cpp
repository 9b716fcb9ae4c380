// REDIT: a file read afresh from the disk, keeping how its view looked; GET: lines read in where
// the command acts.
#include <gtest/gtest.h>

#include <string>

#include "tests/editor/commands/session.h"
#include "tests/harness/run.h"

namespace {

using pux::testing::Session;

TEST(Redit, ReadsTheFileAgainAndKeepsTheViewsSettings) {
    harness::ScratchDir dir;
    dir.write("f", "1\n2\n3\n4\n5\n");
    Session session({"scratch"});
    ASSERT_EQ(session.run("edit " + (dir / "f")), 0);
    for (const char* command : {"change /3/x/ * *", "set zone 2 7", "top", "next 4"})
        ASSERT_LE(session.run(command), 1);
    ASSERT_EQ(session.text(), "1\n2\nx\n4\n5\n");
    dir.write("f", "1\n2\n");  // shortened on the disk meanwhile
    EXPECT_EQ(session.run("redit"), 0);
    EXPECT_EQ(session.text(), "1\n2\n") << "every change is dropped";
    const pux::ViewDetails& view = *session.editor.view();
    EXPECT_EQ(view.file->alt_save, 0);
    EXPECT_EQ(view.settings.zone.start, 2);
    EXPECT_EQ(view.settings.zone.end, 7);
    EXPECT_EQ(view.current_line, 2) << "the current line stays within the file";
    EXPECT_EQ(session.editor.ring.file_count(), 2u);
}

TEST(Redit, RefusesOperandsAndRestoresNothingWhenTheFileCannotBeRead) {
    harness::ScratchDir dir;
    dir.write("f", "a\n");
    Session session({"scratch"});
    ASSERT_EQ(session.run("edit " + (dir / "f")), 0);
    EXPECT_EQ(session.run("redit now"), 5);
    dir.write("f", std::string(1001, 'x') + "\n");  // wider than WIDTH now
    ASSERT_EQ(session.run("set zone 3 4"), 0);
    EXPECT_EQ(session.run("redit"), 12);
    ASSERT_EQ(session.editor.ring.file_count(), 1u);
    EXPECT_EQ(session.text(), "scratch\n");
    EXPECT_EQ(session.editor.view()->settings.zone.start, 1) << "the other file keeps its own settings";
}

TEST(Get, ReadsTheLinesInAfterTheLineTheCommandActsOn) {
    harness::ScratchDir dir;
    dir.write("g", "new\n");
    Session session({"1", "2", "3"}, 1);
    session.cursor_at(3, 1);  // from a key: the cursor's line, not the current line
    ASSERT_EQ(session.run("get " + (dir / "g")), 0);
    EXPECT_EQ(session.text(), "1\n2\n3\nnew\n");
    session.on_command_line();  // from the command line: after the current line
    ASSERT_EQ(session.run("get " + (dir / "g")), 0);
    EXPECT_EQ(session.text(), "1\nnew\n2\n3\nnew\n");
}

TEST(Cancel, LeavesTheChangedFilesOnOneScreen) {
    Session session({"kept"});
    session.add_file({"changed"});
    ASSERT_EQ(session.run("set screen 2"), 0);
    ASSERT_EQ(session.run("change /changed/x/"), 0);
    session.run("cancel");
    EXPECT_EQ(session.editor.ring.file_count(), 1u);
    EXPECT_EQ(session.text(), "x\n");
    EXPECT_EQ(session.editor.settings.screen_count, 1);
}

}  // namespace
