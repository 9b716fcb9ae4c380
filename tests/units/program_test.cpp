// The program as a user meets it: conversions from the command line and at the prompts, the
// options, the messages, check mode and sessions at the prompts.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>

#include "tests/harness/run.h"

namespace {

using harness::Outcome;

// Runs the units program through harness::run and compares its output, error text and exit status
// with literal expectations. This helper unsets UNITSFILE and MYUNITSFILE, so that the settings of
// whoever runs the tests cannot swap the definitions. Tests that need an environment, a pager, a
// working directory or a redirected output call harness::run themselves. Arguments give one-shot
// conversions, while the input string plays the lines typed at the prompts. Each test starts its
// own processes and scratch directories, so no state passes between tests.
Outcome units(std::vector<std::string> args, std::string input = {}) {
    return harness::run("units",
                        {.args = std::move(args), .input = std::move(input), .unset = {"UNITSFILE", "MYUNITSFILE"}});
}

// Compares the whole of standard output, tabs and newlines included, so a change of a single space
// in a style shows up here. Standard error is not compared; it is printed when a row fails.
TEST(OneShot, AnswersInEveryStyle) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* out;
        // Rows that leave this out expect success, so the rows that name a status are the
        // refusals.
        int status = 0;
    };
    // The second number of an answer is the reciprocal of the first: 2 ft is 24 in, and 1/24
    // prints as 0.041666667 at the default eight digits. In the rounding rows, 5.49 ft is 5 ft and
    // 5.88 in, which becomes 6 in; the compact style marks that rounding up with "-". The carry
    // row is 1e-10 hr short of 2 hr and must not print as 1 hr and 60 min. A "--" ends the
    // options, so that "-5.5 ft" is read as a quantity.
    const Case cases[] = {
        {"the default style", {"2 ft", "in"}, "\t* 24\n\t/ 0.041666667\n"},
        {"verbose", {"-v", "2 ft", "in"}, "\t2 ft = 24 in\n\t2 ft = (1 / 0.041666667) in\n"},
        {"compact", {"--compact", "2 ft", "in"}, "24\n0.041666667\n"},
        {"one line", {"-1", "2 ft", "in"}, "\t* 24\n"},
        {"terse", {"-t", "2 ft", "in"}, "24\n"},
        {"reciprocal", {"2 Hz", "s"}, "\treciprocal conversion\n\t* 0.5\n\t/ 2\n"},
        {"strict refuses the reciprocal", {"-s", "2 Hz", "s"}, "conformability error\n\t2 / s\n\t1 s\n", 1},
        {"conformability error", {"2 m", "s"}, "conformability error\n\t2 m\n\t1 s\n", 1},
        {"a definition chain", {"ft"}, "        Definition: foot = 12 inch = 0.3048 m\n"},
        {"digits", {"-d", "3", "1 m", "ft"}, "\t* 3.28\n\t/ 0.305\n"},
        {"exponential", {"-e", "1 m", "ft"}, "\t* 3.2808399e+00\n\t/ 3.0480000e-01\n"},
        {"output format", {"-o", "%.3f", "1 m", "ft"}, "\t* 3.281\n\t/ 0.305\n"},
        {"a later digits clears the format", {"-o", "%.3f", "-d", "5", "1 m", "ft"}, "\t* 3.2808\n\t/ 0.3048\n"},
        {"product mode", {"-p", "3 - 2"}, "        Definition: 6\n"},
        {"a unit list", {"5.5 ft", "ft;in"}, "\t5 ft + 6 in\n"},
        {"a unit list, compact", {"--compact", "5.5 ft", "ft;in"}, "5;6\n"},
        {"a named unit list", {"3.75 hr", "hms"}, "\t3 hr + 45 min\n"},
        {"a carry in a unit list", {"1.9999999999 hr", "hr;min"}, "\t2 hr\n"},
        {"nothing to show", {"0 m", "ft;in"}, "\t0 in\n"},
        {"a trailing ';' repeats", {"5.5 ft", "ft;in;"}, "\t5 ft + 6 in\n"},
        {"rounding", {"-r", "5.49 ft", "ft;in"}, "\t5 ft + 6 in (rounded up to nearest in) \n"},
        {"rounding, compact", {"-r", "--compact", "5.49 ft", "ft;in"}, "5;6;-\n"},
        {"negative counts", {"--", "-5.5 ft", "ft;in"}, "\t-5 ft + -6 in\n"},
        {"a whole count of a fraction", {"-v", "0.75", "1|4"}, "\t0.75 = 3|4\n\t0.75 = (1 / 0.33333333) * 1|4\n"},
        {"a numeric unit", {"60 s", "60 s"}, "\t* 1\n\t/ 1\n"},
        {"the inverse of a function", {"300 K", "tempC"}, "\t26.85\n"},
        {"nepers as the ratio of powers they stand for", {"Np(1)", "dB"}, "\t8.6858896\n"},
        {"a function shown",
         {"tempC"},
         "        Definition: tempC(x) = x K + stdtemp\n                    defined for x >= -273.15\n"},
        {"outside the range", {"--", "-1 K", "tempC"}, "Value '-1 K' is not in the function's range\n", 1},
        {"an unknown unit", {"3 blargs", "m"}, "Unknown unit 'blargs'\n", 1},
        {"an unknown function", {"~nothing(3)", "m"}, "Error in '~nothing(3)': Unknown function name\n", 1},
        {"a parse error", {"3 m )", "m"}, "Error in '3 m )': Parse error\n", 1},
        {"a blank list entry", {"5 ft", "ft;;in"}, "Error: blank unit not allowed\n", 1},
        {"unlike list entries", {"5 ft", "ft;s"}, "conformability error\n\tft = 0.3048 m\n\ts = 1 s\n", 1},
        {"a list where none is allowed", {"ft;in"}, "Unit list not allowed\n", 1},
        {"dashes read as minus", {"5 \xE2\x88\x92 2"}, "        Definition: 3\n"},
        {"other dashes are not", {"5 \xE2\x80\x94 2"}, "Unknown unit '\xE2\x80\x94'\n", 1},
    };
    for (const Case& c : cases) {
        Outcome outcome = units(c.args);
        // The trace names the row in a failure, since every row fails on the same two lines below.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(outcome.out, c.out) << outcome.err;
        EXPECT_EQ(outcome.status, c.status) << outcome.err;
    }
}

// Looks for a piece of each stream rather than the whole, so the text around it, such as the
// installation path before "share/units", may differ between builds.
TEST(Options, UsageErrorsAndInformation) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* out_has;
        const char* err_has;
    };
    // Options take effect in the order given: "--help --bogus" prints the help and succeeds, while
    // "--bogus --help" fails before the help is reached. A digit count that is too large is
    // lowered to 15 with a warning and still succeeds, even 99999999999999999999, which does not
    // fit in a 64-bit integer. Zero and "7x" are errors with status 1.
    const Case cases[] = {
        {{"--help", "--bogus"}, 0, "Usage: units [options] ['from-unit' 'to-unit']", ""},
        {{"--bogus", "--help"}, 1, "", "Try 'units --help' for more information."},
        {{"-c", "m"}, 1, "", "Too many arguments (arguments are not allowed with -c)."},
        {{"a", "b", "c"}, 1, "", "Too many arguments (maybe you need quotes)."},
        {{"-V", "-t"}, 0, "OKV Units version 1.0\n", ""},
        {{"-V"}, 0, "with readline, without utf8, locale", ""},
        {{"-U"}, 0, "share/units/definitions.units\n", ""},
        {{"-d", "0", "m"}, 1, "", "units: number of significant digits must be positive"},
        {{"-d", "7x", "m"}, 1, "", "units: invalid significant digits (7x)--integer value or 'max' required"},
        {{"-d", "20", "1|3"}, 0, "0.333333333333333", "too many significant digits (20)--using maximum value (15)"},
        {{"-d", "99999999999999999999", "1|3"},
         0,
         "0.333333333333333",
         "too many significant digits (99999999999999999999)--using maximum value (15)"},
        {{"-d", "max", "1|3"}, 0, "0.333333333333333\n", ""},
        {{"-o", "%lf", "m"}, 1, "", "units: type length modifier (l) not supported"},
        {{"-f", "/nonexistent/file", "m"}, 1, "", "units: cannot open units file '/nonexistent/file'.  No such file"},
        {{"-L", "log", "m"}, 0, "", "Log file 'log' ignored in non-interactive mode."},
    };
    for (const Case& c : cases) {
        Outcome outcome = units(c.args);
        // These rows have no name, so the arguments are joined to identify the row that failed.
        std::string shown;
        for (const std::string& arg : c.args) shown += arg + " ";
        SCOPED_TRACE(shown + "\n" + outcome.out + outcome.err);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_NE(outcome.out.find(c.out_has), std::string::npos);
        EXPECT_NE(outcome.err.find(c.err_has), std::string::npos);
    }
}

TEST(Options, AFailedWriteOfTheAnswerFails) {
    // Every write to /dev/full fails as if the disk were full, so the conversion itself succeeds
    // and the lost answer must still turn into status 1.
    Outcome outcome = harness::run("units", {.args = {"m", "ft"}, .stdout_path = "/dev/full"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.err.find("write error"), std::string::npos) << outcome.err;
}

TEST(Files, PersonalAndEnvironmentFiles) {
    harness::ScratchDir dir;
    dir.write("home/.units", "smoot 67 inch\n");
    dir.write("mine", "cubit 1 m\n");
    // HOME points into the scratch directory, so its .units file is the personal file; MYUNITSFILE
    // is unset because it would name another one. The answer is 67 * 2.54 = 170.18 cm.
    Outcome personal =
        harness::run("units", {.args = {"smoot", "cm"}, .env = {{"HOME", dir / "home"}}, .unset = {"MYUNITSFILE"}});
    EXPECT_EQ(personal.out, "\t* 170.18\n\t/ 0.0058761312\n") << personal.err;
    Outcome chosen = harness::run("units", {.args = {"cubit", "m"}, .env = {{"MYUNITSFILE", dir / "mine"}}});
    EXPECT_EQ(chosen.out, "\t* 1\n\t/ 1\n") << chosen.err;
    // Given -f, the program reads just the named file: smoot stays unknown although HOME still
    // leads to the file that defines it.
    Outcome only_file = harness::run("units", {.args = {"-f", dir / "mine", "smoot"}, .env = {{"HOME", dir / "home"}}});
    EXPECT_EQ(only_file.status, 1);
    // A missing personal file costs a message and the conversion goes on with status 0. A missing
    // main file, tried below through UNITSFILE, ends the run with status 1.
    Outcome missing = harness::run("units", {.args = {"m", "cm"}, .env = {{"MYUNITSFILE", dir / "absent"}}});
    EXPECT_EQ(missing.status, 0);
    EXPECT_NE(missing.err.find("cannot open file '" + dir / "absent" + "' specified in MYUNITSFILE"),
              std::string::npos);
    Outcome no_data = harness::run("units", {.args = {"m"}, .env = {{"UNITSFILE", dir / "absent"}}});
    EXPECT_EQ(no_data.status, 1);
    EXPECT_NE(no_data.err.find("in environment variable UNITSFILE"), std::string::npos);
}

TEST(Files, DefinitionErrorsNameFileAndLineAndRedefinitionsShowOnlyWhenChecking) {
    harness::ScratchDir dir;
    dir.write("defs", "m !\na 1 m\nb2 1\na 2 m\n");
    Outcome normal = units({"-f", dir / "defs", "a", "m"});
    // The later definition wins, so a is 2 m. The exact comparison of the error text that follows
    // also proves that the redefinition goes unmentioned in normal use.
    EXPECT_EQ(normal.out, "\t* 2\n\t/ 0.5\n");
    EXPECT_EQ(normal.err, "units: unit 'b2' on line 3 of '" + dir / "defs" +
                              "' ignored.  Unit name ends with nonzero digit without preceding '_'\n");
    Outcome checking = units({"-c", "-f", dir / "defs"});
    EXPECT_NE(checking.err.find("units: unit 'a' defined on line 2 of '" + dir / "defs" + "' is redefined on line 4"),
              std::string::npos)
        << checking.err;
}

TEST(CheckMode, ReportsWhatDoesNotWork) {
    harness::ScratchDir dir;
    // Nearly every definition here is made to draw one message. The values of 'rising' go 10, 20,
    // 15, so it turns at entry 3 and 15 has two possible arguments. 'near' takes 1 to 2 and back
    // to 2/2.001, about 0.9995. 'quiet' has the same body as 'ln_only', but its noerror keyword
    // gets it skipped instead of warned about. 'good-' differs from 'milli-' by its parentheses
    // alone.
    dir.write("defs",
              "m !\ns !\nK !\nkg !\nradian !dimensionless\nmeter m\n"
              "speed m/s\nbroken nowhere\ndiff m-m\nmilli- 1/1000\ngood- (1/1000)\n"
              "rising[m] 1 10 2 20 3 15\nsingle[m] 1 1\n"
              "ln_only(x) ln(x)\nquiet(x) noerror ln(x)\nnoinv(x) units=[m;m] x\n"
              "near(x) units=[m;m] 2 x ; near / 2.001\n"
              "!unitlist speed m;s\n!unitlist bad m;nowhere\n");
    Outcome outcome = units({"--check-verbose", "-f", dir / "defs"});
    // Findings do not change the exit status, so a caller has to read the output to learn of them.
    EXPECT_EQ(outcome.status, 0);
    for (const char* line : {
             "'broken' defined as 'nowhere' irreducible\n",
             "'diff': replace '-' with '+-' for subtraction or '*' to multiply\n",
             "'milli-' defined as '1/1000' contains a bad '/'. (Add parentheses.)\n",
             "Table 'rising' lacks unique inverse around entry 3\n",
             "Table 'single' has only one data point\n",
             "Warning: function 'ln_only(x)' defined as 'ln(x)'\n"
             "         appears to require a dimensionless argument, 'units' keyword not given\n",
             "skipped function 'quiet'\n",
             "Warning: no inverse for function 'noinv'\n",
             "Inverse is not the inverse for function 'near'\n",
             "Unit list 'speed' hides a unit definition.\n",
             "Unit list 'bad' contains errors\n",
             "doing 'speed'\n",
         })
        EXPECT_NE(outcome.out.find(line), std::string::npos) << line << "\n---\n" << outcome.out;
    // The prefix with the parentheses must not be reported, which shows that the message about '/'
    // depends on them.
    EXPECT_EQ(outcome.out.find("'good-' defined"), std::string::npos) << outcome.out;
}

TEST(Session, PromptsAnswerAndRemember) {
    // After the first answer, "_" recalls the 3 ft, hence 0.9144 m. An unknown unit brings back
    // the "You have:" prompt, an empty line there is passed over, and an empty line at "You want:"
    // asks for the definition. The input then ends at a "You have:" prompt, which the program
    // closes with a newline.
    Outcome outcome = units({}, "3 ft\nin\n_\nm\nfoo\n\n2 m\n3 s\n5 m\n\n");
    EXPECT_EQ(outcome.status, 0);
    // Skips the opening banner, which ends at the first blank line. Input is not echoed, so in the
    // expected text a prompt is followed directly by the next prompt or by an answer.
    EXPECT_EQ(outcome.out.substr(outcome.out.find("\n\n") + 2),
              "You have: You want: \t* 36\n\t/ 0.027777778\n"
              "You have: You want: \t* 0.9144\n\t/ 1.0936133\n"
              "You have: Unknown unit 'foo'\n"
              "You have: You have: You want: conformability error\n\t2 m\n\t3 s\n"
              "You have: You want:         Definition: 5 m\n"
              "You have: \n");
}

TEST(Session, QuietSessionsAndCarets) {
    // "m^" fails at the first prompt, so "m" is taken as a new quantity. "3 m23" fails at the
    // second prompt, which is asked again with "m" kept, and "km" then gives 0.001. The caret
    // stands under the offending character: column 1 of "m^" and column 4 of "3 m23", counted from
    // zero.
    Outcome outcome = units({"-q"}, "m^\nm\n3 m23\nkm\n");
    EXPECT_EQ(outcome.out,
              " ^\nParse error\n    ^\nUnit name ends with nonzero digit without preceding '_'\n"
              "\t* 0.001\n\t/ 1000\n");
}

TEST(Session, RequestsAtThePrompts) {
    // "search" followed by blanks alone explains its use instead of listing everything. At this
    // prompt "?" is no request and is looked up as a unit name.
    Outcome outcome = units({"-q"}, "search furlong\nsearch   \nhelp\nhelp nothing_such\n?\n");
    EXPECT_NE(outcome.out.find("furlong 660 ft\n"), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.out.find("Type 'search text' to see a list"), std::string::npos);
    EXPECT_NE(outcome.out.find("To quit from units type Ctrl-D or Ctrl-C."), std::string::npos);
    EXPECT_NE(outcome.out.find("Unknown unit 'nothing_such'\n"), std::string::npos);
    EXPECT_NE(outcome.out.find("Unknown unit '?'"), std::string::npos);
    // At the second prompt "?" lists the conformable units, among them the unit list hms. The
    // quantity is then shown again and its target asked for anew, so "day" still converts 2
    // fortnight into 28.
    Outcome conformable = units({"-q"}, "2 fortnight\n?\nday\n");
    EXPECT_NE(conformable.out.find("\nyear "), std::string::npos) << conformable.out;
    EXPECT_NE(conformable.out.find("hms "), std::string::npos);
    EXPECT_NE(conformable.out.find("2 fortnight\n\t* 28\n"), std::string::npos) << conformable.out;
}

TEST(Session, HelpOpensThePagerAtTheDefinitionWithTheFileQuoted) {
    harness::ScratchDir dir;
    // The name holds a space and a semicolon. A shell that got it unquoted would split it and run
    // "touch pwned" as a command of its own.
    std::string file = dir / "odd name; touch pwned";
    dir.write(file, "m !\n\nwidget 3 m\n");
    dir.write("pager", "#!/bin/sh\necho \"pager got $1 $2\"\n");
    ::chmod((dir / "pager").c_str(), 0755);
    // The working directory is the scratch directory, so a stray "touch pwned" would leave its
    // file where the check below looks for it.
    Outcome outcome = harness::run("units", {.args = {"-q", "-f", file},
                                             .input = "help widget\nhelp m\n",
                                             .env = {{"PAGER", dir / "pager"}},
                                             .directory = dir.path()});
    // The pager gets the line of the definition as "+3" or "+1" and the whole file name as one
    // argument; a split name would be cut off at "odd".
    EXPECT_EQ(outcome.out, "pager got +3 " + file + "\npager got +1 " + file + "\n") << outcome.err;
    EXPECT_FALSE(dir.exists("pwned"));
    // The command "false" exits with status 1, which must be reported as a failure to show the
    // help.
    Outcome failing = harness::run("units", {.args = {"-q"}, .input = "help m\n", .env = {{"PAGER", "false"}}});
    EXPECT_NE(failing.err.find("units: cannot invoke pager 'false' to display help"), std::string::npos);
}

TEST(Session, LongSearchesGoThroughThePager) {
    harness::ScratchDir dir;
    std::string defs = "m !\n";
    // Makes len_0 to len_20, so "search len" finds 21 lines, enough for the pager. "search len_1"
    // finds len_1 and len_10 to len_19, and those 11 lines are printed directly.
    for (int i = 0; i < 21; ++i) defs += "len_" + std::to_string(i) + " m\n";
    dir.write("defs", defs);
    dir.write("pager", "#!/bin/sh\necho paged; wc -l\n");
    ::chmod((dir / "pager").c_str(), 0755);
    Outcome many = harness::run(
        "units", {.args = {"-q", "-f", dir / "defs"}, .input = "search len\n", .env = {{"PAGER", dir / "pager"}}});
    EXPECT_EQ(many.out, "paged\n21\n");
    Outcome few = harness::run(
        "units", {.args = {"-q", "-f", dir / "defs"}, .input = "search len_1\n", .env = {{"PAGER", dir / "pager"}}});
    EXPECT_EQ(few.out.find("paged"), std::string::npos);
    EXPECT_NE(few.out.find("len_10 m\n"), std::string::npos);
}

TEST(Session, TheLogRecordsTheConversation) {
    harness::ScratchDir dir;
    Outcome outcome = units({"-q", "-L", dir / "log"}, "#only a comment\nft  # feet\nin\n3 m\n#again\ncm\n");
    EXPECT_EQ(outcome.status, 0);
    std::string log = dir.read("log");
    // The first line goes on with text that varies from run to run, so the log is checked by its
    // beginning and its end, not as a whole.
    ASSERT_TRUE(log.starts_with("### Log started ")) << log;
    EXPECT_NE(log.find("\n \n"), std::string::npos);
    // A comment on its own line is copied as it stands and uses up no prompt: after "#again" the
    // program still waits for the target of 3 m. A comment behind a quantity is logged after a
    // tab.
    EXPECT_TRUE(
        log.ends_with("#only a comment\nFrom: ft\t# feet\nTo:   in\n\t* 12\n\t/ 0.083333333\n"
                      "From: 3 m\n#again\nTo:   cm\n\t* 300\n\t/ 0.0033333333\n\n"))
        << log;
}

TEST(Session, UnitListsAndFunctionsAtTheHavePrompt) {
    // A unit list and a bare function name are answered at once without asking for a target. The
    // empty line therefore belongs to "3 m"; if "hms" or "~tempC" took a line as its target, the
    // answers after it would shift.
    Outcome outcome = units({"-q"}, "hms\n~tempC\n3 m\n\n");
    EXPECT_EQ(outcome.out,
              "        Definition: unit list, hr;min;sec\n"
              "        Definition: ~tempC(tempC) = (tempC + -stdtemp) / K\n"
              "                    defined for tempC >= 0 K\n"
              "        Definition: 3 m\n");
}

}  // namespace
