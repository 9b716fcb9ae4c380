#include "drumo/modes.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>

#include "drumo/paths.h"

namespace drumo {

namespace {

constexpr mode_t permission_bits[9] = {S_IRUSR, S_IWUSR, S_IXUSR, S_IRGRP, S_IWGRP, S_IXGRP, S_IROTH, S_IWOTH, S_IXOTH};
constexpr char permission_letters[] = "rwxrwxrwx";

}  // namespace

std::string mode_to_string(mode_t mode) {
    std::string out(10, '-');
    if (S_ISREG(mode))
        out[0] = '-';
    else if (S_ISDIR(mode))
        out[0] = 'd';
    else if (S_ISCHR(mode))
        out[0] = 'c';
    else if (S_ISBLK(mode))
        out[0] = 'b';
    else if (S_ISFIFO(mode))
        out[0] = 'p';
    else
        out[0] = '?';
    for (int i = 0; i < 9; ++i)
        if (mode & permission_bits[i]) out[i + 1] = permission_letters[i];
    return out;
}

mode_t mode_string_to_mode(std::string_view text) {
    mode_t mode = !text.empty() && text[0] == 'd' ? S_IFDIR : S_IFREG;
    for (size_t i = 1; i < 10 && i < text.size(); ++i) {
        char c = text[i];
        if (c == permission_letters[i - 1]) mode |= permission_bits[i - 1];
        if (c == 's' && i == 3) mode |= S_IXUSR | S_ISUID;
        if (c == 's' && i == 6) mode |= S_IXGRP | S_ISGID;
    }
    return mode;
}

mode_t apply_mode_string(mode_t current, std::string_view text) {
    mode_t mode = current;
    for (size_t i = 1; i < 10 && i < text.size(); ++i) {
        char c = text[i];
        mode_t bit = permission_bits[i - 1];
        mode_t set_id = i == 3 ? S_ISUID : i == 6 ? S_ISGID : 0;
        if (c == '?') continue;
        if (c == permission_letters[i - 1]) {
            mode |= bit;
            // Only a 's' keeps the set-id bit at an execute place.
            mode &= ~set_id;
        } else if (c == 's' && set_id) {
            mode |= bit | set_id;
        } else {
            mode &= ~(bit | set_id);
        }
    }
    return mode;
}

ModeEdit edit_mode_char(std::string& text, size_t index, char key) {
    if (index < 1 || index > 9 || index >= text.size()) return ModeEdit::refused;
    if (key == 's' && (index == 3 || index == 6)) {
        if (text[index] != 's' && text[index] != 'x') return ModeEdit::needs_execute;
        text[index] = 's';
        return ModeEdit::stored;
    }
    if (key == '-' || key == '?' || key == permission_letters[index - 1]) {
        text[index] = key;
        return ModeEdit::stored;
    }
    return ModeEdit::refused;
}

void AccountTable::add(unsigned id, std::string name) {
    std::string short_name = cut_right(name, 12);
    accounts_.push_back({id, std::move(name), std::move(short_name)});
}

std::optional<unsigned> AccountTable::id_by_name(std::string_view name) const {
    for (auto& a : accounts_)
        if (a.name == name) return a.id;
    return std::nullopt;
}

const std::string* AccountTable::name_by_id(unsigned id) const {
    for (auto& a : accounts_)
        if (a.id == id) return &a.name;
    return nullptr;
}

const std::string* AccountTable::short_name_by_id(unsigned id) const {
    for (auto& a : accounts_)
        if (a.id == id) return &a.short_name;
    return nullptr;
}

std::string AccountTable::short_label(unsigned id) const {
    const std::string* name = short_name_by_id(id);
    return name ? *name : std::to_string(id);
}

std::string AccountTable::label(unsigned id) const {
    const std::string* name = name_by_id(id);
    return name ? *name : std::to_string(id);
}

AccountTable load_users() {
    AccountTable table;
    setpwent();
    while (passwd* entry = getpwent()) table.add(entry->pw_uid, std::string(entry->pw_name).substr(0, 64));
    endpwent();
    return table;
}

AccountTable load_groups() {
    AccountTable table;
    setgrent();
    while (group* entry = getgrent()) table.add(entry->gr_gid, std::string(entry->gr_name).substr(0, 64));
    endgrent();
    return table;
}

}  // namespace drumo
