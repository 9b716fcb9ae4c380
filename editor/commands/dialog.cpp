/*
 * Shows a modal dialog box on behalf of a REXX macro and returns the typed text and the chosen
 * button in REXX variables. The operands are parsed into a DialogRequest, from which the window's
 * size and a DialogBox are made; the box holds the field, its cursor and the focus. A loop then
 * repaints the screen with the box on top, reads a key and passes it to the box until a button is
 * chosen. Parsing hands faults back as values, and only the code that runs the dialog reports
 * them. The box and the painting must agree on the width of the field.
 */
#include "editor/commands/dialog.h"

#include <algorithm>
#include <ctime>

#include "editor/commands/command_handlers.h"
#include "editor/core/byte_strings.h"
#include "editor/core/editor.h"
#include "editor/core/keys.h"
#include "editor/core/main_loop.h"
#include "editor/core/operands.h"
#include "editor/core/rexx_interface.h"
#include "editor/screen/screen_update.h"
#include "editor/screen/terminal_screen.h"

namespace pux {

namespace {

constexpr size_t most_prompt_lines = 100;

// One row for each set of buttons. `count` is the highest DEFBUTTON the set accepts, and
// `minimum_width` keeps the window wide enough for the buttons when the texts are short.
struct ButtonSetName {
    std::string_view name;
    ButtonSet set;
    int count;
    int minimum_width;
};
// The rows must stay in the order of the ButtonSet values, because set_of() uses the value as an
// index.
constexpr ButtonSetName button_sets[] = {
    {"ok", ButtonSet::ok, 1, 8},
    {"okcancel", ButtonSet::okcancel, 2, 18},
    {"yesno", ButtonSet::yesno, 2, 16},
    {"yesnocancel", ButtonSet::yesnocancel, 3, 25},
};

const ButtonSetName& set_of(ButtonSet set) {
    return button_sets[static_cast<size_t>(set)];
}

constexpr std::string_view icons[] = {"iconexclamation", "iconinformation", "iconquestion", "iconstop"};

// Text between a delimiter (the first byte) and its next occurrence; none when unclosed.
std::optional<std::string> delimited(std::string_view& text) {
    if (text.empty()) return std::nullopt;
    char delimiter = text.front();
    // The search starts at 1 to pass over the opening delimiter. From "/Name/ ok" the result is
    // "Name" and `text` is left as " ok"; when there is no closing delimiter `text` stays
    // unchanged.
    size_t end = text.find(delimiter, 1);
    if (end == std::string_view::npos) return std::nullopt;
    std::string inside(text.substr(1, end - 1));
    text.remove_prefix(end + 1);
    return inside;
}

// Tells a keyword from a delimiter after EDITFIELD. Only ASCII letters count, whatever the locale.
bool is_letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

// Each text has one blank on either side, which chosen_text() relies on when it strips the first
// and last character.
std::vector<std::string_view> button_texts(ButtonSet buttons) {
    switch (buttons) {
    case ButtonSet::ok: return {" OK "};
    case ButtonSet::okcancel: return {" OK ", " CANCEL "};
    case ButtonSet::yesno: return {" YES ", " NO "};
    case ButtonSet::yesnocancel: return {" YES ", " NO ", " CANCEL "};
    }
    return {};
}

// The prompt comes first between delimiters, followed by option words in any order. The set passed
// in applies unless an option names another one.
platform::Expected<DialogRequest, OperandFault> parse_dialog_operands(std::string_view text, ButtonSet buttons) {
    DialogRequest request{.buttons = buttons};
    if (text.size() < 2) return platform::unexpected(OperandFault{.text = std::string(text)});
    char delimiter = text.front();
    size_t end = text.find(delimiter, 1);
    // An unclosed prompt runs to the end of the operands, so "/Save?" is a valid prompt with no
    // options after it. Titles and initial field texts are stricter and must be closed.
    std::string_view prompt = text.substr(1, end == std::string_view::npos ? std::string_view::npos : end - 1);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    for (;;) {
        size_t line_end = prompt.find('\n');
        // Once 99 lines are stored, the remainder becomes the 100th as it stands, with its line
        // breaks. An empty prompt still yields one empty line.
        if (line_end == std::string_view::npos || request.prompt.size() + 1 == most_prompt_lines) {
            request.prompt.emplace_back(prompt);
            break;
        }
        request.prompt.emplace_back(prompt.substr(0, line_end));
        prompt.remove_prefix(line_end + 1);
    }
    // Kept as text until all words are read, because the button set that limits it may come later:
    // DEFBUTTON 3 YESNOCANCEL is valid.
    std::optional<std::string_view> default_button;
    for (;;) {
        // When only blanks remain the search yields npos, and the min turns that into the whole
        // length, leaving `text` empty.
        text.remove_prefix(std::min(text.size(), text.find_first_not_of(' ')));
        if (text.empty()) break;
        // Saved before the word is taken, so that a fault quotes the operands from the offending
        // word onwards.
        const std::string_view rest = text;
        auto refused = [&] { return platform::unexpected(OperandFault{.text = std::string(rest)}); };
        std::string_view word = take_word(text);
        // Setting bit 0x20 makes an ASCII letter lower case. This only picks the branch; the whole
        // word is compared inside it.
        switch (word.front() | 0x20) {
        case 'e': {
            if (!equal_ignore_case(word, "editfield")) return refused();
            request.edit_field = std::string();
            text.remove_prefix(std::min(text.size(), text.find_first_not_of(' ')));
            // The initial text is optional. A letter here must begin the next keyword, so it
            // cannot serve as the delimiter: in EDITFIELD TITLE /x/ the field starts out empty.
            if (!text.empty() && !is_letter(text.front())) {
                auto initial = delimited(text);
                if (!initial) return refused();
                request.edit_field = std::move(*initial);
            }
            break;
        }
        case 't': {
            if (!equal_ignore_case(word, "title")) return refused();
            text.remove_prefix(std::min(text.size(), text.find_first_not_of(' ')));
            auto title = delimited(text);
            if (!title) return refused();
            request.title = std::move(*title);
            break;
        }
        case 'o':
        case 'y': {
            auto set =
                std::find_if(std::begin(button_sets), std::end(button_sets),
                             [&](const ButtonSetName& candidate) { return equal_ignore_case(word, candidate.name); });
            if (set == std::end(button_sets)) return refused();
            request.buttons = set->set;
            break;
        }
        case 'd':
            if (!equal_ignore_case(word, "defbutton")) return refused();
            default_button = take_word(text);
            break;
        case 'i':
            // An icon name may be shortened to five characters, so "iconi" is accepted and "icon"
            // is not. The word is checked but nothing is stored for it.
            if (word.size() < 5 || std::none_of(std::begin(icons), std::end(icons), [&](std::string_view icon) {
                    return word.size() <= icon.size() && equal_ignore_case(word, icon.substr(0, word.size()));
                }))
                return refused();
            break;
        default: return refused();
        }
    }
    if (default_button) {
        std::string number(*default_button);
        // Only digits pass, so a sign is refused, as is DEFBUTTON with nothing after it.
        if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos)
            return platform::unexpected(OperandFault{.message = Message::invalid_number, .text = number});
        // Saturation keeps a very long row of digits from overflowing; it is then reported as too
        // large.
        std::int64_t value = saturated_number(number, 1000);
        if (value < 1) return platform::unexpected(OperandFault{.message = Message::number_too_small, .text = number});
        if (value > set_of(request.buttons).count)
            return platform::unexpected(OperandFault{.message = Message::number_too_large, .text = number});
        request.default_button = static_cast<int>(value);
    }
    return request;
}

// Centres the window around its widest part. One prompt line of 20 characters with OK and CANCEL
// gives a width of 22 + 3 = 25 and a height of 1 + 6 = 7, which on a screen of 24 by 80 starts at
// row 8, column 27. The width is capped to the screen but the height is not, so the caller has to
// check it.
Rect dialog_window(const DialogRequest& request, int rows, int columns) {
    int widest = set_of(request.buttons).minimum_width;
    for (const std::string& line : request.prompt) widest = std::max(widest, static_cast<int>(line.size()) + 2);
    widest = std::max(widest, static_cast<int>(request.title.size()) + 2);
    if (request.edit_field) widest = std::max(widest, static_cast<int>(request.edit_field->size()) + 2);
    int width = std::min(widest + 3, columns - 2);
    int height = static_cast<int>(request.prompt.size()) + 6 + (request.edit_field ? 2 : 0);
    return {(rows - height) / 2, (columns - width) / 2, height, width};
}

// The field can hold two characters more than it shows. Typing starts in the field if there is
// one, otherwise on the default button, counted here from 0. Since focus_ is computed from
// has_field_, the class must declare has_field_ first.
DialogBox::DialogBox(const DialogRequest& request, int field_width, bool insert_mode)
    : buttons_(request.buttons),
      button_count_(set_of(request.buttons).count),
      has_field_(request.edit_field.has_value()),
      field_(request.edit_field.value_or("")),
      capacity_(static_cast<size_t>(std::max(field_width + 2, 1))),
      field_width_(std::max(field_width, 1)),
      insert_mode_(insert_mode),
      focus_(has_field_ ? edit_focus : request.default_button - 1) {
    if (field_.size() > capacity_) field_.resize(capacity_);
    cursor_ = static_cast<int>(field_.size());  // after the initial text, to go on typing
    keep_cursor_shown();
}

std::string DialogBox::chosen_text() const {
    // The max keeps a negative focus from being used as an index.
    std::string_view text = button_texts(buttons_)[static_cast<size_t>(std::max(focus_, 0))];
    return std::string(text.substr(1, text.size() - 2));
}

// Slides the shown part just far enough to contain the cursor. With a width of 10 and offset 0,
// moving the cursor to 10 makes the offset 1 and puts the cursor in the last shown column.
void DialogBox::keep_cursor_shown() {
    if (cursor_ < offset_) offset_ = cursor_;
    if (cursor_ >= offset_ + field_width_) offset_ = cursor_ - field_width_ + 1;
}

void DialogBox::edit(int key) {
    auto at = static_cast<size_t>(cursor_);
    switch (key) {
    case key::cursor_left: cursor_ = std::max(cursor_ - 1, 0); break;
    // The limit is the capacity, not the length of the text, so the cursor may move past the end
    // of what was typed.
    case key::cursor_right: cursor_ = std::min(cursor_ + 1, static_cast<int>(capacity_) - 1); break;
    case key::home: cursor_ = 0; break;
    case key::end: cursor_ = static_cast<int>(field_.size()); break;
    case key::backspace:
    case 127:
        if (cursor_ == 0) break;
        --cursor_;
        // Beyond the end of the text there is nothing to erase, and Backspace only moves the
        // cursor.
        if (static_cast<size_t>(cursor_) < field_.size()) field_.erase(static_cast<size_t>(cursor_), 1);
        break;
    case key::del:
        if (at < field_.size()) field_.erase(at, 1);
        break;
    default:
        // Accepts codes that fit in one byte, leaving out control characters; other keys are
        // ignored.
        if (key < 32 || key > 255 || key == 127 || at >= capacity_) break;
        // Fills the gap left by moving past the end: with "ab" and the cursor at 5, typing x gives
        // "ab", three blanks and x.
        if (field_.size() < at) field_.resize(at, ' ');
        // At the end of the text there is no character to replace, so overwriting has to insert
        // there too.
        if (insert_mode_ || at == field_.size()) {
            // A full field drops the key instead of pushing its last character out.
            if (field_.size() >= capacity_) break;
            field_.insert(at, 1, static_cast<char>(key));
        } else {
            field_[at] = static_cast<char>(key);
        }
        // The cursor stops at the last position, so in overwrite mode further typing keeps
        // replacing the last character.
        cursor_ = std::min(cursor_ + 1, static_cast<int>(capacity_) - 1);
        break;
    }
    keep_cursor_shown();
}

// With a field, the first Enter only moves to the first button and a second one chooses it. In the
// field q is ordinary text; on a button it chooses like Enter.
DialogBox::Outcome DialogBox::press(int key) {
    if (focus_ == edit_focus) {
        // Enter or Tab ends the line; the typed text stays in the field.
        if (key == key::enter || key == '\n' || key == key::tab)
            focus_ = 0;
        else
            edit(key);
        return Outcome::open;
    }
    if (key == key::enter || key == '\n' || key == 'q') return Outcome::chosen;
    // Tab goes through the buttons, then the field if there is one, and back to the first button.
    if (key == key::tab) focus_ = focus_ + 1 < button_count_ ? focus_ + 1 : has_field_ ? edit_focus : 0;
    return Outcome::open;
}

CursorPlace paint_dialog(CellGrid& grid, const DialogRequest& request, const DialogBox& box, const Rect& window,
                         const DialogColours& colours, bool box_glyphs) {
    paint_box(grid, window, colours.border, colours.box, box_glyphs);
    // Painted after the box, so that the title lies over the top border; the width leaves both
    // corners visible.
    paint_text(grid, window.row, window.column + 1, window.columns - 2, request.title, colours.border);
    const int lines = static_cast<int>(request.prompt.size());
    for (int i = 0; i < lines; ++i)
        paint_text(grid, window.row + 2 + i, window.column + 2, window.columns - 3,
                   request.prompt[static_cast<size_t>(i)], colours.box);
    CursorPlace cursor{window.row + window.rows - 3, window.column + 1};
    if (box.has_field()) {
        // Must equal the width given to the DialogBox constructor, or the box would scroll the
        // text at a different column than the one painted.
        const int field_width = window.columns - 4;
        // One blank row separates the field from the prompt and another from the buttons; the two
        // extra rows of dialog_window() make room for this.
        const int row = window.row + lines + 3;
        std::string shown = box.field_text();
        shown.erase(0, std::min(shown.size(), static_cast<size_t>(box.field_offset())));
        // Padding with blanks gives the whole field its colour, and cuts off text beyond the right
        // end.
        shown.resize(static_cast<size_t>(std::max(field_width, 0)), ' ');
        paint_text(grid, row, window.column + 2, field_width, shown, colours.field);
        if (box.focus() == DialogBox::edit_focus)
            cursor = {row, window.column + 2 + box.field_cursor() - box.field_offset()};
    }
    const int p = window.columns;
    std::vector<int> columns;
    // Two buttons are centred on the quarters of the window and three on its sixths, by
    // subtracting half the text's width: 2 for " OK ", 4 for " CANCEL ". With p = 25, OKCANCEL
    // gives columns 4 and 14.
    switch (box.buttons()) {
    case ButtonSet::ok: columns = {(p - 4) / 2}; break;
    case ButtonSet::okcancel: columns = {p / 4 - 2, p / 4 + p / 2 - 4}; break;
    case ButtonSet::yesno: columns = {p / 4 - 2, p / 4 + p / 2 - 2}; break;
    case ButtonSet::yesnocancel: columns = {p / 6 - 2, p / 6 + p / 3 - 2, p / 6 + 2 * (p / 3) - 4}; break;
    }
    auto texts = button_texts(box.buttons());
    const int row = window.row + window.rows - 3;
    for (size_t i = 0; i < texts.size(); ++i) {
        bool focused = box.focus() == static_cast<int>(i);
        // In a narrow window the formulas can fall below 1, which would put a button on the left
        // border. The width passed next stops the text short of the right one.
        int column = window.column + std::max(columns[i], 1);
        paint_text(grid, row, column, window.column + window.columns - 1 - column, texts[i],
                   focused ? colours.active_button : colours.button);
        if (focused) cursor = {row, column + 1, false};  // hidden on the buttons
    }
    return cursor;
}

namespace {

// `name` is both the REXX variable that receives the answer and the switch for the alert's bell
// and colour.
int run_dialog(Editor& editor, std::string_view operands, std::string_view name, ButtonSet buttons) {
    if (!issued_from_rexx_macro(editor)) return rc::refused;
    auto request = parse_dialog_operands(operands, buttons);
    if (!request) return report(editor, request.error());
    if (name == "alert" && editor.settings.beep && editor.terminal) editor.terminal->bell();
    if (!editor.curses_running || !editor.terminal) return rc::refused;
    const Rect window = dialog_window(*request, editor.screen.terminal_rows, editor.screen.terminal_columns);
    // A window the screen cannot hold cannot be made; its buttons would be off the screen.
    if (window.rows < 3 || window.columns < 5 || window.rows > editor.screen.terminal_rows) {
        editor.display_error(Message::memory_shortage);
        return rc::memory_shortage;
    }
    DialogBox box(*request, window.columns - 4, editor.settings.insertmode);
    const ColourScheme& scheme = editor.file()->colours;
    auto style = [&](ColourArea area) {
        return style_of(scheme[static_cast<size_t>(area)], editor.screen.colour_terminal);
    };
    const DialogColours colours{style(name == "alert" ? ColourArea::alert : ColourArea::dialog),
                                style(ColourArea::dialogborder), style(ColourArea::dialogeditfield),
                                style(ColourArea::dialogbutton), style(ColourArea::dialogabutton)};
    rebuild_rows(editor);
    for (;;) {
        update_status_items(editor);
        // Each pass starts from a newly painted screen, and the dialog goes on last so that it
        // covers what lies beneath.
        CellGrid grid = paint_screen(editor, std::time(nullptr));
        CursorPlace cursor = paint_dialog(grid, *request, box, window, colours, editor.screen.high_bytes_shown);
        editor.terminal->show(grid, cursor);
        std::optional<int> key = read_prompt_key(editor);
        if (!key) return rc::refused;  // the terminal closed: nobody chose
        if (box.press(*key) == DialogBox::Outcome::chosen) break;
    }
    // Index 0 holds the number of values, 1 the field's text, empty without a field, and 2 the
    // button without its blanks. The first failure ends the loop, leaving the later ones unset.
    for (auto [index, value] : {std::pair{0, std::string("2")}, {1, box.field_text()}, {2, box.chosen_text()}})
        if (int code = set_rexx_variable(editor, name, value, index); code != rc::ok) return code;
    // A line read into the field ends as one read on the command line does.
    return box.has_field() ? 101 : rc::ok;
}

}  // namespace

// OK and CANCEL are only the starting choice; a button set among the operands replaces them.
int command_dialog(Editor& editor, std::string_view operands) {
    return run_dialog(editor, operands, "dialog", ButtonSet::okcancel);
}

int command_alert(Editor& editor, std::string_view operands) {
    return run_dialog(editor, operands, "alert", ButtonSet::ok);
}

}  // namespace pux
