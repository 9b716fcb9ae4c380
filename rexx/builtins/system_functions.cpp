// Handlers of the functions that reach the operating system and the application's registrations.
#include <crypt.h>
#include <locale.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <new>

#include "rexx/builtins/arguments.h"
#include "rexx/builtins/families.h"
#include "rexx/builtins/library.h"
#include "rexx/builtins/strings.h"
#include "rexx/host/host_commands.h"
#include "rexx/messages/errors.h"

namespace orvane::builtins {

namespace {

// The services pointer can be null, and the interpreter then counts as not restricted.
bool is_restricted(FunctionCall& call) {
    LibraryServices* services = library_services(call.interpreter);
    return services && services->restricted();
}

// The overload with an error code reports a failure without throwing; the caller then gets an
// empty string.
std::string current_directory() {
    std::error_code error;
    auto path = std::filesystem::current_path(error);
    return error ? std::string() : path.string();
}

// The view need not end in a null byte, which chdir requires, hence the copy. The change applies
// to the whole process, not just to this interpreter.
bool change_directory(std::string_view directory) {
    return ::chdir(std::string(directory).c_str()) == 0;
}

// A variable that is not set and one set to nothing both give an empty string. The value is
// returned as a copy, because a later setenv may invalidate the pointer from getenv.
std::string environment_value(std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    return value ? value : "";
}

}  // namespace

Result builtin_beep(FunctionCall& call) {
    Arguments args(call);
    Count frequency = args.positive(1);
    // Both numbers are only checked against their ranges, 37 to 32767 and up to 60000; the bell
    // written below does not depend on them.
    if (frequency < 37 || frequency > 32767) raise_error(40, 0);
    if (args.exists(2) && args.positive(2) > 60000) raise_error(40, 0);
    (void)std::fputc('\a', stdout);
    (void)std::fflush(stdout);
    return Value();
}

namespace {

// The application's environment exit first, then the process.
bool change_directory_of(FunctionCall& call, std::string_view directory) {
    LibraryServices* services = library_services(call.interpreter);
    // Only a true result from the exit ends the matter here; otherwise the process directory is
    // changed.
    if (services && services->exit_set_directory(directory)) return true;
    return change_directory(directory);
}

}  // namespace

// The application's exit is asked first, and its answer counts even when it is an empty string.
// The process environment is read only if there are no services or the exit returns no value.
std::string environment_variable(FunctionCall& call, std::string_view name) {
    LibraryServices* services = library_services(call.interpreter);
    if (services)
        if (auto value = services->exit_get_variable(name)) return *value;
    return environment_value(name);
}

// The previous value ('' when the exit took the change); in restricted mode 95.2 names VALUE, as
// both ways of setting share it.
std::string set_environment_variable(FunctionCall& call, std::string_view name, std::string_view value) {
    if (is_restricted(call)) raise_error(95, 2, {"VALUE", 2});
    // Has to be read before either way of setting, as the old value would be gone afterwards.
    std::string previous = environment_variable(call, name);
    LibraryServices* services = library_services(call.interpreter);
    if (services && services->exit_set_variable(name, value)) return {};
    // The last argument makes setenv replace a variable that exists already; with 0 it would keep
    // the old value and still report success.
    if (::setenv(std::string(name).c_str(), std::string(value).c_str(), 1) != 0)
        raise_error(48, 1, {std::strerror(errno)});
    return previous;
}

Result builtin_cd(FunctionCall& call) {
    // The result is a return code, so success is 0 and failure 1.
    return number(change_directory_of(call, Arguments(call, "CD").text(1)) ? 0 : 1);
}

// A salt must have two characters; a shorter one has no defined hash.
Result builtin_crypt(FunctionCall& call) {
    Arguments args(call);
    std::string salt(args.text(2));
    for (char c : salt)
        if (!is_alnum(c) && c != '.' && c != '/') raise_error(40, 914, {"CRYPT", 2, "A-Za-z0-9./", std::string(1, c)});
    if (salt.size() < 2) raise_error(40, 914, {"CRYPT", 2, "A-Za-z0-9./", salt});
    // crypt_r works in this local block rather than in storage shared between calls. The hash it
    // returns may point into the block, so it is to be used before the handler ends.
    crypt_data data{};
    const char* hash = ::crypt_r(std::string(args.text(1)).c_str(), salt.c_str(), &data);
    // The library reports failure either by a null pointer or by a string that starts with an
    // asterisk, so both are tested.
    if (!hash || hash[0] == '*') raise_error(40, 914, {"CRYPT", 2, "A-Za-z0-9./", salt});
    return Value(hash);
}

Result builtin_directory(FunctionCall& call) {
    Arguments args(call);
    auto target = args.text(1);
    // An empty argument changes nothing and only asks for the directory. When a change fails the
    // result is empty, and the directory is not looked up.
    if (!target.empty() && !change_directory_of(call, target)) return Value();
    LibraryServices* services = library_services(call.interpreter);
    if (services)
        if (auto directory = services->exit_get_directory()) return Value(*directory);
    // Reached when there are no services or the exit names no directory; the process then supplies
    // it.
    return Value(current_directory());
}

Result builtin_filespec(FunctionCall& call) {
    Arguments args(call);
    char option = args.option(1, "DNP");
    auto spec = args.text(2);
    auto slash = spec.rfind('/');
    // The split lies behind the last slash: "/usr/lib/x.rex" splits at 9 into "/usr/lib/" for P
    // and "x.rex" for N. Without a slash it is 0, so P is empty and N is the whole text.
    std::size_t split = slash == std::string_view::npos ? 0 : slash + 1;
    // The paths handled here have no drive part, so D gives an empty string whatever the second
    // argument holds.
    if (option == 'D') return Value();
    return Value(option == 'P' ? spec.substr(0, split) : spec.substr(split));
}

// No process is started; the result is the constant 1.
Result builtin_fork(FunctionCall&) {
    return number(1);
}
Result builtin_getpath(FunctionCall&) {
    return Value();
}
Result builtin_getpid(FunctionCall&) {
    return number(::getpid());
}
// The interpreter has one instance, driven by one thread of control, and numbers it 1.
Result builtin_gettid(FunctionCall&) {
    constexpr int interpreter_thread_id = 1;
    return number(interpreter_thread_id);
}

Result builtin_getenv(FunctionCall& call) {
    return Value(environment_variable(call, Arguments(call).text(1)));
}

Result builtin_putenv(FunctionCall& call) {
    Arguments args(call);
    auto text = args.text(1);
    // The first equals sign divides, so "A=b=c" sets A to "b=c", and "A=" sets A to an empty
    // value. Without one the whole text is a name and the call only reads it, which is why that
    // path does not go through the restricted check.
    auto equals = text.find('=');
    std::string name(text.substr(0, equals));
    if (equals == std::string_view::npos) return Value(environment_variable(call, name));
    return Value(set_environment_variable(call, name, text.substr(equals + 1)));
}

// The lines a command writes, on the queue or in a stem; the result is its return code.
Result builtin_popen(FunctionCall& call) {
    Arguments args(call);
    // Comes before the capture, so that in restricted mode the command is not run at all.
    if (is_restricted(call)) raise_error(95, 1, {"POPEN"});
    auto captured = host::capture_host_command(args.text(1));
    // Stands for a capture that gave no result; the queue and the stem are then left untouched.
    if (!captured) return number(-1000);
    std::vector<std::string> lines;
    // A view into captured->output, which must stay unchanged while the lines are cut from it.
    std::string_view rest = captured->output;
    // A newline ends a line rather than separating two, so "a\n\nb\n" gives "a", an empty line and
    // "b", with no extra empty line at the end. Empty output gives no lines.
    while (!rest.empty()) {
        auto end = rest.find('\n');
        lines.emplace_back(rest.substr(0, end));
        if (!lines.back().empty() && lines.back().back() == '\r') lines.back().pop_back();
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    if (auto stem = args.optional_text(2)) {
        // Called without tables, translate only turns the name into upper case. With the dot
        // added, "out" becomes "OUT.", and two lines then set OUT.0 to 2 and fill OUT.1 and OUT.2.
        std::string name = translate(*stem, std::nullopt, std::nullopt, ' ');
        if (!name.ends_with('.')) name += '.';
        call.interpreter.set_variable(name + "0", Value::from_integer(static_cast<Count>(lines.size())));
        for (std::size_t i = 0; i < lines.size(); ++i)
            call.interpreter.set_variable(name + std::to_string(i + 1), Value(lines[i]));
    } else {
        for (const auto& line : lines) call.interpreter.services().push(line, true);
    }
    return number(captured->rc);
}

namespace {

// A real number as the C library reads it in the "C" locale, whatever locale the application has
// set; white space may stand around it, and a text of white space alone is 0. Anything else after
// the number is error 41.
double read_real(std::string_view text) {
    // Created on the first call and kept for all later ones, so it is not freed here.
    static const locale_t c_locale = ::newlocale(LC_ALL_MASK, "C", nullptr);
    if (!c_locale) throw std::bad_alloc();
    std::string copy(text);
    char* end = nullptr;
    // When there is no number, strtod_l returns 0 and leaves end at the beginning. The loop below
    // then skips the white space, which is how a blank text passes as 0.
    double value = ::strtod_l(copy.c_str(), &end, c_locale);
    while (is_white_space(*end)) ++end;
    // Compares with the full size rather than testing for a null byte, so a text with a null byte
    // inside it is also refused: parsing stops there, short of the end.
    if (end != copy.c_str() + copy.size()) raise_error(41, 0);
    return value;
}

}  // namespace

// Seconds, fractions allowed; an interrupt ends the wait.
Result builtin_sleep(FunctionCall& call) {
    double seconds = read_real(Arguments(call).text(1));
    // strtod_l also reads infinities and NaN, which have no meaning as a time; these, zero and
    // negative numbers return at once.
    if (seconds > 0 && std::isfinite(seconds)) {
        // Splits the time into whole seconds and nanoseconds: 1.25 becomes 1 and 250000000.
        timespec wait{static_cast<std::time_t>(seconds), static_cast<long>((seconds - std::floor(seconds)) * 1e9)};
        ::nanosleep(&wait, nullptr);
    }
    return Value();
}

Result builtin_state(FunctionCall& call) {
    struct stat info {};
    // 0 means that stat succeeded, for a directory as well as for a file. Any failure gives 1, so
    // a path that may not be searched looks the same as one that does not exist.
    return number(::stat(std::string(Arguments(call).text(1)).c_str(), &info) == 0 ? 0 : 1);
}

Result builtin_traceback(FunctionCall& call) {
    call.interpreter.print_traceback();
    return Value();
}

Result builtin_uname(FunctionCall& call) {
    Arguments args(call);
    // A, the default, has no case of its own in the switch and leads to the joined line at the
    // end.
    char option = args.option_or(1, "ASMNRV", 'A');
    utsname names{};
    if (::uname(&names) != 0) raise_error(48, 1, {std::strerror(errno)});
    switch (option) {
    case 'S': return Value(names.sysname);
    case 'N': return Value(names.nodename);
    case 'R': return Value(names.release);
    case 'V': return Value(names.version);
    case 'M': return Value(names.machine);
    default: break;
    }
    return Value(std::string(names.sysname) + " " + names.nodename + " " + names.release + " " + names.version + " " +
                 names.machine);
}

// A number beyond what the system's error numbers can be is no error the system knows, and is
// named as it was given, not as what is left of it after a narrowing.
Result builtin_unixerror(FunctionCall& call) {
    Count n = Arguments(call).non_negative(1);
    // Has to come before the cast to int, which could turn a large number into the number of a
    // real error.
    if (n > std::numeric_limits<int>::max()) return Value("Unknown error " + std::to_string(n));
    return Value(std::strerror(static_cast<int>(n)));
}

Result builtin_userid(FunctionCall&) {
    passwd entry{};
    passwd* found = nullptr;
    std::vector<char> buffer(16384);
    // getpwuid_r returns 0 even when the user has no entry and shows that only by a null found, so
    // both are tested. The strings of the entry lie in buffer, which must outlive their use.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return Value();
    return Value(found->pw_name);
}

Result builtin_rxfuncadd(FunctionCall& call) {
    if (is_restricted(call)) raise_error(95, 1, {"RXFUNCADD"});
    return number(60);
}

Result builtin_rxfuncdrop(FunctionCall& call) {
    Arguments args(call);
    LibraryServices* services = library_services(call.interpreter);
    // 0 needs both present services and a successful drop; anything else gives 30.
    return number(services && services->drop_function(args.text(1)) ? 0 : 30);
}

Result builtin_rxfuncquery(FunctionCall&) {
    return number(1);
}

Result builtin_rxfuncerrmsg(FunctionCall&) {
    return Value("Module doesn't support dynamic linking; are you running the \"orvane\" executable?");
}

Result builtin_trace(FunctionCall& call) {
    Arguments args(call);
    const LevelSettings& settings = call.interpreter.settings();
    // Put together before any change below, because the result is the setting that was in force at
    // the call, such as "?R" for interactive tracing with letter R.
    std::string previous = std::string(settings.interactive ? "?" : "") + settings.trace;
    if (auto setting = args.optional_text(1)) {
        // Each leading '?' turns interactive tracing on or off; what follows is an option word.
        std::string_view rest = *setting;
        while (!rest.empty() && rest.front() == '?') {
            call.interpreter.set_trace_letter('?');
            rest.remove_prefix(1);
        }
        static constexpr std::string_view letters = "ACEFILNOR";
        // Raised for an empty setting and for one that consists of question marks only.
        if (rest.empty()) raise_error(40, 21, {"TRACE", 1});
        // Only the first letter of the word decides, in either case, so "results" sets R.
        char letter = to_upper(rest.front());
        if (letters.find(letter) == std::string_view::npos) raise_error(40, 28, {"TRACE", 1, letters, rest});
        call.interpreter.set_trace_letter(letter);
    }
    return Value(previous);
}

}  // namespace orvane::builtins
