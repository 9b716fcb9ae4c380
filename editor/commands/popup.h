// POPUP: a menu of items shown over the screen, from which a macro's user picks one. The operands
// are parsed into a request, the menu is a state machine fed one key at a time, and a painter
// draws it; the command ties them to the terminal and to the macro's variables.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/commands/macro_dialogs.h"
#include "editor/screen/colours.h"
#include "platform/expected.h"

namespace pux {

enum class PopupPlace : std::uint8_t { centre, text, above, below, mouse };

struct PopupRequest {
    std::optional<int> escape_key;
    std::optional<int> initial;  // the 1-based item selected first
    PopupPlace place = PopupPlace::centre;
    std::vector<int> keys;  // keys that choose the selected item, besides Enter
    std::vector<std::string> items;
};

platform::Expected<PopupRequest, OperandFault> parse_popup_operands(std::string_view text);

// An item that begins with '-' is a line between items, never selected.
inline bool is_separator(std::string_view item) {
    return !item.empty() && item.front() == '-';
}

// The number of consecutive separators from `index`, going down the list (direction below 1) or
// up; 0 when the index is outside the list or no separator stands there.
int count_separator_items(int index, const std::vector<std::string>& items, int direction);

class PopupMenu {
public:
    enum class Outcome : std::uint8_t { open, chosen, cancelled };

    // `rows` and `columns`: the room inside the border for items.
    PopupMenu(std::vector<std::string> items, int rows, int columns, std::optional<int> initial,
              std::optional<int> escape_key, std::vector<int> keys);

    Outcome press(int key);

    const std::vector<std::string>& items() const { return items_; }
    int selected() const { return selected_; }  // 0-based; -1 when every item is a separator
    int top() const { return top_; }
    int left() const { return left_; }
    int rows() const { return rows_; }
    int columns() const { return columns_; }
    int widest() const { return widest_; }
    int chosen_key() const { return chosen_key_; }  // 1-based among the KEYS keys, 0 for Enter

private:
    void select(int index);
    int step_from(int index, int direction) const;

    std::vector<std::string> items_;
    int rows_;
    int columns_;
    int widest_ = 0;
    int selected_ = -1;
    int top_ = 0;
    int left_ = 0;
    std::optional<int> escape_key_;
    std::vector<int> keys_;
    int chosen_key_ = 0;
};

struct PopupColours {
    Style border, item, selected, divider;
};

// Draws the menu in its window (border included) over the grid.
void paint_popup(CellGrid& grid, const PopupMenu& menu, const Rect& window, const PopupColours& colours,
                 bool box_glyphs);

}  // namespace pux
