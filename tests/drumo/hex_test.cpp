/*
 * Checks how a hex line is laid out for a given screen and how the cursor moves and edits, either
 * by hex digits or by characters.
 */
#include "drumo/hex.h"

#include <gtest/gtest.h>

namespace {

using namespace drumo;

TEST(HexLine, LaysOutOffsetsGroupsAndCharacters) {
    HexLayout layout = HexLayout::for_screen(25, 80, true);
    EXPECT_EQ(layout.rows, 19);
    EXPECT_EQ(layout.width, 78);
    EXPECT_EQ(layout.per_line, 16);
    std::string line = hex_line(layout, 32, "ABCDEFGHIJ\x01");
    EXPECT_TRUE(line.starts_with("0000000020  41 42 43 44 45 46 47 48  49 4A 01 ")) << line;
    // 62 columns of offset and digits plus 16 characters make 78, even though just 11 bytes are
    // given.
    EXPECT_EQ(line.size(), 78u);
    EXPECT_EQ(line.substr(62, 11), "ABCDEFGHIJ#");
    layout.hex_offsets = false;
    EXPECT_TRUE(hex_line(layout, 32, "A").starts_with("0000000032"));
    EXPECT_EQ(HexLayout::for_screen(6, 10, true).per_line, 1);
}

TEST(HexCursor, EditsDigitsAndSwitchesModesOnTheSameByte) {
    HexLayout layout = HexLayout::for_screen(25, 80, true);
    HexCursor cursor(layout, 10);
    EXPECT_EQ(cursor.edited('g', 0x12), -1);
    EXPECT_EQ(cursor.edited('A', 0x12), 0xA2);
    cursor.position = 5;
    // Position 5 is the low digit of byte 2, so 0x12 becomes 0x1F.
    EXPECT_EQ(cursor.edited('f', 0x12), 0x1F);
    cursor.tab();
    EXPECT_TRUE(cursor.text_mode);
    // Byte 2 again; going back gives 4, its high digit.
    EXPECT_EQ(cursor.position, 2);
    cursor.tab();
    EXPECT_EQ(cursor.position, 4);
    EXPECT_TRUE(cursor.down());  // no next line: nothing happens
    EXPECT_EQ(cursor.row, 0);
    cursor.position = 19;
    EXPECT_FALSE(cursor.right());  // the 10-byte file ends at digit 19
    EXPECT_EQ(cursor.offset(), 9);
    // Offset field, digits, a space per earlier byte and the group gap.
    EXPECT_EQ(cursor.column(), 12 + 19 + 9 + 1);
    EXPECT_TRUE(cursor.home());
    EXPECT_FALSE(cursor.home());
    EXPECT_FALSE(cursor.left());
}

}  // namespace
