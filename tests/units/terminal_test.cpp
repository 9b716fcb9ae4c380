// The prompts on a terminal: line editing, Tab completion, the history file, and an interrupt that
// still saves the history.
#include <gtest/gtest.h>

#include "tests/harness/run.h"
#include "tests/harness/screen.h"

namespace {

using namespace harness;

// The line editor takes the terminal over only when it prompts again; an end of input typed
// before that would reach it as a NUL byte.
bool prompts_again(Screen& screen) {
    // The first prompt stays on the screen, so waiting for its text alone would succeed at once; a
    // second row that starts with it shows that the answer was handled.
    return screen.wait_until([](const Screen& s) {
        int prompts = 0;
        for (int r = 0; r < s.rows(); ++r) prompts += s.row(r).starts_with("You have:") ? 1 : 0;
        return prompts >= 2;
    });
}

// HOME is the scratch directory, so the history file lands there, and the two unset variables keep
// the settings of the machine that runs the tests out of the program.
ScreenOptions in_home(const ScratchDir& dir, std::vector<std::string> args = {}) {
    return {.args = std::move(args), .env = {{"HOME", dir.path()}}, .unset = {"UNITSFILE", "MYUNITSFILE"}};
}

TEST(Terminal, TabCompletesUnitNamesWithoutABlank) {
    ScratchDir dir;
    Screen screen("units", in_home(dir));
    ASSERT_TRUE(screen.wait_for("You have:"));
    screen.send("furl");
    screen.send(keys::tab);
    ASSERT_TRUE(screen.wait_for("You have: furlong"));
    // Typed straight after the completed name: a blank added by Tab would split "furlongs", and
    // the next wait would fail.
    screen.send("s/fortni");
    screen.send(keys::tab);
    ASSERT_TRUE(screen.wait_for("furlongs/fortnight"));
    screen.send(keys::enter);
    ASSERT_TRUE(screen.wait_for("You want:"));
    screen.send("mm/s\r");
    // A furlong is 201168 mm and a fortnight 1209600 s; 201168 / 1209600 = 0.16630952.
    EXPECT_TRUE(screen.wait_for("* 0.16630952"));
    ASSERT_TRUE(prompts_again(screen)) << screen.text();
    screen.send(keys::ctrl('d'));
    EXPECT_EQ(screen.wait_exit(), 0);
}

TEST(Terminal, ThePrefixPhaseJoinsAPrefixToUnitNames) {
    ScratchDir dir;
    Screen screen("units", in_home(dir));
    ASSERT_TRUE(screen.wait_for("You have:"));
    screen.send("kilofurl");
    screen.send(keys::tab);
    EXPECT_TRUE(screen.wait_for("You have: kilofurlong"));
}

TEST(Terminal, HistoryIsKeptBetweenRuns) {
    ScratchDir dir;
    {
        Screen screen("units", in_home(dir));
        ASSERT_TRUE(screen.wait_for("You have:"));
        screen.send("3 furlong\r");
        ASSERT_TRUE(screen.wait_for("You want:"));
        screen.send("yd\r");
        ASSERT_TRUE(screen.wait_for("* 660"));
        ASSERT_TRUE(prompts_again(screen)) << screen.text();
        screen.send(keys::ctrl('d'));
        ASSERT_EQ(screen.wait_exit(), 0);
    }
    // Answers to both prompts share one history, in the order typed.
    EXPECT_EQ(dir.read(".units_history"), "3 furlong\nyd\n");
    Screen again("units", in_home(dir));
    ASSERT_TRUE(again.wait_for("You have:"));
    // The first key brings back "yd", the second the older "3 furlong".
    again.send(keys::up);
    again.send(keys::up);
    EXPECT_TRUE(again.wait_for("You have: 3 furlong"));
}

TEST(Terminal, AnInterruptSavesTheHistoryAndLogThenEndsByTheSignal) {
    ScratchDir dir;
    Screen screen("units", in_home(dir, {"-L", dir / "log"}));
    ASSERT_TRUE(screen.wait_for("You have:"));
    screen.send("acre\r");
    ASSERT_TRUE(screen.wait_for("You want:"));
    screen.send(keys::ctrl('c'));
    // 130 is 128 plus 2, the number of SIGINT, as a shell reports a process ended by that signal.
    EXPECT_EQ(screen.wait_exit(), 128 + 2);
    EXPECT_EQ(dir.read(".units_history"), "acre\n");
    // The interrupt came before a second unit was given, so the entry ends after its "From:" line.
    EXPECT_TRUE(dir.read("log").ends_with("From: acre\n\n"));
}

}  // namespace
