/*
 * Checks that colour texts are read into a ColourAttribute and written back in one settled form,
 * and that areas and colours are found by name. A text goes through parse_colour_spec and the
 * result through format_colour_attribute, so a case passes only if both agree. The variant that
 * also returns a rest stops at the first word it cannot use, where the plain one refuses the text.
 */
#include "editor/screen/colours.h"

#include <gtest/gtest.h>

#include "editor/core/editor.h"

namespace pux {
namespace {

TEST(Colours, SpecificationsReadAsWordsAndComeBackTheSame) {
    // The texts shown end in a blank, and each attribute appears under one name whatever the input
    // called it: "blink" comes back as "backbold", "bright" as "bold".
    const struct {
        const char* name;
        const char* spec;
        bool colour_terminal;
        const char* shown;  // as QUERY would show it; null: refused
    } cases[] = {
        {"a foreground on a background", "red on blue", true, "red on blue "},
        {"white is bright only in front", "white on white", true, "bold grey on grey "},
        {"attributes come first", "bold reverse cyan on blue", true, "bold reverse cyan on blue "},
        {"yellow is bold brown", "yellow on black", true, "bold brown on black "},
        {"a lone attribute is that attribute on grey on black", "bold", true, "bold grey on black "},
        {"a lone colour keeps the background", "red", true, "red on blue "},
        {"a comma keeps the foreground", ", blue", true, "grey on blue "},
        {"blink is written as backbold", "blink green on black", true, "backbold green on black "},
        {"normal clears what came before it", "bold normal red on blue", true, "red on blue "},
        {"an empty text is grey on black", "", true, "grey on black "},
        {"an unknown word is refused", "red on puce", true, nullptr},
        {"three colours are refused", "red on blue green", true, nullptr},
        {"without colours a colour is refused", "red on blue", false, nullptr},
        {"without colours attributes are taken", "bold reverse", false, "bold reverse grey on black "},
        // Every attribute at once gives the longest text the words make.
        {"every attribute is named once, under its first name",
         "blink bright reverse underline italic rightline leftline magenta on cyan", true,
         "backbold bold reverse underline italic rightline leftline magenta on cyan "},
    };
    for (const auto& c : cases) {
        Editor editor;
        editor.messages.error_stream = std::tmpfile();
        // This is grey on blue, unlike the grey on black that an empty text yields, so a kept
        // colour can be told from a default one: "red" gives "red on blue", but "bold" gives black
        // behind it.
        ColourAttribute colour{.foreground = 7, .background = 1};
        ColourAttribute before = colour;
        int code = parse_colour_spec(editor, c.spec, colour, c.colour_terminal);
        if (!c.shown) {
            EXPECT_EQ(code, rc::invalid_operand) << c.name;
            // A refusal must leave the colour untouched. "red on puce" fails after a valid
            // foreground, which may not have been stored by then.
            EXPECT_EQ(colour, before) << c.name;
        } else {
            EXPECT_EQ(code, rc::ok) << c.name << ": " << editor.messages.last;
            EXPECT_EQ(format_colour_attribute(colour, c.colour_terminal), c.shown) << c.name;
        }
        std::fclose(editor.messages.error_stream);
    }
}

TEST(Colours, AColourInFrontOfATextLeavesTheTextAsItStands) {
    const struct {
        const char* text;
        const char* rest;
        bool changed;
    } cases[] = {
        {"red on white Hello  world", "Hello  world", true},
        {"Hello", "Hello", false},
        {"red on  x", "on  x", true},  // an ON that no background follows belongs to the text
        {"bold", "", true},
        {"red on blue green text", "green text", true},
    };
    for (const auto& c : cases) {
        Editor editor;
        ColourAttribute colour;
        // 99 lies beyond the end of all the texts, so if the call left it unset, substr would
        // throw instead of passing by chance.
        size_t rest = 99;
        bool changed = false;
        ASSERT_EQ(parse_colour_spec_with_rest(editor, c.text, colour, true, rest, changed), rc::ok) << c.text;
        // The rest is a byte offset into the text, 13 for the first case, which is why the two
        // blanks inside "Hello  world" survive. For "bold" it equals the length of the text, which
        // substr accepts.
        EXPECT_EQ(std::string_view(c.text).substr(rest), c.rest) << c.text;
        EXPECT_EQ(changed, c.changed) << c.text;
    }
}

// Where names share a beginning, the short form belongs to one of them: "c" is cmdline, and
// curline needs "cu". "filetabsd" is refused although it begins "filetabsdiv", so that name has to
// be given in full.
TEST(Colours, AreasAreFoundByTheirShortestNames) {
    EXPECT_EQ(find_colour_area("c"), ColourArea::cmdline);
    EXPECT_EQ(find_colour_area("cu"), ColourArea::curline);
    EXPECT_EQ(find_colour_area("p"), ColourArea::pending);
    EXPECT_EQ(find_colour_area("pr"), ColourArea::prefix);
    EXPECT_EQ(find_colour_area("filetabsdiv"), ColourArea::filetabsdiv);
    EXPECT_EQ(find_colour_area("filetabsd"), std::nullopt);
    EXPECT_EQ(find_colour_number("normal"), 0);
    // "bold" is an attribute and has no colour number; -1 marks that, as 0 is a real colour.
    EXPECT_EQ(find_colour_number("bold"), -1);
}

}  // namespace
}  // namespace pux
