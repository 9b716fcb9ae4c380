// The built-in key sets of the compatibility modes: DEFINE operands run one after another. A key
// named alone loses its definitions and falls back to its built-in binding.
#include <array>
#include <span>
#include <string_view>

#include "editor/core/command_table.h"
#include "editor/core/editor.h"
#include "editor/settings/compat_defaults.h"

namespace pux {

namespace {

constexpr std::array<std::string_view, 17> desktop_keys = {
    "F2 sos lineadd",
    "F3 quit",
    "F4 sos tab",
    "F5 sos makecurr",
    "F6 ?",
    "F7",
    "F8 dup",
    "F9 =",
    "F11 spltjoin",
    "F12 cursor home",
    "CURD",
    "CURL cursor kedit left",
    "CURR cursor kedit right",
    "CURU",
    "ENTER",
    "TAB",
    "S-TAB",
};

constexpr std::array<std::string_view, 15> panel_keys = {
    "F2 sos lineadd",
    "F3 quit",
    "F4 sos tabf",
    "F6 ?",
    "F7 up",
    "F8 down",
    "F9 =",
    "F11 spltjoin",
    "CURD cursor screen down",
    "CURL cursor screen left",
    "CURR cursor screen right",
    "CURU cursor screen up",
    "ENTER sos doprefix execute",
    "S-TAB sos tabfieldb",
    "TAB sos tabfieldf",
};

constexpr std::array<std::string_view, 15> host_keys = {
    "F2 sos lineadd",
    "F3 quit",
    "F4 sos tabf",
    "F6 ?",
    "F7 backward",
    "F8 forward",
    "F9 =",
    "F11 spltjoin",
    "CURD cursor screen down",
    "CURL cursor screen left",
    "CURR cursor screen right",
    "CURU cursor screen up",
    "ENTER sos doprefix execute",
    "S-TAB sos tabfieldb",
    "TAB sos tabfieldf",
};

constexpr std::array<std::string_view, 15> own_keys = {
    "F2", "F3", "F4", "F6", "F7", "F8", "F9", "F11", "CURD", "CURL", "CURR", "CURU", "TAB", "S-TAB", "ENTER",
};

std::span<const std::string_view> key_set(std::uint8_t mode) {
    switch (mode) {
    case 2: return host_keys;
    case 4:
    case 8: return desktop_keys;
    case 16: return panel_keys;
    default: return own_keys;
    }
}

}  // namespace

int define_key_set(Editor& editor, std::uint8_t mode) {
    // Each string goes to DEFINE as typed; one it refuses shows its message and the set goes on.
    const CommandDefinition* define = find_command("define", Lookup::command_line);
    if (!define || !define->handler) return rc::ok;
    for (std::string_view operands : key_set(mode)) define->handler(editor, operands);
    return rc::ok;
}

}  // namespace pux
