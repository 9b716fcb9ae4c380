// Copies and moves that the disk cuts short, one file and tagged files: every file that was there
// is still there, whole, the tree shows what is on the disk, and the user is told what failed.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "drumo/fileops.h"
#include "drumo/paths.h"
#include "drumo/scan.h"
#include "platform/files.h"
#include "tests/drumo/scratch_tree.h"
#include "tests/harness/failed_writes.h"
#include "tests/harness/run.h"

namespace {

using namespace drumo;
namespace fs = std::filesystem;

using harness::files_below;
using harness::numbered_lines;

const std::string big = numbered_lines(3000);  // more than the limit lets through
const std::string small = "small\n";
const std::string old = "old\n";

// Says yes to every question and keeps the messages.
class Consenting : public Dialog {
public:
    int ask(std::string_view, std::string_view) override { return 'Y'; }
    void error(const std::string& m) override { messages.push_back(m); }
    void warning(const std::string& m) override { messages.push_back(m); }
    void internal_error(const std::string& m) override { messages.push_back(m); }
    std::vector<std::string> messages;
};

// The files of a case, read into a tree, and copies and moves made in it as drumo makes them.
struct Fixture : drumo::testing::ScratchTree {
    Consenting dialog;

    explicit Fixture(const std::map<std::string, std::string>& files) {
        for (const auto& [name, text] : files) dir.write(name, text);
        scan();
    }
    std::vector<std::string> names_in(std::string_view path) {
        std::vector<std::string> names;
        for (auto& f : find_dir_node(tree, dir / path)->files) names.push_back(f->name);
        std::sort(names.begin(), names.end());
        return names;
    }
    CopyOutcome copy(std::string_view source, const std::string& target_dir, const std::string& name) {
        CopyRequest request;
        request.receiving = &tree;
        request.source_path = dir / source;
        request.source_dir = parent_path(dir / source);
        request.new_name = name;
        request.target_dir = target_dir;
        return copy_file(request, dialog).outcome;
    }
    // The tagged walk: each file under the AS pattern, until one fails.
    void copy_tagged(const std::vector<std::string>& sources, const std::string& target_dir) {
        for (const std::string& source : sources)
            if (copy(source, target_dir, apply_rename_pattern(last_component(source), "*")) == CopyOutcome::failed)
                return;
    }
    void move_tagged(const std::vector<std::string>& sources, const std::string& target_dir) {
        for (const std::string& source : sources)
            if (!move_file(tree, file(source), false, last_component(source), target_dir, dialog).ok) return;
    }
};

// Runs body in a child whose files may not grow past the limit, the way the program meets it; the
// child's checks decide the test. The fixture's files are written before, without a limit.
void with_size_limit(const std::function<void()>& body) {
    harness::in_child({.file_size_limit = harness::small_file_limit}, body);
}

const std::string too_large = "Write-Error!*File too large";

TEST(FailedCopy, OneFileOverAnExistingOneOrANewName) {
    Fixture f({{"a", big}, {"t/a", old}});
    with_size_limit([&] {
        EXPECT_EQ(f.copy("a", f.dir / "t", "a"), CopyOutcome::failed);
        EXPECT_EQ(f.copy("a", f.dir / "t", "new"), CopyOutcome::failed);
        EXPECT_EQ(f.dialog.messages, (std::vector<std::string>{too_large, too_large}));
        EXPECT_EQ(files_below(f.dir.path()), (std::map<std::string, std::string>{{"a", big}, {"t/a", old}}));
        EXPECT_EQ(f.names_in("t"), std::vector<std::string>{"a"});
        EXPECT_EQ(f.file("t/a").status.size, static_cast<off_t>(old.size()));
        EXPECT_EQ(f.tree.totals(), f.tree.recount());
    });
}

TEST(FailedCopy, AFullDeviceIsAWriteError) {
    Fixture f({{"s", small}});
    with_size_limit([&] {
        EXPECT_EQ(f.copy("s", "/dev", "full"), CopyOutcome::failed);
        EXPECT_EQ(f.dialog.messages, std::vector<std::string>{"Write-Error!*No space left on device"});
    });
}

TEST(FailedCopy, TaggedFilesStopAtTheFirstThatDoesNotFit) {
    Fixture f({{"1", small}, {"2", big}, {"3", small}, {"t/2", old}});
    with_size_limit([&] {
        f.copy_tagged({"1", "2", "3"}, f.dir / "t");
        EXPECT_EQ(f.dialog.messages, std::vector<std::string>{too_large});
        EXPECT_EQ(files_below(f.dir / "t"), (std::map<std::string, std::string>{{"1", small}, {"2", old}}));
        EXPECT_EQ(f.names_in("t"), (std::vector<std::string>{"1", "2"}));
        EXPECT_EQ(f.tree.totals(), f.tree.recount());
    });
}

// A move within one file system is a rename, which writes nothing; to another it is a copy, and
// the source goes only once the copy is whole.
TEST(FailedMove, TaggedFilesToAnotherFileSystemKeepWhatDidNotFit) {
    auto other = harness::OtherFileSystemDir::make();
    if (!other) GTEST_SKIP() << "no second file system to move to";
    const std::string& away = other->path();
    Fixture f({{"1", small}, {"2", big}, {"3", small}, {"same/keep", old}});
    with_size_limit([&] {
        f.move_tagged({"2"}, f.dir / "same");
        EXPECT_EQ(f.dialog.messages, std::vector<std::string>{}) << "a rename writes nothing";
        f.move_tagged({"same/2"}, f.dir.path());
        auto there = platform::open_file(away + "/2", O_WRONLY | O_CREAT);
        ASSERT_TRUE(there && platform::write_all(there->get(), old));
        f.move_tagged({"1", "2", "3"}, away);
        EXPECT_EQ(f.dialog.messages, std::vector<std::string>{too_large});
        EXPECT_EQ(files_below(f.dir.path()),
                  (std::map<std::string, std::string>{{"2", big}, {"3", small}, {"same/keep", old}}));
        EXPECT_EQ(files_below(away), (std::map<std::string, std::string>{{"1", small}, {"2", old}}));
        EXPECT_EQ(f.names_in(""), (std::vector<std::string>{"2", "3"}));
        EXPECT_EQ(f.tree.totals(), f.tree.recount());
    });
}

// A link moved to another file system is made anew there under a name of its own first; a file
// that already bears that name stops the move and stays as it was.
TEST(FailedMove, ALinkMovedAcrossNeverTakesAFileThatIsThere) {
    auto other = harness::OtherFileSystemDir::make();
    if (!other) GTEST_SKIP() << "no second file system to move to";
    const std::string& away = other->path();
    Fixture f({{"real", small}});
    ASSERT_EQ(symlink("real", (f.dir / "link").c_str()), 0);
    auto there = platform::open_file(away + "/link.drumo-link", O_WRONLY | O_CREAT);
    ASSERT_TRUE(there && platform::write_all(there->get(), old));
    f.scan();
    EXPECT_FALSE(move_file(f.tree, f.file("link"), false, "link", away, f.dialog).ok);
    EXPECT_EQ(f.dialog.messages.size(), 1u);
    EXPECT_EQ(files_below(away), (std::map<std::string, std::string>{{"link.drumo-link", old}}));
    EXPECT_TRUE(fs::is_symlink(f.dir / "link"));
}

// A folder that takes no new files gets the copy written into the existing target where it
// stands; when that fails the old bytes are put back. The administrator may write anywhere, so
// the copy is made as a user.
TEST(FailedCopy, AnExistingFileInAReadOnlyFolderIsPutBack) {
    // Larger than the limit, and unlike the source from its first byte, so that bytes left over
    // from the copy show.
    const std::string before = std::string(6000, '-') + "\n";
    Fixture f({{"a", big}, {"ro/a", before}});
    f.dir.hand_to_unprivileged_user();
    harness::in_child({.file_size_limit = harness::small_file_limit, .unprivileged = true}, [&] {
        ASSERT_EQ(chmod((f.dir / "ro").c_str(), 0555), 0);
        EXPECT_EQ(f.copy("a", f.dir / "ro", "a"), CopyOutcome::failed);
        EXPECT_EQ(f.dialog.messages, std::vector<std::string>{too_large});
        EXPECT_TRUE(f.dir.read("ro/a") == before) << f.dir.read("ro/a").size() << " bytes";
    });
}

}  // namespace
