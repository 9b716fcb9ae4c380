#include "drumo/profile.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace drumo {

namespace {

struct Keyword {
    std::string_view name;
    const char* fallback;  // none for settings without a default
    const char* environment;
};

// Sorted by name; the listers and expanders name the programs of this system.
constexpr Keyword keywords[] = {
    {"ARCEXPAND", "arc p", nullptr},
    {"ARCLIST", "arc v", nullptr},
    {"BUNZIP", "bunzip2", nullptr},
    {"CAT", "cat", nullptr},
    {"DIR1", nullptr, nullptr},
    {"DIR2", nullptr, nullptr},
    {"EDITOR", "vi", "EDITOR"},
    {"FILE1", nullptr, nullptr},
    {"FILE2", nullptr, nullptr},
    {"FILEMODE", "2", nullptr},
    {"HEXDUMP", "hd", nullptr},
    {"HEXEDITOFFSET", "HEX", nullptr},
    {"INITIALDIR", nullptr, nullptr},
    {"LHAEXPAND", "xlharc p", nullptr},
    {"LHALIST", "xlharc v", nullptr},
    {"LISTJUMPSEARCH", "0", nullptr},
    {"MANROFF", "nroff -man", nullptr},
    {"MELT", "melt", nullptr},
    {"NOSMALLWINDOW", "0", nullptr},
    {"NUMBERSEP", ".", nullptr},
    {"OKVUNZIP", "gunzip -c", nullptr},
    {"PAGER", "less", "PAGER"},
    {"RAREXPAND", "unrar p -c- -INUL", nullptr},
    {"RARLIST", "unrar l", nullptr},
    {"RPMEXPAND", "builtin", nullptr},
    {"RPMLIST", "rpm -q -l --dump -p", nullptr},
    {"SEARCHCOMMAND", "grep  {}", nullptr},
    {"TAPEDEV", "/dev/rmt0", "TAPE"},
    {"TAREXPAND", "tar xOPf -", nullptr},
    {"TARLIST", "tar tvf -", nullptr},
    {"TREEDEPTH", "1", nullptr},
    {"UNCOMPRESS", "uncompress", nullptr},
    {"USERVIEW", "", nullptr},
    {"ZIPEXPAND", "unzip -p", nullptr},
    {"ZIPLIST", "zipinfo -l", nullptr},
    {"ZOOEXPAND", "zoo xp", nullptr},
    {"ZOOLIST", "zoo vm", nullptr},
};

const Keyword* find_keyword(std::string_view name) {
    auto it = std::lower_bound(std::begin(keywords), std::end(keywords), name,
                               [](const Keyword& k, std::string_view n) { return k.name < n; });
    return it != std::end(keywords) && it->name == name ? it : nullptr;
}

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view skip_space(std::string_view text) {
    while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
    return text;
}

std::vector<std::string_view> split_commas(std::string_view text) {
    std::vector<std::string_view> parts;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t comma = text.find(',', pos);
        if (comma == std::string_view::npos) comma = text.size();
        if (comma > pos) parts.push_back(text.substr(pos, comma - pos));
        pos = comma + 1;
    }
    return parts;
}

enum class Section { none, global, viewer, menu, filemap, filecmd, dirmap, dircmd };

Section section_named(std::string_view header) {
    static constexpr std::pair<std::string_view, Section> headers[] = {
        {"[GLOBAL]", Section::global},   {"[VIEWER]", Section::viewer},   {"[MENU]", Section::menu},
        {"[FILEMAP]", Section::filemap}, {"[FILECMD]", Section::filecmd}, {"[DIRMAP]", Section::dirmap},
        {"[DIRCMD]", Section::dircmd},
    };
    for (auto& [name, section] : headers)
        if (name == header) return section;
    return Section::none;
}

KeyCommand* find_key(std::vector<KeyCommand>& list, int key) {
    for (auto& entry : list)
        if (entry.key == key) return &entry;
    return nullptr;
}

void add_map(std::vector<KeyCommand>& list, std::string_view keys, std::string_view value) {
    value = skip_space(value);
    int target = value.empty() ? 0 : parse_key_notation(value);
    for (std::string_view key_text : split_commas(keys)) {
        int key = parse_key_notation(key_text);
        if (KeyCommand* entry = find_key(list, key))
            entry->follow_up = value.empty() ? -1 : target;
        else
            list.push_back({key, target, std::nullopt});
    }
}

void add_command(std::vector<KeyCommand>& list, std::string_view key_text, std::string_view value) {
    int key = parse_key_notation(key_text);
    std::string command(skip_space(value));
    if (KeyCommand* entry = find_key(list, key)) {
        entry->command = command;
        if (entry->follow_up == 0) entry->follow_up = -1;
    } else {
        list.push_back({key, key, command});
    }
}

// Pads a menu line until its characters other than the hot-key parentheses fill the screen.
std::string pad_menu(std::string_view value, int screen_columns) {
    std::string out(value);
    long visible = std::count_if(out.begin(), out.end(), [](char c) { return c != '(' && c != ')'; });
    if (visible < screen_columns - 1) out.append(screen_columns - 1 - visible, ' ');
    return out;
}

}  // namespace

int parse_key_notation(std::string_view text) {
    if (text.empty()) return 0;
    if (text[0] == '^' && text.size() > 1) return text[1] == '^' ? '^' : (static_cast<unsigned char>(text[1]) & 0x1F);
    return static_cast<unsigned char>(text[0]);
}

bool Profile::read(const std::string& path, int screen_columns) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    parse(text.str(), screen_columns);
    return true;
}

void Profile::set_value(std::string_view name, std::string value) {
    for (auto& [key, old] : values_) {
        if (key == name) {
            old = std::move(value);
            return;
        }
    }
    values_.emplace_back(std::string(name), std::move(value));
}

void Profile::parse(std::string_view text, int screen_columns) {
    viewers_.clear();
    file_keys_.clear();
    dir_keys_.clear();
    Section section = Section::none;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        pos = end == std::string_view::npos ? text.size() : end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line[0] == '#' || line.size() < 2) continue;
        std::string_view part = skip_space(line);
        if (part.empty()) continue;
        if (part[0] != '=') {
            size_t stop = part.find_first_of(" \t\r\n\v\f=");
            if (stop != std::string_view::npos && part[stop] != '=') part = part.substr(0, stop);
        }
        if (part[0] == '[') {
            section = section_named(part);
            continue;
        }
        size_t equals = part.find('=');
        if (equals == std::string_view::npos || equals == 0) continue;
        std::string_view key = part.substr(0, equals), value = part.substr(equals + 1);
        switch (section) {
        case Section::none: break;
        case Section::global:
            if (find_keyword(key)) set_value(key, std::string(value));
            break;
        case Section::menu:
            if (key == "DIR1" || key == "DIR2" || key == "FILE1" || key == "FILE2")
                set_value(key, pad_menu(value, screen_columns));
            break;
        case Section::viewer:
            for (std::string_view ending : split_commas(key))
                viewers_.push_back({std::string(ending), std::string(value)});
            break;
        case Section::filemap: add_map(file_keys_, key, value); break;
        case Section::dirmap: add_map(dir_keys_, key, value); break;
        case Section::filecmd: add_command(file_keys_, key, value); break;
        case Section::dircmd: add_command(dir_keys_, key, value); break;
        }
    }
}

std::optional<std::string> Profile::setting(std::string_view name) const {
    const Keyword* keyword = find_keyword(name);
    if (!keyword) return std::string();
    for (auto& [key, value] : values_)
        if (key == name) return value;
    if (keyword->environment)
        if (const char* env = std::getenv(keyword->environment)) return std::string(env);
    if (!keyword->fallback) return std::nullopt;
    return std::string(keyword->fallback);
}

long Profile::number(std::string_view name) const {
    std::string text = value(name);
    return std::strtol(text.c_str(), nullptr, 10);
}

const std::string* Profile::viewer_for(std::string_view file_name) const {
    for (auto& viewer : viewers_) {
        if (viewer.ending.size() < file_name.size() && file_name.ends_with(viewer.ending)) return &viewer.command;
    }
    return nullptr;
}

KeyLookup Profile::lookup(const std::vector<KeyCommand>& list, int key) {
    for (auto& entry : list)
        if (entry.key == key) return {entry.command ? &*entry.command : nullptr, entry.follow_up};
    return {nullptr, key};
}

}  // namespace drumo
