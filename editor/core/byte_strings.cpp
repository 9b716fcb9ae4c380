/*
 * Works on text byte by byte: comparing and converting case, finding the word around a column, and
 * translating EBCDIC. It also keeps a view's block marks on the right lines when lines are
 * inserted or deleted. The word searches share one classification of bytes, and the search for the
 * nearest word ends in the plain one once it has settled on a column. Nothing is kept between
 * calls; results go into the return value or the caller's object.
 */
#include "editor/core/byte_strings.h"

#include <algorithm>
#include <array>

#include "editor/core/records.h"

namespace pux {

namespace {

// Indexed by the EBCDIC byte. It agrees with the usual code page for the printable characters but
// has its own control and upper ranges, so it is given whole.
constexpr std::array<std::uint8_t, 256> ebcdic_to_ascii = {
    0x00, 0x01, 0x02, 0x03, 0xCF, 0x09, 0xD3, 0x7F, 0xD4, 0xD5, 0xC3, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x11, 0x12,
    0x13, 0xC7, 0xB4, 0x08, 0xC9, 0x18, 0x19, 0xCC, 0xCD, 0x83, 0x1D, 0xD2, 0x1F, 0x81, 0x82, 0x1C, 0x84, 0x86, 0x0A,
    0x17, 0x1B, 0x89, 0x91, 0x92, 0x95, 0xA2, 0x05, 0x06, 0x07, 0xE0, 0xEE, 0x16, 0xE5, 0xD0, 0x1E, 0xEA, 0x04, 0x8A,
    0xF6, 0xC6, 0xC2, 0x14, 0x15, 0xC1, 0x1A, 0x20, 0xA6, 0xE1, 0x80, 0xEB, 0x90, 0x9F, 0xE2, 0xAB, 0x8B, 0x9B, 0x2E,
    0x3C, 0x28, 0x2B, 0x7C, 0x26, 0xA9, 0xAA, 0x9C, 0xDB, 0xA5, 0x99, 0xE3, 0xA8, 0x9E, 0x21, 0x24, 0x2A, 0x29, 0x3B,
    0x5E, 0x2D, 0x2F, 0xDF, 0xDC, 0x9A, 0xDD, 0xDE, 0x98, 0x9D, 0xAC, 0xBA, 0x2C, 0x25, 0x5F, 0x3E, 0x3F, 0xD7, 0x88,
    0x94, 0xB0, 0xB1, 0xB2, 0xFC, 0xD6, 0xFB, 0x60, 0x3A, 0x23, 0x40, 0x27, 0x3D, 0x22, 0xF8, 0x61, 0x62, 0x63, 0x64,
    0x65, 0x66, 0x67, 0x68, 0x69, 0x96, 0xA4, 0xF3, 0xAF, 0xAE, 0xC5, 0x8C, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x6F, 0x70,
    0x71, 0x72, 0x97, 0x87, 0xCE, 0x93, 0xF1, 0xFE, 0xC8, 0x7E, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0xEF,
    0xC0, 0xDA, 0x5B, 0xF2, 0xF9, 0xB5, 0xB6, 0xFD, 0xB7, 0xB8, 0xB9, 0xE6, 0xBB, 0xBC, 0xBD, 0x8D, 0xD9, 0xBF, 0x5D,
    0xD8, 0xC4, 0x7B, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0xCB, 0xCA, 0xBE, 0xE8, 0xEC, 0xED, 0x7D,
    0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F, 0x50, 0x51, 0x52, 0xA1, 0xAD, 0xF5, 0xF4, 0xA3, 0x8F, 0x5C, 0xE7, 0x53, 0x54,
    0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0xA0, 0x85, 0x8E, 0xE9, 0xE4, 0xD1, 0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36,
    0x37, 0x38, 0x39, 0xB3, 0xF7, 0xF0, 0xFA, 0xA7, 0xFF,
};

bool is_word_byte(char c) {
    // Plain char may be signed, so the upper range is tested on the unsigned value.
    auto byte = static_cast<unsigned char>(c);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || byte > 0x80;
}

}  // namespace

bool equal_ignore_case(std::string_view a, std::string_view b) {
    // Unequal lengths are settled first, which also keeps the index into b within range below.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (fold_lower(a[i]) != fold_lower(b[i])) return false;
    return true;
}

std::string uppercase(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = fold_upper(c);
    return result;
}

std::string lowercase(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = fold_lower(c);
    return result;
}

// Blanks are 2, word bytes 1 and everything else 0. Callers compare these numbers with each other
// and test for 2, so the values matter.
int classify_word_char(char c) {
    if (c == ' ') return 2;
    return is_word_byte(c) ? 1 : 0;
}

// Both bounds are 0-based and inclusive, and `bounds` is left alone when the column is past the
// text. On a blank, the run of blanks is the result.
bool find_word_bounds(std::string_view text, size_t column, WordKind word, WordBounds& bounds) {
    if (column >= text.size()) return false;
    auto same_run = [&](char c) {
        if (text[column] == ' ') return c == ' ';
        if (c == ' ') return false;
        // With WordKind::nonblank any run without blanks is one word; otherwise a change of class
        // ends it, so "ab+c" is three words.
        return word == WordKind::nonblank || classify_word_char(c) == classify_word_char(text[column]);
    };
    size_t start = column;
    while (start > 0 && same_run(text[start - 1])) --start;
    size_t end = column;
    while (end + 1 < text.size() && same_run(text[end + 1])) ++end;
    // A word takes the blanks after it along: in "ab  cd", column 0 gives {0, 3}. Blanks before it
    // are not included.
    if (text[column] != ' ')
        while (end + 1 < text.size() && text[end + 1] == ' ') ++end;
    bounds = {start, end};
    return true;
}

bool find_nearest_word_bounds(std::string_view text, size_t column, WordKind word, WordBounds& bounds) {
    if (text.empty()) return false;
    // Has to be noted before the clamp on the next line, which hides that the column was past the
    // end.
    bool beyond_end = column >= text.size();
    column = std::min(column, text.size() - 1);
    if (text[column] == ' ') {
        size_t found = std::string_view::npos;
        // Looks outwards one step at a time, left before right, so the left word wins a tie: in "a
        // b", column 1 finds column 0. From past the end only the left side is searched.
        for (size_t distance = 1; distance <= text.size() && found == std::string_view::npos; ++distance) {
            if (distance <= column && text[column - distance] != ' ')
                found = column - distance;
            else if (!beyond_end && column + distance < text.size() && text[column + distance] != ' ')
                found = column + distance;
        }
        // The text is all blanks, so there is no word to give.
        if (found == std::string_view::npos) return false;
        column = found;
    }
    return find_word_bounds(text, column, word, bounds);
}

void adjust_block_after_insert(ViewDetails& view, LineNumber line, LineNumber count) {
    if (view.block_type == BlockType::none) return;
    if (line < view.block_start_line) {
        view.block_start_line += count;
        view.block_end_line += count;
    } else if (line < view.block_end_line) {
        view.block_end_line += count;
    }
}

void adjust_block_after_delete(ViewDetails& view, LineNumber line, LineNumber count) {
    if (view.block_type == BlockType::none || count <= 0) return;
    LineNumber last = line + count - 1;
    // Every line of the block is gone, so the mark is dropped, along with any marking still in
    // progress.
    if (view.block_start_line >= line && view.block_end_line <= last) {
        view.block_type = BlockType::none;
        view.block_marking = false;
        return;
    }
    if (view.block_start_line > last) {
        view.block_start_line -= count;
        view.block_end_line -= count;
        return;
    }
    // The deletion lies wholly below the block, whose line numbers do not change.
    if (view.block_end_line < line) return;
    if (view.block_end_line <= last) {
        view.block_end_line = line - 1;
        return;
    }
    view.block_end_line -= count;
    if (view.block_start_line >= line) view.block_start_line = line;
}

// `last` is inclusive and may lie far beyond the text, since the loop also stops at its end. Each
// byte maps to one byte, so the length and the columns stay the same.
void convert_ebcdic_to_ascii(std::string& text, size_t first, size_t last) {
    // The cast to unsigned char keeps bytes from 0x80 up from becoming negative indexes.
    for (size_t i = first; i <= last && i < text.size(); ++i)
        text[i] = static_cast<char>(ebcdic_to_ascii[static_cast<unsigned char>(text[i])]);
}

}  // namespace pux
