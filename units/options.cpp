/*
 * Turns argv into Settings and operands, finds the data files, and answers the options that end
 * the run. readoptions walks the results of getopt_long and leaves digit checking, help text and
 * file lookup to helpers. --help and --unitsfile act as soon as they are met, while --version and
 * --info set fields that are looked at after the last option. The run is ended by throwing
 * ExitRequest with status 0 or 1, so callers up the stack can unwind. File lookups prefer a
 * non-empty environment variable, where one is named, to the standard place.
 */
#include "units/options.h"

#include <getopt.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/data_dir.h"
#include "units/exit_request.h"

namespace units {

namespace {

constexpr std::string_view version = "1.0";
constexpr size_t max_files = 25;

// Long options that have no letter of their own take a number above any character.
enum LongOnly { check_verbose = 256, compact, newstar, oldstar, silent_option, verbose_check };

// getopt_long returns the last field of the matching entry, so a long option and its letter reach
// the same case in readoptions. The all-null entry marks the end of the table and must stay last.
constexpr option long_options[] = {
    {"check", no_argument, nullptr, 'c'},
    {"check-verbose", no_argument, nullptr, check_verbose},
    {"compact", no_argument, nullptr, compact},
    {"digits", required_argument, nullptr, 'd'},
    {"exponential", no_argument, nullptr, 'e'},
    {"file", required_argument, nullptr, 'f'},
    {"help", no_argument, nullptr, 'h'},
    {"history", required_argument, nullptr, 'H'},
    {"info", no_argument, nullptr, 'I'},
    {"locale", required_argument, nullptr, 'l'},
    {"log", required_argument, nullptr, 'L'},
    {"minus", no_argument, nullptr, 'm'},
    {"newstar", no_argument, nullptr, newstar},
    {"nolists", no_argument, nullptr, 'n'},
    {"oldstar", no_argument, nullptr, oldstar},
    {"one-line", no_argument, nullptr, '1'},
    {"output-format", required_argument, nullptr, 'o'},
    {"product", no_argument, nullptr, 'p'},
    {"quiet", no_argument, nullptr, 'q'},
    {"round", no_argument, nullptr, 'r'},
    {"show-factor", no_argument, nullptr, 'S'},
    {"silent", no_argument, nullptr, silent_option},
    {"strict", no_argument, nullptr, 's'},
    {"terse", no_argument, nullptr, 't'},
    {"unitsfile", no_argument, nullptr, 'U'},
    {"verbose", no_argument, nullptr, 'v'},
    {"verbose-check", no_argument, nullptr, verbose_check},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

// getopt_long prints its own message about a bad option unless opterr is cleared, so only the hint
// is added here.
[[noreturn]] void usage_error(const Calculator& calc) {
    fmt::print(stderr, "\nTry '{} --help' for more information.\n", calc.program);
    throw ExitRequest{1};
}

[[noreturn]] void too_many(const Calculator& calc, std::string_view why) {
    fmt::print(stderr, "Too many arguments ({}).\n", why);
    fmt::print(stderr, "\nTry '{} --help' for more information.\n", calc.program);
    throw ExitRequest{1};
}

// Accepts 'max' or a whole decimal number. Anything below 1 ends the run, while a number above 15
// is only lowered with a warning: "20" stores 15 and goes on.
void set_digits(Calculator& calc, const char* text) {
    Settings& settings = calc.settings;
    if (std::strcmp(text, "max") == 0) {
        settings.digits = 15;
    } else {
        char* end = nullptr;
        // strtol leaves errno alone on success, so an old ERANGE would be mistaken for an overflow
        // of this number.
        errno = 0;
        long value = std::strtol(text, &end, 10);
        // An empty text leaves end where it began, and "8x" leaves it on the 'x'; both are
        // refused.
        if (end == text || *end != '\0') {
            fmt::print(stderr, "{}: invalid significant digits ({})--integer value or 'max' required\n", calc.program,
                       text);
            throw ExitRequest{1};
        }
        // A number too small for a long comes back as LONG_MIN and ends here, so an ERANGE seen
        // further down can only mean too large.
        if (value < 1) {
            fmt::print(stderr, "{}: number of significant digits must be positive\n", calc.program);
            throw ExitRequest{1};
        }
        if (value > 15 || errno == ERANGE) {
            // A number too large for a long is shown as it was written, not as the long it was cut to.
            std::string shown = errno == ERANGE ? std::string(text) : std::to_string(value);
            fmt::print(stderr, "{}: too many significant digits ({})--using maximum value ({})\n", calc.program, shown,
                       15);
            value = 15;
        }
        settings.digits = static_cast<int>(value);
    }
    // The later option wins: digits given after --output-format drop the explicit format, just as
    // --exponential does.
    settings.output_format.reset();
}

void printusage(Calculator& calc) {
    platform::StandardOutput& out = calc.echo.out();
    out.print("\nUsage: {} [options] ['from-unit' 'to-unit']\n", calc.program);
    out.write(
        "\nOptions:\n"
        "    -h, --help           show this help and exit\n"
        "    -c, --check          check that all units reduce to primitive units\n"
        "        --check-verbose  like --check, but lists units as they are checked\n"
        "        --verbose-check    so you can find units that cause endless loops\n"
        "    -d, --digits         show output to specified number of digits (default: 8)\n"
        "    -e, --exponential    exponential format output\n"
        "    -f, --file           specify a units data file (-f '' loads default file)\n"
        "    -H, --history        specify readline history file (-H '' disables history)\n"
        "    -L, --log            specify a file to log conversions\n"
        "    -l, --locale         specify a desired locale\n"
        "    -m, --minus          make - into a subtraction operator (default)\n"
        "        --oldstar        use old '*' precedence, higher than '/'\n"
        "        --newstar        use new '*' precedence, equal to '/'\n"
        "    -n, --nolists        disable conversion to unit lists\n"
        "    -S, --show-factor    show non-unity factor before 1|x in multi-unit output\n"
        "    -o, --output-format  specify printf numeric output format (default: %.8g)\n"
        "    -p, --product        make '-' into a product operator\n"
        "    -q, --quiet          suppress prompting\n"
        "        --silent         same as --quiet\n"
        "    -s, --strict         suppress reciprocal unit conversion (e.g. Hz<->s)\n"
        "    -v, --verbose        show slightly more verbose output\n"
        "        --compact        suppress printing of tab, '*', and '/' character\n"
        "    -1, --one-line       suppress the second line of output\n"
        "    -t, --terse          terse output (--strict --compact --quiet --one-line)\n"
        "    -r, --round          round last element of unit list output to an integer\n"
        "    -U, --unitsfile      show units data filename and exit\n"
        "    -V, --version        show version, data filenames (with -t: version only)\n"
        "    -I, --info           show version, files, and program properties\n");
    // Looked up quietly, because the help text itself says whether the file was found and must be
    // printed to the end either way.
    if (auto file = locateunitsfile(calc, true))
        out.print("To learn about the available units look in '{}'\n\n", *file);
    else
        out.print("Units data file '{}' not found.\n\n", default_units_file());
    out.write("Report problems with this program to the maintainers of the suite it came with.\n\n");
}

// Returns the path of the program file, not of its directory. A name containing a slash is already
// a path and is returned as it stands; otherwise the elements of PATH are tried in order and the
// first readable candidate wins. With PATH unset, or no match, the run ends.
std::string getprogdir(const Calculator& calc) {
    const std::string& name = calc.program_path;
    if (name.find('/') != std::string::npos) return name;
    if (const char* path = std::getenv("PATH")) {
        std::string_view elements = path;
        for (;;) {
            // On the last element find gives npos and substr takes all that remains, so that
            // element is still tried before the loop breaks.
            size_t colon = elements.find(':');
            std::string_view element = elements.substr(0, colon);
            // An empty element of PATH means the current directory, so the bare name is tried. For
            // a program called units, "/bin::/opt" gives "/bin/units", "units" and "/opt/units".
            std::string candidate = element.empty() ? name : std::string(element) + "/" + name;
            if (::access(candidate.c_str(), R_OK) == 0) return candidate;
            if (colon == std::string_view::npos) break;
            elements.remove_prefix(colon + 1);
        }
    }
    fmt::print(stderr, "{}: cannot find program directory\n", calc.program);
    throw ExitRequest{1};
}

// The verbose level chooses the length: 0 prints the version line alone, 2 adds the program path,
// the environment variables, the default data file and the history file, and other levels print
// just the version, locale and the files in use.
void reportversion(Calculator& calc) {
    platform::StandardOutput& out = calc.echo.out();
    int verbose = calc.settings.verbose;
    if (verbose == 0) {
        out.print("OKV Units version {}\n", version);
        return;
    }
    out.print("OKV Units version {}\n{}, {}, locale {}\n", version, "with readline", "without utf8",
              calc.settings.locale);
    if (verbose == 2) {
        out.print("\n{} program is {}\n", calc.program, getprogdir(calc));
        out.write("\n");
        if (const char* file = std::getenv("UNITSFILE"))
            out.print("Environment variable UNITSFILE set to '{}'\n", file);
        else
            out.write("Environment variable UNITSFILE not set\n");
        out.print("Default units data file is '{}'\n", default_units_file());
    }
    if (auto file = locateunitsfile(calc, true))
        out.print("Units data file is '{}'\n", *file);
    else
        out.write("*** Units data file not found ***\n");
    if (verbose == 2) {
        out.write("\n");
        if (const char* file = std::getenv("MYUNITSFILE"))
            out.print("Environment variable {} set to '{}'\n", "MYUNITSFILE", file);
        else
            out.print("Environment variable {} not set\n", "MYUNITSFILE");
    }
    // Missing files are allowed here so that the path can be shown even when nothing is there. The
    // name stays unset only if the variable is unset or empty and HOME is unset.
    PersonalFile personal = personalfile(calc, "MYUNITSFILE", ".units", true);
    if (!personal.name)
        out.write("Personal units data file not found: no home directory\n");
    else
        out.print("Personal units data file is '{}'{}\n", *personal.name,
                  personal.exists ? "" : "\n  (file does not exist)");
    if (verbose == 2) {
        // A null variable skips the environment step, so the history file is sought under HOME
        // alone.
        PersonalFile history = personalfile(calc, nullptr, ".units_history", true);
        if (!history.name)
            out.write("\nReadline history file unusable: no home directory\n");
        else
            out.print("\nDefault readline history file is '{}'\n", *history.name);
    }
    out.write(
        "\n\nThis program is free software: you may copy, change and share it under the terms of the licence\n"
        "that came with the suite. It comes with no warranty, to the extent the law allows.\n\n");
}

// Tries a real open instead of asking for permissions. On failure errno holds the reason from
// fopen, which callers put in their messages and personalfile compares with EACCES, so keep other
// calls from coming between.
bool readable(const std::string& name) {
    std::FILE* file = std::fopen(name.c_str(), "r");
    if (!file) return false;
    (void)std::fclose(file);
    return true;
}

}  // namespace

// A build can name the file through UNITS_DEFAULT_FILE: an absolute path is used unchanged, and a
// relative one is placed under the program's data directory, like the fallback name
// definitions.units.
std::string default_units_file() {
#ifdef UNITS_DEFAULT_FILE
    std::string configured = UNITS_DEFAULT_FILE;
    if (!configured.empty() && configured.front() == '/') return configured;
#else
    std::string configured = "definitions.units";
#endif
    return platform::program_data_directory("units") + "/" + configured;
}

std::optional<std::string> locateunitsfile(const Calculator& calc, bool quiet) {
    const char* variable = std::getenv("UNITSFILE");
    // An empty UNITSFILE counts as unset. A set one settles the search: if it cannot be read there
    // is no result, and the default file is not tried in its place.
    if (variable && *variable) {
        if (readable(variable)) return std::string(variable);
        if (!quiet)
            fmt::print(stderr, "{}: cannot open units file '{}' in environment variable UNITSFILE.  {}\n", calc.program,
                       variable, std::strerror(errno));
        return std::nullopt;
    }
    std::string file = default_units_file();
    if (readable(file)) return file;
    if (!quiet)
        fmt::print(stderr, "{}: cannot open units data file '{}'.  {}\n", calc.program, file, std::strerror(errno));
    return std::nullopt;
}

// The result takes one of three forms: name and exists for a readable file, name alone for an
// unreadable one when missing_allowed is true, and neither otherwise. A non-empty variable ends
// the search whether or not its file opens, so HOME is then not consulted.
PersonalFile personalfile(const Calculator& calc, const char* variable, std::string_view file, bool missing_allowed) {
    PersonalFile result;
    if (variable) {
        const char* value = std::getenv(variable);
        if (value && *value) {
            if (readable(value)) {
                result.exists = true;
                result.name = value;
            } else if (missing_allowed) {
                result.name = value;
            } else {
                fmt::print(stderr, "{}: cannot open file '{}' specified in {} environment variable. {}\n", calc.program,
                           value, variable, std::strerror(errno));
            }
            return result;
        }
    }
    const char* home = std::getenv("HOME");
    if (!home) return result;
    std::string name = std::string(home) + "/" + std::string(file);
    if (readable(name)) {
        result.exists = true;
        result.name = name;
    } else if (missing_allowed) {
        // Having no personal file is normal and passes in silence; of the failures under HOME only
        // refused access is reported.
        result.name = name;
    } else if (errno == EACCES) {
        fmt::print(stderr, "{}: cannot read file '{}'.  {}\n", calc.program, name, std::strerror(errno));
    }
    return result;
}

// Options are applied from left to right, so a later one overrides an earlier one that touches the
// same setting: --terse followed by --verbose leaves verbose at 2 but keeps the other terse
// settings.
Operands readoptions(Calculator& calc, int argc, char** argv) {
    Settings& settings = calc.settings;
    ::optind = 1;
    for (;;) {
        // A colon marks a letter that takes an argument, found in ::optarg afterwards. This string
        // and long_options must agree on which options those are.
        int option = ::getopt_long(argc, argv, "VIUvqechSstf:o:d:mnpr1l:L:H:", long_options, nullptr);
        if (option == -1) break;
        switch (option) {
        case 'c': settings.check = 1; break;
        case check_verbose:
        case verbose_check: settings.check = 2; break;
        case compact: settings.verbose = 0; break;
        case 'd': set_digits(calc, ::optarg); break;
        case 'e':
            settings.type = 'e';
            settings.output_format.reset();
            break;
        case 'f':
            // Tested before the file is added, so the 25th is accepted and a 26th ends the run.
            if (settings.files.size() >= max_files) {
                fmt::print(stderr, "At most {} -f specifications are allowed\n", max_files);
                throw ExitRequest{1};
            }
            // An empty argument asks for the default file, which is located at once. Failure is
            // fatal here, and the lookup has printed the reason because quiet is false.
            if (*::optarg == '\0') {
                auto file = locateunitsfile(calc, false);
                if (!file) throw ExitRequest{1};
                settings.files.push_back(*file);
            } else {
                settings.files.push_back(::optarg);
            }
            break;
        case 'h': printusage(calc); throw ExitRequest{0};
        case 'H':
            // An empty name leaves the setting without a file, which the help text describes as
            // disabling history.
            if (*::optarg == '\0')
                settings.history_file.reset();
            else
                settings.history_file = ::optarg;
            break;
        case 'I':
            settings.verbose = 2;
            // Parsing goes on, so options that follow still shape the report: "-I -t" ends with
            // verbose at 0 and prints a single line.
            settings.show_version = true;
            break;
        case 'l': settings.locale = ::optarg; break;
        case 'L': settings.log_file = ::optarg; break;
        case 'm': settings.minus = true; break;
        case newstar: settings.oldstar = false; break;
        case 'n': settings.unit_lists = false; break;
        case oldstar: settings.oldstar = true; break;
        case '1': settings.one_line = true; break;
        case 'o': settings.output_format = ::optarg; break;
        case 'p': settings.minus = false; break;
        case 'q':
        case silent_option: settings.quiet = true; break;
        case 'r': settings.round = true; break;
        case 'S': settings.show_factor = true; break;
        case 's': settings.strict = true; break;
        case 't':
            settings.one_line = settings.quiet = settings.strict = true;
            settings.verbose = 0;
            break;
        case 'U': {
            // The lookup is quiet because its failure becomes the printed answer, and the status
            // is 0 in both cases.
            auto file = locateunitsfile(calc, true);
            calc.echo.out().print("{}\n", file ? *file : "Units data file not found");
            throw ExitRequest{0};
        }
        case 'v': settings.verbose = 2; break;
        case 'V': settings.show_version = true; break;
        default: usage_error(calc);
        }
    }
    // Comes before the operand checks, so surplus operands do not get in the way of a version
    // report.
    if (settings.show_version) {
        reportversion(calc);
        throw ExitRequest{0};
    }
    // When getopt_long returns -1, ::optind is the index of the first operand. For "units inch cm"
    // that is 1 of an argc of 3, which leaves 2 operands.
    int operands = argc - ::optind;
    Operands result;
    // A check run takes no operands and returns the defaults, with interactive still true, so
    // settings.check is what tells it apart from a prompting run.
    if (settings.check) {
        if (operands > 0) too_many(calc, "arguments are not allowed with -c");
        return result;
    }
    if (operands > 2) too_many(calc, "maybe you need quotes");
    // A single operand fills have and leaves want unset. Either way the conversion comes from the
    // command line, so prompting is switched off.
    if (operands >= 1) {
        settings.quiet = true;
        result.interactive = false;
        result.have = argv[::optind];
        if (operands == 2) result.want = argv[::optind + 1];
    }
    return result;
}

}  // namespace units
