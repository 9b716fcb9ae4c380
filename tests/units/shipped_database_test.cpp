// The shipped database as users meet it through the program: published factors, every prefix on
// the units it is used with, the examples of the help text, and a clean check.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/harness/run.h"
#include "tests/units/fixture.h"
#include "units/functions.h"

namespace {

using harness::Outcome;

// Holds the installed definitions against known values and against themselves. Long tables of
// conversions go through one program session in expect_factors, while shorter ones start the
// program once per row and read the answer with factor. The functions are tested in process
// instead: shipped_definitions finds the installed text, Loaded reads it, and points from
// samples_of and just_beyond are sent through each function in both directions. The last tests
// need check mode to stay silent and the examples of the help to give their exact answers.
Outcome units(std::vector<std::string> args, std::string input = {}) {
    return harness::run("units",
                        {.args = std::move(args), .input = std::move(input), .unset = {"UNITSFILE", "MYUNITSFILE"}});
}

// The factor of the first answer line, "\t* 1.234".
double factor(const Outcome& outcome) {
    // Without a "* " in the output the result is NAN, which is near no number, so EXPECT_NEAR
    // fails on a missing answer. The conversion to a number stops at the line's end and leaves the
    // reciprocal line unread.
    size_t star = outcome.out.find("* ");
    return star == std::string::npos ? NAN : std::strtod(outcome.out.c_str() + star + 2, nullptr);
}

// States that one have equals factor times want, so {"ft", "m", 0.3048} reads as 1 ft = 0.3048 m.
// Both sides may be whole expressions.
struct Conversion {
    std::string have;
    std::string want;
    double factor;
};

// Runs every conversion at the prompts of one terse session and expects each answer to be its
// factor within the relative tolerance. An answer that is not a number is reported for its
// conversion and ends the comparison, since the answers after it no longer line up.
void expect_factors(const std::vector<Conversion>& conversions, double tolerance) {
    std::string input;
    // Each conversion takes two lines of input, the first for the "have" prompt and the second for
    // the "want" prompt. One process thus serves hundreds of conversions and reads the database
    // once.
    for (const Conversion& c : conversions) input += c.have + "\n" + c.want + "\n";
    // Terse style gives one bare number per conversion, which the loop below relies on to pair
    // answers with rows. Fifteen digits keep the printed value within 5e-15 of the computed one in
    // relative terms; the default eight would be too coarse for the tolerances used here.
    Outcome outcome = units({"--terse", "--digits", "15"}, input);
    // A failed ASSERT returns from this helper alone; the test that called it carries on. The
    // helper must return void for ASSERT to compile.
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    // The start of the next unread answer in the output; it moves past one line per conversion.
    size_t at = 0;
    for (const Conversion& c : conversions) {
        size_t end = outcome.out.find('\n', at);
        std::string line = outcome.out.substr(at, end == std::string::npos ? end : end - at);
        char* rest = nullptr;
        double got = std::strtod(line.c_str(), &rest);
        // The whole line has to be a number. A message such as "conformability error" leaves text
        // at rest, while an empty line leaves none and so needs its own check.
        if (line.empty() || *rest != '\0') {
            ADD_FAILURE() << c.have << " -> " << c.want << ": " << outcome.out.substr(at, 200);
            return;
        }
        // The tolerance scales with the factor: at 1e-9, a factor of 0.3048 may be off by about
        // 3e-10. The absolute value is needed because a factor can be negative, as for
        // electronmagneticmoment, and a negative tolerance would fail every answer.
        EXPECT_NEAR(got, c.factor, std::abs(c.factor) * tolerance) << c.have << " -> " << c.want;
        at = end + 1;
    }
}

TEST(ShippedDatabase, PublishedFactorsHoldToNineDigits) {
    // In these expressions a product written with a space binds tighter than "/", so "J / kg K"
    // means J/(kg K), and "m^3 / kg s^2" has both kg and s^2 below the line. Among the last rows
    // the angstrom appears under several spellings, two of them with letters outside ASCII, and
    // each must give 1e-10 m.
    const std::vector<Conversion> conversions = {
        // The CODATA 2018 recommended values of the fundamental constants
        {"gravitationalconstant", "m^3 / kg s^2", 6.67430e-11},
        {"finestructure", "1", 7.2973525693e-3},
        {"1 / finestructure", "1", 137.035999084},
        {"electronmass", "kg", 9.1093837015e-31},
        {"protonmass", "kg", 1.67262192369e-27},
        {"neutronmass", "kg", 1.67492749804e-27},
        {"muonmass", "kg", 1.883531627e-28},
        {"deuteronmass", "kg", 3.3435837724e-27},
        {"alphaparticlemass", "kg", 6.6446573357e-27},
        {"protonmass / electronmass", "1", 1836.15267343},
        {"e / electronmass", "C/kg", 1.75882001076e11},
        {"rydberg", "1/m", 10973731.568160},
        {"bohrradius", "m", 5.29177210903e-11},
        {"electronradius", "m", 2.8179403262e-15},
        {"comptonwavelength", "m", 2.42631023867e-12},
        {"thomsoncrosssection", "m^2", 6.6524587321e-29},
        {"hartree", "J", 4.3597447222071e-18},
        {"hartree", "eV", 27.211386245988},
        {"atomictime", "s", 2.4188843265857e-17},
        {"mu0", "N/A^2", 1.25663706212e-6},
        {"epsilon0", "F/m", 8.8541878128e-12},
        {"Z0", "ohm", 376.730313668},
        {"bohrmagneton", "J/T", 9.2740100783e-24},
        {"nuclearmagneton", "J/T", 5.0507837461e-27},
        {"electronmagneticmoment", "J/T", -9.2847647043e-24},
        {"protonmagneticmoment", "J/T", 1.41060679736e-26},
        {"dalton", "kg", 1.66053906660e-27},
        {"hbar", "J s", 1.05457181764616e-34},
        {"hbar", "eV s", 6.582119569e-16},
        {"planck", "eV s", 4.135667696e-15},
        {"k_B", "eV/K", 8.617333262e-5},
        {"N_A planck", "J s / mol", 3.990312712e-10},
        {"conductancequantum", "S", 7.748091729e-5},
        {"fluxquantum", "Wb", 2.067833848e-15},
        {"josephson", "Hz/V", 483597.8484e9},
        {"vonklitzing", "ohm", 25812.80745},
        {"stefan_boltzmann", "W / m^2 K^4", 5.670374419e-8},
        {"R_gas", "J / mol K", 8.314462618},
        {"faraday", "C/mol", 96485.33212},
        {"c_1", "W m^2", 3.741771852e-16},
        {"c_2", "m K", 1.438776877e-2},
        {"wiendisplacement", "m K", 2.897771955e-3},
        {"wienfrequency", "Hz/K", 5.878925757e10},
        {"loschmidt", "1/m^3", 2.686780111e25},
        {"molarvolume", "m^3/mol", 22.41396954e-3},
        // The factors of the SI's guide to customary units, exact or following from exact definitions
        {"ft", "m", 0.3048},
        {"yd", "m", 0.9144},
        {"mile", "m", 1609.344},
        {"microinch", "m", 2.54e-08},
        {"mil", "m", 2.54e-05},
        {"nauticalmile", "m", 1852.0},
        {"surveyfoot", "m", 0.304800609601},
        {"surveymile", "m", 1609.34721869},
        {"surveychain", "m", 20.1168402337},
        {"surveyrod", "m", 5.02921005842},
        {"surveyfathom", "m", 1.82880365761},
        {"Angstrom", "nm", 0.1},
        {"fermi", "m", 1e-15},
        {"au", "m", 149597870700.0},
        {"lightyear", "m", 9.46073047258e+15},
        {"parsec", "m", 3.08567758149e+16},
        {"printerspoint", "m", 0.0003514598},
        {"printerspica", "m", 0.0042175176},
        {"pica", "m", 0.00423333333333},
        {"point", "m", 0.000352777777778},
        {"sqft", "m^2", 0.09290304},
        {"sqin", "m^2", 0.00064516},
        {"sqyd", "m^2", 0.83612736},
        {"sqmi", "m^2", 2589988.11034},
        {"acre", "m^2", 4046.8564224},
        {"surveyacre", "m^2", 4046.87260987},
        {"hectare", "m^2", 10000.0},
        {"barn", "m^2", 1e-28},
        {"circularmil", "m^2", 5.06707479097e-10},
        {"darcy", "m^2", 9.86923266716e-13},
        {"cuin", "m^3", 1.6387064e-05},
        {"cuft", "m^3", 0.028316846592},
        {"cuyd", "m^3", 0.764554857984},
        {"gallon", "m^3", 0.003785411784},
        {"quart", "m^3", 0.000946352946},
        {"pint", "m^3", 0.000473176473},
        {"cup", "m^3", 0.0002365882365},
        {"floz", "m^3", 2.95735295625e-05},
        {"tbsp", "m^3", 1.47867647813e-05},
        {"tsp", "m^3", 4.92892159375e-06},
        {"gill", "m^3", 0.00011829411825},
        {"brgallon", "m^3", 0.00454609},
        {"brgill", "m^3", 0.0001420653125},
        {"brfloz", "m^3", 2.84130625e-05},
        {"barrel", "m^3", 0.158987294928},
        {"bushel", "m^3", 0.0352390701669},
        {"peck", "m^3", 0.00880976754172},
        {"drypint", "m^3", 0.000550610471358},
        {"cord", "m^3", 3.62455636378},
        {"registerton", "m^3", 2.8316846592},
        {"acrefoot", "m^3", 1233.48183755},
        {"lb", "kg", 0.45359237},
        {"oz", "kg", 0.028349523125},
        {"grain", "kg", 6.479891e-05},
        {"troyounce", "kg", 0.0311034768},
        {"troypound", "kg", 0.3732417216},
        {"pennyweight", "kg", 0.00155517384},
        {"ton", "kg", 907.18474},
        {"longton", "kg", 1016.0469088},
        {"longhundredweight", "kg", 50.80234544},
        {"shorthundredweight", "kg", 45.359237},
        {"carat", "kg", 0.0002},
        {"slug", "kg", 14.5939029372},
        {"assayton", "kg", 0.0291666666667},
        {"commonyear", "s", 31536000.0},
        {"mph", "m/s", 0.44704},
        {"kph", "m/s", 0.277777777778},
        {"knot", "m/s", 0.514444444444},
        {"ft/min", "m/s", 0.00508},
        {"mile/min", "m/s", 26.8224},
        {"ft/hr", "m/s", 8.46666666667e-05},
        {"gravity", "m/s^2", 9.80665},
        {"Gal", "m/s^2", 0.01},
        {"lbf", "N", 4.44822161526},
        {"kgf", "N", 9.80665},
        {"dyne", "N", 1e-05},
        {"poundal", "N", 0.138254954376},
        {"ozf", "N", 0.278013850954},
        {"kip", "N", 4448.22161526},
        {"tonf", "N", 8896.44323052},
        {"gf", "N", 0.00980665},
        {"psi", "Pa", 6894.75729317},
        {"ksi", "Pa", 6894757.29317},
        {"atm", "Pa", 101325.0},
        {"at", "Pa", 98066.5},
        {"torr", "Pa", 133.322368421},
        {"mmHg", "Pa", 133.322387415},
        {"cmHg", "Pa", 1333.22387415},
        {"inHg", "Pa", 3386.38864034},
        {"ftHg", "Pa", 40636.6636841},
        {"mmH2O", "Pa", 9.80665},
        {"cmH2O", "Pa", 98.0665},
        {"inH2O", "Pa", 249.08891},
        {"ftH2O", "Pa", 2989.06692},
        {"lbf/ft^2", "Pa", 47.8802589803},
        {"poundal/ft^2", "Pa", 1.48816394357},
        {"millibar", "Pa", 100.0},
        {"kgf/mm^2", "Pa", 9806650.0},
        {"btu", "J", 1055.05585262},
        {"btu_th", "J", 1054.35026449},
        {"calorie_IT", "J", 4.1868},
        {"calorie_th", "J", 4.184},
        {"kilocalorie_IT", "J", 4186.8},
        {"kWh", "J", 3600000.0},
        {"erg", "J", 1e-07},
        {"ft lbf", "J", 1.35581794833},
        {"ft poundal", "J", 0.0421401100938},
        {"tonTNT", "J", 4184000000.0},
        {"quad", "J", 1.05505585262e+18},
        {"therm_US", "J", 105480400.0},
        {"therm_EC", "J", 105506000.0},
        {"langley", "J/m^2", 41840.0},
        {"btu/lb", "J/kg", 2326.0},
        {"btu / lb degF", "J / kg K", 4186.8},
        {"btu_th / lb degF", "J / kg K", 4184.0},
        {"calorie_th / cm s degC", "W / m K", 418.4},
        {"hp", "W", 745.699871582},
        {"bhp", "W", 745.699871582},
        {"PS", "W", 735.49875},
        {"electricalhorsepower", "W", 746.0},
        {"tonrefrigeration", "W", 3516.85284207},
        {"btu/hr", "W", 0.293071070172},
        {"btu / hr ft^2 degF", "W / m^2 K", 5.67826334111},
        {"ft lbf / s", "W", 1.35581794833},
        {"poise", "Pa s", 0.1},
        {"centipoise", "Pa s", 0.001},
        {"stokes", "m^2/s", 0.0001},
        {"centistokes", "m^2/s", 1e-06},
        {"rhe", "1 / Pa s", 10.0},
        {"lbf s / ft^2", "Pa s", 47.8802589803},
        {"slug / ft s", "Pa s", 47.8802589803},
        {"lb / ft s", "Pa s", 1.48816394357},
        {"gauss", "T", 0.0001},
        {"maxwell", "Wb", 1e-08},
        {"gamma", "T", 1e-09},
        {"oersted", "A/m", 79.5774715459},
        {"gilbert", "A", 0.795774715459},
        {"abampere", "A", 10.0},
        {"abmho", "S", 1000000000.0},
        {"statcoulomb", "C", 3.33564095198e-10},
        {"statvolt", "V", 299.792458},
        {"statohm", "ohm", 898755178737.0},
        {"statfarad", "F", 1.11265005605e-12},
        {"stathenry", "H", 898755178737.0},
        {"statmho", "S", 1.11265005605e-12},
        {"unitpole", "Wb", 1.25663706144e-07},
        {"debye", "C m", 3.33564095198e-30},
        {"Ah", "C", 3600.0},
        {"kayser", "1/m", 100.0},
        {"footcandle", "lx", 10.7639104167},
        {"footlambert", "cd/m^2", 3.42625909964},
        {"lambert", "cd/m^2", 3183.09886184},
        {"phot", "lx", 10000.0},
        {"stilb", "cd/m^2", 10000.0},
        {"cd / inch^2", "cd/m^2", 1550.00310001},
        {"curie", "Bq", 37000000000.0},
        {"roentgen", "C/kg", 0.000258},
        {"rd", "Gy", 0.01},
        {"rem", "Sv", 0.01},
        {"degree", "radian", 0.0174532925199},
        {"arcmin", "radian", 0.000290888208666},
        {"arcsec", "radian", 4.8481368111e-06},
        {"gon", "degree", 0.9},
        {"angularmil", "degree", 0.05625},
        {"rpm", "radian/s", 0.10471975512},
        {"tex", "kg/m", 1e-06},
        {"denier", "kg/m", 1.11111111111e-07},
        {"clo", "K m^2 / W", 0.155},
        {"gpm", "m^3/s", 6.30901964e-05},
        {"cfm", "m^3/s", 0.0004719474432},
        {"gallon / day", "m^3/s", 4.38126363889e-08},
        {"mpg", "km/liter", 0.42514370743},
        {"sqm", "m^2", 1.0},
        {"angstrom", "m", 1e-10},
        {"\u212b", "m", 1e-10},
        {"\u00e5ngstr\u00f6m", "m", 1e-10},
        {"var", "W", 1.0},
        {"mach", "knot", 661.478617711},
        {"VA", "W", 1.0},
    };
    // Guards against a table that has been cut down or emptied, which would otherwise pass with
    // little or nothing compared.
    ASSERT_GE(conversions.size(), 100U);
    // A rounded value with ten significant digits is off by at most 5 parts in 1e10, which fits in
    // this tolerance. A new row with fewer digits can fail although the database is right, unless
    // its value is exact.
    expect_factors(conversions, 1e-9);
}

// Joins every decimal prefix to every unit of the list, so it also notices a combined name that
// the program reads as something else, as it would PS. With 26 prefixes and 26 units that is 676
// names, less the one left out.
TEST(ShippedDatabase, EveryPrefixSymbolScalesTheUnitsItIsUsedWith) {
    struct Prefix {
        const char* symbol;
        double factor;
    };
    // Micro has three spellings here: the letter u, the micro sign and the Greek letter mu. The
    // last two look alike but are different characters, so each needs its own row.
    const Prefix decimal[] = {
        {"Q", 1e30},  {"R", 1e27},  {"Y", 1e24},      {"Z", 1e21},      {"E", 1e18},  {"P", 1e15},  {"T", 1e12},
        {"G", 1e9},   {"M", 1e6},   {"k", 1e3},       {"h", 1e2},       {"da", 1e1},  {"d", 1e-1},  {"c", 1e-2},
        {"m", 1e-3},  {"u", 1e-6},  {"\u00b5", 1e-6}, {"\u03bc", 1e-6}, {"n", 1e-9},  {"p", 1e-12}, {"f", 1e-15},
        {"a", 1e-18}, {"z", 1e-21}, {"y", 1e-24},     {"r", 1e-27},     {"q", 1e-30},
    };
    const char* const units_used[] = {"s", "m", "g",   "A", "K",  "mol", "cd", "Hz", "N",  "Pa", "J",   "W", "C",
                                      "V", "F", "ohm", "S", "Wb", "T",   "H",  "Bq", "Gy", "Sv", "kat", "L", "eV"};
    std::vector<Conversion> conversions;
    for (const Prefix& prefix : decimal)
        for (const char* unit : units_used) {
            // The prefix is joined to the unit without a space, as a user types it: "k" and "m"
            // give "km", which must be 1000 m.
            std::string name = std::string(prefix.symbol) + unit;
            if (name == "PS") continue;  // the metric horsepower, not a petasiemens
            conversions.push_back({name, unit, prefix.factor});
        }
    const char* const binary[] = {"Ki", "Mi", "Gi", "Ti", "Pi", "Ei", "Zi", "Yi"};
    // Grows by 1024 per prefix, so the order of the binary list matters: Ki is 1024, Mi is
    // 1048576, and Yi reaches 2^80. Powers of two are exact in a double, so the expected values
    // carry no rounding.
    double power = 1;
    for (const char* prefix : binary) {
        power *= 1024;
        for (const char* unit : {"B", "bit"}) conversions.push_back({std::string(prefix) + unit, unit, power});
    }
    // The prefix factors need no allowance for published rounding, so the tolerance can be far
    // tighter than for the constants. It cannot go much below this, since printing 15 digits alone
    // may cost 5e-15.
    expect_factors(conversions, 1e-14);
}

// Repeats many units of the long table at a much finer tolerance, here with values written out in
// full or as a quotient.
TEST(ShippedDatabase, PublishedExactFactorsHold) {
    struct Case {
        const char* have;
        const char* want;
        double factor;
    };
    // A factor with no short decimal form is written as the division that defines it, such as
    // 1200.0 / 3937 for the survey foot, so the table adds no rounding beyond that of a double.
    // KiB to bit is 1024 * 8 = 8192.
    const Case cases[] = {
        {"inch", "cm", 2.54},
        {"foot", "m", 0.3048},
        {"mile", "km", 1.609344},
        {"nauticalmile", "m", 1852},
        {"surveyfoot", "m", 1200.0 / 3937},
        {"furlong", "yd", 220},
        {"acre", "m^2", 4046.8564224},
        {"gallon", "liter", 3.785411784},
        {"brgallon", "liter", 4.54609},
        {"floz", "ml", 29.5735295625},
        {"brfloz", "ml", 28.4130625},
        {"bushel", "liter", 35.23907016688},
        {"pound", "kg", 0.45359237},
        {"ounce", "g", 28.349523125},
        {"grain", "mg", 64.79891},
        {"troyounce", "g", 31.1034768},
        {"stone", "kg", 6.35029318},
        {"ton", "kg", 907.18474},
        {"lbf", "N", 4.4482216152605},
        {"psi", "Pa", 6894.757293168361},
        {"atm", "Pa", 101325},
        {"mmHg", "Pa", 133.322387415},
        {"inH2O", "Pa", 249.08891},
        {"debye", "C m", 1e-20 / 2997924580},
        {"torr", "Pa", 101325.0 / 760},
        {"btu", "J", 1055.05585262},
        {"calorie", "J", 4.184},
        {"kWh", "MJ", 3.6},
        {"hp", "W", 745.6998715822702},
        {"eV", "J", 1.602176634e-19},
        {"knot", "km/hr", 1.852},
        {"lightyear", "m", 9460730472580800},
        {"au", "m", 149597870700},
        {"degree", "radian", M_PI / 180},
        {"KiB", "bit", 8192},
        {"gauss", "T", 1e-4},
        {"poise", "Pa s", 0.1},
        {"curie", "Bq", 3.7e10},
        {"point", "inch", 1.0 / 72},
        {"year", "day", 365.25},
        {"kph", "m/s", 1.0 / 3.6},
    };
    for (const Case& c : cases) {
        // Uses the default style, not the terse one, so the number follows "* " where factor looks
        // for it.
        Outcome outcome = units({"--digits", "15", c.have, c.want});
        SCOPED_TRACE(std::string(c.have) + " -> " + c.want + "\n" + outcome.out + outcome.err);
        // A failed conversion ends the whole test here, and the rows after it are not tried.
        ASSERT_EQ(outcome.status, 0);
        // The tolerance is taken from the factor without its sign, which works because every
        // factor in this table is positive.
        EXPECT_NEAR(factor(outcome), c.factor, c.factor * 1e-13);
    }
}

// The definitions the build installs beside the program.
std::string shipped_definitions() {
    std::string program = harness::program_path("units");
    // Cuts the program's path at its last "/bin/" and goes to the share directory beside it, so
    // /x/bin/units leads to /x/share/units/definitions.units. The functions are thus tested from
    // an installed copy next to the program.
    std::string share = program.substr(0, program.rfind("/bin/")) + "/share/units/definitions.units";
    // A file that does not open raises no error here; the text simply comes back empty.
    std::ifstream in(share);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Gives the shortest decimal text that reads back as the same double, so a value put into an
// expression loses nothing on the way. A fixed number of digits could move an interval's end
// slightly outside the interval. to_chars writes no terminating null, so the string is built up to
// the pointer it returns; 32 bytes are enough for any double in this form.
std::string shortest(double value) {
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// Points across an interval: its closed ends, points between, and for an unbounded side points
// far out along it.
struct Sample {
    double value;
    bool end;  // a closed end, which must come back exactly
};

std::vector<Sample> samples_of(const units::FunctionType& part) {
    std::vector<Sample> out;
    const auto& low = part.lowlimit;
    const auto& high = part.highlimit;
    // An open end is not part of the interval and is not sampled itself; the points close to it
    // are.
    if (low && !part.lowlimitopen) out.push_back({*low, true});
    if (high && !part.highlimitopen) out.push_back({*high, true});
    if (low && high) {
        // The fractions crowd towards both ends, where rounding and steep curves do the most harm.
        // For 0 to 100 they give 0.0001, 0.1, 25, 50, 75, 99.9 and 99.9999.
        for (double t : {1e-6, 0.001, 0.25, 0.5, 0.75, 0.999, 1 - 1e-6})
            out.push_back({*low + t * (*high - *low), false});
    } else if (low || high) {
        // Steps away from the one end there is: upwards from a low limit, downwards from a high
        // one. A low limit of -273.15 gives -273.149, -272.65, -272.15, -263.15 and 726.85.
        double sign = low ? 1 : -1;
        for (double step : {1e-3, 0.5, 1.0, 10.0, 1e3}) out.push_back({(low ? *low : *high) + sign * step, false});
    } else {
        // With no limit on either side, zero and both signs are tried.
        for (double x : {-100.0, -1.0, 0.0, 1.0, 100.0}) out.push_back({x, false});
    }
    return out;
}

// A value just beyond each closed end of an interval, which must be refused.
std::vector<double> just_beyond(const units::FunctionType& part) {
    std::vector<double> out;
    auto beyond = [](double end, double direction) {
        // The step is a billionth of the end's size: a low limit of -273.15 is tested at about
        // 2.7e-7 below it. That is far above the rounding of a double yet still close to the end.
        // An end at zero has no size to scale, and the step would vanish, so it gets 1e-9
        // outright.
        return end + direction * (end == 0 ? 1e-9 : std::abs(end) * 1e-9);
    };
    if (part.lowlimit && !part.lowlimitopen) out.push_back(beyond(*part.lowlimit, -1));
    if (part.highlimit && !part.highlimitopen) out.push_back(beyond(*part.highlimit, 1));
    return out;
}

// For every function both ways, each side's interval is the image of the other's: a point
// sampled across either side, its closed ends included, lands inside the other side's interval
// with no rounding past its ends, and converts back to itself. A value just beyond a closed end is
// refused. Every point of a table, as `units '~f'` lists it, converts back to its x.
TEST(ShippedDatabase, EveryFunctionTakesItsDomainEndsIntoItsRangeAndBack) {
    using namespace units;
    units::testing::Loaded loaded(shipped_definitions());
    // Nothing below means much unless the database was read without trouble, so the test stops
    // here otherwise.
    ASSERT_EQ(loaded.result, ReadResult::ok);
    Calculator& calc = loaded.calc;
    // The size of an interval's unit in base units, or 1 where the function names none. Dividing a
    // reduced result by it puts the result on the scale of the interval's limits: an interval in
    // cm has the factor 0.01, so 0.05 m becomes 5.
    auto factor_of = [&](const std::optional<std::string>& argunits) {
        return argunits ? loaded.reduce(*argunits).second.factor : 1.0;
    };
    int functions = 0;
    // A failed ASSERT inside this callback leaves the callback alone, so the remaining functions
    // are still visited.
    calc.database.each_function([&](const FunctionDef& f) {
        ++functions;
        SCOPED_TRACE(f.name);
        // A table is tested at its own points and has no sampled interval, so this branch returns
        // before the code for formulas.
        if (f.table) {
            for (const Point& point : *f.table) {
                auto [code, y] = loaded.reduce(f.name + "(" + shortest(point.x) + ")");
                ASSERT_EQ(code, ResultCode::success) << point.x << ": " << result_text(code);
                // Takes the value just computed straight back, with no text in between, and y is
                // overwritten by the result. The comparison that follows is exact: a listed point
                // must not pick up any interpolation error.
                ASSERT_EQ(applyfunction(calc, y, f, Direction::inverse, true), ResultCode::success) << point.x;
                EXPECT_EQ(y.factor, point.x);
                // The same way back, this time through text as a user would type it. For a table
                // in m with the point 3 20 this is "~name(20 m)", which must give 3.
                std::string listed = "~" + f.name + "(" + shortest(point.y) + " " + f.outputunit + ")";
                auto [back, x] = loaded.reduce(listed);
                ASSERT_EQ(back, ResultCode::success) << listed << ": " << result_text(back);
                EXPECT_EQ(x.factor, point.x) << listed;
            }
            return;
        }
        // Writes a call with the value in the units of the interval it came from, with "~" in
        // front for the inverse. Without units a blank is left before the closing parenthesis, as
        // in "f(2 )".
        auto call_of = [&](const FunctionType& from, Direction there, double value) {
            return std::string(there == Direction::inverse ? "~" : "") + f.name + "(" + shortest(value) + " " +
                   from.argunits.value_or("") + ")";
        };
        // Without an inverse there is no way back to compare, so it is enough that the function
        // accepts the limits of its own domain.
        if (!f.inverse.bodytext) {
            for (auto end : {f.forward.lowlimit, f.forward.highlimit}) {
                if (!end) continue;
                std::string call = call_of(f.forward, Direction::forward, *end);
                EXPECT_EQ(loaded.reduce(call).first, ResultCode::success) << call;
            }
            return;
        }
        // Serves both directions: from is the side the samples come from and to is the side they
        // must land on. Its ASSERTs leave this lambda alone, so a failure one way does not keep
        // the other way from being tried.
        auto each_sample = [&](const FunctionType& from, const FunctionType& to, Direction there) {
            Direction back = there == Direction::forward ? Direction::inverse : Direction::forward;
            for (const Sample& sample : samples_of(from)) {
                std::string call = call_of(from, there, sample.value);
                auto [code, result] = loaded.reduce(call);
                ASSERT_EQ(code, ResultCode::success) << call << ": " << result_text(code);
                // The result is in base units, while the limits of to are in that side's own
                // units, so it is converted before it is compared.
                double value = result.factor / factor_of(to.argunits);
                // No tolerance is granted here. If a side starts at a closed 0, a result of -1e-17
                // already fails, because the function for the way back would be handed a value
                // outside its domain. An open limit must not even be reached.
                bool above_low = !to.lowlimit || (to.lowlimitopen ? value > *to.lowlimit : value >= *to.lowlimit);
                bool below_high = !to.highlimit || (to.highlimitopen ? value < *to.highlimit : value <= *to.highlimit);
                EXPECT_TRUE(above_low && below_high) << call << " = " << shortest(value);
                // Starts from the unrounded result rather than its text. The call overwrites
                // result, so the value for the interval check had to be taken first; the reduction
                // after it brings the units to base form before the factor is read.
                code = applyfunction(calc, result, f, back, true);
                if (code == ResultCode::success) code = reducefully(calc, result);
                ASSERT_EQ(code, ResultCode::success) << call << " and back: " << result_text(code);
                double returned = result.factor / factor_of(from.argunits);
                // An end may be off by a few units in the last place of a double, a point inside
                // by a billionth. For 273.15 as an end that allows about 2.7e-13, for 25 as an
                // inner point 2.5e-8.
                double relative = sample.end ? 1e-15 : 1e-9;
                // A relative tolerance around zero would be zero and demand a perfect match, so
                // zero gets a small absolute one.
                double tolerance = sample.value == 0 ? 1e-12 : std::abs(sample.value) * relative;
                EXPECT_NEAR(returned, sample.value, tolerance) << call << " and back";
            }
            for (double outside : just_beyond(from)) {
                std::string call = call_of(from, there, outside);
                // The refusal must carry this very code; a parse error or a unit mismatch would
                // fail too, but for a reason that says nothing about the limit.
                EXPECT_EQ(loaded.reduce(call).first, ResultCode::outside_domain) << call;
            }
        };
        each_sample(f.forward, f.inverse, Direction::forward);
        // The second pass swaps the roles, so the limits of the inverse are sampled and stepped
        // over as well. Together the passes show that neither interval is wider than what the
        // other side can take.
        each_sample(f.inverse, f.forward, Direction::inverse);
    });
    // Each check above runs inside the callback, so a database with no functions would pass
    // without one. Removing functions from the database can mean lowering this number.
    EXPECT_GE(functions, 19);
}

TEST(ShippedDatabase, CheckModeFindsNothing) {
    Outcome outcome = units({"--check"});
    // Check mode exits with 0 even when it has findings, so the two streams have to be examined as
    // well.
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    // The opening text ends with a blank line, and the output must end right there: any finding
    // printed after it makes the sizes differ.
    EXPECT_EQ(outcome.out.find("\n\n") + 2, outcome.out.size()) << outcome.out;
}

TEST(ShippedDatabase, TheHelpExamplesGiveTheirAnswers) {
    struct Case {
        const char* have;
        const char* want;
        const char* answer;
    };
    // The answers are full texts at the default eight digits, so they also fix the layout: two
    // lines for a plain conversion, a bare number for a function as the target, and a sum for a
    // unit list. For tempF(75) the number is (75 - 32) / 1.8 = 23.888889.
    const Case cases[] = {
        {"6 inches", "cm", "\t* 15.24\n\t/ 0.065616798\n"},
        {"tempF(75)", "tempC", "\t23.888889\n"},
        {"bu^(1/3)", "ft;in", "\t1 ft + 0.90746918 in\n"},
        {"2 btu + 450 ft lbf", "(kg^2/s)/(day lb/m^2)", "\t* 1.0660684e+08\n\t/ 9.3802611e-09\n"},
        {"6 tbsp sugar", "g", "\t* 75\n\t/ 0.013333333\n"},
    };
    for (const Case& c : cases) {
        Outcome outcome = units({c.have, c.want});
        EXPECT_EQ(outcome.out, c.answer) << c.have;
    }
}

}  // namespace
