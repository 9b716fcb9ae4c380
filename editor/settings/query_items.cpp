// The item table, which names for every item where it lives, which requests it answers and its
// value handler, and the driver that runs a handler for QUERY, EXTRACT, MODIFY, STATUS and the REXX
// functions. Switches and texts taken straight from a setting are rows made from a member pointer;
// the other handlers live beside the SET handlers of their family (item_handlers.h).
#include "editor/settings/query_items.h"

#include <algorithm>
#include <array>

#include "editor/core/editor.h"
#include "editor/core/name_matching.h"
#include "editor/core/rexx_interface.h"
#include "editor/settings/item_handlers.h"
#include "editor/settings/item_values.h"

namespace pux {

namespace {

// ---- values that come straight from a setting -------------------------------------------------

template <auto member>
int view_on_off(Editor& editor, const ItemRequest&, ItemValues& values) {
    // NOLINTNEXTLINE(clang-analyzer-core.NullDereference): a view item is asked only with a file
    values.emplace_back(on_off(editor.view()->settings.*member));
    // Zero only reports success. get_item_values counts the values itself, so a handler need not
    // return how many it added.
    return 0;
}

// The setting is a template argument, so each use in the table becomes a separate function with
// the common handler signature and needs no data of its own. The value is read from the current
// file, which must exist.
template <auto member>
int file_on_off(Editor& editor, const ItemRequest&, ItemValues& values) {
    // NOLINTNEXTLINE(clang-analyzer-core.NullDereference): a file item is asked only with a file
    values.emplace_back(on_off(editor.file()->settings.*member));
    return 0;
}

// Reads the editor's own settings, so unlike the two templates above it works without a current
// file or view.
template <auto member>
int editor_on_off(Editor& editor, const ItemRequest&, ItemValues& values) {
    values.emplace_back(on_off(editor.settings.*member));
    return 0;
}

// Adds the text unchanged and as exactly one value. An empty setting therefore still counts as one
// value, not as none.
template <auto member>
int editor_text(Editor& editor, const ItemRequest&, ItemValues& values) {
    values.emplace_back(editor.settings.*member);
    return 0;
}

// ---- the table -------------------------------------------------------------------------------

constexpr std::uint8_t Q = item_query, S = item_show, E = item_extract, M = item_modify;
// Each name spells out the requests it admits: QSE leaves out MODIFY, QEM leaves out SHOW, and QE
// leaves out both. The readv row uses none of these; its request bit is item_readv and its handler
// is readv_key.
constexpr std::uint8_t QSEM = Q | S | E | M, QSE = Q | S | E, QEM = Q | E | M, QE = Q | E;
// The level matters for more than sorting items into groups. Rows built with view_on_off or
// file_on_off must not be given G, because those handlers use the current view or file without
// testing for null.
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

// The array has static storage, so the span and the row names stay valid for the whole run. A
// row's position in it is the item number that the functions below pass around.
std::span<const QueryItem> query_items() {
    return items;
}

// Accepts abbreviations and gives the position in query_items(), or -1 when no row matches.
int find_query_item(std::string_view word) {
    // A macro that extracts in a loop names the same item each time, spelt the same way: the last
    // word and its item are remembered (the table never changes).
    thread_local std::string last_word;
    // Kept per thread, so no lock is needed. The value -1 means that nothing is remembered yet.
    thread_local int last_item = -1;
    // The first test is needed because last_word starts out empty and would equal an empty word
    // before any lookup was made. The comparison is exact, so another spelling of the same item,
    // such as "Wrap" after "wrap", merely costs a new lookup.
    if (last_item >= 0 && word == last_word) return last_item;
    const QueryItem* row = find_name_in_table(query_items(), word, NameMatch::abbreviation);
    // Subtracting the start of the table turns the row pointer into an index; this works because
    // each call to query_items() gives the same array.
    int item = row ? static_cast<int>(row - query_items().data()) : -1;
    // Only a hit is stored, and word and item change together. A miss leaves the earlier pair in
    // place, so an unknown word is searched for again each time. The word is copied because the
    // caller's view may not outlive the call.
    if (item >= 0) {
        last_word = word;
        last_item = item;
    }
    return item;
}

// The name must be complete here; abbreviations do not match. The result is an index into the
// table passed in, so it must be used with that same table. Nothing is remembered between calls,
// since the table can differ from one call to the next.
int find_item_by_name(std::span<const QueryItem> table, std::string_view name) {
    const QueryItem* row = find_name_in_table(table, name, NameMatch::whole);
    return row ? static_cast<int>(row - table.data()) : -1;
}

// Runs one row's handler and turns its outcome into an answer. The item must be a valid index into
// this very table: there is no range check, and a -1 from a failed lookup would become a huge
// index, so callers have to turn it away first.
ItemAnswer get_item_values(Editor& editor, std::span<const QueryItem> table, int item, const ItemRequest& request) {
    const QueryItem& row = table[static_cast<size_t>(item)];
    ItemAnswer answer;
    // Most handlers give the values the table counts; room for them is made at once.
    answer.values.reserve(static_cast<size_t>(std::clamp(row.value_count, 1, 64)));
    // A row may stand in the table without a handler; asking for it displays a message naming the
    // item and fails, instead of calling through a null pointer.
    if (!row.handler) {
        editor.display_error(Message::feature_not_supported, row.name);
        answer.result = item_failed;
        return answer;
    }
    // The handler adds to answer.values directly, through the reference.
    int result = row.handler(editor, request, answer.values);
    // A handler may fail after adding some values. They are dropped so that a failed answer never
    // carries a partial list, and the handler's own negative code is passed on unchanged.
    if (result < 0) {
        answer.result = result;
        answer.values.clear();
        return answer;
    }
    // The count comes from what was added, not from the table, so items with a varying number of
    // values need no special case. EXTRACT PENDING gives 7 when an entry matches and 0 when none
    // does; both are successful answers.
    answer.result = static_cast<int>(answer.values.size());
    // QUERY, SHOW and MODIFY get the item's name as value 0; any other request gets the number of
    // values as text, such as "7" for a matching pending entry.
    bool named = request.call == item_query || request.call == item_show || request.call == item_modify;
    // The name comes from the row, so an abbreviated request is answered with the full name. Rows
    // that share a handler, such as color and colour, still answer under their own spelling.
    answer.value0 = named ? std::string(row.name) : number_text(answer.result);
    return answer;
}

// Hands an answer to REXX as a stem named by item_name. A failed answer sets nothing and still
// returns ok, so the caller must look at answer.result to learn of the failure.
int extract_to_rexx(Editor& editor, std::string_view item_name, const ItemAnswer& answer) {
    if (answer.result < 0) return rc::ok;
    // The limit includes value 0, so answers of up to 15 values fit in the local array.
    constexpr size_t few = 16;
    // One more than the number of values, for value 0: 7 values need 8 slots, and an answer
    // without values still needs one.
    auto count = static_cast<size_t>(answer.result) + 1;
    std::array<std::string_view, few> few_values;
    // Stays empty for a short answer and so allocates nothing. With 15 values count is 16 and the
    // local array serves; with 16 values count is 17 and this vector is sized to hold them all.
    std::vector<std::string_view> many_values(count > few ? count : 0);
    // From here on one span hides which of the two buffers is in use. Both are declared outside
    // any inner block because the span must remain valid until set_rexx_stem has been called.
    std::span<std::string_view> values(count > few ? many_values.data() : few_values.data(), count);
    // Only views are gathered, not copies of the text, so the answer has to stay alive and
    // unchanged until the stem is set.
    for (size_t i = 0; i < count; ++i) values[i] = answer.value(static_cast<int>(i));
    return set_rexx_stem(editor, item_name, values);
}

}  // namespace pux
