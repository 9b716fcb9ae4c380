/*
 * Tests the train's pictures and movement in memory, and the finished program on a terminal.
 * Options go into an Animation, whose draw puts one frame on a canvas for a given x; the caller
 * steps x down from the right edge until draw returns false. A run draws its frames onto one
 * canvas without clearing it, so the pictures have to erase their own traces, and several tests
 * check the blanks that do this.
 */
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "tests/harness/run.h"
#include "tests/harness/screen.h"
#include "tools/loco/animation.h"
#include "tools/loco/pictures.h"

namespace {

using loco::Animation;
using loco::Options;

// A screen in memory.
class GridCanvas : public loco::Canvas {
public:
    // There must be at least one row, since columns() measures the first.
    GridCanvas(int rows, int columns) : cells_(rows, std::string(columns, ' ')) {}
    int rows() const override { return static_cast<int>(cells_.size()); }
    int columns() const override { return static_cast<int>(cells_[0].size()); }
    // A cell off the grid is refused, not written, so pictures may hang over any edge.
    bool put(int row, int column, char c) override {
        if (row < 0 || row >= rows() || column < 0 || column >= columns()) return false;
        cells_[row][column] = c;
        return true;
    }
    const std::string& row(int r) const { return cells_[r]; }
    // The first row that holds text, and the column it starts at; -1 when the canvas is blank.
    int find_row(std::string_view text) const {
        for (int r = 0; r < rows(); ++r) {
            if (cells_[r].find(text) != std::string::npos) return r;
        }
        return -1;
    }

private:
    std::vector<std::string> cells_;
};

// How many frames the train is drawn for, starting at the right edge as the program does.
int frames_drawn(const Options& options, int rows, int columns) {
    GridCanvas canvas(rows, columns);
    Animation animation(options);
    int frames = 0;
    // The call that returns false is not counted: x from 79 to -83 gives 79 + 83 + 1 = 163 frames.
    for (int x = columns - 1; animation.draw(canvas, x); --x) ++frames;
    return frames;
}

TEST(LocoOptions, LettersOfDashedArgumentsSetFlags) {
    struct Case {
        std::vector<std::string_view> args;
        bool flying, figures, tall, small;
    } cases[] = {
        {{}, false, false, false, false},
        {{"-x"}, false, false, false, false},
        {{"hello", "Fac"}, false, false, false, false},
        {{"-F"}, true, false, false, false},
        {{"-lc"}, false, false, true, true},
        {{"-l", "-c"}, false, false, true, true},
        {{"-xaFz"}, true, true, false, false},
    };
    for (const Case& c : cases) {
        // Only arguments with a leading dash count, and unknown letters are passed over: "Fac"
        // sets nothing, while -xaFz still sets two flags.
        Options options = loco::read_options(c.args);
        std::string shown;
        for (auto arg : c.args) shown += std::string(arg) + " ";
        EXPECT_EQ(options.flying, c.flying) << shown;
        EXPECT_EQ(options.figures, c.figures) << shown;
        EXPECT_EQ(options.tall, c.tall) << shown;
        EXPECT_EQ(options.small, c.small) << shown;
    }
}

TEST(LocoPictures, HaveTheirSizesAndOnlyTheWheelRowsTurn) {
    struct Case {
        const char* name;
        const loco::EnginePicture& engine;
        int height, width, first_turning, turning_rows;
    } engines[] = {
        {"default", loco::default_engine, 11, 54, 7, 3},
        {"tall", loco::tall_engine, 12, 55, 8, 2},
        {"small", loco::small_engine, 7, 21, 4, 2},
    };
    for (const Case& c : engines) {
        // The height is asserted first because the loop below reads that many rows.
        ASSERT_EQ(c.engine.height(), c.height) << c.name;
        EXPECT_EQ(c.engine.width(), c.width) << c.name;
        for (int i = 0; i < c.height; ++i) {
            std::set<std::string_view> shapes;
            for (int f = 0; f < loco::wheel_frames; ++f) {
                EXPECT_EQ(static_cast<int>(c.engine.row(f, i).size()), c.width) << c.name << " row " << i;
                shapes.insert(c.engine.row(f, i));
            }
            // The default engine turns in rows 7 to 9: only there does the set hold more than one
            // shape.
            bool turning = i >= c.first_turning && i < c.first_turning + c.turning_rows;
            EXPECT_EQ(shapes.size() > 1, turning) << c.name << " row " << i;
        }
        // The last row is blank, so that a climbing train leaves nothing below it.
        EXPECT_EQ(c.engine.row(0, c.height - 1).find_first_not_of(' '), std::string_view::npos) << c.name;
    }
    // Every frame differs from the others: the wheels turn at each step.
    for (const Case& c : engines) {
        // With all rows of a frame joined, two frames count as equal only if every row agrees.
        std::set<std::string> frames;
        for (int f = 0; f < loco::wheel_frames; ++f) {
            std::string frame;
            for (int i = 0; i < c.height; ++i) frame += c.engine.row(f, i);
            frames.insert(frame);
        }
        EXPECT_EQ(frames.size(), 6u) << c.name;
    }
}

TEST(LocoPictures, TheBackPiecesEndInABlank) {
    struct Case {
        const char* name;
        const loco::Picture& picture;
        int height, width;
    } pieces[] = {
        {"default tender", loco::default_tender, 11, 30},
        {"tall tender", loco::tall_tender, 12, 30},
        {"small tender", loco::small_tender, 7, 21},
        {"small carriage", loco::small_carriage, 7, 21},
    };
    // As the train moves one column left, the blank at the end of each row overwrites the column
    // it has just left.
    for (const Case& c : pieces) {
        ASSERT_EQ(c.picture.height(), c.height) << c.name;
        for (std::string_view row : c.picture.rows) {
            EXPECT_EQ(static_cast<int>(row.size()), c.width) << c.name;
            EXPECT_EQ(row.back(), ' ') << c.name << ": " << row;
        }
    }
}

TEST(LocoPictures, SmokeShrinksAndEachShapeHasItsEraser) {
    // Both kinds of a shape have the same width, so one eraser of that many blanks covers either.
    const size_t widths[] = {5, 6, 6, 5, 4, 4, 3, 3, 2, 2, 1, 1, 1, 1, 1, 1};
    // The climbs add up to 2 + 1 + 1 + 1 = 5 rows; after that a puff only drifts.
    const int up[] = {2, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const int right[] = {-2, -1, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3};
    for (int s = 0; s < 16; ++s) {
        const auto& shape = loco::smoke_shapes[s];
        EXPECT_EQ(shape.kinds[0].size(), widths[s]) << s;
        EXPECT_EQ(shape.kinds[1].size(), widths[s]) << s;
        EXPECT_EQ(shape.eraser, std::string(widths[s], ' ')) << s;
        EXPECT_EQ(shape.rows_up, up[s]) << s;
        EXPECT_EQ(shape.columns_right, right[s]) << s;
    }
    EXPECT_EQ(loco::smoke_shapes[0].kinds[0], "(OOO)");
    EXPECT_EQ(loco::smoke_shapes[0].kinds[1], "(@@@)");
}

TEST(LocoPaint, CutsAtTheLeftAndStopsAtTheRight) {
    GridCanvas canvas(3, 6);
    // Starting at -2 drops "ab" and puts "c" in column 0. Starting at 3 leaves room for three of
    // the six letters. At -9 the text ends at column -7, and row 5 does not exist, so neither of
    // those writes a cell.
    loco::paint_string(canvas, 0, -2, "abcdef");
    loco::paint_string(canvas, 1, 3, "abcdef");
    loco::paint_string(canvas, 2, -9, "abc");
    loco::paint_string(canvas, 5, 0, "off the canvas");
    EXPECT_EQ(canvas.row(0), "cdef  ");
    EXPECT_EQ(canvas.row(1), "   abc");
    EXPECT_EQ(canvas.row(2), "      ");
}

TEST(LocoAnimation, EachTrainRunsUntilItsLastColumnHasLeft) {
    struct Case {
        const char* name;
        Options options;
        int frames;
    } cases[] = {
        {"default: x from 79 to -83", {}, 163},
        {"tall: to -87", {.tall = true}, 167},
        {"small: to -84", {.small = true}, 164},
        {"small wins over tall", {.tall = true, .small = true}, 164},
        {"flying changes nothing in the length", {.flying = true}, 163},
    };
    // The counts hold for 80 columns, where x starts at 79: the tall train gives 79 + 87 + 1 =
    // 167.
    for (const Case& c : cases) EXPECT_EQ(frames_drawn(c.options, 24, 80), c.frames) << c.name;
}

TEST(LocoAnimation, TheTrainSlidesInFromTheRightAndTheScreenIsClearAtTheEnd) {
    GridCanvas canvas(24, 80);
    Animation animation({});
    int x = 79;
    animation.draw(canvas, x);
    // Only the engine's first column shows: the funnel is still off the screen.
    EXPECT_EQ(canvas.find_row("\\"), -1);
    // 24 / 2 - 5 puts the engine's top at row 7, so its row 6 is screen row 13. Column 79 is the
    // last and holds one character.
    EXPECT_EQ(canvas.row(7 + 6).substr(79), "|") << "the smokebox front, in the engine's row 6";
    // The condition does the drawing. x = 79 is drawn twice, which adds no smoke, since 79 + 7 is
    // not a multiple of 4.
    for (; animation.draw(canvas, x); --x) {
    }
    // What the train leaves behind is wiped by its own trailing blanks; only the smoke, above it,
    // is left.
    for (int r = 7; r < 18; ++r) EXPECT_EQ(canvas.row(r), std::string(80, ' ')) << "row " << r;
}

TEST(LocoAnimation, AFlyingTrainClimbsOneRowEverySevenColumns) {
    std::vector<int> tops;
    // Steps of 7 lower x / 7 by exactly one each time: x = 40 gives 40 - 10 - 11 + 5 = 24, and x =
    // 33 gives 23. Each x gets a fresh canvas, so find_row cannot meet the funnel of an earlier
    // frame.
    for (int x = 40; x >= 12; x -= 7) {
        GridCanvas fresh(40, 80);
        Animation one({.flying = true});
        one.draw(fresh, x);
        // The funnel's top, "______" in the engine's first row, is at column x + 6.
        int top = fresh.find_row("______");
        ASSERT_GE(top, 0);
        EXPECT_EQ(fresh.row(top).find("______"), static_cast<size_t>(x + 6));
        tops.push_back(top);
    }
    // LINES - 10 - COLS / 7 + x / 7 with 40 lines and 80 columns.
    EXPECT_EQ(tops, (std::vector<int>{24, 23, 22, 21, 20}));
    GridCanvas level(40, 80);
    Animation steady({});
    steady.draw(level, 40);
    EXPECT_EQ(level.find_row("______"), 15) << "LINES / 2 - 5";
}

TEST(LocoAnimation, SmokeIsMadeOnlyOnEveryFourthColumnAndRisesBehind) {
    GridCanvas canvas(24, 80);
    Animation animation({});
    // Ending at 41 leaves the newest puff just made, since 41 + 7 = 48 is a multiple of 4.
    for (int x = 79; x >= 41; --x) {
        size_t before = animation.puffs().size();
        animation.draw(canvas, x);
        // The smoke comes out at the funnel, x + 7.
        EXPECT_EQ(animation.puffs().size(), before + ((x + 7) % 4 == 0 ? 1 : 0)) << x;
    }
    const auto& puffs = animation.puffs();
    ASSERT_EQ(puffs.size(), 10u);  // made at 77, 73, ..., 41
    // The newest puff sits above the funnel; each older one has shrunk, risen and drifted right.
    EXPECT_EQ(puffs.back().row, 24 / 2 - 5 - 1);
    EXPECT_EQ(puffs.back().column, 41 + 7);
    EXPECT_EQ(puffs.back().shape, 0);
    for (size_t i = 0; i + 1 < puffs.size(); ++i) {
        // Neighbours differ by one shape although they were made four frames apart, so a puff ages
        // when a new one is made, not at each frame.
        EXPECT_EQ(puffs[i].shape, puffs[i + 1].shape + 1);
        EXPECT_NE(puffs[i].kind, puffs[i + 1].kind) << "the kinds take turns";
    }
    EXPECT_EQ(puffs.front().row, 6 - 5) << "up 2, 1, 1, 1, then level";
}

TEST(LocoAnimation, TheSmokeTableNeverOverflowsOnAVeryWideScreen) {
    for (Options options : {Options{}, Options{.flying = true}, Options{.small = true}}) {
        GridCanvas canvas(30, 6000);
        Animation animation(options);
        size_t most = 0;
        int frames = 0;
        // At one puff for every four columns, 6000 columns ask for some 1500 puffs. The equality
        // below shows that the limit was reached, not just kept.
        for (int x = canvas.columns() - 1; animation.draw(canvas, x); --x) {
            most = std::max(most, animation.puffs().size());
            ++frames;
        }
        EXPECT_EQ(most, Animation::max_puffs) << "the table filled up";
        EXPECT_GT(frames, 6000);
        // The smoke goes on to the end: puffs that left the screen made room for new ones.
        EXPECT_EQ(animation.puffs().back().shape, 0);
    }
}

TEST(LocoScreen, RunsAcrossIgnoringTheInterruptKeyAndRestoresTheTerminal) {
    harness::Screen screen("loco", {.rows = 24, .cols = 40, .args = {"-a"}});
    ASSERT_TRUE(screen.wait_for("\\    /")) << screen.text();
    screen.send(harness::keys::ctrl('c'));
    screen.send("typed keys go nowhere");
    ASSERT_TRUE(screen.wait_for("(O)")) << screen.text();
    auto status = screen.wait_exit(std::chrono::seconds(20));
    ASSERT_TRUE(status.has_value()) << "loco did not end";
    // A status of 0 shows that Ctrl-C did not kill the program.
    EXPECT_EQ(*status, 0);
    EXPECT_FALSE(screen.contains("typed keys")) << screen.text();
}

TEST(LocoScreen, AnOutputThatIsNoTerminalIsAnError) {
    // /dev/full would refuse any write, yet the message is about the terminal: that check comes
    // first.
    auto outcome = harness::run("loco", {.stdout_path = "/dev/full"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "loco: standard output is not a terminal\n");
}

}  // namespace
