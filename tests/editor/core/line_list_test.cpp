/*
 * Checks a linked list of lines that is addressed by line number and remembers the position of its
 * last lookup. Sentinel lines stand at number 0 and at count + 1, so lookups outside the file
 * return a sentinel instead of null. Inserting and erasing must keep the remembered number in
 * step, which the tests check by looking lines up before and after each change.
 */
#include "editor/core/line_list.h"

#include <gtest/gtest.h>

namespace pux {
namespace {

// Each line's text is its original number, so a wrong lookup shows which line was reached.
LineList numbered(int count) {
    LineList lines;
    for (int i = 1; i <= count; ++i) lines.append(std::to_string(i));
    return lines;
}

TEST(LineList, AnEmptyFileHoldsJustTheTwoSentinels) {
    LineList lines;
    EXPECT_EQ(lines.count(), 0);
    EXPECT_EQ(lines.find_line(0)->text, top_of_file_text);
    EXPECT_EQ(lines.find_line(1)->text, bottom_of_file_text);
    EXPECT_EQ(lines.top()->next, lines.bottom());
}

TEST(LineList, FindsEveryNumberFromAnyStartingPoint) {
    LineList lines = numbered(101);
    // Visit in an order that makes each walk start from a different one of the three places.
    for (LineNumber n : {50, 51, 1, 101, 100, 2, 75, 25, 50, 49})
        EXPECT_EQ(lines.find_line(n)->text, std::to_string(n));
    EXPECT_EQ(lines.find_line(-5), lines.top());
    EXPECT_EQ(lines.find_line(102), lines.bottom());
    EXPECT_EQ(lines.find_line(4294967298), lines.bottom()) << "no 32-bit wrap";
}

TEST(LineList, InsertingAndErasingKeepTheRememberedPositionRight) {
    LineList lines = numbered(10);
    ASSERT_EQ(lines.find_line(8)->text, "8");
    lines.insert_after(3, "new");  // before the remembered line: it is now number 9
    EXPECT_EQ(lines.find_line(4)->text, "new");
    EXPECT_EQ(lines.find_line(9)->text, "8");
    lines.erase(4);
    EXPECT_EQ(lines.find_line(8)->text, "8");
    // Both ends are included: of ten lines, 2 to 9 go, and "1" and "10" remain.
    lines.erase_range(2, 9);
    EXPECT_EQ(lines.count(), 2);
    EXPECT_EQ(lines.find_line(1)->text, "1");
    EXPECT_EQ(lines.find_line(2)->text, "10");
    // With two lines left, number 3 is the bottom sentinel.
    EXPECT_EQ(lines.number_of(lines.find_line(3)), 3);
    lines.erase(0);  // sentinels are never removed
    lines.erase(3);
    EXPECT_EQ(lines.count(), 2);
}

TEST(LineList, NumberOfFindsLinesOnBothSidesOfThePosition) {
    LineList lines = numbered(20);
    LineNode* seven = lines.find_line(7);
    LineNode* fifteen = lines.find_line(15);
    lines.find_line(10);
    EXPECT_EQ(lines.number_of(seven), 7);
    EXPECT_EQ(lines.number_of(fifteen), 15);
    EXPECT_EQ(lines.number_of(lines.bottom()), 21);
}

}  // namespace
}  // namespace pux
