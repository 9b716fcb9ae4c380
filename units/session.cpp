/*
 * Runs the calculator from start-up to exit status. Start-up reads options, then history, signal
 * and log set-up, then the number format and the definitions; after that either one conversion is
 * made from the operands or the prompts loop. Errors that end the run, and the end of input,
 * travel as ExitRequest exceptions to one place, which saves the history, closes the log and
 * finishes the output. Signals are only noted when they arrive and acted on at the next waiting
 * point. The line editor's callbacks carry no context, so they reach the running session through a
 * global pointer.
 */
#include "units/session.h"

#include <poll.h>
#include <readline/history.h>
#include <readline/readline.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>

#include "units/answer.h"
#include "units/check.h"
#include "units/display.h"
#include "units/exit_request.h"
#include "units/functions.h"
#include "units/options.h"
#include "units/reader.h"
#include "units/requests.h"
#include "units/text.h"
#include "units/unit_lists.h"

namespace units {

namespace {

constexpr int history_lines_kept = 5000;

// Zero means no signal is waiting. A second signal that arrives before the first is handled
// replaces it.
volatile std::sig_atomic_t pending_signal = 0;

// Only stores the number: flushing, writing history and closing files are not allowed inside a
// signal handler, so handle_pending_signal does them later.
extern "C" void sighandler(int signal) {
    pending_signal = signal;
}

// The last path component without an .exe ending in any letter case: "/usr/bin/units.EXE" gives
// "units". The length test keeps a name that is nothing but ".exe" from becoming empty.
std::string program_name(std::string_view path) {
    std::string name(path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1));
    if (name.size() > 4 && strncasecmp(name.c_str() + name.size() - 4, ".exe", 4) == 0) name.resize(name.size() - 4);
    return name;
}

std::string locale_name() {
    // Passing "" also puts the environment's character type into force for the whole process. It
    // returns null when that locale is not available, and the variables are then read directly.
    // "en_US.UTF-8" is cut to "en_US".
    std::string name;
    if (const char* set = std::setlocale(LC_CTYPE, ""))
        name = set;
    else if (const char* ctype = std::getenv("LC_CTYPE"))
        name = ctype;
    else if (const char* lang = std::getenv("LANG"))
        name = lang;
    else
        name = "en_US";
    return name.substr(0, name.find('.'));
}

// A line as typed, cleaned: dashes made '-', the comment split off, blanks trimmed.
struct InputLine {
    std::string text;
    // Set whenever the line held a '#', even with nothing after it; the '#' itself is left out.
    std::optional<std::string> comment;
};

// "3 ft # note" gives the text "3 ft" and the comment " note". Trimming comes after the split, so
// the blank before the '#' goes too.
InputLine clean(std::string line) {
    InputLine result;
    replace_dashes(line);
    if (size_t hash = line.find('#'); hash != std::string::npos) {
        result.comment = line.substr(hash + 1);
        line.erase(hash);
    }
    trim_blanks(line);
    result.text = std::move(line);
    return result;
}

class Session;
// Set while a Session exists; read_key and complete dereference it unchecked, so they must not run
// outside that time.
Session* active_session = nullptr;

// A program may be started with no arguments at all, not even its name.
std::string_view started_as(char** argv) {
    return argv && argv[0] ? argv[0] : "units";
}

class Session {
public:
    Session(int argc, char** argv)
        : out_(program_name(started_as(argv))), calc_(program_name(started_as(argv)), out_), argc_(argc), argv_(argv) {
        calc_.program_path = std::string(started_as(argv));
        active_session = this;
    }
    // The bad_alloc path in run returns without closing the log, so it is closed here; after a
    // normal run this second call finds log_ null and does nothing.
    ~Session() {
        closelogfile();
        active_session = nullptr;
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    int run() {
        int status = 0;
        try {
            start();
            // The interactive loop ends only by an exception; the comma just supplies an int for
            // the conditional, since interactive() returns void.
            status = operands_.interactive ? (interactive(), 0) : one_shot();
        } catch (const ExitRequest& request) {
            status = request.status;
        } catch (const std::bad_alloc&) {
            out_.flush();
            fmt::print(stderr, "{}: memory allocation error {}\n", calc_.program, "(units)");
            return 1;
        }
        savehistory();
        closelogfile();
        // The output is finished even when the run failed, but its result becomes the exit status
        // only if nothing failed earlier.
        int written = out_.finish();
        return status != 0 ? status : written;
    }

    // Called from the line editor while it waits, and between lines: the signal's work is done
    // here, outside the handler, and then the signal ends the process as it would have.
    void handle_pending_signal(bool in_line_editor) {
        int signal = pending_signal;
        if (signal == 0) return;
        // The line editor has changed the terminal modes; they must be put back before the process
        // dies, or the shell would inherit them.
        if (in_line_editor) rl_cleanup_after_signal();
        out_.flush();
        savehistory();
        closelogfile();
        (void)std::signal(signal, SIG_DFL);
        (void)std::raise(signal);
    }

    // Lives in the session because the line editor asks for one candidate per call, and the
    // position must last between calls.
    Completion completion;
    Calculator& calculator() { return calc_; }

private:
    void start() {
        calc_.settings.locale = locale_name();
        rl_completion_entry_function = complete;
        // Completion works on the piece after the last of these characters, so Tab after "3 ft+in"
        // looks up "in".
        rl_basic_word_break_characters = const_cast<char*>(" \t+-*/()|^;");
        line_editing_ = ::isatty(0) == 1;
        // Filled in before the options are read, so that a history file set there is not
        // overwritten by this default.
        if (line_editing_) calc_.settings.history_file = personalfile(calc_, nullptr, ".units_history", true).name;
        if (argc_ > 0) operands_ = readoptions(calc_, argc_, argv_);
        Settings& settings = calc_.settings;
        if (operands_.interactive && line_editing_ && settings.history_file) {
            using_history();
            read_history(settings.history_file->c_str());
            // The starting point from which savehistory works out how many entries this run has
            // added.
            history_start_length_ = history_length;
            history_start_base_ = history_base;
            history_loaded_ = true;
        }
        // The flags stay zero, so SA_RESTART is off and a blocked read gives up when a signal
        // arrives. Without that, getuserinput would not get control back to act on the signal
        // until a line was entered.
        struct sigaction action {};
        action.sa_handler = sighandler;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGINT, &action, nullptr);
        ::sigaction(SIGTERM, &action, nullptr);
        // Keeps the line editor from installing handlers of its own in place of sighandler.
        rl_catch_signals = 0;
        rl_getc_function = read_key;
        if (settings.log_file) {
            if (operands_.interactive)
                openlogfile();
            else
                fmt::print(stderr, "Log file '{}' ignored in non-interactive mode.\n", *settings.log_file);
        }
        // An explicit output format wins over digits and type, which are used only without one.
        if (settings.output_format) {
            if (!parsenumformat(calc_.program, *settings.output_format, calc_.format)) throw ExitRequest{1};
        } else {
            calc_.format = setnumformat(settings.digits, settings.type);
        }
        if (settings.verbose == 0) calc_.definition_prefix.clear();
        // Set ahead of read_definitions so that it is already in force while the files are read.
        calc_.diagnostics.check = settings.check != 0;
        read_definitions();
        if (!settings.quiet) {
            out_.print("{} units, {} prefixes, {} nonlinear units\n\n", counts_.units, counts_.prefixes,
                       counts_.functions);
            have_prompt_ = "You have: ";
            want_prompt_ = "You want: ";
            // The length of either prompt, ten characters, passed along with typed text when it is
            // evaluated; change it with the prompts. In quiet mode the prompts stay empty and this
            // stays 0.
            prompt_width_ = 10;
        }
        if (settings.check) {
            checkunits(calc_, settings.check == 2 || settings.verbose == 2);
            throw ExitRequest{0};
        }
    }

    void read_definitions() {
        // Files named in the settings replace both defaults. Otherwise the main file is required
        // and the personal file, when there is one, is read after it.
        std::vector<std::string> files = calc_.settings.files;
        if (files.empty()) {
            auto main_file = locateunitsfile(calc_, false);
            if (!main_file) throw ExitRequest{1};
            files.push_back(*main_file);
            PersonalFile personal = personalfile(calc_, "MYUNITSFILE", ".units", false);
            if (personal.name) files.push_back(*personal.name);
        }
        for (const std::string& file : files) {
            ReadResult result = readunits(calc_, file, counts_);
            if (result == ReadResult::memory) throw ExitRequest{1};
            if (result == ReadResult::cannot_open) {
                // Saved first, because flushing the output may change errno.
                int error = errno;
                out_.flush();
                fmt::print(stderr, "{}: cannot open units file '{}'.  {}\n", calc_.program, file, std::strerror(error));
                throw ExitRequest{1};
            }
        }
    }

    void openlogfile() {
        const std::string& name = *calc_.settings.log_file;
        log_ = std::fopen(name.c_str(), "a");
        if (!log_) {
            fmt::print(stderr, "{}: cannot write to log file '{}'.  {}\n", calc_.program, name, std::strerror(errno));
            throw ExitRequest{1};
        }
        std::time_t now = std::time(nullptr);
        // ctime ends its text with a newline, so the heading is followed by a line holding a
        // single blank.
        fmt::print(log_, "### Log started {} \n", std::ctime(&now));
        calc_.echo.set_log(log_);
    }

    void closelogfile() {
        if (!log_) return;
        (void)std::fputs("\n", log_);
        (void)std::fclose(log_);
        log_ = nullptr;
        // Detaches the echo as well, so that nothing is written through the closed stream.
        calc_.echo.set_log(nullptr);
    }

    void savehistory() {
        if (!history_loaded_) return;
        // Cleared before any writing, so a later call cannot append the same entries twice.
        history_loaded_ = false;
        const char* file = calc_.settings.history_file->c_str();
        int n = history_length - history_start_length_;
        // With a limit on the list, old entries drop off and history_base rises while the length
        // stands still. Starting at length 100 and base 1 with a limit of 100, three new lines
        // leave length 100 and base 4: 0 - 1 + 4 = 3 entries to append.
        if (history_max_entries > 0) n = std::min(n - history_start_base_ + history_base, history_max_entries);
        int error = append_history(n, file);
        // append_history does not create a missing file, so the first save writes the whole list
        // instead.
        if (error == ENOENT) error = write_history(file);
        if (error == 0)
            history_truncate_file(file, history_lines_kept);
        else
            out_.print("Unable to write history to '{}': {}\n", file, std::strerror(error));
    }

    // The line editor's key reader. The signals are held back except while it waits, so that one
    // which comes just before the wait still ends that wait instead of going unseen until a key.
    static int read_key(FILE* stream) {
        sigset_t held, previous;
        sigemptyset(&held);
        sigaddset(&held, SIGINT);
        sigaddset(&held, SIGTERM);
        ::sigprocmask(SIG_BLOCK, &held, &previous);
        int key = EOF;
        while (true) {
            // Tested with both signals blocked, so none can slip in between this test and the
            // wait; ppoll restores the old mask and waits in one step. The mask is also restored
            // before handling, since a raised signal that is blocked would not be delivered.
            if (pending_signal != 0) {
                ::sigprocmask(SIG_SETMASK, &previous, nullptr);
                active_session->handle_pending_signal(true);
            }
            pollfd input{.fd = ::fileno(stream), .events = POLLIN, .revents = 0};
            int ready = ::ppoll(&input, 1, nullptr, &previous);
            // Back to the top, where a noted signal is acted on; after any other signal the wait
            // simply starts again.
            if (ready < 0 && errno == EINTR) continue;
            if (ready < 0) break;
            // Unsigned, so that byte 255 is not mistaken for EOF. At the end of input or on a read
            // error, key keeps the value EOF.
            unsigned char byte = 0;
            ssize_t got = ::read(input.fd, &byte, 1);
            if (got < 0 && errno == EINTR) continue;
            if (got == 1) key = byte;
            break;
        }
        ::sigprocmask(SIG_SETMASK, &previous, nullptr);
        return key;
    }

    static char* complete(const char* text, int state) {
        // Stops a blank from being added after a single match. The line editor resets this before
        // each completion, so it is set on every call.
        rl_completion_append_character = '\0';
        Session& session = *active_session;
        // State 0 marks the first call for a text; further calls go on until null is returned. The
        // line editor frees each string, hence the strdup copy.
        if (state == 0) session.completion.restart(text);
        auto next = session.completion.next(session.calc_.database);
        return next ? ::strdup(next->c_str()) : nullptr;
    }

    // Reads one line at the prompt; the end of input ends the program.
    std::string getuserinput(const std::string& prompt) {
        // Catches a signal that came while the last answer was being worked out.
        handle_pending_signal(false);
        out_.flush();
        std::optional<std::string> line;
        if (line_editing_) {
            char* read = ::readline(prompt.c_str());
            if (read) {
                line = read;
                // Empty lines are not kept in the history.
                if (*read) add_history(read);
                std::free(read);
            }
        } else {
            out_.write(prompt);
            out_.flush();
            int ignored = 0;
            line = read_full_line(stdin, ignored, false);
        }
        // Must come before the test for a missing line: a read cut short by a signal looks like
        // the end of input and would end the program with status 0.
        handle_pending_signal(false);
        if (!line) {
            if (!calc_.settings.quiet) out_.write("\n");
            throw ExitRequest{0};
        }
        return std::move(*line);
    }

    void log_line(std::string_view lead, std::string_view text, const std::optional<std::string>& comment) {
        if (!log_) return;
        if (comment)
            fmt::print(log_, "{}{}\t#{}\n", lead, text, *comment);
        else
            fmt::print(log_, "{}{}\n", lead, text);
    }

    void interactive() {
        calc_.echo.out().flush();
        const char* pager = std::getenv("PAGER");
        pager_ = pager ? pager : "more";
        // Left only by an exception, normally the ExitRequest that getuserinput throws at the end
        // of input.
        for (;;) have_step();
    }

    void have_step() {
        InputLine have = clean(getuserinput(have_prompt_));
        if (have.comment && log_ && have.text.empty()) fmt::print(log_, "#{}\n", *have.comment);
        if (have.text.empty()) return;
        if (specialrequest(calc_, have.text, nullptr, pager_)) return;
        // Names are looked up before anything is evaluated: function, then inverse, then unit
        // list. Only text that is none of these goes to evaluateinput, and a failure there returns
        // to the have prompt with nothing logged as "From: ".
        const FunctionDef* function = calc_.database.findfunction(have.text);
        const FunctionDef* inverse = function ? nullptr : findinverse(calc_, have.text);
        const UnitListDef* list = function || inverse ? nullptr : calc_.database.findunitlist(have.text);
        UnitProduct have_product;
        if (!function && !inverse && !list && evaluateinput(calc_, have_product, have.text, prompt_width_) != 0) return;
        log_line("From: ", have.text, have.comment);
        if (list) {
            printunitlistdef(calc_, *list);
            return;
        }
        if (function || inverse) {
            printfunctiondef(calc_, function ? *function : *inverse,
                             function ? Direction::forward : Direction::inverse);
            return;
        }
        while (!want_step(have.text, have_product)) {
        }
        // Reached only after a want line was accepted, so showing a function or a unit list leaves
        // the earlier result in place.
        calc_.previous_result = std::move(have_product);
    }

    // False when the want line must be asked for again.
    bool want_step(const std::string& have_text, UnitProduct& have) {
        InputLine want = clean(getuserinput(want_prompt_));
        bool comment_only = false;
        if (want.comment && log_ && want.text.empty()) {
            fmt::print(log_, "#{}\n", *want.comment);
            comment_only = true;
        }
        if (specialrequest(calc_, want.text, &have, pager_)) {
            // The answer may have filled the screen, so the have line is shown again before the
            // want prompt returns.
            out_.print("{}{}\n", have_prompt_, have_text);
            return false;
        }
        // Empty text would print the definition below; a comment that was just logged asks again
        // instead.
        if (comment_only) return false;
        // Comes before the lookups and the ';' test, so they see the text as this call leaves it.
        if (expandlistalias(calc_, want.text) != 0) return false;
        const FunctionDef* function = calc_.database.findfunction(want.text);
        bool is_list = calc_.settings.unit_lists && want.text.find(';') != std::string::npos;
        UnitProduct want_product;
        if (!function) {
            int failed = is_list ? validatelist(calc_, want.text, prompt_width_)
                                 : evaluateinput(calc_, want_product, want.text, prompt_width_);
            if (failed) return false;
        }
        // Padded to the width of "From: " so the logged texts line up.
        log_line("To:   ", squeezed(want.text), want.comment);
        if (want.text.empty())
            printdefinition(calc_, have_text, have);
        else if (want.text.find(';') != std::string::npos)
            printlistconversion(calc_, have_text, have, want.text);
        else if (function)
            printinverseresult(calc_, have_text, have, *function);
        else
            printconversion(calc_, have_text, have, want.text, want_product);
        return true;
    }

    // The same order of lookups as have_step, but without requests, comments or a second try: a
    // failure gives status 1. operands_.have must hold a value here.
    int one_shot() {
        std::string have_text = *operands_.have;
        // Done before trimming, which removes only ' ': a tab at the end first becomes a blank and
        // then goes.
        blank_controls(have_text);
        replace_dashes(have_text);
        trim_blanks(have_text);
        std::optional<std::string> want_text = operands_.want;
        if (want_text) {
            blank_controls(*want_text);
            replace_dashes(*want_text);
            trim_blanks(*want_text);
        }
        if (const FunctionDef* function = calc_.database.findfunction(have_text)) {
            printfunctiondef(calc_, *function, Direction::forward);
            return 0;
        }
        if (const FunctionDef* inverse = findinverse(calc_, have_text)) {
            printfunctiondef(calc_, *inverse, Direction::inverse);
            return 0;
        }
        if (const UnitListDef* list = calc_.database.findunitlist(have_text)) {
            printunitlistdef(calc_, *list);
            return 0;
        }
        UnitProduct have;
        if (evaluateinput(calc_, have, have_text, no_carets) != 0) return 1;
        if (!want_text) {
            printdefinition(calc_, have_text, have);
            return 0;
        }
        if (expandlistalias(calc_, *want_text) != 0) return 1;
        if (const FunctionDef* function = calc_.database.findfunction(*want_text))
            return printinverseresult(calc_, have_text, have, *function) == 0 ? 0 : 1;
        bool is_list = want_text->find(';') != std::string::npos;
        UnitProduct want;
        int failed = calc_.settings.unit_lists && is_list ? validatelist(calc_, *want_text, no_carets)
                                                          : evaluateinput(calc_, want, *want_text, no_carets);
        if (failed) return 1;
        if (is_list) return printlistconversion(calc_, have_text, have, *want_text) == 0 ? 0 : 1;
        return printconversion(calc_, have_text, have, *want_text, want) == 0 ? 0 : 1;
    }

    // Must stay declared before calc_, which is constructed with it; members are built in
    // declaration order.
    platform::StandardOutput out_;
    Calculator calc_;
    int argc_;
    char** argv_;
    Operands operands_;
    Counts counts_;
    bool line_editing_ = false;
    bool history_loaded_ = false;
    int history_start_length_ = 0;
    int history_start_base_ = 0;
    std::FILE* log_ = nullptr;
    std::string have_prompt_;
    std::string want_prompt_;
    int prompt_width_ = 0;
    std::string pager_;
};

}  // namespace

int run_units(int argc, char** argv) {
    Session session(argc, argv);
    return session.run();
}

}  // namespace units
