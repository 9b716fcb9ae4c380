// The profile: named settings for the programs the file manager runs and for its display, menu
// lines, viewers by file-name ending, and user commands bound to keys. Every setting comes from the
// profile, else from an environment variable, else from a built-in default.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drumo {

struct ViewerCommand {
    std::string ending;
    std::string command;
};

struct KeyCommand {
    int key;
    int follow_up;  // the key handled next; -1 swallows it
    std::optional<std::string> command;
};

struct KeyLookup {
    const std::string* command;  // none when the key only maps
    int follow_up;
};

class Profile {
public:
    // Reads a profile file; false when it cannot be opened (nothing changes then). screen_columns
    // sets the width to which [MENU] lines are padded.
    bool read(const std::string& path, int screen_columns);
    // The same from text, for tests and for reading after the file was opened.
    void parse(std::string_view text, int screen_columns);

    // The value of a keyword; "" for a name the table does not know; none for an unset keyword
    // without a default.
    std::optional<std::string> setting(std::string_view name) const;
    // The value or "".
    std::string value(std::string_view name) const { return setting(name).value_or(""); }
    // A number as the profile reads them: leading digits, 0 otherwise.
    long number(std::string_view name) const;

    const std::string* viewer_for(std::string_view file_name) const;
    KeyLookup file_command(int key) const { return lookup(file_keys_, key); }
    KeyLookup dir_command(int key) const { return lookup(dir_keys_, key); }
    bool has_user_commands() const { return !file_keys_.empty() || !dir_keys_.empty(); }

private:
    static KeyLookup lookup(const std::vector<KeyCommand>& list, int key);
    void set_value(std::string_view name, std::string value);

    std::vector<std::pair<std::string, std::string>> values_;
    std::vector<ViewerCommand> viewers_;
    std::vector<KeyCommand> file_keys_, dir_keys_;
};

// The key a profile names: the first character, or ^X for a control key (^^ is '^').
int parse_key_notation(std::string_view text);

}  // namespace drumo
