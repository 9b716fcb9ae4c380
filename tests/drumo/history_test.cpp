/*
 * Checks that the history holds newest entries first without repeats, while its file holds them
 * oldest first.
 */
#include "drumo/history.h"

#include <gtest/gtest.h>

#include "tests/harness/run.h"

namespace {

using namespace drumo;

TEST(History, RepeatsMoveToTheFront) {
    History history;
    for (const char* t : {"a", "b", "", "a"}) history.push(t);
    EXPECT_EQ(history.entries(), (std::vector<std::string>{"a", "b"}));
}

TEST(History, FileKeepsTheNewestFiftyOldestFirst) {
    harness::ScratchDir dir;
    History history;
    for (int i = 0; i < 60; ++i) history.push("entry " + std::to_string(i));
    ASSERT_TRUE(history.save(dir / "hist"));
    std::string text = dir.read("hist");
    // Of 60 entries the last 50 are saved, so 0 to 9 are dropped.
    EXPECT_TRUE(text.starts_with("entry 10\n"));
    EXPECT_TRUE(text.ends_with("entry 59\n"));
    History back;
    back.load(dir / "hist");
    EXPECT_EQ(back.entries().size(), 50u);
    EXPECT_EQ(back.entries().front(), "entry 59");
}

TEST(History, ReadingSkipsEmptyLinesAndKeepsALastLineWithoutNewline) {
    harness::ScratchDir dir;
    dir.write("hist", "x\n\ny\r\nx\nlast");
    History history;
    history.load(dir / "hist");
    // The second x replaces the first, and the carriage return after y is removed.
    EXPECT_EQ(history.entries(), (std::vector<std::string>{"last", "x", "y"}));
    History empty;
    // Saving an empty history succeeds but leaves the existing file untouched.
    ASSERT_TRUE(empty.save(dir / "hist"));
    EXPECT_EQ(dir.read("hist"), "x\n\ny\r\nx\nlast");
}

}  // namespace
