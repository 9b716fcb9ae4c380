// What a user or a macro can ask of the editor: one table of items, each naming where it lives,
// which kinds of request it answers and the handler that returns its values, and a second table of
// yes/no questions answered only as REXX functions. QUERY, EXTRACT, MODIFY, STATUS and the REXX
// functions all go through get_item_values and only format what it returns.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pux {

class Editor;

enum class ItemLevel : std::uint8_t { editor = 1, file = 2, view = 3 };

// The kinds of request, also used as bits of an item's flags.
enum ItemCall : std::uint8_t {
    item_query = 1,
    item_show = 2,
    item_extract = 4,
    item_function = 8,
    item_modify = 16,
    item_readv = 32,
};

struct ItemRequest {
    ItemCall call = item_query;
    std::string_view operand;  // what followed the item name
    int argument_count = 0;    // a REXX function call's arguments; the first is `argument`
    std::string_view argument;
};

// Values 1 to n of one request, value 1 first. Each request owns its values, so nothing of an
// earlier request can show through.
using ItemValues = std::vector<std::string>;

// A handler's result besides "the values are set": it has shown its output or set its REXX
// variables itself, or it has reported an error.
inline constexpr int item_done = -1;
inline constexpr int item_failed = -2;

using ItemHandler = int (*)(Editor& editor, const ItemRequest& request, ItemValues& values);

struct QueryItem {
    std::string_view name;
    int min_abbrev = 0;
    int value_count = 1;
    int function_count = 1;  // the REXX functions name.0 to name.n answer for this item
    ItemLevel level = ItemLevel::editor;
    std::uint8_t flags = 0;
    ItemHandler handler = nullptr;
};

std::span<const QueryItem> query_items();
std::span<const QueryItem> boolean_items();

// The row of the item table that the word names or abbreviates, or -1.
int find_query_item(std::string_view word);
// The row with exactly this name (either case), or -1.
int find_item_by_name(std::span<const QueryItem> table, std::string_view name);

// The result of one request: value 0 (the item name, or the count as text, by the call) and the
// values; `result` is the count, item_done or item_failed.
struct ItemAnswer {
    int result = 0;
    std::string value0;
    ItemValues values;
    std::string_view value(int index) const {
        if (index == 0) return value0;
        return index > 0 && index <= static_cast<int>(values.size()) ? std::string_view(values[index - 1])
                                                                     : std::string_view();
    }
};

ItemAnswer get_item_values(Editor& editor, std::span<const QueryItem> table, int item, const ItemRequest& request);

// Sets the REXX variables ITEM.0 to ITEM.n from an answer; 0, or 99 when a variable could not be set.
int extract_to_rexx(Editor& editor, std::string_view item_name, const ItemAnswer& answer);

}  // namespace pux
