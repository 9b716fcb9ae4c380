// The SOS subcommands of tab stops and words: to the next or previous stop, adding or removing a
// stop at the cursor, inserting blanks up to the next stop, and to the next or previous word.
#include <algorithm>

#include "editor/commands/command_handlers.h"
#include "editor/commands/sos_support.h"
#include "editor/core/byte_strings.h"
#include "editor/core/command_utilities.h"
#include "editor/core/editor.h"
#include "editor/core/key_definitions.h"

namespace pux {

namespace {

int tab_to_stop(Editor& editor, bool forward, bool width_limit) {
    ViewDetails& view = *editor.view();
    if (view.current_area == Area::prefix) return rc::ok;
    std::int64_t column = area_text(editor).position + 1;
    const TabStops& tabs = view.settings.tabs;
    std::int64_t stop = forward ? next_tab_stop(tabs, column) : previous_tab_stop(tabs, column);
    if (stop == 0) return rc::ok;
    if (width_limit && stop > editor.settings.width) return 3;
    move_cursor_to_text_column(editor, stop - 1);
    return rc::ok;
}

// A byte past the end of the text reads as a blank.
int word_class(std::string_view text, std::int64_t at) {
    return at < 0 || at >= static_cast<std::int64_t>(text.size()) ? 2
                                                                  : classify_word_char(text[static_cast<size_t>(at)]);
}

std::int64_t next_word_start(std::string_view text, std::int64_t p, WordKind kind) {
    const auto n = static_cast<std::int64_t>(text.size());
    const int here = word_class(text, p);
    bool blank_seen = here == 2;
    for (std::int64_t at = p + 1; at < n; ++at) {
        int c = word_class(text, at);
        if (c == 2) {
            blank_seen = true;
            continue;
        }
        if (kind == WordKind::nonblank || here == 2) {
            if (blank_seen) return at;
            continue;
        }
        if (c != here || blank_seen) return at;
    }
    return n;
}

std::int64_t previous_word_start(std::string_view text, std::int64_t p, WordKind kind) {
    auto same = [&](int a, int b) { return kind == WordKind::nonblank ? (a == 2) == (b == 2) : a == b; };
    std::int64_t at = p;
    int here = word_class(text, at);
    // Out of the word under the cursor, then over the blanks before the word wanted.
    if (here != 2) {
        while (at > 0 && same(word_class(text, at - 1), here)) --at;
        if (at == 0) return 0;
        --at;
    }
    while (at > 0 && word_class(text, at) == 2) --at;
    if (word_class(text, at) == 2) return 0;
    int wanted = word_class(text, at);
    while (at > 0 && same(word_class(text, at - 1), wanted)) --at;
    return at;
}

}  // namespace

int sos_tabf(Editor& editor, std::string_view operands) {
    // TABKEY CHARACTER for the typing mode in force: the key that ran this is typed instead.
    bool tabs = editor.settings.insertmode ? editor.settings.tabkey_insert_tab : editor.settings.tabkey_normal_tab;
    if (!tabs && operands != "nochar") return key_unbound;
    return tab_to_stop(editor, true, true);
}

int sos_tabb(Editor& editor, std::string_view) {
    return tab_to_stop(editor, false, false);
}

int sos_settab(Editor& editor, std::string_view) {
    ViewDetails& view = *editor.view();
    if (view.current_area != Area::file) return rc::ok;
    std::int64_t column = area_text(editor).position + 1;
    TabStops& tabs = view.settings.tabs;
    auto begin = tabs.stops.begin();
    auto end = begin + tabs.count;
    if (auto found = std::find(begin, end, column); found != end) {
        std::copy(found + 1, end, found);
        --tabs.count;
    } else if (tabs.count >= max_tab_stops) {
        editor.display_error(Message::too_many_tab_stops);
        return rc::refused;
    } else {
        auto place = std::upper_bound(begin, end, column);
        std::copy_backward(place, end, end + 1);
        *place = column;
        ++tabs.count;
    }
    tabs.incremental = false;
    return rc::ok;
}

int sos_instab(Editor& editor, std::string_view) {
    ViewDetails& view = *editor.view();
    if (view.current_area != Area::file) return rc::ok;
    if (refused_off_file_line(editor)) return rc::refused;
    std::int64_t column = area_text(editor).position + 1;
    std::int64_t stop = view.settings.tabs.count == 0 ? 0 : next_tab_stop(view.settings.tabs, column);
    if (stop == 0) return rc::ok;
    std::string& text = editor.buffer.text;
    const auto width = static_cast<size_t>(std::max<std::int64_t>(editor.settings.width, 0));
    auto at = static_cast<size_t>(column - 1);
    if (at < text.size()) {
        auto count = static_cast<size_t>(stop - column);
        // Blanks may be pushed off the end of the line; text may not: the insert is refused whole.
        size_t kept = width > count ? width - count : 0;
        if (text.find_first_not_of(' ', std::max(kept, at)) != std::string::npos) {
            editor.display_error(Message::text_only, "Truncated");
            return rc::ok;
        }
        text.insert(at, count, ' ');
        if (text.size() > width) text.resize(width);
    }
    // A stop past WIDTH leaves the cursor where it is; the blanks are in all the same.
    sos_tabf(editor, "nochar");
    return rc::ok;
}

int sos_tabwordf(Editor& editor, std::string_view) {
    ViewDetails& view = *editor.view();
    if (view.current_area == Area::prefix) {
        editor.display_error(Message::improper_cursor_position);
        return rc::refused;
    }
    AreaText at = area_text(editor);
    if (at.position > static_cast<std::int64_t>(at.text->size())) return rc::ok;
    move_cursor_to_text_column(editor, next_word_start(*at.text, at.position, view.settings.word));
    return rc::ok;
}

int sos_tabwordb(Editor& editor, std::string_view) {
    ViewDetails& view = *editor.view();
    if (view.current_area == Area::prefix) {
        editor.display_error(Message::improper_cursor_position);
        return rc::refused;
    }
    AreaText at = area_text(editor);
    move_cursor_to_text_column(editor, previous_word_start(*at.text, at.position, view.settings.word));
    return rc::ok;
}

}  // namespace pux
