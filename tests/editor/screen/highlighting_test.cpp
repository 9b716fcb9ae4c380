// Parser definitions and syntax highlighting as pure functions: a definition text in, a parser or
// its message out; a line (or a screen of lines) in, one element kind per character out.
#include <gtest/gtest.h>

#include "editor/core/records.h"
#include "editor/screen/highlighting/builtin_parsers.h"
#include "editor/screen/highlighting/highlighter.h"
#include "editor/screen/highlighting/parser_choice.h"

namespace pux {
namespace {

// Reaches the loader as its regexp_syntax option through builtin(), in place of the default 0.
constexpr std::uint32_t posix_extended = 0x3b2dc;

// Wraps the short name the way the built-in table is searched, so builtin("C") looks up *C.PLD. A
// load that fails prints its message, and the parser is moved out of the local result.
ParserDefinition builtin(std::string_view name, std::uint32_t syntax = 0) {
    const BuiltinParser* row = find_builtin_parser(std::string("*") + std::string(name) + ".PLD");
    EXPECT_NE(row, nullptr);
    ParserLoad load = load_parser_definition(row->text, row->name, row->file_name, {.regexp_syntax = syntax});
    EXPECT_EQ(load.rc, 0) << load.message;
    return std::move(load.parser);
}

// For texts that must load; those that must fail call load_parser_definition directly. The parser
// is named T, so adding it in the ParserChoice test displaces no built-in parser.
ParserDefinition defined(std::string_view text) {
    ParserLoad load = load_parser_definition(text, "T", "t.pld", {});
    EXPECT_EQ(load.rc, 0) << load.message;
    return std::move(load.parser);
}

// A blank in the result marks a character that no element claimed, so expected strings line up
// with their input column by column.
std::string kinds(const ParserDefinition& parser, std::string_view line, HighlightContext context = {}) {
    return highlight_line(parser, line, context).kinds;
}

// The counts pin the contents of the built-in texts: adding or dropping a keyword, function or
// extension means changing the number here too.
TEST(ParserDefinitions, TheSixBuiltInTextsLoadWhole) {
    ASSERT_EQ(builtin_parser_table().size(), 6u);
    for (const BuiltinParser& row : builtin_parser_table()) {
        ParserLoad load = load_parser_definition(row.text, row.name, row.file_name, {});
        EXPECT_EQ(load.rc, 0) << row.name << ": " << load.message;
        EXPECT_TRUE(row.text.starts_with("* ")) << row.name;
    }
    ParserDefinition rexx = builtin("REXX");
    EXPECT_EQ(rexx.keywords.size(), 77u);
    EXPECT_EQ(rexx.functions.size(), 79u);
    EXPECT_TRUE(rexx.function_pattern && rexx.identifier_pattern && rexx.number_pattern);
    EXPECT_EQ(builtin("C").keywords.size(), 52u);
    EXPECT_EQ(builtin("SH").keywords.size(), 27u);
    EXPECT_EQ(builtin("DIR").extensions.size(), 18u);
    EXPECT_EQ(builtin("C").find_keyword("defined")->alternate, 5);
    EXPECT_EQ(builtin("SH").find_keyword("echo")->alternate, 29);
    EXPECT_EQ(builtin("REXX").find_keyword("SAY")->text, "say") << "REXX ignores case";
    EXPECT_EQ(builtin("C").find_keyword("INT"), nullptr) << "C respects it";
}

TEST(ParserDefinitions, AMalformedLineGivesItsMessageAndLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Each text puts its bad statement last. The token that is too long has 21 characters, one
    // over the limit; a delimiter of exactly 20 loads in the next test.
    const Case cases[] = {
        {":casex\n", "Invalid header ':casex', line 1"},
        {"* c\n\n:case\nignores\n", "Invalid operand 'ignores', line 4"},
        {":option\nrexx x\n", "Too many tokens, line 2"},
        {":option\npreprocessor\n", "Too few tokens, line 2"},
        {":option\npreprocessor ##\n", "Invalid operand '##', line 2"},
        {":option\nfunction ( blank default\n", "Too few tokens, line 2"},
        {":option\nfunction ( sideways\n", "Invalid operand 'sideways', line 2"},
        {":number\nfortran\n", "Invalid operand 'fortran', line 2"},
        {":identifier\n[a-z]\n", "Too few tokens, line 2"},
        {":identifier\n[a-z] \\(\n", "Unmatched ( or \\( in [a-z]\\(*"},
        {":string\nsingle quote\n", "Invalid operand 'quote', line 2"},
        {":string\ndelimiter\n", "Too few tokens, line 2"},
        {":comment\nline --\n", "Too few tokens, line 2"},
        {":comment\nline -- any x y\n", "Too many tokens, line 2"},
        {":comment\nline -- column x\n", "Invalid operand 'x', line 2"},
        {":comment\npaired /* */ deep\n", "Invalid operand 'deep', line 2"},
        {":comment\nline 123456789012345678901 any\n",
         "Token too long '123456789012345678901', line 2. Length should be <= 20"},
        {":header\nline #! column 1 alt zz\n", "ALTernate must be followed by a single character, line 2"},
        {":header\nline #! any alt +\n", "Invalid operand '+', line 2"},
        {":header\nline #! any x\n", "Too many tokens, line 2"},
        {":label\ndelimiter :\n", "Too few tokens, line 2"},
        {":keyword\nif alt\n", "Invalid operand 'if alt', line 2"},
        {":keyword\nif colour x\n", "Invalid operand 'colour', line 2"},
        {":function\nlength alt xy\n", "Too few tokens, line 2"},
        {":postcompare\nclass\n", "Too few tokens, line 2"},
        {":column\nexclude 9 3\n", "First column(9) must be < last column(3), line 2"},
        {":column\ninclude 1 3\n", "Invalid operand 'include', line 2"},
        {":markup\ntag <\n", "Too few tokens, line 2"},
        {":directory\nlink alt\n", "Too few tokens, line 2"},
        {":directory\nextensions .c alt\n", "Too few tokens, line 2"},
    };
    for (const Case& c : cases) {
        ParserLoad load = load_parser_definition(c.text, "T", "t.pld", {});
        EXPECT_EQ(load.rc, 5) << c.text;
        // The message is cut to the length of the expected text, so a case gives just the
        // beginning that matters.
        EXPECT_EQ(load.message.substr(0, std::string_view(c.message).size()), c.message) << c.text;
    }
    std::string columns = ":column\n";
    for (int i = 0; i < 21; ++i) columns += "exclude 4 4\n";
    ParserLoad load = load_parser_definition(columns, "T", "t.pld", {});
    EXPECT_EQ(load.message, "Maximum number of :column options (20) exceeded, line 22");
}

TEST(ParserDefinitions, StatementsAreReadAsTheirSectionsSay) {
    // ":c" and ":" abbreviate :case; the last line, without its line feed, is never read.
    ParserDefinition parser = defined(
        ":c\nr\n:\ni\n:co\nline -- column\npaired /* */ nest x\n:string\nsingle "
        "backslash\n:keyword\nzap");
    // Two :case sections are read, r first and i second, and the later one decides.
    EXPECT_FALSE(parser.respect_case);
    ASSERT_EQ(parser.comments.size(), 1u) << "a five-word PAIRED statement is passed over";
    EXPECT_TRUE(parser.comments[0].line);
    // COLUMN without a number is stored as 0, while an operand that is not a number is refused, as
    // the failing cases above show.
    EXPECT_EQ(parser.comments[0].column, 0);
    // The text names just single and backslash, yet double_quote is true too: naming one quote
    // does not switch off the other.
    EXPECT_TRUE(parser.single_quote && parser.double_quote && parser.backslash_escape);
    EXPECT_TRUE(parser.keywords.empty());
    EXPECT_EQ(defined(":case\nres\n").respect_case, true);

    // Carriage returns before the line feeds are dropped, and a line may be of any length.
    std::string long_keyword(400, 'k');
    // At 400 characters the keyword shows that the 20-character token limit does not hold for
    // keywords. A carriage return left on its line would make the stored text 401 characters and
    // fail the comparison below.
    ParserDefinition crlf = defined(":keyword\r\n" + long_keyword + "\r\nab alt 3 type x\r\n");
    ASSERT_EQ(crlf.keywords.size(), 2u);
    EXPECT_EQ(crlf.keywords[0].text, long_keyword);
    // The colour character is stored as an index: letters count from a as 0 and digits go on from
    // 1 as 26, so alt 3 becomes 28. The same rule gives 16 for alt q below and 27 for colour 2 in
    // the directory test.
    EXPECT_EQ(crlf.keywords[1].alternate, 28);
    EXPECT_EQ(crlf.min_keyword_length, 2u);

    // FUNCTION given after :identifier builds no function pattern.
    EXPECT_FALSE(defined(":identifier\n[a-z] [a-z]\n:option\nfunction ( noblank\n").function_pattern);
    EXPECT_TRUE(defined(":option\nfunction ( noblank\n:identifier\n[a-z] [a-z]\n").function_pattern);

    ParserDefinition columns = defined(":column\nexclude 5 5\nexclude 3 * alt q\n");
    ASSERT_EQ(columns.columns.size(), 2u);
    // An asterisk as the last column is stored as 1000, so the range is still an ordinary pair of
    // numbers.
    EXPECT_EQ(columns.columns[1].last, 1000);
    EXPECT_EQ(columns.columns[1].colour, 16);
    ParserDefinition label = defined(":label\ndelimiter 12345678901234567890 column 3\n");
    EXPECT_EQ(label.label_delimiter.size(), 20u);
    EXPECT_EQ(label.label_column, 3);
}

TEST(ParserDefinitions, BuiltInPatternsMatchUnderAnyTargetSyntax) {
    // Under the extended syntax '(' and '|' mean something else; the number patterns and the
    // function character do not change with it.
    ParserDefinition rexx = builtin("REXX", posix_extended);
    // The six F depend on '(' being recognised as the function character right after the name.
    EXPECT_EQ(kinds(rexx, "x = length(y) + 12"), "  P FFFFFFm m P NN");
    ParserDefinition c = builtin("C", posix_extended);
    EXPECT_EQ(kinds(c, "n = 0x1F"), "  P NNNN");
}

// The parser field is the short name that builtin() expands. The kinds must be as long as the
// line, trailing blanks included, since whole strings are compared.
struct LineCase {
    const char* parser;
    const char* line;
    const char* kinds;
};

TEST(Highlighter, BuiltInParsersColourEachElement) {
    const LineCase cases[] = {
        // The string pass claims first: a // inside a string is no comment, while an apostrophe
        // inside a comment is reclaimed by it.
        {"C", "p(\"a // b\");", " mSSSSSSSSm "},
        {"C", "a // it's", "  CCCCCCC"},
        // The passes go on before a line comment.
        {"C", "return 0; // done", "KKKKKK N  CCCCCCC"},
        {"C", "int x1 = -1;", "KKK    P NN "},
        {"C", "#define X 1", " KKKKKK   N"},
        {"C", "# define X", "  KKKKKK  "},
        {"C", "/* c */", "PP   PP"},
        {"C", "char c = '\\'';", "KKKK   P SSSS "},
        {"REXX", "say 'abc", "KKK ssss"},
        {"REXX", "start: nop", "LLLLLL KKK"},
        {"REXX", "call length x", "KKKK FFFFFF  "},
        {"REXX", "if x then y = 1.5e3 -- note", "KK   KKKK   P NNNNN CCCCCCC"},
        {"REXX", ".rc = rc", "KKK P   "},
        {"SH", "#!/bin/sh", "HHHHHHHHH"},
        {"SH", "echo $x # c", "KKKK    CCC"},
        {"SH", "if [ \"$a\" ]; then", "KK   SSSS    KKKK"},
        {"HTML", "<b>x &amp; y</b>", "MMM  MMMMM  MMMM"},
        {"HTML", "<a href=\"x\">", "MM MMMMMSSSM"},
        {"PLD", "  * note", "  CCCCCC"},
        {"PLD", ":keyword", "HHHHHHHH"},
    };
    for (const LineCase& c : cases) EXPECT_EQ(kinds(builtin(c.parser), c.line), c.kinds) << c.parser << ": " << c.line;
}

TEST(Highlighter, DefinedParsersFollowTheirStatements) {
    // In the :column case, columns 2 and 3 of "ab ab" show as ?. That cuts the first ab, so its a
    // stays blank; the second is a whole keyword, and the range 9 to 12 lies past the end of the
    // line. Of the two labels at column 3, the second finds a blank there and colours nothing.
    const struct {
        const char* definition;
        const char* line;
        const char* kinds;
    } cases[] = {
        // A partial match is tried again from the next character: the marker ab is found in aab.
        {":header\nline ab any\n", "xaab c", "  HHHH"},
        {":comment\nline ab any\n", "aab c", " CCCC"},
        {":markup\ntag <! >\n", "<<!x>", " MMMM"},
        {":label\ndelimiter :: any\n", "a:a::b", "LLLL  "},
        // A preprocessor word counts its preprocessor character towards the shortest keyword.
        {":option\npreprocessor #\n:keyword\n#if\n", "#if x", " KK  "},
        // A keyword followed by the function character stays a keyword.
        {":option\nfunction ( noblank default alt z\n:identifier\n[a-z] [a-z]\n:keyword\nif\n", "if(x) f(y)",
         "KK    F   "},
        {":option\nfunction ( blank\n:identifier\n[a-z] [a-z]\n:function\nf\n", "f (y)", "F    "},
        {":column\nexclude 2 3\nexclude 9 12\n:identifier\n[a-z] [a-z]\n:keyword\nab\n", "ab ab", " ??KK"},
        {":label\ncolumn 3\n", "abcd e", "  LLLL"},
        {":label\ncolumn 3\n", "ab cd", "     "},
        {":postcompare\ntext ab\ntext cd\nclass [+]\n", "ab+cd ab x+", "PPPPP PP  P"},
        {":identifier\n[a-z] [a-z0-9]\n:number\nc\n", "x1 1x", "   N "},
    };
    for (const auto& c : cases) EXPECT_EQ(kinds(defined(c.definition), c.line), c.kinds) << c.definition << c.line;
}

TEST(Highlighter, ElementsAreShownOnlyWhereTheViewAsksForThem) {
    ParserDefinition c = builtin("C");
    // With comments masked out the two slashes are free for another element and come out as P;
    // they do not turn blank.
    EXPECT_EQ(kinds(c, "int x; // y", {.elements = all_elements & ~element_comment}), "KKK    PP  ");
    EXPECT_EQ(kinds(c, "int 12;", {.elements = element_number}), "       ") << "numbers need KEYWORD";
    // Colours run parallel to kinds: index 0 is the i of if, 2 the blank after it, 3 the opening
    // bracket and 10 the z inside the comment. The unclaimed blank holds own_colour.
    LineHighlight colours = highlight_line(c, "if (x) // z", {});
    EXPECT_EQ(colours.colours[0], syntax_colour::keyword);
    EXPECT_EQ(colours.colours[3], syntax_colour::bracket);
    EXPECT_EQ(colours.colours[2], own_colour);
    EXPECT_EQ(colours.colours[10], syntax_colour::comment);

    ParserDefinition dir = builtin("DIR");
    // Ten characters of permissions and 32 blanks put the name at column 43. The whole row takes
    // one kind, not just the name.
    std::string file = "-rw-r--r--" + std::string(32, ' ') + "prog.c";
    std::string folder = "drwxr-xr-x" + std::string(32, ' ') + "src";
    EXPECT_EQ(kinds(dir, file, {.directory_listing = true}), std::string(file.size(), 'e'));
    EXPECT_EQ(kinds(dir, folder, {.directory_listing = true}), std::string(folder.size(), 'd'));
    EXPECT_EQ(kinds(dir, file), std::string(file.size(), ' ')) << "only a directory listing";
    EXPECT_EQ(highlight_line(dir, file, {.directory_listing = true}).colours[0], 27) << "*.c takes colour 2";
}

// Rows of a screen, highlighted one by one and then scanned for paired comments together.
std::vector<std::string> screen_kinds(const ParserDefinition& parser, const std::vector<std::string>& lines) {
    std::vector<LineHighlight> highlights;
    // This vector must be complete before the rows are built: they hold pointers into it, and a
    // later push_back could move its elements.
    for (const std::string& line : lines) highlights.push_back(highlight_line(parser, line, {}));
    std::vector<HighlightedRow> rows;
    // An empty line is passed with a null highlight, and its kinds stay an empty string. The scan
    // writes through the other pointers, so the result is read from highlights.
    for (size_t i = 0; i < lines.size(); ++i) rows.push_back({lines[i], lines[i].empty() ? nullptr : &highlights[i]});
    colour_paired_comments(parser, rows);
    std::vector<std::string> result;
    for (const LineHighlight& h : highlights) result.push_back(h.kinds);
    return result;
}

TEST(Highlighter, PairedCommentsSpanTheRowsOfAScreen) {
    using Rows = std::vector<std::string>;
    const struct {
        Rows lines;
        Rows kinds;
    } cases[] = {
        // The screen begins inside a comment; after the first end only starts count.
        {{"a */ int", "/* b", "", "c */ d */"}, {"CCCC KKK", "CCCC", "", "CCCC   PP"}},
        // Two stray ends: everything from the top down to the second is comment.
        {{"a */", "b */ c"}, {"CCCC", "CCCC  "}},
        // A start without an end colours to the bottom; its end is sought after the whole start.
        {{"x /*/ y", "z"}, {"  CCCCC", "C"}},
        // A start inside a line comment or after an unfinished string counts; inside a string not.
        {{"x // a /* b", "c */ int"}, {"  CCCCCCCCC", "CCCC KKK"}},
        {{"'a /* b", "c */"}, {"sssCCCC", "CCCC"}},
        {{"\"/*\" int", "c"}, {"SSSS KKK", " "}},
        // Comments do not nest.
        {{"/* a /* b */ int */"}, {"CCCCCCCCCCCC KKK PP"}},
    };
    ParserDefinition c = builtin("C");
    for (const auto& test : cases) EXPECT_EQ(screen_kinds(c, test.lines), test.kinds) << test.lines.front();
    // Markers are compared as :case says.
    ParserDefinition any_case = defined(":case\nignore\n:comment\npaired <x x>\n");
    EXPECT_EQ(screen_kinds(any_case, {"a <X b X> c"}), Rows{"  CCCCCCC  "});
}

TEST(ParserChoice, MasksAndMagicNamesPickTheFilesParser) {
    SyntaxParsers parsers;
    // An empty message means success. The associations loaded next carry pointers to parsers, so
    // the parsers come first.
    ASSERT_EQ(load_default_parsers(parsers), "");
    load_default_autocolours(parsers);
    ASSERT_EQ(parsers.autocolours.size(), 21u);
    // An empty first_line leaves the file without lines, so that the name alone can decide.
    auto chosen = [&](const std::string& name, const std::string& first_line) -> std::string {
        FileDescriptor file;
        file.name = name;
        if (!first_line.empty()) file.lines.append(first_line);
        const ParserDefinition* parser = find_parser_for_file(parsers, file);
        return parser ? parser->name : "none";
    };
    EXPECT_EQ(chosen("PROG.C", ""), "C");
    EXPECT_EQ(chosen("index.HTML", ""), "HTML");
    EXPECT_EQ(chosen(".puxrc", ""), "REXX");
    // The magic name is the last part of the path after #!, without its options, so "/usr/bin/rexx
    // -x" gives rexx. With "env sh" the name is env, which no parser has; "#!rexx" has no slash
    // and "#!/" nothing after it.
    EXPECT_EQ(chosen("run", "#!/bin/sh"), "SH");
    EXPECT_EQ(chosen("run", "#! /usr/bin/rexx -x"), "REXX");
    EXPECT_EQ(chosen("run", "#!/usr/bin/env sh"), "none");
    EXPECT_EQ(chosen("run", "#!rexx"), "none");
    EXPECT_EQ(chosen("run", "#!/"), "none");
    EXPECT_EQ(chosen("x.c", "#!/bin/sh"), "C") << "the earlier mask wins";

    // A file that nothing applies to keeps its parser.
    FileDescriptor kept;
    kept.name = "notes.txt";
    // Lookup by name ignores case: pld here and PLD below must give the same pointer.
    kept.parser = parsers.find("pld");
    EXPECT_EQ(find_parser_for_file(parsers, kept), parsers.find("PLD"));

    // A parser of the same name takes the old one's place in the associations.
    const ParserDefinition* old = parsers.find("C");
    SyntaxParsers::Added added = parsers.add(defined(":case\nrespect\n"));
    EXPECT_EQ(added.replaced, nullptr);
    ParserLoad again = load_parser_definition(":case\nignore\n", "c", "mine.pld", {});
    added = parsers.add(std::move(again.parser));
    EXPECT_EQ(added.replaced, old);
    parsers.erase(old);
    EXPECT_EQ(parsers.find("C"), added.parser);
    // The first association belonged to the old C; had it not been moved, it would now point at an
    // erased parser.
    EXPECT_EQ(parsers.autocolours[0].parser, added.parser);
}

}  // namespace
}  // namespace pux
