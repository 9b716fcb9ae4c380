// The texts the message module needs in each language it knows: the notes about a language file
// that cannot serve, and the layouts of the error lines. Conversions are %s and %d.
#pragma once

#include <span>
#include <string_view>

namespace orvane {

struct LanguageTexts {
    std::string_view code;
    std::string_view missing_text;    // the code
    std::string_view wrong_count;     // the path
    std::string_view unreadable;      // the path
    std::string_view unopenable;      // the path
    std::string_view corrupt;         // the code
    std::string_view secondary_line;  // number, subcode, text
    std::string_view main_line;       // number, program, line, text
    std::string_view main_line_without_line;
};

// English first; the others in the order of the language list.
std::span<const LanguageTexts> languages();

}  // namespace orvane
