/*
 * Checks the order in which the environment variables choose the directory for temporary files,
 * and that an opened redirection file leaves no name behind. The test sets all three variables and
 * removes them one by one, so each step shows the next choice down to /tmp. The variables belong
 * to the whole process, so a guard object saves them first and restores them at the end.
 */
#include "rexx/os/temporary_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/harness/run.h"

namespace {

// The variables as they were before the test, put back after it.
class SavedVariables {
public:
    SavedVariables() {
        // Values are copied into strings, since a later setenv may invalidate what getenv
        // returned.
        for (const char* name : names_)
            if (const char* value = std::getenv(name)) saved_.emplace_back(name, value);
    }
    ~SavedVariables() {
        // Removing all three first means that a variable that was unset before the test ends up
        // unset again.
        for (const char* name : names_) unsetenv(name);
        for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
    }

private:
    static constexpr const char* names_[] = {"TMP", "TEMP", "TMPDIR"};
    std::vector<std::pair<std::string, std::string>> saved_;
};

TEST(TemporaryFiles, GoToTmpThenTempThenTmpdirAndLeaveNothingBehind) {
    SavedVariables saved;
    harness::ScratchDir tmp, temp;
    setenv("TMPDIR", "/nowhere", 1);
    setenv("TEMP", temp.path().c_str(), 1);
    setenv("TMP", tmp.path().c_str(), 1);
    EXPECT_EQ(orvane::os::temporary_directory(), tmp.path());
    unsetenv("TMP");
    EXPECT_EQ(orvane::os::temporary_directory(), temp.path());
    {
        auto file = orvane::os::open_temporary_redirection_file();
        ASSERT_TRUE(file);
        struct stat info {};
        ASSERT_EQ(::fstat(file->get(), &info), 0);
        // The file has no directory entry left, but its open descriptor still takes the write
        // below.
        EXPECT_EQ(info.st_nlink, 0u);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        EXPECT_TRUE(std::filesystem::is_empty(temp.path()));
        EXPECT_EQ(::write(file->get(), "x", 1), 1);
    }
    unsetenv("TEMP");
    EXPECT_EQ(orvane::os::temporary_directory(), "/nowhere");
    // The directory name is returned without a check that it exists; the failure shows only on
    // opening.
    EXPECT_FALSE(orvane::os::open_temporary_redirection_file());
    unsetenv("TMPDIR");
    EXPECT_EQ(orvane::os::temporary_directory(), "/tmp");
}

}  // namespace
