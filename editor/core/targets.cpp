/*
 * Turns the text of a target, such as +5, :20, .name or -/x/ & blank, into elements and walks
 * lines or columns to find where it is met. TargetParser splits the text and hands each element to
 * a resolver, which limits it to the file or zone and may turn the search backward before the next
 * element is read. validate_elements then checks the mix of kinds and compiles a regular
 * expression, so parsing has to succeed before find_target or find_column_target runs. Those two
 * test one position after another, fold the element results with combine and write the outcome
 * into the Target, whose fields carry state from line to line. The remaining functions assign line
 * names, take apart the operands of a change and visit the lines of a range.
 */
#include "editor/core/targets.h"

#include <regex.h>

#include <algorithm>
#include <functional>

#include <fmt/format.h>

#include "editor/core/byte_strings.h"
#include "editor/core/command_utilities.h"
#include "editor/core/compiled_regex.h"
#include "editor/core/editor.h"
#include "editor/core/operands.h"
#include "editor/core/string_search.h"
#include "editor/core/visibility.h"

namespace pux {

namespace {

// Line numbers and counts beyond any file saturate here before they are limited to the file.
constexpr LineNumber number_ceiling = LineNumber{1} << 60;

// The bytes that may open a delimited string. Characters with a meaning of their own in a target,
// such as & | ^ ~ : ; * . + and -, are left out and so cannot quote one. The cast keeps 0xFF
// matching where char is signed.
bool is_delimiter(char c) {
    switch (static_cast<unsigned char>(c)) {
    case 0x22:
    case 0x23:
    case 0x24:
    case 0x25:
    case 0x27:
    case 0x28:
    case 0x29:
    case 0x2C:
    case 0x2F:
    case 0x3C:
    case 0x3E:
    case 0x40:
    case 0x5B:
    case 0x5C:
    case 0x5D:
    case 0x60:
    case 0x7B:
    case 0x7D:
    case 0xFF: return true;
    default: return false;
    }
}

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// How a keyword may be written: minimum is the shortest abbreviation accepted, so with 3 both
// "tag" and "tagg" are read as "tagged" and "ta" is not. The two flags say whether it may search
// backward and whether it may follow ^ or ~.
struct KeywordKind {
    std::string_view word;
    size_t minimum;
    std::uint32_t kind;
    bool may_go_backward;
    bool may_be_negated;
};

// The words must be in lower case, because keyword_prefix_length folds the typed text alone. A
// minimum of three letters keeps "all" and "altered" apart, since they share their first two.
constexpr KeywordKind keyword_kinds[] = {
    {"all", 3, kind_all, false, false},       {"altered", 3, kind_altered, false, false},
    {"blank", 5, kind_blank, true, true},     {"block", 5, kind_block_typed, true, true},
    {"changed", 3, kind_changed, true, true}, {"new", 3, kind_new, true, true},
    {"tagged", 3, kind_tagged, true, true},
};

// Reads one target text into elements; syntax only, no resolution.
class TargetParser {
public:
    using Resolver = std::function<int(TargetElement&)>;
    // The text is held as a view and must outlive the parser. The resolver may change the element
    // it is given; a result other than rc::ok ends the parse and is returned unchanged.
    TargetParser(std::string_view text, std::uint32_t mask, bool untaa, Resolver resolve)
        : text_(text), mask_(mask), untaa_(untaa), resolve_(std::move(resolve)) {}

    // 0 parsed, 5 invalid, or the resolver's failure.
    int parse(Target& target) {
        // The target must come in without elements, since the empty vector marks the first one,
        // and target.text must already hold this same text, because it is cut by offset below.
        skip_blanks();
        if (at_end()) return rc::invalid_operand;
        for (;;) {
            TargetElement element;
            // The blank operator of the first element makes combine take that element's value as
            // it is.
            element.boolean_operator = target.elements.empty() ? ' ' : pending_operator_;
            // Later elements inherit the first one's direction, so "-/a/ & /b/" searches backward
            // for both.
            element.backward = target.elements.empty() ? false : target.elements.front().backward;
            if (!parse_element(element)) return rc::invalid_operand;
            if (int resolved = resolve_(element); resolved != rc::ok) return resolved;
            target.elements.push_back(std::move(element));
            // Taken before the blanks are skipped, so "/x/ 3" gives the target text "/x/" and the
            // rest " 3" with its blank.
            size_t element_end = pos_;
            skip_blanks();
            if (at_end()) return rc::ok;
            char c = text_[pos_];
            if (c == '&' || c == '|') {
                pending_operator_ = c;
                ++pos_;
                skip_blanks();
                // An operator needs an element after it: "/a/ &" is invalid.
                if (at_end()) return rc::invalid_operand;
                continue;
            }
            // Text that follows without an operator is accepted only if the caller's mask asks for
            // the rest.
            if ((mask_ & kind_rest) == 0) return rc::invalid_operand;
            TargetElement rest;
            rest.kind = kind_rest;
            rest.text = text_.substr(element_end);
            // The rest is kept as the last element, and rest_index marks it so that the matching
            // loops stop before it.
            target.rest_index = static_cast<int>(target.elements.size());
            target.elements.push_back(std::move(rest));
            target.text.resize(element_end);
            return rc::ok;
        }
    }

private:
    bool at_end() const { return pos_ >= text_.size(); }
    void skip_blanks() {
        while (!at_end() && is_blank(text_[pos_])) ++pos_;
    }
    // After a number or keyword only a blank or the end may follow.
    bool word_ends_here() const { return at_end() || is_blank(text_[pos_]); }

    // Negation comes before the sign: "^-/x/" is read, "-^/x/" is not. Blanks may follow the ^ but
    // not the sign.
    bool parse_element(TargetElement& element) {
        if (!at_end() && (text_[pos_] == '^' || text_[pos_] == '~')) {
            element.negated = true;
            ++pos_;
            skip_blanks();
        }
        if (at_end()) return false;
        char c = text_[pos_];
        if (c == '+' || c == '-') {
            if (pos_ + 1 >= text_.size()) return false;
            char next = text_[pos_ + 1];
            bool followed = is_digit(next) || is_delimiter(next) || next == '*' || is_letter(next);
            if (!followed) return false;
            // A plus fails where the inherited direction is backward, so "-/a/ & +/b/" is invalid
            // here. The opposite mix, "/a/ & -/b/", passes and is turned down later by
            // validate_elements.
            if (c == '-')
                element.backward = true;
            else if (element.backward)
                return false;
            ++pos_;
            return parse_primary(element, c);
        }
        // The 0 says that no sign was typed, which decides how a plain number is read under untaa.
        return parse_primary(element, 0);
    }

    static bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

    // Fails on a negated element, on no digits, as in ":" alone, and on digits that run into
    // something else, as in "5x".
    bool parse_number(TargetElement& element, std::uint32_t kind) {
        if (element.negated) return false;
        size_t start = pos_;
        LineNumber value = 0;
        while (!at_end() && is_digit(text_[pos_])) {
            int digit = text_[pos_] - '0';
            // The test comes before the multiplication, so value cannot overflow. Once it reaches
            // number_ceiling, further digits leave it there.
            value = value > (number_ceiling - digit) / 10 ? number_ceiling : value * 10 + digit;
            ++pos_;
        }
        if (pos_ == start || !word_ends_here()) return false;
        element.kind = kind;
        element.text = text_.substr(start, pos_ - start);
        // A backward element carries its number negative: "-5" is held as -5, to be compared with
        // the negated count of lines walked.
        element.number = element.backward ? -value : value;
        return true;
    }

    // Takes the text up to the next occurrence of the same character; there is no escape for it.
    // Without a closing delimiter the string runs to the end of the text, operators and blanks
    // included, so "/a & b" gives "a & b". "//" gives an empty string.
    bool parse_delimited(std::string& into) {
        char delimiter = text_[pos_++];
        size_t end = text_.find(delimiter, pos_);
        if (end == std::string_view::npos) end = text_.size();
        into = text_.substr(pos_, end - pos_);
        pos_ = std::min(end + 1, text_.size());
        return true;
    }

    // Needs a character at pos_, which parse_element has made sure of. Keywords are tried after
    // the forms known by their first character, and "regexp" last.
    bool parse_primary(TargetElement& element, char sign) {
        char c = text_[pos_];
        if (is_digit(c)) return parse_number(element, untaa_ && sign == 0 ? kind_absolute : kind_relative);
        if (c == ':' || c == ';') {
            if (sign != 0) return false;
            ++pos_;
            return parse_number(element, kind_absolute);
        }
        if (c == '*') {
            if (element.negated) return false;
            ++pos_;
            if (!word_ends_here()) return false;
            element.kind = kind_relative;
            // The text is rebuilt with its sign because resolve_column_element recognises the two
            // forms by it.
            element.text = element.backward ? "-*" : "*";
            element.number = element.backward ? -number_ceiling : number_ceiling;
            return true;
        }
        if (is_delimiter(c)) {
            element.kind = kind_string;
            return parse_delimited(element.text);
        }
        if (c == '.') {
            // A name takes no sign and cannot follow a backward element. Its own direction comes
            // from where the named line is found.
            if (element.backward || sign != 0) return false;
            size_t end = pos_;
            while (end < text_.size() && !is_blank(text_[end]) && text_[end] != '&' && text_[end] != '|') ++end;
            element.kind = kind_line_name;
            // The leading dot stays in the text, so names are looked up with it.
            element.text = text_.substr(pos_, end - pos_);
            pos_ = end;
            return true;
        }
        std::string_view rest = text_.substr(pos_);
        for (const KeywordKind& keyword : keyword_kinds) {
            size_t length = keyword_prefix_length(rest, keyword.word, keyword.minimum);
            if (length == 0) continue;
            if (keyword.word == "all" && length != 3) continue;
            // The direction may be inherited here, so "-/a/ & altered" fails although "altered"
            // has no sign of its own.
            if (element.backward && !keyword.may_go_backward) return false;
            if (element.negated && !keyword.may_be_negated) return false;
            if (sign == '-' && !keyword.may_go_backward) return false;
            element.kind = keyword.kind;
            element.text = rest.substr(0, length);
            pos_ += length;
            return true;
        }
        // Abbreviations down to "r" will do, but a blank and a delimited string must follow, as in
        // "r /a.b/".
        size_t regexp_word = keyword_prefix_length(rest, "regexp", 1);
        if (regexp_word == 0 || sign != 0 || element.negated || element.backward) return false;
        pos_ += regexp_word;
        if (at_end() || !is_blank(text_[pos_])) return false;
        skip_blanks();
        if (at_end() || !is_delimiter(text_[pos_])) return false;
        element.kind = kind_regexp;
        return parse_delimited(element.text);
    }

    std::string_view text_;
    std::uint32_t mask_;
    bool untaa_;
    Resolver resolve_;
    size_t pos_ = 0;
    // Carries the operator from the end of one pass of parse's loop to the element read in the
    // next.
    char pending_operator_ = ' ';
};

// The message needs both report flags, while the code returned is the same either way, so callers
// can return the call itself.
int invalid(Editor& editor, const Target& target, TargetReport report) {
    if (report.invalid && report.not_found) editor.display_error(Message::invalid_operand, target.text);
    return rc::invalid_operand;
}

bool compile_regexp(Editor& editor, TargetElement& element, TargetReport report) {
    auto compiled = std::make_shared<CompiledRegex>();
    // re_compile_pattern takes its syntax from a global that re_set_syntax sets, so the syntax has
    // to be set first. It returns null on success and a message otherwise.
    re_set_syntax(editor.settings.regexp_syntax);
    const char* failure = re_compile_pattern(element.text.data(), element.text.size(), &compiled->buffer);
    if (failure) {
        if (report.invalid && report.not_found)
            editor.display_error(Message::pld_error, fmt::format("{} in {}", failure, element.text));
        return false;
    }
    // Reached after a successful compile, so a failed one leaves element.pattern as it was.
    element.pattern = std::move(compiled);
    return true;
}

// Checks what the parser cannot judge from one element. The rest is not counted, so "all" followed
// by other operands is still alone.
int validate_elements(Editor& editor, Target& target, std::uint32_t mask, TargetReport report) {
    auto& elements = target.elements;
    size_t count = target.rest_index >= 0 ? static_cast<size_t>(target.rest_index) : elements.size();
    if (count == 0 || elements.front().kind == 0) return invalid(editor, target, report);
    TargetElement& first = elements.front();
    auto alone = [&] { return count == 1; };
    if (first.kind == kind_block_typed ||
        std::any_of(elements.begin(), elements.begin() + static_cast<long>(count),
                    [](const TargetElement& e) { return e.kind == kind_block_typed; })) {
        if (!alone()) return invalid(editor, target, report);
        // The typed block becomes one of the two kinds that find_target handles. If the mask
        // allows both, any block wins.
        if (mask & kind_block_any)
            first.kind = kind_block_any;
        else if (mask & kind_block_current)
            first.kind = kind_block_current;
        else
            return invalid(editor, target, report);
        return rc::ok;
    }
    for (size_t i = 0; i < count; ++i) {
        const TargetElement& element = elements[i];
        if ((element.kind == kind_regexp || element.kind == kind_all) && !alone())
            return invalid(editor, target, report);
        if ((element.kind & mask) == 0 || element.backward != first.backward) return invalid(editor, target, report);
    }
    if (first.kind == kind_regexp && !compile_regexp(editor, first, report)) return rc::invalid_operand;
    return rc::ok;
}

// Folds one element's value into the result so far, strictly left to right: A | B & C is
// (A or B) and C. A value forced false stays false under negation.
bool combine(bool result, const TargetElement& element, bool value, bool forced_false) {
    if (element.negated && !forced_false) value = !value;
    // With A true and both B and C false, A | B & C is false here: true or false gives true, then
    // true and false gives false.
    if (element.boolean_operator == '&') return result && value;
    if (element.boolean_operator == '|') return result || value;
    return value;
}

// Line names and numbers are resolved against the file as each element is read, so that the
// elements after a backward one search backward too.
int resolve_element(Editor& editor, TargetElement& element, LineNumber true_line, TargetReport report, bool every_nth) {
    LineNumber line_count = editor.file()->lines.count();
    switch (element.kind) {
    case kind_line_name: {
        LineNumber number = 0;
        // With a restricted scope, a name on a line that is not displayed counts as not found,
        // which ends the parse.
        if (!find_named_line(editor, element.text, number, true)) {
            if (report.not_found) editor.display_error(Message::target_not_found, element.text);
            return rc::target_not_found;
        }
        // The number settles the direction. line_matches_target compares the name itself, not this
        // number.
        element.number = number;
        if (number < true_line)
            element.backward = true;
        else
            element.number = std::min(number, line_count + 1);
        break;
    }
    // A number at or after the start searches forward and stops at the bottom-of-file line: in a
    // file of 100 lines :500 becomes 101. A number equal to the start matches there with a count
    // of 0.
    case kind_absolute:
        if (element.number < true_line)
            element.backward = true;
        else
            element.number = std::min(element.number, line_count + 1);
        break;
    case kind_relative:
        // ALL 3 and TAG 3 mean every third line wherever the search starts.
        if (every_nth) break;
        if (element.number >= 0)
            element.number = std::min(element.number, line_count - true_line + 1);
        else
            element.number = std::max(element.number, -true_line);
        break;
    default: break;
    }
    return rc::ok;
}

// Looks at the zone alone, so a line that ends before the zone is blank whatever it holds. A tab
// counts as text here, unlike in is_blank. The zone must start at column 1 or later, as the index
// starts one below it.
bool line_is_blank(const ViewSettings& view, std::string_view text) {
    auto zone_start = view.zone.start;
    if (static_cast<std::int64_t>(text.size()) < zone_start) return true;
    auto end = std::min<std::int64_t>(view.zone.end, static_cast<std::int64_t>(text.size()));
    for (auto i = zone_start - 1; i < end; ++i)
        if (text[static_cast<size_t>(i)] != ' ') return false;
    return true;
}

// The expression is matched within the zone's text, so '^' and word boundaries see the zone's edges.
bool regexp_matches(const ViewSettings& view, TargetElement& element, std::string_view text) {
    // Relies on validate_elements having compiled the pattern. On success the place and length of
    // the match stay in the element, where find_target picks up the column.
    if (text.empty()) return false;
    std::int64_t z = std::max<std::int64_t>(view.zone.start - 1, 0);
    // The length of the line's part inside the zone: a zone of 5 to 10 on a line of 20 bytes gives
    // z = 4 and j = 10 - 4 = 6. Zero or less means the line ends before the zone.
    std::int64_t j = std::min<std::int64_t>(static_cast<std::int64_t>(text.size()), view.zone.end) - z;
    if (j <= 0) return false;
    const char* zone_text = text.data() + z;
    for (std::int64_t l = 0; l < j; ++l) {
        // re_match tries position l alone, so raising l finds the leftmost match. The offset is
        // passed, rather than a moved pointer, so that '^' does not match afresh at each l.
        regoff_t length =
            re_match(&element.pattern->buffer, zone_text, static_cast<regoff_t>(j), static_cast<regoff_t>(l), nullptr);
        // Drops empty matches along with the negative results for no match or an error, so "x*"
        // does not find a line without an x.
        if (length > 0) {
            element.match_length = length;
            element.match_column = z + l;
            element.matched = true;
            return true;
        }
    }
    return false;
}

}  // namespace

// The view points into the element's own text and holds while the elements stay unchanged. It may
// begin with the blanks that set the rest apart.
std::string_view Target::rest() const {
    if (rest_index < 0) return {};
    return elements[static_cast<size_t>(rest_index)].text;
}

// Gives the number of letters matched, or 0. A blank or the end must follow: for "tagged" with a
// minimum of 3, "TAG 3" gives 3, while "tagx" and "tag&/x/" give 0.
size_t keyword_prefix_length(std::string_view text, std::string_view keyword, size_t minimum) {
    size_t length = 0;
    while (length < text.size() && length < keyword.size() && fold_lower(text[length]) == keyword[length]) ++length;
    if (length < minimum || length == 0) return 0;
    if (length < text.size() && !is_blank(text[length])) return 0;
    return length;
}

// Counting starts at 0 with the top-of-file line, and lines skipped as hidden still raise n, so it
// remains the true line number. number is written only when the name is found.
LineNode* find_named_line(Editor& editor, std::string_view name, LineNumber& number, bool in_scope_only) {
    const ViewDetails& view = *editor.view();
    LineList& lines = view.file->lines;
    LineNumber n = 0;
    for (LineNode* line = lines.top(); line; line = line->next, ++n) {
        if (in_scope_only && !view.settings.scope_all && !is_displayed(view, *line)) continue;
        if (line->has_name(name)) {
            number = n;
            return line;
        }
    }
    return nullptr;
}

// Adding also moves a name: it is first taken off the line that has it, so that it does not end up
// on two. Removing a name that no line has is reported as an error.
int assign_line_name(Editor& editor, ViewDetails& view, std::string_view name, LineNumber line, bool add) {
    LineList& lines = view.file->lines;
    bool removed = false;
    for (LineNode* node = lines.top(); node; node = node->next) {
        if (!node->has_name(name)) continue;
        std::erase(*node->line_names, name);
        // An emptied vector is dropped so that null means a line without names, which is what the
        // insertion below tests for.
        if (node->line_names->empty()) node->line_names.reset();
        removed = true;
        break;
    }
    if (add) {
        // line must be one that find_line can find, since the node is written to directly.
        LineNode* node = lines.find_line(line);
        if (!node->line_names) node->line_names = std::make_unique<std::vector<std::string>>();
        node->line_names->insert(node->line_names->begin(), std::string(name));
        return rc::ok;
    }
    if (!removed) {
        editor.display_error(Message::line_name_not_found, name);
        return rc::invalid_operand;
    }
    return rc::ok;
}

int parse_target(Editor& editor, std::string_view text, LineNumber true_line, Target& target, std::uint32_t mask,
                 TargetReport report) {
    target.text = text;
    // Compared for equality rather than by bits: with one of these masks alone, the whole operand
    // is one string, and blanks or operators in it do not end it.
    if (mask == kind_find || mask == kind_nfind || mask == kind_findup || mask == kind_nfindup) {
        std::string copy(text);
        // With '?' as the single arbitrary character, "a b_c" becomes "a?b c". Both replacements
        // belong in one pass, since blanks made from underscores must not be replaced in turn.
        for (char& c : copy) {
            if (c == ' ')
                c = editor.view()->settings.arbchar_single;
            else if (c == '_')
                c = ' ';
        }
        TargetElement element;
        element.kind = kind_string;
        element.text = copy;
        element.negated = mask == kind_nfind || mask == kind_nfindup;
        element.backward = mask == kind_findup || mask == kind_nfindup;
        target.elements.push_back(std::move(element));
        target.text = std::move(copy);
        return rc::ok;
    }
    // The resolver reads target.every_nth, so a caller that wants it must set it before parsing.
    TargetParser parser(text, mask, editor.settings.untaa, [&](TargetElement& element) {
        return resolve_element(editor, element, true_line, report, target.every_nth);
    });
    int parsed = parser.parse(target);
    if (parsed == rc::invalid_operand) {
        target.text = text;
        return invalid(editor, target, report);
    }
    // This is the resolver's own failure, which it has already reported if asked to, so no second
    // message is given.
    if (parsed != rc::ok) return parsed;
    return validate_elements(editor, target, mask, report);
}

namespace {

// The counterpart of resolve_element for columns, with limits one column outside the zone. For a
// zone of 5 to 80 and column 10, :2 becomes 4, * becomes 71, which is column 81, and -* becomes
// -6, which is column 4.
int resolve_column_element(const Editor& editor, TargetElement& element, std::int64_t column) {
    const ColumnRange& zone = editor.ring.current()->settings.zone;
    std::int64_t width = editor.settings.width;
    switch (element.kind) {
    case kind_absolute:
        if (element.number < column) {
            element.backward = true;
            element.number = std::max<std::int64_t>(element.number, std::max<std::int64_t>(1, zone.start - 1));
        } else {
            element.number = std::min<std::int64_t>(element.number, std::min(zone.end, width) + 1);
        }
        break;
    case kind_relative:
        if (element.text == "*" || element.text == "-*")
            element.number = element.backward ? zone.start - column - 1 : zone.end - column + 1;
        else if (element.number >= 0)
            element.number = std::min<std::int64_t>(element.number, zone.end - column + 1);
        else
            element.number = std::max<std::int64_t>(element.number, zone.start - column - 1);
        break;
    default: break;
    }
    return rc::ok;
}

}  // namespace

int parse_column_target(Editor& editor, std::string_view text, std::int64_t column, Target& target,
                        TargetReport report) {
    // Line names, regular expressions and the like still parse, but validate_elements refuses them
    // against this mask. Text after the target is an error, since the rest is not among these
    // kinds.
    constexpr std::uint32_t column_kinds = kind_absolute | kind_relative | kind_string | kind_blank;
    target.text = text;
    TargetParser parser(text, column_kinds, editor.settings.untaa,
                        [&](TargetElement& element) { return resolve_column_element(editor, element, column); });
    int parsed = parser.parse(target);
    if (parsed != rc::ok) {
        target.text = text;
        return invalid(editor, target, report);
    }
    return validate_elements(editor, target, column_kinds, report);
}

// Tests column after column, beginning with the given one, until the elements combine to true.
// Columns are 1-based here but 0-based in find_string_in_line.
int find_column_target(Editor& editor, std::string_view line, Target& target, std::int64_t column, bool report) {
    const ViewSettings& view = editor.view()->settings;
    bool backward = target.backward();
    auto length = static_cast<std::int64_t>(line.size());
    size_t limit = target.rest_index >= 0 ? static_cast<size_t>(target.rest_index) : target.elements.size();
    // Where each string begins does not depend on the column tested, so it is found once.
    std::vector<std::int64_t> string_columns(limit, -1);
    for (size_t i = 0; i < limit; ++i) {
        const TargetElement& element = target.elements[i];
        if (element.kind != kind_string) continue;
        // Column 10 is 9 when counted from 0, so the search is given 10 forward or 8 backward, and
        // a string that begins at the column itself is passed over.
        LineSearch found =
            find_string_in_line(editor, view, line, element.text, backward ? column - 2 : column, true, backward);
        if (found.status == SearchStatus::invalid_hex) {
            editor.display_error(Message::invalid_hex_or_decimal, element.text);
            return rc::invalid_operand;
        }
        // Back to 1-based; the -1 of a string not found equals no column in the zone. One
        // occurrence per string is kept, so a combined target is not tried against later ones.
        if (found.status == SearchStatus::found) string_columns[i] = found.column + 1;
    }
    std::int64_t count = 0;
    for (std::int64_t c = column;; c += backward ? -1 : 1) {
        if (c != column) ++count;
        bool result = false;
        for (size_t i = 0; i < limit; ++i) {
            const TargetElement& element = target.elements[i];
            bool value = false;
            bool forced_false = false;  // false whether negated or not
            switch (element.kind) {
            case kind_absolute: value = c == element.number; break;
            case kind_relative: value = (backward ? -count : count) == element.number; break;
            case kind_string:
                value = c >= view.zone.start && c <= view.zone.end && c <= length && string_columns[i] == c;
                break;
            case kind_blank:
                // The starting column does not satisfy a blank element, negated or not, so a
                // search for blank alone goes on to another column.
                forced_false = c == column;
                // The zone test must come first, as it keeps c at 1 or more before the line is
                // indexed. Columns past the line's end count as blank while inside the zone.
                value = !forced_false && c >= view.zone.start && c <= view.zone.end &&
                        (c > length || line[static_cast<size_t>(c - 1)] == ' ');
                break;
            default: break;
            }
            result = combine(result, element, value, forced_false);
        }
        if (result) {
            // The line fields hold columns here: a move from column 10 to 14 gives num_lines 4,
            // start_line 10 and end_line 14, the found column itself.
            target.num_lines = backward ? -count : count;
            target.start_line = column;
            target.end_line = c;
            return rc::ok;
        }
        // Column 0 lies before the first column, as the top-of-file line lies before the first
        // line: a forward search may start there, a backward one ends there.
        if (backward ? c <= std::max<std::int64_t>(view.zone.start - 2, 0)
                     : c >= std::min<std::int64_t>(view.zone.end, editor.settings.width) + 2)
            break;
    }
    if (report) editor.display_error(Message::target_not_found, target.text);
    return rc::target_not_found;
}

// Tests a single line. count belongs to the caller and must be kept from one call to the next, as
// it is raised here for lines stepped to within the scope.
int line_matches_target(Editor& editor, const LineNode& line, Target& target, LineNumber start_line, LineNumber n,
                        LineNumber& count) {
    const ViewDetails& view = *editor.view();
    const ViewSettings& settings = view.settings;
    LineNumber bottom = view.file->lines.count() + 1;
    // Returning before count is raised keeps hidden lines out of relative distances. The top and
    // bottom lines are exempt so that a search can end on them.
    if (!target.ignore_scope && n != 0 && n != bottom && !settings.scope_all && !is_displayed(view, line))
        return rc::target_not_found;
    if (n != start_line) ++count;
    bool backward = target.backward();
    // The edge is the last line the walk can reach in its direction; the opposite end gets no
    // special treatment.
    bool on_edge = backward ? n == 0 : n == bottom;
    bool on_start = n == start_line;
    std::string_view text = line.text;
    if (target.from_column && on_start && editor.view()->current_area == Area::file && n == view.focus_line)
        text = editor.buffer.text;

    bool result = false;
    size_t limit = target.rest_index >= 0 ? static_cast<size_t>(target.rest_index) : target.elements.size();
    for (size_t i = 0; i < limit; ++i) {
        TargetElement& element = target.elements[i];
        bool value = false;
        bool forced_false = false;  // false whether negated or not
        switch (element.kind) {
        case kind_absolute:
        case kind_line_name:
            value = element.kind == kind_absolute ? n == element.number : line.has_name(element.text);
            break;
        case kind_relative:
            // With every_nth and the number 3, counts 0, 3 and 6 match, the start line included.
            // Otherwise the edge matches too, because resolve_element limited the number by all
            // lines, and hidden ones can leave count short of it.
            if (target.every_nth)
                value = element.number != 0 && count % element.number == 0;
            else
                value = (backward ? -count : count) == element.number || on_edge;
            break;
        case kind_string: {
            // The element still holds the result from the line before, and find_target reads
            // matched when it picks the column.
            element.matched = false;
            // Without from_column the start line is passed over, negated or not, so repeating a
            // search moves on from the line it found.
            if (on_start && !target.from_column) {
                forced_false = true;
                break;
            }
            // The value is false but not forced, so a negated string such as ^/x/ is met on the
            // edge line.
            if (on_edge) break;
            std::int64_t from = 0;
            // A backward search with a negative column starts beyond the text. Otherwise 2 is
            // taken off: when find_target has stepped to a line of 20 bytes, column is 21 and from
            // is 19, its last byte.
            if (target.from_column) {
                if (!backward)
                    from = target.column < 0 ? 0 : target.column;
                else
                    from = target.column < 0 ? static_cast<std::int64_t>(element.text.size() + text.size())
                                             : target.column - 2;
            }
            LineSearch found =
                find_string_in_line(editor, settings, text, element.text, from, target.from_column, backward);
            if (found.status == SearchStatus::invalid_hex) {
                editor.display_error(Message::invalid_hex_or_decimal, element.text);
                return rc::invalid_operand;
            }
            if (found.status == SearchStatus::found) {
                value = true;
                element.matched = true;
                element.match_column = found.column;
                element.match_length = found.length;
            } else {
                target.column = -1;
            }
            break;
        }
        case kind_blank:
            if (on_start) {
                forced_false = true;
                break;
            }
            // The edge line is not blank, so ^blank is met there.
            value = !on_edge && line_is_blank(settings, text);
            break;
        case kind_regexp:
            element.matched = false;
            if (on_start || on_edge) {
                forced_false = on_start;
                break;
            }
            value = regexp_matches(settings, element, text);
            break;
        case kind_new:
        case kind_changed:
        case kind_tagged:
        case kind_altered:
            if (on_start) {
                forced_false = true;
                break;
            }
            // As with strings, the plain false on the edge lets a negated flag such as ^new match
            // there.
            if (on_edge) break;
            value = element.kind == kind_new       ? line.new_flag
                    : element.kind == kind_changed ? line.changed_flag
                    : element.kind == kind_tagged  ? line.tag_flag
                                                   : line.new_flag || line.changed_flag;
            break;
        default: break;
        }
        result = combine(result, element, value, forced_false);
    }
    return result ? rc::ok : rc::target_not_found;
}

// Blocks and "all" are answered straight from the view. Other kinds walk the list from true_line,
// which is itself tested first, until a line matches or the list runs out.
int find_target(Editor& editor, Target& target, LineNumber true_line, bool report) {
    ViewDetails& view = *editor.view();
    std::uint32_t kind = target.first_kind();
    if (kind == kind_block_any || kind == kind_block_current) {
        const ViewDetails* block_view = nullptr;
        // The loop runs to its end, so the last view in the ring with a block is the one used.
        for (const ViewDetails& candidate : editor.ring.views())
            if (candidate.block_type != BlockType::none) block_view = &candidate;
        if (!block_view) {
            if (report) editor.display_error(Message::no_marked_block);
            return rc::target_not_found;
        }
        // A block marked in another view of this file is not this view's block either.
        if (kind == kind_block_current && block_view != &view) {
            if (report) editor.display_error(Message::block_not_in_current_file);
            return rc::target_not_found;
        }
        // A block may have been marked upward: a start of 12 and an end of 8 give first 8, last 12
        // and 5 lines.
        LineNumber first = std::min(block_view->block_start_line, block_view->block_end_line);
        LineNumber last = std::max(block_view->block_start_line, block_view->block_end_line);
        last = std::min(last, block_view->file->lines.count());
        target.num_lines = last - first + 1;
        target.start_line = first;
        target.end_line = last;
        return rc::ok;
    }
    if (kind == kind_all) {
        target.start_line = 1;
        // An empty file gives 0 for both, with start_line still 1.
        target.end_line = target.num_lines = view.file->lines.count();
        return rc::ok;
    }
    const LineList& lines = view.file->lines;
    bool backward = target.backward();
    LineNode* line = lines.find_line(true_line);
    LineNumber n = std::clamp<LineNumber>(true_line, 0, lines.count() + 1);
    LineNumber count = 0;
    while (line) {
        int matched = line_matches_target(editor, *line, target, true_line, n, count);
        if (matched == rc::ok) {
            // The sign shows the direction: negative for a backward target.
            target.num_lines = backward ? -count : count;
            target.start_line = true_line;
            target.found_line = n;
            target.end_line =
                backward ? find_displayed_line(view, n + 1, true) : find_displayed_line(view, n - 1, false);
            if (target.from_column) {
                // Picks the leftmost match among the strings found on this line. Negated elements
                // are left out, since what they ask for is an absence; if nothing remains, the
                // column becomes 0.
                std::int64_t column = -1;
                for (const TargetElement& element : target.elements)
                    if (element.matched && !element.negated && (column < 0 || element.match_column < column))
                        column = element.match_column;
                target.column = column < 0 ? 0 : column;
            }
            return rc::ok;
        }
        // An error such as an invalid HEX operand ends the search at once with its own code.
        if (matched != rc::target_not_found) return matched;
        line = backward ? line->prev : line->next;
        n += backward ? -1 : 1;
        // The column given applied to the start line. A new line is searched from its beginning,
        // or backward from one past its end.
        if (line) target.column = backward && target.from_column ? static_cast<std::int64_t>(line->text.size()) + 1 : 0;
    }
    if (report) editor.display_error(Message::target_not_found, target.text);
    return rc::target_not_found;
}

// Parses and finds in one call. A parse failure keeps its code, while a failure of the search
// becomes target_not_found whatever its cause.
int validate_target(Editor& editor, std::string_view text, Target& target, std::uint32_t mask, LineNumber true_line,
                    TargetReport report) {
    int parsed = parse_target(editor, text, true_line, target, mask, report);
    if (parsed != rc::ok) return parsed;
    int found = find_target(editor, target, true_line, report.not_found);
    return found == rc::ok ? rc::ok : rc::target_not_found;
}

// For "/a/b/ 3 2 1" the old text is "a", the new text "b", the target "3" and its rest " 2 1",
// which gives a count of 2 and a first of 1. Without a target the range is the current line alone.
int parse_change_operands(Editor& editor, std::string_view text, ChangeOperands& operands) {
    LineNumber start = effective_current_line(editor);
    operands.target.num_lines = 1;
    operands.target.start_line = start;
    operands.old_text = text;
    size_t at = text.find_first_not_of(' ');
    if (at == std::string_view::npos) return rc::ok;
    // The first nonblank character is the delimiter, whatever it is; is_delimiter is not asked.
    char delimiter = text[at++];
    size_t old_end = text.find(delimiter, at);
    operands.old_text = text.substr(at, old_end == std::string_view::npos ? std::string_view::npos : old_end - at);
    // Closing delimiters may be missing: "/a" sets the old text and leaves new_text as it was.
    if (old_end == std::string_view::npos) return rc::ok;
    size_t new_end = text.find(delimiter, old_end + 1);
    operands.new_text =
        text.substr(old_end + 1, new_end == std::string_view::npos ? std::string_view::npos : new_end - old_end - 1);
    if (new_end == std::string_view::npos) return rc::ok;
    std::string_view rest = text.substr(new_end + 1);
    if (rest.find_first_not_of(" \t") == std::string_view::npos) return rc::ok;
    rest.remove_prefix(rest.find_first_not_of(" \t"));  // so that a message shows the target as typed
    operands.target_given = true;
    // This mask lets text follow the target, which is how the count and first reach the code
    // below.
    int parsed = parse_target(editor, rest, start, operands.target, target_mask::range_rest, {});
    if (parsed != rc::ok) return parsed;
    if (find_target(editor, operands.target, start, true) != rc::ok) return rc::target_not_found;
    if (operands.target.rest_index < 0) return rc::ok;

    auto counts = split_words(operands.target.rest(), 3);
    if (counts.empty() || counts.size() > 2) return rc::ok;
    // A star is taken for the count alone and means the full width. A number is first held against
    // max_number, which is an error to exceed, and then quietly limited to the width.
    auto check = [&](const std::string& word, bool star_allowed, std::int64_t& into) {
        if (star_allowed && word == "*") {
            into = editor.settings.width;
            return true;
        }
        if (word.empty() || word == "+" || !valid_positive_integer(word)) {
            editor.display_error(Message::invalid_number, word);
            return false;
        }
        if (check_number_bound(word, max_number) == NumberBound::too_large) {
            editor.display_error(Message::number_too_large, fmt::format("- MUST be <= {}", max_number));
            return false;
        }
        into = std::min(saturated_number(word), editor.settings.width);
        return true;
    };
    if (!check(counts[0], true, operands.count)) return rc::invalid_operand;
    // count has been stored by now, so a bad second number leaves the operands partly filled.
    if (counts.size() == 2 && !check(counts[1], false, operands.first)) return rc::invalid_operand;
    return rc::ok;
}

// A negative count walks toward the top and 0 visits nothing. The walk also ends when the list
// runs out, so fewer lines than asked for may be visited.
void for_each_range_line(const ViewDetails& view, LineNumber first, LineNumber count, RangeWalk walk,
                         const std::function<void(const LineRef&)>& visit) {
    const LineList& lines = view.file->lines;
    LineNumber step = count < 0 ? -1 : 1;
    LineNumber wanted = count < 0 ? -count : count;
    LineNumber n = std::clamp<LineNumber>(first, 0, lines.count() + 1);
    LineNode* line = lines.find_line(n);
    // A scope of all lines makes hidden lines count and be visited even if the walk did not ask
    // for them.
    bool all = walk == RangeWalk::every || view.settings.scope_all;
    LineNumber taken = 0;
    while (line && taken < wanted) {
        bool sentinel = lines.is_sentinel(line);
        bool taken_here = !sentinel && (all || is_displayed(view, *line));
        // The visitor must not remove this line from the list, as its next or prev is read
        // afterwards.
        if (taken_here) visit({line, n});
        // Sentinels count without being visited, and so do a block's hidden lines.
        if (sentinel || taken_here || walk == RangeWalk::block) ++taken;
        line = step > 0 ? line->next : line->prev;
        n += step;
    }
}

// Collecting the lines first lets a caller change the list while going through the result. The
// numbers are those at the time of the walk, and the nodes still belong to the list.
std::vector<LineRef> range_lines(const ViewDetails& view, LineNumber first, LineNumber count, RangeWalk walk) {
    std::vector<LineRef> result;
    for_each_range_line(view, first, count, walk, [&](const LineRef& line) { result.push_back(line); });
    return result;
}

}  // namespace pux
