// TRACE: the setting, the lines that show clauses, values and command return codes, the traceback
// of an error and the interactive pause.
#include <algorithm>
#include <utility>

#include "rexx/messages/errors.h"
#include "rexx/options/options.h"
#include "rexx/run/interpreter.h"
#include "rexx/trace/clause_text.h"
#include "rexx/values/characters.h"

namespace orvane {

namespace {

constexpr std::string_view trace_letters = "ACEFILNOR";

}  // namespace

void Interpreter::execute_trace(const Clause& clause) {
    if (clause.expression)
        set_trace_setting(evaluate(*clause.expression).view());
    else
        set_trace_setting(clause.name.empty() ? std::string_view("N") : std::string_view(clause.name));
}

void Interpreter::set_trace_letter(char letter) {
    struct Refresh {
        Interpreter& self;
        ~Refresh() { self.refresh_attention(); }
    } refresh{*this};
    letter = to_upper(letter);
    if (letter == '?') {
        LevelSettings& own = own_settings();
        own.interactive = !own.interactive;
        if (settings_.interactive) {
            in_pause_ = false;
            intro_state_ = 1;
        }
        return;
    }
    if (trace_letters.find(letter) == std::string_view::npos) raise_error(24, 1, {trace_letters, letter});
    LevelSettings& own = own_settings();
    own.trace = letter;
    if (letter == 'O') own.interactive = false;
}

void Interpreter::set_trace_setting(std::string_view setting) {
    bool numeric = !setting.empty() && (setting[0] == '-' || setting[0] == '+' || is_digit(setting[0]));
    if (numeric) {
        int64_t n = whole_number(Value(setting), 26, 7);
        if (n == 0) {
            LevelSettings& own = own_settings();
            own.trace = 'O';
            own.interactive = false;
            refresh_attention();
        } else if (n > 0) {
            skip_count_ = n + 1;
            suppressed_ = false;
        } else {
            skip_count_ = 1 - n;
            suppressed_ = true;
        }
        return;
    }
    for (char c : setting) {
        set_trace_letter(c);
        if (c != '?') break;
    }
}

void Interpreter::trace_clause(const Clause& clause) {
    char t = settings_.trace;
    bool show =
        t == 'A' || t == 'R' || t == 'I' || (t == 'L' && clause.kind == ClauseKind::label) ||
        (t == 'C' && (clause.kind == ClauseKind::command || (clause.kind == ClauseKind::address && clause.expression)));
    clause_traced_ = show;
    if (show) write_clause_trace(clause);
}

void Interpreter::write_clause_trace(const Clause& clause, int indent) {
    write_place_trace({.line = clause.line, .start = clause.source_start}, indent);
}

// The clauses that have no record of their own (WHEN, OTHERWISE, END) show under the settings
// that show every clause.
void Interpreter::trace_place(SourcePlace where, int indent) {
    char t = settings_.trace;
    if (t != 'A' && t != 'R' && t != 'I') return;
    clause_traced_ = true;
    write_place_trace(where, indent);
}

void Interpreter::write_place_trace(SourcePlace where, int indent) {
    if (in_pause_ || suppressed_ || !current_source_) return;
    int line = interpreting_ ? current_line_ : where.line;
    std::string text = clause_source_text(*current_source_, where.start);
    write_trace_line(clause_trace_line(line, line == last_traced_line_, std::max(trace_depth() + indent, 0), text));
    last_traced_line_ = line;
}

void Interpreter::trace_value(char tag, std::string_view value) {
    if (in_pause_ || suppressed_) return;
    write_trace_line(value_trace_line(tag, trace_depth(), value));
}

// Commands that fail show themselves and their code even under the normal setting.
void Interpreter::trace_command_rc(const Clause& clause, int rc) {
    char t = settings_.trace;
    if (t == 'O' || rc == 0 || in_pause_ || suppressed_) return;
    if (t == 'N' || t == 'F' || t == 'E') {
        clause_traced_ = true;
        write_clause_trace(clause);
    }
    write_trace_line("       +++ RC=" + std::to_string(rc) + " +++");
}

// The current clause, then the clause of every active call, innermost first: of this run, then
// of each run it is nested in.
// A runaway recursion fails tens of thousands of calls deep. Its traceback keeps the calls
// nearest the error and those that started it, and says how many it leaves out between them, so
// that the error lines that follow are not lost behind an application's limit on output lines.
constexpr size_t traceback_kept_at_each_end = 50;

void Interpreter::print_traceback() {
    if (!current_clause_ || !current_source_) return;
    int depth = 0;
    for (const Interpreter* run = this; run; run = run->caller()) depth += static_cast<int>(run->call_stack_.size());
    bool prune = option(prune_trace);
    auto write = [&](const Clause* clause, const std::string* source, int line, int d) {
        if (!clause || !source) return;
        size_t start = clause == testing_when_of_ ? testing_when_start_ : clause->source_start;
        std::string text = clause_source_text(*source, start);
        write_trace_line(traceback_line(line, 3 * d, text, prune && d > 12));
    };
    write(current_clause_, current_source_, current_line_, depth);
    auto calls = static_cast<size_t>(depth);
    bool shortened = calls > 2 * traceback_kept_at_each_end + 1;
    size_t written = 0;
    for (const Interpreter* run = this; run; run = run->caller())
        run->call_stack_.for_each([&](const CallSite& site) {
            --depth;
            size_t index = written++;
            if (shortened && index >= traceback_kept_at_each_end && index < calls - traceback_kept_at_each_end) {
                if (index == traceback_kept_at_each_end)
                    write_trace_line("       +++ [... " + std::to_string(calls - 2 * traceback_kept_at_each_end) +
                                     " calls more ...]");
                return;
            }
            write(site.clause, site.source, site.line, depth);
        });
}

bool Interpreter::pause_interactive() {
    // The clauses typed at a pause neither pause nor count against a skip count they set.
    if (in_pause_) return false;
    // Only a clause that showed its line is paused after, or counted by a skip count: the user
    // steps through what the setting shows. The clause that switched the pausing on is passed
    // by either way.
    bool traced = std::exchange(clause_traced_, false);
    if (!traced && intro_state_ != 1) return false;
    if (skip_count_ != 0) {
        bool last = skip_count_ == 1;
        --skip_count_;
        if (!last) return false;
        suppressed_ = false;
    }
    if (intro_state_ == 1) {
        intro_state_ = 2;
        return false;
    }
    if (intro_state_ == 2) {
        intro_state_ = 0;
        write_trace_line("       +++ " + message_text(0, 3));
    }
    in_pause_ = true;
    // What the typed lines traced is theirs: the next clause of the program decides its own pause.
    struct EndPause {
        bool& flag;
        bool& traced;
        ~EndPause() { flag = traced = false; }
    } end{in_pause_, clause_traced_};
    while (true) {
        auto line = services_.read_trace_input();
        if (!line || line->empty()) return false;
        if (*line == "=") return true;
        try {
            interpret_text(*line);
        } catch (RexxError& error) {
            write_trace_line(message_with_inserts(0, 2, {std::to_string(error.number)}));
            write_trace_line(message_text(error.number, 0));
        }
        if (!settings_.interactive) {
            suppressed_ = false;
            skip_count_ = 0;
            return false;
        }
        if (skip_count_ != 0) return false;
    }
}

}  // namespace orvane
