/*
 * Checks the data path against the directory that this test's own executable runs from.
 */
#include "platform/data_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(DataDirectory, IsShareBesideTheBinDirectoryOfTheExecutable) {
    std::filesystem::path bin = platform::executable_directory();
    ASSERT_FALSE(bin.empty());
    EXPECT_TRUE(std::filesystem::exists(bin / "platform_tests"));
    // For /x/bin the result must be /x/share/units.
    EXPECT_EQ(platform::program_data_directory("units"), (bin.parent_path() / "share" / "units").string());
}

}  // namespace
