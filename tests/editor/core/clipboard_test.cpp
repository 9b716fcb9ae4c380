// The clipboard's text read back as lines.
#include "editor/core/clipboard.h"

#include <gtest/gtest.h>

namespace {

// Each LF closes the line before it and takes a CR directly in front of it along, so "\n\nx\n"
// gives two empty lines and "x", with nothing after the last LF. At width 3, "abcdefg" falls into
// pieces of 3, 3 and 1, while "abc" leaves no empty piece behind.
TEST(ClipboardLines, TextComesBackAsLinesCutAtLineEndsAndWidth) {
    using Lines = std::vector<std::string>;
    struct Case {
        const char* name;
        std::string_view text;
        std::int64_t width;
        Lines lines;
    };
    const Case cases[] = {
        {"CR LF and LF end lines", "a\r\nb\nc", 10, {"a", "b", "c"}},
        {"a last line end makes no empty line", "a\nb\n", 10, {"a", "b"}},
        {"only a CR goes with the LF", "ab\rc\nxy\n", 10, {"ab\rc", "xy"}},
        {"a CR at the very end is text", "a\r", 10, {"a\r"}},
        {"empty lines stay", "\n\nx\n", 10, {"", "", "x"}},
        {"a line longer than the width is cut", "abcdefg\n", 3, {"abc", "def", "g"}},
        {"a line of exactly the width stays whole", "abc\nde\n", 3, {"abc", "de"}},
    };
    for (const Case& c : cases) EXPECT_EQ(pux::clipboard_lines(c.text, c.width), c.lines) << c.name;
}

}  // namespace
