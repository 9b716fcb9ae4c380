/*
 * Turns an error number and its inserts into the text that is thrown or shown. A stored text comes
 * from MessageCatalog as a template, with an optional list of placeholder names after a '|'; that
 * list is cut off before fill_message replaces the conversions. raise_error fills the secondary
 * text at once and carries it in the thrown RexxError, while the two line builders put finished
 * texts into the layouts of the current language.
 */
#include "rexx/messages/errors.h"

#include <string>
#include <vector>

#include "rexx/messages/message_file.h"
#include "rexx/messages/message_table.h"

namespace orvane {

namespace {

std::string_view cut_at_names(std::string_view text) {
    return text.substr(0, text.find('|'));
}

// The unsigned copy makes the shift bring in zeros, so the loop ends for a negative number too: -1
// gives sixteen f digits. Digits come out lowest first, so 26 collects "a1" and is appended as
// "1a"; testing after the first round lets 0 give one digit.
void append_hex(std::string& out, int64_t n) {
    static constexpr char digits[] = "0123456789abcdef";
    auto value = static_cast<uint64_t>(n);
    std::string reversed;
    do {
        reversed.push_back(digits[value & 15]);
        value >>= 4;
    } while (value != 0);
    out.append(reversed.rbegin(), reversed.rend());
}

// An insert ends at a NUL byte, and a control byte in it shows as the letter it is the control
// of (127 as '?'), as the editor shows one: no value a program made can reach the terminal as a
// control sequence through an error line.
void append_insert(std::string& out, std::string_view text) {
    for (char c : text.substr(0, text.find('\0'))) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20)
            out.push_back(static_cast<char>(byte + 0x40));
        else if (byte == 0x7f)
            out.push_back('?');
        else
            out.push_back(c);
    }
}

}  // namespace

std::string fill_message(std::string_view text, std::initializer_list<ErrorInsert> inserts) {
    std::string out;
    out.reserve(text.size() + 16);
    auto next = inserts.begin();
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // A '%' as the last byte has nothing to convert and is copied like any other byte.
        if (c != '%' || i + 1 == text.size()) {
            out.push_back(c);
            continue;
        }
        char conversion = text[++i];
        if (conversion == '%') {
            out.push_back('%');
            continue;
        }
        if (conversion != 's' && conversion != 'd' && conversion != 'c' && conversion != 'x') {
            out.push_back('%');
            out.push_back(conversion);
            continue;
        }
        // Both characters are already consumed, so a conversion left without an insert vanishes
        // from the result.
        if (next == inserts.end()) continue;
        const ErrorInsert& insert = *next++;
        // The kind of the insert decides its form, not the letter, except that %x gives hex for a
        // number or a character: 255 shows as ff under %x but as 255 under %s.
        if (conversion == 'x' && insert.is_number()) {
            append_hex(out, insert.number());
        } else if (conversion == 'x' && insert.is_char()) {
            append_hex(out, static_cast<unsigned char>(insert.text()[0]));
        } else if (insert.is_number()) {
            out += std::to_string(insert.number());
        } else {
            append_insert(out, insert.text());
        }
    }
    return out;
}

std::string message_text(int number, int subcode, bool with_names, bool english_only) {
    auto [note, stored_copy] = MessageCatalog::instance().stored_text(number, subcode, english_only);
    std::string_view stored = stored_copy;
    std::string_view text = cut_at_names(stored);
    if (!with_names || text.size() == stored.size()) return note + fill_message(text, {});
    std::vector<std::string> names;
    std::string_view list = stored.substr(text.size() + 1);
    while (true) {
        auto comma = list.find(',');
        names.emplace_back(list.substr(0, comma));
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    while (names.size() < 5) names.emplace_back();
    // The padding to five entries makes these indices valid even for a text with one name; a sixth
    // name would be ignored.
    return note + fill_message(text, {names[0], names[1], names[2], names[3], names[4]});
}

std::string message_with_inserts(int number, int subcode, std::initializer_list<ErrorInsert> inserts) {
    auto [note, stored] = MessageCatalog::instance().stored_text(number, subcode, false);
    return note + fill_message(cut_at_names(stored), inserts);
}

void raise_error(int number, int subcode, std::initializer_list<ErrorInsert> inserts) {
    RexxError error{.number = number, .subcode = subcode};
    // With subcode 0 the inserts are not used at all.
    if (subcode != 0) error.secondary = message_with_inserts(number, subcode, inserts);
    throw error;
}

void raise_internal_error(std::string_view description, std::source_location where) {
    std::string_view file = where.file_name();
    if (auto slash = file.rfind('/'); slash != std::string_view::npos) file.remove_prefix(slash + 1);
    raise_error(49, 1, {file, static_cast<int64_t>(where.line()), description});
}

// The inserts go in last and whole: nothing in a program name or a message text is read as a
// conversion.
std::string secondary_error_line(const RexxError& error) {
    const LanguageTexts& language = MessageCatalog::instance().language();
    return fill_message(language.secondary_line, {error.number, error.subcode, error.secondary});
}

std::string main_error_line(int number, std::string_view program, int line) {
    const LanguageTexts& language = MessageCatalog::instance().language();
    // RexxError starts with line -1, so an unknown line selects the layout without a line
    // conversion; each list of inserts must match its layout in count and order.
    if (line > 0) return fill_message(language.main_line, {number, program, line, message_text(number, 0)});
    return fill_message(language.main_line_without_line, {number, program, message_text(number, 0)});
}

}  // namespace orvane
