#include "tools/loco/animation.h"

#include <algorithm>

#include "tools/loco/pictures.h"

namespace loco {

namespace {

// The remainder of a division, never negative.
int modulo(int value, int divisor) {
    return ((value % divisor) + divisor) % divisor;
}

}  // namespace

Options read_options(const std::vector<std::string_view>& arguments) {
    Options options;
    for (std::string_view argument : arguments) {
        if (argument.empty() || argument[0] != '-') continue;
        for (char letter : argument.substr(1)) {
            switch (letter) {
            case 'F': options.flying = true; break;
            case 'a': options.figures = true; break;
            case 'c': options.tall = true; break;
            case 'l': options.small = true; break;
            default: break;
            }
        }
    }
    return options;
}

void paint_string(Canvas& canvas, int row, int column, std::string_view text) {
    if (column < 0) {
        size_t cut = static_cast<size_t>(-static_cast<long>(column));
        if (cut >= text.size()) return;
        text.remove_prefix(cut);
        column = 0;
    }
    for (char c : text) {
        if (!canvas.put(row, column++, c)) return;
    }
}

// The default and the tall train differ only in their pictures and measures.
struct Animation::BigTrain {
    const EnginePicture& engine;
    const Picture& tender;
    int length;             // the train has left when x < -length
    int flying_base;        // flying, the top row is LINES - flying_base - COLS / 7 + x / 7
    int tender_column;      // from the engine's front
    int figure_row;         // from the top
    int figure_columns[2];  // from the engine's front
};

bool Animation::draw(Canvas& canvas, int x) {
    static const BigTrain default_train{default_engine, default_tender, 83, 10, 53, 2, {43, 47}};
    static const BigTrain tall_train{tall_engine, tall_tender, 87, 11, 55, 3, {45, 49}};
    if (options_.small) return draw_small_train(canvas, x);
    return draw_big_train(canvas, x, options_.tall ? tall_train : default_train);
}

bool Animation::draw_big_train(Canvas& canvas, int x, const BigTrain& train) {
    if (x < -train.length) return false;
    int y = options_.flying ? canvas.rows() - train.flying_base - canvas.columns() / 7 + x / 7 : canvas.rows() / 2 - 5;
    int frame = modulo(x + train.length, wheel_frames);
    int tender_drop = options_.flying ? 1 : 0;
    for (int i = 0; i < train.engine.height(); ++i) {
        paint_string(canvas, y + i, x, train.engine.row(frame, i));
        paint_string(canvas, y + i + tender_drop, x + train.tender_column, train.tender.rows[i]);
    }
    if (options_.figures) {
        for (int column : train.figure_columns) draw_people(canvas, y + train.figure_row, x + column);
    }
    puff_smoke(canvas, y - 1, x + 7);
    return true;
}

bool Animation::draw_small_train(Canvas& canvas, int x) {
    if (x < -84) return false;
    int y = canvas.rows() / 2 - 3;
    // Flying, the train climbs, and each piece hangs lower than the one before.
    int tender_drop = 0, first_drop = 0, second_drop = 0;
    if (options_.flying) {
        y = canvas.rows() - 6 - canvas.columns() / 6 + x / 6;
        tender_drop = 2;
        first_drop = 4;
        second_drop = 6;
    }
    // The wheels turn every third column.
    int frame = modulo((x + 84) / 3, wheel_frames);
    for (int i = 0; i < small_engine.height(); ++i) {
        paint_string(canvas, y + i, x, small_engine.row(frame, i));
        paint_string(canvas, y + i + tender_drop, x + 21, small_tender.rows[i]);
        paint_string(canvas, y + i + first_drop, x + 42, small_carriage.rows[i]);
        paint_string(canvas, y + i + second_drop, x + 63, small_carriage.rows[i]);
    }
    if (options_.figures) {
        draw_people(canvas, y + 1, x + 14);
        draw_people(canvas, y + 1 + first_drop, x + 45);
        draw_people(canvas, y + 1 + first_drop, x + 53);
        draw_people(canvas, y + 1 + second_drop, x + 66);
        draw_people(canvas, y + 1 + second_drop, x + 74);
    }
    puff_smoke(canvas, y - 1, x + 4);
    return true;
}

void Animation::draw_people(Canvas& canvas, int y, int x) {
    // Every six columns the figure changes between peering out and waving.
    const auto& figure = figure_frames[modulo((x + 84) / 6, 2)];
    paint_string(canvas, y, x, figure[0]);
    paint_string(canvas, y + 1, x, figure[1]);
}

void Animation::puff_smoke(Canvas& canvas, int y, int x) {
    if (x % 4 != 0) return;
    for (Puff& puff : puffs_) {
        const SmokeShape& shape = smoke_shapes[puff.shape];
        paint_string(canvas, puff.row, puff.column, shape.eraser);
        puff.row -= shape.rows_up;
        puff.column += shape.columns_right;
        if (puff.shape < 15) ++puff.shape;
        paint_string(canvas, puff.row, puff.column, smoke_shapes[puff.shape].kinds[puff.kind]);
    }
    if (puffs_.size() == max_puffs) make_room_for_a_puff(canvas);
    if (puffs_.size() == max_puffs) return;
    Puff puff{.row = y, .column = x, .shape = 0, .kind = puffs_made_++ % 2};
    paint_string(canvas, puff.row, puff.column, smoke_shapes[0].kinds[puff.kind]);
    puffs_.push_back(puff);
}

// A puff above the top, or right of the screen once it drifts rightward only, is never seen again.
void Animation::make_room_for_a_puff(const Canvas& canvas) {
    std::erase_if(
        puffs_, [&](const Puff& puff) { return puff.row < 0 || (puff.shape >= 2 && puff.column >= canvas.columns()); });
}

}  // namespace loco
