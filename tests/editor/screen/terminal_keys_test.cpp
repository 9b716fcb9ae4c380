// What the editor makes of the keys and bytes a terminal sends: control characters that would
// otherwise be signals, the modified cursor and editing keys of an xterm, and typed text.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>

#include "tests/editor/screen_editing.h"
#include "tests/harness/screen.h"

namespace {

using harness::Screen;
namespace keys = harness::keys;
using Editing = pux::testing::ScreenEditing;

// Each test starts an editor on a small file, sends it raw bytes and judges the result by the
// screen or the saved file. Tests about key names hand tables of these pairs, the bytes a terminal
// sends and the name expected for them, to expect_named, which turns SHOWKEY on, tries each pair
// and turns it off again. The other tests check what a key or typed text then does.
struct NamedKey {
    std::string_view bytes;
    std::string_view name;
};

// SHOWKEY names each key pressed; the name is followed by what the key is bound to.
void expect_named(Editing& editing, std::span<const NamedKey> cases) {
    Screen& screen = editing.screen;
    editing.command("showkey");
    // A failed ASSERT returns from this helper only, so the calling test still runs on after it.
    ASSERT_TRUE(screen.wait_for("Press the key to be translated...spacebar to exit")) << screen.text();
    for (const NamedKey& c : cases) {
        screen.send(c.bytes);
        // The closing space makes the match exact: without it C-C would also be satisfied by a row
        // naming C-CURU.
        std::string shown = "Key: " + std::string(c.name) + " ";
        EXPECT_TRUE(screen.wait_until([&](const Screen& s) { return s.row(1).starts_with(shown); })) << c.name << "\n"
                                                                                                     << screen.text();
    }
    // The space bar ends SHOWKEY, so that what a caller sends next is a command again and not a
    // key to name.
    screen.send(" ");
}

TEST(TerminalKeys, SignalAndFlowControlCharactersAreKeysAndTheWorkStays) {
    Editing editing("one\n");
    Screen& screen = editing.screen;
    ASSERT_TRUE(screen.wait_for("000001one"));
    editing.command(":1");
    editing.command("c/one/UNSAVED/");
    ASSERT_TRUE(screen.wait_for("000001UNSAVED")) << screen.text();
    // A control character is its letter's code with the high bits cleared: C is 43 hex and arrives
    // as 03, Z is 5A and arrives as 1A.
    static constexpr NamedKey cases[] = {
        {"\x03", "C-C"}, {"\x1c", "C-\\"}, {"\x13", "C-S"}, {"\x11", "C-Q"}, {"\x1a", "C-Z"},
    };
    expect_named(editing, cases);
    // C-Z is last in the table, so its name leaving the screen shows that SHOWKEY has ended before
    // FILE is typed.
    ASSERT_TRUE(screen.wait_until([](const Screen& s) { return !s.contains("Key: C-Z"); })) << screen.text();
    editing.command("file");
    EXPECT_EQ(screen.wait_exit(), 0);
    EXPECT_EQ(editing.dir.read("f.txt"), "UNSAVED\n");
}

TEST(TerminalKeys, ShiftedControlAndAltFormsOfTheCursorAndEditingKeysArriveByName) {
    Editing editing("one\n");
    ASSERT_TRUE(editing.screen.wait_for("000001one"));
    // In the xterm forms the number after the semicolon is one plus 1 for Shift, 2 for Alt and 4
    // for Control, hence 2, 3 and 5. The forms starting with 27 carry the character's code last:
    // 13 Enter, 9 Tab, 127 Backspace. A leading escape is the other way to send Alt, so A-CURU and
    // A-DEL each appear in two spellings.
    static constexpr NamedKey cases[] = {
        {"\x1b[1;2A", "S-CURU"},      {"\x1b[1;2B", "S-CURD"},   {"\x1b[1;2D", "S-CURL"},
        {"\x1b[1;2C", "S-CURR"},      {"\x1b[1;5A", "C-CURU"},   {"\x1b[1;5B", "C-CURD"},
        {"\x1b[1;5D", "C-CURL"},      {"\x1b[1;5C", "C-CURR"},   {"\x1b[1;3A", "A-CURU"},
        {"\x1b[1;3B", "A-CURD"},      {"\x1b[1;3D", "A-CURL"},   {"\x1b[1;3C", "A-CURR"},
        {"\x1b[1;2H", "S-HOME"},      {"\x1b[1;5H", "C-HOME"},   {"\x1b[1;3H", "A-HOME"},
        {"\x1b[1;2F", "S-END"},       {"\x1b[1;5F", "C-END"},    {"\x1b[1;3F", "A-END"},
        {"\x1b[2;2~", "S-INS"},       {"\x1b[2;5~", "C-INS"},    {"\x1b[2;3~", "A-INS"},
        {"\x1b[3;2~", "S-DEL"},       {"\x1b[3;5~", "C-DEL"},    {"\x1b[3;3~", "A-DEL"},
        {"\x1b[5;2~", "S-PGUP"},      {"\x1b[5;5~", "C-PGUP"},   {"\x1b[5;3~", "A-PGUP"},
        {"\x1b[6;2~", "S-PGDN"},      {"\x1b[6;5~", "C-PGDN"},   {"\x1b[6;3~", "A-PGDN"},
        {"\x1b[27;5;13~", "C-ENTER"}, {"\x1b[27;5;9~", "C-TAB"}, {"\x1b[27;5;127~", "C-BKSP"},
        {"\x1b\r", "A-ENTER"},        {"\x1b\t", "A-TAB"},       {"\x1b\x7f", "A-BKSP"},
        {"\x1b\x1b[A", "A-CURU"},     {"\x1b\x1b[3~", "A-DEL"},  {"\x1bx", "A-X"},
    };
    expect_named(editing, cases);
}

TEST(TerminalKeys, AShiftedKeyRunsItsDefinition) {
    Editing editing("one\ntwo\nthree\n");
    Screen& screen = editing.screen;
    ASSERT_TRUE(screen.wait_for("000003three"));
    editing.command("define S-CURD down 2");
    screen.send("\x1b[1;2B");
    EXPECT_TRUE(screen.wait_for("Line=2 ")) << screen.text();
}

TEST(TerminalKeys, TypedCharactersEnterAsTheBytesTheTerminalSent) {
    Editing editing("line\n");
    Screen& screen = editing.screen;
    ASSERT_TRUE(screen.wait_for("000001line"));
    screen.send(keys::home);
    screen.send(keys::down);
    // The literals are split because a hex escape takes every hex digit that follows: the b or c
    // after it would become part of the number. The text is five characters but eight bytes.
    screen.send(
        "a\xc3\xa9"
        "b\xe2\x82\xac"
        "c");  // aéb€c
    screen.send(keys::home);
    // On the command line too: the search finds what was typed in the file.
    editing.command(
        "locate /\xe2\x82\xac"
        "c/");
    ASSERT_TRUE(screen.wait_for("Line=1 ")) << screen.text();
    editing.command("file");
    EXPECT_EQ(screen.wait_exit(), 0);
    EXPECT_EQ(editing.dir.read("f.txt"),
              "a\xc3\xa9"
              "b\xe2\x82\xac"
              "c\n");  // typed over "line"
}

}  // namespace
