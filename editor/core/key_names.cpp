/*
 * Holds the one table that links key names to codes and modifiers, and answers lookups in both
 * directions. The table is built on first use and does not change afterwards. Lookups scan it from
 * the top and take the first match, so the order of the rows decides which name a shared code gets
 * and which code a shared name gets.
 */
#include "editor/core/key_names.h"

#include <deque>
#include <string>
#include <vector>

#include "editor/core/command_table.h"
#include "editor/core/keys.h"

namespace pux {

namespace {

// The rows are made once, in their fixed order. A key whose code comes from no terminal (most
// keypad and modified keys) gets the editor's own number, counting on from first_own_code.
class KeyNameTable {
public:
    // The order of these calls is part of the result. add_own hands out numbers as it goes, from
    // 606 for NUM0 to 615 for NUM9 and then 616 for MINUS, so a call put in between shifts the
    // codes of all later own keys.
    KeyNameTable() {
        using enum KeyModifier;
        // A plain letter is named in upper case but has the lower-case code: "A" is 97, while
        // "S-A" in the next loop is 65.
        for (char c = 'a'; c <= 'z'; ++c) add(std::string(1, static_cast<char>(c - 32)), c, none);
        for (char c = 'A'; c <= 'Z'; ++c) add(std::string("S-") + c, c, shift);
        for (char c = '0'; c <= '9'; ++c) add(std::string(1, c), c, none);
        for (char c : std::string_view("`-=[]\\;',./)!@#$%^&*(~_+{}|:\"<>?")) add(std::string(1, c), c, none);
        add("SPACE", ' ', none);
        add("ESC", key::escape, none);
        for (int n = 0; n <= 12; ++n) add("F" + std::to_string(n), key::function(n), none);
        for (int n = 1; n <= 12; ++n) add("S-F" + std::to_string(n), key::shift_function(n), shift);
        for (int n = 1; n <= 12; ++n) add("C-F" + std::to_string(n), key::control_function(n), control);
        for (int n = 1; n <= 12; ++n) add("A-F" + std::to_string(n), key::alt_f0 + n, alt);
        // The two ranges meet without overlapping: F13 to F20 take 313 to 320, and S-F13 to S-F19
        // take 321 to 327.
        for (int n = 13; n <= 20; ++n) add("F" + std::to_string(n), 300 + n, none);
        for (int n = 13; n <= 19; ++n) add("S-F" + std::to_string(n), 308 + n, shift);
        for (const char* name : {"NUM0", "NUM1", "NUM2", "NUM3", "NUM4", "CENTER", "NUM6", "NUM7", "NUM8", "NUM9"})
            add_own(name, none);
        add("CURU", key::cursor_up, none);
        add("CURD", key::cursor_down, none);
        add("CURL", key::cursor_left, none);
        add("CURR", key::cursor_right, none);
        add("ENTER", key::enter, none);
        // The second row lets the keypad's code be named ENTER too. Looking up the name still
        // gives key::enter, whose row comes first.
        add("ENTER", key::keypad_enter, none);
        add("TAB", key::tab, none);
        add("BKSP", key::backspace, none);
        add("HOME", key::home, none);
        add("PGUP", key::page_up, none);
        add("PGDN", key::page_down, none);
        add("END", key::end, none);
        add("INS", key::ins, none);
        add("DEL", key::del, none);
        add("PLUS", key::keypad_plus, none);
        for (const char* name : {"MINUS", "SLASH", "STAR"}) add_own(name, none);
        add("NUMENTER", key::numenter, none);
        add_own("NUMSTOP", none);
        add("MOUSE", key::mouse, none);
        for (const char* name : {"S-HOME", "S-END", "S-PGUP", "S-PGDN", "S-CURU", "S-CURD", "S-CURL", "S-CURR"})
            add_own(name, shift);
        // Shares its code with the digit row "5" above, so the code '5' is named "5" and this row
        // serves only lookups by name. The S-NUM rows below work the same way.
        add("S-CENTER", '5', shift);
        for (char c = '0'; c <= '9'; ++c) add(std::string("S-NUM") + c, c, shift);
        for (const char* name : {"S-PLUS", "S-MINUS", "S-SLASH", "S-STAR", "S-NUMENTER"}) add_own(name, shift);
        add("C-6", 30, control);
        add("C--", 31, control);
        // The code of ESC again; as the ESC row comes earlier, that code is still named ESC.
        add("C-[", key::escape, control);
        add("C-]", 29, control);
        add("C-\\", 28, control);
        for (const char* name : {"C-ENTER", "C-TAB", "C-BKSP", "C-HOME"}) add_own(name, control);
        add("C-PGUP", key::control_page_up, control);
        add("C-PGDN", key::control_page_down, control);
        add_own("C-CURU", control);
        add_own("C-CURD", control);
        add("C-CURL", key::control_left, control);
        add("C-CURR", key::control_right, control);
        add("C-END", key::control_end, control);
        for (const char* name : {"C-INS", "C-DEL", "C-CENTER", "C-NUMSTOP"}) add_own(name, control);
        for (char c = '0'; c <= '9'; ++c) add_own(std::string("C-NUM") + c, control);
        for (const char* name : {"C-PLUS", "C-MINUS", "C-SLASH", "C-STAR", "C-NUMENTER"}) add_own(name, control);
        for (char c = 'A'; c <= 'Z'; ++c) add(std::string("A-") + c, key::alt_letter(c), alt);
        for (char c = '0'; c <= '9'; ++c) add_own(std::string("A-") + c, alt);
        for (char c : std::string_view("`-=[]\\;',./")) add_own(std::string("A-") + c, alt);
        for (const char* name : {"A-ENTER", "A-TAB",   "A-ESC",   "A-BKSP", "A-HOME",     "A-PGUP",   "A-PGDN",
                                 "A-CURU",  "A-CURD",  "A-CURL",  "A-CURR", "A-END",      "A-INS",    "A-DEL",
                                 "A-PLUS",  "A-MINUS", "A-SLASH", "A-STAR", "A-NUMENTER", "A-NUMSTOP"})
            add_own(name, alt);
        for (char c = '0'; c <= '9'; ++c) add_own(std::string("A-NUM") + c, alt);
        add("S-TAB", key::shift_tab, shift);
        add_own("S-INS", shift);
        add_own("S-DEL", shift);
        const char* shift_keys[] = {"SHIFT-L", "SHIFT-R", "CONTROL-L", "CONTROL-R", "ALT-L", "ALT-R"};
        // Gives SHIFT-L 540 and so on up to ALT-R 545. The shift_state modifier is what
        // is_modifier_key looks for.
        for (int i = 0; i < 6; ++i) add(shift_keys[i], 540 + i, shift_state);
        add("EXIT", key::exit, none);
        // Placed last because some control letters share a code with a named key: C-M is also
        // ENTER, and the earlier row must win when the code is turned into a name.
        for (char c = 'A'; c <= 'Z'; ++c) add(std::string("C-") + c, key::control_letter(c), control);
    }

    const std::vector<KeyName>& rows() const { return rows_; }

private:
    static constexpr int first_own_code = 606;

    void add(std::string name, int code, KeyModifier modifier) {
        // A deque never moves its strings, so the rows' views of them stay valid.
        names_.push_back(std::move(name));
        rows_.push_back({names_.back(), code, modifier});
    }
    void add_own(std::string name, KeyModifier modifier) { add(std::move(name), next_own_++, modifier); }

    // Owns the characters that the rows only view. Copying a table would leave the copy's rows
    // pointing into the original's strings.
    std::deque<std::string> names_;
    std::vector<KeyName> rows_;
    int next_own_ = first_own_code;
};

const std::vector<KeyName>& key_names() {
    // Made at the first call and kept until the program ends, so views and spans handed out stay
    // usable.
    static const KeyNameTable table;
    return table.rows();
}

// Equal length together with a minimum of the full length turns the abbreviation test into a
// comparison of whole names.
bool same_name(std::string_view a, std::string_view b) {
    return a.size() == b.size() && match_abbreviation(a, b, static_cast<int>(a.size()));
}

}  // namespace

std::span<const KeyName> key_name_table() {
    return key_names();
}

std::optional<KeyName> find_key_name(int code) {
    for (const KeyName& row : key_names())
        if (row.code == code) return row;
    return std::nullopt;
}

int find_key_code(std::string_view name) {
    for (const KeyName& row : key_names())
        if (same_name(row.name, name)) return row.code;
    return -1;
}

// The minimum is the length of `text` itself, so any longer name beginning with it matches. "PG"
// gives the code of PGUP, which stands before PGDN.
int find_key_code_by_prefix(std::string_view text) {
    for (const KeyName& row : key_names())
        if (match_abbreviation(row.name, text, static_cast<int>(text.size()))) return row.code;
    return -1;
}

bool is_modifier_key(int code) {
    // Goes on past rows that have the code but another modifier, so the answer does not depend on
    // which row comes first.
    for (const KeyName& row : key_names())
        if (row.code == code && row.modifier == KeyModifier::shift_state) return true;
    return false;
}

}  // namespace pux
