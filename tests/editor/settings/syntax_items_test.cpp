// The syntax-colouring items through a real macro in batch mode: loading parsers, choosing them
// per file, the element colours and the element under a screen cell.
#include <gtest/gtest.h>

#include "tests/harness/run.h"

namespace {

using harness::run;
using harness::ScratchDir;

// The edited file and a macro named m are both written into dir, and pux then runs m on the file
// in batch mode. The text passed in lands between a fixed opening and a closing 'qquit', so each
// of its lines needs its own newline. A macro that ends with procedures must issue 'qquit' before
// them, since the appended one comes after their last return.
harness::Outcome run_macro(const ScratchDir& dir, const std::string& file_name, const std::string& file,
                           const std::string& macro) {
    dir.write(file_name, file);
    dir.write("m", "/* macro */\n'set impos off'\n" + macro + "'qquit'\n");
    return run("pux", {.args = {"-b", "-p", "m", file_name}, .directory = dir.path()});
}

// Drops at most one leading newline, so a second blank line in front would still make a comparison
// fail.
std::string said(std::string_view out) {
    if (out.starts_with('\n')) out.remove_prefix(1);
    return std::string(out);
}

// An item's .0 holds its number of values, here 6 parsers and 21 associations. Asking for REXX
// finds the entry rexx, so case does not matter, and a mask without an entry answers NULL. The
// last SAY uses the function forms, which fetch a value by its index.
TEST(SyntaxItems, TheBuiltInParsersAndAssociationsAreThereFromTheStart) {
    ScratchDir dir;
    auto outcome =
        run_macro(dir, "prog.C", "int x;\n",
                  "'extract /parser/'\n say parser.0 parser.1 '|' parser.6\n"
                  "'extract /autocolour/'\n say autocolour.0 autocolour.1 '|' autocolour.15 '|' autocolour.21\n"
                  "'extract /autocolor *.c/'\n say autocolor.1 autocolor.2 '['autocolor.3']'\n"
                  "'extract /autocolour REXX/'\n say autocolour.1 autocolour.2 autocolour.3\n"
                  "'extract /autocolour *.nosuch/'\n say autocolour.1 autocolour.2\n"
                  "'extract /colouring/'\n say colouring.1 colouring.2 colouring.3\n"
                  "say parser.3() '|' autocolour.21()\n");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(said(outcome.out),
              "6 REXX *REXX.PLD | DIR *DIR.PLD\n"
              "21 *.c C | rexx REXX MAGIC | zsh SH MAGIC\n"
              "*.c C []\n"
              "rexx REXX MAGIC\n"
              "*.nosuch NULL\n"
              "ON AUTO C\n"
              "SH *SH.PLD | zsh SH MAGIC\n");
}

TEST(SyntaxItems, SetParserLoadsAFileAndAFaultyOneChangesNothing) {
    ScratchDir dir;
    dir.write("bad.pld", "* bad\n:keyword\nint\n:comment\nline\n");
    dir.write("mine.pld", "* mine\n:case\nrespect\n:identifier\n[a-z] [a-z]\n:keyword\nint alt 1\n");
    auto outcome = run_macro(dir, "x.c", "int x;\n",
                             "'set macropath .'\n"
                             "'set parser bad bad'\n say rc\n"
                             "'extract /parser bad/'\n say '['parser.2']'\n"
                             "'set parser c mine'\n say rc\n"
                             "'extract /parser c/'\n say parser.2\n"
                             "'extract /colouring/'\n say colouring.3\n"
                             "'extract /synelem file 1 1/'\n say synelem.1\n"
                             "'set parser rexx *nosuch.pld'\n say rc\n"
                             "'set parser c *C.PLD'\n say rc\n"
                             "'extract /parser c/'\n say parser.2\n");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(said(outcome.out), "5\n[]\n0\n./mine.pld\nc\nKEYWORD\n5\n0\n*C.PLD\n");
    EXPECT_NE(outcome.err.find("Error 0216: PLD error: Too few tokens, line 5"), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find("Error 0199: Parser not defined: *nosuch.pld"), std::string::npos) << outcome.err;
}

// The #! line outranks the file-name mask: with *.TXT tied to PLD, AUTO still picks SH. Setting an
// association to *null takes it out, so the count is 21 again, and colouring.3 reads NULL without
// another SET COLOURING. MAGIC entries go by the interpreter's name, so tying sh to C makes
// /bin/sh choose C.
TEST(SyntaxItems, ColouringAndAutocolourChooseTheFilesParser) {
    ScratchDir dir;
    auto outcome = run_macro(dir, "notes.txt", "#!/bin/sh\necho x\n",
                             "'extract /colouring/'\n say colouring.1 colouring.2 colouring.3\n"
                             "'set colouring on'\n say rc\n"
                             "'set colouring on nosuch'\n say rc\n"
                             "'set colouring on html'\n"
                             "'extract /colouring/'\n say colouring.1 colouring.2 colouring.3\n"
                             "'set colouring off'\n"
                             "'extract /colouring/'\n say colouring.0 colouring.1\n"
                             "'set autocolour *.TXT pld'\n"
                             "'set colouring on auto'\n"
                             "'extract /autocolour *.txt/colouring/'\n say colouring.3 autocolour.2\n"
                             "'set autocolour *.txt *null'\n"
                             "'extract /autocolour/colouring/'\n say colouring.3 autocolour.0\n"
                             "'set autocolour sh c magic'\n say rc\n"
                             "'set colouring on auto'\n"
                             "'extract /autocolour sh/colouring/'\n say colouring.3 autocolour.0 autocolour.3\n"
                             // AUTO chooses again: with nothing that applies, no parser at all.
                             "'set autocolour sh *null magic'\n'set colouring on html'\n'set colouring on auto'\n"
                             "'extract /colouring/'\n say colouring.1 colouring.2 colouring.3\n");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    // The two 5s are SET COLOURING refusing ON without a parser and ON with an unknown one. With
    // colouring off the item has a single value, so .0 is 1 and .1 is OFF.
    EXPECT_EQ(said(outcome.out),
              "ON AUTO SH\n5\n5\nON HTML HTML\n1 OFF\nSH PLD\nNULL 21\n0\nC 3 MAGIC\nON AUTO NULL\n");
}

TEST(SyntaxItems, AFirstLineOfHashBangChoosesTheParserOfANewFile) {
    ScratchDir dir;
    // The macro is written here because run_macro would also create the edited file, and run must
    // not exist yet for the first answer to be NULL. After 'top' the sh line goes in above the
    // rexx line, so the first line names sh while the parser stays REXX.
    dir.write("m",
              "/* macro */\n'extract /colouring/'\n say colouring.3\n'input #!/usr/bin/rexx'\n"
              "'extract /colouring/'\n say colouring.3\n'top'\n'input #!/bin/sh'\n"
              "'extract /colouring/'\n say colouring.3\n'qquit'\n");
    auto outcome = run("pux", {.args = {"-b", "-p", "m", "run"}, .directory = dir.path()});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(said(outcome.out), "NULL\nREXX\nREXX\n") << "a file keeps the parser it has" << outcome.err;
}

TEST(SyntaxItems, EcolourAndHeaderChangeWhatTheHighlighterShows) {
    ScratchDir dir;
    // Order counts among the SET ECOLOUR commands: * reaches D as well, so D's bold can only be
    // turned off afterwards. The loop walks down screen column 1 until it meets KEYWORD, which
    // leaves in r the row showing the file's first line, whatever stands above it.
    auto outcome = run_macro(dir, "x.c", "int x; // y\n",
                             "say ec('A') '|' ec('D')\n"
                             "'set ecolour a yellow on black'\n"
                             "'set ecolour * bold on'\n"
                             "'set ecolour d underline on'\n"
                             "'set ecolour d bold off'\n"
                             "say ec('A') '|' ec('D')\n"
                             "'extract /ecolour/'\n say ecolour.0\n"
                             "'set ecolour 0 red'\n say rc\n"
                             "'set ecolour * yellow'\n say rc\n"
                             "'extract /ecolour AB/'\n say rc\n"
                             "do r = 1 to 24 while el(r '1') <> 'KEYWORD'; end\n"
                             "say el(r '8') el(r '11') el(r '13') el(r-1 '1') el(r '0') el('cursor')\n"
                             "'set header comment off'\n say rc\n"
                             "'extract /header/'\n say header.2\n"
                             "say el(r '8') el('file 1 11') el('file 1 12') el('file 2 1')\n"
                             "'set header nosuch on'\n say rc\n"
                             "'extract /synelem nine 1/'\n say rc\n"
                             "'extract /synelem 13/'\n say rc\n"
                             "'qquit'\n"
                             "ec: procedure\n 'extract /ecolour' arg(1) '/'\n return ecolour.1\n"
                             "el: procedure\n 'extract /synelem' arg(1) '/'\n return synelem.1\n");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    // In "int x; // y" column 8 is the first slash and 11 the y; column 13, column 0 and the row
    // above lie outside the text and read UNKNOWN. With the comment header off, the slash becomes
    // POSTCOMPARE and the y NONE. Each colour value ends with a blank of its own, hence two blanks
    // before the bar.
    EXPECT_EQ(said(outcome.out),
              "A green on blue  | D cyan on blue \n"
              "A bold brown on black  | D underline cyan on blue \n"
              "35\n"
              "5\n5\n5\n"
              "COMMENT COMMENT UNKNOWN UNKNOWN UNKNOWN UNKNOWN\n"
              "0\n"
              "COMMENT OFF\n"
              "POSTCOMPARE NONE UNKNOWN UNKNOWN\n"
              "5\n5\n5\n");
    EXPECT_NE(outcome.err.find("Error 0003: Too few operands"), std::string::npos) << outcome.err;
}

}  // namespace
