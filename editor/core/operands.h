// Cutting a command's operand text into operands, and the small parsers that operands share: number
// checks, selection-level ranges and the D'...' and X'...' byte notations.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pux {

// How an operand is stripped of blanks after splitting.
enum class Strip : std::uint8_t { none = 0, leading = 1, trailing = 2, both = 3, all = 7 };

// Cuts text at any of the delimiters into at most `most` operands. Delimiters before the first
// operand belong to no operand; a run of delimiters between two operands leaves all but the first
// at the front of the next one, which stripping then removes; the last operand keeps the rest of the
// text, delimiters included. `strip` gives each position's stripping (missing positions: none).
std::vector<std::string> split_operands(std::string_view text, size_t most, std::string_view delimiters,
                                        std::initializer_list<Strip> strip);

// As split_operands, for operands that name files: an operand that begins with its position's quote
// character (0 for none) runs to the closing quote, delimiters included, and arrives without its
// quotes. With trailing_blanks, two or more blanks at the end become one more operand (from the
// second blank on), so that a macro's arguments keep them.
std::vector<std::string> split_operands_quoted(std::string_view text, size_t most, std::string_view delimiters,
                                               std::initializer_list<Strip> strip, std::string_view quotes,
                                               bool trailing_blanks = false);

// The common case: blank and tab delimiters, every operand stripped at both ends.
std::vector<std::string> split_words(std::string_view text, size_t most);

// Takes the next blank-delimited word off the front of the text, as a view into it.
std::string_view take_word(std::string_view& text);

// An optional '+' and decimal digits; the empty text and a lone '+' pass too.
bool valid_positive_integer(std::string_view text);
// Decimal digits with at most one '+' or '-' anywhere; the empty text passes.
bool valid_signed_integer(std::string_view text);

// Whether a text (an optional '+', then decimal digits) stays within a maximum: compared as it is
// written, so that a number with more digits than the maximum is too large, leading zeros and all.
enum class NumberBound { valid, not_a_number, too_large };
NumberBound check_number_bound(std::string_view text, std::int64_t maximum);

// A whole number of at most ten digits after an optional '+'; nothing for any other text.
std::optional<std::int64_t> whole_number(std::string_view text);

// The value of a text that passed one of the checks above, held within +-limit so that no count
// typed by a user can overflow.
std::int64_t saturated_number(std::string_view text, std::int64_t limit = INT64_MAX / 4);

struct SelectRange {
    int low = 0;
    int high = 0;
};
// SET DISPLAY's operands: "low [high|*]". Shows the error itself; empty on failure.
class Editor;
std::optional<SelectRange> parse_select_range(Editor& editor, std::string_view text);

// D'65 66' and X'41 42' stand for bytes. The text is replaced by its bytes when it is in one of
// the notations; nullopt when it is, but is invalid. A text in neither notation is left as it is.
std::optional<std::string> convert_hex_or_decimal_string(std::string_view text);

}  // namespace pux
