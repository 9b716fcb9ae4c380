// Syntax highlighting: the element kind and syntax colour of every character of a line, found by a
// fixed order of passes over a work copy of the line, each pass blanking what it claims so that no
// later pass sees it; then the paired comments, which may span rows, over a whole screen.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editor/screen/highlighting/parser_definition.h"

namespace pux {

// The element bits of SET HEADER: which kinds of element a view shows.
enum SyntaxElement : std::uint32_t {
    element_number = 1,
    element_comment = 2,
    element_string = 4,
    element_keyword = 8,
    element_function = 16,
    element_header = 32,
    element_label = 64,
    element_match = 128,
    element_column = 256,
    element_postcompare = 512,
    element_markup = 1024,
    element_directory = 2048,
    all_elements = 4095,
};

// The syntax colours the passes give their elements.
namespace syntax_colour {
inline constexpr std::uint8_t comment = 0, string = 1, number = 2, keyword = 3, label = 4, preprocessor = 5, header = 6,
                              bracket = 8, incomplete_string = 18, tag = 19, reference = 20, function = 21,
                              directory = 22, link = 23, executable = 24;
}

struct LineHighlight {
    // One element kind per character: ' ' none, 'C' comment, 'S' string, 's' incomplete string,
    // 'N' number, 'K' keyword, 'F' function, 'H' header, 'L' label, 'M' markup, 'm' bracket,
    // 'P' post-compare match, '?' excluded column, 'd' 'l' 'x' 'e' directory listing lines.
    std::string kinds;
    // The syntax colour of each character; own_colour leaves it in the row's colour.
    std::vector<std::uint8_t> colours;
};

struct HighlightContext {
    std::uint32_t elements = all_elements;
    bool directory_listing = false;  // the line is one of a directory listing
};

LineHighlight highlight_line(const ParserDefinition& parser, std::string_view text, const HighlightContext& context);

// One displayed row for the paired-comment scan; a row without a highlight takes no part.
struct HighlightedRow {
    std::string_view text;
    LineHighlight* highlight = nullptr;
};

// Colours every paired comment found among the rows, taken as one text from the top: a screen that
// begins with an end marker begins inside a comment, and a start marker without an end colours to
// the bottom. Only the rows decide; nothing above or below them is read.
void colour_paired_comments(const ParserDefinition& parser, std::span<HighlightedRow> rows);

// The SYNELEM name of an element kind.
std::string_view element_kind_name(char kind);

}  // namespace pux
