/*
 * Checks how a key gets from a name or a terminal sequence to a code, and from that code to the
 * commands it runs. The table-driven tests compare each case with its expected code, name or text
 * and print the case when it fails. Tests that run key definitions work on an Editor held by
 * Bound, while the list and synonym tests type whole command lines into a testing::Session. Either
 * object keeps its state while it lives, so later steps in a test build on the current line,
 * definitions and synonyms that earlier steps left.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "editor/core/command_table.h"
#include "editor/core/editor.h"
#include "editor/core/key_definitions.h"
#include "editor/core/key_names.h"
#include "editor/core/keys.h"
#include "editor/core/mouse_keys.h"
#include "tests/editor/commands/session.h"
#include "tests/harness/run.h"

namespace pux {
namespace {

// Names are found in either letter case, as "enter" and "a-z" show, but a single letter keeps its
// own: "a" gives 97, while "S-A" gives 65. An unknown name gives -1.
TEST(KeyNames, NamesAndCodesFindEachOther) {
    const struct {
        const char* name;
        int code;
    } cases[] = {
        {"enter", 13},     {"F1", 265},    {"S-F1", 277},  {"C-F12", 300}, {"A-F12", 312},      {"F20", 320},
        {"CURD", 258},     {"HOME", 262},  {"DEL", 330},   {"PGDN", 338},  {"S-TAB", 351},      {"END", 358},
        {"NUMENTER", 459}, {"MOUSE", 539}, {"A-A", 417},   {"a-z", 442},   {"C-A", 1},          {"ALT-R", 545},
        {"a", 'a'},        {"S-A", 'A'},   {"SPACE", ' '}, {"?", '?'},     {"no such key", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(find_key_code(c.name), c.code) << c.name;
    // Codes 13 and 343 share the name ENTER. Looking up the name gives 13, so going from 343 to
    // its name and back does not return to 343.
    EXPECT_EQ(find_key_name(343)->name, "ENTER");
    EXPECT_EQ(find_key_name(8)->name, "BKSP");  // before C-H, which shares it
    EXPECT_EQ(find_key_name(27)->name, "ESC");
    EXPECT_TRUE(is_modifier_key(542));
    EXPECT_FALSE(is_modifier_key(13));
    // The start of a name is enough for this lookup: "NUMEN" reaches the same 459 as the full
    // "NUMENTER" above.
    EXPECT_EQ(find_key_code_by_prefix("NUMEN"), 459);
}

// Every name stands once (ENTER twice, for its two keys), and keys without a terminal code of
// their own still get codes no other key has.
TEST(KeyNames, TheTableHasEveryNameOnce) {
    auto table = key_name_table();
    // The exact row count makes an added or dropped key show up here, so this number changes
    // together with the table.
    EXPECT_EQ(table.size(), 363u);
    std::set<std::string> names;
    for (const KeyName& row : table) {
        // ENTER has two rows, so its second insert would fail. It is left out of the set instead.
        if (row.name != "ENTER") {
            EXPECT_TRUE(names.insert(std::string(row.name)).second) << row.name;
        }
    }
    // insert().second is false for a code already in the set, so when two of these names share a
    // code the later one fails and is printed.
    std::set<int> own;
    for (const char* name :
         {"NUM0", "CENTER", "S-HOME", "C-ENTER", "C-NUM0", "A-0", "A-ENTER", "S-INS", "PLUS", "C-CURL", "C-END"})
        EXPECT_TRUE(own.insert(find_key_code(name)).second) << name;
}

// The sequences stand without their leading ESC byte. In the forms with a modifier, the number
// after the semicolon is 2 for shift and 5 for control, so "[1;5D" is control-left. A modifier
// without a key of its own (7), an unknown number (99) and an unfinished "[" give no code.
TEST(KeySequences, XtermFormsDecode) {
    const struct {
        const char* sequence;
        std::optional<int> code;
    } cases[] = {
        {"[A", key::cursor_up},      {"[1;5D", key::control_left},
        {"[5~", key::page_up},       {"[6;5~", key::control_page_down},
        {"[H", key::home},           {"OF", key::end},
        {"OP", key::function(1)},    {"[1;2P", key::shift_function(1)},
        {"[24~", key::function(12)}, {"[15;5~", key::control_function(5)},
        {"[Z", key::shift_tab},      {"[99~", std::nullopt},
        {"[", std::nullopt},         {"[1;7A", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(decode_escape_sequence(c.sequence), c.code) << c.sequence;
}

// Expected codes come from find_key_code, which ties the decoder to the name table instead of to
// numbers repeated here. Two longer forms carry the key's own code: "[27;5;13~" has the modifier 5
// before the code 13, "[13;5u" has it after, and both are C-ENTER.
TEST(KeySequences, ShiftAltAndControlFormsDecodeToTheKeysTheyName) {
    const struct {
        const char* sequence;
        const char* name;
    } cases[] = {
        {"[1;2A", "S-CURU"},      {"[1;3B", "A-CURD"},      {"[1;5A", "C-CURU"},    {"[1;2D", "S-CURL"},
        {"[1;3C", "A-CURR"},      {"[1;2H", "S-HOME"},      {"[1;5H", "C-HOME"},    {"[1;3F", "A-END"},
        {"[1;2F", "S-END"},       {"[2;2~", "S-INS"},       {"[2;5~", "C-INS"},     {"[3;3~", "A-DEL"},
        {"[3;2~", "S-DEL"},       {"[5;2~", "S-PGUP"},      {"[6;3~", "A-PGDN"},    {"[5;5~", "C-PGUP"},
        {"[27;5;13~", "C-ENTER"}, {"[27;3;13~", "A-ENTER"}, {"[27;5;9~", "C-TAB"},  {"[27;2;9~", "S-TAB"},
        {"[27;5;127~", "C-BKSP"}, {"[13;5u", "C-ENTER"},    {"[9;5u", "C-TAB"},     {"[127;3u", "A-BKSP"},
        {"[1;3P", "A-F1"},        {"[27;3;27~", "A-ESC"},   {"[27;2;13~", nullptr}, {"[1;4A", nullptr},
    };
    for (const auto& c : cases) {
        // A null name marks a sequence that must be refused, so expected then stays empty. Shift
        // with Enter, "[27;2;13~", is one of these, although shift with Tab is accepted.
        std::optional<int> expected;
        if (c.name) expected = find_key_code(c.name);
        EXPECT_EQ(decode_escape_sequence(c.sequence), expected) << c.sequence;
    }
}

// Both cases of a letter fold into one Alt key, so 'x' and 'X' give A-X, and byte 127 counts as
// backspace. Keys that have no Alt form, such as '!', the space and control-left, give an empty
// result.
TEST(KeySequences, AKeyAfterAnEscapeIsItsAltForm) {
    const struct {
        int code;
        const char* name;
    } cases[] = {
        {'x', "A-X"},
        {'X', "A-X"},
        {'7', "A-7"},
        {'/', "A-/"},
        {key::enter, "A-ENTER"},
        {key::tab, "A-TAB"},
        {127, "A-BKSP"},
        {key::escape, "A-ESC"},
        {key::cursor_up, "A-CURU"},
        {key::home, "A-HOME"},
        {key::page_down, "A-PGDN"},
        {key::del, "A-DEL"},
        {key::function(3), "A-F3"},
        {'!', nullptr},
        {' ', nullptr},
        {key::control_left, nullptr},
    };
    for (const auto& c : cases) {
        std::optional<int> expected;
        if (c.name) expected = find_key_code(c.name);
        EXPECT_EQ(alt_form(c.code), expected) << c.code;
    }
}

// An editor with one file of nine lines, each holding its own number as text. Messages go to a
// temporary file, which keeps expected errors out of the test output; this struct owns that stream
// and closes it.
struct Bound {
    Editor editor;
    Bound() {
        editor.messages.error_stream = std::tmpfile();
        auto file = std::make_unique<FileDescriptor>();
        for (int i = 1; i <= 9; ++i) file->lines.append(std::to_string(i));
        editor.ring.add_file(std::move(file), editor.view_defaults);
    }
    // The destructor body runs before the editor member is destroyed, so the stream pointer can
    // still be read here.
    ~Bound() { std::fclose(editor.messages.error_stream); }
};

TEST(KeyDefinitions, DefinitionsRunInOrderAndStopAtAFailure) {
    Bound bound;
    Editor& editor = bound.editor;
    // With LINEND on, # separates the commands of a definition. It is set before add_definition
    // because the text is split there, into one entry for each command.
    editor.view()->settings.linend_on = true;
    ASSERT_EQ(add_definition(editor, editor.key_definitions, key::function(5), "top#down 3", false), rc::ok);
    EXPECT_EQ(process_key_definitions(editor, key::function(5)), rc::ok);
    EXPECT_EQ(editor.view()->current_line, 3);
    // A failing entry stops the ones after it.
    ASSERT_EQ(add_definition(editor, editor.key_definitions, key::function(5), "down 1#down x#down 1", false), rc::ok);
    EXPECT_EQ(process_key_definitions(editor, key::function(5)), rc::invalid_operand);
    EXPECT_EQ(editor.view()->current_line, 4);
    // An unknown word changes nothing.
    EXPECT_EQ(add_definition(editor, editor.key_definitions, key::function(5), "top#frobnicate", false),
              rc::invalid_operand);
    // The second definition's three entries replaced the first one's two, and the refused
    // definition left those three in place.
    EXPECT_EQ(editor.key_definitions.size(), 3u);
    // An empty definition gives the key its built-in binding back.
    EXPECT_EQ(add_definition(editor, editor.key_definitions, key::function(5), "", false), rc::ok);
    EXPECT_TRUE(editor.key_definitions.empty());
    // The built-in binding is looked up by key alone, without the editor, so defining a key does
    // not overwrite it.
    EXPECT_EQ(find_default_binding(key::function(5))->name, "makecurr");
    // A key with no entry gives key_unbound, a result of its own that is not the failure of a
    // command.
    EXPECT_EQ(process_key_definitions(editor, 'x'), key_unbound);
}

// After an entry that empties the ring, EDIT may still run; the first entry that needs a file ends
// the key.
TEST(KeyDefinitions, AnEmptyRingEndsTheKeyAtTheFirstCommandThatNeedsAFile) {
    harness::ScratchDir dir;
    std::string other = dir.path() + "/other";
    // In the first definition EDIT directly follows QQUIT and opens one file. In the second, TOP
    // meets the empty ring and ends the key, so EDIT is not reached and the count stays 0. Both
    // end with rc::ok.
    for (auto [definition, files_after] :
         {std::pair{"qquit#edit " + other, 1u}, std::pair{"qquit#top#edit " + other, 0u}}) {
        // Each definition needs a new editor, because QQUIT removes the one file that Bound
        // supplies.
        Bound bound;
        Editor& editor = bound.editor;
        editor.view()->settings.linend_on = true;
        ASSERT_EQ(add_definition(editor, editor.key_definitions, key::function(6), definition, false), rc::ok);
        EXPECT_EQ(process_key_definitions(editor, key::function(6)), rc::ok) << definition;
        EXPECT_EQ(editor.ring.file_count(), files_after) << definition;
    }
}

// The last argument, true, marks the text as REXX. No interpreter is set up for this editor, so
// the definition is refused when it is added, not when the key is pressed.
TEST(KeyDefinitions, ARexxDefinitionNeedsTheInterpreter) {
    Bound bound;
    EXPECT_EQ(add_definition(bound.editor, bound.editor.key_definitions, key::function(1), "say hi", true),
              rc::invalid_operand);
    EXPECT_EQ(bound.editor.messages.last, "Error 0058: Valid only with REXX support: instore macros");
}

// A key's own definition wins over its built-in binding: F5 shows "top#down 3", its two entries
// joined again by #. F1 and INS fall back to their built-in commands, and F20 has neither. In the
// record style a character that cannot be printed is written as its decimal code, d'2'.
TEST(KeyDefinitions, DescriptionsSayWhatAKeyRuns) {
    Bound bound;
    Editor& editor = bound.editor;
    editor.view()->settings.linend_on = true;
    const struct {
        int key;
        KeyStyle style;
        const char* text;
    } cases[] = {
        {key::function(1), KeyStyle::showkey, "Key: F1  - assigned to \"help\""},
        {find_key_code("F20"), KeyStyle::showkey, "Key: F20  - unassigned"},
        {key::function(5), KeyStyle::showkey, "Key: F5  - assigned to \"top#down 3\""},
        {key::function(5), KeyStyle::define_command, "\"define F5  top#down 3\""},
        {key::function(5), KeyStyle::listing, "F5  top#down 3"},
        {key::ins, KeyStyle::showkey, "Key: INS  - assigned to \"set insertmode toggle\""},
        {'a', KeyStyle::record, "TEXT a"},
        {2, KeyStyle::record, "TEXT d'2'"},
    };
    ASSERT_EQ(add_definition(editor, editor.key_definitions, key::function(5), "top#down 3", false), rc::ok);
    for (const auto& c : cases) EXPECT_EQ(describe_key_definition(editor, c.key, c.style), c.text) << c.text;
    EXPECT_EQ(find_key_code("enter"), 13);
    EXPECT_EQ(find_key_name(343)->name, "ENTER");
}

TEST(KeyList, ListsTheBuiltInBindingsThenTheDefinedKeys) {
    testing::Session session({"a"});
    session.run("define F20 top");
    session.run("define F5 bottom");
    ASSERT_EQ(session.run("showkey all"), rc::ok);
    // The list becomes the current file, so session.text() below reads the list and not the file
    // the session began with.
    ASSERT_EQ(session.editor.file()->name, "KEY$$$.$$$");
    std::string text = session.text();
    EXPECT_TRUE(text.starts_with("/* Default key definitions */\n\"define CURR  cursor right\"\n")) << text;
    // A built-in binding is listed as built in, whatever DEFINE made of the key since.
    EXPECT_NE(text.find("\"define F5  sos makecurr\"\n"), std::string::npos) << text;
    // Defined keys appear in the order they were defined, F20 before F5, not in the order of their
    // codes.
    EXPECT_TRUE(text.ends_with("/* Key re-definitions */\n\"define F20  top\"\n\"define F5  bottom\"\n")) << text;
    // A second list replaces the first.
    session.run("showkey all");
    // The session's own file and one list make two. A list added beside the old one would make
    // three.
    EXPECT_EQ(session.editor.ring.file_count(), 2u);
    EXPECT_EQ(session.run("showkey some"), rc::invalid_operand);
}

TEST(KeyList, ListsTheBuiltInKeysInTheOrderOfTheCommandTable) {
    testing::Session session({"a"});
    ASSERT_EQ(session.run("showkey all"), rc::ok);
    std::string keys;
    std::istringstream lines(session.text());
    for (std::string line; std::getline(lines, line);) {
        if (line == "/* Key re-definitions */") break;
        if (!line.starts_with("\"define ")) continue;
        // The prefix "define with its opening quote and the space after it is 8 characters long,
        // so the name starts at index 8. For CURR the next space is at 12, which gives 12 - 8 = 4
        // characters.
        keys += line.substr(8, line.find(' ', 8) - 8) + " ";
    }
    // Moving, adding or removing a built-in binding changes this string, even if the keys
    // themselves still work.
    EXPECT_EQ(keys,
              "CURR CURL CURD CURU PGUP F7 F11 A-C A-K HOME PLUS F12 A-G A-D ENTER F3 A-F PGDN C-PGDN F1 INS S-F1 A-L "
              "A-B A-M F2 A-O C-F11 C-F12 S-F3 F8 C-R A-U F6 C-P C-A F4 BKSP DEL C-END F9 NUMENTER END F5 S-TAB TAB "
              "C-CURL C-CURR ESC F10 A-W A-X A-S A-J C-Z C-PGUP ");
}

// Area names may be shortened and typed in either case: "pref" is shown as PREFIX and "stat" as
// STATAREA. An unknown button or action letter, a surplus letter or an unknown area gives -1.
TEST(MouseKeys, NamesPackIntoCodesAndBack) {
    Bound bound;
    Editor& editor = bound.editor;
    const struct {
        const char* name;
        const char* area;
        const char* shown;  // null: refused
    } cases[] = {
        {"PLB", "filearea", "PLB in FILEAREA"}, {"S-2RB", "cmdline", "S-2RB in CMDLINE"},
        {"c-dmb", "pref", "C-DMB in PREFIX"},   {"A-RLB", "stat", "A-RLB in STATAREA"},
        {"PXB", "filearea", nullptr},           {"PLX", "filearea", nullptr},
        {"PLBB", "filearea", nullptr},          {"PLB", "nowhere", nullptr},
    };
    for (const auto& c : cases) {
        int code = parse_mouse_key_definition(editor, c.name, c.area);
        if (!c.shown) {
            EXPECT_EQ(code, -1) << c.name << " " << c.area;
            continue;
        }
        EXPECT_EQ(format_mouse_key_name(code), c.shown);
    }
    EXPECT_EQ(parse_mouse_key_definition(editor, "PLB", "cmdline") & 0x7f, 2);
    // parse_mouse_key_name gives a code without an area, so an area can be added with OR. The
    // value any_mouse_area is shown as *.
    EXPECT_EQ(format_mouse_key_name(parse_mouse_key_name(editor, "PLB") | any_mouse_area), "PLB in *");
}

TEST(Synonyms, ANewNameRunsItsCommandsWithTheOperandsGiven) {
    testing::Session session({"1", "2", "3", "4", "5", "6"});
    const struct {
        const char* definition;
        const char* command;
        LineNumber line;  // the current line afterwards
    } cases[] = {
        {"set synonym LINEND # TT 2 top#down 2", "tt", 2},
        {"set synonym GO locate", "go :5", 5},
        {"set synonym dn 1 down 2", "d", 2},
        {"set synonym dn 1 down", "dn 4", 4},  // the typed operands follow the stored ones
    };
    for (const auto& c : cases) {
        session.editor.synonyms.clear();
        session.run("top");
        ASSERT_EQ(session.run(c.definition), rc::ok) << c.definition;
        session.run(c.command);
        EXPECT_EQ(session.editor.view()->current_line, c.line) << c.definition << " then " << c.command;
    }
    // This reads the synonym that the last case of the loop left behind.
    EXPECT_EQ(format_synonym_definition(session.editor, "dn", true), "dn 1 down");
    session.run("set synonym LINEND # TT 2 top#down 2");
    EXPECT_EQ(format_synonym_definition(session.editor, "tt", true), "TT 2 LINEND # top#down 2");
    // A name without a synonym is described as standing for itself, with its full length of 2 as
    // the shortest form.
    EXPECT_EQ(format_synonym_definition(session.editor, "zz", true), "zz 2 zz");

    // Without its own LINEND character the definition is one command, # and all.
    session.run("set synonym FIND1 locate /a#b/");
    // The stored text holds just the operands; the command word LOCATE is not part of it.
    ASSERT_EQ(session.editor.synonyms.back().text, "/a#b/");

    // SYNONYM OFF turns them off for the view; COMMAND passes them by.
    session.run("set synonym do top");
    session.run("do");
    session.run("down 3");
    session.run("set synonym off");
    session.run("do");  // DOWN again
    EXPECT_EQ(session.editor.view()->current_line, 4);
    session.run("set synonym on");
    session.run("command do");
    EXPECT_EQ(session.editor.view()->current_line, 5);
    session.run("do");
    EXPECT_EQ(session.editor.view()->current_line, 0);

    // In order: no command, a reserved name, a shortest form longer than the name, a LINEND of two
    // characters, a number without a command, and an unknown command.
    for (const char* refused : {"set synonym x", "set synonym COMMAND top", "set synonym x 3 top",
                                "set synonym LINEND ## x top", "set synonym x 1", "set synonym x 1 frob"})
        EXPECT_EQ(session.run(refused), rc::invalid_operand) << refused;
}

}  // namespace
}  // namespace pux
