// The lines of one file: a doubly linked list of LineNode between the top-of-file and
// bottom-of-file sentinels, with its count and a remembered position, so that finding a line by
// number walks from the nearest of the two ends and the line found last.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pux {

using LineNumber = std::int64_t;

struct PendingPrefix;

struct LineNode {
    LineNode* prev = nullptr;
    LineNode* next = nullptr;
    std::string text;                                      // any bytes, NUL included
    std::unique_ptr<std::vector<std::string>> line_names;  // SET POINT names; most lines have none
    PendingPrefix* pending = nullptr;
    std::uint8_t select = 0;
    std::uint8_t select_saved = 0;
    bool new_flag = false;
    bool changed_flag = false;
    bool tag_flag = false;
    bool tag_saved = false;

    bool has_name(std::string_view name) const;
};

inline constexpr std::string_view top_of_file_text = "*** Top of File ***";
inline constexpr std::string_view bottom_of_file_text = "*** Bottom of File ***";

class LineList {
public:
    LineList();
    ~LineList();
    LineList(const LineList&) = delete;
    LineList& operator=(const LineList&) = delete;
    LineList(LineList&& other) noexcept;
    LineList& operator=(LineList&& other) noexcept;

    LineNode* top() const { return top_; }
    LineNode* bottom() const { return bottom_; }
    // Lines between the sentinels.
    LineNumber count() const { return count_; }
    bool is_sentinel(const LineNode* line) const { return line == top_ || line == bottom_; }

    // The line numbered n: 0 is the top sentinel, count() + 1 the bottom one; numbers outside give
    // the nearer sentinel.
    LineNode* find_line(LineNumber n) const;
    // The number of a line of this list, found by walking; the remembered position makes a walk
    // near the last line found cheap.
    LineNumber number_of(const LineNode* line) const;

    // Inserts a new line after line number `after` (0 puts it first) and returns it.
    LineNode* insert_after(LineNumber after, std::string text);
    // Inserts after a known node whose number the caller also knows, which costs no walk.
    LineNode* insert_after(LineNode* after, LineNumber after_number, std::string text);
    // Removes line n (never a sentinel).
    void erase(LineNumber n);
    // Removes lines first to last (inclusive, real lines only).
    void erase_range(LineNumber first, LineNumber last);
    void clear();

    // Appends at the end, before the bottom sentinel; the loader's fast path.
    LineNode* append(std::string text);

private:
    struct Position {
        LineNode* node = nullptr;
        LineNumber number = -1;
    };
    void unlink(LineNode* node);
    void forget_position() const { position_ = {}; }

    LineNode* top_;
    LineNode* bottom_;
    LineNumber count_ = 0;
    mutable Position position_;
};

}  // namespace pux
