#include <gtest/gtest.h>

#include <set>

#include "editor/core/command_table.h"
#include "editor/core/editor.h"
#include "editor/core/key_definitions.h"
#include "editor/core/key_names.h"
#include "editor/core/keys.h"

namespace pux {
namespace {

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
    EXPECT_EQ(find_key_name(343)->name, "ENTER");
    EXPECT_EQ(find_key_name(8)->name, "BKSP");  // before C-H, which shares it
    EXPECT_EQ(find_key_name(27)->name, "ESC");
    EXPECT_TRUE(is_modifier_key(542));
    EXPECT_FALSE(is_modifier_key(13));
    EXPECT_EQ(find_key_code_by_prefix("NUMEN"), 459);
}

// Every name stands once (ENTER twice, for its two keys), and keys without a terminal code of
// their own still get codes no other key has.
TEST(KeyNames, TheTableHasEveryNameOnce) {
    auto table = key_name_table();
    EXPECT_EQ(table.size(), 363u);
    std::set<std::string> names;
    for (const KeyName& row : table) {
        if (row.name != "ENTER") {
            EXPECT_TRUE(names.insert(std::string(row.name)).second) << row.name;
        }
    }
    std::set<int> own;
    for (const char* name :
         {"NUM0", "CENTER", "S-HOME", "C-ENTER", "C-NUM0", "A-0", "A-ENTER", "S-INS", "PLUS", "C-CURL", "C-END"})
        EXPECT_TRUE(own.insert(find_key_code(name)).second) << name;
}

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

struct Bound {
    Editor editor;
    Bound() {
        editor.messages.error_stream = std::tmpfile();
        auto file = std::make_unique<FileDescriptor>();
        for (int i = 1; i <= 9; ++i) file->lines.append(std::to_string(i));
        editor.ring.add_file(std::move(file), editor.view_defaults);
    }
    ~Bound() { std::fclose(editor.messages.error_stream); }
};

TEST(KeyDefinitions, DefinitionsRunInOrderAndStopAtAFailure) {
    Bound bound;
    Editor& editor = bound.editor;
    editor.view()->settings.linend_on = true;
    ASSERT_EQ(add_definition(editor, key::function(5), "top#down 3", false), rc::ok);
    EXPECT_EQ(process_key_definitions(editor, key::function(5)), rc::ok);
    EXPECT_EQ(editor.view()->current_line, 3);
    // A failing entry stops the ones after it.
    ASSERT_EQ(add_definition(editor, key::function(5), "down 1#down x#down 1", false), rc::ok);
    EXPECT_EQ(process_key_definitions(editor, key::function(5)), rc::invalid_operand);
    EXPECT_EQ(editor.view()->current_line, 4);
    // An unknown word changes nothing.
    EXPECT_EQ(add_definition(editor, key::function(5), "top#frobnicate", false), rc::invalid_operand);
    EXPECT_EQ(editor.key_definitions.size(), 3u);
    // An empty definition gives the key its built-in binding back.
    EXPECT_EQ(add_definition(editor, key::function(5), "", false), rc::ok);
    EXPECT_TRUE(editor.key_definitions.empty());
    EXPECT_EQ(find_default_binding(key::function(5))->name, "makecurr");
    EXPECT_EQ(process_key_definitions(editor, 'x'), key_unbound);
}

TEST(KeyDefinitions, ARexxDefinitionNeedsTheInterpreter) {
    Bound bound;
    EXPECT_EQ(add_definition(bound.editor, key::function(1), "say hi", true), rc::invalid_operand);
    EXPECT_EQ(bound.editor.messages.last, "Error 0058: Valid only with REXX support: instore macros");
}

}  // namespace
}  // namespace pux
