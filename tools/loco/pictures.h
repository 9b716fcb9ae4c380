// The drawings of loco: the three engines with their wheels in six frames, the tenders, the carriage,
// the figures and the smoke. Every row of one picture has the same length, and the rows of the
// pieces at the back end in a blank, so that the train wipes out what it leaves behind.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace loco {

// The frames of an engine's wheels: drawn in turn, they make the wheels seem to turn.
inline constexpr int wheel_frames = 6;

struct Picture {
    std::span<const std::string_view> rows;
    int height() const { return static_cast<int>(rows.size()); }
    int width() const { return static_cast<int>(rows[0].size()); }
};

// An engine: its rows above and below the wheels are the same in every frame; the turning rows hold
// the six frames one after the other.
struct EnginePicture {
    std::span<const std::string_view> above;
    std::span<const std::string_view> turning;
    std::span<const std::string_view> below;

    int turning_rows() const { return static_cast<int>(turning.size()) / wheel_frames; }
    int height() const { return static_cast<int>(above.size() + below.size()) + turning_rows(); }
    int width() const { return static_cast<int>(above[0].size()); }
    std::string_view row(int frame, int i) const {
        int top = static_cast<int>(above.size());
        if (i < top) return above[i];
        if (i < top + turning_rows()) return turning[frame * turning_rows() + i - top];
        return below[i - top - turning_rows()];
    }
};

extern const EnginePicture default_engine, tall_engine, small_engine;
extern const Picture default_tender, tall_tender, small_tender, small_carriage;

// A figure in two frames: a head peering out, then someone waving and calling.
inline constexpr std::array<std::array<std::string_view, 2>, 2> figure_frames = {{
    {"", "(O)"},
    {"Help!", "\\O/"},
}};

// A puff of smoke shrinks through sixteen shapes as it rises and drifts; two kinds take turns.
struct SmokeShape {
    std::array<std::string_view, 2> kinds;
    std::string_view eraser;
    int rows_up;  // the move to the next position
    int columns_right;
};

inline constexpr std::array<SmokeShape, 16> smoke_shapes = {{
    {{"(OOO)", "(@@@)"}, "     ", 2, -2},
    {{"(OOOO)", "(@@@@)"}, "      ", 1, -1},
    {{"(O  O)", "(@  @)"}, "      ", 1, 0},
    {{"(O O)", "(@ @)"}, "     ", 1, 1},
    {{"(OO)", "(@@)"}, "    ", 0, 1},
    {{"(  )", "(  )"}, "    ", 0, 1},
    {{"(O)", "(@)"}, "   ", 0, 1},
    {{"( )", "( )"}, "   ", 0, 1},
    {{"()", "()"}, "  ", 0, 2},
    {{"()", "()"}, "  ", 0, 2},
    {{"O", "@"}, " ", 0, 2},
    {{"o", "o"}, " ", 0, 2},
    {{".", "."}, " ", 0, 2},
    {{".", "."}, " ", 0, 3},
    {{" ", " "}, " ", 0, 3},
    {{" ", " "}, " ", 0, 3},
}};

}  // namespace loco
