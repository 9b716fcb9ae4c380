/*
 * Answers what a user types at a prompt besides units to convert: help, search and the list of
 * conformable units, and proposes completions for a partly typed name. specialrequest recognises
 * the words and hands them to show_help or tryallunits, which look through the database and show
 * the result on the screen or through the pager. Completion stands apart: restart stores the typed
 * text, and repeated calls of next walk through the kinds of names, holding their place between
 * calls.
 */
#include "units/requests.h"

#include <algorithm>
#include <csignal>
#include <cstdio>

#include "platform/process.h"
#include "units/parser.h"
#include "units/reduce.h"
#include "units/text.h"

namespace units {

namespace {

// The placeholders are filled by position in specialrequest, so adding or moving one means
// changing the argument list there. The text is formatted at run time, so the compiler does not
// notice a mismatch, and a literal brace would have to be doubled.
constexpr const char* help_text =
    "\n"
    "Units converts between different measuring systems and    {}6 inches\n"
    "acts as a units-aware calculator.  At the '{}'    {}cm\n"
    "prompt, type in the units you want to convert from or             * 15.24\n"
    "an expression to evaluate.  At the '{}' prompt,           / 0.065\n"
    "enter the units to convert to or press return to see\n"
    "the reduced form or definition.                           {}tempF(75)\n"
    "                                                          {}tempC\n"
    "The first example shows that 6 inches is about 15 cm              23.889\n"
    "or (1/0.065) cm.  The second example shows how to\n"
    "convert 75 degrees Fahrenheit to Celsius.  The third      {}bu^(1/3)\n"
    "example converts the cube root of a bushel to a list      {}ft;in\n"
    "of semicolon-separated units.                                     1 ft + 0.9 in\n"
    "\n"
    "To quit from units type Ctrl-{} or Ctrl-C.       {}2 btu + 450 ft lbf\n"
    "                                                {}(kg^2/s)/(day lb/m^2)\n"
    "At the '{}' prompt type '{}' to get a            * 1.0660684e+08\n"
    "list of conformable units.  At either prompt you        / 9.3802611e-09\n"
    "type 'help myunit' to browse the units database\n"
    "and read the comments relating to myunit or see         {}6 tbsp sugar\n"
    "other units related to myunit.  Typing 'search          {}g\n"
    "text' will show units whose names contain 'text'.               * 75\n"
    "                                                                / 0.013333333\n"
    "\n";

// Both pointers are borrowed, from the database or from the static Shown texts, so the records
// must stay in place until the listing is built.
struct SearchMatch {
    const std::string* name;
    const std::string* shown;
};

// Candidates' texts that do not live in the database.
struct Shown {
    std::string primitive = "<primitive unit>";
    std::string piecewise = "<piecewise linear>";
    std::string nonlinear = "<nonlinear>";
};

// The word must end the text or be followed by a blank: 'search ft' is a request, 'searching' is
// not. The size test comes first and keeps the index inside the text.
bool is_request_word(std::string_view text, std::string_view word) {
    return text.starts_with(word) && (text.size() == word.size() || text[word.size()] == ' ');
}

void show_help(Calculator& calc, std::string_view name, const std::string& pager) {
    const DefinitionSite* site = nullptr;
    const Database& db = calc.database;
    // The first kind that knows the name wins, so a function hides a unit of the same name. Units
    // are looked up as written here, without trying plurals.
    if (const FunctionDef* function = db.findfunction(name)) {
        site = &function->site;
    } else if (const UnitDef* unit = db.findunitdef(name)) {
        // longestprefix also answers for a name that merely begins with a prefix, so the lengths
        // must agree: 'kilo' shows the prefix, 'kilometer' does not.
        site = &unit->site;
    } else if (const PrefixDef* prefix = db.longestprefix(name); prefix && prefix->name.size() == name.size()) {
        site = &prefix->site;
    } else if (const UnitListDef* list = db.findunitlist(name)) {
        site = &list->site;
    }
    if (!site) {
        calc.echo.screen(fmt::format("Unknown unit '{}'\n", name));
        return;
    }
    // The pager is the user's own shell text; the file name is quoted so that it stays one word.
    std::string command = fmt::format("{} +{} {}", pager, site->line, platform::shell_quote(*site->file));
    // Pending output is flushed so that it appears before the pager takes over the terminal.
    calc.echo.out().flush();
    auto status = platform::run_shell(command);
    if (!status || *status != 0)
        fmt::print(stderr, "{}: cannot invoke pager '{}' to display help\n", calc.program, pager);
}

}  // namespace

void tryallunits(Calculator& calc, const UnitProduct* have, const std::string& text, const std::string& pager) {
    static const Shown shown_texts;
    std::vector<SearchMatch> matches;
    size_t longest = 0;
    std::vector<std::string> first_entries;  // kept alive for the unit-list candidates
    first_entries.reserve(calc.database.unitlists().size());
    // Adds one candidate when it fits. With have, its unit text must parse, reduce and have the
    // same names as have, which must already be reduced; a candidate that fails on the way is left
    // out without a message. Without have, the name must contain text, with case respected. A null
    // unit_text rules a candidate out in both modes.
    auto offer = [&](const std::string& name, const std::string* unit_text, const std::string& shown) {
        if (!unit_text) return;
        if (have) {
            UnitProduct work;
            if (parseexpression(calc, work, *unit_text) != ResultCode::success ||
                reducefully(calc, work) != ResultCode::success || productsdiffer(work, *have, calc.dimless_test()))
                return;
        } else if (name.find(text) == std::string::npos) {
            return;
        }
        // A '!' in the definition marks a primitive unit, which is listed with a fixed text
        // instead.
        const std::string* listed = shown.find('!') != std::string::npos ? &shown_texts.primitive : &shown;
        matches.push_back({&name, listed});
        longest = std::max(longest, name.size());
    };
    calc.database.each_unit([&](const UnitDef& unit) { offer(unit.name, &unit.name, unit.definition); });
    calc.database.each_function([&](const FunctionDef& function) {
        // A function is judged by the units of its result: a table's outputunit, or else the
        // argument units of the inverse. A function whose inverse states none is not offered, even
        // to a search by name.
        if (function.table)
            offer(function.name, &function.outputunit, shown_texts.piecewise);
        else
            offer(function.name, function.inverse.argunits ? &*function.inverse.argunits : nullptr,
                  shown_texts.nonlinear);
    });
    for (const UnitListDef& list : calc.database.unitlists()) {
        // The first entry stands for the whole list, so 'ft;in' is tested as 'ft'; without a
        // semicolon the whole definition is taken.
        first_entries.push_back(list.definition.substr(0, list.definition.find(';')));
        offer(list.name, &first_entries.back(), list.definition);
    }
    // The stable sort keeps equal names in the order offered: units, functions, unit lists.
    std::stable_sort(matches.begin(), matches.end(),
                     [](const SearchMatch& a, const SearchMatch& b) { return *a.name < *b.name; });
    if (matches.empty()) {
        calc.echo.screen("No matching units found.\n");
        return;
    }
    std::string listing;
    for (const SearchMatch& match : matches) {
        listing += *match.name;
        // Pads to one blank past the longest name: with a longest of 6, a name of 4 gets 3 blanks,
        // and the second column starts at 7.
        listing.append(longest + 1 - match.name->size(), ' ');
        listing += squeezed(*match.shown);
        listing += '\n';
    }
    // Earlier output must come out before the pager's. SIGPIPE is then ignored, because a pager
    // left early closes the pipe, and writing to it would otherwise end the program.
    calc.echo.out().flush();
    (void)std::signal(SIGPIPE, SIG_IGN);
    // Up to 20 matches go straight to the screen, as does a longer listing when popen fails.
    std::FILE* pipe = matches.size() > 20 ? ::popen(pager.c_str(), "w") : nullptr;
    if (pipe) {
        (void)std::fwrite(listing.data(), 1, listing.size(), pipe);
        ::pclose(pipe);
    } else {
        calc.echo.screen(listing);
        calc.echo.out().flush();
    }
    (void)std::signal(SIGPIPE, SIG_DFL);
}

// Returns true when the text was a request and has been dealt with, even if nothing was found;
// false leaves it to the caller. '?' counts as a request only when have is given, since it needs
// units to compare with.
bool specialrequest(Calculator& calc, std::string& text, const UnitProduct* have, const std::string& pager) {
    if (have && text == "?") {
        tryallunits(calc, have, {}, pager);
        return true;
    }
    if (is_request_word(text, "search")) {
        std::string rest(trimmed(std::string_view(text).substr(6)));
        if (rest.empty())
            calc.echo.screen(
                "\nType 'search text' to see a list of all unit names \ncontaining 'text' as a substring\n");
        else
            tryallunits(calc, nullptr, rest, pager);
        return true;
    }
    if (is_request_word(text, "help")) {
        std::string rest(trimmed(std::string_view(text).substr(4)));
        if (rest.empty()) {
            constexpr std::string_view have_prompt = "You have: ";
            constexpr std::string_view want_prompt = "You want: ";
            calc.echo.screen(fmt::format(fmt::runtime(help_text), have_prompt, have_prompt, want_prompt, want_prompt,
                                         have_prompt, want_prompt, have_prompt, want_prompt, "D", have_prompt,
                                         want_prompt, want_prompt, "?", have_prompt, want_prompt));
        } else {
            show_help(calc, rest, pager);
        }
        return true;
    }
    return false;
}

// Must be called for each new word. Clearing loaded_ makes next fill the candidates again instead
// of going on with the old ones.
void Completion::restart(std::string typed) {
    typed_ = std::move(typed);
    phase_ = 0;
    index_ = 0;
    loaded_ = false;
}

std::optional<std::string> Completion::next(const Database& database) {
    // The phase, the index and the loaded flag survive a return, so the next call resumes behind
    // the last match. Once the phases are used up the answer stays empty until restart.
    while (phase_ <= 5) {
        if (!loaded_) {
            candidates_.clear();
            switch (phase_) {
            case 0:
                for (const UnitListDef& list : database.unitlists()) candidates_.push_back(list.name);
                break;
            case 1: candidates_.assign(builtin_names.begin(), builtin_names.end()); break;
            case 2: database.each_function([&](const FunctionDef& f) { candidates_.push_back(f.name); }); break;
            case 3: database.each_prefix([&](const PrefixDef& p) { candidates_.push_back(p.name); }); break;
            case 4: database.each_unit([&](const UnitDef& u) { candidates_.push_back(u.name); }); break;
            case 5:
                // The last phase joins a prefix to unit names: for 'kilome' with the prefix 'kilo'
                // the rest is 'me', which can give 'kilometer'. Prefixes of one character are left
                // out.
                if (const PrefixDef* prefix = database.longestprefix(typed_); prefix && prefix->name.size() > 1) {
                    std::string_view rest = std::string_view(typed_).substr(prefix->name.size());
                    database.each_unit([&](const UnitDef& u) {
                        if (u.name.starts_with(rest)) candidates_.push_back(prefix->name + u.name);
                    });
                }
                break;
            }
            loaded_ = true;
            index_ = 0;
        }
        while (index_ < candidates_.size()) {
            const std::string& candidate = candidates_[index_++];
            // The filter applies to every phase, so the earlier ones may load their names
            // unfiltered.
            if (candidate.starts_with(typed_)) return candidate;
        }
        ++phase_;
        loaded_ = false;
    }
    return std::nullopt;
}

}  // namespace units
