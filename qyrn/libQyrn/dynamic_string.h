// The growable text buffer of the support library: its capacity grows in steps of 64 bytes, and it
// reads one physical line of a text with its line end made a single LF.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qyrn {

class DynamicString {
public:
    DynamicString() { text_.reserve(step - 1); }
    explicit DynamicString(std::string_view text) : DynamicString() { assign(text); }

    const std::string& str() const { return text_; }
    std::string_view view() const { return text_; }
    size_t size() const { return text_.size(); }
    bool empty() const { return text_.empty(); }
    // The size of the buffer the text lives in, its terminator included.
    size_t capacity() const { return capacity_; }

    void assign(std::string_view text);
    void append(std::string_view text);
    void append(char c);
    void clear() { text_.clear(); }
    // Every occurrence of pattern, left to right and without re-scanning what was put in, becomes
    // replacement. An empty pattern changes nothing, so the call always ends.
    void replace_all(std::string_view pattern, std::string_view replacement);
    // Reads the physical line that starts at position in text, up to LF, CR LF or a lone CR, and
    // keeps it with a single LF at its end (a last line without an end keeps none). Returns false
    // when position is already at the end; position moves past the line.
    bool read_line(std::string_view text, size_t& position);

    std::string take() { return std::move(text_); }

private:
    static constexpr size_t step = 64;
    void make_room(size_t length);

    std::string text_;
    size_t capacity_ = step;
};

}  // namespace qyrn
