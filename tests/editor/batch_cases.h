// Tables of batch runs: the editor edits a file f in a scratch directory with a profile of
// command lines, and the case says what f holds afterwards and which error it must report.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "tests/editor/profile.h"
#include "tests/harness/run.h"

namespace pux::testing {

struct BatchCase {
    const char* name;
    std::string before;
    std::string profile;  // command lines after the marker line
    std::string after;
    std::string err = "";                   // a text the errors must hold
    std::vector<std::string> options = {};  // before the file's name
};

struct BatchRun {
    std::string ending;                                        // lines after each case's own
    std::string (*write_profile)(std::string_view) = profile;  // turns the lines into the profile
};

inline void run_batch_cases(std::initializer_list<BatchCase> cases, const BatchRun& how = {}) {
    for (const BatchCase& c : cases) {
        harness::ScratchDir dir;
        dir.write("f", c.before);
        dir.write("prof", how.write_profile(c.profile + how.ending));
        std::vector<std::string> args = {"-b", "-p", "prof"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back("f");
        auto outcome = harness::run("pux", {.args = args, .directory = dir.path()});
        EXPECT_EQ(outcome.status, 0) << c.name << "\n" << outcome.err;
        EXPECT_EQ(dir.read("f"), c.after) << c.name << "\nprofile:\n" << c.profile << "\n" << outcome.err;
        EXPECT_NE(outcome.err.find(c.err), std::string::npos) << c.name << "\n" << outcome.err;
    }
}

}  // namespace pux::testing
