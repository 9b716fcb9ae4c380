// Runs qyrn on a script or a /C line in a scratch directory, the way the tests of the interpreter
// do it.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/harness/run.h"

namespace qyrn_test {

// Writes body into t.bat (echo off first) and runs it with the arguments.
inline harness::Outcome run_script(const harness::ScratchDir& dir, const std::string& body,
                                   std::vector<std::string> args = {}, const std::string& input = "") {
    dir.write("t.bat", "@echo off\n" + body);
    args.insert(args.begin(), "t.bat");
    return harness::run("qyrn", {.args = args, .input = input, .directory = dir.path()});
}

// Runs one /C line quietly.
inline harness::Outcome run_line(const harness::ScratchDir& dir, const std::string& line,
                                 const std::string& input = "") {
    return harness::run("qyrn", {.args = {"/A:Q", "/C", line}, .input = input, .directory = dir.path()});
}

struct ScriptCase {
    const char* name;
    std::string body;
    std::string out;
    std::string err = "";
};

inline void check_scripts(const std::vector<ScriptCase>& cases) {
    for (const ScriptCase& c : cases) {
        harness::ScratchDir dir;
        auto outcome = run_script(dir, c.body);
        EXPECT_EQ(outcome.out, c.out) << c.name << "\n--- script:\n" << c.body;
        EXPECT_EQ(outcome.err, c.err) << c.name << "\n--- script:\n" << c.body;
        EXPECT_EQ(outcome.status, 0) << c.name;
    }
}

}  // namespace qyrn_test
