// The names of keys, as DEFINE, SHOWKEY, HIT and the key list use them: one table of names with
// the editor's code and modifier of each key.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace pux {

enum class KeyModifier : int { none = 0, alt = 1, control = 2, shift = 4, shift_state = 8 };

struct KeyName {
    std::string_view name;
    int code;
    KeyModifier modifier;
};

// Every row, in the table's order.
std::span<const KeyName> key_name_table();

// The first row with this code; several names share some codes (C-M and ENTER).
std::optional<KeyName> find_key_name(int code);
// The code of the first row whose whole name is `name`, without regard to case; -1 when none.
int find_key_code(std::string_view name);
// The code of the first row whose name begins with `text`, without regard to case; -1 when none.
int find_key_code_by_prefix(std::string_view text);
// A key that only says a shift key is down (SHIFT-L, ALT-R ...).
bool is_modifier_key(int code);

}  // namespace pux
