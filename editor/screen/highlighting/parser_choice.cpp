/*
 * Loads the default parsers and file rules, and picks the parser that colours a file. Entries and
 * files refer to parsers by address, so a replacement takes two steps: add() redirects the
 * entries, and erase() drops the old parser once its files have moved. find_parser_for_file walks
 * the entries in order and stores the choice in the file.
 */
#include "editor/screen/highlighting/parser_choice.h"

#include <fnmatch.h>

#include <array>

#include "editor/core/byte_strings.h"
#include "editor/core/records.h"
#include "editor/screen/highlighting/builtin_parsers.h"

namespace pux {

const ParserDefinition* SyntaxParsers::find(std::string_view name) const {
    for (const ParserDefinition& parser : parsers)
        if (equal_ignore_case(parser.name, name)) return &parser;
    return nullptr;
}

SyntaxParsers::Added SyntaxParsers::add(ParserDefinition parser) {
    // Looked up before the push; find() returns the first parser of a name, so it keeps giving the
    // old one until that is erased.
    const ParserDefinition* old = find(parser.name);
    parsers.push_back(std::move(parser));
    const ParserDefinition* added = &parsers.back();
    if (old)
        for (AutocolourEntry& entry : autocolours)
            if (entry.parser == old) entry.parser = added;
    return {added, old};
}

void SyntaxParsers::erase(const ParserDefinition* parser) {
    // Compared by address, because two parsers can share a name between add() and erase().
    parsers.remove_if([&](const ParserDefinition& p) { return &p == parser; });
}

bool autocolour_entry_matches(const FileDescriptor& file, const AutocolourEntry& entry) {
    if (!entry.is_magic()) return ::fnmatch(entry.mask.c_str(), file.name.c_str(), FNM_CASEFOLD) == 0;
    const LineNode* first = file.lines.top()->next;
    if (first == file.lines.bottom()) return false;
    std::string_view line = first->text;
    if (line.size() <= 3 || !line.starts_with("#!")) return false;
    // The program is the text after the last '/' up to a blank or the end of the line.
    size_t slash = std::string_view::npos;
    // Going one past the last character lets the end of the line close a word like a blank. In
    // "#!/bin/sh -e" the last slash is at 6 and the blank at 9, which gives "sh". Case counts
    // here, unlike in masks.
    for (size_t at = 2; at <= line.size(); ++at) {
        if (at == line.size() || line[at] == ' ') {
            if (slash != std::string_view::npos && line.substr(slash + 1, at - slash - 1) == entry.magic) return true;
            continue;
        }
        if (line[at] == '/') slash = at;
    }
    return false;
}

const ParserDefinition* find_parser_for_file(const SyntaxParsers& parsers, FileDescriptor& file) {
    for (const AutocolourEntry& entry : parsers.autocolours) {
        if (autocolour_entry_matches(file, entry)) {
            file.parser = entry.parser;
            break;
        }
    }
    return file.parser;
}

std::string load_default_parsers(SyntaxParsers& parsers) {
    for (const BuiltinParser& row : builtin_parser_table()) {
        ParserLoad load = load_parser_definition(row.text, row.name, row.file_name, {});
        // Stops at the first failure; parsers added before it stay loaded.
        if (load.rc != 0) return load.message;
        parsers.add(std::move(load.parser));
    }
    return {};
}

void load_default_autocolours(SyntaxParsers& parsers) {
    struct Default {
        std::string_view name;
        bool magic;
        std::string_view parser;
    };
    static constexpr std::array<Default, 21> defaults = {{
        {"*.c", false, "C"},       {"*.cc", false, "C"},      {"*.cpp", false, "C"},    {"*.h", false, "C"},
        {"*.hpp", false, "C"},     {"*.cmd", false, "REXX"},  {"*.rex", false, "REXX"}, {"*.rexx", false, "REXX"},
        {"*.pux", false, "REXX"},  {".puxrc", false, "REXX"}, {"*.pld", false, "PLD"},  {"*.htm", false, "HTML"},
        {"*.html", false, "HTML"}, {"DIR.DIR", false, "DIR"}, {"rexx", true, "REXX"},   {"orvane", true, "REXX"},
        {"rxx", true, "REXX"},     {"sh", true, "SH"},        {"ksh", true, "SH"},      {"bash", true, "SH"},
        {"zsh", true, "SH"},
    }};
    for (const Default& row : defaults) {
        // The built-in parsers must be loaded first, since find() gives null for a missing name
        // and the entry would keep that null.
        AutocolourEntry entry{.parser = parsers.find(row.parser)};
        (row.magic ? entry.magic : entry.mask) = std::string(row.name);
        parsers.autocolours.push_back(std::move(entry));
    }
}

}  // namespace pux
