// The train of loco as it crosses a screen: where each picture goes for a column of the engine's
// front, the figures in the windows and the smoke that rises behind the funnel. Drawn on a canvas,
// so that it needs no terminal to be looked at.
#pragma once

#include <string_view>
#include <vector>

namespace loco {

struct Options {
    bool flying = false;   // -F: the train climbs as it goes
    bool figures = false;  // -a: people wave and call for help
    bool tall = false;     // -c: the tall engine
    bool small = false;    // -l: the small train with two carriages; wins over -c
};

// Every argument that starts with '-' is read letter by letter; other letters and words are ignored.
Options read_options(const std::vector<std::string_view>& arguments);

// A grid of character cells.
class Canvas {
public:
    virtual ~Canvas() = default;
    virtual int rows() const = 0;
    virtual int columns() const = 0;
    // Puts c at (row, column); false when that cell is not on the canvas.
    virtual bool put(int row, int column, char c) = 0;
};

// Paints text from (row, column) rightward: what lies left of column 0 is cut off, and painting
// stops at the first character that does not fit.
void paint_string(Canvas& canvas, int row, int column, std::string_view text);

struct Puff {
    int row = 0;
    int column = 0;
    int shape = 0;  // 0 to 15: it shrinks as it goes
    int kind = 0;   // 0 or 1: the two kinds take turns
};

class Animation {
public:
    // However wide the screen, no more puffs than this are kept.
    static constexpr size_t max_puffs = 1000;

    explicit Animation(const Options& options) : options_(options) {}

    // Draws the train with the front of its engine at column x; false, drawing nothing, when the
    // train has left the screen at the left.
    bool draw(Canvas& canvas, int x);

    const std::vector<Puff>& puffs() const { return puffs_; }

private:
    struct BigTrain;
    bool draw_big_train(Canvas& canvas, int x, const BigTrain& train);
    bool draw_small_train(Canvas& canvas, int x);
    void draw_people(Canvas& canvas, int y, int x);
    void puff_smoke(Canvas& canvas, int y, int x);
    void make_room_for_a_puff(const Canvas& canvas);

    Options options_;
    std::vector<Puff> puffs_;
    int puffs_made_ = 0;
};

}  // namespace loco
