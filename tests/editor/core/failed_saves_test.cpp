// Saves that fail part of the way, and an editor killed while it saves: whatever happens, the file
// on the disk is its old self or its new self, whole, and the user is told which way it went.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/files.h"
#include "tests/editor/profile.h"
#include "tests/harness/failed_writes.h"
#include "tests/harness/run.h"

namespace {

using harness::numbered_lines;
using harness::run;
using harness::ScratchDir;
using harness::small_file_limit;

namespace fs = std::filesystem;

// The names in the directory other than those the case made itself: a stray temporary file.
std::vector<std::string> strays(const ScratchDir& dir, const std::vector<std::string>& expected) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        std::string name = entry.path().filename().string();
        if (std::find(expected.begin(), expected.end(), name) == expected.end()) found.push_back(name);
    }
    return found;
}

struct SaveCase {
    const char* name;
    int old_lines;             // f.txt holds numbered_lines(old_lines)
    bool second_link = false;  // g.txt is another name of the same file, so it is rewritten in place
    std::string commands;      // editor commands before the failing one, a line each
    std::string failing;       // the command whose rc is shown
    std::string said;          // what the profile says: "rc N" and the ring's file count and size
    std::string error;         // a message the user is given
    std::string backup = "";   // what f.bak holds afterwards ("" none)
};

TEST(FailedSave, EachFailurePointLeavesTheOldFileWholeWithTheStatedCode) {
    const std::string big = numbered_lines(3000), small = numbered_lines(900);
    const SaveCase cases[] = {
        {"save with no backup", 3000, false, "set backup off\nchange /1/X/ * *", "save", "rc 13\n1 3000\n",
         "Error 0057: Disk full error"},
        {"file keeps the file in the ring", 3000, false, "set backup off\nchange /1/X/ * *", "file", "rc 13\n1 3000\n",
         "Error 0057: Disk full error"},
        {"ssave keeps the backup it made", 3000, false, "set backup keep\nchange /1/X/ * *", "ssave", "rc 13\n1 3000\n",
         "Error 0057: Disk full error", big},
        {"backup on is keep", 3000, false, "set backup on\nchange /1/X/ * *", "save", "rc 13\n1 3000\n",
         "Error 0057: Disk full error", big},
        {"ffile with a temporary backup leaves none", 3000, false, "set backup temp\nchange /1/X/ * *", "ffile",
         "rc 13\n1 3000\n", "Error 0057: Disk full error"},
        {"an in-place backup that does not fit stops the save before it starts", 3000, false,
         "set backup inplace\nchange /1/X/ * *", "save", "rc 12\n1 3000\n", "Error 0008: Invalid or protected file"},
        {"an in-place rewrite that grows past the room puts the old bytes back", 900, false,
         "set backup inplace\nchange /1/XXXX/ * *", "save", "rc 13\n1 900\n", "Error 0057: Disk full error", small},
        {"a file with a second link, larger than the room, is put back whole", 3000, true,
         "set backup off\nchange /1/X/ * *", "save", "rc 13\n1 3000\n", "Error 0057: Disk full error"},
        {"a temporary backup of a linked file is a copy, which does not fit", 3000, true,
         "set backup temp\nchange /1/X/ * *", "file", "rc 12\n1 3000\n", "Error 0008: Invalid or protected file"},
        {"a full device", 3000, false, "", "ssave /dev/full", "rc 13\n1 3000\n", "Error 0057: Disk full error"},
        {"putd deletes nothing when the put fails", 3000, false, "", "putd * other.txt", "rc 13\n1 3000\n",
         "Error 0057: Disk full error"},
    };
    for (const SaveCase& c : cases) {
        ScratchDir dir;
        std::string old = numbered_lines(c.old_lines);
        dir.write("f.txt", old);
        dir.write("other.txt", "precious\n");
        if (c.second_link) fs::create_hard_link(dir / "f.txt", dir / "g.txt");
        dir.write("prof", pux::testing::profile(c.commands) + "'" + c.failing +
                              "'\nsay 'rc' rc\n'extract /nbfile/size/'\nsay nbfile.1 size.1\n'qquit'\n");
        auto outcome = run("pux", {.args = {"-b", "-q", "-p", "prof", "f.txt"},
                                   .directory = dir.path(),
                                   .file_size_limit = small_file_limit});
        EXPECT_EQ(outcome.out, "\n" + c.said) << c.name << "\n" << outcome.err;
        EXPECT_NE(outcome.err.find(c.error), std::string::npos) << c.name << "\n" << outcome.err;
        EXPECT_EQ(dir.read("f.txt"), old) << c.name;
        if (c.second_link) {
            EXPECT_EQ(dir.read("g.txt"), old) << c.name;
        }
        EXPECT_EQ(dir.read("other.txt"), "precious\n") << c.name;
        EXPECT_EQ(dir.exists("f.bak") ? dir.read("f.bak") : "", c.backup) << c.name;
        EXPECT_EQ(strays(dir, {"f.txt", "g.txt", "f.bak", "other.txt", "prof"}), std::vector<std::string>{}) << c.name;
    }
}

// The backup of TEMP and KEEP is the old file under the backup's name; when that name cannot be
// given, the file being saved is the one named.
TEST(FailedSave, ABackupThatCannotTakeItsNameNamesTheFileSaved) {
    ScratchDir dir;
    dir.write("f.txt", "old\n");
    dir.write("f.bak/inside", "in the way\n");
    dir.write("prof",
              pux::testing::profile("set backup keep\nchange /old/new/ * *") + "'save'\nsay 'rc' rc\n'qquit'\n");
    auto outcome = run("pux", {.args = {"-b", "-q", "-p", "prof", "f.txt"}, .directory = dir.path()});
    EXPECT_EQ(outcome.out, "\nrc 12\n") << outcome.err;
    EXPECT_NE(outcome.err.find("Error 0008: Invalid or protected file " + (dir / "f.txt")), std::string::npos)
        << outcome.err;
    EXPECT_EQ(dir.read("f.txt"), "old\n");
}

// Every failed autosave says so and is tried again at the next alteration; the autosave file of
// before stays whole meanwhile, and so does the file itself.
TEST(FailedSave, AFailedAutosaveKeepsTheLastOneAndTriesAgain) {
    ScratchDir dir;
    std::string old = numbered_lines(3000);
    dir.write("f.txt", old);
    dir.write("f.aus", "the last autosave\n");
    dir.write("prof", "/* */\n'set autosave 2'\n'input one'\n'input two'\n'input three'\nsay 'rc' rc\n'qquit'\n");
    auto outcome = run(
        "pux",
        {.args = {"-b", "-q", "-p", "prof", "f.txt"}, .directory = dir.path(), .file_size_limit = small_file_limit});
    EXPECT_EQ(outcome.out, "\nrc 0\n");
    EXPECT_EQ(outcome.err, "Error 0057: Disk full error \nError 0057: Disk full error \n");
    EXPECT_EQ(dir.read("f.aus"), "the last autosave\n");
    EXPECT_EQ(dir.read("f.txt"), old);
    EXPECT_EQ(strays(dir, {"f.txt", "f.aus", "prof"}), std::vector<std::string>{});
}

// A file that was not on the disk and does not fit is not made at all, not even in part.
TEST(FailedSave, ANewFileThatDoesNotFitIsNotMade) {
    ScratchDir dir;
    dir.write("big", numbered_lines(3000));
    dir.write("prof", "/* */\n'get big'\n'save'\nsay 'rc' rc\n'file'\nsay 'rc' rc\n'qquit'\n");
    auto outcome = run(
        "pux",
        {.args = {"-b", "-q", "-p", "prof", "new.txt"}, .directory = dir.path(), .file_size_limit = small_file_limit});
    EXPECT_EQ(outcome.out, "\nrc 13\nrc 13\n") << outcome.err;
    EXPECT_EQ(strays(dir, {"big", "prof"}), std::vector<std::string>{});
}

// GET without a name reads what the last PUT without one wrote; a PUT that fails leaves that whole.
TEST(FailedSave, AFailedPutLeavesTheLastPutForGet) {
    ScratchDir dir;
    dir.write("f.txt", numbered_lines(3000));
    dir.write("prof",
              "/* */\n':5'\n'put 1'\n'top'\n'put *'\nsay 'rc' rc\n'bottom'\n'get'\n"
              "':3001'\n'extract /size/curline/'\nsay size.1 curline.3\n'qquit'\n");
    auto outcome = run(
        "pux",
        {.args = {"-b", "-q", "-p", "prof", "f.txt"}, .directory = dir.path(), .file_size_limit = small_file_limit});
    EXPECT_EQ(outcome.out, "\nrc 13\n3001 5\n") << outcome.err;
    EXPECT_NE(outcome.err.find("Error 0057: Disk full error"), std::string::npos) << outcome.err;
}

// A read-only folder takes no temporary file: the file is rewritten where it stands, and a failure
// puts its old bytes back. The administrator may write anywhere, so the editor runs as a user.
TEST(FailedSave, AFolderThatTakesNoNewFilesStillLosesNothing) {
    ScratchDir dir;
    std::string old = numbered_lines(3000);
    dir.write("ro/f.txt", old);
    dir.write("prof", "/* */\n'set backup keep'\n'change /1/X/ * *'\n'save'\nsay 'rc' rc\n'qquit'\n");
    dir.hand_to_unprivileged_user();
    ASSERT_EQ(::chmod((dir / "ro").c_str(), 0555), 0);
    auto as_user = harness::Invocation{.args = {"-b", "-q", "-p", dir / "prof", "f.txt"},
                                       .directory = dir / "ro",
                                       .file_size_limit = small_file_limit,
                                       .unprivileged = true};
    // KEEP and TEMP keep the old file under the backup name, so their failure names the file saved;
    // an INPLACE copy that cannot be made names the backup.
    for (const char* backup : {"keep", "temp", "inplace"}) {
        dir.write("prof", std::string("/* */\n'set backup ") + backup +
                              "'\n'change /1/X/ * *'\n'save'\nsay 'rc' rc\n'qquit'\n");
        auto outcome = run("pux", as_user);
        EXPECT_EQ(outcome.out, "\nrc 12\n") << "the backup cannot be made in that folder\n" << outcome.err;
        std::string named = dir / (std::string(backup) == "inplace" ? "ro/f.bak" : "ro/f.txt");
        EXPECT_NE(outcome.err.find("Error 0008: Invalid or protected file " + named + "\n"), std::string::npos)
            << backup << "\n"
            << outcome.err;
        EXPECT_EQ(dir.read("ro/f.txt"), old);
    }
    dir.write("prof", "/* */\n'set backup off'\n'change /1/X/ * *'\n'save'\nsay 'rc' rc\n'qquit'\n");
    auto outcome = run("pux", as_user);
    EXPECT_EQ(outcome.out, "\nrc 13\n") << outcome.err;
    EXPECT_EQ(dir.read("ro/f.txt"), old);
}

// Starts the editor on f.txt in dir with the profile and returns its process id.
pid_t start_editor(const ScratchDir& dir) {
    std::string program = harness::program_path("pux");
    pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(dir.path().c_str()) != 0) ::_exit(126);
        ::execl(program.c_str(), program.c_str(), "-b", "-q", "-p", "prof", "f.txt", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

// True once a file beside f.txt holds some bytes (the new text, a backup, or a copy of the old
// text), or f.txt itself begins to change.
bool saving(const ScratchDir& dir, std::string_view old) {
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(dir.path(), ignored)) {
        std::string name = entry.path().filename().string();
        if (name != "f.txt" && name != "g.txt" && name != "prof" && entry.file_size(ignored) > 0) return true;
    }
    char start[64] = {};
    auto fd = platform::open_file(dir / "f.txt", O_RDONLY);
    return fd && ::read(fd->get(), start, sizeof start) == sizeof start &&
           std::string_view(start, sizeof start) != old.substr(0, sizeof start);
}

// Whether some file beside f.txt holds text whole.
bool kept_beside(const ScratchDir& dir, const std::string& text) {
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        std::string name = entry.path().filename().string();
        if (name != "f.txt" && name != "g.txt" && entry.file_size() == text.size() && dir.read(name) == text)
            return true;
    }
    return false;
}

// The editor is killed at several moments of saving a large file: as the first file beside it
// starts to fill, and later, up to when the save is done. The file is then old or new, never a
// mixture; while a file is rewritten in place, its old text is whole beside it: in the backup, or
// in a copy of its own when there is no backup.
TEST(FailedSave, KillingTheEditorDuringASaveLeavesTheOldFileOrTheNewOne) {
    std::string old;
    for (int i = 0; i < 300000; ++i) old += "line " + std::to_string(i) + " of a file that is saved as it is killed\n";
    std::string fresh;
    for (size_t start = 0; start < old.size();) {
        size_t end = old.find('\n', start);
        fresh.append(old, start, end - start).append("\r\n");
        start = end + 1;
    }
    struct Way {
        const char* backup;
        bool second_link;  // a file with another link is rewritten in place
    };
    for (Way way : {Way{"off", false}, Way{"keep", false}, Way{"inplace", false}, Way{"off", true}}) {
        for (int delay_ms : {0, 10, 40, 100, 400}) {
            ScratchDir dir;
            dir.write("f.txt", old);
            if (way.second_link) fs::create_hard_link(dir / "f.txt", dir / "g.txt");
            dir.write("prof",
                      "/* */\n'set backup " + std::string(way.backup) + "'\n'set eolout crlf'\n'save'\n'qquit'\n");
            pid_t pid = start_editor(dir);
            ASSERT_GT(pid, 0);
            auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!saving(dir, old) && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms));
            ::kill(pid, SIGKILL);
            int status = 0;
            ASSERT_EQ(::waitpid(pid, &status, 0), pid);
            std::string now = dir.read("f.txt");
            std::string where = std::string("backup ") + way.backup + (way.second_link ? ", a second link" : "") +
                                ", kill at " + std::to_string(delay_ms) + " ms into the save";
            EXPECT_TRUE(now == old || now == fresh || kept_beside(dir, old))
                << where << ": f.txt holds " << now.size() << " bytes";
        }
    }
}

}  // namespace
