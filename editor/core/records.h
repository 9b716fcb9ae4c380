// The editor's data model: files with their lines, the views that show them, and the ring.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editor/core/line_list.h"
#include "editor/core/line_reading.h"
#include "editor/screen/colours.h"
#include "editor/screen/highlighting/syntax_colours.h"
#include "editor/screen/pending_prefix.h"
#include "editor/screen/reserved_lines.h"
#include "editor/settings/settings.h"

namespace pux {

struct ParserDefinition;

enum class PseudoKind : std::uint8_t { none = 0, directory = 1, rexx_output = 2, key_list = 3 };
enum class DiskStatus : std::uint8_t { writable = 0, readonly = 1, new_file = 99 };

// Named values that macros keep between their runs (EDITV): upper-case names, in the order they
// were first stored.
using EditorVariables = std::vector<std::pair<std::string, std::string>>;

// What the editor knows of a file on disk, to tell at a save whether someone else changed it.
struct FileStamp {
    std::int64_t modified_ns = 0;
    std::int64_t size = 0;
    bool operator==(const FileStamp&) const = default;
};

struct FileDescriptor {
    FileSettings settings;
    PseudoKind pseudo_kind = PseudoKind::none;
    DiskStatus disk_status = DiskStatus::new_file;
    bool read_from_disk = false;  // the lines came from a file on disk, so a save makes a backup
    std::int64_t alt_autosave = 0;
    std::int64_t alt_save = 0;
    std::string name;           // without directory
    std::string path;           // absolute directory, ending in '/'
    std::string name_as_typed;  // as the user gave it
    std::string autosave_name;
    std::uint32_t file_mode = 0;
    FileStamp file_time;
    LineList lines;
    std::size_t max_line_length = 0;
    int views_showing = 0;
    LineEnd eol_read = LineEnd::none;
    ColourScheme colours = default_colour_scheme();
    SyntaxColours ecolours = default_syntax_colours(1);
    // The syntax parser that colours the file, if any.
    const ParserDefinition* parser = nullptr;
    std::list<PendingPrefix> pending;  // in line order
    ReservedLines reserved;
    EditorVariables editv;

    std::string full_name() const { return path + name; }
};

// The target a view found last, drawn highlighted while the view's `target_highlighted` holds:
// its line and, for a string or expression, the columns it matched (0-based; length 0 for the
// whole line).
struct TargetHighlight {
    LineNumber line = 0;
    std::int64_t column = 0;
    std::int64_t length = 0;
    // Every string or expression of the target that matched on the line (the first is the one
    // above), each drawn in the THIGHLIGHT colour.
    struct Span {
        std::int64_t column = 0;
        std::int64_t length = 0;
    };
    std::vector<Span> spans;
};

// A view's settings and its file's, as PRESERVE keeps them: a whole copy, so that each view holds
// its own, and the parser by name, so that one loaded again since is found.
struct PreservedSettings {
    ViewSettings view;
    std::int64_t verify_offset = 1;
    bool target_highlighted = false;
    TargetHighlight highlight_target;
    FileSettings file;
    ColourScheme colours;
    SyntaxColours ecolours;
    std::string parser;  // empty when the file had none
};

struct ViewDetails {
    ViewSettings settings;
    FileDescriptor* file = nullptr;
    LineNumber current_line = 0;
    LineNumber focus_line = 0;
    std::int64_t current_column = 1;
    Area current_area = Area::command;
    Area previous_area = Area::file;
    BlockType block_type = BlockType::none;
    LineNumber block_start_line = 0;
    LineNumber block_end_line = 0;
    std::int64_t block_start_col = 0;
    std::int64_t block_end_col = 0;
    bool block_marking = false;  // the lines were marked with the cursor: the next MARK extends them
    bool block_anchor = false;   // the columns were marked: the next MARK extends them
    bool reedited = false;
    bool target_highlighted = false;
    TargetHighlight highlight_target;
    // What PRESERVE saved of this view and its file; each view keeps its own.
    std::optional<PreservedSettings> preserved;
    // Where the view stands on its screen: the row of the current line, the first file column
    // shown, and the cursor in the file and prefix areas (rows of the file area, 0-based columns
    // of the window).
    int curline_row = -1;
    std::int64_t verify_offset = 1;
    int cursor_row = 0;
    int cursor_column = 0;
    int prefix_cursor_column = 0;
};

// The ring of views. Views and files are owned here; a view's position in the list is its place in
// the ring, and the current view is an iterator into it.
class Ring {
public:
    using Views = std::list<ViewDetails>;
    using Iterator = Views::iterator;

    bool empty() const { return views_.empty(); }
    std::size_t view_count() const { return views_.size(); }
    std::size_t file_count() const { return files_.size(); }
    ViewDetails* current() { return empty() ? nullptr : &*current_; }
    const ViewDetails* current() const { return empty() ? nullptr : &*current_; }
    Views& views() { return views_; }
    const Views& views() const { return views_; }

    // A new file shown in a new view, placed after the current view and made current.
    ViewDetails& add_file(std::unique_ptr<FileDescriptor> file, const ViewSettings& settings);
    // A second view of the current view's file, a copy of it placed after it; the current view
    // stays current.
    Iterator add_view();
    // Takes the current view out; its file goes too when no other view shows it. The previous view
    // (or the next, when it was first) becomes current.
    void remove_current();
    void make_current(Iterator view) { current_ = view; }
    Iterator current_iterator() { return current_; }
    // The view of the file with exactly this directory and name, if one is in the ring.
    Iterator find(const std::string& path, const std::string& name);

private:
    Views views_;
    Iterator current_ = views_.end();
    std::list<std::unique_ptr<FileDescriptor>> files_;
};

}  // namespace pux
