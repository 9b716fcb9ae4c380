/*
 * Checks what the screen painters put into a cell grid or a single text line. Shown builds an
 * editor around one file held in memory, and its paint() turns the current state into a grid whose
 * characters and styles are compared by row and column. Changes to the current line, to hidden,
 * tagged or reserved lines and to the scale and tab rows are followed by rebuild_rows before
 * painting, since the rows are kept in the editor between paints. Changes to the byte display
 * table are painted without a rebuild. Grid rows and columns count from 0, and file text starts at
 * column 6, after the prefix area.
 */
#include "editor/screen/painters.h"

#include <gtest/gtest.h>

#include "editor/core/editor.h"
#include "editor/screen/prefix_commands.h"
#include "editor/screen/screen_update.h"
#include "editor/settings/set_handlers.h"

namespace pux {
namespace {

struct Shown {
    Editor editor;
    // The order matters: the file gets its lines before it is moved into the ring, the view exists
    // only after that, and the line buffer and rows are filled last because they depend on the
    // current and focus lines.
    explicit Shown(std::initializer_list<const char*> lines, std::string name = "f.txt") {
        auto file = std::make_unique<FileDescriptor>();
        file->path = "/d/";
        file->name = std::move(name);
        for (const char* text : lines) file->lines.append(text);
        editor.ring.add_file(std::move(file), editor.view_defaults);
        editor.view()->current_line = 1;
        editor.view()->focus_line = 1;
        load_line_buffer(editor);
        rebuild_rows(editor);
    }
    CellGrid paint() { return paint_screen(editor, 0); }
};

TEST(Painters, ShadowRowsCentreTheirCountBetweenDashes) {
    // The middle text is 25 characters long, so 80 columns leave 27 dashes in front of it and 28
    // behind; the odd one falls on the right.
    std::string text = shadow_text(3, 80);
    ASSERT_EQ(text.size(), 80u);
    std::string middle = " 3 line(s) not displayed ";
    size_t at = text.find(middle);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(at, (80 - middle.size()) / 2);
    EXPECT_EQ(text.find_first_not_of('-'), at);
    // A width too small for the text cuts it from the right and leaves no dashes.
    EXPECT_EQ(shadow_text(12345, 5), " 1234");
}

TEST(Painters, TheScaleMarksEveryFifthAndTenthColumn) {
    Shown shown({"x"});
    // The column pointer, margins and zone are put out of the way because the expected strings
    // hold nothing but the plain ruler.
    shown.editor.view()->current_column = 0;  // no column pointer in sight
    shown.editor.view()->settings.margin_left = 0;
    shown.editor.view()->settings.margin_right = 0;
    shown.editor.view()->settings.margin_indent_relative = false;
    shown.editor.view()->settings.margin_indent = -1;
    shown.editor.view()->settings.zone = {0, 0, false};
    EXPECT_EQ(scale_text(*shown.editor.view(), 1, 20, true, false), "....+....1....+....2");
    // Columns 91 to 100: the plus stands at 95, and the two digits of 10 end at column 100, so
    // they also take the place of the dot at 99.
    EXPECT_EQ(scale_text(*shown.editor.view(), 91, 10, true, false), "....+...10");
}

TEST(Painters, TheIdLineNamesTheFileAndThePosition) {
    Shown shown({"a", "b"});
    std::string text = idline_text(shown.editor, 80);
    ASSERT_EQ(text.size(), 80u);
    EXPECT_EQ(text.substr(0, 8), "/d/f.txt");
    // The position fields fill the last 47 columns, which leaves the first 33 of an 80-column line
    // for the file name.
    EXPECT_EQ(text.substr(80 - 47, 47), " Line=1      Col=1    Size=2     Alt=0,0       ");
}

TEST(Painters, ALongFileNameLosesItsMiddle) {
    Shown shown({"a"}, std::string(60, 'n') + "END");
    std::string text = idline_text(shown.editor, 80);
    // Path and name come to 66 characters for 33 columns. The cut is marked with <> and both ends
    // survive, so the directory and the end of the name can still be read.
    std::string name = text.substr(0, 33);
    EXPECT_NE(name.find("<>"), std::string::npos) << name;
    EXPECT_EQ(name.substr(0, 3), "/d/");
    EXPECT_EQ(name.substr(name.size() - 3), "END");
}

TEST(Painters, TheStatusLineShowsTheCharacterUnderTheCursor) {
    Shown shown({"ABC"});
    ViewDetails& view = *shown.editor.view();
    view.current_area = Area::file;
    // cursor_column counts from 0, so 1 is the B, shown as hexadecimal 42 and decimal 066.
    view.cursor_column = 1;
    shown.editor.screen.startup_notice = false;
    std::string text = status_line_text(shown.editor, 80, 0);
    EXPECT_EQ(text.substr(0, 10), "PUX 1.0.00");
    EXPECT_EQ(text.substr(61, 12), "'B'=42/066  ");
    EXPECT_EQ(text[73], 'C');
    view.cursor_column = 5000;  // beyond the text the character is a blank
    EXPECT_EQ(status_line_text(shown.editor, 80, 0).substr(61, 12), "' '=20/032  ");
    shown.editor.settings.insertmode = true;
    // The insert marker takes columns 75 to 78, which leaves column 79 blank.
    EXPECT_EQ(status_line_text(shown.editor, 80, 0).substr(75, 4), " Ins");
    // On a narrow line the fields start at column 0, the last column is never written.
    shown.editor.settings.insertmode = false;
    // The C stands seven columns from the right edge at both widths: column 73 of 80 and column 7
    // of 14. On the narrow line it therefore covers the decimal code that would follow the slash.
    EXPECT_EQ(status_line_text(shown.editor, 14, 0), "' '=20/C      ");
}

TEST(Painters, TheFileAreaShowsPrefixNumbersTextAndSentinels) {
    Shown shown({"first", "second"});
    CellGrid grid = shown.paint();
    // The current line stands on the middle row of the 22-row file area, row 11 of the terminal.
    EXPECT_EQ(grid.row_text(11).substr(0, 11), "000001first");
    // The sentinel lines take part in the numbering: 0 for the top, and the line count plus one,
    // here 3, for the bottom.
    EXPECT_EQ(grid.row_text(10).substr(0, 25), "000000*** Top of File ***");
    EXPECT_EQ(grid.row_text(13).substr(0, 28), "000003*** Bottom of File ***");
    EXPECT_EQ(grid.row_text(23).substr(0, 6), "====> ");
}

TEST(Painters, AShadowRowShowsThePrefixCommandOfTheFirstLineOfItsRun) {
    for (LineNumber current : {1, 4}) {  // the run is met going down, then going up
        Shown shown({"a", "b", "c", "d"});
        LineList& lines = shown.editor.file()->lines;
        lines.find_line(2)->select = 1;
        lines.find_line(3)->select = 1;
        set_pending_prefix_command(shown.editor, *shown.editor.file(), *lines.find_line(2), "s1");
        shown.editor.view()->current_line = shown.editor.view()->focus_line = current;
        rebuild_rows(shown.editor);
        CellGrid grid = shown.paint();
        int row = current == 1 ? 12 : 10;
        EXPECT_EQ(grid.row_text(row).substr(0, 9), "s1    ---") << "current line " << current;
    }
}

TEST(Painters, NoByteReachesTheTerminalAsAControlCode) {
    // A control byte shows as the character whose code differs in bit 0x40: escape 0x1b becomes [,
    // delete 0x7f becomes ? and tab 0x09 becomes I. One byte still fills one cell, so the columns
    // after it do not move.
    Shown shown({"a\x1b[2Jb\x7f\tc"});
    CellGrid grid = shown.paint();
    std::string row = grid.row_text(11).substr(6, 9);
    EXPECT_EQ(row, "a[[2Jb?Ic");
    Style nondisp = style_of(shown.editor.file()->colours[static_cast<size_t>(ColourArea::nondisp)], true);
    // The colour tells a substitute from a real character: column 7 holds the replaced escape,
    // column 6 the ordinary a.
    EXPECT_EQ(grid.at(11, 7).style, nondisp);
    EXPECT_NE(grid.at(11, 6).style, nondisp);
}

TEST(Painters, AReservedLineSpansTheRowOrScrollsWithTheFile) {
    Shown shown({"a"});
    ReservedLines& reserved = shown.editor.file()->reserved;
    add_reserved_line(reserved, {.position = {RowAnchor::top, 1}, .text = "across the prefix"});
    add_reserved_line(reserved, {.position = {RowAnchor::top, 2}, .text = "0123456789", .autoscroll = true});
    // The offset counts from 1, so with 3 the scrolling line starts at its third character, the
    // digit 2, and keeps clear of the prefix area. The other line has no autoscroll and stays at
    // column 0.
    shown.editor.view()->verify_offset = 3;
    rebuild_rows(shown.editor);
    CellGrid grid = shown.paint();
    EXPECT_EQ(grid.row_text(1).substr(0, 17), "across the prefix");
    EXPECT_EQ(grid.row_text(2).substr(0, 14), "      23456789");
}

TEST(Painters, TheTitleNamesWhatTheIdLineNamesWithoutControlBytes) {
    // In the title, control bytes are dropped rather than substituted. That includes 0x9b, which
    // lies in the upper control range; an escape or bell inside the name would otherwise act on
    // the terminal's title sequence.
    Shown shown({"a"}, "x\x1b]0;evil\x07\x9b.txt");
    EXPECT_EQ(terminal_title(shown.editor), "PUX 1.0.00 - /d/x]0;evil.txt");
    // A pseudo file is named by its kind, and its path and name no longer appear.
    shown.editor.file()->pseudo_kind = PseudoKind::key_list;
    EXPECT_EQ(terminal_title(shown.editor), "PUX 1.0.00 - Key definitions:");
    shown.editor.file()->pseudo_kind = PseudoKind::rexx_output;
    shown.editor.rexx_output_macro = "sayer.pux";
    EXPECT_EQ(terminal_title(shown.editor), "PUX 1.0.00 - Output from: sayer.pux");
}

TEST(Painters, HighBytesAreTheNondisplayCharacterWhereTheTerminalHasNoPictureForThem) {
    // The literal is split because b is a hexadecimal digit and would otherwise be read as part of
    // the \xb3 escape.
    Shown shown(
        {"a\xb3"
         "b"});
    EXPECT_EQ(shown.paint().row_text(11).substr(6, 3),
              "a\xb3"
              "b");
    shown.editor.screen.high_bytes_shown = false;
    EXPECT_EQ(shown.paint().row_text(11).substr(6, 3), "a#b");
}

TEST(Painters, EtmodeShowsTheCodesItDoesNotListAsSubstitutes) {
    Shown shown({"aA\tz\xe9"});
    // The list covers the lower-case letters and byte 0xe9, which is 233. Digits, capitals, blanks
    // and punctuation are left out, which is what the checks on the other rows rely on.
    ASSERT_EQ(set_etmode(shown.editor, "on 97-122 233"), 0);
    CellGrid grid = shown.paint();
    EXPECT_EQ(grid.row_text(11).substr(6, 5), "a#Iz\xe9") << "A is unlisted, a tab shows as its letter";
    Style nondisp = style_of(shown.editor.file()->colours[static_cast<size_t>(ColourArea::nondisp)], true);
    EXPECT_EQ(grid.at(11, 7).style, nondisp);
    EXPECT_NE(grid.at(11, 6).style, nondisp);
    // The editor's own rows show as the file's text does; the command line alone stays readable,
    // so that the setting can be typed again.
    shown.editor.screen.command_line.text = "set etmode on";
    grid = shown.paint();
    EXPECT_TRUE(grid.row_text(0).starts_with("#d#f#txt")) << grid.row_text(0);
    // The eleven leading substitutes stand for the six prefix digits, three asterisks, a blank and
    // the capital T of the top-of-file line.
    EXPECT_NE(grid.row_text(10).find("###########op#of##ile###"), std::string::npos) << grid.row_text(10);
    EXPECT_NE(grid.row_text(23).find("set etmode on"), std::string::npos) << grid.row_text(23);
    EXPECT_TRUE(grid.row_text(24).starts_with("###")) << grid.row_text(24);
    ASSERT_EQ(set_etmode(shown.editor, "off"), 0);
    EXPECT_EQ(shown.paint().row_text(11).substr(6, 5), "aAIz#") << "OFF substitutes the codes above 126";
}

TEST(Painters, TheCursorStandsInTheWindowOfItsArea) {
    Shown shown({"a"});
    ViewDetails& view = *shown.editor.view();
    EXPECT_EQ(cursor_place(shown.editor).row, 23);
    // Six columns are taken by the ====> prompt on the command row; in the file area the prefix
    // takes as many, so cursor column 3 lands on terminal column 9.
    EXPECT_EQ(cursor_place(shown.editor).column, 6);
    view.current_area = Area::file;
    view.cursor_column = 3;
    EXPECT_EQ(cursor_place(shown.editor).row, 11);
    EXPECT_EQ(cursor_place(shown.editor).column, 9);
}

TEST(Painters, ThePanelLookLabelsTheScaleAndTabRows) {
    Shown shown({"a", "b"});
    Editor& editor = shown.editor;
    editor.settings.compat_look = 16;
    ViewSettings& settings = editor.view()->settings;
    settings.scale_on = settings.tabline_on = true;
    settings.scale = {RowAnchor::top, 3};
    settings.tabline = {RowAnchor::top, 4};
    rebuild_rows(editor);
    CellGrid grid = shown.paint();
    // The file area starts below the id line.
    EXPECT_EQ(grid.row_text(3).substr(0, 6), "=COLS>");
    EXPECT_EQ(grid.row_text(4).substr(0, 6), "=TABS>");
    // A cursor on either row reads as its label in the id line, in place of the line number.
    ViewDetails& view = *editor.view();
    view.current_area = Area::file;
    // Three ways of counting meet here: anchor position 3 counts from 1 within the file area,
    // cursor_row 2 counts from 0, and both mean terminal row 3 because the id line takes row 0.
    for (auto [row, label] : {std::pair{2, "Line=COLS "}, std::pair{3, "Line=TABS "}}) {
        view.cursor_row = row;
        EXPECT_NE(idline_text(editor, 80).find(label), std::string::npos) << idline_text(editor, 80);
    }
    // The cursor still stands on the tab row, yet with this look the id line goes back to the line
    // number.
    editor.settings.compat_look = 1;
    EXPECT_NE(idline_text(editor, 80).find("Line=1 "), std::string::npos) << idline_text(editor, 80);
}

TEST(Painters, EtmodeDecidesWhichBytesShowAsThemselves) {
    Shown shown({"A\tB\xc8"});
    Editor& editor = shown.editor;
    auto line = [&] { return shown.paint().row_text(11).substr(6, 4); };
    // Start-up shows every byte as itself, except that a control byte never reaches the terminal.
    EXPECT_EQ(line(), "AIB\xc8");
    struct Case {
        const char* operands;
        const char* shown;
    };
    const Case cases[] = {
        {"off", "AIB#"},
        {"on 128-255", "#I#\xc8"},
        {"on 9 65-66", "AIB#"},  // a control byte listed as itself still shows as its letter
        {"on", "AIB\xc8"},
    };
    // The cases share one editor, so a case passes only if its operands replace the previous table
    // whole. After "off", for example, "on 128-255" must turn A and B into substitutes.
    for (const Case& c : cases) {
        ASSERT_EQ(set_etmode(editor, c.operands), 0) << c.operands;
        EXPECT_EQ(line(), c.shown) << c.operands;
    }
    // The nondisplay character is taken when the table is built.
    ASSERT_EQ(set_nondisp(editor, "?"), 0);
    EXPECT_EQ(line(), "AIB\xc8");
    ASSERT_EQ(set_etmode(editor, "off"), 0);
    EXPECT_EQ(line(), "AIB?");
    // Codes above 255, a reversed range, a range with two dashes and an unknown word are refused,
    // and the check after the loop shows that the table in force is kept.
    for (const char* refused : {"on 300", "on 20-10", "on 1-2-3", "sideways"})
        EXPECT_EQ(set_etmode(editor, refused), 5) << refused;
    EXPECT_EQ(line(), "AIB?");
}

TEST(Painters, HighlightedLinesTakeTheHighlightColour) {
    Shown shown({"first", "second", "third"});
    Editor& editor = shown.editor;
    ASSERT_EQ(set_highlight(editor, "tagged"), 0);
    editor.file()->lines.find_line(2)->tag_flag = true;
    rebuild_rows(editor);
    CellGrid grid = shown.paint();
    auto style = [&](ColourArea area) { return style_of(editor.file()->colours[static_cast<size_t>(area)], true); };
    // Line 1 is current on row 11; line 2 below it is tagged.
    EXPECT_EQ(grid.at(12, 6).style, style(ColourArea::highlight));
    EXPECT_EQ(grid.at(13, 6).style, style(ColourArea::filearea));
    EXPECT_EQ(set_highlight(editor, "sideways"), 5);
    EXPECT_EQ(set_highlight(editor, "select"), 5);
    ASSERT_EQ(set_highlight(editor, "off"), 0);
    rebuild_rows(editor);
    EXPECT_EQ(shown.paint().at(12, 6).style, style(ColourArea::filearea));
}

}  // namespace
}  // namespace pux

namespace pux {
namespace {

TEST(Painters, SyntaxColoursFollowTheTextWhenTheViewScrollsSideways) {
    Shown shown({"int  x; // y"}, "f.c");
    Editor& editor = shown.editor;
    ASSERT_EQ(load_default_parsers(editor.syntax), "");
    FileDescriptor& file = *editor.file();
    // The parser is assigned by hand, since the file was put into the ring before the default
    // parsers were loaded.
    file.parser = editor.syntax.find("C");
    editor.view()->current_line = 0;  // line 1 is neither the current nor the focus line
    editor.view()->focus_line = 0;
    load_line_buffer(editor);
    rebuild_rows(editor);
    const Rect& area = editor.screen.layout.screens[0].window(Window::file);
    // Rows from the map count within the file window, so the window's origin is added to reach a
    // grid cell.
    int row = find_row_of_line(screen_rows(editor), 1);
    ASSERT_GE(row, 0);
    Style keyword = style_of(file.ecolours[3], true);
    Style comment = style_of(file.ecolours[0], true);
    Style plain = style_of(file.colours[0], true);
    CellGrid grid = shown.paint();
    // In the text, int starts at index 0, x stands at index 5 and the comment opens at index 8.
    EXPECT_EQ(grid.at(area.row + row, area.column).style, keyword);
    EXPECT_EQ(grid.at(area.row + row, area.column + 5).style, plain);
    EXPECT_EQ(grid.at(area.row + row, area.column + 8).style, comment);
    // Shown from column 4 on, the comment stands four cells further left.
    editor.view()->verify_offset = 4;
    grid = shown.paint();
    EXPECT_EQ(grid.at(area.row + row, area.column).byte, ' ');
    EXPECT_EQ(grid.at(area.row + row, area.column).style, plain);
    EXPECT_EQ(grid.at(area.row + row, area.column + 5).style, comment);
    // The current line lays each element's colour over its own background.
    editor.view()->current_line = 1;
    rebuild_rows(editor);
    grid = shown.paint();
    ColourAttribute curline = file.colours[static_cast<size_t>(ColourArea::curline)];
    EXPECT_EQ(grid.at(area.row + find_row_of_line(screen_rows(editor), 1), area.column + 5).style,
              style_of(merge_colours(curline, file.ecolours[0]), true));
    // A highlighted line keeps the highlight colour whole, so that it stands out among coloured ones.
    editor.view()->current_line = 0;
    editor.view()->settings.highlight = Highlight::tagged;
    file.lines.find_line(1)->tag_flag = true;
    rebuild_rows(editor);
    grid = shown.paint();
    Style highlight = style_of(file.colours[static_cast<size_t>(ColourArea::highlight)], true);
    row = find_row_of_line(screen_rows(editor), 1);
    // Cells over differently coloured parts of the text are sampled, so a syntax colour showing
    // through in one of them would be noticed.
    for (int column : {0, 4, 8}) EXPECT_EQ(grid.at(area.row + row, area.column + column).style, highlight) << column;
}

}  // namespace
}  // namespace pux
