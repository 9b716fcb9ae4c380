/*
 * Keeps the definitions of units, prefixes, functions, tables and unit lists, and looks them up by
 * name. Each builder checks its name and text before it touches a stored record, so a rejected
 * line leaves an earlier definition as it was. A name seen again has its record overwritten in
 * place, with a message only when checking is on. Units and functions live in buckets and are
 * found through an index of pointers to them, while prefixes are searched in their bucket and unit
 * lists one by one. Errors are printed here, and the caller learns of them from the BuildResult.
 */
#include "units/database.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <fmt/format.h>

#include "units/text.h"

namespace units {

namespace {

bool is_builtin(std::string_view name) {
    return std::find(builtin_names.begin(), builtin_names.end(), name) != builtin_names.end();
}

// Checks that every builder applies to the bare name of its definition.
bool name_acceptable(std::string_view bare, const std::string& shown, DefinitionSite site, Diagnostics& d) {
    // An empty name is turned away too. It arises when nothing stands before the bracket or the
    // prefix mark, as in a table headed '[m]'.
    if (bare.empty() || starts_with_number_character(bare)) {
        fmt::print(d.stream, "{}: unit '{}' in units file '{}' on line {} ignored.  It starts with a digit\n",
                   d.program, shown, *site.file, site.line);
        return false;
    }
    if (is_builtin(bare)) {
        fmt::print(d.stream, "{}: redefinition of built-in function '{}' in file '{}' on line {} ignored.\n", d.program,
                   shown, *site.file, site.line);
        return false;
    }
    return true;
}

// A name may end in a digit only after '_' and a run of number characters, as in h2o_2.
bool ends_badly(std::string_view name) {
    // 0 and 1 are left out, so a name may end in either of them freely.
    static constexpr std::string_view troublesome = ".,23456789";
    if (troublesome.find(name.back()) == std::string_view::npos) return false;
    // Steps back over the closing run of number characters to the one before it. In 'h2o_2' that
    // is '_', which is accepted; in 'h2o2' it is 'o', which is not. A name made of number
    // characters alone has no such place and is refused.
    size_t start = name.find_last_not_of(number_characters);
    return start == std::string_view::npos || name[start] != '_';
}

// What parsebracket read. The two texts are copies, but rest is a view into the text passed in and
// lasts only as long as that does. second is unset when there was no separator, and an empty
// string when nothing followed it.
struct Bracket {
    std::string first;
    std::optional<std::string> second;
    bool left_paren = false;
    bool right_paren = false;
    std::string_view rest;
};

// Reads one bracketed group that must come first in the text, apart from blanks. With parens set,
// either end may be round or square independently: ' [0, 5) x' gives first '0', second '5',
// right_paren true and rest ' x'. On failure the message has already been printed, so the caller
// only has to give up.
std::optional<Bracket> parsebracket(std::string_view text, char separator, bool parens, const std::string& name,
                                    DefinitionSite site, Diagnostics& d) {
    size_t open = text.find_first_of(parens ? "[(" : "[");
    if (open == std::string_view::npos) {
        fmt::print(d.stream, "{}: expecting '[' {} in definition of '{}' in '{}' line {}\n", d.program,
                   parens ? "or '('" : "", name, *site.file, site.line);
        return std::nullopt;
    }
    if (!trimmed(text.substr(0, open)).empty()) {
        fmt::print(d.stream, "{}: unexpected characters before '{}' in definition of '{}' in '{}' line {}\n", d.program,
                   text[open], name, *site.file, site.line);
        return std::nullopt;
    }
    // The first closing mark ends the group, so groups do not nest. Without parens only ']'
    // counts, which lets units such as '(m/s)' stand inside.
    size_t close = text.find_first_of(parens ? "])" : "]", open + 1);
    if (close == std::string_view::npos) {
        fmt::print(d.stream, "{}: expecting ']' {} in definition of '{}' in '{}' line {}\n", d.program,
                   parens ? "or ')'" : "", name, *site.file, site.line);
        return std::nullopt;
    }
    Bracket bracket;
    std::string_view inside = text.substr(open + 1, close - open - 1);
    // With no separator, cut is npos and the substr below takes the whole inside as first.
    size_t cut = inside.find(separator);
    bracket.first = std::string(trimmed(inside.substr(0, cut)));
    if (cut != std::string_view::npos) bracket.second = std::string(trimmed(inside.substr(cut + 1)));
    bracket.left_paren = text[open] == '(';
    bracket.right_paren = text[close] == ')';
    bracket.rest = text.substr(close + 1);
    return bracket;
}

}  // namespace

// Multiplies by 31 and adds each character, wrapping at 32 bits: 'ab' gives 97 * 31 + 98 = 3105
// before the remainder is taken. The cast through signed char makes bytes above 127 count the same
// whether or not plain char is signed on the platform.
size_t Database::unithash(std::string_view name) {
    uint32_t h = 0;
    for (char c : name) h = h * 31 + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c)));
    return h % unit_buckets;
}

// Only the first character counts, cut to 0 through 127. That puts every prefix a text could begin
// with in one bucket, which longestprefix and newprefix depend on. Other characters may share the
// bucket (byte 0xC2 falls in with 'B'), so names must still be compared.
size_t Database::namehash(std::string_view name) {
    return name.empty() ? 0 : static_cast<size_t>(static_cast<signed char>(name.front()) & 0x7F);
}

// Definition sites hold this pointer rather than a copy of the name, so an entry must not move or
// go away while definitions refer to it.
const std::string* Database::remember_file(std::string name) {
    return &files_.emplace_back(std::move(name));
}

UnitDef* Database::find_unit(std::string_view name) {
    auto found = unit_index_.find(name);
    return found == unit_index_.end() ? nullptr : found->second;
}

const UnitDef* Database::findunitdef(std::string_view name) const {
    auto found = unit_index_.find(name);
    return found == unit_index_.end() ? nullptr : found->second;
}

// Looks for the longest prefix the text begins with, not for an exact name: with 'd' and 'da'
// defined, 'dam' gives 'da'. Returns null when none fits. Stored prefix names are never empty, so
// empty text matches nothing.
const PrefixDef* Database::longestprefix(std::string_view text) const {
    const PrefixDef* best = nullptr;
    for (const PrefixDef& prefix : prefixes_[namehash(text)]) {
        if (text.starts_with(prefix.name) && (!best || prefix.name.size() > best->name.size())) best = &prefix;
    }
    return best;
}

FunctionDef* Database::find_function(std::string_view name) {
    auto found = function_index_.find(name);
    return found == function_index_.end() ? nullptr : found->second;
}

const FunctionDef* Database::findfunction(std::string_view name) const {
    auto found = function_index_.find(name);
    return found == function_index_.end() ? nullptr : found->second;
}

const UnitListDef* Database::findunitlist(std::string_view name) const {
    for (const UnitListDef& list : unitlists_)
        if (list.name == name) return &list;
    return nullptr;
}

// A base unit is one whose definition contains '!'. A null or unknown name is not one.
bool Database::isbaseunit(const std::string* name) const {
    if (!name) return false;
    const UnitDef* unit = findunitdef(*name);
    return unit && unit->definition.find('!') != std::string::npos;
}

// The whole definition must match here, so every unit that passes is also a base unit by the test
// above, but not the other way round.
bool Database::isdimlessbase(const std::string* name) const {
    if (!name) return false;
    const UnitDef* unit = findunitdef(*name);
    return unit && unit->definition == "!dimensionless";
}

BuildResult Database::newunit(const std::string& name, const std::string& definition, int& count, DefinitionSite site,
                              Diagnostics& d) {
    // Needs a name that is not empty, since its first and last characters are read before
    // name_acceptable runs.
    if (name.front() == '_' || name.back() == '_') {
        fmt::print(d.stream, "{}: unit '{}' on line {} of '{}' ignored.  It starts or ends with '_'\n", d.program, name,
                   site.line, *site.file);
        return BuildResult::error;
    }
    if (ends_badly(name)) {
        fmt::print(d.stream, "{}: unit '{}' on line {} of '{}' ignored.  {}\n", d.program, name, site.line, *site.file,
                   "Unit name ends with nonzero digit without preceding '_'");
        return BuildResult::error;
    }
    if (!name_acceptable(name, name, site, d)) return BuildResult::error;
    UnitDef* unit = find_unit(name);
    if (unit) {
        if (d.check)
            fmt::print(d.stream, "{}: unit '{}' defined on line {} of '{}' is redefined on line {} of '{}'.\n",
                       d.program, name, unit->site.line, *unit->site.file, site.line, *site.file);
    } else {
        // The index keeps a pointer to the record and is given the record's own name, not the
        // argument. The record must therefore stay where it is and keep its name as long as the
        // index refers to it.
        unit = &units_[unithash(name)].emplace_front(UnitDef{.name = name});
        unit_index_.emplace(unit->name, unit);
        // Only new names are counted; a redefinition leaves the count alone.
        ++count;
    }
    // Reached for new and old records alike. The old site is replaced only after the message above
    // has used it.
    unit->definition = definition;
    unit->site = site;
    return BuildResult::ok;
}

BuildResult Database::newprefix(std::string name, const std::string& definition, int& count, DefinitionSite site,
                                Diagnostics& d) {
    // Drops the mark that ends a prefix in the definitions, so 'kilo-' is stored as 'kilo'.
    name.pop_back();
    if (!name_acceptable(name, name, site, d)) return BuildResult::error;
    // If the very name is already there, it is the longest match, as nothing longer can begin the
    // name. Defining 'da' when only 'd' exists finds 'd', which differs, so a new record is made.
    PrefixDef* longest = nullptr;
    for (PrefixDef& prefix : prefixes_[namehash(name)]) {
        if (name.starts_with(prefix.name) && (!longest || prefix.name.size() > longest->name.size())) longest = &prefix;
    }
    PrefixDef* record = longest && longest->name == name ? longest : nullptr;
    if (record) {
        if (d.check)
            fmt::print(d.stream, "{}: prefix '{}-' defined on line {} of '{}' is redefined on line {} of '{}'.\n",
                       d.program, name, record->site.line, *record->site.file, site.line, *site.file);
    } else {
        record = &prefixes_[namehash(name)].emplace_front(PrefixDef{.name = name});
        ++count;
    }
    record->definition = definition;
    record->site = site;
    return BuildResult::ok;
}

// Finds or makes the record that a function or table is written into. An existing record is
// emptied, so callers must have finished their checks before they call this, and must then fill in
// every field they need.
FunctionDef& Database::function_record(const std::string& name, int& count, DefinitionSite site, Diagnostics& d,
                                       std::string_view kind) {
    FunctionDef* record = find_function(name);
    if (record) {
        if (d.check)
            fmt::print(d.stream, "{}: {} '{}' defined on line {} of '{}' is redefined on line {} of '{}'.\n", d.program,
                       kind, name, record->site.line, *record->site.file, site.line, *site.file);
        record->forward = {};
        record->inverse = {};
        // Without this, a table redefined as an ordinary function would keep its points and still
        // be treated as a table, as checkfunction does whenever a table is present.
        record->table.reset();
        record->outputunit.clear();
        record->noerror = false;
    } else {
        record = &functions_[namehash(name)].emplace_front(FunctionDef{.name = name});
        function_index_.emplace(record->name, record);
        ++count;
    }
    record->site = site;
    return *record;
}

BuildResult Database::newtable(const std::string& full_name, const std::string& definition, int& count,
                               DefinitionSite site, Diagnostics& d) {
    // The heading holds the name and the unit of the values: 'gauge[in]' gives the name 'gauge'
    // and the output unit 'in'.
    size_t open = full_name.find('[');
    std::string name = full_name.substr(0, open);
    if (!name_acceptable(name, full_name, site, d)) return BuildResult::error;
    size_t close = full_name.find(']', open);
    if (close == std::string::npos) {
        fmt::print(d.stream, "{}: missing ']' in units file '{}' line {}\n", d.program, *site.file, site.line);
        return BuildResult::error;
    }
    if (close + 1 != full_name.size()) {
        fmt::print(d.stream, "{}: unexpected characters after ']' in units file '{}' line {}\n", d.program, *site.file,
                   site.line);
        return BuildResult::error;
    }
    std::string_view text = definition;
    bool noerror = false;
    if (text.starts_with("noerror ")) {
        noerror = true;
        text.remove_prefix(8);
        text = trimmed(text);
    }
    std::vector<Point> points;
    // strtod needs text that ends in a null character, which a view does not promise. The pointers
    // below run through this copy.
    std::string buffer(text);
    const char* at = buffer.c_str();
    for (;;) {
        char* end = nullptr;
        double x = std::strtod(at, &end);
        // Each x must be followed by a space or the end of the text. When nothing could be read,
        // being at the end means the table is complete, and anything else is an error that shows
        // up to 15 characters from the trouble spot.
        if (end == at || (*end != ' ' && *end != '\0')) {
            if (*at != '\0') {
                fmt::print(d.stream, "{}: cannot parse table definition {} at '{}' on line {} of '{}'\n", d.program,
                           name, std::string_view(at).substr(0, 15), site.line, *site.file);
                return BuildResult::error;
            }
            break;
        }
        // Each x must be greater than the one before; an equal one is refused too.
        if (!points.empty() && x <= points.back().x) {
            fmt::print(d.stream, "{}: points don't increase ({:.8g} to {:.8g}) in units file '{}' line {}\n", d.program,
                       points.back().x, x, *site.file, site.line);
            return BuildResult::error;
        }
        at = end;
        // The text '1 5, 2 9' gives the points (1, 5) and (2, 9). An x with nothing after it, as
        // in '1 5, 2', ends in the error below.
        double y = std::strtod(at, &end);
        if (end == at) {
            fmt::print(d.stream, "{}: missing value after {:.8g} in units file '{}' line {}\n", d.program, x,
                       *site.file, site.line);
            return BuildResult::error;
        }
        points.push_back({x, y});
        at = end;
        while (*at == ' ' || *at == ',') ++at;
    }
    // The points are complete and valid by now, so an older definition is emptied only when there
    // is something to replace it.
    FunctionDef& record = function_record(name, count, site, d, "unit");
    record.outputunit = full_name.substr(open + 1, close - open - 1);
    record.noerror = noerror;
    record.table = std::move(points);
    return BuildResult::ok;
}

// Handles a heading with empty parentheses, which gives an existing function a second name. The
// contents are copied as they stand now, so redefining the source later does not change the copy.
BuildResult Database::copyfunction(const std::string& name, std::string_view source_text, int& count,
                                   DefinitionSite site, Diagnostics& d) {
    std::string source_name(trimmed(source_text));
    // The source may be written 'g' or 'g()'. A bare '()' is left whole, so it fails the lookup
    // and is reported as a bad definition.
    if (source_name.size() > 2 && source_name.ends_with("()")) source_name.resize(source_name.size() - 2);
    const FunctionDef* source = findfunction(source_name);
    if (!source) {
        // Any of these characters shows that the text is no plain function name, so the message
        // blames the definition instead of calling a function undefined.
        if (contains_any(source_name, " ;][()+*/-^"))
            fmt::print(d.stream, "{}: bad function definition of '{}' in '{}' line {}\n", d.program, name, *site.file,
                       site.line);
        else
            fmt::print(d.stream, "{}: bad definition for '{}' in '{}' line {}, function '{}' not defined\n", d.program,
                       name, *site.file, site.line, source_name);
        return BuildResult::error;
    }
    // A function defined as itself stays as it was, rather than be emptied before the copy.
    if (source->name == name) return BuildResult::ok;
    // The names differ here, so emptying this record cannot destroy the source. The new record
    // keeps its own site, not the source's.
    FunctionDef& record = function_record(name, count, site, d, "function");
    record.forward = source->forward;
    record.inverse = source->inverse;
    record.table = source->table;
    record.outputunit = source->outputunit;
    record.noerror = source->noerror;
    return BuildResult::ok;
}

// Builds a function from a heading such as 'f(x)' and a text of optional keywords, a body and
// perhaps an inverse. All of it is gathered in local values and stored at the end, so an error at
// any point changes nothing.
BuildResult Database::newfunction(const std::string& full_name, const std::string& definition, int& count,
                                  DefinitionSite site, Diagnostics& d) {
    if (full_name.front() == '(') {
        fmt::print(d.stream, "{}: unit '{}' on line {} of '{}' ignored.  It starts with a '('\n", d.program, full_name,
                   site.line, *site.file);
        return BuildResult::error;
    }
    size_t open = full_name.find('(');
    std::string name = full_name.substr(0, open);
    if (!name_acceptable(name, full_name, site, d)) return BuildResult::error;
    auto bad_definition = [&] {
        fmt::print(d.stream, "{}: bad function definition of '{}' in '{}' line {}\n", d.program, name, *site.file,
                   site.line);
        return BuildResult::error;
    };
    size_t close = full_name.find(')', open);
    // The first closing parenthesis must also be the last character of the heading.
    if (close == std::string::npos || close + 1 != full_name.size()) return bad_definition();
    std::string parameter = full_name.substr(open + 1, close - open - 1);
    if (parameter.empty()) return copyfunction(name, definition, count, site, d);

    FunctionType forward{.argname = parameter};
    FunctionType inverse;
    bool noerror = false;
    std::string_view text = definition;
    bool seen_units = false, seen_domain = false, seen_range = false;
    auto repeated = [&](std::string_view keyword) {
        fmt::print(d.stream, "{}: keyword '{}' repeated in definition of '{}' on line {} of '{}'.\n", d.program,
                   keyword, name, site.line, *site.file);
        return BuildResult::error;
    };
    // Reads the limits for either direction. The domain belongs to the forward form and the range
    // to the inverse, because the values a function yields are the ones its inverse takes. A round
    // bracket marks the end as open.
    auto interval = [&](std::string_view keyword, FunctionType& part, const Bracket& bracket) {
        IntervalResult result = extract_interval(
            bracket.first, bracket.second ? std::optional<std::string_view>(*bracket.second) : std::nullopt,
            part.lowlimit, part.highlimit);
        if (result == IntervalResult::not_increasing)
            fmt::print(d.stream,
                       "{}: second endpoint for {} must be greater than the first\n       in definition of '{}' "
                       "in '{}' line {}\n",
                       d.program, keyword, name, *site.file, site.line);
        if (result == IntervalResult::malformed)
            fmt::print(d.stream, "{}: malformed {} in definition of '{}' in '{}' line {}\n", d.program, keyword, name,
                       *site.file, site.line);
        part.lowlimitopen = bracket.left_paren;
        part.highlimitopen = bracket.right_paren;
        return result == IntervalResult::ok;
    };
    // Keywords may come in any order, and the loop ends after a pass that finds none. With
    // 'range=' before 'units=', the first pass takes the range and the second the units. Trimming
    // after each one brings the next keyword to the front, where starts_with looks for it.
    for (bool matched = true; matched;) {
        matched = false;
        if (text.starts_with("units=")) {
            if (seen_units) return repeated("units=");
            seen_units = matched = true;
            auto bracket = parsebracket(text.substr(6), ';', false, name, site, d);
            if (!bracket) return BuildResult::error;
            // In 'units=[m;s]', m is the unit of the argument and s that of the result, which is
            // what the inverse takes. Without the ';' the inverse has no units set.
            forward.argunits = bracket->first;
            inverse.argunits = bracket->second;
            text = trimmed(bracket->rest);
        }
        if (text.starts_with("domain=")) {
            if (seen_domain) return repeated("domain=");
            seen_domain = matched = true;
            auto bracket = parsebracket(text.substr(7), ',', true, name, site, d);
            if (!bracket || !interval("domain", forward, *bracket)) return BuildResult::error;
            text = trimmed(bracket->rest);
        }
        if (text.starts_with("range=")) {
            if (seen_range) return repeated("range=");
            seen_range = matched = true;
            auto bracket = parsebracket(text.substr(6), ',', true, name, site, d);
            if (!bracket || !interval("range", inverse, *bracket)) return BuildResult::error;
            text = trimmed(bracket->rest);
        }
        if (text.starts_with("noerror ")) {
            noerror = matched = true;
            text = trimmed(text.substr(8));
        }
    }
    if (text.empty()) {
        fmt::print(d.stream, "{}: function '{}' lacks a definition at line {} of '{}'\n", d.program, name, site.line,
                   *site.file);
        return BuildResult::error;
    }
    // A body that starts with '[' is taken as a group whose keyword was left out.
    if (text.front() == '[') {
        fmt::print(d.stream, "{}: function '{}' missing keyword before '[' on line {} of '{}'\n", d.program, name,
                   site.line, *site.file);
        return BuildResult::error;
    }
    // Zero needs no unit, as it is zero at any scale. So 'domain=[0,)' may stand without 'units=',
    // but 'domain=[1,)' may not.
    auto nonzero = [](const FunctionType& part) {
        return (part.lowlimit && *part.lowlimit != 0) || (part.highlimit && *part.highlimit != 0);
    };
    if (nonzero(forward) && !forward.argunits) {
        fmt::print(d.stream, "{}: function '{}' defined on line {} of '{}' has domain with no units.\n", d.program,
                   name, site.line, *site.file);
        return BuildResult::error;
    }
    if (nonzero(inverse) && !inverse.argunits) {
        fmt::print(d.stream, "{}: function '{}' defined on line {} of '{}' has range with no units.\n", d.program, name,
                   site.line, *site.file);
        return BuildResult::error;
    }
    // A ';' divides the forward body from the inverse. In 'f(x) x+1 ; f-1' the inverse body is
    // 'f-1', and its parameter is the function's own name. With no ';' the inverse body stays
    // unset, which checkfunction reports as a missing inverse.
    size_t semicolon = text.find(';');
    forward.bodytext = std::string(trimmed(text.substr(0, semicolon)));
    if (semicolon != std::string_view::npos) {
        inverse.argname = name;
        inverse.bodytext = std::string(trimmed(text.substr(semicolon + 1)));
    }
    FunctionDef& record = function_record(name, count, site, d, "function");
    record.forward = std::move(forward);
    record.inverse = std::move(inverse);
    record.noerror = noerror;
    return BuildResult::ok;
}

// Stores a unit list, which must contain at least one ';'. A redefined list keeps its place in the
// order, and a new one goes to the end. Unlike the other builders, this one takes no count.
BuildResult Database::newalias(const std::string& name, const std::string& definition, DefinitionSite site,
                               Diagnostics& d) {
    if (definition.find(';') == std::string::npos) {
        fmt::print(d.stream, "{}: unit list missing '{}' on line {} of '{}'\n", d.program, ';', site.line, *site.file);
        return BuildResult::error;
    }
    auto existing =
        std::find_if(unitlists_.begin(), unitlists_.end(), [&](const UnitListDef& list) { return list.name == name; });
    UnitListDef* record = existing != unitlists_.end() ? &*existing : nullptr;
    if (record) {
        if (d.check)
            fmt::print(d.stream, "{}: unit list '{}' defined on line {} of '{}' is redefined on line {} of '{}'.\n",
                       d.program, name, record->site.line, *record->site.file, site.line, *site.file);
    } else {
        record = &unitlists_.emplace_back(UnitListDef{.name = name});
    }
    record->definition = definition;
    record->site = site;
    return BuildResult::ok;
}

// Turns the texts of the two ends into numbers. An empty or absent end leaves its output as it
// was, so callers pass in unset values to mean no limit. '0' and '5' give the limits 0 and 5,
// while '5' and '5' are not_increasing. After an error lower may already be set, so neither limit
// should be used.
IntervalResult extract_interval(std::string_view lower_text, std::optional<std::string_view> upper_text,
                                std::optional<double>& lower, std::optional<double>& upper) {
    auto read = [](std::string_view text) -> std::optional<double> {
        std::string buffer(text);
        char* end = nullptr;
        double value = std::strtod(buffer.c_str(), &end);
        // The whole text must be a number, so '5x' is malformed rather than 5.
        if (*end != '\0') return std::nullopt;
        return value;
    };
    if (!lower_text.empty()) {
        lower = read(lower_text);
        if (!lower) return IntervalResult::malformed;
    }
    if (upper_text && !upper_text->empty()) {
        auto value = read(*upper_text);
        if (!value) return IntervalResult::malformed;
        // The order can be tested only when both ends are given; one end alone is accepted as it
        // is.
        if (lower && *value <= *lower) return IntervalResult::not_increasing;
        upper = value;
    }
    return IntervalResult::ok;
}

}  // namespace units
