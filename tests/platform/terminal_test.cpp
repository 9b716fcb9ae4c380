/*
 * Checks the glyph and colour tables directly, and the terminal itself by running the
 * terminal_probe program on a screen that the test can type into and read. A screen test waits for
 * text the probe has painted, sends a key, then waits for the answer, since the two processes run
 * side by side. The exit status of the probe, or the line its "watch" mode prints about a second
 * copy of itself, tells how the terminal was left.
 */
#include "platform/terminal.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <set>

#include <curses.h>
#include <gtest/gtest.h>

#include "platform/terminal_glyphs.h"
#include "tests/harness/screen.h"

namespace {

using platform::PcColour;

// The code points of a UTF-8 text; empty when it is not well-formed.
std::vector<char32_t> code_points(std::string_view text) {
    std::vector<char32_t> points;
    for (size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        // Leads from 0x80 to 0xc1 get length 0: they are continuation bytes or could only start an
        // overlong form.
        size_t length = lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc2 ? 2 : 0;
        if (length == 0 || i + length > text.size()) return {};
        // The mask keeps the payload bits of the lead. For é, 0xc3 0xa9, it is 0x7f >> 2 = 0x1f,
        // which leaves 3; the loop below then makes 3 << 6 | 0x29 = 0xe9.
        char32_t point = length == 1 ? lead : lead & (0x7f >> length);
        for (size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0) != 0x80) return {};
            point = point << 6 | (next & 0x3f);
        }
        points.push_back(point);
        i += length;
    }
    return points;
}

TEST(Cp437Glyph, EveryCodeIsOneCharacterAndAllDiffer) {
    std::set<char32_t> seen;
    for (int code = 0; code < 256; ++code) {
        auto points = code_points(platform::cp437_glyph(static_cast<unsigned char>(code)));
        ASSERT_EQ(points.size(), 1u) << "code " << code;
        // Code 0 is shown as a blank, the same picture as code 0x20, so it is left out of the
        // check for repeats.
        if (code != 0) {
            EXPECT_TRUE(seen.insert(points[0]).second) << "code " << code << " repeats a picture";
        }
        if (code >= 0x20 && code < 0x7f) {
            EXPECT_EQ(points[0], static_cast<char32_t>(code)) << "ASCII is itself";
        }
    }
    struct Case {
        unsigned char code;
        char32_t picture;
    } cases[] = {
        {0x00, U' '}, {0x01, U'☺'}, {0x0f, U'☼'}, {0x18, U'↑'}, {0x1b, U'←'},      {0x7f, U'⌂'},
        {0x80, U'Ç'}, {0x9e, U'₧'}, {0xb0, U'░'}, {0xc5, U'┼'}, {0xdb, U'█'},      {0xe1, U'ß'},
        {0xe6, U'µ'}, {0xf9, U'∙'}, {0xfa, U'·'}, {0xfe, U'■'}, {0xff, U'\u00a0'},
    };
    for (const Case& c : cases)
        EXPECT_EQ(code_points(platform::cp437_glyph(c.code)), std::vector<char32_t>{c.picture}) << int(c.code);
}

// Each of the eight curses colours appears once as a dark colour. Brown and yellow are the two
// halves of COLOR_YELLOW, and dark grey is the bright half of black.
TEST(PcColours, MapOntoCursesColoursAndTheirBrightHalves) {
    struct Case {
        PcColour pc;
        short colour;
        bool bright;
    } cases[] = {
        {PcColour::black, COLOR_BLACK, false},    {PcColour::blue, COLOR_BLUE, false},
        {PcColour::green, COLOR_GREEN, false},    {PcColour::cyan, COLOR_CYAN, false},
        {PcColour::red, COLOR_RED, false},        {PcColour::magenta, COLOR_MAGENTA, false},
        {PcColour::brown, COLOR_YELLOW, false},   {PcColour::light_grey, COLOR_WHITE, false},
        {PcColour::dark_grey, COLOR_BLACK, true}, {PcColour::light_blue, COLOR_BLUE, true},
        {PcColour::light_red, COLOR_RED, true},   {PcColour::yellow, COLOR_YELLOW, true},
        {PcColour::white, COLOR_WHITE, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::curses_colour(c.pc), (platform::CursesColour{c.colour, c.bright}))
            << static_cast<int>(c.pc);
    }
    // With 16 colours the bright ones are colours of their own; with 8, a bright foreground is bold
    // and a bright background falls back to its dark half.
    EXPECT_EQ(platform::choose_colours(PcColour::yellow, PcColour::light_blue, 256),
              (platform::ColourChoice{COLOR_YELLOW + 8, COLOR_BLUE + 8, false}));
    EXPECT_EQ(platform::choose_colours(PcColour::yellow, PcColour::light_blue, 8),
              (platform::ColourChoice{COLOR_YELLOW, COLOR_BLUE, true}));
    EXPECT_EQ(platform::choose_colours(PcColour::light_grey, PcColour::black, 8),
              (platform::ColourChoice{COLOR_WHITE, COLOR_BLACK, false}));
}

TEST(Terminal, RefusesAnOutputThatIsNoTerminal) {
    int pipe_fds[2];
    ASSERT_EQ(::pipe(pipe_fds), 0);
    // The pipe has to take the place of descriptor 1, so this happens in a child and the test
    // runner keeps its own output. The child leaves by _exit(), or it would go on to run the
    // remaining tests as a second runner.
    pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipe_fds[1], 1);
        auto terminal = platform::Terminal::start();
        ::_exit(!terminal && terminal.error() == "standard output is not a terminal" ? 0 : 1);
    }
    ::close(pipe_fds[1]);
    ::close(pipe_fds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(Terminal, ReadsCharactersFunctionKeysAndResizes) {
    harness::Screen screen("terminal_probe", {.rows = 20, .cols = 60});
    ASSERT_TRUE(screen.wait_for("size 20x60")) << screen.text();
    // Outside raw mode the two bytes of é arrive as one key, code point 0xe9 = 233.
    screen.send("é");
    EXPECT_TRUE(screen.wait_for("character 233")) << screen.text();
    screen.send(harness::keys::up);
    EXPECT_TRUE(screen.wait_for("function " + std::to_string(KEY_UP))) << screen.text();
    // Function keys commonly begin with the escape byte too, so a lone escape has to be told apart
    // from the start of such a sequence.
    screen.send(harness::keys::escape);
    EXPECT_TRUE(screen.wait_for("character 27")) << screen.text();
    // A resize that comes while the program is on its way to the read is seen only with the next key.
    ASSERT_TRUE(screen.wait_until([](const harness::Screen& s) { return s.waits_for_key(); })) << screen.text();
    screen.resize(25, 70);
    EXPECT_TRUE(screen.wait_for("size 25x70")) << screen.text();
    screen.send("q");
    // The probe returns 0 on 'q' only when finish() succeeded.
    EXPECT_EQ(screen.wait_exit(), 0);
}

TEST(Terminal, PaintsPcColours) {
    harness::Screen screen("terminal_probe");
    ASSERT_TRUE(screen.wait_for("ready")) << screen.text();
    screen.send("c");
    ASSERT_TRUE(screen.wait_for("colour")) << screen.text();
    harness::Cell cell = screen.cell(3, 0);
    // The bright foreground is read back as a colour of its own, 1 + 8 = 9, while the dark
    // background keeps its plain number.
    EXPECT_EQ(cell.foreground, COLOR_RED + 8);
    EXPECT_EQ(cell.background, COLOR_BLUE);
    screen.send("q");
    EXPECT_EQ(screen.wait_exit(), 0);
}

TEST(Terminal, HandsTheScreenToAChildAndTakesItBack) {
    harness::Screen screen("terminal_probe");
    ASSERT_TRUE(screen.wait_for("ready")) << screen.text();
    screen.send("h");
    ASSERT_TRUE(screen.wait_for("the child writes here")) << screen.text();
    EXPECT_FALSE(screen.contains("ready")) << "the child has the normal screen";
    // The probe sits in a plain read() here, and the carriage return completes the line it waits
    // for. It then drops its hand-back object and refreshes, which brings the first screen back.
    screen.send("typed for the child\r");
    ASSERT_TRUE(screen.wait_until([](const harness::Screen& s) {
        return s.contains("ready") && !s.contains("the child writes here");
    })) << screen.text();
    screen.send("x");
    EXPECT_TRUE(screen.wait_for("character 120")) << "keys come one by one again";
    screen.send("q");
    EXPECT_EQ(screen.wait_exit(), 0);
}

TEST(Terminal, InRawModeTheSignalAndFlowControlCharactersAndEachByteArriveAsKeys) {
    // "watch" starts a second copy of the probe in raw mode, and that copy is the one that paints
    // and reads the keys.
    harness::Screen screen("terminal_probe", {.args = {"watch"}});
    ASSERT_TRUE(screen.wait_for("ready")) << screen.text();
    struct Case {
        std::string_view name, bytes, shown;
    };
    static constexpr Case cases[] = {
        {"Ctrl-C does not interrupt", "\x03", "character 3"},
        {"Ctrl-\\ does not quit", "\x1c", "character 28"},
        {"Ctrl-Z does not suspend", "\x1a", "character 26"},
        {"Ctrl-S does not stop the output", "\x13", "character 19"},
        {"Ctrl-Q does not start it", "\x11", "character 17"},
        {"Enter stays a carriage return", "\r", "character 13"},
        {"the first byte of a UTF-8 character", "\xc3\xa9", "character 169"},  // then the second
    };
    for (const Case& c : cases) {
        screen.send(c.bytes);
        // The whole row is compared, so digits left over from a longer number would fail. In the
        // last case the row can show 195, for 0xc3, before 0xa9 replaces it with 169; waiting for
        // the final text allows for that.
        EXPECT_TRUE(screen.wait_until([&](const harness::Screen& s) { return s.row(2) == c.shown; })) << c.name << "\n"
                                                                                                      << screen.text();
    }
    // Reading byte by byte must not split the sequence of an arrow key: it still arrives as one
    // function key.
    screen.send(harness::keys::up);
    EXPECT_TRUE(screen.wait_for("function " + std::to_string(KEY_UP))) << screen.text();
}

TEST(Terminal, AProgramThatAbortsInCursesModeLeavesTheTerminalAsItWas) {
    harness::Screen screen("terminal_probe", {.args = {"watch"}});
    ASSERT_TRUE(screen.wait_for("ready")) << screen.text();
    screen.send("a");
    // abort() runs no destructors and the probe has not called finish(), so the modes can match
    // again only if they are put back while the signal is being handled.
    EXPECT_TRUE(screen.wait_for("ended by signal " + std::to_string(SIGABRT) + ", modes restored")) << screen.text();
    // After its report the watching probe reads one byte before it exits. With the terminal back
    // in line mode that read() returns only once the line is complete, hence the carriage return.
    screen.send("x\r");
    EXPECT_EQ(screen.wait_exit(), 0);
}

// A hang-up that comes after the screen was left, to a terminal handler that a program's own
// handler had saved and put back, ends the program rather than passing the signal round for ever.
TEST(Terminal, AHangUpAfterTheScreenWasLeftEndsTheProgram) {
    harness::Screen screen("terminal_probe", {.args = {"watch"}});
    ASSERT_TRUE(screen.wait_for("ready")) << screen.text();
    screen.send("w");
    // If raise() returned, the probe would exit with 4 or 1 and the watcher would print signal 0,
    // so the number here shows that the hang-up itself ended it.
    EXPECT_TRUE(screen.wait_for("ended by signal " + std::to_string(SIGHUP) + ", modes restored")) << screen.text();
    screen.send("x\r");
    EXPECT_EQ(screen.wait_exit(), 0);
}

TEST(Terminal, TellsTheEndOfInputFromNoKey) {
    harness::Screen screen("terminal_probe", {.args = {"closed"}});
    // Input comes from /dev/null, so the first read must say end_of_input, for which the probe
    // returns 3. Were it reported as no key, the probe would loop for ever.
    EXPECT_EQ(screen.wait_exit(), 3);
}

}  // namespace
