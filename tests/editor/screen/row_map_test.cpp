/*
 * Checks which line or special row lands on each screen row, and where the current line goes when
 * its setting gives no usable row. Small files are built in memory, the row map is computed from
 * the view's settings, and the result is compared as a short string with one mark per row.
 * Positions in settings count from 1, while the rows passed in and returned count from 0. The last
 * test also exercises the list of reserved lines by itself.
 */
#include "editor/screen/row_map.h"

#include <gtest/gtest.h>

#include "editor/core/editor.h"

namespace pux {
namespace {

struct Lines {
    Editor editor;
    explicit Lines(int count) {
        auto file = std::make_unique<FileDescriptor>();
        for (int i = 1; i <= count; ++i) file->lines.append("line " + std::to_string(i));
        // The ring takes ownership of the file, so tests reach it afterwards through editor.file()
        // and view().
        editor.ring.add_file(std::move(file), editor.view_defaults);
    }
    ViewDetails& view() { return *editor.view(); }
};

// Each row becomes one mark and a blank, the last row included, so expected strings end in a
// blank. A shadow row also carries its count: s3 stands for three hidden lines.
std::string describe(const RowMap& rows) {
    std::string text;
    for (const ScreenRow& row : rows) {
        switch (row.kind) {
        case ScreenRowKind::above_top: text += "."; break;
        case ScreenRowKind::below_bottom: text += ","; break;
        case ScreenRowKind::top_of_file: text += "T"; break;
        case ScreenRowKind::bottom_of_file: text += "B"; break;
        case ScreenRowKind::shadow: text += "s" + std::to_string(row.hidden_count); break;
        case ScreenRowKind::scale: text += "S"; break;
        case ScreenRowKind::reserved: text += "R"; break;
        default: text += std::to_string(row.line_number); break;
        }
        text += ' ';
    }
    return text;
}

TEST(RowMap, TheCurrentLineStandsOnItsRowWithTheFileAroundIt) {
    Lines file(3);
    file.view().current_line = 1;
    EXPECT_EQ(describe(build_screen_row_map(file.view(), 7, 3, "")), ". . T 1 2 3 B ");
    file.view().current_line = 3;
    EXPECT_EQ(describe(build_screen_row_map(file.view(), 5, 1, "")), "2 3 B , , ");
}

TEST(RowMap, HiddenLinesBecomeOneShadowRowOrNoneWithoutShadow) {
    Lines file(6);
    file.view().settings.display_high = 0;
    for (int n : {2, 3, 4}) file.editor.file()->lines.find_line(n)->select = 1;
    file.view().current_line = 1;
    EXPECT_EQ(describe(build_screen_row_map(file.view(), 6, 1, "")), "T 1 s3 5 6 B ");
    file.view().settings.shadow = false;
    // The row the shadow took goes to the lines below, so the file ends one row earlier and a
    // blank row follows it.
    EXPECT_EQ(describe(build_screen_row_map(file.view(), 6, 1, "")), "T 1 5 6 B , ");
}

TEST(RowMap, TheScaleTakesItsRowAndTheLinesMoveOn) {
    Lines file(3);
    file.view().current_line = 1;
    file.view().settings.scale_on = true;
    file.view().settings.scale = {RowAnchor::top, 3};
    EXPECT_EQ(describe(build_screen_row_map(file.view(), 6, 1, "")), "T 1 S 2 3 B ");
}

TEST(RowMap, TheFocusLineShowsTheEditingBuffer) {
    Lines file(2);
    file.view().current_line = 1;
    file.view().focus_line = 2;
    RowMap rows = build_screen_row_map(file.view(), 4, 1, "typed");
    EXPECT_EQ(rows[2].text, "typed");
    EXPECT_EQ(rows[1].text, "line 1");
}

TEST(RowMap, ARowPositionThatGivesNoRowPutsTheCurrentLineInTheMiddle) {
    Lines file(30);
    const struct {
        const char* name;
        RowPosition curline;
        int rows;
        int expected;
    } cases[] = {
        {"M on 22 rows", {RowAnchor::middle, 0}, 22, 10},
        {"M-11 on 22 rows works out to no row", {RowAnchor::middle, -11}, 22, 10},
        {"M on one row", {RowAnchor::middle, 0}, 1, 0},
        {"a row past the area is the middle", {RowAnchor::top, 40}, 22, 10},
        {"-1 is the last row", {RowAnchor::bottom, -1}, 22, 21},
    };
    for (const auto& c : cases) {
        // For 22 rows the middle is 22 / 2 = 11, which is index 10. With -11 the sum is 0, below
        // the first row, so the middle is used instead.
        file.view().settings.curline = c.curline;
        EXPECT_EQ(current_line_row(file.view(), c.rows), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace pux

namespace pux {
namespace {

TEST(ReservedLines, TakeTheirRowsAndTheLinesMoveOn) {
    ReservedLines reserved;
    add_reserved_line(reserved, {.position = {RowAnchor::bottom, -1}, .text = "last"});
    add_reserved_line(reserved, {.position = {RowAnchor::middle, 1}, .text = "middle"});
    EXPECT_EQ(find_reserved_line(reserved, 19, 20)->text, "last");
    // On 20 rows, middle plus 1 is 10 + 1 = 11, or index 10.
    EXPECT_EQ(find_reserved_line(reserved, 10, 20)->text, "middle");
    EXPECT_EQ(find_reserved_line(reserved, 11, 20), nullptr);
    // Two positions on one row: the first in the list wins; a new line goes second.
    add_reserved_line(reserved, {.position = {RowAnchor::top, 20}, .text = "top 20"});
    EXPECT_EQ(find_reserved_line(reserved, 19, 20)->text, "last");
    // The same position again replaces the old entry, so the size stays 3, but the new one goes to
    // the end of the list. That leaves "top 20" first for the row they share.
    add_reserved_line(reserved, {.position = {RowAnchor::bottom, -1}, .text = "replaced"});
    EXPECT_EQ(reserved.size(), 3u);
    EXPECT_EQ(find_reserved_line(reserved, 19, 20)->text, "top 20");
    EXPECT_TRUE(delete_reserved_line(reserved, {RowAnchor::middle, 1}));
    EXPECT_FALSE(delete_reserved_line(reserved, {RowAnchor::middle, 1}));

    Lines file(3);
    file.view().current_line = 1;
    file.editor.file()->reserved.push_back({.position = {RowAnchor::top, 3}, .text = "kept"});
    RowMap rows = build_screen_row_map(file.view(), 6, 1, "");
    EXPECT_EQ(describe(rows), "T 1 R 2 3 B ");
    EXPECT_EQ(rows[2].kind, ScreenRowKind::reserved);
    EXPECT_EQ(rows[2].text, "kept");
}

}  // namespace
}  // namespace pux
