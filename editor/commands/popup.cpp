/*
 * Parses the operands of a popup menu, runs the menu over the painted screen and hands the result
 * to the calling macro in REXX variables. command_popup turns the text into a PopupRequest, fits a
 * window to the terminal and builds a PopupMenu, which holds the selection and scroll state and
 * knows nothing of the screen. Its loop then paints, waits for a key and passes it to press until
 * the menu is chosen from or cancelled. The window must be two rows and four columns larger than
 * the menu's own area, for paint_popup counts on that margin.
 */
#include "editor/commands/popup.h"

#include <algorithm>
#include <ctime>

#include "editor/commands/command_handlers.h"
#include "editor/core/byte_strings.h"
#include "editor/core/command_line.h"
#include "editor/core/editor.h"
#include "editor/core/keys.h"
#include "editor/core/main_loop.h"
#include "editor/core/operands.h"
#include "editor/core/rexx_interface.h"
#include "editor/screen/painters.h"
#include "editor/screen/screen_update.h"
#include "editor/screen/terminal_screen.h"

namespace pux {

namespace {

// The limit is also written out in the message text of the KEYS option; change both together.
constexpr size_t most_keys = 20;

struct Keyword {
    char letter;
    std::string_view word;
};
// The letter alone decides whether the text goes on with an option; the word must then match in
// full. Both spellings of centre share one letter and so one case in the switch.
constexpr Keyword keywords[] = {{'a', "above"},   {'b', "below"}, {'c', "centre"}, {'c', "center"}, {'e', "escape"},
                                {'i', "initial"}, {'k', "keys"},  {'m', "mouse"},  {'t', "text"}};

bool starts_with_ignoring_case(std::string_view text, std::string_view word) {
    return text.size() >= word.size() && equal_ignore_case(text.substr(0, word.size()), word);
}

}  // namespace

// Options come first, in any order, then a delimiter and the items it separates, as in "below
// initial 2 /Cut/Paste". A later place option replaces an earlier one. Options without a list are
// accepted and give a request with no items.
platform::Expected<PopupRequest, OperandFault> parse_popup_operands(std::string_view text) {
    PopupRequest request;
    for (;;) {
        // When only blanks are left the search gives npos, which min turns into the whole length.
        text.remove_prefix(std::min(text.size(), text.find_first_not_of(' ')));
        if (text.empty()) return request;
        // Setting bit 0x20 turns an ASCII capital into its small letter. A letter that begins a
        // keyword, in either case, therefore can't serve as the delimiter.
        char letter = static_cast<char>(text.front() | 0x20);
        bool names_keyword = std::any_of(std::begin(keywords), std::end(keywords),
                                         [&](const Keyword& keyword) { return keyword.letter == letter; });
        if (!names_keyword) break;
        const Keyword* keyword = nullptr;
        for (const Keyword& candidate : keywords)
            if (candidate.letter == letter && starts_with_ignoring_case(text, candidate.word)) keyword = &candidate;
        // A shortened word such as "bel" ends here, with the fault's default message.
        if (!keyword) return platform::unexpected(OperandFault{.text = std::string(text)});
        text.remove_prefix(keyword->word.size());
        switch (letter) {
        case 'a': request.place = PopupPlace::above; break;
        case 'b': request.place = PopupPlace::below; break;
        case 'c': request.place = PopupPlace::centre; break;
        case 'm': request.place = PopupPlace::mouse; break;
        case 't': request.place = PopupPlace::text; break;
        case 'e': {
            std::string_view name = take_word(text);
            int code = key_code_of_operand(name);
            if (code < 0)
                return platform::unexpected(
                    OperandFault{.message = Message::invalid_key_name, .text = std::string(name)});
            request.escape_key = code;
            break;
        }
        case 'i': {
            std::string_view number = take_word(text);
            if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos)
                return platform::unexpected(
                    OperandFault{.message = Message::invalid_number, .text = std::string(number)});
            // The cap keeps the value within an int; command_popup later refuses whatever exceeds
            // the number of items.
            std::int64_t value = saturated_number(number, 1'000'000'000);
            if (value == 0)
                return platform::unexpected(
                    OperandFault{.message = Message::number_too_small, .text = std::string(number)});
            request.initial = static_cast<int>(value);
            break;
        }
        case 'k': {
            std::string_view names = take_word(text);
            // A second KEYS replaces the first list. The order of the names matters, since press
            // reports a key by its place in the list.
            request.keys.clear();
            for (const std::string& name : split_at_delimiter(names, ',', names.size() + 1)) {
                // Tested before the name is added, so the twentieth is taken and the twenty-first
                // refused.
                if (request.keys.size() == most_keys)
                    return platform::unexpected(
                        OperandFault{.message = Message::too_many_operands, .text = "Maximum of 20 KEYS allowed."});
                int code = key_code_of_operand(name);
                if (code < 0)
                    return platform::unexpected(OperandFault{.message = Message::invalid_key_name, .text = name});
                request.keys.push_back(code);
            }
            break;
        }
        }
    }
    char delimiter = text.front();
    std::string_view list = text.substr(1);
    // A delimiter alone or doubled, "/" or "//", holds no item and is refused.
    if (list.empty() || list == std::string_view(&delimiter, 1))
        return platform::unexpected(OperandFault{.text = std::string(text)});
    // An empty item between two delimiters is kept but a closing delimiter adds none:
    // "/Cut//Paste/" gives "Cut", "" and "Paste".
    while (!list.empty()) {
        size_t end = std::min(list.size(), list.find(delimiter));
        request.items.emplace_back(list.substr(0, end));
        list.remove_prefix(std::min(list.size(), end + 1));
    }
    return request;
}

// Length of the unbroken run of separators that begins at index, 0 when index is outside the list.
// A direction below 1 counts towards the end, otherwise towards the start: with separators at 2
// and 3, index 2 with direction 0 and index 3 with direction 1 both give 2.
int count_separator_items(int index, const std::vector<std::string>& items, int direction) {
    int count = 0;
    const int step = direction < 1 ? 1 : -1;
    for (int at = index; at >= 0 && at < static_cast<int>(items.size()) && is_separator(items[static_cast<size_t>(at)]);
         at += step)
        ++count;
    return count;
}

PopupMenu::PopupMenu(std::vector<std::string> items, int rows, int columns, std::optional<int> initial,
                     std::optional<int> escape_key, std::vector<int> keys)
    : items_(std::move(items)),
      rows_(std::max(rows, 1)),
      columns_(std::max(columns, 1)),
      escape_key_(escape_key),
      keys_(std::move(keys)) {
    for (const std::string& item : items_) widest_ = std::max(widest_, static_cast<int>(item.size()));
    const int count = static_cast<int>(items_.size());
    // The initial number is 1-based. One that is out of range or names a separator is passed over,
    // and the first selectable item is taken instead.
    if (initial && *initial >= 1 && *initial <= count && !is_separator(items_[static_cast<size_t>(*initial - 1)])) {
        selected_ = *initial - 1;
        // Puts the item near the middle without scrolling past the end: with 20 items in 5 rows,
        // item 10 (index 9) gives top 7, and item 20 gives 17, cut to 15.
        if (count > rows_) top_ = std::clamp(selected_ - rows_ / 2, 0, count - rows_);
        return;
    }
    for (int i = 0; i < count; ++i)
        if (!is_separator(items_[static_cast<size_t>(i)])) {
            select(i);
            break;
        }
}

// Scrolls no further than needed to show the item: with 5 rows and top 0, selecting index 5 makes
// top 1. The index should be that of a selectable item, as nothing is checked here.
void PopupMenu::select(int index) {
    selected_ = index;
    if (selected_ < top_) top_ = selected_;
    if (selected_ >= top_ + rows_) top_ = selected_ - rows_ + 1;
}

// The item that is not a separator nearest `index` in the direction, else in the other; -1 when
// every item is one.
int PopupMenu::step_from(int index, int direction) const {
    // The list must not be empty, or the clamp below has its bounds reversed; command_popup
    // returns before it builds such a menu.
    const int count = static_cast<int>(items_.size());
    for (int pass = 0; pass < 2; ++pass, direction = -direction)
        for (int at = std::clamp(index, 0, count - 1); at >= 0 && at < count; at += direction)
            if (!is_separator(items_[static_cast<size_t>(at)])) return at;
    return -1;
}

// The order of the tests is the order of precedence: Enter, then q and the escape key, then the
// KEYS list, then movement. A cursor key named in KEYS thus chooses instead of moving, and q
// cancels even when it is listed.
PopupMenu::Outcome PopupMenu::press(int key) {
    if (key == key::enter || key == '\n') {
        if (selected_ < 0) return Outcome::open;
        // 0 stands for Enter; a key from the list gives its 1-based place, so the second one gives
        // 2.
        chosen_key_ = 0;
        return Outcome::chosen;
    }
    if (key == 'q' || (escape_key_ && key == *escape_key_)) return Outcome::cancelled;
    for (size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i] == key) {
            if (selected_ < 0) return Outcome::open;
            chosen_key_ = static_cast<int>(i) + 1;
            return Outcome::chosen;
        }
    // A page is the window's height less its border: the rows of items.
    const int page = rows_;
    auto move = [&](int to, int direction) {
        if (selected_ < 0) return;
        const int count = static_cast<int>(items_.size());
        // A step past either end stays on the last item that can be selected there.
        int target = to < 0 || to >= count ? step_from(to < 0 ? 0 : count - 1, -direction) : step_from(to, direction);
        // Only a move in the key's direction, or none, is accepted. With A, B and a separator,
        // Down from B asks for index 2, step_from turns back to 1, and the selection stays put.
        if (target >= 0 && (direction > 0 ? target >= selected_ : target <= selected_)) select(target);
    };
    switch (key) {
    case key::tab:
    case key::cursor_down: move(selected_ + 1, 1); break;
    case key::cursor_up: move(selected_ - 1, -1); break;
    // Paging is cut to the ends beforehand: from index 7 of 10 items with a page of 4 it asks for
    // index 9, not 11.
    case key::page_down: move(std::min(selected_ + page, static_cast<int>(items_.size()) - 1), 1); break;
    case key::page_up: move(std::max(selected_ - page, 0), -1); break;
    case key::cursor_left: left_ = std::max(left_ - 1, 0); break;
    // Scrolling stops when the end of the widest item is in view: 30 characters in 20 columns
    // allow left_ up to 10. The max keeps the limit at 0 when everything fits.
    case key::cursor_right: left_ = std::clamp(left_ + 1, 0, std::max(widest_ - columns_, 0)); break;
    default: break;
    }
    return Outcome::open;
}

void paint_popup(CellGrid& grid, const PopupMenu& menu, const Rect& window, const PopupColours& colours,
                 bool box_glyphs) {
    // Comes first, because the scroll marks at the end are written over its border.
    paint_box(grid, window, colours.border, colours.item, box_glyphs);
    const int inner_column = window.column + 1;
    const int inner_width = window.columns - 2;
    const auto& items = menu.items();
    for (int row = 0; row < menu.rows(); ++row) {
        int index = menu.top() + row;
        if (index >= static_cast<int>(items.size())) break;
        const std::string& item = items[static_cast<size_t>(index)];
        int screen_row = window.row + 1 + row;
        if (is_separator(item)) {
            std::string line(static_cast<size_t>(std::max(inner_width, 0)), box_glyphs ? '\xC4' : '-');
            paint_text(grid, screen_row, inner_column, inner_width, line, colours.divider);
            continue;
        }
        Style style = index == menu.selected() ? colours.selected : colours.item;
        // The whole inner width is filled before the text, so that the selected item's colour
        // covers the full row and the blank column on either side.
        paint_text(grid, screen_row, inner_column, inner_width, std::string(static_cast<size_t>(inner_width), ' '),
                   style);
        std::string_view shown = item;
        // An item shorter than the sideways scroll shows as an empty row.
        shown.remove_prefix(std::min(shown.size(), static_cast<size_t>(menu.left())));
        paint_text(grid, screen_row, inner_column + 1, menu.columns(), shown, style);
    }
    const int right = window.column + window.columns - 1;
    const int bottom = window.row + window.rows - 1;
    // Both marks appear whenever the items don't all fit, wherever the list is scrolled to; the
    // same holds for the sideways marks below.
    if (static_cast<int>(items.size()) > menu.rows()) {
        paint_text(grid, window.row + 1, right, 1, "^", colours.border);
        paint_text(grid, bottom - 1, right, 1, "v", colours.border);
    }
    if (menu.widest() > menu.columns()) {
        paint_text(grid, bottom, window.column + 1, 1, "<", colours.border);
        paint_text(grid, bottom, right - 1, 1, ">", colours.border);
    }
}

namespace {

// Sets popup.0 to popup.4: the count 4, the item's text, its number, the number last selected and
// the number of the key used. Choosing item 3 with the second key gives 4, the text, 3, 3, 2;
// leaving the menu at item 3 gives 4, an empty text, 0, 3, 0. With chosen set, selected() must be
// a valid index, which press ensures.
int set_results(Editor& editor, const PopupMenu& menu, bool chosen) {
    const int number = menu.selected() + 1;
    std::string values[] = {
        "4",
        chosen ? menu.items()[static_cast<size_t>(menu.selected())] : std::string(),
        chosen ? std::to_string(number) : "0",
        std::to_string(number),
        chosen ? std::to_string(menu.chosen_key()) : "0",
    };
    for (int i = 0; i < 5; ++i)
        if (int code = set_rexx_variable(editor, "popup", values[i], i); code != rc::ok) return code;
    return rc::ok;
}

constexpr std::string_view no_room = "No room to display POPUP window";

}  // namespace

int command_popup(Editor& editor, std::string_view operands) {
    if (!issued_from_rexx_macro(editor)) return rc::refused;
    auto request = parse_popup_operands(operands);
    if (!request) return report(editor, request.error());
    // Kept in the editor, so it also serves later popups that name no escape key. It is stored
    // before the test for items, which makes a POPUP with ESCAPE alone a way to set it.
    if (request->escape_key) editor.popup_escape_key = request->escape_key;
    if (request->items.empty()) return rc::ok;
    const int count = static_cast<int>(request->items.size());
    const int rows = editor.screen.terminal_rows;
    const int columns = editor.screen.terminal_columns;
    int widest = 0;
    for (const std::string& item : request->items) widest = std::max(widest, static_cast<int>(item.size()));
    // Two rows for the border, and below four columns for the border and a blank on each side: 3
    // items of up to 8 characters need 5 by 12.
    int height = count + 2;
    // 30 items on a 24-row terminal get a window of 22 rows, which shows 20 of them and scrolls
    // the rest.
    if (height > rows) height = rows - 2;
    int width = widest + 4;
    if (width > columns) width = columns - 2;
    // Done before the cursor is looked up, so that its place is taken from rows that match what
    // the macro has changed so far.
    rebuild_rows(editor);
    CursorPlace cursor = cursor_place(editor);
    int y = 0;
    int x = 0;
    switch (request->place) {
    case PopupPlace::centre:
        x = (columns - width) / 2;
        y = (rows - height) / 2;
        break;
    case PopupPlace::text:
        y = cursor.row;
        x = cursor.column;
        break;
    case PopupPlace::below:
        // The last rows stay for the status line below.
        y = cursor.row + 1;
        x = cursor.column;
        // On 24 rows with the cursor on row 10, at most 12 rows remain: 11 to 22.
        height = std::min(height, rows - cursor.row - 2);
        break;
    case PopupPlace::above:
        // The first row stays for the id line above.
        height = std::min(height, cursor.row - 1);
        // Worked out after the height is cut, so that the window ends on the row just above the
        // cursor: from row 10 a height of 9 starts at row 1.
        y = cursor.row - height;
        x = cursor.column;
        break;
    case PopupPlace::mouse: editor.display_error(Message::text_only, "No mouse support"); return rc::refused;
    }
    // The least window has one row and one column for items. The cuts above can even make the
    // height negative, and this must be caught before PopupMenu, which raises its sizes to at
    // least 1.
    if (height < 3 || width < 5) {
        editor.display_error(Message::text_only, no_room);
        return rc::invalid_operand;
    }
    // Must come before the separator test below, which uses the number as an index; the parser has
    // already refused 0.
    if (request->initial && *request->initial > count) {
        editor.display_error(Message::number_too_large, std::to_string(*request->initial));
        return rc::invalid_operand;
    }
    // Moves a window that would cross the right or lower edge back onto the terminal.
    y = std::max(std::min(y, rows - height), 0);
    x = std::max(std::min(x, columns - width), 0);
    if (request->initial && is_separator(request->items[static_cast<size_t>(*request->initial - 1)])) {
        editor.display_error(Message::text_only, "Specified initial line is a separator");
        return rc::invalid_operand;
    }
    // Tested only now, so that faulty operands are reported even when there is no screen to draw
    // on.
    if (!editor.curses_running || !editor.terminal) return rc::refused;
    // The items and keys are moved into the menu, so the request's own lists must not be read
    // after this.
    PopupMenu menu(std::move(request->items), height - 2, width - 4, request->initial, editor.popup_escape_key,
                   std::move(request->keys));
    const Rect window{y, x, height, width};
    const ColourScheme& scheme = editor.file()->colours;
    auto style = [&](ColourArea area) {
        return style_of(scheme[static_cast<size_t>(area)], editor.screen.colour_terminal);
    };
    const PopupColours colours{style(ColourArea::popupborder), style(ColourArea::popup),
                               style(ColourArea::popupcurline), style(ColourArea::popupdivider)};
    PopupMenu::Outcome outcome = PopupMenu::Outcome::open;
    // Every pass paints the editor's screen afresh and the popup over it, so nothing of the
    // previous state has to be erased.
    while (outcome == PopupMenu::Outcome::open) {
        update_status_items(editor);
        CellGrid grid = paint_screen(editor, std::time(nullptr));
        paint_popup(grid, menu, window, colours, editor.screen.high_bytes_shown);
        int row = window.row + 1 + std::max(menu.selected() - menu.top(), 0);
        editor.terminal->show(grid, {row, window.column + 1, false});
        std::optional<int> key = read_prompt_key(editor);
        // When no key comes the outcome is still open, and the macro gets the same results as
        // after a cancel.
        if (!key) break;
        outcome = menu.press(*key);
    }
    return set_results(editor, menu, outcome == PopupMenu::Outcome::chosen);
}

}  // namespace pux
