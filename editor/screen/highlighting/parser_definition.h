// A syntax parser: what a language's comments, strings, numbers, identifiers, keywords and other
// elements look like, read from a parser definition text. A definition is a value that owns its
// compiled patterns; the highlighter only reads it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/core/compiled_regex.h"

namespace pux {

// A syntax colour: 0 to 34 stand for the colours A to Z and 1 to 9; `own_colour` leaves an
// element in the colour its pass gives it.
inline constexpr std::uint8_t own_colour = 255;
// The column of an entry found at the first non-blank character; 0 is any column.
inline constexpr std::int32_t first_nonblank = 32766;

struct CommentEntry {
    bool line = false;  // a line comment, else a paired one
    std::int32_t column = 0;
    std::string start;
    std::string end;
};

struct WordEntry {
    std::string text;
    std::uint8_t alternate = own_colour;
};

struct HeaderEntry {
    std::string text;
    std::int32_t column = 0;
    std::uint8_t alternate = own_colour;
};

struct PostcompareEntry {
    std::unique_ptr<CompiledRegex> pattern;  // a class entry; a text entry has none
    std::string text;
    std::uint8_t alternate = own_colour;
};

struct ColumnRangeEntry {
    std::int64_t first = 0;  // 1-based, both included
    std::int64_t last = 0;
    std::uint8_t colour = own_colour;
};

inline constexpr size_t max_column_ranges = 20;

struct ParserDefinition {
    std::string name;
    std::string file_name;  // the file it was read from; a built-in text's name begins with '*'

    std::unique_ptr<CompiledRegex> identifier_pattern;
    std::unique_ptr<CompiledRegex> function_pattern;
    std::unique_ptr<CompiledRegex> number_pattern;

    bool has_strings = false;
    bool single_quote = false;
    bool double_quote = false;
    bool backslash_escape = false;

    std::vector<CommentEntry> comments;
    bool has_paired_comments = false;
    bool has_line_comments = false;

    std::vector<WordEntry> keywords;
    size_t min_keyword_length = 32766;
    std::vector<WordEntry> functions;
    size_t min_function_length = 32766;

    bool respect_case = false;
    bool rexx_option = false;
    bool preprocessor_option = false;
    bool function_option = false;
    char preprocessor_char = 0;
    char function_char = 0;
    bool function_blank = false;
    bool has_function_default = false;
    std::uint8_t function_default_colour = own_colour;

    bool has_match = false;

    std::vector<HeaderEntry> headers;

    std::string label_delimiter;  // empty when labels are found by column alone
    std::int32_t label_column = 0;

    bool has_markup_tag = false;
    std::string tag_start, tag_end;
    bool has_markup_reference = false;
    std::string reference_start, reference_end;

    std::vector<PostcompareEntry> postcompares;

    std::vector<ColumnRangeEntry> columns;

    bool directory_on = false;
    std::uint8_t directory_colour = own_colour;
    bool link_on = false;
    std::uint8_t link_colour = own_colour;
    bool executable_on = false;
    std::uint8_t executable_colour = own_colour;
    std::vector<WordEntry> extensions;

    // The keyword or function entry of exactly this text, compared as :case says; null when none.
    const WordEntry* find_keyword(std::string_view word) const;
    const WordEntry* find_function(std::string_view word) const;
    // The keyword entry that is the preprocessor character followed by the word.
    const WordEntry* find_preprocessor_keyword(std::string_view word) const;
    bool same_text(std::string_view a, std::string_view b) const;
};

// What a definition is read under: the syntax of the expressions it gives and the current WIDTH,
// which a :column range ending in "*" reaches.
struct ParserContext {
    std::uint32_t regexp_syntax = 0;
    std::int64_t width = 1000;
};

struct ParserLoad {
    int rc = 0;           // 0, or 5 for an error in the text
    std::string message;  // the error, with its line number
    ParserDefinition parser;
};

// Reads a definition text: lines ended by a line feed (a carriage return before it is dropped;
// what follows the last line feed is not read). Stops at the first line in error.
ParserLoad load_parser_definition(std::string_view text, std::string_view name, std::string_view file_name,
                                  const ParserContext& context);

// The syntax colour a colour character names ('A'-'Z' or 'a'-'z' 0 to 25, '1'-'9' 26 to 34), or -1.
int syntax_colour_index(char c);

}  // namespace pux
