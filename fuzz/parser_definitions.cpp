// Parser definitions for syntax highlighting: the input is a definition text, then a line that
// holds only "%%", then lines to highlight with it as one screen (a few of each kind when none are
// given).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor/screen/highlighting/highlighter.h"
#include "editor/screen/highlighting/parser_definition.h"
#include "fuzz/sandbox.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::enter_sandbox(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::size_t split = input.find("\n%%\n");
    // The split point is the newline before the marker, and that newline stays with the
    // definition: in "a\n%%\nb" it is at 1, so the definition is "a\n" and the sample starts at 5,
    // "b". Without a marker, npos as the count takes the whole input; a marker on the very first
    // line is not found, as no newline precedes it.
    std::string_view definition = input.substr(0, split == std::string_view::npos ? split : split + 1);
    std::string_view sample = split == std::string_view::npos ? std::string_view(
                                                                    "/* a */ x = 'str' + 12.5e3 // c\n"
                                                                    "  if (y) then call f(x) \"unclosed\n"
                                                                    "<tag attr=\"v\">text</tag> */ #include <h>\n")
                                                              : input.substr(split + 4);
    pux::ParserLoad load = pux::load_parser_definition(definition, "FUZZ", "fuzz.tld", {.width = 80});
    if (load.rc != 0) return 0;

    std::vector<std::string_view> lines;
    while (!sample.empty()) {
        std::string_view line = sample.substr(0, sample.find('\n'));
        // The newline goes with its line; a last line without one removes just its own length, as
        // removing more than is left is undefined.
        sample.remove_prefix(line.size() < sample.size() ? line.size() + 1 : line.size());
        lines.push_back(line);
    }
    std::vector<pux::LineHighlight> highlights;
    // The rows point into this vector, so it must not reallocate while they are filled.
    highlights.reserve(lines.size());
    std::vector<pux::HighlightedRow> rows;
    for (std::string_view line : lines) {
        highlights.push_back(pux::highlight_line(load.parser, line, {}));
        rows.push_back({.text = line, .highlight = &highlights.back()});
    }
    pux::colour_paired_comments(load.parser, rows);
    return 0;
}
