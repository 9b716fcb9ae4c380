// POPUP, DIALOG and ALERT as parsers and state machines fed with keys, and EDITV through the
// macros that use it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/commands/dialog.h"
#include "editor/commands/popup.h"
#include "editor/core/key_names.h"
#include "editor/core/keys.h"
#include "tests/editor/commands/session.h"
#include "tests/editor/profile.h"
#include "tests/harness/run.h"

namespace pux {
namespace {

using harness::run;
using harness::ScratchDir;

// A parse error carries a message and the text it complains about. That text may be one bad word,
// the rest of the operands from the point of failure ("ab /a/", but only "/" once CENTRE has been
// read), or a fixed sentence for the key limit.
TEST(PopupOperands, OptionsComeBeforeTheItemsAndBadOnesAreReported) {
    struct Case {
        const char* name;
        std::string operands;
        Message message;
        std::string text;
    };
    std::string keys = "keys ";
    // Makes 21 valid names, F2 to F12, then F1 to F12 with F1 next, ending at F10 for i = 21. No
    // name is bad, so only the count can fail; repeated keys count too.
    for (int i = 1; i <= 21; ++i) keys += std::string(i > 1 ? "," : "") + "F" + std::to_string(i % 12 + 1);
    const Case failures[] = {
        {"INITIAL takes digits", "initial x /a/", Message::invalid_number, "x"},
        {"INITIAL is never 0", "initial 0 /a/", Message::number_too_small, "0"},
        {"ESCAPE names a key", "escape nokey /a/", Message::invalid_key_name, "nokey"},
        {"a keyword is written whole", "ab /a/", Message::invalid_operand, "ab /a/"},
        {"the list needs an item", "centre /", Message::invalid_operand, "/"},
        {"twenty keys at most", keys + " /a/", Message::too_many_operands, "Maximum of 20 KEYS allowed."},
        {"KEYS names keys", "keys F1,zz /a/", Message::invalid_key_name, "zz"},
    };
    for (const Case& c : failures) {
        auto parsed = parse_popup_operands(c.operands);
        // ASSERT rather than EXPECT, because the lines below read an error that a successful parse
        // does not have.
        ASSERT_FALSE(parsed) << c.name;
        EXPECT_EQ(parsed.error().message, c.message) << c.name;
        EXPECT_EQ(parsed.error().text, c.text) << c.name;
    }

    // Keywords are accepted in either case, and an empty item between two delimiters is kept.
    auto parsed = parse_popup_operands("below ABOVE initial 2 keys C-P,F5 escape a-f /x//y/");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->place, PopupPlace::above) << "the last position word counts";
    EXPECT_EQ(parsed->initial, 2);
    EXPECT_EQ(parsed->items, (std::vector<std::string>{"x", "", "y"})) << "a final delimiter adds no item";
    // A whole key name wins over a longer one it begins: C-P is not C-PGUP, A-F is not A-F1.
    EXPECT_EQ(parsed->keys, (std::vector<int>{find_key_code("C-P"), key::function(5)}));
    EXPECT_EQ(parsed->escape_key, find_key_code("A-F"));
    // The list may be left out altogether, which gives no items; a list that is opened but empty,
    // as in "centre /", is an error.
    EXPECT_TRUE(parse_popup_operands("centre")->items.empty());
}

TEST(PopupMenu, TheSelectionPassesOverSeparatorsAndStopsAtTheEnds) {
    // The numbers after the items are the rows and columns the menu can show. `selected` is an
    // index from 0, so passing over the dash takes it from 0 straight to 2.
    PopupMenu menu({"a", "-", "b"}, 3, 5, std::nullopt, std::nullopt, {});
    EXPECT_EQ(menu.selected(), 0);
    menu.press(key::cursor_down);
    EXPECT_EQ(menu.selected(), 2);
    menu.press(key::cursor_down);
    EXPECT_EQ(menu.selected(), 2) << "Down on the last item stays";
    menu.press(key::cursor_up);
    menu.press(key::cursor_up);
    EXPECT_EQ(menu.selected(), 0);
    // Tab moves like Down, again from 0 to 2.
    menu.press(key::tab);
    EXPECT_EQ(menu.press(key::enter), PopupMenu::Outcome::chosen);
    EXPECT_EQ(menu.selected(), 2);
    // A chosen key of 0 means the item was taken with Enter and not with a key from the list.
    EXPECT_EQ(menu.chosen_key(), 0);

    PopupMenu leading({"-", "-", "a", "b"}, 4, 5, std::nullopt, std::nullopt, {});
    EXPECT_EQ(leading.selected(), 2) << "the first item that is no separator";
    leading.press(key::cursor_up);
    EXPECT_EQ(leading.selected(), 2);
    // The last argument gives the direction: 0 counts separators from the index towards the end, 1
    // towards the start. From index 1 backwards both 1 and 0 are separators, hence 2. An index
    // past the list counts none.
    EXPECT_EQ(count_separator_items(0, leading.items(), 0), 2);
    EXPECT_EQ(count_separator_items(1, leading.items(), 1), 2);
    EXPECT_EQ(count_separator_items(2, leading.items(), 0), 0);
    EXPECT_EQ(count_separator_items(9, leading.items(), 0), 0);
}

TEST(PopupMenu, PagesScrollTheListAndKeysChooseOrCancel) {
    std::vector<std::string> items;
    for (int i = 1; i <= 20; ++i) items.push_back("item" + std::to_string(i));
    // The initial item is numbered from 1, so 10 selects index 9. With five rows shown, the top is
    // 9 - 5 / 2 = 7.
    PopupMenu menu(items, 5, 6, 10, key::escape, {key::function(5), 'x'});
    EXPECT_EQ(menu.selected(), 9);
    EXPECT_EQ(menu.top(), 7) << "the initial item stands in the middle";
    // 9 + 5 = 14, and the list scrolls just far enough to show it in the last row: 14 - 5 + 1 =
    // 10.
    menu.press(key::page_down);
    EXPECT_EQ(menu.selected(), 14) << "a page is the window's height less its border";
    EXPECT_EQ(menu.top(), 10);
    // Paging past the end stops at the last item, index 19, with the last five in view, so top is
    // 20 - 5 = 15.
    for (int i = 0; i < 10; ++i) menu.press(key::page_down);
    EXPECT_EQ(menu.selected(), 19);
    EXPECT_EQ(menu.top(), 15);
    menu.press(key::cursor_right);
    EXPECT_EQ(menu.left(), 0) << "no item is wider than the window";
    // 'x' is second in the key list, and `chosen_key` counts from 1.
    EXPECT_EQ(menu.press('x'), PopupMenu::Outcome::chosen);
    EXPECT_EQ(menu.chosen_key(), 2);
    // `press` only reports an outcome, so the same menu can be fed further keys after one was
    // chosen. q cancels even though another escape key was given, and an unlisted key leaves the
    // menu open.
    EXPECT_EQ(menu.press(key::escape), PopupMenu::Outcome::cancelled);
    EXPECT_EQ(menu.press('q'), PopupMenu::Outcome::cancelled);
    EXPECT_EQ(menu.press('z'), PopupMenu::Outcome::open);
}

TEST(PopupMenu, AMenuOfSeparatorsOnlyCanOnlyBeCancelled) {
    // Both "-" and "--" are separators, so there is nothing to select and the index is -1. Enter
    // and the listed key F1 must then leave the menu open, since choosing would have no item to
    // return.
    PopupMenu menu({"-", "--"}, 2, 4, std::nullopt, std::nullopt, {key::function(1)});
    EXPECT_EQ(menu.selected(), -1);
    menu.press(key::cursor_down);
    EXPECT_EQ(menu.press(key::enter), PopupMenu::Outcome::open);
    EXPECT_EQ(menu.press(key::function(1)), PopupMenu::Outcome::open);
    EXPECT_EQ(menu.press('q'), PopupMenu::Outcome::cancelled);
}

TEST(DialogOperands, PromptOptionsAndTheirFaults) {
    struct Case {
        const char* name;
        std::string operands;
        Message message;
        std::string text;
    };
    // The upper limit of DEFBUTTON follows the button set: 3 is too large for YESNO but valid for
    // YESNOCANCEL below. For an unclosed title the error text starts at the keyword, not at the
    // string.
    const Case failures[] = {
        {"a prompt needs two characters", "/", Message::invalid_operand, "/"},
        {"DEFBUTTON within the set", "/Save?/ YESNO DEFBUTTON 3", Message::number_too_large, "3"},
        {"DEFBUTTON from 1", "/x/ DEFBUTTON 0", Message::number_too_small, "0"},
        {"DEFBUTTON is a number", "/x/ defbutton two", Message::invalid_number, "two"},
        {"a title is closed", "/x/ title 'open", Message::invalid_operand, "title 'open"},
        {"an icon needs five letters", "/x/ icon", Message::invalid_operand, "icon"},
        {"buttons are whole words", "/x/ okcan", Message::invalid_operand, "okcan"},
        {"anything else", "/x/ 42", Message::invalid_operand, "42"},
    };
    for (const Case& c : failures) {
        auto parsed = parse_dialog_operands(c.operands, ButtonSet::okcancel);
        ASSERT_FALSE(parsed) << c.name;
        EXPECT_EQ(parsed.error().message, c.message) << c.name;
        EXPECT_EQ(parsed.error().text, c.text) << c.name;
    }
    // Each string is closed by the delimiter that opens it, so /, ' and " can be mixed in one
    // command. A newline splits the prompt into lines.
    auto parsed = parse_dialog_operands("/one\ntwo/ title 'T' editfield \"init\" iconquest yesnocancel defbutton 3",
                                        ButtonSet::okcancel);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->prompt, (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(parsed->title, "T");
    EXPECT_EQ(parsed->edit_field, "init");
    EXPECT_EQ(parsed->buttons, ButtonSet::yesnocancel);
    EXPECT_EQ(parsed->default_button, 3);
    // EDITFIELD without a text still asks for a field, one that starts empty.
    EXPECT_EQ(parse_dialog_operands("/x/ editfield", ButtonSet::ok)->edit_field, "");
    // Unlike a title, a prompt may lack its closing delimiter. With no buttons named, the set
    // passed by the caller is used.
    EXPECT_EQ(parse_dialog_operands("/x", ButtonSet::ok)->buttons, ButtonSet::ok);

    // The window is centred, with halves rounded down: row (25 - 7) / 2 = 9 and column (80 - 11) /
    // 2 = 34.
    Rect window = dialog_window(*parse_dialog_operands("/Hello/", ButtonSet::ok), 25, 80);
    EXPECT_EQ(window, (Rect{9, 34, 7, 11})) << "the OK set's least width, plus three; the prompt's lines plus six";
    // Two prompt lines plus six would be 8 rows; this request, which also has a title and a field,
    // takes 10.
    window = dialog_window(*parsed, 25, 80);
    EXPECT_EQ(window.columns, 28);
    EXPECT_EQ(window.rows, 10);
}

TEST(DialogBox, TheFieldTakesALineThenTabWalksTheButtons) {
    DialogRequest request = *parse_dialog_operands("/Name?/ editfield /ab/ yesno", ButtonSet::okcancel);
    // The field is 6 columns wide. `focus` is either `edit_focus` or the index of a button,
    // counted from 0.
    DialogBox box(request, 6, true);
    EXPECT_EQ(box.focus(), DialogBox::edit_focus);
    EXPECT_EQ(box.field_cursor(), 2) << "after the initial text";
    // "ab" becomes "abc"; two Lefts put the cursor after "a", which Backspace removes, and X gives
    // "Xbc". From the end, d to h fill the field to 8 characters, and i is dropped. The offset is
    // then 8 - 6 = 2.
    for (int key : std::initializer_list<int>{'c', key::cursor_left, key::cursor_left, key::backspace, 'X', key::end,
                                              'd', 'e', 'f', 'g', 'h', 'i'})
        box.press(key);
    EXPECT_EQ(box.field_text(), "Xbcdefgh") << "the field holds its width and two more";
    EXPECT_EQ(box.field_offset(), 2);
    // Enter in the field does not close the dialog; a button has to have the focus for that.
    EXPECT_EQ(box.press(key::enter), DialogBox::Outcome::open);
    EXPECT_EQ(box.focus(), 0) << "the line ended: the first button";
    box.press(key::tab);
    EXPECT_EQ(box.focus(), 1);
    box.press(key::tab);
    EXPECT_EQ(box.focus(), DialogBox::edit_focus) << "after the last button, the field";
    // The two Tabs go from the field to YES and on to NO. In a popup q cancels, but here it acts
    // like Enter on a button.
    box.press(key::tab);
    box.press(key::tab);
    EXPECT_EQ(box.press('q'), DialogBox::Outcome::chosen) << "q chooses the button with the focus";
    EXPECT_EQ(box.chosen_text(), "NO");

    // DEFBUTTON counts from 1 and `focus` from 0, so button 2 is focus 1. Tab then wraps from
    // CANCEL to OK.
    DialogBox plain(*parse_dialog_operands("/Go?/ defbutton 2", ButtonSet::okcancel), 10, false);
    EXPECT_EQ(plain.focus(), 1);
    plain.press(key::tab);
    EXPECT_EQ(plain.focus(), 0) << "without a field Tab wraps to the first button";
    EXPECT_EQ(plain.press('z'), DialogBox::Outcome::open);
    EXPECT_EQ(plain.press(key::enter), DialogBox::Outcome::chosen);
    EXPECT_EQ(plain.chosen_text(), "OK");
}

TEST(MacroDialogs, AreRefusedOutsideAMacro) {
    // The refused commands exchange values with the variables of a running macro, and here there
    // is none. SET only stores a value in the editor, so it works from anywhere.
    testing::Session session({"a"});
    for (const char* command : {"popup /a/", "dialog /a/", "alert /a/", "editv get a", "editv put a"}) {
        EXPECT_EQ(session.run(command), rc::refused) << command;
        EXPECT_NE(session.messages().find("Error 0053"), std::string::npos) << command;
    }
    EXPECT_EQ(session.run("editv set a 1"), rc::ok) << "SET needs no macro";
}

// A REXX profile in batch mode: editor commands in quotes, REXX as it stands.
std::string run_profile(const std::string& program) {
    ScratchDir dir;
    // Both files exist beforehand because a profile may switch from f to g to test values kept for
    // one file.
    dir.write("f", "x\n");
    dir.write("g", "y\n");
    dir.write("prof", "/* profile */\n" + program);
    auto outcome = run("pux", {.args = {"-b", "-p", "prof", "f"}, .directory = dir.path()});
    // What SAY prints and what the editor reports are joined, so a test can look for either
    // without knowing which stream it went to.
    return outcome.out + outcome.err;
}

// SETL keeps the blanks inside its value and after the name; the command line's trailing blanks are
// gone before EDITV sees it, as for every command that does not take its text as typed.
TEST(Editv, KeepsValuesForMacrosGloballyAndForEachFile) {
    // Variables are set to something else before a GET, so the output shows that GET overwrites
    // them even with an empty value. In "set a 1 b" the name b has no value and replaces 'old'
    // with nothing. SETL takes one blank after the name as the separator and keeps the second: "
    // two  words". SETF's value belongs to file f, so after "edit g" GETF returns nothing. The two
    // QQUITs at the end are for the two files.
    std::string err = run_profile(
        "'editv set a 1 b'\n"
        "b = 'old'; 'editv get A b'\n"
        "say 'a=[' || a || '] b=[' || b || ']'\n"
        "'editv setl line  two  words  '\n"
        "'editv get line'; say 'line=[' || line || ']'\n"
        "v = 'from rexx'; 'editv put v'; v = ''; 'editv get v'; say 'v=[' || v || ']'\n"
        "'editv set a'; a = 'kept'; 'editv get a'; say 'gone=[' || a || ']'\n"
        "'editv setf f 1'; 'editv getf f'; say 'f=[' || f || ']'\n"
        "'edit g'; f = 'none'; 'editv getf f'; say 'other=[' || f || ']'\n"
        "'editv list'; say 'list=[' || rc || ']'\n"
        "'editv'; say 'none=[' || rc || ']'\n"
        "'editv fetch a'; say 'bad=[' || rc || ']'\n"
        "'editv get'; say 'few=[' || rc || ']'\n"
        "'qquit'; 'qquit'\n");
    // Each text is looked for anywhere in the output, so the order is not tested. LIST returns -3
    // here in batch mode, where on a terminal it waits for a key and returns 0.
    for (const char* expected : {"a=[1] b=[]", "line=[ two  words]", "v=[from rexx]", "gone=[]", "f=[1]", "other=[]",
                                 "Error 0024", "list=[-3]", "Error 0003: Too few operands", "none=[5]",
                                 "Error 0001: Invalid operand: fetch", "bad=[5]", "few=[5]"})
        EXPECT_NE(err.find(expected), std::string::npos) << expected << "\n" << err;
}

}  // namespace
}  // namespace pux
