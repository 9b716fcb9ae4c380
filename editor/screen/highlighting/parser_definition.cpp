/*
 * Turns the text of a syntax definition into a ParserDefinition and answers lookups against the
 * result. load_parser_definition cuts the text into numbered lines and feeds them one at a time to
 * a Loader, which remembers the section opened by the last header line and hands the split
 * statement to that section's handler. Handlers write what they accept into the ParserDefinition
 * the Loader refers to; the first failure travels back as a message and ends the load. A function
 * :option has to come before :identifier, because the function pattern is built while the
 * identifier statement is handled. The find functions run on the filled lists and apply the :case
 * setting at that time.
 */
#include "editor/screen/highlighting/parser_definition.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "editor/core/byte_strings.h"
#include "editor/core/command_table.h"
#include "editor/core/operands.h"

namespace pux {

namespace {

// The longest text a statement may give for a comment, header, label or markup marker.
constexpr size_t max_token_length = 20;

// The number patterns a definition can name. They are always compiled under the default syntax,
// whatever syntax targets use, since they are written for it.
constexpr std::string_view rexx_numbers = R"(-?\([0-9]+\.\|\.?[0-9]\)[0-9]*\([eE][-+]?[0-9]+\)?)";
// The REXX form without the exponent: of "1.5E3" it covers only "1.5".
constexpr std::string_view cobol_numbers = R"(-?\([0-9]+\.\|\.?[0-9]\)[0-9]*)";
// Adds octal and hexadecimal branches, d or D as an exponent letter, and u and l suffixes: "0x1F"
// goes through the last branch, and "10UL" ends with both suffixes.
constexpr std::string_view c_numbers =
    R"(-?\(\([0-9]+\.\|\.?[0-9]\)[0-9]*\|[0][0-7]+\|0[xX][0-9a-fA-F]+\)\([dDeE][-+]?[0-9]+\)?[uU]?[lL]?)";
constexpr std::uint32_t default_syntax = 0;

// No row of the table below uses none, so a section reached through a header line always has a
// handler of its own in Loader::line.
enum class Section : std::uint8_t {
    none,
    case_,
    option,
    number,
    identifier,
    string,
    comment,
    header,
    label,
    match,
    keyword,
    function,
    postcompare,
    column,
    markup,
    directory,
};

// One row of the table below: name is matched by prefix against a header line, section selects the
// handler, and words is the limit given to split.
struct SectionName {
    std::string_view name;
    Section section;
    size_t words;  // the most words a statement splits into; the last takes the rest of the line
};

// In this order, so that the first a header line abbreviates wins (":c" is :case).
constexpr std::array<SectionName, 15> sections = {{
    {":case", Section::case_, 1},
    {":option", Section::option, 6},
    {":number", Section::number, 1},
    {":identifier", Section::identifier, 3},
    {":string", Section::string, 3},
    {":comment", Section::comment, 5},
    {":header", Section::header, 6},
    {":label", Section::label, 4},
    {":match", Section::match, 1},
    {":keyword", Section::keyword, 5},
    {":function", Section::function, 5},
    {":postcompare", Section::postcompare, 4},
    {":column", Section::column, 6},
    {":markup", Section::markup, 3},
    {":directory", Section::directory, 13},
}};

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

// Narrows the view without copying, so the result still points into the caller's text. Only blanks
// and tabs go; a carriage return at the end would stop the trimming. Text that is all blank gives
// an empty view.
std::string_view strip(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return text;
}

// Splits at blanks and tabs into at most `most` words; the last keeps the rest of the line.
std::vector<std::string_view> split(std::string_view text, size_t most) {
    // These are views into text, so a handler must copy what it keeps. Leading blanks have to be
    // gone already, or the first word would be empty. Non-empty text yields at least one word,
    // which is why handlers can read words[0] without a check.
    std::vector<std::string_view> words;
    while (!text.empty()) {
        // With a limit of 3, "a b c  d" gives "a", "b" and "c  d", inner blanks included. With a
        // limit of 1 the whole text becomes the single word on the first pass.
        if (words.size() + 1 == most) {
            words.push_back(text);
            break;
        }
        size_t end = 0;
        while (end < text.size() && !is_blank(text[end])) ++end;
        words.push_back(text.substr(0, end));
        text.remove_prefix(end);
        while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    }
    return words;
}

// A keyword of a statement: its capitals are its shortest form, so "ALTernate" takes "alt".
bool is_word(std::string_view word, std::string_view keyword) {
    // Counts the leading capitals: 3 for "ALTernate", but also 3 for "ANY", which therefore has no
    // shorter form. Both texts are lowercased before the comparison, so the case used in the
    // definition does not matter.
    int minimum = 0;
    while (minimum < static_cast<int>(keyword.size()) && keyword[static_cast<size_t>(minimum)] >= 'A' &&
           keyword[static_cast<size_t>(minimum)] <= 'Z')
        ++minimum;
    return match_abbreviation(lowercase(keyword), lowercase(word), minimum);
}

// A statement that failed: its message, which names the line.
struct Failure {
    std::string message;
};

// Carries the state that has to last from one line to the next. It holds references, so the parser
// and the context must outlive it. Handlers write straight into the parser, so a load that fails
// midway leaves there what the earlier lines stored.
class Loader {
public:
    Loader(ParserDefinition& parser, const ParserContext& context) : parser_(parser), context_(context) {}

    // Handles one stripped, non-empty line; the failure's message when it is in error.
    std::optional<Failure> line(std::string_view text, int number) {
        // Set before anything can fail, because the failure helpers below take the line number
        // from here.
        number_ = number;
        if (text.front() == '*') return std::nullopt;
        if (text.front() == ':') return header(text);
        // Statements ahead of the first header belong to no section and are passed over without an
        // error.
        if (section_ == nullptr) return std::nullopt;
        auto words = split(text, section_->words);
        // Handlers get only the split words; keyword() needs the unsplit statement for its failure
        // message.
        whole_ = text;
        switch (section_->section) {
        case Section::case_: return case_statement(text);
        case Section::option: return option(words);
        case Section::number: return number_statement(words);
        case Section::identifier: return identifier(words);
        case Section::string: return string(words);
        case Section::comment: return comment(words);
        case Section::header: return header_statement(words);
        case Section::label: return label(words);
        // The presence of a statement is all that is recorded; its text is not looked at.
        case Section::match: parser_.has_match = true; return std::nullopt;
        case Section::keyword: return keyword(words);
        case Section::function: return function(words);
        case Section::postcompare: return postcompare(words);
        case Section::column: return column(words);
        case Section::markup: return markup(words);
        case Section::directory: return directory(words);
        case Section::none: break;
        }
        return std::nullopt;
    }

private:
    Failure invalid(std::string_view word) const {
        return {fmt::format("Invalid operand '{}', line {}", word, number_)};
    }
    Failure too_few() const { return {fmt::format("Too few tokens, line {}", number_)}; }
    Failure too_many() const { return {fmt::format("Too many tokens, line {}", number_)}; }
    Failure too_long(std::string_view word) const {
        return {fmt::format("Token too long '{}', line {}. Length should be <= {}", word, number_, max_token_length)};
    }
    Failure single_character() const {
        return {fmt::format("ALTernate must be followed by a single character, line {}", number_)};
    }

    // Compares only as many characters of each name as the line has, so a prefix in upper or lower
    // case will do. Table order settles ties: ":co" is :comment, ":col" is :column, and a lone ":"
    // is :case. A line that carries on after the full name, as in ":comment x", is an invalid
    // header.
    std::optional<Failure> header(std::string_view text) {
        for (const SectionName& name : sections) {
            if (text.size() <= name.name.size() && equal_ignore_case(name.name.substr(0, text.size()), text)) {
                // Points into the constant table, so it stays valid for the lines that follow.
                section_ = &name;
                return std::nullopt;
            }
        }
        return Failure{fmt::format("Invalid header '{}', line {}", text, number_)};
    }

    // The colour of an ALTernate pair's character; `longer` is the failure for more than one.
    std::optional<Failure> alternate(std::string_view word, std::uint8_t& colour, const Failure& longer) const {
        if (word.size() != 1) return longer;
        int index = syntax_colour_index(word.front());
        // This test has to precede the cast: -1 turned into a uint8_t would be 255, which is
        // own_colour, and a wrong character would pass as "no colour given".
        if (index < 0) return invalid(word);
        colour = static_cast<std::uint8_t>(index);
        return std::nullopt;
    }

    // Copies the word, since it is only a view into the definition text. Twenty characters pass
    // and twenty-one fail; on failure the field keeps its old value.
    std::optional<Failure> stored_text(std::string_view word, std::string& field) const {
        if (word.size() > max_token_length) return too_long(word);
        field = std::string(word);
        return std::nullopt;
    }

    std::optional<Failure> compile(std::string_view pattern, std::unique_ptr<CompiledRegex>& out,
                                   std::uint32_t syntax) const {
        std::string failure;
        // The result goes straight into the caller's pointer, so a repeated statement replaces the
        // earlier pattern, and a failed one leaves null.
        out = CompiledRegex::compile(pattern, syntax, failure);
        if (!out) return Failure{fmt::format("{} in {}", failure, pattern)};
        // The highlighter tries its patterns at every position of a line.
        out->compute_first_bytes();
        return std::nullopt;
    }

    // A column number: 0 for ANY (and for COLumn with no number), first_nonblank, or n.
    std::optional<Failure> position(const std::vector<std::string_view>& words, size_t at, std::int32_t& column,
                                    size_t& next) const {
        // The caller must have checked that words has an entry at this index. On success next is
        // the index of the first word not used: for "line // column 7" read from index 2, column
        // becomes 7 and next 4; for "line // any" they become 0 and 3.
        std::string_view kind = words[at];
        next = at + 1;
        if (is_word(kind, "ANY")) {
            column = 0;
        } else if (is_word(kind, "FIRSTNONBLANK")) {
            column = first_nonblank;
        } else if (is_word(kind, "COLumn")) {
            column = 0;
            // A word after COLumn is always taken as its number, so "column alternate g" fails on
            // "alternate". The form without a number works only when COLumn is the last word.
            if (at + 1 < words.size()) {
                std::string_view n = words[at + 1];
                if (!valid_positive_integer(n)) return invalid(n);
                // The limit is 32765, one below first_nonblank, so that a large column number
                // cannot be mistaken for that marker.
                column = static_cast<std::int32_t>(saturated_number(n, first_nonblank - 1));
                next = at + 2;
            }
        } else {
            return invalid(kind);
        }
        return std::nullopt;
    }

    // Unlike is_word, this takes a prefix down to one letter: "i" is IGNORE and "res" is RESPECT.
    // The text is the whole statement, so an extra word makes it invalid. When the statement is
    // repeated, the last one holds.
    std::optional<Failure> case_statement(std::string_view text) {
        auto is = [&](std::string_view name) {
            return text.size() <= name.size() && equal_ignore_case(name.substr(0, text.size()), text);
        };
        if (is("IGNORE"))
            parser_.respect_case = false;
        else if (is("RESPECT"))
            parser_.respect_case = true;
        else
            return invalid(text);
        return std::nullopt;
    }

    // Each option stands on its own statement, and options add up over several lines. The accepted
    // word count differs by option, so it is checked within each branch.
    std::optional<Failure> option(const std::vector<std::string_view>& words) {
        std::string_view first = words[0];
        if (is_word(first, "REXX")) {
            if (words.size() > 1) return too_many();
            parser_.rexx_option = true;
        } else if (is_word(first, "PREPROCESSOR")) {
            if (words.size() < 2) return too_few();
            if (words.size() > 2) return too_many();
            if (words[1].size() != 1) return invalid(words[1]);
            parser_.preprocessor_char = words[1].front();
            parser_.preprocessor_option = true;
        } else if (is_word(first, "FUNCTION")) {
            // The short form is "function ( noblank"; the long form adds a default colour, as in
            // "function ( noblank default alternate c", which gives colour 2.
            if (words.size() != 3 && words.size() != 6) return too_few();
            if (words[1].size() != 1) return invalid(words[1]);
            bool blank = is_word(words[2], "BLANK");
            if (!blank && !is_word(words[2], "NOBLANK")) return invalid(words[2]);
            parser_.function_char = words[1].front();
            parser_.function_blank = blank;
            if (words.size() == 6) {
                if (!is_word(words[3], "DEFAULT")) return invalid(words[3]);
                if (!is_word(words[4], "ALTernate")) return invalid(words[4]);
                if (auto failure = alternate(words[5], parser_.function_default_colour, invalid(words[5])))
                    return failure;
                // Set only once the colour has been accepted, so the flag never stands without a
                // valid function_default_colour.
                parser_.has_function_default = true;
            }
            // identifier() reads this flag together with function_char and function_blank, so all
            // three must be in place before an :identifier statement arrives.
            parser_.function_option = true;
        } else {
            return invalid(first);
        }
        return std::nullopt;
    }

    // The statement names one of the built-in patterns; it cannot give an expression itself. There
    // is one number pattern, so a later statement replaces an earlier one.
    std::optional<Failure> number_statement(const std::vector<std::string_view>& words) {
        std::string_view word = words[0];
        std::string_view pattern;
        if (is_word(word, "REXX"))
            pattern = rexx_numbers;
        else if (is_word(word, "COBOL"))
            pattern = cobol_numbers;
        else if (is_word(word, "C"))
            pattern = c_numbers;
        else
            return invalid(word);
        // Passes the fixed syntax, not context_.regexp_syntax as the other patterns do, because
        // the grouping and alternatives in the built-in texts depend on it.
        return compile(pattern, parser_.number_pattern, default_syntax);
    }

    // The function character as a pattern that matches it and nothing else, under any syntax.
    static std::string literal(char c) {
        // These two cannot stand alone in brackets: "[^]" would start a negated set, and a
        // backslash may act as an escape there. They are escaped instead, while "(" simply becomes
        // "[(]".
        if (c == '\\' || c == '^') return std::string("\\") + c;
        return std::string("[") + c + "]";
    }

    // The words are the expression for the first character, the one for the characters after it,
    // and an optional one for the end. Words split at blanks, so only the third can contain a
    // blank.
    std::optional<Failure> identifier(const std::vector<std::string_view>& words) {
        if (words.size() < 2) return too_few();
        // "[a-z] [a-z0-9]" becomes "[a-z][a-z0-9]*". A third word is appended as it stands and so
        // must match for the identifier to match.
        std::string pattern = fmt::format("{}{}*{}", words[0], words[1], words.size() > 2 ? words[2] : "");
        if (auto failure = compile(pattern, parser_.identifier_pattern, context_.regexp_syntax)) return failure;
        // Uses the option as it stands at this moment; a function option read later does not build
        // the pattern for an identifier already handled.
        if (parser_.function_option) {
            // With "(" as function character and blanks allowed, the example above becomes
            // "[a-z][a-z0-9]* *[(]". Here the third word gets a "?" and is optional, unlike in the
            // identifier pattern.
            std::string function = fmt::format("{}{}*", words[0], words[1]);
            if (parser_.function_blank) function += " *";
            if (words.size() > 2) function += fmt::format("{}?", words[2]);
            function += literal(parser_.function_char);
            if (auto failure = compile(function, parser_.function_pattern, context_.regexp_syntax)) return failure;
        }
        return std::nullopt;
    }

    // Flags are only ever switched on here, so statements add up: a "single" line followed by a
    // "double" line enables both quotes.
    std::optional<Failure> string(const std::vector<std::string_view>& words) {
        std::string_view first = words[0];
        bool single = is_word(first, "SINGLE");
        if (single || is_word(first, "DOUBLE")) {
            if (words.size() > 2) return too_many();
            if (words.size() == 2) {
                if (!is_word(words[1], "BACKSLASH")) return invalid(words[1]);
                parser_.single_quote = parser_.double_quote = parser_.backslash_escape = true;
            } else {
                (single ? parser_.single_quote : parser_.double_quote) = true;
            }
        } else if (is_word(first, "DELIMITER")) {
            if (words.size() < 2) return too_few();
            if (words[1].size() != 1) return invalid(words[1]);
            if (words.size() == 3) {
                if (!is_word(words[2], "BACKSLASH")) return too_many();
            } else {
                parser_.single_quote = parser_.double_quote = parser_.backslash_escape = true;
            }
        } else {
            return invalid(first);
        }
        // Reached only by an accepted statement, as the branches above return on a failure.
        parser_.has_strings = true;
        return std::nullopt;
    }

    std::optional<Failure> comment(const std::vector<std::string_view>& words) {
        std::string_view first = words[0];
        if (is_word(first, "LINE")) {
            if (words.size() < 3) return too_few();
            // Filled locally and added to the list only after the last check, so a rejected
            // statement leaves no half-filled entry.
            CommentEntry entry{.line = true};
            if (auto failure = stored_text(words[1], entry.start)) return failure;
            size_t next = 0;
            // ANY and FIRSTNONBLANK take no number, so they allow fewer words than COLumn, whose
            // number is a word of its own.
            bool counted = is_word(words[2], "ANY") || is_word(words[2], "FIRSTNONBLANK");
            if (counted && words.size() > 4) return too_many();
            if (auto failure = position(words, 2, entry.column, next)) return failure;
            parser_.comments.push_back(std::move(entry));
            parser_.has_line_comments = true;
        } else if (is_word(first, "PAIRED")) {
            if (words.size() < 3) return too_few();
            if (words.size() == 5) return std::nullopt;
            if (words.size() == 4 && !is_word(words[3], "NEST") && !is_word(words[3], "NONEST"))
                return invalid(words[3]);
            // Left with line false and column 0: a paired comment is not tied to a column.
            CommentEntry entry;
            if (auto failure = stored_text(words[1], entry.start)) return failure;
            if (auto failure = stored_text(words[2], entry.end)) return failure;
            parser_.comments.push_back(std::move(entry));
            parser_.has_paired_comments = true;
        } else {
            return invalid(first);
        }
        return std::nullopt;
    }

    // Takes "line", the marker text, a position and optionally a colour. The position uses one
    // word or two, so the place of the colour is known only after position() has run.
    std::optional<Failure> header_statement(const std::vector<std::string_view>& words) {
        if (words.size() < 3) return too_few();
        if (!is_word(words[0], "LINE")) return invalid(words[0]);
        HeaderEntry entry;
        if (auto failure = stored_text(words[1], entry.text)) return failure;
        size_t next = 0;
        if (auto failure = position(words, 2, entry.column, next)) return failure;
        // For "line ## column 1 alternate g" next is 4 of 6 words, leaving the 2 of the colour
        // pair, and alternate becomes 6. None left is fine too; one or three are too many.
        size_t rest = words.size() - next;
        if (rest == 2) {
            if (!is_word(words[next], "ALTernate")) return invalid(words[next]);
            if (auto failure = alternate(words[next + 1], entry.alternate, single_character())) return failure;
        } else if (rest != 0) {
            return too_many();
        }
        parser_.headers.push_back(std::move(entry));
        return std::nullopt;
    }

    // There is one label rule, not a list, so a later statement replaces an earlier one. Here
    // COLUMN must be written out, while the position after DELIMITER may shorten it to "col".
    std::optional<Failure> label(const std::vector<std::string_view>& words) {
        if (words.size() < 2) return too_few();
        if (is_word(words[0], "COLUMN")) {
            // A lone "+" is refused by its own test, in addition to the number check.
            if (!valid_positive_integer(words[1]) || words[1] == "+") return invalid(words[1]);
            // An empty delimiter is what marks labels found by column alone, so one set by an
            // earlier statement has to go.
            parser_.label_delimiter.clear();
            parser_.label_column = static_cast<std::int32_t>(saturated_number(words[1], first_nonblank - 1));
        } else if (is_word(words[0], "DELIMITER")) {
            if (words.size() < 3) return too_few();
            // Both values are gathered in locals first, so the delimiter and its column change
            // together or not at all.
            std::string delimiter;
            if (auto failure = stored_text(words[1], delimiter)) return failure;
            size_t next = 0;
            std::int32_t column = 0;
            if (auto failure = position(words, 2, column, next)) return failure;
            parser_.label_delimiter = std::move(delimiter);
            parser_.label_column = column;
        } else {
            return invalid(words[0]);
        }
        return std::nullopt;
    }

    std::optional<Failure> keyword(const std::vector<std::string_view>& words) {
        // A statement is the keyword followed by option and value pairs, so its word count must be
        // odd. "if alternate" has 2 words and fails, and the message quotes the whole line because
        // no single word is at fault.
        if (words.size() % 2 == 0) return invalid(whole_);
        WordEntry entry{.text = std::string(words[0])};
        // Steps over one pair at a time. For "select alternate b" the single pair sets alternate
        // to 1. The value after TYPe is accepted and not stored.
        for (size_t i = 1; i + 1 < words.size(); i += 2) {
            if (is_word(words[i], "ALTernate")) {
                if (auto failure = alternate(words[i + 1], entry.alternate, single_character())) return failure;
            } else if (!is_word(words[i], "TYPe")) {
                return invalid(words[i]);
            }
        }
        // find_keyword turns away shorter words by this length, so it has to follow each keyword
        // added. It starts at 32766, and the first keyword brings it down.
        parser_.min_keyword_length = std::min(parser_.min_keyword_length, entry.text.size());
        parser_.keywords.push_back(std::move(entry));
        return std::nullopt;
    }

    // Similar to keyword(), but the colour is looked for in one fixed place, the second and third
    // words.
    std::optional<Failure> function(const std::vector<std::string_view>& words) {
        WordEntry entry{.text = std::string(words[0])};
        if (words.size() >= 2 && is_word(words[1], "ALTernate")) {
            if (words.size() < 3) return too_few();
            if (auto failure = alternate(words[2], entry.alternate, too_few())) return failure;
        }
        // Keeps the bound that find_function relies on to skip short words.
        parser_.min_function_length = std::min(parser_.min_function_length, entry.text.size());
        parser_.functions.push_back(std::move(entry));
        return std::nullopt;
    }

    // CLASS gives an expression and TEXT a literal text. Since words split at blanks, neither can
    // contain one when a colour follows.
    std::optional<Failure> postcompare(const std::vector<std::string_view>& words) {
        if (words.size() < 2) return too_few();
        // Exactly one of pattern and text is filled, and a null pattern is how a text entry is
        // told apart.
        PostcompareEntry entry;
        if (is_word(words[0], "CLASS")) {
            if (auto failure = compile(words[1], entry.pattern, context_.regexp_syntax)) return failure;
        } else if (is_word(words[0], "TEXT")) {
            entry.text = std::string(words[1]);
        } else {
            return invalid(words[0]);
        }
        if (words.size() >= 3 && is_word(words[2], "ALTernate")) {
            if (words.size() < 4) return too_few();
            if (auto failure = alternate(words[3], entry.alternate, too_few())) return failure;
        }
        parser_.postcompares.push_back(std::move(entry));
        return std::nullopt;
    }

    std::optional<Failure> column(const std::vector<std::string_view>& words) {
        if (words.size() < 3) return too_few();
        if (!is_word(words[0], "EXCLUDE")) return invalid(words[0]);
        if (!valid_positive_integer(words[1]) || words[1] == "+") return invalid(words[1]);
        std::int64_t first = saturated_number(words[1]);
        // "*" keeps this value, so with a width of 1000 "exclude 73 *" covers 73 to 1000. A number
        // beyond the width is cut back to it.
        std::int64_t last = context_.width;
        if (words[2] != "*") {
            if (!valid_positive_integer(words[2]) || words[2] == "+") return invalid(words[2]);
            last = std::min(saturated_number(words[2]), context_.width);
        }
        // Tested after the cut to the width, so "exclude 1200 1300" fails at width 1000, because
        // last has become 1000. Equal numbers pass and give a range of one column.
        if (first > last)
            return Failure{fmt::format("First column({}) must be < last column({}), line {}", first, last, number_)};
        // Checked before the entry is added: twenty ranges fit, and the twenty-first statement
        // fails.
        if (parser_.columns.size() == max_column_ranges)
            return Failure{
                fmt::format("Maximum number of :column options ({}) exceeded, line {}", max_column_ranges, number_)};
        ColumnRangeEntry entry{.first = first, .last = last};
        if (words.size() >= 4) {
            if (!is_word(words[3], "ALTernate")) return invalid(words[3]);
            if (words.size() < 5) return too_few();
            if (auto failure = alternate(words[4], entry.colour, too_few())) return failure;
        }
        parser_.columns.push_back(entry);
        return std::nullopt;
    }

    std::optional<Failure> markup(const std::vector<std::string_view>& words) {
        if (words.size() < 3) return too_few();
        bool tag = is_word(words[0], "TAG");
        if (!tag && !is_word(words[0], "REFERENCE")) return invalid(words[0]);
        // Both markers must pass the length check before either is stored, so a start is never
        // paired with the end of another statement.
        std::string start, end;
        if (auto failure = stored_text(words[1], start)) return failure;
        if (auto failure = stored_text(words[2], end)) return failure;
        // Tag and reference markers are separate and can both be on; repeating one kind replaces
        // its own pair only.
        if (tag) {
            parser_.has_markup_tag = true;
            parser_.tag_start = std::move(start);
            parser_.tag_end = std::move(end);
        } else {
            parser_.has_markup_reference = true;
            parser_.reference_start = std::move(start);
            parser_.reference_end = std::move(end);
        }
        return std::nullopt;
    }

    std::optional<Failure> directory(const std::vector<std::string_view>& words) {
        std::string_view first = words[0];
        // Shared by the three kinds that are a switch with an optional colour. One word switches
        // the kind on and three words also give a colour; two would be an ALTernate without its
        // character. The targets are written only after the checks.
        auto kind = [&](bool& on, std::uint8_t& colour) -> std::optional<Failure> {
            if (words.size() == 2) return too_few();
            if (words.size() > 3) return too_many();
            // Starting from own_colour means that a plain "link" after "link alternate c" takes
            // the colour away again.
            std::uint8_t chosen = own_colour;
            if (words.size() == 3 && is_word(words[1], "ALTernate"))
                if (auto failure = alternate(words[2], chosen, too_few())) return failure;
            on = true;
            colour = chosen;
            return std::nullopt;
        };
        if (is_word(first, "DIRectory")) return kind(parser_.directory_on, parser_.directory_colour);
        if (is_word(first, "LINK")) return kind(parser_.link_on, parser_.link_colour);
        if (is_word(first, "EXEcutable")) return kind(parser_.executable_on, parser_.executable_colour);
        // "exe" and "ext" are the shortest forms, so the two cannot be confused, and "ex" is
        // invalid.
        if (!is_word(first, "EXTensions")) return invalid(first);
        if (words.size() < 4) return too_few();
        // The last two words give the colour; without ALTernate before the last, none.
        std::uint8_t colour = own_colour;
        if (is_word(words[words.size() - 2], "ALTernate"))
            if (auto failure = alternate(words.back(), colour, too_few())) return failure;
        // For "extensions c h alternate d" there are 5 words and last is 3, so "c" and "h" are
        // added, both with colour 3. The limit of 13 words leaves room for ten extensions beside
        // the first word and the colour pair.
        size_t last = words.size() - 2;
        for (size_t i = 1; i < last; ++i) parser_.extensions.push_back({std::string(words[i]), colour});
        return std::nullopt;
    }

    ParserDefinition& parser_;
    const ParserContext& context_;
    // The row of the last header line; null until the first one.
    const SectionName* section_ = nullptr;
    // A view of the statement being handled, replaced at the next one.
    std::string_view whole_;
    int number_ = 0;
};

}  // namespace

int syntax_colour_index(char c) {
    // '1' gives 26 and '9' gives 34, following on from the letters. '0' names no colour and falls
    // through to -1, as does punctuation.
    if (c >= '1' && c <= '9') return c - '1' + 26;
    if (c >= 'a' && c <= 'z') return c - 'a';
    if (c >= 'A' && c <= 'Z') return c - 'A';
    return -1;
}

// The one place where :case takes effect for the lookups below, so that they agree on what counts
// as equal.
bool ParserDefinition::same_text(std::string_view a, std::string_view b) const {
    return respect_case ? a == b : equal_ignore_case(a, b);
}

// Searches in definition order, so the first of two equal keywords wins. The pointer refers into
// the keywords vector and is good only while that vector is unchanged.
const WordEntry* ParserDefinition::find_keyword(std::string_view word) const {
    if (word.size() < min_keyword_length) return nullptr;
    for (const WordEntry& entry : keywords)
        if (entry.text.size() == word.size() && same_text(entry.text, word)) return &entry;
    return nullptr;
}

const WordEntry* ParserDefinition::find_function(std::string_view word) const {
    // With no functions defined the bound is still 32766, so ordinary words return here without a
    // search.
    if (word.size() < min_function_length) return nullptr;
    for (const WordEntry& entry : functions)
        if (entry.text.size() == word.size() && same_text(entry.text, word)) return &entry;
    return nullptr;
}

const WordEntry* ParserDefinition::find_preprocessor_keyword(std::string_view word) const {
    // The entry is one character longer than the word: with '#' as the character, "include" finds
    // "#include", 8 against 7 characters. That length test also ensures front() is never called on
    // an empty text. The minimum keyword length is not used, as it counts the extra character.
    for (const WordEntry& entry : keywords)
        if (entry.text.size() == word.size() + 1 && entry.text.front() == preprocessor_char &&
            same_text(std::string_view(entry.text).substr(1), word))
            return &entry;
    return nullptr;
}

ParserLoad load_parser_definition(std::string_view text, std::string_view name, std::string_view file_name,
                                  const ParserContext& context) {
    // Declared before the loader, which keeps a reference to its parser and fills it in place.
    ParserLoad load;
    load.parser.name = std::string(name);
    load.parser.file_name = std::string(file_name);
    Loader loader(load.parser, context);
    int number = 0;
    size_t start = 0;
    // Each search starts just past the previous line feed, and a text without a line feed gives no
    // lines at all.
    for (size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n', start)) {
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Counted before blank lines are skipped, so the numbers in messages match the lines of
        // the text.
        ++number;
        // Has to come before strip, which stops at a carriage return: in "ignore \r" the blank
        // would otherwise stay.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        line = strip(line);
        if (line.empty()) continue;
        if (auto failure = loader.line(line, number)) {
            // The load is returned with the parser as filled so far, so callers have to look at rc
            // before using it.
            load.rc = 5;
            load.message = std::move(failure->message);
            return load;
        }
    }
    return load;
}

}  // namespace pux
