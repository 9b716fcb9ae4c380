// Message texts: the built-in table, our own filling of inserts, and message files in another
// language, which are never trusted.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "rexx/messages/errors.h"
#include "rexx/messages/message_file.h"
#include "rexx/messages/message_table.h"
#include "tests/harness/run.h"

namespace orvane {
namespace {

// A row's text may end in a bar and a comma-separated list of names, one for each conversion
// before the bar. In "a %s b %d|x,y" there are two conversions, and one comma plus one makes two
// names.
TEST(Messages, TableRowsHaveOneNamePerConversion) {
    EXPECT_EQ(message_table().size(), 267u);
    for (const MessageRow& row : message_table()) {
        std::string_view text = row.text;
        size_t bar = text.find('|');
        std::string_view shown = text.substr(0, bar);
        int conversions = 0;
        // Stopping one character short of the end keeps shown[i + 1] in range, also for an empty
        // text.
        for (size_t i = 0; i + 1 < shown.size(); ++i) {
            if (shown[i] != '%') continue;
            // Two percent signs print one and take no insert. Stepping over the second keeps it
            // from pairing with the letter after it, so "%%d" counts as no conversion.
            if (shown[i + 1] == '%') {
                ++i;
                continue;
            }
            ++conversions;
        }
        int names =
            bar == std::string_view::npos ? 0 : 1 + static_cast<int>(std::count(text.begin() + bar, text.end(), ','));
        EXPECT_EQ(conversions, names) << row.number << "." << row.subcode;
    }
    // Asked for names, message_text puts each name where its insert would go.
    EXPECT_EQ(message_text(40, 3, true),
              "Not enough arguments in invocation of \"<bif>\"; minimum expected is <argnumber>");
    EXPECT_EQ(message_text(64, 1, true), "[Syntax error at line <linenumber>]");
    // The fourth argument changes nothing for 64.1, whose text has its square brackets either way.
    EXPECT_EQ(message_text(64, 1, true, true), "[Syntax error at line <linenumber>]");
    std::string_view stored = find_message(26, 11);
    // The stored text is cut at its bar first, because fill_message gets only the part that is
    // shown. The three inserts are 5, 0 and 9, so the percent sign between 5 and 0 belongs to the
    // message itself.
    EXPECT_EQ(fill_message(stored.substr(0, stored.find('|')), {"5", "0", 9}),
              "Result of 5 % 0 operation would need exponential notation at current NUMERIC DIGITS 9");
}

// Inserts are copied as data in a single pass. If a filled text were read as a format again, a
// label such as %s%d%n would ask for arguments that nobody passed.
TEST(Messages, InsertsAreNeverReadAsConversions) {
    try {
        raise_error(16, 1, {"%s%d%n"});
    } catch (const RexxError& error) {
        EXPECT_EQ(error.secondary, "Label \"%s%d%n\" not found");
        // The program name is an insert of the main line too, so it gets the same treatment.
        EXPECT_EQ(main_error_line(16, "%s", 3), "Error 16 running \"%s\", line 3: Label not found");
    }
    EXPECT_EQ(fill_message("%c %x %d%%", {'A', 255, 7}), "A ff 7%");
}

// No value a program made reaches the terminal as control bytes through an error line: an insert
// ends at a NUL, and another control byte shows as the letter it is the control of.
TEST(Messages, InsertsCarryNoControlBytes) {
    using namespace std::string_view_literals;
    // The sv suffix keeps the whole length of the literal. As a plain C string it would end at the
    // NUL before fill_message saw the rest, and the cut would not be tested.
    EXPECT_EQ(fill_message("found \"%s\"", {"x\0\x1by"sv}), "found \"x\"");
    // Each control byte shows as its code with bit 0x40 flipped: 0x1b becomes [ (0x5b), the tab
    // 0x09 becomes I (0x49), 0x7f becomes ? (0x3f) and 0x01 becomes A (0x41). The second [ in the
    // result was already in the insert.
    EXPECT_EQ(fill_message("found \"%s\" %c", {"a\x1b[2Jb\tc\x7f"sv, '\x01'}), "found \"a[[2JbIc?\" A");
    try {
        raise_error(40, 11, {"LEFT", 2, "x\0\x1by"sv});
    } catch (const RexxError& error) {
        EXPECT_EQ(error.secondary, "LEFT argument 2 must be a number; found \"x\"");
    }
}

// A message file of 267 entries, each the English text marked with its language; `broken` makes
// the entry of 41.0 point outside the file.
std::string message_file(uint32_t count, bool broken) {
    // Words are written low byte first on any host, so 267 (0x10b) becomes the bytes 0b 01 00 00.
    auto word = [](std::string& out, uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    std::string header, texts;
    word(header, count);
    word(header, 0);
    // Text offsets count from the start of the file: 8 bytes of header and 267 entries of 16 bytes
    // put the first text at 4280. `count` changes only the first word, so a wrong count still
    // comes with all the entries.
    uint32_t offset = 8 + 267 * 16;
    for (const MessageRow& row : message_table()) {
        // The copy keeps the bar and the names, so a file's text has the same form as a built-in
        // row.
        std::string text = "[de] " + std::string(row.text);
        word(header, static_cast<uint32_t>(row.number));
        word(header, static_cast<uint32_t>(row.subcode));
        word(header, static_cast<uint32_t>(text.size()));
        word(header, broken && row.number == 41 && row.subcode == 0 ? 0x7fffffff
                                                                    : offset + static_cast<uint32_t>(texts.size()));
        texts += text;
    }
    return header + texts;
}

// Sets the language variables for one scope. The message catalog is shared by the whole process,
// so it is reset on entry and on exit; otherwise a text or note loaded for one language could turn
// up under the next.
class LanguageEnvironment {
public:
    LanguageEnvironment(const char* language, const char* directory) {
        setenv("ORVANE_LANG", language, 1);
        // A null directory means that the variable is not set at all, which is a different case
        // from an empty value.
        if (directory)
            setenv("ORVANE_LANG_DIR", directory, 1);
        else
            unsetenv("ORVANE_LANG_DIR");
        MessageCatalog::instance().reset();
    }
    // The variables are removed, not put back to earlier values, so code after the scope runs with
    // no language chosen.
    ~LanguageEnvironment() {
        unsetenv("ORVANE_LANG");
        unsetenv("ORVANE_LANG_DIR");
        MessageCatalog::instance().reset();
    }
};

TEST(Messages, LanguageFilesGiveTextsOrANote) {
    harness::ScratchDir dir;
    {
        LanguageEnvironment language("xx", nullptr);
        EXPECT_EQ(message_text(41, 0), "(Unsupported native language \"xx\") Bad arithmetic conversion");
    }
    {
        // The note holds the language code as it stands, whatever conversions or names it spells.
        LanguageEnvironment language("x%sy%dz|q", nullptr);
        try {
            raise_error(40, 14, {"SUBSTR", 2, "0"});
        } catch (const RexxError& error) {
            EXPECT_EQ(error.secondary,
                      "(Unsupported native language \"x%sy%dz|q\") SUBSTR argument 2 must be positive; found \"0\"");
        }
        EXPECT_EQ(message_text(40, 0, true), "(Unsupported native language \"x%sy%dz|q\") Incorrect call to routine");
    }
    {
        // This language is known, but without a directory its file cannot be looked for, so the
        // note stays in English before the built-in text.
        LanguageEnvironment language("de", nullptr);
        EXPECT_EQ(message_text(41, 0),
                  "(Unable to determine where Orvane language files (*.mtb) are located. Set ORVANE_LANG_DIR.) "
                  "Bad arithmetic conversion");
    }
    dir.write("de.mtb", message_file(267, false));
    {
        // Only the part before the comma names the file, so "de,DE" reads de.mtb.
        LanguageEnvironment language("de,DE", dir.path().c_str());
        EXPECT_EQ(message_text(41, 0), "[de] Bad arithmetic conversion");
        // The German frame of the line does not come from the file, which holds nothing but marked
        // English texts.
        EXPECT_EQ(main_error_line(41, "x", 5),
                  "Fehler 41 während des Ausführens von \"x\", Zeile 5: [de] Bad arithmetic conversion");
    }
    // One bad entry spoils only its own message: 41.0 falls back to English with a note, while
    // 42.0 still comes from the file.
    dir.write("de.mtb", message_file(267, true));
    {
        LanguageEnvironment language("de", dir.path().c_str());
        EXPECT_EQ(message_text(41, 0), "(Sprachspezifische Datei de.mtb ist beschädigt) Bad arithmetic conversion");
        EXPECT_EQ(message_text(42, 0), "[de] Arithmetic overflow/underflow");
    }
    // A wrong count rejects the file as a whole, although the entry for 41.0 is sound.
    dir.write("de.mtb", message_file(12, false));
    {
        LanguageEnvironment language("de", dir.path().c_str());
        EXPECT_EQ(message_text(41, 0), "(Ungültige Anzahl von Meldungen in der sprachspezifischen Datei: " +
                                           dir.path() + "/de.mtb) Bad arithmetic conversion");
    }
    // Five bytes cannot fill the 8-byte header, so this is reported as a failed read and not as a
    // wrong count.
    dir.write("de.mtb", "short");
    {
        LanguageEnvironment language("de", dir.path().c_str());
        EXPECT_EQ(message_text(41, 0), "(Kann von der sprachspezifischen Datei nicht lesen: " + dir.path() +
                                           "/de.mtb) Bad arithmetic conversion");
    }
}

}  // namespace
}  // namespace orvane
