// The item table and the value handlers of the items that read one setting or one piece of state.
// Switches and keyword settings are rows made from a member pointer; only items whose values take
// work have handlers of their own.
#include "editor/settings/query_items.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdlib>

#include "editor/core/byte_strings.h"
#include "editor/core/command_table.h"
#include "editor/core/command_utilities.h"
#include "editor/core/directory_listing.h"
#include "editor/core/editor.h"
#include "editor/core/key_definitions.h"
#include "editor/core/key_names.h"
#include "editor/core/main_loop.h"
#include "editor/core/mouse_keys.h"
#include "editor/core/name_matching.h"
#include "editor/core/operands.h"
#include "editor/core/rexx_interface.h"
#include "editor/core/targets.h"
#include "editor/core/visibility.h"
#include "editor/screen/highlighting/screen_highlight.h"
#include "editor/screen/painters.h"
#include "editor/screen/prefix_commands.h"
#include "editor/screen/screen_update.h"
#include "editor/screen/scrolling.h"
#include "editor/screen/terminal_screen.h"
#include "editor/settings/item_values.h"
#include "editor/settings/set_handlers.h"
#include "platform/terminal.h"

namespace pux {

namespace {

// ---- values that come straight from a setting -------------------------------------------------

template <auto member>
int view_on_off(Editor& editor, const ItemRequest&, ItemValues& values) {
    // NOLINTNEXTLINE(clang-analyzer-core.NullDereference): a view item is asked only with a file
    values.emplace_back(on_off(editor.view()->settings.*member));
    return 0;
}

template <auto member>
int file_on_off(Editor& editor, const ItemRequest&, ItemValues& values) {
    // NOLINTNEXTLINE(clang-analyzer-core.NullDereference): a file item is asked only with a file
    values.emplace_back(on_off(editor.file()->settings.*member));
    return 0;
}

template <auto member>
int editor_on_off(Editor& editor, const ItemRequest&, ItemValues& values) {
    values.emplace_back(on_off(editor.settings.*member));
    return 0;
}

template <auto member>
int editor_text(Editor& editor, const ItemRequest&, ItemValues& values) {
    values.emplace_back(editor.settings.*member);
    return 0;
}

// ---- the current line and its file -----------------------------------------------------------

LineNumber current_line(const Editor& editor) {
    return effective_current_line(editor, true);
}

const LineNode& line_at(const Editor& editor, LineNumber number) {
    return *editor.view()->file->lines.find_line(number);
}

bool cursor_on_command_line(const Editor& editor) {
    return editor.options.batch_mode || !editor.curses_running || editor.view()->current_area == Area::command;
}

// ---- handlers --------------------------------------------------------------------------------

int item_alt(Editor& editor, const ItemRequest&, ItemValues& values) {
    const FileDescriptor& file = *editor.file();
    values = {number_text(file.alt_autosave), number_text(file.alt_save)};
    return 0;
}

int item_arbchar(Editor& editor, const ItemRequest&, ItemValues& values) {
    const ViewSettings& s = editor.view()->settings;
    values = {std::string(on_off(s.arbchar_on)), std::string(1, s.arbchar_multiple), std::string(1, s.arbchar_single)};
    return 0;
}

int item_autosave(Editor& editor, const ItemRequest&, ItemValues& values) {
    std::int64_t every = editor.file()->settings.autosave;
    values.push_back(every == 0 ? "OFF" : number_text(every));
    return 0;
}

int item_autoscroll(Editor& editor, const ItemRequest&, ItemValues& values) {
    std::int64_t lines = editor.view()->settings.autoscroll;
    values.push_back(lines == 0 ? "OFF" : lines < 0 ? "HALF" : number_text(lines));
    return 0;
}

int item_backup(Editor& editor, const ItemRequest&, ItemValues& values) {
    values = {std::string(backup_name(editor.file()->settings.backup)), editor.settings.backup_suffix};
    return 0;
}

std::string_view case_entry_name(CaseRule rule) {
    return rule == CaseRule::upper ? "UPPER" : rule == CaseRule::lower ? "LOWER" : "MIXED";
}

std::string_view case_rule_name(CaseRule rule) {
    return rule == CaseRule::ignore ? "IGNORE" : "RESPECT";
}

int item_case(Editor& editor, const ItemRequest&, ItemValues& values) {
    const ViewSettings& s = editor.view()->settings;
    for (std::string_view word :
         {case_entry_name(s.case_enter), case_rule_name(s.case_locate), case_rule_name(s.case_change),
          case_rule_name(s.case_sort), case_entry_name(s.case_enter_cmdline), case_entry_name(s.case_enter_prefix)})
        values.emplace_back(word);
    return 0;
}

int item_cmdarrows(Editor& editor, const ItemRequest&, ItemValues& values) {
    values.emplace_back(editor.settings.cmdarrows_retrieve ? "RETRIEVE" : "TAB");
    return 0;
}

int item_cmdline(Editor& editor, const ItemRequest& request, ItemValues& values) {
    CmdlinePosition position = editor.view()->settings.cmdline_position;
    values.emplace_back(position == CmdlinePosition::top      ? "TOP"
                        : position == CmdlinePosition::bottom ? "BOTTOM"
                                                              : "OFF");
    if (position != CmdlinePosition::off && (request.call == item_extract || request.call == item_function)) {
        const ScreenLayout& screen = current_screen_layout(editor);
        values.push_back(number_text(screen.window(Window::command).row + 1));
        values.push_back(editor.screen.command_line.text);
    }
    return 0;
}

int item_colouring(Editor& editor, const ItemRequest&, ItemValues& values) {
    const FileDescriptor& file = *editor.file();
    const FileSettings& s = file.settings;
    if (!s.colouring_on) {
        values.emplace_back("OFF");
        return 0;
    }
    std::string parser = file.parser ? file.parser->name : "NULL";
    values = {"ON", s.colouring_auto ? "AUTO" : parser, parser};
    return 0;
}

int item_column(Editor& editor, const ItemRequest&, ItemValues& values) {
    const ViewDetails& view = *editor.view();
    if (!cursor_on_command_line(editor) && view.current_area == Area::file)
        values.push_back(number_text(view.cursor_column + view.verify_offset));
    else
        values.push_back(number_text(view.current_column));
    return 0;
}

int item_compat(Editor& editor, const ItemRequest&, ItemValues& values) {
    for (std::uint8_t mode : {editor.settings.compat_look, editor.settings.compat_feel, editor.settings.compat_keys})
        values.push_back(uppercase(compat_name(mode)));
    return 0;
}

std::string_view line_status(const LineNode& line) {
    if (line.new_flag) return line.changed_flag ? "NEW CHANGED" : "NEW";
    return line.changed_flag ? "OLD CHANGED" : "OLD";
}

int item_curline(Editor& editor, const ItemRequest& request, ItemValues& values) {
    const ViewDetails& view = *editor.view();
    values.push_back(row_position_text(view.settings.curline, true));
    if (request.call != item_extract && request.call != item_function) return 0;
    LineNumber number = view.current_line;
    const LineNode& line = line_at(editor, number);
    values.push_back(number_text(current_line_screen_row(editor) + 1));
    values.emplace_back(line_text(editor, number));
    values.emplace_back(on_off(line.new_flag || line.changed_flag));
    values.emplace_back(line_status(line));
    values.push_back(number_text(line.select));
    return 0;
}

int item_defsort(Editor& editor, const ItemRequest&, ItemValues& values) {
    constexpr std::array<std::string_view, 6> names = {"OFF", "DIRECTORY", "SIZE", "NAME", "DATE", "TIME"};
    values = {std::string(names[static_cast<size_t>(editor.settings.defsort_field)]),
              editor.settings.defsort_descending ? "DESCENDING" : "ASCENDING"};
    return 0;
}

int item_dirinclude(Editor& editor, const ItemRequest&, ItemValues& values) {
    values.push_back(format_dirinclude(editor.settings.dirinclude));
    return 0;
}

int item_display(Editor& editor, const ItemRequest&, ItemValues& values) {
    const ViewSettings& s = editor.view()->settings;
    values = {number_text(s.display_low), number_text(s.display_high)};
    return 0;
}

int item_efileid(Editor& editor, const ItemRequest&, ItemValues& values) {
    const FileDescriptor& file = *editor.file();
    values = {file.full_name(), file.name_as_typed};
    return 0;
}

int item_eof(Editor& editor, const ItemRequest&, ItemValues& values) {
    const ViewDetails& view = *editor.view();
    values.emplace_back(on_off(view.current_line == view.file->lines.count() + 1));
    return 0;
}

int item_eolout(Editor& editor, const ItemRequest&, ItemValues& values) {
    values.emplace_back(eolout_name(editor.file()->settings.eolout));
    return 0;
}

int item_equivchar(Editor& editor, const ItemRequest&, ItemValues& values) {
    values.emplace_back(1, editor.settings.equivchar);
    return 0;
}

int item_etmode(Editor& editor, const ItemRequest&, ItemValues& values) {
    // The runs of codes that show as themselves, in the form SET ETMODE ON takes them.
    const DisplayTable& table = editor.settings.display;
    if (std::all_of(table.substituted.begin(), table.substituted.end(), [](bool b) { return b; })) {
        values = {"OFF", ""};
        return 0;
    }
    std::string runs;
    if (std::any_of(table.substituted.begin(), table.substituted.end(), [](bool b) { return b; })) {
        for (int code = 0; code < 256;) {
            if (table.substituted[static_cast<size_t>(code)]) {
                ++code;
                continue;
            }
            int last = code;
            while (last + 1 < 256 && !table.substituted[static_cast<size_t>(last) + 1]) ++last;
            runs += fmt::format(" {}-{}", code, last);
            code = last + 1;
        }
    }
    values = {"ON", runs};
    return 0;
}

std::string_view extension_of(std::string_view name) {
    size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
}

int item_fext(Editor& editor, const ItemRequest&, ItemValues& values) {
    values.emplace_back(extension_of(editor.file()->name));
    return 0;
}

int item_filename(Editor& editor, const ItemRequest&, ItemValues& values) {
    values.push_back(editor.file()->name);
    return 0;
}

int item_filestatus(Editor& editor, const ItemRequest&, ItemValues& values) {
    const FileDescriptor& file = *editor.file();
    bool readonly = editor.is_readonly() || file.disk_status == DiskStatus::readonly;
    values = {"NONE", readonly ? "READONLY" : "READWRITE",
              std::string(eolout_name(static_cast<EolOut>(file.eol_read)))};
    return 0;
}

int item_fmode(Editor&, const ItemRequest&, ItemValues& values) {
    // Files live in one tree, not on drives: the root stands for the drive.
    values.emplace_back("/");
    return 0;
}

int item_fname(Editor& editor, const ItemRequest&, ItemValues& values) {
    const std::string& name = editor.file()->name;
    values.push_back(name.substr(0, std::min(name.rfind('.'), name.size())));
    return 0;
}

int item_fpath(Editor& editor, const ItemRequest&, ItemValues& values) {
    values.push_back(editor.file()->path);
    return 0;
}

int item_hexshow(Editor& editor, const ItemRequest&, ItemValues& values) {
    const ViewSettings& s = editor.view()->settings;
    values = {std::string(on_off(s.hexshow_on)), row_position_text(s.hexshow, false)};
    return 0;
}

int item_highlight(Editor& editor, const ItemRequest&, ItemValues& values) {
    const ViewSettings& s = editor.view()->settings;
    switch (s.highlight) {
    case Highlight::off: values.emplace_back("OFF"); break;
    case Highlight::tagged: values.emplace_back("TAGGED"); break;
    case Highlight::altered: values.emplace_back("ALTERED"); break;
    case Highlight::select:
        values = {"SELECT", number_text(s.highlight_select_low), number_text(s.highlight_select_high)};
        break;
    }
    return 0;
}

int item_idline(Editor& editor, const ItemRequest& request, ItemValues& values) {
    values.emplace_back(on_off(editor.view()->settings.idline));
    // A macro also gets the id line's text, as the current screen shows it or would.
    if (request.call == item_extract && request.operand.empty())
        values.push_back(idline_text(editor, current_screen_layout(editor).screen.columns));
    return 0;
}

int item_inputmode(Editor& editor, const ItemRequest&, ItemValues& values) {
    constexpr std::array<std::string_view, 3> names = {"OFF", "FULL", "LINE"};
    values.emplace_back(names[static_cast<size_t>(editor.view()->settings.inputmode)]);
    return 0;
}

int item_interface(Editor& editor, const ItemRequest&, ItemValues& values) {
    values.emplace_back(editor.settings.interface_cua ? "CUA" : "CLASSIC");
    return 0;
}

int item_lastmsg(Editor& editor, const ItemRequest&, ItemValues& values) {
    values.push_back(editor.messages.last);
    return 0;
}

int item_lastrc(Editor& editor, const ItemRequest&, ItemValues& values) {
    values.push_back(number_text(editor.last_rc));
    return 0;
}

int item_length(Editor& editor, const ItemRequest&, ItemValues& values) {
    const ViewDetails& view = *editor.view();
    const LineNode& line = line_at(editor, view.current_line);
    values.push_back(number_text(view.file->lines.is_sentinel(&line)
                                     ? 0
                                     : static_cast<std::int64_t>(line_text(editor, view.current_line).size())));
    return 0;
}

int item_line(Editor& editor, const ItemRequest&, ItemValues& values) {
    values.push_back(number_text(current_line(editor)));
    return 0;
}

int item_lineflag(Editor& editor, const ItemRequest&, ItemValues& values) {
    const LineNode& line = line_at(editor, current_line(editor));
    values = {line.new_flag ? "NEW" : "NONEW", line.changed_flag ? "CHANGE" : "NOCHANGE",
              line.tag_flag ? "TAG" : "NOTAG"};
    return 0;
}

int item_linend(Editor& editor, const ItemRequest&, ItemValues& values) {
    const ViewSettings& s = editor.view()->settings;
    values = {std::string(on_off(s.linend_on)), std::string(1, s.linend_char)};
    return 0;
}

int item_lscreen(Editor& editor, const ItemRequest&, ItemValues& values) {
    const ScreenLayout& screen = current_screen_layout(editor);
    values = {number_text(screen.screen.rows),          number_text(screen.screen.columns),
              number_text(screen.screen.row + 1),       number_text(screen.screen.column + 1),
              number_text(editor.screen.terminal_rows), number_text(editor.screen.terminal_columns)};
    return 0;
}

int item_macroext(Editor& editor, const ItemRequest&, ItemValues& values) {
    std::string_view extension = editor.settings.macroext;
    if (!extension.empty() && extension.front() == '.') extension.remove_prefix(1);
    values.emplace_back(extension);
    return 0;
}

int item_margins(Editor& editor, const ItemRequest&, ItemValues& values) {
    const ViewSettings& s = editor.view()->settings;
    values = {number_text(s.margin_left), number_text(s.margin_right),
              s.margin_indent_relative ? fmt::format("{:+d}", s.margin_indent) : number_text(s.margin_indent)};
    return 0;
}

int item_monitor(Editor& editor, const ItemRequest&, ItemValues& values) {
    values = {editor.screen.colour_terminal ? "COLOR" : "MONO", "COLOR"};
    return 0;
}

int item_msgline(Editor& editor, const ItemRequest&, ItemValues& values) {
    const ViewSettings& s = editor.view()->settings;
    values = {"ON", row_position_text(s.msgline, false), s.msgline_rows == 0 ? "*" : number_text(s.msgline_rows),
              "OVERLAY"};
    return 0;
}

int item_msgmode(Editor& editor, const ItemRequest&, ItemValues& values) {
    values = {std::string(on_off(editor.view()->settings.msgmode)), "LONG"};
    return 0;
}

int item_nbfile(Editor& editor, const ItemRequest&, ItemValues& values) {
    values.push_back(number_text(static_cast<std::int64_t>(editor.ring.file_count())));
    return 0;
}

int item_nbscope(Editor& editor, const ItemRequest&, ItemValues& values) {
    const ViewDetails& view = *editor.view();
    std::int64_t in_scope = 0;
    if (view.settings.scope_all) {
        in_scope = view.file->lines.count();
    } else {
        for (const LineNode* line = view.file->lines.top()->next; line != view.file->lines.bottom(); line = line->next)
            if (is_displayed(view, *line)) ++in_scope;
    }
    values = {number_text(in_scope), number_text(current_line(editor))};
    return 0;
}

int item_newlines(Editor& editor, const ItemRequest&, ItemValues& values) {
    values.emplace_back(editor.view()->settings.newlines == 0 ? "ALIGNED" : "LEFT");
    return 0;
}

int item_nondisp(Editor& editor, const ItemRequest&, ItemValues& values) {
    values.emplace_back(1, editor.settings.nondisp_char);
    return 0;
}

int item_position(Editor& editor, const ItemRequest& request, ItemValues& values) {
    const ViewDetails& view = *editor.view();
    values.emplace_back(on_off(view.settings.position));
    if ((request.call == item_extract || request.call == item_function) && !editor.options.batch_mode) {
        CursorFilePosition position = get_cursor_file_position(editor);
        values.push_back(number_text(position.line));
        values.push_back(number_text(position.column));
    }
    return 0;
}

int item_profile(Editor& editor, const ItemRequest&, ItemValues& values) {
    values.push_back(editor.profile_path.value_or(""));
    return 0;
}

int item_pscreen(Editor& editor, const ItemRequest&, ItemValues& values) {
    values = {number_text(editor.screen.terminal_rows), number_text(editor.screen.terminal_columns)};
    return 0;
}

int item_readonly(Editor& editor, const ItemRequest&, ItemValues& values) {
    const FileDescriptor& file = *editor.file();
    if (editor.settings.readonly == ReadOnly::force)
        values.emplace_back("FORCE");
    else
        values.emplace_back(on_off(editor.is_readonly() || file.disk_status == DiskStatus::readonly));
    return 0;
}

int item_regexp(Editor& editor, const ItemRequest&, ItemValues& values) {
    values.emplace_back(regexp_syntax_name(editor.settings.regexp_syntax));
    return 0;
}

int item_rexx(Editor& editor, const ItemRequest&, ItemValues& values) {
    values.push_back(get_rexx_version(editor));
    return 0;
}

int item_rexxhalt(Editor& editor, const ItemRequest&, ItemValues& values) {
    auto limit = [](std::int64_t n) { return n == 0 ? std::string("OFF") : number_text(n); };
    values = {limit(editor.settings.rexxhalt_commands), limit(editor.settings.rexxhalt_functions)};
    return 0;
}

int item_rexxoutput(Editor& editor, const ItemRequest&, ItemValues& values) {
    values = {editor.settings.rexxoutput_file ? "FILE" : "DISPLAY", number_text(editor.settings.rexxoutput_limit)};
    return 0;
}

int item_scale(Editor& editor, const ItemRequest&, ItemValues& values) {
    const ViewSettings& s = editor.view()->settings;
    values = {std::string(on_off(s.scale_on)), row_position_text(s.scale, false)};
    return 0;
}

int item_scope(Editor& editor, const ItemRequest&, ItemValues& values) {
    values.emplace_back(editor.view()->settings.scope_all ? "ALL" : "DISPLAY");
    return 0;
}

int item_screen(Editor& editor, const ItemRequest&, ItemValues& values) {
    values = {number_text(editor.settings.screen_count), editor.settings.screen_vertical ? "VERTICAL" : "HORIZONTAL"};
    return 0;
}

int item_select(Editor& editor, const ItemRequest&, ItemValues& values) {
    const ViewDetails& view = *editor.view();
    int highest = 0;
    for (const LineNode* line = view.file->lines.top()->next; line != view.file->lines.bottom(); line = line->next)
        highest = std::max<int>(highest, line->select);
    values = {number_text(line_at(editor, current_line(editor)).select), number_text(highest)};
    return 0;
}

int item_size(Editor& editor, const ItemRequest&, ItemValues& values) {
    values.push_back(number_text(editor.file()->lines.count()));
    return 0;
}

int item_statusline(Editor& editor, const ItemRequest&, ItemValues& values) {
    switch (editor.settings.statusline) {
    case StatusLinePosition::top: values.emplace_back("TOP"); break;
    case StatusLinePosition::bottom: values.emplace_back("BOTTOM"); break;
    case StatusLinePosition::off: values.emplace_back("OFF"); break;
    case StatusLinePosition::gui: values.emplace_back("GUI"); break;
    }
    return 0;
}

int item_tabkey(Editor& editor, const ItemRequest&, ItemValues& values) {
    values = {editor.settings.tabkey_normal_tab ? "TAB" : "CHARACTER",
              editor.settings.tabkey_insert_tab ? "TAB" : "CHARACTER"};
    return 0;
}

int item_tabline(Editor& editor, const ItemRequest&, ItemValues& values) {
    const ViewSettings& s = editor.view()->settings;
    values = {std::string(on_off(s.tabline_on)), row_position_text(s.tabline, false)};
    return 0;
}

int item_tabs(Editor& editor, const ItemRequest& request, ItemValues& values) {
    std::string text = tabs_text(editor.view()->settings.tabs);
    // QUERY answers on one row of the message area; the STATUS screen shows every stop.
    if (request.call == item_query) {
        size_t room = static_cast<size_t>(std::max(editor.screen.terminal_columns - 7, 0));
        if (text.size() > room) text.resize(room);
    }
    values.push_back(std::move(text));
    return 0;
}

int item_tabsin(Editor& editor, const ItemRequest&, ItemValues& values) {
    values = {std::string(on_off(editor.settings.tabsin_on)), number_text(editor.settings.tabsin_size)};
    return 0;
}

int item_tabsout(Editor& editor, const ItemRequest&, ItemValues& values) {
    const FileSettings& s = editor.file()->settings;
    values = {std::string(on_off(s.tabsout_on)), number_text(s.tabsout_size)};
    return 0;
}

int item_targetsave(Editor& editor, const ItemRequest&, ItemValues& values) {
    values.push_back(targetsave_text(editor.settings.targetsave));
    return 0;
}

int item_terminal(Editor&, const ItemRequest&, ItemValues& values) {
    values.emplace_back("DOS");
    return 0;
}

int item_tof(Editor& editor, const ItemRequest&, ItemValues& values) {
    values.emplace_back(on_off(editor.view()->current_line == 0));
    return 0;
}

int item_trailing(Editor& editor, const ItemRequest&, ItemValues& values) {
    constexpr std::array<std::string_view, 5> names = {"OFF", "ON", "SINGLE", "EMPTY", "REMOVE"};
    values.emplace_back(names[static_cast<size_t>(editor.file()->settings.trailing)]);
    return 0;
}

int item_ui(Editor&, const ItemRequest&, ItemValues& values) {
    values.push_back(
        fmt::format("{} Build: {}", platform::terminal_library_version(), platform::terminal_library_patch()));
    return 0;
}

int item_utf8(Editor&, const ItemRequest&, ItemValues& values) {
    values.emplace_back("OFF");
    return 0;
}

int item_verify(Editor& editor, const ItemRequest&, ItemValues& values) {
    const ColumnRange& verify = editor.view()->settings.verify;
    values.push_back(fmt::format("{} {}", verify.start, verify.end));
    return 0;
}

int item_vershift(Editor& editor, const ItemRequest&, ItemValues& values) {
    const ViewDetails& view = *editor.view();
    values.push_back(number_text(view.verify_offset - view.settings.verify.start));
    return 0;
}

int item_version(Editor&, const ItemRequest&, ItemValues& values) {
    values = {"PUX", std::string(editor_version), "DOS", std::string(editor_release_date), "DOS"};
    return 0;
}

int item_width(Editor& editor, const ItemRequest&, ItemValues& values) {
    values.push_back(number_text(editor.settings.width));
    return 0;
}

int item_word(Editor& editor, const ItemRequest&, ItemValues& values) {
    values.emplace_back(editor.view()->settings.word == WordKind::alphanum ? "ALPHANUM" : "NONBLANK");
    return 0;
}

int item_zone(Editor& editor, const ItemRequest&, ItemValues& values) {
    const ColumnRange& zone = editor.view()->settings.zone;
    values = {number_text(zone.start), number_text(zone.end)};
    return 0;
}

// ---- items with operands and lists -----------------------------------------------------------

int item_block(Editor& editor, const ItemRequest&, ItemValues& values) {
    const ViewDetails* block = marked_block_view(editor);
    if (!block) {
        values.emplace_back("NONE");
        return 0;
    }
    constexpr std::array<std::string_view, 7> names = {"NONE", "LINE", "BOX", "STREAM", "COLUMN", "WORD", "CUA"};
    const ViewDetails& view = *block;
    values = {std::string(names[static_cast<size_t>(view.block_type)]),
              number_text(view.block_start_line),
              number_text(view.block_start_col),
              number_text(view.block_end_line),
              number_text(view.block_end_col),
              view.file->full_name()};
    return 0;
}

int item_cursor(Editor& editor, const ItemRequest&, ItemValues& values) {
    CursorReport report = report_cursor(editor);
    const SavedCursor& saved = editor.macro_start_cursor;
    for (std::int64_t n : {report.row, report.column, report.line, report.file_column, saved.row, saved.column,
                           saved.line, saved.file_column})
        values.push_back(number_text(n));
    return 0;
}

int item_field(Editor& editor, const ItemRequest&, ItemValues& values) {
    if (editor.options.batch_mode) {
        values.emplace_back("0");
        return 0;
    }
    CursorField field = cursor_field(editor);
    char under = field.index < field.text.size() ? field.text[field.index] : ' ';
    std::int64_t position = field.area == Area::file ? editor.view()->cursor_column + editor.view()->verify_offset
                                                     : static_cast<std::int64_t>(field.index) + 1;
    constexpr std::array<std::string_view, 3> area_names = {"TEXT", "PREFIX", "COMMAND"};
    values = {std::string(field.text), std::string(1, under), number_text(position),
              std::string(area_names[static_cast<size_t>(field.area)])};
    return 0;
}

int item_getenv(Editor&, const ItemRequest& request, ItemValues& values) {
    std::string name(request.call == item_function ? request.argument : request.operand);
    const char* value = name.empty() ? nullptr : std::getenv(name.c_str());
    // Names on this host are case-sensitive: the name as given, then upper-cased as the item always
    // looked it up.
    if (!value && !name.empty()) value = std::getenv(uppercase(name).c_str());
    values.emplace_back(value ? value : "***invalid***");
    return 0;
}

int item_header(Editor& editor, const ItemRequest& request, ItemValues& values) {
    constexpr std::array<std::string_view, 12> elements = {"NUMBER",   "COMMENT",     "STRING", "KEYWORD",
                                                           "FUNCTION", "HEADER",      "LABEL",  "MATCH",
                                                           "COLUMN",   "POSTCOMPARE", "MARKUP", "DIRECTORY"};
    std::uint32_t bits = editor.view()->settings.header;
    for (size_t i = 0; i < elements.size(); ++i)
        values.push_back(fmt::format("{} {}", elements[i], on_off((bits >> i) & 1)));
    if (request.call == item_query) {
        for (const std::string& line : values) editor.display_error(Message::text_only, line);
        return item_done;
    }
    return 0;
}

int item_lastkey(Editor& editor, const ItemRequest& request, ItemValues& values) {
    std::string_view operand =
        request.call == item_function && request.argument_count > 0 ? request.argument : request.operand;
    int back = 1;
    if (!operand.empty()) {
        if (!valid_positive_integer(operand) || operand == "+") return item_failed;
        back = static_cast<int>(saturated_number(operand, 100));
        if (back < 1 || back > 8) return item_failed;
    }
    const KeyRing& ring = editor.key_ring;
    int code = -1;
    if (ring.index >= 0) code = ring.codes[static_cast<size_t>((ring.index - (back - 1) + 8) % 8)];
    auto key = code >= 0 ? find_key_name(code) : std::nullopt;
    values = {key ? std::string(key->name) : "", code >= 0 && code < 256 ? number_text(code) : "", number_text(code),
              key_status_text(editor, code)};
    return 0;
}

int item_lastop(Editor& editor, const ItemRequest& request, ItemValues& values) {
    std::string_view operand = request.operand;
    bool query = request.call == item_query;
    if (operand.empty() || operand == "*") {
        for (size_t i = 0; i < last_operation_names.size(); ++i)
            values.push_back(fmt::format("{}{} {}", query ? "lastop " : "", last_operation_names[i].command,
                                         editor.last_operations.get(static_cast<LastOp>(i))));
        if (query) {
            for (const std::string& line : values) editor.display_error(Message::text_only, line);
            return item_done;
        }
        return 0;
    }
    for (size_t i = 0; i < last_operation_names.size(); ++i) {
        const LastOperationName& name = last_operation_names[i];
        if (!match_abbreviation(name.command, operand, name.min_abbrev)) continue;
        const std::string& text = editor.last_operations.get(static_cast<LastOp>(i));
        values = {std::string(name.command), text};
        return 0;
    }
    if (query) editor.display_error(Message::invalid_operand, operand);
    return item_failed;
}

int item_point(Editor& editor, const ItemRequest& request, ItemValues& values) {
    const ViewDetails& view = *editor.view();
    if (request.operand == "*") {
        if (request.call != item_extract) {
            editor.display_error(Message::invalid_operand, request.operand);
            return item_failed;
        }
        int count = 0;
        LineNumber number = 0;
        for (const LineNode* line = view.file->lines.top(); line; line = line->next, ++number) {
            if (!line->line_names || line->line_names->empty()) continue;
            std::string entry = number_text(number);
            for (const std::string& name : *line->line_names) entry += ' ' + name;
            if (set_rexx_variable(editor, "point", entry, ++count) != rc::ok) return item_failed;
        }
        if (set_rexx_variable(editor, "point", number_text(count), 0) != rc::ok) return item_failed;
        return item_done;
    }
    if (!request.operand.empty()) {
        editor.display_error(Message::invalid_operand, request.operand);
        return item_failed;
    }
    LineNumber number = current_line(editor);
    const LineNode& line = line_at(editor, number);
    std::string names;
    if (line.line_names)
        for (const std::string& name : *line.line_names) {
            if (names.size() + 1 + name.size() > 1000) break;
            names += ' ' + name;
        }
    if (request.call == item_query || request.call == item_modify) {
        values.push_back(std::move(names));
    } else if (!names.empty()) {
        values.push_back(number_text(number) + names);
    }
    return 0;
}

int item_prefix(Editor& editor, const ItemRequest& request, ItemValues& values) {
    const ViewSettings& s = editor.view()->settings;
    if (!request.operand.empty()) {
        auto words = split_words(request.operand, 3);
        if (words.size() < 2) {
            editor.display_error(Message::too_few_operands);
            return item_failed;
        }
        if (words.size() > 2) {
            editor.display_error(Message::too_many_operands);
            return item_failed;
        }
        if (!match_abbreviation("synonym", words[0], 1)) {
            editor.display_error(Message::invalid_key_name, words[0]);
            return item_failed;
        }
        if (words[1] == "*") {
            int count = 0;
            for (const PrefixSynonym& synonym : editor.prefix_synonyms) {
                std::string line = synonym.synonym + " " + synonym.command;
                if (request.call != item_extract) {
                    editor.display_error(Message::text_only, line);
                } else if (set_rexx_variable(editor, "prefix", line, ++count) != rc::ok) {
                    editor.display_error(Message::rexx_returned_error);
                    return item_failed;
                }
            }
            if (request.call == item_extract && set_rexx_variable(editor, "prefix", number_text(count), 0) != rc::ok) {
                editor.display_error(Message::rexx_returned_error);
                return item_failed;
            }
            return item_done;
        }
        values.emplace_back(resolve_prefix_synonym(editor, words[1]));
        return 0;
    }
    if (!s.prefix_on) {
        values.emplace_back("OFF");
        return 0;
    }
    values = {s.prefix_nulls ? "NULLS" : "ON", s.prefix_right ? "RIGHT" : "LEFT", number_text(s.prefix_width),
              number_text(s.prefix_gap)};
    return 0;
}

int readv_key(Editor& editor, const ItemRequest&, ItemValues& values) {
    // A key can only be read from a terminal; in batch mode there is none.
    if (editor.options.batch_mode || !editor.curses_running || !editor.terminal) {
        values.emplace_back("0");
        return 0;
    }
    // The macro's changes are shown before the user answers them with a key.
    rebuild_rows(editor);
    update_status_items(editor);
    editor.terminal->show(paint_screen(editor, std::time(nullptr)), cursor_place(editor));
    std::optional<int> code = read_prompt_key(editor);
    if (!code) return item_failed;
    editor.key_ring.store(*code);
    auto key = find_key_name(*code);
    values = {key ? std::string(key->name) : "", *code < 256 ? number_text(*code) : "", number_text(*code),
              key_status_text(editor, *code)};
    return 0;
}

int item_reserved(Editor& editor, const ItemRequest& request, ItemValues& values) {
    const FileDescriptor& file = *editor.file();
    if (request.call == item_extract && request.operand == "*") {
        int count = 0;
        for (const ReservedLine& line : file.reserved) {
            const ColourAttribute& colour =
                line.colour ? *line.colour : file.colours[static_cast<size_t>(ColourArea::reserved)];
            std::string entry = (line.autoscroll ? "AUTOSCROLL " : "") + line.position_text + " " +
                                colour_text(editor, colour) + line.text;
            if (set_rexx_variable(editor, "reserved", entry, ++count) != rc::ok) {
                editor.display_error(Message::rexx_returned_error);
                return item_failed;
            }
        }
        if (set_rexx_variable(editor, "reserved", number_text(count), 0) != rc::ok) {
            editor.display_error(Message::rexx_returned_error);
            return item_failed;
        }
        return item_done;
    }
    if (file.reserved.empty()) return 0;
    std::string rows;
    for (const ReservedLine& line : file.reserved) {
        if (rows.size() + line.position_text.size() + 1 > 1001) break;
        rows += line.position_text + " ";
    }
    values.push_back(std::move(rows));
    return 0;
}

int item_ring(Editor& editor, const ItemRequest& request, ItemValues& values) {
    Ring::Views& views = editor.ring.views();
    std::vector<const FileDescriptor*> listed;
    auto entry = [&](const ViewDetails& view) {
        const FileDescriptor& file = *view.file;
        if (editor.settings.compat_look == compat::host)
            return fmt::format("{}{} Size={} Line={} Col={} Alt={},{}", file.path, file.name, file.lines.count(),
                               view.focus_line, view.current_column, file.alt_autosave, file.alt_save);
        return fmt::format("{}{} Line={} Col={} Size={} Alt={},{}", file.path, file.name, view.focus_line,
                           view.current_column, file.lines.count(), file.alt_autosave, file.alt_save);
    };
    auto it = editor.ring.current_iterator();
    for (size_t visited = 0; visited < views.size() && listed.size() < editor.ring.file_count(); ++visited) {
        const ViewDetails& view = *it;
        if (std::find(listed.begin(), listed.end(), view.file) == listed.end()) {
            listed.push_back(view.file);
            values.push_back(entry(view));
        }
        if (it == views.begin()) it = views.end();
        --it;
    }
    if (request.call == item_query) {
        for (const std::string& line : values) editor.display_error(Message::text_only, line);
        return item_done;
    }
    if (editor.settings.compat_feel == compat::host)
        values.insert(values.begin(), number_text(editor.ring.file_count()));
    return 0;
}

int item_synonym(Editor& editor, const ItemRequest& request, ItemValues& values) {
    if (request.operand.empty()) {
        values.emplace_back(on_off(editor.view()->settings.synonym));
        return 0;
    }
    if (request.operand == "*") {
        if (request.call == item_query) {
            editor.display_error(Message::invalid_operand, request.operand);
            return item_failed;
        }
        const std::string* previous = nullptr;
        for (const KeyDefinition& entry : editor.synonyms) {
            if (previous && equal_ignore_case(*previous, entry.name)) continue;
            previous = &entry.name;
            values.push_back(format_synonym_definition(editor, entry.name, true));
        }
        return 0;
    }
    std::vector<const KeyDefinition*> found = find_synonym(editor, request.operand);
    std::string name = found.empty() ? std::string(request.operand) : found.front()->name;
    if (request.call == item_query) {
        editor.display_error(Message::text_only, "synonym " + format_synonym_definition(editor, name, true));
        return item_done;
    }
    if (found.empty()) {
        values = {name, number_text(static_cast<std::int64_t>(name.size())), name, ""};
        return 0;
    }
    char linend = found.front()->linend;
    values = {name, number_text(found.front()->key), format_synonym_definition(editor, name, false),
              linend ? std::string(1, linend) : std::string()};
    return 0;
}

// A list item in QUERY: one message per entry, each with the item name in front.
int show_entries(Editor& editor, std::string_view name, const ItemValues& values) {
    for (const std::string& entry : values) editor.display_error(Message::text_only, fmt::format("{} {}", name, entry));
    return item_done;
}

int item_autocolour(Editor& editor, const ItemRequest& request, ItemValues& values) {
    const auto& entries = editor.syntax.autocolours;
    auto parser_name = [](const AutocolourEntry& entry) {
        return entry.parser ? entry.parser->name : std::string("NULL");
    };
    std::string_view name = request.call == item_query ? "autocolour" : "";
    if (request.operand.empty() || request.operand == "*") {
        for (const AutocolourEntry& entry : entries)
            values.push_back(fmt::format("{}{} {}{}", entry.mask, entry.magic, parser_name(entry),
                                         entry.is_magic() ? " MAGIC" : ""));
        return request.call == item_query ? show_entries(editor, name, values) : 0;
    }
    auto found = std::find_if(entries.begin(), entries.end(), [&](const AutocolourEntry& entry) {
        return !entry.is_magic() && equal_ignore_case(entry.mask, request.operand);
    });
    if (found == entries.end())
        found = std::find_if(entries.begin(), entries.end(), [&](const AutocolourEntry& entry) {
            return entry.is_magic() && equal_ignore_case(entry.magic, request.operand);
        });
    if (found == entries.end())
        values = {std::string(request.operand), "NULL", ""};
    else
        values = {found->is_magic() ? found->magic : found->mask, parser_name(*found),
                  found->is_magic() ? "MAGIC" : ""};
    if (request.call == item_query) {
        std::string magic = values[2].empty() ? "" : " " + values[2];
        editor.display_error(Message::text_only, fmt::format("{} {} {}{}", name, values[0], values[1], magic));
        return item_done;
    }
    return 0;
}

int item_parser(Editor& editor, const ItemRequest& request, ItemValues& values) {
    if (request.operand.empty() || request.operand == "*") {
        for (const ParserDefinition& parser : editor.syntax.parsers)
            values.push_back(fmt::format("{} {}", parser.name, parser.file_name));
        return request.call == item_query ? show_entries(editor, "parser", values) : 0;
    }
    const ParserDefinition* parser = editor.syntax.find(request.operand);
    values = {std::string(request.operand), parser ? parser->file_name : std::string()};
    if (request.call == item_query) {
        editor.display_error(Message::text_only, fmt::format("parser {} {}", values[0], values[1]));
        return item_done;
    }
    return 0;
}

int item_ecolour(Editor& editor, const ItemRequest& request, ItemValues& values) {
    const SyntaxColours& colours = editor.file()->ecolours;
    std::string_view word = request.operand;
    int only = -1;
    if (!word.empty() && word != "*") {
        if (word.size() != 1 || syntax_colour_index(word.front()) < 0) return item_failed;
        only = syntax_colour_index(word.front());
    }
    for (int i = 0; i < syntax_colour_count; ++i)
        if (only < 0 || i == only)
            values.push_back(
                fmt::format("{} {}", syntax_colour_letter(i), colour_text(editor, colours[static_cast<size_t>(i)])));
    return 0;
}

int item_colour(Editor& editor, const ItemRequest& request, ItemValues& values) {
    const ColourScheme& colours = editor.file()->colours;
    std::string_view word = request.operand;
    for (int area = 0; area < colour_area_count; ++area) {
        std::string_view name = colour_area_name(static_cast<ColourArea>(area));
        if (!word.empty() && word != "*" &&
            !equal_ignore_case(name.substr(0, std::min(name.size(), word.size())), word))
            continue;
        values.push_back(fmt::format("{} {}", name, colour_text(editor, colours[static_cast<size_t>(area)])));
        if (!word.empty() && word != "*") break;
    }
    if (values.empty()) {
        editor.display_error(Message::invalid_operand, word);
        return item_failed;
    }
    return 0;
}

int item_dirfileid(Editor& editor, const ItemRequest&, ItemValues& values) {
    const FileDescriptor& file = *editor.file();
    values.push_back(file.path);
    if (file.pseudo_kind == PseudoKind::directory) {
        LineNumber number = current_line(editor);
        const LineNode& line = line_at(editor, number);
        if (!file.lines.is_sentinel(&line)) {
            std::string_view text = line_text(editor, number);
            values.emplace_back(text.size() > 38 ? text.substr(38) : std::string_view());
        }
    }
    return 0;
}

int item_showkey(Editor& editor, const ItemRequest& request, ItemValues& values) {
    int key = find_key_code(request.operand);
    if (key < 0) {
        values.emplace_back("INVALID KEY");
        return 0;
    }
    int count = 0;
    for (const std::string& text : key_binding_texts(editor, key))
        if (set_rexx_variable(editor, "showkey", text, ++count) != rc::ok) return item_failed;
    if (set_rexx_variable(editor, "showkey", number_text(count), 0) != rc::ok) return item_failed;
    return item_done;
}

// The syntax element at a cell of the file area: under the cursor, at a file position or at a row
// and column of the file area. The elements are worked out for the rows as they stand now, so the
// answer does not wait for the screen to be drawn.
int item_synelem(Editor& editor, const ItemRequest& request, ItemValues& values) {
    auto words = split_words(request.operand, 4);
    ViewDetails& view = *editor.view();
    current_screen_layout(editor);
    char kind = '?';
    auto number = [&](const std::string& word) -> std::optional<std::int64_t> {
        if (!valid_signed_integer(word) || word.empty()) {
            editor.display_error(Message::invalid_operand, word);
            return std::nullopt;
        }
        return saturated_number(word, max_number);
    };
    if (words.size() > 3) {
        editor.display_error(Message::too_many_operands);
        return item_failed;
    }
    if (words.empty() || (words.size() == 1 && match_abbreviation("cursor", words[0], 1))) {
        if (editor.curses_running && view.current_area == Area::file && !cursor_on_command_line(editor))
            kind = element_kind_at(editor, view.cursor_row, view.cursor_column);
    } else if (words.size() == 1) {
        editor.display_error(Message::too_few_operands);
        return item_failed;
    } else if (words.size() == 3) {
        if (!match_abbreviation("file", words[0], 1)) {
            editor.display_error(Message::too_many_operands);
            return item_failed;
        }
        auto line = number(words[1]);
        if (!line) return item_failed;
        auto column = number(words[2]);
        if (!column) return item_failed;
        int row = find_row_of_line(current_screen_rows(editor), *line);
        std::int64_t offset = *column - view.verify_offset;
        if (row >= 0 && offset >= 0 && offset < file_area_columns(editor))
            kind = element_kind_at(editor, row, static_cast<int>(offset));
    } else {
        auto row = number(words[0]);
        if (!row) return item_failed;
        auto column = number(words[1]);
        if (!column) return item_failed;
        if (*row >= 1 && *column >= 1 && *row <= max_number && *column <= max_number)
            kind = element_kind_at(editor, static_cast<int>(*row - 1), static_cast<int>(*column - 1));
    }
    values.emplace_back(element_kind_name(kind));
    return 0;
}

// The line a target given as a limit reaches from the effective current line; none when it does
// not parse or is not found.
std::optional<LineNumber> target_line(Editor& editor, std::string_view text) {
    Target target;
    if (validate_target(editor, text, target, target_mask::lines, effective_current_line(editor), {}) != rc::ok)
        return std::nullopt;
    return target.start_line + target.num_lines;
}

int item_pending(Editor& editor, const ItemRequest& request, ItemValues& values) {
    auto words = split_words(request.operand, 7);
    if (words.empty()) {
        editor.display_error(Message::too_few_operands);
        return item_failed;
    }
    if (words.size() > 6) {
        editor.display_error(Message::too_many_operands);
        return item_failed;
    }
    size_t at = 0;
    bool block = false;
    bool oldname = false;
    for (; at + 1 < words.size(); ++at) {
        if (!block && match_abbreviation("block", words[at], 5))
            block = true;
        else if (!oldname && match_abbreviation("oldname", words[at], 7))
            oldname = true;
        else
            break;
    }
    std::string name = words[at++];
    if (oldname) name = find_prefix_synonym(editor, name);
    const FileDescriptor& file = *editor.file();
    LineNumber first = 0;
    LineNumber last = file.lines.count() + 1;
    if (at < words.size()) {
        auto line = target_line(editor, words[at++]);
        if (!line) return item_failed;
        first = *line;
    }
    if (at < words.size()) {
        auto line = target_line(editor, words[at++]);
        if (!line) return item_failed;
        last = *line;
    }
    if (at < words.size()) {
        editor.display_error(Message::too_many_operands);
        return item_failed;
    }
    const ViewDetails& view = *editor.view();
    for (const PendingPrefix& entry : file.pending) {
        if (entry.done || !entry.line) continue;
        if (!view.settings.scope_all && !is_displayed(view, *entry.line) && !entry.shadow) continue;
        LineNumber line = file.lines.number_of(entry.line);
        if (line < first || line > last) continue;
        int row = find_prefix_command(editor, entry.command);
        bool is_block = entry.block || (row >= 0 && prefix_command(editor, row).block);
        if (block && !is_block) continue;
        if (name != "*" && !equal_ignore_case(name, entry.command)) continue;
        values = {
            number_text(line),       entry.command,     std::string(resolve_prefix_synonym(editor, entry.command)),
            is_block ? "BLOCK" : "", entry.operands[0], entry.operands[1],
            entry.operands[2]};
        return 0;
    }
    return 0;
}

// The style-1 text of every binding the stem lists: keyboard keys (the built-in ones in table
// order, then the DEFINE'd ones), mouse keys, or both; a key repeated next to itself counts once.
std::vector<std::string> binding_descriptions(const Editor& editor, bool keyboard, bool mouse) {
    std::vector<std::string> lines;
    if (keyboard) {
        int previous = -1;
        for (const CommandDefinition& row : command_table()) {
            if (row.default_key < 0 || row.default_key == previous) continue;
            previous = row.default_key;
            lines.push_back(describe_key_definition(editor, row.default_key, KeyStyle::showkey));
        }
        previous = -1;
        for (const KeyDefinition& entry : editor.key_definitions) {
            if (entry.key == previous) continue;
            previous = entry.key;
            lines.push_back(describe_key_definition(editor, entry.key, KeyStyle::showkey));
        }
    }
    if (mouse) {
        int previous = -1;
        for (const KeyDefinition& entry : editor.mouse_definitions) {
            if (entry.key == previous) continue;
            previous = entry.key;
            lines.push_back(describe_key_definition(editor, entry.key, KeyStyle::showkey, false, true));
        }
    }
    return lines;
}

int item_define(Editor& editor, const ItemRequest& request, ItemValues& values) {
    std::string_view operand = request.operand;
    bool keys = match_abbreviation("key", operand, 3);
    bool mice = match_abbreviation("mouse", operand, 5);
    if (operand.empty() || operand == "*" || keys || mice) {
        if (request.call != item_extract) return item_failed;
        int count = 0;
        for (const std::string& line : binding_descriptions(editor, !mice, !keys)) {
            if (set_rexx_variable(editor, "define", line, ++count) != rc::ok) {
                editor.display_error(Message::rexx_returned_error);
                return item_failed;
            }
        }
        if (set_rexx_variable(editor, "define", number_text(count), 0) != rc::ok) {
            editor.display_error(Message::rexx_returned_error);
            return item_failed;
        }
        return item_done;
    }
    KeyStyle style = request.call == item_extract ? KeyStyle::showkey : KeyStyle::listing;
    int code = find_key_code(operand);
    if (code >= 0) {
        values.push_back(describe_key_definition(editor, code, style));
        return 0;
    }
    auto words = split_words(operand, 4);
    if (words.size() < 3) {
        editor.display_error(Message::too_few_operands);
        editor.display_error(Message::invalid_operand, operand);
        return item_failed;
    }
    if (words.size() > 3 || !match_abbreviation("in", words[1], 2)) {
        editor.display_error(Message::invalid_operand, operand);
        return item_failed;
    }
    code = parse_mouse_key_definition(editor, words[0], words[2]);
    if (code < 0) return item_failed;
    values.push_back(describe_key_definition(editor, code, style, false, true));
    return 0;
}

// The word of the cursor's field at or nearest to the cursor, taken as `kind`, and its 1-based
// column; nothing when the field is blank.
std::pair<std::string, std::int64_t> word_at_cursor(Editor& editor, WordKind kind) {
    CursorField field = cursor_field(editor);
    std::string_view text = field.text;
    size_t index = field.index;
    WordBounds bounds;
    if (!find_nearest_word_bounds(text, index, kind, bounds)) return {"", 0};
    size_t end = bounds.end + 1;
    while (end > bounds.start && text[end - 1] == ' ') --end;
    return {std::string(text.substr(bounds.start, end - bounds.start)), static_cast<std::int64_t>(bounds.start) + 1};
}

int item_fieldword(Editor& editor, const ItemRequest&, ItemValues&) {
    auto [alphanum, alphanum_column] = word_at_cursor(editor, WordKind::alphanum);
    auto [nonblank, nonblank_column] = word_at_cursor(editor, WordKind::nonblank);
    std::int64_t column = nonblank.empty() ? alphanum_column : nonblank_column;
    if (set_rexx_variable(editor, "fieldword", alphanum, 1) != rc::ok ||
        set_rexx_variable(editor, "fieldword", nonblank, 2) != rc::ok ||
        set_rexx_variable(editor, "fieldword", number_text(column), 3) != rc::ok ||
        set_rexx_variable(editor, "fieldword", "3", 0) != rc::ok) {
        editor.display_error(Message::rexx_returned_error);
        return item_failed;
    }
    return item_done;
}

// ---- the table -------------------------------------------------------------------------------

constexpr std::uint8_t Q = item_query, S = item_show, E = item_extract, M = item_modify;
constexpr std::uint8_t QSEM = Q | S | E | M, QSE = Q | S | E, QEM = Q | E | M, QE = Q | E;
constexpr ItemLevel G = ItemLevel::editor, F = ItemLevel::file, V = ItemLevel::view;

// Sorted by name, as the lookup of REXX function names relies on.
constexpr QueryItem items[] = {
    {"alt", 3, 2, 2, F, QSEM, item_alt},
    {"arbchar", 3, 3, 3, V, QSEM, item_arbchar},
    {"autocolor", 9, 3, 0, F, QE, item_autocolour},
    {"autocolour", 10, 3, 0, F, QE, item_autocolour},
    {"autosave", 2, 1, 1, F, QSEM, item_autosave},
    {"autoscroll", 6, 1, 1, V, QSEM, item_autoscroll},
    {"backup", 4, 2, 2, F, QSEM, item_backup},
    {"beep", 4, 1, 1, G, QSEM, editor_on_off<&EditorSettings::beep>},
    {"block", 5, 0, 6, V, QE, item_block},
    {"case", 4, 6, 6, V, QSEM, item_case},
    {"clearerrorkey", 6, 1, 1, G, QSEM, editor_text<&EditorSettings::clearerrorkey>},
    {"clearscreen", 6, 1, 1, G, QSEM, editor_on_off<&EditorSettings::clearscreen>},
    {"clock", 5, 1, 1, G, QSEM, editor_on_off<&EditorSettings::clock>},
    {"cmdarrows", 4, 1, 1, G, QSEM, item_cmdarrows},
    {"cmdline", 3, 2, 3, V, QSEM, item_cmdline},
    {"color", 5, 1, 40, F, QE, item_colour},
    {"coloring", 8, 3, 3, F, QSEM, item_colouring},
    {"colour", 5, 1, 40, F, QE, item_colour},
    {"colouring", 9, 3, 3, F, QEM, item_colouring},
    {"column", 3, 1, 1, V, QE, item_column},
    {"compat", 6, 3, 3, G, QSEM, item_compat},
    {"ctlchar", 3, 3, 3, G, QE, item_ctlchar},
    {"curline", 3, 6, 6, V, QSEM, item_curline},
    {"cursor", 4, 8, 8, V, QE, item_cursor},
    {"cursorstay", 8, 1, 1, G, QSEM, editor_on_off<&EditorSettings::cursorstay>},
    {"define", 6, 1, 0, G, QE, item_define},
    {"defsort", 7, 2, 2, G, QSEM, item_defsort},
    {"dirfileid", 9, 2, 2, F, E, item_dirfileid},
    {"dirinclude", 4, 1, 1, G, QSEM, item_dirinclude},
    {"display", 4, 2, 2, V, QSEM, item_display},
    {"ecolor", 6, 2, 35, V, QE, item_ecolour},
    {"ecolour", 7, 2, 35, V, QE, item_ecolour},
    {"efileid", 6, 2, 2, F, QE, item_efileid},
    {"eof", 3, 1, 1, V, QSE, item_eof},
    {"eolout", 3, 1, 1, F, QSEM, item_eolout},
    {"equivchar", 6, 1, 1, G, QSEM, item_equivchar},
    {"erroroutput", 8, 1, 1, V, QSEM, editor_on_off<&EditorSettings::erroroutput>},
    {"etmode", 6, 2, 2, G, QSEM, item_etmode},
    {"fext", 2, 1, 1, F, QEM, item_fext},
    {"field", 5, 4, 4, V, QE, item_field},
    {"fieldword", 9, 3, 3, V, E, item_fieldword},
    {"filename", 5, 1, 1, F, QEM, item_filename},
    {"filestatus", 10, 3, 3, F, QEM, item_filestatus},
    {"filetabs", 8, 1, 1, G, QSEM, editor_on_off<&EditorSettings::filetabs>},
    {"fmode", 2, 1, 1, F, QEM, item_fmode},
    {"fname", 2, 1, 1, F, QEM, item_fname},
    {"fpath", 2, 1, 1, F, QEM, item_fpath},
    {"ftype", 2, 1, 1, F, QEM, item_fext},
    {"fullfname", 6, 1, 1, F, QSEM, file_on_off<&FileSettings::fullfname>},
    {"getenv", 6, 1, 1, G, E, item_getenv},
    {"header", 3, 11, 11, V, QE, item_header},  // the current view's
    {"hex", 3, 1, 1, V, QSEM, view_on_off<&ViewSettings::hex>},
    {"hexdisplay", 7, 1, 1, G, QSEM, editor_on_off<&EditorSettings::hexdisplay>},
    {"hexshow", 4, 2, 2, V, QSEM, item_hexshow},
    {"highlight", 4, 1, 3, V, QSEM, item_highlight},
    {"idline", 2, 1, 1, V, QSEM, item_idline},
    {"impmacro", 6, 1, 1, V, QSEM, view_on_off<&ViewSettings::impmacro>},
    {"impos", 5, 1, 1, V, QSEM, view_on_off<&ViewSettings::impos>},
    {"inputmode", 6, 1, 1, V, QSEM, item_inputmode},
    {"insertmode", 6, 1, 1, G, QSEM, editor_on_off<&EditorSettings::insertmode>},
    {"interface", 3, 1, 1, G, QSEM, item_interface},
    {"lastkey", 7, 4, 4, G, E, item_lastkey},
    {"lastmsg", 4, 1, 1, G, E, item_lastmsg},
    {"lastop", 6, 9, 9, G, QE, item_lastop},
    {"lastrc", 6, 1, 1, G, QSE, item_lastrc},
    {"length", 3, 1, 1, F, QSE, item_length},
    {"line", 2, 1, 1, V, QSE, item_line},
    {"lineflag", 8, 3, 3, F, QSEM, item_lineflag},
    {"linend", 5, 2, 2, V, QSEM, item_linend},
    {"lscreen", 2, 6, 6, G, QE, item_lscreen},
    {"macro", 5, 1, 1, V, QSEM, view_on_off<&ViewSettings::macro>},
    {"macroext", 6, 1, 1, G, QSEM, item_macroext},
    {"macropath", 6, 1, 1, G, QSEM, editor_text<&EditorSettings::macropath>},
    {"margins", 3, 3, 3, V, QSEM, item_margins},
    {"monitor", 7, 2, 2, G, QSE, item_monitor},
    {"mouse", 5, 1, 1, G, QSEM, editor_on_off<&EditorSettings::mouse>},
    {"msgline", 4, 4, 4, V, QSEM, item_msgline},
    {"msgmode", 4, 2, 2, V, QSEM, item_msgmode},
    {"nbfile", 3, 1, 1, G, QSE, item_nbfile},
    {"nbscope", 3, 2, 2, V, QE, item_nbscope},
    {"newlines", 4, 1, 1, V, QSEM, item_newlines},
    {"nondisp", 4, 1, 1, G, QSEM, item_nondisp},
    {"number", 3, 1, 1, V, QSEM, view_on_off<&ViewSettings::number>},
    {"pagewrap", 8, 1, 1, G, QSEM, editor_on_off<&EditorSettings::pagewrap>},
    {"parser", 6, 5, 0, F, QE, item_parser},
    {"pending", 4, 7, 1, V, E, item_pending},
    {"point", 1, 1, 1, V, QE, item_point},
    {"position", 3, 3, 3, V, QSEM, item_position},
    {"prefix", 3, 0, 4, V, QSEM, item_prefix},
    {"printer", 7, 1, 1, G, QSEM, editor_text<&EditorSettings::printer>},
    {"profile", 7, 1, 1, G, QSE, item_profile},
    {"pscreen", 4, 2, 2, G, QSEM, item_pscreen},
    {"readonly", 8, 1, 1, F, QSEM, item_readonly},
    {"readv", 5, 4, 1, G, item_readv, readv_key},
    {"regexp", 6, 1, 1, G, QSEM, item_regexp},
    {"reprofile", 6, 1, 1, F, QSEM, editor_on_off<&EditorSettings::reprofile>},
    {"reserved", 5, 1, 1, F, QSE, item_reserved},
    {"rexx", 4, 1, 1, G, Q, item_rexx},
    {"rexxhalt", 5, 2, 2, G, QE, item_rexxhalt},
    {"rexxoutput", 7, 2, 1, G, QSEM, item_rexxoutput},
    {"ring", 4, 1, 0, G, QE, item_ring},
    {"scale", 4, 2, 1, V, QSEM, item_scale},
    {"scope", 5, 1, 2, V, QSEM, item_scope},
    {"screen", 3, 2, 2, F, QSEM, item_screen},
    {"select", 3, 2, 1, V, QSE, item_select},
    {"shadow", 4, 1, 1, V, QSEM, view_on_off<&ViewSettings::shadow>},
    {"showkey", 4, 1, 1, F, E, item_showkey},
    {"size", 2, 1, 1, F, QSE, item_size},
    {"slk", 3, 2, 0, G, QSEM, item_slk},
    {"statopt", 7, 1, 1, G, QE, item_statopt},
    {"statusline", 7, 1, 1, V, QSEM, item_statusline},
    {"stay", 4, 1, 2, V, QSEM, view_on_off<&ViewSettings::stay>},
    {"synelem", 4, 1, 0, V, QE, item_synelem},
    {"synonym", 3, 1, 0, V, QSEM, item_synonym},
    {"tabkey", 4, 2, 2, V, QSEM, item_tabkey},
    {"tabline", 4, 2, 1, V, QSEM, item_tabline},
    {"tabs", 4, 1, 2, V, QSEM, item_tabs},
    {"tabsin", 5, 2, 2, F, QSEM, item_tabsin},
    {"tabsout", 5, 2, 2, F, QSEM, item_tabsout},
    {"targetsave", 10, 1, 1, G, QSEM, item_targetsave},
    {"terminal", 4, 1, 1, F, QSE, item_terminal},
    {"thighlight", 5, 1, 1, V, QSEM, view_on_off<&ViewSettings::thighlight>},
    {"timecheck", 9, 1, 1, F, QSEM, file_on_off<&FileSettings::timecheck>},
    {"tof", 3, 1, 1, V, QSE, item_tof},
    {"tofeof", 6, 1, 1, V, QSEM, view_on_off<&ViewSettings::tofeof>},
    {"trailing", 8, 1, 1, F, QSEM, item_trailing},
    {"typeahead", 5, 1, 1, G, QSEM, editor_on_off<&EditorSettings::typeahead>},
    {"ui", 2, 1, 1, G, QSE, item_ui},
    {"undoing", 7, 1, 1, F, QSEM, file_on_off<&FileSettings::undoing>},
    {"untaa", 5, 1, 1, G, QSEM, editor_on_off<&EditorSettings::untaa>},
    {"utf8", 4, 1, 1, G, QSE, item_utf8},
    {"verify", 1, 1, 1, V, QSEM, item_verify},
    {"vershift", 4, 1, 1, V, QE, item_vershift},
    {"version", 7, 5, 5, G, QSE, item_version},
    {"width", 1, 1, 1, G, QSEM, item_width},
    {"word", 4, 1, 1, V, QSEM, item_word},
    {"wordwrap", 5, 1, 1, V, QSEM, view_on_off<&ViewSettings::wordwrap>},
    {"wrap", 2, 1, 1, V, QSEM, view_on_off<&ViewSettings::wrap>},
    {"xterminal", 5, 1, 1, G, QSEM, editor_text<&EditorSettings::xterminal>},
    {"zone", 1, 2, 2, V, QSEM, item_zone},
};

}  // namespace

std::span<const QueryItem> query_items() {
    return items;
}

int find_query_item(std::string_view word) {
    // A macro that extracts in a loop names the same item each time, spelt the same way: the last
    // word and its item are remembered (the table never changes).
    thread_local std::string last_word;
    thread_local int last_item = -1;
    if (last_item >= 0 && word == last_word) return last_item;
    const QueryItem* row = find_name_in_table(query_items(), word, NameMatch::abbreviation);
    int item = row ? static_cast<int>(row - query_items().data()) : -1;
    if (item >= 0) {
        last_word = word;
        last_item = item;
    }
    return item;
}

int find_item_by_name(std::span<const QueryItem> table, std::string_view name) {
    const QueryItem* row = find_name_in_table(table, name, NameMatch::whole);
    return row ? static_cast<int>(row - table.data()) : -1;
}

ItemAnswer get_item_values(Editor& editor, std::span<const QueryItem> table, int item, const ItemRequest& request) {
    const QueryItem& row = table[static_cast<size_t>(item)];
    ItemAnswer answer;
    // Most handlers give the values the table counts; room for them is made at once.
    answer.values.reserve(static_cast<size_t>(std::clamp(row.value_count, 1, 64)));
    if (!row.handler) {
        editor.display_error(Message::feature_not_supported, row.name);
        answer.result = item_failed;
        return answer;
    }
    int result = row.handler(editor, request, answer.values);
    if (result < 0) {
        answer.result = result;
        answer.values.clear();
        return answer;
    }
    answer.result = static_cast<int>(answer.values.size());
    bool named = request.call == item_query || request.call == item_show || request.call == item_modify;
    answer.value0 = named ? std::string(row.name) : number_text(answer.result);
    return answer;
}

int extract_to_rexx(Editor& editor, std::string_view item_name, const ItemAnswer& answer) {
    if (answer.result < 0) return rc::ok;
    constexpr size_t few = 16;
    auto count = static_cast<size_t>(answer.result) + 1;
    std::array<std::string_view, few> few_values;
    std::vector<std::string_view> many_values(count > few ? count : 0);
    std::span<std::string_view> values(count > few ? many_values.data() : few_values.data(), count);
    for (size_t i = 0; i < count; ++i) values[i] = answer.value(static_cast<int>(i));
    return set_rexx_stem(editor, item_name, values);
}

}  // namespace pux
