// SORT, the message commands and the operating-system commands, run as a user runs them: batch
// profiles over real files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "editor/screen/screen_update.h"
#include "tests/editor/batch_cases.h"
#include "tests/editor/commands/session.h"
#include "tests/editor/profile.h"
#include "tests/harness/run.h"

namespace pux {
namespace {

using harness::run;
using harness::ScratchDir;

// A profile of command lines; a line that begins with '=' is REXX as it stands, such as a MSG of RC.
std::string profile_of(std::string_view lines) {
    // This marker line is 19 characters long with its newline. testing::profile puts a marker
    // before what it returns, and substr(19) below takes it off again, so the joined program has a
    // single one at its top. A change to the marker must be made in both places.
    std::string program = "/* test profile */\n";
    size_t start = 0;
    // With <= an empty text, or the empty piece after a final newline, still passes through once
    // as an empty line; the break below ends the loop after the last piece.
    while (start <= lines.size()) {
        size_t end = lines.find('\n', start);
        std::string line(lines.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        // Lines with = are copied without that sign and so run as REXX, which lets a case show rc.
        // The others are wrapped as editor commands.
        program += line.starts_with("=") ? line.substr(1) + "\n" : testing::profile(line).substr(19);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return program;
}

using testing::BatchCase;

// Each case's lines may hold REXX; f is filed at the end.
void run_batch_cases(std::initializer_list<BatchCase> cases) {
    // The ending starts with a newline because the cases' lines do not end with one. Without file
    // the sorted text would not reach the disk, and the check of f would see the old content.
    testing::run_batch_cases(cases, {.ending = "\nfile", .write_profile = profile_of});
}

// The rows without an error text do not check the messages, since an empty text is found in any
// output. Refused operands must leave the file as it was.
TEST(SortCommand, OrdersTheTargetsLinesByFields) {
    const std::string hide_three_five_six = ":3\nset select 1\n:5\nset select 1\n:6\nset select 1\nset display 0 0\n";
    run_batch_cases({
        {"the whole file by the zone", "pear\nfig\napple\n", "sort *", "apple\nfig\npear\n", "3 line(s) sorted"},
        {"descending", "pear\nfig\napple\n", "sort * d", "pear\nfig\napple\n"},
        {"a second field breaks ties the other way", "b1\na5\nb9\na7\n", "sort * 1 1 D 2 2", "a7\na5\nb9\nb1\n"},
        {"a short line sorts as blanks", "ab\na\nac\n", "sort * 2 2", "a\nab\nac\n"},
        {"an empty line sorts as blanks too", "b\n\na\n", "sort * 1 1", "\na\nb\n"},
        {"lines in several cycles of places", "c\nb\na\nd\nf\ne\n", "sort *", "a\nb\nc\nd\ne\nf\n"},
        {"equal keys keep their order, descending too", "a1\nb1\na2\nb2\n", "sort * d 1 1", "b1\nb2\na1\na2\n"},
        {"CASE RESPECT puts capitals first", "b\nB\na\nA\n", "sort *", "A\nB\na\nb\n"},
        {"CASE IGNORE folds them, keeping their order", "b\nB\na\nA\n", "set case m r r i\nsort *", "a\nA\nb\nB\n"},
        {"a target above sorts the lines walked", "d\nc\nb\na\n", ":4\nsort -3", "d\na\nb\nc\n"},
        {"lines hidden by SELECT keep their places", "3\nx\n2\ny\n1\n",
         ":2\nset select 1 1\n:4\nset select 1 1\nset display 0 0\n:1\nsort 3", "1\nx\n2\ny\n3\n"},
        {"a target above takes the shown lines above, not those below", "1\n2\n3\n4\n5\n6\n7\n8\n9\n",
         hide_three_five_six + ":8\nsort -3 d", "1\n2\n3\n8\n5\n6\n7\n4\n9\n", "3 line(s) sorted"},
        {"a target up to the top takes every shown line there", "1\n2\n3\n4\n5\n6\n7\n8\n9\n",
         hide_three_five_six + ":8\nsort -* d", "8\n7\n3\n4\n5\n6\n2\n1\n9\n", "5 line(s) sorted"},
        {"a target above that meets the top counts it as a line", "b\na\nc\n", ":2\nsort -3", "a\nb\nc\n",
         "2 line(s) sorted"},
        {"one line is not sorted", "b\na\n", ":1\nsort 1", "b\na\n", "No lines sorted"},
        {"a bad order word", "b\na\n", "sort * up", "b\na\n", "Error 0001: Invalid operand: up"},
        {"an end column before the start", "b\na\n", "sort * 5 2", "b\na\n", "Error 0001: Invalid operand: 2"},
        {"a field without its end names every field", "b\na\n", "sort * a 1 3 d 4", "b\na\n",
         "Error 0001: Invalid operand: a 1 3 d 4\n"},
    });
}

// One sort key of the reference comparison, with both columns included. The end may lie far beyond
// any line, and each key has its own direction.
struct PlainField {
    bool descending;
    size_t start;  // columns from 1
    size_t end;
};

// Two lines' bytes in a field, blank-filled to its width and upper-cased under CASE IGNORE,
// compared as unsigned bytes one by one.
int compare_plainly(std::string_view a, std::string_view b, const PlainField& field, bool ignore_case) {
    // Columns past the end read as blanks, which is how a short line sorts. Going through unsigned
    // char ranks 0xE9 above ~; as a signed char it would come below every letter. Case folding
    // touches a to z alone. The results are ints, so the difference of two bytes can be negative
    // without wrapping.
    auto byte_at = [&](std::string_view line, size_t column) {
        auto c = static_cast<unsigned char>(column <= line.size() ? line[column - 1] : ' ');
        return ignore_case && c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
    };
    // Past the longer of the two lines both sides are blank and cannot differ. Stopping there
    // gives the same answer and spares the field that ends at column 2000000000 a loop of that
    // length. If the field starts beyond both lines, the loop does not run and they compare equal.
    size_t last = std::min(field.end, std::max(a.size(), b.size()));
    // For the lines a and a~, column 2 gives 32 - 126 = -94, so the shorter one comes first; a
    // descending field turns the sign round.
    for (size_t column = field.start; column <= last; ++column)
        if (int order = byte_at(a, column) - byte_at(b, column); order != 0) return field.descending ? -order : order;
    return 0;
}

// Lines of a few letters, blanks and a byte above 127, of every length up to beyond the keys,
// with repeats, repeats that differ only in trailing blanks and repeats that differ in one byte.
std::vector<std::string> random_lines(size_t count) {
    // The fixed seed gives the same lines on every run, so a failure can be repeated.
    std::mt19937 random(24);
    // The blank stands twice and is therefore drawn twice as often. The hex escape ends at ~
    // because that is no hex digit; a digit or a letter up to f in its place would be read as part
    // of the escape.
    const std::string bytes = "aAbB  \xe9~";
    std::vector<std::string> lines;
    for (size_t i = 0; i < count; ++i) {
        // Kinds 0, 1 and 2 each come up about once in ten and reuse an earlier line; the rest are
        // fresh lines of 0 to 71 bytes. The tests for an empty list keep the remainder from
        // dividing by zero on the first line.
        size_t kind = random() % 10;
        if (kind == 0 && !lines.empty()) {
            lines.push_back(lines[random() % lines.size()]);
        } else if (kind == 1 && !lines.empty()) {
            lines.push_back(lines[random() % lines.size()] + std::string(random() % 3 + 1, ' '));
        } else if (kind == 2 && !lines.empty()) {
            std::string line = lines[random() % lines.size()];
            // The new byte may equal the old one, so this now and then yields an exact repeat. An
            // empty line has no byte to change and is repeated as it is.
            if (!line.empty()) line[random() % line.size()] = bytes[random() % bytes.size()];
            lines.push_back(line);
        } else {
            std::string line(random() % 72, ' ');
            for (char& c : line) c = bytes[random() % bytes.size()];
            lines.push_back(line);
        }
    }
    return lines;
}

TEST(SortCommand, OrdersManyLinesAsComparingTheirFieldsOneByOneWould) {
    struct Case {
        const char* name;
        std::string operands;
        std::vector<PlainField> fields;
    };
    // The field list and the operand text are built in one loop so that they describe the same
    // keys. Every third column is descending, which gives "* a 1 1 a 2 2 d 3 3 a 4 4" and so on up
    // to column 40.
    std::vector<PlainField> narrow;
    std::string narrow_operands = "*";
    for (size_t column = 1; column <= 40; ++column) {
        bool descending = column % 3 == 0;
        narrow.push_back({descending, column, column});
        narrow_operands += (descending ? " d " : " a ") + std::to_string(column) + " " + std::to_string(column);
    }
    const std::vector<Case> cases = {
        {"one field across several sixteen-byte steps", "* a 1 60", {{false, 1, 60}}},
        {"three fields, the middle one descending",
         "* a 1 10 d 11 30 a 31 80",
         {{false, 1, 10}, {true, 11, 30}, {false, 31, 80}}},
        {"fields out of column order and overlapping",
         "* d 20 45 a 3 3 d 1 19",
         {{true, 20, 45}, {false, 3, 3}, {true, 1, 19}}},
        {"forty one-column fields", narrow_operands, narrow},
        {"a field far wider than any line", "* d 5 2000000000", {{true, 5, 2000000000}}},
    };
    std::vector<std::string> lines = random_lines(3000);
    std::string before;
    for (const std::string& line : lines) before += line + "\n";
    for (const Case& c : cases) {
        for (bool ignore_case : {false, true}) {
            std::vector<std::string> expected = lines;
            // The sort has to be stable, because lines with equal keys keep their order in the
            // editor as well. Lines that differ outside the keys would show a wrong order among
            // equals.
            std::stable_sort(expected.begin(), expected.end(), [&](const std::string& a, const std::string& b) {
                // The first field that differs decides. Equal lines must give false here, since a
                // comparison that calls a line less than its equal breaks the contract of the
                // sort.
                for (const PlainField& field : c.fields)
                    if (int order = compare_plainly(a, b, field, ignore_case); order != 0) return order < 0;
                return false;
            });
            std::string after;
            for (const std::string& line : expected) after += line + "\n";
            ScratchDir dir;
            dir.write("f", before);
            // The case setting has to come before the sort it is meant to affect.
            dir.write("prof", profile_of(std::string(ignore_case ? "set case m r r i\n" : "") + "sort " + c.operands +
                                         "\nfile"));
            auto outcome = run("pux", {.args = {"-b", "-p", "prof", "f"}, .directory = dir.path()});
            EXPECT_NE(outcome.err.find("3000 line(s) sorted"), std::string::npos) << c.name << "\n" << outcome.err;
            // Comparing inside EXPECT_TRUE makes a mismatch print the case and not two texts of
            // 3000 lines.
            EXPECT_TRUE(dir.read("f") == after) << c.name << (ignore_case ? ", CASE IGNORE" : ", CASE RESPECT");
        }
    }
}

// The second run starts from the file the first one left in order. A descending sort that got
// through would leave c, b, a, so finding a, b, c again shows that -r stopped the change as well
// as giving the error.
TEST(SortCommand, ARunFromTheTopCountsOnlyTheLinesSortedAndAReadOnlyFileIsRefused) {
    ScratchDir dir;
    dir.write("f", "c\nb\na\n");
    dir.write("prof", profile_of("sort *\nfile"));
    auto outcome = run("pux", {.args = {"-b", "-p", "prof", "f"}, .directory = dir.path()});
    EXPECT_NE(outcome.err.find("3 line(s) sorted"), std::string::npos) << outcome.err;
    EXPECT_EQ(dir.read("f"), "a\nb\nc\n");
    dir.write("prof", profile_of("sort * d\nfile"));
    outcome = run("pux", {.args = {"-b", "-r", "-p", "prof", "f"}, .directory = dir.path()});
    EXPECT_NE(outcome.err.find("Error 0056"), std::string::npos) << outcome.err;
    EXPECT_EQ(dir.read("f"), "a\nb\nc\n");
}

// One blank after msg separates the command from its text, and the rest is kept: "msg  two  words
// " prints with one blank in front and one behind. The NOMSG row reads rc on the next line, so the
// code of the silenced locate must come through.
TEST(MessageCommands, ShowTextAndNomsgRestoresItsFlag) {
    run_batch_cases({
        {"MSG keeps its blanks", "a\n", "msg  two  words ", "a\n", "\n two  words \n"},
        {"EMSG shows text", "a\n", "emsg oops", "a\n", "oops"},
        {"NOMSG silences its command and returns its code", "a\n", "nomsg locate /zz/\n='msg rc is ['rc']'", "a\n",
         "rc is [2]"},
    });
}

TEST(MessageCommands, CmsgPutsTextOnTheCommandLineWithTheCursorAfterIt) {
    testing::Session session({"a"});
    session.editor.settings.width = 5;
    // One of the two blanks is the separator, so the text is a blank and abc, four characters
    // long, and the cursor stands at offset 4 just behind it.
    EXPECT_EQ(session.run("cmsg  abc"), rc::ok);
    EXPECT_EQ(session.editor.screen.command_line.text, " abc");
    EXPECT_EQ(session.editor.screen.command_line.cursor, 4);
    EXPECT_EQ(session.run("cmsg abcdefgh"), rc::ok);  // cut to WIDTH
    EXPECT_EQ(session.editor.screen.command_line.text, "abcde");
}

// NOMSG must put back the flag it found and not simply clear it. Starting from true it has to end
// true, or the rest of the outer command would speak up; starting from false it has to end false,
// even when the inner command fails.
TEST(MessageCommands, ANomsgInsideAnotherKeepsTheOuterOneQuiet) {
    testing::Session session({"a"});
    session.editor.messages.suppressed = true;  // as the outer NOMSG leaves it
    EXPECT_EQ(session.run("nomsg msg inner"), rc::ok);
    EXPECT_TRUE(session.editor.messages.suppressed);
    session.editor.messages.suppressed = false;
    EXPECT_EQ(session.run("nomsg locate /zz/"), rc::target_not_found);
    EXPECT_FALSE(session.editor.messages.suppressed);
    EXPECT_EQ(session.messages(), "");
}

TEST(OsCommands, RedirectionWritesTheFileAndReturnsTheExitCode) {
    ScratchDir dir;
    dir.write("f", "a\n");
    // The old text is longer than the new output, so any part left over would show that the file
    // was not emptied first.
    dir.write("old", "old text that is longer\n");
    // In the first command both output streams go to old and the exit code 3 comes back as rc. The
    // second shows that a quoted file name may hold a blank. A bare osredir lacks its operand, and
    // nodir/x cannot be created, which returns 5.
    dir.write("prof", profile_of("osredir old echo out; echo err >&2; exit 3\n='msg rc=['rc']'\n"
                                 "osredir \"with blank\" echo $((6*7))\n='msg rc=['rc']'\n"
                                 "osredir\nosredir nodir/x true\n='msg rc=['rc']'\nfile"));
    auto outcome = run("pux", {.args = {"-b", "-p", "prof", "f"}, .directory = dir.path()});
    EXPECT_EQ(dir.read("old"), "out\nerr\n");
    EXPECT_EQ(dir.read("with blank"), "42\n");
    EXPECT_NE(outcome.err.find("rc=[3]"), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find("rc=[0]"), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find("Error 0003"), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find("Error 0008: Invalid or protected file nodir/x"), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find("rc=[5]"), std::string::npos) << outcome.err;
}

TEST(OsCommands, ReturnTheCommandsExitCodeAndCheckTheirOperands) {
    ScratchDir dir;
    dir.write("shell", "#!/bin/sh\necho started > \"$(dirname \"$0\")/ran\"\nexit 6\n");
    ::chmod((dir.path() + "/shell").c_str(), 0700);
    // suspend starts the program named here, so this must be set before the loop and taken back
    // after it, because the environment is shared by all tests of the process.
    setenv("COMSPEC", (dir.path() + "/shell").c_str(), 1);
    testing::Session session({"a"});
    // A command ended by a signal returns 128 plus the signal's number, here 128 + 15 = 143 for
    // the shell that kills itself. A missing operand and a surplus one share one result.
    struct Case {
        const char* command;
        int result;
    } cases[] = {
        {"osnowait exit 3", 3},
        {"osquiet echo not shown; exit 4", 4},
        {"dosquiet kill -TERM $$", 128 + 15},
        {"osquiet", rc::invalid_operand},
        {"dosnowait", rc::invalid_operand},
        {"suspend now", rc::invalid_operand},
        {"suspend", 6},  // the interactive shell is COMSPEC, started as it stands
        {"!exit 5", 5},  // '!' hands the rest to the shell; only on a terminal is a key waited for
    };
    for (const Case& c : cases) EXPECT_EQ(session.run(c.command), c.result) << c.command;
    unsetenv("COMSPEC");
    EXPECT_EQ(dir.read("ran"), "started\n");
    // The results alone cannot tell the two operand errors apart, so the messages gathered over
    // the whole loop must hold both numbers.
    EXPECT_NE(session.messages().find("Error 0003"), std::string::npos);
    EXPECT_NE(session.messages().find("Error 0002"), std::string::npos);
}

TEST(MacroCommands, RunMacroFilesAndReturnTheirCodes) {
    ScratchDir dir;
    dir.write("f", "aaa\n");
    // Each pass changes the first a of the current line to b, so the text shows how often the
    // macro ran, and the exit code 7 shows that its result is handed on.
    dir.write("mac/twice.pux", "/* */\nparse arg n\ndo n; 'c/a/b/'; end\nexit 7\n");
    dir.write("elsewhere/named.rx", "'c/b/c/'\n");
    ::mkdir((dir.path() + "/mac/dir.pux").c_str(), 0700);
    // A name without a path is looked up as name.pux in PUX_MACRO_PATH, while elsewhere/named.rx
    // is opened from the working directory as written. An unknown command such as twice is tried
    // as a macro. With impos off, command twice 1 is refused and returns -1.
    dir.write("prof", profile_of(":1\nmacro twice 2\n='msg twice=['rc']'\n"
                                 "macro\n='msg none=['rc']'\n"
                                 "macro nosuch\n='msg nosuch=['rc']'\n"
                                 "macro dir\n='msg dir=['rc']'\n"
                                 "macro elsewhere/named.rx\n"
                                 "twice 1\n='msg implied=['rc']'\n"
                                 "set impos off\ncommand twice 1\n='msg command=['rc']'\nset impos on\n"
                                 "rexx 'c/b/d/'; exit 4\n='msg rexx=['rc']'\nfile"));
    auto outcome = run(
        "pux",
        {.args = {"-b", "-p", "prof", "f"}, .env = {{"PUX_MACRO_PATH", dir.path() + "/mac"}}, .directory = dir.path()});
    // The line records which macros ran: aaa becomes bba by twice 2, cba by named.rx, cbb by the
    // implied twice 1, and cdb by the rexx line. The refused command changes nothing; had it run,
    // there would be no a left for it to change, so its rc is what proves the refusal.
    EXPECT_EQ(dir.read("f"), "cdb\n") << outcome.err;
    for (const char* expected :
         {"twice=[7]", "Error 0003", "none=[5]", "Error 0011: File not found in PUX_MACRO_PATH: nosuch.pux",
          "nosuch=[28]", "Error 0008", "dir=[12]", "implied=[7]", "Error 0021: Invalid command: twice 1",
          "command=[-1]", "rexx=[4]"})
        EXPECT_NE(outcome.err.find(expected), std::string::npos) << expected << "\n" << outcome.err;
}

}  // namespace
}  // namespace pux

namespace pux {
namespace {

// Without a screen a line move may leave the row map to its first reader: what that reader gets,
// and the rows of the current line and the cursor, must be what a rebuild at once gives.
TEST(LineMoves, WithoutAScreenTheRowsAreThoseOfARebuild) {
    // The setups alter what goes into the rows: the place of the current line, extra lines such as
    // scale and reserved ones, hexadecimal rows, and hidden lines with or without shadow. "next
    // 40" goes beyond the twelve lines of the file.
    struct Case {
        std::vector<const char*> setup;
        const char* move;
    } cases[] = {
        {{}, "next 2"},
        {{}, "next 40"},
        {{"set curline 3"}, "up 1"},
        {{"set curline -2"}, "next 1"},
        {{"set scale on"}, "next 3"},
        {{"set tabline on 6"}, "down 1"},
        {{"set hexshow on"}, "next 1"},
        {{"set reserved 4 note"}, "next 2"},
        {{"set shadow on", "all /keep/"}, "next 1"},
        {{"set shadow off", "all /keep/"}, "up 2"},
        {{"cursor file 3 1"}, "next 2"},
    };
    for (const Case& c : cases) {
        testing::Session session({"keep 1", "drop 2", "drop 3", "keep 4", "drop 5", "keep 6", "drop 7", "drop 8",
                                  "keep 9", "drop 10", "keep 11", "keep 12"},
                                 6);
        std::string label;
        for (const char* line : c.setup) {
            // The setup has to succeed, or the case would test a plain screen under a wrong label.
            // The result of the move itself is not checked, since a move may run past the end.
            EXPECT_EQ(session.run(line), 0) << line << session.messages();
            label += std::string(line) + ", ";
        }
        label += c.move;
        session.run(c.move);
        const ViewDetails& view = *session.editor.view();
        // This must be a copy, because the rebuild below refills the map; a reference would
        // compare the rebuilt rows with themselves. It is also the first reader after the move, so
        // it comes before the view's rows are taken.
        RowMap lazy = screen_rows(session.editor);
        // view is a reference to live data, so these three values are saved before the rebuild can
        // change them.
        int curline_row = view.curline_row;
        int cursor_row = view.cursor_row;
        LineNumber focus = view.focus_line;
        rebuild_rows(session.editor);
        const RowMap& built = screen_rows(session.editor);
        EXPECT_EQ(curline_row, view.curline_row) << label;
        EXPECT_EQ(cursor_row, view.cursor_row) << label;
        EXPECT_EQ(focus, view.focus_line) << label;
        // Equal sizes must be certain before lazy is indexed with the row numbers of built. The
        // check for empty maps keeps the loop from passing without comparing a single row.
        ASSERT_EQ(lazy.size(), built.size()) << label;
        ASSERT_FALSE(built.empty()) << label;
        for (size_t row = 0; row < built.size(); ++row) {
            const ScreenRow& a = lazy[row];
            const ScreenRow& b = built[row];
            EXPECT_TRUE(a.kind == b.kind && a.line_number == b.line_number && a.node == b.node && a.text == b.text &&
                        a.hidden_count == b.hidden_count && a.reserved == b.reserved && a.hex_half == b.hex_half &&
                        a.prefix_enterable == b.prefix_enterable && a.file_enterable == b.file_enterable &&
                        a.highlighted == b.highlighted)
                << label << ", row " << row;
        }
    }
}

}  // namespace
}  // namespace pux
