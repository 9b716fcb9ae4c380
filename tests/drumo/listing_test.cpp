/*
 * Feeds listing text to the archive parsers and compares what comes back, at three levels. Single
 * lines go straight to parse_listing_line, whole texts go through read_listing into a Tree, and
 * archives made by the installed tools go through read_archive and back out through
 * expand_command. The tests that build a tree share one path: context() supplies the accounts and
 * fallbacks, a Collect keeps what the reader complains of, and members() flattens the tree into a
 * map to compare. Tools that are not installed are left out, so a pass may cover fewer formats on
 * one machine than on another.
 */
#include "drumo/listing.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "drumo/archive_login.h"
#include "drumo/archive_method.h"
#include "drumo/fileops.h"
#include "platform/process.h"
#include "tests/harness/run.h"

namespace {

using namespace drumo;

AccountTable no_accounts;

// Both tables are empty, so no owner or group name in a line can be resolved through them. The
// 1000 is the uid that LhaColumnsDecideTheEntry expects for an entry that names no owner, so the
// two must change together.
ListingContext context() {
    return {no_accounts, no_accounts, 1000, 100};
}

// Both kinds of message land in one vector in order of arrival. An empty vector therefore proves
// that neither was raised, while a message found there does not tell its kind.
class Collect : public ListingObserver {
public:
    void rejected(const std::string& message) override { messages.push_back(message); }
    void internal_error(const std::string& message) override { messages.push_back(message); }
    std::vector<std::string> messages;
};

// Every file of the tree by its full path, with its size.
std::map<std::string, int64_t> members(Tree& tree) {
    // Entries with the same full path share one key, so the size of the map counts distinct paths
    // and not nodes.
    std::map<std::string, int64_t> out;
    // A lambda that calls itself needs a spelled-out type, because auto cannot be used inside its
    // own initializer. The capture by reference lets the body see walk once it is assigned.
    std::function<void(DirNode&)> walk = [&](DirNode& dir) {
        for (auto& f : dir.files) out[tree.file_path(*f)] = f->status.size;
        for (auto& d : dir.subdirs) walk(*d);
    };
    walk(tree.root());
    // The walk above goes down from the root through its subdirs; files under a sibling of the
    // root get into the map by this loop.
    for (auto& s : tree.siblings()) walk(*s);
    return out;
}

int64_t local(int y, int m, int d, int h, int min) {
    // Months count from 0 and years from 1900 here, so March 2001 goes in as month 2 and year 101.
    // Seconds stay 0, which suits listings that print only hours and minutes.
    CalendarFields f{.second = 0, .minute = min, .hour = h, .day = d, .month = m - 1, .year = y - 1900};
    return local_time_from_fields(f);
}

// The same moment written as 2001-03-15 12:34 and as Mar 15 12:34 2001 must give one mtime, and
// the name starts after whichever date form was found, blanks in it included. Link entries lose
// their tail: the name ends before " -> target" or " link to a".
TEST(Listing, TarLinesOfBothDateFormsAndLinks) {
    auto ctx = context();
    auto iso = parse_listing_line(ListingFormat::tar, "-rw-r--r-- u/g 12 2001-03-15 12:34 dir/a name", ctx);
    auto old = parse_listing_line(ListingFormat::tar, "-rw-r--r-- u/g 12 Mar 15 12:34 2001 dir/a name", ctx);
    ASSERT_EQ(iso.kind, ListingLine::Kind::file);
    EXPECT_EQ(iso.name, "dir/a name");
    EXPECT_EQ(iso.status.mtime, old.status.mtime);
    EXPECT_EQ(iso.status.mtime, local(2001, 3, 15, 12, 34));
    auto link = parse_listing_line(ListingFormat::tar, "lrwxrwxrwx u/g 0 2001-03-15 12:34 l -> target", ctx);
    EXPECT_EQ(link.name, "l");
    auto hard = parse_listing_line(ListingFormat::tar, "hrw-r--r-- u/g 0 2001-03-15 12:34 h link to a", ctx);
    EXPECT_EQ(hard.name, "h");
    auto dir = parse_listing_line(ListingFormat::tar, "drwxr-xr-x u/g 0 2001-03-15 12:34 dir/", ctx);
    EXPECT_EQ(dir.kind, ListingLine::Kind::directory);
    // The archive's own top directory is no member, so it is skipped without a complaint, whereas
    // the gzip error text below it is rejected and would be reported.
    EXPECT_EQ(parse_listing_line(ListingFormat::tar, "drwxr-xr-x u/g 0 2001-03-15 12:34 ./", ctx).kind,
              ListingLine::Kind::skip);
    EXPECT_EQ(parse_listing_line(ListingFormat::tar, "gzip: stdin: not in gzip format", ctx).kind,
              ListingLine::Kind::rejected);
    // With the C++ escapes removed, the input is a, two backslashes, b, backslash n, c, and the
    // octal escapes 303 and 251. Decoding gives one backslash, a real newline and the bytes 0xC3
    // and 0xA9.
    EXPECT_EQ(decode_tar_name("a\\\\b\\nc\\303\\251"), "a\\b\nc\xc3\xa9");
    auto may = parse_listing_line(ListingFormat::tar, "-rw-r--r-- u/g 1 May 15 12:34 2001 x", ctx);
    EXPECT_EQ(may.status.mtime, local(2001, 5, 15, 12, 34));
}

// Pins down how each format's columns are read. Two-digit years fall in this century, even 69 as
// 2069. For arc, 9:49p is 21:49, 12:05p stays 12:05 and 12:05a becomes 0:05. The rar date runs
// day, month, year. Where a line shows both a packed and an original size, as in the rar row with
// 1000 and 2000, the original is expected.
TEST(Listing, OtherFormatsAsTheirListersPrintThem) {
    auto ctx = context();
    struct Case {
        const char* name;
        ListingFormat format;
        const char* line;
        const char* member;
        int64_t size;
        // Zero means that the time is not compared, as in the zoo row.
        int64_t mtime;
    } cases[] = {
        {"zip", ListingFormat::zip, "-rw-r--r--  3.0 unx      150000000 tx       16 defN 03-May-17 21:43 a b.txt",
         "a b.txt", 150000000, local(2003, 5, 17, 21, 43)},
        {"arc pm", ListingFormat::arc, "a.txt                6     --       0%         6  28 Dec 26   9:49p  5a34",
         "a.txt", 6, local(2026, 12, 28, 21, 49)},
        {"arc noon", ListingFormat::arc, "a.txt                6     --       0%         6  28 Dec 26  12:05p  5a34",
         "a.txt", 6, local(2026, 12, 28, 12, 5)},
        {"arc midnight", ListingFormat::arc,
         "a.txt                6     --       0%         6  28 Dec 69  12:05a  5a34", "a.txt", 6,
         local(2069, 12, 28, 0, 5)},
        {"rpm", ListingFormat::rpm,
         "/usr/bin/x 1234 1000000000 0123456789abcdef0123456789abcdef 0100755 root root 0 0 0 X", "/usr/bin/x", 1234,
         1000000000},
        {"rar", ListingFormat::rar, " notes.txt        2000     1000  50% 15-03-01 12:34 .....A.  1234ABCD m3b 2.9",
         "notes.txt", 2000, local(2001, 3, 15, 12, 34)},
        {"zoo", ListingFormat::zoo, "  2000  50%   1000  15 Mar 01 12:34:56   100644  dir/notes.txt padding here",
         "dir/notes.txt padding here", 2000, 0},
        {"lha generic", ListingFormat::lha,
         "[generic]        1000       2000 50.0% -lh5- 0x0c3f Mar 15 12:34 2001 notes.txt", "notes.txt", 2000,
         local(2001, 3, 15, 12, 34)},
    };
    for (auto& c : cases) {
        ListingLine line = parse_listing_line(c.format, c.line, ctx);
        // Both kinds are ruled out before the fields are read, since a skipped or rejected line
        // has no entry to compare. ASSERT ends the whole test, so later rows are not tried after
        // such a failure.
        ASSERT_NE(line.kind, ListingLine::Kind::skip) << c.name;
        ASSERT_NE(line.kind, ListingLine::Kind::rejected) << c.name;
        EXPECT_EQ(line.name, c.member) << c.name;
        EXPECT_EQ(line.status.size, c.size) << c.name;
        if (c.mtime) {
            EXPECT_EQ(line.status.mtime, c.mtime) << c.name;
        }
    }
    // The closing summary of a zip listing must be skipped and not rejected, or every sound
    // archive would produce a message.
    EXPECT_EQ(
        parse_listing_line(ListingFormat::zip, "4 files, 2021 bytes uncompressed, 38 bytes compressed:  98.1%", ctx)
            .kind,
        ListingLine::Kind::skip);
    // Months count from 0, so 4 is May, here under its German name. An unknown name also gives 0,
    // so the result alone cannot tell it from January.
    EXPECT_EQ(month_number("Mai"), 4);
    EXPECT_EQ(month_number("Xyz"), 0);
}

TEST(Listing, LhaColumnsDecideTheEntry) {
    auto ctx = context();
    std::string generic = "[generic]        1000       2000 50.0% -lh5- 0x0c3f Mar 15 12:34 2001 notes.txt";
    // Guards the test's own data: the colon of 12:34 must stand at offset 61, so an edit that
    // shifts the columns fails here and not in the parser checks.
    ASSERT_EQ(generic[61], ':');
    auto line = parse_listing_line(ListingFormat::lha, generic, ctx);
    // A [generic] entry carries neither permissions nor owner, so it gets a plain file's 0644 and
    // the uid from the context.
    EXPECT_EQ(line.status.mode, static_cast<mode_t>(S_IFREG | 0644));
    EXPECT_EQ(line.status.uid, 1000u);
    // The colon is still at offset 61, but the line opens with a mode of ten characters, type
    // letter included, and is rejected.
    std::string ten = "-rw-r--r-- 0/0   1000       2000 50.0% -lh5- 0x0c3f Mar 15 12:34 2001 notes.txt";
    EXPECT_EQ(parse_listing_line(ListingFormat::lha, ten, ctx).kind, ListingLine::Kind::rejected);
}

// A damaged listing may name sizes no 64-bit count can add up; the totals still agree with a count
// made afresh.
TEST(Listing, AbsurdSizesLeaveTheTotalsInAgreement) {
    Tree tree;
    auto ctx = context();
    Collect observer;
    // The first size is too long for 64 bits and the second is the largest signed value, so adding
    // even 1 to it would overflow. The entries must survive all the same; the test fixes no value
    // for their sizes, only that running totals and a recount treat them alike.
    read_listing(tree,
                 "-rw-r--r-- u/g 99999999999999999999999999 2001-03-15 12:34 a\n"
                 "-rw-r--r-- u/g 9223372036854775807 2001-03-15 12:34 b\n",
                 ListingFormat::tar, ctx, observer);
    EXPECT_EQ(members(tree).size(), 2u);
    EXPECT_EQ(tree.totals(), tree.recount());
}

bool have(const char* program) {
    // If the shell cannot be run at all, value_or(1) makes the program count as absent.
    return platform::run_shell(std::string("command -v ") + program + " >/dev/null").value_or(1) == 0;
}

// Real archives made by the real archivers: every member is listed with its size and comes back
// out whole through the expand command, however hostile its name.
TEST(Listing, RealArchivesListAndExpandEveryMember) {
    harness::ScratchDir dir;
    // The names probe different layers: brackets are wildcards to archivers, a leading dash looks
    // like an option, a backslash is escaped in tar's listing, and the quote and the $( ) matter
    // to the shell.
    std::map<std::string, std::string> files = {
        {"plain.txt", "hello\n"},
        {"sub/with blank.txt", "blank\n"},
        {"sub/x[1]", "bracket\n"},
        {"sub/-dash", "dash\n"},
        {"sub/it's", "quote\n"},
        {"sub/back\\slash", "backslash\n"},
        {"sub/$(touch pwned)", "dollar\n"},
    };
    // The files go below src and the archives are written one level up, so an archive never
    // contains itself.
    for (auto& [name, text] : files) dir.write("src/" + name, text);
    struct Archive {
        const char* file;
        const char* make;
        ListingFormat format;
    } archives[] = {
        {"a.tar", "tar cf ../a.tar .", ListingFormat::tar},
        {"a.tar.gz", "tar czf ../a.tar.gz .", ListingFormat::tar},
        {"a.tar.bz2", "tar cjf ../a.tar.bz2 .", ListingFormat::tar},
        {"a.zip", "zip -qr ../a.zip .", ListingFormat::zip},
    };
    Profile profile;
    for (auto& archive : archives) {
        // Skips this row alone; GTEST_SKIP would end the test and lose the tar rows as well.
        if (!have("zip") && archive.format == ListingFormat::zip) continue;
        ASSERT_EQ(platform::run_shell(archive.make, {.directory = dir / "src"}).value_or(1), 0) << archive.make;
        std::string path = dir / archive.file;
        Tree tree;
        auto ctx = context();
        Collect observer;
        int status =
            read_archive(tree, listing_command(profile, method_from_name(path), path), archive.format, ctx, observer);
        EXPECT_EQ(status, 0) << archive.file;
        // The streamed text is evaluated only when the check fails, and then there is a message;
        // front() on an empty vector would be undefined.
        EXPECT_TRUE(observer.messages.empty()) << archive.file << ": " << observer.messages.front();
        auto listed = members(tree);
        // Equal counts, together with the lookups below, show that nothing extra was listed, such
        // as a directory taken for a file.
        EXPECT_EQ(listed.size(), files.size()) << archive.file;
        for (auto& [name, text] : files) {
            // tar keeps the ./ from being given "." as its operand, while zip drops it.
            std::string member = archive.format == ListingFormat::tar ? "./" + name : name;
            ASSERT_TRUE(listed.count(member)) << archive.file << " lacks " << member;
            EXPECT_EQ(listed[member], static_cast<int64_t>(text.size()));
            // The last argument is shell text put behind the command, so the caller must quote its
            // own path. Each pass overwrites the same out file, which is read back before the next
            // one.
            auto command = expand_command(profile, path, member, "> " + platform::shell_quote(dir / "out"));
            ASSERT_TRUE(command) << command.error();
            EXPECT_EQ(platform::run_shell(*command, {.directory = dir.path()}).value_or(1), 0) << *command;
            EXPECT_EQ(dir.read("out"), text) << *command;
        }
        // An unquoted $(touch pwned) would leave its file in the directory where the shell ran:
        // the scratch directory for expanding, src for archiving.
        EXPECT_FALSE(dir.exists("pwned"));
        EXPECT_FALSE(dir.exists("src/pwned"));
    }
}

TEST(Listing, RealArcArchive) {
    if (!have("arc")) GTEST_SKIP() << "no arc";
    harness::ScratchDir dir;
    dir.write("src/a.txt", "hello\n");
    dir.write("src/big", std::string(3000, 'x'));
    ASSERT_EQ(platform::run_shell("arc a ../t.arc a.txt big >/dev/null", {.directory = dir / "src"}).value_or(1), 0);
    Profile profile;
    Tree tree;
    auto ctx = context();
    Collect observer;
    std::string path = dir / "t.arc";
    read_archive(tree, listing_command(profile, ArchiveMethod::arc, path), ListingFormat::arc, ctx, observer);
    auto listed = members(tree);
    EXPECT_EQ(listed, (std::map<std::string, int64_t>{{"a.txt", 6}, {"big", 3000}}));
    // The tail may be a pipe as well as a redirection. It runs in the scratch directory, so count
    // lands there.
    auto command = expand_command(profile, path, "big", "| wc -c > count");
    ASSERT_TRUE(command);
    EXPECT_EQ(platform::run_shell(*command, {.directory = dir.path()}).value_or(1), 0);
    // arc ends what it prints with a form feed.
    EXPECT_EQ(std::stoi(dir.read("count")), 3001);
}

// A package built by the real rpmbuild; its dump names one file a line, so a name with a blank
// cannot be read and is reported.
TEST(Listing, RealRpmPackage) {
    if (!have("rpmbuild") || !have("rpm2cpio") || !have("cpio")) GTEST_SKIP() << "no rpm tools";
    harness::ScratchDir dir;
    dir.write("t.spec",
              "Name: drumotest\nVersion: 1\nRelease: 1\nSummary: t\nLicense: none\nBuildArch: noarch\n"
              "%description\nt\n%install\nmkdir -p %{buildroot}/usr/share/drumotest\n"
              "printf 'plain\\n' > %{buildroot}/usr/share/drumotest/plain.txt\n"
              "printf 'blank\\n' > '%{buildroot}/usr/share/drumotest/a b.txt'\n"
              "%files\n/usr/share/drumotest\n");
    // Pointing _topdir into the scratch directory keeps the build out of the user's own rpm tree.
    // The wildcard copy gives the package a fixed name, and && keeps a failed build from reaching
    // it.
    std::string build = "rpmbuild -bb --define " + platform::shell_quote("_topdir " + dir.path() + "/top") +
                        " t.spec > /dev/null 2>&1 && cp top/RPMS/noarch/*.rpm p.rpm";
    ASSERT_EQ(platform::run_shell(build, {.directory = dir.path()}).value_or(1), 0);
    Profile profile;
    Tree tree;
    auto ctx = context();
    Collect observer;
    std::string path = dir / "p.rpm";
    // The status stays 0 although one dump line cannot be read: an unreadable line is a message,
    // not a failure of the listing.
    EXPECT_EQ(read_archive(tree, listing_command(profile, ArchiveMethod::rpm, path), ListingFormat::rpm, ctx, observer),
              0);
    auto listed = members(tree);
    EXPECT_EQ(listed, (std::map<std::string, int64_t>{{"/usr/share/drumotest/plain.txt", 6}}));
    ASSERT_EQ(observer.messages.size(), 1u);
    // Only the start is compared, because the rest of the dump line holds values such as the
    // file's time that differ between builds.
    EXPECT_TRUE(observer.messages[0].starts_with("unknown rpminfo*/usr/share/drumotest/a b.txt"));
    auto command =
        expand_command(profile, path, "/usr/share/drumotest/plain.txt", "> " + platform::shell_quote(dir / "out"));
    ASSERT_TRUE(command);
    EXPECT_EQ(platform::run_shell(*command, {.directory = dir.path()}).value_or(1), 0) << *command;
    EXPECT_EQ(dir.read("out"), "plain\n");
    auto missing = expand_command(profile, path, "/usr/share/drumotest/none", "> /dev/null");
    ASSERT_TRUE(missing);
    // The default is 0 here, unlike elsewhere: a shell that could not be started must not pass for
    // the expected failure.
    EXPECT_NE(platform::run_shell(*missing, {.directory = dir.path()}).value_or(0), 0);
}

// One bad line must not stop the reader: it is reported with its text behind the prefix, and the
// entry after it still reaches the tree. The root must be a directory even though no line of this
// listing describes it.
TEST(Listing, AGarbledListingIsReportedLineByLine) {
    Tree tree;
    auto ctx = context();
    Collect observer;
    read_listing(tree, "garbage line\n-rw-r--r-- u/g 3 2001-03-15 12:34 ok\n", ListingFormat::tar, ctx, observer);
    ASSERT_EQ(observer.messages.size(), 1u);
    EXPECT_EQ(observer.messages[0], "unknown tarinfo*garbage line");
    EXPECT_EQ(members(tree).count("ok"), 1u);
    EXPECT_TRUE(S_ISDIR(tree.root().status.mode));
}

}  // namespace
