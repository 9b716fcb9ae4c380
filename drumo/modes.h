// Mode strings ("drwxr-xr-x") and the user and group tables that turn ids into names and back.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drumo {

// Ten characters: the type ('-', 'd', 'c', 'b', 'p', '?' for links, sockets and the rest) and the
// nine permission letters. Set-id and sticky bits are not shown.
std::string mode_to_string(mode_t mode);
// Type (directory for 'd', else regular) and permissions; 's' at the execute places sets the set-id
// bits with execute.
mode_t mode_string_to_mode(std::string_view text);
// The mode that a mode-editor string gives a node of the current mode: letters set, '?' keeps,
// anything else clears; type and sticky bits stay.
mode_t apply_mode_string(mode_t current, std::string_view text);

// One character typed into the mode editor at position index (1..9): the new character, or none
// when the key does not belong there. 's' needs 'x' or 's' under it at 3 and 6.
enum class ModeEdit { stored, refused, needs_execute };
ModeEdit edit_mode_char(std::string& text, size_t index, char key);

struct Account {
    unsigned id;
    std::string name;
    std::string short_name;  // cut to 12 columns
};

class AccountTable {
public:
    void add(unsigned id, std::string name);
    std::optional<unsigned> id_by_name(std::string_view name) const;
    const std::string* name_by_id(unsigned id) const;
    const std::string* short_name_by_id(unsigned id) const;
    // The short name, or the id in decimal.
    std::string short_label(unsigned id) const;
    std::string label(unsigned id) const;
    bool empty() const { return accounts_.empty(); }

private:
    std::vector<Account> accounts_;
};

// The system's user and group databases, read once.
AccountTable load_users();
AccountTable load_groups();

}  // namespace drumo
