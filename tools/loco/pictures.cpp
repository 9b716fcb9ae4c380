/*
 * Holds the character art of the engines, tenders and carriage as fixed tables of rows, and wraps
 * them in the views that the animation paints from. The tables are private here; the constants at
 * the end join the three parts of an engine, so that a row is found by wheel frame and row number.
 * The drawing loops count up to the engine's height and use the same index for tender and
 * carriage, so those need at least as many rows as their engine.
 */
#include "tools/loco/pictures.h"

namespace loco {

namespace {

// clang-format off

// The default engine: the rows above the wheels, then the wheel rows in their six frames, in which the
// crank pins go round and the coupling rod with them.
constexpr std::string_view default_above[] = {
    "      ______                                          ",
    "      \\    /                            ______________",
    "       |  |       __          _        |            | ",
    "       |  |      /  \\        | |       |            | ",
    "  _____|__|_____/____\\_______|_|_______|____________| ",
    " /|                                   ||    ____    | ",
    "|_|___________________________________||___|____|___| ",
};
// Three rows to a frame: with 7 rows above, frame 2 and picture row 8 give index 2 * 3 + 8 - 7 =
// 7, the middle row of the third block. The frame number falls as the train moves left, so the
// blocks play backwards and the pins go round counterclockwise, as on wheels rolling left. The
// rows per frame come from a division by six: with one string lost, 17 / 6 would give 2 and mix up
// the frames.
constexpr std::string_view default_turning[] = {
    "     .--.     .--.     .--.     .--.        .--.      ",
    "    (   o========o========o========o)      (    )     ",
    "     `--'     `--'     `--'     `--'        `--'      ",

    "     .--.     .--.     .--.     .--.        .--.      ",
    "    (    )   (    )   (    )   (    )      (    )     ",
    "     `--o========o========o========o        `--'      ",

    "     .--.     .--.     .--.     .--.        .--.      ",
    "    (    )   (    )   (    )   (    )      (    )     ",
    "     o========o========o========o--'        `--'      ",

    "     .--.     .--.     .--.     .--.        .--.      ",
    "    (o========o========o========o   )      (    )     ",
    "     `--'     `--'     `--'     `--'        `--'      ",

    "     o========o========o========o--.        .--.      ",
    "    (    )   (    )   (    )   (    )      (    )     ",
    "     `--'     `--'     `--'     `--'        `--'      ",

    "     .--o========o========o========o        .--.      ",
    "    (    )   (    )   (    )   (    )      (    )     ",
    "     `--'     `--'     `--'     `--'        `--'      ",
};
// When the flying train climbs a row, this blank wipes out the bottom of the wheels left behind.
constexpr std::string_view default_below[] = {
    "                                                      ",
};
// Eleven rows, like the engine's 7 + 3 + 1. Painted from column 53, the last of the 54 columns of
// the engine, it ends at 53 + 30 = 83, the length used to tell when the train has left.
constexpr std::string_view default_tender_rows[] = {
    "                              ",
    "                              ",
    "                              ",
    "    _(@@@@@@@@@@@@@@@@@@@)_   ",
    "   |                     |    ",
    "   |                     |    ",
    "___|_____________________|_   ",
    "     .--.  .--.   .--.  .--.  ",
    "    (    )(    ) (    )(    ) ",
    "     `--'  `--'   `--'  `--'  ",
    "                              ",
};

// The tall engine, with bigger wheels.
constexpr std::string_view tall_above[] = {
    "     ________                                          ",
    "     \\      /                              ____________",
    "      |    |        ___          _         |__________|",
    "      |    |       /   \\        | |        |          |",
    "  ____|____|______/_____\\_______|_|________|          |",
    " /|                                       ||   ____   |",
    "|_|_______________________________________||___|____|_|",
    "    .---.    .---.    .---.    .---.          .---.    ",
};
// Two rows to a frame, 12 / 6: the tops and bottoms of these wheels look the same in every frame,
// so they stand in the rows above and below. A backslash takes two characters here but one cell on
// the screen.
constexpr std::string_view tall_turning[] = {
    "   /     \\  /     \\  /     \\  /     \\        /     \\   ",
    "   \\    o========o========o========o/        \\     /   ",

    "   /     \\  /     \\  /     \\  /     \\        /     \\   ",
    "   \\  o========o========o========o  /        \\     /   ",

    "   /     \\  /     \\  /     \\  /     \\        /     \\   ",
    "   \\o========o========o========o    /        \\     /   ",

    "   /o========o========o========o    \\        /     \\   ",
    "   \\     /  \\     /  \\     /  \\     /        \\     /   ",

    "   /  o========o========o========o  \\        /     \\   ",
    "   \\     /  \\     /  \\     /  \\     /        \\     /   ",

    "   /    o========o========o========o\\        /     \\   ",
    "   \\     /  \\     /  \\     /  \\     /        \\     /   ",
};
constexpr std::string_view tall_below[] = {
    "    `---'    `---'    `---'    `---'          `---'    ",
    "                                                       ",
};
// Twelve rows, for the engine's 8 + 2 + 2.
constexpr std::string_view tall_tender_rows[] = {
    "                              ",
    "                              ",
    "                              ",
    "    _(@@@@@@@@@@@@@@@@@@@)_   ",
    "   |                     |    ",
    "   |                     |    ",
    "___|_____________________|_   ",
    "    .---.   .---.   .---.     ",
    "   /     \\ /     \\ /     \\    ",
    "   \\     / \\     / \\     /    ",
    "    `---'   `---'   `---'     ",
    "                              ",
};

// The small train: engine, tender and a carriage that runs twice.
constexpr std::string_view small_above[] = {
    "    ____    ________ ",
    "    |  | _  |      | ",
    " ___|__|(_)_|      | ",
    "|___________|______| ",
};
// These frames change only every third column: at x = 0 the frame is (84 / 3) % 6 = 4.
constexpr std::string_view small_turning[] = {
    " /   \\ /   \\  /   \\  ",
    " \\__o=====o/  \\___/  ",

    " /   \\ /   \\  /   \\  ",
    " \\_o=====o_/  \\___/  ",

    " /   \\ /   \\  /   \\  ",
    " \\o=====o__/  \\___/  ",

    " /o=====o  \\  /   \\  ",
    " \\___/ \\___/  \\___/  ",

    " / o=====o \\  /   \\  ",
    " \\___/ \\___/  \\___/  ",

    " /  o=====o\\  /   \\  ",
    " \\___/ \\___/  \\___/  ",
};
constexpr std::string_view small_below[] = {
    "                     ",
};
constexpr std::string_view small_tender_rows[] = {
    "                     ",
    "                     ",
    "   _(@@@@@@@@@@@)_   ",
    "__|_______________|  ",
    "   /   \\     /   \\   ",
    "   \\___/     \\___/   ",
    "                     ",
};
// Figures are painted over rows 1 and 2 from columns 3 and 11, covering a window bar. Painting the
// carriage afresh at each step restores the bar and clears an old "Help!".
constexpr std::string_view small_carriage_rows[] = {
    "  _________________  ",
    " | |     | |     | | ",
    " | |     | |     | | ",
    "_|_|_____|_|_____|_| ",
    "   /   \\     /   \\   ",
    "   \\___/     \\___/   ",
    "                     ",
};

// clang-format on

}  // namespace

// The extern declarations in the header give these constants external linkage; without them, const
// would keep them local to this unit. They only view the tables above, which last as long as the
// program.
const EnginePicture default_engine{default_above, default_turning, default_below};
const EnginePicture tall_engine{tall_above, tall_turning, tall_below};
const EnginePicture small_engine{small_above, small_turning, small_below};

const Picture default_tender{default_tender_rows};
const Picture tall_tender{tall_tender_rows};
const Picture small_tender{small_tender_rows};
const Picture small_carriage{small_carriage_rows};

}  // namespace loco
