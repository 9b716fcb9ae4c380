// The editor's settings as three values: editor-wide, one file's and one view's. Their member
// defaults are those of the editor's own look and feel, so that a new view or file and a PRESERVE
// are plain copies; the compatibility modes are applied over them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/screen/colours.h"

namespace pux {

inline constexpr std::int64_t max_number = 2000000000;  // the largest count or column any setting takes
inline constexpr std::int64_t default_width = 1000;

enum class RowAnchor : std::uint8_t { top = 0, middle = 1, bottom = 2 };

// A screen row given as in CURLINE, SCALE, TABLINE, HEXSHOW and MSGLINE: from the top, from the
// middle (with a signed offset) or from the bottom.
struct RowPosition {
    RowAnchor anchor = RowAnchor::top;
    int offset = 0;
};

enum class CaseRule : char { mixed = 'M', upper = 'U', lower = 'L', respect = 'R', ignore = 'I' };
enum class CmdlinePosition : char { top = 'T', bottom = 'B', off = 'O' };
enum class StatusLinePosition : char { top = 'T', bottom = 'B', off = 'O', gui = 'G' };
enum class Highlight : std::uint8_t { off = 0, tagged = 1, altered = 2, select = 3 };
enum class InputMode : std::uint8_t { off = 0, full = 1, line = 2 };
enum class WordKind : char { alphanum = 'A', nonblank = 'N' };
enum class BlockType : std::uint8_t { none = 0, line = 1, box = 2, stream = 3, column = 4, word = 5, cua = 6 };
enum class Area : std::uint8_t { file = 0, prefix = 1, command = 2 };
enum class Backup : std::uint8_t { off = 1, temp = 2, keep = 3, inplace = 4 };
enum class Trailing : std::uint8_t { off = 0, on = 1, single = 2, empty = 3, remove = 4 };
enum class SortField : std::uint8_t { off = 0, directory = 1, size = 2, name = 3, date = 4, time = 5 };
enum class ReadOnly : std::uint8_t { off, on, force };
enum class EolOut : std::uint8_t { none = 0, lf = 1, crlf = 2, cr = 3 };

inline constexpr int max_tab_stops = 32;

// The compatibility modes that SET COMPAT chooses for the look, the feel and the keys.
namespace compat {
inline constexpr std::uint8_t own = 1, host = 2, desktop = 4, windowed = 8, panel = 16;
}

struct TabStops {
    bool incremental = false;
    int count = max_tab_stops;
    std::array<std::int64_t, max_tab_stops> stops = every(8);

    static constexpr std::array<std::int64_t, max_tab_stops> every(std::int64_t increment) {
        std::array<std::int64_t, max_tab_stops> columns{};
        for (int i = 0; i < max_tab_stops; ++i) columns[i] = 1 + i * increment;
        return columns;
    }
};

// A pair of columns whose end may follow WIDTH ("*").
struct ColumnRange {
    std::int64_t start = 1;
    std::int64_t end = default_width;
    bool end_is_width = true;
};

struct ViewSettings {
    bool arbchar_on = false;
    char arbchar_single = '?';
    char arbchar_multiple = '$';
    CaseRule case_enter = CaseRule::mixed;
    CaseRule case_enter_cmdline = CaseRule::mixed;
    CaseRule case_enter_prefix = CaseRule::mixed;
    CaseRule case_locate = CaseRule::ignore;
    CaseRule case_change = CaseRule::respect;
    CaseRule case_sort = CaseRule::respect;
    CmdlinePosition cmdline_position = CmdlinePosition::bottom;
    RowPosition curline{RowAnchor::middle, 0};
    std::uint8_t display_low = 0;
    std::uint8_t display_high = 0;
    bool hex = false;
    bool hexshow_on = false;
    RowPosition hexshow{RowAnchor::top, 7};
    Highlight highlight = Highlight::off;
    std::uint8_t highlight_select_low = 0;
    std::uint8_t highlight_select_high = 0;
    bool idline = true;
    bool impmacro = true;
    bool impos = true;
    InputMode inputmode = InputMode::line;
    bool linend_on = false;
    char linend_char = '#';
    bool macro = false;
    std::int64_t margin_left = 1;
    std::int64_t margin_right = 72;
    std::int64_t margin_indent = 0;
    bool margin_indent_relative = true;
    RowPosition msgline{RowAnchor::top, 2};
    int msgline_rows = 5;
    bool msgmode = true;
    std::uint8_t newlines = 0;  // ALIGNED
    bool number = true;
    bool prefix_on = true;
    bool prefix_nulls = false;
    bool prefix_right = false;
    int prefix_width = 6;
    int prefix_gap = 0;
    bool scale_on = false;
    RowPosition scale{RowAnchor::middle, 1};
    bool scope_all = false;
    bool shadow = true;
    bool stay = true;
    bool synonym = true;
    bool tabline_on = false;
    RowPosition tabline{RowAnchor::bottom, 3};
    TabStops tabs;
    ColumnRange verify;
    WordKind word = WordKind::nonblank;
    bool wordwrap = false;
    bool wrap = false;
    bool tofeof = true;
    ColumnRange zone;
    std::int64_t autoscroll = -1;  // -1 HALF, 0 OFF, else columns
    std::uint8_t boundmark = 0;
    std::uint32_t header = 4095;
    bool thighlight = true;
    bool position = true;
};

struct FileSettings {
    std::int64_t autosave = 0;
    Backup backup = Backup::keep;
    EolOut eolout = EolOut::crlf;
    bool eolout_given = false;  // SET EOLOUT was used; until then a file keeps the line end it was read with
    bool tabsout_on = false;
    int tabsout_size = 8;
    bool fullfname = true;
    bool undoing = true;
    bool timecheck = true;
    Trailing trailing = Trailing::on;
    bool colouring_on = true;
    bool colouring_auto = true;
    std::int64_t readonly = 0;
};

// One value the status line shows (STATOPT): value `value_index` of a query item, at a screen
// column (1-based, as SET STATOPT was given it), after a prefix text and cut to `length` when that
// is not 0.
struct StatusItem {
    std::string name;  // upper case, as NAME.n
    int item = -1;     // the row of the query item table
    int value_index = 0;
    int column = 11;
    int length = 0;
    std::string prefix;
};

// A control character of CTLCHAR: within a reserved line, the escape character followed by it
// switches the colour of the rest of the line.
struct ControlCharacter {
    char character = 0;  // 0: the slot is free
    ColourAttribute colour;
    bool line_colour = false;  // back to the reserved line's own colour
    bool protect = false;
};

inline constexpr int max_control_characters = 64;

// How each byte shows on the screen (ETMODE): as itself, or as a substitute in the NONDISP colour.
struct DisplayTable {
    std::array<bool, 256> substituted{};
    std::array<unsigned char, 256> substitute{};
};

struct CtlcharSettings {
    bool on = false;
    char escape = 0;
    std::array<ControlCharacter, max_control_characters> slots{};
};

struct EditorSettings {
    std::int64_t width = default_width;
    std::string printer = "LPT1";  // a file name, opened for appending by PRINT
    EolOut eolout_default = EolOut::crlf;
    bool eolout_given = false;
    bool beep = false;
    bool tabsin_on = false;
    int tabsin_size = 8;
    std::string backup_suffix = ".bak";
    char equivchar = '=';
    bool reprofile = false;
    bool insertmode = false;
    ReadOnly readonly = ReadOnly::off;
    std::uint8_t dirinclude = 0x37;  // every kind of entry
    SortField defsort_field = SortField::name;
    bool defsort_descending = false;
    bool rexxoutput_file = false;  // REXXOUTPUT FILE: macro output goes to the REXX output file
    std::int64_t rexxoutput_limit = 1000;
    // LINEND when the ring is empty.
    bool linend_on = false;
    char linend_char = '#';
    bool untaa = false;               // bare digits in a target are a line number, not a count
    std::uint32_t regexp_syntax = 0;  // the syntax bits regular expressions are compiled with
    std::uint32_t targetsave = 32;    // the kinds of target LOCATE remembers; 32 all of them
    // The screen: how many views are shown, how the terminal is shared, and the status line.
    int screen_count = 1;
    bool screen_vertical = false;  // side by side rather than one above the other
    int screen_fixed_size = 0;     // the first screen's rows (or columns when vertical); 0 shares evenly
    StatusLinePosition statusline = StatusLinePosition::bottom;
    bool filetabs = false;
    bool clock = true;
    bool hexdisplay = true;
    bool etmode = true;
    char nondisp_char = '#';
    // Editor-wide switches and names that only the screen, the keyboard and the macro lookup read.
    std::string clearerrorkey = "*";  // the key that clears messages; "*" any key
    bool clearscreen = false;
    bool cmdarrows_retrieve = true;  // the cursor keys on the command line retrieve, else they tab
    bool cursorstay = true;
    bool erroroutput = false;
    bool interface_cua = false;
    bool mouse = false;
    bool pagewrap = false;
    bool typeahead = false;
    std::string macroext = ".pux";  // with its dot; empty when macros are named in full
    std::string macropath;          // as it was set, for the query
    // The directories searched for macros, in order; empty until set, when PUX_MACRO_PATH (or the
    // home directory and then the working directory) is used.
    std::vector<std::string> macropath_directories;
    std::string xterminal = "N/A";
    std::int64_t rexxhalt_commands = 0;  // 0: no limit
    std::int64_t rexxhalt_functions = 0;
    // The compatibility modes of look, feel and keys: 1 the editor's own, 2 host, 4 desktop,
    // 8 windowed desktop, 16 panel.
    std::uint8_t compat_look = 1;
    std::uint8_t compat_feel = 1;
    std::uint8_t compat_keys = 1;
    bool tabkey_normal_tab = true;  // TABKEY: the Tab key tabs, else it types a tab character
    bool tabkey_insert_tab = false;
    std::vector<StatusItem> statopt;  // in the order they were added
    CtlcharSettings ctlchar;
    DisplayTable display;  // every byte as itself until SET ETMODE says otherwise
};

}  // namespace pux
