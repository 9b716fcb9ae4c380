// Which parser colours a file: the loaded parsers, and the AUTOCOLOUR list that ties file-name
// masks and the programs named on a "#!" first line to them, tried in order.
#pragma once

#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "editor/screen/highlighting/parser_definition.h"

namespace pux {

struct FileDescriptor;

struct AutocolourEntry {
    std::string mask;   // a file-name mask, or empty for an entry by magic name
    std::string magic;  // the program a "#!" first line names
    const ParserDefinition* parser = nullptr;
    bool is_magic() const { return mask.empty(); }
};

struct SyntaxParsers {
    // A list, so that files and entries can point to a parser while others come and go.
    std::list<ParserDefinition> parsers;
    std::vector<AutocolourEntry> autocolours;

    // The parser of this name, either case; null when none.
    const ParserDefinition* find(std::string_view name) const;
    struct Added {
        const ParserDefinition* parser = nullptr;
        const ParserDefinition* replaced = nullptr;  // the parser of the same name, if there was one
    };
    // Puts a loaded parser at the end of the list. The AUTOCOLOUR entries that used a parser of the
    // same name use the new one; the old one stays on the list until the caller has moved its
    // files over and erases it.
    Added add(ParserDefinition parser);
    void erase(const ParserDefinition* parser);
};

// Whether the entry applies to the file: its mask matches the file's name (without directory,
// case folded), or the file's first line is "#!" naming the entry's program after a '/'.
bool autocolour_entry_matches(const FileDescriptor& file, const AutocolourEntry& entry);

// Gives the file the parser of the first entry that applies to it; a file that none applies to
// keeps its parser. The file's parser afterwards.
const ParserDefinition* find_parser_for_file(const SyntaxParsers& parsers, FileDescriptor& file);

// The six built-in parsers and the AUTOCOLOUR entries that start with them. A built-in text that
// fails is a fault of the program: its message comes back.
std::string load_default_parsers(SyntaxParsers& parsers);
void load_default_autocolours(SyntaxParsers& parsers);

}  // namespace pux
