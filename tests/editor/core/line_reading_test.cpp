/*
 * Checks how a stream of bytes is cut into lines when it arrives in chunks. read_in_two feeds the
 * bytes to a LineSplitter in two parts and gathers the lines, the first line end and the number of
 * a line that is too long. The tests repeat this for different split points, because the result
 * must not depend on where a chunk ends.
 */
#include "editor/core/line_reading.h"

#include <gtest/gtest.h>

#include <vector>

namespace pux {
namespace {

// What one reading produced. too_long stays empty unless a line exceeded the width, and then holds
// that line's number.
struct Read {
    std::vector<std::string> lines;
    LineEnd first_end = LineEnd::none;
    std::optional<std::int64_t> too_long;
};

Read read_in_two(std::string_view bytes, size_t split, LineSplitter::Options options) {
    Read read;
    // The callback receives a view, and emplace_back copies it into a string that outlives the
    // call.
    LineSplitter splitter(options, [&](std::string_view text) { read.lines.emplace_back(text); });
    // When feed returns false the reading has stopped, so neither the second part nor finish
    // follows.
    if (splitter.feed(bytes.substr(0, split)) && splitter.feed(bytes.substr(split))) splitter.finish();
    read.first_end = splitter.first_line_end();
    read.too_long = splitter.too_long_line();
    return read;
}

struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
    LineEnd first_end;
};

// Every case is read with the bytes cut into two chunks at every possible place, since a line end
// or a Ctrl-Z may fall on the boundary.
TEST(LineSplitter, CutsLinesTheSameWhereverTheChunksEnd) {
    const Case cases[] = {
        {"an empty file has no lines", "", {}, LineEnd::none},
        {"CR LF lines and a last line without an end", "a\r\nb\nc", {"a", "b", "c"}, LineEnd::crlf},
        {"a lone CR ends a line", "a\rb\r", {"a", "b"}, LineEnd::cr},
        {"LF lines", "x\ny\n", {"x", "y"}, LineEnd::lf},
        {"a CR after an LF still ends its own line", "a\nb\rc\r\n", {"a", "b", "c"}, LineEnd::lf},
        {"Ctrl-Z bytes at the end are dropped", std::string("x\n\x1a\x1a"), {"x"}, LineEnd::lf},
        {"Ctrl-Z inside a file is text",
         std::string("a\x1a"
                     "b\n\x1a\n"),
         {"a\x1a"
          "b",
          "\x1a"},
         LineEnd::lf},
        {"Ctrl-Z after the last unterminated line", std::string("ab\x1a"), {"ab"}, LineEnd::none},
        {"NUL and high bytes are text", std::string("\0\xff\n", 3), {std::string("\0\xff", 2)}, LineEnd::lf},
        {"empty lines count", "\n\n", {"", ""}, LineEnd::lf},
        {"CR CR LF is an empty line after a CR line", "a\r\r\n", {"a", ""}, LineEnd::cr},
    };
    for (const Case& c : cases) {
        // Splits at 0 and at the full size give one empty chunk. For "a\r\nb\nc" a split at 2
        // parts the CR from its LF, and the two must still count as one line end.
        for (size_t split = 0; split <= c.bytes.size(); ++split) {
            Read read = read_in_two(c.bytes, split, {.width = 10});
            EXPECT_EQ(read.lines, c.lines) << c.name << " (split at " << split << ")";
            EXPECT_EQ(read.first_end, c.first_end) << c.name << " (split at " << split << ")";
            EXPECT_FALSE(read.too_long) << c.name;
        }
    }
}

// With width 5, the five-byte "wwwww" is delivered. The six-byte third line is refused, so
// too_long is 3 and "after" is never delivered.
TEST(LineSplitter, ALineOfExactlyTheWidthFitsAndOneMoreByteIsRefusedByNumber) {
    std::string bytes = "ok\n" + std::string(5, 'w') + "\n" + std::string(6, 'l') + "\nafter\n";
    for (size_t split = 0; split <= bytes.size(); ++split) {
        Read read = read_in_two(bytes, split, {.width = 5});
        EXPECT_EQ(read.too_long, 3) << "split at " << split;
        EXPECT_EQ(read.lines, (std::vector<std::string>{"ok", "wwwww"})) << "split at " << split;
    }
    // The split falls right after the fifth byte, so the line is already full when the Ctrl-Z
    // bytes arrive in the second chunk.
    Read ctrl_z_end = read_in_two(std::string(5, 'w') + "\x1a\x1a", 5, {.width = 5});
    EXPECT_FALSE(ctrl_z_end.too_long) << "Ctrl-Z bytes that end the file do not make the line longer";
}

TEST(LineSplitter, KeepsOnlyTheAskedRangeOfLines) {
    Read read = read_in_two("1\n2\n3\n4\n5\n", 3, {.width = 10, .first_line = 2, .max_lines = 2});
    EXPECT_EQ(read.lines, (std::vector<std::string>{"2", "3"}));
    Read skipped_long = read_in_two("toolongline\n2\n", 0, {.width = 5, .first_line = 2});
    EXPECT_FALSE(skipped_long.too_long) << "a skipped line may be of any length";
    EXPECT_EQ(skipped_long.lines, (std::vector<std::string>{"2"}));
}

}  // namespace
}  // namespace pux
