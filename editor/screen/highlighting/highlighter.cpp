/*
 * Colours a line through a fixed series of passes, then finds paired comments across the rows of a
 * screen. highlight_line builds a Work around the line and hands it to each pass in turn: a pass
 * searches the copy, writes kinds and colours into the result and blanks what it used. The order
 * is therefore part of the logic, as most passes find only what earlier ones left.
 * colour_paired_comments needs rows whose highlights are already filled, because it reads their
 * kinds to decide which markers count, and then overwrites the kinds and colours between the
 * markers.
 */
#include "editor/screen/highlighting/highlighter.h"

#include <algorithm>
#include <optional>

#include "editor/core/byte_strings.h"

namespace pux {

namespace {

bool is_bracket(char c) {
    return c == '(' || c == ')' || c == '[' || c == ']' || c == '{' || c == '}';
}

// The line being highlighted: the work copy, where every claimed character is a blank, and what
// has been found so far. `end` is where the passes stop: the line's end, or the start of a line
// comment, before which the later passes still look.
struct Work {
    Work(const ParserDefinition& parser, std::string_view text, const HighlightContext& context)
        : parser(parser), text(text), context(context), copy(text), end(text.size()) {
        // The added blank makes copy[text.size()] a blank, while `end` and the result keep the
        // text's own length.
        copy += ' ';
        result.kinds.assign(text.size(), ' ');
        result.colours.assign(text.size(), own_colour);
        // Only ' ' counts as blank here, so a tab is included until a pass blanks it.
        left = static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) { return c != ' '; }));
    }

    bool enabled(std::uint32_t element) const { return (context.elements & element) != 0; }
    bool finished() const { return left == 0; }
    bool blank(size_t at) const { return copy[at] == ' '; }
    bool claimed(size_t at) const { return result.kinds[at] != ' '; }

    // Hides a character from later passes without giving it a kind. `left` falls only when the
    // character was not yet blank, so a position that is blanked or claimed twice is counted once.
    void blank_out(size_t at) {
        if (copy[at] != ' ') {
            copy[at] = ' ';
            --left;
        }
    }
    // Blanks can be claimed too: they take the kind and colour but leave `left` alone. A second
    // claim overwrites the first, which strings() uses to turn an open string from 'S' into 's'.
    void claim(size_t at, char kind, std::uint8_t colour) {
        result.kinds[at] = kind;
        result.colours[at] = colour;
        blank_out(at);
    }
    void claim(size_t from, size_t to, char kind, std::uint8_t colour) {
        for (size_t at = from; at < to; ++at) claim(at, kind, colour);
    }
    // The length of a pattern's match at `at` of the copy up to `end`; 0 for none (an empty match
    // is none).
    size_t match(const CompiledRegex* pattern, size_t at) const {
        // The cheap test on the first character comes first, so the regex runs only where a match
        // can begin.
        if (!pattern || !pattern->may_start_with(copy[at])) return 0;
        int length = pattern->match_at(copy.data(), end, at);
        return length > 0 ? static_cast<size_t>(length) : 0;
    }

    const ParserDefinition& parser;
    std::string_view text;
    const HighlightContext& context;
    std::string copy;
    size_t end;
    size_t left;  // non-blank characters not yet claimed
    LineHighlight result;
};

// own_colour as the alternate means that the entry names no colour, so the element's default is
// used.
std::uint8_t or_default(std::uint8_t alternate, std::uint8_t colour) {
    return alternate == own_colour ? colour : alternate;
}

// Looks for `marker` from `from`, passing over blanks of the copy, also inside a partial match.
// After a mismatch the search goes on from the character after the one where the failed match
// began. The position of the marker's first character, or npos.
size_t find_passing_blanks(const Work& work, size_t from, std::string_view marker) {
    for (size_t start = from; start < work.end; ++start) {
        if (work.blank(start)) continue;
        // With marker "AB", the copy "xA  B" gives 1: A matches at 1, the blanks at 2 and 3 are
        // passed over, and B completes the marker at 4.
        size_t at = start;
        size_t k = 0;
        while (k < marker.size() && at < work.end) {
            if (work.blank(at)) {
                ++at;
                continue;
            }
            if (work.copy[at] != marker[k]) break;
            ++at;
            ++k;
        }
        if (k == marker.size()) return start;
    }
    return std::string_view::npos;
}

// Returns `end` when everything before it is blank, so callers check the bound, themselves or
// through text_at, before they read the copy there.
size_t first_nonblank_at(const Work& work) {
    size_t at = 0;
    while (at < work.end && work.blank(at)) ++at;
    return at;
}

// Compares the bytes exactly, whatever the parser's case rule. The bound is tested first because a
// fixed column may lie beyond a short line, where substr would throw.
bool text_at(const Work& work, size_t at, std::string_view marker) {
    return at + marker.size() <= work.end && std::string_view(work.copy).substr(at, marker.size()) == marker;
}

void excluded_columns(Work& work) {
    for (const ColumnRangeEntry& range : work.parser.columns) {
        std::int64_t first = std::max<std::int64_t>(range.first, 1);
        if (first > static_cast<std::int64_t>(work.end)) continue;
        // Ranges are 1-based and inclusive, so first - 1 is the 0-based start and last serves as
        // the exclusive end. On a line of 76 characters, columns 73 to 80 are cut to 73 to 76 and
        // claim indexes 72 to 75.
        auto last = static_cast<size_t>(std::min<std::int64_t>(range.last, static_cast<std::int64_t>(work.end)));
        work.claim(static_cast<size_t>(first - 1), last, '?', range.colour);
    }
}

// One walk with two states: `quote` is 0 outside a string and otherwise the character that must
// close it, so the other quote character inside is plain text. A doubled quote closes one string
// and opens the next at once, which leaves both characters 'S'.
void strings(Work& work) {
    const ParserDefinition& parser = work.parser;
    char quote = 0;
    size_t open = 0;
    for (size_t at = 0; at < work.end; ++at) {
        // Read before any claim, since claiming turns this character of the copy into a blank.
        char c = work.copy[at];
        if (quote == 0) {
            if ((c == '\'' && parser.single_quote) || (c == '"' && parser.double_quote)) {
                quote = c;
                open = at;
                work.claim(at, 'S', syntax_colour::string);
            } else if (c == '\t') {
                // Keeps kind ' ', but parts words like a space in the later passes.
                work.blank_out(at);
            }
            continue;
        }
        // An escaped character was blanked one turn earlier: it is still claimed as 'S' here, but
        // `c` is a blank and neither closes nor escapes. In "a\\" the second backslash is such a
        // character, so the quote after it closes the string.
        work.claim(at, 'S', syntax_colour::string);
        if (c == quote) {
            quote = 0;
        } else if (parser.backslash_escape && c == '\\' && at + 1 < work.end) {
            work.blank_out(at + 1);  // the escaped character cannot close the string
        }
    }
    // Claims the whole stretch from the opening quote again. The kind matters later: the
    // paired-comment scan accepts markers in 's' text but not in 'S' text.
    if (quote != 0) work.claim(open, work.end, 's', syntax_colour::incomplete_string);
}

// The first entry in the definition's order that fits takes the line from its start up to `end`,
// and no further entry is tried. Column 0 allows the text anywhere, with blanks passed over; the
// other settings demand it unbroken at one place.
void headers(Work& work) {
    for (const HeaderEntry& header : work.parser.headers) {
        size_t start = std::string_view::npos;
        if (header.column == 0) {
            start = find_passing_blanks(work, 0, header.text);
        } else if (header.column == first_nonblank) {
            size_t at = first_nonblank_at(work);
            if (text_at(work, at, header.text)) start = at;
        } else if (text_at(work, static_cast<size_t>(header.column - 1), header.text)) {
            start = static_cast<size_t>(header.column - 1);
        }
        if (start == std::string_view::npos) continue;
        work.claim(start, work.end, 'H', or_default(header.alternate, syntax_colour::header));
        return;
    }
}

// A line comment's start at `at`, on positions no pass has claimed yet.
bool comment_start_at(const Work& work, size_t at, std::string_view start) {
    if (at + start.size() > work.end) return false;
    for (size_t k = 0; k < start.size(); ++k) {
        // Claimed characters are blanks in the copy, so without this test a blank in the marker
        // would match them.
        if (work.claimed(at + k)) return false;
        char c = work.copy[at + k];
        if (work.parser.respect_case ? c != start[k] : fold_lower(c) != fold_lower(start[k])) return false;
    }
    return true;
}

// Entries are tried in the definition's order, so an earlier one wins even where a later one would
// begin further left. The pass has to follow strings(), whose claims keep a marker inside a string
// from counting.
void line_comments(Work& work) {
    for (const CommentEntry& comment : work.parser.comments) {
        if (!comment.line) continue;
        size_t start = std::string_view::npos;
        if (comment.column == 0) {
            for (size_t at = 0; at < work.end && start == std::string_view::npos; ++at)
                if (comment_start_at(work, at, comment.start)) start = at;
        } else {
            // The wanted column moves right past claimed characters: with columns 1 to 6 excluded,
            // a comment tied to column 1 is looked for at index 6.
            size_t at =
                comment.column == first_nonblank ? first_nonblank_at(work) : static_cast<size_t>(comment.column - 1);
            while (at < work.end && work.claimed(at)) ++at;
            if (comment_start_at(work, at, comment.start)) start = at;
        }
        if (start == std::string_view::npos) continue;
        work.claim(start, work.end, 'C', syntax_colour::comment);
        // From here on a regex cannot run into the comment either, because match() passes `end` on
        // as the length of the subject.
        work.end = start;
        return;
    }
}

void delimited_labels(Work& work) {
    const std::string& delimiter = work.parser.label_delimiter;
    std::int32_t column = work.parser.label_column;
    if (column == 0) {
        size_t at = find_passing_blanks(work, 0, delimiter);
        // With ':' as delimiter, "top: x" has it at index 3 and claims indexes 0 to 3.
        if (at != std::string_view::npos) work.claim(0, at + 1, 'L', syntax_colour::label);
    } else if (column == first_nonblank) {
        size_t first = first_nonblank_at(work);
        // The label must be a single word: the scan stops at a blank or at the delimiter's first
        // character. With ':', "  top: x" claims indexes 2 to 5, while "go to:" stops at the blank
        // and gets no label.
        size_t at = first;
        while (at < work.end && !work.blank(at) && work.copy[at] != delimiter.front()) ++at;
        if (at < work.end && text_at(work, at, delimiter))
            work.claim(first, at + delimiter.size(), 'L', syntax_colour::label);
    } else {
        auto at = static_cast<size_t>(column - 1);
        if (text_at(work, at, delimiter)) work.claim(0, at + 1, 'L', syntax_colour::label);
    }
}

// Serves parsers without a delimiter: a character still standing in the label column makes
// everything from there to `end` a label. As this runs after keywords_and_numbers, a word blanked
// by that pass starts none.
void column_labels(Work& work) {
    std::int32_t column = work.parser.label_column;
    if (column <= 0 || column == first_nonblank) return;
    auto at = static_cast<size_t>(column - 1);
    if (at < work.end && !work.blank(at)) work.claim(at, work.end, 'L', syntax_colour::label);
}

// The word of non-blank characters that ends just before `at`, when blanks part it from `at`.
std::string_view word_before(const Work& work, size_t at) {
    size_t end = at;
    while (end > 0 && work.blank(end - 1)) --end;
    // Without a blank in front, `at` is inside a word, directly behind one or at the start of the
    // line.
    if (end == at) return {};
    size_t start = end;
    while (start > 0 && !work.blank(start - 1)) --start;
    // The view points into the copy, and functions() relies on that to work out the word's index.
    return std::string_view(work.copy).substr(start, end - start);
}

// At each non-blank position the function pattern is tried first; with rexx_option, an identifier
// that follows the word "call" counts as well. A listed name gets its own entry's colour, and an
// unlisted one gets the parser's default, if there is one, unless it is a keyword.
void functions(Work& work) {
    const ParserDefinition& parser = work.parser;
    size_t at = 0;
    while (at < work.end) {
        if (work.blank(at)) {
            ++at;
            continue;
        }
        size_t name_length = 0;
        size_t matched = work.match(parser.function_pattern.get(), at);
        if (matched > 0) {
            // The match can reach beyond the name. If it covers "foo (" with '(' as function_char,
            // `matched` is 5 and the name is 3 long.
            while (name_length < matched && !work.blank(at + name_length) &&
                   work.copy[at + name_length] != parser.function_char)
                ++name_length;
        } else if (parser.rexx_option && at > 0) {
            size_t identifier = work.match(parser.identifier_pattern.get(), at);
            std::string_view before = word_before(work, at);
            if (identifier > 0 && before.size() == 4 && equal_ignore_case(before, "call")) {
                matched = name_length = identifier;
                // The identifier match may include the blank behind the word, which is not part of
                // the name.
                if (work.blank(at + name_length - 1)) --name_length;
                // Claimed before the name is looked up, so "call" gets its colour even when the
                // name turns out to be no function.
                if (const WordEntry* call = parser.find_keyword("call")) {
                    size_t call_at = static_cast<size_t>(before.data() - work.copy.data());
                    work.claim(call_at, call_at + 4, 'K', or_default(call->alternate, syntax_colour::keyword));
                }
            }
        }
        // Either nothing matched, and the scan moves on by one, or the match begins with
        // function_char itself and is passed over whole.
        if (name_length == 0) {
            at = matched > 0 ? at + matched : at + 1;
            continue;
        }
        // This view reads the copy, so both lookups must come before the claim that blanks the
        // name.
        std::string_view name = std::string_view(work.copy).substr(at, name_length);
        if (const WordEntry* function = parser.find_function(name)) {
            work.claim(at, at + name_length, 'F', or_default(function->alternate, syntax_colour::function));
            at += name_length;
        } else if (parser.has_function_default && !parser.find_keyword(name)) {
            work.claim(at, at + name_length, 'F', parser.function_default_colour);
            at += name_length;
        } else {
            // The name stays in the copy, where keywords_and_numbers can still find it.
            at += matched;
        }
    }
}

// Claims every start ... end pair of markup texts; a failed partial match is retried one character
// after where it began.
void markup(Work& work, std::string_view start, std::string_view end, std::uint8_t colour) {
    size_t at = 0;
    while (at < work.end) {
        if (!text_at(work, at, start)) {
            ++at;
            continue;
        }
        size_t look = at + start.size();
        while (look < work.end && work.copy[look] != end.front()) ++look;
        if (look >= work.end) return;  // an unfinished start colours nothing
        if (!text_at(work, look, end)) {
            at = look + 1;
            continue;
        }
        size_t stop = look + end.size();
        // Blanks and characters claimed earlier keep what they have. With '[' and ']' as the
        // texts, the string in [b "x"] stays 'S' while the other visible characters become 'M'.
        for (size_t k = at; k < stop; ++k)
            if (!work.blank(k)) work.claim(k, 'M', colour);
        at = stop;
    }
}

// Sees only brackets that strings, comments and markup have left in the copy. Whether they pair up
// is not checked.
void brackets(Work& work) {
    for (size_t at = 0; at < work.end; ++at)
        if (is_bracket(work.copy[at])) work.claim(at, 'm', syntax_colour::bracket);
}

// Claims the word but not the character in front of it, and lets blanks stand between them, as in
// "#  include". It runs before keywords_and_numbers, so a word that is also an ordinary keyword
// gets the preprocessor colour here.
void preprocessor(Work& work) {
    const ParserDefinition& parser = work.parser;
    size_t at = first_nonblank_at(work);
    if (at >= work.end || work.copy[at] != parser.preprocessor_char) return;
    ++at;
    while (at < work.end && work.blank(at)) ++at;
    size_t stop = at;
    while (stop < work.end && !work.blank(stop)) ++stop;
    std::string_view word = std::string_view(work.copy).substr(at, stop - at);
    // The keyword is stored with its preprocessor character, which counts towards its length.
    if (word.empty() || word.size() + 1 < parser.min_keyword_length) return;
    if (const WordEntry* keyword = parser.find_preprocessor_keyword(word))
        work.claim(at, stop, 'K', or_default(keyword->alternate, syntax_colour::preprocessor));
}

void keywords_and_numbers(Work& work) {
    const ParserDefinition& parser = work.parser;
    // Numbers are part of this pass, so switching the keyword element off also stops the search
    // for them.
    bool numbers = parser.number_pattern && work.enabled(element_number);
    size_t at = 0;
    while (at < work.end) {
        if (work.blank(at)) {
            ++at;
            continue;
        }
        size_t identifier = work.match(parser.identifier_pattern.get(), at);
        if (identifier > 0) {
            size_t length = identifier;
            // One trailing blank is left out of the lookup and the claim, though `at` still moves
            // past it with the whole match.
            if (work.blank(at + length - 1)) --length;
            std::string_view word = std::string_view(work.copy).substr(at, length);
            if (const WordEntry* keyword = parser.find_keyword(word)) {
                work.claim(at, at + length, 'K', or_default(keyword->alternate, syntax_colour::keyword));
            } else if (size_t number = numbers ? work.match(parser.number_pattern.get(), at) : 0; number > 0) {
                // The number may be shorter than the identifier match, so the scan goes on right
                // behind the number.
                work.claim(at, at + number, 'N', syntax_colour::number);
                at += number;
                continue;
            } else {
                // A word that is no keyword hides the digits in it from the number pattern.
                for (size_t k = at; k < at + length; ++k) work.blank_out(k);
            }
            // A hidden word keeps kind ' ' but lowers `left`, and later passes over the copy no
            // longer see it. For "abc12", if it is neither a keyword nor the start of a number,
            // all five characters are hidden.
            at += identifier;
            continue;
        }
        if (size_t number = numbers ? work.match(parser.number_pattern.get(), at) : 0; number > 0) {
            work.claim(at, at + number, 'N', syntax_colour::number);
            at += number;
        } else {
            ++at;
        }
    }
}

// The size test guards the subtraction, which would wrap round for a suffix longer than the text.
bool ends_with(const ParserDefinition& parser, std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && parser.same_text(text.substr(text.size() - suffix.size()), suffix);
}

// Reads the original text, not the copy, and claims the whole line even beyond `end`, overwriting
// earlier claims. The first rule that fits decides: directory, link, extension, then executable.
// text.front() needs a non-empty line, which highlight_line ensures by returning early.
void directory_line(Work& work) {
    const ParserDefinition& parser = work.parser;
    std::string_view text = work.text;
    size_t whole = text.size();
    // The marker fills indexes 4 to 8, hence the demand for more than 8 characters.
    if (parser.directory_on && (text.front() == 'd' || (text.size() > 8 && text.substr(4, 5) == "(dir)"))) {
        work.claim(0, whole, 'd', or_default(parser.directory_colour, syntax_colour::directory));
        return;
    }
    if (parser.link_on && text.front() == 'l') {
        work.claim(0, whole, 'l', or_default(parser.link_colour, syntax_colour::link));
        return;
    }
    for (const WordEntry& extension : parser.extensions) {
        // The length rule keeps short lines out: for ".c" the line must have at least 40
        // characters.
        if (text.size() >= extension.text.size() + 38 && ends_with(parser, text, extension.text)) {
            // Unlike the other rules this has no default colour; own_colour here marks the line
            // 'e' but leaves it in the row's colour.
            work.claim(0, whole, 'e', extension.alternate);
            return;
        }
    }
    if (parser.executable_on) {
        // In a mode field such as "-rwxr-xr-x" the execute letters of owner, group and others
        // stand at indexes 3, 6 and 9. One of them is enough.
        for (size_t at : {size_t{3}, size_t{6}, size_t{9}}) {
            if (at < text.size() && text[at] == 'x') {
                work.claim(0, whole, 'x', or_default(parser.executable_colour, syntax_colour::executable));
                return;
            }
        }
    }
}

// Entries are tried in order at one position. After a hit the remaining entries go on from behind
// it in the same round, and the next round starts again with the first entry.
void postcompare(Work& work) {
    size_t at = 0;
    while (at < work.end) {
        if (work.blank(at)) {
            ++at;
            continue;
        }
        bool any = false;
        for (const PostcompareEntry& entry : work.parser.postcompares) {
            // A hit earlier in this round may have moved `at` to the end.
            if (at >= work.end) break;
            size_t length = entry.pattern                   ? work.match(entry.pattern.get(), at)
                            : text_at(work, at, entry.text) ? entry.text.size()
                                                            : 0;
            if (length == 0) continue;
            std::uint8_t colour = or_default(entry.alternate, syntax_colour::keyword);
            for (size_t k = at; k < at + length; ++k)
                if (!work.blank(k)) work.claim(k, 'P', colour);
            at += length;
            any = true;
        }
        if (!any) ++at;
    }
}

}  // namespace

LineHighlight highlight_line(const ParserDefinition& parser, std::string_view text, const HighlightContext& context) {
    Work work(parser, text, context);
    if (text.empty()) return std::move(work.result);
    // Each pass, in this order, sees only what the ones before it left.
    struct Pass {
        bool applies;
        void (*run)(Work&);
    };
    // Labels appear twice, but only one of the two can apply: with a delimiter they are claimed
    // before functions, without one after keywords. The preprocessor pass is the only one not tied
    // to an element bit.
    const Pass passes[] = {
        {!parser.columns.empty() && work.enabled(element_column), excluded_columns},
        {parser.has_strings && work.enabled(element_string), strings},
        {!parser.headers.empty() && work.enabled(element_header), headers},
        {parser.has_line_comments && work.enabled(element_comment), line_comments},
        {!parser.label_delimiter.empty() && work.enabled(element_label), delimited_labels},
        {parser.function_option && work.enabled(element_function), functions},
        {parser.has_markup_reference && work.enabled(element_markup),
         [](Work& w) { markup(w, w.parser.reference_start, w.parser.reference_end, syntax_colour::reference); }},
        {parser.has_markup_tag && work.enabled(element_markup),
         [](Work& w) { markup(w, w.parser.tag_start, w.parser.tag_end, syntax_colour::tag); }},
        {parser.has_match && work.enabled(element_match), brackets},
        {parser.preprocessor_option, preprocessor},
        {parser.identifier_pattern && work.enabled(element_keyword), keywords_and_numbers},
        {parser.label_delimiter.empty() && work.enabled(element_label), column_labels},
        {context.directory_listing && work.enabled(element_directory), directory_line},
        {!parser.postcompares.empty() && work.enabled(element_postcompare), postcompare},
    };
    for (const Pass& pass : passes) {
        // A line of spaces alone stops here before the first pass.
        if (work.finished()) break;
        if (pass.applies) pass.run(work);
    }
    // A member is not moved on return by itself; std::move spares a copy, and `work` is not used
    // again.
    return std::move(work.result);
}

namespace {

struct ScanPosition {
    size_t row = 0;
    size_t column = 0;
};

// Markers count only where no other element stands: unclaimed text, comments, markup, an
// unfinished string, and the operator characters that post-compare classes claim.
bool takes_part(char kind) {
    return kind == ' ' || kind == 'C' || kind == 'M' || kind == 's' || kind == 'P';
}

// Holds only a reference and a span, so the parser, the rows and their highlights must outlive it.
// The const methods still change the highlights, through the pointers in the rows.
class CommentScan {
public:
    CommentScan(const ParserDefinition& parser, std::span<HighlightedRow> rows) : parser_(parser), rows_(rows) {}

    enum class Found : std::uint8_t { start, end, bottom };

    // Looks from `from` for a start marker, an end marker or either (a start is tried first).
    Found find(ScanPosition from, bool starts, bool ends, const CommentEntry& entry, ScanPosition& at) const {
        // Only the first row begins at from.column, the later ones at 0. Rows without a highlight
        // are passed over, so a comment can continue across them.
        for (size_t r = from.row; r < rows_.size(); ++r) {
            const HighlightedRow& row = rows_[r];
            if (!row.highlight) continue;
            for (size_t c = r == from.row ? from.column : 0; c < row.text.size(); ++c) {
                if (starts && marker_at(row, c, entry.start)) {
                    at = {r, c};
                    return Found::start;
                }
                if (ends && marker_at(row, c, entry.end)) {
                    // An end is reported by its last character and a start by its first. That is
                    // why callers pass after() a skip of 1 for an end and the marker's length for
                    // a start.
                    at = {r, c + entry.end.size() - 1};
                    return Found::end;
                }
            }
        }
        return Found::bottom;
    }

    // The position after `at` (a marker's last or first character plus `skip`), on the next row
    // taking part when it lies beyond this row's text; false when there is none.
    bool after(ScanPosition at, size_t skip, ScanPosition& next) const {
        // If an end marker's last character is at column 9 of a 10-character row, column 10 lies
        // outside and the scan resumes at column 0 of the next row taking part.
        next = {at.row, at.column + skip};
        if (next.column < rows_[at.row].text.size()) return true;
        for (size_t r = at.row + 1; r < rows_.size(); ++r) {
            if (rows_[r].highlight) {
                next = {r, 0};
                return true;
            }
        }
        return false;
    }

    // Paints from `from` through `to` inclusive, or to the bottom when there is no `to`. Whatever
    // kinds stood between, such as keywords or strings, become 'C'. Each highlight must be at
    // least as long as its row's text.
    void colour(ScanPosition from, std::optional<ScanPosition> to) const {
        size_t last_row = to ? to->row : rows_.size() - 1;
        for (size_t r = from.row; r <= last_row && r < rows_.size(); ++r) {
            HighlightedRow& row = rows_[r];
            if (!row.highlight) continue;
            size_t first = r == from.row ? from.column : 0;
            size_t last = to && r == to->row ? to->column + 1 : row.text.size();
            for (size_t c = first; c < last && c < row.text.size(); ++c) {
                row.highlight->kinds[c] = 'C';
                row.highlight->colours[c] = syntax_colour::comment;
            }
        }
    }

private:
    bool marker_at(const HighlightedRow& row, size_t at, std::string_view marker) const {
        // An empty marker matches nothing, and a marker must lie within one row.
        if (marker.empty() || at + marker.size() > row.text.size()) return false;
        for (size_t k = 0; k < marker.size(); ++k) {
            if (!takes_part(row.highlight->kinds[at + k])) return false;
            char c = row.text[at + k];
            if (parser_.respect_case ? c != marker[k] : fold_lower(c) != fold_lower(marker[k])) return false;
        }
        return true;
    }

    const ParserDefinition& parser_;
    std::span<HighlightedRow> rows_;
};

}  // namespace

// Each paired entry scans the rows from the top on its own. Text coloured by an earlier entry has
// kind 'C', which takes part, so a later entry can still find its markers there.
void colour_paired_comments(const ParserDefinition& parser, std::span<HighlightedRow> rows) {
    CommentScan scan(parser, rows);
    for (const CommentEntry& entry : parser.comments) {
        if (entry.line) continue;
        ScanPosition at;
        // An end marker with no start before it counts only until the first complete pair. After
        // that a stray end is ignored, as it can no longer mean that the screen began inside a
        // comment.
        bool starts_only = false;
        while (true) {
            ScanPosition found;
            auto result = scan.find(at, true, !starts_only, entry, found);
            if (result == CommentScan::Found::bottom) break;
            if (result == CommentScan::Found::end) {
                // The screen begins inside a comment.
                scan.colour({0, 0}, found);
                if (!scan.after(found, 1, at)) break;
                continue;
            }
            // The end is looked for after the whole start marker, so "/*/" opens a comment.
            ScanPosition from;
            ScanPosition end;
            // A start marker that ends the last row and a start whose end is never found are
            // treated alike: both colour to the bottom and finish this entry.
            if (!scan.after(found, entry.start.size(), from) ||
                scan.find(from, false, true, entry, end) != CommentScan::Found::end) {
                scan.colour(found, std::nullopt);
                break;
            }
            scan.colour(found, end);
            if (!scan.after(end, 1, at)) break;
            starts_only = true;
        }
    }
}

// The kinds for excluded columns and directory listing lines have no name here and give "UNKNOWN".
std::string_view element_kind_name(char kind) {
    switch (kind) {
    case ' ': return "NONE";
    case 'C': return "COMMENT";
    case 'F': return "FUNCTION";
    case 'H': return "HEADER";
    case 'K': return "KEYWORD";
    case 'L': return "LABEL";
    case 'M': return "MARKUP";
    case 'N': return "NUMBER";
    case 'P': return "POSTCOMPARE";
    case 'S': return "STRING";
    case 'm': return "MATCH";
    case 's': return "INCOMPLETESTRING";
    default: return "UNKNOWN";
    }
}

}  // namespace pux
