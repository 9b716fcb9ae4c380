#include "tools/zib/zib.h"

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <new>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/output.h"
#include "tools/zib/format.h"
#include "tools/zib/quantities.h"

namespace zib {

namespace {

using platform::unexpected;

// The longest -b or -w word the format buffer takes.
constexpr size_t word_limit = 16383;

// Both generators return at most 2^31 - 1.
constexpr double generator_span = 2147483648.0;

constexpr const char* usage_text =
    "usage: zib [-cnr] [-b word] [-w word] [-s string] [-p precision]\n"
    "           [reps [begin [end [s]]]]\n";

// Why the program stops early: a message of its own, or the usage text.
struct Stop {
    std::string message{};
    bool usage = false;
};

struct Settings {
    Quantities quantities;
    unsigned given = 0;
    std::string word;  // the -b word or the -w format
    bool word_mode = false;
    bool format_given = false;
    bool character_mode = false;
    bool random = false;
    bool seed_given = false;
    bool final_newline = true;
    int precision = 0;
    std::string separator = "\n";
};

// The number of digits right after the first '.': "1.250" has 3, "2" none.
int decimals(std::string_view text) {
    size_t point = text.find('.');
    if (point == std::string_view::npos) return 0;
    int count = 0;
    for (size_t i = point + 1; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) ++count;
    return count;
}

// A number as scanf's "%lf" reads it: leading blanks, then the longest number there is.
std::optional<double> read_double(const char* text) {
    char* end = nullptr;
    double value = std::strtod(text, &end);
    if (end == text) return std::nullopt;
    return value;
}

// A begin or end that is no number is the code of its last character, so "a" to "e" counts letters.
double read_bound(std::string_view text) {
    return read_double(text.data()).value_or(static_cast<signed char>(text.back()));
}

bool is_given(std::string_view argument) {
    return !argument.empty() && argument != "-";
}

platform::Expected<Settings, Stop> read_command_line(int argc, char** argv) {
    Settings settings;
    // Options come first: the first other word ends them, so negative numbers can follow.
    optind = 1;
    opterr = 0;
    for (int option; (option = ::getopt(argc, argv, "+b:cnp:rs:w:")) != -1;) {
        switch (option) {
        case 'b':
        case 'w':
            if (std::string_view(optarg).size() > word_limit)
                return unexpected(Stop{std::string("-") + static_cast<char>(option) + " word too long"});
            settings.word = optarg;
            settings.word_mode = settings.word_mode || option == 'b';
            settings.format_given = true;
            break;
        case 'c': settings.character_mode = true; break;
        case 'n': settings.final_newline = false; break;
        case 'p':
            settings.precision = std::atoi(optarg);
            if (settings.precision <= 0) return unexpected(Stop{"bad precision value"});
            settings.format_given = true;
            break;
        case 'r': settings.random = true; break;
        case 's': settings.separator = optarg; break;
        default: return unexpected(Stop{.usage = true});
        }
    }
    std::vector<std::string_view> positional(argv + optind, argv + argc);
    if (positional.empty()) return unexpected(Stop{.usage = true});
    if (positional.size() > 4)
        return unexpected(Stop{"too many arguments.  What do you mean by " + std::string(positional[4]) + "?"});
    positional.resize(4, "");

    Quantities& q = settings.quantities;
    if (is_given(positional[3])) {
        auto step = read_double(positional[3].data());
        if (!step) return unexpected(Stop{"bad s value: " + std::string(positional[3])});
        q.step = *step;
        settings.seed_given = settings.random;
        settings.given |= step_given;
    }
    int end_decimals = 0;
    if (is_given(positional[2])) {
        q.end = read_bound(positional[2]);
        settings.given |= end_given;
        if (settings.precision == 0) end_decimals = decimals(positional[2]);
    }
    if (is_given(positional[1])) {
        q.begin = read_bound(positional[1]);
        settings.given |= begin_given;
        if (settings.precision == 0) settings.precision = std::max(decimals(positional[1]), end_decimals);
    }
    if (is_given(positional[0])) {
        char* end = nullptr;
        errno = 0;
        long long reps = std::strtoll(positional[0].data(), &end, 10);
        if (end == positional[0].data() || errno == ERANGE)
            return unexpected(Stop{"bad reps value: " + std::string(positional[0])});
        q.reps = reps;
        settings.given |= reps_given;
    }
    return settings;
}

// Prints the values that next() gives, each but the last followed by the separator; stops at the
// first value that does not fit its conversion, or at a failed write.
template <typename Next>
platform::Expected<void, Stop> print_values(const Settings& settings, const Format& format, Next next,
                                            platform::StandardOutput& out) {
    const std::int64_t reps = settings.quantities.reps;
    std::string text;
    for (std::int64_t i = 1; reps == 0 || i <= reps; ++i) {
        text.clear();
        if (settings.word_mode) {
            text = settings.word;
        } else if (!format_value(format, next(), settings.character_mode, text)) {
            return unexpected(Stop{"range error in conversion"});
        }
        if (reps == 0 || i < reps) text += settings.separator;
        out.write(text);
        if (out.failed()) return {};
    }
    return {};
}

// The seed as the generator takes it: truncated, and reduced modulo 2^32 as an integer would be.
unsigned seed_value(double seed) {
    if (!std::isfinite(seed)) return 0;
    double reduced = std::fmod(std::trunc(seed), 4294967296.0);
    if (reduced < 0) reduced += 4294967296.0;
    return static_cast<unsigned>(reduced);
}

platform::Expected<void, Stop> run(Settings settings, platform::StandardOutput& out) {
    // In word mode the word is printed as it stands and no format is read.
    Format format;
    if (!settings.word_mode) {
        auto completed = complete_format(settings.word, {settings.character_mode, settings.precision});
        if (!completed) return unexpected(Stop{completed.error()});
        format = std::move(*completed);
        settings.character_mode = settings.character_mode || format.character;
    }
    auto filled = fill_in(settings.quantities, settings.given, settings.random);
    if (!filled) return unexpected(Stop{filled.error()});
    Quantities& q = settings.quantities = *filled;

    if (!settings.random) {
        // Repeated addition, as a person counting would: begin + i * step ends in other last digits.
        return print_values(
            settings, format, [x = q.begin, step = q.step]() mutable { return std::exchange(x, x + step); }, out);
    }
    if (settings.seed_given) ::srandom(seed_value(q.step));
    // Whole bounds with no format asked for: whole numbers from begin to end, both included.
    if (!settings.format_given && settings.precision == 0 && q.begin >= 0 && q.begin < generator_span && q.end >= 0 &&
        q.end < generator_span) {
        format = unsigned_format(settings.character_mode);
        q.end += 1;
    }
    double span = std::fabs(q.end - q.begin);
    auto draw = [seeded = settings.seed_given] {
        return seeded ? static_cast<double>(::random()) : static_cast<double>(std::rand());
    };
    return print_values(
        settings, format, [&] { return q.begin + span * draw() / generator_span; }, out);
}

}  // namespace

// NOLINTNEXTLINE(bugprone-exception-escape): the only exception the run throws, a memory shortage, is caught
int main(int argc, char** argv) {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    platform::StandardOutput out("zib");
    try {
        auto settings = read_command_line(argc, argv);
        bool final_newline = settings && settings->final_newline;
        auto done =
            settings ? run(std::move(*settings), out) : platform::Expected<void, Stop>(unexpected(settings.error()));
        if (!done) {
            // What was printed before the error stays printed, ahead of the message.
            out.flush();
            const Stop& stop = done.error();
            (void)std::fputs(stop.usage ? usage_text : (stop.message + "\n").c_str(), stderr);
            return 1;
        }
        if (final_newline) out.put('\n');
        return out.finish();
    } catch (const std::bad_alloc&) {
        // A width of a billion columns asks for a value that long.
        out.flush();
        (void)std::fputs("zib: out of memory\n", stderr);
        return 1;
    }
}

}  // namespace zib
