/*
 * Turns the directory tree into the entries of a file window. list_files gathers pointers to nodes
 * that the tree goes on owning, sort_files reorders that vector in place, and format_entry writes
 * one line of text for each node. The name width has to be known first: longest_name measures it,
 * and column_width and format_entry both take it through EntryFormat. The width functions count
 * what format_entry writes, so a field changed in one place needs the same change in the other.
 */
#include "drumo/filelist.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <unordered_map>

#include <fmt/format.h>

#include "drumo/paths.h"

namespace drumo {

namespace {

// Recursion comes before the directory's own files: with file x in a directory and file y in its
// subdirectory, the order is y, x. sort_files keeps this order among entries that compare equal.
void gather(DirNode& dir, bool tagged_only, std::vector<FileNode*>& out) {
    for (auto& sub : dir.subdirs) gather(*sub, tagged_only, out);
    for (auto& file : dir.files)
        if (file->matches && (!tagged_only || file->tagged)) out.push_back(file.get());
}

// Case is folded byte by byte, so "README" and "readme" compare as 0. When one text is the start
// of the other, the shorter comes first: "ab" before "abc".
int compare_text(std::string_view a, std::string_view b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        int ca = std::tolower(static_cast<unsigned char>(a[i])), cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

template <typename T>
int compare_values(T a, T b) {
    return a < b ? -1 : a > b ? 1 : 0;
}

// The width handed on is never below the text's own, so a name wider than its column pushes the
// later fields to the right.
std::string left(std::string_view text, size_t width) {
    return pad_to(text, std::max(width, display_width(text)));
}

}  // namespace

std::vector<FileNode*> list_files(Tree& tree, DirNode& dir, View view) {
    std::vector<FileNode*> out;
    if (view == View::directory) {
        for (auto& file : dir.files)
            if (file->matches) out.push_back(file.get());
        return out;
    }
    bool tagged_only = view == View::tagged;
    // The root's files come first, then those of its siblings; dir plays no part in the whole-tree
    // views.
    gather(tree.root(), tagged_only, out);
    for (auto& sibling : tree.siblings()) gather(*sibling, tagged_only, out);
    return out;
}

// Code 25 gives k = 5, size from largest to smallest. Code 20 does not count as descending and
// gives k = 10, which is outside the table: names ascending, and false is returned although the
// files have been sorted.
bool sort_files(std::vector<FileNode*>& files, int code, const AccountTable& users, const AccountTable& groups) {
    bool descending = code > 20;
    int k = descending ? code - 20 : code - 10;
    bool known = k >= 1 && k <= 8;
    if (!known) k = 1;
    std::function<int(const FileNode*, const FileNode*)> compare;
    switch (k) {
    case 2: compare = [](auto a, auto b) { return compare_values(a->status.mtime, b->status.mtime); }; break;
    case 3: compare = [](auto a, auto b) { return compare_values(a->status.ctime, b->status.ctime); }; break;
    case 4: compare = [](auto a, auto b) { return compare_values(a->status.atime, b->status.atime); }; break;
    case 5: compare = [](auto a, auto b) { return compare_values(a->status.size, b->status.size); }; break;
    case 6:
    case 7: {
        // Names are looked up once for each id, not once for each comparison.
        auto names = std::make_shared<std::unordered_map<unsigned, std::string>>();
        // The comparison holds the map through a shared pointer because it outlives this block.
        // at() finds each id, since the loop below enters one for every file that is about to be
        // sorted.
        bool by_owner = k == 6;
        for (const FileNode* f : files) {
            unsigned id = by_owner ? f->status.uid : f->status.gid;
            if (!names->count(id)) (*names)[id] = by_owner ? users.label(id) : groups.label(id);
        }
        compare = [names, by_owner](auto a, auto b) {
            return compare_text(names->at(by_owner ? a->status.uid : a->status.gid),
                                names->at(by_owner ? b->status.uid : b->status.gid));
        };
        break;
    }
    case 8:
        compare = [](auto a, auto b) {
            // Files with equal extensions are ordered by their whole name.
            int by_extension = compare_text(extension_of(a->name), extension_of(b->name));
            return by_extension ? by_extension : compare_text(a->name, b->name);
        };
        break;
    default: compare = [](auto a, auto b) { return compare_text(a->name, b->name); };
    }
    // Descending order tests c > 0 instead of negating the ascending test. Equal entries thus
    // count as "not before" either way, which the sort requires, and keep their former order in
    // both directions.
    std::stable_sort(files.begin(), files.end(), [&](const FileNode* a, const FileNode* b) {
        int c = compare(a, b);
        return descending ? c > 0 : c < 0;
    });
    return known;
}

char type_mark(mode_t mode) {
    if (S_ISREG(mode)) return ' ';
    if (S_ISCHR(mode)) return '-';
    if (S_ISBLK(mode)) return '+';
    if (S_ISFIFO(mode)) return '|';
    return '?';
}

// Counted in display columns, not bytes. Null entries are passed over, and an empty list gives 0.
size_t longest_name(const std::vector<FileNode*>& files) {
    size_t n = 0;
    for (const FileNode* f : files)
        if (f) n = std::max(n, display_width(f->name));
    return n;
}

namespace {

struct Token {
    std::string_view letters;
    size_t width;  // 0: the name width
};

// The widths repeat those in format_entry's user view and must change with them. "lnm" is
// recognised but takes no columns and prints nothing.
constexpr Token tokens[] = {
    {"tag", 1}, {"fnm", 0}, {"atr", 10}, {"lct", 3}, {"fsz", 7},  {"mot", 12},
    {"lnm", 0}, {"uid", 8}, {"gid", 8},  {"ino", 7}, {"act", 12}, {"sct", 12},
};

// pos is the place after the '%'. It may equal the view's length, where substr gives an empty text
// that matches no token, so a '%' at the end counts as a plain character.
const Token* token_at(std::string_view view, size_t pos) {
    for (const Token& t : tokens)
        if (view.substr(pos, 3) == t.letters) return &t;
    return nullptr;
}

}  // namespace

// With a name width of 12, "%tag %fnm %fsz" gives 1 + 1 + 12 + 1 + 7 = 22. A '%' without a known
// token counts as one column.
size_t user_view_width(const std::string& view, size_t name_width) {
    size_t width = 0;
    for (size_t i = 0; i < view.size(); ++i) {
        const Token* token = view[i] == '%' ? token_at(view, i + 1) : nullptr;
        if (!token) {
            ++width;
            continue;
        }
        if (token->letters == "fnm")
            width += name_width;
        else if (token->letters != "lnm")
            width += token->width;
        // Together with the loop's own step this passes the '%' and its three letters.
        i += 3;
    }
    return width;
}

// The constants add up the fields of format_entry. Format 0 has 2 marks, the name, 40 columns of
// fields with their blanks, and 1 column of gap: 43 beside the name.
size_t column_width(const EntryFormat& f) {
    switch (f.format) {
    case 0: return f.name_width + 43;
    case 1: return f.name_width + 39;
    case 3: return f.name_width + 40;
    case 4: return user_view_width(f.user_view, f.name_width) + 1;
    default: return f.name_width + 3;
    }
}

std::string format_entry(const FileNode& file, const EntryFormat& f, const AccountTable& users,
                         const AccountTable& groups) {
    const FileStatus& s = file.status;
    auto date = [&](int64_t t) { return format_file_time(t, f.now); };
    // The user view gets no marks in front; a tag shows only where the view has "%tag".
    if (f.format == 4) {
        std::string out;
        const std::string& view = f.user_view;
        for (size_t i = 0; i < view.size(); ++i) {
            const Token* token = view[i] == '%' ? token_at(view, i + 1) : nullptr;
            if (!token) {
                out += view[i];
                continue;
            }
            std::string_view t = token->letters;
            if (t == "tag") out += file.tagged ? '*' : ' ';
            if (t == "fnm") out += left(file.name, f.name_width);
            if (t == "atr") out += fmt::format("{:>10}", mode_to_string(s.mode));
            if (t == "lct") out += fmt::format("{:>3}", s.nlink);
            if (t == "fsz") out += fmt::format("{:>7}", s.size);
            if (t == "mot") out += fmt::format("{:>12}", date(s.mtime));
            if (t == "uid") out += left(users.label(s.uid), 8);
            if (t == "gid") out += left(groups.label(s.gid), 8);
            if (t == "ino") out += fmt::format("{:>7}", s.ino);
            if (t == "act") out += fmt::format("{:>12}", date(s.atime));
            if (t == "sct") out += fmt::format("{:>12}", date(s.ctime));
            i += 3;
        }
        if (out.size() > 199) out.resize(199);
        return out;
    }
    std::string out;
    out += file.tagged ? '*' : ' ';
    out += type_mark(s.mode);
    out += left(file.name, f.name_width);
    switch (f.format) {
    case 0:
        out += fmt::format(" {:>10} {:>3} {:>11} {:>12}", mode_to_string(s.mode), s.nlink, s.size, date(s.mtime));
        break;
    case 1:
        out += fmt::format(" {:>10} {:<12} {:<12}", s.ino, cut_right(users.label(s.uid), 12),
                           cut_right(groups.label(s.gid), 12));
        break;
    case 3: out += fmt::format(" Chg: {:>12}  Acc: {:>12}", date(s.ctime), date(s.atime)); break;
    default: break;
    }
    return out;
}

// The table gives the cycle 2, 3, 1, 4, 0, 2. A format that can't be used passes on to its own
// successor: from 2 without a disk, 3 is skipped and the result is 1; from 1 without a user view,
// 4 is skipped and the result is 0. A format outside 0 to 4 comes back unchanged, which also keeps
// the table index in range.
int next_format(int format, bool disk, bool has_user_view) {
    if (format > 4 || format < 0) return format;
    static constexpr int next[] = {2, 4, 3, 1, 0};
    int candidate = next[format];
    for (int guard = 0; guard < 5; ++guard) {
        if (candidate == 3 && !disk) {
            candidate = next[3];
            continue;
        }
        if (candidate == 4 && !has_user_view) {
            candidate = next[4];
            continue;
        }
        break;
    }
    return candidate;
}

}  // namespace drumo
