/*
 * Checks directory listings from single entries up to the running editor. Entries built in memory
 * go through formatting and sorting, and the words that choose which entries are included are
 * turned into attribute bits and back. The last two cases start the editor on a real directory,
 * one saving the listing to a file in batch, the other watching the cursor on a screen. The column
 * constants used to cut names out of formatted lines also locate them in the saved listing.
 */
#include "editor/core/directory_listing.h"

#include <gtest/gtest.h>

#include "tests/editor/profile.h"
#include "tests/harness/run.h"
#include "tests/harness/screen.h"

namespace pux {
namespace {

// Builds an entry with a fixed default time, so a case spells out only what it is about. The month
// counts from 0 as in struct tm: the default 2 is March, and 11 is December.
DirectoryEntry entry(std::string name, std::uint8_t attributes, std::int64_t size, int day = 5, int month = 2,
                     int year = 2010, int hour = 9, int minute = 5) {
    DirectoryEntry e{std::move(name), attributes, size};
    e.time.tm_mday = day;
    e.time.tm_mon = month;
    // struct tm counts years from 1900, so 2010 is stored as 110.
    e.time.tm_year = year - 1900;
    e.time.tm_hour = hour;
    e.time.tm_min = minute;
    return e;
}

// The size is right-aligned to end at column 19 in whichever unit is used, which keeps the name in
// place. 123456789 bytes divided by 1024 is 120563k, with the fraction dropped; 20000000000 would
// be 19531250k, too long for that form, so it is divided once more to 19073M.
TEST(DirectoryListing, FormatsEachEntryWithTheNameAtColumn38) {
    struct Case {
        const char* name;
        DirectoryEntry entry;
        const char* line;
    } cases[] = {
        {"a plain file", entry("a.txt", 0, 123), "....            123  5-Mar-2010  9:05 a.txt"},
        {"read-only and archived", entry("r", attribute_readonly | attribute_archive, 0),
         "ra..              0  5-Mar-2010  9:05 r"},
        {"a directory", entry("sub", attribute_directory, 4096, 28, 11, 2026, 23, 59),
         "....(dir)      4096 28-Dec-2026 23:59 sub"},
        {"eight digits in full", entry("big", 0, 99999999), "....       99999999  5-Mar-2010  9:05 big"},
        {"nine digits in kilobytes", entry("big", 0, 123456789), "....        120563k  5-Mar-2010  9:05 big"},
        {"beyond the kilobyte form in megabytes", entry("huge", 0, 20000000000),
         "....         19073M  5-Mar-2010  9:05 huge"},
    };
    for (const Case& c : cases) {
        std::string line = format_listing_line(c.entry);
        EXPECT_EQ(line, c.line) << c.name;
        EXPECT_EQ(line.substr(listing_name_column), c.entry.name) << c.name;
    }
}

TEST(DirectoryListing, SortsByTheChosenFieldWithNamesBreakingTies) {
    std::vector<DirectoryEntry> entries{entry("b", 0, 2), entry("D", attribute_directory, 1), entry("a", 0, 2),
                                        entry("c", attribute_directory, 3)};
    // Captures entries by reference, so each call shows the order left by the latest sort.
    auto names = [&] {
        std::string all;
        for (const auto& e : entries) all += e.name;
        return all;
    };
    sort_entries(entries, SortField::name, false);
    EXPECT_EQ(names(), "abcD") << "names compare without regard to case";
    sort_entries(entries, SortField::directory, false);
    EXPECT_EQ(names(), "cDab");
    // Descending turns the whole order round, tie-breaking names included: "cDab" becomes "baDc".
    sort_entries(entries, SortField::directory, true);
    EXPECT_EQ(names(), "baDc") << "descending: files first, in reverse name order";
    // D has size 1 and c has 3; a and b both have 2, so their names decide between them.
    sort_entries(entries, SortField::size, false);
    EXPECT_EQ(names(), "Dabc");
}

TEST(DirectoryListing, DirincludeWordsAndTheirText) {
    EXPECT_EQ(parse_dirinclude("*").value(), dirinclude_all);
    // A normal entry has no attribute bit of its own, so this word alone gives 0, and words may be
    // shortened.
    EXPECT_EQ(parse_dirinclude("n").value(), 0);
    EXPECT_EQ(parse_dirinclude("dir hid").value(), attribute_directory | attribute_hidden);
    // The error is the word that was not understood, not the whole text.
    EXPECT_EQ(parse_dirinclude("normal bogus").error(), "bogus");
    EXPECT_EQ(format_dirinclude(dirinclude_all), "*");
    // The text starts with "normal" though the mask has no bit for it, and the words are written
    // in full.
    EXPECT_EQ(format_dirinclude(attribute_directory | attribute_readonly), "normal directory readonly");
}

TEST(DirectoryListing, EditingADirectoryShowsItsEntries) {
    harness::ScratchDir dir;
    dir.write("data/b.txt", "bb");
    dir.write("data/A.txt", "a");
    dir.write("data/.hidden", "");
    // The listing is saved beside data, not in it, so it cannot appear among the entries it lists.
    dir.write("prof", testing::profile("ssave " + dir.path() + "/listing\nqquit\n"));
    auto outcome = harness::run("pux", {.args = {"-b", "-p", "prof", "data"}, .directory = dir.path()});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    std::string names;
    std::string listing = dir.read("listing");
    // Cuts each name from the fixed column up to the line end, then steps over the two bytes of CR
    // LF. This needs every line, the last included, to end that way.
    for (size_t at = 0; at < listing.size();) {
        size_t end = listing.find("\r\n", at);  // a new file is written with CR LF
        names += listing.substr(at + listing_name_column, end - at - listing_name_column) + " ";
        at = end + 2;
    }
    EXPECT_EQ(names, ". .. .hidden A.txt b.txt ");
}

// The cursor leaves the command line for the column before the names, where SOS EDIT reads one.
TEST(DirectoryListing, TheCursorGoesToTheColumnBeforeTheNames) {
    harness::ScratchDir dir;
    dir.write("data/a.txt", "a");
    harness::Screen screen("pux", {.rows = 24, .cols = 80, .args = {"-n", "data"}, .directory = dir.path()});
    // The key must not be sent before the listing is drawn, or the cursor would have no names to
    // go to.
    ASSERT_TRUE(screen.wait_for("a.txt")) << screen.text();
    screen.send(harness::keys::home);
    // The text area starts after six prefix columns, so the listing's column is shifted by that
    // much on the screen.
    const int prefix_width = 6;
    EXPECT_TRUE(screen.wait_until([&](const harness::Screen& s) {
        // The row is checked too, so that a cursor still in the bottom two of the 24 rows does not
        // pass.
        return s.cursor().col == prefix_width + listing_cursor_column && s.cursor().row < 22;
    })) << screen.cursor().row
        << "," << screen.cursor().col;
}

}  // namespace
}  // namespace pux
