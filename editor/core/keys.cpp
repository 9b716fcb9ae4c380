/*
 * Turns terminal escape sequences, and characters typed with Alt, into the editor's key codes.
 * decode_escape_sequence splits a sequence into numbers and a final byte, finds a plain key name
 * and leaves the modifier to modified_key, which looks up the prefixed name in the key name table.
 * Function keys are computed without the table. An empty optional stands for a sequence or
 * combination that has no key.
 */
#include "editor/core/keys.h"

#include <string>
#include <string_view>
#include <vector>

#include "editor/core/key_names.h"

namespace pux {

namespace {

// The names of the keys that an xterm sends with a modifier number, by the final byte of the
// sequence or by its number before '~'.
std::string_view name_by_final(char final) {
    switch (final) {
    case 'A': return "CURU";
    case 'B': return "CURD";
    case 'C': return "CURR";
    case 'D': return "CURL";
    case 'H': return "HOME";
    case 'F': return "END";
    default: return {};
    }
}

std::string_view name_by_number(int number) {
    switch (number) {
    case 1:
    case 7: return "HOME";
    case 2: return "INS";
    case 3: return "DEL";
    case 4:
    case 8: return "END";
    case 5: return "PGUP";
    case 6: return "PGDN";
    default: return {};
    }
}

// The keys that modifyOtherKeys and the CSI u form number by the character they send.
std::string_view name_by_character(int character) {
    switch (character) {
    case 9: return "TAB";
    case 13: return "ENTER";
    case 8:
    case 127: return "BKSP";
    case 27: return "ESC";
    default: return {};
    }
}

// An omitted number counts as 1, and anything but digits gives -1. The limit is tested before each
// digit is added, so 99999 is still accepted and a sixth digit after it is refused, long before an
// int could overflow.
int parameter(std::string_view text) {
    if (text.empty()) return 1;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9' || value > 9999) return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::optional<int> function_key(int function, int modifier) {
    switch (modifier) {
    case 1: return key::function(function);
    case 2: return key::shift_function(function);
    case 3: return key::alt_f0 + function;
    case 5: return key::control_function(function);
    default: return std::nullopt;
    }
}

// Number 15 is F5, 17 to 21 are F6 to F10, and 23 and 24 are F11 and F12. 0 means no function key.
int function_by_number(int number) {
    if (number == 15) return 5;
    if (number >= 17 && number <= 21) return number - 11;
    if (number == 23 || number == 24) return number - 12;
    return 0;
}

}  // namespace

// The plain name HOME with modifier 5 becomes "C-HOME". A combination without a row, such as
// "S-ESC", gives nothing.
std::optional<int> modified_key(std::string_view plain_name, int modifier) {
    if (plain_name.empty()) return std::nullopt;
    std::string name;
    switch (modifier) {
    case 1: break;
    case 2: name = "S-"; break;
    case 3: name = "A-"; break;
    case 5: name = "C-"; break;
    default: return std::nullopt;
    }
    name += plain_name;
    // "ENTER" names two keys; the one a terminal sends is the first.
    int code = find_key_code(name);
    if (code < 0) return std::nullopt;
    return code;
}

std::optional<int> alt_form(int code) {
    // Letters are handled first: the table names 'A' as "S-A" with the shift modifier, which the
    // test below would turn away.
    if (code >= 'a' && code <= 'z') return key::alt_letter(static_cast<char>(code));
    if (code >= 'A' && code <= 'Z') return key::alt_letter(static_cast<char>(code));
    std::optional<KeyName> plain = find_key_name(code == 127 ? key::backspace : code);
    if (!plain || plain->modifier != KeyModifier::none) return std::nullopt;
    std::string_view name = plain->name;
    if (name == "SPACE") return std::nullopt;
    return modified_key(name, 3);
}

// Expects the sequence without its leading escape character. "[1;5A" gives the numbers 1 and 5 and
// the final 'A', hence C-CURU; "[A" has no numbers, so both default to 1 and it is plain CURU.
std::optional<int> decode_escape_sequence(std::string_view sequence) {
    if (sequence.size() < 2 || (sequence[0] != '[' && sequence[0] != 'O')) return std::nullopt;
    char final = sequence.back();
    std::string_view parameters = sequence.substr(1, sequence.size() - 2);
    std::vector<int> numbers;
    for (size_t from = 0;;) {
        size_t semicolon = parameters.find(';', from);
        int value = parameter(parameters.substr(from, semicolon - from));
        if (value < 0) return std::nullopt;
        numbers.push_back(value);
        if (semicolon == std::string_view::npos) break;
        from = semicolon + 1;
    }
    int first = numbers[0];
    int modifier = numbers.size() > 1 ? numbers[1] : 1;
    switch (final) {
    case 'P':
    case 'Q':
    case 'R':
    case 'S': return function_key(final - 'P' + 1, modifier);
    case 'Z': return modifier == 1 ? std::optional<int>(key::shift_tab) : std::nullopt;
    case 'u': return modified_key(name_by_character(first), modifier);
    case '~':
        // In this form the character comes third: "[27;5;9~" is modifier 5 with character 9, hence
        // C-TAB.
        if (first == 27 && numbers.size() == 3) return modified_key(name_by_character(numbers[2]), modifier);
        if (int function = function_by_number(first)) return function_key(function, modifier);
        return modified_key(name_by_number(first), modifier);
    default: return modified_key(name_by_final(final), modifier);
    }
}

}  // namespace pux
